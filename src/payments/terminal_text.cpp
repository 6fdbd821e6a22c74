/*
 * Reads numbers from card-terminal text and repairs its UTF-8, independent of the locale. The
 * number readers trim white space, then accept the whole text or nothing, with from_chars doing
 * the conversion. The UTF-8 check and the replacement share one sequence reader, so they agree on
 * what is well formed.
 */
#include "payments/terminal_text.h"

#include <charconv>
#include <cmath>

#include "core/math_utils.h"

namespace kelth {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at `i`; 0 when it is ill-formed.
size_t utf8SequenceAt(std::string_view bytes, size_t i) {
  const unsigned char c = bytes[i];
  if (c < 0x80) return 1;
  size_t extra = 0;
  unsigned code = 0;
  // The smallest code point that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  unsigned minimum = 0;
  if ((c & 0xe0) == 0xc0) {
    extra = 1, code = c & 0x1f, minimum = 0x80;
  } else if ((c & 0xf0) == 0xe0) {
    extra = 2, code = c & 0x0f, minimum = 0x800;
  } else if ((c & 0xf8) == 0xf0) {
    extra = 3, code = c & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is ill-formed.
  if (i + extra >= bytes.size()) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char n = bytes[i + k];
    if ((n & 0xc0) != 0x80) return 0;
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (n & 0x3f);
  }
  if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return extra + 1;
}

}  // namespace

std::optional<double> decimalOf(std::string_view text) {
  std::string_view t = trimmed(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // from_chars also takes "inf" and "nan", which are no decimal numbers.
  size_t i = 0;
  size_t digits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, a lone sign or point does not.
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < t.size() && isDigit(t[j])) ++j;
    if (j == expStart) return std::nullopt;
    i = j;
  }
  if (i != t.size()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Out of range either way (1e999, 1e-999) is no usable amount.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  // The sign was removed before the scan, so "-2.5" is read as 2.5 and negated here.
  return negative ? -value : value;
}

std::int64_t wholeOrZero(std::string_view text) {
  std::string_view t = trimmed(text);
  const bool plus = !t.empty() && t.front() == '+';
  if (plus) t.remove_prefix(1);
  // from_chars takes a minus itself, so "+-5" would read as -5 without this check.
  if (t.empty() || (plus && t.front() == '-')) return 0;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Trailing characters, as in "12a", and values beyond 64 bits give 0, which callers cannot tell
  // from a real zero.
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

bool isUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = utf8SequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8OrReplaced(std::string_view bytes) {
  if (isUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = utf8SequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Moving on by one byte keeps a good character right after a bad one: E2 82 41 gives two
      // marks and then A.
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool isReadableAmount(double amount) {
  // Compared in cents and without the sign, so the limit holds for negative amounts too.
  return std::isfinite(amount) && std::fabs(amount * 100.0) <= double(MathUtils::kMaxCents);
}

}  // namespace kelth
