#pragma once

#include <string>

namespace kelth {

// Where a receipt text sits within its box.
enum class Alignment { left = 0, right = 1, center = 2 };

// "Alignment.left", "Alignment.right", "Alignment.center".
std::string toString(Alignment alignment);

}  // namespace kelth
