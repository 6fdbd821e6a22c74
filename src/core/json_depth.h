#pragma once

// Outside JSON text (replies, stored settings, event messages) is refused when
// it nests deeper than any real record does. Copying, dumping, comparing and
// reading a JSON value recurse once per level, so a few hundred thousand
// brackets would otherwise run the stack out; these checks walk iteratively.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kelth {

using Json = nlohmann::ordered_json;

// Arrays and objects inside each other; far beyond the deepest record tree.
inline constexpr int kMaxJsonDepth = 256;

// Whether the text nests no deeper than `limit` (brackets inside JSON texts do
// not count). Nothing else about the text is checked.
bool jsonTextNestsWithin(std::string_view text, int limit = kMaxJsonDepth);

// The same for a value already parsed.
bool jsonNestsWithin(const Json& value, int limit = kMaxJsonDepth);
bool jsonNestsWithin(const nlohmann::json& value, int limit = kMaxJsonDepth);

// The error text of a value that nests too deep.
std::string jsonTooDeepMessage();

// Parses outside text: none when it is not JSON or nests deeper than
// kMaxJsonDepth; `error` then tells which.
std::optional<Json> parseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace kelth
