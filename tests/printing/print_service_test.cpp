#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "printing/print_fixture.h"
#include "printing/print_utils.h"
#include "records/wire/batch_summary.h"
#include "standin/local_server.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

using testing::PrintBed;

PrinterPtr printerWithId(const std::string& id) {
  auto p = std::make_shared<Printer>();
  p->id = id;
  return p;
}

// A null name leaves that printer unset, but the settings record itself is still stored. This lets
// a test tell "settings without printers" from "no settings at all".
void storeSalesAndReportPrinters(LocalStorage& storage, const char* sales, const char* report) {
  PosTerminalSetting setting;
  if (sales) setting.printerSetting.salesPrinter = printerWithId(sales);
  if (report) setting.printerSetting.reportPrinter = printerWithId(report);
  StoredRecords(storage).setPosTerminalSetting(setting);
}

// One row of the mode table: the stored settings and the one place the order has to reach.
// printerId is compared only for the server road and is null in the other rows.
struct RouteCase {
  const char* name;
  const char* mode;
  const char* printerType;  // none: not stored
  const char* deviceBrand;
  bool terminalSettings;  // a sales printer "p-sales" stored
  enum Road { nothing, server, kiosk, handheld } road;
  const char* printerId;  // of the server road
};

// Each row gets a fresh bed, so no setting or job carries over. The rows that reach no printer
// matter as much as the others: they must count one print and report no error.
TEST(PrintDispatch, OrderPrintTakesTheRoadOfItsModeAndAlwaysCountsThePrint) {
  const RouteCase cases[] = {
      {"kiosk", "kiosk", nullptr, "", true, RouteCase::kiosk, nullptr},
      {"pax handheld", "handpos", "localPrinter", "pax", false, RouteCase::nothing, nullptr},
      {"clover handheld", "handpos", "localPrinter", "clover", false, RouteCase::nothing, nullptr},
      {"handheld of no make", "handpos", nullptr, "", false, RouteCase::nothing, nullptr},
      {"other make", "handpos", "localPrinter", "acme", false, RouteCase::nothing, nullptr},
      {"sunmi handheld", "handpos", "localPrinter", "sunmi", false, RouteCase::handheld, nullptr},
      {"handheld on the ip printer", "handpos", "ipPrinter", "sunmi", true, RouteCase::server, "p-fallback"},
      {"pos with a sales printer", "pos", nullptr, "", true, RouteCase::server, "p-sales"},
      {"pos without terminal settings", "pos", nullptr, "", false, RouteCase::server, "p-fallback"},
      {"tablet", "tablet_order", nullptr, "", true, RouteCase::server, "p-fallback"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintBed p;
    auto& storage = *p.bed.storage;
    storage.setPosMode(c.mode);
    if (c.printerType) storage.setPrinterType(c.printerType);
    storage.setDeviceBrand(c.deviceBrand);
    // Stored in every row, so a row expecting "p-sales" proves that the sales printer wins over
    // the stored id, and the tablet row proves that it is passed over there even though it is set.
    storage.setPrinterId("p-fallback");
    storage.setPrinterName("Kiosk Printer");
    if (c.terminalSettings) storeSalesAndReportPrinters(storage, "p-sales", "p-report");
    const auto order = p.storedOrder();

    testing::runTask(p.print->printOrder(order, true));
    if (c.road == RouteCase::kiosk) {
      // The page can reach the queue after the task is done, so it is awaited before the counts
      // are compared.
      ASSERT_TRUE(testing::waitUntil([&] { return !p.queue->jobs.empty(); }));
    }
    // Gives a stray job time to show up; without it the checks for empty lists could pass too
    // early.
    PrintBed::settle();

    EXPECT_EQ(p.printCount(order->id), 1);
    EXPECT_EQ(p.bed.reporter->reports(), 0u);
    const auto jobs = p.jobs();
    if (c.road == RouteCase::server) {
      ASSERT_EQ(jobs.size(), 1u);
      EXPECT_EQ(jobs[0]["route"], "/api/printv2/order-cc");
      EXPECT_EQ(jobs[0]["printerId"], c.printerId);
      EXPECT_EQ(jobs[0]["body"]["cashDrawer"], true);
      EXPECT_EQ(jobs[0]["body"]["creditCardTransactions"], Json::array());
      EXPECT_EQ(jobs[0]["body"]["order"]["id"], order->id);
    } else {
      EXPECT_TRUE(jobs.empty());
    }
    EXPECT_EQ(p.queue->jobs.size(), c.road == RouteCase::kiosk ? 1u : 0u);
    EXPECT_EQ(p.handheld.size(), c.road == RouteCase::handheld ? 1u : 0u);
    if (c.road == RouteCase::handheld) {
      EXPECT_EQ(p.handheld[0].kind, HandheldPrint::Kind::salesReceipt);
      // This test stores no paper size itself; the handheld print is expected to leave this one in
      // the storage.
      EXPECT_EQ(storage.receiptPaperSize(), "sunmiHandPos");
    }
  }
}

TEST(PrintDispatch, OrdersLeaveInLocalTimeWithoutAZone) {
  PrintBed p;
  p.bed.storage->setPosMode("tablet_order");
  auto order = p.storedOrder();
  // Set as UTC after the order was stored, so the conversion has to happen on the way out. The
  // cleared due time covers the empty value.
  order->created = DateTime::fromFields(2026, 12, 15, 14, 5, 0, 0, 0, /*utc=*/true);
  order->timeDue.reset();
  testing::runTask(p.print->printOrder(order));
  p.print->printOrderToServer(order);
  // printOrderToServer is not run as a task here, so both jobs are awaited together and may come
  // in either order.
  ASSERT_TRUE(testing::waitUntil([&] { return p.jobs().size() == 2; }));
  for (const auto& job : p.jobs()) {
    // The two routes differ in shape: one body is the order itself, the other wraps it under
    // "order" beside further fields.
    const Json& sent = job["route"] == "/api/printv2/order" ? job["body"] : job["body"]["order"];
    const auto created = DateTime::parseIso(sent["created"].get<std::string>());
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->isUtc()) << sent["created"];
    // Only the notation may change, not the instant. Comparing microseconds catches a zone mark
    // that was dropped without moving the clock time.
    EXPECT_EQ(created->microsSinceEpoch(), order->created->microsSinceEpoch());
    // Adelaide in December: 14:05 UTC is 00:35 the next day.
    EXPECT_EQ(created->hour(), 0);
    // The offset of ten and a half hours makes the minutes count too: 14:05 plus 10:30 is 24:35,
    // so a shift by whole hours would fail here.
    EXPECT_EQ(created->minute(), 35);
    EXPECT_TRUE(sent["timeDue"].is_null());
  }
  // The holder's order is left as it was.
  EXPECT_TRUE(order->created->isUtc());
}

// Covers the jobs other than order prints: first the modes that must send nothing, then the
// printer each job picks, and last the empty summaries.
TEST(PrintDispatch, DrawerCardAndSummaryJobsFollowTheModeTable) {
  CcTransactionResponse late;
  late.POSReferenceNumber = "cc-late";
  late.transactionTime = DateTime::fromFields(2026, 12, 15, 18, 0);
  CcTransactionResponse early;
  early.POSReferenceNumber = "cc-early";
  early.transactionTime = DateTime::fromFields(2026, 12, 15, 9, 0);
  // The later transaction stands in the first group, so the expected early, late order can come
  // only from sorting across the groups, not from joining them as they stand.
  const auto summary = [&] {
    BatchSummaryDetail visa;
    visa.transactions = {late};
    BatchSummaryDetail amex;
    amex.transactions = {early};
    return std::vector<BatchSummaryDetail>{visa, amex};
  };
  const DateTime from = DateTime::fromFields(2026, 12, 15, 0, 0);
  const DateTime to = DateTime::fromFields(2026, 12, 16, 0, 0);

  for (const char* mode : {"kiosk", "handpos"}) {
    SCOPED_TRACE(mode);
    PrintBed p;
    p.bed.storage->setPosMode(mode);
    // Even with the IP printer chosen, which sends a handheld's order prints to the server, these
    // three jobs must stay away from it.
    p.bed.storage->setPrinterType("ipPrinter");
    p.print->openCashDrawer();
    p.print->printCreditCardTransaction(late);
    p.print->printCreditCardTransactionSummary(summary(), from, true, "Mia", to);
    PrintBed::settle();
    EXPECT_TRUE(p.jobs().empty());
  }

  // No mode is stored in this bed, so these checks also fix what the default mode does.
  PrintBed p;
  storeSalesAndReportPrinters(*p.bed.storage, "p-sales", "p-report");
  p.bed.storage->setPrinterId("p-fallback");
  p.print->openCashDrawer();
  p.print->printCreditCardTransaction(late, true, 52.5, 4.13);
  p.print->printCreditCardTransactionSummary(summary(), from, true, "Mia", to);
  ASSERT_TRUE(testing::waitUntil([&] { return p.jobs().size() == 3; }));
  // The three jobs may arrive in any order, so they are looked up by route instead of by position.
  std::map<std::string, Json> byRoute;
  for (const auto& job : p.jobs()) byRoute[job["route"].get<std::string>()] = job;
  EXPECT_EQ(byRoute["/api/printv2/open-drawer"]["printerId"], "p-sales");
  const Json card = byRoute["/api/printv2/credit/transaction"];
  EXPECT_EQ(card["printerId"], "p-sales");
  EXPECT_EQ(card["body"]["overridePrint"], true);
  EXPECT_EQ(card["body"]["orderSubtotalAmount"], 52.5);
  EXPECT_EQ(card["body"]["orderTaxAmount"], 4.13);
  const Json batch = byRoute["/api/printv2/credit/batch"];
  // The summary goes to the report printer while the drawer and the card slip go to the sales
  // printer.
  EXPECT_EQ(batch["printerId"], "p-report");
  ASSERT_EQ(batch["body"]["Transactions"].size(), 2u);
  EXPECT_EQ(batch["body"]["Transactions"][0]["POSReferenceNumber"], "cc-early");
  EXPECT_EQ(batch["body"]["Transactions"][1]["POSReferenceNumber"], "cc-late");

  // Groups that hold nothing still send a summary; no groups send nothing.
  p.print->printCreditCardTransactionSummary({BatchSummaryDetail{}}, from, false, "Mia", to);
  // This call comes second, so a job wrongly sent for it would be a fifth one. That is why the
  // count is checked again after settling.
  p.print->printCreditCardTransactionSummary({}, from, false, "Mia", to);
  ASSERT_TRUE(testing::waitUntil([&] { return p.jobs().size() == 4; }));
  PrintBed::settle();
  ASSERT_EQ(p.jobs().size(), 4u);
  // The flag passed as false picks the summary route; the calls with true above and in the next
  // test go to the batch route, even with an empty group.
  EXPECT_EQ(p.jobs()[3]["route"], "/api/printv2/credit/summary");
  EXPECT_EQ(p.jobs()[3]["body"]["Transactions"], Json::array());
}

TEST(PrintDispatch, PosWithoutPrintersSendsTheStoredOrEmptyPrinterId) {
  PrintBed p;
  // Stores terminal settings that name neither printer, and no printer id is stored to fall back
  // on.
  storeSalesAndReportPrinters(*p.bed.storage, nullptr, nullptr);
  p.print->openCashDrawer();
  p.print->printCreditCardTransactionSummary({BatchSummaryDetail{}}, DateTime::nowLocal(), true, "Mia",
                                             DateTime::nowLocal());
  ASSERT_TRUE(testing::waitUntil([&] { return p.jobs().size() == 2; }));
  for (const auto& job : p.jobs()) {
    if (job["route"] == "/api/printv2/open-drawer") {
      EXPECT_EQ(job["printerId"], "");
    } else {
      // No report printer: no fallback, the key goes bare.
      EXPECT_EQ(job["route"], "/api/printv2/credit/batch");
      EXPECT_TRUE(job["printerId"].is_null());
    }
  }
}

// Holds in all three modes: the transactions are read once from the main server, and the print
// server sees no request of any kind.
TEST(PrintDispatch, CardOrderFetchesItsTransactionsAndPrintsNothing) {
  for (const char* mode : {"pos", "kiosk", "handpos"}) {
    SCOPED_TRACE(mode);
    PrintBed p;
    p.bed.storage->setPosMode(mode);
    p.print->printCardOrder();
    ASSERT_TRUE(testing::waitUntil(
        [&] { return p.bed.server.requestsTo("GET", "/api/creditcard/transactions/card-order").size() == 1; }));
    PrintBed::settle();
    EXPECT_TRUE(p.jobs().empty());
    EXPECT_TRUE(p.bed.printServer.requests().empty());
  }
}

TEST(PrintDispatch, AFailedPrintEndsOnlyThatJobWithOneLogLine) {
  // arrange runs on the fresh bed before the print, so it may script a reply or replace the whole
  // service.
  struct Failure {
    const char* name;
    std::function<void(PrintBed&)> arrange;
  };
  const Failure failures[] = {
      {"refused with 400", [](PrintBed& p) {
         p.bed.printServer.replyWith("POST", "/api/printv2/order-cc", standin::StandinReply::text("no paper", 400));
       }},
      {"server error", [](PrintBed& p) {
         p.bed.printServer.replyWith("POST", "/api/printv2/order-cc", standin::StandinReply::text("jam", 500));
       }},
      {"print service down", [](PrintBed& p) {
         auto env = std::const_pointer_cast<HttpEnvironment>(p.bed.env());
         // Nothing listens on this port, so the connection itself fails and no reply is involved.
         // The service is then built anew on the changed environment.
         env->endpoint.printPort = standin::unusedLoopbackPort();
         PrintServiceDeps deps;
         deps.env = env;
         deps.store = p.store;
         deps.lookup = p.lookup;
         p.print = std::make_unique<PrintService>(std::move(deps));
       }},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    PrintBed p;
    f.arrange(p);
    // Has to exist before the print starts, or the line could be logged unseen.
    testing::LogCapture log;
    const auto order = p.storedOrder();
    testing::runTask(p.print->printOrder(order));
    // The log line is the one sign that all three failures share; with the service down there is
    // no request to wait for.
    ASSERT_TRUE(testing::waitUntil([&] { return log.contains("order print failed"); }));
    PrintBed::settle();
    // A print counts once it was tried, even if the server refused it.
    EXPECT_EQ(p.printCount(order->id), 1);
    EXPECT_EQ(p.bed.reporter->reports(), 0u);
    // A refused request is not listed as a job, though the server did receive it, as the last
    // check shows.
    EXPECT_TRUE(p.jobs().empty());
    std::size_t lines = 0;
    // Adds one for each matching line, since the comparison gives a bool.
    for (const auto& line : testing::LogCapture::lines()) lines += line.find("order print failed") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // One request and no more: neither the 400 nor the 500 is tried again.
    EXPECT_EQ(p.bed.printServer.requestsTo("POST", "/api/printv2/order-cc").size(),
              std::string(f.name) == "print service down" ? 0u : 1u);
  }
}

// The opposite of a failed server print: drawing goes wrong before anything is sent, so the error
// reaches the caller and the print count stays at zero.
TEST(PrintDispatch, AHandheldReceiptThatCannotBeDrawnIsNotCounted) {
  PrintBed p;
  p.bed.storage->setPosMode("handpos");
  p.bed.storage->setDeviceBrand("sunmi");
  // Without a branch the receipt cannot be drawn, which is what makes the print throw.
  StoredRecords(*p.bed.storage).setBranch(std::nullopt);
  const auto order = p.storedOrder();
  EXPECT_THROW(testing::runTask(p.print->printOrder(order)), HandheldReceiptError);
  PrintBed::settle();
  EXPECT_EQ(p.printCount(order->id), 0);
  EXPECT_TRUE(p.handheld.empty());
}

}  // namespace
}  // namespace kelth
