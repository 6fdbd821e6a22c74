// The payment road in the real window: pay on the order-taking screen opens
// the payment page on the locked order, and each of its dialog kinds opens
// on the page's own layer, centred over the dimmed window, and answers by
// its controls as staff tap them.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/order/current_order.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class PaymentWindowRoads : public ::testing::Test {
 protected:
  // Signs in on the order tile, adds a line and pays: the payment page on
  // that order, loaded.
  void openPayment() {
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    page = bed.shell().nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
  }
  // The dialog `name` shows centred over the page layer's mask.
  QQuickItem* shows(const QString& name) { return testing::showsCentred(bed, name); }
  void tapBeside() {
    bed.tapAt(QPointF(10, bed.window().height() - 10));
    bed.settle();
  }
  WindowTestBed bed;
  PaymentPageController* page = nullptr;
};

TEST_F(PaymentWindowRoads, PayOpensThePageOnTheOrderAndBackLeavesIt) {
  openPayment();
  const std::string number = bed.shell().context->currentOrder()->value()->getOrderNumber();
  QQuickItem* shown = bed.find("paymentOrderNumber");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->property("text").toString().toStdString(), "#" + number);
  EXPECT_EQ(bed.find("paymentSpinner"), nullptr);  // hidden once loaded
  EXPECT_NE(bed.find("paymentOrderLines"), nullptr);
  EXPECT_NE(bed.find("paymentTotals"), nullptr);
  EXPECT_EQ(bed.find("paymentSplitStripSlot"), nullptr);
  // The bar: customer, not more settings.
  EXPECT_NE(bed.find("appBarAction_customer"), nullptr);
  EXPECT_EQ(bed.find("appBarAction_more"), nullptr);
  bed.shoot("Window_PaymentPage");
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order" && bed.topPage() == "OrderTakingScreen"; }));
}

TEST_F(PaymentWindowRoads, EachDialogKindAnswersThroughThePagesLayer) {
  openPayment();
  BodyDialogs& dialogs = page->dialogs();

  // Notice: a tap beside does nothing here; the second button is true.
  std::optional<std::optional<bool>> noticed;
  auto notice = [&]() -> QCoro::Task<> { noticed = co_await askNotice(dialogs, "Check the whole party?", "NO", "Yes", false); };
  auto noticing = notice();
  ASSERT_TRUE(shows("noticeDialog"));
  bed.shoot("Window_NoticeDialog");
  tapBeside();
  EXPECT_FALSE(noticed.has_value());
  ASSERT_TRUE(bed.tap("noticeSecond"));
  ASSERT_TRUE(bed.waitFor([&] { return noticed.has_value(); }));
  EXPECT_EQ(*noticed, std::optional<bool>(true));
  ASSERT_TRUE(bed.waitGone("noticeDialog"));

  // Selection: "OK" waits for a choice; the last one tapped wins.
  std::optional<std::optional<int>> chosen;
  auto select = [&]() -> QCoro::Task<> { chosen = co_await askSelection(dialogs, "Third Party Account", {"Uber Eats", "DoorDash"}, true); };
  auto selecting = select();
  ASSERT_TRUE(shows("selectionDialog"));
  ASSERT_TRUE(bed.tap("selectionOk"));
  bed.settle();
  EXPECT_FALSE(chosen.has_value());
  ASSERT_TRUE(bed.tap("selectionOption_0"));
  ASSERT_TRUE(bed.tap("selectionOption_1"));
  bed.shoot("Window_SelectionDialog");
  ASSERT_TRUE(bed.tap("selectionOk"));
  ASSERT_TRUE(bed.waitFor([&] { return chosen.has_value(); }));
  EXPECT_EQ(*chosen, std::optional<int>(1));

  // Its close control gives nothing.
  chosen.reset();
  auto again = select();
  ASSERT_TRUE(shows("selectionDialog"));
  ASSERT_TRUE(bed.tap("dialogClose"));
  ASSERT_TRUE(bed.waitFor([&] { return chosen.has_value(); }));
  EXPECT_EQ(*chosen, std::nullopt);

  // Text input: "Confirm" untouched is the empty text; typed text as typed.
  std::optional<std::optional<QString>> typed;
  auto ask = [&]() -> QCoro::Task<> { typed = co_await askText(dialogs, "Membership", "Scan or swipe", "Card number", false); };
  auto asking = ask();
  ASSERT_TRUE(shows("textInputDialog"));
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return typed.has_value(); }));
  EXPECT_EQ(*typed, std::optional<QString>(QString()));
  typed.reset();
  auto askAgain = ask();
  ASSERT_TRUE(shows("textInputDialog"));
  bed.type("0042");
  bed.shoot("Window_TextInputDialog");
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return typed.has_value(); }));
  EXPECT_EQ(*typed, std::optional<QString>("0042"));
  typed.reset();
  auto askThird = ask();
  ASSERT_TRUE(shows("textInputDialog"));
  ASSERT_TRUE(bed.tap("textInputCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return typed.has_value(); }));
  EXPECT_EQ(*typed, std::nullopt);

  // Amount keypad: 1, 2, 5; then the quick 20.00 and a 5 start afresh.
  std::optional<std::optional<double>> amount;
  auto enter = [&]() -> QCoro::Task<> { amount = co_await askAmount(dialogs, "Amount", false); };
  auto entering = enter();
  ASSERT_TRUE(shows("amountKeypadDialog"));
  for (const char* key : {"1", "2", "5"}) ASSERT_TRUE(bed.tap(QString("keypadKey_") + key));
  EXPECT_EQ(bed.find("amountText")->property("text").toString(), "$1.25");
  ASSERT_TRUE(bed.tap("amountQuick_2"));
  EXPECT_EQ(bed.find("amountText")->property("text").toString(), "$20.00");
  ASSERT_TRUE(bed.tap("keypadKey_5"));
  EXPECT_EQ(bed.find("amountText")->property("text").toString(), "$0.05");
  bed.shoot("Window_AmountKeypadDialog");
  tapBeside();
  EXPECT_FALSE(amount.has_value());
  ASSERT_TRUE(bed.tap("amountConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return amount.has_value(); }));
  EXPECT_EQ(*amount, std::optional<double>(0.05));

  // Payment complete: "free" for no payment text, and print.
  std::optional<std::optional<PaymentCompleteDialogSelection>> completed;
  auto complete = [&]() -> QCoro::Task<> { completed = co_await askPaymentComplete(dialogs, 25, 25, "", 0, false); };
  auto completing = complete();
  QQuickItem* card = shows("paymentCompleteDialog");
  ASSERT_NE(card, nullptr);
  const QString free = QString::fromStdString(bed.shell().context->translations()->tr("free"));
  EXPECT_TRUE(WindowTestBed::texts(card).contains(free)) << WindowTestBed::texts(card).join("|").toStdString();
  EXPECT_TRUE(WindowTestBed::texts(card).contains("$0.00"));
  bed.shoot("Window_PaymentCompleteDialog");
  tapBeside();
  EXPECT_FALSE(completed.has_value());
  ASSERT_TRUE(bed.tap("paymentCompletePrint"));
  ASSERT_TRUE(bed.waitFor([&] { return completed.has_value(); }));
  ASSERT_TRUE(completed->has_value());
  EXPECT_EQ(static_cast<int>(**completed), PaymentCompleteDialogController(0, 0, std::nullopt, 0).print());
  ASSERT_TRUE(bed.waitGone("paymentCompleteDialog"));
}

// The window's own notice over the payment page: a tap beside it does
// nothing, "Replace Previous" answers false.
TEST_F(PaymentWindowRoads, TheWindowsNoticeIgnoresATapBeside) {
  openPayment();
  DialogService& dialogs = bed.shell().context->dialogs();
  std::optional<std::optional<bool>> noticed;
  auto notice = [&]() -> QCoro::Task<> { noticed = co_await dialogs.notice("Add to the previous charge?"); };
  auto noticing = notice();
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  tapBeside();
  EXPECT_FALSE(noticed.has_value());
  EXPECT_NE(bed.find("confirmDialog"), nullptr);
  ASSERT_TRUE(bed.tap("confirmDialogNo"));
  ASSERT_TRUE(bed.waitFor([&] { return noticed.has_value(); }));
  EXPECT_EQ(*noticed, std::optional<bool>(false));
}

}  // namespace
}  // namespace kelth
