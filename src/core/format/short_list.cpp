/*
 * Turns lists of labels into comma-separated text of limited length, by two separate schemes.
 * countedShortList keeps a running count while it picks front names, then drops some from the back
 * of that run; middleShortened builds each candidate text and measures it. Both drop whole labels
 * and measure in code points.
 */
#include "core/format/short_list.h"

namespace kelth {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts once.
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

std::string joinedNames(const std::vector<std::string>& names) { return joined(names.begin(), names.end()); }

}  // namespace

std::string countedLabel(std::string name, long long quantity) {
  if (quantity >= 2) name += "* " + std::to_string(quantity);
  return name;
}

std::string countedShortList(const std::vector<std::string>& names) {
  constexpr std::size_t kLimit = 80;
  constexpr std::size_t kLongListLimit = 75;
  constexpr std::size_t kLongList = 100;
  constexpr std::size_t kEllipsis = 5;
  constexpr std::size_t kKept = 3;
  const auto count = [](const std::string& name) { return codePoints(name) + 2; };
  const std::size_t n = names.size();

  std::vector<std::string> front;
  std::size_t total = 0;
  if (n > kLongList) {
    // The next name is tested before it is taken, unlike in the loop below: with ten-character
    // names (12 each) six fit at 72, as a seventh would make 84.
    while (front.size() < n && (front.size() < kKept || total + count(names[front.size()]) <= kLongListLimit)) {
      total += count(names[front.size()]);
      front.push_back(names[front.size()]);
    }
    return joinedNames(front) + ", ...";
  }

  while (front.size() < n && (total < kLimit || front.size() < kKept)) {
    total += count(names[front.size()]);
    front.push_back(names[front.size()]);
  }
  const bool namesLeft = front.size() < n;
  // Ran out below the limit, or a short run reached it with the last name.
  if (!namesLeft && (total < kLimit || front.size() <= 5)) return joinedNames(front);

  std::vector<std::string> last;
  bool ellipsis = false;
  if (!namesLeft) {
    // The total already covers these two, so they only move; at least six names were taken, which
    // leaves four or more in front.
    last.assign(front.end() - 2, front.end());
    front.resize(front.size() - 2);
  } else {
    total += count(names[n - 1]);
    if (front.size() == n - 1) {
      front.pop_back();  // the second last is already counted
    } else {
      total += count(names[n - 2]);
      ellipsis = front.size() < n - 2;
      if (ellipsis) total += kEllipsis;
    }
    last = {names[n - 2], names[n - 1]};
  }
  // Ten names of ten characters: seven are taken (84), the last two and the dots make 113, and
  // dropping three leaves 77, so four names stay in front.
  while (total > kLimit && front.size() > kKept) {
    total -= count(front.back());
    front.pop_back();
    // The dots are counted once, at the first name dropped.
    if (!ellipsis) total += kEllipsis;
    ellipsis = true;
  }
  std::string out = joinedNames(front);
  if (ellipsis) out += ", ...";
  return out + ", " + joinedNames(last);
}

namespace {
// Past `limit` characters, as many of the front labels stay as still fit,
// never fewer than three, and the last two always.
std::string middleShortened(const std::vector<std::string>& labels, std::size_t limit) {
  std::string full = joined(labels.begin(), labels.end());
  constexpr std::size_t kHead = 3;
  constexpr std::size_t kTail = 2;
  // With five labels or fewer, head and tail would cover them all, so the full text is returned
  // even past the limit.
  if (codePoints(full) <= limit || labels.size() <= kHead + kTail) return full;
  const auto tailStart = labels.end() - kTail;
  const std::string tail = joined(tailStart, labels.end());
  const auto textWith = [&](std::size_t head) {
    return joined(labels.begin(), labels.begin() + long(head)) + ", ..., " + tail;
  };
  // The head stops short of the tail by at least one label, so "..." always stands for something
  // left out.
  std::size_t head = kHead;
  while (labels.begin() + long(head + 1) < tailStart && codePoints(textWith(head + 1)) <= limit) ++head;
  return textWith(head);
}
}  // namespace

// The brackets count toward the length.
std::string shortListText(const std::vector<std::string>& labels) {
  return "(" + middleShortened(labels, kShortListLength - 2) + ")";
}

std::string shortJoinedList(const std::vector<std::string>& labels) {
  return middleShortened(labels, kShortListLength);
}

}  // namespace kelth
