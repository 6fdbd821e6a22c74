// The local server's printer service and the printer-role mapping. Every
// accepted printout is kept in the table "printJobs" as
// {route, printerId (null when the key is bare or absent), body}; the
// mapping lives in "printerMapping" (the last list saved).

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Builds a check that stops at the first key that fails, so the order of the keys decides which
// message the client sees. The key names are kept as bare pointers and must outlive the check, as
// string literals do.
BodyCheck hasKeys(std::vector<std::pair<const char*, Json::value_t>> keys) {
  return [keys = std::move(keys)](const Json& body) -> std::string {
    if (!body.is_object()) return "body must be a JSON object";
    for (const auto& [key, kind] : keys) {
      const auto it = body.find(key);
      // The kind must match exactly: a key that is present but null fails just like a missing one.
      if (it == body.end() || it->type() != kind) return std::string(key) + " is missing or of the wrong kind";
    }
    return "";
  };
}

// Asks only whether the key is there, so a bare "printer_id" with no value still counts as naming
// a printer.
bool hasQueryKey(const RouteContext& c, const char* key) {
  for (const auto& [k, v] : c.request.queryItems())
    if (k == key) return true;
  return false;
}

// Validates first and records last, so a refused printout leaves no job behind. The printer key is
// tested before the body is read, which makes its message win when both are wrong.
StandinReply recordJob(const RouteContext& c, const std::string& route, bool namesPrinter, const BodyCheck& check) {
  if (namesPrinter && !hasQueryKey(c, "printer_id")) return StandinReply::text("printer_id is required", 400);
  Json body;
  // An empty check means the route takes no body: the request's content is not parsed, and the job
  // is stored with a null body.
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
  // Read even for routes that do not demand a printer, so one that is sent anyway is still kept
  // with the job.
  const auto printer = c.request.queryValue("printer_id");
  jobs.push_back({{"route", route}, {"printerId", printer ? Json(*printer) : Json()}, {"body", body}});
  return StandinReply::empty(200);
}

// Anything that is not a number prints as $0.00, and 12.5 prints as $12.50. snprintf cuts an
// overlong amount to fit the buffer instead of writing past it.
std::string moneyText(const Json& value) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", value.is_number() ? value.get<double>() : 0.0);
  return text;
}

std::string plainText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Tested ahead of the fallback, which writes fractions, booleans and nested values as JSON text.
  // Null reads as "All", so a report with a null staff prints "Staff: All" as its label and value.
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  return value.is_null() ? std::string("All") : value.dump();
}

// The report's lines as the server prints them: the period and who closed
// out, the sales and the tenders by type.
std::vector<std::pair<std::string, std::string>> closeoutLines(const Json& report) {
  std::vector<std::pair<std::string, std::string>> lines;
  if (!report.is_object()) return lines;
  // A key that is absent adds no line at all, unlike one that is present but null. The order of
  // the calls below is the order of the lines in the picture.
  const auto text = [&](const char* label, const char* key) {
    if (report.contains(key)) lines.emplace_back(label, plainText(report[key]));
  };
  const auto money = [&](const char* label, const char* key) {
    if (report.contains(key)) lines.emplace_back(label, moneyText(report[key]));
  };
  text("From", "start");
  text("To", "end");
  text("Closed out by", "closeoutBy");
  text("Staff", "staff");
  text("Terminal", "terminal");
  text("Orders", "orderCount");
  text("Guests", "guestCount");
  money("Gross sales", "grossSales");
  money("Discounts", "discountAmount");
  money("Net sales", "netSales");
  money("Tax", "taxAmount");
  money("Tips", "tipsAmount");
  money("Total", "totalAmount");
  money("Paid", "paidAmount");
  // The count goes into the label: voidCount 2 with voidAmount 7.5 gives "Voids 2" and "$7.50".
  if (report.contains("voidCount"))
    lines.emplace_back("Voids " + plainText(report["voidCount"]), moneyText(report.value("voidAmount", Json(0.0))));
  // Each tender type gets its own line, such as "Cash x3" with "$45.00". Entries that are not
  // objects are passed over, because value() would throw on them.
  for (const auto& p : report.value("payments", Json::array()))
    if (p.is_object())
      lines.emplace_back(plainText(p.value("paymentType", Json(""))) + " x" + plainText(p.value("count", Json(0))),
                         moneyText(p.value("amount", Json(0.0))));
  return lines;
}

// A receipt-wide picture of the report, one line of label and value each.
// Text needs the GUI side of Qt; a stand-in run without it draws each line
// as a bar of the text's length.
QByteArray closeoutImage(const Json& report) {
  const auto lines = closeoutLines(report);
  // Sizes are in pixels. The height is two margins plus one row per line and one for the title, so
  // ten lines give 24 + 22 * 11 = 266.
  constexpr int kWidth = 286, kLine = 22, kMargin = 12;
  QImage image(kWidth, 2 * kMargin + kLine * int(lines.size() + 1), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the background has to be painted before anything is
  // drawn.
  image.fill(Qt::white);
  QPainter painter(&image);
  // The cast gives null both when there is no application object and when it is a console one, and
  // either case falls back to bars.
  const bool text = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (text) {
    QFont font = painter.font();
    // Set in pixels rather than points so the text fits the 22-pixel rows whatever the screen's
    // resolution.
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
  }
  const QRect title(kMargin, kMargin, kWidth - 2 * kMargin, kLine);
  if (text) painter.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Close Out"));
  else painter.fillRect(title.adjusted(90, 6, -90, -6), Qt::darkGray);
  for (int i = 0; i < int(lines.size()); ++i) {
    // Row 0 belongs to the title, hence i + 1.
    const QRect row(kMargin, kMargin + kLine * (i + 1), kWidth - 2 * kMargin, kLine);
    const QString label = QString::fromStdString(lines[i].first);
    const QString value = QString::fromStdString(lines[i].second);
    if (text) {
      painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, label);
      painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
    } else {
      // Six pixels stand for one character, so "Total" becomes a bar 30 wide. Starting 7 down with
      // a height of 8 centres it in the 22-pixel row; the value's bar is measured back from the
      // right edge.
      painter.fillRect(QRect(row.left(), row.top() + 7, 6 * int(label.size()), 8), Qt::darkGray);
      painter.fillRect(QRect(row.right() - 6 * int(value.size()), row.top() + 7, 6 * int(value.size()), 8), Qt::darkGray);
    }
  }
  // The painter must let go of the image before it is converted and saved.
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The page is reduced to 8-bit grey before encoding, and the buffer writes straight into png.
  image.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
  return png;
}

}  // namespace

KELTH_STANDIN_ROUTES(printer) {
  struct PrintRoute {
    const char* path;
    bool namesPrinter;
    BodyCheck check;  // none: the printout has no body
  };
  // Each row gives the path, whether printer_id is required, and the check its body must pass. A
  // new printout without special handling needs only another row here.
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
    // Captured by value because the table is local to this function and is gone by the time a
    // request arrives.
    routes.add("POST", route, [route, p](const RouteContext& c) {
      return recordJob(c, route, p.namesPrinter, p.check);
    });
  }

  // The server renders the report it is handed as a receipt-wide PNG.
  routes.add("POST", "/api/print/closeout/image", [](const RouteContext& c) {
    // Recording comes first because it also validates: past the status test the body is known to
    // parse and to be an object, so reading it a second time for the picture does not fail. A
    // refusal is passed on unchanged.
    StandinReply check = recordJob(c, "/api/print/closeout/image", false, isObject);
    if (check.status != 200) return check;
    // PNG bytes are not valid JSON text, so they travel as base64 under "data".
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
    // All entries are checked before the table is touched, so one bad entry leaves the earlier
    // mapping whole. The object test comes first because value() throws on other kinds.
    for (const auto& m : body) {
      if (!m.is_object() || !m.value("printerID", Json()).is_string() || !m.value("description", Json()).is_string())
        return StandinReply::text("each mapping needs printerID and description", 400);
    }
    // Replaces the saved list outright; an empty list passes the checks and clears the mapping.
    c.store.table("printerMapping") = body;
    return StandinReply::empty(200);
  });
}
