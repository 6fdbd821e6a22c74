#pragma once

// A loopback picture server that counts its requests: "/logo.png" answers a
// small PNG (or 404 while `status` is not 200), "/not-a-picture.png" answers
// bytes that are no picture. The branch logos "/<company>/<branch>/
// homepage-logo.png" and ".../order-page-logo.png" answer the PNG while
// `logoStatus` is 200, else that status; `logoPaths` lists what was asked.

#include <QBuffer>
#include <QHttpServer>
#include <QImage>
#include <QStringList>
#include <QTcpServer>

#include <string>

namespace kelth::testing {

struct ImageServer {
  QHttpServer server;
  quint16 port = 0;
  int requests = 0;
  QByteArray png;
  int status = 200;
  int logoStatus = 200;
  QStringList logoPaths;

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
    for (const char* name : {"homepage-logo.png", "order-page-logo.png"}) {
      server.route(QString("/<arg>/<arg>/") + name, [this, name](const QString& company, const QString& branch) {
        ++requests;
        logoPaths << "/" + company + "/" + branch + "/" + name;
        if (logoStatus != 200)
          return QHttpServerResponse("text/plain", "no logo", QHttpServerResponse::StatusCode(logoStatus));
        return QHttpServerResponse("image/png", png);
      });
    }
    auto* tcp = new QTcpServer(&server);
    tcp->listen(QHostAddress::LocalHost, 0);
    port = tcp->serverPort();
    server.bind(tcp);
  }
  std::string url(const char* path = "/logo.png") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

}  // namespace kelth::testing
