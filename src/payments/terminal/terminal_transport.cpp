/*
 * Sends one HTTP request to a card terminal over a socket and turns the outcome into a
 * TerminalDelivery or a thrown TerminalTimeout. terminalRequest creates a OneShotExchange, arms
 * the time-out, starts the exchange and suspends; socket signals then drive it through connecting,
 * the certificate check, sending and parsing. Each outcome goes through finish, which acts only
 * the first time and resumes the waiting coroutine. Certificate pins are kept in local storage as
 * one JSON object keyed by terminal address.
 */
#include "payments/terminal/terminal_transport.h"

#include <QByteArray>
#include <QtGlobal>
#include <QCryptographicHash>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <coroutine>
#include <utility>

#include "core/env_port.h"
#include "core/event/timer_source.h"
#include "core/settings/local_storage.h"

namespace kelth {

namespace {

std::string fingerprintOf(const QSslCertificate& certificate) {
  return certificate.digest(QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace

TerminalPorts TerminalPorts::fromEnvironment() {
  TerminalPorts p;
  if (auto v = portFromEnvironment("KELTH_PAX_PORT")) p.pax = *v;
  if (auto v = portFromEnvironment("KELTH_DEJAVOO_PORT")) p.dejavoo = *v;
  return p;
}

TerminalTimeouts TerminalTimeouts::fromEnvironment() {
  TerminalTimeouts t;
  bool ok = false;
  const long long ms = qEnvironmentVariable("KELTH_CARD_TERMINAL_TIMEOUT_MS").trimmed().toLongLong(&ok);
  // Text that is no number, zero and negative values leave the 120 second default; the lookup and
  // batch time-outs are not touched.
  if (ok && ms > 0) t.cardholder = std::chrono::milliseconds(ms);
  return t;
}

std::optional<std::string> TerminalPins::pinFor(const std::string& address) const {
  const auto pins = m_storage ? m_storage->paxCertificatePins() : std::nullopt;
  if (!pins || !pins->is_object()) return std::nullopt;
  const auto it = pins->find(address);
  // An entry that is no string reads the same as an address that was never pinned.
  if (it == pins->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void TerminalPins::pin(const std::string& address, const std::string& fingerprint) {
  if (!m_storage) return;
  // The whole object is read, changed and written back, so the pins of other terminals survive. A
  // stored value that is no object is replaced by a new one.
  Json pins = m_storage->paxCertificatePins().value_or(Json::object());
  if (!pins.is_object()) pins = Json::object();
  pins[address] = fingerprint;
  m_storage->setPaxCertificatePins(pins);
}

void TerminalPins::clear(const std::string& address) {
  if (!m_storage) return;
  Json pins = m_storage->paxCertificatePins().value_or(Json::object());
  // Without an entry for this address nothing is written back.
  if (!pins.is_object() || !pins.contains(address)) return;
  pins.erase(address);
  m_storage->setPaxCertificatePins(pins);
}

void clearTerminalPin(const std::shared_ptr<LocalStorage>& storage, const std::string& address) {
  TerminalPins(storage).clear(address);
}

namespace {

// 1 << 20 is 1048576 bytes, counted over head and body together, so a terminal that keeps sending
// cannot grow the buffer without end.
constexpr qsizetype kMaxReply = 1 << 20;

// Leaves the deletion to the event loop, so the socket is not destroyed inside one of its own
// signal handlers.
struct DeleteLater {
  void operator()(QObject* o) const { o->deleteLater(); }
};

// One request on a connection of its own, never sent a second time: a
// terminal that closes without answering may still have charged the card,
// so the caller learns it was unanswered instead of the request going out
// again (as Qt's network access manager does on a dropped connection).
class OneShotExchange {
 public:
  // Running is the only state that can change; the other four are final. Refused is set by the
  // certificate check, before the request is written.
  enum class End { Running, Answered, Failed, TimedOut, Refused };

  OneShotExchange(bool post, const QUrl& url, std::optional<PinnedTls> tls)
      : m_post(post), m_url(url), m_tls(std::move(tls)) {}

  void start() {
    const bool secure = m_url.scheme() == "https";
    if (secure) m_socket.reset(new QSslSocket);
    else m_socket.reset(new QTcpSocket);
    // Terminals stand on the store's own network; never through a proxy.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    // A connection may end with an error, a disconnect or both. Both signals lead to onClosed, and
    // the second one finds the exchange finished and does nothing.
    QObject::connect(m_socket.get(), &QAbstractSocket::errorOccurred, &m_context,
                     [this](QAbstractSocket::SocketError) { onClosed(); });
    QObject::connect(m_socket.get(), &QAbstractSocket::disconnected, &m_context, [this] { onClosed(); });
    QObject::connect(m_socket.get(), &QIODevice::readyRead, &m_context, [this] { onData(); });
    const int port = m_url.port(secure ? 443 : 80);
    if (secure) {
      auto* ssl = static_cast<QSslSocket*>(m_socket.get());
      // The certificate is judged by its pin below, not by a chain.
      ssl->setPeerVerifyMode(QSslSocket::QueryPeer);
      QObject::connect(ssl, &QSslSocket::sslErrors, &m_context,
                       [ssl](const QList<QSslError>& errors) { ssl->ignoreSslErrors(errors); });
      // encrypted comes after the TLS handshake, so judge sees the peer's certificate while
      // nothing of the request has been written yet.
      QObject::connect(ssl, &QSslSocket::encrypted, &m_context, [this, ssl] {
        if (judge(ssl->peerCertificate())) send();
      });
      ssl->connectToHostEncrypted(m_url.host(), quint16(port));
    } else {
      QObject::connect(m_socket.get(), &QAbstractSocket::connected, &m_context, [this] { send(); });
      m_socket->connectToHost(m_url.host(), quint16(port));
    }
  }

  void timeOut() { finish(End::TimedOut); }
  bool running() const { return m_end == End::Running; }

  // When the exchange ended before the co_await, await_ready is true and nothing suspends.
  // Otherwise the handle is kept for finish to resume; there is room for one waiter.
  struct Awaiter {
    OneShotExchange* exchange;
    bool await_ready() const noexcept { return !exchange->running(); }
    void await_suspend(std::coroutine_handle<> h) { exchange->m_waiter = h; }
    void await_resume() const noexcept {}
  };
  Awaiter finished() { return Awaiter{this}; }

  End end() const { return m_end; }
  bool pinnedNow() const { return m_pinnedNow; }
  int status() const { return m_status; }
  const QByteArray& body() const { return m_body; }
  const QString& failure() const { return m_failure; }

 private:
  // A certificate is taken only when it is the pinned one, or the first
  // seen at that address; judged before the request leaves.
  bool judge(const QSslCertificate& certificate) {
    if (!m_tls) return true;
    if (certificate.isNull()) {
      finish(End::Refused);
      return false;
    }
    const std::string seen = fingerprintOf(certificate);
    const auto pinned = m_tls->pins.pinFor(m_tls->address);
    if (pinned && *pinned != seen) {
      finish(End::Refused);
      return false;
    }
    if (!pinned) {
      // Stored before the request goes out, so the pin stays even when the exchange then fails or
      // times out.
      m_tls->pins.pin(m_tls->address, seen);
      m_pinnedNow = true;
    }
    return true;
  }

  void send() {
    // m_sent is set before the write, so a repeated signal cannot write the request again.
    if (!running() || m_sent) return;
    m_sent = true;
    // The request line takes the path and query alone. A URL with only a query leaves ?a=1, which
    // becomes /?a=1 below.
    QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty() || target.front() != '/') target.prepend('/');
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    // port() is -1 when the URL names no port, and Host then goes without one.
    if (m_url.port() >= 0) host += ':' + QByteArray::number(m_url.port());
    // Connection: close asks the terminal to close after its reply, and that close is what ends a
    // body sent without a length.
    QByteArray out = (m_post ? "POST " : "GET ") + target + " HTTP/1.1\r\nHost: " + host +
                     "\r\nConnection: close\r\nAccept: */*\r\n";
    // The parameters travel in the URL's query, so a POST declares an empty body; a terminal would
    // otherwise not know that none follows.
    if (m_post) out += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n";
    out += "\r\n";
    m_socket->write(out);
  }

  void onData() {
    if (!running()) return;
    // Bytes pile up here and parse reads the whole buffer again at each arrival, so a reply may be
    // split at any point.
    m_received += m_socket->readAll();
    if (m_received.size() > kMaxReply) {
      finish(End::Failed, QStringLiteral("The card terminal's reply is too large"));
      return;
    }
    parse(false);
  }

  void onClosed() {
    if (!running()) return;
    // The last bytes may still wait in the socket when it closes; a reply that arrived together
    // with the close must still count as answered.
    if (m_socket->bytesAvailable() > 0) m_received += m_socket->readAll();
    if (parse(true)) return;
    QString text = m_socket->errorString();
    // A socket without a recorded error also reports UnknownSocketError, so such a close gets a
    // text of its own.
    if (m_socket->error() == QAbstractSocket::UnknownSocketError || text.isEmpty())
      text = QStringLiteral("The card terminal closed the connection without answering");
    finish(End::Failed, text);
  }

  // Whether the reply is complete (and the exchange finished); `closed`: no
  // more bytes will come, so a body without a length ends here.
  bool parse(bool closed) {
    const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
    // With closed set this is the only way to return false: the head never ended, and onClosed
    // supplies the failure text.
    if (headEnd < 0) return false;
    const QList<QByteArray> lines = m_received.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.front().trimmed().split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" splits at the spaces and the second part gives 200. ok stays false for a
    // start line of another shape, which the next check turns into a failure.
    const int status = start.size() >= 2 && start[0].startsWith("HTTP/1.") ? start[1].toInt(&ok) : 0;
    if (!ok || status < 100 || status > 999) {
      finish(End::Failed, QStringLiteral("The card terminal's reply is no HTTP"));
      return true;
    }
    qsizetype length = -1;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      // Lines without a colon or with an empty name are skipped. Names are lowered before
      // comparing because HTTP header names ignore case.
      if (colon <= 0) continue;
      const QByteArray name = lines[i].left(colon).trimmed().toLower();
      const QByteArray value = lines[i].mid(colon + 1).trimmed();
      if (name == "content-length") {
        length = value.toLongLong(&ok);
        if (!ok || length < 0) {
          finish(End::Failed, QStringLiteral("The card terminal's reply has a bad length"));
          return true;
        }
      } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
        chunked = true;
      }
    }
    const QByteArray rest = m_received.mid(headEnd + 4);
    QByteArray body;
    // Chunked coding goes before a stated length, as HTTP demands when a reply has both.
    if (chunked) {
      const auto decoded = unchunk(rest);
      if (!decoded) {
        if (closed) finish(End::Failed, QStringLiteral("The card terminal's reply was cut short"));
        return closed;
      }
      body = *decoded;
    } else if (length >= 0) {
      // With a length of 10 and 7 bytes here, an open connection returns false and waits for more,
      // while a closed one fails as cut short. Bytes beyond the length are dropped below.
      if (rest.size() < length) {
        if (closed) finish(End::Failed, QStringLiteral("The card terminal's reply was cut short"));
        return closed;
      }
      body = rest.left(length);
    } else {
      if (!closed) return false;
      body = rest;
    }
    m_status = status;
    m_body = body;
    finish(End::Answered);
    return true;
  }

  // The body of a chunked reply; none while it is incomplete.
  static std::optional<QByteArray> unchunk(const QByteArray& data) {
    QByteArray out;
    qsizetype at = 0;
    // For a line "5", the text hello and a line "0": the size is read, five bytes are appended,
    // and at moves on by 5 + 2 to pass the chunk's closing line break. The 0 then ends the body.
    for (;;) {
      const qsizetype lineEnd = data.indexOf("\r\n", at);
      if (lineEnd < 0) return std::nullopt;
      QByteArray sizeText = data.mid(at, lineEnd - at);
      // Chunk sizes are hexadecimal and may carry an extension after a semicolon: "1a;x" is cut to
      // "1a", which is 26.
      if (const qsizetype semi = sizeText.indexOf(';'); semi >= 0) sizeText.truncate(semi);
      bool ok = false;
      const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
      if (!ok || size < 0) return std::nullopt;
      at = lineEnd + 2;
      // Trailer lines after the last chunk are neither waited for nor read.
      if (size == 0) return out;
      if (data.size() < at + size + 2) return std::nullopt;
      out += data.mid(at, size);
      at += size + 2;
    }
  }

  void finish(End end, QString failure = {}) {
    if (!running()) return;
    // Set before abort below: abort can raise disconnected, and onClosed must then find the
    // exchange finished instead of reporting a second end.
    m_end = end;
    m_failure = std::move(failure);
    if (m_socket) m_socket->abort();
    // Resumed from the event loop, not from inside the socket's signal.
    if (auto h = std::exchange(m_waiter, {})) QTimer::singleShot(0, [h] { h.resume(); });
  }

  bool m_post;
  QUrl m_url;
  std::optional<PinnedTls> m_tls;
  std::unique_ptr<QTcpSocket, DeleteLater> m_socket;
  // Declared after the socket: gone first, taking its connections with it.
  QObject m_context;
  // Everything received so far, head included; m_body gets the decoded body alone, and only for an
  // answered exchange.
  QByteArray m_received;
  bool m_sent = false;
  // Tells terminalRequest to call onPinned after the exchange, outside the socket's signal
  // handlers.
  bool m_pinnedNow = false;
  End m_end = End::Running;
  int m_status = 0;
  QByteArray m_body;
  QString m_failure;
  // Empty until the caller suspends; finish takes the handle out, so it is resumed once.
  std::coroutine_handle<> m_waiter;
};

}  // namespace

QCoro::Task<TerminalDelivery> terminalRequest(bool post, std::string url, std::chrono::milliseconds timeout,
                                              std::optional<PinnedTls> tls, TimerSource* deadlines) {
  const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::TolerantMode);
  // Copied out first, because tls is moved into the exchange on the next line.
  const std::function<void()> onPinned = tls ? tls->onPinned : nullptr;
  auto exchange = std::make_shared<OneShotExchange>(post, address, std::move(tls));
  // The wait may fire after this call ended; the exchange is then gone.
  const std::weak_ptr<OneShotExchange> weak = exchange;
  const auto expire = [weak] {
    if (const auto e = weak.lock()) e->timeOut();
  };
  // Part of the coroutine frame: it runs on while the call is suspended and is destroyed, and so
  // stopped, when the call ends.
  QTimer timer;
  if (deadlines) {
    deadlines->singleShot(timeout, expire);
  } else {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, expire);
    timer.start(timeout);
  }
  // The time-out is already armed, so connecting and the TLS handshake count towards it too.
  exchange->start();
  co_await exchange->finished();
  // Called before the outcome is looked at, because a first certificate stays pinned even when the
  // request then times out or fails.
  if (exchange->pinnedNow() && onPinned) onPinned();

  TerminalDelivery out;
  switch (exchange->end()) {
    // The request was not sent, so this is no transport failure; text stays empty and pinRefused
    // alone tells the caller.
    case OneShotExchange::End::Refused: out.pinRefused = true; co_return out;
    case OneShotExchange::End::TimedOut: throw TerminalTimeout(timeout);
    case OneShotExchange::End::Failed: {
      out.transportFailure = true;
      const QString text = exchange->failure();
      out.text = text.isEmpty() ? "null" : text.toStdString();
      co_return out;
    }
    // finish sets an end before it resumes the coroutine, so Running is listed only to complete
    // the switch.
    case OneShotExchange::End::Running:
    case OneShotExchange::End::Answered: break;
  }
  const int code = exchange->status();
  // A 404 falls through and returns its body with delivered false; a 503 drops the body and is
  // reported like a missing reply, with the text "null".
  if (code < 200 || code > 499) {
    out.transportFailure = true;
    out.text = "null";
    co_return out;
  }
  out.text = QString::fromUtf8(exchange->body()).toStdString();
  out.delivered = code == 200;
  co_return out;
}

namespace {

// Suspends even for a delay of zero; the timer's callback then resumes the coroutine.
struct PauseAwaiter {
  TimerSource* timers;
  std::chrono::milliseconds delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    if (timers) timers->singleShot(delay, [h] { h.resume(); });
    else QTimer::singleShot(delay, [h] { h.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> terminalPause(TimerSource* timers, std::chrono::milliseconds delay) {
  co_await PauseAwaiter{timers, delay};
}

}  // namespace kelth
