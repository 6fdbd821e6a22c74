// The voucher, certificate, coupon and EBT tender views: their rules over
// the payment state of a stand-in local server, the balance inquiry against
// the PAX and Dejavoo stand-ins, the certificate list from the cloud stand-in
// and the method view's hand-over of each result.

#include <gtest/gtest.h>

#include <deque>

#include "payments/notifier/tender_inputs.h"
#include "payments/payment_notifier_test_support.h"
#include "records/org/branch.h"
#include "standin/cloud_standin.h"
#include "ui/controls/number_keys.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/tender/tender_view_controllers.h"

namespace kelth {
namespace {

using testing::runTask;

// Answers the number popups in turn; none once the script runs out.
class NumberScript : public PaymentMethodDialogs {
 public:
  // The popups other than number() decline or return at once, so a coroutine that opens one ends
  // instead of waiting for input.
  QCoro::Task<std::optional<QString>> giftCardNumber(QString) override { co_return std::nullopt; }
  QCoro::Task<void> compReason(double, TenderInputs&) override { co_return; }
  QCoro::Task<std::optional<int>> choose(QString, QStringList) override { co_return std::nullopt; }
  QCoro::Task<std::optional<QString>> text(QString, QString, bool) override { co_return std::nullopt; }
  void infoAlert(const std::string&) override {}
  QCoro::Task<std::optional<double>> number(QString title, QString kind) override {
    // Recorded before the script is consulted, so a question that gets no answer still counts as
    // asked. An entry of nullopt in the script and an empty script both read as a dismissed popup.
    asked.push_back(title + "|" + kind);
    if (answers.empty()) co_return std::nullopt;
    const auto v = answers.front();
    answers.pop_front();
    co_return v;
  }
  std::deque<std::optional<double>> answers;
  std::vector<QString> asked;
};

// Builds one order line. Subtotal and total are separate arguments so a test can tell which of the
// two a view shows, and a missing tax leaves the key out instead of writing 0. The id comes from
// the item, so two lines of item 1 are both "l1".
Json line(std::int64_t item, std::int64_t qty, double total, std::optional<double> tax, double subtotal) {
  Json l = {{"id", "l" + std::to_string(item)}, {"menuItemID", item}, {"quantity", qty},
            {"subtotalAmount", subtotal}, {"totalAmount", total}};
  if (tax) l["taxAmount"] = *tax;
  return l;
}

class TenderBed : public ::testing::Test {
 public:
  // Stores company c-1, the id the certificate tests file their lists under, and terminal name
  // T-7, which goes into the reference of a balance inquiry.
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    Branch branch;
    branch.id = "b-1";
    branch.companyID = "c-1";
    StoredRecords(bed.storage()).setBranch(branch);
    bed.storage().setCompanyId("c-1");
    bed.storage().setBranchId("b-1");
    bed.storage().setTerminalName("T-7");
    // 1: food stamp, 2: not, 3: no flag; 4 is unknown to the store.
    auto data = std::make_shared<Data>(*bed.store->cachedData());
    for (auto [id, flag] : std::vector<std::pair<std::int64_t, std::optional<bool>>>{
             {1, true}, {2, false}, {3, std::nullopt}}) {
      auto item = std::make_shared<MenuItem>();
      item->id = id;
      // A missing flag stays apart from false, so the tests can show that the two are sorted
      // differently.
      item->isFoodStampItem = flag;
      data->menuItems.push_back(item);
    }
    // The items were added to a copy of the cached data; the store gets the finished copy in one
    // step.
    bed.store->setCachedData(data);
  }

  // Puts an order straight into the notifier without the server. With no total given, the total
  // equals the balance; a larger one stands for an order already paid in part, so balance 30 with
  // total 50 means 20 has been paid.
  void setOrder(double balance, Json lines, double total = 0) {
    Json o = {{"id", "o-1"}, {"balanceAmount", balance}, {"totalAmount", total > 0 ? total : balance},
              {"seatList", Json::array({{{"seat", 1}, {"detailsList", lines}}})}};
    bed.notifier.setPayment(fromJson<Order>(o));
  }

  TenderViewDeps deps() {
    TenderViewDeps d;
    d.notifier = &bed.notifier;
    d.store = bed.store;
    d.alerts = alerts;
    d.dialogs = &numbers;
    d.env = bed.http().env();
    d.cloudHost = cloud.baseUrl().toStdString();
    // Builds the terminal API from the type passed in, so a test picks PAX or Dejavoo through the
    // stored terminal alone.
    d.terminal = [this](const std::string& type) { return bed.cards.api(type); };
    // A fixed clock makes the inquiry reference predictable, so a test can compute the same one
    // and look for it in the request.
    d.micros = [] { return 1'700'000'000'000'000LL; };
    return d;
  }
  // Builds a view whose results land in paid and whose cancels are counted. The callbacks hold the
  // fixture's this pointer, so the view must not outlive the test.
  template <class C>
  std::unique_ptr<C> make() {
    return std::make_unique<C>(deps(), [this](const QVariant& v) { paid.push_back(v); }, [this] { ++cancels; });
  }

  testing::PaymentBed bed;
  standin::CloudStandin cloud;
  std::shared_ptr<testing::ScriptedDialogs> alerts = std::make_shared<testing::ScriptedDialogs>();
  NumberScript numbers;
  std::vector<QVariant> paid;
  int cancels = 0;
};

// ---- EBT

TEST_F(TenderBed, EbtSortsLinesByTheFoodStampFlagAndSumsTotalLessTax) {
  // Item 1 is food and item 2 is not. Item 3 without a flag and item 4 unknown to the store fall
  // in neither group, which leaves two food lines and one other line out of five.
  setOrder(100, Json::array({line(1, 2, 10.80, 0.80, 9.99), line(1, 1, 5.00, std::nullopt, 5.00),
                             line(2, 3, 7.50, 0.50, 7.00), line(3, 1, 40, 0, 40), line(4, 1, 30, 0, 30)}));
  const auto ebt = make<EbtViewController>();
  EXPECT_EQ(ebt->foodLines().size(), 2);
  EXPECT_EQ(ebt->otherLines().size(), 1);
  EXPECT_DOUBLE_EQ(ebt->foodTotal(), 15.00);  // 10.80 - 0.80 + 5.00, absent tax as 0
  // The number in the title adds up quantities, not lines: 2 + 1 = 3 for food, and a single line
  // of 3 for the others.
  EXPECT_EQ(ebt->foodTitle(), "payment.ebtPage.stampItems (3)");
  EXPECT_EQ(ebt->otherTitle(), "payment.ebtPage.otherItems (3)");
  EXPECT_EQ(ebt->otherTotalText(), "payment.ebtPage.itemTotal: $7.00");
  // The row shows the line's subtotal.
  EXPECT_EQ(ebt->foodLines()[0].toMap().value("amountText").toString(), "$9.99");
  EXPECT_EQ(ebt->ebtType(), "food");
  // The view opens on food with the whole food total, since 15.00 is below the balance of 100.
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 15.00);
}

TEST_F(TenderBed, EbtWithoutFoodItemsOpensAtZeroAndCashEnablesPay) {
  setOrder(20, Json::array({line(2, 1, 20, 0, 20)}));
  const auto ebt = make<EbtViewController>();
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 0);
  EXPECT_FALSE(ebt->canPay());
  // Called although canPay() is false: pay() has to refuse a zero amount itself and not rely on a
  // disabled button.
  ebt->pay();
  EXPECT_TRUE(paid.empty());
  ebt->setBenefit("cash");
  EXPECT_TRUE(ebt->canPay());
  ebt->pay();
  ASSERT_EQ(paid.size(), 1u);
  // Cash is not tied to food items, so it takes the full balance of 20.
  EXPECT_EQ(paid[0].toMap(), (QVariantMap{{"ebtType", "cash"}, {"ebtAmount", 20.0}}));
}

TEST_F(TenderBed, EbtAmountEntryOnlyLowersAndResetsToTheFullAmount) {
  setOrder(80, Json::array({line(1, 1, 50, 0, 50)}));
  const auto ebt = make<EbtViewController>();
  struct Step {
    std::optional<double> typed;
    double shown;
  };
  // 20 lowers; 30 is above the amount shown: back to 50; dismissed: kept;
  // 0 lowers to 0.
  for (const Step& s : std::vector<Step>{{20, 20}, {30, 50}, {std::nullopt, 50}, {12.345, 12.345}, {std::nullopt, 12.345}, {0, 0}}) {
    numbers.answers = {s.typed};
    runTask(ebt->amountEntry());
    EXPECT_DOUBLE_EQ(ebt->ebtAmount(), s.shown) << (s.typed ? *s.typed : -1);
  }
  EXPECT_FALSE(ebt->canPay());
  EXPECT_EQ(numbers.asked.front(), "payment.ebtPage.enterAmount|money");
  // Food, cash, food: the food amount again, not the last entry.
  numbers.answers = {};
  // Cash offers the whole balance of 80, while food goes back to its own 50.
  ebt->setBenefit("cash");
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 80);
  ebt->setBenefit("food");
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 50);
}

TEST_F(TenderBed, EbtFoodAmountIsCappedAtTheBalanceDueWhileTheListShowsTheTotal) {
  // Food comes to 50 but 30 is due, so the amount opens at 30 while the list total still says 50.
  setOrder(30, Json::array({line(1, 1, 50, 0, 50)}), 50);
  const auto ebt = make<EbtViewController>();
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 30);
  EXPECT_EQ(ebt->foodTotalText(), "payment.ebtPage.itemTotal: $50.00");
  // 40 is under the food total but over the 30 shown, so it resets, and the reset goes to the
  // capped 30, not to 50.
  numbers.answers = {40};
  runTask(ebt->amountEntry());
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 30);
  ebt->setBenefit("cash");
  ebt->setBenefit("food");
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 30);
  // The amount survives a reload; the groups follow it.
  numbers.answers = {10};
  runTask(ebt->amountEntry());
  // The new order has 60 of food and 30 due; the 10 already entered stays, while the title now
  // counts the quantity of 2.
  setOrder(30, Json::array({line(1, 2, 60, 0, 60)}), 60);
  EXPECT_DOUBLE_EQ(ebt->ebtAmount(), 10);
  EXPECT_EQ(ebt->foodTitle(), "payment.ebtPage.stampItems (2)");
}

TEST_F(TenderBed, EbtBalanceInquiryOnBothTerminalsShowsTheChosenBenefit) {
  setOrder(10, Json::array());
  bed.cards.pax.setEbtBalances(2550, 10000);
  bed.cards.dejavoo.setEbtBalances("25.50", "100.00");
  // Worked out from the same clock value and terminal name the view gets, so finding it in the raw
  // request proves that both were passed on.
  const std::string reference = PaymentTerminalApi::newReference(1'700'000'000'000'000LL, "T-7");
  ASSERT_EQ(reference.size(), 16u);
  for (const char* type : {"pax", "dejavoo"}) {
    for (const char* benefit : {"food", "cash"}) {
      bed.cards.storeTerminal(type);
      // The checks below index the calls from 0, so those of the previous round have to go.
      alerts->calls.clear();
      const auto ebt = make<EbtViewController>();
      ebt->setBenefit(benefit);
      runTask(ebt->balanceInquiry());
      // The loading notice must be gone before the balance appears, or the two would overlap.
      ASSERT_EQ(alerts->kinds(), (std::vector<std::string>{"loading", "dismiss", "infoAlert"})) << type << benefit;
      EXPECT_EQ(alerts->calls[0].text, "kiosk.creditCard.insertCard");
      EXPECT_EQ(alerts->calls[0].mask, MaskType::Black);
      EXPECT_EQ(alerts->calls[2].text,
                std::string("EBT balance is ") + (benefit == std::string("cash") ? "$25.50" : "$100.00"))
          << type;
    }
  }
  const std::string& frame = bed.cards.pax.frames().back();
  EXPECT_NE(frame.find(reference), std::string::npos);
  EXPECT_NE(bed.cards.dejavoo.requests().back().find(reference), std::string::npos);
}

TEST_F(TenderBed, EbtInquiryWithoutTerminalOrDriverOrAnswer) {
  setOrder(10, Json::array());
  // "none": nothing at all.
  bed.cards.storeTerminal("none");
  const std::size_t frames = bed.cards.pax.frames().size();
  runTask(make<EbtViewController>()->balanceInquiry());
  EXPECT_TRUE(alerts->calls.empty());
  // A kind without an EBT driver gives no result.
  bed.cards.storeTerminal("clover");
  runTask(make<EbtViewController>()->balanceInquiry());
  // The loading notice goes up and comes down even though the kind has no driver, so the failure
  // is not left behind it.
  EXPECT_EQ(alerts->kinds(), (std::vector<std::string>{"loading", "dismiss", "failedAlert"}));
  EXPECT_EQ(alerts->calls.back().text,
            std::string("EBT check balance exception : ") + PaymentTerminalApi::kNotSetUp);
  EXPECT_EQ(bed.cards.pax.frames().size(), frames);
  // A terminal that refuses: its message.
  bed.cards.storeTerminal("pax");
  alerts->calls.clear();
  const auto ebt = make<EbtViewController>();
  ebt->setBenefit("cash");
  bed.cards.pax.setEbtBalances(0, 0);
  TenderViewDeps d = deps();
  d.terminal = [this](const std::string& type) {
    // A closed port: the transport's failure.
    TerminalContext c = bed.cards.context(std::chrono::milliseconds(300));
    c.ports.pax = 1;
    return PaymentTerminalApi(type, c);
  };
  // Built without result or cancel callbacks, as an inquiry only reports a balance.
  EbtViewController unreachable(d, {}, {});
  runTask(unreachable.balanceInquiry());
  ASSERT_EQ(alerts->kinds().size(), 3u);
  EXPECT_EQ(alerts->kinds()[1], "dismiss");
  EXPECT_EQ(alerts->kinds()[2], "failedAlert");
  EXPECT_TRUE(paid.empty());
}

// ---- certificates

TEST_F(TenderBed, CertificateQuantitiesBuildTheIdListInListOrder) {
  setOrder(40, Json::array());
  cloud.setCertificates("c-1", {{{"id", 7}, {"name", "Ten"}, {"amt", 10.0}},
                                {{"id", 8}, {"name", "Five"}, {"amt", 5.0}},
                                {{"id", 9}, {"name", "Twenty"}, {"amt", 20.0}}});
  const auto view = make<CertificateViewController>();
  // The view loads its list on its own after it is built, and row indexes mean nothing before the
  // rows are in.
  ASSERT_TRUE(testing::waitUntil([&] { return view->rows().size() == 3; }));
  EXPECT_EQ(view->rows()[0].toMap().value("amountText").toString(), "$10.00");
  view->okOnClicked();
  EXPECT_TRUE(paid.empty());  // nothing chosen

  // 7: 2; 8: 3 then cleared; 9: 1, then a dismissed entry keeps it; the
  // total meets the amount due.
  numbers.answers = {2, 3, 1, std::nullopt};
  runTask(view->_inputQuantityDialog(0));
  runTask(view->_inputQuantityDialog(1));
  // Clearing takes the three fives out, so the total is 2 x 10 + 1 x 20 = 40, exactly the amount
  // due.
  view->_clearOnClicked(1);
  runTask(view->_inputQuantityDialog(2));
  runTask(view->_inputQuantityDialog(2));
  EXPECT_EQ(numbers.asked.front(), "enterQuantity|int");
  EXPECT_DOUBLE_EQ(view->certificateTotal(), 40.0);
  EXPECT_EQ(view->certificateTotalText(), "$40.00");
  view->okOnClicked();
  ASSERT_EQ(paid.size(), 1u);
  // An id is repeated once per certificate and the ids follow the list's order. The cleared 8
  // leaves no trace.
  EXPECT_EQ(paid[0].toList(), (QVariantList{7, 7, 9}));

  // An empty entry sets 0.
  numbers.answers = {0};
  runTask(view->_inputQuantityDialog(2));
  EXPECT_EQ(view->resultIds(), (QVariantList{7, 7}));

  // A change of the payment state brings a fresh list.
  setOrder(12, Json::array());
  // Waits on the chosen ids because the row count is 3 both before and after the reload and would
  // not show that it happened.
  ASSERT_TRUE(testing::waitUntil([&] { return view->resultIds().isEmpty(); }));
  EXPECT_EQ(view->rows().size(), 3);
}

// A quantity past what a tender can take is refused at once, before any
// list of ids is built; the entry keeps what it had.
TEST_F(TenderBed, ABillionCertificatesIsRefusedAtOnce) {
  setOrder(20, Json::array());
  cloud.setCertificates("c-1", {{{"id", 7}, {"name", "Ten"}, {"amt", 10.0}}});
  const auto view = make<CertificateViewController>();
  ASSERT_TRUE(testing::waitUntil([&] { return view->rows().size() == 1; }));
  // Two tens cover the 20 due, so 2 is taken. The billion and the negative quantity are both
  // refused and leave the 2 in place.
  numbers.answers = {2, 1e9, -3};
  runTask(view->_inputQuantityDialog(0));
  runTask(view->_inputQuantityDialog(0));
  runTask(view->_inputQuantityDialog(0));
  EXPECT_EQ(view->resultIds(), (QVariantList{7, 7}));
  EXPECT_EQ(view->rows()[0].toMap().value("quantity").toLongLong(), 2);
}

// A quantity is bounded by what the amount due can use besides the other
// entries, the last certificate in part; a refused one keeps the entry.
TEST_F(TenderBed, CertificateQuantityIsBoundedByWhatTheAmountDueCanUse) {
  setOrder(25, Json::array());
  cloud.setCertificates("c-1", {{{"id", 7}, {"name", "Ten"}, {"amt", 10.0}},
                                {{"id", 9}, {"name", "Twenty"}, {"amt", 20.0}}});
  const auto view = make<CertificateViewController>();
  ASSERT_TRUE(testing::waitUntil([&] { return view->rows().size() == 2; }));
  // The limit is what is left after the other rows, divided by the certificate's value and rounded
  // up. 25 / 10 allows three tens; those cover 30, so row 1 gets none. With one ten, 15 is left
  // and 15 / 20 rounds up to one twenty. The steps build on each other, so their order matters.
  const struct {
    int row;
    double qty;
    QVariantList ids;
    bool refused;
  } steps[] = {
      {0, 4, {}, true},               // 40 on 25 due
      {0, 3, {7, 7, 7}, false},       // the third in part
      {1, 1, {7, 7, 7}, true},        // nothing left for it
      {1, 0, {7, 7, 7}, false},
      {0, 1, {7}, false},
      {1, 1, {7, 9}, false},          // 15 left: one, in part
      {1, 2, {7, 9}, true},
  };
  for (const auto& s : steps) {
    // Alerts pile up over the steps, so a refusal shows as growth since this point.
    const std::size_t before = alerts->calls.size();
    numbers.answers = {s.qty};
    runTask(view->_inputQuantityDialog(s.row));
    EXPECT_EQ(view->resultIds(), s.ids) << s.row << " x " << s.qty;
    EXPECT_EQ(alerts->calls.size() > before, s.refused) << s.row << " x " << s.qty;
  }
  EXPECT_EQ(alerts->kinds().back(), "failedAlert");
}

TEST_F(TenderBed, CertificateListThatFailsLeavesTheTableEmpty) {
  setOrder(10, Json::array());
  TenderViewDeps d = deps();
  // A local port where no server is expected, so the request fails without leaving the machine.
  d.cloudHost = "http://127.0.0.1:1";
  CertificateViewController view(d, [this](const QVariant& v) { paid.push_back(v); }, {});
  // Awaited directly so the failed load has ended before the table is checked.
  runTask(view._getCertificates());
  EXPECT_TRUE(view.rows().isEmpty());
  numbers.answers = {3};
  // There is no row 0, so the popup must not even open; the script holds an answer that would be
  // used if it did.
  runTask(view._inputQuantityDialog(0));
  view.okOnClicked();
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(numbers.asked.empty());
}

// ---- voucher

TEST_F(TenderBed, VoucherSubmitRefusesBlanksAndHandsOnTheTextAsTyped) {
  setOrder(10, Json::array());
  const auto view = make<VoucherViewController>();
  // A null string and one of spaces alone are both blank and leave the same error under the field.
  for (const QString& blank : {QString(), QString("   ")}) {
    view->submit(blank);
    EXPECT_EQ(view->error(), "kiosk.memberJoinCreate.reuiredField");
  }
  EXPECT_TRUE(paid.empty());
  // Trimming serves the blank check alone: the outer spaces and the + and & are handed on
  // unchanged, and the earlier error is cleared.
  view->submit(" V 1+2&3 ");
  EXPECT_EQ(view->error(), "");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].toString(), " V 1+2&3 ");
}

TEST_F(TenderBed, VoucherListSumsTheOrdersVouchersAndTakesOneBack) {
  const std::string id = bed.openOrder(30);
  Json& stored = bed.storedOrder(id);
  // The cash payment between the vouchers must not be counted: 10.00 + 5.50 = 15.50.
  stored["paymentList"] = Json::array(
      {{{"paymentType", "voucher"}, {"paymentTypeNote", "A 1+&"}, {"note", "A 1+&"}, {"paidAmount", 10.0}},
       {{"paymentType", "cash"}, {"paymentTypeNote", ""}, {"paidAmount", 2.0}},
       {{"paymentType", "voucher"}, {"paymentTypeNote", "B2"}, {"note", "B2"}, {"paidAmount", 5.5}}});
  ASSERT_TRUE(runTask(bed.notifier.loadOrder()));
  const auto view = make<VoucherViewController>();
  EXPECT_EQ(view->voucherAmountText(), "$15.50");
  ASSERT_EQ(view->vouchers().size(), 2);
  bed.server().clearRequests();
  EXPECT_TRUE(runTask(view->removeVoucher("A 1+&")));
  const auto deletes = bed.server().requestsTo("DELETE", "/v2/payment/voucher");
  ASSERT_EQ(deletes.size(), 1u);
  // The number holds a space, a + and an &. Unless it is encoded in the query, the & would end the
  // value early and the + could be read as a space.
  EXPECT_EQ(deletes[0].queryValue("voucher"), "A 1+&");
  ASSERT_EQ(view->vouchers().size(), 1);
  EXPECT_EQ(view->vouchers()[0].toMap().value("number").toString(), "B2");
  // Both the rows and the sum follow the order as it stands after the removal.
  EXPECT_EQ(view->voucherAmountText(), "$5.50");
}

// A double tap on a voucher's delete takes it back once.
TEST_F(TenderBed, AVoucherDeleteTakesOneTapAtATime) {
  const std::string id = bed.openOrder(30);
  bed.storedOrder(id)["paymentList"] = Json::array(
      {{{"paymentType", "voucher"}, {"paymentTypeNote", "A1"}, {"note", "A1"}, {"paidAmount", 10.0}}});
  ASSERT_TRUE(runTask(bed.notifier.loadOrder()));
  const auto view = make<VoucherViewController>();
  bed.server().clearRequests();
  // remove() returns before the server has answered, so the second call arrives while the first is
  // still under way.
  view->remove("A1");
  view->remove("A1");
  ASSERT_TRUE(testing::waitUntil([&] { return view->vouchers().isEmpty(); }));
  EXPECT_EQ(bed.server().requestsTo("DELETE", "/v2/payment/voucher").size(), 1u);
}

// ---- coupon

TEST_F(TenderBed, CouponKeysMasksAndResults) {
  // One coupon entry from first key to enter. A case without a result expects enter to act as
  // cancel.
  struct Case {
    bool byAmount;
    std::vector<QString> keys;  // "<" is backspace
    QString shown;
    std::optional<QVariantMap> result;  // none: enter cancels
  };
  // Percent digits make a whole number that is handed on as a fraction, 15 as 0.15. 120 is held at
  // 99, while exactly 100 stands. Amount digits fill from the cents: 1, 2, 5 is $1.25, and
  // backspace drops the last digit to leave $0.12. Backspace on an empty entry changes nothing.
  const std::vector<Case> cases = {
      {false, {"1", "5"}, "15 %", QVariantMap{{"couponType", "Percent"}, {"value", 0.15}}},
      {false, {"1", "2", "0"}, "99 %", QVariantMap{{"couponType", "Percent"}, {"value", 0.99}}},
      {false, {"1", "0", "0"}, "100 %", QVariantMap{{"couponType", "Percent"}, {"value", 1.0}}},
      {false, {"1", "5", "<"}, "1 %", QVariantMap{{"couponType", "Percent"}, {"value", 0.01}}},
      {true, {"5", "0", "0"}, "$ 5.00", QVariantMap{{"couponType", "Amount"}, {"value", 5.0}}},
      {true, {"1", "2", "5", "<"}, "$ 0.12", QVariantMap{{"couponType", "Amount"}, {"value", 0.12}}},
      {true, {}, "$ 0.00", std::nullopt},
      {false, {"0", "<", "<"}, "0 %", std::nullopt},
  };
  for (const Case& c : cases) {
    paid.clear();
    cancels = 0;
    // A fresh view per case starts in percent mode with nothing entered.
    const auto view = make<CouponViewController>();
    if (c.byAmount) view->setByAmount(true);
    for (const QString& k : c.keys)
      view->_numberPadOnClicked(k == "<" ? KeyPads::backspaceKey() : KeyPads::digitKey(k));
    EXPECT_EQ(view->entryText(), c.shown) << c.shown.toStdString();
    view->_enterOnClicked();
    if (c.result) {
      ASSERT_EQ(paid.size(), 1u);
      const QVariantMap got = paid[0].toMap();
      EXPECT_EQ(got.value("couponType"), c.result->value("couponType"));
      // Compared with a tolerance, since fractions such as 0.15 have no exact double.
      EXPECT_NEAR(got.value("value").toDouble(), c.result->value("value").toDouble(), 1e-9);
      EXPECT_EQ(cancels, 0);
    } else {
      EXPECT_TRUE(paid.empty());
      EXPECT_EQ(cancels, 1);
    }
  }
}

TEST_F(TenderBed, CouponSuggestionsModeSwitchAndTheAmountCap) {
  const auto view = make<CouponViewController>();
  EXPECT_EQ(view->suggestions()[0].toMap().value("text").toString(), "5 %");
  view->_numberPadOnClicked(KeyPads::digitKey("1"));
  view->_numberPadOnClicked(KeyPads::digitKey("5"));
  // Changing the mode drops the 15 typed as a percentage; otherwise it would turn into an amount
  // in cents.
  view->setByAmount(true);
  EXPECT_EQ(view->entryText(), "$ 0.00");
  EXPECT_EQ(view->suggestions()[0].toMap().value("text").toString(), "$5.00");
  // A suggestion is in whole units of the mode, so 20 means $20.00 here and not 20 cents, just as
  // 25 below means 25 %.
  view->_suggestionOnClicked(20);
  EXPECT_EQ(view->entryText(), "$ 20.00");
  // Past 999,999,999 cents a key is refused.
  view->setByAmount(true);
  // Nine nines fill the limit as $9,999,999.99; the last three presses leave it as it is.
  for (int i = 0; i < 12; ++i) view->_numberPadOnClicked(KeyPads::digitKey("9"));
  EXPECT_EQ(view->entryText(), "$ 9,999,999.99");
  view->setByAmount(false);
  view->_suggestionOnClicked(25);
  EXPECT_EQ(view->entryText(), "25 %");
}

// ---- the method view as host

TEST_F(TenderBed, TheHostStoresEachResultAndClosesTheView) {
  setOrder(40, Json::array({line(1, 1, 12, 0, 12)}));
  TenderInputs inputs;
  PaymentMethodDeps d;
  d.notifier = &bed.notifier;
  d.store = bed.store;
  d.inputs = &inputs;
  d.env = bed.http().env();
  d.cloudHost = cloud.baseUrl().toStdString();
  d.tenderViews = deps();
  d.tenderViews.notifier = nullptr;  // the host's
  testing::ScriptedRightsGate gate;
  d.gate = &gate;
  PaymentMethodController host(d);
  // A failed ASSERT in here leaves just the lambda, not the test, so the null checks on the casts
  // below are what stop a test whose view did not open.
  const auto open = [&](int type) {
    gate.answers.push_back(Authorisation{true, Staff{}});
    ASSERT_TRUE(runTask(host.tender(type)));
    ASSERT_NE(host.tenderController(), nullptr);
  };
  open(6);
  auto* coupon = qobject_cast<CouponViewController*>(host.tenderController());
  ASSERT_NE(coupon, nullptr);
  coupon->_suggestionOnClicked(10);
  coupon->_enterOnClicked();
  ASSERT_TRUE(testing::waitUntil([&] { return host.tenderView().isEmpty(); }));
  // The coupon's details go into the shared inputs, and the payment call is identified by its
  // type.
  EXPECT_EQ(inputs.coupon.value(), (Json{{"couponType", "Percent"}, {"value", 0.1}}));
  EXPECT_EQ(host.paymentCalls().back().typeID, 6);

  open(12);
  auto* ebt = qobject_cast<EbtViewController*>(host.tenderController());
  ASSERT_NE(ebt, nullptr);
  ebt->pay();
  ASSERT_TRUE(testing::waitUntil([&] { return host.tenderView().isEmpty(); }));
  EXPECT_EQ(host.paymentCalls().back().typeID, 12);
  // EBT differs from the coupon: benefit and amount travel on the payment call itself. The 12 is
  // the food total, below the 40 due.
  EXPECT_EQ(host.paymentCalls().back().ebtType, "food");
  EXPECT_DOUBLE_EQ(host.paymentCalls().back().amount, 12);

  open(2);
  auto* voucher = qobject_cast<VoucherViewController*>(host.tenderController());
  ASSERT_NE(voucher, nullptr);
  // Cancelling closes the view at once, so unlike the results above this needs no wait.
  voucher->cancel();
  EXPECT_TRUE(host.tenderView().isEmpty());
}

}  // namespace
}  // namespace kelth
