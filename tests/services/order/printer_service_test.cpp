/*
 * Runs PrinterService against a local print server and checks the route, printer id and body of
 * what it receives. An awaited call is run to its end through runTask, after which the server's
 * printJobs table holds the job; the table is emptied before each counted call. Further tests fix
 * how a reply becomes true, false or an exception, and that a skipped print sends nothing.
 */
#include <gtest/gtest.h>

#include "api/back_office_support.h"
#include "records/order/order.h"
#include "records/wire/cc_transaction_response.h"
#include "services/order/printer_service.h"

namespace kelth {
namespace {

using testing::HttpTestBed;
using testing::LogCapture;
using testing::runTask;
using testing::waitUntil;

// The call takes the service as an argument, so the table of cases can be written before the
// service is built.
struct FaceCase {
  std::string name;
  std::function<QCoro::Task<>(const PrinterService&)> call;
  std::string route;
  Json printerId;  // null: none sent
  Json body;
};

using testing::discard;

TEST(PrinterService, EveryFaceReachesItsPrintRouteWithItsBody) {
  HttpTestBed bed;
  const auto order = fromJsonText<std::shared_ptr<Order>>(R"({"id":"o1","orderNumber":"105"})");
  CcTransactionResponse tx;
  tx.POSReferenceNumber = "POS-1";
  tx.totalAmount = 21.5;
  // The expected bodies put these times through toLocal as well, so the comparison holds in
  // whatever time zone the test runs.
  const DateTime from = DateTime::fromFields(2024, 3, 14, 9, 0, 0, 0, 0, true);
  const DateTime to = DateTime::fromFields(2024, 3, 14, 17, 0, 0, 0, 0, true);
  const Json txList = toJson(std::vector<CcTransactionResponse>{tx});

  // Absent transactions go out as an empty array, not as null. The two summary calls differ only
  // in the flag after the start time: true picks the batch route, false the summary route, with
  // the same body.
  const std::vector<FaceCase> cases = {
      {"toServer", [&](const PrinterService& p) { return discard(p.toServer(true, std::nullopt, order, "pr1")); },
       "/api/printv2/order-cc", "pr1",
       Json{{"order", toJson(order)}, {"creditCardTransactions", Json::array()}, {"cashDrawer", true}}},
      {"printOrder", [&](const PrinterService& p) { return discard(p.printOrder(order, "pr1")); },
       "/api/printv2/order", "pr1", toJson(order)},
      {"printSlip", [&](const PrinterService& p) { return discard(p.printSlip(order)); }, "/api/printv2/slip",
       Json(), toJson(order)},
      {"openCashDrawerToServer", [&](const PrinterService& p) { return discard(p.openCashDrawerToServer("pr1")); },
       "/api/printv2/open-drawer", "pr1", Json()},
      {"printCardCreditCardTransaction",
       [&](const PrinterService& p) { return discard(p.printCardCreditCardTransaction(false, "pr1", tx, 20.0, 1.5)); },
       "/api/printv2/credit/transaction", "pr1",
       Json{{"transaction", toJson(tx)}, {"orderSubtotalAmount", 20.0}, {"orderTaxAmount", 1.5},
            {"overridePrint", false}}},
      {"printCreditCardTransactionSummary (batch)",
       [&](const PrinterService& p) { return p.printCreditCardTransactionSummary(from, true, "Ann", to, {tx}); },
       "/api/printv2/credit/batch", Json(),
       Json{{"To", to.toLocal().toIso()}, {"From", from.toLocal().toIso()}, {"StaffName", "Ann"},
            {"Transactions", txList}}},
      {"printCreditCardTransactionSummary",
       [&](const PrinterService& p) { return p.printCreditCardTransactionSummary(from, false, "Ann", to, {tx}); },
       "/api/printv2/credit/summary", Json(),
       Json{{"To", to.toLocal().toIso()}, {"From", from.toLocal().toIso()}, {"StaffName", "Ann"},
            {"Transactions", txList}}},
  };
  const PrinterService printer(bed.env());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the second face would find two jobs, and jobs[0] would still be the first
    // face's.
    bed.printServer.store().table("printJobs") = Json::array();
    EXPECT_NO_THROW(runTask(c.call(printer)));
    const Json& jobs = bed.printServer.store().table("printJobs");
    // An assertion rather than an expectation, because the next lines index the first job.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]["route"], c.route);
    EXPECT_EQ(jobs[0]["printerId"], c.printerId);
    EXPECT_EQ(jobs[0]["body"], c.body);
  }

  bed.printServer.store().table("printJobs") = Json::array();
  // This call returns no task to run, so the job has to be waited for.
  printer.printCloseOut(Json{{"total", 12.0}});
  ASSERT_TRUE(waitUntil([&] { return bed.printServer.store().table("printJobs").size() == 1; }));
  EXPECT_EQ(bed.printServer.store().table("printJobs")[0]["route"], "/api/print/closeout");
  EXPECT_EQ(bed.printServer.store().table("printJobs")[0]["body"], (Json{{"total", 12.0}}));
  // Printing goes to the print server alone; the order server must see no request from these
  // calls.
  EXPECT_TRUE(bed.server.drivenRequests().empty());
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST(PrinterService, ResultIsTrueOnlyFor200AndFailuresReachTheCaller) {
  HttpTestBed bed;
  const PrinterService printer(bed.env());
  const auto order = std::make_shared<Order>();
  EXPECT_TRUE(runTask(printer.printSlip(order)));
  bed.printServer.replyOnce("POST", "/api/printv2/slip", standin::StandinReply::empty(204));
  EXPECT_FALSE(runTask(printer.printSlip(order)));
  bed.printServer.replyOnce("POST", "/api/printv2/slip", standin::StandinReply::text("jammed", 500));
  EXPECT_THROW(runTask(printer.printSlip(order)), RequestError);
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST(PrinterService, CardOrderPrintAnswersFalseSendsNothingAndSaysWhy) {
  HttpTestBed bed;
  LogCapture log;
  EXPECT_FALSE(runTask(PrinterService(bed.env()).printCardOrder()));
  EXPECT_TRUE(bed.printServer.requests().empty());
  EXPECT_TRUE(log.contains("kelth.printer: card-order print skipped"));
}

}  // namespace
}  // namespace kelth
