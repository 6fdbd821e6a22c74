// The customer order history against the stand-in: the one fetch, the sorts,
// the rows, the columns, the picked order's preview rows and totals, and the
// complete and repeat roads.

#include <gtest/gtest.h>

#include "core/translations.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "standin/sample_order_lists.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/order_history/order_history_page.h"
#include "ui/pos/order_history/order_history_preview.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {
namespace {

// Builds on the sample order and overwrites the fields the history reads. The order number is the
// id without its first two characters, "h-1" giving "1", so an id needs at least two. Passing
// nullopt as the total removes the field altogether, which is different from a total of zero.
Json historyOrder(const char* id, const char* status, const char* type, const char* created,
                  std::optional<double> total = 10.0) {
  Json o = testing::sampleOrderJson(id, std::string(id).substr(2));
  o["customerID"] = "cu-9";
  o["orderStatus"] = status;
  o["orderType"] = type;
  o["created"] = created;
  if (total) o["totalAmount"] = *total; else o.erase("totalAmount");
  return o;
}

struct HistoryBed {
  HistoryBed() {
    // Ids, statuses and dates deliberately run in different orders: by date it is h-4, h-1, h-3,
    // h-2. A sort that did nothing or used the wrong field would therefore show.
    for (Json o : {historyOrder("h-1", "paid", "delivery", "2027-03-01T10:00:00.000"),
                   historyOrder("h-2", "open", "delivery", "2027-03-03T10:00:00.000"),
                   historyOrder("h-3", "void", "stay", "2027-03-02T10:00:00.000", std::nullopt),
                   historyOrder("h-4", "combined", "catering", "2027-02-27T10:00:00.000")})
      store()[o["id"].get<std::string>()] = o;
  }
  Json& store() { return column.bench.bed().server.store().table("orders"); }
  WindowContext& context() { return column.context(); }
  std::unique_ptr<OrderHistoryPageController> page() {
    OrderHistoryDeps d;
    d.env = column.bench.bed().env();
    d.orders = context().orderServiceProvider();
    d.currentOrder = context().currentOrder();
    d.lookup = &context().orderLookup();
    d.translator = context().translations();
    d.replace = [this](const std::string& route, const QVariant& arg) { replaced.push_back({route, arg}); };
    auto customer = std::make_shared<Customer>();
    // Must equal the customerID that historyOrder writes.
    customer->id = "cu-9";
    customer->fName = "Ava";
    customer->lName = "Chen";
    auto p = std::make_unique<OrderHistoryPageController>(std::move(d), customer);
    p->open();
    // Opening loads in the background, so the page is handed over only after its rows are there.
    EXPECT_TRUE(testing::waitUntil([&] { return p->loaded(); }));
    return p;
  }
  std::vector<std::string> ids(const OrderHistoryPageController& p) {
    std::vector<std::string> out;
    for (const auto& r : p.rows()->rows()) out.push_back(r.id.value_or(""));
    return out;
  }
  std::size_t fetches(const char* id) {
    return column.bench.bed().server.requestsTo("GET", std::string("/api/order/") + id).size();
  }
  void pick(OrderHistoryPageController& p, const char* id) {
    p.pick(id);
    // The preview fills asynchronously, so this waits for the picked id. When that order is
    // already shown it returns at once. The result of the wait is not checked here; a timeout
    // surfaces in the caller's expectations.
    testing::waitUntil([&] { return p.preview()->order() && p.preview()->order()->id == id; });
  }
  testing::ColumnBed column;
  std::vector<std::pair<std::string, QVariant>> replaced;
};

TEST(OrderHistory, FetchesOnceAndSortsByStatusThenByDate) {
  HistoryBed bed;
  auto page = bed.page();
  EXPECT_EQ(bed.column.bench.bed().server.requestsTo("GET", "/api/order/customer").size(), 1u);
  EXPECT_EQ(page->customerName(), "Ava Chen");
  EXPECT_EQ(bed.ids(*page), (std::vector<std::string>{"h-4", "h-1", "h-3", "h-2"}));  // the server's order
  EXPECT_EQ(page->statusSortGlyph(), 62271);
  page->tapStatusSort();
  EXPECT_EQ(bed.ids(*page), (std::vector<std::string>{"h-3", "h-1", "h-2", "h-4"}));  // void, paid, open, combined
  EXPECT_EQ(page->statusSortGlyph(), 62269);
  page->tapStatusSort();
  // The second tap gives the exact reverse of the first.
  EXPECT_EQ(bed.ids(*page), (std::vector<std::string>{"h-4", "h-2", "h-1", "h-3"}));
  EXPECT_EQ(page->statusSortGlyph(), 62270);
  page->tapDateSort();
  // Newest first, from 3 March down to 27 February. Sorting by date also puts the status glyph
  // back to the value it had before its first tap.
  EXPECT_EQ(bed.ids(*page), (std::vector<std::string>{"h-2", "h-3", "h-1", "h-4"}));
  EXPECT_EQ(page->statusSortGlyph(), 62271);
  EXPECT_EQ(page->dateSortGlyph(), 62269);
  // With the tap above this makes three, and the third must land on Desc again; a cycle that
  // passed through an unsorted state at that point would fail here.
  page->tapDateSort();
  page->tapDateSort();
  EXPECT_EQ(page->dateSort(), HistorySort::Desc);
  // Five taps later there is still one request: sorting rearranges the rows already held.
  EXPECT_EQ(bed.column.bench.bed().server.requestsTo("GET", "/api/order/customer").size(), 1u);
}

TEST(OrderHistory, RowsDateSortAndColumns) {
  std::vector<OrderHistory> rows(3);
  rows[0].id = "a";
  rows[1].id = "b";
  rows[1].created = DateTime::fromFields(2027, 3, 1);
  rows[2].id = "c";
  rows[2].created = DateTime::fromFields(2027, 3, 2);
  for (bool descending : {true, false}) {
    // Each direction starts from the same unsorted copy, where the undated row comes first, so it
    // has to be moved to the end both times.
    auto sorted = rows;
    sortHistoryByDate(sorted, descending);
    EXPECT_EQ(sorted.back().id, "a");  // no date: last either way
  }
  EXPECT_EQ(historyColumns(2048, 1), 7);
  EXPECT_EQ(historyColumns(1024, 0.5), 4);  // floor(732 / 175)

  HistoryBed bed;
  auto page = bed.page();
  const auto* model = page->rows();
  const auto& tr = *bed.context().translations();
  // Rows are recognised by id rather than position, so these checks do not depend on the order the
  // server lists them in.
  for (int i = 0; i < model->rowCount(); ++i) {
    const QModelIndex at = model->index(i);
    const std::string id = model->data(at, OrderHistoryList::OrderIdRole).toString().toStdString();
    const QColor color = model->data(at, OrderHistoryList::ColorRole).value<QColor>();
    const QString type = model->data(at, OrderHistoryList::TypeLabelRole).toString();
    if (id == "h-1") {
      EXPECT_EQ(color, QColor(117, 117, 117));
      EXPECT_EQ(type.toStdString(), tr.tr("pos.summaryPage.orderType.delivery"));
      EXPECT_EQ(model->data(at, OrderHistoryList::DateRole).toString(), "03/01/2027");
    }
    if (id == "h-2") EXPECT_EQ(color, QColor(207, 221, 41));
    // This row was stored without a totalAmount; a missing total is shown as zero instead of
    // blank.
    if (id == "h-3") EXPECT_EQ(model->data(at, OrderHistoryList::TotalRole).toString(), "$0.00");
    if (id == "h-4") EXPECT_EQ(type, "Catering");
  }
}

TEST(OrderHistory, APickedRowIsFetchedOnceAndPreviewedLineByLine) {
  HistoryBed bed;
  // A copy is edited and written back before the page opens, so both the list and the later fetch
  // see the changed order.
  Json o = bed.store()["h-1"];
  Json combo = o["seatList"][1]["detailsList"][1];
  // A subtotal of 3.0 over a quantity of 2 is what the row must show as " ($1.50) x2", the price
  // of one.
  combo["comboDetailsList"][1]["subtotalAmount"] = 3.0;
  combo["comboDetailsList"][1]["quantity"] = 2;
  o["seatList"][1]["detailsList"][1] = combo;
  // A line with no item and no quantity; breakLine alone should turn it into a Break row with
  // empty text.
  Json gap = {{"id", "line-gap"}, {"menuItemID", 0}, {"quantity", 0}, {"breakLine", true}};
  o["seatList"][0]["detailsList"].push_back(gap);
  bed.store()["h-1"] = o;
  auto page = bed.page();
  EXPECT_FALSE(page->preview()->hasOrder());
  bed.pick(*page, "h-1");
  // Picking the same row again must reuse the fetched order, hence the single request below.
  bed.pick(*page, "h-1");
  EXPECT_EQ(bed.fetches("h-1"), 1u);

  const auto& rows = page->preview()->rows();
  using K = HistoryPreviewRow::Kind;
  // Seat after seat: the coke, the break line, then the soup's block.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].kind, K::Line);
  EXPECT_EQ(rows[1].kind, K::Break);
  EXPECT_EQ(rows[1].text, "");
  EXPECT_EQ(rows[2].kind, K::Line);
  // Returns a copy of the first row containing the text. A miss records a failure and yields an
  // empty row, so the remaining checks still run.
  auto find = [&](const std::string& part) {
    for (const auto& r : rows)
      if (r.text.find(part) != std::string::npos) return r;
    ADD_FAILURE() << part;
    return HistoryPreviewRow{};
  };
  const auto& tr = *bed.context().translations();
  EXPECT_EQ(find("Soup in a separate bowl").text, tr.tr("pos.orderHistoryPage.note") + ": Soup in a separate bowl");
  // The modifier's special request one level in; a combo part's modifier's
  // request two levels in the part's inset.
  EXPECT_DOUBLE_EQ(find("Beef").indent, 0);
  EXPECT_DOUBLE_EQ(find("Less").indent, 12);
  EXPECT_DOUBLE_EQ(find("Iced Lemon Tea").indent, 10);
  EXPECT_NE(find("Iced Lemon Tea").text.find(" ($1.50) x2"), std::string::npos);
  // 22 in all: the 10 that insets the combo part plus the 12 that sets "Less" in under an ordinary
  // line.
  EXPECT_DOUBLE_EQ(find("Add").indent, 10 + 12);
  const auto discount = find("Happy hour");
  EXPECT_EQ(discount.price, "-$1.80");
  EXPECT_TRUE(discount.red);

  // No service fee, delivery fee, gratuity or tips: subtotal, taxes, total.
  std::vector<std::string> labels;
  for (const auto& t : historyTotalRows(*page->preview()->order(), tr)) labels.push_back(t.label);
  // Two labels exactly: this order produces no tax row either.
  EXPECT_EQ(labels, (std::vector<std::string>{tr.tr("pos.orderHistoryPage.subtotal"), tr.tr("pos.orderHistoryPage.total")}));
  // The label follows the status: h-1 is paid and can be repeated, while h-2 below is still open
  // and can be completed.
  EXPECT_EQ(page->preview()->actionLabel().toStdString(), tr.tr("pos.orderHistoryPage.repeatOrder"));

  bed.pick(*page, "h-2");
  EXPECT_EQ(page->preview()->actionLabel().toStdString(), tr.tr("pos.orderHistoryPage.completeOrder"));
}

TEST(OrderHistory, CompleteTakesTheOrderAsItIsAndRepeatGoesOnlyOn200) {
  HistoryBed bed;
  auto page = bed.page();
  bed.pick(*page, "h-2");
  // Cleared after the pick, so its fetch is not counted and the next check sees only what
  // completing sends, which is nothing.
  bed.column.bench.bed().server.clearRequests();
  testing::runTask(page->completeOrRepeat());
  EXPECT_TRUE(bed.column.bench.bed().server.drivenRequests().empty());
  EXPECT_EQ(bed.context().currentOrder()->value()->id, "h-2");
  ASSERT_EQ(bed.replaced.size(), 1u);
  EXPECT_EQ(bed.replaced[0].first, "/taking-order");
  EXPECT_EQ(bed.replaced[0].second.value<TakingOrderParams>().order->id, "h-2");

  bed.pick(*page, "h-1");
  testing::runTask(page->completeOrRepeat());
  EXPECT_EQ(bed.column.bench.bed().server.requestsTo("GET", "/api/order/reorder/h-1").size(), 1u);
  ASSERT_EQ(bed.replaced.size(), 2u);
  // The repeated order comes from the reorder answer: it has an id of its own and starts open,
  // although h-1 is paid.
  const auto repeated = bed.replaced[1].second.value<TakingOrderParams>().order;
  ASSERT_TRUE(repeated);
  EXPECT_NE(repeated->id, "h-1");
  EXPECT_EQ(repeated->orderStatus, "open");

  // Gone from the server meanwhile: the answer is 500 and the page stays.
  bed.pick(*page, "h-3");
  // Removed after the pick, so the preview still holds the order while the reorder request can no
  // longer find it.
  bed.store().erase("h-3");
  testing::runTask(page->completeOrRepeat());
  EXPECT_EQ(bed.replaced.size(), 2u);
}

}  // namespace
}  // namespace kelth
