// The card-transactions holder against the stand-in local server (records,
// print port) and the PAX and Dejavoo stand-ins.

#include <gtest/gtest.h>

#include <QHostAddress>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/event/event_test_support.h"
#include "payments/cc_transaction/cc_transaction.h"
#include "payments/payment_terminal_test_support.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "support/scripted_dialogs.h"

namespace kelth {
namespace {

using std::chrono::milliseconds;
using standin::TerminalMode;
using testing::runTask;
using testing::waitUntil;
using Transactions = std::vector<CcTransactionResponse>;

// The viewAll flag reaches the member through a single staff type, which decides whether the
// holder shows the transactions of other members.
Staff member(const std::string& nick, bool viewAll) {
  StaffType type;
  type.viewAllTransactions = viewAll;
  StaffStaffType link;
  link.staffType = type;
  Staff s;
  s.nickName = nick;
  s.permissionsList = {link};
  return s;
}

// An approved sale of 10 without a tip, on a PAX terminal. The reference also serves as the
// transaction id in the requests checked below, so it should be unique within a test.
CcTransactionResponse txn(const std::string& reference, const std::string& server, const std::string& invoice,
                             const std::string& cardType = "Visa") {
  CcTransactionResponse t;
  t.POSReferenceNumber = reference;
  t.serverName = server;
  t.invoiceNumber = invoice;
  t.cardType = cardType;
  t.status = "Approved";
  t.saleAmount = 10;
  t.totalAmount = 10;
  t.transactionTime = DateTime::fromFields(2026, 12, 15, 12, 0);
  t.terminalIP = "127.0.0.1";
  t.creditTerminalType = "pax";
  return t;
}

// A transaction on that stand-in terminal, its record pending or not.
CcTransactionResponse charged(const PaymentTerminalApi& api, const std::string& reference, double tip,
                              const std::string& status = "Approved") {
  const PaymentResult paid = runTask(api.payCC(reference, false, 10, 0));
  EXPECT_TRUE(paid.success) << paid.message;
  auto t = txn(reference, "Leo", "INV-" + reference);
  t.creditTerminalType = api.terminalType();
  // The terminal's own number for the sale is carried into the record; after a failed charge the
  // field stays empty.
  t.RefNum = paid.response ? paid.response->transactionNumber : std::nullopt;
  t.tipAmount = tip;
  t.totalAmount = 10 + tip;
  t.status = status;
  return t;
}

std::vector<std::string> references(const Transactions& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t.POSReferenceNumber);
  return out;
}

// Server, terminals, dialogs and staff for one holder. It starts with a member who may see their
// own transactions alone and with a PAX terminal stored.
struct CcBed {
  CcBed() {
    staff.setStaff(member("Leo", false));
    terminals.storeTerminal("pax");
  }

  // The result holds pointers and lambdas into this bed, so the bed has to outlive the holder and
  // any task still running from it.
  CcTransactionDeps deps() {
    CcTransactionDeps d;
    d.env = http().env();
    d.terminals = terminals.context();
    d.staff = &staff;
    d.dialogs = dialogs;
    // The selection is shared with the holder, so a test picks a transaction by setting it here,
    // as a page would.
    d.selected = selected;
    d.now = [this] { return clock; };
    d.printCreditCardTransaction = [this](const CcTransactionResponse& t) { printed.push_back(t); };
    return d;
  }

  testing::HttpTestBed& http() { return terminals.http; }
  // Replaces the whole table, so a second call drops the records of the first.
  void seed(const Transactions& list) {
    Json rows = Json::array();
    for (const auto& t : list) rows.push_back(toJson(t));
    http().server.store().table("ccTransactions") = rows;
  }
  Json stored(const std::string& reference) {
    for (const auto& t : http().server.store().table("ccTransactions"))
      if (t["POSReferenceNumber"] == reference) return t;
    // A missing record gives a null value, so a comparison on one of its fields fails without
    // stopping the test.
    return Json();
  }
  std::vector<standin::RecordedRequest> requests(const std::string& method, const std::string& path) {
    return http().server.requestsTo(method, path);
  }

  testing::CardTerminalBed terminals;
  std::shared_ptr<testing::ScriptedDialogs> dialogs = std::make_shared<testing::ScriptedDialogs>();
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  // Takes store, the storage inside terminals and dialogs, so these three must be declared before
  // it.
  StaffService staff{store, terminals.http.storage, dialogs, nullptr};
  std::shared_ptr<SelectedCcTransaction> selected = std::make_shared<SelectedCcTransaction>();
  std::vector<CcTransactionResponse> printed;
  // A fixed time makes the end of an open period comparable exactly.
  DateTime clock = DateTime::fromFields(2026, 12, 15, 14, 30);
};

TEST(CcTransactionTest, LoadsNarrowToTheMembersOwnAndSearchKeepsTheNarrowing) {
  CcBed bed;
  bed.seed({txn("A", "Leo", "1001"), txn("B", "Mia", "1002"), txn("C", "Leo", "2001"),
            txn("D", "", "1003")});
  CcTransaction holder(bed.deps());
  // The server returns four transactions and the holder shows the two that carry the member's
  // name, while loadedList keeps all four for later searches.
  EXPECT_EQ(references(runTask(holder.getTransactions(std::nullopt))), (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(holder.unbatchedView());
  EXPECT_EQ(holder.loadedList().size(), 4u);
  // "100" occurs in 1001, 1002 and 1003, but the last two are not the member's, so only A remains.
  // An empty search brings back the narrowed list, not the loaded one.
  holder.searchByInvoiceNumber("100");
  EXPECT_EQ(references(holder.value()), std::vector<std::string>{"A"});
  holder.searchByInvoiceNumber("");
  EXPECT_EQ(references(holder.value()), (std::vector<std::string>{"A", "C"}));

  bed.staff.setStaff(member("Mia", true));
  runTask(holder.getTransactions(std::nullopt));
  // A member who may view everything gets the full list, and the same search then finds three
  // transactions instead of one.
  EXPECT_EQ(holder.value().size(), 4u);
  holder.searchByInvoiceNumber("100");
  EXPECT_EQ(references(holder.value()), (std::vector<std::string>{"A", "B", "D"}));

  // Nobody signed in: only the transactions without a server's name.
  bed.staff.setStaff(std::nullopt);
  runTask(holder.getTransactions(std::nullopt));
  EXPECT_FALSE(holder.allStaff());
  EXPECT_EQ(references(holder.value()), std::vector<std::string>{"D"});

  // A day view asks for that business day.
  bed.staff.setStaff(member("Mia", true));
  bed.http().server.clearRequests();
  // The hour passed in does not move the day: 03:00 on the 15th still asks for 06:00 on the 15th
  // to 06:00 on the 16th, although it lies before that start.
  EXPECT_EQ(runTask(holder.getTransactions(DateTime::fromFields(2026, 12, 15, 3, 0))).size(), 4u);
  EXPECT_FALSE(holder.unbatchedView());
  const auto day = bed.requests("GET", "/api/creditcard/transactions/date");
  ASSERT_EQ(day.size(), 1u);
  // Compared as instants, so the way the query writes its time zone does not matter.
  EXPECT_EQ(DateTime::parseIso(*day[0].queryValue("start"))->microsSinceEpoch(),
            DateTime::fromFields(2026, 12, 15, 6).microsSinceEpoch());
  EXPECT_EQ(DateTime::parseIso(*day[0].queryValue("end"))->microsSinceEpoch(),
            DateTime::fromFields(2026, 12, 16, 6).microsSinceEpoch());
}

TEST(CcTransactionTest, ATipSaveReplacesTheSelectedRecordInTheViewAndTheLoadedList) {
  CcBed bed;
  bed.seed({txn("A", "Leo", "1001"), txn("C", "Leo", "2001")});
  CcTransaction holder(bed.deps());
  runTask(holder.getTransactions(std::nullopt));
  // setTipAmount takes no transaction, so the selection decides which record is changed.
  bed.selected->set(holder.value()[0]);
  runTask(holder.setTipAmount(3.5));
  const auto saved = bed.requests("POST", "/api/creditcard/tip/adjust");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].queryValue("transaction_id"), "A");
  EXPECT_EQ(saved[0].queryValue("tip"), "3.5");
  EXPECT_EQ(holder.value()[0].tipAmount, 3.5);
  // A saved tip is not yet on the terminal, and this status is what makes a later tipAdjust send
  // it.
  EXPECT_EQ(holder.value()[0].status, "Pending Adjust");
  // A search after the save still shows the saved tip.
  holder.searchByInvoiceNumber("1001");
  EXPECT_EQ(holder.value().at(0).tipAmount, 3.5);

  // Saved on closing the page: the view stays as it is.
  holder.searchByInvoiceNumber("");
  bed.selected->set(holder.value()[1]);
  runTask(holder.setTipAmount(2, false));
  // The server has the tip of 2 while the list on view keeps 0, because false was passed for the
  // update of the view.
  EXPECT_EQ(holder.value()[1].tipAmount, 0);
  EXPECT_EQ(bed.stored("C")["tipAmount"], 2.0);

  // An entry that is not shown changes nothing.
  auto other = txn("Z", "Leo", "9");
  // The reference is not in the list, and the call must neither append it nor replace another
  // entry.
  holder.setTransaction(other);
  EXPECT_EQ(references(holder.value()), (std::vector<std::string>{"A", "C"}));
}

TEST(CcTransactionTest, SummaryGroupsByCardTypeOverThePeriodOfTheView) {
  CcBed bed;
  CcTransaction holder(bed.deps());
  runTask(holder.getTransactions(std::nullopt));
  // With no transactions there is no earliest time to start from, so both ends of the period fall
  // on the clock.
  BatchSummary empty = holder.getSummary();
  EXPECT_TRUE(empty.details.empty());
  EXPECT_EQ(empty.from, bed.clock);
  EXPECT_EQ(empty.to, bed.clock);
  EXPECT_FALSE(empty.batchClosed);

  auto early = txn("B", "Leo", "2", "Master");
  early.transactionTime = DateTime::fromFields(2026, 12, 15, 9, 15);
  auto untimed = txn("C", "Leo", "3", "Visa");
  untimed.transactionTime = std::nullopt;
  bed.seed({txn("A", "Leo", "1", "Visa"), early, untimed});
  // The reload takes no day and stays on the unbatched view that was loaded last.
  runTask(holder.reloadTransactions());
  const BatchSummary summary = holder.getSummary();
  ASSERT_EQ(summary.details.size(), 2u);
  EXPECT_EQ(summary.details[0].cardType, "Visa");
  // The transaction without a time still counts in its group, which makes two Visa entries. It is
  // passed over for the start of the period, which comes from the one at 09:15.
  EXPECT_EQ(summary.details[0].count, 2);
  EXPECT_EQ(summary.details[1].cardType, "Master");
  EXPECT_EQ(summary.from, early.transactionTime->toLocal());
  EXPECT_EQ(summary.to, bed.clock);

  // The day the clocks go forward (2026-10-04 in Adelaide) ends 30 hours after its midnight.
  runTask(holder.getTransactions(DateTime::fromFields(2026, 10, 4, 15)));
  const BatchSummary day = holder.getSummary();
  const DateTime midnight = DateTime::fromFields(2026, 10, 4);
  // The ends are counted as elapsed hours from local midnight: the start at 6 and the end at 30,
  // so the period lasts 24 hours although the clock skips one.
  EXPECT_EQ(day.to.microsSinceEpoch() - midnight.microsSinceEpoch(), 30LL * 3600 * 1000000);
  EXPECT_EQ(day.to.microsSinceEpoch() - day.from.microsSinceEpoch(), 24LL * 3600 * 1000000);
}

TEST(CcTransactionTest, PendingAdjustsRunOneAtATimeWithTheSpacing) {
  CcBed bed;
  testing::FakeTimerSource timers;
  auto deps = bed.deps();
  // These timers fire by hand, so the run can be stopped and looked at between two steps.
  deps.terminals.timers = &timers;
  const auto pax = bed.terminals.api("pax");
  // P1 needs an adjust and P2 does not. K1 goes over the print port, and D1 names a sale its
  // terminal never made, so that its adjust fails.
  auto first = charged(pax, "P1", 2.5, "Pending Adjust");
  auto settled = charged(pax, "P2", 1, "Approved");
  auto capture = txn("K1", "Leo", "5", "Visa");
  capture.creditTerminalType = "cardconnect";
  capture.terminalIP = "127.0.0.9";
  capture.status = "Pending Adjust";
  capture.totalAmount = 12.5;
  auto unknown = txn("D1", "Leo", "6");
  unknown.creditTerminalType = "dejavoo";
  unknown.terminalIP = "127.0.0.1";
  unknown.status = "Pending Adjust";
  bed.seed({first, capture, settled, unknown});
  CcTransaction holder(deps);
  // Taken after the two sales above, so their frames are not counted as adjusts.
  const std::size_t paxFrames = bed.terminals.pax.frames().size();

  auto run = holder.tipAdjust();
  // Grouped by address: P1, P2 and D1 at 127.0.0.1 first, then K1. Each
  // step waits for its spacing before the next one starts.
  const auto steps = [&] {
    return int(bed.terminals.pax.frames().size() - paxFrames) +
           int(bed.terminals.dejavoo.requests().size()) +
           int(bed.http().printServer.requestsTo("POST", "/api/cardconnect/capture").size());
  };
  const int callsBefore[] = {1, 1, 2, 3};  // P2 needs no call
  for (int step = 0; step < 4; ++step) {
    // A pending timer shows that the current step has finished and waits for its spacing. Exactly
    // one may be pending, or two steps would be running at once.
    ASSERT_TRUE(waitUntil([&] { return !timers.pending.empty(); })) << step;
    EXPECT_EQ(timers.pending.size(), 1u);
    EXPECT_EQ(timers.pending.front().delay, milliseconds(100));
    EXPECT_EQ(steps(), callsBefore[step]) << step;
    timers.fireNext();
  }
  // The result is the number of failed adjusts, and one failure does not stop the steps after it.
  EXPECT_EQ(runTask(std::move(run)), 1);  // the Dejavoo terminal has no such reference

  const auto marked = bed.requests("POST", "/api/creditcard/tip/mark-adjusted");
  // Only adjusts the terminal or the bridge accepted are marked: P1 and K1, in the order they ran.
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0].queryValue("transaction_id"), "P1");
  EXPECT_EQ(marked[1].queryValue("transaction_id"), "K1");
  EXPECT_EQ(bed.terminals.pax.transactions().front().tipCents, 250);
  const auto captured = bed.http().printServer.requestsTo("POST", "/api/cardconnect/capture");
  ASSERT_EQ(captured.size(), 1u);
  // The capture sends the transaction's total of 12.5 and not the sale amount of 10.
  EXPECT_EQ(captured[0].json(), (Json{{"amount", 12.5}, {"dateTime", nullptr}, {"hsn", nullptr},
                                      {"merchantID", nullptr}, {"transactionID", "0"}}));
  // The failed adjust is the caller's one alert, with the count: none here.
  EXPECT_EQ(bed.dialogs->kinds(), (std::vector<std::string>{"loading", "dismiss"}));
  EXPECT_EQ(bed.dialogs->calls[0].text, "Waiting for card terminal");
  EXPECT_EQ(bed.dialogs->calls[0].mask, MaskType::Black);
  // The view reloads afterwards.
  EXPECT_TRUE(waitUntil([&] { return bed.requests("GET", "/api/creditcard/transactions/unbatched").size() == 2; }));
}

TEST(CcTransactionTest, TipAdjustSavesTheSelectedTipFirstAndAFailedMarkStillCounts) {
  CcBed bed;
  const auto pax = bed.terminals.api("pax");
  auto sale = charged(pax, "P1", 0, "Approved");
  bed.seed({sale});
  CcTransaction holder(bed.deps());
  // The server's copy still has no tip. It exists only in the selection, so the run has to save it
  // before it reads the list, or the terminal would never get the 4.
  sale.tipAmount = 4;
  bed.selected->set(sale);
  // A 204 without a body counts as a mark that failed, although it is a success status in HTTP.
  bed.http().server.replyOnce("POST", "/api/creditcard/tip/mark-adjusted", standin::StandinReply::empty(204));
  // The terminal took the tip, so there is no failed adjust to count. The mark that did not reach
  // the database is told in an alert of its own.
  EXPECT_EQ(runTask(holder.tipAdjust()), 0);
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/tip/adjust").size(), 1u);
  EXPECT_EQ(bed.terminals.pax.transactions().front().tipCents, 400);
  EXPECT_EQ(bed.dialogs->kinds(), (std::vector<std::string>{"loading", "failedAlert", "dismiss"}));
  EXPECT_EQ(bed.dialogs->calls[1].text, "Failed to save tip adjust to database");

  // No unbatched list: nothing adjusted, and no claim of success.
  ASSERT_TRUE(waitUntil([&] { return bed.requests("GET", "/api/creditcard/transactions/unbatched").size() == 2; }));
  // The wait above lets the first run's reload finish. Otherwise that reload could use up this
  // single scripted answer, and the next run would find its list.
  bed.http().server.replyOnce("GET", "/api/creditcard/transactions/unbatched",
                              standin::StandinReply::text("down", 500));
  bed.selected->set(std::nullopt);
  // An empty result says that no adjust was tried, where 0 would claim that none failed.
  EXPECT_EQ(runTask(holder.tipAdjust()), std::nullopt);
}

struct BatchBed : CcBed {
  BatchBed() {
    // A second terminal address, served by a Dejavoo stand-in of its own.
    dejavooPort = dejavoo.listen(0, QHostAddress("127.0.0.2"));
    // The PAX terminal holds its batch unanswered until the test fires the deadline, which lets a
    // test act while a close is half done.
    terminals.pax.setMode(TerminalMode::TimeOut);
    // A closed batch's summary starts at this time, not at its first transaction.
    http().server.store().table("lastCloseoutTime") = "2026-12-14T23:00:00";
  }
  CcTransactionDeps batchDeps() {
    auto d = deps();
    d.terminals.ports.dejavoo = dejavooPort;
    d.terminals.deadlines = &deadlines;
    return d;
  }
  standin::DejavooTerminal dejavoo;
  // Stays 0 when the second address cannot be listened on.
  quint16 dejavooPort = 0;
  testing::FakeTimerSource deadlines;
};

TEST(CcTransactionTest, BatchCloseRunsEveryTerminalAtOnceAndRecordsTheClosedOnes) {
  BatchBed bed;
  ASSERT_NE(bed.dejavooPort, 0);
  // Three addresses take part: the PAX terminal with two sales, the Dejavoo terminal with one, and
  // one cardconnect address.
  auto paxSale = txn("P1", "Leo", "1", "Visa");
  auto dejavooSale = txn("D1", "Leo", "2", "Master");
  dejavooSale.creditTerminalType = "dejavoo";
  dejavooSale.terminalIP = "127.0.0.2";
  dejavooSale.posName = "Bar Till";
  auto bridged = txn("K1", "Leo", "3", "Visa");
  bridged.creditTerminalType = "cardconnect";
  bridged.terminalIP = "127.0.0.9";
  bed.seed({paxSale, dejavooSale, bridged, txn("P2", "Leo", "4", "Amex")});
  bed.staff.setStaff(member("Mia", true));
  CcTransaction holder(bed.batchDeps());

  auto run = holder.batchClose();
  // The Dejavoo terminal settles while the PAX terminal still holds its batch.
  ASSERT_TRUE(waitUntil([&] { return bed.dialogs->calls.size() == 1; }));
  EXPECT_EQ(bed.dialogs->calls[0].kind, "successAlert");
  // Staff see each terminal by its name (its station's, else its kind), never its address.
  EXPECT_EQ(bed.dialogs->calls[0].text, "ccTransactionPage.batchSuccess Bar Till");
  ASSERT_TRUE(waitUntil([&] { return bed.terminals.pax.frames().size() == 1; }));
  // Both batches got their time-out; the settled one's has nothing left to end.
  EXPECT_EQ(bed.deadlines.delays, (std::vector<milliseconds>{std::chrono::seconds(10), std::chrono::seconds(10)}));
  while (!bed.deadlines.pending.empty()) bed.deadlines.fireNext();
  // The PAX batch ends with its deadline, and the close still returns a summary for the terminals
  // that did close.
  const std::optional<BatchSummary> summary = runTask(std::move(run));
  ASSERT_TRUE(summary);

  EXPECT_EQ(bed.dialogs->calls.at(1).kind, "failedAlert");
  EXPECT_EQ(bed.dialogs->calls.at(1).text, "ccTransactionPage.batchFailed PAX");
  for (const auto& call : bed.dialogs->calls) EXPECT_EQ(call.text.find("127.0.0"), std::string::npos) << call.text;
  // Four spacings of the (not pending) adjusts, then the second before the batches.
  EXPECT_EQ(bed.terminals.timers.delays,
            (std::vector<milliseconds>{milliseconds(100), milliseconds(100), milliseconds(100), milliseconds(100),
                                       milliseconds(1000)}));
  const auto batch = bed.requests("POST", "/api/creditcard/batch");
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].queryValue("staff"), "Mia");
  EXPECT_EQ(batch[0].json(), (Json{"127.0.0.2", "127.0.0.9"}));  // a failed PAX batch is never closed
  // The groups cover the closed addresses alone, so the two sales of the PAX terminal, one of them
  // the only Amex, are absent.
  ASSERT_EQ(summary->details.size(), 2u);
  EXPECT_EQ(summary->details[0].cardType, "Master");
  EXPECT_EQ(summary->details[1].cardType, "Visa");
  EXPECT_EQ(summary->details[1].transactions.at(0).POSReferenceNumber, "K1");
  // The period runs from the last closeout stored on the server to the clock.
  EXPECT_EQ(summary->from, *DateTime::parseIso("2026-12-14T23:00:00"));
  EXPECT_EQ(summary->to, bed.clock);
  EXPECT_TRUE(summary->batchClosed);
}

// The page left while a terminal still settles: the close is recorded and
// its report printed all the same, named by who began it.
TEST(CcTransactionTest, ABatchCloseOutlivesThePageAndPrintsItsReport) {
  BatchBed bed;
  auto paxSale = txn("P1", "Leo", "1", "Visa");
  auto dejavooSale = txn("D1", "Leo", "2", "Master");
  dejavooSale.creditTerminalType = "dejavoo";
  dejavooSale.terminalIP = "127.0.0.2";
  bed.seed({paxSale, dejavooSale});
  bed.staff.setStaff(member("Mia", true));
  std::vector<std::string> printedBy;
  std::vector<bool> printedClosed;
  CcTransactionDeps d = bed.batchDeps();
  // Notes the name passed with the report, since the page that knew the member is gone by the time
  // it prints.
  d.printBatchSummary = [&](const BatchSummary& s, const std::string& staff) {
    printedBy.push_back(staff);
    printedClosed.push_back(s.batchClosed);
  };
  // Held by pointer so that it can be destroyed while its task is still running.
  auto holder = std::make_unique<CcTransaction>(d);
  auto run = holder->batchClose();
  ASSERT_TRUE(waitUntil([&] { return bed.terminals.pax.frames().size() == 1; }));
  holder.reset();  // the page went while the PAX terminal holds its batch
  // Deadlines are fired inside the condition each time it is polled, so one that is set late is
  // elapsed too.
  ASSERT_TRUE(waitUntil([&] {
    while (!bed.deadlines.pending.empty()) bed.deadlines.fireNext();
    return !bed.requests("POST", "/api/creditcard/batch").empty() && !printedBy.empty();
  }));
  // The task works on objects of the bed, so it is run to its end before the bed goes.
  runTask(std::move(run));
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/batch").at(0).json(), Json{"127.0.0.2"});
  EXPECT_EQ(printedBy, std::vector<std::string>{"Mia"});
  EXPECT_EQ(printedClosed, std::vector<bool>{true});
}

TEST(CcTransactionTest, AFailedSettleOfAnEmptyDejavooBatchCountsAsClosed) {
  BatchBed bed;
  bed.dejavoo.setMode(TerminalMode::Decline);
  auto sale = txn("D1", "Leo", "2", "Master");
  sale.creditTerminalType = "dejavoo";
  sale.terminalIP = "127.0.0.2";
  bed.seed({sale});
  CcTransaction holder(bed.batchDeps());
  const auto summary = runTask(holder.batchClose());
  ASSERT_TRUE(summary);
  // The address is recorded as closed although staff get a failure alert. A failed PAX batch, by
  // contrast, is left out of this list.
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/batch").at(0).json(), Json{"127.0.0.2"});
  EXPECT_EQ(summary->details.size(), 1u);
  EXPECT_EQ(bed.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
}

TEST(CcTransactionTest, DecliningToGoOnAfterFailedAdjustsClosesNoTerminal) {
  BatchBed bed;
  auto pending = txn("D9", "Leo", "2", "Master");
  pending.creditTerminalType = "dejavoo";
  pending.terminalIP = "127.0.0.2";
  pending.status = "Pending Adjust";
  bed.seed({pending, txn("P1", "Leo", "1")});
  // The scripted answer to that question: do not go on.
  bed.dialogs->confirms.push_back(false);
  CcTransaction holder(bed.batchDeps());
  const auto summary = runTask(holder.batchClose());
  // Declining still gives a summary, only one without groups; it is not the empty result of a run
  // that could not start.
  ASSERT_TRUE(summary);
  // The failed adjust is said by the batch's own question alone.
  EXPECT_EQ(bed.dialogs->kinds(), (std::vector<std::string>{"confirm"}));
  EXPECT_EQ(bed.dialogs->calls[0].text, "notice|continueBatchClose");
  EXPECT_TRUE(bed.terminals.pax.frames().empty());
  // The server is still asked to close, but with an empty list, so no transaction is batched.
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/batch").at(0).json(), Json::array());
  EXPECT_TRUE(summary->details.empty());
  // The one second before the batches is not waited either.
  EXPECT_EQ(std::count(bed.terminals.timers.delays.begin(), bed.terminals.timers.delays.end(), milliseconds(1000)), 0);

  // A batch route that fails keeps no groups and says so.
  bed.dialogs->calls.clear();
  // The adjust fails again on this second run, so an answer is needed once more.
  bed.dialogs->confirms.push_back(true);
  bed.terminals.pax.setMode(TerminalMode::Approve);
  bed.http().server.replyOnce("POST", "/api/creditcard/batch", standin::StandinReply::text("no", 400));
  const auto failed = runTask(holder.batchClose());
  ASSERT_TRUE(failed);
  // The terminal may have settled, but without the server's record no group may be reported as
  // closed.
  EXPECT_TRUE(failed->details.empty());
  EXPECT_EQ(bed.dialogs->calls.back().kind, "toast");
  EXPECT_EQ(bed.dialogs->calls.back().text, "Error Updating Transactions");
  // The count covers both runs, so the single second comes from the run that went on.
  EXPECT_EQ(std::count(bed.terminals.timers.delays.begin(), bed.terminals.timers.delays.end(), milliseconds(1000)), 1);
}

TEST(CcTransactionTest, AVoidNamesTheVoidedRecordAndTheAuthorisingMember) {
  CcBed bed;
  const auto pax = bed.terminals.api("pax");
  const auto sale = charged(pax, "P1", 0);
  const auto other = charged(pax, "P2", 0);
  bed.seed({sale, other});
  CcTransaction holder(bed.deps());
  runTask(holder.getTransactions(std::nullopt));
  // The void must follow the transaction it was given. If it read the selection, P2 would be
  // voided instead.
  bed.selected->set(other);  // the page's selection has moved on

  // The second argument is the member who allowed the void; that name goes to the server in place
  // of the signed-in one.
  EXPECT_EQ(runTask(holder.deleteTransaction(sale, member("Mia", true))), CcVoidOutcome::voided);
  EXPECT_TRUE(bed.terminals.pax.transactions().at(0).voided);
  EXPECT_FALSE(bed.terminals.pax.transactions().at(1).voided);
  const auto voids = bed.requests("POST", "/v2/creditcard/void");
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0].json(), (Json{{"staff", "Mia"}, {"transactionID", "P1"}}));
  ASSERT_EQ(bed.printed.size(), 1u);
  EXPECT_EQ(bed.printed[0].POSReferenceNumber, "P1");
  // The slip is printed from the updated record, so it already says Void although the transaction
  // passed in said Approved.
  EXPECT_EQ(bed.printed[0].status, "Void");
  EXPECT_EQ(holder.value().at(0).status, "Void");
  EXPECT_EQ(holder.value().at(1).status, "Approved");

  // Nobody else authorised it: the signed-in member.
  EXPECT_EQ(runTask(holder.deleteTransaction(other)), CcVoidOutcome::voided);
  EXPECT_EQ(bed.requests("POST", "/v2/creditcard/void").at(1).json()["staff"], "Leo");
}

TEST(CcTransactionTest, AVoidTheTerminalRefusesTouchesNoRecordAndCardConnectVoidsOnThePrintPort) {
  CcBed bed;
  auto unknown = txn("D1", "Leo", "1");
  unknown.creditTerminalType = "dejavoo";
  auto bridged = txn("K1", "Leo", "2");
  bridged.creditTerminalType = "cardconnect";
  bed.seed({unknown, bridged});
  CcTransaction holder(bed.deps());
  EXPECT_EQ(runTask(holder.deleteTransaction(unknown)), CcVoidOutcome::refused);
  // The server is asked only after the terminal has agreed, so a refusal leaves the record, the
  // dialogs and the printer untouched.
  EXPECT_TRUE(bed.requests("POST", "/v2/creditcard/void").empty());
  EXPECT_TRUE(bed.dialogs->calls.empty());
  EXPECT_TRUE(bed.printed.empty());

  // A cardconnect transaction is voided through the print port, and the server's record is changed
  // after that as for the other kinds.
  EXPECT_EQ(runTask(holder.deleteTransaction(bridged)), CcVoidOutcome::voided);
  const auto voided = bed.http().printServer.requestsTo("POST", "/api/cardconnect/void");
  ASSERT_EQ(voided.size(), 1u);
  EXPECT_EQ(voided[0].json(), (Json{{"amount", nullptr}, {"dateTime", nullptr}, {"hsn", nullptr},
                                    {"merchantID", nullptr}, {"transactionID", "K1"}}));
  EXPECT_EQ(bed.stored("K1")["status"], "Void");

  // The bridge refuses: nothing more.
  bed.http().printServer.replyOnce("POST", "/api/cardconnect/void", standin::StandinReply::empty(204));
  EXPECT_EQ(runTask(holder.deleteTransaction(bridged)), CcVoidOutcome::refused);
  // The one request is from the first void of K1; the refused one added none.
  EXPECT_EQ(bed.requests("POST", "/v2/creditcard/void").size(), 1u);
}

TEST(CcTransactionTest, AVoidTheServerDoesNotRecordIsToldApartFromARefusedOne) {
  CcBed bed;
  const auto pax = bed.terminals.api("pax");
  // One sale per answer: the terminal refuses a second void of a sale.
  const auto sale = charged(pax, "P1", 0);
  const auto other = charged(pax, "P2", 1);
  bed.seed({sale, other});
  CcTransaction holder(bed.deps());
  runTask(holder.getTransactions(std::nullopt));
  // A client error and a server error must lead to the same outcome: the terminal has voided the
  // sale but the server has no note of it.
  for (const auto& [status, t] : {std::pair{400, sale}, std::pair{500, other}}) {
    bed.http().server.replyOnce("POST", "/v2/creditcard/void", standin::StandinReply::text("down", status));
    EXPECT_EQ(runTask(holder.deleteTransaction(t)), CcVoidOutcome::unrecorded) << status;
  }
  // Said once, by the page: nothing from the client or the holder.
  EXPECT_TRUE(bed.dialogs->calls.empty());
  EXPECT_TRUE(bed.printed.empty());
  // The view follows the record and not the terminal, so it keeps Approved until the server has
  // taken the void.
  EXPECT_EQ(holder.value().at(0).status, "Approved");

  // A repeated void, and a declined one: refused, no record asked.
  EXPECT_EQ(runTask(holder.deleteTransaction(sale)), CcVoidOutcome::refused);
  bed.terminals.pax.setMode(TerminalMode::Decline);
  EXPECT_EQ(runTask(holder.deleteTransaction(sale)), CcVoidOutcome::refused);
  // Both requests come from the loop above; the two refused voids stopped at the terminal.
  EXPECT_EQ(bed.requests("POST", "/v2/creditcard/void").size(), 2u);
}

}  // namespace
}  // namespace kelth
