#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date_time.h"

namespace kelth {

// The query text of a local-server request, built key by key in the order
// given. Values take the server's text forms: integers in decimal, decimals in
// their shortest form with a point (10.0), flags "true"/"false", date-times in
// the local form yyyy-MM-dd HH:mm:ss.SSS; an absent value sends the bare key.
// Keys and values are encoded as query components, so a literal "+" travels
// as %2B and reads back as "+" where the server decodes a form.
class Query {
 public:
  Query& add(std::string_view key, std::string_view value);
  Query& add(std::string_view key, const std::string& value) { return add(key, std::string_view(value)); }
  Query& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
  Query& add(std::string_view key, bool value);
  Query& add(std::string_view key, std::int64_t value);
  Query& add(std::string_view key, int value) { return add(key, std::int64_t(value)); }
  Query& add(std::string_view key, double value);
  Query& add(std::string_view key, const DateTime& value);
  template <class T>
  Query& add(std::string_view key, const std::optional<T>& value) {
    return value ? add(key, *value) : addBare(key);
  }
  // A date-time for the routes that ask for ISO-8601 instead of the local form.
  Query& addIso(std::string_view key, const DateTime& value);
  Query& addIso(std::string_view key, const std::optional<DateTime>& value) {
    return value ? addIso(key, *value) : addBare(key);
  }
  // The key alone, without "=".
  Query& addBare(std::string_view key);

  bool isEmpty() const { return m_items.empty(); }
  // Each key with its value text before encoding; none for a bare key.
  const std::vector<std::pair<std::string, std::optional<std::string>>>& items() const { return m_items; }

  // "a=1&b&c=" (without the leading "?").
  std::string toString() const;

 private:
  Query& addText(std::string_view key, std::string value);
  std::vector<std::pair<std::string, std::optional<std::string>>> m_items;
};

// Percent-encodes a query component: everything but A-Z a-z 0-9 - . _ ~ (UTF-8 bytes).
std::string encodeQueryComponent(std::string_view text);

// Percent-encodes one path segment, so "Patio 1/A" stays one segment.
std::string encodePathSegment(std::string_view text);

}  // namespace kelth
