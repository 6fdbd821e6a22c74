/*
 * Describes one card sale as a flat record that gathers the order, staff, card and terminal
 * details in a single object. Most fields are optional, so a detail that was not given stays
 * distinct from an empty text or a zero. The field list at the end ties each member to its key and
 * marks the sensitive ones.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// An approved card sale as posted to the local server; built in code, never read back.
// The eight any-JSON fields are never given and go out as null.
struct CreditCardTransaction {
  // Listed under the key "ID", beside the separate "id"; the two keys differ only in case, so this
  // member has a name of its own.
  Json upperId;
  Json id;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  Json paymentId;
  std::optional<std::string> invoiceId;
  Json invoiceNumber;
  Json orderIndex;
  std::optional<std::int64_t> staffId;
  Json invoiceType;
  std::optional<std::string> tableName;
  std::optional<std::int64_t> serverID;
  std::int64_t guestNum = 0;
  double saleAmount = 0.0;
  double totalAmount = 0.0;
  std::optional<std::string> authCode;
  std::optional<std::string> cardNum;
  std::optional<std::string> cardType;
  Json cardTypeID;
  std::optional<std::string> ecrRefNum;
  std::optional<std::string> expDate;
  std::optional<bool> isBatchClosed;
  std::optional<std::string> nameOnCard;
  std::optional<std::string> refNum;
  std::optional<std::string> status;
  std::int64_t statusID = 0;
  double taxAmount = 0.0;
  // Empty means no tip was given, as distinct from a tip of 0; the tax amount above has no such
  // state and starts at 0.
  std::optional<double> tipAmount;
  // Not optional, so there is no empty state to show that the time was left unset.
  DateTime transactionTime;
  std::optional<std::string> signature;
  std::optional<std::string> additionalInfo;
  std::optional<std::string> creditTerminalType;
  std::optional<std::string> posName;
  std::optional<std::string> terminalIP;
  std::optional<std::string> terminalPort;
  Json lastModified;
  std::optional<double> creditCardSurchargeCharge;
  std::optional<std::string> transactionNumber;
  std::optional<std::string> transactionType;

  // The macro sees only the members named here, so a new field needs an entry as well as a
  // declaration. Sensitive fields carry their mark in the entry: cardNum has kSecretLast4, while
  // authCode, expDate, nameOnCard and signature have kSecret.
  KELTH_RECORD(CreditCardTransaction, KF("ID", upperId, TextName("ID")), KF("id", id),
               KF("companyID", companyID), KF("branchID", branchID), KF("paymentId", paymentId),
               KF("invoiceId", invoiceId), KF("invoiceNumber", invoiceNumber),
               KF("orderIndex", orderIndex), KF("staffId", staffId), KF("invoiceType", invoiceType),
               KF("tableName", tableName), KF("serverID", serverID), KF("guestNum", guestNum),
               KF("saleAmount", saleAmount), KF("totalAmount", totalAmount),
               KF("authCode", authCode, kSecret), KF("cardNum", cardNum, kSecretLast4),
               KF("cardType", cardType), KF("cardTypeID", cardTypeID), KF("ecrRefNum", ecrRefNum),
               KF("expDate", expDate, kSecret), KF("isBatchClosed", isBatchClosed),
               KF("nameOnCard", nameOnCard, kSecret), KF("refNum", refNum), KF("status", status),
               KF("statusID", statusID), KF("taxAmount", taxAmount), KF("tipAmount", tipAmount),
               KF("transactionTime", transactionTime), KF("signature", signature, kSecret),
               KF("additionalInfo", additionalInfo), KF("creditTerminalType", creditTerminalType),
               KF("posName", posName), KF("terminalIP", terminalIP), KF("terminalPort", terminalPort),
               KF("lastModified", lastModified),
               KF("creditCardSurchargeCharge", creditCardSurchargeCharge),
               KF("transactionNumber", transactionNumber), KF("transactionType", transactionType))
};

}  // namespace kelth
