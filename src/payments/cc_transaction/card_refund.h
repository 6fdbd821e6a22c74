#pragma once

// A free-amount card refund on the stored terminal, with its record, its
// alert and its slip. It needs nothing of the page that asked for it, so a
// page left while the terminal refunds still records, prints and alerts.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "records/org/staff.h"
#include "records/wire/cc_transaction_response.h"

namespace kelth {

class CreditCardService;
class Dialogs;
class PaymentTerminalService;
class Translator;

struct CardRefundDeps {
  HttpEnvironmentPtr env;                      // the reconciliation line
  const PaymentTerminalService* terminals = nullptr;  // window-owned
  CreditCardService* records = nullptr;        // window-owned; none: nothing recorded
  std::shared_ptr<Dialogs> alerts;
  std::shared_ptr<const Translator> translator;
  std::function<void(const CcTransactionResponse&, bool overridePrint)> printTransaction;
};

// The stored record, or none: no terminal kind stored, the terminal refused
// (its message shown), or the money went back with no record kept (said,
// and one log line without card data).
QCoro::Task<std::optional<CcTransactionResponse>> refundCard(CardRefundDeps deps, double amount,
                                                             std::optional<Staff> authorisedBy);

}  // namespace kelth
