#pragma once

// The staff POS's one sender of messages to the customer-display window, and
// the one place that knows whether that window exists. Nothing is sent while
// no display window is open.

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "core/window_message_bus.h"

namespace kelth {

struct Order;
struct PosTerminalSetting;

class CustomerFacingDisplayRelay : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kOrder = "order";
  static constexpr const char* kReset = "reset";
  static constexpr const char* kSwipeCard = "swipe_card";
  static constexpr const char* kCreditCardPayment = "credit_card_payment";
  static constexpr const char* kUpdateSettings = "update_settings";
  static constexpr const char* kCancel = "cancel";

  explicit CustomerFacingDisplayRelay(WindowMessageBus* bus = nullptr, QObject* parent = nullptr);

  // The bus of this window; a later one replaces it.
  void setMessageBus(WindowMessageBus* bus);
  // Called once the display window exists; a second call changes nothing.
  void setDisplayWindow(int windowId);

  bool displayWindowOpen() const { return m_displayWindowOpen; }
  std::optional<int> displayWindowId() const { return m_displayWindowId; }
  // A card payment handed to the display runs: "credit_card_payment" was
  // delivered and no later message or cancel has ended it.
  bool cardPaymentOnDisplay() const { return m_cardPaymentOnDisplay; }

  // Each completes once delivered, at once while no display window is open;
  // a failed delivery ends the send and is only logged.
  QCoro::Task<> showOrderOnSecondDisplay(std::shared_ptr<const Order> order);
  QCoro::Task<> resetSecondDisplay();
  QCoro::Task<> showSwipeCardOnSecondDisplay();
  QCoro::Task<> initCCPaymentOnSecondDisplay(std::shared_ptr<const Order> order);
  QCoro::Task<> updateSettings(PosTerminalSetting setting);

  // The guest asked to cancel (the display's "cancel" or the cancel event
  // addressed to this terminal). Counts only while a card payment runs on
  // the display, and ends it, so a late duplicate is ignored.
  void cancelPaymentRequested();

 Q_SIGNALS:
  void cancelRequested();

 private:
  QCoro::Task<> deliver(std::string method, std::optional<std::string> argument);
  void onMessage(int fromWindowId, const std::string& method, const std::optional<std::string>& argument);

  QPointer<WindowMessageBus> m_bus;
  QMetaObject::Connection m_busConnection;
  bool m_displayWindowOpen = false;
  std::optional<int> m_displayWindowId;
  bool m_cardPaymentOnDisplay = false;
};

}  // namespace kelth
