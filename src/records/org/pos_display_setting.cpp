/*
 * Works out the largest card line count and expands the record macros for both display structs.
 */
#include "records/org/pos_display_setting.h"

#include <algorithm>
#include <array>
#include "core/record_define.h"

namespace kelth {

std::int64_t PosDisplaySetting::getMaxDisplayFormatLines() const {
  std::array<std::int64_t, 6> counts{};
  // The range check keeps type 1 at index 0 and type 6 at index 5.
  for (const auto& f : orderDetailDisplayFormats)
    if (f.orderTypeId >= 1 && f.orderTypeId <= 6) ++counts[static_cast<std::size_t>(f.orderTypeId - 1)];
  // With no formats, all six zeros remain and this gives 0.
  return *std::max_element(counts.begin(), counts.end());
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(BranchOrderDetailDisplayFormat)
KELTH_RECORD_DEFINE(PosDisplaySetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::BranchOrderDetailDisplayFormat)
