#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record.h"

namespace kelth {

// The normalised answer of a card terminal, whatever its kind. Every field
// may be set after construction. The JSON writer is the local server's body
// and holds the card data in clear; log lines take logForm() instead.
struct PaymentResponse {
  std::optional<std::string> message;
  std::optional<std::string> transactionTime;
  std::optional<std::string> transactionType;
  std::optional<std::string> authCode;
  std::optional<std::string> ecrRefNum;          // the POS reference number
  std::optional<std::string> transactionNumber;  // the terminal's own ("RefNum")
  std::optional<std::int64_t> statusID;
  std::optional<double> totalAmount;
  std::optional<double> tipAmount;
  std::optional<double> taxAmount;
  std::optional<double> saleAmount;
  std::optional<std::string> signature;
  std::optional<std::string> additionalInfo;
  std::optional<std::string> cardNum;
  std::optional<std::string> cardType;
  std::optional<std::string> nameOnCard;
  std::optional<std::string> expDate;
  std::optional<double> ebtFoodBalance;
  std::optional<double> ebtCashBalance;
  std::optional<std::string> terminalIP;
  std::optional<std::string> terminalPort;
  std::optional<std::string> terminalType;
  std::optional<std::string> resultTxt;
  std::optional<std::string> resultCode;
  std::optional<bool> isSuccess;
  std::optional<std::string> account;
  std::optional<std::int64_t> count;
  std::optional<double> returnAmount;
  std::optional<double> voidAmount;

  // statusID from a transaction-kind text, compared case-sensitively:
  // "Purchase"/"Sale" 5, "Return" 4, "TipAdjust" 2, "Void" 3, "Duplicate" 6, else 0.
  void setTransactionStatus(std::string_view kind);
  static std::int64_t transactionStatusOf(std::string_view kind);

  // What may go to a log line: references, amounts, status and the card's
  // last four digits; no name, expiry, approval code or signature.
  std::string logForm() const;

  KELTH_MUTABLE_RECORD(PaymentResponse, KF("message", message), KF("transactionTime", transactionTime),
                       KF("transactionType", transactionType), KF("authCode", authCode, kSecret),
                       KF("ecrRefNum", ecrRefNum), KF("transactionNumber", transactionNumber),
                       KF("statusID", statusID), KF("totalAmount", totalAmount),
                       KF("tipAmount", tipAmount), KF("taxAmount", taxAmount),
                       KF("saleAmount", saleAmount), KF("signature", signature, kSecret),
                       KF("additionalInfo", additionalInfo), KF("cardNum", cardNum, kSecretLast4),
                       KF("cardType", cardType), KF("nameOnCard", nameOnCard, kSecret),
                       KF("expDate", expDate, kSecret), KF("ebtFoodBalance", ebtFoodBalance),
                       KF("ebtCashBalance", ebtCashBalance), KF("terminalIP", terminalIP),
                       KF("terminalPort", terminalPort), KF("terminalType", terminalType),
                       KF("resultTxt", resultTxt), KF("resultCode", resultCode),
                       KF("isSuccess", isSuccess), KF("account", account, kSecretLast4),
                       KF("count", count), KF("returnAmount", returnAmount),
                       KF("voidAmount", voidAmount))
};

}  // namespace kelth
