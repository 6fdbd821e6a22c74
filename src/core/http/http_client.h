#pragma once

// One configured HTTP client: base URL, default headers, which statuses
// complete a request as a reply, and an optional failure interceptor. Every
// request runs on the caller's (UI) thread; several may be in flight at once.
// Every request ends: no whole reply within the client's time-out fails it.
// The transport never sends a request twice: a change goes on a connection of
// its own and its body cannot be rewound, so a connection lost after it went
// out fails the call (an unknown outcome) instead of sending it again.

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_reply.h"
#include "core/http/request_error.h"
#include "core/http/request_timeouts.h"

class QNetworkAccessManager;

namespace kelth {

class HttpInterceptor;

enum class AcceptRule {
  UpTo499,     // 200..499 are replies; the local server's rule
  Success2xx,  // 200..299 only; the client's standard rule
};

struct HttpClientConfig {
  std::string baseUrl;  // "http://host:port", no trailing slash
  HttpHeaders defaultHeaders;
  AcceptRule accept = AcceptRule::UpTo499;
  RequestPeer peer = RequestPeer::LocalServer;       // which time-out applies
  std::optional<std::chrono::milliseconds> timeout = std::nullopt;  // none: the peer's
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
 public:
  static std::shared_ptr<HttpClient> create(HttpClientConfig config);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpClientConfig& config() const { return m_config; }
  bool accepts(int status) const;
  std::chrono::milliseconds timeout() const { return m_timeout; }

  void setInterceptor(std::shared_ptr<HttpInterceptor> interceptor) { m_interceptor = std::move(interceptor); }
  void removeInterceptors() { m_interceptor.reset(); }
  const std::shared_ptr<HttpInterceptor>& interceptor() const { return m_interceptor; }

  // Answers the reply when its status is accepted; otherwise, and when no
  // reply came, throws RequestError (after the interceptor saw it).
  QCoro::Task<HttpReply> send(HttpRequest request);

  QCoro::Task<HttpReply> get(std::string path, std::string query = {});
  QCoro::Task<HttpReply> post(std::string path, std::optional<Json> body = std::nullopt, std::string query = {});
  QCoro::Task<HttpReply> put(std::string path, std::optional<Json> body = std::nullopt, std::string query = {});
  QCoro::Task<HttpReply> patch(std::string path, std::optional<Json> body = std::nullopt, std::string query = {});
  QCoro::Task<HttpReply> del(std::string path, std::optional<Json> body = std::nullopt, std::string query = {});

  // The requests' manager, for the test of when it goes.
  QNetworkAccessManager* networkManager() const { return m_network.get(); }

 private:
  explicit HttpClient(HttpClientConfig config);

  HttpClientConfig m_config;
  std::chrono::milliseconds m_timeout;
  std::shared_ptr<HttpInterceptor> m_interceptor;
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace kelth
