/*
 * Keeps the second-screen state that screens bind to and turns the relay's cancelRequested() into
 * its requestCancelPayment flag. The flag stays set until resetRequestCancelPayment() clears it,
 * and a repeated cancel before then emits nothing. The settings are held by reference, so they
 * must outlive this object.
 */
#include "services/display/secondary_screen_service.h"

#include "services/display/customer_facing_display_relay.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {

SecondaryScreenService::SecondaryScreenService(const PosTerminalSettings& settings,
                                               CustomerFacingDisplayRelay* relay, QObject* parent)
    : QObject(parent), m_settings(settings) {
  if (relay) {
    connect(relay, &CustomerFacingDisplayRelay::cancelRequested, this, [this] { setRequestCancelPayment(true); });
  }
}

bool SecondaryScreenService::doPaymentOnSecondaryScreen() const {
  const PosTerminalPaymentSetting& payment = m_settings.value().paymentSetting;
  // These two types are ruled out before the tip setting is looked at: "clover" with requestTip
  // true still gives false.
  if (payment.terminalType == "adyenTerminal" || payment.terminalType == "clover") return false;
  return payment.requestTip;
}

void SecondaryScreenService::resetRequestCancelPayment() {
  setRequestCancelPayment(false);
}

void SecondaryScreenService::setRequestCancelPayment(bool requested) {
  if (m_value.requestCancelPayment == requested) return;
  m_value = m_value.copyWith({.requestCancelPayment = requested});
  Q_EMIT valueChanged();
}

void SecondaryScreenService::showSecondaryScreenOrderPage(const std::shared_ptr<const Order>&) {}
void SecondaryScreenService::showSecondaryScreenMainPage(bool) {}
void SecondaryScreenService::showSecondaryScreenCCPage() {}

}  // namespace kelth
