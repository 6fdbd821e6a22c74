/*
 * Translates between Qt's HTTP server types and the plain RecordedRequest and StandinReply. A
 * server records the request first, asks asksToClose about that record, and passes the socket to
 * writeReply only when the connection must end with the reply.
 */
#include "standin/http_exchange.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrl>

namespace kelth::standin {

namespace {

std::string methodText(QHttpServerRequest::Method m) {
  switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
  }
}

}  // namespace

RecordedRequest recordRequest(const QHttpServerRequest& request) {
  RecordedRequest r;
  r.method = methodText(request.method());
  // The path stays percent-encoded, so "/a%20b" is recorded in that form and must be scripted and
  // looked up in that form too. The query is kept apart from it.
  r.path = request.url().path(QUrl::FullyEncoded).toStdString();
  r.query = request.url().query(QUrl::FullyEncoded).toStdString();
  for (const auto& [key, value] : request.headers()) r.headers.emplace_back(key.toStdString(), value.toStdString());
  r.body = request.body().toStdString();
  return r;
}

bool asksToClose(const RecordedRequest& request) {
  // Connection holds a comma-separated list in any letter case: "Keep-Alive, Close" is lowered,
  // split and trimmed, and its second token matches. A missing header counts as empty and leaves
  // the connection open.
  const QByteArray connection = QByteArray::fromStdString(request.header("connection").value_or("")).toLower();
  for (const QByteArray& token : connection.split(','))
    if (token.trimmed() == "close") return true;
  return false;
}

// The order is fixed by HTTP: status line, then headers, then body.
void writeReply(QHttpServerResponder& responder, const StandinReply& reply, QTcpSocket* closing) {
  responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
  if (closing) responder.writeHeader("Connection", "close");
  // These statuses carry no body; bytes after them would corrupt the next reply.
  const bool bodiless = reply.status == 204 || reply.status == 304 || reply.status < 200;
  // For these statuses the reply's own body and content type are ignored; the empty write only
  // ends the header section.
  if (bodiless) {
    responder.writeBody(QByteArray());
  } else {
    if (!reply.contentType.empty()) {
      responder.writeHeader("Content-Type", QByteArray::fromStdString(reply.contentType));
    }
    // On a connection that stays open, the length tells the client where this reply ends.
    responder.writeHeader("Content-Length", QByteArray::number(qsizetype(reply.body.size())));
    responder.writeBody(QByteArray::fromStdString(reply.body));
  }
  // The bytes written go out first.
  if (closing) closing->disconnectFromHost();
}

}  // namespace kelth::standin
