// The payment page as the staff POS opens it on "/payment": the route makes
// its controller on the window's payment state; it loads the locked order
// from the stand-in and its order panel follows every reload of the state.

#include <gtest/gtest.h>

#include "app/window_context.h"
#include "core/constants/order_constants.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using standin::StandinReply;

// Starts a test signed in with "/main" on the navigator, so that "/payment" is pushed on top of
// it. Tests call lockOrder before push, because the page loads the order this terminal holds.
struct PaymentRouteBed : testing::ShellBed {
  PaymentRouteBed() {
    loadStore();
    signIn("2222");
    make();
    nav().push("/main");
  }
  // The sample order, changed by `edit`, locked by this terminal as its
  // current order.
  void lockOrder(const std::function<void(Json&)>& edit = {}) {
    Json order = testing::sampleOrderJson("order-900", "900");
    order["sequenceNumber"] = 1;
    order["createdTimeForDisplay"] = order["created"];  // the group's rows need it
    // The default edit is an empty std::function, and calling that would throw. The edit runs
    // after the two fields above are set, so a test can override them as well.
    if (edit) edit(order);
    bed.server.store().table("orders")["order-900"] = order;
    // The order must be in the store before it is fetched here. A failed assertion leaves this
    // helper but not the test that called it, so the test would run on to its own checks.
    ASSERT_TRUE(testing::waitFor(context->orderServiceProvider()->getOrderById("order-900")));
    // Forgets the requests made while locking, so that the request counts in the tests start with
    // those of the page.
    bed.server.clearRequests();
  }
  Json& stored() { return bed.server.store().table("orders")["order-900"]; }
  // "/payment" pushed and its page built.
  PaymentPageController* push() {
    // Null stands for a refused route, so callers assert the pointer before using it.
    if (!nav().push("/payment")) return nullptr;
    PaymentPageController* page = nav().top<PaymentPageController>();
    // No QML is built in these tests, so the load that the page's QML would start is started by
    // hand.
    if (page) page->open();
    return page;
  }
  PaymentPageController* pushLoaded() {
    PaymentPageController* page = push();
    // The result of the wait is dropped: a page that is still loading is returned like a loaded
    // one, and callers check loading() where it matters.
    if (page) settleUntil([&] { return !page->loading(); });
    return page;
  }
  std::string typeText(const char* type, bool dineIn) {
    // Goes through the window's own translations, so the expected text follows the current
    // language rather than a fixed string.
    return OrderConstants::translateOrderType(type, dineIn, *context->translations());
  }
  PaymentNotifier& notifier() { return *context->paymentNotifierProvider(); }
};

TEST(PaymentPage, ShowsTheIndicatorThenTheHeaderLinesAndTotalsOfTheLockedOrder) {
  PaymentRouteBed t;
  t.lockOrder([](Json& o) {
    o["customerName"] = "Ada Moss";
    o["numOfGuest"] = 3;
  });
  PaymentPageController* page = t.push();
  ASSERT_NE(page, nullptr);
  // push() returns without waiting for the reply, so this first state can still be seen; settling
  // earlier would lose it.
  EXPECT_TRUE(page->loading());  // until the reply comes
  EXPECT_TRUE(page->orderNumberText().isEmpty());
  ASSERT_TRUE(t.settleUntil([&] { return !page->loading(); }));

  // The flag is true because the sample order sits at a table, T4.
  EXPECT_EQ(page->orderTypeText().toStdString(), t.typeText("stay", true));
  EXPECT_EQ(page->customerName(), "Ada Moss");
  EXPECT_EQ(page->orderNumberText(), "#900");
  EXPECT_TRUE(page->hasTable());
  EXPECT_EQ(page->tableText(), "Table: T4");
  EXPECT_EQ(page->guestsText(), "Guests: 3");
  EXPECT_GT(page->lines()->count(), 0);
  // No order note and no sent marks on this page.
  for (const PreviewRow& row : page->lines()->rows()) {
    EXPECT_NE(row.kind, PreviewRow::Kind::OrderNote);
    EXPECT_FALSE(row.sent) << row.text;
  }
  // The kinds are collected first so that the checks ask for presence alone; the order and number
  // of the total rows may change without failing here.
  std::vector<std::string> kinds;
  for (const PaymentRow& row : page->totals()->rows()) kinds.push_back(row.kind);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "total"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "balance"), kinds.end());
  // One order: no split strip.
  EXPECT_FALSE(page->showSplitStrip());
  EXPECT_EQ(page->checks().size(), 1);
  // An order that is not split still counts as one check, and that check is the current one.
  EXPECT_EQ(page->currentCheck().toMap().value("id").toString(), "order-900");
  // One request in total shows that opening the page loads the order once. The count relies on
  // lockOrder having cleared its own requests.
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order").size(), 1u);
}

// The `table` flag gives the expected result three times: for hasTable, for the dine-in form of
// the order type, and for whether the table and guest texts are filled.
TEST(PaymentPage, HeaderWithoutTableOrCustomer) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    bool table;
    QString customer;
  };
  // A missing table name and an empty one must look the same on the page. The two customer cases
  // leave the sample's table in place, hence true.
  const std::vector<Case> cases = {
      {"no table", [](Json& o) { o.erase("tableName"); }, false, ""},
      {"empty table", [](Json& o) { o["tableName"] = ""; }, false, ""},
      {"empty customer", [](Json& o) { o["customerName"] = ""; }, true, ""},
      {"a customer", [](Json& o) { o["customerName"] = "Li Wei"; }, true, "Li Wei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps one case's edit and locked order out of the next.
    PaymentRouteBed t;
    t.lockOrder(c.edit);
    PaymentPageController* page = t.pushLoaded();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->loading());
    EXPECT_EQ(page->hasTable(), c.table);
    EXPECT_EQ(page->orderTypeText().toStdString(), t.typeText("stay", c.table));
    EXPECT_EQ(page->customerName(), c.customer);
    EXPECT_EQ(page->orderNumberText(), "#900");
    EXPECT_EQ(page->tableText().isEmpty(), !c.table);
    // The guests text goes away with the table even though the edits touch the table name alone;
    // the customer cases show that the sample has a guests text otherwise.
    EXPECT_EQ(page->guestsText().isEmpty(), !c.table);
  }
}

TEST(PaymentPage, ACheckOfASplitGroupShowsItsGroupNumberAndTheStrip) {
  PaymentRouteBed t;
  t.lockOrder();
  // The split is made before the page is pushed, so the page's first load already brings the
  // group. With two checks the number gains the check's position, "#900 - 1", and the strip shows.
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(2)));
  PaymentPageController* page = t.pushLoaded();
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->loading());
  EXPECT_EQ(page->orderNumberText(), "#900 - 1");
  EXPECT_TRUE(page->showSplitStrip());
  EXPECT_EQ(page->checks().size(), 2);
}

TEST(PaymentPage, AReloadOfThePaymentStateRedrawsThePanel) {
  PaymentRouteBed t;
  t.lockOrder();
  PaymentPageController* page = t.pushLoaded();
  ASSERT_NE(page, nullptr);
  const int linesBefore = page->lines()->count();
  int redraws = 0;
  // Connected after the first load, so the counter leaves out that load's signals and counts those
  // of the reloads.
  QObject::connect(page, &PaymentPageController::paymentsChanged, [&] { ++redraws; });

  Json& order = t.stored();
  order["customerName"] = "Ada Moss";
  // Null is a third way to have no table, besides the missing and empty names tested above; the
  // order type text must change with it.
  order["tableName"] = nullptr;
  // Empties the seat's details but keeps the seat itself, so the drop in the line count comes from
  // the removed details.
  order["seatList"][0]["detailsList"].clear();  // the coke's seat emptied
  // The reload goes through the notifier and not through the page, which is what shows that the
  // page listens to the shared state.
  ASSERT_TRUE(testing::waitFor(t.notifier().reloadOrder()));

  // At least one, since a single reload may signal more than once.
  EXPECT_GE(redraws, 1);
  EXPECT_EQ(page->customerName(), "Ada Moss");
  EXPECT_FALSE(page->hasTable());
  EXPECT_EQ(page->orderTypeText().toStdString(), t.typeText("stay", false));
  EXPECT_LT(page->lines()->count(), linesBefore);

  // The same from a switch of the state's check alone.
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(2)));
  // Splitting changes the orders at the service; the page is checked after the notifier has
  // reloaded them.
  ASSERT_TRUE(testing::waitFor(t.notifier().reloadOrder()));
  EXPECT_TRUE(page->showSplitStrip());
  EXPECT_EQ(page->orderNumberText(), "#900 - 1");
}

TEST(PaymentPage, AFailedOrEmptyLoadKeepsTheIndicatorAndSendsNothingMore) {
  struct Case {
    const char* name;
    StandinReply reply;
  };
  const std::vector<Case> cases = {
      {"refused", StandinReply::text("order locked elsewhere", 500)},
      {"not found", StandinReply::text("no current order", 404)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentRouteBed t;
    t.lockOrder();
    // Set after lockOrder, because that helper's own fetch has to succeed; the prepared reply then
    // meets the page's load.
    t.bed.server.replyWith("GET", "/api/order", c.reply);
    PaymentPageController* page = t.push();
    ASSERT_NE(page, nullptr);
    // The result is not checked here, since the alert count below fails if no alert came.
    t.settleUntil([&] { return t.context->dialogs().alertCount() > 0; });
    // Waits on after the first alert so that a retry or a second alert would have time to appear
    // and fail the checks below.
    t.settle(std::chrono::milliseconds(200));
    EXPECT_TRUE(page->loading());
    EXPECT_TRUE(page->orderNumberText().isEmpty());
    EXPECT_EQ(page->lines()->count(), 0);
    EXPECT_EQ(t.context->dialogs().alertCount(), 1);  // the interceptor's, once
    std::vector<std::string> sent;
    for (const auto& r : t.bed.server.drivenRequests()) sent.push_back(r.method + " " + r.path);
    // Compares the whole list, so an extra request to another path fails just as a repeated load
    // does.
    EXPECT_EQ(sent, (std::vector<std::string>{"GET /api/order"}));
    // A second build of the page's QML does not load again.
    page->open();
    // Lets a request started by the second open() reach the server before the count is taken. The
    // first load failed, yet the count must stay at one.
    t.settle();
    EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order").size(), 1u);
  }
}

}  // namespace
}  // namespace kelth
