#pragma once

#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// One tender taken against an order or a card order; only ever read.
struct PaymentDetail {
  std::optional<DateTime> paymentTime;
  std::string paymentType;
  // Holds account and voucher numbers: masked in the text form like card numbers.
  std::string paymentTypeNote;
  std::string note;
  std::string posReferenceNumber;
  std::string cardNumber;
  double orderAmount = 0.0;
  std::optional<std::string> eBTType;
  double paidAmount = 0.0;
  double taxAmount = 0.0;
  double tipsAmount = 0.0;
  double gratuityAmount = 0.0;
  double serviceChargeAmount = 0.0;
  bool isDeposit = false;
  double membershipBalanceSnapshot = 0.0;
  std::optional<std::string> customerID;
  std::string giftCardNumber;
  double giftCardBalance = 0.0;
  double usedCreditSnapshot = 0.0;
  double remainingCreditSnapshot = 0.0;
  double rate = 0.0;
  std::optional<std::string> couponType;

  // Display name shown beside the paid amount ("Credit Card - Visa 1234").
  std::string getPaymentName() const;
  // Short label by kind ("Credit Card", "Payment" for an unknown kind).
  std::string getCapitalizedPaymentType() const;

  KELTH_RECORD(PaymentDetail, KF("paymentTime", paymentTime), KF("paymentType", paymentType),
               KF("paymentTypeNote", paymentTypeNote, kSecretLast4), KF("note", note),
               KF("posReferenceNumber", posReferenceNumber),
               KF("cardNumber", cardNumber, kSecretLast4), KF("orderAmount", orderAmount),
               KF("eBTType", eBTType), KF("paidAmount", paidAmount), KF("taxAmount", taxAmount),
               KF("tipsAmount", tipsAmount), KF("gratuityAmount", gratuityAmount),
               KF("serviceChargeAmount", serviceChargeAmount), KF("isDeposit", isDeposit),
               KF("membershipBalanceSnapshot", membershipBalanceSnapshot),
               KF("customerID", customerID), KF("giftCardNumber", giftCardNumber, kSecretLast4),
               KF("giftCardBalance", giftCardBalance), KF("usedCreditSnapshot", usedCreditSnapshot),
               KF("remainingCreditSnapshot", remainingCreditSnapshot), KF("rate", rate),
               KF("couponType", couponType))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PaymentDetail)
