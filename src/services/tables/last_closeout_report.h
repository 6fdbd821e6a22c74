#pragma once

// The reply of the window's most recent close-out report request, exactly as
// received (null until the first report arrived), so that the print buttons
// send on what was shown. Outlives the close-out page.

#include "core/record.h"
#include "services/holders/holder.h"

namespace kelth {

class LastCloseoutReport : public ValueHolder<Json> {
 public:
  using ValueHolder<Json>::ValueHolder;
};

}  // namespace kelth
