/*
 * Declares a value record that gathers a member's ids, balances, dates and reward level. All
 * fields are optional, so an unknown balance stays apart from a balance of zero. The level may be
 * given as an id, as a full nested RewardLv or as both, and nothing here keeps the two in step.
 */
#pragma once

// A customer's reward membership as the maker's cloud keeps it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"
#include "records/wire/reward_lv.h"

namespace kelth {

struct RewardCustomerInfo {
  std::optional<std::string> customerID;
  std::optional<std::string> referralID;
  std::optional<std::string> referralReference;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::optional<double> points;
  std::optional<double> prepaidAmt;  // the membership balance
  std::optional<double> lifetimePoints;
  std::optional<double> lifetimePrepaidAmt;
  std::optional<double> giftCardAmt;
  std::optional<double> lifetimeGiftCardAmt;
  std::optional<std::string> rewardLvId;
  std::optional<DateTime> createDate;
  std::optional<DateTime> lastPurchaseDate;
  // Held by value, so RewardLv must be a complete type here, and copying this record copies the
  // level with its benefit lists.
  std::optional<RewardLv> rewardLv;
  std::optional<std::int64_t> freeItemOpportunities;

  KELTH_RECORD(RewardCustomerInfo, KF("customerID", customerID), KF("referralID", referralID),
               KF("referralReference", referralReference), KF("companyID", companyID),
               KF("branchID", branchID), KF("points", points), KF("prepaidAmt", prepaidAmt),
               KF("lifetimePoints", lifetimePoints), KF("lifetimePrepaidAmt", lifetimePrepaidAmt),
               KF("giftCardAmt", giftCardAmt), KF("lifetimeGiftCardAmt", lifetimeGiftCardAmt),
               KF("rewardLvId", rewardLvId), KF("createDate", createDate),
               KF("lastPurchaseDate", lastPurchaseDate), KF("rewardLv", rewardLv),
               KF("freeItemOpportunities", freeItemOpportunities))
};

}  // namespace kelth
