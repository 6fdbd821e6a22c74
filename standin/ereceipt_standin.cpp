/*
 * Scripts a LocalServer to answer the receipt-code and notification POSTs with small JSON replies,
 * then reads its request log back as JSON bodies. The constructor registers the routes, so they
 * are in place before start listens.
 */
#include "standin/ereceipt_standin.h"

namespace kelth::standin {

namespace {
constexpr const char* kCodeRoute = "/api/Receipt/code";
constexpr const char* kTestCodeRoute = "/receipt/api/Receipt/code";
constexpr const char* kText = "/notification/sms/txtMessage";
constexpr const char* kEmail = "/notification/email/simple";
}  // namespace

EReceiptStandin::EReceiptStandin() {
  // The handler shares the string itself, so a later setCode, which assigns through the pointer,
  // changes the next answer.
  auto code = m_code;
  m_server.routes().add("POST", kCodeRoute, [code](const RouteContext&) {
    return StandinReply::json({{"code", *code}});
  });
  // The URL is built per request, because the port in it is known only after start.
  m_server.routes().add("POST", kTestCodeRoute, [this](const RouteContext&) {
    return StandinReply::json({{"previewURL", previewUrl()}});
  });
  for (const char* path : {kText, kEmail})
    m_server.routes().add("POST", path, [](const RouteContext&) { return StandinReply::json({{"success", true}}); });
}

quint16 EReceiptStandin::start(quint16 port) { return m_server.start(port); }

void EReceiptStandin::failCodeWith(int status) {
  // These sticky replies win over the routes added in the constructor.
  for (const char* path : {kCodeRoute, kTestCodeRoute})
    m_server.replyWith("POST", path, StandinReply::text("no receipt", status));
}

std::vector<Json> EReceiptStandin::bodiesOf(const std::string& path) const {
  std::vector<Json> out;
  for (const auto& r : m_server.requestsTo("POST", path)) {
    try {
      out.push_back(r.json());
    } catch (const Json::exception&) {
      // A body that does not parse is kept as a JSON string, so no request goes missing from the
      // result.
      out.push_back(Json(r.body));
    }
  }
  return out;
}

std::vector<Json> EReceiptStandin::codeRequests() const {
  // Production-route bodies come first, then test-route ones, each group in arrival order.
  auto out = bodiesOf(kCodeRoute);
  for (auto& body : bodiesOf(kTestCodeRoute)) out.push_back(std::move(body));
  return out;
}

std::vector<Json> EReceiptStandin::textMessages() const { return bodiesOf(kText); }
std::vector<Json> EReceiptStandin::emails() const { return bodiesOf(kEmail); }

}  // namespace kelth::standin
