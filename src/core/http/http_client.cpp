#include "core/http/http_client.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "core/http/http_interceptor.h"

namespace kelth {

std::string methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Delete: return "DELETE";
  }
  return "GET";
}

std::optional<std::string> HttpReply::header(std::string_view name) const {
  const QByteArray wanted = QByteArray(name.data(), qsizetype(name.size())).toLower();
  for (const auto& [key, value] : headers) {
    if (QByteArray::fromStdString(key).toLower() == wanted) return value;
  }
  return std::nullopt;
}

std::string replyText(const HttpReply& reply) {
  if (reply.data.is_null()) return {};
  if (reply.data.is_string()) return reply.data.get<std::string>();
  return reply.data.dump();
}

namespace {

struct DeleteLater {
  void operator()(QObject* o) const { o->deleteLater(); }
};

// A body that cannot be rewound. Qt's HTTP layer sends a request again on a
// new connection when the old one closes before the reply, though the server
// may have acted on it already; it rewinds the body first and fails the
// request when that is refused (so an empty body, a GET's too, is a device).
class OneShotBody : public QIODevice {
 public:
  explicit OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return m_data.size(); }
  bool seek(qint64 pos) override { return pos == m_at && QIODevice::seek(pos); }
  bool reset() override { return false; }
  bool atEnd() const override { return m_at >= m_data.size(); }

 protected:
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = qMin(max, m_data.size() - m_at);
    if (n <= 0) return 0;
    memcpy(out, m_data.constData() + m_at, size_t(n));
    m_at += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_data;
  qint64 m_at = 0;
};

bool hasHeader(const HttpHeaders& headers, const char* name) {
  for (const auto& h : headers) {
    if (QByteArray::fromStdString(h.first).compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

Json decodeBody(const QByteArray& body, const std::optional<std::string>& contentType) {
  if (body.isEmpty()) return nullptr;
  // Replacement characters keep the text valid UTF-8 for whoever dumps it.
  const std::string text = QString::fromUtf8(body).toStdString();
  // A body that is not JSON, or nests too deep to copy and dump safely, stays text.
  if (contentType && QByteArray::fromStdString(*contentType).toLower().contains("json")) {
    if (auto value = parseJsonText(text)) return std::move(*value);
  }
  return text;
}

HttpReply readReply(QNetworkReply& r, bool decode) {
  HttpReply reply;
  reply.status = r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  reply.reason = r.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
  for (const auto& [key, value] : r.rawHeaderPairs()) reply.headers.emplace_back(key.toStdString(), value.toStdString());
  reply.body = r.readAll();
  if (decode) reply.data = decodeBody(reply.body, reply.header("content-type"));
  return reply;
}

// Lost after the request may have reached the server (refused, unreachable or
// never connected are known not to have).
bool outcomeUnknown(QNetworkReply::NetworkError code) {
  switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
      return false;
    default:
      return true;
  }
}

// Qt's codes below 200 are connection and proxy failures; the others only
// mirror the HTTP status, which decides by itself.
bool isTransportFailure(QNetworkReply& r) {
  const int code = int(r.error());
  if (code > 0 && code < 200) return true;
  return !r.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Qt leaves the text of a request it could not send again unset.
std::string failureDescription(QNetworkReply& r) {
  if (r.error() == QNetworkReply::ContentReSendError) return "the connection closed before the reply";
  return r.errorString().toStdString();
}

}  // namespace

std::shared_ptr<HttpClient> HttpClient::create(HttpClientConfig config) {
  return std::shared_ptr<HttpClient>(new HttpClient(std::move(config)));
}

HttpClient::HttpClient(HttpClientConfig config)
    : m_config(std::move(config)),
      m_timeout(m_config.timeout.value_or(requestTimeout(m_config.peer))),
      m_network(std::make_unique<QNetworkAccessManager>()) {
  // The local server sits on the store's own network; never go through a proxy.
  m_network->setProxy(QNetworkProxy::NoProxy);
}

HttpClient::~HttpClient() {
  // The last owner is often the task a reply of ours has just resumed, still
  // inside that reply's finished signal (a detached log line's own client).
  // The manager deletes its replies, so deleting it there frees the reply
  // under its own signal; it goes once the event loop is done with them.
  if (QCoreApplication::instance() && !m_network->findChildren<QNetworkReply*>().isEmpty()) {
    m_network.release()->deleteLater();
  }
}

bool HttpClient::accepts(int status) const {
  switch (m_config.accept) {
    case AcceptRule::UpTo499: return status >= 200 && status <= 499;
    case AcceptRule::Success2xx: return status >= 200 && status <= 299;
  }
  return false;
}

QCoro::Task<HttpReply> HttpClient::send(HttpRequest request) {
  // Keeps the client alive while the caller's handle may already be gone.
  const auto self = shared_from_this();
  const auto interceptor = m_interceptor;
  if (interceptor) interceptor->onRequest(request);

  std::string urlText = m_config.baseUrl + request.path;
  if (!request.query.empty()) urlText += "?" + request.query;
  QNetworkRequest qreq(QUrl::fromEncoded(QByteArray::fromStdString(urlText), QUrl::TolerantMode));
  qreq.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [key, value] : m_config.defaultHeaders) {
    qreq.setRawHeader(QByteArray::fromStdString(key), QByteArray::fromStdString(value));
  }
  for (const auto& [key, value] : request.headers) {
    qreq.setRawHeader(QByteArray::fromStdString(key), QByteArray::fromStdString(value));
  }
  QByteArray payload;
  if (request.body) payload = QByteArray::fromStdString(request.body->dump());
  // A POST or PUT without a body too: Qt would send a form type of its own.
  const bool sends = request.body || request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                     request.method == HttpMethod::Patch;
  if (sends && !hasHeader(m_config.defaultHeaders, "content-type") && !hasHeader(request.headers, "content-type")) {
    qreq.setRawHeader("content-type", "application/json");
  }

  // Each request asks for a connection of its own, closed after the reply: on
  // a kept-alive one that the server closed meanwhile, Qt could only go on by
  // sending it again. Qt closes it only when the reply says so too; a server
  // that keeps it gets the one-shot body, which Qt cannot send twice.
  qreq.setRawHeader("connection", "close");
  auto* body = new OneShotBody(payload, m_network.get());
  QNetworkReply* raw = m_network->sendCustomRequest(qreq, QByteArray::fromStdString(methodName(request.method)), body);
  body->setParent(raw);
  std::unique_ptr<QNetworkReply, DeleteLater> reply(raw);
  // From the start to the last byte: a reply that stalls mid-body ends too.
  bool timedOut = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, r = QPointer<QNetworkReply>(reply.get())] {
    if (!r || r->isFinished()) return;
    timedOut = true;
    r->abort();
  });
  if (!reply->isFinished()) {
    deadline.start(m_timeout);
    co_await qCoro(reply.get()).waitForFinished();
    deadline.stop();
  }

  if (timedOut) {
    auto error = RequestError::timeout("no reply within " + std::to_string(m_timeout.count()) + " ms");
    if (interceptor) interceptor->onError(error);
    throw error;
  }
  if (isTransportFailure(*reply)) {
    auto error = RequestError::transport(failureDescription(*reply), outcomeUnknown(reply->error()));
    if (interceptor) interceptor->onError(error);
    throw error;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A failure's text always comes from the decoded body.
  HttpReply result = readReply(*reply, request.decodeBody || !accepts(status));
  if (!accepts(result.status)) {
    auto error = RequestError::status(std::move(result));
    if (interceptor) interceptor->onError(error);
    throw error;
  }
  if (interceptor) interceptor->onResponse(result);
  co_return result;
}

QCoro::Task<HttpReply> HttpClient::get(std::string path, std::string query) {
  return send({HttpMethod::Get, std::move(path), std::move(query), std::nullopt, {}});
}
QCoro::Task<HttpReply> HttpClient::post(std::string path, std::optional<Json> body, std::string query) {
  return send({HttpMethod::Post, std::move(path), std::move(query), std::move(body), {}});
}
QCoro::Task<HttpReply> HttpClient::put(std::string path, std::optional<Json> body, std::string query) {
  return send({HttpMethod::Put, std::move(path), std::move(query), std::move(body), {}});
}
QCoro::Task<HttpReply> HttpClient::patch(std::string path, std::optional<Json> body, std::string query) {
  return send({HttpMethod::Patch, std::move(path), std::move(query), std::move(body), {}});
}
QCoro::Task<HttpReply> HttpClient::del(std::string path, std::optional<Json> body, std::string query) {
  return send({HttpMethod::Delete, std::move(path), std::move(query), std::move(body), {}});
}

}  // namespace kelth
