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
// The same shortening without the brackets, on the labels joined by ", "
// (the table-side cart's modifier text).
std::string shortJoinedList(const std::vector<std::string>& labels);

// A label with its count: "Name* 2" from 2 on, the plain name below.
std::string countedLabel(std::string name, long long quantity);

// The kiosk cart's form of a line's modifier names, joined by ", " without
// enclosing: each name counts its length plus 2 and "..." counts 5. Front
// names are taken while the count is below 80 (at least three); past them the
// last two stay, the front run giving way to "..." while the count passes 80
// and it holds more than three. Over 100 names: the front ones within 75 (at
// least three), then "...".
std::string countedShortList(const std::vector<std::string>& names);

}  // namespace kelth
