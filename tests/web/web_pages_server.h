#pragma once

// The web pages of the tests, on loopback: the back office's login page, the
// help centre, the item page that posts its outcome to its own window (and
// may hold a frame of another origin that posts to it), and a port that
// accepts and never answers (a slow site).

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

namespace kelth::testing {

struct WebPagesServer {
  QHttpServer server;
  quint16 port = 0;
  QTcpServer silent;
  std::map<QString, int> hits;
  // What the item page posts once loaded (empty: nothing), and the origin
  // of a frame that posts {"success": true} to it (empty: no frame).
  QString itemMessage;
  QString frameOrigin;

  WebPagesServer() {
    server.route("/passport/login", [this] { return page("/passport/login", "Back office", "#1565C0"); });
    server.route("/en/knowledge", [this] { return page("/en/knowledge", "Help centre", "#2E7D32"); });
    server.route("/elsewhere", [this] { return page("/elsewhere", "Elsewhere", "#6A1B9A"); });
    server.route("/short-cut-operation-item/<arg>/<arg>/<arg>/<arg>",
                 [this](QString company, QString branch, QString menu, QString item) {
                   ++hits["item"];
                   QString body = "<h1>Item " + menu + "/" + item + "</h1><p id='at'>" + company + " " + branch + "</p>";
                   if (!frameOrigin.isEmpty()) body += "<iframe src='" + frameOrigin + "/frame'></iframe>";
                   // The message comes a while after the load, so that a test sees the page
                   // shown before the message closes it, also on a busy sanitized run.
                   if (!itemMessage.isEmpty()) {
                     body += "<script>window.addEventListener('load', function () { setTimeout(function () {"
                             "window.parent.postMessage(" + itemMessage + ", '*'); }, 1500); });</script>";
                   }
                   return html(body, "#EF6C00");
                 });
    server.route("/frame", [] {
      return html("<p>frame</p><script>setTimeout(function () { parent.postMessage(JSON.stringify({success: true}), '*'); }, 50);"
                  "</script>", "#FFFFFF");
    });
    server.route("/script-title", [] {
      return html("<h1>No script</h1><script>document.title = 'scripted';</script>", "#FFFFFF");
    });
    auto* tcp = new QTcpServer(&server);
    tcp->listen(QHostAddress::LocalHost, 0);
    port = tcp->serverPort();
    server.bind(tcp);
    silent.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [this] {
      while (QTcpSocket* s = silent.nextPendingConnection()) s->setParent(&silent);  // never answered
    });
  }

  QString origin(const char* host = "127.0.0.1") const { return QString("http://%1:%2").arg(host).arg(port); }
  QUrl url(const char* path, const char* host = "127.0.0.1") const { return QUrl(origin(host) + path); }
  QString silentOrigin() const { return QString("http://127.0.0.1:%1").arg(silent.serverPort()); }

 private:
  QHttpServerResponse page(const QString& path, const QString& title, const QString& colour) {
    ++hits[path];
    return html("<h1>" + title + "</h1><p>Loopback test page " + path + "</p>", colour);
  }
  static QHttpServerResponse html(const QString& body, const QString& colour) {
    const QString text = "<!doctype html><html><head><meta charset='utf-8'><title>test</title></head>"
                         "<body style='margin:0;padding:40px;font:48px sans-serif;color:white;background:" + colour + "'>" +
                         body + "</body></html>";
    return QHttpServerResponse("text/html", text.toUtf8());
  }
};

}  // namespace kelth::testing
