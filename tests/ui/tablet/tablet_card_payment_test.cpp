// The tablet's card payment page and signature page against the stand-in
// local server with the sample store, on virtual time, the terminal's
// answers and the completion scripted: the tip tiles and the custom amount,
// the total line, the pay road with its retries and failure dialogs, the
// counter fallback, the footer made anew after the keyboard, and the
// signature's done with its one completion.

#include <gtest/gtest.h>

#include <QPointer>

#include <chrono>
#include <coroutine>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/detached_task.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/store/data_service.h"
#include "standin/standin_reply.h"
#include "ui/controls/debouncer.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/credit_card_page.h"
#include "ui/tablet/signature_page.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_card_payment_tests {
namespace {

using namespace std::chrono_literals;
using standin::StandinReply;
using tablet::CardFailureDialog;
using tablet::CreditCardPageController;
using tablet::SignaturePageController;
using testing::TabletBed;

// Drives the card and signature page controllers through a tablet shell whose charge, completion,
// counter and print hooks are coroutines or lambdas of the fixture. Each hook records its
// arguments in a fixture member and then answers from other members, so a test scripts the outcome
// first, acts on the page, and reads the records afterwards. Nothing moves until the test settles
// virtual time, while requests and log lines that reach the local server are polled for. The
// signature fixture inherits the card fixture's order, store settings and hooks. The URLs below
// are compared with the shell's open dialogs to tell which one shows.
constexpr const char* kSwipe = "qrc:/Kelth/Controls/CreditCardPageSwipeAlert.qml";
constexpr const char* kError = "qrc:/Kelth/Tablet/CreditCardPageErrorAlert.qml";
constexpr const char* kChange2Cash = "qrc:/Kelth/Tablet/CreditCardPageChange2Cash.qml";
constexpr const char* kCash = "qrc:/Kelth/Tablet/Cash.qml";

// An empty `message` leaves the result's own default in place instead of storing an empty string;
// the test of a charge without message depends on that difference.
PaymentProcessResult chargeAnswer(bool ok, std::string message = {}) {
  PaymentProcessResult r;
  r.isSuccess = ok;
  if (!message.empty()) r.message = std::move(message);
  return r;
}

// Resumes after `delay` of virtual time.
struct CardVirtualWait {
  // Held by reference, so the timers must outlive the suspended coroutine.
  testing::VirtualTimers& timers;
  std::chrono::milliseconds delay;
  // Not ready even for a delay of 0, so awaiting this suspends and the rest runs from a timer
  // callback once the test moves the clock.
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) { timers.singleShot(delay, [h] { h.resume(); }); }
  void await_resume() const {}
};

// Highlighting needs three things at once: no custom flag, a chosen tip, and a tip equal to the
// tile's amount. The first case has no chosen tip, the fourth has equal amounts (3.0) but the
// custom flag, and the last compares 3.0 with 3.6.
TEST(TabletTipTiles, TextsAndHighlightFollowTheChoiceAndTheCustomFlag) {
  struct Case {
    const char* what;
    TipSuggestion tile;
    bool custom;
    std::optional<double> chosen;
    QString percent, amount;
    bool highlighted;
  };
  const std::vector<Case> cases = {
      {"12.5 % rounds to a whole number", {12.5, 2.5, 0}, false, std::nullopt, "13%", "$2.50", false},
      {"a fixed amount has no percent", {std::nullopt, 1234.5, 1}, false, 1234.5, "", "$1,234.50", true},
      {"a tile of 0 is highlighted by No Tip", {std::nullopt, 0.0, 2}, false, 0.0, "", "$0.00", true},
      {"an equal custom amount highlights none", {15.0, 3.0, 1}, true, 3.0, "15%", "$3.00", false},
      {"another amount", {18.0, 3.6, 2}, false, 3.0, "18%", "$3.60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tablet::TipTileView v = tablet::tipTileView(c.tile, c.custom, c.chosen);
    EXPECT_EQ(v.percent, c.percent);
    EXPECT_EQ(v.amount, c.amount);
    EXPECT_EQ(v.highlighted, c.highlighted);
  }
  // The parser drops the dollar sign and the thousands comma, and tells "0" (a tip of 0.0) from
  // text without a number (no value). It lets "-3" through as -3.0; refusing negatives is left to
  // the page, as the "-4" step of the next test shows.
  const std::vector<std::pair<QString, std::optional<double>>> typed = {
      {"$12.50", 12.5}, {"1,234.5", 1234.5}, {"-3", -3.0}, {"0", 0.0}, {"", std::nullopt}, {"$", std::nullopt},
      {"abc", std::nullopt}};
  for (const auto& [text, value] : typed) EXPECT_EQ(tablet::customTipValue(text), value) << text.toStdString();
}

struct TabletCardTest : ::testing::Test {
  void SetUp() override {
    // The hooks go in before `startLoaded`. These three lambdas are plain functions that forward
    // to member coroutines, so a suspended frame refers to the fixture and not to the lambda.
    t.deps.makeCardPayment = [this](std::optional<double> tip) { return charge(tip); };
    t.deps.completeCardPayment = [this](std::string signature) { return complete(std::move(signature)); };
    t.deps.kioskCashPayment = [this](bool directSend, std::string id) { return counter(directSend, std::move(id)); };
    t.deps.printOrder = [this](std::shared_ptr<const Order> order) -> QCoro::Task<> {
      printed.push_back(order);
      co_return;
    };
    t.startLoaded();
    // The order has to exist before `setTotal`, which dereferences the current order to copy it.
    orderId = t.createOrder("stay");
    ASSERT_FALSE(orderId.empty());
    setStore(percentTips(), {{"acceptCashPmt", true}});
    setTotal(20.0);
  }
  // Four percentages above a threshold of 10: 12.5, 15, 15 and 0.
  static Json percentTips() {
    // With the total of 20 the percentages give tips of 2.50, 3.00, 3.00 and 0. The equal pair
    // checks that tiles light by amount, and the 0 checks which tiles are left out. The fixed
    // amounts 1, 2, 3 and 0 come into play when the threshold exceeds the total. The surcharge of
    // 1.5 counts as dollars: 20 becomes 21.50, not 20.30.
    return {{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5},
            {"tipsThreshold", 10},       {"isTipBeforeTax", true}, {"tip1Perc", 12.5},
            {"tip2Perc", 15},            {"tip3Perc", 15},         {"tip4Perc", 0},
            {"tip1Amt", 1},              {"tip2Amt", 2},           {"tip3Amt", 3},
            {"tip4Amt", 0}};
  }
  // Writes both settings into the server's store and has the data service fetch them again, as the
  // store change alone does not reach the client. Tests call it before they open the page. It
  // returns void because ASSERT_TRUE needs that.
  void setStore(const Json& tips, const Json& selfOrder) {
    Json& d = t.bed.server.store().table("data");
    d["tipsSetting"] = tips;
    d["selfOrderSetting"] = selfOrder;
    ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  }
  void setTotal(double total) {
    // Edits a copy and sets it as the current order, so holders of the earlier order object see no
    // change. All three amounts get the same value, which leaves no difference between total,
    // subtotal and balance in the expected texts.
    auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
    order->totalAmount = total;
    order->subtotalAmount = total;
    order->balanceAmount = total;
    order->orderNumber = "A17";
    t.context->currentOrder()->set(order);
  }

  // Plays the terminal. The dialog state is sampled before the wait, while the charge is still
  // under way; by the time `pay` returns the swipe alert has gone.
  QCoro::Task<PaymentProcessResult> charge(std::optional<double> tip) {
    tips.push_back(tip);
    busyDuringCharge = t.dialogs().busyMasked();
    swipeDuringCharge = t.openDialogs().contains(kSwipe);
    co_await CardVirtualWait{t.timers, 10ms};
    // Thrown after the suspension, so the failure reaches the page through the awaited task, with
    // the swipe alert already up.
    if (throws) throw std::runtime_error("terminal exploded");
    // An unscripted charge is declined, which is why the retry tests leave `answers` empty.
    // Scripted answers are used up from the front, one per charge.
    PaymentProcessResult r = answers.empty() ? chargeAnswer(false, "DECLINE") : answers.front();
    if (!answers.empty()) answers.pop_front();
    co_return r;
  }
  // The signature is recorded before the wait, so `signatures` counts calls begun, not calls
  // finished. With a wait of 0 it completes without suspending.
  QCoro::Task<bool> complete(std::string signature) {
    signatures.push_back(std::move(signature));
    if (completionWait.count() > 0) co_await CardVirtualWait{t.timers, completionWait};
    co_return completes;
  }
  QCoro::Task<bool> counter(bool directSend, std::string id) {
    counterCalls.emplace_back(directSend, std::move(id));
    co_return true;
  }

  // Stacks the card page on the payment page as a guest would reach it. The result is null when
  // the top page is of another type, so tests assert it before use.
  CreditCardPageController* openCard() {
    t.nav().push("/payment");
    t.nav().push("/creditcard");
    return t.nav().top<CreditCardPageController>();
  }
  // Pay tapped, the quiet time, the charge.
  void pay(CreditCardPageController& page) {
    page.footer()->payTapped();
    t.settle(300ms);
    t.settle(10ms);
    t.settle();
  }
  // The failure dialog on top of the others.
  CardFailureDialog* topFailure() {
    const QVariantList all = t.dialogs().dialogs();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      const QVariantMap properties = it->toMap().value("properties").toMap();
      if (auto* d = qobject_cast<CardFailureDialog*>(properties.value("controller").value<QObject*>())) return d;
    }
    return nullptr;
  }
  // Log lines reach the stand-in in real time.
  bool loggedSoon(const std::string& line) {
    return t.settleUntil([&] { return t.logged(line); });
  }
  // Closes the failure dialog through its countdown button, whose tap also takes 300 ms to act. A
  // missing dialog fails here instead of being dereferenced.
  void tapOk() {
    ASSERT_TRUE(topFailure());
    topFailure()->countdown()->tap();
    t.settle(300ms);
    t.settle();
  }
  // Compares the whole route stack, so a start page with leftovers beneath it does not count as
  // home.
  bool home() {
    return t.settleUntil([&] { return t.nav().names() == std::vector<std::string>{"/start-order"}; });
  }
  std::size_t voids() { return t.requestCount("POST", "/api/order/void"); }

  TabletBed t;
  std::string orderId;
  std::deque<PaymentProcessResult> answers;
  std::vector<std::optional<double>> tips;
  bool throws = false;
  bool busyDuringCharge = false;
  bool swipeDuringCharge = false;
  bool completes = true;
  // Above 0, `complete` stays suspended for this much virtual time, which lets a test act while a
  // completion is under way.
  std::chrono::milliseconds completionWait{0};
  std::vector<std::string> signatures;
  std::vector<std::pair<bool, std::string>> counterCalls;
  std::vector<std::shared_ptr<const Order>> printed;
};

// One flag per tile in display order, so a single comparison covers both the tile count and which
// ones are lit.
std::vector<bool> highlights(const CreditCardPageController& page) {
  std::vector<bool> out;
  for (const QVariant& v : page.tiles()) out.push_back(v.toMap().value("highlighted").toBool());
  return out;
}

// Walks one page through its tip states in order, each step starting from the one before. The tip
// and the custom flag are checked separately, since a custom 0 and No Tip both give a tip of 0 and
// differ in the flag. Totals are 20 plus the tip plus the 1.50 surcharge: 21.50 without a tip,
// 24.50 with 3.00.
TEST_F(TabletCardTest, TheTipComesFromATileTheCustomFieldOrNoTip) {
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  // A percentage of 0 has no tile; none is highlighted and no tip is chosen.
  ASSERT_EQ(page->suggestions().size(), 3u);
  EXPECT_EQ(page->tiles()[0].toMap().value("percent").toString(), "13%");
  EXPECT_EQ(page->tiles()[0].toMap().value("amount").toString(), "$2.50");
  EXPECT_EQ(highlights(*page), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(page->tip());
  EXPECT_EQ(page->totalText(), "Total: $21.50");

  // The two equal amounts light together.
  page->selectTile(1);
  EXPECT_EQ(page->tip(), 3.0);
  EXPECT_EQ(highlights(*page), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(page->totalText(), "Total: $24.50");

  // A custom amount equal to theirs lights none; a negative one changes nothing.
  page->customChanged("$3.00");
  EXPECT_TRUE(page->custom());
  EXPECT_EQ(highlights(*page), (std::vector<bool>{false, false, false}));
  // The refused amount leaves the earlier 3.0 and the custom flag standing, so bad input does not
  // fall back to no tip.
  page->customChanged("-4");
  EXPECT_EQ(page->tip(), 3.0);
  EXPECT_TRUE(page->custom());

  // A tile after the custom amount empties the field.
  page->selectTile(0);
  EXPECT_EQ(page->tip(), 2.5);
  EXPECT_FALSE(page->custom());
  EXPECT_TRUE(page->customText().isEmpty());

  // A custom 0: the flag on, the tip 0.
  page->customChanged("0");
  EXPECT_EQ(page->tip(), 0.0);
  EXPECT_TRUE(page->custom());
  EXPECT_EQ(highlights(*page), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(page->totalText(), "Total: $21.50");

  page->noTip();
  EXPECT_EQ(page->tip(), 0.0);
  EXPECT_FALSE(page->custom());
  EXPECT_TRUE(page->customText().isEmpty());
}

TEST_F(TabletCardTest, FixedAmountsBelowTheThresholdIncludeATileOfZeroLitByNoTip) {
  Json tips = percentTips();
  // The total of 20 now lies below the threshold, which switches the page from percentages to the
  // fixed amounts. Unlike a percentage of 0, a fixed amount of 0 keeps its tile, hence four tiles.
  tips["tipsThreshold"] = 100;
  setStore(tips, {{"acceptCashPmt", true}});
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->tiles().size(), 4);
  for (const QVariant& v : page->tiles()) EXPECT_TRUE(v.toMap().value("percent").toString().isEmpty());
  EXPECT_EQ(page->tiles()[3].toMap().value("amount").toString(), "$0.00");
  page->noTip();
  EXPECT_EQ(highlights(*page), (std::vector<bool>{false, false, false, true}));
}

TEST_F(TabletCardTest, NoTipChosenChargesWithoutOneAndAnApprovalOpensTheSignatureWithTheTip) {
  answers = {chargeAnswer(true)};
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_FALSE(tips[0]);  // the service charges the order's own tip
  EXPECT_TRUE(busyDuringCharge);
  EXPECT_TRUE(swipeDuringCharge);
  EXPECT_FALSE(t.dialogs().busyVisible());
  EXPECT_EQ(t.nav().currentRoute(), "/signature");
  EXPECT_FALSE(t.openDialogs().contains(kSwipe));
  EXPECT_TRUE(loggedSoon("paying credit card"));

  // Back, a tile, and the next approval carries it.
  t.nav().pop();
  // The card page stays alive beneath the signature page, so the same controller takes the second
  // charge.
  ASSERT_TRUE(page);
  page->selectTile(0);
  answers = {chargeAnswer(true)};
  pay(*page);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[1], 2.5);
  // The signature page sits in a holder on the navigator, so its controller is reached through the
  // holder and not with `top` directly. Its total is 20 + 2.50 + 1.50 = 24.00.
  auto* holder = t.nav().top<tablet::TabletPageHolder>();
  ASSERT_TRUE(holder);
  auto* signature = qobject_cast<SignaturePageController*>(holder->pageController());
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->tip(), 2.5);
  EXPECT_EQ(signature->totalText(), "Total: $24.00");
}

// `answers` stays empty, so each charge is declined. The first two failures return to the card
// page with the chosen tip kept; the third ends the visit.
TEST_F(TabletCardTest, TwoDeclinesWarnAndTheThirdSendsTheGuestToTheCashier) {
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  page->selectTile(0);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    pay(*page);
    EXPECT_EQ(t.topDialog(), kError);
    EXPECT_FALSE(t.openDialogs().contains(kSwipe));
    ASSERT_TRUE(topFailure());
    EXPECT_EQ(topFailure()->message(), "DECLINE");
    EXPECT_TRUE(loggedSoon("Credit card payment retry " + std::to_string(i)));
    tapOk();
    EXPECT_TRUE(t.openDialogs().isEmpty());
    EXPECT_EQ(t.nav().currentRoute(), "/creditcard");
    EXPECT_EQ(page->tip(), 2.5);
  }
  pay(*page);
  EXPECT_EQ(t.topDialog(), kChange2Cash);
  EXPECT_TRUE(loggedSoon("Credit card payment exceed retry limit"));
  ASSERT_TRUE(topFailure());
  EXPECT_EQ(topFailure()->orderNumber(), "A17");
  EXPECT_FALSE(topFailure()->showPrint());
  EXPECT_EQ(tips.size(), 3u);
  tapOk();
  EXPECT_TRUE(home());
  // Running out of retries leaves the order in place for the cashier, in contrast to the
  // not-enough-money road, which voids it.
  EXPECT_EQ(voids(), 0u);
}

TEST_F(TabletCardTest, AnAlertLeftAloneClosesItselfAfterItsCount) {
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_EQ(t.topDialog(), kError);
  EXPECT_EQ(topFailure()->countdown()->label(), "OK (15 s)");
  // Steps of one second let the count be read at its edge: after 15 of them the label shows 0 and
  // the alert is still open, and the 16th closes it.
  for (int s = 0; s < 15; ++s) t.settle(1s);
  EXPECT_EQ(t.topDialog(), kError);
  EXPECT_EQ(topFailure()->countdown()->label(), "OK (0 s)");
  t.settle(1s);
  t.settle();
  EXPECT_TRUE(t.openDialogs().isEmpty());
  EXPECT_EQ(t.nav().currentRoute(), "/creditcard");
  // The next charge still warns: one failure counted.
  pay(*page);
  EXPECT_EQ(t.topDialog(), kError);
}

TEST_F(TabletCardTest, NotEnoughMoneyVoidsTheOrderWhenItsAlertCloses) {
  // The message is taken from the app's own texts, because the page recognises this failure by its
  // wording and not by a code.
  const std::string message = t.context->i18n().text("ccProcessing.notEnoughMoney").toStdString();
  answers = {chargeAnswer(false, message)};
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_EQ(t.topDialog(), kError);
  // The void belongs to the closing of the alert, so nothing may have been sent while it is still
  // open.
  EXPECT_EQ(voids(), 0u);
  tapOk();
  EXPECT_TRUE(home());
  ASSERT_TRUE(t.settleUntil([&] { return voids() == 1u; }));
  EXPECT_EQ(t.storedOrder(orderId)->value("voidReason", ""), "No enough money on credit card");
  EXPECT_TRUE(loggedSoon("no enough money on credit card"));
}

TEST_F(TabletCardTest, AChargeWithoutMessageShowsSomethingWrong) {
  answers = {chargeAnswer(false)};
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_TRUE(topFailure());
  EXPECT_EQ(topFailure()->message(), t.context->i18n().text("ccProcessing.somthingWrong"));
}

// Two failures are on the count, so a third would open the cashier dialog. Hiding the footer and
// showing it again resets the count to 0, and the next decline is a plain warning. The footer is
// fetched from the page each time, as the object from before the keyboard is not the one shown
// after it.
TEST_F(TabletCardTest, TheRetryCountStartsAgainWhenTheFooterComesBackAfterTheKeyboard) {
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  for (int i = 0; i < 2; ++i) {
    pay(*page);
    tapOk();
  }
  EXPECT_EQ(page->footer()->retries(), 2);
  page->keyboard()->setShown(true);
  EXPECT_FALSE(page->footerVisible());
  page->keyboard()->setShown(false);
  t.settle();
  ASSERT_TRUE(page->footer());
  EXPECT_TRUE(page->footerVisible());
  EXPECT_EQ(page->footer()->retries(), 0);
  pay(*page);
  EXPECT_EQ(t.topDialog(), kError);
}

// An exception skips the retries: the first one already calls the counter hook with the order's id
// and opens the cashier dialog. The swipe alert and the busy mask must go on this road too.
TEST_F(TabletCardTest, AChargeThatThrowsFallsBackToTheCounter) {
  throws = true;
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_EQ(counterCalls.size(), 1u);
  EXPECT_EQ(counterCalls[0], std::make_pair(false, orderId));
  EXPECT_EQ(t.topDialog(), kChange2Cash);
  EXPECT_FALSE(t.openDialogs().contains(kSwipe));
  EXPECT_FALSE(t.dialogs().busyVisible());
  EXPECT_TRUE(loggedSoon("Credit card payment throw exception"));
  EXPECT_TRUE(loggedSoon("failed to pay credit card: print cash receipt terminal exploded"));
  tapOk();
  EXPECT_TRUE(home());
}

TEST_F(TabletCardTest, ThePrintButtonHoldsPrintsAndUnlocksThenEndsAndAFailedHoldKeepsTheDialog) {
  // Replaces the settings from `SetUp`, which have no print flag and so give a dialog without the
  // print button.
  setStore(percentTips(), {{"acceptCashPmt", true}, {"printUnpaidReceiptOnFail", true}});
  throws = true;
  QPointer<CreditCardPageController> page = openCard();
  ASSERT_TRUE(page);
  pay(*page);
  ASSERT_EQ(t.topDialog(), kChange2Cash);
  ASSERT_TRUE(topFailure()->showPrint());

  // The hold refused: the sequence ends, the dialog and its count stay.
  t.bed.server.replyOnce("GET", "/api/order/hold", StandinReply::text("busy", 500));
  // Unlock requests are compared with this count and not with 0, so that any sent earlier do not
  // matter.
  const std::size_t unlocks = t.requestCount("GET", "/api/order/unlock");
  topFailure()->printTapped();
  t.settle(300ms);
  // The refusal comes back from the server in real time, so the guard's release is polled for.
  // Until it is released, a second tap would not start the sequence again.
  ASSERT_TRUE(t.settleUntil([&] { return !topFailure()->printGuard()->busy(); }));
  EXPECT_TRUE(t.openDialogs().contains(kChange2Cash));
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(t.requestCount("GET", "/api/order/unlock"), unlocks);
  EXPECT_TRUE(topFailure()->countdown()->running());

  topFailure()->printTapped();
  t.settle(300ms);
  ASSERT_TRUE(home());
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0]->id, orderId);
  EXPECT_EQ(t.requestCount("GET", "/api/order/unlock"), unlocks + 1);
}

// ---- the signature page

struct TabletSignatureTest : TabletCardTest {
  // Goes straight to the signature page without a charge, handing over the page built with `tip`
  // as the route's argument. Without a tip the total stays at 21.50.
  SignaturePageController* openSignature(std::optional<double> tip = std::nullopt) {
    t.nav().push("/payment");
    t.nav().push("/creditcard");
    t.nav().push("/signature", QVariant::fromValue(tablet::signaturePage(*t.shell, tip)));
    auto* holder = t.nav().top<tablet::TabletPageHolder>();
    return holder ? qobject_cast<SignaturePageController*>(holder->pageController()) : nullptr;
  }
  static void sign(SignaturePageController& page) {
    page.strokes()->beginStroke({10, 10});
    page.strokes()->extendStroke({200, 120});
  }
  // The busy mask is checked before any time passes, as it must cover the page from the tap
  // itself. The 500 ms then carry the done action through to its result when the completion does
  // not wait.
  void done(SignaturePageController& page) {
    page.doneTapped();
    EXPECT_TRUE(t.dialogs().busyMasked());
    t.settle(500ms);
    t.settle();
  }
};

// Clearing has to bring the pad back to the empty state: the second done is refused as the first
// was, and no completion is called.
TEST_F(TabletSignatureTest, AnEmptyOrClearedPadIsRefusedWithTheToast) {
  QPointer<SignaturePageController> page = openSignature();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->totalText(), "Total: $21.50");
  done(*page);
  EXPECT_EQ(t.dialogs().toastText(), "Please sign first");
  EXPECT_FALSE(t.dialogs().busyVisible());
  sign(*page);
  page->clear();
  done(*page);
  EXPECT_TRUE(signatures.empty());
  EXPECT_EQ(t.nav().currentRoute(), "/signature");
}

TEST_F(TabletSignatureTest, ARecordedPaymentGoesToTheReceiptAndAnOpenOrderIsPrintedAndSentToTheCounter) {
  QPointer<SignaturePageController> page = openSignature(2.0);
  ASSERT_TRUE(page);
  sign(*page);
  done(*page);
  ASSERT_EQ(signatures.size(), 1u);
  EXPECT_FALSE(signatures[0].empty());
  // The signature travels as base64 text; its first four decoded bytes must be the PNG mark.
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(signatures[0])).left(4), QByteArray("\x89PNG"));
  EXPECT_EQ(t.nav().currentRoute(), "/receipt");
  EXPECT_FALSE(t.dialogs().busyVisible());

  completes = false;
  page = openSignature();
  ASSERT_TRUE(page);
  // Kept before the done so that the printed order can be compared by pointer: the same object
  // must be printed, not a copy or a later order.
  const auto before = t.context->currentOrder()->value();
  sign(*page);
  done(*page);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], before);
  EXPECT_FALSE(t.dialogs().busyVisible());
  ASSERT_EQ(t.topDialog(), kCash);
  // Nobody taps the cash notice; it has to run out and lead home by itself.
  t.settle(16s);
  EXPECT_TRUE(home());
}

// The idle completion starts at 0 and needs 1 s. The done action ends its 500 ms with that still
// running, so the page stays; 600 ms more bring the clock to 1.1 s and the receipt opens.
TEST_F(TabletSignatureTest, ADoneWhileTheIdleCompletionRunsRecordsOnce) {
  completionWait = 1s;
  QPointer<SignaturePageController> page = openSignature();
  ASSERT_TRUE(page);
  sign(*page);
  bool idleAnswer = false;
  // The lambda captures nothing and takes pointers as parameters, because parameters are copied
  // into the coroutine's frame while captures would go with the temporary lambda. `idleAnswer`
  // must live until the task ends, which the later settles see to.
  startDetached([](tablet::TabletShell* shell, bool* out) -> QCoro::Task<> {
    *out = co_await shell->completeCardPayment("");
  }(t.shell.get(), &idleAnswer), "idle completion");
  done(*page);
  EXPECT_EQ(t.nav().currentRoute(), "/signature");
  t.settle(600ms);
  t.settle();
  // One entry, the idle call's empty signature: the done joined the running completion and did not
  // send its drawn signature, yet still took the success to the receipt.
  EXPECT_EQ(signatures, std::vector<std::string>{""});
  EXPECT_TRUE(idleAnswer);
  EXPECT_EQ(t.nav().currentRoute(), "/receipt");
}

}  // namespace
}  // namespace kelth::tablet_card_payment_tests
