#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/customer/terminal_identity.h"

namespace kelth {

// Summary of one house account, from the cloud's house-account lookup.
struct HouseAccountDTO {
  std::string customerId;
  std::string houseAccountNumber;
  double creditLimit = 0.0;
  double currentBalance = 0.0;
  double currentAvailableCredit = 0.0;
  std::string customerName;
  std::string email;
  std::vector<std::string> phones;

  // The phones one per line.
  std::string getPhoneString() const;

  KELTH_RECORD(HouseAccountDTO, KF("customerId", customerId),
               KF("houseAccountNumber", houseAccountNumber, kSecretLast4), KF("creditLimit", creditLimit),
               KF("currentBalance", currentBalance),
               KF("currentAvailableCredit", currentAvailableCredit),
               KF("customerName", customerName), KF("email", email), KF("phones", phones))
};

// One row of a house account's transaction list.
struct HouseAccountHistory {
  std::int64_t transactionType = 0;  // 1 credit, 2 payment, 3 refund
  std::optional<DateTime> transactionTime;
  std::string transactionLocation = "N/A";
  double transactionAmount = 0.0;
  double balance = 0.0;

  // "MM/dd/yyyy hh:mm a" in local time; "" without a time.
  std::string getTransactionTimeString() const;

  KELTH_RECORD(HouseAccountHistory, KF("transactionType", transactionType),
               KF("transactionTime", transactionTime),
               KF("transactionLocation", transactionLocation),
               KF("transactionAmount", transactionAmount), KF("balance", balance))
};

// A pay-off (activity 1) or refund (activity 3) request for a house account; written, never read.
struct HouseAccountTransaction {
  std::optional<DateTime> purchaseDate;
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
  std::string customerID;
  std::string companyID;
  std::string branchID;
  std::string branchName;
  std::int64_t activity = 0;
  std::string orderID;
  std::string invoiceNumber;
  double creditAdjustment = 0.0;

  // A complete refund request dated `now` (local time).
  static std::shared_ptr<HouseAccountTransaction> refundTransaction(
      const std::string& customerId, const std::string& orderId, const std::string& invoiceNumber,
      double amount, const TerminalIdentity& terminal, const DateTime& now);

  // Fills a built request as a pay-off dated `now`; the customer, order,
  // invoice and amount stay as built.
  void payOffTransaction(const TerminalIdentity& terminal, const DateTime& now);

  KELTH_MUTABLE_RECORD(HouseAccountTransaction, KF("purchaseDate", purchaseDate), KF("year", year),
                       KF("month", month), KF("day", day), KF("customerID", customerID),
                       KF("companyID", companyID), KF("branchID", branchID),
                       KF("branchName", branchName), KF("activity", activity),
                       KF("orderID", orderID), KF("invoiceNumber", invoiceNumber),
                       KF("creditAdjustment", creditAdjustment))

 private:
  void stamp(const TerminalIdentity& terminal, const DateTime& now);
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::HouseAccountHistory)
