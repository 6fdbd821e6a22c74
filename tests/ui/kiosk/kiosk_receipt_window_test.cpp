// The kiosk's tip page, tracking-number page, receipt choice, receipt by
// text or e-mail and completion pages in the real window: the front end's
// root, dialog layers and QML against the stand-in local server and the
// e-receipt stand-in, driven by taps; and their screenshots.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "standin/ereceipt_standin.h"
#include "standin/standin_reply.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_receipt_pages.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/start_order_controller.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/store/data_service.h"
#include "standin/sample_store_data.h"
#include "ui/kiosk/table_number_page.h"
#include "ui/kiosk/tip_input_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_receipt_window_tests {
namespace {

using std::chrono::milliseconds;
using testing::WindowTestBed;

struct KioskReceiptWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_NE(receipts.start(), 0);
    const QByteArray base = QByteArray::fromStdString(receipts.baseUrl());
    for (const char* variable : {"KELTH_RECEIPT_CODE_URL", "KELTH_NOTIFICATION_URL"}) qputenv(variable, base);
    // The .invalid ending is reserved and never resolves, so a receipt link built on it cannot
    // lead to a real site.
    qputenv("KELTH_RECEIPT_SITE_URL", "https://receipts.kelthpos.invalid");
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
    CreateOrderRequest r;
    r.orderType = "stay";
    const auto order = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(order);
    // Kept to compare with the order named in the receipt code request.
    orderId = order->id;
    const auto& items = bed.shell().context->storeData()->menuTables()->menuBookItems;
    // front() on an empty vector is undefined, so an empty sample menu has to stop the set-up
    // here.
    ASSERT_FALSE(items.empty());
    testing::runTask(bed.shell().context->orderServiceProvider()->addItem(items.front()));
    // Pushed on top of the start screen, so the stack under each tested page is /start-order, then
    // /menu.
    ASSERT_TRUE(nav().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }
  // The environment belongs to the whole process, so values left behind would reach the tests that
  // run after this one. GoogleTest calls this even when SetUp stopped at a failed ASSERT.
  void TearDown() override {
    for (const char* variable : {"KELTH_RECEIPT_CODE_URL", "KELTH_NOTIFICATION_URL", "KELTH_RECEIPT_SITE_URL"})
      qunsetenv(variable);
  }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  std::size_t requests(const char* method, const std::string& path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }
  // A missing item and an item with empty text both give an empty string. Comparing with real
  // words therefore also proves that the item is there, while comparing with an empty string would
  // not.
  QString text(const char* name) {
    const QQuickItem* item = bed.find(name);
    return item ? item->property("text").toString() : QString();
  }
  // The visible key of the pad `pad` that reads `label`.
  QQuickItem* padKey(const char* pad, const QString& label) {
    // The walk is a std::function because it has to call itself. It tests an item before its
    // children, so the outermost match wins.
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
      // The width test passes over narrow items that carry the same text, so that a bare digit is
      // not taken for the key around it.
      if (item->property("text").toString() == label && item->isVisible() && item->width() > 20) return item;
      for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = walk(child)) return found;
      return nullptr;
    };
    QQuickItem* root = bed.find(pad);
    return root ? walk(root) : nullptr;
  }
  // Each key is looked up again just before its tap, so the pad may rebuild its keys between
  // digits. The first key not found ends the typing.
  void typeOnPad(const char* pad, const char* digits) {
    for (const char* c = digits; *c; ++c) {
      QQuickItem* key = padKey(pad, QString(QChar(*c)));
      ASSERT_NE(key, nullptr) << *c;
      ASSERT_TRUE(bed.tap(key));
    }
  }
  void tapBackspace(const char* pad) {
    QQuickItem* root = bed.find(pad);
    ASSERT_TRUE(root);
    // The name does not say which pad a backspace belongs to, so each candidate's parents are
    // climbed until `pad` is met. Tapping the first match instead could hit the key of another
    // pad.
    for (QQuickItem* key : bed.findAll("backSpaceButton")) {
      for (QQuickItem* p = key; p; p = p->parentItem()) {
        if (p == root) {
          ASSERT_TRUE(bed.tap(key));
          return;
        }
      }
    }
    // Reached when no backspace has the pad among its parents; the return above leaves both loops
    // after the tap.
    FAIL() << "no backspace on " << pad;
  }
  void tapKey(const QString& label) { ASSERT_TRUE(bed.tapVirtualKey(label)) << label.toStdString(); }
  // The route name can change while the page is still sliding in, so rest is asked for as well. A
  // depth of 1 proves that the guest's pages are gone and not merely covered.
  bool atStart() { return bed.route() == "/start-order" && nav().depth() == 1 && !bed.pageMoving(); }
  void expectNoWarnings() { EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString(); }

  standin::EReceiptStandin receipts;
  WindowTestBed bed{WindowTestBed::Front::Kiosk};
  std::string orderId;
};

// The entry fills from the right as cents: 1, 2, 3 gives $1.23, and a backspace leaves 12 cents. A
// suggestion and typed digits exclude each other, and only the confirmation sends the tip.
TEST_F(KioskReceiptWindow, AGuestTypesATipTakesASuggestionThenNoneAndConfirms) {
  // The route needs a ready-made screen as its argument. The payment kind given here decides where
  // the confirmation leads, in this case the QR page.
  ASSERT_TRUE(nav().push("/tip-input", QVariant::fromValue(tipInputScreen(*bed.kiosk(), "qrcode"))));
  ASSERT_TRUE(bed.waitForPage("TipInputPage"));
  EXPECT_TRUE(bed.find("NewOrderButton"));
  EXPECT_EQ(text("tipEntry"), "$ 0.00");
  EXPECT_EQ(text("tipAmountLine"), "Tip: $0.00");
  // A name ending in an underscore is matched as a prefix, so this counts the suggestion tiles.
  // The no-tip button has a name of its own and is not among them.
  EXPECT_EQ(bed.findAll("tipTile_").size(), 4);
  typeOnPad("tipPad", "123");
  EXPECT_EQ(text("tipEntry"), "$ 1.23");
  // The entry changes at once but the amount line follows on a short timer, so the bed's time is
  // moved on before the line is read.
  bed.advance(milliseconds(30));
  ASSERT_TRUE(bed.waitFor([&] { return text("tipAmountLine") == "Tip: $1.23"; }));
  tapBackspace("tipPad");
  EXPECT_EQ(text("tipEntry"), "$ 0.12");
  ASSERT_TRUE(bed.tap("tipTile_1"));
  // Picking a suggestion empties the typed entry; the 12 cents are not added to it.
  EXPECT_EQ(text("tipEntry"), "$ 0.00");
  EXPECT_EQ(bed.find("tipTile_1")->property("selected").toBool(), true);
  ASSERT_TRUE(bed.tap("tipNoTip"));
  EXPECT_EQ(text("tipAmountLine"), "Tip: $0.00");
  EXPECT_EQ(bed.find("tipTile_1")->property("selected").toBool(), false);
  typeOnPad("tipPad", "250");
  // The same short wait as above, so that the typed 2.50 has reached the amount before it is
  // confirmed.
  bed.advance(milliseconds(30));
  ASSERT_TRUE(bed.tap("tipConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/qrcodePay" && !bed.pageMoving(); }));
  const auto tips = bed.shell().bed.server.requestsTo("POST", "/api/order/tips");
  // One request in all: the suggestion and the no-tip choice sent nothing on their own.
  ASSERT_EQ(tips.size(), 1u);
  // Compared as a number, so 2.5 and 2.50 pass alike. A missing value makes stod throw, which
  // fails the test.
  EXPECT_DOUBLE_EQ(std::stod(tips[0].queryValue("tips").value_or("")), 2.5);
  // The QR page lies on top of the tip page, and that on the menu, so two steps back end on the
  // menu.
  ASSERT_TRUE(bed.tap("qrBack"));
  ASSERT_TRUE(bed.waitForPage("TipInputPage"));
  ASSERT_TRUE(bed.tap("tipBack"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  expectNoWarnings();
}

TEST_F(KioskReceiptWindow, TheTrackingNumberGoesToTheChoiceOrTheCounterSendsTheGuestOn) {
  Json& data = bed.shell().bed.server.store().table("data");
  // Changing the server's table does not reach the shell, which took its copy in SetUp; the load
  // that follows brings the new mode in.
  data["selfOrderSetting"]["tableTrackerMode"] = true;
  bed.shell().loadStore();
  ASSERT_TRUE(nav().push("/tracking-number"));
  ASSERT_TRUE(bed.waitForPage("TableNumberPage"));
  EXPECT_TRUE(bed.find("trackingHint"));
  typeOnPad("trackingPad", "123456");
  // The field holds five digits, so the sixth key is dropped. The backspace then removes the 5 and
  // leaves 1234.
  EXPECT_EQ(text("trackingNumber"), "12345");
  tapBackspace("trackingPad");
  EXPECT_EQ(text("trackingNumber"), "1234");
  ASSERT_TRUE(bed.tap("trackingConfirm"));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  const auto tracked = bed.shell().bed.server.requestsTo("POST", "/v2/order/tracking");
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].json()["trackingNumber"], "1234");

  // Without cards the counter; a refused hold sends the guest to the counter.
  nav().back();
  ASSERT_TRUE(bed.waitForPage("TableNumberPage"));
  // Read when the guest confirms, not when the page was opened: the page already on the stack now
  // takes the counter road.
  bed.shell().bed.storage->store().putBool("acceptCreditCardPayment", false);
  // This reply stays in force until the scripts are cleared further down.
  bed.shell().bed.server.replyWith("GET", "/api/order/hold", standin::StandinReply::text("down", 500));
  ASSERT_TRUE(bed.tap("trackingConfirm"));
  ASSERT_TRUE(bed.waitFor("CashPaymentFailedDialog"));
  // The number was posted again before the hold was refused: one request from the first
  // confirmation and one from this.
  EXPECT_EQ(requests("POST", "/v2/order/tracking"), 2u);
  EXPECT_TRUE(WindowTestBed::texts(bed.find("CashPaymentFailedDialog")).contains("Please pay at the counter with this order number."));
  ASSERT_TRUE(bed.tap("cashFailedOk"));
  ASSERT_TRUE(bed.waitFor([&] { return atStart(); }));
  // Under it, the client's report of the refused hold (this bed's window shows failures as alerts).
  if (bed.find("alertOk")) {
    // The alert need not be there, so it is closed only if found. Waiting for it to go keeps it
    // from catching the next taps.
    ASSERT_TRUE(bed.tap("alertOk"));
    ASSERT_TRUE(bed.waitGone("alertOk"));
  }

  // A hold that goes through: the cash page, and "done" unlocks again.
  bed.shell().bed.server.clearScripts();
  // The start screen's own start is over before the next guest's order.
  ASSERT_TRUE(bed.waitFor([&] {
    auto* start = nav().top<StartOrderController>();
    return start && !start->loading();
  }));
  // The next guest needs an order of their own, since the confirmation puts the current order on
  // hold.
  CreateOrderRequest r;
  r.orderType = "stay";
  ASSERT_TRUE(testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r)));
  ASSERT_TRUE(nav().push("/tracking-number"));
  ASSERT_TRUE(bed.waitForPage("TableNumberPage"));
  ASSERT_TRUE(bed.tap("trackingConfirm"));
  ASSERT_TRUE(bed.waitForPage("CashOrderCompletePage"));
  EXPECT_EQ(requests("POST", "/v2/order/tracking"), 2u);  // nothing typed
  EXPECT_EQ(text("cashCompleteNumber").isEmpty(), false);
  // Read before the tap, while the order is still the current one; the return to the start may
  // drop it.
  const std::string byId = "/api/order/unlock/" + bed.shell().context->currentOrder()->value()->id;
  ASSERT_TRUE(bed.tap("cashCompleteDone"));
  ASSERT_TRUE(bed.waitFor([&] { return atStart() && requests("GET", byId) == 1; }));
  expectNoWarnings();
}

TEST_F(KioskReceiptWindow, AReceiptByTextIsSentAndTheOrderCompletePageReturnsWithDone) {
  ASSERT_TRUE(nav().push("/receipt"));
  ASSERT_TRUE(bed.waitForPage("ReceiptPage"));
  EXPECT_EQ(bed.findAll("receiptChoice_").size(), 3);
  EXPECT_FALSE(bed.find("receiptPoints"));
  ASSERT_TRUE(bed.tap("receiptChoice_text"));
  ASSERT_TRUE(bed.waitForPage("TextOrEmailPage"));
  EXPECT_TRUE(bed.find("textView"));
  typeOnPad("textEmailPad", "555123456");
  // Nine digits are shown in groups but are one short, so the confirmation is refused. The digits
  // stay, and the 7 alone makes the number complete.
  EXPECT_EQ(text("textEmailField"), "555-123-456");
  ASSERT_TRUE(bed.tap("textEmailConfirm"));
  ASSERT_TRUE(bed.waitFor("textEmailError"));
  EXPECT_EQ(text("textEmailError"), "Please enter a 10-digit phone number");
  typeOnPad("textEmailPad", "7");
  ASSERT_TRUE(bed.tap("textEmailConfirm"));
  // The page says the receipt went out (3 seconds after the code), then leads on.
  ASSERT_TRUE(bed.waitFor([&] { return text("textEmailOutcome") == "Your receipt was sent."; }, 10000));
  // The page is still here while it shows the outcome; the guest would otherwise never read it.
  // Only after kSentShown does it lead on.
  EXPECT_EQ(bed.route(), "/textOrEmail");
  bed.advance(TextOrEmailPageController::kSentShown);
  ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
  ASSERT_TRUE(bed.waitFor([&] { return receipts.codeRequests().size() == 1; }));
  EXPECT_EQ(receipts.codeRequests()[0]["orderID"], orderId);
  // Switched only to show that Done puts the language back to English for the next guest.
  bed.shell().context->i18n().load("es-MX");
  bed.settle();
  ASSERT_TRUE(bed.tap("orderCompleteDone"));
  ASSERT_TRUE(bed.waitFor([&] { return atStart(); }));
  EXPECT_EQ(bed.shell().context->i18n().language(), "en_US");
  expectNoWarnings();
}

TEST_F(KioskReceiptWindow, TheEmailViewTypesOnTheKeyboardAndBackGivesANewReceiptPage) {
  ASSERT_TRUE(nav().push("/receipt"));
  ASSERT_TRUE(bed.waitForPage("ReceiptPage"));
  ASSERT_TRUE(bed.tap("receiptChoice_email"));
  ASSERT_TRUE(bed.waitForPage("TextOrEmailPage"));
  EXPECT_TRUE(bed.find("emailView"));
  EXPECT_TRUE(bed.find("textEmailKeyboard"));
  EXPECT_FALSE(bed.find("textEmailPad"));
  // An empty field and a malformed address are refused with different words, so both are tried in
  // turn.
  ASSERT_TRUE(bed.tap("textEmailConfirm"));
  ASSERT_TRUE(bed.waitFor("textEmailError"));
  EXPECT_EQ(text("textEmailError"), "Please enter your e-mail address");
  tapKey("a");
  tapKey("b");
  EXPECT_EQ(text("textEmailField"), "ab");
  ASSERT_TRUE(bed.tap("textEmailConfirm"));
  // The error item is already on the page from the first refusal, so waiting for it by name would
  // end at once on the old words. The new text is waited for instead.
  ASSERT_TRUE(bed.waitFor([&] { return text("textEmailError") == "Please enter a valid e-mail address"; }));
  ASSERT_TRUE(bed.tap("textEmailBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.topPage() == "ReceiptPage" && !bed.pageMoving(); }));
  // Back does not uncover the old receipt page. A new one takes the place of the e-mail page,
  // which is why /receipt stands twice.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/start-order", "/menu", "/receipt", "/receipt"}));
  // Neither refused attempt got as far as asking for a receipt code.
  EXPECT_TRUE(receipts.codeRequests().empty());
  expectNoWarnings();
}

TEST_F(KioskReceiptWindow, APrintedReceiptEndsOnTheOrderCompletePageThatReturnsByItself) {
  ASSERT_TRUE(nav().push("/receipt"));
  ASSERT_TRUE(bed.waitForPage("ReceiptPage"));
  ASSERT_TRUE(bed.tap("receiptChoice_print"));
  ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
  EXPECT_EQ(text("orderCompleteNumber"),
            QString::fromStdString(bed.shell().context->currentOrder()->value()->orderNumber));
  // 14.9 seconds keep the page and the last 0.1 completes the 15 after which it returns without a
  // tap.
  bed.advance(milliseconds(14900));
  EXPECT_EQ(bed.route(), "/order-complete");
  bed.advance(milliseconds(100));
  ASSERT_TRUE(bed.waitFor([&] { return atStart(); }));
  expectNoWarnings();
}

// Takes eight pictures for each of two languages at two window sizes, 32 in all. Pages are mostly
// pushed directly, so the pictures do not depend on a payment or a receipt going through.
TEST_F(KioskReceiptWindow, Screenshots) {
  Json& data = bed.shell().bed.server.store().table("data");
  // Written before the load, because the tip page reads these settings from the store data that
  // the shell holds.
  data["tipsSetting"]["paymentAdjustmentType"] = 0;
  data["tipsSetting"]["ccSurchargeFlag"] = 1;
  data["tipsSetting"]["ccSurchargeValue"] = 1.5;
  bed.shell().loadStore();
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      // Gives names such as en_US_1024x768, so no round overwrites the pictures of another.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // Drops the pages of the round before; they would otherwise stay on the stack under this
      // one.
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
      ASSERT_TRUE(nav().push("/tip-input", QVariant::fromValue(tipInputScreen(*bed.kiosk(), "creditCard"))));
      ASSERT_TRUE(bed.waitForPage("TipInputPage"));
      ASSERT_TRUE(bed.tap("tipTile_2"));
      // Time for the selection and the page to come to rest, so the picture does not catch them
      // half way.
      bed.settle(200);
      bed.shoot("kiosk_TipInputPage_" + tag);
      ASSERT_TRUE(nav().push("/tracking-number"));
      ASSERT_TRUE(bed.waitForPage("TableNumberPage"));
      bed.settle(200);
      bed.shoot("kiosk_TableNumberPage_empty_" + tag);
      typeOnPad("trackingPad", "27");
      bed.shoot("kiosk_TableNumberPage_" + tag);
      ASSERT_TRUE(nav().push("/receipt"));
      ASSERT_TRUE(bed.waitForPage("ReceiptPage"));
      bed.settle(200);
      bed.shoot("kiosk_ReceiptPage_" + tag);
      ASSERT_TRUE(bed.tap("receiptChoice_text"));
      ASSERT_TRUE(bed.waitForPage("TextOrEmailPage"));
      // Five digits are too few on purpose: the confirmation fails and the picture shows the field
      // together with its error.
      typeOnPad("textEmailPad", "55512");
      ASSERT_TRUE(bed.tap("textEmailConfirm"));
      bed.settle(200);
      bed.shoot("kiosk_TextOrEmailPage_text_" + tag);
      ASSERT_TRUE(bed.tap("textEmailBack"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.topPage() == "ReceiptPage" && !bed.pageMoving(); }));
      ASSERT_TRUE(bed.tap("receiptChoice_email"));
      ASSERT_TRUE(bed.waitForPage("TextOrEmailPage"));
      tapKey("a");
      bed.settle(200);
      bed.shoot("kiosk_TextOrEmailPage_email_" + tag);
      ASSERT_TRUE(nav().push("/order-complete"));
      ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
      bed.settle(200);
      bed.shoot("kiosk_OrderCompletePage_" + tag);
      ASSERT_TRUE(nav().push("/cash-complete"));
      ASSERT_TRUE(bed.waitForPage("CashOrderCompletePage"));
      bed.settle(200);
      bed.shoot("kiosk_CashOrderCompletePage_" + tag);
    }
  }
  bed.shell().context->i18n().load("en_US");
  expectNoWarnings();
}

// The five screens and both receipt views on the screenshot bench at the
// design size, from the sample store.
TEST(KioskReceiptScreenshots, TheEndOfTheVisitAtTheDesignSize) {
  testing::ScreenshotBench bench("kiosk");
  bench.bed().server.store().table("data") = standin::sampleStoreData();
  // The store data and the branch are in place before the fetch, so the pages have both to draw
  // from.
  testing::storeSampleBranch(*bench.bed().storage);
  ASSERT_TRUE(testing::waitFor(bench.context().dataService()->getDataFromPos()));
  // Set by hand with fixed values and put straight into the holder. The numbers in the pictures
  // are then the same on each run, and the server has no such order.
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  order->orderNumber = "1042";
  order->sequenceNumber = 42;
  order->subtotalAmount = 24.5;
  order->totalAmount = 26.6;
  order->customerID = "cu-1";
  bench.context().currentOrder()->set(order);
  KioskShellDeps deps;
  deps.store = bench.context().storeData();
  deps.storage = bench.bed().storage;
  deps.holders = bench.context().holders();
  deps.i18n = &bench.context().i18n();
  deps.currentOrder = bench.context().currentOrder();
  deps.surchargeDiscount = bench.context().surchargeDiscountNotifierProvider();
  KioskShell shell(deps);
  // Done before the first picture, since the pages are loaded by this engine and use the shell.
  shell.attachTo(bench.engine());
  const auto page = [](const char* name) { return QUrl(QString("qrc:/Kelth/Kiosk/%1.qml").arg(name)); };
  const QSize size = Scale::kKioskSize;
  // No navigator runs here, so each controller is made by hand and passed to its page. Some take
  // the shell when built, the others through open(). They are declared after the shell and so are
  // destroyed before it.
  TipInputPageController tip(shell, "creditCard");
  tip.tipClick(1);
  bench.keep(bench.shoot(page("TipInputPage"), size, testing::withController(&tip)), "kiosk_bench_TipInputPage_1080x1920");
  TableNumberPageController tracking;
  tracking.open(shell);
  bench.keep(bench.shoot(page("TableNumberPage"), size, testing::withController(&tracking)),
             "kiosk_bench_TableNumberPage_1080x1920");
  ReceiptPageController receipt;
  receipt.open(shell);
  bench.keep(bench.shoot(page("ReceiptPage"), size, testing::withController(&receipt)), "kiosk_bench_ReceiptPage_1080x1920");
  for (const char* channel : {"text", "email"}) {
    TextOrEmailPageController view(shell, channel);
    // The channel goes to the controller and to the page as well, and the two must agree for the
    // view and its logic to match.
    bench.keep(bench.shoot(page("TextOrEmailPage"), size, testing::withController(&view, {{"channel", channel}})),
               QString("kiosk_bench_TextOrEmailPage_%1_1080x1920").arg(channel));
  }
  OrderCompletePageController complete;
  complete.open(shell);
  bench.keep(bench.shoot(page("OrderCompletePage"), size, testing::withController(&complete)),
             "kiosk_bench_OrderCompletePage_1080x1920");
  CashOrderCompletePageController cash;
  cash.open(shell);
  bench.keep(bench.shoot(page("CashOrderCompletePage"), size, testing::withController(&cash)),
             "kiosk_bench_CashOrderCompletePage_1080x1920");
}

}  // namespace
}  // namespace kelth::kiosk_receipt_window_tests
