/*
 * Cuts, filters and groups text without changing its input. The cutting functions and
 * StringExtension::formatPhoneNumber index into the table from characterStarts, so a multi-byte
 * character is never split. The filters share keepOnly, which works byte by byte with ASCII tests
 * and so drops every byte of a non-ASCII character.
 */
#include "core/format/string_extension.h"

#include <charconv>
#include <vector>

namespace kelth {
namespace {

// Byte offsets of each character start, plus the end.
std::vector<size_t> characterStarts(std::string_view s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The end entry makes size() - 1 the character count, 0 for empty text, and gives slices an
  // upper bound.
  starts.push_back(s.size());
  return starts;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <class Keep>
std::string keepOnly(std::string_view text, Keep keep) {
  std::string out;
  for (char c : text)
    if (keep(c)) out += c;
  return out;
}

}  // namespace

std::string StringExtension::last(std::string_view text, std::int64_t count) {
  if (count <= 0) return {};
  auto starts = characterStarts(text);
  const size_t n = starts.size() - 1;
  if (std::uint64_t(count) >= n) return std::string(text);
  // For "héllo" the starts are 0, 1, 3, 4, 5 and the end 6; a count of 2 cuts at starts[3], byte
  // 4, giving "lo".
  return std::string(text.substr(starts[n - size_t(count)]));
}

std::string StringExtension::first(std::string_view text, std::int64_t count) {
  if (count <= 0) return {};
  auto starts = characterStarts(text);
  const size_t n = starts.size() - 1;
  if (std::uint64_t(count) >= n) return std::string(text);
  return std::string(text.substr(0, starts[size_t(count)]));
}

bool StringExtension::isNumeric(std::string_view text) {
  for (char c : text)
    if (isDigit(c)) return true;
  return false;
}

std::int64_t StringExtension::toInt(std::string_view text) {
  const auto point = text.find('.');
  // The cut comes before the filtering; otherwise "12.9" would become 129.
  const std::string digits = toNumeric(point == std::string_view::npos ? text : text.substr(0, point));
  std::int64_t v = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // No digits, or a number too large for 64 bits, gives 0.
  if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return 0;
  return v;
}

std::string StringExtension::toNumeric(std::string_view text) { return keepOnly(text, isDigit); }
std::string StringExtension::toAlpha(std::string_view text) { return keepOnly(text, isAlpha); }
std::string StringExtension::toNumericAndDecimal(std::string_view text) {
  return keepOnly(text, [](char c) { return isDigit(c) || c == '.'; });
}
std::string StringExtension::toAlphaNumberic(std::string_view text) {
  return keepOnly(text, [](char c) { return isDigit(c) || isAlpha(c); });
}

std::string StringExtension::formatPhoneNumber(std::string_view text) {
  auto starts = characterStarts(text);
  const size_t n = starts.size() - 1;
  // Groups go by position, whatever the characters are: "1234567" gives "123-456-7", and "(555)
  // 12" gives "(55-5) -12".
  if (n <= 3) return std::string(text);
  std::string out(text.substr(0, starts[3]));
  out += '-';
  if (n <= 6) return out + std::string(text.substr(starts[3]));
  out += text.substr(starts[3], starts[6] - starts[3]);
  out += '-';
  return out + std::string(text.substr(starts[6]));
}

std::string StringUtils::formatPhoneNumber(std::string_view text) {
  // This length is in bytes, which equals characters once all ten prove to be digits.
  if (text.size() != 10) return {};
  for (char c : text)
    if (!isDigit(c)) return {};
  std::string out(text.substr(0, 3));
  out += '-';
  out += text.substr(3, 3);
  out += '-';
  out += text.substr(6);
  return out;
}

}  // namespace kelth
