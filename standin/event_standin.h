#pragma once

// The local server's event WebSocket on loopback: terminals connect to
// /ws/<deviceId> and receive events enciphered with the installation key.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/event/udp_notification.h"

class QAbstractHttpServer;
class QWebSocket;
class QWebSocketServer;

namespace kelth::standin {

class EventStandin : public QObject {
  Q_OBJECT

 public:
  explicit EventStandin(QByteArray key, QObject* parent = nullptr);
  ~EventStandin() override;

  // Listens on 127.0.0.1; port 0 picks a free one. Answers the port, 0 on failure.
  quint16 listen(quint16 port = 0);
  void stopListening();
  // Takes the WebSocket upgrades of an HTTP stand-in instead, so the local
  // server's one port serves both.
  void attachTo(QAbstractHttpServer& server);
  quint16 port() const;

  int clientCount() const { return int(m_clients.size()); }
  // Device ids of the connected terminals, in connection order.
  QStringList connectedDevices() const;

  // Packs and sends to every connected terminal.
  void pushEvent(const UDPNotification& notification);
  // Convenience: Data packed from the event text (empty text gives empty Data).
  void pushEvent(const std::string& updateType, const std::string& companyId,
                 const std::vector<std::string>& targets, const std::string& text);
  // Sends a message exactly as given, for the malformed kinds.
  void pushRaw(const QString& message);
  // Closes every terminal's connection; they are expected to reconnect.
  void dropClients();

  const QByteArray& key() const { return m_key; }

 signals:
  void clientConnected(const QString& deviceId);
  void clientDisconnected(const QString& deviceId);

 private:
  void onNewConnection();
  void adopt(QWebSocket* socket);

  QByteArray m_key;
  QWebSocketServer* m_server;
  struct Client {
    QWebSocket* socket;
    QString deviceId;
  };
  QList<Client> m_clients;
};

}  // namespace kelth::standin
