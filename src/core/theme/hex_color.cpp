/*
 * Parses colour text by adding an opaque alpha where six digits are given, dropping one "#" and
 * requiring everything left to be hexadecimal.
 */
#include "core/theme/hex_color.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace kelth {

std::optional<QColor> HexColor::fromHex(std::string_view text) {
  std::string s;
  // Measured before the "#" is removed, so both lengths end as eight digits.
  if (text.size() == 6 || text.size() == 7) s = "ff";
  s += text;
  if (auto hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
  if (s.empty() || s.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFu));
}

}  // namespace kelth
