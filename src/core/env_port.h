#pragma once

#include <optional>

namespace kelth {

// A port from the environment variable `name`: none when unset, not a
// number or outside 1..65535, so the caller keeps its default.
std::optional<int> portFromEnvironment(const char* name);

}  // namespace kelth
