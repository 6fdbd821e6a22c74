/*
 * Keys and values are held as plain text in one ordered list, and percent-encoding happens only in
 * toString. The typed overloads reduce each value to text and pass it to addText, while addBare
 * stores an empty optional instead. Encoding on output keeps items() readable and prevents double
 * encoding.
 */
#include "core/query.h"

#include "core/record.h"

namespace kelth {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string percentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Reading bytes as unsigned keeps values above 127 positive, so the shift below gives a table
  // index of 0 to 15.
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += char(c);
    } else {
      out += '%';
      // High half first: a space, byte 0x20, becomes "%20", and byte 0xC3 becomes "%C3".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

Query& Query::addText(std::string_view key, std::string value) {
  m_items.emplace_back(std::string(key), std::move(value));
  return *this;
}

Query& Query::add(std::string_view key, std::string_view value) { return addText(key, std::string(value)); }
Query& Query::add(std::string_view key, bool value) { return addText(key, value ? "true" : "false"); }
Query& Query::add(std::string_view key, std::int64_t value) { return addText(key, std::to_string(value)); }
Query& Query::add(std::string_view key, double value) { return addText(key, formatDouble(value)); }
Query& Query::add(std::string_view key, const DateTime& value) { return addText(key, value.toQueryString()); }
Query& Query::addIso(std::string_view key, const DateTime& value) { return addText(key, value.toIso()); }

Query& Query::addBare(std::string_view key) {
  m_items.emplace_back(std::string(key), std::nullopt);
  return *this;
}

std::string Query::toString() const {
  std::string out;
  for (const auto& [key, value] : m_items) {
    if (!out.empty()) out += '&';
    out += percentEncode(key);
    // Tests presence, not length: an empty text still writes "key=", a bare key just "key".
    if (value) {
      out += '=';
      out += percentEncode(*value);
    }
  }
  return out;
}

std::string encodeQueryComponent(std::string_view text) { return percentEncode(text); }

std::string encodePathSegment(std::string_view text) {
  // "." and ".." alone would be read as path steps.
  if (text == ".") return "%2E";
  if (text == "..") return "%2E%2E";
  return percentEncode(text);
}

}  // namespace kelth
