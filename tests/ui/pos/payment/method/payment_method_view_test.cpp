// The payment method view's rules against a scripted rights gate and a
// scripted dialog presenter: the amount field, quick cash and the cash
// discount, the tender strip, every row of the tender dispatch, the
// membership check against the cloud stand-in, the comp reason and the
// completed-payment summary.

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <deque>

#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_inputs.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "core/http_test_support.h"
#include "standin/cloud_standin.h"
#include "standin/local_server.h"
#include "standin/sample_store_data.h"
#include "support/scripted_rights_gate.h"
#include "support/wait_for.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/shell/pos_shell_platform.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::runTask;

// Drives the payment method controller without any QML: keys, taps and view results go in through
// its methods, and what it pays is read back from its recorded payment calls. MethodBed owns what
// the controller borrows: the notifiers, the holders for entered values, a rights gate and a
// dialog presenter that answer from queues, and a loopback cloud server. Answers must be queued
// before the tap that uses them; an empty queue means a refused right or a dismissed dialog.
// Translated labels are compared as their keys, because the translator here hands the key back.
class KeyTranslator : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

// Answers what the test scripted (none once a script runs out) and records
// every question.
class ScriptedMethodDialogs : public PaymentMethodDialogs {
 public:
  QCoro::Task<std::optional<QString>> giftCardNumber(QString title) override {
    // Recorded before the wait, so a test can see that the popup is open while hold keeps it from
    // answering. The short sleeps give the event loop back to the test, which can then try other
    // taps.
    asked.push_back("gift:" + title);
    while (hold) co_await QCoro::sleepFor(2ms);
    co_return next(gift);
  }
  QCoro::Task<void> compReason(double amount, TenderInputs& inputs) override {
    asked.push_back("comp");
    compAmounts.push_back(amount);
    // The reason travels through the holder, not a return value. With no scripted note the holder
    // is left alone, which is how a dialog closed without a reason looks to the controller.
    if (const auto note = next(compNotes)) inputs.compNote.set(*note);
    co_return;
  }
  QCoro::Task<std::optional<int>> choose(QString title, QStringList options) override {
    asked.push_back("choose:" + title);
    offered = options;
    // The answer is an index into the options, counted from 0.
    co_return next(choices);
  }
  QCoro::Task<std::optional<QString>> text(QString title, QString, bool barrierDismissible) override {
    // The suffix records whether a tap outside may close the dialog, so tests can check that along
    // with the title.
    asked.push_back("text:" + title + (barrierDismissible ? "|dismissible" : "|modal"));
    co_return next(texts);
  }
  void infoAlert(const std::string& text) override { alerts.push_back(text); }

  // A queued nullopt is a dismissed dialog, while a queued empty string is a confirmed but empty
  // entry; the controller has to stop on both.
  std::deque<std::optional<QString>> gift, texts;
  std::deque<std::optional<int>> choices;
  std::deque<std::optional<std::string>> compNotes;
  bool hold = false;
  std::vector<QString> asked;
  std::vector<double> compAmounts;
  QStringList offered;
  std::vector<std::string> alerts;

 private:
  template <class T>
  std::optional<T> next(std::deque<std::optional<T>>& script) {
    // A run-out script reads as a dismissal, so a dialog the test did not expect cannot pay
    // anything by accident.
    if (script.empty()) return std::nullopt;
    auto v = std::move(script.front());
    script.pop_front();
    return v;
  }
};

// Counts how often the controller asks for the system UI mode to be put back after a dialog.
class CountingSystemUi : public SystemUiMode {
 public:
  void reapply() override { ++count; }
  int count = 0;
};

// Both the flag and the staff record are needed; a test below shows that the flag alone refuses.
Authorisation granted() {
  Staff s;
  s.firstName = "Mia";
  return {true, s};
}

class MethodBed : public ::testing::Test {
 public:
  void SetUp() override {
    // A port of 0 means the server could not listen, and the membership tests would then have
    // nothing to ask.
    ASSERT_NE(cloud.listen(), 0);
    Branch branch;
    branch.id = "b-2001";
    branch.companyID = "c-1001";
    StoredRecords(*http.storage).setBranch(branch);
    http.storage->setCompanyId("c-1001");
    http.storage->setBranchId("b-2001");
    // The store gets a snapshot parsed from the JSON. A test that edits data later must set the
    // cached data again for the change to show.
    store->setCachedData(std::make_shared<const Data>(fromJson<Data>(data)));
    setOrder([](Json&) {});
  }
  // The sample order (53.41 due), changed by `edit`, as the current check.
  void setOrder(const std::function<void(Json&)>& edit) {
    // Each call starts from a fresh sample, so edits do not add up, and an empty edit puts the
    // plain 53.41 check back.
    Json o = testing::sampleOrderJson("order-900", "900");
    edit(o);
    notifier.setPayment(fromJson<Order>(o));
  }
  void setDue(double amount) {
    setOrder([&](Json& o) {
      // Balance and total move together, as on a check with nothing paid yet.
      o["balanceAmount"] = amount;
      o["totalAmount"] = amount;
    });
  }
  PaymentMethodDeps deps() {
    PaymentMethodDeps d;
    d.notifier = &notifier;
    d.surcharge = &surcharge;
    d.store = store;
    d.translator = translator;
    d.gate = &gate;
    d.inputs = &inputs;
    d.dialogs = &dialogs;
    d.systemUi = &systemUi;
    d.env = http.env();
    // The address is read here, after SetUp has the server listening, so it carries the real port.
    d.cloudHost = cloud.baseUrl().toStdString();
    return d;
  }
  PaymentMethodController& view() {
    // Built on first use, so a test can change the order or put its own controller in m_view
    // beforehand. Resetting m_view gives an empty amount field and no payment calls, but the
    // holders, gate and dialogs keep their state.
    if (!m_view) m_view = std::make_unique<PaymentMethodController>(deps());
    return *m_view;
  }
  void type(const char* keys) {
    // One key press per character; an empty string presses nothing and leaves the amount due in
    // force.
    for (const char* k = keys; *k; ++k)
      view().pressKey({{"keyType", "string"}, {"text", QString(QChar(*k))}});
  }
  void backspace() { view().pressKey({{"keyType", "action"}, {"action", "backspace"}}); }
  // Granted, the tender tapped to its end.
  void tap(int typeID) {
    gate.answers.push_back(granted());
    // The result says whether the tap was run, not whether it paid: a refusal or a closed dialog
    // still gives true, and false comes back while another tap is busy.
    ASSERT_TRUE(runTask(view().tender(typeID)));
  }
  std::vector<int> paidTypes() const {
    // Reads m_view directly because view() is not const, so a controller must already have been
    // built.
    std::vector<int> out;
    for (const auto& c : m_view->paymentCalls()) out.push_back(c.typeID);
    return out;
  }

  Json data = standin::sampleStoreData();
  testing::HttpTestBed http;
  standin::CloudStandin cloud;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::shared_ptr<const Translator> translator = std::make_shared<KeyTranslator>();
  PaymentNotifier notifier{PaymentNotifierDeps{}};
  SurchargeDiscountNotifier surcharge{store};
  testing::ScriptedRightsGate gate;
  TenderInputs inputs;
  ScriptedMethodDialogs dialogs;
  CountingSystemUi systemUi;
  // Declared last and so destroyed first, while the members its deps point to are still alive.
  std::unique_ptr<PaymentMethodController> m_view;
};

// ---- the amount field

TEST_F(MethodBed, DigitsFillFromTheRightAndAnEmptyOrZeroFieldTakesTheAmountDue) {
  // Backspace on an empty field leaves it empty, and the tender amount falls back to the 53.41
  // due.
  backspace();
  EXPECT_EQ(view().amountText(), "");  // the hint shows
  EXPECT_EQ(view().balanceText(), "$53.41");
  EXPECT_DOUBLE_EQ(view().tenderAmount(), 53.41);
  // A typed zero shows as text but still counts as no amount, so the amount due is used.
  type("00");
  EXPECT_EQ(view().amountText(), "$ 0.00");
  EXPECT_DOUBLE_EQ(view().tenderAmount(), 53.41);
  backspace();
  backspace();
  backspace();  // the mask re-reads what is left
  EXPECT_EQ(view().amountText(), "$ 0.00");
  EXPECT_DOUBLE_EQ(view().tenderAmount(), 53.41);
  // The digits push in from the right behind the zeros: 0.01, then 0.12, then 1.25.
  type("125");
  EXPECT_EQ(view().amountText(), "$ 1.25");
  type("0");
  EXPECT_EQ(view().amountText(), "$ 12.50");
  // Enter neither changes the field nor pays.
  view().pressKey({{"keyType", "action"}, {"action", "enter"}});
  EXPECT_EQ(view().amountText(), "$ 12.50");
  EXPECT_DOUBLE_EQ(view().tenderAmount(), 12.5);
  // Dropping the last digit of 12.50 leaves the digits 125, which the mask reads as 1.25.
  backspace();
  EXPECT_EQ(view().amountText(), "$ 1.25");

  gate.answers.push_back(granted());
  ASSERT_TRUE(runTask(view().payCash()));
  ASSERT_EQ(view().paymentCalls().size(), 1u);
  EXPECT_EQ(view().paymentCalls()[0].typeID, 1);
  // The typed 1.25 is paid, not the 53.41 due.
  EXPECT_DOUBLE_EQ(view().paymentCalls()[0].amount, 1.25);
}

TEST_F(MethodBed, QuickCashAmountsFollowTheAmountDueAndPayThatAmountInCash) {
  // An uneven 23.40 starts at the next whole dollar, 24, then goes on to 25 and 30. An even 20.00
  // is offered as it is. No amount shown is below the amount due.
  const struct {
    double due;
    std::vector<qint64> amounts;
  } cases[] = {{23.40, {24, 25, 30, 40, 50}}, {20.0, {20, 50, 100}}};
  for (const auto& c : cases) {
    setDue(c.due);
    std::vector<qint64> shown;
    for (const QVariant& q : view().quickCash()) shown.push_back(q.toMap().value("amount").toLongLong());
    EXPECT_EQ(shown, c.amounts) << c.due;
  }
  // The last case left 20.00 due, so the second of 20, 50 and 100 is meant.
  EXPECT_EQ(view().quickCash().at(1).toMap().value("text"), "$ 50");

  setDue(23.40);
  gate.answers.push_back(granted());
  ASSERT_TRUE(runTask(view().quickCashTap(25)));
  EXPECT_EQ(gate.tendersAsked, std::vector<int>({1}));
  ASSERT_EQ(view().paymentCalls().size(), 1u);
  // The tapped 25.00 is paid in full although only 23.40 is due; the amount is not cut down to the
  // balance.
  EXPECT_DOUBLE_EQ(view().paymentCalls()[0].amount, 25.0);
  EXPECT_EQ(view().amountText(), "$ 25.00");

  // Refused: the field is not touched and nothing is paid.
  ASSERT_TRUE(runTask(view().quickCashTap(40)));
  // The gate is asked before the field is written, which is why a refused 40 leaves the earlier
  // 25.00 standing.
  EXPECT_EQ(gate.tendersAsked, std::vector<int>({1, 1}));
  EXPECT_EQ(view().paymentCalls().size(), 1u);
  EXPECT_EQ(view().amountText(), "$ 25.00");
}

TEST_F(MethodBed, TheCashDiscountShowsOnlyBeforeAnyTenderAndWhileThereIsADiscount) {
  // The first figure is the cash discount: 53.41 less 2.00 gives the 51.41 shown and paid.
  surcharge.set({2.0, 0.0});
  EXPECT_TRUE(view().showCashDiscount());
  EXPECT_EQ(view().cashDiscountText(), "$51.41");
  gate.answers.push_back(granted());
  ASSERT_TRUE(runTask(view().cashDiscount()));
  ASSERT_EQ(view().paymentCalls().size(), 1u);
  EXPECT_EQ(view().paymentCalls()[0].typeID, 1);
  EXPECT_DOUBLE_EQ(view().paymentCalls()[0].amount, 51.41);

  // The discount is still 2.00 here; one earlier tender on the check is enough to hide the button.
  setOrder([](Json& o) {
    o["paymentList"] = Json::array({{{"paymentType", "cash"}, {"paidAmount", 10.0}}});
  });
  EXPECT_FALSE(view().showCashDiscount());
  // The tender is taken off again, so the next check fails to show the button for want of a
  // discount alone.
  setOrder([](Json&) {});
  surcharge.set({0.0, 0.0});
  EXPECT_FALSE(view().showCashDiscount());
  surcharge.set({0.0, 3.0});  // a card surcharge is no cash discount
  EXPECT_FALSE(view().showCashDiscount());
}

// ---- the tender strip

TEST_F(MethodBed, TheStripFollowsTheBranchIndexWithTheGlyphAndTheTranslatedName) {
  Json& types = data["paymentTypesBranch"];
  // The strip is sorted by this index and not by place in the list, so the first entry moves
  // behind the other eleven.
  types[0]["index"] = 50;  // cash last
  // The edit above touched only the JSON; the controller reads the store, which needs a new
  // snapshot.
  store->setCachedData(std::make_shared<const Data>(fromJson<Data>(data)));
  const QVariantList strip = view().tenders();
  ASSERT_EQ(strip.size(), 12);
  EXPECT_EQ(strip.front().toMap().value("typeID"), 3);
  EXPECT_EQ(strip.back().toMap().value("typeID"), 1);
  EXPECT_EQ(strip.back().toMap().value("glyph"), 0xF2C4);
  EXPECT_EQ(strip.back().toMap().value("label"), "paymentName.cash");
}

// ---- the dispatch table

TEST_F(MethodBed, EveryTenderGrantedReachesItsHolderOrViewAndPaysTheTenderAmount) {
  // Voucher, certificate, coupon and EBT open their view; their pay callback pays.
  const struct {
    int typeID;
    // Run before the tap to queue the dialog answers the tender will ask for.
    std::function<void(MethodBed&)> script;
    // Empty for a tender that pays straight from the tap. Otherwise it names the view that must
    // open, and viewResult is what that view hands back on pay.
    QString view;
    QVariant viewResult;
    // Looks at the holder the entered value must have reached by the time the payment is made.
    std::function<void(MethodBed&)> check;
    std::optional<std::string> ebtType;
  } rows[] = {
      {1, {}, "", {}, {}, {}},
      {2, {}, "voucher", QString("VC-77"), [](MethodBed& b) { EXPECT_EQ(b.inputs.voucher.value(), "VC-77"); }, {}},
      {3, {}, "", {}, {}, {}},
      {4, {}, "certificate", QVariantList{11, 12},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.certificates.value(), (std::vector<std::int64_t>{11, 12})); }, {}},
      {5, [](MethodBed& b) { b.dialogs.gift.push_back(QString("6000111122223333")); }, "", {},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.giftCardNumber.value(), "6000111122223333"); }, {}},
      {6, {}, "coupon", QVariantMap{{"couponType", "amount"}, {"value", 5.0}},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.coupon.value(), (Json{{"couponType", "amount"}, {"value", 5.0}})); }, {}},
      {7, [](MethodBed& b) { b.dialogs.compNotes.push_back(std::string("birthday")); }, "", {},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.compNote.value(), "birthday"); }, {}},
      {8, [](MethodBed& b) { b.dialogs.choices.push_back(1); }, "", {},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.thirdPartyAccount.value(), "DoorDash"); }, {}},
      {9, [](MethodBed& b) { b.dialogs.texts.push_back(QString("cu-rich")); }, "", {},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.membershipNumber.value(), "cu-rich"); }, {}},
      {10, [](MethodBed& b) { b.dialogs.texts.push_back(QString("HA-0001")); }, "", {},
       [](MethodBed& b) { EXPECT_EQ(b.inputs.membershipNumber.value(), "HA-0001"); }, {}},
      {11, {}, "", {}, {}, {}},
      {12, {}, "ebt", QVariantMap{{"ebtAmount", 20.0}, {"ebtType", "Food"}}, {}, std::string("Food")},
      {99, {}, "", {}, {}, {}},
  };
  // The 100.00 balance covers the 10.00 tendered, so the membership row pays in full without an
  // alert.
  cloud.addLoyaltyMember({{"id", "cu-rich"}, {"customerMembership", {{"prepaidAmt", 100.0}}}});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typeID);
    // A fresh controller for each row keeps the count of payment calls at one and the amount field
    // free of the last row's digits.
    m_view.reset();
    inputs.compNote.set("");
    if (row.script) row.script(*this);
    type("1000");  // 10.00 tendered
    tap(row.typeID);
    EXPECT_EQ(view().tenderView(), row.view);
    if (!row.view.isEmpty()) {
      // Opening the view must not pay; the payment waits for the view's own result.
      EXPECT_TRUE(view().paymentCalls().empty());
      ASSERT_TRUE(runTask(view().tenderViewPay(row.viewResult)));
      EXPECT_EQ(view().tenderView(), "");  // closed once the payment ran
      EXPECT_EQ(gate.tendersAsked.back(), row.typeID);  // not asked again
    }
    ASSERT_EQ(view().paymentCalls().size(), 1u);
    EXPECT_EQ(view().paymentCalls()[0].typeID, row.typeID);
    // EBT is paid with the amount its view hands back, 20.00, in place of the 10.00 typed on the
    // pad. The other rows pay the typed amount.
    EXPECT_DOUBLE_EQ(view().paymentCalls()[0].amount, row.typeID == 12 ? 20.0 : 10.0);
    EXPECT_EQ(view().paymentCalls()[0].ebtType, row.ebtType);
    if (row.check) row.check(*this);
  }
  EXPECT_TRUE(dialogs.alerts.empty());
  EXPECT_EQ(systemUi.count, 3);  // after the comp, membership and house-account dialogs
}

TEST_F(MethodBed, ARefusalAnAbandonedDialogOrAnEmptyEntryPaysNothingAndSaysNothing) {
  // Refused: no tender asks anything.
  for (int id = 1; id <= 13; ++id) ASSERT_TRUE(runTask(view().tender(id)));
  // Ids 1 to 13 go one past the tenders on the strip, and the right is asked for that one too.
  EXPECT_EQ(gate.tendersAsked.size(), 13u);
  // The right comes before the dialogs: a refused tap asks the gate and opens nothing.
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(view().tenderView(), "");
  // A member who is no staff member refuses as well.
  gate.answers.push_back(Authorisation{true, std::nullopt});
  ASSERT_TRUE(runTask(view().tender(1)));

  // Each row stops its tender in the dialog, either dismissed or confirmed with nothing entered.
  const struct {
    int typeID;
    std::function<void(MethodBed&)> script;
  } stops[] = {
      {5, [](MethodBed& b) { b.dialogs.gift.push_back(std::nullopt); }},
      {5, [](MethodBed& b) { b.dialogs.gift.push_back(QString()); }},
      {7, [](MethodBed& b) { b.dialogs.compNotes.push_back(std::nullopt); }},
      {8, [](MethodBed& b) { b.dialogs.choices.push_back(std::nullopt); }},
      {9, [](MethodBed& b) { b.dialogs.texts.push_back(std::nullopt); }},
      {10, [](MethodBed& b) { b.dialogs.texts.push_back(std::nullopt); }},
      {10, [](MethodBed& b) { b.dialogs.texts.push_back(QString()); }},
  };
  // The rows share one controller, so each stopped tap must also free the one-at-a-time guard;
  // otherwise the next tap would return false and fail inside tap().
  for (const auto& s : stops) {
    SCOPED_TRACE(s.typeID);
    s.script(*this);
    tap(s.typeID);
  }
  EXPECT_TRUE(view().paymentCalls().empty());
  EXPECT_TRUE(dialogs.alerts.empty());
  EXPECT_EQ(inputs.giftCardNumber.value(), "");
  EXPECT_EQ(inputs.membershipNumber.value(), "");
  EXPECT_EQ(inputs.thirdPartyAccount.value(), "");
  // A dismissed membership dialog ends before the look-up, so the cloud server is not asked.
  EXPECT_EQ(cloud.requests().size(), 0u);
  // The questions stand in row order: two for the gift card, one for the comp, one for the account
  // choice, then the membership at 4 and the house account at 5.
  EXPECT_EQ(dialogs.asked[0], "gift:payment.enterGiftCard");
  EXPECT_EQ(dialogs.asked[4], "text:payment.membership|dismissible");
  EXPECT_EQ(dialogs.asked[5], "text:payment.houseAccount|modal");
}

TEST_F(MethodBed, OneTapRunsAtATimeAndAGrantedStripTapClosesAnOpenTenderView) {
  tap(2);
  EXPECT_EQ(view().tenderView(), "voucher");
  // The right refused: the voucher view stays.
  ASSERT_TRUE(runTask(view().tender(5)));
  EXPECT_EQ(view().tenderView(), "voucher");

  // Holds the gift card popup open, so the taps below meet a tender that is still running.
  dialogs.hold = true;
  dialogs.gift.push_back(QString("6000"));
  gate.answers.push_back(granted());
  bool first = false;
  // The lambda is kept in a named variable because a lambda coroutine reaches its captures through
  // the closure, which has to live until the coroutine ends.
  auto firstTap = [&]() -> QCoro::Task<> { first = co_await view().tender(5); };
  auto running = firstTap();
  // The recorded question is the sign that the tap has passed the gate and is waiting in the
  // popup.
  ASSERT_TRUE(testing::waitUntil([&] { return dialogs.asked.size() == 1; }));
  EXPECT_EQ(view().tenderView(), "");  // closed before the gift card asks
  // Every other tap is refused while the popup is open.
  gate.answers.push_back(granted());
  // False marks a tap turned away by the guard, unlike a refused right, which still gives true.
  EXPECT_FALSE(runTask(view().tender(1)));
  EXPECT_FALSE(runTask(view().payCash()));
  // The voucher, the refused gift card and the granted one. The two taps made during the popup did
  // not reach the gate, so their queued grant is still unspent.
  EXPECT_EQ(gate.tendersAsked, std::vector<int>({2, 5, 5}));
  dialogs.hold = false;
  ASSERT_TRUE(testing::waitUntil([&] { return first; }));
  // The voucher view was closed without its pay callback, so the gift card is the only payment.
  EXPECT_EQ(paidTypes(), std::vector<int>({5}));
  // Cancel brings the number pad back.
  tap(6);
  view().cancelTenderView();
  EXPECT_EQ(view().tenderView(), "");
}

TEST_F(MethodBed, TheThirdPartyChoiceIsTitledWithTheTenderAmountAndSendsAnUnnamedAccountAsNA) {
  // Index 2 is the third option, the account without a name.
  dialogs.choices.push_back(2);
  tap(8);
  // Nothing was typed, so the tender amount in the title is the whole 53.41 due.
  EXPECT_EQ(dialogs.asked.back(), "choose:$53.41");
  EXPECT_EQ(dialogs.offered, QStringList({"Uber Eats", "DoorDash", "N/A"}));
  EXPECT_EQ(inputs.thirdPartyAccount.value(), "N/A");
  EXPECT_EQ(paidTypes(), std::vector<int>({8}));
}

TEST_F(MethodBed, TheHouseAccountTextGoesUntrimmedToTheMembershipHolder) {
  // The spaces at both ends must survive. No member was added to the cloud server, yet the tender
  // pays, so it does not depend on a member being found there.
  dialogs.texts.push_back(QString(" 5551230001 "));
  tap(10);
  EXPECT_EQ(inputs.membershipNumber.value(), " 5551230001 ");
  EXPECT_EQ(paidTypes(), std::vector<int>({10}));
}

// ---- membership against the cloud stand-in

TEST_F(MethodBed, TheMembershipCheckAlertsInOrderAndALowBalancePaysOnlyTheBalance) {
  // A customer without a membership record gets the same alert as an unknown one; a membership
  // holding 0.00 gets the one about funds.
  cloud.addLoyaltyMember({{"id", "cu-plain"}, {"fName", "Plain"}});
  cloud.addLoyaltyMember({{"id", "cu-empty"}, {"customerMembership", {{"prepaidAmt", 0.0}}}});
  cloud.addLoyaltyMember({{"id", "cu-low"}, {"customerMembership", {{"prepaidAmt", 15.0}}}});
  // Exactly the amount due, to show that an equal balance counts as enough.
  cloud.addLoyaltyMember({{"id", "cu-rich"}, {"customerMembership", {{"prepaidAmt", 53.41}}}});
  const std::string notMember = "Not a member, please verify the information is correct.";
  const std::string empty = "Insufficient funds, please reload additional credit or try a different payment method.";
  for (const char* search : {"nobody", "cu-plain", "cu-empty"}) {
    dialogs.texts.push_back(QString(search));
    tap(9);
  }
  EXPECT_EQ(dialogs.alerts, (std::vector<std::string>{notMember, notMember, empty}));
  EXPECT_TRUE(view().paymentCalls().empty());
  // A failed check leaves the holder empty, so no rejected number can go out with a later payment.
  EXPECT_EQ(inputs.membershipNumber.value(), "");

  dialogs.alerts.clear();
  dialogs.texts.push_back(QString("cu-low"));
  tap(9);
  EXPECT_EQ(dialogs.alerts, std::vector<std::string>({"Insufficient funds, Remaining balance of $15.00 is Paid."}));
  ASSERT_EQ(view().paymentCalls().size(), 1u);
  // The balance of 15.00 is less than the 53.41 due, so 15.00 becomes the payment and the alert
  // says so.
  EXPECT_DOUBLE_EQ(view().paymentCalls()[0].amount, 15.0);
  EXPECT_EQ(inputs.membershipNumber.value(), "cu-low");

  // A balance that covers the amount pays it without a word.
  dialogs.alerts.clear();
  // Emptied so that the next tender falls back to the full amount due.
  view().clearAmount();
  EXPECT_EQ(view().amountText(), "");
  dialogs.texts.push_back(QString("cu-rich"));
  tap(9);
  EXPECT_TRUE(dialogs.alerts.empty());
  ASSERT_EQ(view().paymentCalls().size(), 2u);
  EXPECT_DOUBLE_EQ(view().paymentCalls()[1].amount, 53.41);
  // Once for each of the five dialogs, whether the check failed or the tender paid.
  EXPECT_EQ(systemUi.count, 5);
}

TEST_F(MethodBed, AFailedMembershipLookUpPaysNothing) {
  PaymentMethodDeps d = deps();
  // Nothing listens on this port, so the look-up fails to connect. The deps are changed before the
  // controller is built and put in m_view directly, since view() would build one with the working
  // host.
  d.cloudHost = "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort());
  m_view = std::make_unique<PaymentMethodController>(d);
  dialogs.texts.push_back(QString("cu-rich"));
  tap(9);
  // A failed look-up is not treated as an unknown member: it pays nothing and raises no alert of
  // its own.
  EXPECT_TRUE(view().paymentCalls().empty());
  EXPECT_TRUE(dialogs.alerts.empty());  // the cloud client reported it
}

// ---- comp

TEST_F(MethodBed, TheCompDialogGetsTheSmallerOfTheAmountDueAndTheTenderAmount) {
  setDue(30.0);
  // With 30.00 due, a typed 50.00 is cut to 30.00, a typed 12.00 is kept, and an empty field gives
  // the 30.00 due.
  for (const char* typed : {"5000", "1200", ""}) {
    // Starts each case with an empty field, or the digits would pile up across the cases.
    m_view.reset();
    type(typed);
    tap(7);  // closed without a reason
  }
  EXPECT_EQ(dialogs.compAmounts, std::vector<double>({30.0, 12.0, 30.0}));
  EXPECT_TRUE(view().paymentCalls().empty());
}

// A reason left from an earlier opening (a comp refused, or a dialog closed
// by its X) never comps the check: only one confirmed in this opening does.
TEST_F(MethodBed, ClosingTheCompDialogCompsNothingUnderAnOldReason) {
  setDue(30.0);
  inputs.compNote.set("earlier reason");
  type("1000");
  tap(7);  // closed by its X
  EXPECT_TRUE(view().paymentCalls().empty());
  // The holder is emptied before the dialog opens, so a reason found in it afterwards must come
  // from this opening.
  EXPECT_EQ(inputs.compNote.value(), "");
  dialogs.compNotes.push_back(std::string("birthday"));
  type("1000");
  tap(7);
  ASSERT_EQ(view().paymentCalls().size(), 1u);
  EXPECT_EQ(inputs.compNote.value(), "birthday");
}

TEST(CompInput, ABlankReasonIsRefusedAndAConfirmedOneIsStoredAsTyped) {
  TenderInputs inputs;
  inputs.compNote.set("earlier");
  CompInputController comp(30.0, &inputs);
  EXPECT_EQ(comp.amountText(), "$30.00");
  int finished = 0;
  QObject::connect(&comp, &CompInputController::finished, [&] { ++finished; });
  // A reason made only of spaces counts as blank. The dialog stays open with the error set, and
  // the holder keeps what it had.
  for (const char* blank : {"", "   "}) {
    comp.confirm(blank);
    EXPECT_EQ(comp.error(), "kiosk.memberJoinCreate.reuiredField");
  }
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(inputs.compNote.value(), "earlier");
  // Closing ends the dialog but writes nothing. Emptying an old reason is the payment method
  // controller's part, done before the dialog opens.
  comp.close();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(inputs.compNote.value(), "earlier");  // the close icon leaves it

  CompInputController again(30.0, &inputs);
  again.confirm(" spilled wine ");
  // Spaces are ignored only for the blank check; the text itself is stored with them.
  EXPECT_EQ(inputs.compNote.value(), " spilled wine ");
}

// ---- the completed payment

TEST(CompletedPayment, TheTenderNameAndTheButtonsFollowTheOrderAndItsGroup) {
  const auto order = [](const char* type, const char* table, int tenders) {
    Json o = testing::sampleOrderJson("order-900", "900");
    o["orderType"] = type;
    // No table name becomes a JSON null, not an empty string.
    o["tableName"] = table ? Json(table) : Json();
    o["orderStatus"] = "paid";
    Json list = Json::array();
    const char* kinds[] = {"cash", "credit"};
    // The list of kinds has two entries, so tenders must stay between 0 and 2.
    for (int i = 0; i < tenders; ++i) list.push_back({{"paymentType", kinds[i]}, {"paidAmount", 10.0}});
    o["paymentList"] = list;
    return std::make_shared<const Order>(fromJson<Order>(o));
  };
  const auto checks = [](std::vector<const char*> statuses) {
    std::vector<SimpleOrder> out;
    for (const char* s : statuses) {
      SimpleOrder o;
      o.orderStatus = s;
      out.push_back(o);
    }
    return out;
  };
  // The expected name comes from the same record method the app uses, so the case does not fix its
  // wording.
  PaymentDetail cash;
  cash.paymentType = "cash";
  const struct {
    const char* name;
    std::shared_ptr<const Order> order;
    std::vector<SimpleOrder> orders;
    bool autoClean;
    // Left empty where a case is only about the buttons; the loop then skips the name.
    QString tender;
    bool clear, done;
  } cases[] = {
      {"to go, one cash tender", order("togo", nullptr, 1), checks({"paid"}), false,
       QString::fromStdString(cash.getPaymentName()), false, true},
      {"cash and card", order("togo", nullptr, 2), checks({"paid"}), false, "Multi-Payment", false, true},
      {"no tender", order("togo", nullptr, 0), checks({"paid"}), false, "Free", false, true},
      {"dine-in, another check open", order("stay", "T4", 1), checks({"paid", "open"}), false, {}, false, true},
      {"dine-in, all paid", order("stay", "T4", 1), checks({"paid", "paid"}), false, {}, true, false},
      {"dine-in, all paid, auto clean", order("stay", "T4", 1), checks({"paid", "paid"}), true, {}, false, true},
      {"dine-in, a voided check", order("stay", "T4", 1), checks({"paid", "void"}), false, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the table needs a dine-in order whose checks are all paid, with auto clean off. An
    // open check or auto clean leaves done in its place, and a paid check beside a voided one
    // shows neither button.
    CompletedPaymentController view({c.order, c.orders, c.autoClean, nullptr, nullptr});
    if (!c.tender.isEmpty()) EXPECT_EQ(view.tenderName(), c.tender);
    EXPECT_EQ(view.showClearTable(), c.clear);
    EXPECT_EQ(view.showDone(), c.done);
  }
  CompletedPaymentController view({order("togo", nullptr, 1), checks({"paid"}), false, nullptr, nullptr});
  EXPECT_EQ(view.orderNumberText(), "#900");
  EXPECT_EQ(view.totalText(), "$53.41");
  int closed = 0;
  QObject::connect(&view, &CompletedPaymentController::finished, [&] { ++closed; });
  // Printing already finishes the dialog, so the done that follows must not signal a second time.
  view.print();
  view.done();  // a second close is no second answer
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace kelth
