// The order line list, the seat panel and the header over a sample order of
// the stand-in: what each row shows, how taps build the selection and open
// the options, the quantity dialog, the scroll to a new line, the seat
// buttons and preview, and the header's texts and links.

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

#include <QSignalSpy>

#include "records/order/order_seat.h"
#include "services/store/store_order_lookup.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/order_column/action_panel_controller.h"
#include "ui/pos/order_column/choice_controller.h"
#include "ui/pos/order_column/order_detail_list_model.h"
#include "ui/pos/order_column/order_footer_controller.h"
#include "ui/pos/order_column/order_header_controller.h"
#include "ui/pos/order_column/seat_panel_controller.h"

namespace kelth {
namespace {

using RowKind = OrderDetailListModel::Kind;
using testing::ColumnBed;
using testing::ScriptedBodyDialogs;

int rowOf(const OrderDetailListModel& model, RowKind kind, const QString& textPart) {
  for (int i = 0; i < model.count(); ++i) {
    const auto& r = model.rows()[std::size_t(i)];
    if (r.kind == kind && r.text.contains(textPart)) return i;
  }
  return -1;
}

// The sample's shared seat comes second in the order's seat list and still has to head the rows,
// so the sorting by seat is checked here as well as the order of sub-rows under each line. The
// deleted line of seat 1 has no entry in the expected rows.
TEST(OrderLineList, ShowsSeatsInOrderWithTheirLinesAndSubRows) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  std::vector<std::pair<RowKind, QString>> shown;
  for (const auto& r : model.rows()) shown.push_back({r.kind, r.text});
  const std::vector<std::pair<RowKind, QString>> expected = {
      {RowKind::Seat, "Share"},
      {RowKind::Line, "Beef Noodle Soup"},
      {RowKind::Modifier, "Extra Beef ($3.00)"},
      {RowKind::ModifierSpecialRequest, "Less Onion"},
      {RowKind::Modifier, "Hot"},
      {RowKind::SpecialRequest, "No Cilantro"},
      {RowKind::Line, "Lunch Combo"},
      {RowKind::ComboItem, "Dan Dan Noodles "},
      {RowKind::ComboModifier, "Hot"},
      {RowKind::ComboSpecialRequest, "Add Onion"},
      {RowKind::ComboItem, "Iced Lemon Tea Large  +$0.50"},
      {RowKind::Seat, "Seat 1"},
      {RowKind::Line, "Pork Dumplings"},
      {RowKind::SpecialRequest, "No Onion"},
      {RowKind::Discount, "Happy hour"},
      {RowKind::Seat, "Seat 2"},
      {RowKind::Line, "Coke"},
  };
  // Kind and text are compared as pairs in one go, exactly, down to the trailing space of "Dan Dan
  // Noodles ".
  EXPECT_EQ(shown, expected);

  // The fixed indexes from here on follow the expected list above: 1 is the soup, 8 the combo's
  // "Hot", 12 the dumplings, 13 their request, 14 the discount. A row added to or taken from the
  // sample order shifts those after it.
  const auto& soup = model.rows()[1];
  EXPECT_EQ(soup.quantity, "1");
  EXPECT_EQ(soup.price, "$16.50");
  EXPECT_EQ(soup.note, QString::fromStdString(bed.context().orderLookup().translator().tr("note")) + ": Soup in a separate bowl");
  EXPECT_TRUE(soup.sendTime.isEmpty()) << "showSendTime is off";
  EXPECT_TRUE(model.rows()[12].sent);
  EXPECT_TRUE(model.rows()[13].sent) << "sub-rows of a sent line are grey too";
  EXPECT_EQ(model.rows()[14].price, "-$1.80");
  EXPECT_TRUE(model.rows()[0].selected) << "seat 0 is current";
  EXPECT_EQ(model.rows()[1].indent, 0);
  EXPECT_EQ(model.rows()[2].indent, 1);
  EXPECT_EQ(model.rows()[8].indent, 2) << "combo sub-rows one step further";
}

// With the shared seat alone there is nothing to tell apart, so the first row is already a line.
// That row is the soup, which must stay unmarked while the combo of the same seat is the failed
// line.
TEST(OrderLineList, OnlySharedSeatShowsNoHeaderAndTheFailedLineIsRed) {
  ColumnBed bed;
  Json order = testing::sampleOrderJson();
  // Index 1 is the shared seat, because the sample lists its seats unsorted.
  order["seatList"] = Json::array({order["seatList"][1]});
  bed.openOrder(order);
  bed.holders().inValidOrderDetail.set("line-combo");
  OrderDetailListModel model(bed.deps());
  ASSERT_FALSE(model.rows().empty());
  EXPECT_EQ(model.rows().front().kind, RowKind::Line);
  EXPECT_FALSE(model.rows().front().invalid);
  EXPECT_TRUE(model.rows()[std::size_t(rowOf(model, RowKind::Line, "Lunch Combo"))].invalid);
}

// Walks one selection through three taps: the coke is chosen, a modifier takes its place, and a
// second tap on that modifier leaves nothing selected.
TEST(OrderLineList, SingleSelectReplacesAndToggles) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  Holders& h = bed.holders();

  model.tap(rowOf(model, RowKind::Line, "Coke"));
  ASSERT_EQ(h.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(h.selectedDetailItems.value()[0].type, "detail");
  EXPECT_EQ(h.selectedDetailItems.value()[0].menuId, "11");
  EXPECT_EQ(h.selectedDetailItems.value()[0].itemId, 1005);

  // The kind matters for this search: "Hot" is also the text of a combo modifier further down,
  // which belongs to another line.
  const int hot = rowOf(model, RowKind::Modifier, "Hot");
  // The options panel is set to closed before the modifier is tapped, so the check after the
  // deselect starts from a known state.
  h.toggleMiniModifierView.set(false);
  model.tap(hot);
  // Still one entry: the modifier replaced the coke instead of joining it.
  ASSERT_EQ(h.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(h.selectedDetailItems.value()[0].type, "modifier");
  EXPECT_EQ(h.selectedDetailItems.value()[0].modifierDetailId, "mod-hot");
  EXPECT_EQ(h.selectedDetailItems.value()[0].modifierItemId, 222);
  // A selected part carries two ids, its own in modifierDetailId and that of the line it hangs on
  // in detailId.
  EXPECT_EQ(h.selectedDetailItems.value()[0].detailId, "line-soup");
  EXPECT_TRUE(model.rows()[std::size_t(hot)].selected);

  // The row index found earlier is used again, which works because a change of selection alone
  // adds or removes no rows.
  model.tap(hot);
  EXPECT_TRUE(h.selectedDetailItems.value().empty());
  EXPECT_FALSE(h.toggleMiniModifierView.value()) << "a deselect opens no panel";
  EXPECT_EQ(h.menuView.value(), EMenuView::menuBook);
}

// In multi-select a tap adds a part or takes it out again, and neither the inline options nor the
// menu view may change, even for the soup and the combo parts that open something in single
// select.
TEST(OrderLineList, MultiSelectAddsPartsAndOpensNothing) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  Holders& h = bed.holders();
  h.isMultiSelect.set(true);

  // This is the "Hot" under the combo's noodles, found through its kind; the soup has a modifier
  // with the same text.
  const int onion = rowOf(model, RowKind::ComboModifier, "Hot");
  model.tap(onion);
  ASSERT_EQ(h.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(h.selectedDetailItems.value()[0].type, "combo_modifier");
  EXPECT_EQ(h.selectedDetailItems.value()[0].comboDetailId, "combo-noodles");
  model.tap(onion);
  EXPECT_TRUE(h.selectedDetailItems.value().empty());

  model.tap(rowOf(model, RowKind::Line, "Beef Noodle Soup"));
  model.tap(rowOf(model, RowKind::ComboSpecialRequest, "Add Onion"));
  model.tap(rowOf(model, RowKind::ModifierSpecialRequest, "Less Onion"));
  std::vector<std::string> types;
  for (const auto& e : h.selectedDetailItems.value()) types.push_back(e.type);
  // The selection keeps the order of the taps, not that of the rows: the soup is row 1, "Add
  // Onion" row 9 and "Less Onion" row 3, and they come out in just that sequence.
  EXPECT_EQ(types, (std::vector<std::string>{"detail", "combo_special_request", "modifier_special_request"}));
  EXPECT_FALSE(h.toggleMiniModifierView.value());
  EXPECT_EQ(h.menuView.value(), EMenuView::menuBook);
}

// The taps build on each other, so their order is part of the test. The soup opens the inline
// options, the combo has to close them and show its sections, the combo's item keeps those
// sections, and the coke has to bring the menu book back.
TEST(OrderLineList, SelectingALineOpensTheOptionsThatSuitIt) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  Holders& h = bed.holders();

  model.tap(rowOf(model, RowKind::Line, "Beef Noodle Soup"));
  EXPECT_TRUE(h.toggleMiniModifierView.value()) << "modifier groups open the inline options";
  ASSERT_TRUE(h.selectedMenuItem.value());
  EXPECT_EQ(h.selectedMenuItem.value()->menuItemId, 1003);

  model.tap(rowOf(model, RowKind::Line, "Lunch Combo"));
  EXPECT_EQ(h.menuView.value(), EMenuView::comboSections);
  EXPECT_FALSE(h.toggleMiniModifierView.value()) << "the reset closed the options panel";

  model.tap(rowOf(model, RowKind::ComboItem, "Dan Dan"));
  EXPECT_EQ(h.menuView.value(), EMenuView::comboSections);
  // Tapping an item inside the combo also records which item it was, so the sections can be tied
  // to "combo-noodles" and not just to the combo line.
  ASSERT_EQ(h.selectedComboDetails.value().size(), 1u);
  EXPECT_EQ(h.selectedComboDetails.value()[0].id, "combo-noodles");

  model.tap(rowOf(model, RowKind::Line, "Coke"));
  EXPECT_EQ(h.menuView.value(), EMenuView::menuBook) << "nothing to choose on a coke";
  EXPECT_FALSE(h.toggleMiniModifierView.value());
}

TEST(OrderLineList, BreakLineSelectsWithoutPanelAndDeletedLinesStayHidden) {
  ColumnBed bed;
  Json order = testing::sampleOrderJson();
  Json& soup = order["seatList"][1]["detailsList"][0];
  soup["breakLine"] = true;
  bed.openOrder(order);
  OrderDetailListModel model(bed.deps());
  // Searched by kind alone, since nothing here depends on the text of a break row.
  const int breakRow = [&] {
    for (int i = 0; i < model.count(); ++i)
      if (model.rows()[std::size_t(i)].kind == RowKind::BreakLine) return i;
    return -1;
  }();
  ASSERT_GE(breakRow, 0);
  model.tap(breakRow);
  EXPECT_EQ(bed.holders().selectedDetailItems.value().size(), 1u);
  EXPECT_FALSE(bed.holders().toggleMiniModifierView.value());
  // Only rows of kind Line are searched, so the combo's own "Dan Dan Noodles" item, which is
  // shown, does not count as a match.
  EXPECT_EQ(rowOf(model, RowKind::Line, "Dan Dan"), -1) << "the deleted line is not shown";
}

// The number popup is answered with no value, as when it is dismissed. It must have been asked
// once, for a whole number, and the line stays selected even though no quantity came back.
TEST(OrderLineList, QuantityDialogSelectsTheLineAndKeepsAtLeastOne) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  const int coke = rowOf(model, RowKind::Line, "Coke");
  bed.numbers.push_back(std::nullopt);
  testing::waitFor(model.inputQuantityDialog(model.rows()[std::size_t(coke)].item));
  ASSERT_EQ(bed.asked.size(), 1u);
  EXPECT_EQ(bed.asked[0].second, "int");
  EXPECT_EQ(bed.asked[0].first, QString::fromStdString(bed.context().orderLookup().translator().tr("enterQuantity")));
  ASSERT_EQ(bed.holders().selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(bed.holders().selectedDetailItems.value()[0].detailId, "line-coke");
}

// The scroll is not made during the rebuild but by a timer of 100 ms. The bed's timers run only
// when told to, so the test can look at the waiting timer first and then fire it without any real
// delay.
TEST(OrderLineList, ScrollsToTheNewLineOnceTheTimerFires) {
  ColumnBed bed;
  bed.openSample();
  OrderDetailListModel model(bed.deps());
  QSignalSpy scrolls(&model, &OrderDetailListModel::scrollToRow);
  // Both the selection and the adding flag are set before the rebuild, which needs them to know
  // that a new line has arrived and which one it is.
  bed.holders().selectedDetailItems.set({bed.lineItem("line-coke")});
  bed.holders().isAddingItem.set(true);
  model.rebuild();
  ASSERT_EQ(bed.timers.pending.size(), 1u);
  EXPECT_EQ(bed.timers.pending[0].first, std::chrono::milliseconds(100));
  bed.timers.fireAll();
  ASSERT_EQ(scrolls.count(), 1);
  EXPECT_EQ(scrolls[0][0].toInt(), rowOf(model, RowKind::Line, "Coke"));
  // The flag is cleared once the scroll is done, so it marks one added line and does not stay on
  // for later rebuilds.
  EXPECT_FALSE(bed.holders().isAddingItem.value());
}

// Covers the seat buttons first and the preview after them. The shared seat is current at the
// start and has its own property, so the list of buttons holds the two guest seats only.
TEST(SeatPanel, SeatButtonsAddSeatAndPreview) {
  ColumnBed bed;
  bed.openSample();
  SeatPanelController panel(bed.deps());
  EXPECT_TRUE(panel.shown());
  EXPECT_TRUE(panel.sharedCurrent());
  // Moving the current seat to 2 must mark the second button and leave the first unmarked.
  bed.holders().seatNumber.set(2);
  const QVariantList seats = panel.seats();
  ASSERT_EQ(seats.size(), 2);
  EXPECT_EQ(seats[0].toMap()["label"], "1");
  EXPECT_FALSE(seats[0].toMap()["current"].toBool());
  EXPECT_TRUE(seats[1].toMap()["current"].toBool());

  // The preview starts at two guest seats; plus to 24, then confirm.
  bed.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* preview = ScriptedBodyDialogs::controllerOf<SeatPreviewController>(d);
    EXPECT_EQ(preview->count(), 2);
    EXPECT_EQ(preview->tableName(), "T4");
    // The count is held between 1 and 24: from 2, thirty steps up stop at 24, thirty steps down
    // from there stop at 1, and four more up give the 5 that is expected in the request below.
    for (int i = 0; i < 30; ++i) preview->plus();
    EXPECT_EQ(preview->count(), 24);
    EXPECT_FALSE(preview->canAdd());
    for (int i = 0; i < 30; ++i) preview->minus();
    EXPECT_EQ(preview->count(), 1);
    EXPECT_FALSE(preview->canRemove());
    for (int i = 0; i < 4; ++i) preview->plus();
    return preview->count();
  });
  testing::waitFor(panel.preview());
  EXPECT_EQ(bed.requestLines(), (std::vector<std::string>{"POST /api/order/guests?guests=5"}));

  // The earlier request is dropped first, so an empty list proves that the second preview, which
  // finds no scripted answer and returns none, sent nothing.
  bed.bench.bed().server.clearRequests();
  testing::waitFor(panel.preview());  // closed by a tap beside it
  EXPECT_TRUE(bed.requestLines().empty());
}

TEST(SeatPreview, SeatsStandAroundTheTableClockwiseFromTheRight) {
  const auto at = [](int i, int n) {
    // Sine and cosine leave tiny fractions, so the values are rounded before the cast; a cast
    // alone would turn 149.99 into 149.
    const QPointF p = SeatPreviewController::calculateSeatPosition(i, n);
    return std::pair<int, int>(int(std::lround(p.x())), int(std::lround(p.y())));
  };
  using P = std::pair<int, int>;
  EXPECT_EQ(at(0, 1), P(150, 0));
  // Three seats still stand a quarter turn apart, as four do: they take right, bottom and left,
  // since y grows downwards, and the place at the top, (0, -150), is filled only by the fourth.
  EXPECT_EQ(at(0, 3), P(150, 0));
  EXPECT_EQ(at(1, 3), P(0, 150));
  EXPECT_EQ(at(2, 3), P(-150, 0));
  EXPECT_EQ(at(3, 4), P(0, -150));
}

// One header object is used for both orders, so the second half also shows that it follows a
// change of the current order without being built again.
TEST(OrderHeader, TextsFollowTheOrder) {
  ColumnBed bed;
  bed.openSample();
  OrderHeaderController header(bed.deps());
  const Translator& tr = bed.context().orderLookup().translator();
  const auto t = [&](const char* k) { return QString::fromStdString(tr.tr(k)); };
  EXPECT_EQ(header.typeText(), t("dinein"));
  EXPECT_EQ(header.numberText(), "# 500");
  EXPECT_EQ(header.serverText(), t("server") + " Mia");
  EXPECT_TRUE(header.secondRow());
  EXPECT_EQ(header.headerHeight(), 110);
  EXPECT_EQ(header.tableText(), t("table") + "T4");
  EXPECT_EQ(header.guestText(), t("guest") + " 2");
  // Quantities of the live and deleted lines alike: 1 + 1 + 2 + 1 + 1.
  EXPECT_EQ(header.itemHeading(), t("orderHeader.item") + " ( 6 )");

  Json togo = testing::sampleOrderJson("order-501", "501");
  togo["orderType"] = "to go";
  togo["tableName"] = nullptr;
  // A single seat without lines brings the item total to 0, and the heading then drops the count
  // in brackets altogether.
  togo["seatList"] = Json::array({{{"seat", 0}, {"detailsList", Json::array()}}});
  bed.openOrder(togo);
  EXPECT_FALSE(header.secondRow());
  EXPECT_EQ(header.headerHeight(), 80);
  EXPECT_EQ(header.itemHeading(), t("orderHeader.item"));
}

// Every key that the header, the line list and the footer ask for, over
// orders of every type, has a text in every language file.
class KeyRecorder : public Translator {
 public:
  // Shares ownership of the wrapped translator, so the recorder can pass calls on for as long as
  // it lives.
  explicit KeyRecorder(std::shared_ptr<const Translator> inner) : m_inner(std::move(inner)) {}
  std::string tr(const std::string& key, const std::map<std::string, std::string>& values) const override {
    // Every lookup is noted before it is passed on, so a key with no text is recorded too. The set
    // keeps each key once, however often it is asked for.
    keys.insert(key);
    return m_inner->tr(key, values);
  }
  // Mutable because tr is const in the Translator interface, yet has to add to the set.
  mutable std::set<std::string> keys;

 private:
  std::shared_ptr<const Translator> m_inner;
};

// Works in two steps: the real controllers run over many orders with a recording translator in
// place of the usual one, then each key they asked for is looked up in every language file. New
// texts are covered without a hand-kept list, as long as one of these orders brings them up.
TEST(OrderColumnTexts, EveryKeyShownHasATextInEveryLanguage) {
  ColumnBed bed;
  auto recorder = std::make_shared<KeyRecorder>(bed.context().i18n().translations());
  StoreOrderLookup lookup(bed.context().storeData(), bed.context().storage(), recorder);
  OrderColumnDeps deps = bed.deps();
  // The deps hold only a pointer to this local lookup. It is declared before the controllers, so
  // it is destroyed after them.
  deps.lookup = &lookup;
  struct Case {
    const char* type;
    bool table;
  };
  for (const Case c : {Case{"stay", true}, Case{"stay", false}, Case{"to go", false}, Case{"sale", false},
                       Case{"pickup", false}, Case{"delivery", false}, Case{"bar", true}}) {
    Json order = testing::sampleOrderJson();
    order["orderType"] = c.type;
    order["customerName"] = "Ana";
    if (!c.table) order["tableName"] = nullptr;
    // A to-go line at a table shows its own mark.
    order["seatList"][0]["detailsList"][0]["orderType"] = "to go";
    bed.openOrder(order);
    OrderHeaderController header(deps);
    // The rows are built with the recording lookup, so the list's keys are noted without a further
    // call.
    OrderDetailListModel lines(deps);
    OrderFooterController footer(deps);
    for (bool multi : {false, true}) {
      bed.holders().isMultiSelect.set(multi);
      // Reading a property by name runs its getter, which asks for its text; the value itself is
      // not needed. Qt returns an invalid variant for an unknown name and reports no error, so a
      // renamed property must be renamed here too.
      for (const char* property : {"typeText", "serverText", "tableText", "guestText", "qtyHeading", "itemHeading",
                                   "priceHeading"})
        header.property(property);
      footer.multiSelectLabel();
      footer.sendLabel();
    }
    // Guards against an order that gives no rows, which would leave the list's keys out unnoticed.
    EXPECT_GT(lines.count(), 0) << c.type;
  }
  // The footer's own QML labels and its send and hold confirmations. (That
  // every language file has the keys of en_US is the translations' own test.)
  std::set<std::string> keys = recorder->keys;
  for (const char* key : {"hold", "pay", "orderSent", "orderHold", "orderNumSent"}) keys.insert(key);
  // A few keys that must have been caught. Without them a recorder that was bypassed would leave
  // the loop below with almost nothing to check.
  for (const char* key : {"to go", "retail", "togo", "note", "dinein"}) EXPECT_TRUE(keys.count(key)) << key;

  for (const auto& language : Translations::supportedLanguages()) {
    // A fresh object for each language, apart from the translations the bed is using.
    Translations t;
    ASSERT_TRUE(t.load(language));
    for (const auto& key : keys) EXPECT_TRUE(t.contains(key)) << language << ": " << key;
  }
}

// The column's texts follow a switch of the translations at once: the rows
// are built again and every text property is announced.
TEST(OrderColumnTexts, FollowALanguageSwitch) {
  ColumnBed bed;
  Json order = testing::sampleOrderJson();
  // Marks the soup as to go inside a dine-in order, so its row carries a mark of its own whose
  // text has to change with the language.
  order["seatList"][1]["detailsList"][0]["orderType"] = "to go";
  bed.openOrder(order);
  OrderHeaderController header(bed.deps());
  OrderDetailListModel lines(bed.deps());
  OrderFooterController footer(bed.deps());
  ActionPanelController panel(bed.deps(), {});
  // The spies are attached after the objects are built and before the switch, so they count no
  // signals from construction.
  QSignalSpy headerChanged(&header, &OrderHeaderController::changed);
  QSignalSpy footerChanged(&footer, &OrderFooterController::changed);
  QSignalSpy cellsChanged(&panel, &ActionPanelController::cellsChanged);
  const int soup = rowOf(lines, RowKind::Line, "Beef Noodle Soup");
  ASSERT_GE(soup, 0);
  EXPECT_TRUE(lines.rows()[std::size_t(soup)].note.startsWith("Note: "));
  EXPECT_EQ(lines.rows()[std::size_t(soup)].togo, "To Go");

  ASSERT_TRUE(bed.context().i18n().load("es-MX"));
  // A second copy supplies the expected texts, so they do not come from the object whose switch is
  // being tested.
  Translations spanish;
  ASSERT_TRUE(spanish.load("es-MX"));
  const auto es = [&](const char* key) { return QString::fromStdString(spanish.tr(key)); };
  // The rows are read again through the model, as the switch builds them anew; the index still
  // fits because only the texts differ.
  EXPECT_TRUE(lines.rows()[std::size_t(soup)].note.startsWith(es("note") + ": "));
  EXPECT_EQ(lines.rows()[std::size_t(soup)].togo, es("togo"));
  EXPECT_GT(headerChanged.count(), 0);
  EXPECT_GT(footerChanged.count(), 0);
  EXPECT_GT(cellsChanged.count(), 0);
  EXPECT_EQ(header.typeText(), es("dinein"));
}

TEST(OrderHeader, GuestAndServerLinksAskTheirRightFirst) {
  ColumnBed bed;
  bed.openSample();
  OrderHeaderController header(bed.deps());

  // No answer is queued in the gate yet, and that counts as a refusal, so the dialog must not
  // open.
  testing::waitFor(header.changeGuests());  // refused: nothing opens
  EXPECT_TRUE(bed.dialogs.opened.empty());
  bed.gate.answers.push_back({true, std::nullopt});
  bed.dialogs.answer(QVariant(4));
  testing::waitFor(header.changeGuests());
  // Two entries, because the refused attempt is recorded as well as the granted one.
  EXPECT_EQ(bed.gate.permissionsAsked,
            (std::vector<StaffPermission>{StaffPermission::changeGuestNumber, StaffPermission::changeGuestNumber}));
  EXPECT_EQ(bed.requestLines(), (std::vector<std::string>{"POST /api/order/guests?guests=4"}));

  bed.bench.bed().server.clearRequests();
  bed.gate.answers.push_back({true, std::nullopt});
  bed.dialogs.answer(QVariant(true));
  testing::waitFor(header.changeServer());
  EXPECT_EQ(bed.dialogs.opened.back().body, "Controls/tables/AssignNewStaffView.qml");
  // After the staff dialog is confirmed the order is read again and then locked, in that order.
  EXPECT_EQ(bed.requestLines(), (std::vector<std::string>{"GET /api/order/order-500", "GET /api/order/lock/order-500"}));
}

TEST(OrderHeader, OrderTypeRoads) {
  ColumnBed bed;
  bed.openSample();
  OrderHeaderController header(bed.deps());

  // Closed by a tap beside it; then "stay" with the table dialog closed.
  bed.dialogs.answer(std::nullopt);
  // The chooser takes one queued answer, and "stay" takes a second for the table dialog, so
  // answers must be queued in the order the dialogs open.
  testing::waitFor(header.changeOrderType());
  bed.dialogs.answer(QVariant(QString("stay")));
  bed.dialogs.answer(std::nullopt);
  testing::waitFor(header.changeOrderType());
  // Only the table dialog's list went out.
  for (int i = 0; i < 1000 && bed.requestLines().empty(); ++i) QTest::qWait(2);
  EXPECT_EQ(bed.requestLines(), std::vector<std::string>{"GET /api/floor/tables"});
  bed.bench.bed().server.clearRequests();

  // This answer works the real chooser: confirming with no choice gives an invalid variant, and of
  // two selections the later one, "to go", replaces "pickup".
  bed.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* chooser = ScriptedBodyDialogs::controllerOf<ChoiceController>(d);
    EXPECT_FALSE(chooser->accept().isValid()) << "OK with nothing selected stays open";
    chooser->select("pickup");
    chooser->select("to go");
    return chooser->accept();
  });
  testing::waitFor(header.changeOrderType());
  ASSERT_EQ(bed.requestLines().size(), 1u);
  EXPECT_EQ(bed.requestLines()[0], "POST /v2/order/order-type");
  EXPECT_EQ(bed.storedOrder("order-500")["orderType"], "to go");

  bed.bench.bed().server.clearRequests();
  bed.dialogs.answer(QVariant(QString("stay")));
  bed.dialogs.answer(QVariant(QString("T9")));
  testing::waitFor(header.changeOrderType());
  EXPECT_EQ(bed.storedOrder("order-500")["tableName"], "T9");
}

// The translator is null on purpose: the labels checked here come from the type's own text, with
// the first letter raised for table types.
TEST(OrderTypeChooser, LabelsAndTableTypes) {
  auto tr = std::shared_ptr<const Translator>();
  ChoiceController tables(ChoiceController::Kind::TableTypes, {"booth", "Bar"}, tr);
  EXPECT_EQ(tables.label("booth"), "Booth");
  EXPECT_EQ(tables.label("Bar"), "Bar");
  EXPECT_EQ(tables.accept(), QVariant(QString())) << "table types close with the empty text";
  ChoiceController types(ChoiceController::Kind::OrderTypes, {"catering"}, tr);
  EXPECT_EQ(types.label("catering"), "catering") << "an unknown type shows unchanged";
}

}  // namespace
}  // namespace kelth
