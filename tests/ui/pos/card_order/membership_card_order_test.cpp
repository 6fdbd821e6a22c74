// The membership card order against the cloud and local-server stand-ins with
// scripted questions and a fixed clock: the member lookup and its reduced
// number, the link-customer question and the page's closing, the credit
// reload and its card order, the points redemption and its dialogs, and the
// member history's sort, day filter and newest answer.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <deque>

#include "app/membership_wiring.h"
#include "core/translations.h"
#include "records/payment/card_order.h"
#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "standin/standin_reply.h"
#include "ui/controls/picker_controllers.h"
#include "ui/pos/card_order/membership_card_order.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

// The queue holds optionals so that a script can contain a Cancel between real answers. An
// exhausted queue also answers nullopt, so a question the test did not script counts as cancelled
// instead of blocking the test.
template <class T>
std::optional<T> nextOf(std::deque<std::optional<T>>& q) {
  if (q.empty()) return std::nullopt;
  auto v = q.front();
  q.pop_front();
  return v;
}

// Answers from a script and records what was asked.
class ScriptedMembershipDialogs : public MembershipCardOrderDialogs {
 public:
  // The question is recorded before the answer is taken, so asked also lists questions that were
  // cancelled. The title and the message are joined with a bar so that one comparison checks both.
  QCoro::Task<std::optional<QString>> memberNumber(QString title, QString message) override {
    asked.push_back("number:" + title + "|" + message);
    co_return nextOf(numbers);
  }
  QCoro::Task<std::optional<bool>> linkCustomer(QString message, QString linkText) override {
    asked.push_back("link:" + message + "|" + linkText);
    co_return nextOf(links);
  }
  QCoro::Task<std::optional<double>> amount(QString title) override {
    asked.push_back("amount:" + title);
    co_return nextOf(amounts);
  }
  // Runs the real dialog controller without its QML, so the limit on points and the summing of
  // rewards are exercised here too. A null choose stands for closing the dialog and gives nullopt;
  // a choose that presses nothing still gives a transaction, with zero points.
  QCoro::Task<std::optional<RewardTransaction>> redeem(std::int64_t points, RewardSetting setting,
                                                      MembershipRedeemDialogController::Context context) override {
    asked.push_back("redeem:" + QString::number(points));
    MembershipRedeemDialogController dialog(points, std::move(setting), std::move(context));
    if (!choose) co_return std::nullopt;
    choose(dialog);
    co_return dialog.getRewardsSelectionAsTransaction();
  }
  // The real result controller decides between the two layouts, so the recorded text follows its
  // rule and not just the success flag. A success reads like "result:ok|1250|$48.75".
  QCoro::Task<void> redeemResult(bool success, std::optional<CustomerMembership> membership) override {
    MembershipRedeemResultController result(success, std::move(membership));
    asked.push_back(result.success() ? "result:ok|" + result.pointsText() + "|" + result.creditText()
                                     : QString("result:failed"));
    co_return;
  }
  // Both overlay calls go into one list, so a test can check their order and that each loading is
  // matched by a dismiss.
  void showLoading() override { overlay.push_back("loading"); }
  void dismiss() override { overlay.push_back("dismiss"); }

  std::deque<std::optional<QString>> numbers;
  std::deque<std::optional<bool>> links;
  std::deque<std::optional<double>> amounts;
  // Unlike the answer queues this is not used up: it applies to each later redeem dialog until a
  // test replaces it.
  std::function<void(MembershipRedeemDialogController&)> choose;
  std::vector<QString> asked;
  std::vector<std::string> overlay;
};

class MembershipCardOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    cloud.seedLoyaltySample();
    shell.bed.storage->setCompanyId("c-1001");
    shell.loadStore();
    shell.signIn("1111");
  }

  // Builds the page but does not start it; start() runs the lookup. A second call destroys the
  // previous page, so a reference from an earlier call must not be used afterwards. The counters,
  // the records and the dialog script live in the fixture and carry over from page to page, which
  // is why tests that open several pages reset closes themselves.
  CardOrderPageMembershipController& open(std::optional<std::string> id = std::nullopt) {
    MembershipCardOrderDeps d = membershipCardOrderDeps(*shell.context);
    d.cloudHost = cloud.baseUrl().toStdString();
    d.dialogs = dialogs;
    d.clock = [] { return DateTime::fromFields(2026, 3, 14, 18, 5); };
    d.close = [this] { ++closes; };
    d.push = [this](const std::string& route, const QVariant& arg) { pushed.push_back({route, arg}); };
    d.removeRoute = [this](const std::string& route) { removed.push_back(route); };
    page = std::make_unique<CardOrderPageMembershipController>(std::move(d), std::move(id));
    return *page;
  }
  void start() { testing::waitFor(page->initState()); }
  // Gives the search terms in the order the cloud recorded them. A lookup sent without a term
  // shows up as "?" instead of being dropped, so it still fails a comparison.
  std::vector<std::string> searches() {
    std::vector<std::string> out;
    for (const auto& r : cloud.requests())
      if (r.path == "/api/v1/reward-customer/find") out.push_back(r.queryValue("searchTerm").value_or("?"));
    return out;
  }
  std::vector<standin::RecordedRequest> cardPosts(const std::string& path) {
    return shell.bed.server.requestsTo("POST", path);
  }

  // Members are destroyed in reverse order, so the page goes before the dialogs, the shell and the
  // cloud that it was built with.
  standin::CloudStandin cloud;
  testing::ShellBed shell;
  std::shared_ptr<ScriptedMembershipDialogs> dialogs = std::make_shared<ScriptedMembershipDialogs>();
  std::unique_ptr<CardOrderPageMembershipController> page;
  int closes = 0;
  std::vector<std::pair<std::string, QVariant>> pushed;
  std::vector<std::string> removed;
};

// Cancel arrives as nullopt and an empty entry as an empty string; both must end the same way,
// with one close and no lookup.
TEST_F(MembershipCardOrderTest, CancelOrAnEmptyNumberWithoutAMemberClosesThePage) {
  for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("")}) {
    closes = 0;
    dialogs->numbers = {answer};
    open();
    start();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(page->hasMember());
  }
  // The list spans both rounds, so two entries mean that each page asked once and did not ask
  // again after the empty answer.
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[0], "number:Membership|Scan, swipe or type the number");
  EXPECT_TRUE(searches().empty());
}

// The typed " 8800-123 456 " must reach the cloud as "8800123456", with the outer spaces, the
// inner space and the dash removed. A single loading and dismiss pair shows that the overlay
// covers one lookup.
TEST_F(MembershipCardOrderTest, ATypedNumberIsLookedUpWithoutSpacesAndDashesUnderTheOverlay) {
  dialogs->numbers = {QString(" 8800-123 456 ")};
  auto& p = open();
  start();
  EXPECT_EQ(searches(), std::vector<std::string>{"8800123456"});
  EXPECT_EQ(dialogs->overlay, (std::vector<std::string>{"loading", "dismiss"}));
  ASSERT_TRUE(p.hasMember());
  EXPECT_EQ(p.memberName(), "Avery Quinn");
  EXPECT_EQ(p.levelName(), "Gold");
  EXPECT_EQ(p.creditText(), "$48.75");
  EXPECT_EQ(p.pointsText(), "1250");
  EXPECT_EQ(closes, 0);

  // The name's dialog answered with Cancel or nothing keeps the shown member.
  dialogs->numbers = {std::nullopt, QString("")};
  // The first call takes the Cancel and the second the empty string. The search count stays at
  // one, so neither of them reaches the cloud.
  testing::waitFor(p.showChangeMemberDialog());
  testing::waitFor(p.showChangeMemberDialog());
  EXPECT_EQ(p.memberName(), "Avery Quinn");
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(searches().size(), 1u);
}

// An id handed over by the route goes through the same reduction as a typed number, so
// "cu-loyalty-2" is searched as "culoyalty2". No number is asked for in this case.
TEST_F(MembershipCardOrderTest, TheRoutesCustomerIdIsReducedAndLookedUpAtOnce) {
  auto& p = open(std::string("cu-loyalty-2"));
  start();
  EXPECT_EQ(searches(), std::vector<std::string>{"culoyalty2"});
  EXPECT_TRUE(dialogs->asked.empty());
  ASSERT_TRUE(p.hasMember());
  // A member without a level.
  EXPECT_EQ(p.levelName(), "");
  EXPECT_EQ(p.creditText(), "$0.00");
  EXPECT_EQ(p.pointsText(), "30");
}

// The sample customer is copied and given a card number so that the lookup finds it, while it has
// no membership data. The page must then show zero amounts and an empty level instead of treating
// the customer as unknown.
TEST_F(MembershipCardOrderTest, AMemberWithoutAMembershipRecordShowsNothingOwed) {
  Json bare = *cloud.customer("cu-sample-2");
  bare["vipCardID"] = "7700";
  cloud.addLoyaltyMember(bare);
  dialogs->numbers = {QString("7700")};
  auto& p = open();
  start();
  ASSERT_TRUE(p.hasMember());
  EXPECT_EQ(p.levelName(), "");
  EXPECT_EQ(p.creditText(), "$0.00");
  EXPECT_EQ(p.pointsText(), "0");
}

// The second sign-in replaces the one from SetUp with a staff member who may not work with
// customers. Linking a card needs that right, so the question is left out and the page closes, as
// no member is shown.
TEST_F(MembershipCardOrderTest, AnUnknownNumberWithoutTheCustomerRightAsksNothing) {
  shell.signIn("2222");
  dialogs->numbers = {QString("0000")};
  open();
  start();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(dialogs->asked.size(), 1u);  // the number only

  // With a member shown the page stays and keeps it.
  closes = 0;
  // start() takes the first number and finds the member; the name's dialog takes the second, which
  // is unknown.
  dialogs->numbers = {QString("8800123456"), QString("0000")};
  auto& p = open();
  start();
  testing::waitFor(p.showChangeMemberDialog());
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(p.memberName(), "Avery Quinn");
  EXPECT_TRUE(pushed.empty());
}

TEST_F(MembershipCardOrderTest, TheLinkQuestionOpensTheCustomerPageAndLeavesThisRouteOutOfTheLog) {
  // A phone number is put into the holder beforehand so that the check further down can see it
  // being cleared. Left in place, it would still be there when the customer page opens.
  shell.context->holders()->customerPhoneNumber.set(std::string("5551230001"));
  // The question repeats the number as it was typed, "12-34 ab", while the search uses "1234ab".
  // Letters survive the reduction; spaces and dashes do not.
  dialogs->numbers = {QString("12-34 ab")};
  dialogs->links = {true};
  open();
  start();
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[1], "link:No member was found for 12-34 ab. Link this card to a customer?|Link Customer");
  EXPECT_EQ(searches(), std::vector<std::string>{"1234ab"});
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].first, "/customer");
  // This page leaves by having its route removed and not through close, so closes stays at zero.
  EXPECT_EQ(removed, std::vector<std::string>{"/card-order-membership"});
  EXPECT_FALSE(shell.context->holders()->customerPhoneNumber.value().has_value());
  EXPECT_EQ(closes, 0);

  // Declined, or closed: the page closes while no member is shown.
  for (const std::optional<bool>& answer : {std::optional<bool>(false), std::optional<bool>()}) {
    closes = 0;
    pushed.clear();
    dialogs->numbers = {QString("1234")};
    dialogs->links = {answer};
    open();
    start();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(pushed.empty());
  }
}

// The signed-in staff member is one who gets the link question for an unknown number. With a 503
// the question must not appear, since a failed lookup does not show that the number is unknown.
// The overlay still has to be dismissed on this path.
TEST_F(MembershipCardOrderTest, ALookupThatFailsOutrightClosesTheOverlayAndAsksNothingMore) {
  cloud.failPathWith("/api/v1/reward-customer/find", 503, R"({"code":"9","message":"down"})");
  dialogs->numbers = {QString("8800123456")};
  open();
  start();
  EXPECT_EQ(dialogs->overlay, (std::vector<std::string>{"loading", "dismiss"}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(dialogs->asked.size(), 1u);
}

TEST_F(MembershipCardOrderTest, AReloadOfNothingSendsNothingAndOneOf25OpensThePaymentPage) {
  auto& p = open(std::string("cu-loyalty-1"));
  start();
  ASSERT_TRUE(p.hasMember());
  // Clears what opening the page may have sent, so the counts below belong to the reload alone.
  shell.bed.server.clearRequests();
  // A cancelled amount and an amount of zero are both taken as no reload.
  for (const std::optional<double>& none : {std::optional<double>(), std::optional<double>(0.0)}) {
    dialogs->amounts = {none};
    testing::waitFor(p.showTopupDialog());
  }
  EXPECT_TRUE(cardPosts("/api/cardorder").empty());
  EXPECT_TRUE(pushed.empty());

  // A reload creates the card order first, then adds its one membership line, and opens the
  // payment page last with the finished order.
  dialogs->amounts = {25.0};
  testing::waitFor(p.showTopupDialog());
  const auto creates = cardPosts("/api/cardorder");
  ASSERT_EQ(creates.size(), 1u);
  const Json body = creates[0].json();
  EXPECT_EQ(body["cardOrderType"], "membership");
  EXPECT_EQ(body["customerId"], "cu-loyalty-1");
  EXPECT_EQ(body["customerName"], "Avery Quinn");
  EXPECT_EQ(body["customerPhone"], "5551230041");
  EXPECT_EQ(body["staff"], "Mia");
  const auto lines = cardPosts("/api/cardorder/detail/membership");
  ASSERT_EQ(lines.size(), 1u);
  // The values are compared as numbers so that "25" and "25.0" count as equal. The fallback of -1
  // turns a missing parameter into a failed comparison, where parsing an empty text would throw.
  EXPECT_EQ(std::stod(lines[0].queryValue("balance").value_or("-1")), 48.75);
  EXPECT_EQ(std::stod(lines[0].queryValue("reload_amount").value_or("-1")), 25.0);
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].first, "/card-order-payment");
  // The order travels inside the route argument. Its line must carry the same balance and amount
  // as the request, because the payment page receives this object.
  const auto order = pushed[0].second.value<CardOrderArg>().order;
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->detailsList.size(), 1u);
  EXPECT_DOUBLE_EQ(order->detailsList[0]->accountBalance, 48.75);
  EXPECT_DOUBLE_EQ(order->detailsList[0]->subtotalAmount, 25.0);
}

// The balance is read fresh before the credit is sent: a reload made
// elsewhere since the lookup is on the line.
TEST_F(MembershipCardOrderTest, TheReloadSendsTheCreditOfTheFreshRead) {
  // The page has already looked the member up with $48.75 when the cloud's record changes to
  // 999.00. Sending the balance held by the page would put 48.75 on the line and fail the test.
  auto& p = open(std::string("cu-loyalty-1"));
  start();
  Json changed = *cloud.customer("cu-loyalty-1");
  changed["customerMembership"] = {{"customerID", "cu-loyalty-1"}, {"points", 1}, {"prepaidAmt", 999.0}};
  cloud.addCustomer(changed);
  dialogs->amounts = {10.0};
  testing::waitFor(p.showTopupDialog());
  const auto lines = cardPosts("/api/cardorder/detail/membership");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::stod(lines[0].queryValue("balance").value_or("-1")), 999.0);
}

// The two halves stop the reload at different steps. The customer is read first, then the card
// order is created, then the line is added; a failure at one step must keep the later ones from
// being sent.
TEST_F(MembershipCardOrderTest, ARefusedCardOrderOrAnUnreadCustomerStopsTheReloadBeforeAnyLine) {
  auto& p = open(std::string("cu-loyalty-1"));
  start();
  // This reply is used once, for the card order itself. A line needs an existing order, so after
  // the refusal neither a line nor the payment page may follow.
  shell.bed.server.replyOnce("POST", "/api/cardorder", standin::StandinReply::text("refused", 400));
  dialogs->amounts = {25.0};
  testing::waitFor(p.showTopupDialog());
  EXPECT_EQ(cardPosts("/api/cardorder").size(), 1u);
  EXPECT_TRUE(cardPosts("/api/cardorder/detail/membership").empty());
  EXPECT_TRUE(pushed.empty());

  // The member's customer record is gone: nothing is created.
  shell.bed.server.clearRequests();
  // The answer reports success but holds no customer, so checking the status alone would not stop
  // the reload.
  cloud.failPathWith("/api/v1/customers/cu-loyalty-1", 200, R"({"code":0,"message":"success","data":null})");
  dialogs->amounts = {25.0};
  testing::waitFor(p.showTopupDialog());
  EXPECT_TRUE(cardPosts("/api/cardorder").empty());
  EXPECT_TRUE(pushed.empty());
}

// The order of events is the dialog, one transaction, a second lookup and then the result. The
// chosen rewards cost 100 + 2 x 60 = 220 points and give 5 + 2 x 6.25 = 17.50 of credit.
TEST_F(MembershipCardOrderTest, ARedemptionSendsOneTransactionLooksTheMemberUpAgainAndShowsTheResult) {
  shell.bed.storage->setBranchId("b-2001");
  auto& p = open(std::string("cu-loyalty-1"));
  start();
  dialogs->choose = [](MembershipRedeemDialogController& d) {
    d.increase(0);  // $5 off, 100 points
    d.increase(2);  // free dessert, 60 points, $6.25
    d.increase(2);
  };
  testing::waitFor(p.showRedeemPointsDialog());
  // The count is asserted before the first element is read, so a transaction that was not sent
  // ends the test here instead of reading past the end.
  ASSERT_EQ(cloud.rewardTransactions().size(), 1u);
  const Json sent = cloud.rewardTransactions()[0];
  EXPECT_EQ(sent["customerID"], "cu-loyalty-1");
  EXPECT_EQ(sent["companyID"], "c-1001");
  EXPECT_EQ(sent["branchID"], "b-2001");
  EXPECT_EQ(sent["activityTypeID"], 1);
  EXPECT_EQ(sent["deviceTypeID"], 1);
  EXPECT_EQ(sent["points"], 220);
  EXPECT_DOUBLE_EQ(sent["prepaidAmt"].get<double>(), 17.5);
  EXPECT_EQ(sent["pointsSnapshot"], 0);
  EXPECT_EQ(sent["staffID"], 1);
  // The time comes from the page's fixed clock and is written with milliseconds and without a
  // zone. The separate creationDateTime key must be absent, whereas orderID must be present and
  // null.
  EXPECT_EQ(sent["creationDate"], "2026-03-14T18:05:00.000");
  EXPECT_FALSE(sent.contains("creationDateTime"));
  EXPECT_TRUE(sent["orderID"].is_null());
  // A version-4 UUID.
  const std::string id = sent["id"].get<std::string>();
  ASSERT_EQ(id.size(), 36u);
  // In the text form of a UUID, index 14 holds the version digit and index 19 the variant, which
  // is 8, 9, a or b for this kind.
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
  // The first search opened the page and the second followed the redemption.
  EXPECT_EQ(searches().size(), 2u);
  ASSERT_FALSE(dialogs->asked.empty());
  EXPECT_EQ(dialogs->asked.front(), "redeem:1250");
  // The result still reads 1250 and $48.75, not 1030 and $66.25. The page therefore does not work
  // out the new balance from the chosen rewards.
  EXPECT_EQ(dialogs->asked.back(), "result:ok|1250|$48.75");
}

TEST_F(MembershipCardOrderTest, NothingChosenSendsNothingAndARefusalShowsTheFailureLayout) {
  auto& p = open(std::string("cu-loyalty-1"));
  start();
  // Confirming with nothing chosen yields a transaction of zero points, which must be held back
  // just like a closed dialog. Two recorded questions after two calls mean that no result dialog
  // followed either.
  dialogs->choose = [](MembershipRedeemDialogController&) {};
  testing::waitFor(p.showRedeemPointsDialog());
  dialogs->choose = nullptr;  // the close control
  testing::waitFor(p.showRedeemPointsDialog());
  EXPECT_TRUE(cloud.rewardTransactions().empty());
  EXPECT_EQ(dialogs->asked.size(), 2u);

  // The refusal comes with HTTP status 200 and a nonzero code in the body, so the body has to be
  // examined. The failure layout is shown and the member stays as it was.
  cloud.failPathWith("/api/v1/reward-transaction/multi", 200, R"({"code":"1","message":"refused","data":null})");
  dialogs->choose = [](MembershipRedeemDialogController& d) { d.increase(0); };
  testing::waitFor(p.showRedeemPointsDialog());
  EXPECT_EQ(dialogs->asked.back(), "result:failed");
  EXPECT_EQ(searches().size(), 1u);  // no new lookup
  EXPECT_EQ(p.pointsText(), "1250");
}

// ---- the redeem dialog

RewardSetting settingOf(std::vector<std::pair<std::int64_t, double>> rewards) {
  RewardSetting s;
  int n = 0;
  // The pairs give points first and then the amount, while a reward credit takes the amount before
  // the points. Braced initialisers are evaluated from left to right, so the id raises n and the
  // label uses the raised value: "r1" goes with "Reward 1".
  for (const auto& [points, amount] : rewards)
    s.rewardCredits.push_back({"r" + std::to_string(++n), "Reward " + std::to_string(n), amount, points});
  return s;
}

// A press counts only if at least one point is left afterwards. With 100 points at 30 each, three
// presses use 90 and the fourth would need 120. With 30 points at 30 the first press would leave
// zero and is ignored, but with 31 it leaves one and is taken.
TEST(MembershipRedeemDialog, TheMemberAlwaysKeepsAPoint) {
  struct Case {
    std::int64_t points, cost;
    int presses, counted;
  };
  for (const Case& c : {Case{100, 30, 4, 3}, Case{30, 30, 1, 0}, Case{100, 60, 2, 1}, Case{100, 100, 1, 0},
                        Case{0, 1, 1, 0}, Case{31, 30, 2, 1}}) {
    MembershipRedeemDialogController d(c.points, settingOf({{c.cost, 1.0}}), {});
    // Pressing more often than can be counted shows that a refused press leaves the count
    // unchanged and does no other harm to it.
    for (int i = 0; i < c.presses; ++i) d.increase(0);
    EXPECT_EQ(d.selections()[0].count, c.counted) << c.points << " points, cost " << c.cost;
  }
}

// Two rewards of 20 points and one of 50 make 90 points, and 2 x 5.00 + 10.00 makes 20.00. The
// clock and the id source come from the context, so the whole transaction can be predicted.
TEST(MembershipRedeemDialog, TheTransactionSumsPointsAndWholeCents) {
  MembershipRedeemDialogController::Context context;
  context.terminal = {"c-1", "b-1", "Downtown"};
  context.clock = [] { return DateTime::fromFields(2026, 3, 14, 9, 30, 15); };
  context.newId = [] { return std::string("id-1"); };
  MembershipRedeemDialogController d(200, settingOf({{20, 5.0}, {50, 10.0}}), context);
  d.increase(0);
  d.increase(0);
  d.increase(1);
  const RewardTransaction t = d.getRewardsSelectionAsTransaction();
  EXPECT_EQ(t.points, 90);
  EXPECT_DOUBLE_EQ(t.prepaidAmt, 20.0);
  EXPECT_EQ(t.id, "id-1");
  EXPECT_EQ(t.branchName, "Downtown");
  EXPECT_EQ(t.activityTypeID, 1);
  EXPECT_EQ(t.creationDate, "2026-03-14T09:30:15.000");

  // Ten rewards of 0.10 make exactly one dollar.
  MembershipRedeemDialogController dimes(1000, settingOf({{1, 0.1}}), {});
  // Adding 0.1 ten times as doubles gives slightly less than 1, and the check below is for exact
  // equality. The amounts must therefore be summed in whole cents and turned into dollars at the
  // end.
  for (int i = 0; i < 10; ++i) dimes.increase(0);
  EXPECT_EQ(dimes.getRewardsSelectionAsTransaction().prepaidAmt, 1.0);

  // An empty selection is not an error at this level: the transaction has zero points and zero
  // credit, and the caller decides not to send it.
  MembershipRedeemDialogController none(200, settingOf({{20, 5.0}}), {});
  const RewardTransaction empty = none.getRewardsSelectionAsTransaction();
  EXPECT_EQ(empty.points, 0);
  EXPECT_EQ(empty.prepaidAmt, 0.0);
}

// The count in brackets appears from the first press on and disappears again at zero. The spy
// counts changes of the selection, so it also shows when a press did nothing.
TEST(MembershipRedeemDialog, ARowShowsItsCountOnlyWhileChosen) {
  MembershipRedeemDialogController d(500, settingOf({{40, 2.0}}), {});
  QSignalSpy changes(&d, &MembershipRedeemDialogController::selectionChanged);
  auto caption = [&] { return d.rows().at(0).toMap().value("pointsText").toString(); };
  EXPECT_EQ(caption(), "40 pts");
  d.increase(0);
  d.increase(0);
  EXPECT_EQ(caption(), "40 pts (x2)");
  d.decrease(0);
  d.decrease(0);
  d.decrease(0);  // at 0: nothing
  EXPECT_EQ(caption(), "40 pts");
  // Two increases and two decreases make four signals; the third decrease finds the count at zero
  // and emits none.
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(d.pointsText(), "500");
}

// Success needs both the flag and a membership, since the success layout shows points and credit
// taken from it. A redemption without a membership to show therefore falls back to the failure
// layout.
TEST(MembershipRedeemResult, TheSuccessLayoutNeedsAMembership) {
  CustomerMembership m;
  m.points = 80;
  m.prepaidAmt = 12.5;
  EXPECT_TRUE(MembershipRedeemResultController(true, m).success());
  EXPECT_EQ(MembershipRedeemResultController(true, m).creditText(), "$12.50");
  EXPECT_FALSE(MembershipRedeemResultController(true, std::nullopt).success());
  EXPECT_FALSE(MembershipRedeemResultController(false, m).success());
}

// ---- the history

class MembershipHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(cloud.listen(), 0); }
  // Creating the controller loads nothing; a test starts a load through initState, a header or the
  // date picker. The fixed clock decides which days the picker offers.
  std::unique_ptr<CardOrderMembershipHistoryController> make(const std::string& customer = "cu-h") {
    MembershipHistoryDeps d;
    d.env = shell.bed.env();
    d.cloudHost = cloud.baseUrl().toStdString();
    d.clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(18, 5)); };
    return std::make_unique<CardOrderMembershipHistoryController>(std::move(d), customer);
  }
  // The path is compared in full, so transactions posted to the longer path for redemptions are
  // not counted as history requests.
  std::vector<standin::RecordedRequest> asks() {
    std::vector<standin::RecordedRequest> out;
    for (const auto& r : cloud.requests())
      if (r.path == "/api/v1/reward-transaction") out.push_back(r);
    return out;
  }
  // Without a value for at, the key is left out and not set to null, which makes the row fall back
  // to the text of creationDate.
  static Json entry(int type, const std::string& branch, const char* date, std::optional<const char*> at) {
    Json t{{"customerID", "cu-h"},   {"activityTypeID", type}, {"branchName", branch}, {"prepaidAmt", 2.5},
           {"prepaidAmtSnapshot", 10}, {"points", -20},         {"pointsSnapshot", 80},  {"creationDate", date}};
    if (at) t["creationDateTime"] = *at;
    return t;
  }

  standin::CloudStandin cloud;
  testing::ShellBed shell;
};

// The entries are added oldest first and must come out newest first. Types 0 and 6 lie just
// outside the labelled range of 1 to 5, so both read "None".
TEST_F(MembershipHistoryTest, RowsCarryTheLabelsTheTimeOrItsTextAndTheAmounts) {
  cloud.addRewardHistory("cu-h", {entry(1, "Downtown", "2026-03-10T12:00:00.000", "2026-03-10T17:30:00.000Z"),
                                  entry(0, "Uptown", "2026-03-11 raw text", std::nullopt),
                                  entry(6, "Uptown", "2026-03-12T08:00:00.000", std::nullopt)});
  auto h = make();
  QSignalSpy rows(h.get(), &CardOrderMembershipHistoryController::rowsChanged);
  h->initState();
  ASSERT_TRUE(rows.wait(5000));
  ASSERT_EQ(h->rowTexts().size(), 3u);
  // Newest first at the start.
  EXPECT_EQ(h->rowTexts()[0], (QStringList{"None", "2026-03-12T08:00:00.000", "Uptown", "$2.50", "$10.00", "-20", "80"}));
  EXPECT_EQ(h->rowTexts()[1][0], "None");
  EXPECT_EQ(h->rowTexts()[1][1], "2026-03-11 raw text");
  EXPECT_EQ(h->rowTexts()[2][0], "Redemption");
  // The expected text is worked out in the zone of the machine running the test, so the test does
  // not depend on that zone. Hours 0 and 12 both become 12; where local time equals UTC, 17:30
  // reads "05:30 PM".
  const QDateTime local = QDateTime(QDate(2026, 3, 10), QTime(17, 30), Qt::UTC).toLocalTime();
  const int hour12 = local.time().hour() % 12 == 0 ? 12 : local.time().hour() % 12;
  EXPECT_EQ(h->rowTexts()[2][1], local.toString("MM/dd/yyyy ") + QString("%1").arg(hour12, 2, 10, QChar('0')) +
                                     local.toString(":mm ") + (local.time().hour() < 12 ? "AM" : "PM"));
  const auto sent = asks();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("sortBy"), "1");
  EXPECT_EQ(sent[0].queryValue("ascending"), "false");
  EXPECT_EQ(sent[0].queryValue("limit"), "50");
  // Without a picked day the start date is left out of the request altogether, not sent empty.
  EXPECT_FALSE(sent[0].queryValue("filterStartDate").has_value());
  for (std::int64_t type = 1; type <= 5; ++type) EXPECT_NE(CardOrderMembershipHistoryController::typeLabel(type), "None");
  EXPECT_EQ(CardOrderMembershipHistoryController::typeLabel(4), "Reload");
}

// Sixty entries are stored, ten more than the limit, so a table that ignored the limit would show
// them.
TEST_F(MembershipHistoryTest, AtMostFiftyRowsAreShown) {
  std::vector<Json> many;
  for (int i = 0; i < 60; ++i) many.push_back(entry(2, "Downtown", "2026-03-10T12:00:00.000", std::nullopt));
  cloud.addRewardHistory("cu-h", many);
  auto h = make();
  QSignalSpy rows(h.get(), &CardOrderMembershipHistoryController::rowsChanged);
  h->initState();
  ASSERT_TRUE(rows.wait(5000));
  EXPECT_EQ(h->rowTexts().size(), 50u);
}

TEST_F(MembershipHistoryTest, HeadersSendTheirSortCodesAndTheSameHeaderTurnsTheDirection) {
  auto h = make();
  struct Tap {
    int column;
    const char* code;
    const char* ascending;
  };
  // A header tapped for the first time sorts ascending, and tapping it again reverses the order.
  // Column 1 starts ascending here although it is the initial, descending sort, because column 0
  // was tapped in between. The codes differ from the column numbers: column 2 sends 3 and column 0
  // sends 2.
  for (const Tap& t : {Tap{2, "3", "true"}, Tap{2, "3", "false"}, Tap{0, "2", "true"}, Tap{1, "1", "true"},
                       Tap{1, "1", "false"}}) {
    // Clearing before each tap lets the wait below look for exactly one request. No initial load
    // is started in this test, so that request belongs to the tap.
    cloud.clearRequests();
    h->headerTapped(t.column);
    ASSERT_TRUE(shell.settleUntil([&] { return asks().size() == 1; }));
    EXPECT_EQ(asks()[0].queryValue("sortBy"), t.code) << t.column;
    EXPECT_EQ(asks()[0].queryValue("ascending"), t.ascending) << t.column;
    EXPECT_EQ(h->sortColumn(), t.column);
  }
  // The amount columns do not sort.
  cloud.clearRequests();
  h->headerTapped(3);
  // Nothing is expected to arrive, so there is no condition to wait for; the loop is given time in
  // which a wrong request would show itself.
  shell.settle();
  EXPECT_TRUE(asks().empty());
  EXPECT_EQ(h->sortColumn(), 1);
}

TEST_F(MembershipHistoryTest, APickedDayAsksForThatDayAndOnlyTheNewestAnswerIsShown) {
  cloud.addRewardHistory("cu-h", {entry(2, "Downtown", "2026-03-01T12:00:00.000", std::nullopt),
                                  entry(2, "Downtown", "2026-03-10T12:00:00.000", std::nullopt)});
  auto h = make();
  // The picker covers the current day and the 30 days before it: 14 March minus 30 days is 12
  // February, as February 2026 has 28 days.
  EXPECT_EQ(h->datePicker()->firstDay(), QDate(2026, 2, 12));
  EXPECT_EQ(h->datePicker()->lastDay(), QDate(2026, 3, 14));
  QSignalSpy rows(h.get(), &CardOrderMembershipHistoryController::rowsChanged);
  // Three loads at once: only the last one's answer lands.
  h->initState();
  // The event loop does not run between these calls, so the earlier loads are still open when the
  // day is chosen. The final request combines the tapped sort with that day.
  h->headerTapped(2);
  h->datePicker()->choose(QDate(2026, 3, 10));
  ASSERT_TRUE(shell.settleUntil([&] { return asks().size() == 3 && rows.count() > 0; }));
  // Gives late answers a chance to arrive. A superseded load that still filled the table would
  // raise the count above one.
  shell.settle();
  EXPECT_EQ(rows.count(), 1);
  ASSERT_EQ(h->rowTexts().size(), 1u);
  EXPECT_EQ(h->rowTexts()[0][1], "2026-03-10T12:00:00.000");
  // Three connections at once may arrive in any order.
  std::optional<standin::RecordedRequest> last;
  // The request for the chosen day is recognised by its start date, which the two earlier loads
  // did not send.
  for (const auto& r : asks())
    if (r.queryValue("filterStartDate")) last = r;
  ASSERT_TRUE(last);
  EXPECT_EQ(last->queryValue("sortBy"), "3");
  const auto from = DateTime::parseIso(last->queryValue("filterStartDate").value_or(""));
  ASSERT_TRUE(from);
  // The filter begins at local midnight of the chosen day. It is converted back to local time
  // before comparing, so the check holds in whatever zone the test runs.
  EXPECT_EQ(from->toLocal().toQDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
  EXPECT_EQ(h->chosenDay(), QDate(2026, 3, 10));
  // A day out of range is not taken.
  h->datePicker()->choose(QDate(2026, 3, 15));
  EXPECT_EQ(h->chosenDay(), QDate(2026, 3, 10));
}

// An outright failure with status 503 says nothing about the history, so the row already shown
// stays. An answer with status 200 and a refusing code counts as an answer without entries and
// clears the table.
TEST_F(MembershipHistoryTest, AFailedLoadLeavesTheTableAndARefusedOneEmptiesIt) {
  cloud.addRewardHistory("cu-h", {entry(2, "Downtown", "2026-03-10T12:00:00.000", std::nullopt)});
  auto h = make();
  QSignalSpy rows(h.get(), &CardOrderMembershipHistoryController::rowsChanged);
  h->initState();
  ASSERT_TRUE(rows.wait(5000));
  ASSERT_EQ(h->rowTexts().size(), 1u);
  cloud.failPathWith("/api/v1/reward-transaction", 503, R"({"code":"9","message":"down"})");
  // The load is awaited directly, so the rows are checked after it has finished even if no signal
  // announces a change.
  testing::waitFor(h->loadHistory());
  EXPECT_EQ(h->rowTexts().size(), 1u);
  cloud.failPathWith("/api/v1/reward-transaction", 200, R"({"code":1,"message":"refused","data":null})");
  testing::waitFor(h->loadHistory());
  EXPECT_TRUE(h->rowTexts().empty());
}

// Selecting the tab before a member is known is remembered: tab() reports 1 while history() stays
// null. The history controller appears once the lookup succeeds, without a second tab press.
TEST_F(MembershipCardOrderTest, TheHistoryTabShowsTheMembersHistoryOnlyOnceAMemberIsKnown) {
  auto& p = open();
  p.selectTab(1);
  EXPECT_EQ(p.tab(), 1);
  EXPECT_EQ(p.history(), nullptr);  // the details panel's spinner
  dialogs->numbers = {QString("8800123456")};
  testing::waitFor(p.showChangeMemberDialog());
  ASSERT_NE(p.history(), nullptr);
  // Leaving the tab drops the history controller. The guarded pointer becomes null when that
  // object is destroyed, so the condition below tests it before reading the rows.
  QPointer<CardOrderMembershipHistoryController> first(p.history());
  ASSERT_TRUE(shell.settleUntil([&] { return first && first->rowTexts().size() == 7; }));
  // Moves the sort away from its start, so that a controller kept across the tab change would show
  // up in the checks at the end.
  first->headerTapped(2);
  p.selectTab(0);
  EXPECT_EQ(p.history(), nullptr);
  p.selectTab(1);
  ASSERT_NE(p.history(), nullptr);
  // Built anew with the starting sort.
  EXPECT_EQ(p.history()->sortColumn(), 1);
  EXPECT_FALSE(p.history()->sortAscending());
}

}  // namespace
}  // namespace kelth
