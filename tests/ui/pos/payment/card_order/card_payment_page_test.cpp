// The card-order payment page against the stand-in local server, the PAX
// stand-in and the cloud stand-in: the amount entry in cents, the tender
// amounts, the coupon state, the prompts, the card sale and its reference,
// the payment right, a kept approval and a paid card order; and its entry
// controls.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>

#include "app/card_order_wiring.h"
#include "payments/card_order/card_order_services.h"
#include "records/payment/payment_type_sort.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/staff/rights_gate.h"
#include "standin/cloud_standin.h"
#include "standin/pax_terminal.h"
#include "support/scripted_dialogs.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/pos/payment/card_order/card_payment_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/terminal_standin_support.h"

namespace kelth {
namespace {



class InstantTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { QTimer::singleShot(0, std::move(fire)); }
};

// Grants or refuses every tender; records the tender ids asked.
class TenderGate : public RightsGate {
 public:
  // The right is recorded before the decision, so refused requests show up in the list as well. A
  // refusal is a default Authorisation, a grant names staff 1.
  QCoro::Task<Authorisation> allow(StaffPermission permission) override {
    rights.push_back(permission);
    if (!grant) co_return Authorisation{};
    Staff s;
    s.id = 1;
    co_return Authorisation{true, s};
  }
  // Tender ids go to their own list, apart from the staff permissions above, so a test can compare
  // the exact order in which tenders were asked.
  QCoro::Task<Authorisation> allowPayment(int tenderTypeId) override {
    asked.push_back(tenderTypeId);
    if (!grant) co_return Authorisation{};
    Staff s;
    s.id = 1;
    co_return Authorisation{true, s};
  }
  bool grant = true;
  std::vector<int> asked;
  std::vector<StaffPermission> rights;
};

// The page's questions answered from a script.
class ScriptedCardDialogs : public CardPaymentDialogs {
 public:
  // Each question first writes itself to the asked list and then takes the next scripted entry.
  // Gift-card numbers and free texts draw from the same queue, so a test must queue them in the
  // order of its taps.
  QCoro::Task<std::optional<QString>> giftCardNumber(QString title) override {
    asked.push_back("giftCard:" + title);
    co_return testing::nextScripted(texts);
  }
  QCoro::Task<std::optional<QString>> text(QString title, QString message, QString hint) override {
    asked.push_back("text:" + title + "|" + message + "|" + hint);
    co_return testing::nextScripted(texts);
  }
  QCoro::Task<std::optional<int>> choose(QString title, QStringList options) override {
    asked.push_back("choose:" + title + "|" + options.join(","));
    co_return testing::nextScripted(choices);
  }
  // The full inputs are kept as well, since the asked list holds just the base amount.
  QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) override {
    asked.push_back("tip:" + QString::number(inputs.baseAmount));
    tipInputs = inputs;
    co_return testing::nextScripted(tips);
  }
  // Alerts and overlay calls share one list with a prefix for their kind, which lets a test
  // compare both the wording and the order.
  void infoAlert(const std::string& text) override { alerts.push_back("info:" + text); }
  void failedAlert(const std::string& text) override { alerts.push_back("failed:" + text); }
  void showLoading(const std::string& text) override { alerts.push_back("loading:" + text); }
  void dismiss() override { alerts.push_back("dismiss"); }

  std::deque<std::optional<QString>> texts;
  std::deque<std::optional<int>> choices;
  std::deque<std::optional<TipAdjustDialogResult>> tips;
  // Stays empty until a tip question comes up, so an empty value proves that none was asked.
  std::optional<TipAdjustInputs> tipInputs;
  std::vector<QString> asked;
  std::vector<std::string> alerts;
};

Json paymentType(const char* name, int typeId, int index, const char* unicode = "f1b0") {
  return Json{{"name", name}, {"typeID", typeId}, {"index", index}, {"unicode", unicode}};
}

class CardPaymentPageTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order written here: the folder
  // first, then the certificate made in it, then the terminal that uses the certificate. Moving
  // those declarations would break this.
  CardPaymentPageTest()
      : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {}

  // The payment types must be in the server's table before loadStore() reads the store, and both
  // listeners must be up before their port or address is handed out.
  void SetUp() override {
    ASSERT_NE(pax.listen(), 0);
    ASSERT_NE(cloud.listen(), 0);
    Json& data = shell.bed.server.store().table("data");
    data["paymentTypesBranch"] = Json::array({paymentType("Cash", 1, 2), paymentType("Credit", 3, 1),
                                              paymentType("Voucher", 2, 3), paymentType("Coupon", 6, 4)});
    // The second custom type has no name; it is the one offered as "N/A" in the third party
    // account prompt.
    data["paymentTypesCustom"] = Json::array({Json{{"name", "Uber Eats"}}, Json::object()});
    shell.loadStore();
    shell.signIn("1111");
    storeTerminal("pax");
    const TerminalContext t = testing::standInTerminals(shell.bed.env(), pax.port(), &timers);
    CardOrderServiceDeps c;
    c.env = shell.bed.env();
    c.terminals = t;
    c.staff = &shell.staff();
    c.dialogs = serviceDialogs;
    cards = std::make_unique<CardOrderService>(c);
  }

  // Overwrites the stored terminal setting. Tests that want the offline path call it with "none"
  // before open().
  void storeTerminal(const std::string& type) {
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = type;
    setting.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*shell.bed.storage).setPosTerminalSetting(setting);
  }

  // The page on a gift-card order of these lines.
  CardPaymentPageController& open(std::vector<std::pair<std::string, double>> lines = {{"6000111122223333", 25}}) {
    order = testing::giftCardOrder(*cards, lines);
    EXPECT_NE(order, nullptr);
    // Drops the requests that creating the order caused, so sent() sees just what the page does.
    shell.bed.server.clearRequests();
    // Starts from the application's own dependencies and swaps in the parts a test controls or
    // reads.
    CardPaymentPageDeps d = cardPaymentPageDeps(*shell.context);
    d.cardOrders = cards.get();
    d.gate = &gate;
    d.dialogs = dialogs;
    d.cloudHost = cloud.baseUrl().toStdString();
    // Reads the member at each call, so a test can move the time while the page is open.
    d.microsClock = [this] { return micros; };
    d.clock = [] { return DateTime::fromFields(2026, 3, 15, 9, 30); };
    // The completion gets scripted dialogs in place of the window's layer, and its way to the main
    // page is a counter.
    d.completion = [this](BodyDialogs*) {
      CardOrderCompletionDeps c = cardOrderCompletionDeps(*shell.context, nullptr, cloud.baseUrl().toStdString(),
                                                          [this] { ++mains; });
      c.cardOrders = cards.get();
      c.dialogs = completionDialogs;
      return c;
    };
    page = std::make_unique<CardPaymentPageController>(std::move(d), *order);
    return *page;
  }

  std::vector<standin::RecordedRequest> sent(const std::string& path, const std::string& method = "POST") {
    return shell.bed.server.requestsTo(method, path);
  }
  // A missing amount becomes -1, so it can't be mistaken for a payment of 0, which one test
  // expects to be sent.
  double paidOf(const standin::RecordedRequest& r) { return std::stod(r.queryValue("paid_amount").value_or("-1")); }
  int sales() const {
    int n = 0;
    for (const auto& t : pax.transactions()) n += t.transactionType == "01";
    return n;
  }
  // True means that the tap ran to its end, not that money was taken: refused and declined taps
  // return true as well.
  bool pay(const char* word) { return testing::waitFor(page->pay(QString::fromLatin1(word))); }

  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  standin::CloudStandin cloud;
  InstantTimers timers;
  testing::ShellBed shell;
  std::shared_ptr<testing::ScriptedDialogs> serviceDialogs = std::make_shared<testing::ScriptedDialogs>();
  std::unique_ptr<CardOrderService> cards;
  TenderGate gate;
  std::shared_ptr<ScriptedCardDialogs> dialogs = std::make_shared<ScriptedCardDialogs>();
  std::shared_ptr<testing::ScriptedCompletionDialogs> completionDialogs =
      std::make_shared<testing::ScriptedCompletionDialogs>();
  // The start value gives the reference AAFDA6B07B, which several tests expect.
  std::int64_t micros = 1734400000123456;
  testing::CardOrderPtr order;
  std::unique_ptr<CardPaymentPageController> page;
  int mains = 0;
};

TEST_F(CardPaymentPageTest, TheEntryKeepsWholeCentsAndStartsFreshAfterEachPayment) {
  auto& p = open();
  // The entry opens on the full balance of 25 dollars, held as 2500 cents.
  EXPECT_EQ(p.tenderedCents(), 2500);
  EXPECT_TRUE(p.freshEntry());
  // A fresh entry is replaced by the first digit, so 5 gives 5 and not 25005. The next digit
  // shifts it: 5 * 10 + 3 = 53.
  p.appendToTenderedValue(5);
  EXPECT_EQ(p.tenderedCents(), 5);
  p.appendToTenderedValue(3);
  EXPECT_EQ(p.tenderedCents(), 53);
  EXPECT_EQ(p.tenderedText(), "$0.53");
  // Removing a digit goes 53, 5, 0, and a further removal leaves 0.
  p.popFromTenderedValue();
  EXPECT_EQ(p.tenderedCents(), 5);
  p.popFromTenderedValue();
  EXPECT_EQ(p.tenderedCents(), 0);
  p.popFromTenderedValue();
  EXPECT_EQ(p.tenderedCents(), 0);
  p.tapKey("1");
  // "00" counts as two digits, so 1 becomes 10 and then 100 cents, the 1.00 paid below.
  p.tapKey("00");  // two zero digits
  EXPECT_EQ(p.tenderedCents(), 100);

  // A partial payment: the page stays with the new balance, fresh again.
  ASSERT_TRUE(pay("cash"));
  EXPECT_DOUBLE_EQ(paidOf(sent("/api/cardorder/payment/cash").at(0)), 1.0);
  EXPECT_EQ(p.tenderedCents(), 2400);
  EXPECT_TRUE(p.freshEntry());
  EXPECT_DOUBLE_EQ(p.order().balanceAmount, 24.0);
  // The entry was set to the new balance of 2400 and marked fresh, so 7 replaces it again.
  p.appendToTenderedValue(7);
  EXPECT_EQ(p.tenderedCents(), 7);
}

TEST_F(CardPaymentPageTest, TheReferenceIsTheMiddleDigitsInHexAndChangesOnlyAfterAnApproval) {
  // The first digit and the last three are dropped: 1734400000123456 leaves 734400000123, which is
  // AAFDA6B07B in hex. What remains counts milliseconds, so two times within the same one give the
  // same reference.
  EXPECT_EQ(CardPaymentPageController::referenceOf(1734400000123456), "AAFDA6B07B");
  auto& p = open();
  EXPECT_EQ(p.terminalReference(), "AAFDA6B07B");
  // The clock moves on while the page is open, yet the page keeps the reference it took at the
  // start until a sale is approved.
  micros = 1734400999000000;
  const std::string next = CardPaymentPageController::referenceOf(micros);

  pax.setMode(standin::TerminalMode::Decline);
  // Takes dollars, unlike the digit keys: 10 here is the sale of 1000 cents checked below.
  p.setTenderedValue(10);
  EXPECT_TRUE(pay("credit"));
  EXPECT_EQ(p.terminalReference(), "AAFDA6B07B");
  pax.setMode(standin::TerminalMode::Approve);
  // The declined tap left the amount at 10, so it is not entered again.
  EXPECT_TRUE(pay("credit"));
  EXPECT_EQ(p.terminalReference(), next);
  // The approval put the entry on the new balance of 15, so 10 has to be entered once more.
  p.setTenderedValue(10);
  EXPECT_TRUE(pay("credit"));
  const auto& made = pax.transactions();
  // Three taps but two entries: the declined sale is not in the terminal's list.
  ASSERT_EQ(made.size(), 2u);  // the approvals
  EXPECT_EQ(made[0].reference, "AAFDA6B07B");
  EXPECT_EQ(made[0].amountCents, 1000);
  EXPECT_EQ(made[1].reference, next);
  EXPECT_EQ(sent("/api/cardorder/payment/credit-card").size(), 2u);
  // The overlay went up and down around each sale; the decline was shown once, by the service.
  EXPECT_EQ(std::count(dialogs->alerts.begin(), dialogs->alerts.end(),
                       std::string("loading:") + CardPaymentPageController::kCardOverlay),
            3);
  EXPECT_EQ(std::count(dialogs->alerts.begin(), dialogs->alerts.end(), std::string("dismiss")), 3);
  EXPECT_EQ(serviceDialogs->kinds(), std::vector<std::string>{"failedAlert"});
}

TEST_F(CardPaymentPageTest, CashAndCitconSendTheWholeAmountAndTheRestOnlyTheBalance) {
  // One tender per row. The "whole" flag tells whether the typed 40 goes out as it is or is
  // lowered to the balance of 25.
  struct Row {
    const char* word;
    const char* path;
    bool whole;
    std::function<void(ScriptedCardDialogs&)> script;
    const char* asked;     // the prompt, "" for none
    const char* key;       // a query field to check, "" for none
    const char* expected;  // its value
  };
  // The scripted choice 1 is the second option, which is why the account name sent is "N/A".
  const std::vector<Row> rows = {
      {"cash", "/api/cardorder/payment/cash", true, {}, "", "", ""},
      {"citcon", "/api/cardorder/payment/citcon", true, {}, "", "", ""},
      // An empty comp reason is sent.
      {"house comp", "/api/cardorder/payment/house-comp", false, [](auto& d) { d.texts.push_back(QString()); },
       "text:House Comp|$25.00|Note", "comp_reason", ""},
      {"third party account", "/api/cardorder/payment/third-party-account", false,
       [](auto& d) { d.choices.push_back(1); }, "choose:$25.00|Uber Eats,N/A", "account_name", "N/A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    // A new order per row brings the balance back to 25 and clears the recorded requests, so one
    // post is expected each time.
    auto& p = open();
    dialogs->asked.clear();
    if (row.script) row.script(*dialogs);
    p.setTenderedValue(40);
    ASSERT_TRUE(pay(row.word));
    const auto posts = sent(row.path);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_DOUBLE_EQ(paidOf(posts[0]), row.whole ? 40.0 : 25.0);
    if (*row.asked) {
      ASSERT_EQ(dialogs->asked.size(), 1u);
      EXPECT_EQ(dialogs->asked[0], row.asked);
    }
    // The "(none)" fallback tells a missing field from one sent empty, which matters for the empty
    // comp reason.
    if (*row.key) EXPECT_EQ(posts[0].queryValue(row.key).value_or("(none)"), row.expected);
  }

  // A gift card with the balance; an empty entry sends nothing; 0 is sent.
  auto& p = open();
  // The queue serves two taps: the empty entry ends the first without a post, the number lets the
  // second one pay.
  dialogs->texts = {QString(), QString("7000123")};
  p.setTenderedValue(40);
  ASSERT_TRUE(pay("gift card"));
  EXPECT_TRUE(sent("/v2/cardorder/payment/gift-card").empty());
  ASSERT_TRUE(pay("gift card"));
  ASSERT_EQ(sent("/v2/cardorder/payment/gift-card").size(), 1u);
  // The gift card post carries its amount in a JSON body, not in the query as cash does.
  EXPECT_DOUBLE_EQ(sent("/v2/cardorder/payment/gift-card")[0].json()["paidAmount"].get<double>(), 25.0);
  EXPECT_EQ(dialogs->asked.back(), "giftCard:Enter/Swipe Gift Card");
  auto& q = open();
  // A typed 0 is still posted, and paidOf() would give -1 had the amount been left out.
  q.setTenderedValue(0);
  ASSERT_TRUE(pay("cash"));
  ASSERT_EQ(sent("/api/cardorder/payment/cash").size(), 1u);
  EXPECT_DOUBLE_EQ(paidOf(sent("/api/cardorder/payment/cash")[0]), 0.0);
}

TEST_F(CardPaymentPageTest, TheCouponButtonSwapsTheEntryAndTheEntryPaysTheCoupon) {
  auto& p = open();
  // The view is called "amount" while the state behind it is "cash"; the coupon state uses one
  // name for both.
  EXPECT_EQ(p.getPaymentStateView(), "amount");
  ASSERT_TRUE(pay("coupon"));
  EXPECT_EQ(p.paymentState(), "coupon");
  EXPECT_EQ(p.getPaymentStateView(), "coupon");
  ASSERT_TRUE(pay("coupon"));  // again: nothing
  EXPECT_EQ(p.paymentState(), "coupon");
  // In the coupon state a credit tap is spent on going back to the amount entry, so no sale
  // starts. Cash behaves differently, as the last step shows.
  ASSERT_TRUE(pay("credit"));  // only brings the amount entry back
  EXPECT_EQ(p.paymentState(), "cash");
  EXPECT_TRUE(pax.transactions().empty());

  ASSERT_TRUE(pay("coupon"));
  p.coupon()->key("1");
  p.coupon()->key("5");
  p.coupon()->enter();
  // enter() gives nothing to wait on, so the test polls: first until the post has arrived, then
  // until the page is no longer busy. Checking the state between the two could come too early.
  ASSERT_TRUE(shell.settleUntil([&] { return !sent("/api/cardorder/payment/coupon").empty(); }));
  ASSERT_TRUE(shell.settleUntil([&] { return !p.tenderAction()->busy(); }));
  // The keys 1 and 5 make 15 percent, sent as the fraction 0.15.
  EXPECT_EQ(sent("/api/cardorder/payment/coupon")[0].query, "coupon_type=percent&value=0.15");
  EXPECT_EQ(p.paymentState(), "cash");

  // "cash" pays in the coupon state too, and leaves it.
  ASSERT_TRUE(pay("coupon"));
  ASSERT_TRUE(pay("cash"));
  EXPECT_EQ(sent("/api/cardorder/payment/cash").size(), 1u);
}

TEST_F(CardPaymentPageTest, ARefusedRightSendsNothingAndEachTapAsksAgain) {
  auto& p = open();
  gate.grant = false;
  for (const char* word : {"cash", "citcon", "credit", "house comp", "coupon"}) ASSERT_TRUE(pay(word));
  // The ids follow the order of the taps: cash 1, citcon 11, credit 3, house comp 7, coupon 6.
  EXPECT_EQ(gate.asked, (std::vector<int>{1, 11, 3, 7, 6}));
  // The right comes before the switch to the coupon entry, so a refused coupon tap leaves the
  // state alone.
  EXPECT_EQ(p.paymentState(), "cash");
  EXPECT_TRUE(shell.bed.server.requestsTo("POST", "/api/cardorder/payment/cash").empty());
  EXPECT_TRUE(pax.transactions().empty());
  // The house comp reason is not asked for either: the right is checked before the prompt.
  EXPECT_TRUE(dialogs->asked.empty());
  gate.grant = true;
  ASSERT_TRUE(pay("cash"));
  // The earlier refusal isn't remembered; the gate is asked again for cash and now lets it
  // through.
  EXPECT_EQ(gate.asked.back(), 1);
  EXPECT_EQ(sent("/api/cardorder/payment/cash").size(), 1u);
}

// "Add Tips" asks the tip-adjust right first; refused, nothing is asked or sent.
TEST_F(CardPaymentPageTest, AddTipsAsksTheTipAdjustRight) {
  auto& p = open();
  gate.grant = false;
  // Queued once for two taps: the refused one must leave it in the queue for the granted one.
  dialogs->tips.push_back(TipAdjustDialogResult{5, std::nullopt});
  ASSERT_TRUE(testing::waitFor(p.tip()));
  EXPECT_EQ(gate.rights, std::vector<StaffPermission>{StaffPermission::tipAdjust});
  EXPECT_FALSE(dialogs->tipInputs.has_value());
  EXPECT_DOUBLE_EQ(p.order().tipsAmount, 0);
  gate.grant = true;
  ASSERT_TRUE(testing::waitFor(p.tip()));
  EXPECT_EQ(gate.rights.size(), 2u);
  EXPECT_DOUBLE_EQ(p.order().tipsAmount, 5);
}

TEST_F(CardPaymentPageTest, TheTipPartIsLoweredToTheSaleOnTheTerminalAndOffline) {
  // Both passes share the fixture, so the terminal's list carries over from the first to the
  // second.
  for (const char* terminal : {"pax", "none"}) {
    SCOPED_TRACE(terminal);
    storeTerminal(terminal);
    // 25 of cards and 30 of tips; 40 paid in cash leaves 15, with 30 of tips still to collect.
    auto& p = open();
    dialogs->tips.push_back(TipAdjustDialogResult{30, std::nullopt});
    ASSERT_TRUE(testing::waitFor(p.tip()));
    // The tip question starts from the 25 of cards, without tips.
    EXPECT_EQ(dialogs->asked.back(), "tip:25");
    EXPECT_FALSE(dialogs->tipInputs->cardTenders.has_value());
    EXPECT_FALSE(dialogs->tipInputs->amountEntry.has_value());
    EXPECT_DOUBLE_EQ(p.order().tipsAmount, 30);
    // 25 of cards plus 30 of tips is 55 dollars; 40 in cash then leaves 15, the 1500 cents below.
    EXPECT_EQ(p.tenderedCents(), 5500);
    p.setTenderedValue(40);
    ASSERT_TRUE(pay("cash"));
    EXPECT_EQ(p.tenderedCents(), 1500);
    // 20 is lowered to the 15 still due. The 30 of tips is more than that, so the tip part becomes
    // 15 and nothing is left for the sale part.
    p.setTenderedValue(20);
    ASSERT_TRUE(pay("credit"));
    const auto posts = sent("/api/cardorder/payment/credit-card");
    ASSERT_EQ(posts.size(), 1u);
    const Json body = posts[0].json();
    if (std::string(terminal) == "pax") {
      ASSERT_EQ(pax.transactions().size(), 1u);
      // The terminal gets the two parts separately: 0 for the sale and 1500 cents for the tip.
      EXPECT_EQ(pax.transactions()[0].amountCents, 0);
      EXPECT_EQ(pax.transactions()[0].tipCents, 1500);
    } else {
      EXPECT_EQ(pax.transactions().size(), 1u);  // the earlier one only
      EXPECT_EQ(body["cardType"], "Offline Payment");
      // The offline record differs from the terminal's split: the sale amount is the full 15 with
      // the tip inside it, so it equals the total and must not be added to the tip.
      EXPECT_DOUBLE_EQ(body["saleAmount"].get<double>(), 15.0);
      EXPECT_DOUBLE_EQ(body["tipAmount"].get<double>(), 15.0);
      EXPECT_DOUBLE_EQ(body["totalAmount"].get<double>(), 15.0);
      EXPECT_EQ(body["transactionTime"].get<std::string>().rfind("2026-03-15T09:30", 0), 0u);
    }
  }
}

TEST_F(CardPaymentPageTest, OfflineRecordsTheCappedAmountAndAPaidOrderHandsOverToTheCompletion) {
  storeTerminal("none");
  shell.bed.storage->setCompanyId("c-1001");
  // A paid order goes on to the completion, which works on the cloud's card; the card and the
  // company id must be there for it to reach its complete dialog.
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "6000111122223333"}, {"balance", 0}});
  auto& p = open();
  // 99 is more than the order owes, so the record is lowered to 25.
  p.setTenderedValue(99);
  ASSERT_TRUE(pay("credit"));
  const auto posts = sent("/api/cardorder/payment/credit-card");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_DOUBLE_EQ(posts[0].json()["saleAmount"].get<double>(), 25.0);
  EXPECT_DOUBLE_EQ(posts[0].json()["tipAmount"].get<double>(), 0.0);
  // Recorded under the page's reference, which is then renewed.
  EXPECT_EQ(posts[0].json()["POSReferenceNumber"], "AAFDA6B07B");
  EXPECT_TRUE(pax.transactions().empty());
  EXPECT_EQ(p.order().orderStatus, "paid");
  // One complete dialog and no retry is the good end. The message prints the notices and alerts,
  // which tell where a failing completion stopped.
  EXPECT_EQ(completionDialogs->completes.size(), 1u) << completionDialogs->notices.size() << " notices, "
                                                     << completionDialogs->alerts.size() << " alerts "
                                                     << (completionDialogs->alerts.empty() ? std::string()
                                                             : completionDialogs->alerts[0].toStdString());

  // Paid: a further tap charges nothing.
  shell.bed.server.clearRequests();
  ASSERT_TRUE(pay("cash"));
  ASSERT_TRUE(pay("credit"));
  EXPECT_TRUE(sent("/api/cardorder/payment/cash").empty());
  EXPECT_TRUE(sent("/api/cardorder/payment/credit-card").empty());
}

TEST_F(CardPaymentPageTest, AnApprovalTheServerDidNotRecordIsPostedByTheNextTapWithoutACharge) {
  auto& p = open();
  const std::string route = "/api/cardorder/payment/credit-card";
  // Just the first post gets the 500, so the later one is answered normally.
  shell.bed.server.replyOnce("POST", route, standin::StandinReply::text("Server busy", 500));
  p.setTenderedValue(25);
  ASSERT_TRUE(pay("credit"));
  EXPECT_EQ(sales(), 1);
  // The sale went through but the record failed, so the service keeps the approval under the
  // order's id.
  EXPECT_TRUE(cards->hasPendingApproval(*order->id));
  ASSERT_FALSE(dialogs->alerts.empty());
  EXPECT_NE(std::find(dialogs->alerts.begin(), dialogs->alerts.end(),
                      "failed:The card was approved but not recorded. Take the card payment again to record it."),
            dialogs->alerts.end());
  EXPECT_NE(p.order().orderStatus, "paid");

  // While it waits, no other tender is taken: the guest would pay twice.
  dialogs->alerts.clear();
  // The cash tap ends without a post and repeats the same alert, and the approval is still kept
  // afterwards.
  ASSERT_TRUE(pay("cash"));
  EXPECT_TRUE(sent("/api/cardorder/payment/cash").empty());
  EXPECT_EQ(dialogs->alerts, std::vector<std::string>{
                                 "failed:The card was approved but not recorded. Take the card payment again to record it."});
  EXPECT_TRUE(cards->hasPendingApproval(*order->id));

  ASSERT_TRUE(pay("credit"));
  // Still one sale after the second credit tap: it delivers the kept approval and doesn't go to
  // the terminal for another.
  EXPECT_EQ(sales(), 1);
  const auto posts = sent(route);
  ASSERT_EQ(posts.size(), 2u);
  // Both posts have the same body, so the record sent later is the one from the first attempt,
  // unchanged.
  EXPECT_EQ(posts[0].body, posts[1].body);
  EXPECT_EQ(p.order().orderStatus, "paid");
}

TEST_F(CardPaymentPageTest, ARefusedRecordChargesNothingOnTheNextTapAndATerminalDuplicateIsAnApproval) {
  auto& p = open();
  const std::string route = "/api/cardorder/payment/credit-card";
  // A 409 is an answer, unlike the 500 of the previous test: the service reports the refusal and
  // keeps no pending approval.
  shell.bed.server.replyOnce("POST", route, standin::StandinReply::text("Refused", 409));
  p.setTenderedValue(10);
  ASSERT_TRUE(pay("credit"));
  EXPECT_EQ(sales(), 1);
  EXPECT_FALSE(cards->hasPendingApproval(*order->id));
  ASSERT_TRUE(pay("credit"));
  // The next tap posts a second record while the number of sales stays at one, so the guest's card
  // is charged once.
  EXPECT_EQ(sales(), 1);
  ASSERT_EQ(sent(route).size(), 2u);
  // Two taps of 10, but the balance falls once: 25 - 10 = 15.
  EXPECT_DOUBLE_EQ(p.order().balanceAmount, 15.0);

  // A sale the terminal answers as a duplicate is recorded like an approval.
  pax.setMode(standin::TerminalMode::Duplicate);
  p.setTenderedValue(5);
  ASSERT_TRUE(pay("credit"));
  ASSERT_EQ(sent(route).size(), 3u);
  EXPECT_EQ(sent(route)[2].json()["status"], "Approved");
  // Only the refused record was reported, by the card-order service.
  EXPECT_EQ(serviceDialogs->kinds(), std::vector<std::string>{"failedAlert"});
}

TEST_F(CardPaymentPageTest, AMembershipPaysWithTheStaffIdAndAtMostThePrepaidBalance) {
  // Three kinds of member: one without a membership record, one with nothing prepaid, and one
  // whose 15 is less than the 25 due.
  cloud.addLoyaltyMember({{"id", "cu-plain"}, {"fName", "Plain"}});
  cloud.addLoyaltyMember({{"id", "cu-empty"}, {"customerMembership", {{"prepaidAmt", 0.0}}}});
  cloud.addLoyaltyMember({{"id", "cu-low"}, {"customerMembership", {{"prepaidAmt", 15.0}}}});
  auto& p = open();
  // One search per tap, in this order; "nobody" was not added to the cloud, and it gets the same
  // alert as the member without a membership.
  for (const char* search : {"nobody", "cu-plain", "cu-empty", "cu-low"}) dialogs->texts.push_back(QString(search));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(pay("membership"));
  EXPECT_EQ(dialogs->alerts,
            (std::vector<std::string>{
                "info:Not a member, please verify the information is correct.",
                "info:Not a member, please verify the information is correct.",
                "info:Insufficient funds, please reload additional credit or try a different payment method.",
                "info:Insufficient funds, Remaining balance of $15.00 is Paid."}));
  EXPECT_EQ(dialogs->asked[0], "text:Membership|Scan, swipe or enter account/phone #|");
  const auto posts = sent("/v2/cardorder/payment/membership");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].json()["customerId"], "cu-low");
  // The smaller of the balance 25 and the prepaid 15 is paid, which leaves the 10 checked below.
  EXPECT_DOUBLE_EQ(posts[0].json()["paidAmount"].get<double>(), 15.0);
  // The id is that of the staff member signed in, not the staff 1 that the gate's grant names.
  EXPECT_EQ(posts[0].json()["staffId"], *shell.staff().staff()->id);
  EXPECT_DOUBLE_EQ(p.order().balanceAmount, 10.0);
}

// ---- the entry controls

TEST(CardPaymentControlsTest, TheTenderRowLeavesOutFourTypesAndSortsByIndex) {
  std::vector<std::shared_ptr<PaymentTypeSort>> types;
  // Pairs of type id and index, out of order on purpose of the sort. Types 2, 4, 10 and 12 drop
  // out, and the rest come by index: 3 at 5, 42 at 7, 9 at 9.
  for (auto [id, index] : std::vector<std::pair<int, int>>{{2, 1}, {4, 2}, {10, 3}, {12, 4}, {9, 9}, {3, 5}, {42, 7}}) {
    auto t = std::make_shared<PaymentTypeSort>();
    t->typeID = id;
    t->index = index;
    t->name = "t" + std::to_string(id);
    t->unicode = "f2c5";
    types.push_back(t);
  }
  const auto buttons = cardTenderButtons(types);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].word, "credit");
  EXPECT_EQ(buttons[1].word, "cash");  // an unknown type
  EXPECT_EQ(buttons[1].name, "t42");
  EXPECT_EQ(buttons[2].word, "membership");
  // The glyph text is read as hex: f2c5 is 62149.
  EXPECT_EQ(buttons[0].glyph, 62149);
  EXPECT_TRUE(cardTenderButtons({}).empty());
}

TEST(CardPaymentControlsTest, QuickCashAndKeyDigits) {
  // The first amount is the balance rounded up to a whole dollar, so 23.40 starts at 24. No row is
  // longer than five, an exact 100 gives one amount, and a balance of zero or below gets a fixed
  // row.
  const std::vector<std::pair<double, std::vector<double>>> cases = {
      {23.40, {24, 25, 30, 40, 50}}, {7, {7, 10, 20, 50, 100}}, {100, {100}},
      {0, {1, 5, 10, 20, 50}},       {-5, {1, 5, 10, 20, 50}},
  };
  for (const auto& [balance, amounts] : cases) EXPECT_EQ(cardQuickCashAmounts(balance), amounts) << balance;
  EXPECT_EQ(keyDigits("00"), (std::vector<int>{0, 0}));
  EXPECT_EQ(keyDigits("7"), (std::vector<int>{7}));
  // A key that is not a digit counts as 0.
  EXPECT_EQ(keyDigits("x"), (std::vector<int>{0}));
}

TEST(CardPaymentControlsTest, TheCouponEntryByPercentageAndByAmount) {
  CardCouponEntry c;
  EXPECT_TRUE(c.isPercentage());
  for (const char* k : {"1", "2", "5"}) c.key(k);
  // 1, 2, 5 would be 125, but a percentage stops at 99.
  EXPECT_EQ(c.entryText(), "99%");
  c.setPercentage(false);
  // Changing between percentage and amount clears the entry, so 99 percent can't turn into 99
  // cents.
  EXPECT_EQ(c.value(), 0);
  for (const char* k : {"1", "2", "5"}) c.key(k);
  // The same keys now count cents: 125 is 1.25.
  EXPECT_EQ(c.entryText(), "$1.25");
  EXPECT_DOUBLE_EQ(c.result().value, 1.25);
  // A suggestion replaces the entry and is given in dollars here; in percentage mode the same call
  // takes whole percents, so 15 gives 0.15 further down.
  c.suggest(20);
  EXPECT_DOUBLE_EQ(c.result().value, 20.0);
  EXPECT_EQ(c.suggestions()[0].toMap()["label"].toString(), "$5.00");
  // Twelve zeros behind the 2000 cents would go far past a 32-bit int; the entry stops at its
  // largest value instead.
  for (int i = 0; i < 6; ++i) c.key("00");
  EXPECT_EQ(c.value(), CardCouponEntry::kMaxEntry);
  c.backspace();
  // Removing a digit works from the capped value, so the digits typed beyond the cap are gone.
  EXPECT_EQ(c.value(), 99'999'999);
  c.setPercentage(true);
  // The change of mode has already cleared the entry, and removing a digit from 0 leaves 0.
  c.backspace();
  EXPECT_EQ(c.value(), 0);
  c.suggest(15);
  EXPECT_TRUE(c.result().isPercentage);
  EXPECT_DOUBLE_EQ(c.result().value, 0.15);
  EXPECT_EQ(c.suggestions()[2].toMap()["label"].toString(), "15%");
}

}  // namespace
}  // namespace kelth
