// The membership card order in the real window against the stand-ins: a
// typed card number finds the member, a reload through the amount keypad
// opens the card-order payment page, a redemption through the redeem dialog
// ends on its result dialog, the history tab lists the ledger and sorts by a
// header, and an unknown number's notice opens the customer page.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/window_context.h"
#include "core/navigation/routing_observer.h"
#include "standin/cloud_standin.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class MembershipCardOrderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    cloud.seedLoyaltySample();
    bed.shell().deps.backOfficeHost = cloud.baseUrl().toStdString();
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    bed.shell().bed.storage->setCompanyId("c-1001");
  }
  // The member-number dialog answered with `number`.
  void answerNumber(const QString& number) {
    // An ASSERT in a helper leaves only the helper. After a failure here the calling test runs on,
    // and its next wait fails too, so read the first failure in the output.
    ASSERT_TRUE(bed.waitFor("textInputDialog"));
    ASSERT_TRUE(bed.typeInto(bed.find("textInputInput"), number));
    ASSERT_TRUE(bed.tap("textInputConfirm"));
  }
  // Joins the page's texts into one string, so a later contains() also matches a part of a longer
  // text.
  QString pageTexts() { return WindowTestBed::texts(bed.find("CardOrderPageMembership")).join("|"); }
  std::size_t cloudCalls(const std::string& path) {
    // Each comparison adds 0 or 1. Only the path is compared, so a request counts whatever its
    // method or query.
    std::size_t n = 0;
    for (const auto& r : cloud.requests()) n += r.path == path;
    return n;
  }

  standin::CloudStandin cloud;
  WindowTestBed bed;
};

// The route is pushed without an argument, so the page starts by asking for the member number.
TEST_F(MembershipCardOrderWindow, AMemberFoundByNumberReloadsCreditOnThePaymentPage) {
  bed.shell().nav().push("/card-order-membership");
  ASSERT_TRUE(bed.waitForPage("CardOrderPageMembership"));
  bed.shoot("Window_MembershipNumberDialog");
  answerNumber("8800-123-456");
  // The page is already there behind the dialog, so waiting for the page alone would not show that
  // the lookup has been answered. The member's name does.
  ASSERT_TRUE(bed.waitFor([&] { return pageTexts().contains("Avery Quinn"); }));
  for (const char* shown : {"Gold", "$48.75", "1250", "Reload Credits", "Redeem Points"})
    EXPECT_TRUE(pageTexts().contains(shown)) << shown << " in " << pageTexts().toStdString();
  bed.shoot("Window_MembershipDetails");

  ASSERT_TRUE(bed.tap("membershipReload"));
  ASSERT_TRUE(bed.waitFor("amountKeypadDialog"));
  // The keys fill the amount from the cents upwards: 2, 5, 0, 0 make 2500 cents, shown as $25.00.
  for (const char* key : {"keypadKey_2", "keypadKey_5", "keypadKey_0", "keypadKey_0"}) ASSERT_TRUE(bed.tap(key));
  EXPECT_TRUE(bed.textsOf("amountText").contains("$25.00"));
  ASSERT_TRUE(bed.tap("amountConfirm"));
  ASSERT_TRUE(bed.waitForPage("CardPaymentPage"));
  EXPECT_EQ(bed.route(), "/card-order-payment");
  const auto lines = bed.shell().bed.server.requestsTo("POST", "/api/cardorder/detail/membership");
  ASSERT_EQ(lines.size(), 1u);
  // The numbers are compared, not their text, so "25" and "25.00" would both pass. A missing
  // parameter becomes -1 and fails the comparison instead of throwing. Both amounts are exact in
  // binary, so plain equality holds.
  EXPECT_EQ(std::stod(lines[0].queryValue("balance").value_or("-1")), 48.75);
  EXPECT_EQ(std::stod(lines[0].queryValue("reload_amount").value_or("-1")), 25.0);
}

// The customer id travels with the route, so this test starts at a known member and needs no
// lookup by number.
TEST_F(MembershipCardOrderWindow, ARedemptionEndsOnItsResultAndTheHistorySortsByAHeader) {
  bed.shell().nav().push("/card-order-membership", QVariant::fromValue(OptionalIdArg{"cu-loyalty-1"}));
  ASSERT_TRUE(bed.waitFor([&] { return pageTexts().contains("Avery Quinn"); }));
  EXPECT_EQ(bed.find("textInputDialog"), nullptr);

  ASSERT_TRUE(bed.tap("membershipRedeem"));
  ASSERT_TRUE(bed.waitFor("membershipRedeemDialog"));
  // One step in row 0 and two in row 2. The single transaction checked below must carry the points
  // of both rows together, 220.
  ASSERT_TRUE(bed.tap("redeemIncrease_0"));
  ASSERT_TRUE(bed.tap("redeemIncrease_2"));
  ASSERT_TRUE(bed.tap("redeemIncrease_2"));
  EXPECT_EQ(bed.textsOf("redeemRowPoints_2"), "60 pts (x2)");
  bed.shoot("Window_MembershipRedeemDialog");
  ASSERT_TRUE(bed.tap("redeemConfirm"));
  ASSERT_TRUE(bed.waitFor("membershipRedeemResultDialog"));
  ASSERT_EQ(cloud.rewardTransactions().size(), 1u);
  EXPECT_EQ(cloud.rewardTransactions()[0]["points"], 220);
  const QString result = WindowTestBed::texts(bed.find("membershipRedeemResultDialog")).join("|");
  EXPECT_TRUE(result.contains("Points redeemed")) << result.toStdString();
  // The same credit the first test reads for this member: redeeming takes points and leaves the
  // money balance as it was.
  EXPECT_TRUE(result.contains("$48.75")) << result.toStdString();
  bed.shoot("Window_MembershipRedeemResult");
  ASSERT_TRUE(bed.tap("dialogClose"));
  ASSERT_TRUE(bed.waitGone("membershipRedeemResultDialog"));

  // The close control of the redeem dialog sends nothing.
  ASSERT_TRUE(bed.tap("membershipRedeem"));
  ASSERT_TRUE(bed.waitFor("membershipRedeemDialog"));
  ASSERT_TRUE(bed.tap("redeemIncrease_0"));
  ASSERT_TRUE(bed.tap("dialogClose"));
  ASSERT_TRUE(bed.waitGone("membershipRedeemDialog"));
  EXPECT_EQ(cloud.rewardTransactions().size(), 1u);

  ASSERT_TRUE(bed.tap("membershipTab_1"));
  ASSERT_TRUE(bed.waitFor("CardOrderMembershipHistory"));
  // The tab's element can exist before its rows have arrived, hence the second wait. Here
  // contains() runs on the list of texts, so one entry must equal "Adjustment" in full.
  ASSERT_TRUE(bed.waitFor([&] {
    return WindowTestBed::texts(bed.find("CardOrderMembershipHistory")).contains("Adjustment");
  }));
  bed.shoot("Window_MembershipHistory");
  // Taken after the ledger is shown, because filling the tab may already have called this path.
  // The tap on the header must add exactly one call.
  const std::size_t before = cloudCalls("/api/v1/reward-transaction");
  ASSERT_TRUE(bed.tap("DataTableHeader_2"));
  ASSERT_TRUE(bed.waitFor([&] { return cloudCalls("/api/v1/reward-transaction") == before + 1; }));
  // The header tapped has index 2 and the query carries 3, one higher. The check reads the last
  // request of all, so nothing else may call the cloud between the tap and here.
  EXPECT_EQ(cloud.requests().back().queryValue("sortBy"), "3");
  EXPECT_EQ(cloud.requests().back().queryValue("ascending"), "true");
  ASSERT_TRUE(bed.tap("membershipTab_0"));
  ASSERT_TRUE(bed.waitGone("CardOrderMembershipHistory"));
  EXPECT_TRUE(pageTexts().contains("Avery Quinn"));
}

TEST_F(MembershipCardOrderWindow, AnUnknownNumbersNoticeOpensTheCustomerPage) {
  // The first push gives the membership page a page beneath it, so the stack check at the end
  // looks at more than the customer page.
  bed.shell().nav().push("/main");
  bed.shell().nav().push("/card-order-membership");
  answerNumber("5550-0000");
  ASSERT_TRUE(bed.waitFor("noticeDialog"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("noticeDialog")).join("|").contains("5550-0000"));
  bed.shoot("Window_MembershipLinkCustomer");
  ASSERT_TRUE(bed.tap("noticeSecond"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/customer"; }));
  // The whole stack is searched, not just its top: the membership page must be gone, or going back
  // from the customer page would land on it. A route without a name counts as an empty one and
  // passes.
  for (const auto& route : bed.shell().context->routingObserver().routeStack())
    EXPECT_NE(route->name.value_or(""), "/card-order-membership");
}

TEST_F(MembershipCardOrderWindow, CancelInTheFirstDialogReturnsToThePageBefore) {
  bed.shell().nav().push("/main");
  bed.shell().nav().push("/card-order-membership");
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  ASSERT_TRUE(bed.tap("textInputCancel"));
  // Polled, since the route need not have changed yet when the tap returns.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/main"; }));
}

}  // namespace
}  // namespace kelth
