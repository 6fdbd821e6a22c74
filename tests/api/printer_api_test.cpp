/*
 * Checks the client of the print service: the request behind a printout, what callers get for a
 * reply, what is written to the log, and the two calls that run in the background. An HttpTestBed
 * holds two servers, the print server that takes the printouts and the main server that takes the
 * printer mapping, and several tests also check that the other one stayed untouched. Calls that
 * return a task are run to their end with runTask or outcome. The close-out print and the mapping
 * save return nothing to wait for, so their tests poll the server's record or the log.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "api/back_office_support.h"
#include "records/stored_records.h"
#include "api/printer_api.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::LogCapture;
using testing::outcome;
using testing::runTask;
using testing::waitUntil;
using testing::yesNo;
using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

using testing::discard;

std::shared_ptr<Order> aPrintedOrder() { return fromJsonText<std::shared_ptr<Order>>(R"({"id":"o1","orderNumber":"105"})"); }

// Gives the card fields distinctive values, because the log test searches for these very texts. A
// value changed here has to be changed in that list too, or the search there would pass without
// testing anything.
CcTransactionResponse aTransaction() {
  CcTransactionResponse t;
  t.POSReferenceNumber = "POS-1";
  t.invoiceNumber = "1001";
  t.totalAmount = 21.5;
  t.authCode = "AUTH77";
  t.nameOnCard = "ANN Q CARDHOLDER";
  t.cardNum = "4111111111114242";
  t.expDate = "1229";
  t.signature = "c2lnbmF0dXJl";
  t.status = "Approved";
  return t;
}

// A null id stores settings that have no report printer. That is a different state from a bed on
// which this was not called, where there are no stored settings at all.
void storeReportPrinter(HttpTestBed& bed, const char* id) {
  PosTerminalSetting setting;
  if (id) {
    auto printer = std::make_shared<Printer>();
    printer->id = id;
    setting.printerSetting.reportPrinter = printer;
  }
  StoredRecords(*bed.storage).setPosTerminalSetting(setting);
}

// One printout and the request it must produce. A query item without a value stands for a bare
// key, one with no equals sign.
struct PrintCase {
  std::string name;
  std::function<QCoro::Task<>(const PrinterApi&)> call;
  std::string path;
  QueryItems query;
  std::optional<std::string> body;  // none: no body at all
};

// Calls with a printer argument must use "pr 1", while the reports take "rp 9" from the stored
// settings. The two ids differ so that a mix-up shows, and both hold a space so that the encoding
// is tested as well.
TEST(PrinterApiRoutes, EveryPrintoutReachesThePrintServiceWithoutTerminalHeaders) {
  HttpTestBed bed;
  storeReportPrinter(bed, "rp 9");
  const auto order = aPrintedOrder();
  const auto tx = aTransaction();
  Payout payout;
  payout.id = "p1";
  payout.amount = 5.0;
  PrintOrderSummaryReq summary;
  summary.count = 1;
  ShiftResponse shift = fromJsonText<ShiftResponse>(R"({"attendance":{"id":"a1"}})");
  // The expected bodies pass both times through toLocal() before writing them, so the request
  // carries local time and the test holds in whatever time zone it runs.
  const DateTime from = DateTime::fromFields(2024, 3, 14, 9, 0, 0, 0, 0, true);
  const DateTime to = DateTime::fromFields(2024, 3, 14, 17, 0, 0, 0, 0, true);
  // The records' own text comes from the serializer, while the keys around it are spelled out in
  // the cases. The cases thus fix the wrapper and its key order, not the fields of the records.
  const std::string txJson = toJsonText(std::vector<CcTransactionResponse>{tx});
  const QueryItems printer{{"printer_id", "pr 1"}};
  const QueryItems reportPrinter{{"printer_id", "rp 9"}};

  // Two choices are worth noting. Missing card transactions are sent as an empty list, not left
  // out or sent as null. The flag after the start time of the card report picks the route: true
  // goes to credit/batch, false to credit/summary, with the same body layout.
  const std::vector<PrintCase> cases = {
      {"orderCC", [&](const PrinterApi& p) { return discard(p.orderCC("pr 1", order, true, std::vector{tx})); },
       "/api/printv2/order-cc", printer,
       R"({"order":)" + toJsonText(order) + R"(,"creditCardTransactions":)" + txJson + R"(,"cashDrawer":true})"},
      {"orderCC without transactions",
       [&](const PrinterApi& p) { return discard(p.orderCC("pr 1", order, false, std::nullopt)); },
       "/api/printv2/order-cc", printer,
       R"({"order":)" + toJsonText(order) + R"(,"creditCardTransactions":[],"cashDrawer":false})"},
      {"printOrder", [&](const PrinterApi& p) { return discard(p.printOrder("pr 1", order)); },
       "/api/printv2/order", printer, toJsonText(order)},
      {"printSlip", [&](const PrinterApi& p) { return discard(p.printSlip(order)); }, "/api/printv2/slip", {},
       toJsonText(order)},
      {"openDrawer", [&](const PrinterApi& p) { return discard(p.openDrawer("pr 1")); },
       "/api/printv2/open-drawer", printer, std::nullopt},
      {"card receipt",
       [&](const PrinterApi& p) { return discard(p.printCardCreditCardTransaction("pr 1", tx, true, 20.0, 1.5)); },
       "/api/printv2/credit/transaction", printer,
       R"({"transaction":)" + toJsonText(tx) + R"(,"orderSubtotalAmount":20.0,"orderTaxAmount":1.5,"overridePrint":true})"},
      {"card batch",
       [&](const PrinterApi& p) { return p.printCreditCardTransactionSummary(from, true, "Ann", to, {tx}); },
       "/api/printv2/credit/batch", reportPrinter,
       R"({"To":")" + to.toLocal().toIso() + R"(","From":")" + from.toLocal().toIso() +
           R"(","StaffName":"Ann","Transactions":)" + txJson + "}"},
      {"card summary",
       [&](const PrinterApi& p) { return p.printCreditCardTransactionSummary(from, false, "Ann", to, {}); },
       "/api/printv2/credit/summary", reportPrinter,
       R"({"To":")" + to.toLocal().toIso() + R"(","From":")" + from.toLocal().toIso() +
           R"(","StaffName":"Ann","Transactions":[]})"},
      {"printPayout", [&](const PrinterApi& p) { return p.printPayout(payout, "pr 1"); }, "/api/printv2/payout",
       printer, toJsonText(payout)},
      {"printSummary", [&](const PrinterApi& p) { return p.printSummary(summary, "pr 1"); },
       "/api/printv2/summary", printer, toJsonText(summary)},
      {"printAttendance", [&](const PrinterApi& p) { return p.printAttendance(shift); },
       "/api/printv2/attendance", reportPrinter, toJsonText(shift)},
      {"closeoutImage", [&](const PrinterApi& p) { return discard(p.closeoutImage(Json{{"total", 12.0}})); },
       "/api/print/closeout/image", {}, R"({"total":12.0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.printServer.clearRequests();
    // Emptied for each case, so that the single job found below is the one from this call.
    bed.printServer.store().table("printJobs") = Json::array();
    // The PrinterApi is a temporary, but it lives until the end of this whole expression, and
    // runTask finishes the task within it.
    EXPECT_NO_THROW(runTask(c.call(ApiService(bed.env()).printer())));
    ASSERT_EQ(bed.printServer.requests().size(), 1u);
    const auto& got = bed.printServer.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.queryItems(), c.query);
    EXPECT_EQ(got.headerCount("pos_id"), 0);
    // A case without a body must arrive as empty text. Its content type is left unchecked, as the
    // test below covers just requests that have a body.
    EXPECT_EQ(got.body, c.body.value_or(""));
    if (c.body) {
      // Counted as well as compared, since a header sent twice could still read back as the right
      // value.
      EXPECT_EQ(got.headerCount("content-type"), 1);
      EXPECT_EQ(got.header("content-type"), "application/json");
    }
    // The stand-in took it as a print job.
    const Json& jobs = bed.printServer.store().table("printJobs");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]["route"], c.path);
  }
  // No printout went to the main server in the whole run.
  EXPECT_TRUE(bed.server.drivenRequests().empty());
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// Three different states lead to the same request: no stored settings, settings without a report
// printer, and text that cannot be read as settings. The report is still sent in each, with a
// printer_id key that has no value.
TEST(PrinterApiRoutes, ReportPrinterIsSentBareWhenTheTerminalHasNone) {
  enum Stored { None, WithoutReportPrinter, Unreadable };
  for (const Stored stored : {None, WithoutReportPrinter, Unreadable}) {
    SCOPED_TRACE(stored == None ? "no settings" : stored == Unreadable ? "unreadable settings" : "settings without a report printer");
    HttpTestBed bed;
    if (stored == WithoutReportPrinter) storeReportPrinter(bed, nullptr);
    if (stored == Unreadable) bed.storage->store().putString(LocalStorage::kPosTerminalSetting, R"({"generalSetting":7})");
    const PrinterApi api(bed.env());
    runTask(api.printCreditCardTransactionSummary(DateTime::nowUtc(), false, "Ann", DateTime::nowUtc(), {}));
    runTask(api.printAttendance(ShiftResponse{}));
    ASSERT_EQ(bed.printServer.requests().size(), 2u);
    for (const auto& got : bed.printServer.requests()) {
      // The raw query is just the key. "printer_id=" would be a different request, and the next
      // check keeps the two apart by expecting no value rather than an empty one.
      EXPECT_EQ(got.query, "printer_id");
      EXPECT_EQ(got.queryItems(), (QueryItems{{"printer_id", std::nullopt}}));
    }
  }
}

TEST(PrinterApi, CloseoutImageIsTheDataOfTheReply) {
  HttpTestBed bed;
  const PrinterApi api(bed.env());
  const std::string image = runTask(api.closeoutImage(Json{{"total", 12.0}}));
  // The stand-in renders a PNG of the report it was sent.
  QImage decoded;
  // The returned text is base64. Decoding it to an image that loads as PNG proves that the data
  // arrived whole, which a test for non-empty text would not.
  ASSERT_TRUE(decoded.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(image)), "PNG"));
  EXPECT_GT(decoded.width(), 0);
  EXPECT_EQ(bed.printServer.requests().back().body, R"({"total":12.0})");
  bed.printServer.replyWith("POST", "/api/print/closeout/image", StandinReply::json(Json{{"other", 1}}));
  // A 200 reply without a "data" key gives an empty string and not an exception.
  EXPECT_EQ(runTask(api.closeoutImage(Json::object())), "");
}

// Three operations stand for the three kinds of result: yes or no, no answer, and image text. A
// 204 gives false, a normal end and an empty string; a 404 or 500 throws for all three.
TEST(PrinterApi, ResultRulesByStatus) {
  struct Op {
    const char* name;
    const char* path;
    std::function<std::string(const PrinterApi&)> run;
  };
  const Op ops[] = {
      {"yes/no", "/api/printv2/open-drawer",
       [](const PrinterApi& p) { return outcome<bool>(p.openDrawer("pr1"), yesNo); }},
      {"no answer", "/api/printv2/payout",
       [](const PrinterApi& p) { return outcome(p.printPayout(Payout{}, "pr1")); }},
      {"image", "/api/print/closeout/image",
       [](const PrinterApi& p) {
         // The quotes make an empty image visible as '' in the result.
         return outcome<std::string>(p.closeoutImage(Json::object()), [](const std::string& s) { return "'" + s + "'"; });
       }},
  };
  struct Row {
    int status;
    const char* yesNo;
    const char* noAnswer;
    const char* image;
  };
  const Row rows[] = {
      {200, "true", "done", "'aW1n'"},
      {204, "false", "done", "''"},
      {404, "request error 404", "request error 404", "request error 404"},
      {500, "request error 500", "request error 500", "request error 500"},
  };
  HttpTestBed bed;
  for (const auto& row : rows) {
    for (const auto& op : ops) {
      SCOPED_TRACE(std::string(op.name) + " " + std::to_string(row.status));
      bed.printServer.clearScripts();
      // The error replies carry the same "data" as the 200 one, so a client that ignored the
      // status would be caught returning it.
      bed.printServer.replyWith("POST", op.path,
                                row.status == 204 ? StandinReply::empty(204)
                                                  : StandinReply::json(Json{{"data", "aW1n"}}, row.status));
      // Turning one side into a std::string makes this a comparison of text; two const char* would
      // be compared by address.
      const std::string want = op.path == std::string("/api/printv2/open-drawer") ? row.yesNo
                               : op.path == std::string("/api/printv2/payout")    ? row.noAnswer
                                                                                   : row.image;
      EXPECT_EQ(op.run(PrinterApi(bed.env())), want);
    }
  }
  auto env = std::const_pointer_cast<HttpEnvironment>(bed.env());
  // With nothing listening on the port there is no HTTP reply, and the error then carries status
  // 0. The port is set before the PrinterApi below is made from this environment.
  env->endpoint.printPort = standin::unusedLoopbackPort();
  EXPECT_EQ(outcome<bool>(PrinterApi(env).openDrawer("pr1"), yesNo), "request error 0");
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// Sends the same transaction through the three printouts that carry card data, then searches
// everything logged meanwhile.
TEST(PrinterApi, CardDataOfPrintRequestsNeverReachesTheLog) {
  HttpTestBed bed;
  // Made before the first call, so that the log lines of all three are caught.
  LogCapture log;
  auto tx = aTransaction();
  ASSERT_TRUE(runTask(PrinterApi(bed.env()).orderCC("pr1", aPrintedOrder(), false, std::vector{tx})));
  runTask(PrinterApi(bed.env()).printCreditCardTransactionSummary(DateTime::nowUtc(), true, "Ann",
                                                                  DateTime::nowUtc(), {tx}));
  ASSERT_TRUE(runTask(PrinterApi(bed.env()).printCardCreditCardTransaction("pr1", tx, false, 1.0, 0.1)));
  // The list's text form is logged, masked.
  EXPECT_TRUE(log.contains("kelth.printer: [CcTransactionResponse(POSReferenceNumber: POS-1"));
  // The list holds the full card number and also its first six digits, so a log line that cut the
  // number short after those would fail too. The last four digits are not among the forbidden
  // texts.
  for (const char* secret : {"4111111111114242", "411111", "ANN Q CARDHOLDER", "AUTH77", "1229", "c2lnbmF0dXJl"}) {
    EXPECT_FALSE(log.contains(secret)) << secret;
  }
}

// printCloseOut returns nothing, so its caller learns of no failure; the log line is the one
// trace, and the test waits for it. It covers a print that arrives, one the service refuses with
// 503 and one that finds no service.
TEST(PrinterApi, CloseOutPrintOutlivesItsCallerAndLogsItsFailure) {
  HttpTestBed bed;
  LogCapture log;
  PrinterApi(bed.env()).printCloseOut(Json{{"sales", 10.0}});  // the object is gone at once
  ASSERT_TRUE(waitUntil([&] { return bed.printServer.requestsTo("POST", "/api/print/closeout").size() == 1; }));
  EXPECT_EQ(bed.printServer.requests()[0].body, R"({"sales":10.0})");
  EXPECT_EQ(bed.printServer.requests()[0].headerCount("pos_id"), 0);

  bed.printServer.replyWith("POST", "/api/print/closeout", StandinReply::text("Printer offline", 503));
  PrinterApi(bed.env()).printCloseOut(Json::object());
  ASSERT_TRUE(waitUntil([&] { return log.contains("kelth.task: close-out print failed: HTTP 503"); }));
  auto env = std::const_pointer_cast<HttpEnvironment>(bed.env());
  env->endpoint.printPort = standin::unusedLoopbackPort();
  PrinterApi(env).printCloseOut(Json::object());
  // Without a reply there is no status to show, so the line ends in the network error and not in
  // "HTTP" with a number.
  ASSERT_TRUE(waitUntil([&] { return log.contains("kelth.task: close-out print failed: Connection refused"); }));
  // That something did not happen cannot be waited for, so this leaves a short time in which a
  // late report or log request could still arrive before the two checks.
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  EXPECT_TRUE(bed.server.requestsTo("POST", "/api/log/error").empty());
}

// The runner is set before the packer and the report printer, yet the list comes out as sales,
// report, packer, runner: the order is fixed by role, not by when a printer was set. Roles without
// a printer get no entry.
TEST(PrinterApi, MappingListHasOneEntryPerConfiguredRoleInRoleOrder) {
  const auto printer = [](const char* id) {
    auto p = std::make_shared<Printer>();
    p->id = id;
    return p;
  };
  PosTerminalPrinterSetting setting;
  setting.salesPrinter = printer("s1");
  EXPECT_EQ(toJsonText(printerMappingsOf(setting)), R"([{"printerID":"s1","description":"Sales printer"}])");
  setting.runnerPrinter = printer("r1");
  setting.packerPrinter = printer("k1");
  setting.reportPrinter = printer("p1");
  EXPECT_EQ(toJsonText(printerMappingsOf(setting)),
            R"([{"printerID":"s1","description":"Sales printer"},{"printerID":"p1","description":"Report printer"},)"
            R"({"printerID":"k1","description":"Packer printer"},{"printerID":"r1","description":"Runner printer"}])");
  EXPECT_TRUE(printerMappingsOf(PosTerminalPrinterSetting{}).empty());
}

// Unlike the printouts, the mapping goes to the main server and carries the terminal id. The save
// runs in the background, so the test waits until the request has been recorded before it reads
// it.
TEST(PrinterApi, MappingSaveGoesToTheLocalServerWithOnlyTheTerminalId) {
  HttpTestBed bed;
  LogCapture log;
  ApiService(bed.env()).printer().savePrintersMapping({{"s1", "Sales printer"}});
  ASSERT_TRUE(waitUntil([&] { return bed.server.requestsTo("PUT", "/v2/printer/mapping").size() == 1; }));
  const auto got = bed.server.drivenRequests()[0];
  EXPECT_EQ(got.body, R"([{"printerID":"s1","description":"Sales printer"}])");
  EXPECT_EQ(got.headerCount("pos_id"), 1);
  EXPECT_EQ(got.header("pos_id"), "till-7");
  EXPECT_EQ(got.header("content-type"), "application/json");
  // The body is stored as received, so the table must equal the list that was sent, with nothing
  // wrapped around it.
  EXPECT_EQ(bed.server.store().table("printerMapping"), Json::parse(got.body));
  EXPECT_TRUE(bed.printServer.requests().empty());

  bed.server.replyWith("PUT", "/v2/printer/mapping", StandinReply::text("no", 404));
  // An empty mapping is sent like another: the 404 in the log line below can come from no other
  // source than a request that was made.
  PrinterApi(bed.env()).savePrintersMapping({});
  ASSERT_TRUE(waitUntil([&] { return log.contains("kelth.task: printer mapping save failed: HTTP 404"); }));
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  EXPECT_TRUE(bed.server.requestsTo("POST", "/api/log/error").empty());
}

}  // namespace
}  // namespace kelth
