#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelth {

// A list of labels in its short text form: "(a, b, c)"; a form longer than
// kShortListLength characters keeps the first three and the last two labels
// with "..." in place of the ones between.
inline constexpr std::size_t kShortListLength = 80;
std::string shortListText(const std::vector<std::string>& labels);

}  // namespace kelth
