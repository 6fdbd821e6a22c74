/*
 * Builds the percentage and amount preset lists through one shared helper that filters and sorts.
 */
#include "records/org/tips_setting.h"

#include <algorithm>
#include <initializer_list>
#include "core/record_define.h"

namespace kelth {

namespace {
// Values 20, 0, 15, 15 come out as 15, 15, 20: duplicates stay, and four zeros give an empty list.
std::vector<double> presets(std::initializer_list<double> values) {
  std::vector<double> out;
  for (double v : values)
    if (v > 0) out.push_back(v);  // also leaves out NaN
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<double> TipsSetting::getPercentTipsList() const {
  return presets({tip1Perc, tip2Perc, tip3Perc, tip4Perc});
}

std::vector<double> TipsSetting::getAmountTipsList() const {
  return presets({tip1Amt, tip2Amt, tip3Amt, tip4Amt});
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(TipsSetting)
}  // namespace kelth
