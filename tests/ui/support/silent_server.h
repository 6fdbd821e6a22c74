#pragma once

// The local server falls silent: the stand-in stops listening and drops the
// connections it holds, and a listener on its port takes every request and
// never answers (or starts a reply and stalls in its body, or resets the
// connection). When it goes, the port is the stand-in's again.
//   SilentLocalServer silent(bed.shell().bed.server);
//   ...                      // every request now waits for its time-out
//   silent.end();            // the stand-in answers again

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "standin/local_server.h"

namespace kelth::testing {

class SilentLocalServer {
 public:
  enum class Silence { NoAnswer, StallMidBody, Reset };

  explicit SilentLocalServer(standin::LocalServer& server, Silence silence = Silence::NoAnswer)
      : m_server(server), m_port(server.port()) {
    for (QTcpServer* listening : server.servers()) listening->close();
    for (QTcpSocket* open : server.findChildren<QTcpSocket*>()) open->abort();
    m_listener.listen(QHostAddress::LocalHost, m_port);
    QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener, [this, silence] {
      while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, silence] {
          const int heads = int(socket->readAll().count("\r\n\r\n"));
          m_heard += heads;
          if (heads == 0) return;
          if (silence == Silence::Reset) {
            socket->abort();
          } else if (silence == Silence::StallMidBody) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4096\r\n\r\n{\"id\":");
          }
        });
      }
    });
  }
  ~SilentLocalServer() { end(); }
  SilentLocalServer(const SilentLocalServer&) = delete;
  SilentLocalServer& operator=(const SilentLocalServer&) = delete;

  bool listening() const { return m_listener.isListening(); }
  // Request heads taken so far.
  int heard() const { return m_heard; }

  void end() {
    if (m_ended) return;
    m_ended = true;
    m_listener.close();
    for (QTcpSocket* open : m_listener.findChildren<QTcpSocket*>()) open->abort();
    for (QTcpServer* listening : m_server.servers()) listening->listen(QHostAddress::LocalHost, m_port);
  }

 private:
  standin::LocalServer& m_server;
  quint16 m_port;
  QTcpServer m_listener;
  int m_heard = 0;
  bool m_ended = false;
};

}  // namespace kelth::testing
