#pragma once

// How many tasks started by startDetached have not ended yet. A test waits on
// it at its end, so that no task of its outlives it into the next test or the
// program's exit.

#include <cstddef>

namespace kelth {

std::size_t runningDetachedTasks();

}  // namespace kelth
