#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelth {

// A list of labels in its short text form, shared by every screen that shows a
// line's options: "(a, b, c)"; past kShortListLength characters the middle
// labels give way to "...", the first three and the last two always staying.
inline constexpr std::size_t kShortListLength = 80;
std::string shortListText(const std::vector<std::string>& labels);

}  // namespace kelth
