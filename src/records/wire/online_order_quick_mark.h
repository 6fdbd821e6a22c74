#pragma once

namespace kelth {

// What the quick-mark dialog of the ready list answers.
struct OnlineOrderQuickMark {
  bool markPaidComplete = false;  // complete every paid ready order
  bool markUnpaidVoid = false;    // void every open ready order
};

}  // namespace kelth
