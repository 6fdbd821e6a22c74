#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/event/event_handler_list.h"
#include "core/event/timer_source.h"

#include <QWebSocket>

namespace kelth {

struct DecodedEvent;

// What the channel reads from the terminal's configuration, asked afresh at
// every connection attempt and every message.
struct EventChannelInputs {
  QString host;  // the local server's address (or its loopback stand-in)
  quint16 port = 5000;
  QString deviceId;
  QString companyId;
  QString branchId;
};
using EventChannelInputSource = std::function<EventChannelInputs()>;

// The local server's change events: one WebSocket for the whole process,
// reconnected with growing delays, each message deciphered and handed to the
// handlers open screens registered for its kind. Only pings are sent on it: a
// peer that answers neither the opening nor a ping in time counts as lost.
class UdpEventManager : public QObject {
  Q_OBJECT

 public:
  using TextHandler = EventHandler<const std::string&>;
  using PlainHandler = EventHandler<>;

  // The key is the installation's 32-byte event key; without it the channel
  // never opens.
  UdpEventManager(EventChannelInputSource inputs, std::optional<QByteArray> eventKey, TimerSource& timers,
                  QObject* parent = nullptr);
  // Waits on the Qt event loop.
  UdpEventManager(EventChannelInputSource inputs, std::optional<QByteArray> eventKey, QObject* parent = nullptr);
  ~UdpEventManager() override;

  // The opening and the pings are watched on these (the Qt event loop until
  // set), apart from the reconnection's back-off.
  void setWatchTimers(TimerSource& timers) { m_watch = &timers; }
  static constexpr std::chrono::seconds kPingInterval{15};
  // How long the opening, and the answer to a ping, may take.
  static std::chrono::milliseconds answerTimeout();

  // Completes when this connection attempt has ended, connected or failed with
  // the reconnection scheduled. Does nothing without a branch, without a key,
  // or while a connection is open or being opened.
  QCoro::Task<void> startWebSocket();
  QCoro::Task<void> initAudio();

  void AddUpdateOrderEventHandler(TextHandler h) { m_updateOrder.add(std::move(h)); }
  void RemoveUpdateOrderEventHandler(const TextHandler& h) { m_updateOrder.remove(h); }
  void AddAnOrderSomewhereUpdatedEventHandler(TextHandler h) { m_orderSomewhereUpdated.add(std::move(h)); }
  void RemoveAnOrderSomewhereUpdatedEventHandler(const TextHandler& h) { m_orderSomewhereUpdated.remove(h); }
  void AddReturnHomeEventHandler(PlainHandler h) { m_returnHome.add(std::move(h)); }
  void RemoveReturnHomeEventHandler(const PlainHandler& h) { m_returnHome.remove(h); }
  // The floor and bar plan events carry nothing, so their handlers take nothing.
  void AddUpdateFloorPlanEventHandler(PlainHandler h) { m_updateFloorPlan.add(std::move(h)); }
  void RemoveUpdateFloorPlanEventHandler(const PlainHandler& h) { m_updateFloorPlan.remove(h); }
  void AddUpdateBarPlanEventHandler(PlainHandler h) { m_updateBarPlan.add(std::move(h)); }
  void RemoveUpdateBarPlanEventHandler(const PlainHandler& h) { m_updateBarPlan.remove(h); }
  void AddUpdateOnlineOrderEventHandler2(PlainHandler h) { m_updateOnlineOrder.add(std::move(h)); }
  void RemoveUpdateOnlineOrderEventHandler(const PlainHandler& h) { m_updateOnlineOrder.remove(h); }
  void AddNotificationUpdateEventHandler(PlainHandler h) { m_notificationUpdate.add(std::move(h)); }
  void RemoveNotificationUpdateEventHandler(const PlainHandler& h) { m_notificationUpdate.remove(h); }
  // A guest's request to cancel the card payment, addressed to this terminal.
  void AddRequestToCancelCurrentPaymentEventHandler(PlainHandler h) { m_requestToCancelPayment.add(std::move(h)); }
  void RemoveRequestToCancelCurrentPaymentEventHandler(const PlainHandler& h) { m_requestToCancelPayment.remove(h); }

  bool isConnectingOrOpen() const { return m_active; }
  bool isOpen() const { return m_socket != nullptr && m_active && !m_opening; }
  bool reconnectPending() const { return m_reconnectPending; }
  int reconnectDelaySeconds() const { return m_delaySeconds; }
  // The peer sent something (a message or a pong) since the last ping.
  bool heardSincePing() const { return m_heard; }

  static QUrl channelUrl(const EventChannelInputs& in);

 signals:
  // After each message has been handled or dropped; lets tests and tools wait for it.
  void messageHandled(bool dispatched);

 private:
  void handleMessage(const QString& message);
  bool dispatch(const DecodedEvent& ev, const EventChannelInputs& in);
  void connectionLost(QWebSocket* socket);
  void scheduleReconnect();
  void schedulePing(QWebSocket* socket);
  void ping(QWebSocket* socket);

  EventChannelInputSource m_inputs;
  std::optional<QByteArray> m_key;
  std::unique_ptr<TimerSource> m_ownTimers;
  TimerSource& m_timers;
  std::unique_ptr<TimerSource> m_ownWatch;
  TimerSource* m_watch = nullptr;
  bool m_heard = false;
  QPointer<QWebSocket> m_socket;
  bool m_active = false;  // a connection is open or being opened
  bool m_opening = false;
  bool m_reconnectPending = false;
  bool m_keyWarned = false;
  int m_delaySeconds = 1;

  EventHandlerList<const std::string&> m_updateOrder;
  EventHandlerList<const std::string&> m_orderSomewhereUpdated;
  EventHandlerList<> m_returnHome;
  EventHandlerList<> m_updateFloorPlan;
  EventHandlerList<> m_updateBarPlan;
  EventHandlerList<> m_updateOnlineOrder;
  EventHandlerList<> m_notificationUpdate;
  EventHandlerList<> m_requestToCancelPayment;
};

}  // namespace kelth
