/*
 * Keeps a list of accepted WebSocket clients and sends each pushed message to all of them. Sockets
 * arrive from its own QWebSocketServer or from an attached HTTP server; both ways end in adopt,
 * which checks the path, lists the client and ties its removal to the socket's disconnected
 * signal. The pushEvent overloads pack with m_key and go out through pushRaw.
 */
#include "standin/event_standin.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include "standin/event_packing.h"

namespace kelth::standin {

EventStandin::EventStandin(QByteArray key, QObject* parent)
    : QObject(parent),
      m_key(std::move(key)),
      m_server(new QWebSocketServer(QStringLiteral("event-standin"), QWebSocketServer::NonSecureMode, this)) {
  connect(m_server, &QWebSocketServer::newConnection, this, &EventStandin::onNewConnection);
}

EventStandin::~EventStandin() {
  // The sockets are children and outlive m_clients, as QObject's destructor deletes them; cutting
  // their signals first keeps the disconnected handler off the list during teardown.
  for (const auto& c : m_clients) c.socket->disconnect(this);
}

quint16 EventStandin::listen(quint16 port) {
  if (!m_server->listen(QHostAddress::LocalHost, port)) return 0;
  return m_server->serverPort();
}

void EventStandin::stopListening() { m_server->close(); }

quint16 EventStandin::port() const { return m_server->serverPort(); }

QStringList EventStandin::connectedDevices() const {
  QStringList ids;
  for (const auto& c : m_clients) ids << c.deviceId;
  return ids;
}

void EventStandin::attachTo(QAbstractHttpServer& server) {
  // release() gives up the unique_ptr's ownership, which adopt takes over by making the socket a
  // child.
  connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this, s = &server] {
    while (s->hasPendingWebSocketConnections()) adopt(s->nextPendingWebSocketConnection().release());
  });
}

void EventStandin::onNewConnection() {
  while (QWebSocket* socket = m_server->nextPendingConnection()) adopt(socket);
}

void EventStandin::adopt(QWebSocket* socket) {
  socket->setParent(this);
  const QString path = socket->requestUrl().path();
  // The prefix is 4 characters, so "/ws/T1" gives the id "T1", while a bare "/ws/" has no id and
  // is refused without being listed or signalled.
  if (!path.startsWith(QStringLiteral("/ws/")) || path.size() <= 4) {
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    socket->deleteLater();
    return;
  }
  const QString deviceId = path.mid(4);
  m_clients.append({socket, deviceId});
  // Looks the client up by socket, since positions shift as others leave and two clients may share
  // a device id. The id is copied before removeAt because the signal still needs it.
  connect(socket, &QWebSocket::disconnected, this, [this, socket] {
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
      if (m_clients[i].socket == socket) {
        const QString id = m_clients[i].deviceId;
        m_clients.removeAt(i);
        socket->deleteLater();
        emit clientDisconnected(id);
        return;
      }
    }
  });
  emit clientConnected(deviceId);
}

void EventStandin::pushEvent(const UDPNotification& notification) { pushRaw(packEvent(m_key, notification)); }

void EventStandin::pushEvent(const std::string& updateType, const std::string& companyId,
                             const std::vector<std::string>& targets, const std::string& text) {
  UDPNotification n;
  n.CompanyID = companyId;
  n.Targets = targets;
  n.UpdateType = updateType;
  n.Data = text.empty() ? std::string() : packEventData(text);
  pushEvent(n);
}

void EventStandin::pushRaw(const QString& message) {
  // Nothing is queued: a terminal that connects later does not get this message.
  for (const auto& c : m_clients) c.socket->sendTextMessage(message);
}

void EventStandin::dropClients() {
  // Closing can run the disconnected handler, which removes from m_clients, so the loop walks a
  // copy.
  const auto clients = m_clients;
  for (const auto& c : clients) c.socket->close();
}

}  // namespace kelth::standin
