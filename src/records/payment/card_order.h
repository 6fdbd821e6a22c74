#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/payment/payment_detail.h"

namespace kelth {

// One line of a card order: one card or account and the amount put on it.
struct CardOrderDetail {
  std::string id;
  std::string cardNumber;
  std::string displayedCardNumber;
  std::int64_t quantity = 1;
  double subtotalAmount = 0.0;
  double totalAmount = 0.0;
  double cardBalance = 0.0;
  double accountBalance = 0.0;
  bool isNewCard = false;

  KELTH_MUTABLE_RECORD(CardOrderDetail, KF("id", id), KF("cardNumber", cardNumber, kSecretLast4),
                       KF("displayedCardNumber", displayedCardNumber, kSecretLast4),
                       KF("quantity", quantity), KF("subtotalAmount", subtotalAmount),
                       KF("totalAmount", totalAmount), KF("cardBalance", cardBalance),
                       KF("accountBalance", accountBalance), KF("isNewCard", isNewCard))
};

// A sale of gift cards, certificates, membership credit or house-account credit.
struct CardOrder {
  std::optional<std::string> id;
  std::optional<std::string> customerID;
  std::string cardOrderType;
  std::string createdBy;
  std::string terminal;
  std::optional<std::string> voidBy;
  std::optional<std::string> voidReason;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  double subtotalAmount = 0.0;
  double tipsAmount = 0.0;
  double totalAmount = 0.0;
  double paidAmount = 0.0;
  double changeAmount = 0.0;
  double balanceAmount = 0.0;
  std::string orderStatus = "open";
  std::optional<DateTime> created;
  std::vector<PaymentDetail> paymentList;
  std::vector<std::shared_ptr<CardOrderDetail>> detailsList;

  // "" while open, else "Multi-Payment", "Free" or the one tender's label.
  std::string getPaymentString() const;
  // Every line's card number, joined with ", ".
  std::string getCardNumbers() const;
  // Tips of the order not yet taken by a tender.
  double getTipsRemaining() const;
  // Whether a cash tender is among the tenders.
  bool doesPaymentOfTypeExist() const;

  KELTH_MUTABLE_RECORD(CardOrder, KF("id", id), KF("customerID", customerID),
                       KF("cardOrderType", cardOrderType), KF("createdBy", createdBy),
                       KF("terminal", terminal), KF("voidBy", voidBy), KF("voidReason", voidReason),
                       KF("customerName", customerName), KF("customerPhone", customerPhone),
                       KF("subtotalAmount", subtotalAmount), KF("tipsAmount", tipsAmount),
                       KF("totalAmount", totalAmount), KF("paidAmount", paidAmount),
                       KF("changeAmount", changeAmount), KF("balanceAmount", balanceAmount),
                       KF("orderStatus", orderStatus), KF("created", created),
                       KF("paymentList", paymentList), KF("detailsList", detailsList))
};

}  // namespace kelth
