/*
 * Keeps one WebSocket to the local server open and hands each deciphered event to the handler list
 * of its kind. startWebSocket() opens the socket and starts the ping chain; a failed opening or
 * connectionLost() leads to scheduleReconnect(), whose timer calls startWebSocket() again.
 * m_socket names the current connection, and callbacks from a socket that no longer matches it do
 * nothing. m_active turns away a second attempt while one is under way or connected. Timer
 * callbacks hold QPointers, since the manager or socket may be destroyed during a wait.
 */
#include "core/event/udp_event_manager.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroWebSocket>
#include <QLoggingCategory>
#include <QWebSocket>
#include <algorithm>

#include "core/detached_task.h"
#include "core/event/event_codec.h"
#include "core/http/request_timeouts.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcEvent, "kelth.event")

namespace {
// The delay doubles while it is below this, so it runs 1, 2, 4, 8, 16, 32, 64 seconds and then
// stays at 64.
constexpr int kMaxDoublingBelow = 60;
constexpr std::size_t kMaxLoggedKind = 64;
}  // namespace

// The caller's timers drive only the reconnection and are held by reference, so they must outlive
// the manager.
UdpEventManager::UdpEventManager(EventChannelInputSource inputs, std::optional<QByteArray> eventKey,
                                 TimerSource& timers, QObject* parent)
    : QObject(parent),
      m_inputs(std::move(inputs)),
      m_key(std::move(eventKey)),
      m_timers(timers),
      m_ownWatch(std::make_unique<QtTimerSource>(this)),
      m_watch(m_ownWatch.get()) {
  // A key of the wrong size counts as no key, so the channel stays closed instead of failing on
  // each message.
  if (m_key && m_key->size() != 32) m_key.reset();
}

// One timer source serves both back-off and watch. m_ownTimers is declared before m_timers, so it
// exists when the reference is bound to it.
UdpEventManager::UdpEventManager(EventChannelInputSource inputs, std::optional<QByteArray> eventKey,
                                 QObject* parent)
    : QObject(parent),
      m_inputs(std::move(inputs)),
      m_key(std::move(eventKey)),
      m_ownTimers(std::make_unique<QtTimerSource>(this)),
      m_timers(*m_ownTimers),
      m_watch(m_ownTimers.get()) {
  if (m_key && m_key->size() != 32) m_key.reset();
}

UdpEventManager::~UdpEventManager() = default;

std::chrono::milliseconds UdpEventManager::answerTimeout() { return requestTimeout(RequestPeer::LocalServer); }

// The id is escaped first and the path set in TolerantMode, because the default mode would escape
// the percent signs again: "a/b" must become "a%2Fb", not "a%252Fb".
QUrl UdpEventManager::channelUrl(const EventChannelInputs& in) {
  QUrl url;
  url.setScheme(QStringLiteral("ws"));
  url.setHost(in.host);
  url.setPort(in.port);
  // The device id is one path segment; a host name needs no escaping, anything else gets it.
  url.setPath(QStringLiteral("/ws/") + QString::fromUtf8(QUrl::toPercentEncoding(in.deviceId)),
              QUrl::TolerantMode);
  return url;
}

QCoro::Task<void> UdpEventManager::startWebSocket() {
  const EventChannelInputs in = m_inputs();
  if (in.branchId.isEmpty() || m_active) co_return;
  if (!m_key) {
    // Warns once per manager, however often a start is tried.
    if (!m_keyWarned) {
      m_keyWarned = true;
      qCWarning(lcEvent) << "no valid event key is configured (44 characters of Base64); the event channel "
                            "stays closed";
    }
    co_return;
  }
  // Set before the first suspension, so a call made while this one waits returns at the check
  // above.
  m_active = true;
  m_opening = true;
  const QUrl url = channelUrl(in);
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  m_socket = socket;
  // A message of a socket already given up (read after its replacement
  // opened) is never handled.
  connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& message) {
    if (socket != m_socket) return;
    m_heard = true;
    handleMessage(message);
  });
  connect(socket, &QWebSocket::pong, this, [this, socket] {
    if (socket == m_socket) m_heard = true;
  });

  // Either object can be destroyed while the coroutine is suspended, so both are checked again
  // after each wait.
  QPointer<UdpEventManager> self(this);
  QPointer<QWebSocket> guard(socket);
  // A peer that takes the connection and never answers the opening.
  m_watch->singleShot(answerTimeout(), [self, guard] {
    // The abort moves the socket to the unconnected state, which ends the loop below and takes the
    // failure path.
    if (self && guard && guard == self->m_socket && self->m_opening) guard->abort();
  });
  socket->open(url);
  // stateChanged also reports the steps in between, so the wait repeats until the socket is
  // connected or has given up.
  while (guard && guard->state() != QAbstractSocket::ConnectedState &&
         guard->state() != QAbstractSocket::UnconnectedState) {
    co_await qCoro(guard.data(), &QWebSocket::stateChanged);
    if (!self) co_return;
  }
  if (!self) co_return;
  m_opening = false;
  const bool ok = guard && guard->state() == QAbstractSocket::ConnectedState;
  if (!ok) {
    qCInfo(lcEvent).noquote() << "event channel: connecting to" << url.toString() << "failed:"
                              << (guard ? guard->errorString() : QStringLiteral("closed"));
    // error and disconnected are not hooked up yet, so a failed opening is cleaned up here and not
    // in connectionLost(). m_active has to be cleared, or the retry would return at once.
    if (m_socket == socket) m_socket = nullptr;
    if (guard) guard->deleteLater();
    m_active = false;
    scheduleReconnect();
    co_return;
  }
  qCInfo(lcEvent).noquote() << "Connected " + url.toString();
  // A successful opening starts the back-off again at one second.
  m_delaySeconds = 1;
  connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket] { connectionLost(socket); });
  connect(socket, &QWebSocket::disconnected, this, [this, socket] { connectionLost(socket); });
  // A loss before the two connections above would have reached no slot.
  if (socket->state() != QAbstractSocket::ConnectedState) {
    connectionLost(socket);
    co_return;
  }
  schedulePing(socket);
}

void UdpEventManager::schedulePing(QWebSocket* socket) {
  QPointer<UdpEventManager> self(this);
  QPointer<QWebSocket> guard(socket);
  m_watch->singleShot(kPingInterval, [self, guard] {
    if (self && guard && guard == self->m_socket) self->ping(guard);
  });
}

// m_heard is cleared before the ping goes out, so only a pong or message arriving afterwards
// counts as an answer. The next ping is scheduled only once this one is answered, which keeps a
// single chain per socket.
void UdpEventManager::ping(QWebSocket* socket) {
  m_heard = false;
  socket->ping();
  QPointer<UdpEventManager> self(this);
  QPointer<QWebSocket> guard(socket);
  m_watch->singleShot(answerTimeout(), [self, guard] {
    if (!self || !guard || guard != self->m_socket) return;
    if (self->m_heard) {
      self->schedulePing(guard);
      return;
    }
    qCInfo(lcEvent) << "event channel: the server answered no ping";
    // Comes before abort(): m_socket is then already null, so the disconnected signal from the
    // abort is ignored. The socket is still valid here because deleteLater() waits for the event
    // loop.
    self->connectionLost(guard);
    guard->abort();
  });
}

QCoro::Task<void> UdpEventManager::initAudio() {
  // No audible notice is sounded, so there is nothing to prepare.
  co_return;
}

void UdpEventManager::connectionLost(QWebSocket* socket) {
  // An error followed by the end of the stream reports one loss, not two.
  if (socket != m_socket) return;
  qCInfo(lcEvent).noquote() << "event channel closed:"
                            << (socket->error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("end of stream")
                                                                                       : socket->errorString());
  // Clearing m_socket first makes any further signal of this socket a no-op.
  m_socket = nullptr;
  m_active = false;
  // Deletion is deferred because this may run inside one of the socket's own signals.
  socket->deleteLater();
  scheduleReconnect();
}

void UdpEventManager::scheduleReconnect() {
  // At most one reconnection waits at a time.
  if (m_reconnectPending) return;
  m_reconnectPending = true;
  QPointer<UdpEventManager> self(this);
  m_timers.singleShot(std::chrono::seconds(m_delaySeconds), [self] {
    if (!self) return;
    // Cleared before the new attempt, so that its failure can schedule the next one.
    self->m_reconnectPending = false;
    // Doubled only after the wait has used the old value; a successful opening sets it back to 1.
    if (self->m_delaySeconds < kMaxDoublingBelow) self->m_delaySeconds *= 2;
    startDetached(self->startWebSocket(), "event channel reconnect");
  });
}

void UdpEventManager::handleMessage(const QString& message) {
  if (!m_key) return;
  const EventChannelInputs in = m_inputs();
  bool dispatched = false;
  try {
    const DecodedEvent ev = decodeEventMessage(*m_key, message);
    // EventHandlerList catches what handlers throw, so one failing handler neither stops the
    // others nor gets the message reported as dropped.
    dispatched = dispatch(ev, in);
  } catch (const std::exception& e) {
    qCInfo(lcEvent).noquote() << "event message dropped:" << e.what();
  }
  emit messageHandled(dispatched);
}

// True means the event was passed to its list, even if no handler is registered there. Another
// company's event, an unknown kind, or a targeted kind not meant for this terminal gives false.
bool UdpEventManager::dispatch(const DecodedEvent& ev, const EventChannelInputs& in) {
  const UDPNotification& n = ev.notification;
  if (n.CompanyID != in.companyId.toStdString()) return false;
  // Kind and size only: an order event carries customer details.
  qCInfo(lcEvent).noquote() << QString::fromStdString(n.UpdateType.substr(0, kMaxLoggedKind)) << "event,"
                            << ev.text.size() << "bytes";

  const std::string& kind = n.UpdateType;
  const std::string deviceId = in.deviceId.toStdString();
  // Consulted only by REMOVED_FROM_ORDER, ORDER and REQUEST_TO_CANCEL_CURRENT_PAYMENT; other kinds
  // ignore the targets.
  const bool forThisTerminal = std::find(n.Targets.begin(), n.Targets.end(), deviceId) != n.Targets.end();
  // "ONLINE_ORDER", "QR_ORDER" and "CUSTOM" (unless Beep is false) would sound a notice here; none is played.
  if (kind == "ORIGIN_ORDER_UPDATE") {
    m_updateOnlineOrder.dispatch();
  } else if (kind == "FLOORPLAN") {
    m_updateFloorPlan.dispatch();
  } else if (kind == "BARPLAN") {
    m_updateBarPlan.dispatch();
  } else if (kind == "REMOVED_FROM_ORDER") {
    if (!forThisTerminal) return false;
    m_returnHome.dispatch();
  } else if (kind == "ORDER") {
    if (!forThisTerminal || ev.text.empty()) return false;
    m_updateOrder.dispatch(ev.text);
  } else if (kind == "ORDER_SAVED") {
    // Unlike ORDER, this passes the text on even when it is empty.
    m_orderSomewhereUpdated.dispatch(ev.text);
  } else if (kind == "ONLINE_ORDER") {
    m_notificationUpdate.dispatch();
    m_updateOnlineOrder.dispatch();
  } else if (kind == "QR_ORDER" || kind == "CUSTOM" || kind == "NOTIFICATION_READ_UPDATE") {
    m_notificationUpdate.dispatch();
  } else if (kind == "REQUEST_TO_CANCEL_CURRENT_PAYMENT") {
    if (!forThisTerminal) return false;
    m_requestToCancelPayment.dispatch();
  } else {
    return false;  // unknown kinds call nothing
  }
  return true;
}

}  // namespace kelth
