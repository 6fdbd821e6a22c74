/*
 * Holds one applied discount as plain data and gives its fields to the record macros. Only amount
 * and name are plain values; the other fields are optional, so a missing value stays distinct from
 * zero or empty text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One discount the server applied to an order or a line.
struct OrderDiscount {
  std::optional<std::string> id;
  std::optional<std::int64_t> discountID;
  std::optional<std::string> discountCategory;
  std::optional<double> maxDiscount;
  // Starts at 0 and has no empty state, unlike maxDiscount and rate.
  double amount = 0.0;
  std::optional<std::string> discountBy;
  std::string name;
  std::optional<double> rate;  // a fraction of 1
  std::optional<std::string> discountType;
  std::optional<double> rateModifier;

  KELTH_RECORD(OrderDiscount, KF("id", id), KF("discountID", discountID),
               KF("discountCategory", discountCategory), KF("maxDiscount", maxDiscount),
               KF("amount", amount), KF("discountBy", discountBy), KF("name", name),
               KF("rate", rate), KF("discountType", discountType),
               KF("rateModifier", rateModifier))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderDiscount)
