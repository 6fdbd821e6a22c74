/*
 * Holds a branch's tip, service charge and payment adjustment settings as one record. The four
 * percentage and four amount presets are plain fields, and two getters turn them into lists ready
 * to offer. The lists are built on request and not stored, so they follow the current fields.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// The branch's tip presets and the price adjustment of payments
// (paymentAdjustmentType 0 card surcharge, 1 cash discount).
struct TipsSetting {
  std::optional<std::int64_t> id;
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  // Above it the percentage presets are offered, at or below it the amounts.
  double tipsThreshold = 0.0;
  bool isTipBeforeTax = false;
  // Slots can be filled in any order and left at 0 when unused, since the getter skips such values
  // and sorts the rest.
  double tip1Perc = 0.0;
  double tip2Perc = 0.0;
  double tip3Perc = 0.0;
  double tip4Perc = 0.0;
  double tip1Amt = 0.0;
  double tip2Amt = 0.0;
  double tip3Amt = 0.0;
  double tip4Amt = 0.0;
  // Empty is distinct from 0 here, unlike the presets above, where 0 itself stands for an unused
  // slot.
  std::optional<double> creditCardTipRate;
  std::optional<std::int64_t> serviceChargeCondition;
  std::optional<double> serviceChargePercentage;
  std::optional<std::int64_t> gratutityCondition;
  std::optional<double> gratutityPercentage;
  std::int64_t paymentAdjustmentType = 0;
  std::string ccSurchargeDisplayName;
  std::string cashDiscountDisplayName;
  // Surcharge and cash discount each have their own name, value and flag, so both sets can be
  // filled whichever type is chosen.
  double ccSurchargeValue = 0.0;
  std::int64_t ccSurchargeFlag = 0;
  double cashDiscountValue = 0.0;
  std::int64_t cashDiscountFlag = 0;
  std::vector<std::string> branchIds;

  // The presets above 0, ascending.
  std::vector<double> getPercentTipsList() const;
  // Same rule, from tip1Amt to tip4Amt; empty when none is above 0.
  std::vector<double> getAmountTipsList() const;

  KELTH_RECORD(TipsSetting, KF("id", id), KF("branchId", branchId), KF("companyId", companyId),
               KF("tipsThreshold", tipsThreshold), KF("isTipBeforeTax", isTipBeforeTax),
               KF("tip1Perc", tip1Perc), KF("tip2Perc", tip2Perc), KF("tip3Perc", tip3Perc),
               KF("tip4Perc", tip4Perc), KF("tip1Amt", tip1Amt), KF("tip2Amt", tip2Amt),
               KF("tip3Amt", tip3Amt), KF("tip4Amt", tip4Amt),
               KF("creditCardTipRate", creditCardTipRate),
               KF("serviceChargeCondition", serviceChargeCondition),
               KF("serviceChargePercentage", serviceChargePercentage),
               KF("gratutityCondition", gratutityCondition),
               KF("gratutityPercentage", gratutityPercentage),
               KF("paymentAdjustmentType", paymentAdjustmentType),
               KF("ccSurchargeDisplayName", ccSurchargeDisplayName),
               KF("cashDiscountDisplayName", cashDiscountDisplayName),
               KF("ccSurchargeValue", ccSurchargeValue), KF("ccSurchargeFlag", ccSurchargeFlag),
               KF("cashDiscountValue", cashDiscountValue),
               KF("cashDiscountFlag", cashDiscountFlag), KF("branchIds", branchIds))
};

}  // namespace kelth
