/*
 * Holds one applied promotion as plain data and gives its fields to the record macros. Only name
 * and amount are plain values; the rest may be absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One promotion the server applied to an order or a line.
struct OrderPromotionDetail {
  std::string name;
  std::optional<std::string> promotionType;
  std::optional<std::string> promotionID;
  std::optional<std::string> promotionCode;
  double amount = 0.0;
  std::optional<double> rate;
  // Optional, so a missing value can be told apart from a value of 0.
  std::optional<double> maxValue;
  std::optional<std::int64_t> buyQuantity;
  std::optional<std::int64_t> getQuantity;

  // A new field needs its own KF entry, or the macro does not see it.
  KELTH_RECORD(OrderPromotionDetail, KF("name", name), KF("promotionType", promotionType),
               KF("promotionID", promotionID), KF("promotionCode", promotionCode),
               KF("amount", amount), KF("rate", rate), KF("maxValue", maxValue),
               KF("buyQuantity", buyQuantity), KF("getQuantity", getQuantity))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderPromotionDetail)
