// The card-order completion against the stand-in local server and the cloud
// stand-in: the cloud transactions by card-order type, the prints before the
// dialog and on its answer, the release and "/main", and the resend of a
// failed cloud call (retry, cancel with its log line, retry later).

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/card_order_wiring.h"
#include "payments/card_order/card_order_services.h"
#include "standin/cloud_standin.h"
#include "support/log_capture.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using testing::ScriptedCompletionDialogs;

// Drives CardOrderCompletion from a paid card order to its end and judges it by its traces: the
// requests the cloud and the local server recorded, the log lines, the dialog calls and the count
// of returns to the main page. start() has to run first, because it loads the store, signs the
// manager in and only then builds the completion. A test then makes and pays an order, queues the
// dialog answers and calls complete(), which takes those answers from the front of the queues.
// Where the release of the order is awaited, the tests poll for the unlock request, since it may
// arrive after complete() has returned.
constexpr const char* kPrintLine = "card-order print skipped";

class CardOrderCompletionTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on against a cloud
  // that got no port.
  void SetUp() override { ASSERT_NE(cloud.listen(), 0); }
  // The store loaded (automatic receipts as asked), the manager signed in.
  void start(bool autoReceipt = false) {
    // The setting goes into the server's table before loadStore(), so that the load picks it up;
    // written later, the shell would still hold the old value.
    Json& data = shell.bed.server.store().table("data");
    data["printerSetting"] = {{"autoSalesReceipt", autoReceipt}};
    shell.loadStore();
    shell.signIn("1111");
    // The same company id that addCloudCard() stores its cards under and that the tests expect in
    // the sent transactions; the two have to stay equal.
    shell.bed.storage->setCompanyId("c-1001");
    completion = std::make_unique<CardOrderCompletion>(deps());
  }
  // Takes the application's own wiring with the cloud's address put in, then replaces the dialogs
  // and the clock. The dialogs are shared with the fixture, so answers queued after start() still
  // reach the completion. The fixed time, 01:20 local, lies soon after midnight on purpose of the
  // date checks: it tells the local day from the UTC day.
  CardOrderCompletionDeps deps() {
    CardOrderCompletionDeps d =
        cardOrderCompletionDeps(*shell.context, nullptr, cloud.baseUrl().toStdString(), [this] { ++mains; });
    d.dialogs = dialogs;
    d.clock = [] { return DateTime::fromFields(2026, 3, 15, 1, 20); };
    return d;
  }
  CardOrderService& cards() { return shell.context->cardOrderServices()->cardOrders; }
  void addCloudCard(const std::string& number, double balance = 0) {
    cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", number}, {"balance", balance}});
  }
  // Leaves out GET requests, so a completion that reads cards back does not change the counts. The
  // result is a copy and stays as it was when the cloud's list is cleared or grows.
  std::vector<standin::CloudStandin::Request> cloudWrites() const {
    std::vector<standin::CloudStandin::Request> out;
    for (const auto& r : cloud.requests())
      if (r.method != "GET") out.push_back(r);
    return out;
  }
  // Adds one for a log line that holds the marker, however often it occurs in that line. Tests
  // read this count in place of a receipt, and a difference between two moments tells when the
  // print was asked for.
  std::size_t printLines() const {
    std::size_t n = 0;
    for (const auto& line : testing::LogCapture::lines()) n += line.find(kPrintLine) != std::string::npos;
    return n;
  }
  std::size_t unlocks() const { return shell.bed.server.requestsTo("POST", "/api/cardorder/unlock").size(); }
  // Returns false on a null order instead of asserting, because the fatal gtest macros need a void
  // function. The status check makes a failed payment show up here, before the completion is
  // blamed for it.
  bool complete(const testing::CardOrderPtr& order) {
    EXPECT_NE(order, nullptr);
    if (!order) return false;
    EXPECT_EQ(order->orderStatus, "paid");
    return testing::waitFor(completion->complete(*order));
  }

  standin::CloudStandin cloud;
  testing::ShellBed shell;
  testing::LogCapture log;
  std::shared_ptr<ScriptedCompletionDialogs> dialogs = std::make_shared<ScriptedCompletionDialogs>();
  // Declared after the cloud, the shell and the dialogs, so it is destroyed before them; the
  // completion was built from the shell's context and must not outlive it.
  std::unique_ptr<CardOrderCompletion> completion;
  int mains = 0;
};

TEST_F(CardOrderCompletionTest, AGiftCardOrderSendsOneAdjustOfTopUpsAndReleasesOnDone) {
  start();
  // The cards start at 5 rather than 0, so that a top-up (5 + 50 = 55) can be told from a balance
  // that was overwritten with 50.
  for (const char* n : {"6000111122223333", "6000444455556666", "6000777788889999"}) addCloudCard(n, 5);
  auto order = testing::giftCardOrder(
      cards(), {{"6000111122223333", 25}, {"6000444455556666", 50}, {"6000777788889999", 10.5}});
  order = testing::payInCash(cards(), order);
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  // Starts at a value the later check for 0 refuses, so the test also fails when the dialog hook
  // never ran.
  std::size_t printedBeforeDialog = 99;
  // Sums the skipped-print log lines and the print server's requests, so a print by either road
  // before the dialog is noticed.
  dialogs->onComplete = [&] { printedBeforeDialog = printLines() + shell.bed.printServer.requests().size(); };
  ASSERT_TRUE(complete(order));

  const auto writes = cloudWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].method, "PUT");
  EXPECT_EQ(writes[0].path, "/api/v1/gift-cards/adjust-multi");
  const Json sent = Json::parse(writes[0].body);
  ASSERT_EQ(sent.size(), 3u);
  const std::int64_t manager = *shell.staff().staff()->id;
  const std::pair<const char*, double> expected[] = {
      {"6000111122223333", 25}, {"6000444455556666", 50}, {"6000777788889999", 10.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i]["cardNumber"], expected[i].first);
    EXPECT_EQ(sent[i]["amt"], expected[i].second);
    // The balance sent is the amount loaded, not the card's new balance: the second card sends 50
    // although it ends at 55.
    EXPECT_EQ(sent[i]["balance"], expected[i].second);
    EXPECT_EQ(sent[i]["tranType"], 2);
    EXPECT_EQ(sent[i]["isActivated"], true);
    EXPECT_EQ(sent[i]["issueBy"], manager);
    EXPECT_EQ(sent[i]["companyId"], "c-1001");
    EXPECT_EQ(sent[i]["branchId"], "b-2001");
    EXPECT_EQ(DateTime::parseIso(sent[i]["tranDate"].get<std::string>()), DateTime::fromFields(2026, 3, 15, 1, 20));
  }
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "6000444455556666")->value("balance", 0.0), 55);

  // Cash, automatic receipts off: nothing printed before the dialog.
  EXPECT_EQ(printedBeforeDialog, 0u);
  ASSERT_EQ(dialogs->completes.size(), 1u);
  // 25 + 50 + 10.5 = 85.5, paid exactly in cash, hence no change.
  EXPECT_DOUBLE_EQ(dialogs->completes[0].total, 85.5);
  EXPECT_DOUBLE_EQ(dialogs->completes[0].paid, 85.5);
  EXPECT_EQ(dialogs->completes[0].paymentText, order->getPaymentString());
  EXPECT_DOUBLE_EQ(dialogs->completes[0].change, 0);
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));
  EXPECT_EQ(mains, 1);
  // Checked again after the release, so that a receipt printed on DONE would be caught too.
  EXPECT_EQ(printLines(), 0u);
  EXPECT_FALSE(completion->pending());
}

TEST_F(CardOrderCompletionTest, WithoutAutomaticReceiptsTheCardOrdersSlipsPrintWithItsSubtotal) {
  start();
  auto order = testing::payInCash(cards(), testing::certificateOrder(cards()));
  ASSERT_NE(order, nullptr);
  // Two card slips of this card order and one of another.
  Json& slips = shell.bed.server.store().table("ccTransactions");
  slips = Json::array({{{"orderID", *order->id}, {"POSReferenceNumber", "r-1"}, {"totalAmount", 10.0}},
                       {{"orderID", "co-other"}, {"POSReferenceNumber", "r-2"}, {"totalAmount", 7.0}},
                       {{"orderID", *order->id}, {"POSReferenceNumber", "r-3"}, {"totalAmount", 15.0}}});
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  ASSERT_TRUE(complete(order));
  auto printed = [&] { return shell.bed.printServer.requestsTo("POST", "/api/printv2/credit/transaction"); };
  // Waits for both slips and the release together, as the test relies on no order among them.
  ASSERT_TRUE(shell.settleUntil([&] { return printed().size() == 2 && unlocks() == 1; }));
  // A set, because the two jobs may arrive in either order. With exactly two jobs awaited above,
  // two different references also rule out one slip printed twice.
  std::set<std::string> references;
  for (const auto& job : printed()) {
    const Json body = job.json();
    references.insert(body["transaction"]["POSReferenceNumber"].get<std::string>());
    // The subtotal belongs to the whole card order; the slips' own amounts, 10 and 15, are not
    // what is expected here.
    EXPECT_EQ(body["orderSubtotalAmount"], order->subtotalAmount);
    EXPECT_EQ(body["orderTaxAmount"], 0);
  }
  EXPECT_EQ(references, (std::set<std::string>{"r-1", "r-3"}));
  EXPECT_EQ(printLines(), 0u);
}

TEST_F(CardOrderCompletionTest, MembershipAndHouseAccountOrdersSendOneRequestEach) {
  start();
  auto member = testing::payInCash(cards(), testing::membershipOrder(cards(), "cu-7", {20, 30}));
  // One answer for each of the two complete() calls below; the dialogs take them in order.
  dialogs->selections = {PaymentCompleteDialogSelection::DONE, PaymentCompleteDialogSelection::DONE};
  ASSERT_TRUE(complete(member));
  ASSERT_EQ(cloudWrites().size(), 1u);
  EXPECT_EQ(cloudWrites()[0].path, "/api/v1/reward-transaction/multi");
  const auto& rewards = cloud.rewardTransactions();
  ASSERT_EQ(rewards.size(), 2u);
  // The shape of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or b.
  const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> ids;
  const double reloads[] = {20, 30};
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rewards[i]["activityTypeID"], 4);
    EXPECT_EQ(rewards[i]["deviceTypeID"], 1);
    EXPECT_EQ(rewards[i]["customerID"], "cu-7");
    EXPECT_EQ(rewards[i]["orderID"], *member->id);
    // One transaction per reload line, in the order of the lines: 20, then 30. The 10 that
    // membershipOrder() passes beside the reload must not turn up here.
    EXPECT_EQ(rewards[i]["prepaidAmt"], reloads[i]);
    EXPECT_EQ(rewards[i]["companyID"], "c-1001");
    EXPECT_EQ(rewards[i]["branchName"], "Harbor Lantern Downtown");
    const std::string id = rewards[i]["id"];
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 2u);
  // Released before the next card order is made.
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));

  // Empties the recorded cloud requests so that the next count covers the house account alone. The
  // unlocks and mains are not reset, so they are expected to reach 2 at the end.
  cloud.clearRequests();
  auto house = testing::payInCash(cards(), testing::houseAccountOrder(cards(), "cu-9", 60));
  ASSERT_TRUE(complete(house));
  ASSERT_EQ(cloudWrites().size(), 1u);
  EXPECT_EQ(cloudWrites()[0].path, "/api/v1/house-account/pos/transactions");
  ASSERT_EQ(cloud.houseAccountTransactions().size(), 1u);
  const Json& h = cloud.houseAccountTransactions()[0];
  EXPECT_EQ(h["activity"], 1);
  EXPECT_EQ(h["customerID"], "cu-9");
  EXPECT_EQ(h["orderID"], *house->id);
  // The reload of 60 is sent, not the 40 or the 500 that houseAccountOrder() also hands over.
  EXPECT_EQ(h["creditAdjustment"], 60);
  // 01:20 on the 15th here is still the 14th in UTC: the local day is sent.
  EXPECT_EQ(h["year"], 2026);
  EXPECT_EQ(h["month"], 3);
  EXPECT_EQ(h["day"], 15);
  EXPECT_EQ(mains, 2);
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 2; }));
}

TEST_F(CardOrderCompletionTest, ACertificateOrderSendsNothingAndPrintsTheReceiptBeforeTheDialogAndOnPrint) {
  start(/*autoReceipt=*/true);
  auto order = testing::payInCash(cards(), testing::certificateOrder(cards()));
  dialogs->selections.push_back(PaymentCompleteDialogSelection::PRINT);
  // Starts at 0 while 1 is expected, so a hook that never ran fails the test.
  std::size_t printedBeforeDialog = 0;
  dialogs->onComplete = [&] { printedBeforeDialog = printLines(); };
  ASSERT_TRUE(complete(order));
  EXPECT_TRUE(cloud.requests().empty());
  EXPECT_EQ(printedBeforeDialog, 1u);
  // PRINT: the receipt once more, read before the card order is released.
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));
  // One automatic receipt before the dialog and one for the PRINT answer make 2.
  EXPECT_EQ(printLines(), 2u);
  EXPECT_EQ(mains, 1);
}

TEST_F(CardOrderCompletionTest, AFailedCloudCallPrintsNothingAndRetrySendsTheSameTransactionsOnce) {
  start(/*autoReceipt=*/true);
  addCloudCard("6000111122223333");
  // The second card is not in the cloud: the whole adjust is refused.
  auto order = testing::payInCash(cards(), testing::giftCardOrder(cards(), {{"6000111122223333", 25}, {"6000444455556666", 15}}));
  // Runs inside notice(), before its answer is given: the moment to see that nothing was printed
  // or completed yet, and to add the absent card so that the retry can succeed.
  dialogs->onNotice = [&] {
    EXPECT_EQ(printLines(), 0u);
    EXPECT_TRUE(dialogs->completes.empty());
    addCloudCard("6000444455556666");
  };
  dialogs->retries.push_back(true);
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  ASSERT_TRUE(complete(order));

  ASSERT_EQ(dialogs->notices.size(), 1u);
  // Index 0 of a recorded notice is its message; 1 and 2 are its first and second button.
  EXPECT_EQ(dialogs->notices[0][1], "Cancel");
  EXPECT_EQ(dialogs->notices[0][2], "Retry");
  const auto writes = cloudWrites();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(Json::parse(writes[0].body), Json::parse(writes[1].body));  // the same transactions, dates included
  // The automatic receipt of the successful pass; the refused pass adds none and neither does
  // DONE.
  EXPECT_EQ(printLines(), 1u);
  EXPECT_EQ(dialogs->completes.size(), 1u);
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));
  EXPECT_EQ(mains, 1);
}

// The cloud took the loads but its reply was lost: Retry reads the cards
// back and loads each once.
TEST_F(CardOrderCompletionTest, ARetryAfterALostReplyLoadsEachCardOnce) {
  start();
  addCloudCard("6000111122223333", 5);
  addCloudCard("6000444455556666");
  auto order = testing::payInCash(cards(), testing::giftCardOrder(cards(), {{"6000111122223333", 25}, {"6000444455556666", 15}}));
  cloud.dropRepliesTo("PUT", "/api/v1/gift-cards/adjust-multi");
  dialogs->retries.push_back(true);
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  ASSERT_TRUE(complete(order));
  ASSERT_EQ(dialogs->notices.size(), 1u) << cloudWrites().size();
  // The balances show how often a load was booked: 5 + 25 = 30 and 0 + 15 = 15. A blind resend of
  // the whole adjust would give 55 and 30.
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "6000111122223333")->value("balance", 0.0), 30);
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "6000444455556666")->value("balance", 0.0), 15);
  EXPECT_EQ(dialogs->completes.size(), 1u);
  EXPECT_FALSE(completion->pending());
}

TEST_F(CardOrderCompletionTest, CancelLeavesThePaidOrderWithOneLogLineAndRetryLaterCompletes) {
  start();
  auto order = testing::payInCash(cards(), testing::giftCardOrder(cards(), {{"6000999900001234", 20}}));
  cloud.failWith(500, R"({"code":"9","message":"down"})");
  // False answers the notice with Cancel, so complete() returns false and keeps its work for
  // retry().
  dialogs->retries.push_back(false);
  EXPECT_FALSE(complete(order));
  EXPECT_TRUE(dialogs->completes.empty());
  EXPECT_EQ(mains, 0);
  // The order has not been released at this point; that comes with the retry below, which brings
  // the count to 1.
  EXPECT_EQ(unlocks(), 0u);
  ASSERT_TRUE(completion->pending());
  EXPECT_EQ(completion->pendingCardOrderId(), order->id);
  EXPECT_EQ(completion->failedStep(), CardOrderCompletion::Step::GiftCards);
  // Besides the client's report of the failed call, one line of the completion.
  std::vector<standin::RecordedRequest> logged;
  // The same log address also receives the HTTP client's own report, so the completion's line is
  // picked out by its text.
  for (const auto& r : shell.bed.server.requestsTo("POST", "/api/log/error"))
    if (r.body.find("cloud update") != std::string::npos) logged.push_back(r);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].body.find(*order->id), std::string::npos) << logged[0].body;
  EXPECT_NE(logged[0].body.find("adjustGiftCard"), std::string::npos);
  // The line may name a card by its last four digits, but the full number must not get into the
  // log.
  EXPECT_NE(logged[0].body.find("1234"), std::string::npos);
  EXPECT_EQ(logged[0].body.find("6000999900001234"), std::string::npos);

  // Later, from the page: the kept transaction goes once more and the sale completes.
  const Json first = Json::parse(cloudWrites().back().body);
  // The body of the failed call was kept just before, so that it can be compared with what the
  // retry sends; the card is then added so the adjust finds it.
  cloud.clearFault();
  addCloudCard("6000999900001234");
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  EXPECT_TRUE(testing::waitFor(completion->retry()));
  EXPECT_EQ(Json::parse(cloudWrites().back().body), first);
  EXPECT_EQ(dialogs->completes.size(), 1u);
  EXPECT_EQ(mains, 1);
  EXPECT_FALSE(completion->pending());
  EXPECT_FALSE(testing::waitFor(completion->retry()));  // nothing waits any more
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));
}

TEST_F(CardOrderCompletionTest, WhatTheCloudUpdateLacksStopsItBeforeAnyRequest) {
  start();
  struct Case {
    const char* name;
    // A function rather than a finished order, so that each order is made on its turn in the loop,
    // with the manager signed in.
    std::function<testing::CardOrderPtr()> order;
    bool signedIn;
    const char* missing;
  };
  const Case cases[] = {
      {"membership without customer", [&] { return testing::membershipOrder(cards(), "", {20}); }, true,
       "cardOrderPayment.missingCustomer"},
      {"house account without customer", [&] { return testing::houseAccountOrder(cards(), "", 20); }, true,
       "cardOrderPayment.missingCustomer"},
      {"gift cards with nobody signed in", [&] { return testing::giftCardOrder(cards(), {{"6000111122223333", 5}}); },
       false, "cardOrderPayment.missingStaff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Making and paying the order happen while signed in; the sign-out for the last case comes
    // after the payment, so only the completion meets the absent staff member.
    shell.signIn("1111");
    auto order = testing::payInCash(cards(), c.order());
    if (!c.signedIn) shell.staff().setStaff(std::nullopt);
    dialogs->alerts.clear();
    // A fresh completion for each case, because the previous one is left with its order pending.
    // It shares the same dialogs, which is why the alerts are cleared first.
    completion = std::make_unique<CardOrderCompletion>(deps());
    EXPECT_FALSE(complete(order));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].toStdString(), shell.context->translations()->tr(c.missing));
    EXPECT_TRUE(dialogs->notices.empty());
    EXPECT_TRUE(dialogs->completes.empty());
    // Reads count here as well, and the list is not cleared between cases, so it proves that none
    // of them reached the cloud.
    EXPECT_TRUE(cloud.requests().empty());
    EXPECT_TRUE(completion->pending());
  }
  // Signed in again, the gift cards go.
  addCloudCard("6000111122223333");
  shell.signIn("1111");
  // The completion of the last case is still in place, so retry() takes up its gift-card order.
  // The single return to main and the single unlock show that the earlier cases neither completed
  // nor released theirs.
  dialogs->selections.push_back(PaymentCompleteDialogSelection::DONE);
  EXPECT_TRUE(testing::waitFor(completion->retry()));
  EXPECT_EQ(cloudWrites().size(), 1u);
  EXPECT_EQ(mains, 1);
  ASSERT_TRUE(shell.settleUntil([&] { return unlocks() == 1; }));
}

}  // namespace
}  // namespace kelth
