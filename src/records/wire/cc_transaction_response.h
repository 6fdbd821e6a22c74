/*
 * Defines the card transaction record shared with the local server and its mapping to JSON.
 * BatchSummaryDetail sorts these records by status and sums their amounts, so a change to either
 * field's meaning alters the printed totals. Marks in the KELTH_RECORD list set the card data
 * apart as secret.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// A card transaction as the local server stores it. Named in every route by
// its POS reference number; "RefNum" is the terminal's own number.
struct CcTransactionResponse {
  // Starts as an empty text, not absent, so check for empty before naming a transaction by it.
  std::string POSReferenceNumber;
  std::optional<std::string> orderID;
  std::optional<std::string> invoiceID;
  std::optional<std::string> posName;
  std::string invoiceNumber;
  std::optional<std::int64_t> numOfGuest;
  std::optional<std::string> cashierName;
  std::optional<std::string> serverName;
  std::optional<std::string> tableName;
  double ebtFoodBalance = 0.0;
  double ebtCashBalance = 0.0;
  // BatchSummaryDetail sums this and tipAmount for ordinary transactions; it does not add the
  // gratuity, tax or surcharge fields.
  double saleAmount = 0.0;
  double tipAmount = 0.0;
  double gratuityAmount = 0.0;
  std::optional<double> taxAmount;
  std::optional<double> creditCardSurchargeCharge;
  // Used by BatchSummaryDetail for refunds and returns, which total() subtracts. That expects a
  // positive amount: 5 lowers the total by 5, while -5 would raise it by 5.
  double totalAmount = 0.0;
  std::string authCode;
  std::string nameOnCard;
  std::string cardNum;
  std::string cardType;
  std::optional<std::string> expDate;
  std::optional<std::string> signature;
  std::optional<std::string> additionalInfo;
  std::optional<std::string> ebtType;
  std::optional<std::string> transactionType;
  // Compared as exact text, case included: "Void" is left out of a batch summary, but "void" would
  // be summed as a sale.
  std::string status;  // "Approved", "Void", "Refund", "Return", "Pending Adjust"
  bool isBatchClosed = false;
  std::optional<bool> isReturned;
  std::optional<DateTime> transactionTime;
  std::optional<std::string> terminalIP;
  std::optional<std::string> terminalPort;
  std::optional<std::string> creditTerminalType;
  std::optional<DateTime> lastModified;
  std::optional<std::string> ecrRefNum;
  // A CardConnect capture sends this number as transactionID, or "0" when it is absent, while a
  // void sends POSReferenceNumber.
  std::optional<std::string> RefNum;

  // kSecret marks authCode, nameOnCard, expDate and signature, and cardNum carries kSecretLast4.
  // Keep these marks when editing the list, and give a new field with card data one of its own.
  KELTH_RECORD(CcTransactionResponse, KF("POSReferenceNumber", POSReferenceNumber), KF("orderID", orderID),
               KF("invoiceID", invoiceID), KF("posName", posName), KF("invoiceNumber", invoiceNumber),
               KF("numOfGuest", numOfGuest), KF("cashierName", cashierName), KF("serverName", serverName),
               KF("tableName", tableName), KF("ebtFoodBalance", ebtFoodBalance),
               KF("ebtCashBalance", ebtCashBalance), KF("saleAmount", saleAmount), KF("tipAmount", tipAmount),
               KF("gratuityAmount", gratuityAmount), KF("taxAmount", taxAmount),
               KF("creditCardSurchargeCharge", creditCardSurchargeCharge), KF("totalAmount", totalAmount),
               KF("authCode", authCode, kSecret), KF("nameOnCard", nameOnCard, kSecret),
               KF("cardNum", cardNum, kSecretLast4), KF("cardType", cardType),
               KF("expDate", expDate, kSecret), KF("signature", signature, kSecret),
               KF("additionalInfo", additionalInfo), KF("ebtType", ebtType),
               KF("transactionType", transactionType), KF("status", status),
               KF("isBatchClosed", isBatchClosed), KF("isReturned", isReturned),
               KF("transactionTime", transactionTime), KF("terminalIP", terminalIP),
               KF("terminalPort", terminalPort), KF("creditTerminalType", creditTerminalType),
               KF("lastModified", lastModified), KF("ecrRefNum", ecrRefNum), KF("RefNum", RefNum))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::CcTransactionResponse)
