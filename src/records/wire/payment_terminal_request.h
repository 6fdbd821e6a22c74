#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// What a card-terminal driver is asked to do. Built in code and written to
// JSON only for the terminal roads' log lines; it carries no card data.
struct PaymentTerminalRequest {
  std::optional<std::string> hsn;
  std::optional<double> tip;
  double amount = 0.0;  // 0 for a void and a balance inquiry
  std::optional<std::string> terminalIP;
  std::optional<std::string> terminalPort;
  // A new reference for a sale, refund, EBT sale or balance inquiry; the POS
  // reference number of the transaction being voided or adjusted.
  std::optional<std::string> referenceNumber;
  std::optional<std::string> transactionNum;
  std::optional<std::string> ebtType;
  bool requestTip = false;
  bool requestSignature = false;

  // "food" or "cash" in any case.
  bool hasValidEbtType() const;

  KELTH_MUTABLE_RECORD(PaymentTerminalRequest, KF("hsn", hsn), KF("tip", tip), KF("amount", amount),
                       KF("terminalIP", terminalIP), KF("terminalPort", terminalPort),
                       KF("ecrRefNum", referenceNumber), KF("transactionNum", transactionNum),
                       KF("ebtType", ebtType), KF("requestTip", requestTip),
                       KF("requestSignature", requestSignature))
};

}  // namespace kelth
