/*
 * Limits how deep JSON may nest, both as text and as a parsed value. parseJsonText scans the text
 * first and parses only what passes, so the parser never builds a value beyond the limit. Depth
 * counts open containers: a plain number has depth 0, [] has 1 and [[]] has 2.
 */
#include "core/json_depth.h"

#include <vector>

namespace kelth {

namespace {

template <class J>
bool nestsWithin(const J& root, int limit) {
  if (!root.is_structured()) return true;
  if (limit < 1) return false;
  struct Level {
    typename J::const_iterator next;
    typename J::const_iterator end;
  };
  // The containers being walked are kept on the heap instead of the call stack; the vector's size
  // is the current depth.
  std::vector<Level> open;
  open.push_back({root.cbegin(), root.cend()});
  while (!open.empty()) {
    Level& level = open.back();
    if (level.next == level.end) {
      open.pop_back();
      continue;
    }
    const J& child = *level.next;
    // Advanced before the push below, which may reallocate the vector and leave `level` dangling.
    // `child` refers into the JSON value itself and stays valid.
    ++level.next;
    if (!child.is_structured()) continue;
    // With limit 2, [[1]] passes because the inner array is met with one container open; a third
    // array would be met with two open and is refused.
    if (int(open.size()) >= limit) return false;
    open.push_back({child.cbegin(), child.cend()});
  }
  return true;
}

}  // namespace

bool jsonTextNestsWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string. A backslash at the very end
      // moves `i` past the size, which the loop condition handles.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Closing brackets count only while something is open; otherwise leading ones would push the
      // depth below zero and let later text nest beyond the limit.
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool jsonNestsWithin(const Json& value, int limit) { return nestsWithin(value, limit); }

bool jsonNestsWithin(const nlohmann::json& value, int limit) { return nestsWithin(value, limit); }

std::string jsonTooDeepMessage() { return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

std::optional<Json> parseJsonText(std::string_view text, std::string* error) {
  if (!jsonTextNestsWithin(text)) {
    if (error) *error = jsonTooDeepMessage();
    return std::nullopt;
  }
  // The final false makes the parser return a discarded value on bad text instead of throwing.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    if (error) *error = "not JSON text";
    return std::nullopt;
  }
  return value;
}

}  // namespace kelth
