#pragma once

// Where the local server is reached. The host normally comes from the stored
// serverIp; tests and the demo override it and both ports to point the
// terminal at stand-ins on loopback ports.

#include <optional>
#include <string>

namespace kelth {

inline constexpr int kLocalServerPort = 5000;
inline constexpr int kPrintServerPort = 5001;

struct Endpoint {
  std::optional<std::string> host;  // none: the stored serverIp
  int port = kLocalServerPort;
  int printPort = kPrintServerPort;

  // Overrides from KELTH_ENDPOINT_HOST, KELTH_ENDPOINT_PORT and
  // KELTH_ENDPOINT_PRINT_PORT; unset or malformed values keep the defaults.
  static Endpoint fromEnvironment();

  // The two well-known ports map to the configured ones; any other port is
  // taken as given.
  int resolve(int requestedPort) const;
  std::string hostOr(const std::string& serverIp) const { return host ? *host : serverIp; }
};

}  // namespace kelth
