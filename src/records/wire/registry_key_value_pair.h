#pragma once

#include <string>

#include "core/record.h"

namespace kelth {

// One value of a registry key: its name and, for a string value, its data.
struct RegistryKeyValuePair {
  static constexpr const char* kNonStringContent = "Non-string content.";

  std::string name;
  std::string value;

  KELTH_RECORD(RegistryKeyValuePair, KF("name", name), KF("value", value))
};

}  // namespace kelth
