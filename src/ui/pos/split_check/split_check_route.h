#pragma once

// How an opener (the payment page's action panel, the dine-in page) runs
// "/split-check": it awaits the route and gets whether the split completed
// and whether the page asked for the new checks to be printed. The flag is
// false again once this returns.

#include <QCoroTask>

namespace kelth {

class Navigator;
class SplitPrintFlag;

inline constexpr const char* kSplitCheckRoute = "/split-check";

struct SplitCheckOutcome {
  bool split = false;  // a view closed the page after its request completed
  bool print = false;  // "confirmSplitPrint" was pressed on that page
};

// `flag`: the window's; none reads as "no print".
QCoro::Task<SplitCheckOutcome> openSplitCheck(Navigator& navigator, SplitPrintFlag* flag);

}  // namespace kelth
