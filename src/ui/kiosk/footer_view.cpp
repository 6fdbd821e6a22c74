/*
 * Supplies the texts of the order footer and handles its two actions, reviewing the order and
 * cancelling it. The texts are computed from the current order on each read, and open() relays
 * order and language changes so that QML reads them again. A cancel opens a question whose "yes"
 * runs voidOrder() through a KioskConfirmAction; the box closes with true only when the void
 * succeeded, and cancelOrder() then resets the language and goes home.
 */
#include "ui/kiosk/footer_view.h"

#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_menu_rules.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

KioskConfirmAction::KioskConfirmAction(std::function<QCoro::Task<bool>()> work, std::function<void()> close,
                                       QObject* parent)
    : QObject(parent), m_work(std::move(work)), m_close(std::move(close)) {}

bool KioskConfirmAction::yes() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (!self || !self->m_work) co_return;
    // Copied before the wait, because this object may be gone when the work ends; nothing after
    // the co_await touches `self`.
    const auto close = self->m_close;
    const bool done = co_await self->m_work();
    if (done && close) close();
  }, "kiosk confirmation");
}

FooterViewController::FooterViewController(QObject* parent) : QObject(parent) {}

void FooterViewController::open(KioskShell& shell) {
  m_shell = &shell;
  const KioskShellDeps& d = shell.deps();
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &FooterViewController::changed);
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &FooterViewController::changed);
  // The shell has just been set, so values read before now were the empty defaults.
  Q_EMIT changed();
}

QString FooterViewController::text(const char* key) const {
  return m_shell && m_shell->deps().i18n ? m_shell->deps().i18n->text(key) : QString::fromUtf8(key);
}

namespace {
// Gives the callback below a ready task of the same type as voidOrder() when the controller is
// gone.
QCoro::Task<bool> answered(bool value) { co_return value; }

std::shared_ptr<const Order> heldOrder(const KioskShell* shell) {
  const CurrentOrder* current = shell ? shell->deps().currentOrder : nullptr;
  return current ? current->value() : nullptr;
}
}  // namespace

QString FooterViewController::orderTypeText() const {
  const auto order = heldOrder(m_shell);
  return text("kiosk.menu.yourOrder") + " - " + QString::fromStdString(capitalised(order ? order->orderType : ""));
}

// Counts quantities, not lines, and only on the first seat: one line of 2 and one of 1 show 3.
QString FooterViewController::cartText() const {
  const auto order = heldOrder(m_shell);
  if (!order || !firstSeatHasLines(*order)) return text("kiosk.menu.emptyCart");
  return QString::number(firstSeatQuantity(*order)) + text("kiosk.menu.itemInCart");
}

QString FooterViewController::subtotalText() const {
  const auto order = heldOrder(m_shell);
  return text("kiosk.menu.subTotal") + "$" + QString::fromStdString(twoDecimals(order ? order->subtotalAmount : 0));
}

bool FooterViewController::hasItems() const {
  const auto order = heldOrder(m_shell);
  return order && firstSeatHasLines(*order);
}

void FooterViewController::viewOrderClick() {
  if (m_shell && hasItems()) m_shell->navigator().push("/vieworder");
}

// The guard covers the whole wait for the answer, so a second tap meanwhile does not open another
// question.
bool FooterViewController::cancelClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->cancelOrder();
  }, "kiosk cancel order");
}

// Only a RequestError becomes false; other exceptions pass through to the caller.
QCoro::Task<bool> FooterViewController::voidOrder() {
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!orders) co_return false;
  try {
    co_return co_await orders->deleteOrder(kVoidReason);
  } catch (const RequestError&) {
    // The client showed it (the centred toast); the question stays open.
    co_return false;
  }
}

QCoro::Task<> FooterViewController::cancelOrder() {
  QPointer<FooterViewController> self(this);
  if (!m_shell || !m_shell->deps().dialogs) co_return;
  QPointer<DialogService> dialogs = m_shell->deps().dialogs;
  auto* action = new KioskConfirmAction(
      [self] { return self ? self->voidOrder() : answered(false); },
      [dialogs] {
        if (dialogs) dialogs->closeKeyed(true);
      },
      this);
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/KioskConfirmDialog.qml");
  d.properties = {{"question", QStringLiteral("kiosk.menu.deleteWholeOrder")}, {"action", QVariant::fromValue<QObject*>(action)}};
  d.barrierDismissible = false;
  const std::optional<QVariant> answer = co_await dialogs->openKeyed(std::move(d));
  // The action is this controller's child and is destroyed with it, so this test must come before
  // deleteLater().
  if (!self) co_return;
  action->deleteLater();
  if (!answer || !answer->toBool() || !m_shell) co_return;
  const KioskShellDeps& deps = m_shell->deps();
  // The texts and the holder's language code are reset together, so the next guest does not get
  // menu names in one language and labels in another.
  if (deps.i18n) deps.i18n->load(QString::fromStdString(Translations::kFallbackLanguage));
  if (deps.holders) deps.holders->languageCode.setLanguageCode(1);
  m_shell->goHome();
}

}  // namespace kelth
