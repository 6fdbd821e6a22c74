/*
 * Sends order, reset, swipe-card, card-payment and settings messages to one display window and
 * listens for that window's cancel. The public senders go through deliver(), which needs both a
 * window id and a bus. They also maintain m_cardPaymentOnDisplay, the flag that decides whether a
 * cancel is passed on as cancelRequested().
 */
#include "services/display/customer_facing_display_relay.h"

#include <QLoggingCategory>

#include <exception>

#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"

Q_LOGGING_CATEGORY(lcDisplayRelay, "kelth.display")

namespace kelth {

CustomerFacingDisplayRelay::CustomerFacingDisplayRelay(WindowMessageBus* bus, QObject* parent) : QObject(parent) {
  setMessageBus(bus);
}

void CustomerFacingDisplayRelay::setMessageBus(WindowMessageBus* bus) {
  // A replaced bus may still be alive; without this its messages would keep reaching onMessage().
  if (m_busConnection) disconnect(m_busConnection);
  m_bus = bus;
  if (bus) m_busConnection = connect(bus, &WindowMessageBus::messageReceived, this, &CustomerFacingDisplayRelay::onMessage);
}

void CustomerFacingDisplayRelay::setDisplayWindow(int windowId) {
  // The first window id stays for the relay's lifetime, since nothing here clears the flag.
  if (m_displayWindowOpen) return;
  m_displayWindowOpen = true;
  m_displayWindowId = windowId;
}

QCoro::Task<> CustomerFacingDisplayRelay::deliver(std::string method, std::optional<std::string> argument) {
  if (!m_displayWindowOpen || !m_displayWindowId || !m_bus) co_return;
  const QPointer<WindowMessageBus> bus = m_bus;
  const int windowId = *m_displayWindowId;
  // The relay can be destroyed while the send is suspended, so the handler below tests this
  // pointer before it touches a member. The method name is a by-value parameter and lives in the
  // coroutine frame, so it is still valid there.
  const QPointer<CustomerFacingDisplayRelay> self(this);
  try {
    co_await bus->send(windowId, method, std::move(argument));
  } catch (const std::exception& e) {
    qCInfo(lcDisplayRelay).noquote() << QString::fromStdString("display message " + method + " not delivered: " + e.what());
    // The payment never reached the display, so the flag that initCCPaymentOnSecondDisplay() set
    // beforehand is taken back.
    if (self && method == kCreditCardPayment) self->m_cardPaymentOnDisplay = false;
  }
}

// Only the status "paid" ends a running card payment; an order in another status is shown and
// leaves the flag alone.
QCoro::Task<> CustomerFacingDisplayRelay::showOrderOnSecondDisplay(std::shared_ptr<const Order> order) {
  if (!m_displayWindowOpen || !order) co_return;
  // A paid order is the outcome of a card payment the display ran.
  if (order->orderStatus == "paid") m_cardPaymentOnDisplay = false;
  co_await deliver(kOrder, toJsonText(*order));
}

QCoro::Task<> CustomerFacingDisplayRelay::resetSecondDisplay() {
  if (!m_displayWindowOpen) co_return;
  m_cardPaymentOnDisplay = false;
  co_await deliver(kReset, std::nullopt);
}

QCoro::Task<> CustomerFacingDisplayRelay::showSwipeCardOnSecondDisplay() {
  if (!m_displayWindowOpen) co_return;
  m_cardPaymentOnDisplay = false;
  co_await deliver(kSwipeCard, std::nullopt);
}

QCoro::Task<> CustomerFacingDisplayRelay::initCCPaymentOnSecondDisplay(std::shared_ptr<const Order> order) {
  if (!m_displayWindowOpen || !order) co_return;
  // Set before the send, so a cancel that arrives while the delivery is still suspended already
  // counts.
  m_cardPaymentOnDisplay = true;
  co_await deliver(kCreditCardPayment, toJsonText(*order));
}

QCoro::Task<> CustomerFacingDisplayRelay::updateSettings(PosTerminalSetting setting) {
  if (!m_displayWindowOpen) co_return;
  co_await deliver(kUpdateSettings, toJsonText(setting));
}

void CustomerFacingDisplayRelay::cancelPaymentRequested() {
  if (!m_cardPaymentOnDisplay) return;
  // Cleared before the signal, so a slot that calls back in, or a second cancel, finds no payment
  // running: two cancels in a row give one signal.
  m_cardPaymentOnDisplay = false;
  Q_EMIT cancelRequested();
}

void CustomerFacingDisplayRelay::onMessage(int fromWindowId, const std::string& method,
                                           const std::optional<std::string>&) {
  if (method != kCancel || !m_displayWindowId || fromWindowId != *m_displayWindowId) return;
  cancelPaymentRequested();
}

}  // namespace kelth
