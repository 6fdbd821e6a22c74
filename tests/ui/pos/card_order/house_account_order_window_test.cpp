// The house-account card order in the real window against the stand-ins:
// "Cancel" in the number dialog pops the page; a typed number finds the
// account, the history tab lists it, and a payoff typed on the amount keypad
// opens the card-order payment page with the house-account page out of the
// route log.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/window_context.h"
#include "core/navigation/routing_observer.h"
#include "standin/cloud_standin.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/pos/card_order/house_account_order_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

// Holds a cloud with one account and two transactions, and a window with a signed-in member. The
// tests work through taps and typed text and read the result from the items on screen, the route
// and the requests received.
class HouseAccountOrderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    // Transactions are dated from the shell's clock, not the machine's, so that one and three days
    // ago fall within the period the history loads.
    const DateTime now = DateTime::fromQDateTime(bed.shell().now);
    cloud.addHouseAccount(testing::houseAccount("cu-7", "HA0007", {{"phones", Json::array({"6035550100", "6035550199"})}}),
                          {{{"transactionType", 1}, {"transactionTime", now.addDays(-3).toIso()},
                            {"transactionLocation", "Main Street"}, {"transactionAmount", 80.0}, {"balance", 120.0}},
                           {{"transactionType", 2}, {"transactionTime", now.addDays(-1).toIso()},
                            {"transactionAmount", -20.0}, {"balance", 100.0}}});
    bed.shell().bed.storage->setCompanyId("c-1001");
    bed.shell().deps.backOfficeHost = cloud.baseUrl().toStdString();
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
  }
  // Reads the names of the routes in the observer's stack; a route without a name is listed as an
  // empty string.
  std::vector<std::string> routeLog() {
    std::vector<std::string> names;
    for (const auto& r : bed.shell().context->routingObserver().routeStack()) names.push_back(r->name.value_or(""));
    return names;
  }

  // Declared before bed, so the window is torn down while the server it talks to still exists.
  standin::CloudStandin cloud;
  WindowTestBed bed;
};

TEST_F(HouseAccountOrderWindow, CancelInTheNumberDialogPopsThePage) {
  // The main page goes underneath first, so that the cancel has a page to return to and the route
  // can be checked.
  ASSERT_TRUE(bed.shell().nav().push("/main"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  ASSERT_TRUE(bed.shell().nav().push("/card-order-house-account"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  EXPECT_TRUE(bed.textsOf("textInputMessage").contains("Scan, swipe or type the number"));
  ASSERT_TRUE(bed.tap("textInputCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/main"; }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(HouseAccountOrderWindow, FindTheAccountListItsHistoryAndPayOff) {
  ASSERT_TRUE(bed.shell().nav().push("/main"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  ASSERT_TRUE(bed.shell().nav().push("/card-order-house-account"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  // A miss says so and asks again.
  ASSERT_TRUE(bed.tap("textInputInput"));
  bed.type("HA-9999");
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  // Shows that the typed number was really sent, so the notice that follows comes from a lookup
  // and not from a check on the input.
  ASSERT_TRUE(bed.waitFor([&] { return cloud.requests().size() >= 1; }));
  // It says so, then asks again.
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  EXPECT_TRUE(bed.textsOf("confirmDialog").contains("No house account was found for that number."));
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  // The second question uses the same item names as the first, so the dialog is given time to come
  // to rest before its field is tapped.
  bed.settle();
  ASSERT_TRUE(bed.tap("textInputInput"));
  // The account is stored as "HA0007"; the space typed here must not keep it from being found.
  bed.type("HA 0007");
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("CardOrderHouseAccountDetails").contains("Ana Ruiz"); }));
  ASSERT_TRUE(bed.waitGone("textInputDialog"));
  const QString details = bed.textsOf("CardOrderHouseAccountDetails");
  // The three amounts are the defaults of houseAccount: the limit, the balance and the available
  // credit.
  for (const char* text : {"HA0007", "6035550100\n6035550199", "$500.00", "$120.00", "$380.00"})
    EXPECT_TRUE(details.contains(text)) << text << details.toStdString();
  bed.shoot("Window_HouseAccountDetails");

  ASSERT_TRUE(bed.tap("houseAccountTab_1"));
  ASSERT_TRUE(bed.waitFor("houseAccountHistoryTable"));
  // The table can be on screen before its rows have loaded, so the wait is for the label of the
  // type 2 transaction. "Main Street" belongs to the other one, the type 1 credit.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("houseAccountHistoryTable").contains("Payment"); }));
  EXPECT_TRUE(bed.textsOf("houseAccountHistoryTable").contains("Main Street"));
  bed.shoot("Window_HouseAccountHistory");
  ASSERT_TRUE(bed.tap("houseAccountTab_0"));
  ASSERT_TRUE(bed.waitFor("houseAccountPayoff"));

  ASSERT_TRUE(bed.tap("houseAccountPayoff"));
  ASSERT_TRUE(bed.waitFor("amountKeypadDialog"));
  // A quick button stands in for typing digits; the line checked below shows that this one gives
  // 20.00.
  ASSERT_TRUE(bed.tap("amountQuick_2"));
  ASSERT_TRUE(bed.tap("amountConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/card-order-payment"; }));
  const auto lines = bed.shell().bed.server.requestsTo("POST", "/api/cardorder/detail/house-account");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::stod(lines[0].queryValue("reload_amount").value_or("0")), 20.0);
  const auto log = routeLog();
  // The payment page takes the place of the house-account page in the stack, so going back from
  // payment does not land on a page whose payoff is already under way.
  EXPECT_EQ(std::count(log.begin(), log.end(), "/card-order-house-account"), 0);
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

// Left with its scan dialog up, then with its not-found notice up: each goes
// with the page, and the page opened next is not under it.
TEST_F(HouseAccountOrderWindow, LeavingThePageTakesItsDialogWithIt) {
  ASSERT_TRUE(bed.shell().nav().push("/main"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  DialogService& window = bed.shell().context->dialogs();
  // Both rounds use the same window, so whatever the first leaves open would still be there in the
  // second.
  for (const bool miss : {false, true}) {
    SCOPED_TRACE(miss ? "notice" : "scan dialog");
    ASSERT_TRUE(bed.shell().nav().push("/card-order-house-account"));
    ASSERT_TRUE(bed.waitFor("textInputDialog"));
    // Names the dialog that is up when the page is left, which is the one that must disappear with
    // it.
    const char* shown = "textInputDialog";
    if (miss) {
      ASSERT_TRUE(bed.tap("textInputInput"));
      bed.type("HA-9999");
      ASSERT_TRUE(bed.tap("textInputConfirm"));
      ASSERT_TRUE(bed.waitFor("confirmDialog"));
      shown = "confirmDialog";
    }
    bed.shell().nav().pop();
    // The route can change before the transition ends, so the wait also covers the page movement.
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/main" && !bed.pageMoving(); }));
    EXPECT_TRUE(bed.waitGone(shown));
    // Checks the host's own count as well as the items: a dialog could be off the screen and still
    // be held there as open.
    EXPECT_EQ(window.alertCount(), 0);
    EXPECT_FALSE(window.busyVisible());
  }
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
