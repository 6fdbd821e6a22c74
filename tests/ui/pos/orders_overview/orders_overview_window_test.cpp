// The orders overview and the customer order history in the real window:
// the type and status bars, the search dialog, the range pop-over and the
// custom date dialog, a card's preview whose print asks the reprint right;
// the history's sort, a picked order's preview and its complete road to the
// order-taking page. Each dialog in its real layer, and the screenshots.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/customer/customer.h"
#include "services/tables/all_order_provider.h"
#include "standin/sample_order_lists.h"
#include "ui/pos/order_history/order_history_page.h"
#include "ui/pos/order_history/order_history_preview.h"
#include "records/order/order.h"
#include "ui/pos/orders_overview/orders_overview_page.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

// The till was last closed out five days ago: the overview's present range,
// which starts there, holds every sample order.
void closedOutDaysAgo(standin::LocalStore& store) {
  store.table("lastCloseoutTime") = DateTime::nowLocal().addDays(-5).toUtc().toIso();
}

class OrdersOverviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    closedOutDaysAgo(server().store());
    standin::seedOrderLists(server().store(), DateTime::nowLocal());
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
  }
  standin::LocalServer& server() { return bed.shell().bed.server; }
  int cards() { return bed.findAll("overviewCard_").size(); }
  void enterPinIfAsked() {
    if (!bed.waitFor("PosStaffPasscode", 500)) return;
    for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c));
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }

  WindowTestBed bed;
};

TEST_F(OrdersOverviewWindow, FiltersSearchRangesAndAPreviewPrint) {
  ASSERT_TRUE(bed.shell().nav().push("/dtw"));
  ASSERT_TRUE(bed.waitForPage("OrdersOverviewPage"));
  ASSERT_TRUE(bed.waitFor("overviewCard_ol-101"));
  bed.settle(200);
  const int all = cards();
  EXPECT_GE(all, 10);
  bed.shoot("Window_OrdersOverview");

  ASSERT_TRUE(bed.tap("overviewType_online"));
  ASSERT_TRUE(bed.waitGone("overviewCard_ol-101"));
  EXPECT_EQ(cards(), 4);
  // The bar's buttons are made anew by each choice: tap once they are laid out.
  bed.settle(200);
  ASSERT_TRUE(bed.tap("overviewType_all"));
  ASSERT_TRUE(bed.waitFor([&] { return cards() == all; }));
  ASSERT_TRUE(bed.tap("overviewStatus_void"));
  ASSERT_TRUE(bed.waitFor([&] { return cards() == 1; }));
  ASSERT_TRUE(bed.tap("overviewStatus_all"));
  ASSERT_TRUE(bed.waitFor([&] { return cards() == all; }));

  // The search panel and its dialog.
  ASSERT_TRUE(bed.tap("overviewSearchButton"));
  ASSERT_TRUE(bed.waitFor("OrdersOverviewPageSearch"));
  ASSERT_TRUE(bed.tap("overviewSearchText"));
  ASSERT_TRUE(bed.waitFor("CustomItemView"));
  ASSERT_TRUE(bed.tap("customItemName"));
  bed.type("555-12");
  bed.shoot("Window_OrdersOverviewSearchDialog");
  ASSERT_TRUE(bed.tap("customItemConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomItemView"));
  ASSERT_TRUE(bed.waitFor([&] { return cards() == 4; }));  // Ava Chen's orders

  // The range pop-over, then a custom range of three days in March.
  ASSERT_TRUE(bed.tap("overviewRangeButton"));
  ASSERT_TRUE(bed.waitFor("overviewRange_custom"));
  bed.settle(200);
  bed.shoot("Window_OrdersOverviewRange");
  ASSERT_TRUE(bed.tap("overviewRange_custom"));
  ASSERT_TRUE(bed.waitFor("CustomDatePicker"));
  const QDate today = QDate::currentDate();
  const QDate from(today.year() + 1, 3, 1);
  const int months = (from.year() - today.year()) * 12 + from.month() - today.month();
  for (const char* side : {"from", "to"})
    for (int i = 0; i < months; ++i) ASSERT_TRUE(bed.tap(QString("customDateNext_") + side));
  bed.settle(100);
  const QString day = QString("_%1_3_").arg(from.year());
  ASSERT_TRUE(bed.tap("customDay_from" + day + "1"));
  ASSERT_TRUE(bed.waitFor([&] {
    auto* heading = bed.find("customDateHeading_from");
    return heading && heading->property("text").toString().contains(from.toString("MM/dd/yyyy"));
  }));
  bed.shoot("Window_OrdersOverviewCustomDates");
  ASSERT_TRUE(bed.tap("customDay_to" + day + "3"));
  ASSERT_TRUE(bed.waitGone("CustomDatePicker"));
  ASSERT_TRUE(bed.waitFor([&] {
    auto* label = bed.find("overviewRangeLabel");
    return label && label->property("text").toString() == QString("Mar 01, %1 - Mar 03, %1").arg(from.year());
  }));
  const auto loads = server().requestsTo("GET", "/api/order/date");
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back().queryValue("end"), QString("%1-03-04 00:00:00.000").arg(from.year()).toStdString());
  // No order was made on those days; the present range has them again.
  ASSERT_TRUE(bed.waitFor([&] { return cards() == 0; }));
  ASSERT_TRUE(bed.tap("overviewRangeButton"));
  ASSERT_TRUE(bed.waitStill("overviewRange_now"));
  ASSERT_TRUE(bed.tap("overviewRange_now"));
  ASSERT_TRUE(bed.waitFor([&] { return cards() == 4; }));  // Ava Chen's orders

  // A card's preview: the paid order was printed once, so its print asks
  // the reprint right of the signed-in member and prints.
  bed.settle(300);  // the reloaded cards take their places first
  ASSERT_TRUE(bed.tap("overviewCard_ol-103"));
  ASSERT_TRUE(bed.waitGone("OrdersOverviewPageSearch"));
  ASSERT_TRUE(bed.waitFor("OrderPreview"));
  ASSERT_TRUE(bed.waitFor("previewAction_print"));
  bed.shoot("Window_OrdersOverviewPreview");
  server().clearRequests();
  ASSERT_TRUE(bed.tap("previewAction_print"));
  ASSERT_TRUE(bed.waitGone("OrderPreview"));
  enterPinIfAsked();
  ASSERT_TRUE(bed.waitFor([&] {
    for (const auto& r : server().requestsTo("POST", "/v2/order/print"))
      if (r.json().value("orderID", "") == "ol-103") return true;
    return false;
  }));
}

TEST_F(OrdersOverviewWindow, HistorySortsPreviewsAndCompletesAnOpenOrder) {
  auto customer = std::make_shared<Customer>();
  customer->id = standin::kSampleHistoryCustomerId;
  customer->fName = "Ava";
  customer->lName = "Chen";
  ASSERT_TRUE(bed.shell().nav().push("/customer-order-history", QVariant::fromValue(OrderHistoryArgs{customer})));
  ASSERT_TRUE(bed.waitForPage("OrderHistoryPage"));
  ASSERT_TRUE(bed.waitFor("historyRow_ol-103"));
  EXPECT_EQ(bed.findAll("historyRow_").size(), 4);
  ASSERT_TRUE(bed.tap("historyStatusSort"));
  auto* page = bed.shell().nav().top<OrderHistoryPageController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusSort(), HistorySort::Desc);
  ASSERT_TRUE(bed.tap("historyRow_ol-110"));
  ASSERT_TRUE(bed.waitFor([&] { return page->preview()->hasOrder(); }));
  bed.settle(100);
  bed.shoot("Window_OrderHistoryPreview");
  ASSERT_TRUE(bed.tap("historyRow_ol-103"));
  ASSERT_TRUE(bed.waitFor([&] { return page->preview()->order() && page->preview()->order()->id == "ol-103"; }));
  ASSERT_TRUE(bed.tap("historyAction"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order"; }));
  EXPECT_EQ(bed.shell().nav().depth(), 2);  // the history was replaced
}

// A touch-only staff terminal: the search is typed with the on-screen keys
// alone, the band showing over the search dialog while its field has the
// focus and going with it.
TEST(OrdersOverviewKeyboard, ACustomerSearchTypedWithOnScreenKeysOnly) {
  WindowTestBed bed;
  closedOutDaysAgo(bed.shell().bed.server.store());
  standin::seedOrderLists(bed.shell().bed.server.store(), DateTime::nowLocal());
  bed.showOnScreenKeyboard();
  ASSERT_TRUE(bed.open());
  bed.shell().signIn("1111");
  EXPECT_EQ(bed.find("focusKeyboard"), nullptr);  // no field, no band
  ASSERT_TRUE(bed.shell().nav().push("/dtw"));
  ASSERT_TRUE(bed.waitForPage("OrdersOverviewPage"));
  ASSERT_TRUE(bed.waitFor("overviewCard_ol-101"));
  ASSERT_TRUE(bed.tap("overviewSearchButton"));
  ASSERT_TRUE(bed.waitFor("OrdersOverviewPageSearch"));
  ASSERT_TRUE(bed.tap("overviewSearchText"));
  ASSERT_TRUE(bed.waitFor("CustomItemView"));
  ASSERT_TRUE(bed.tap("customItemName"));
  ASSERT_TRUE(bed.waitFor("focusKeyboard"));
  for (const char* key : {"5", "5", "5", "-", "1", "2", "3", "3"}) ASSERT_TRUE(bed.tapVirtualKey(key)) << key;
  QQuickItem* field = bed.find("customItemName");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(bed.waitFor([&] { return field->property("text").toString() == "555-1233"; }))
      << field->property("text").toString().toStdString();
  // Backspace takes the last two back.
  ASSERT_TRUE(bed.tap("virtualKey_1_10"));
  ASSERT_TRUE(bed.tap("virtualKey_1_10"));
  ASSERT_TRUE(bed.waitFor([&] { return field->property("text").toString() == "555-12"; }))
      << field->property("text").toString().toStdString();
  bed.shoot("Window_OnScreenKeyboard");
  // Its close key puts it away; the field keeps its text.
  ASSERT_TRUE(bed.tap("focusKeyboardClose"));
  ASSERT_TRUE(bed.waitGone("focusKeyboard"));
  ASSERT_TRUE(bed.tap("customItemConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomItemView"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("overviewCard_").size() == 4; }));  // Ava Chen's orders
}

}  // namespace
}  // namespace kelth
