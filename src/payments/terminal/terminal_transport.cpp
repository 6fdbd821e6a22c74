#include "payments/terminal/terminal_transport.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <coroutine>

#include "core/env_port.h"
#include "core/event/timer_source.h"
#include "core/settings/local_storage.h"

namespace kelth {

namespace {

std::string fingerprintOf(const QSslCertificate& certificate) {
  return certificate.digest(QCryptographicHash::Sha256).toHex().toStdString();
}

struct DeleteLater {
  void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

}  // namespace

TerminalPorts TerminalPorts::fromEnvironment() {
  TerminalPorts p;
  if (auto v = portFromEnvironment("KELTH_PAX_PORT")) p.pax = *v;
  if (auto v = portFromEnvironment("KELTH_DEJAVOO_PORT")) p.dejavoo = *v;
  return p;
}

std::optional<std::string> TerminalPins::pinFor(const std::string& address) const {
  const auto pins = m_storage ? m_storage->paxCertificatePins() : std::nullopt;
  if (!pins || !pins->is_object()) return std::nullopt;
  const auto it = pins->find(address);
  if (it == pins->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void TerminalPins::pin(const std::string& address, const std::string& fingerprint) {
  if (!m_storage) return;
  Json pins = m_storage->paxCertificatePins().value_or(Json::object());
  if (!pins.is_object()) pins = Json::object();
  pins[address] = fingerprint;
  m_storage->setPaxCertificatePins(pins);
}

void TerminalPins::clear(const std::string& address) {
  if (!m_storage) return;
  Json pins = m_storage->paxCertificatePins().value_or(Json::object());
  if (!pins.is_object() || !pins.contains(address)) return;
  pins.erase(address);
  m_storage->setPaxCertificatePins(pins);
}

void clearTerminalPin(const std::shared_ptr<LocalStorage>& storage, const std::string& address) {
  TerminalPins(storage).clear(address);
}

QCoro::Task<TerminalDelivery> terminalRequest(bool post, std::string url, std::chrono::milliseconds timeout,
                                              std::optional<PinnedTls> tls, TimerSource* deadlines) {
  QNetworkAccessManager network;
  // Terminals stand on the store's own network; never through a proxy.
  network.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::TolerantMode));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  if (!deadlines) request.setTransferTimeout(int(timeout.count()));
  if (post) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  std::unique_ptr<QNetworkReply, DeleteLater> reply(post ? network.post(request, QByteArray()) : network.get(request));

  bool refused = false;
  bool pinnedNow = false;
  if (tls) {
    // A certificate is taken only when it is the pinned one, or the first
    // seen at that address; checked before the request leaves.
    const auto judge = [&](QNetworkReply* r) {
      const std::string seen = fingerprintOf(r->sslConfiguration().peerCertificate());
      const auto pinned = tls->pins.pinFor(tls->address);
      if (pinned && *pinned != seen) {
        refused = true;
        r->abort();
        return false;
      }
      if (!pinned) {
        tls->pins.pin(tls->address, seen);
        pinnedNow = true;
      }
      return true;
    };
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [r = reply.get(), judge](const QList<QSslError>& errors) {
                       if (judge(r)) r->ignoreSslErrors(errors);
                     });
    QObject::connect(reply.get(), &QNetworkReply::encrypted, reply.get(), [r = reply.get(), judge] { judge(r); });
  }
  if (deadlines) {
    // The wait may fire after this call ended; the reply is then gone.
    deadlines->singleShot(timeout, [r = QPointer<QNetworkReply>(reply.get())] {
      if (r && !r->isFinished()) r->abort();
    });
  }
  if (!reply->isFinished()) co_await qCoro(reply.get()).waitForFinished();
  if (pinnedNow && tls->onPinned) tls->onPinned();

  TerminalDelivery out;
  if (refused) {
    out.pinRefused = true;
    co_return out;
  }
  const auto error = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
    throw TerminalTimeout(timeout);
  }
  const int code = status.isValid() ? status.toInt() : 0;
  const bool connectionFailure = int(error) > 0 && int(error) < 200;
  if (!status.isValid() || connectionFailure) {
    out.transportFailure = true;
    const QString text = reply->errorString();
    out.text = text.isEmpty() ? "null" : text.toStdString();
    co_return out;
  }
  if (code < 200 || code > 499) {
    out.transportFailure = true;
    out.text = "null";
    co_return out;
  }
  out.text = QString::fromUtf8(reply->readAll()).toStdString();
  out.delivered = code == 200;
  co_return out;
}

namespace {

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
