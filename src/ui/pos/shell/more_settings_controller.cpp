/*
 * Turns a static table of shortcuts into the rows QML shows and the routes they open. A row has no
 * id of its own: its position in the table links what entries() lists to what pressed() starts. A
 * press runs as a detached coroutine that finds the entry, asks the shell's staff gate where the
 * entry calls for it, resets state kept for the target page, pushes the route and closes the
 * panel. The shell must be given through attach or open first; until then a press does nothing.
 */
#include "ui/pos/shell/more_settings_controller.h"

#include "core/detached_task.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/tables/summary_report.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_staff_passcode.h"

namespace kelth {

const std::vector<MoreSettingsController::Entry>& MoreSettingsController::table() {
  using M = MoreSetting;
  using P = StaffPermission;
  // Row order is the contract between entries() and pressed(), so moving a line moves the label
  // and its action together. An entry with no right skips the permission check, except giftCard,
  // which onClicked handles apart.
  static const std::vector<Entry> entries = {
      {M::giftCard, "giftCard", 0xF312, std::nullopt, "/card-order-hub"},
      {M::customer, "customer", 0xF37A, P::customerInfo, "/customer"},
      {M::payout, "payout", 0xF3EC, P::payout, "/payout"},
      {M::summary, "summary", 0xF308, P::accessSummary, "/summary"},
      {M::closeout, "closeout", 0xF30F, P::closeOutAccess, "/closeout"},
      {M::backOffice, "pos.backOffice", 0xF3ED, std::nullopt, "/backOffice"},
      {M::help, "help", 0xF30E, std::nullopt, "/help"},
      {M::terminal, "terminal", 0xF30D, P::terminalSetting, "/terminal"},
      {M::transactions, "transactions", 0xF2C0, P::viewTransactions, "/cc-transaction"},
  };
  return entries;
}

MoreSettingsController::MoreSettingsController(QObject* parent) : QObject(parent) {}

void MoreSettingsController::attach(QObject* shell) {
  if (auto* s = qobject_cast<PosShell*>(shell)) open(*s);
}

void MoreSettingsController::open(PosShell& shell) {
  m_shell = &shell;
  // Labels are translated when entries() is read, so a language change only needs QML to read the
  // list again.
  if (I18n* i18n = shell.deps().i18n) connect(i18n, &I18n::languageChanged, this, &MoreSettingsController::entriesChanged);
  Q_EMIT entriesChanged();
}

QVariantList MoreSettingsController::entries() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  QVariantList out;
  for (const Entry& e : table()) {
    out.push_back(QVariantMap{{"label", i18n ? i18n->text(e.label) : QString(e.label)}, {"icon", e.icon}});
  }
  return out;
}

void MoreSettingsController::pressed(int index) {
  if (index < 0 || index >= int(table().size())) return;
  startDetached(onClicked(table()[std::size_t(index)].setting), "more settings");
}

void MoreSettingsController::close() {
  if (m_shell) m_shell->setMoreSettingsOpen(false);
}

QCoro::Task<void> MoreSettingsController::onClicked(MoreSetting setting) {
  if (!m_shell) co_return;
  // After a co_await the code uses this local pointer and the static table but no member, so it
  // does not need the controller to be alive still.
  QPointer<PosShell> shell = m_shell;
  const Entry* entry = nullptr;
  for (const Entry& e : table()) {
    if (e.setting == setting) entry = &e;
  }
  if (!entry) co_return;
  bool allowed = true;
  if (setting == MoreSetting::giftCard) {
    // A member must be identified: the signed-in one at once, else any PIN.
    PosStaffGate::Request request;
    request.checkCurrentStaff = shell->deps().staff && shell->deps().staff->signedIn();
    const std::optional<Staff> member = co_await shell->gate().ask(std::move(request));
    allowed = member.has_value();
  } else if (entry->right) {
    std::vector<StaffPermission> rights{*entry->right};
    allowed = co_await shell->gate().checkPermission(std::move(rights));
  }
  if (!shell) co_return;
  if (allowed) {
    // Both resets come before the push, so a page that reads this state while it is built finds it
    // already reset.
    if (setting == MoreSetting::customer && shell->deps().holders)
      shell->deps().holders->customerPhoneNumber.resetCustomerPhoneNumber();
    if (setting == MoreSetting::summary && shell->deps().summaryFilters) shell->deps().summaryFilters->resetAll();
    shell->navigator().push(entry->route);
  }
  // Reached after a refusal too: the panel closes whether or not a route was pushed.
  shell->setMoreSettingsOpen(false);
}

}  // namespace kelth
