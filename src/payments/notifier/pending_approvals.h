#pragma once

// Card answers that were approved on the terminal but not yet recorded on
// the local server, and references of sales the terminal never answered,
// each kept per order id for the life of the process. They hold card data,
// so they live in memory only and are never written anywhere.

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/payment/credit_card_transaction.h"

namespace kelth {

struct PaymentResponse;

struct PendingApproval {
  std::shared_ptr<PaymentResponse> answer;
  // The record as first built, posted again unchanged.
  CreditCardTransaction record;
};

class PendingApprovals {
 public:
  void keep(const std::string& orderId, PendingApproval approval);
  // The oldest approval of the order still waiting; none when none is.
  const PendingApproval* find(const std::string& orderId) const;
  // The approval of that answer, if it is waiting for that order.
  const PendingApproval* findAnswer(const std::string& orderId, const PaymentResponse* answer) const;
  void clear(const std::string& orderId, const PaymentResponse* answer);
  std::size_t size() const;

 private:
  std::map<std::string, std::vector<PendingApproval>> m_approvals;
};

// Shown when the server refused the record of an approval.
inline constexpr const char* kApprovedRefusedKey = "payment.cardApprovedRefused";
inline constexpr const char* kApprovedRefusedText =
    "The card was approved but the server refused the record. Check the card transactions before you take the "
    "payment again.";

// Whether a failed record post was refused for good by the server (a 4xx);
// a transport failure, a 5xx or an unreadable reply may still be recorded
// by posting again.
bool isRecordRefused(const std::exception& error);
// The one remote-log line of an approval the server refused: reference,
// amount and the card's last four digits only.
std::string refusedApprovalLine(const std::optional<std::string>& reference, double amount,
                                const std::optional<std::string>& cardNum);
// The card's last four digits ("null" when there is no number).
std::string lastFourOf(const std::optional<std::string>& cardNum);

// The reference of a sale that ended without an answer (time-out,
// transport failure); a retry on the same order and amount sends it again so
// the terminal finds the first sale instead of charging twice.
class UnansweredSales {
 public:
  void keep(const std::string& orderId, std::int64_t amountCents, std::string reference);
  std::optional<std::string> find(const std::string& orderId, std::int64_t amountCents) const;
  void clear(const std::string& orderId);

 private:
  struct Sale {
    std::int64_t amountCents = 0;
    std::string reference;
  };
  std::map<std::string, Sale> m_sales;
};

}  // namespace kelth
