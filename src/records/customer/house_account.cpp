/*
 * Formats house account data for display and builds the pay-off and refund requests. Both requests
 * go through stamp for the date and terminal fields; activity is set separately, and it alone
 * tells the two kinds apart.
 */
#include "records/customer/house_account.h"

#include "core/format/date_time_extension.h"
#include "core/record_define.h"

namespace kelth {

std::string HouseAccountDTO::getPhoneString() const {
  std::string out;
  for (size_t i = 0; i < phones.size(); ++i) {
    // The break goes before each phone but the first, so none trails: two phones give one break,
    // no phones give "".
    if (i) out += '\n';
    out += phones[i];
  }
  return out;
}

std::string HouseAccountHistory::getTransactionTimeString() const {
  if (!transactionTime) return "";
  return DateTimeExtension::format(transactionTime->toLocal(), "MM/dd/yyyy hh:mm a");
}

std::shared_ptr<HouseAccountTransaction> HouseAccountTransaction::refundTransaction(
    const std::string& customerId, const std::string& orderId, const std::string& invoiceNumber,
    double amount, const TerminalIdentity& terminal, const DateTime& now) {
  auto out = std::make_shared<HouseAccountTransaction>();
  // The request starts from defaults, so whatever stamp and the lines below do not set stays at
  // its default.
  out->stamp(terminal, now);
  out->customerID = customerId;
  out->orderID = orderId;
  out->invoiceNumber = invoiceNumber;
  out->creditAdjustment = amount;
  out->activity = 3;
  return out;
}

// Overwrites date, terminal and activity in place, so calling it again just re-dates the request.
void HouseAccountTransaction::payOffTransaction(const TerminalIdentity& terminal, const DateTime& now) {
  stamp(terminal, now);
  activity = 1;
}

void HouseAccountTransaction::stamp(const TerminalIdentity& terminal, const DateTime& now) {
  // One reading, in local time, so the date fields match the written date.
  const DateTime local = now.toLocal();
  purchaseDate = local;
  year = local.year();
  month = local.month();
  day = local.day();
  companyID = terminal.companyId;
  branchID = terminal.branchId;
  branchName = terminal.branchName;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(HouseAccountDTO)
KELTH_RECORD_DEFINE(HouseAccountHistory)
KELTH_RECORD_DEFINE(HouseAccountTransaction)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::HouseAccountHistory)
