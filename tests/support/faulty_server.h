#pragma once

// A loopback HTTP listener that misbehaves the way a hung or failing server
// does: it takes each request whole, records it, and then stays silent,
// stalls in the middle of its reply's body, resets the connection, or closes
// it without a reply; or it opens a WebSocket and then never answers.

#include <QByteArray>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

#include <string>
#include <vector>

namespace kelth::testing {

class FaultyServer {
 public:
  enum class Mode { Silent, StallMidBody, Reset, DropAfterRequest, SilentWebSocket };

  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };

  explicit FaultyServer(Mode mode) : m_mode(mode) {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
      }
    });
  }

  int port() const { return m_server.serverPort(); }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }
  const std::vector<Request>& requests() const { return m_requests; }
  int connections() const { return m_connections; }
  void setMode(Mode mode) { m_mode = mode; }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = buffer.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
      if (line.trimmed().toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    if (buffer.size() < headEnd + 4 + length) return;
    const QList<QByteArray> start = head.left(head.indexOf('\r')).split(' ');
    m_requests.push_back({start.value(0).toStdString(), start.value(1).toStdString(),
                          buffer.mid(headEnd + 4, length).toStdString()});
    m_buffers.remove(socket);
    switch (m_mode) {
      case Mode::Silent: break;
      case Mode::SilentWebSocket: {
        QByteArray key;
        for (const QByteArray& line : head.split('\n')) {
          if (line.trimmed().toLower().startsWith("sec-websocket-key:")) key = line.mid(18).trimmed();
        }
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
        // Frames (pings among them) are read and never answered.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        break;
      }
      case Mode::StallMidBody:
        socket->write("HTTP/1.1 200 OK\r\ncontent-type: application/json\r\ncontent-length: 100\r\n\r\n{\"partial\":");
        socket->flush();
        break;
      case Mode::Reset: {
        // No lingering: the close sends a reset, not an orderly end.
        struct linger hard {1, 0};
        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
        socket->deleteLater();
        break;
      }
      case Mode::DropAfterRequest:
        socket->disconnectFromHost();
        socket->deleteLater();
        break;
    }
  }

  Mode m_mode;
  QTcpServer m_server;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  std::vector<Request> m_requests;
  int m_connections = 0;
};

}  // namespace kelth::testing
