/*
 * Maps a transaction-kind text to the numeric statusID and builds the log text of a response.
 * setTransactionStatus stores what transactionStatusOf returns, 0 included. logForm names its
 * fields one by one and sends the card number through lastFour, so a new member stays out of the
 * log until it is added there.
 */
#include "records/wire/payment_response.h"
#include "core/record_define.h"

namespace kelth {

std::int64_t PaymentResponse::transactionStatusOf(std::string_view kind) {
  if (kind == "Purchase" || kind == "Sale") return 5;
  if (kind == "Return") return 4;
  if (kind == "TipAdjust") return 2;
  if (kind == "Void") return 3;
  if (kind == "Duplicate") return 6;
  return 0;
}

void PaymentResponse::setTransactionStatus(std::string_view kind) { statusID = transactionStatusOf(kind); }

namespace {

// The size check must come before substr: for a shorter text size() - 4 would wrap around to a
// huge position and substr would throw. "12345678" gives "***5678" and "123" gives "***".
std::string lastFour(const std::optional<std::string>& number) {
  if (!number) return "null";
  if (number->size() < 4) return "***";
  return "***" + number->substr(number->size() - 4);
}

template <class T>
std::string valueText(const std::optional<T>& v) {
  return toText(v);
}

}  // namespace

std::string PaymentResponse::logForm() const {
  std::string out = "PaymentResponse(";
  out += "ecrRefNum: " + valueText(ecrRefNum);
  out += ", transactionNumber: " + valueText(transactionNumber);
  out += ", transactionType: " + valueText(transactionType);
  out += ", statusID: " + valueText(statusID);
  out += ", resultCode: " + valueText(resultCode);
  out += ", totalAmount: " + valueText(totalAmount);
  out += ", saleAmount: " + valueText(saleAmount);
  out += ", tipAmount: " + valueText(tipAmount);
  out += ", taxAmount: " + valueText(taxAmount);
  out += ", cardType: " + valueText(cardType);
  out += ", cardNum: " + lastFour(cardNum);
  out += ")";
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PaymentResponse)
}  // namespace kelth
