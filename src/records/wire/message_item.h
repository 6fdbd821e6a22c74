#pragma once

// The customer-display window's record of the last window message it took.

#include <string>

#include "core/record.h"

namespace kelth {

struct MessageItem {
  std::string method;
  Json arguments;  // a text, or null for none

  // The method, ": " and the arguments ("reset: null").
  std::string text() const;

  KELTH_RECORD(MessageItem, KF("method", method), KF("arguments", arguments))
};

}  // namespace kelth
