/*
 * Models a terminal reply as an outer record with nested blocks for host, amount, account and
 * trace data. The blocks are held by value, so they exist even when the reply has nothing for
 * them, and a reader tests their texts for emptiness instead of testing a block for null. They are
 * declared before PaxHttpResponse because a member held by value needs a complete type.
 */
#pragma once

#include <string>

#include "core/record.h"

namespace kelth {

// A PAX terminal's reply, read by position. Every field is a text, "" when
// the reply does not hold it; amounts are cents as the terminal sent them.

struct PaxHostInformation {
  std::string hostResponseCode;
  std::string hostResponseMessage;
  std::string authCode;
  std::string hostReferenceNumber;
  std::string traceNumber;
  std::string batchNumber;

  // The kSecret flag belongs to the key entry and not to the member, so code that reads authCode
  // directly gets the full text.
  KELTH_RECORD(PaxHostInformation, KF("hostResponseCode", hostResponseCode),
               KF("hostResponseMessage", hostResponseMessage), KF("authCode", authCode, kSecret),
               KF("hostReferenceNumber", hostReferenceNumber), KF("traceNumber", traceNumber),
               KF("batchNumber", batchNumber))
};

struct PaxAmountInformation {
  // A text such as "1250" stands for 12.50. It must be parsed before any sum, with the empty text
  // handled first.
  std::string approveAmount;
  std::string amountDue;
  std::string tipAmount;
  std::string cashBackAmount;
  std::string merchantFeeSurchargeFee;
  std::string taxAmount;
  std::string balance1;
  std::string balance2;

  // One key differs from its member: merchantFeeSurchargeFee goes under
  // "merchantFee_surchargeFee". The key is the wire name, so renaming the member must leave it as
  // it is.
  KELTH_RECORD(PaxAmountInformation, KF("approveAmount", approveAmount), KF("amountDue", amountDue),
               KF("tipAmount", tipAmount), KF("cashBackAmount", cashBackAmount),
               KF("merchantFee_surchargeFee", merchantFeeSurchargeFee), KF("taxAmount", taxAmount),
               KF("balance1", balance1), KF("balance2", balance2))
};

struct PaxAccountInformation {
  std::string account;
  std::string entryMode;
  std::string expireDate;
  std::string ebtType;
  std::string voucherNumber;
  std::string newAccountNo;
  std::string cardType;
  std::string cardHolder;
  std::string cvdApprovalCode;
  std::string cvdMessage;
  std::string cardPresentIndicator;

  KELTH_RECORD(PaxAccountInformation, KF("account", account, kSecretLast4), KF("entryMode", entryMode),
               KF("expireDate", expireDate, kSecret), KF("ebtType", ebtType),
               KF("voucherNumber", voucherNumber), KF("newAccountNo", newAccountNo, kSecretLast4),
               KF("cardType", cardType), KF("cardHolder", cardHolder, kSecret),
               KF("cvdApprovalCode", cvdApprovalCode), KF("cvdMessage", cvdMessage),
               KF("cardPresentIndicator", cardPresentIndicator))
};

struct PaxTraceInformation {
  std::string transactionNumber;
  std::string referenceNumber;
  std::string timeStamp;

  KELTH_RECORD(PaxTraceInformation, KF("transactionNumber", transactionNumber),
               KF("referenceNumber", referenceNumber), KF("timeStamp", timeStamp))
};

struct PaxHttpResponse {
  std::string status;
  std::string command;
  std::string version;
  // Kept as text because the leading zeros count: as a number "000000" would be just 0.
  std::string responseCode;  // "000000" approved, "100011" duplicate
  std::string responseMessage;
  std::string transactionType;
  PaxHostInformation hostInformation;
  PaxAmountInformation amountInformation;
  PaxAccountInformation accountInformation;
  PaxTraceInformation traceInformation;
  // With "A=1|B=2" a reader splits at the bars first and then at the equals sign, which gives A as
  // 1 and B as 2.
  std::string additionalInformation;  // "KEY=value" items joined by "|"

  // The flag on additionalInformation covers the whole joined text, not single items in it.
  KELTH_RECORD(PaxHttpResponse, KF("status", status), KF("command", command), KF("version", version),
               KF("responseCode", responseCode), KF("responseMessage", responseMessage),
               KF("transactionType", transactionType), KF("hostInformation", hostInformation),
               KF("amountInformation", amountInformation), KF("accountInformation", accountInformation),
               KF("traceInformation", traceInformation),
               KF("additionalInformation", additionalInformation, kSecret))
};

}  // namespace kelth
