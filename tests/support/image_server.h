#pragma once

// A loopback picture server that counts its requests: "/logo.png" answers a
// small PNG (or 404 while `status` is not 200), "/not-a-picture.png" answers
// bytes that are no picture.

#include <QBuffer>
#include <QHttpServer>
#include <QImage>
#include <QTcpServer>

#include <string>

namespace kelth::testing {

struct ImageServer {
  QHttpServer server;
  quint16 port = 0;
  int requests = 0;
  QByteArray png;
  int status = 200;

  ImageServer() {
    QImage logo(64, 32, QImage::Format_ARGB32);
    logo.fill(Qt::black);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    server.route("/logo.png", [this] {
      ++requests;
      if (status != 200) return QHttpServerResponse("text/plain", "gone", QHttpServerResponse::StatusCode::NotFound);
      return QHttpServerResponse("image/png", png);
    });
    server.route("/not-a-picture.png", [this] {
      ++requests;
      return QHttpServerResponse("image/png", QByteArray("not a picture"));
    });
    auto* tcp = new QTcpServer(&server);
    tcp->listen(QHostAddress::LocalHost, 0);
    port = tcp->serverPort();
    server.bind(tcp);
  }
  std::string url(const char* path = "/logo.png") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

}  // namespace kelth::testing
