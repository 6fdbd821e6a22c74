// The split-check page's views: the even split's count, cards and footer,
// the seat split's guest columns, the small lines both share, and the one
// request each sends.

#include <gtest/gtest.h>

#include "records/order/order_lookup.h"
#include "support/log_capture.h"
#include "ui/pos/split_check/split_preview.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using testing::SplitBed;
using testing::splitLine;
using testing::splitOrder;
using testing::splitSeat;

// Lets a test build a view's controller directly, without the page or its route. use() sets the
// current order in memory only, which is enough for previews; a test that confirms a split needs
// lock(), which also puts the order into the server's store.
struct ViewBed : SplitBed {
  explicit ViewBed(bool script = false) : SplitBed(script) {}
  // The current order set to `order` as the server would answer it.
  void use(const Json& order) { context->currentOrder()->set(fromJson<std::shared_ptr<Order>>(order)); }
  // The dialogs are the scripted ones here whatever the constructor's flag says, since that flag
  // only changes the page's dependencies. The pointers lead into this bed, so a controller built
  // from them must not outlive it.
  SplitViewDeps viewDeps() {
    SplitViewDeps d;
    d.currentOrder = context->currentOrder();
    d.splits = &context->splitOrderService();
    d.lookup = &context->orderLookup();
    d.dialogs = &scripted;
    d.translator = context->translations();
    return d;
  }
  // Expected names come from the same lookup the views are given, so the tests do not depend on
  // the wording in the sample store.
  std::string item(std::int64_t id) const { return context->orderLookup().getItemName(id, 1); }
};

QVariantMap rowAt(const QVariantList& rows, int i) { return rows.value(i).toMap(); }

TEST(SplitEvenly, StartsFromTheGuestCountAndAtLeastTwo) {
  ViewBed t;
  // Pairs of guest count and expected split count: 0 and 1 are raised to 2, while 2 and 4 are
  // kept.
  for (auto [guests, count] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {4, 4}}) {
    SCOPED_TRACE(guests);
    // The guest count is copied into a capture of its own because a structured binding cannot be
    // captured by name before C++20.
    t.use(splitOrder(Json(), [g = guests](Json& o) { o["numOfGuest"] = g; }));
    SplitEvenlyController view(t.viewDeps());
    EXPECT_EQ(view.count(), count);
    EXPECT_TRUE(view.ready());
    EXPECT_EQ(view.cardTitles().size(), count);
    EXPECT_EQ(view.cardTitles().first(), "Check 1");
    EXPECT_EQ(view.cardTitles().last(), QString("Check %1").arg(count));
  }
}

// Uses a line that does not divide evenly, a deleted line, a divider and a line with a variant,
// spread over two seats. The rows run through the seats in order: the 10.00 line, the divider,
// then the soup.
TEST(SplitEvenly, EachCardShowsEveryLiveLinesShare) {
  ViewBed t;
  Json ten = splitLine("l-ten", 1002, 10.0);
  ten["quantity"] = 3;  // still shown as one
  Json gone = splitLine("l-gone", 1003, 7.0);
  gone["deletedBy"] = "Mia";
  Json divider = splitLine("l-break", 0, 0.0);
  divider["breakLine"] = true;
  Json soup = splitLine("l-soup", 1003, 6.0);
  soup["variantID"] = 301;
  soup["variantName"] = "Large";
  t.use(splitOrder(Json::array({splitSeat(0, Json::array({ten, gone})), splitSeat(1, Json::array({divider, soup}))}),
                   [](Json& o) { o["numOfGuest"] = 3; }));
  SplitEvenlyController view(t.viewDeps());
  ASSERT_EQ(view.count(), 3);
  const QVariantList rows = view.rows();
  ASSERT_EQ(rows.size(), 3);  // the deleted line nowhere
  EXPECT_EQ(rowAt(rows, 0).value("quantity"), "1");
  EXPECT_EQ(rowAt(rows, 0).value("name").toString().toStdString(), t.item(1002));
  // 10.00 split three ways is 3.333, shown as $3.33; the soup's 6.00 gives $2.00. The line's
  // quantity of 3 plays no part, as the share is taken from its subtotal.
  EXPECT_EQ(rowAt(rows, 0).value("amount"), "$3.33");
  EXPECT_TRUE(rowAt(rows, 1).value("breakLine").toBool());
  EXPECT_EQ(rowAt(rows, 2).value("name").toString().toStdString(),
            t.item(1003) + " (" + t.context->orderLookup().getVariantName(301, 1) + ")");
  EXPECT_EQ(rowAt(rows, 2).value("amount"), "$2.00");
  // 3.33 + 2.00, each share rounded on its own.
  EXPECT_EQ(view.footer(), "$5.33");
  EXPECT_FALSE(view.paid());

  // The same controller works its cards, rows and footer out again for the new count: 10.00 and
  // 6.00 halved are 5.00 and 3.00, which add up to 8.00.
  view.setCount(2);
  EXPECT_EQ(view.cardTitles().size(), 2);
  EXPECT_EQ(rowAt(view.rows(), 0).value("amount"), "$5.00");
  EXPECT_EQ(view.footer(), "$8.00");
  view.setCount(1);    // outside the picker's numbers
  // A number out of range is dropped, not moved to the nearest limit: the count stays at 2 after
  // 101.
  view.setCount(101);
  EXPECT_EQ(view.count(), 2);

  t.use(splitOrder(Json(), [](Json& o) { o["orderStatus"] = "paid"; }));
  SplitEvenlyController paid(t.viewDeps());
  EXPECT_TRUE(paid.paid());
}

TEST(SplitEvenly, TheCountPickerSetsTheCountAndATapBesideChangesNothing) {
  ViewBed t(true);
  t.use(splitOrder(Json()));
  SplitEvenlyController view(t.viewDeps());
  // The answer has to be queued before pickCount runs, because runTask carries the task through to
  // its end and the dialog is answered on the way.
  t.scripted.answer(QVariant(5));
  testing::runTask(view.pickCount());
  ASSERT_EQ(t.scripted.opened.size(), 1u);
  EXPECT_EQ(t.scripted.opened[0].body, "Pos/order_column/GuestNumberPicker.qml");
  EXPECT_EQ(t.scripted.opened[0].properties.value("title").toString().toStdString(),
            t.context->translations()->tr("splitBy"));
  EXPECT_EQ(view.count(), 5);
  EXPECT_EQ(view.cardTitles().size(), 5);
  // An empty answer stands for the picker closing without a number, and the 5 picked before must
  // survive it.
  t.scripted.answer(std::nullopt);
  testing::runTask(view.pickCount());
  EXPECT_EQ(view.count(), 5);
}

TEST(SplitEvenly, ConfirmLogsAndSendsTheCount) {
  ViewBed t;
  // The order must exist in the server's store for the split to be accepted. lock() also clears
  // the recorded requests, so the single request counted below is the one sent by the confirm.
  t.lock();
  testing::LogCapture log;
  SplitEvenlyController view(t.viewDeps());
  view.setCount(4);
  EXPECT_TRUE(testing::runTask(view.confirmSplitOnClicked()));
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/evenly");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Json::parse(requests[0].body), Json({{"splitCount", 4}}));
  EXPECT_TRUE(log.contains("split evely: 4"));
}

// The seats are given as 2, 0, 1 to show that the columns are sorted. Seat 0 is shared and gets no
// column; its 9.00 is halved between the two guests, so they owe 16.50 + 4.50 = 21.00 and 2.50 +
// 4.50 = 7.00. The deleted 5.00 line sits on a shared and on a guest seat and counts in neither.
TEST(SplitSeat, OneColumnPerGuestSeatWithItsShareOfTheSharedSeat) {
  ViewBed t;
  Json gone = splitLine("l-gone", 1004, 5.0);
  gone["deletedBy"] = "Mia";
  t.use(splitOrder(Json::array({splitSeat(2, Json::array({splitLine("l-b", 1005, 2.5)})),
                                splitSeat(0, Json::array({splitLine("l-shared", 1002, 9.0), gone})),
                                splitSeat(1, Json::array({splitLine("l-a", 1003, 16.5), gone}))})));
  SplitSeatController view(t.viewDeps());
  const QVariantList columns = view.columns();
  ASSERT_EQ(columns.size(), 2);
  const QVariantMap first = columns[0].toMap();
  const QVariantMap second = columns[1].toMap();
  EXPECT_EQ(first.value("heading"), "Guest 1");
  EXPECT_EQ(second.value("heading"), "Guest 2");
  EXPECT_EQ(first.value("seatTitle"), "Seat 1");
  for (const QVariantMap& c : {first, second}) {
    const QVariantList shared = c.value("shared").toList();
    ASSERT_EQ(shared.size(), 1);  // the deleted line nowhere
    EXPECT_EQ(rowAt(shared, 0).value("amount"), "$4.50");
    EXPECT_EQ(rowAt(shared, 0).value("quantity"), "1");
  }
  // Sorted: seat 1's line first, seat 2's second.
  ASSERT_EQ(first.value("own").toList().size(), 1);
  EXPECT_EQ(rowAt(first.value("own").toList(), 0).value("amount"), "$16.50");
  EXPECT_EQ(rowAt(second.value("own").toList(), 0).value("amount"), "$2.50");
  EXPECT_EQ(first.value("subtotal"), "$21.00");
  EXPECT_EQ(second.value("subtotal"), "$7.00");
}

// Seats 2, 5 and 9 become columns 1, 2 and 3, so the title "Seat 2" belongs to seat 5. Seats
// without lines still get a column and carry a share: both 10.00 lines are divided by three, not
// by the number of seats that ordered.
TEST(SplitSeat, ColumnsAreNumberedByPositionAndSharesRoundedOneByOne) {
  ViewBed t;
  const Json order = splitOrder(Json::array({splitSeat(5, Json::array({splitLine("l-c", 1005, 1.0)})),
                                             splitSeat(0, Json::array({splitLine("l-s1", 1002, 10.0),
                                                                       splitLine("l-s2", 1003, 10.0)})),
                                             splitSeat(2, Json::array()), splitSeat(9, Json::array())}));
  const auto parsed = fromJson<std::shared_ptr<Order>>(order);
  const std::vector<SeatColumn> columns = seatSplitColumns(*parsed, t.context->orderLookup());
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].heading, "Guest 1");
  EXPECT_EQ(columns[0].seatTitle, "Seat 1");
  EXPECT_EQ(columns[1].heading, "Guest 2");
  EXPECT_EQ(columns[1].seatTitle, "Seat 2");
  EXPECT_TRUE(columns[0].own.empty());   // seat 2
  EXPECT_EQ(columns[1].own.size(), 1u);  // seat 5
  EXPECT_EQ(columns[0].shared[0].amount, "$3.33");
  // 3.33 twice, not 6.67.
  EXPECT_EQ(columns[0].subtotal, "$6.66");
  EXPECT_EQ(columns[1].subtotal, "$7.66");
}

// Goes through the page instead of a bare controller, so it also shows that the page's confirm
// reaches the view now on show: the seat request is sent and no even split.
TEST(SplitSeat, ConfirmSendsTheSeatSplitWithoutABody) {
  SplitBed t;
  t.lock();
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  // Works only because the default order has three seat entries; with fewer the tab is not offered
  // and the even split would stay selected.
  page->tabHeader("seat");
  page->confirmSplitOnClicked();
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_TRUE(t.outcome->split);
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/seat");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].body.empty());
  EXPECT_EQ(t.splitRequests("evenly"), 0u);
}

// The small lines come in a fixed order: special requests, then modifiers, then combo items. An
// amount is shown only when it is not zero, and a quantity only above one, so "x2" appears but
// never "x1".
TEST(SplitPreview, SmallLinesOfRequestsModifiersAndComboItems) {
  ViewBed t;
  const OrderLookup& names = t.context->orderLookup();
  Json line = splitLine("l-1", 1003, 16.5);
  line["specialRequestList"] = Json::array({{{"id", "r1"}, {"prefix", "No"}, {"requestID", 232}, {"quantity", 1}},
                                            {{"id", "r2"}, {"prefix", "Add"}, {"requestID", 231}, {"quantity", 2},
                                             {"totalAmount", 1.5}}});
  line["modifierList"] = Json::array({{{"id", "m1"}, {"modifierItemID", 212}, {"quantity", 1}, {"totalAmount", 0.0}},
                                      {{"id", "m2"}, {"modifierItemID", 222}, {"quantity", 3}, {"totalAmount", 3.0}}});
  // The second combo item has a price of 0.50 and a total of 1.00 for two; the expected line shows
  // the total, so the two values differ on purpose.
  line["comboDetailsList"] = Json::array({{{"id", "c1"}, {"menuItemID", 1004}, {"quantity", 1}, {"price", 0.0}},
                                          {{"id", "c2"}, {"menuItemID", 1006}, {"quantity", 2}, {"price", 0.5},
                                           {"totalAmount", 1.0}}});
  const auto parsed = fromJson<std::shared_ptr<OrderDetail>>(line);
  const std::vector<std::string> lines = splitOptionLines(*parsed, names, 1);
  // A request's name is looked up by its requestID among the modifier names, with its prefix in
  // front.
  const std::vector<std::string> expected = {
      "No " + names.getModifierName(232, 1),
      "Add " + names.getModifierName(231, 1) + " ($1.50) x2",
      names.getModifierName(212, 1),
      names.getModifierName(222, 1) + " ($3.00) x3",
      names.getItemName(1004, 1),
      names.getItemName(1006, 1) + " ($1.00) x2",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kelth
