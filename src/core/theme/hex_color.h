#pragma once

#include <QColor>
#include <optional>
#include <string_view>

namespace kelth {

struct HexColor {
  // "#43B0B1" and "43B0B1" give FF43B0B1; eight digits keep their own alpha.
  // None when the rest is not hexadecimal.
  static std::optional<QColor> fromHex(std::string_view text);
};

}  // namespace kelth
