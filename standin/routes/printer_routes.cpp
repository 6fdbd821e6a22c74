// The local server's printer service and the printer-role mapping. Every
// accepted printout is kept in the table "printJobs" as
// {route, printerId (null when the key is bare or absent), body}; the
// mapping lives in "printerMapping" (the last list saved).

#include <QBuffer>
#include <QImage>

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>

#include "standin/route_table.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// What a printout's body must hold; an empty text when it does.
using BodyCheck = std::function<std::string(const Json&)>;

std::string isObject(const Json& body) { return body.is_object() ? "" : "body must be a JSON object"; }

std::string isOrder(const Json& body) {
  return body.is_object() && body.contains("id") ? "" : "body must be an order";
}

BodyCheck hasKeys(std::vector<std::pair<const char*, Json::value_t>> keys) {
  return [keys = std::move(keys)](const Json& body) -> std::string {
    if (!body.is_object()) return "body must be a JSON object";
    for (const auto& [key, kind] : keys) {
      const auto it = body.find(key);
      if (it == body.end() || it->type() != kind) return std::string(key) + " is missing or of the wrong kind";
    }
    return "";
  };
}

bool hasQueryKey(const RouteContext& c, const char* key) {
  for (const auto& [k, v] : c.request.queryItems())
    if (k == key) return true;
  return false;
}

StandinReply recordJob(const RouteContext& c, const std::string& route, bool namesPrinter, const BodyCheck& check) {
  if (namesPrinter && !hasQueryKey(c, "printer_id")) return StandinReply::text("printer_id is required", 400);
  Json body;
  if (check) {
    try {
      body = c.request.json();
    } catch (const Json::exception&) {
      return StandinReply::text("body is not JSON", 400);
    }
    const std::string problem = check(body);
    if (!problem.empty()) return StandinReply::text(problem, 400);
  }
  Json& jobs = c.store.table("printJobs");
  if (!jobs.is_array()) jobs = Json::array();
  const auto printer = c.request.queryValue("printer_id");
  jobs.push_back({{"route", route}, {"printerId", printer ? Json(*printer) : Json()}, {"body", body}});
  return StandinReply::empty(200);
}

QByteArray closeoutImage(const Json& report) {
  const int rows = report.is_object() ? int(report.size()) : 1;
  QImage image(286, 40 + 24 * rows, QImage::Format_Grayscale8);
  image.fill(255);
  for (int r = 0; r < rows; ++r) {
    const int width = 120 + (r * 53) % 130;
    for (int y = 24 + 24 * r; y < 36 + 24 * r; ++y)
      for (int x = 16; x < 16 + width; ++x) image.setPixel(x, y, qRgb(90, 90, 90));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

KELTH_STANDIN_ROUTES(printer) {
  struct PrintRoute {
    const char* path;
    bool namesPrinter;
    BodyCheck check;  // none: the printout has no body
  };
  const PrintRoute printouts[] = {
      {"/api/printv2/order-cc", true,
       hasKeys({{"order", Json::value_t::object},
                {"creditCardTransactions", Json::value_t::array},
                {"cashDrawer", Json::value_t::boolean}})},
      {"/api/printv2/order", true, isOrder},
      {"/api/printv2/slip", false, isOrder},
      {"/api/printv2/open-drawer", true, nullptr},
      {"/api/printv2/credit/transaction", true,
       hasKeys({{"transaction", Json::value_t::object}, {"overridePrint", Json::value_t::boolean}})},
      {"/api/printv2/credit/batch", true,
       hasKeys({{"To", Json::value_t::string}, {"From", Json::value_t::string},
                {"Transactions", Json::value_t::array}})},
      {"/api/printv2/credit/summary", true,
       hasKeys({{"To", Json::value_t::string}, {"From", Json::value_t::string},
                {"Transactions", Json::value_t::array}})},
      {"/api/printv2/payout", true, isObject},
      {"/api/printv2/summary", true, hasKeys({{"details", Json::value_t::array}})},
      {"/api/printv2/attendance", true, isObject},
      {"/api/print/closeout", false, isObject},
  };
  for (const auto& p : printouts) {
    const std::string route = p.path;
    routes.add("POST", route, [route, p](const RouteContext& c) {
      return recordJob(c, route, p.namesPrinter, p.check);
    });
  }

  // The server renders the report; the stand-in draws a small receipt-like
  // PNG, one grey bar per member of the report, so a page shows a real image.
  routes.add("POST", "/api/print/closeout/image", [](const RouteContext& c) {
    StandinReply check = recordJob(c, "/api/print/closeout/image", false, isObject);
    if (check.status != 200) return check;
    return StandinReply::json({{"data", closeoutImage(c.request.json()).toBase64().toStdString()}});
  });

  routes.add("PUT", "/v2/printer/mapping", [](const RouteContext& c) {
    Json body;
    try {
      body = c.request.json();
    } catch (const Json::exception&) {
      return StandinReply::text("body is not JSON", 400);
    }
    if (!body.is_array()) return StandinReply::text("body must be a list", 400);
    for (const auto& m : body) {
      if (!m.is_object() || !m.value("printerID", Json()).is_string() || !m.value("description", Json()).is_string())
        return StandinReply::text("each mapping needs printerID and description", 400);
    }
    c.store.table("printerMapping") = body;
    return StandinReply::empty(200);
  });
}
