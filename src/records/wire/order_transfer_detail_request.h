#pragma once

#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Lines moved between the current order and another order, both ways at once.
struct OrderTransferDetailRequest {
  std::string transferOrderID;
  std::vector<std::string> transferedItems;  // current order -> the other
  std::vector<std::string> receivedItems;    // the other -> current order

  KELTH_MUTABLE_RECORD(OrderTransferDetailRequest, KF("transferOrderID", transferOrderID),
                       KF("transferedItems", transferedItems), KF("receivedItems", receivedItems))
};

}  // namespace kelth
