#pragma once

// How long any request of the HTTP frame may take, from its start to the last
// byte of its reply. One figure per kind of peer: an installation setting may
// change it, an environment variable (tests, the demo) overrides both.

#include <chrono>
#include <optional>

namespace kelth {

enum class RequestPeer {
  LocalServer,  // the store's own server, its print and card ports
  Cloud,        // back office, map, e-receipt and every other cloud host
};

inline constexpr std::chrono::milliseconds kLocalServerTimeout{15000};
inline constexpr std::chrono::milliseconds kCloudTimeout{30000};

// KELTH_LOCAL_SERVER_TIMEOUT_MS / KELTH_CLOUD_TIMEOUT_MS, else the installed
// figure, else the default above.
std::chrono::milliseconds requestTimeout(RequestPeer peer);

// The installation's figures, read from the settings store at start-up; none
// keeps the default.
void installRequestTimeouts(std::optional<std::chrono::milliseconds> localServer,
                            std::optional<std::chrono::milliseconds> cloud);

}  // namespace kelth
