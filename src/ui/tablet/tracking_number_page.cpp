/*
 * Runs the tracker number page: keypad keys edit m_number, and confirm stores it through the order
 * service before choosing how the guest pays. open must come first, since it supplies the shell
 * through which the order, settings and navigator are reached. After a wait the coroutines test
 * their QPointers again, because the page or shell may have gone meanwhile.
 */
#include "ui/tablet/tracking_number_page.h"

#include <exception>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "records/settings/tablet_order_setting.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_keys.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

KeyLayout trackingKeyRows() {
  KeyLayout rows;
  for (const char* row : {"123", "456", "789"}) {
    KeyRow keys;
    for (const char* c = row; *c; ++c) keys.push_back(VirtualNumberKey::digit(std::string(1, *c)));
    rows.push_back(std::move(keys));
  }
  rows.push_back({VirtualNumberKey::blank(), VirtualNumberKey::digit("0"), VirtualNumberKey::backspace()});
  return rows;
}

bool typeTrackingKey(QString& text, const VirtualNumberKey& key) {
  if (key.isCharacter()) {
    // The typing limit is below the length open accepts: a held "1234567" takes no digit until
    // three backspaces leave four characters.
    if (text.size() >= TrackingNumberPageController::kMaxTyped) return false;
    text += QString::fromStdString(*key.text);
    return true;
  }
  if (key.isAction(VirtualNumberKey::Action::Backspace)) {
    if (text.isEmpty()) return false;
    text.chop(1);
    return true;
  }
  return false;
}

TrackingNumberPageController::TrackingNumberPageController(QObject* parent) : QObject(parent) {}

void TrackingNumberPageController::open(TabletShell& shell) {
  m_shell = &shell;
  m_dialogs.setHost(shell.deps().dialogs);
  const auto order = shell.deps().currentOrder ? shell.deps().currentOrder->value() : nullptr;
  if (order && order->trackingNumber) m_number = QString::fromStdString(*order->trackingNumber).left(kFieldLength);
}

QVariantList TrackingNumberPageController::keyRows() const { return layoutToVariant(trackingKeyRows()); }

void TrackingNumberPageController::key(const QVariantMap& key) { press(keyFromVariant(key)); }

void TrackingNumberPageController::press(const VirtualNumberKey& key) {
  if (typeTrackingKey(m_number, key)) Q_EMIT numberChanged();
}

bool TrackingNumberPageController::confirmClick() {
  // The guard runs one confirm at a time; its answer tells QML whether this tap started one.
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->confirm();
  }, "tablet tracking number confirm");
}

QCoro::Task<> TrackingNumberPageController::confirm() {
  QPointer<TrackingNumberPageController> self(this);
  if (!m_shell) co_return;
  // An empty number is allowed: nothing is stored and the guest goes straight on to payment.
  if (!m_number.isEmpty()) {
    OrderService* orders = m_shell->deps().orderService;
    if (!orders) co_return;
    const std::string number = m_number.toStdString();
    try {
      co_await orders->trackingNumber(number);
    } catch (const std::exception&) {
      co_return;  // reported by the client; the page stays
    }
    if (!self || !self->m_shell) co_return;
    // A refused number leaves the order as it was: the guest stays to retry.
    const TabletShellDeps& d = self->m_shell->deps();
    const auto held = d.currentOrder ? d.currentOrder->value() : nullptr;
    if (!held || held->trackingNumber != number) co_return;
  }
  // Read again through self, as both the path with a wait and the one without arrive here.
  const TabletShellDeps& d = self->m_shell->deps();
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const bool cash = data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false);
  const bool card = d.holders && d.holders->tabletOrderMode.value().acceptCreditCardPayment;
  // Without cash the card page opens whatever the card setting says; with cash, the card setting
  // decides between "/payment" and the counter.
  if (!cash) {
    self->m_shell->navigator().push("/creditcard");
    co_return;
  }
  if (card) {
    self->m_shell->navigator().push("/payment");
    co_return;
  }
  co_await self->counterRoad();
}

QCoro::Task<> TrackingNumberPageController::counterRoad() {
  QPointer<TrackingNumberPageController> self(this);
  // A pointer of its own, so the shell can still be tested when this page is gone.
  QPointer<TabletShell> shell = m_shell;
  const TabletShellDeps& d = shell->deps();
  if (d.env) startDetached(LogService(d.env).info(kCashLog), "tablet log line");
  const auto order = d.currentOrder ? d.currentOrder->value() : nullptr;
  if (!order) co_return;
  // The order is held by the local shared pointer, so its id is readable even if the holder
  // changes.
  const bool paid = co_await payAtCounter(shell, order->id);
  if (!self || !shell || !paid) co_return;
  const bool shown = co_await showCashNotice(shell, self->m_dialogs);
  // A failed payment or a notice that was not shown leaves the guest on this page.
  if (self && shell && shown) shell->goHome();
}

void TrackingNumberPageController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

}  // namespace kelth::tablet
