#pragma once

// Scan of a /24 for hosts with a TCP port open: prefix.1 .. prefix.255, all at
// once. The address whose prefix is scanned comes from an injected source, so
// tests scan 127.0.0.x only.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace kelth {

struct DiscoveredAddress {
  QString address;
  bool open = false;
  friend bool operator==(const DiscoveredAddress&, const DiscoveredAddress&) = default;
};

class DiscoverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Yields the address whose subnet is scanned; "" when there is none.
using AddressSource = std::function<QString()>;

// The terminal's: the first up IPv4 address of the machine that is neither
// loopback nor link-local.
QString firstUpIpv4Address();

struct DiscoverOptions {
  AddressSource addressSource = firstUpIpv4Address;
  int connectTimeoutMs = 5000;
  // Called for each address as its attempt ends (in that order).
  std::function<void(const DiscoveredAddress&)> onReport;
};

// Every address of the subnet with whether `port` answered, in the order the
// attempts ended. Throws DiscoverError("Incorrect port") for a port outside
// 1..65535; an empty address source gives no reports.
QCoro::Task<std::vector<DiscoveredAddress>> discoverIpService(int port, DiscoverOptions options = {});

}  // namespace kelth
