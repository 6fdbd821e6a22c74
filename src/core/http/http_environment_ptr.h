#pragma once

// The handle every ApiService takes, for headers that only pass it on: the
// environment itself pulls in the HTTP client and the settings store.

#include <memory>

namespace kelth {

struct HttpEnvironment;
using HttpEnvironmentPtr = std::shared_ptr<const HttpEnvironment>;

}  // namespace kelth
