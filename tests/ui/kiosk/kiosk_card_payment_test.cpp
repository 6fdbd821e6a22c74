// The kiosk card payment page, the payment-failed box, the signature page,
// its pad and the name dialog: the controllers on the stand-in local server
// with the sample store, the terminal's answers scripted, on virtual time.

#include <gtest/gtest.h>

#include <QImage>

#include <coroutine>
#include <deque>

#include "core/settings/local_storage.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/order/order.h"
#include "records/wire/payment_result.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "ui/kiosk/credit_card_page.h"
#include "ui/kiosk/kiosk_idle.h"
#include "tests/ui/kiosk/kiosk_menu_fixture.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/signature_page.h"
#include "ui/kiosk/start_order_controller.h"

namespace kelth::kiosk_card_tests {
namespace {

using testing::KioskBed;
using std::chrono::milliseconds;

// Drives the kiosk's card and signature pages from opening to the receipt or back to the start,
// and checks what the guest is shown and which requests reach the server. The fixture puts its own
// coroutines in place of charging, completing and printing; they hand out scripted outcomes and
// note their calls. A test sets settings, order and outcomes first, opens a page, then lets
// virtual time run until a route or dialog appears. That order matters because the card page
// charges as soon as it opens. The signature tests share the fixture but go straight to the pad,
// with no charge before it.
PaymentProcessResult answer(bool ok, std::string message = {}) {
  PaymentProcessResult r;
  r.isSuccess = ok;
  if (!message.empty()) r.message = message;
  return r;
}

// Resumes after `delay` of virtual time.
struct VirtualWait {
  testing::VirtualTimers& timers;
  milliseconds delay;
  bool await_ready() const { return false; }
  // The handle is resumed from the timer callback, so a waiting coroutine stands still until the
  // test moves virtual time on. That is what lets a test look at a page in the middle of a
  // payment.
  void await_suspend(std::coroutine_handle<> h) { timers.singleShot(delay, [h] { h.resume(); }); }
  void await_resume() const {}
};

struct KioskCardPayTest : ::testing::Test {
  void SetUp() override {
    // The settings table and the three hooks are in place before the store is loaded and the kiosk
    // started, so nothing runs with the real payment or print calls.
    setSettings({});
    k.deps.makeCardPayment = [this] { return charge(); };
    k.deps.completeCardPayment = [this](std::string signature) { return complete(std::move(signature)); };
    k.deps.printOrder = [this](std::shared_ptr<const Order> order) { return print(order); };
    k.loadStore();
    k.start();
    // An order is created only once the start page has finished loading. If another page is on top
    // there is nothing to wait for.
    if (auto* start = k.nav().top<StartOrderController>()) ASSERT_TRUE(until([&] { return !start->loading(); }));
    orderId = k.createOrder();
    ASSERT_FALSE(orderId.empty());
    orderNumber = k.context->currentOrder()->value()->orderNumber;
  }
  // Changes the server's table only; the kiosk sees it after loadStore(), which is why
  // reloadSettings() calls both. The self-order settings are replaced as a whole, so a key left
  // out is absent and not carried over from an earlier call.
  void setSettings(Json selfOrder) {
    Json store = testing::kioskFixtureStore();
    store["selfOrderSetting"] = selfOrder;
    k.bed.server.store().table("data") = store;
  }
  void reloadSettings(Json selfOrder) {
    setSettings(std::move(selfOrder));
    k.loadStore();
  }
  QCoro::Task<PaymentProcessResult> charge() {
    // Counted before the wait, so `charges` tells attempts started, not attempts answered.
    ++charges;
    // Keeps the attempt open for 10 ms of virtual time, so a test can still see processing() true
    // right after opening the page or tapping "try again".
    co_await VirtualWait{k.timers, milliseconds(10)};
    // With nothing scripted the card is declined; tests that only need failures leave `answers`
    // empty.
    PaymentProcessResult r = answers.empty() ? answer(false, "Declined") : answers.front();
    if (!answers.empty()) answers.pop_front();
    co_return r;
  }
  QCoro::Task<bool> complete(std::string signature) {
    // Noted before any wait, so a completion that is still running already shows up in
    // `signatures`.
    signatures.push_back(signature);
    if (completionWait.count() > 0) co_await VirtualWait{k.timers, completionWait};
    co_return completes;
  }
  QCoro::Task<> print(std::shared_ptr<const Order> order) {
    printed.push_back(order);
    co_return;
  }
  // Changes a copy and sets that as the current order, so code still holding the earlier pointer
  // keeps an unchanged order. There must be a current order to copy.
  void setOrder(const std::function<void(Order&)>& change) {
    auto order = std::make_shared<Order>(*k.context->currentOrder()->value());
    change(*order);
    k.context->currentOrder()->set(order);
  }
  CreditCardPageController& openCard() {
    // The menu goes underneath so that leaving the card page with "back" has a page to return to.
    k.nav().push("/menu");
    k.nav().push("/creditcard");
    auto* page = k.nav().top<CreditCardPageController>();
    EXPECT_TRUE(page);
    return *page;
  }
  // Settled on virtual time, 10 ms a step, until `done` (the stand-in answers in real time).
  bool until(const std::function<bool()>& done) {
    // Up to 500 rounds, which is 5 s of virtual time and at least 1 s of real sleep for the
    // server's threads and sockets. The condition is tested before each step, so one that already
    // holds costs no virtual time; otherwise the clock has moved by some multiple of 10 ms on
    // return.
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      k.settle(milliseconds(10));
      QThread::msleep(2);
    }
    // One last look, since the loop ends with a step whose effect has not been tested yet.
    return done();
  }
  // Reads the newest dialog in the list and needs at least one to be open, so callers wait for
  // keyed() first.
  QVariantMap dialogProperties() { return k.dialogs().dialogs().back().toMap()["properties"].toMap(); }
  // True only while the named box is the topmost dialog; it turns false when the box closes and
  // also when another dialog opens over it.
  bool keyed(const char* body) {
    return k.dialogs().keyedOpen() && k.topDialog() == QStringLiteral("qrc:/Kelth/Kiosk/%1.qml").arg(body);
  }
  // Accepts whichever page is the only one left on the stack, as long as it is neither of the two
  // card routes.
  bool atStart() { return k.nav().depth() == 1 && k.nav().currentRoute() != "/creditcard" &&
                          k.nav().currentRoute() != "/signature"; }

  KioskBed k;
  std::string orderId;
  std::string orderNumber;
  // Taken from the front, one for each charge.
  std::deque<PaymentProcessResult> answers;
  int charges = 0;
  bool completes = true;
  // Zero lets the completion finish without suspending; a longer wait holds it open so that a
  // second caller can arrive meanwhile.
  milliseconds completionWait{0};
  // One entry for each completion, in order. An empty string is a completion without a drawn
  // signature.
  std::vector<std::string> signatures;
  std::vector<std::shared_ptr<const Order>> printed;
};

// ---- The card page ----

TEST_F(KioskCardPayTest, AnApprovalGoesOnToTheSignatureOrTheReceipt) {
  struct Case {
    const char* name;
    // Empty means the key is removed from storage, which the page must treat like "on": the first
    // two rows both lead to the pad.
    std::optional<bool> requestSignature;
    bool displayName;
    std::optional<std::string> customerName;
    std::string route;
    bool nameDialog;
    // How many completions have run when the route is reached. It is 0 for the pad rows, because
    // there the signature page completes the payment later.
    std::size_t completions;
  };
  const std::vector<Case> cases = {
      {"signature absent: the pad, nothing recorded", std::nullopt, true, std::nullopt, "/signature", false, 0},
      {"signature on", true, false, std::nullopt, "/signature", false, 0},
      {"off with a name: the receipt", false, true, std::string("Ann"), "/receipt", false, 1},
      {"off without a name: recorded, then asked", false, true, std::string(), "/receipt", true, 1},
      {"off, names not shown", false, false, std::nullopt, "/receipt", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reloadSettings({{"displayCustomerName", c.displayName}});
    // Storage outlives a single round of the loop, so every row sets or removes the key itself.
    if (c.requestSignature) k.bed.storage->store().putBool("requestSignature", *c.requestSignature);
    else k.bed.storage->store().remove("requestSignature");
    setOrder([&](Order& o) { o.customerName = c.customerName; });
    signatures.clear();
    answers = {answer(true)};
    CreditCardPageController& page = openCard();
    if (c.nameDialog) {
      ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
      EXPECT_EQ(signatures.size(), 1u);  // the charge is recorded before the name is asked
      // Closed without a value, as when no name is given; the guest still gets to the receipt, and
      // the count below shows that nothing is recorded a second time.
      k.dialogs().closeKeyed(QVariant());
    }
    ASSERT_TRUE(until([&] { return k.nav().currentRoute() == c.route; }));
    EXPECT_FALSE(page.processing());
    EXPECT_FALSE(k.dialogs().keyedOpen());
    ASSERT_EQ(signatures.size(), c.completions);
    if (c.completions) EXPECT_EQ(signatures[0], "");
    // Clears the finished pages off the stack, so the next row opens a fresh card page.
    k.nav().replaceAll("/menu");
    k.settle();
  }
}

// The card page runs no idle: a name nobody gives ends with the idle's
// figures, and the recorded order goes on to the receipt.
TEST_F(KioskCardPayTest, ANameNobodyGivesEndsAndTheRecordedOrderGoesOn) {
  reloadSettings({{"displayCustomerName", true}});
  k.bed.storage->store().putBool("requestSignature", false);
  setOrder([](Order& o) { o.customerName.reset(); });
  answers = {answer(true)};
  openCard();
  ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
  ASSERT_EQ(signatures.size(), 1u);
  // Stops 2 s short of the two idle periods added together. The wait above may already have used
  // up to one 10 ms step since the box opened, which this margin easily covers.
  k.settle(KioskIdle::kIdle + KioskIdle::kQuestion - milliseconds(2000));
  EXPECT_TRUE(keyed("SignaturePageInputNameDialog"));
  // Completes the full time, after which the box must have closed by itself.
  k.settle(milliseconds(2000));
  ASSERT_TRUE(until([&] { return k.nav().currentRoute() == "/receipt"; }));
  EXPECT_FALSE(k.dialogs().keyedOpen());
  EXPECT_EQ(signatures.size(), 1u);
}

TEST_F(KioskCardPayTest, TwoFailuresWarnAndTheThirdHoldsTheOrderForTheCashier) {
  answers = {answer(false, "Card declined"), answer(false), answer(false, "Still declined")};
  CreditCardPageController& page = openCard();
  // Opening the page has started the first charge; no tap is needed.
  EXPECT_TRUE(page.processing());
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  EXPECT_FALSE(dialogProperties()["showNumber"].toBool());
  EXPECT_EQ(dialogProperties()["message"], "Card declined");
  EXPECT_EQ(dialogProperties()["buttons"].toList().size(), 1);
  EXPECT_EQ(dialogProperties()["buttons"].toList()[0].toMap()["width"], 250);
  k.dialogs().closeKeyed(true);
  k.settle();
  // The guest stays with "back" and "try again".
  EXPECT_EQ(k.nav().currentRoute(), "/creditcard");
  EXPECT_FALSE(page.processing());
  EXPECT_EQ(page.failureCount(), 1);

  page.tryAgainClick();
  EXPECT_TRUE(page.processing());
  page.tryAgainClick();  // the ring hides the buttons: one attempt
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  EXPECT_EQ(charges, 2);
  // No terminal text: the translated fallback.
  EXPECT_EQ(dialogProperties()["message"], "Something went wrong, please try again");
  k.dialogs().closeKeyed(true);
  k.settle();
  // The counter is not the plain number of failures: it reads 1 after the first and 3 after the
  // second. Neither has held the order yet; the next failure does.
  EXPECT_EQ(page.failureCount(), 3);
  EXPECT_EQ(k.requestCount("GET", "/api/order/hold"), 0u);

  // Taken just before the third attempt, so only the lock that this attempt adds is compared and
  // earlier ones do not matter.
  const std::size_t locks = k.requestCount("GET", "/api/order/lock/" + orderId);
  page.tryAgainClick();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  k.settle();
  EXPECT_EQ(charges, 3);
  EXPECT_EQ(k.requestCount("GET", "/api/order/hold"), 1u);
  EXPECT_EQ(k.requestCount("GET", "/api/order/lock/" + orderId), locks + 1);  // locked again after the hold
  EXPECT_TRUE(until([&] { return k.logged("Credit card payment failed change to cash payment automatically"); }));
  EXPECT_TRUE(dialogProperties()["showNumber"].toBool());
  EXPECT_EQ(dialogProperties()["numberLine"], QString::fromStdString("# " + orderNumber));
  EXPECT_EQ(dialogProperties()["message"], "Please proceed to the cashier to pay");
  EXPECT_EQ(dialogProperties()["buttons"].toList().size(), 1);  // no print button without the setting
  EXPECT_TRUE(printed.empty());
  k.dialogs().closeKeyed(true);
  ASSERT_TRUE(until([&] { return atStart(); }));
  // The order has to survive for the cashier to take the payment, so it must not be voided here.
  EXPECT_EQ(k.requestCount("POST", "/api/order/void"), 0u);
}

TEST_F(KioskCardPayTest, NotEnoughMoneyVoidsTheOrderAndStartsOverInEnglish) {
  ASSERT_TRUE(k.deps.i18n->load("es-MX"));
  // The scripted refusal is the translated text in the language now loaded. Both answers below are
  // plain failures, so this message alone sets the second one apart and leads to the void.
  const std::string poor = k.deps.i18n->text("ccProcessing.notEnoughMoney").toStdString();
  // Another refusal leaves the guest on the page.
  answers = {answer(false, "Declined"), answer(false, poor)};
  CreditCardPageController& page = openCard();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  k.dialogs().closeKeyed(true);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/creditcard");
  page.tryAgainClick();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  EXPECT_EQ(dialogProperties()["message"], QString::fromStdString(poor));
  // The box is still in the guest's language; the reset to English comes only after it is closed.
  EXPECT_EQ(k.deps.i18n->language(), "es-MX");
  k.dialogs().closeKeyed(true);
  // The return to the start and the void request may finish in either order, so both are awaited
  // together.
  ASSERT_TRUE(until([&] { return atStart() && k.requestCount("POST", "/api/order/void") == 1; }));
  k.settle();
  EXPECT_EQ(k.deps.i18n->language(), "en_US");
  EXPECT_TRUE(until([&] { return k.logged("no enough money on credit card"); }));
  const auto voids = k.bed.server.requestsTo("POST", "/api/order/void");
  // Body and query are joined so that the checks hold wherever the parameters travel. The reason
  // is looked for in its percent-encoded form.
  const std::string sent = voids[0].body + "?" + voids[0].query;
  EXPECT_NE(sent.find(orderId), std::string::npos) << sent;
  EXPECT_NE(sent.find("void_reason=No%20enough%20money%20on%20credit%20card"), std::string::npos) << sent;
}

TEST_F(KioskCardPayTest, TheCashierBoxPrintsOnceForABurstOfTapsAndShowsNoNumberWithoutOne) {
  reloadSettings({{"printUnpaidReceiptOnFail", true}});
  // The reloaded order has no number: a blank takes its place.
  if (Json* stored = k.storedOrder(orderId)) (*stored)["orderNumber"] = "";
  CreditCardPageController& page = openCard();
  // Three declines in a row: the first two boxes are closed and the charge tried again, the third,
  // the cashier box, stays open for the taps below.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
    if (i < 2) {
      k.dialogs().closeKeyed(true);
      k.settle();
      page.tryAgainClick();
    }
  }
  ASSERT_EQ(dialogProperties()["buttons"].toList().size(), 2);
  EXPECT_EQ(dialogProperties()["buttons"].toList()[1].toMap()["label"], "kiosk.creditCard.printOrder");
  EXPECT_TRUE(dialogProperties()["showNumber"].toBool());
  EXPECT_EQ(dialogProperties()["numberLine"], "");
  page.buttonClick("print");
  // Each tap starts the 500 ms wait anew. With taps at 0, 200 and 400 ms the print is due at 900
  // ms: at 899 ms nothing is printed, 1 ms later it is. Counted from the first tap it would
  // already have come at 500 ms.
  k.settle(milliseconds(200));
  page.buttonClick("print");
  k.settle(milliseconds(200));
  page.buttonClick("print");
  k.settle(milliseconds(499));
  EXPECT_TRUE(printed.empty());
  k.settle(milliseconds(1));
  ASSERT_TRUE(until([&] { return atStart(); }));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0]->id, orderId);
  // Another second shows that the two earlier taps left no print of their own behind.
  k.settle(milliseconds(1000));
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(KioskCardPayTest, BackReturnsToThePageBelowAndANewOpeningCountsFromZero) {
  CreditCardPageController& page = openCard();
  page.backClick();  // processing: no buttons
  EXPECT_EQ(k.nav().currentRoute(), "/creditcard");
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  k.dialogs().closeKeyed(true);
  k.settle();
  page.tryAgainClick();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  k.dialogs().closeKeyed(true);
  k.settle();
  EXPECT_EQ(page.failureCount(), 3);
  page.backClick();
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  k.nav().push("/creditcard");
  auto* again = k.nav().top<CreditCardPageController>();
  ASSERT_TRUE(again);
  // Read while the new page's first charge is still waiting for its 10 ms, so no failure has been
  // counted yet.
  EXPECT_EQ(again->failureCount(), 0);
  EXPECT_TRUE(again->processing());
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  EXPECT_EQ(again->failureCount(), 1);
  EXPECT_EQ(k.requestCount("GET", "/api/order/hold"), 0u);
}

TEST_F(KioskCardPayTest, TheTotalCarriesTheSurchargeAndTheTestModeShows) {
  setOrder([](Order& o) { o.totalAmount = 20; });
  SurchargeDiscountAmount amounts;
  amounts.surcharge = 0.6;
  k.context->surchargeDiscountNotifierProvider()->set(amounts);
  k.context->holders()->creditCardTestMode.set(false);
  CreditCardPageController& page = openCard();
  // 20 for the order plus 0.6 surcharge.
  EXPECT_DOUBLE_EQ(page.total(), 20.6);
  EXPECT_FALSE(page.testMode());
  // Switched while the page is open: testMode() must follow the holder and not keep the value from
  // the opening.
  k.context->holders()->creditCardTestMode.set(true);
  EXPECT_TRUE(page.testMode());
}

TEST_F(KioskCardPayTest, AFailedCompletionPrintsTheOrderAndSendsTheGuestToTheCashier) {
  reloadSettings({});
  // With the pad switched off the card page completes the payment itself, so the failure has to be
  // handled there.
  k.bed.storage->store().putBool("requestSignature", false);
  completes = false;
  answers = {answer(true)};
  openCard();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  // The order is already printed when the box appears, although the setting for unpaid receipts is
  // not on; that setting only concerns the cashier box after declined cards.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(dialogProperties()["numberLine"], QString::fromStdString("# " + orderNumber));
  EXPECT_EQ(dialogProperties()["message"], "Please proceed to the cashier to pay");
  const std::size_t unlocks = k.requestCount("GET", "/api/order/unlock");
  k.dialogs().closeKeyed(true);
  // Exactly one more unlock than before the box was closed.
  ASSERT_TRUE(until([&] { return atStart() && k.requestCount("GET", "/api/order/unlock") == unlocks + 1; }));
}

// ---- The signature page ----

struct KioskSignatureTest : KioskCardPayTest {
  // Goes to the pad without a charge, so entries in `signatures` come from this page or from the
  // idle return.
  SignaturePageController& openSignature() {
    k.nav().push("/menu");
    k.nav().push("/signature");
    auto* page = k.nav().top<SignaturePageController>();
    EXPECT_TRUE(page);
    return *page;
  }
  // Two line segments through three points. The middle point, (300, 250), is where the PNG test
  // looks for the pen colour.
  static void sign(SignatureStrokes& strokes) {
    strokes.beginStroke({100, 100});
    strokes.extendStroke({300, 250});
    strokes.extendStroke({500, 120});
  }
};

TEST_F(KioskSignatureTest, AnEmptyPadIsRefusedAndClearEmptiesIt) {
  SignaturePageController& page = openSignature();
  EXPECT_FALSE(page.processing());
  page.confirmClick();
  k.settle();
  EXPECT_EQ(k.dialogs().toastText(), "Please sign first");
  EXPECT_EQ(k.dialogs().toastPosition(), DialogService::Position::Center);
  // The refusal comes before the page starts processing, so the guest can sign and confirm at
  // once.
  EXPECT_FALSE(page.processing());
  EXPECT_TRUE(signatures.empty());
  sign(*page.strokes());
  EXPECT_FALSE(page.strokes()->isEmpty());
  page.clearClick();
  EXPECT_TRUE(page.strokes()->isEmpty());
  // Takes the first toast away, so the check below proves that the second refusal shows one of its
  // own.
  k.dialogs().dismiss();
  page.confirmClick();
  k.settle();
  EXPECT_EQ(k.dialogs().toastText(), "Please sign first");
  EXPECT_TRUE(signatures.empty());
}

TEST_F(KioskSignatureTest, ASignatureIsRecordedAsAPngAndTheReceiptFollows) {
  reloadSettings({{"displayCustomerName", true}});
  setOrder([](Order& o) { o.customerName = "Ann"; });
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  EXPECT_TRUE(page.processing());
  ASSERT_TRUE(until([&] { return k.nav().currentRoute() == "/receipt"; }));
  EXPECT_FALSE(k.dialogs().keyedOpen());  // the order has a name
  ASSERT_EQ(signatures.size(), 1u);
  // The signature travels as base64 text of a PNG and is decoded here the way a receiver would do
  // it.
  const QImage image = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(signatures[0])), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 500));
  EXPECT_EQ(image.pixel(300, 250), SignatureStrokes::kPenColor);
  // A point far from the stroke: the background must stay transparent.
  EXPECT_EQ(qAlpha(image.pixel(700, 450)), 0);
}

TEST_F(KioskSignatureTest, TheNameDialogComesFirstAndNeedsAName) {
  reloadSettings({{"displayCustomerName", true}});
  setOrder([](Order& o) { o.customerName.reset(); });
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
  auto* name = qobject_cast<SignatureNameDialogController*>(dialogProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->keyboardShown());
  // The text is still empty, so the dialog shows its error and stays open, and nothing is
  // recorded.
  name->confirm();
  k.settle();
  EXPECT_TRUE(name->showError());
  EXPECT_TRUE(k.dialogs().keyedOpen());
  // A tap beside it does nothing.
  k.dialogs().barrierTapped(k.dialogs().topId());
  k.settle();
  EXPECT_TRUE(keyed("SignaturePageInputNameDialog"));
  EXPECT_TRUE(signatures.empty());
  name->setText("A");
  name->confirm();
  ASSERT_TRUE(until([&] { return k.nav().currentRoute() == "/receipt"; }));
  EXPECT_EQ(signatures.size(), 1u);
  // The type is tested first, so the text is compared only when the stored name is a string; an
  // absent or null name passes as not kept.
  EXPECT_FALSE(k.storedOrder(orderId)->value("customerName", Json()).is_string() &&
               k.storedOrder(orderId)->value("customerName", "") == "A");  // the name is not kept
}

TEST_F(KioskSignatureTest, TheIdleReturnClosesTheNameDialogAndCompletesOnce) {
  reloadSettings({{"displayCustomerName", true}});
  setOrder([](Order& o) { o.customerName.reset(); });
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
  k.idle().initializeTimer();
  // Lets the idle period run out, which brings up the question and closes the name dialog.
  k.settle(milliseconds(60000));
  ASSERT_TRUE(until([&] { return !keyed("SignaturePageInputNameDialog"); }));
  // The question, unanswered, starts over: the idle completion alone.
  k.settle(milliseconds(10000));
  ASSERT_TRUE(until([&] { return k.nav().depth() == 1 && k.nav().currentRoute() != "/signature"; }));
  ASSERT_EQ(signatures.size(), 1u);
  // The pad held a drawing, so an empty signature shows that the idle return made this record and
  // the interrupted confirm did not go on to add its own.
  EXPECT_EQ(signatures[0], "");
}

// A guest still there after the idle closed the name dialog finds the page
// usable, not a ring without a button.
TEST_F(KioskSignatureTest, AGuestWhoStaysAfterTheIdleClosedTheNameDialogCanConfirmAgain) {
  reloadSettings({{"displayCustomerName", true}});
  setOrder([](Order& o) { o.customerName.reset(); });
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
  k.idle().initializeTimer();
  k.settle(milliseconds(60000));
  ASSERT_TRUE(until([&] { return k.idle().questionOpen(); }));
  // Processing has to end when the idle closes the dialog, or the guest would have no way to
  // confirm again.
  EXPECT_FALSE(page.processing());
  k.dialogs().answer(k.dialogs().topId(), true);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/signature");
  // Nobody signs again: the strokes are still on the pad, otherwise this tap would be refused with
  // the toast and not reach the name dialog.
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("SignaturePageInputNameDialog"); }));
  auto* name = qobject_cast<SignatureNameDialogController*>(dialogProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(name);
  name->setText("A");
  name->confirm();
  ASSERT_TRUE(until([&] { return k.nav().currentRoute() == "/receipt"; }));
  EXPECT_EQ(signatures.size(), 1u);
}

// The idle closing the payment-failed dialog ends the visit as "ok" does.
TEST_F(KioskSignatureTest, TheIdleClosingThePaymentFailedDialogUnlocksAndStartsOver) {
  completes = false;
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  const std::size_t unlocks = k.requestCount("GET", "/api/order/unlock");
  k.idle().initializeTimer();
  k.settle(milliseconds(60000));
  ASSERT_TRUE(until([&] { return atStart() && k.requestCount("GET", "/api/order/unlock") == unlocks + 1; }));
  // The idle return does not try the completion again after it has failed once.
  EXPECT_EQ(signatures.size(), 1u);
}

TEST_F(KioskSignatureTest, AnIdleReturnDuringARunningConfirmRecordsOnce) {
  // Holds the guest's completion open for 300 ms, long enough for the idle's call to arrive in the
  // middle.
  completionWait = milliseconds(300);
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  k.settle();
  ASSERT_EQ(signatures.size(), 1u);
  std::optional<bool> idleAnswer;
  // Makes the call for the idle return by hand, with an empty signature. The lambda is kept in a
  // named variable because its captures must live as long as the coroutine that uses them.
  auto idleStep = [&]() -> QCoro::Task<> { idleAnswer = co_await k.shell->completeCardPayment(""); };
  auto running = idleStep();
  k.settle(milliseconds(300));
  ASSERT_TRUE(until([&] { return idleAnswer.has_value(); }));
  // The second caller waits for the running completion and gets its result. The hook has run once,
  // with the guest's drawing and not the empty signature.
  EXPECT_TRUE(*idleAnswer);
  EXPECT_EQ(signatures.size(), 1u);  // one card record
  EXPECT_NE(signatures[0], "");
  // Once it has ended, a later completion runs again.
  idleAnswer.reset();
  auto later = idleStep();
  k.settle(milliseconds(300));
  ASSERT_TRUE(until([&] { return idleAnswer.has_value(); }));
  EXPECT_EQ(signatures.size(), 2u);
}

TEST_F(KioskSignatureTest, AFalseCompletionPrintsShowsTheNumberAndStartsOver) {
  completes = false;
  SignaturePageController& page = openSignature();
  sign(*page.strokes());
  page.confirmClick();
  ASSERT_TRUE(until([&] { return keyed("PaymentFailedDialog"); }));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(dialogProperties()["numberLine"], QString::fromStdString("# " + orderNumber));
  EXPECT_EQ(dialogProperties()["buttons"].toList()[0].toMap()["width"], 300);
  // The page stays busy behind the box, since this visit can only end at the cashier and must not
  // be confirmed again.
  EXPECT_TRUE(page.processing());
  const std::size_t unlocks = k.requestCount("GET", "/api/order/unlock");
  k.dialogs().closeKeyed(true);
  ASSERT_TRUE(until([&] { return atStart() && k.requestCount("GET", "/api/order/unlock") == unlocks + 1; }));
}

TEST_F(KioskSignatureTest, APaidOrderShowsItsTotalWithoutTheSurcharge) {
  setOrder([](Order& o) {
    o.totalAmount = 30;
    o.orderStatus = "open";
  });
  SurchargeDiscountAmount amounts;
  amounts.surcharge = 0.9;
  k.context->surchargeDiscountNotifierProvider()->set(amounts);
  SignaturePageController& page = openSignature();
  EXPECT_DOUBLE_EQ(page.total(), 30.9);
  // Only the status changes, while the page is open: the total drops from 30.9 to 30.0, so it is
  // worked out from the current order each time it is read.
  setOrder([](Order& o) { o.orderStatus = "paid"; });
  EXPECT_DOUBLE_EQ(page.total(), 30.0);
}

}  // namespace
}  // namespace kelth::kiosk_card_tests
