#pragma once

#include <string>

#include "core/record.h"

namespace kelth {

// A comp of a line ("Comp Item") or of the order ("Comp Order"); sent as query.
struct ItemCompRequest {
  std::string detailId;
  std::string staff;  // nickname; "" when nobody is signed in
  std::string compName = "Comp Item";

  KELTH_MUTABLE_RECORD(ItemCompRequest, KF("detailId", detailId), KF("staff", staff),
                       KF("compName", compName))
};

// A discount of one line; sent as query.
struct ItemDiscountRequest {
  std::string detailId;
  std::string staff;  // nickname
  std::string discountName;
  std::string discountType;  // "percent" or "amount"
  double value = 0;

  KELTH_MUTABLE_RECORD(ItemDiscountRequest, KF("detailId", detailId), KF("staff", staff),
                       KF("discountName", discountName), KF("discountType", discountType),
                       KF("value", value))
};

}  // namespace kelth
