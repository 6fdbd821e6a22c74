/*
 * Sends the order to the local server's printer service as one POST, with the printer id in the
 * query and the order in the body. printOrder starts post and returns at once, while a caller who
 * wants to wait can await post directly. Failures of the request end inside post.
 */
#include "payments/secondary_screen/secondary_screen_print_service.h"

#include <QUrl>

#include "core/detached_task.h"
#include "core/http/http_client.h"
#include "core/record.h"
#include "records/order/order.h"

namespace kelth {

std::optional<std::string> SecondaryScreenPrintService::baseUrl(const std::string& serverHost) const {
  QUrl url;
  url.setScheme("http");
  // A text that is not a host leaves the URL invalid, which the test below turns into "no URL".
  url.setHost(QString::fromStdString(m_endpoint.hostOr(serverHost)), QUrl::StrictMode);
  url.setPort(m_endpoint.resolve(kPrintServerPort));
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void SecondaryScreenPrintService::printOrder(const std::string& serverHost, const std::string& printerId,
                                             const Order& order) const {
  if (printerId.empty()) return;
  // The order is copied because the post may still run after the caller's order is gone.
  startDetached(post(serverHost, printerId, std::make_shared<const Order>(order)), "display print request");
}

QCoro::Task<> SecondaryScreenPrintService::post(std::string serverHost, std::string printerId,
                                                std::shared_ptr<const Order> order) const {
  // Checked again since post can be called directly, even with a null order.
  if (printerId.empty() || !order) co_return;
  const auto base = baseUrl(serverHost);
  if (!base) co_return;
  // A client of its own: no terminal header, no failure reporting.
  HttpClientConfig config;
  config.baseUrl = *base;
  config.accept = AcceptRule::Success2xx;
  config.peer = RequestPeer::LocalServer;
  auto client = HttpClient::create(std::move(config));
  // The id is a value only: every delimiter in it stays encoded.
  const std::string query =
      "printer_id=" + QUrl::toPercentEncoding(QString::fromStdString(printerId)).toStdString();
  Json body = Json::object();
  body["order"] = toJson(*order);
  try {
    co_await client->post(kPath, std::move(body), query);
  } catch (...) {
    // The guest is not told, and nothing is logged.
  }
}

}  // namespace kelth
