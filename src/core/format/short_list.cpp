#include "core/format/short_list.h"

namespace kelth {

namespace {

std::size_t codePoints(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string joined(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) {
  std::string out;
  for (auto it = begin; it != end; ++it) {
    if (it != begin) out += ", ";
    out += *it;
  }
  return out;
}

}  // namespace

// Past the length, as many of the front labels stay as still fit, never fewer
// than three, and the last two always.
std::string shortListText(const std::vector<std::string>& labels) {
  std::string full = "(" + joined(labels.begin(), labels.end()) + ")";
  constexpr std::size_t kHead = 3;
  constexpr std::size_t kTail = 2;
  if (codePoints(full) <= kShortListLength || labels.size() <= kHead + kTail) return full;
  const auto tailStart = labels.end() - kTail;
  const std::string tail = joined(tailStart, labels.end());
  const auto textWith = [&](std::size_t head) {
    return "(" + joined(labels.begin(), labels.begin() + long(head)) + ", ..., " + tail + ")";
  };
  std::size_t head = kHead;
  while (labels.begin() + long(head + 1) < tailStart && codePoints(textWith(head + 1)) <= kShortListLength) ++head;
  return textWith(head);
}

}  // namespace kelth
