/*
 * Turns the server host that comes with each delivery into an HTTP client and posts the display's
 * log lines through it. The host goes through secondaryScreenServerUrl, then
 * secondaryScreenServerClient, which gives null for an unusable host, so callers must test the
 * result. The info and error overloads differ in path and in where host, name and version come
 * from; they all end in send. Each line gets a client of its own and a detached post, and nothing
 * waits for one line before starting the next.
 */
#include "payments/secondary_screen/secondary_screen_log_service.h"

#include <QUrl>

#include "core/detached_task.h"
#include "records/wire/secondary_screen_payment_data.h"

namespace kelth {

std::optional<std::string> secondaryScreenServerUrl(const Endpoint& endpoint, const std::string& serverIp) {
  QUrl url;
  url.setScheme("http");
  // Strict mode refuses a text that is not a host: "a/b" makes the URL invalid instead of spilling
  // into its path.
  url.setHost(QString::fromStdString(endpoint.hostOr(serverIp)), QUrl::StrictMode);
  url.setPort(endpoint.resolve(kLocalServerPort));
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url.toString(QUrl::FullyEncoded).toStdString();
}

std::shared_ptr<HttpClient> secondaryScreenServerClient(const Endpoint& endpoint, const std::string& serverIp,
                                                        HttpHeaders headers) {
  const auto base = secondaryScreenServerUrl(endpoint, serverIp);
  if (!base) return nullptr;
  HttpClientConfig config;
  config.baseUrl = *base;
  config.defaultHeaders = std::move(headers);
  config.accept = AcceptRule::Success2xx;
  config.peer = RequestPeer::LocalServer;
  return HttpClient::create(std::move(config));
}

// For example terminal "POS1", version "2.3" and message "ready" give "T(POS1), V(2.3), Secondary
// Screen: ready"; a missing version shows as "V()".
std::string SecondaryScreenLogService::line(const std::string& terminalName, const std::string& version,
                                            const std::string& message) {
  return "T(" + terminalName + "), V(" + version + "), Secondary Screen: " + message;
}

void SecondaryScreenLogService::info(const std::string& host, const std::string& terminalName,
                                     const std::string& version, std::string message) const {
  send("/api/log/info", host, line(terminalName, version, message));
}

void SecondaryScreenLogService::error(const std::string& host, const std::string& terminalName,
                                      const std::string& version, std::string message) const {
  send("/api/log/error", host, line(terminalName, version, message));
}

void SecondaryScreenLogService::info(const SecondaryScreenPaymentData& data, std::string message) const {
  info(data.serverIp, data.terminalName, data.versionNumber.value_or(""), std::move(message));
}

void SecondaryScreenLogService::error(const SecondaryScreenPaymentData& data, std::string message) const {
  error(data.serverIp, data.terminalName, data.versionNumber.value_or(""), std::move(message));
}

namespace {

// Takes its arguments by value, since the coroutine outlives the call that starts it.
QCoro::Task<> postLine(std::shared_ptr<HttpClient> client, std::string path, std::string text) {
  try {
    // A text that is no valid UTF-8 fails its writing here, and is dropped.
    co_await client->post(std::move(path), Json(std::move(text)));
  } catch (...) {
  }
}

}  // namespace

void SecondaryScreenLogService::send(const char* path, const std::string& host, std::string text) const {
  auto client = secondaryScreenServerClient(m_endpoint, host);
  if (!client) return;
  startDetached(postLine(std::move(client), path, std::move(text)), "display log line");
}

}  // namespace kelth
