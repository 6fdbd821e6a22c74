#include "core/format/short_list.h"

namespace kelth {

namespace {

std::size_t codePoints(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string enclosed(const std::vector<std::string>& labels) {
  std::string out = "(";
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i) out += ", ";
    out += labels[i];
  }
  return out + ")";
}

}  // namespace

std::string shortListText(const std::vector<std::string>& labels) {
  std::string full = enclosed(labels);
  constexpr std::size_t kHead = 3;
  constexpr std::size_t kTail = 2;
  if (codePoints(full) <= kShortListLength || labels.size() <= kHead + kTail) return full;
  std::vector<std::string> kept(labels.begin(), labels.begin() + kHead);
  kept.emplace_back("...");
  kept.insert(kept.end(), labels.end() - kTail, labels.end());
  return enclosed(kept);
}

}  // namespace kelth
