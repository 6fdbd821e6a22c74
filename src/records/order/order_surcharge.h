/*
 * Holds one applied surcharge as plain data and gives its fields to the record macros. Only name
 * and amount are plain values; the other fields can be absent.
 */
#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One surcharge the server applied to an order.
struct OrderSurcharge {
  std::optional<std::string> surchargeID;
  std::optional<std::string> surchargeBy;
  std::string name;
  std::optional<double> rate;  // a fraction of 1
  // Starts at 0, so unlike rate it cannot show that no value was given.
  double amount = 0.0;
  std::optional<std::string> surchargeType;
  std::optional<std::string> creditCardSurchargeIdentifier;

  KELTH_RECORD(OrderSurcharge, KF("surchargeID", surchargeID), KF("surchargeBy", surchargeBy),
               KF("name", name), KF("rate", rate), KF("amount", amount),
               KF("surchargeType", surchargeType),
               KF("creditCardSurchargeIdentifier", creditCardSurchargeIdentifier))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderSurcharge)
