/*
 * Refunds an amount on the card terminal kept in the settings, then has the refund recorded, and
 * only after that shows the success alert and hands the record to the print callback. A step that
 * fails ends the run with none, so a returned record means that the terminal refunded and the
 * record was stored. Alerts, translator, printer and log environment are each optional and tested
 * where they are used.
 */
#include "payments/cc_transaction/card_refund.h"

#include <exception>
#include <map>
#include <utility>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"

namespace kelth {

namespace {

// Text of four characters or fewer comes back whole, which keeps the start position from wrapping
// below zero; 123456 gives 3456.
std::string lastFour(const std::string& card) { return card.size() > 4 ? card.substr(card.size() - 4) : card; }

std::string refundText(const CardRefundDeps& d, const char* key, const std::map<std::string, std::string>& values = {}) {
  return d.translator ? d.translator->tr(key, values) : std::string(key);
}

}  // namespace

QCoro::Task<std::optional<CcTransactionResponse>> refundCard(CardRefundDeps deps, double amount,
                                                             std::optional<Staff> authorisedBy) {
  if (!deps.terminals) co_return std::nullopt;
  // A copy: the terminal's context is all the refund needs of the service.
  const PaymentTerminalService terminals = *deps.terminals;
  if (terminals.storedSettingUnreadable()) {
    // Not a guess at the terminal: staff save the setting again first.
    if (deps.alerts) {
      std::string t = refundText(deps, TerminalDriver::kSettingUnreadKey);
      // The key coming back unchanged, as it does without a translator, means there is no
      // translation, so the built-in text is shown instead.
      if (t == TerminalDriver::kSettingUnreadKey) t = TerminalDriver::kSettingUnreadText;
      deps.alerts->showFailedAlert(t);
    }
    co_return std::nullopt;
  }
  const std::string type = terminals.storedTerminalType();
  if (type.empty()) co_return std::nullopt;
  const PaymentResult result = co_await terminals.refundCC(type, amount);
  if (!result.success || !result.response) {
    if (deps.alerts) deps.alerts->showFailedAlert(result.message);
    co_return std::nullopt;
  }
  // The terminal has refunded by now, so a failure from here on is reported as a missing record
  // and not as a refused refund.
  const PaymentResponse response = *result.response;
  std::optional<CcTransactionResponse> record;
  try {
    if (deps.records) record = co_await deps.records->refundCC(response, authorisedBy);
  } catch (const std::exception&) {
    record = std::nullopt;  // not recorded: said below
  }
  if (!record) {
    if (deps.alerts)
      deps.alerts->showFailedAlert(refundText(deps, "ccTransactionPage.refundUnrecorded",
                                              {{"cardNum", lastFour(response.cardNum.value_or(""))},
                                               {"amount", MathUtils::currencyFormat(response.totalAmount.value_or(amount))}}));
    // Money moved without a record: one line for the reconciliation, no card data.
    if (deps.env)
      startDetached(LogService(deps.env).error("card refund not recorded: " + response.logForm()), "card log line");
    co_return std::nullopt;
  }
  if (deps.alerts)
    deps.alerts->showSuccessAlert(refundText(deps, "ccTransactionPage.refundSuccess") + " : " +
                                  MathUtils::currencyFormat(record->totalAmount));
  if (deps.printTransaction) deps.printTransaction(*record, false);
  co_return record;
}

}  // namespace kelth
