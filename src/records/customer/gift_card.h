#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"
#include "records/customer/terminal_identity.h"
#include "records/org/branch.h"

namespace kelth {

// One gift card as the cloud's lookup returns it.
struct GiftCard {
  std::string cardNumber;
  std::string companyID;
  double balance = 0.0;
  std::int64_t issuedBy = 0;
  std::optional<DateTime> issuedDate;

  KELTH_RECORD(GiftCard, KF("cardNumber", cardNumber, kSecretLast4), KF("companyID", companyID),
               KF("balance", balance), KF("issuedBy", issuedBy), KF("issuedDate", issuedDate))
};

// One row of a gift card's transaction history.
struct GiftCardTransactionHistory {
  std::optional<Branch> branch;
  double amt = 0.0;
  double balance = 0.0;
  std::optional<DateTime> tranDate;
  std::int64_t tranType = 0;  // 3 and 5 are expenses, every other type a credit

  KELTH_RECORD(GiftCardTransactionHistory, KF("branch", branch), KF("amt", amt),
               KF("balance", balance), KF("tranDate", tranDate), KF("tranType", tranType))
};

// A request to reload (type 2) or void (type 5) a gift card; written, never read.
struct GiftCardTransaction {
  std::string companyId;
  std::string branchId;
  std::string cardNumber;
  std::int64_t tranType = 0;
  double amt = 0.0;
  double balance = 0.0;
  std::int64_t issueBy = 0;
  bool isActivated = false;
  std::optional<DateTime> tranDate;
  std::optional<DateTime> issuedDate;
  std::optional<DateTime> lastRefill;

  // Fill a built request just before it is sent; the card, amounts and
  // staff stay as built. `now` is written as local time.
  void voidCard(const TerminalIdentity& terminal, const DateTime& now);
  void topUpCard(const TerminalIdentity& terminal, const DateTime& now);

  KELTH_MUTABLE_RECORD(GiftCardTransaction, KF("companyId", companyId), KF("branchId", branchId),
                       KF("cardNumber", cardNumber, kSecretLast4), KF("tranType", tranType),
                       KF("amt", amt), KF("balance", balance), KF("issueBy", issueBy),
                       KF("isActivated", isActivated), KF("tranDate", tranDate),
                       KF("issuedDate", issuedDate), KF("lastRefill", lastRefill))

 private:
  void fill(const TerminalIdentity& terminal, const DateTime& now, std::int64_t type);
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::GiftCardTransactionHistory)
