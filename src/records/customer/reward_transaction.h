#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/customer/terminal_identity.h"

namespace kelth {

// A random (version 4) UUID in its 36-character text form.
std::string newUuidV4();

// One entry of a member's reward ledger; also the request that adds one.
struct RewardTransaction {
  std::optional<std::string> id;
  std::string customerID;
  std::string companyID;
  std::string branchID;
  std::string branchName;
  std::int64_t activityTypeID = 0;  // 1 redemption, 2 earned, 3 payment, 4 reload, 5 adjustment
  std::int64_t deviceTypeID = 0;
  std::int64_t points = 0;
  std::int64_t pointsSnapshot = 0;
  double prepaidAmt = 0.0;
  double prepaidAmtSnapshot = 0.0;
  std::string creationDate;  // ISO-8601 text, never parsed
  std::optional<DateTime> creationDateTime;
  std::int64_t staffID = 0;
  std::optional<std::string> orderID;

  // Fills a reload request (activity 4) with a fresh id, the terminal and
  // `now` as UTC text; false and untouched without a customer.
  bool setAsProcessFill2(const TerminalIdentity& terminal, const DateTime& now,
                         const std::function<std::string()>& newId = newUuidV4);
  // Marks a built redeem request (activity 1); false and untouched without a customer.
  bool setAsProcessRedeem();

  KELTH_MUTABLE_RECORD(RewardTransaction, KF("id", id), KF("customerID", customerID),
                       KF("companyID", companyID), KF("branchID", branchID),
                       KF("branchName", branchName), KF("activityTypeID", activityTypeID),
                       KF("deviceTypeID", deviceTypeID), KF("points", points),
                       KF("pointsSnapshot", pointsSnapshot), KF("prepaidAmt", prepaidAmt),
                       KF("prepaidAmtSnapshot", prepaidAmtSnapshot),
                       KF("creationDate", creationDate),
                       KF("creationDateTime", creationDateTime, kOmitIfNone),
                       KF("staffID", staffID), KF("orderID", orderID))
};

// One page of a member's reward ledger.
struct RewardTransactionHistory {
  std::int64_t count = 0;
  std::vector<std::shared_ptr<RewardTransaction>> rewardTransactions;

  KELTH_RECORD(RewardTransactionHistory, KF("Count", count, TextName("Count")),
               KF("rewardTransactions", rewardTransactions))
};

}  // namespace kelth
