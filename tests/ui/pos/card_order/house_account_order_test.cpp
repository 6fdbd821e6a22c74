// The house-account card order against the cloud stand-in and the stand-in
// local server on virtual time with a fixed clock and scripted dialogs: the
// lookup dialog and its repeats, the details, the payoff and its card order,
// the history's period, order and labels, and the tabs.

#include <gtest/gtest.h>

#include "tests/ui/pos/card_order/house_account_order_support.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/picker_controllers.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::houseAccount;

class HouseAccountOrder : public ::testing::Test {
 protected:
  // Replaces the queued answers, opens the page and waits until an account is shown. A failed
  // ASSERT here returns only from this helper, so the calling test carries on.
  void openOn(const std::string& typed, const std::string& then = {}) {
    bed.dialogs->numbers = {QString::fromStdString(typed)};
    if (!then.empty()) bed.dialogs->numbers.push_back(QString::fromStdString(then));
    page = bed.open();
    ASSERT_TRUE(testing::waitUntil([&] { return details().hasAccount(); }));
  }
  CardOrderHouseAccountDetailsController& details() { return *page->details(); }
  QString rowValue(int i) { return details().rows().at(i).toMap().value("value").toString(); }
  // Queues exactly one answer for the amount dialog, replacing any left over; nullopt stands for a
  // cancelled dialog. The settle gives the requests time to go out, but tests that expect a
  // payment still wait for it themselves.
  void payoff(std::optional<double> amount) {
    bed.dialogs->amounts = {amount};
    details().onPayoff();
    bed.settle();
  }

  // Declared before page so that it is destroyed after it: the page's dependencies point into the
  // bed.
  testing::HouseAccountOrderBed bed;
  std::unique_ptr<CardOrderPageHouseAccountController> page;
};

TEST_F(HouseAccountOrder, CancelInTheFirstDialogClosesThePage) {
  // No number is queued, so the first question is answered with nullopt.
  page = bed.open();
  ASSERT_EQ(bed.dialogs->lookups.size(), 1u);
  EXPECT_EQ(bed.dialogs->lookups[0].first, "House Account");
  EXPECT_EQ(bed.dialogs->lookups[0].second, "Scan, swipe or type the number");
  EXPECT_EQ(bed.leaves, 1);
  EXPECT_TRUE(bed.cloudRequests("/api/v1/house-account/pos").empty());
}

TEST_F(HouseAccountOrder, ThreeMissesAskFourTimesThenCancelClosesThePage) {
  // The last entry is an optional that holds a null string, not nullopt. The page has to take it
  // as a cancel too: it leaves, and no fourth request reaches the cloud.
  bed.dialogs->numbers = {QString("111"), QString("222"), QString("333"), QString()};
  page = bed.open();
  ASSERT_TRUE(testing::waitUntil([&] { return bed.leaves == 1; }));
  EXPECT_EQ(bed.dialogs->lookups.size(), 4u);
  EXPECT_EQ(bed.cloudRequests("/api/v1/house-account/pos").size(), 3u);
  EXPECT_EQ(bed.dialogs->busyShown, 3);
  EXPECT_FALSE(bed.dialogs->busy);
  // Each miss says so before the number is asked again.
  EXPECT_EQ(bed.dialogs->notFounds, std::vector<QString>(3, "No house account was found for that number."));
}

TEST_F(HouseAccountOrder, TheNumberIsReducedToLettersAndDigitsAndTheAccountShown) {
  // The typed text loses its outer spaces, the inner space and both dashes, giving "ha7001234".
  // Its lower case is kept in the request, while the page shows the number as the account record
  // has it.
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "HA7001234", {{"phones", Json::array({"6035550100", "6035550199"})}}));
  // The cloud ignores case, as it ignores spaces and dashes: the first search finds it.
  openOn(" ha-700 12-34 ");
  const auto lookups = bed.cloudRequests("/api/v1/house-account/pos");
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(lookups[0].queryValue("searchTerm"), "ha7001234");
  EXPECT_EQ(bed.dialogs->lookups.size(), 1u);
  EXPECT_EQ(details().accountNumber(), "HA7001234");
  EXPECT_EQ(rowValue(0), "Ana Ruiz");
  // All the phones share one row, joined by a line break.
  EXPECT_EQ(rowValue(1), "6035550100\n6035550199");
  EXPECT_EQ(rowValue(2), "ana@example.invalid");
  EXPECT_EQ(rowValue(3), "$500.00");
  EXPECT_EQ(rowValue(4), "$120.00");
  EXPECT_EQ(rowValue(5), "$380.00");
  EXPECT_EQ(page->account()->customerId, "cu-7");
  EXPECT_EQ(bed.leaves, 0);
}

TEST_F(HouseAccountOrder, CancelWithAnAccountShownChangesNothing) {
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001"));
  openOn("7001");
  // Again a null string rather than nullopt. With an account on show the same answer that closed
  // the empty page must leave both page and account alone.
  bed.dialogs->numbers = {QString()};
  details().onChangeAccount();
  bed.settle();
  EXPECT_EQ(bed.leaves, 0);
  EXPECT_EQ(details().accountNumber(), "7001");
}

TEST_F(HouseAccountOrder, ALookupThatFailsOutrightClosesTheOverlayAndThePage) {
  bed.panel.cloud.failWith(503, R"({"code":"9","message":"Service unavailable"})");
  // The second number is there as a trap: if the page asked again after a failure, as it does
  // after a miss, it would get an answer and lookups would hold two entries.
  bed.dialogs->numbers = {QString("7001"), QString("7001")};
  page = bed.open();
  ASSERT_TRUE(testing::waitUntil([&] { return bed.leaves == 1; }));
  EXPECT_FALSE(bed.dialogs->busy);
  EXPECT_EQ(bed.dialogs->lookups.size(), 1u);
}

TEST_F(HouseAccountOrder, APayoffSendsBalanceAmountAndLimitThenOpensThePayment) {
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001", {{"phones", Json::array({"6035550100", "6035550199"})}}));
  openOn("7001");
  // A zero amount and a cancelled dialog both end the payoff before a card order is created, so
  // the server sees no request from either call.
  payoff(0.0);
  payoff(std::nullopt);
  EXPECT_TRUE(bed.server("POST", "/api/cardorder").empty());
  EXPECT_EQ(bed.dialogs->amountTitles.at(0), "Amount");

  payoff(40.0);
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.payments.empty(); }));
  const auto created = bed.server("POST", "/api/cardorder");
  ASSERT_EQ(created.size(), 1u);
  const Json body = created[0].json();
  EXPECT_EQ(body["staff"], "Manager");
  EXPECT_EQ(body["cardOrderType"], "house account");
  EXPECT_EQ(body["customerName"], "Ana Ruiz");
  // Only the first of the two phones goes into the order.
  EXPECT_EQ(body["customerPhone"], "6035550100");
  const auto lines = bed.server("POST", "/api/cardorder/detail/house-account");
  ASSERT_EQ(lines.size(), 1u);
  // The values are compared as numbers, so "120" and "120.0" both pass. A missing parameter
  // becomes 0 and fails the comparison instead of making stod throw on empty text.
  EXPECT_EQ(std::stod(lines[0].queryValue("balance").value_or("0")), 120.0);
  EXPECT_EQ(std::stod(lines[0].queryValue("reload_amount").value_or("0")), 40.0);
  EXPECT_EQ(std::stod(lines[0].queryValue("credit_limit").value_or("0")), 500.0);
  ASSERT_NE(bed.payments[0], nullptr);
  EXPECT_EQ(bed.payments[0]->cardOrderType, "house account");

  // More than the balance is sent as entered.
  payoff(600.0);
  // 600 is above both the balance of 120 and the limit of 500, and is not cut down to either. The
  // second payoff can run on the same page because the bed's openPayment only stores the order and
  // navigates nowhere.
  ASSERT_TRUE(testing::waitUntil([&] { return bed.payments.size() == 2; }));
  EXPECT_EQ(std::stod(bed.server("POST", "/api/cardorder/detail/house-account").back().queryValue("reload_amount").value_or("0")),
            600.0);
}

TEST_F(HouseAccountOrder, ARefusedCardOrderCreateStopsBeforeAnyLine) {
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001", {{"phones", Json::array()}}));
  openOn("7001");
  // Only the create request is refused. The line goes to a longer path of its own, so its absence
  // below comes from the page stopping, not from this reply.
  bed.panel.bench.bed().server.replyWith("POST", "/api/cardorder", standin::StandinReply::text("Card orders are closed", 400));
  payoff(25.0);
  ASSERT_TRUE(testing::waitUntil([&] { return bed.server("POST", "/api/cardorder").size() == 1; }));
  // The create request has been seen by now; the extra time lets a wrongly sent line or payment
  // show up before the checks that there is none.
  bed.settle();
  EXPECT_TRUE(bed.server("POST", "/api/cardorder/detail/house-account").empty());
  EXPECT_TRUE(bed.payments.empty());
}

TEST_F(HouseAccountOrder, AnAccountWithoutPhonesSendsAnEmptyPhone) {
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001", {{"phones", Json::array()}}));
  openOn("7001");
  payoff(10.0);
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.payments.empty(); }));
  EXPECT_EQ(bed.server("POST", "/api/cardorder").at(0).json()["customerPhone"], "");
}

TEST(HouseAccountHistoryRows, TypeLabelsTimesAndMoney) {
  // 4 and 0 both fall to "None", so a type outside 1 to 3 still gets a label.
  const std::vector<std::pair<std::int64_t, QString>> labels = {{1, "Credit"}, {2, "Payment"}, {3, "Refund"}, {4, "None"}, {0, "None"}};
  for (const auto& [type, label] : labels) EXPECT_EQ(CardOrderHouseAccountHistoryController::typeLabel(type), label);
  HouseAccountHistory h;
  h.transactionType = 2;
  h.transactionTime = DateTime::fromFields(2026, 3, 4, 15, 5);
  h.transactionAmount = -1234.5;
  h.balance = 20;
  // The cells are label, time, location, amount and balance. 15:05 becomes 03:05 PM, the location
  // is not set here and reads "N/A", and the minus sign of -1234.5 stands before the dollar sign.
  EXPECT_EQ(CardOrderHouseAccountHistoryController::generateHistoryDataRow(h),
            (std::vector<QString>{"Payment", "03/04/2026 03:05 PM", "N/A", "-$1,234.50", "$20.00"}));
  h.transactionTime.reset();
  EXPECT_EQ(CardOrderHouseAccountHistoryController::generateHistoryDataRow(h)[1], "");
}

TEST_F(HouseAccountOrder, TheHistoryListsTheLast90DaysNewestFirstWithUndatedLast) {
  // Counted back from the bed's fixed 17 December 2026: 89 days ago is 19 September, just inside
  // the period, and 91 days ago is 17 September, just outside it.
  const auto at = [&](int daysAgo) { return bed.now.addDays(-daysAgo).toIso(); };
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001"),
                                  {{{"transactionType", 1}, {"transactionTime", at(89)}, {"transactionAmount", 1}},
                                   {{"transactionType", 3}, {"transactionAmount", 2}},
                                   {{"transactionType", 2}, {"transactionTime", at(1)}, {"transactionAmount", 3}},
                                   {{"transactionType", 4}, {"transactionTime", at(91)}, {"transactionAmount", 4}}});
  openOn("7001");
  page->chooseTab(1);
  ASSERT_NE(page->history(), nullptr);
  // Four transactions were added and three remain: the payment of 16 December, the credit of 19
  // September and the undated refund, which is kept and sorted last. The entry from 91 days ago is
  // gone.
  ASSERT_TRUE(testing::waitUntil([&] { return page->history()->table().size() == 3; }));
  const auto& rows = page->history()->table();
  EXPECT_EQ(rows[0][0], "Payment");
  EXPECT_EQ(rows[1][0], "Credit");
  EXPECT_EQ(rows[2][0], "Refund");
  EXPECT_EQ(rows[2][1], "");
  const auto asked = bed.cloudRequests("/api/v1/house-account/pos/transactions");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("SearchTerm"), "cu-7");
  // The range starts 90 days before the fixed date and ends on the day after it, so the whole of
  // 17 December is covered. Only the date part of each value is compared.
  EXPECT_EQ(asked[0].queryValue("SDate").value_or("").substr(0, 10), "2026-09-18");
  EXPECT_EQ(asked[0].queryValue("EDate").value_or("").substr(0, 10), "2026-12-18");

  // One chosen day shows that day only; the picker cannot clear it.
  page->history()->picker()->choose(bed.now.addDays(-1).toQDateTime().date());
  // Two rows, not one: the credit of 19 September drops out, while the undated refund stays behind
  // the payment.
  ASSERT_TRUE(testing::waitUntil([&] { return page->history()->table().size() == 2; }));
  EXPECT_EQ(page->history()->table()[0][0], "Payment");
  EXPECT_EQ(bed.cloudRequests("/api/v1/house-account/pos/transactions").back().queryValue("SDate").value_or("").substr(0, 10),
            "2026-12-16");
  // Clearing must leave the chosen day in place and must not load again, so the request count
  // stays at two: the first load and the one for the chosen day.
  page->history()->picker()->clear();
  bed.settle();
  EXPECT_TRUE(page->history()->day().has_value());
  EXPECT_EQ(bed.cloudRequests("/api/v1/house-account/pos/transactions").size(), 2u);
}

TEST_F(HouseAccountOrder, TabsKeepTheAccountAndTheDetailsDoNotAskAgain) {
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001"));
  openOn("7001");
  page->chooseTab(1);
  EXPECT_TRUE(page->showHistory());
  page->chooseTab(0);
  EXPECT_FALSE(page->showHistory());
  bed.settle();
  EXPECT_EQ(page->details()->accountNumber(), "7001");
  // Going back to the details must not run the lookup again; the one entry is the question from
  // opening the page.
  EXPECT_EQ(bed.dialogs->lookups.size(), 1u);
}

TEST_F(HouseAccountOrder, TheHistoryTabWithoutAnAccountKeepsTheDetails) {
  bed.dialogs->onAsk = [] {};
  page = std::make_unique<CardOrderPageHouseAccountController>(bed.deps());  // not opened: no lookup
  page->chooseTab(1);
  // The chosen tab is remembered even though there is no history to show, and no history
  // controller is made without an account to load.
  EXPECT_EQ(page->tab(), 1);
  EXPECT_FALSE(page->showHistory());
  EXPECT_EQ(page->history(), nullptr);
}

// The page's dialogs on the window's host: leaving the page while one of them
// waits closes it, the wait ends and the dialogs go with the page.
TEST_F(HouseAccountOrder, LeavingThePageClosesTheDialogItWaitsOnAndEndsTheWait) {
  // The three points at which the page can be waiting on a dialog: the number question, the notice
  // after a miss, and the payoff amount.
  enum class Open { Scan, NotFound, Amount };
  bed.panel.cloud.addHouseAccount(houseAccount("cu-7", "7001"));
  for (const Open open : {Open::Scan, Open::NotFound, Open::Amount}) {
    SCOPED_TRACE(int(open));
    // The same dialog host serves all three rounds, so a dialog left behind by one round would
    // spoil the next.
    DialogService& window = bed.panel.context().dialogs();
    HouseAccountOrderDeps deps = bed.deps();
    // Swaps the scripted dialogs for the ones shown on the window's host, which stay open until
    // answered or closed.
    deps.dialogs = windowHouseAccountOrderDialogs(&window);
    const std::weak_ptr<HouseAccountOrderDialogs> dialogs = deps.dialogs;
    // Held by whatever still waits.
    auto wait = std::make_shared<int>();
    const std::weak_ptr<int> waiting = wait;
    deps.leave = [wait] {};
    deps.openPayment = [wait](std::shared_ptr<CardOrder>) {};
    // Drops the local reference. From here the token lives only in copies of the two callbacks, so
    // it expires once the page and any task holding them are gone.
    wait.reset();
    // Moved, not copied: a copy left in this scope would keep both the dialogs and the token
    // alive, and the expiry checks below could not pass.
    page = std::make_unique<CardOrderPageHouseAccountController>(std::move(deps));
    page->open();
    bed.timers.advance(0ms);
    ASSERT_TRUE(testing::waitUntil([&] { return window.topKind() == DialogService::Kind::Body; }));
    if (open == Open::NotFound) {
      window.answer(window.topId(), QString("9999"));
      ASSERT_TRUE(testing::waitUntil([&] { return window.topKind() == DialogService::Kind::Notice; }));
    } else if (open == Open::Amount) {
      window.answer(window.topId(), QString("7001"));
      // The number dialog has to be gone first. It is of kind Body like the amount dialog, so the
      // next wait could otherwise be met by the old one.
      ASSERT_TRUE(testing::waitUntil([&] { return details().hasAccount() && window.alertCount() == 0; }));
      details().onPayoff();
      ASSERT_TRUE(testing::waitUntil([&] { return window.topKind() == DialogService::Kind::Body; }));
    }
    ASSERT_EQ(window.alertCount(), 1);

    // The checks that follow run without turning the event loop, so closing the dialog and ending
    // the wait must both happen while the page is being destroyed.
    page.reset();
    EXPECT_EQ(window.alertCount(), 0);
    EXPECT_FALSE(window.busyVisible());
    EXPECT_TRUE(dialogs.expired());
    EXPECT_TRUE(waiting.expired());
    // Gives anything still pending a chance to run, to show that no dialog is put up after the
    // page has gone.
    bed.settle();
    EXPECT_EQ(window.alertCount(), 0);
  }
}

}  // namespace
}  // namespace kelth
