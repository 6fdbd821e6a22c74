/*
 * Holds a house account as one flat value with its JSON keys. Every field is optional, so a value
 * that was not reported stays distinct from 0, false or an empty text, and readers have to test a
 * field before using it.
 */
#pragma once

// A customer's house account as the maker's cloud reports it to the terminal.
// Ids are spelled with "Id" here, unlike the reward records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

struct HouseAccountInfo {
  std::optional<std::string> customerName;
  std::optional<std::string> email;
  // Absent and empty are two states here: no list at all, or a list without numbers.
  std::optional<std::vector<std::string>> phones;
  std::optional<std::string> customerId;
  std::optional<std::string> houseAccountNumber;
  std::optional<std::string> companyId;
  std::optional<std::string> branchId;
  std::optional<double> creditLimit;
  // This and reportDate are whole numbers, unlike createDate and lastPurchaseDate, which are
  // DateTime values, so the two kinds cannot be compared directly.
  std::optional<std::int64_t> paymentDueDate;
  std::optional<std::int64_t> reportDate;
  std::optional<double> previousBalance;
  std::optional<double> currentBalance;
  std::optional<double> currentAvailableCredit;
  std::optional<double> totalConsumptions;
  std::optional<bool> paymentStatus;
  std::optional<bool> accountStatus;
  std::optional<std::int64_t> overduePaymentCount;
  std::optional<std::int64_t> totalPurchaseCount;
  std::optional<DateTime> createDate;
  std::optional<DateTime> lastPurchaseDate;

  // The quoted keys are the wire names, so a member can be renamed without changing the JSON, but
  // a key cannot. houseAccountNumber alone carries kSecretLast4; keep that tag when editing the
  // list.
  KELTH_RECORD(HouseAccountInfo, KF("customerName", customerName), KF("email", email), KF("phones", phones),
               KF("customerId", customerId), KF("houseAccountNumber", houseAccountNumber, kSecretLast4),
               KF("companyId", companyId), KF("branchId", branchId), KF("creditLimit", creditLimit),
               KF("paymentDueDate", paymentDueDate), KF("reportDate", reportDate),
               KF("previousBalance", previousBalance), KF("currentBalance", currentBalance),
               KF("currentAvailableCredit", currentAvailableCredit), KF("totalConsumptions", totalConsumptions),
               KF("paymentStatus", paymentStatus), KF("accountStatus", accountStatus),
               KF("overduePaymentCount", overduePaymentCount), KF("totalPurchaseCount", totalPurchaseCount),
               KF("createDate", createDate), KF("lastPurchaseDate", lastPurchaseDate))
};

}  // namespace kelth
