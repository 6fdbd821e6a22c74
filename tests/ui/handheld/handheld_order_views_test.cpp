// The handheld's order line list and menu browser against the stand-in with
// the sample store: the header, seat bars and rows, the selection rules,
// the quantity dialog, the scroll after an add, the browser's filters and
// pages, and each item road (options, combo sheet, open item, one unit).

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "records/catalog/combo_section.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/handheld/menu_detail_view.h"
#include "ui/handheld/order_detail_view.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_order_views_tests {
namespace {

using testing::HandheldBed;
using namespace kelth::handheld;
using Lines = std::vector<std::shared_ptr<OrderDetail>>;

// Builds a line of quantity 1 in menu 11. The default status "new" makes it an unsent line; pass
// "sent" for one that multi-select must refuse.
std::shared_ptr<OrderDetail> line(const char* id, std::int64_t item, const char* status = "new") {
  auto l = std::make_shared<OrderDetail>();
  l->id = id;
  l->menuID = 11;
  l->menuItemID = item;
  l->quantity = 1;
  l->sendStatus = status;
  return l;
}

// Seat number 0 stands for the shared seat, which the list labels "Share"; higher numbers get
// labels such as "Seat 2".
std::shared_ptr<OrderSeat> seat(std::int64_t number, Lines lines) {
  auto s = std::make_shared<OrderSeat>();
  s->seat = number;
  s->detailsList = std::move(lines);
  return s;
}

std::shared_ptr<Order> orderOf(std::vector<std::shared_ptr<OrderSeat>> seats) {
  auto o = std::make_shared<Order>();
  o->id = "o-1";
  o->orderNumber = "0042";
  o->seatList = std::move(seats);
  return o;
}

// A bed with the store loaded, a member signed in and the shell made.
struct Views {
  // The store and the sign-in come before make(), so the shell starts with a loaded menu and a
  // member present.
  Views() {
    bed.loadStore();
    bed.signIn("1111");
    bed.make();
  }
  HandheldShell& shell() { return *bed.shell; }
  Holders& h() { return bed.holders(); }
  // Puts an order straight into the current order without a request to the server. Tests that must
  // see a request recorded use createOrder() and the services instead.
  void show(std::shared_ptr<Order> order) { bed.context->currentOrder()->set(std::move(order)); }
  // Creates the order through the service and gives its id, or an empty string when that fails,
  // which is why callers assert that the result is not empty.
  std::string createOrder() {
    CreateOrderRequest r;
    r.orderType = "stay";
    const auto order = testing::runTask(bed.context->orderServiceProvider()->createOrder(r));
    return order ? order->id : std::string();
  }
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t item) {
    for (const auto& p : bed.context->storeData()->menuTables()->menuBookItems)
      if (p && p->menuId == 11 && p->menuItemId == item) return p;
    return nullptr;
  }
  // A catalog item changed for one test (the tables share the records).
  MenuItem& item(std::int64_t id) { return const_cast<MenuItem&>(*placed(id)->menuItem); }
  // Picks the recorded requests whose path matches exactly, whatever their method, and keeps their
  // order, so back() is the latest one. Call it again after further requests to see them.
  std::vector<const standin::RecordedRequest*> posts(const char* path) {
    std::vector<const standin::RecordedRequest*> out;
    for (const auto& r : bed.bed.server.requests())
      if (r.path == path) out.push_back(&r);
    return out;
  }
  std::string topBody() { return bed.topDialog().toStdString(); }
  // Answers the topmost dialog and lets the waiting code run on. An invalid QVariant plays the
  // part of a dismissal.
  void answerTop(const QVariant& value) {
    bed.dialogs().answer(bed.dialogs().topId(), value);
    bed.settle();
  }
  HandheldBed bed;
};

// Finds the n-th row of a kind, counting from 0, or -1 when there are too few. Because of the
// short circuit, n goes down on matching rows alone: with n = 1 and the kinds seat, line, seat,
// the answer is row 2. Seat bars and lines share one row numbering, so taps take such a row and
// not a seat number.
int rowOf(const OrderDetailViewController& v, const char* kind, int n = 0) {
  for (int r = 0; r < v.rowCount(); ++r)
    if (v.data(v.index(r), OrderDetailViewController::KindRole).toString() == kind && n-- == 0) return r;
  return -1;
}

std::vector<std::string> selectedIds(Holders& h) {
  std::vector<std::string> ids;
  for (const auto& l : h.selectedOrderDetails.value()) ids.push_back(l->id.value_or(""));
  return ids;
}

TEST(HandheldOrderHeader, NumberTableGuestsAndServer) {
  // This translator marks its output with a bar, so the expected texts show which parts went
  // through translation and which were added as they are.
  const auto tr = [](const char* key) { return std::string(key) + "|"; };
  Order o;
  OrderHeaderTexts t = orderHeaderTexts(o, tr);
  // An order without a number still shows one, as four zeros, while an empty table leaves the bare
  // label.
  EXPECT_EQ(t.number, "orderNum|: 0000");
  EXPECT_EQ(t.table, "table|");
  o.orderNumber = "0042";
  o.tableName = "5";
  o.combinedFromTables = "12 14";
  o.numOfGuest = 4;
  o.serverName = "Ann";
  t = orderHeaderTexts(o, tr);
  EXPECT_EQ(t.number, "orderNum|: 0042");
  // The combined tables follow the order's own table without a separator, and their space becomes
  // a plus: "5" and "12 14" give "512+14".
  EXPECT_EQ(t.table, "table|512+14");
  EXPECT_EQ(t.guests, "guest| 4");
  EXPECT_EQ(t.server, "server| Ann");
  // A check of a split group shows its parent and place in the group.
  o.orderGroupID = "g-1";
  o.orderGroupParent = "0042";
  o.orderGroupSequenceNumber = 2;
  EXPECT_EQ(orderHeaderTexts(o, tr).number, "orderNum|: 0042 - 2");
}

TEST(HandheldOrderHeader, AmountAndQuantityEndings) {
  struct Case {
    double amount;
    std::int64_t quantity;
    const char* ending;
  };
  // The amount shows when it is above zero and the quantity when it is above one, in that order.
  // So 2 and 3 give " ($2.00) x3", while -1 and 0 give nothing.
  for (const Case& c : {Case{0, 1, ""}, Case{1.5, 1, " ($1.50)"}, Case{0, 2, " x2"}, Case{2, 3, " ($2.00) x3"},
                        Case{-1, 0, ""}})
    EXPECT_EQ(amountAndQuantityEnding(c.amount, c.quantity), c.ending) << c.amount << " " << c.quantity;
}

TEST(HandheldOrderDetailView, SeatBarsOnlyWithTwoSeatsAndTheChosenOneHighlighted) {
  Views t;
  // The view is made before there is an order, so the checks below also prove that its rows follow
  // a change of the current order.
  OrderDetailViewController view(t.shell(), true);
  t.show(orderOf({seat(1, {line("a", 1001)})}));
  EXPECT_EQ(rowOf(view, "seat"), -1);
  EXPECT_EQ(view.rowCount(), 1);

  // Three seats bring the bars back, and seat 2 gets one although it has no lines.
  t.show(orderOf({seat(0, {line("a", 1001)}), seat(1, {line("b", 1002)}), seat(2, {})}));
  std::vector<QString> labels;
  for (int n = 0; n < 3; ++n) labels.push_back(view.data(view.index(rowOf(view, "seat", n)), OrderDetailViewController::LabelRole).toString());
  EXPECT_EQ(labels, (std::vector<QString>{"Share", "Seat 1", "Seat 2"}));
  EXPECT_TRUE(view.data(view.index(rowOf(view, "seat", 0)), OrderDetailViewController::SharedRole).toBool());
  // No seat has been chosen yet, so the seat number is still 0 and the shared bar is the
  // highlighted one.
  EXPECT_TRUE(view.data(view.index(rowOf(view, "seat", 0)), OrderDetailViewController::HighlightedRole).toBool());

  view.tapSeat(rowOf(view, "seat", 2));
  EXPECT_EQ(t.h().seatNumber.value(), 2);
  EXPECT_FALSE(view.data(view.index(rowOf(view, "seat", 0)), OrderDetailViewController::HighlightedRole).toBool());
  EXPECT_TRUE(view.data(view.index(rowOf(view, "seat", 2)), OrderDetailViewController::HighlightedRole).toBool());

  // The preview's bars choose nothing.
  OrderDetailViewController preview(t.shell(), false);
  // The preview shares the seat number with the editable view. Its tap on "Seat 1" must leave the
  // 2 that was chosen above.
  preview.tapSeat(rowOf(preview, "seat", 1));
  EXPECT_EQ(t.h().seatNumber.value(), 2);
}

TEST(HandheldOrderDetailView, LinesWithoutDeletedOnesBreakLinesAndDescriptionRows) {
  Views t;
  const OrderLookup& names = t.bed.context->orderLookup();
  // One line carries every sort of description the test covers, so the expected list below fixes
  // both the text of the rows and their order.
  auto full = line("a", 1003);
  full->variantID = 311;
  full->variantName = "Large";
  full->orderType = "to go";
  full->note = "no onion";
  full->subtotalAmount = 14.5;
  OrderModifierDetail m;
  m.modifierItemID = 5001;
  m.totalAmount = 1.5;
  m.quantity = 2;
  full->modifierList = {m};
  OrderSpecialRequest r;
  r.prefix = "ADD";
  // The request uses the same id as the modifier above, so its row is the translated prefix
  // followed by that modifier's name. It has no amount and a quantity of 1, so nothing is
  // appended.
  r.requestID = 5001;
  r.quantity = 1;
  full->specialRequestList = {r};
  OrderComboDetail combo;
  combo.menuItemID = 1005;
  combo.quantity = 1;
  full->comboDetailsList = {combo};
  OrderDiscount d;
  d.name = "Staff";
  d.amount = 2;
  full->discountList = {d};
  OrderPromotionDetail p;
  p.name = "Happy";
  p.amount = 1;
  full->promotionList = {p};
  // The deleted line gets no row, while the break line keeps one of its own kind. Three lines in
  // the order therefore make two rows.
  auto gone = line("x", 1001);
  gone->deletedBy = "Ann";
  auto rule = line("r", 1001);
  rule->breakLine = true;
  t.show(orderOf({seat(1, {full, gone, rule})}));

  OrderDetailViewController view(t.shell(), true);
  ASSERT_EQ(view.rowCount(), 2);
  EXPECT_EQ(view.data(view.index(0), OrderDetailViewController::KindRole), "line");
  EXPECT_EQ(view.data(view.index(1), OrderDetailViewController::KindRole), "break");
  EXPECT_EQ(view.data(view.index(0), OrderDetailViewController::AmountRole).toString(), "$14.50");
  std::vector<std::string> rows;
  std::vector<bool> bold, red;
  for (const QVariant& row : view.data(view.index(0), OrderDetailViewController::DescriptionRole).toList()) {
    rows.push_back(row.toMap().value("text").toString().toStdString());
    bold.push_back(row.toMap().value("bold").toBool());
    red.push_back(row.toMap().value("red").toBool());
  }
  const std::string modifier = names.getModifierName(5001, 1);
  // The order is item with variant, order type, note, modifiers, special requests, combo parts,
  // discounts, promotions. Names come from the same lookup the view uses, so a change to the
  // sample names does not break the test.
  const std::vector<std::string> expected = {
      names.getItemName(1003, 1) + " (" + names.getVariantName(311, 1) + ")",
      "To Go",
      "Note: no onion",
      modifier + " ($1.50) x2",
      names.getPrefixName("ADD", 1) + " " + modifier,
      names.getItemName(1005, 1),
      "Staff: -$2.00",
      "Happy: -$1.00"};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(bold, (std::vector<bool>{true, false, false, false, false, false, false, false}));
  // The two rows that take money off are the red ones; the bold list above marks just the item's
  // own row.
  EXPECT_EQ(red, (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

TEST(HandheldOrderDetailView, SingleSelectTogglesOneLineAndClosesTheOptions) {
  Views t;
  std::vector<bool> options;
  // The callback records each request to show or hide the options, so the test can check the taps
  // that closed them as well as the one that opened them.
  OrderDetailViewController view(t.shell(), true, [&](bool on) { options.push_back(on); });
  t.show(orderOf({seat(1, {line("a", 1001), line("b", 1012)})}));
  view.tapLine(0);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(view.data(view.index(0), OrderDetailViewController::SelectedRole).toBool());
  EXPECT_EQ(t.h().selectedMenuItem.value()->menuItemId, 1001);
  // In single selection a tap on another line replaces the selection, and a second tap on the same
  // line empties it. That second tap also reports false, although the item does have modifier
  // groups.
  view.tapLine(1);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"b"}));
  view.tapLine(1);
  EXPECT_TRUE(selectedIds(t.h()).empty());
  // Spring rolls have no modifier groups, the hot pot set has two.
  EXPECT_EQ(options, (std::vector<bool>{false, true, false}));
}

TEST(HandheldOrderDetailView, MultiSelectTakesUnsentLinesOnlyAndNeverOpensOptions) {
  Views t;
  std::vector<bool> options;
  OrderDetailViewController view(t.shell(), true, [&](bool on) { options.push_back(on); });
  // The hot pot set is among the lines because it would open the options in single selection. The
  // last line has been sent already and must stay out of the selection.
  t.show(orderOf({seat(1, {line("a", 1001), line("b", 1012), line("c", 1002), line("s", 1004, "sent")})}));
  t.h().isMultiSelect.set(true);
  for (int r = 0; r < 4; ++r) view.tapLine(r);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(view.data(view.index(3), OrderDetailViewController::SentRole).toBool());
  EXPECT_FALSE(view.data(view.index(3), OrderDetailViewController::SelectedRole).toBool());
  // Each of the four taps reports false, the refused one on the sent line included, so options
  // left open from before would close in this mode too.
  EXPECT_EQ(options, (std::vector<bool>(4, false)));
  view.tapLine(1);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"a", "c"}));
}

TEST(HandheldOrderDetailView, ComboLinesHandUpTheirSectionsAndLinesOffTheMenuIgnoreTheTap) {
  Views t;
  std::vector<bool> options;
  std::vector<std::size_t> combos;
  // The second callback receives the combo's sections. It is told of an empty list when a line
  // without sections is tapped, which lets the receiver drop the previous combo's sections.
  OrderDetailViewController view(t.shell(), true, [&](bool on) { options.push_back(on); },
                                 [&](auto sections) { combos.push_back(sections.size()); });
  auto offMenu = line("z", 9999);
  t.show(orderOf({seat(1, {line("k", 1007), line("v", 1006), offMenu})}));
  view.tapLine(0);
  EXPECT_EQ(combos, (std::vector<std::size_t>{2}));
  // Variant groups alone do not open the options from a line.
  view.tapLine(1);
  EXPECT_EQ(options, (std::vector<bool>{false, false}));
  // The combo line handed up 2 sections, and the tap on the next line handed up 0.
  EXPECT_EQ(combos, (std::vector<std::size_t>{2, 0}));
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"v"}));
  // Raised first so the test can tell an ignored tap from a handled one, since a normal line tap
  // lowers this flag. Item 9999 is not on the menu, so selection, menu item, flag and callbacks
  // all stay as they were.
  t.h().isAddingItem.set(true);
  view.tapLine(2);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"v"}));
  EXPECT_EQ(t.h().selectedMenuItem.value()->menuItemId, 1006);
  EXPECT_TRUE(t.h().isAddingItem.value());
  EXPECT_EQ(options.size(), 2u);
}

TEST(HandheldOrderDetailView, ReadOnlyReactsToBreakLinesOnly) {
  Views t;
  auto rule = line("r", 1001);
  rule->breakLine = true;
  t.show(orderOf({seat(1, {line("a", 1001), rule})}));
  OrderDetailViewController preview(t.shell(), false);
  // A preview ignores taps on an ordinary line and on its quantity. The settle below gives a
  // dialog time to appear, so a count of zero alerts means something.
  preview.tapLine(0);
  preview.tapQuantity(0);
  t.bed.settle();
  EXPECT_TRUE(selectedIds(t.h()).empty());
  EXPECT_EQ(t.bed.dialogs().alertCount(), 0);
  // The break line is the exception: it can be selected even in a read-only list.
  preview.tapLine(1);
  EXPECT_EQ(selectedIds(t.h()), (std::vector<std::string>{"r"}));
}

TEST(HandheldOrderDetailView, QuantityDialogSetsTheWholePartAndAtLeastOne) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  ASSERT_TRUE(testing::runTask(t.bed.context->orderServiceProvider()->addItem(t.placed(1001))));
  OrderDetailViewController view(t.shell(), true);
  const int row = rowOf(view, "line");
  ASSERT_GE(row, 0);
  struct Case {
    QVariant typed;
    const char* sent;  // none: nothing sent
  };
  // Each answer changes the quantity, so its reply is seen before the next tap.
  for (const Case& c : {Case{3.0, "3"}, Case{0.0, "1"}, Case{2.7, "2"}, Case{QVariant(), nullptr}}) {
    SCOPED_TRACE(c.typed.toString().toStdString());
    // The requests pile up over the rounds, so each round compares with the count at its start.
    const std::size_t before = t.posts("/api/details/quantity").size();
    view.tapQuantity(row);
    t.bed.settle();
    ASSERT_EQ(t.topBody(), "qrc:/Kelth/Handheld/QuantityDialog.qml");
    // A second tap while it is open opens nothing more.
    view.tapQuantity(row);
    t.bed.settle();
    EXPECT_EQ(t.bed.dialogs().alertCount(), 1);
    t.answerTop(c.typed);
    // With nothing to send the condition holds at once; otherwise the wait ends when the new
    // request has been recorded.
    t.bed.settleUntil([&] { return !c.sent || t.posts("/api/details/quantity").size() > before; });
    const auto sent = t.posts("/api/details/quantity");
    if (!c.sent) {
      EXPECT_EQ(sent.size(), before);
      continue;
    }
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back()->queryValue("quantity"), c.sent);
    // The request is recorded before its reply reaches the list. Waiting for the row to show the
    // new quantity keeps the next round from starting on the old order.
    t.bed.settleUntil([&] { return view.data(view.index(row), OrderDetailViewController::QuantityRole).toString() == c.sent; });
    EXPECT_EQ(view.data(view.index(row), OrderDetailViewController::QuantityRole).toString(), c.sent);
  }
}

TEST(HandheldOrderDetailView, ChosenSeatTakesTheNextAddAndTheListFollowsAddsUntilATap) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  OrderService& orders = *t.bed.context->orderServiceProvider();
  OrderDetailViewController view(t.shell(), true);
  MenuDetailViewController menu(t.shell());
  QSignalSpy follow(&view, &OrderDetailViewController::scrollToEnd);
  ASSERT_TRUE(testing::runTask(orders.addItem(t.placed(1001))));
  t.h().seatNumber.set(2);
  ASSERT_TRUE(testing::runTask(orders.addItem(t.placed(1002))));
  // Back to the shared seat, so that the tap on the seat bar below, and not this earlier setting,
  // is what sends the next item to seat 2.
  t.h().seatNumber.set(0);
  ASSERT_GE(rowOf(view, "seat", 2), 0);
  // How many signals an add gives is left open; the test asks just that the list was told to
  // follow.
  EXPECT_GT(follow.count(), 0);

  view.tapSeat(rowOf(view, "seat", 2));
  ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(1005))));
  const auto adds = t.posts("/v2/details");
  ASSERT_EQ(adds.size(), 3u);
  // The fallback of -1 makes a request without a seat fail the check instead of passing by chance.
  EXPECT_EQ(Json::parse(adds.back()->body).value("seat", -1), 2);
  // The new line is the selected one, in seat 2.
  ASSERT_EQ(t.h().selectedOrderDetails.value().size(), 1u);
  EXPECT_EQ(t.h().selectedOrderDetails.value().front()->menuItemID, 1005);

  follow.clear();
  view.tapLine(rowOf(view, "line", 0));
  EXPECT_FALSE(t.h().isAddingItem.value());
  // Cleared again after the tap, so the count below covers the seat change alone. With the adding
  // flag lowered, that change must not scroll the list.
  follow.clear();
  t.h().seatNumber.set(1);
  EXPECT_EQ(follow.count(), 0);
}

// The menu browser.

std::shared_ptr<Menu> menuOf(std::int64_t id, bool active, bool visible, std::optional<bool> scheduled = std::nullopt) {
  auto m = std::make_shared<Menu>();
  m->id = id;
  m->active = active;
  m->localVisible = visible;
  m->isUsingSchedule = scheduled;
  // Each menu gets the same Saturday schedule from 06:00 to 10:30, even the unscheduled ones. The
  // isUsingSchedule flag alone then decides whether the hours count, and an absent flag means they
  // do not.
  MenuSchedule s;
  s.dayOfWeek = "saturday";
  TimePeriod morning;
  morning.startTime = "06:00";
  morning.endTime = "10:30";
  s.timePeriods = std::vector<TimePeriod>{morning};
  m->schedules = {s};
  return m;
}

TEST(HandheldMenuBrowser, MenusByActiveVisibleAndScheduleWithoutCategoriesNeeded) {
  // Menu 2 is inactive and menu 3 is hidden, so neither is ever expected. Menu 4 is the one that
  // obeys its schedule, and menu 5 has the flag explicitly off.
  const std::vector<std::shared_ptr<const Menu>> menus = {menuOf(1, true, true), menuOf(2, false, true),
                                                          menuOf(3, true, false), menuOf(4, true, true, true),
                                                          menuOf(5, true, true, false)};
  auto ids = [&](const DateTime& now) {
    std::vector<std::int64_t> out;
    for (const auto& m : browserMenus(menus, now)) out.push_back(*m->id);
    return out;
  };
  // 14 March 2026 is a Saturday.
  EXPECT_EQ(ids(DateTime::fromFields(2026, 3, 14, 8, 0)), (std::vector<std::int64_t>{1, 4, 5}));
  // At 18:05 menu 4 is past its 10:30 end, and on Sunday at 08:00 the hour fits but the day does
  // not. It drops out both times.
  EXPECT_EQ(ids(DateTime::fromFields(2026, 3, 14, 18, 5)), (std::vector<std::int64_t>{1, 5}));
  EXPECT_EQ(ids(DateTime::fromFields(2026, 3, 15, 8, 0)), (std::vector<std::int64_t>{1, 5}));
}

TEST(HandheldMenuBrowser, ScheduledMenuListedOnlyOnScheduleAndTheListsKeptWhileItLives) {
  Views t;
  // The clock is set before the browser is made because the menus are filtered at that moment.
  // Moving it later leaves the existing browser's two menus alone, and a new browser at 08:00 gets
  // three.
  t.bed.now = QDateTime(QDate(2026, 3, 14), QTime(18, 5));
  MenuDetailViewController evening(t.shell());
  EXPECT_EQ(evening.menus().size(), 2);
  EXPECT_TRUE(evening.showDivider());
  t.bed.now = QDateTime(QDate(2026, 3, 14), QTime(8, 0));
  EXPECT_EQ(evening.menus().size(), 2);
  MenuDetailViewController morning(t.shell());
  ASSERT_EQ(morning.menus().size(), 3);
  EXPECT_EQ(morning.menus().back().toMap().value("name").toString(), "Breakfast");
}

TEST(HandheldMenuBrowser, OneMenuShowsNoDividerAndNoMenuGivesEmptyGrids) {
  Views t;
  // Only the scheduled breakfast menu stays: out of its hours nothing passes.
  const auto& menus = *t.bed.context->storeData()->menuTables()->menus();
  ASSERT_EQ(menus.size(), 3u);
  // The cast changes the records of the loaded store itself, so the new browsers see it; the end
  // of the test puts the flags back.
  for (size_t i = 0; i < 2; ++i) const_cast<Menu&>(*menus[i]).active = false;
  t.bed.now = QDateTime(QDate(2026, 3, 14), QTime(18, 5));
  MenuDetailViewController none(t.shell());
  EXPECT_TRUE(none.menus().isEmpty());
  EXPECT_TRUE(none.categories().isEmpty());
  EXPECT_TRUE(none.items().isEmpty());
  // Taps by index on empty lists must do nothing and must not turn the page.
  none.menusOnSelected(0);
  none.categoryOnSelected(0);
  none.tapItem(0);
  EXPECT_EQ(none.page(), 0);
  t.bed.now = QDateTime(QDate(2026, 3, 14), QTime(8, 0));
  MenuDetailViewController one(t.shell());
  EXPECT_EQ(one.menus().size(), 1);
  EXPECT_FALSE(one.showDivider());
  EXPECT_EQ(one.items().size(), 1);
  for (size_t i = 0; i < 2; ++i) const_cast<Menu&>(*menus[i]).active = true;
}

TEST(HandheldMenuBrowser, MenuTapKeepsPageOneCategoryTapTurnsToTheItems) {
  Views t;
  MenuDetailViewController menu(t.shell());
  ASSERT_GE(menu.categories().size(), 2);
  // Chooses the second category first, so the later check for category 0 proves that changing the
  // menu resets the choice. The turn to the items takes 100, against 500 for the options page.
  menu.categoryOnSelected(1);
  EXPECT_EQ(menu.page(), 1);
  EXPECT_EQ(menu.pageDuration(), 100);
  menu.previous();
  EXPECT_EQ(menu.page(), 0);
  menu.menusOnSelected(1);
  EXPECT_EQ(menu.page(), 0);
  EXPECT_EQ(menu.selectedMenu(), 1);
  EXPECT_EQ(menu.selectedCategory(), 0);
  EXPECT_TRUE(menu.categories().front().toMap().value("chosen").toBool());
  EXPECT_TRUE(menu.menus()[1].toMap().value("chosen").toBool());
  // Self Order's first category holds the beef noodle soup alone.
  ASSERT_EQ(menu.items().size(), 1);
  EXPECT_EQ(menu.items().front().toMap().value("name").toString(), "Beef Noodle Soup");
}

// Finds a category's index by name so tests do not depend on its position, and gives -1 when the
// selected menu has no such category.
int categoryNamed(const MenuDetailViewController& menu, const QString& name) {
  const QVariantList all = menu.categories();
  for (int i = 0; i < all.size(); ++i)
    if (all[i].toMap().value("name").toString() == name) return i;
  return -1;
}

TEST(HandheldMenuBrowser, ItemWithOptionsSlidesThePageInAndItsCloseReturnsToTheItems) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  MenuDetailViewController menu(t.shell());
  // Going to the items page first matters for the end of the test: closing the options returns to
  // page 1, which is where the item was chosen.
  menu.categoryOnSelected(categoryNamed(menu, "Specials"));
  ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(1012))));
  EXPECT_TRUE(menu.showOptions());
  EXPECT_EQ(menu.page(), 2);
  EXPECT_EQ(menu.pageDuration(), 500);
  ASSERT_NE(menu.options(), nullptr);
  EXPECT_EQ(menu.options()->groups().size(), 2);
  // Closing drops the controller as well as the flag, so a pointer to the options must not be kept
  // across done().
  menu.options()->done();
  EXPECT_FALSE(menu.showOptions());
  EXPECT_EQ(menu.page(), 1);
  EXPECT_EQ(menu.options(), nullptr);
}

TEST(HandheldMenuBrowser, OptionTapsChangeTheSelectedLineAndAnEmptySelectionClosesThePage) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  MenuDetailViewController menu(t.shell());
  ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(1003))));
  ASSERT_NE(menu.options(), nullptr);
  // The placed item's variants show.
  ASSERT_FALSE(menu.options()->variants().isEmpty());
  // Takes the last variant so the later check can look at the same position. The id is copied out
  // before the tap, because the list may be different once the reply arrives.
  const qlonglong variant = menu.options()->variants().back().toMap().value("id").toLongLong();
  menu.options()->tapVariant(variant);
  t.bed.settleUntil([&] { return !t.posts("/api/details/variant").empty(); });
  ASSERT_EQ(t.posts("/api/details/variant").size(), 1u);
  // The post being recorded does not mean its reply has been applied. This wait asks for the
  // options afresh and tests them for null, since an emptied selection takes them away.
  t.bed.settleUntil([&] {
    return menu.options() && menu.options()->variants().back().toMap().value("chosen").toBool();
  });
  EXPECT_TRUE(menu.options()->variants().back().toMap().value("chosen").toBool());
  // The options page works on the selected line, so without a selection it has nothing to change
  // and must close itself.
  t.h().selectedOrderDetails.set({});
  EXPECT_FALSE(menu.showOptions());
  EXPECT_EQ(menu.options(), nullptr);
}

TEST(HandheldMenuBrowser, ComboOpensItsSheetAndWithModifierGroupsTheOptionsToo) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  MenuDetailViewController menu(t.shell());
  ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(1007))));
  t.bed.settle();
  EXPECT_EQ(t.topBody(), "qrc:/Kelth/Handheld/ComboSectionSheet.qml");
  EXPECT_FALSE(menu.showOptions());
  t.bed.dialogs().answer(t.bed.dialogs().topId(), QVariant());
  t.bed.settle();

  // Borrows the hot pot set's modifier groups so one item has both combo sections and modifiers.
  // The sheet and the options page must then open together. The groups are cleared again at the
  // end.
  t.item(1007).modifierGroups = t.item(1012).modifierGroups;
  ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(1007))));
  t.bed.settle();
  EXPECT_EQ(t.topBody(), "qrc:/Kelth/Handheld/ComboSectionSheet.qml");
  EXPECT_TRUE(menu.showOptions());
  EXPECT_EQ(menu.page(), 2);
  t.item(1007).modifierGroups.clear();
}

TEST(HandheldMenuBrowser, ScaleQuantityAndSoldOutItemsAddOneUnitWithoutAPrompt) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  MenuDetailViewController menu(t.shell());
  // Two conditions that could each call for a prompt are set on one item. The task must still
  // finish without an answer, and the body must hold a single plain unit.
  t.item(1011).askForQuantity = true;
  t.item(1011).isSoldOut = true;
  for (std::int64_t id : {1010, 1011}) {
    ASSERT_TRUE(testing::runTask(menu.itemOnSelected(t.placed(id)))) << id;
    EXPECT_EQ(t.bed.dialogs().alertCount(), 0) << id;
    const Json body = Json::parse(t.posts("/v2/details").back()->body);
    EXPECT_EQ(body.value("itemId", 0), id);
    // An absent itemValue would read as -1 and fail, so the field must really be sent as 0. The
    // quantity is looser: left out and null both pass.
    EXPECT_EQ(body.value("itemValue", -1.0), 0.0);
    EXPECT_TRUE(body.value("quantity", Json()).is_null());
  }
  t.item(1011).askForQuantity = false;
  t.item(1011).isSoldOut = false;
}

TEST(HandheldMenuBrowser, OpenItemAddsWithTheTypedNameAndAmountAndADismissalAddsNothing) {
  Views t;
  ASSERT_FALSE(t.createOrder().empty());
  MenuDetailViewController menu(t.shell());
  // An index outside the list must be ignored; the later count of one add would reveal it if it
  // were not.
  menu.tapItem(-1);
  const auto placed = t.placed(1009);
  // The task is started but not awaited, because it stops at the dialog until the test answers.
  // Waiting for it here would never reach that answer.
  auto road = menu.itemOnSelected(placed);
  t.bed.settle();
  ASSERT_EQ(t.topBody(), "qrc:/Kelth/Controls/popups/CustomItemView.qml");
  EXPECT_TRUE(menu.busy());
  t.answerTop(QVariantMap{{"name", "Catch of the day"}, {"amount", 18.25}});
  ASSERT_TRUE(testing::runTask(std::move(road)));
  ASSERT_EQ(t.posts("/v2/details").size(), 1u);
  const Json body = Json::parse(t.posts("/v2/details").back()->body);
  EXPECT_EQ(body.value("itemValue", 0.0), 18.25);
  EXPECT_EQ(body.value("name", ""), "Catch of the day");

  // A dismissal ends the task with false, leaves the count at the one earlier add and frees the
  // browser for the next tap.
  auto dismissed = menu.itemOnSelected(placed);
  t.bed.settle();
  t.answerTop(QVariant());
  EXPECT_FALSE(testing::runTask(std::move(dismissed)));
  EXPECT_EQ(t.posts("/v2/details").size(), 1u);
  EXPECT_FALSE(menu.busy());
}

}  // namespace
}  // namespace kelth::handheld_order_views_tests
