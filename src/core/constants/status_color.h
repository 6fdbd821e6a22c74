#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelth {

// Status colours as six hexadecimal RGB digits; opaque() puts the alpha FF in
// front (0xFFFF6B00 for "FF6B00"). A status neither table knows has no colour.
struct TableStatusColor {
  static std::optional<std::string> fromValue(const std::string& status);
  static std::optional<std::uint32_t> argb(const std::string& status);
};

struct OrderStatusColor {
  static std::optional<std::string> fromValue(const std::string& status);
  static std::optional<std::uint32_t> argb(const std::string& status);
};

// "FF6B00" as 0xFFFF6B00.
std::uint32_t opaqueColor(const std::string& rgb);

}  // namespace kelth
