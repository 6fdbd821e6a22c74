/*
 * Collects up to five digits from the pad, stores them on the current order and sends the guest on
 * towards payment. Confirming goes through the guard into a coroutine that first awaits the order
 * service, then picks the road from the store's cash setting and the device's card setting: the
 * payment choice, the card tip or the counter. Page and shell are both held weakly, because either
 * can go away while an await is pending.
 */
#include "ui/kiosk/table_number_page.h"

#include <cctype>
#include <exception>
#include <memory>

#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_keys.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/payment_page.h"

namespace kelth {

TableNumberPageController::TableNumberPageController(QObject* parent) : QObject(parent) {}

void TableNumberPageController::open(KioskShell& shell) { m_shell = &shell; }

void TableNumberPageController::numberKey(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (k.isAction(VirtualNumberKey::Action::Backspace)) {
    if (m_number.isEmpty()) return;
    m_number.chop(1);
    Q_EMIT changed();
    return;
  }
  // A key whose text is not exactly one character types nothing, so "00" is dropped whole. The
  // cast keeps isdigit defined for bytes above 127.
  if (!k.isCharacter() || k.text->size() != 1 || !std::isdigit(static_cast<unsigned char>((*k.text)[0]))) return;
  if (m_number.size() >= kMaxDigits) return;
  m_number += QString::fromStdString(*k.text);
  Q_EMIT changed();
}

void TableNumberPageController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

bool TableNumberPageController::confirmClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->confirm();
  }, "kiosk tracking number");
}

QCoro::Task<> TableNumberPageController::confirm() {
  QPointer<TableNumberPageController> self(this);
  QPointer<KioskShell> shell = m_shell;
  if (!shell) co_return;
  // With no number typed nothing is sent, and the guest still goes on to pay.
  if (!m_number.isEmpty() && shell->deps().orderService) {
    try {
      co_await shell->deps().orderService->trackingNumber(m_number.toStdString());
    } catch (const std::exception&) {
      // No answer at all: reported by the client; the guest may confirm again.
      co_return;
    }
    if (!self || !shell) co_return;
  }
  const KioskShellDeps& d = shell->deps();
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const SelfOrderSetting* settings = data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr;
  const bool cash = settings && settings->acceptCashPmt.value_or(false);
  // Without a storage the kiosk counts as taking cards.
  const bool card = d.storage ? d.storage->acceptCreditCardPayment() : true;
  Navigator& nav = shell->navigator();
  if (card) {
    if (cash) nav.push("/payment");
    else nav.push("/tip-input", QVariant::fromValue(tipInputScreen(*shell, QStringLiteral("creditCard"))));
    co_return;
  }
  // This kiosk takes no cards: the counter.
  const auto order = d.currentOrder ? d.currentOrder->value() : nullptr;
  if (!order || !d.kioskCashPayment) co_return;
  const bool directSend = settings && settings->directSendKitchen.value_or(false);
  // The shared pointer keeps this order alive across the await, so the failure road below still
  // has it even if the current order is replaced meanwhile.
  const bool done = co_await d.kioskCashPayment(directSend, order->id);
  if (!self || !shell) co_return;
  if (done) {
    shell->navigator().push("/cash-complete");
    co_return;
  }
  // As the payment choice does: the guest is told where to pay.
  co_await kioskCashPaymentFailed(shell, order);
}

}  // namespace kelth
