// The table-side receipt pages and the thank-you page against the stand-in
// local server: the choice buttons by the branch's options, the bill, the
// roads with their stack shapes, prints and sends and log lines, the entry
// checks, the footers under the keyboard and the return home on virtual time.

#include <gtest/gtest.h>

#include <QPointer>

#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/i18n.h"
#include "ui/tablet/receipt_pages.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_receipt_tests {
namespace {

using testing::TabletBed;
using tablet::OrderCompletePageController;
using tablet::ReceiptEntryController;
using tablet::ReceiptPageController;
using Names = std::vector<std::string>;

// Walks the receipt choice, the phone and email entry pages and the thank-you page on virtual
// time, with printing and sending replaced by functions that only record their calls. The fixture
// puts the receipt options in the server's table, starts the app, places an order and opens the
// choice page alone on the stack. A test then chooses a road and checks the stack, the log and the
// recorded prints and sends. A send leaves only after a quiet time following done, so tests let
// that time pass before looking.
struct Sent {
  std::string contact, channel, orderId;
};

struct TabletReceiptTest : ::testing::Test {
  // The replacements are set in the constructor because the shell takes its dependencies when it
  // is started, which happens later in start().
  TabletReceiptTest() {
    t.deps.printOrder = [this](std::shared_ptr<const Order> order) -> QCoro::Task<> {
      // A null order is recorded as an empty id, so a print without an order would still be seen
      // as a print.
      printed.push_back(order ? order->id : std::string());
      co_return;
    };
    t.deps.sendEReceipt = [this](std::string contact, std::string channel, std::string id) -> QCoro::Task<> {
      sent.push_back({contact, channel, id});
      co_return;
    };
  }
  void start(const Json& options) {
    // Written before the app starts, so its first load already brings the options and no second
    // read is needed.
    t.bed.server.store().table("data")["selfOrderSetting"]["receiptOptions"] = options;
    t.startLoaded();
    // The paid order, as the card page leaves it.
    orderId = t.createOrder();
    auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
    order->orderNumber = "A-17";
    order->totalAmount = 12.5;
    t.context->currentOrder()->set(order);
    // Leaves the choice page as the only entry, which is why the stacks expected below begin with
    // "/receipt".
    t.nav().replaceAll("/receipt");
    t.settle();
  }
  ReceiptPageController* choice() { return t.nav().top<ReceiptPageController>(); }
  ReceiptEntryController* entry() { return t.nav().top<ReceiptEntryController>(); }
  OrderCompletePageController* thanks() {
    // The thank-you page sits inside a holder, so its controller is taken from there and not from
    // the top of the stack directly. Null means another page is on top.
    auto* holder = t.nav().top<tablet::TabletPageHolder>();
    return holder ? qobject_cast<OrderCompletePageController*>(holder->pageController()) : nullptr;
  }
  void afterQuiet() { t.settle(ReceiptEntryController::kSendQuiet); }

  TabletBed t;
  std::string orderId;
  std::vector<std::string> printed;
  std::vector<Sent> sent;
};

Json options(std::initializer_list<int> kinds) {
  Json list = Json::array();
  for (int k : kinds) list.push_back({{"receiptOption", k}});
  return list;
}

TEST(TabletReceiptKinds, TheButtonsFollowTheOptionsInTheirOwnOrder) {
  // The options' order and repeats do not count: the buttons come as text (1), email (2), print
  // (0), then none. So {2, 0} gives email, print, none. A number given as a string, an entry
  // without the key and the unknown 9 add no button, and "none" is there even with no options at
  // all.
  struct Case {
    Json options;
    QStringList kinds;
  } cases[] = {
      {Json(), {"none"}},
      {Json::array(), {"none"}},
      {options({2, 0}), {"email", "print", "none"}},
      {options({0, 1, 2, 1, 0}), {"text", "email", "print", "none"}},
      {Json::array({{{"receiptOption", "1"}}, {{"other", 1}}, {{"receiptOption", 9}}}), {"none"}},
  };
  for (const auto& c : cases) {
    // A new app per case, since the options are read while it loads.
    TabletBed t;
    Json& setting = t.bed.server.store().table("data")["selfOrderSetting"];
    if (c.options.is_null()) setting.erase("receiptOptions");
    else setting["receiptOptions"] = c.options;
    t.startLoaded();
    t.nav().push("/receipt");
    auto* page = t.nav().top<ReceiptPageController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kinds(), c.kinds) << c.options.dump();
  }
}

TEST_F(TabletReceiptTest, TheChoiceShowsTheOrderAndEachButtonTakesItsRoad) {
  start(options({0, 1, 2}));
  ASSERT_TRUE(choice());
  EXPECT_EQ(choice()->orderNumber(), "A-17");
  EXPECT_EQ(choice()->billAmount(), "12.50");
  auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
  order->totalAmount = 1234.567;
  t.context->currentOrder()->set(order);
  // The open page follows the current order. The bill has two decimals and no thousands separator:
  // 1234.567 becomes 1234.57.
  EXPECT_EQ(choice()->billAmount(), "1234.57");

  choice()->choose("text");
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/receipttext"}));
  t.nav().pop();
  // A second tap as the next page slides in does nothing.
  ReceiptPageController* c = choice();
  c->choose("email");
  c->choose("text");
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/receiptemail"}));
  t.nav().pop();

  // No printer of its own: nothing printed, the print thanks all the same.
  choice()->choose("print");
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/order-complete"}));
  ASSERT_TRUE(thanks());
  EXPECT_EQ(thanks()->kind(), "print");
  EXPECT_EQ(thanks()->receiptLine(), t.context->i18n().tr(QStringLiteral("kiosk.orderComplete.print")));
  EXPECT_TRUE(printed.empty());
  t.nav().pop();
  // With a printer id set, the same button prints the current order exactly once; the thanks look
  // the same either way.
  t.bed.storage->setPrinterId("p-1");
  choice()->choose("print");
  t.settle();
  EXPECT_EQ(printed, Names{orderId});
  t.nav().pop();

  choice()->choose("none");
  ASSERT_TRUE(thanks());
  EXPECT_EQ(thanks()->kind(), "");
  EXPECT_EQ(thanks()->receiptLine(), "");
  EXPECT_EQ(thanks()->orderNumber(), "A-17");
  // The four roads' log lines are checked together at the end, each with a wait.
  for (const char* line : {"go to text receipt page", "go to email receipt page", "go to thank you page",
                           "no print receipt and go to thank you page"})
    EXPECT_TRUE(t.settleUntil([&] { return t.logged(line); })) << line;
  EXPECT_TRUE(sent.empty());
}

TEST_F(TabletReceiptTest, ThePhoneIsCheckedSentAsDigitsAndShownWithItsDashes) {
  start(options({1}));
  choice()->choose("text");
  QPointer<ReceiptEntryController> page = entry();
  ASSERT_TRUE(page);
  page->done();
  EXPECT_EQ(page->error(), "kiosk.receiptText.phoneNull");
  // Nine digits: the dashes are set as they are typed, but done refuses the number. The error goes
  // away with clear().
  page->type("555123456");
  EXPECT_EQ(page->text(), "555-123-456");
  page->done();
  EXPECT_EQ(page->error(), "kiosk.receiptText.phoneCheck");
  page->clear();
  EXPECT_EQ(page->text(), "");
  EXPECT_EQ(page->error(), "");
  page->type("555-123-4567");
  // type() hands over the field's whole text. An eleventh digit makes it too long, so the change
  // is refused and the ten digits before it stay.
  page->type("555-123-45678");
  EXPECT_EQ(page->text(), "555-123-4567");
  // Quick taps on done make one send.
  page->done();
  page->done();
  afterQuiet();
  ASSERT_EQ(sent.size(), 1u);
  // The dashes are for display only: the send gets the bare digits, while the thank-you page shows
  // the number with them.
  EXPECT_EQ(sent[0].contact, "5551234567");
  EXPECT_EQ(sent[0].channel, "text");
  EXPECT_EQ(sent[0].orderId, orderId);
  // The phone page gives its place to the thanks.
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/order-complete"}));
  ASSERT_TRUE(thanks());
  EXPECT_EQ(thanks()->kind(), "sent");
  EXPECT_EQ(thanks()->address(), "555-123-4567");
  EXPECT_TRUE(thanks()->receiptLine().contains("555-123-4567"));
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("go to thank you page after input phone"); }));
}

TEST_F(TabletReceiptTest, TheEmailIsCheckedAndItsPageStaysUnderTheThanks) {
  start(options({2}));
  choice()->choose("email");
  QPointer<ReceiptEntryController> page = entry();
  ASSERT_TRUE(page);
  // An address needs text after the dot that follows the @ and may hold no space. "dana@example"
  // has no dot, and "dana@example." has nothing behind it.
  struct Case {
    const char* typed;
    const char* error;
  } cases[] = {{"", "receiptEmail.emailNull"},
               {"dana@example", "receiptEmail.emailCheck"},
               {"dana@example.", "receiptEmail.emailCheck"},
               {"da na@example.com", "receiptEmail.emailCheck"}};
  for (const auto& c : cases) {
    page->type(c.typed);
    page->done();
    EXPECT_EQ(page->error(), c.error) << c.typed;
  }
  // Waits out the quiet time, since a refused done that had still planned a send would show only
  // now.
  afterQuiet();
  EXPECT_TRUE(sent.empty());
  page->clear();
  EXPECT_EQ(page->error(), "");

  // Done then cancel inside the quiet time: nothing goes.
  page->type("dana@example.com");
  page->done();
  // Cancel leaves the page and drops the send that done had planned, so nothing is sent for a
  // guest who has gone back.
  page->cancel();
  afterQuiet();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(t.nav().names(), Names{"/receipt"});

  choice()->choose("email");
  // The cancelled page is gone, so the pointer has to be taken again from the newly opened one.
  page = entry();
  page->type("dana.lee@example.com");
  page->done();
  afterQuiet();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].contact, "dana.lee@example.com");
  EXPECT_EQ(sent[0].channel, "email");
  // Unlike the phone page, which is replaced, the email page stays on the stack below the thanks.
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/receiptemail", "/order-complete"}));
  EXPECT_EQ(thanks()->address(), "dana.lee@example.com");
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("go to thank you page after input email"); }));
}

TEST_F(TabletReceiptTest, TheFootersShowOnlyWhileNoKeyboardCoversTheScreen) {
  start(options({1, 2}));
  for (const char* kind : {"text", "email"}) {
    choice()->choose(kind);
    ReceiptEntryController* page = entry();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->footerVisible());
    // Stands in for the on-screen keyboard, so the footer's rule can be tested without a window.
    page->keyboard()->setShown(true);
    EXPECT_FALSE(page->footerVisible());
    page->keyboard()->setShown(false);
    EXPECT_TRUE(page->footerVisible());
    page->cancel();
    EXPECT_EQ(t.nav().names(), Names{"/receipt"});
  }
}

TEST_F(TabletReceiptTest, TheThanksReturnsHomeAfterFiveSecondsUnlessLeftFirst) {
  start(options({}));
  choice()->choose("none");
  ASSERT_TRUE(thanks());
  // 4.9 s and then 0.1 s put the return at five seconds and not earlier; the depth of 1 shows that
  // the receipt pages were cleared away.
  t.settle(std::chrono::milliseconds(4900));
  EXPECT_EQ(t.nav().currentRoute(), "/order-complete");
  t.settle(std::chrono::milliseconds(100));
  EXPECT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/start-order"; }));
  EXPECT_EQ(t.nav().depth(), 1);
  EXPECT_TRUE(t.settleUntil([&] { return t.logged(OrderCompletePageController::kReturnLog); }));

  // Left within the 5 seconds: no return later.
  t.nav().replaceAll("/receipt");
  choice()->choose("none");
  t.settle(std::chrono::milliseconds(2000));
  t.nav().pop();
  t.nav().push("/menu");
  // 2 s on the page and 6 s after it make 8 s, well past the five. A timer that outlived its page
  // would have pulled the guest from the menu to the start page.
  t.settle(std::chrono::milliseconds(6000));
  EXPECT_EQ(t.nav().names(), (Names{"/receipt", "/menu"}));
}

TEST(TabletReturnText, TheReceiptLineByKind) {
  // Returns the key itself, followed by a colon and the address when values are passed, so the
  // checks see both the key chosen and what was filled in. An empty or unknown kind gives no line,
  // even with an address.
  const auto tr = [](const QString& key, const QVariantMap& values) {
    return key + (values.isEmpty() ? QString() : ":" + values.value("address").toString());
  };
  EXPECT_EQ(tablet::returnText({"print", {}}, tr), "kiosk.orderComplete.print");
  EXPECT_EQ(tablet::returnText({"sent", "555-123-4567"}, tr), "kiosk.orderComplete.sent:555-123-4567");
  EXPECT_EQ(tablet::returnText({}, tr), "");
  EXPECT_EQ(tablet::returnText({"other", "x"}, tr), "");
}

}  // namespace
}  // namespace kelth::tablet_receipt_tests
