#pragma once

#include <cstdint>

#include "core/date_time.h"

namespace kelth {

// What the due-time editor of an online order answers.
struct TimeEditEventArgs {
  DateTime dueTime;
  std::int64_t prepMinutes = 0;
};

}  // namespace kelth
