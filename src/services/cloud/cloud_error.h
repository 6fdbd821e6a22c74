#pragma once

// A cloud request that was never sent: the address was refused, or what its
// headers or path need is not stored (no branch, no company id, no id).

#include <stdexcept>
#include <string>

namespace kelth {

class CloudSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kelth
