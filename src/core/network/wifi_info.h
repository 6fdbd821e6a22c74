#pragma once

// The device's Wi-Fi address and gateway, where the platform tells them.
// Desktop Qt has no such interface, so the terminal's source answers none;
// a handheld build for a platform that has one injects its own.

#include <QString>

#include <functional>
#include <optional>

namespace kelth {

struct WifiAddresses {
  QString address;
  QString gateway;
  friend bool operator==(const WifiAddresses&, const WifiAddresses&) = default;
};

using WifiSource = std::function<std::optional<WifiAddresses>()>;

inline std::optional<WifiAddresses> noWifiInfo() { return std::nullopt; }

}  // namespace kelth
