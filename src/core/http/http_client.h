#pragma once

// One configured HTTP client: base URL, default headers, which statuses
// complete a request as a reply, and an optional failure interceptor. Every
// request runs on the caller's (UI) thread; several may be in flight at once.
// No time-outs are set.

#include <QCoroTask>

#include <memory>
#include <string>

#include "core/http/http_reply.h"
#include "core/http/request_error.h"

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
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
 public:
  static std::shared_ptr<HttpClient> create(HttpClientConfig config);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpClientConfig& config() const { return m_config; }
  bool accepts(int status) const;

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
  std::shared_ptr<HttpInterceptor> m_interceptor;
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace kelth
