/*
 * Shows a card-terminal failure and, when a rights gate is set, leads from the question through
 * the permission check to forgetting the pinned certificate. A no at either step leaves the pin as
 * it was.
 */
#include "payments/terminal/terminal_repin.h"

#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/terminal/terminal_transport.h"
#include "services/staff/rights_gate.h"

namespace kelth {

namespace {

std::string translatedOr(const std::shared_ptr<const Translator>& translator, const char* key, const char* english) {
  if (!translator) return english;
  const std::string t = translator->tr(key);
  return t == key ? english : t;
}

}  // namespace

QCoro::Task<bool> TerminalRepin::offer(std::string failure, std::string address) const {
  const auto shown = dialogs;
  if (!shown) co_return false;
  if (!gate) {
    shown->showFailedAlert(failure);
    co_return false;
  }
  // What is needed after the dialog is copied to locals before the first co_await, so the
  // coroutine no longer reads this object once resumed. The gate is a bare pointer and must
  // outlive the wait.
  RightsGate* const rights = gate;
  const auto store = storage;
  const std::string done = translatedOr(translator, kDoneKey, kDone);
  const std::optional<bool> yes = co_await shown->confirm(failure, translatedOr(translator, kQuestionKey, kQuestion));
  // A dialog that returns no value counts as a no.
  if (!yes.value_or(false)) co_return false;
  const Authorisation allowed = co_await rights->allow(StaffPermission::terminalSetting);
  if (!allowed) co_return false;
  clearTerminalPin(store, address);
  shown->showInfoAlert(done);
  co_return true;
}

}  // namespace kelth
