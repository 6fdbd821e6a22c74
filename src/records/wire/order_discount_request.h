#pragma once

#include <string>

#include "core/record.h"
#include "records/catalog/discount_surcharge.h"

namespace kelth {

// An order-level discount; sent as the query "staff", "discount_name", "discount_type", "value".
struct OrderDiscountRequest {
  std::string staff;  // nickname
  std::string discountName;
  std::string discountType;  // "percent" or "amount"
  double value = 0;

  KELTH_MUTABLE_RECORD(OrderDiscountRequest, KF("staff", staff), KF("discountName", discountName),
                       KF("discountType", discountType), KF("value", value))
};

// An order-level surcharge; sent as its JSON object.
struct OrderSurchargeRequest {
  std::string staff;  // nickname
  std::string surchargeName;
  std::string surchargeType;  // "percent" or "amount"
  double value = 0;

  // The editor's value as it stands: name, type and rate.
  static OrderSurchargeRequest of(std::string staff, const DiscountSurcharge& surcharge) {
    return {std::move(staff), surcharge.name, surcharge.type, surcharge.rate};
  }

  KELTH_MUTABLE_RECORD(OrderSurchargeRequest, KF("staff", staff), KF("surchargeName", surchargeName),
                       KF("surchargeType", surchargeType), KF("value", value))
};

}  // namespace kelth
