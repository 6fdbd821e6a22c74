#pragma once

// The staff POS's state about the second screen, and whether a card payment
// runs on the customer display.

#include <QObject>

#include <memory>

#include "records/wire/secondary_screen_data.h"

namespace kelth {

class CustomerFacingDisplayRelay;
class PosTerminalSettings;

class SecondaryScreenService : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool requestCancelPayment READ requestCancelPayment NOTIFY valueChanged)
  Q_PROPERTY(bool hasSecondaryScreen READ hasSecondaryScreen NOTIFY valueChanged)

 public:
  // A guest's cancel that the relay counts sets requestCancelPayment.
  SecondaryScreenService(const PosTerminalSettings& settings, CustomerFacingDisplayRelay* relay,
                         QObject* parent = nullptr);

  const SecondaryScreenData& value() const { return m_value; }
  bool requestCancelPayment() const { return m_value.requestCancelPayment; }
  bool hasSecondaryScreen() const { return m_value.hasSecondaryScreen; }

  // False for the "adyenTerminal" and "clover" terminals, else the payment
  // setting's requestTip.
  bool doPaymentOnSecondaryScreen() const;
  // After the cancel question was answered either way.
  void resetRequestCancelPayment();

  // Called beside the relay's messages; they change nothing.
  void showSecondaryScreenOrderPage(const std::shared_ptr<const Order>& currentOrder);
  void showSecondaryScreenMainPage(bool reload = true);
  void showSecondaryScreenCCPage();

 Q_SIGNALS:
  void valueChanged();

 private:
  void setRequestCancelPayment(bool requested);

  const PosTerminalSettings& m_settings;
  SecondaryScreenData m_value;
};

}  // namespace kelth
