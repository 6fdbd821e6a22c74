#pragma once

#include <string>
#include <vector>

#include "core/record.h"
#include "records/wire/delay_send_req.h"

namespace kelth {

// The lines of one menu category in the delayed-send dialog.
struct DelaySendCategory {
  std::string name;
  std::vector<DelaySendReq> list;

  KELTH_RECORD(DelaySendCategory, KF("name", name), KF("list", list))
};

// Every line of the current order, by menu category.
struct DelaySendItemList {
  std::vector<DelaySendCategory> menuCategories;

  KELTH_RECORD(DelaySendItemList, KF("menuCategories", menuCategories))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::DelaySendCategory)
