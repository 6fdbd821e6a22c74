/*
 * Reads one HTTP request from a TCP socket and lets a handler decide whether it is answered, held
 * or dropped. Arriving bytes go into a buffer that parse() tries again from its start, until it
 * yields a request, finds it malformed, or the buffer outgrows its limit. A flag shared with the
 * buffer makes the handler run at most once per connection. Mode names are translated both ways
 * through one table.
 */
#include "standin/card_terminal_http.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include <memory>
#include <utility>

namespace kelth::standin {

namespace {

// 1,048,576 bytes. It bounds the declared body length in parse() and, while a request is still
// incomplete, the bytes buffered for it.
constexpr qsizetype kMaxRequest = 1 << 20;

constexpr std::pair<TerminalMode, const char*> kModeNames[] = {
    {TerminalMode::Approve, "approve"},         {TerminalMode::Decline, "decline"},
    {TerminalMode::TimeOut, "timeout"},         {TerminalMode::Duplicate, "duplicate"},
    {TerminalMode::BadChecksum, "bad-checksum"}, {TerminalMode::Garbage, "garbage"},
    {TerminalMode::CloseConnection, "close"},   {TerminalMode::Malformed, "malformed"},
};

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Error";
  }
}

void send(QTcpSocket* socket, int status, const std::string& body) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) +
                   "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(qsizetype(body.size())) + "\r\nConnection: close\r\n\r\n";
  out += QByteArray::fromStdString(body);
  socket->write(out);
  socket->disconnectFromHost();
}

// The request once its head and body are in; none while more must come.
std::optional<RecordedRequest> parse(const QByteArray& buffer, bool& malformed) {
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return std::nullopt;
  // Splitting at the line feed leaves a carriage return at the end of a line; the trims below take
  // it off.
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> start = lines.front().trimmed().split(' ');
  if (start.size() != 3 || !start[2].startsWith("HTTP/1.")) {
    malformed = true;
    return std::nullopt;
  }
  RecordedRequest request;
  request.method = start[0].toStdString();
  const QByteArray target = start[1];
  const qsizetype q = target.indexOf('?');
  request.path = (q < 0 ? target : target.left(q)).toStdString();
  request.query = q < 0 ? std::string() : target.mid(q + 1).toStdString();
  qsizetype length = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = lines[i].left(colon).trimmed();
    const QByteArray value = lines[i].mid(colon + 1).trimmed();
    request.headers.emplace_back(name.toStdString(), value.toStdString());
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
      bool ok = false;
      length = value.toLongLong(&ok);
      // An empty or non-numeric value fails here too. A declared length above the limit counts as
      // malformed, so it is answered 400 and not 413.
      if (!ok || length < 0 || length > kMaxRequest) {
        malformed = true;
        return std::nullopt;
      }
    }
  }
  const qsizetype bodyStart = headEnd + 4;
  // Without a Content-Length the length stays 0, and the request is whole as soon as its head is.
  // Bytes past the length are left out of the body.
  if (buffer.size() - bodyStart < length) return std::nullopt;
  request.body = buffer.mid(bodyStart, length).toStdString();
  return request;
}

}  // namespace

const char* terminalModeName(TerminalMode mode) {
  for (const auto& [m, name] : kModeNames)
    if (m == mode) return name;
  return "approve";
}

std::optional<TerminalMode> terminalModeFromName(std::string_view name) {
  for (const auto& [m, n] : kModeNames)
    if (name == n) return m;
  return std::nullopt;
}

void serveTerminalHttp(QTcpSocket* socket, TerminalHandler handler) {
  // onData is copied into the connection and also called directly below, so the buffer and the
  // flag sit behind shared pointers for both copies to see.
  auto buffer = std::make_shared<QByteArray>();
  auto done = std::make_shared<bool>(false);
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  auto onData = [socket, buffer, done, handler = std::move(handler)] {
    if (*done) {
      socket->readAll();
      return;
    }
    *buffer += socket->readAll();
    bool malformed = false;
    const auto request = parse(*buffer, malformed);
    if (malformed || (!request && buffer->size() > kMaxRequest)) {
      *done = true;
      send(socket, malformed ? 400 : 413, "bad request");
      return;
    }
    if (!request) return;
    *done = true;
    const TerminalAnswer answer = handler(*request);
    switch (answer.kind) {
      case TerminalAnswer::Kind::Reply: send(socket, answer.status, answer.body); break;
      case TerminalAnswer::Kind::Close: socket->disconnectFromHost(); break;
      // Nothing is written and the socket stays open, so the client is left waiting.
      case TerminalAnswer::Kind::Hold: break;
    }
  };
  QObject::connect(socket, &QTcpSocket::readyRead, socket, onData);
  // Bytes that came in before the connect may raise no further readyRead, so they are handled
  // here.
  if (socket->bytesAvailable() > 0) onData();
}

}  // namespace kelth::standin
