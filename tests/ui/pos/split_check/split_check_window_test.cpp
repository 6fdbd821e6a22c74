// The split-check road in the real window: the page opened on the locked
// order as the payment and dine-in pages open it, the count picker on its
// real layer (a number picked, a tap beside), a tab change to the seat
// split, and "confirmSplitPrint" closing the page with its result.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/split_check/split_check_page_controller.h"
#include "ui/pos/split_check/split_check_route.h"
#include "ui/pos/split_check/split_print_flag.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/split_check/split_check_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

// The picker's button showing `text`.
QQuickItem* buttonWithText(QQuickItem* root, const QString& text) {
  if (!root) return nullptr;
  for (QQuickItem* child : root->childItems()) {
    // The search runs depth first and also asks for a fontSize property, so an item with the same
    // text but no such property is passed over and its children are searched instead.
    if (child->isVisible() && child->property("text").toString() == text && child->property("fontSize").isValid())
      return child;
    if (QQuickItem* found = buttonWithText(child, text)) return found;
  }
  return nullptr;
}

class SplitCheckWindow : public ::testing::Test {
 protected:
  // The ASSERT macros return from this helper, not from the calling test. The order goes into the
  // server's table and is then fetched, because awaitSplitCheck gets no order id and the page
  // works on the order the context holds.
  void openSplit() {
    ASSERT_TRUE(bed.open());
    testing::ShellBed& shell = bed.shell();
    Json order = testing::splitOrder(Json(), [](Json& o) { o["numOfGuest"] = 3; });
    shell.bed.server.store().table("orders")["order-900"] = order;
    ASSERT_TRUE(testing::waitFor(shell.context->orderServiceProvider()->getOrderById("order-900")));
    // Drops the fetch from the log, so the request counts in the tests cover what the page itself
    // sends.
    shell.bed.server.clearRequests();
    opener.emplace(testing::awaitSplitCheck(&shell.nav(), &shell.context->splitPrintProvider(), &outcome));
    ASSERT_TRUE(bed.waitForPage("SplitCheckPage"));
    ASSERT_TRUE(bed.waitFor("SplitEvenlyView"));
  }
  void TearDown() override {
    // A test that stops early leaves the page open and the opener task waiting. Going back ends
    // it, and the wait below lets the task write through its pointer to outcome while that member
    // still exists.
    if (!outcome) bed.shell().nav().back();
    bed.waitFor([&] { return outcome.has_value(); });
  }
  // Members are destroyed in reverse order, so opener and outcome go before the bed they depend
  // on. Keep the bed first.
  WindowTestBed bed;
  std::optional<SplitCheckOutcome> outcome;
  std::optional<QCoro::Task<>> opener;
};

TEST_F(SplitCheckWindow, CountPickerTabsAndConfirmAndPrint) {
  openSplit();
  EXPECT_EQ(bed.find("splitTab_custom") != nullptr, true);
  ASSERT_NE(bed.find("splitTab_seat"), nullptr);
  EXPECT_EQ(bed.find("splitCount")->property("text").toString(), "3");
  EXPECT_EQ(bed.findAll("splitCheckCard_").size(), 3);
  bed.shoot("Window_SplitCheckPage");

  // The count picker: a number closes it with that count.
  ASSERT_TRUE(bed.tap("splitCountBox"));
  ASSERT_TRUE(bed.waitFor("GuestNumberPicker"));
  QQuickItem* picker = bed.find("GuestNumberPicker");
  EXPECT_TRUE(WindowTestBed::texts(picker).contains(
      QString::fromStdString(bed.shell().context->translations()->tr("splitBy"))));
  bed.shoot("Window_SplitCountPicker");
  QQuickItem* four = buttonWithText(picker, "4");
  ASSERT_NE(four, nullptr);
  ASSERT_TRUE(bed.tap(four));
  ASSERT_TRUE(bed.waitGone("GuestNumberPicker"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("splitCount")->property("text").toString() == "4"; }));
  // A tap beside changes nothing.
  ASSERT_TRUE(bed.tap("splitCountBox"));
  ASSERT_TRUE(bed.waitFor("GuestNumberPicker"));
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  ASSERT_TRUE(bed.waitGone("GuestNumberPicker"));
  // Nothing signals that a count did not change, so pending events get time to run before "4" is
  // read again.
  bed.settle();
  EXPECT_EQ(bed.find("splitCount")->property("text").toString(), "4");

  // The seat tab replaces the view; guests by position.
  ASSERT_TRUE(bed.tap("splitTab_seat"));
  ASSERT_TRUE(bed.waitFor("SplitSeatView"));
  EXPECT_EQ(bed.find("SplitEvenlyView"), nullptr);
  // Two columns, though the order has three guests and the count was last set to 4: neither number
  // decides how many columns there are.
  EXPECT_EQ(bed.findAll("splitGuestColumn_").size(), 2);
  bed.shoot("Window_SplitSeatView");
  ASSERT_TRUE(bed.tap("splitTab_item"));
  ASSERT_TRUE(bed.waitFor("SplitDishView"));
  ASSERT_TRUE(bed.tap("splitTab_evenly"));
  ASSERT_TRUE(bed.waitFor("SplitEvenlyView"));
  // The count is back at the order's three guests, not the 4 picked earlier, because returning to
  // a tab starts from the order again.
  EXPECT_EQ(bed.find("splitCount")->property("text").toString(), "3");  // afresh

  ASSERT_TRUE(bed.tap("confirmSplitPrint"));
  ASSERT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
  EXPECT_TRUE(outcome->split);
  EXPECT_TRUE(outcome->print);
  // The wish to print has moved into the outcome by now, and the shared flag is down again, so it
  // does not carry over to the next split.
  EXPECT_FALSE(bed.shell().context->splitPrintProvider().value());
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/order/split/evenly").size(), 1u);
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/split-check"; }));
  EXPECT_EQ(bed.shell().context->dialogs().alertCount(), 0);
}

TEST_F(SplitCheckWindow, BackLeavesWithoutAResult) {
  openSplit();
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
  EXPECT_FALSE(outcome->split);
  EXPECT_FALSE(outcome->print);
  EXPECT_TRUE(bed.shell().bed.server.requestsTo("POST", "/v2/order/split/evenly").empty());
}

}  // namespace
}  // namespace kelth
