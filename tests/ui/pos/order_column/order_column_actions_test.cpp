// The footer, the action panel, the delete-reason dialog, item transfer and
// the order preview over sample orders of the stand-in, with scripted
// dialogs and a scripted rights gate: the requests each road sends, what a
// refused right or a dismissed dialog leaves, a second tap while a send runs.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "records/catalog/data.h"
#include "records/order/order_seat.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "records/org/staff.h"
#include "records/wire/order_transfer_detail_request.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/order_column/action_panel_controller.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/order_column/item_transfer_controller.h"
#include "ui/pos/order_column/order_detail_list_model.h"
#include "ui/pos/order_column/order_footer_controller.h"
#include "ui/pos/order_column/order_preview_controller.h"

namespace kelth {
namespace {

using testing::ColumnBed;
using testing::ScriptedBodyDialogs;
using Action = ActionPanelController::TakingOrderActionButton;
using Footer = OrderFooterController::Action;

// The order number is the id without its first six characters, so "order-510" gets number "510";
// substr throws for an id shorter than six. One seat with an empty list remains, so the order has
// a seat but no line.
Json emptyOrder(const std::string& id) {
  Json o = testing::sampleOrderJson(id, id.substr(6));
  o["seatList"] = Json::array({{{"seat", 0}, {"detailsList", Json::array()}}});
  return o;
}

// Keeps only the "failedAlert" calls, in the order they were shown; info alerts and toasts are
// passed over.
std::vector<std::string> alertTexts(const testing::ScriptedDialogs& d) {
  std::vector<std::string> out;
  for (const auto& c : d.calls)
    if (c.kind == "failedAlert") out.push_back(c.text);
  return out;
}

// The emptiness check has to come before the rights gate and before the server, so neither may
// have been touched after the three taps.
TEST(OrderFooter, EmptyOrderIsRefusedByHoldPayAndSend) {
  ColumnBed bed;
  bed.openOrder(emptyOrder("order-510"));
  OrderFooterController footer(bed.deps());
  for (Footer a : {Footer::hold, Footer::pay, Footer::send}) testing::waitFor(footer.actionButtonOnClicked(a));
  // Three equal texts, one per button, so a button that stays silent or alerts twice fails here.
  EXPECT_EQ(alertTexts(*bed.alerts), (std::vector<std::string>(3, "Order is empty")));
  EXPECT_TRUE(bed.requestLines().empty());
  EXPECT_TRUE(bed.gate.permissionsAsked.empty());
}

// Holding unlocks the order, shows the sent dialog and navigates away once, while the held order
// stays the current one.
TEST(OrderFooter, HoldLeavesTheOrderUnlockedAndMovesOn) {
  ColumnBed bed;
  bed.openSample();
  // Opening the order locked it for the terminal. Without this precondition the empty lock further
  // down would prove nothing.
  ASSERT_EQ(bed.lockedOrder(), "order-500");
  OrderFooterController footer(bed.deps());
  // Queued before the tap, because the dialog is opened and answered while the hold is still
  // running.
  bed.dialogs.answer(QVariant(true));
  testing::waitFor(footer.actionButtonOnClicked(Footer::hold));
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty vector.
  EXPECT_TRUE(alertTexts(*bed.alerts).empty()) << alertTexts(*bed.alerts).front();
  EXPECT_EQ(bed.lockedOrder(), "") << "the reload must not lock the held order again";
  // The list is compared whole and in order: the unlock goes out first, then the order is read
  // again, and nothing else is sent.
  EXPECT_EQ(bed.requestLines(),
            (std::vector<std::string>{"GET /api/order/unlock", "GET /api/order/order-500"}));
  ASSERT_EQ(bed.dialogs.opened.size(), 1u);
  EXPECT_EQ(bed.dialogs.opened[0].body, "Pos/order_column/OrderSentDialog.qml");
  EXPECT_EQ(bed.navigator.moves.size(), 1u);
  EXPECT_EQ(bed.context().currentOrder()->value()->id, "order-500");
}

TEST(OrderFooter, SendOnceWhileASecondTapArrives) {
  ColumnBed bed;
  bed.openSample();
  OrderFooterController footer(bed.deps());
  // The confirmation stays open until the test fires its timer.
  bool second = true;
  // The scripted answer runs at the moment the confirmation opens, which is in the middle of the
  // first send. Tapping from inside it gives the overlap without threads or delays.
  bed.dialogs.answers.push_back([&](const BodyDialog&) -> std::optional<QVariant> {
    // second starts as true, so the expectation on it also fails if this callback is never
    // reached.
    second = testing::waitFor(footer.actionButtonOnClicked(Footer::send));
    return true;
  });
  testing::waitFor(footer.actionButtonOnClicked(Footer::send));
  EXPECT_FALSE(second) << "a tap while the send runs starts nothing";
  // Counts only the send requests, so the unlocks and reloads around them may change without
  // breaking this test.
  int sends = 0;
  for (const auto& line : bed.requestLines())
    if (line.find("/details/send") != std::string::npos) ++sends;
  EXPECT_EQ(sends, 1) << ::testing::PrintToString(bed.requestLines());
  EXPECT_EQ(bed.lockedOrder(), "");
  EXPECT_EQ(bed.navigator.moves.size(), 1u);
  // The busy mark must fall once the first send ends, or the footer would refuse each later tap.
  EXPECT_FALSE(footer.busy());
}

// A plain send gives up the lock and navigates away; a send in multi-select mode keeps both the
// order and its lock, so the guest's remaining lines can follow.
TEST(OrderFooter, MultiSelectSendKeepsTheOrderAndReturnsToSingleSelect) {
  ColumnBed bed;
  bed.openSample();
  OrderFooterController footer(bed.deps());
  testing::waitFor(footer.actionButtonOnClicked(Footer::multiSelect));
  EXPECT_TRUE(footer.multiSelect());
  // Compared with the translator's own text for the key, so the test holds whatever wording is
  // loaded.
  EXPECT_EQ(footer.sendLabel(), QString::fromStdString(bed.context().orderLookup().translator().tr("sendSelect")));
  // Set after multi-select is switched on, so that the send finds two chosen lines: one from seat
  // 0 and one from seat 2.
  bed.holders().selectedDetailItems.set({bed.lineItem("line-soup"), bed.lineItem("line-coke")});
  bed.dialogs.answer(QVariant(true));
  testing::waitFor(footer.actionButtonOnClicked(Footer::send));
  EXPECT_TRUE(bed.navigator.moves.empty());
  EXPECT_FALSE(footer.multiSelect());
  // The selection is emptied along with the mode, otherwise the lines just sent would still be
  // chosen for the next action.
  EXPECT_TRUE(bed.holders().selectedDetailItems.value().empty());
  EXPECT_EQ(bed.lockedOrder(), "order-500");
}

// The same tap is made twice, first with no grant queued and then with one, so the gate's answer
// decides whether the page opens.
TEST(OrderFooter, PayAsksTheRightAndOpensThePaymentPage) {
  ColumnBed bed;
  bed.openSample();
  OrderFooterController footer(bed.deps());
  testing::waitFor(footer.actionButtonOnClicked(Footer::pay));  // refused
  EXPECT_TRUE(bed.pushedRoutes.empty());
  // A line is chosen only so that the last check can show that opening the payment page clears the
  // selection.
  bed.holders().selectedDetailItems.set({bed.lineItem("line-soup")});
  bed.gate.answers.push_back({true, std::nullopt});
  testing::waitFor(footer.actionButtonOnClicked(Footer::pay));
  EXPECT_EQ(bed.pushedRoutes, (std::vector<std::string>{"/payment"}));
  // back() reads the latest right asked for, whatever the refused tap left in the list before it.
  EXPECT_EQ(bed.gate.permissionsAsked.back(), StaffPermission::accessPaymentPage);
  EXPECT_TRUE(bed.holders().selectedDetailItems.value().empty());
}

// Checks two separate things: which cells are enabled for a selection, and which cells are present
// at all for an order type.
TEST(ActionPanel, CellsByOrderSettingsAndSelection) {
  ColumnBed bed;
  bed.openSample();
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());
  // Asks the panel for its cells on each call, so the same helper reads the state before and after
  // a change of selection.
  const auto enabledKeys = [&] {
    std::vector<std::string> keys;
    for (const auto& c : panel.cells())
      if (c.toMap()["enabled"].toBool()) keys.push_back(c.toMap()["action"].toString().toStdString());
    return keys;
  };
  EXPECT_EQ(panel.cells().size(), 13);
  // Nothing is chosen yet, so the actions that need a line are off, while those that can work on
  // the whole order are on.
  EXPECT_EQ(enabledKeys(), (std::vector<std::string>{"delaySend", "assignSeat", "discount", "comp", "breakline", "note",
                                                      "transferItem"}));
  // Built by hand because lineItem() makes only whole-line selections. "mod-hot" is a modifier of
  // "line-soup" in the sample order, so both ids are needed to find it.
  SelectedDetailItem modifier;
  modifier.type = item_type::kModifier;
  modifier.detailId = "line-soup";
  modifier.modifierDetailId = "mod-hot";
  bed.holders().selectedDetailItems.set({modifier});
  // With a modifier chosen the picture nearly turns round: of the actions enabled before, only
  // assignSeat stays on.
  EXPECT_EQ(enabledKeys(), (std::vector<std::string>{"specialRequest", "add", "minus", "delete", "assignSeat",
                                                      "priceOverride"}));

  Json togo = testing::sampleOrderJson("order-502", "502");
  togo["orderType"] = "to go";
  bed.openOrder(togo);
  std::vector<std::string> shown;
  for (const auto& c : panel.cells()) shown.push_back(c.toMap()["action"].toString().toStdString());
  // For a to-go order the cells are left out, not just disabled: 13 shrink to 9, without
  // delaySend, assignSeat, transferItem and togo. The fixture has delaySend switched on in the
  // settings, so the order type is what removes it.
  EXPECT_EQ(shown, (std::vector<std::string>{"specialRequest", "add", "minus", "delete", "discount", "comp",
                                             "breakline", "note", "priceOverride"}));
}

TEST(ActionPanel, BreakLineSelectionLeavesOnlyDelete) {
  ColumnBed bed;
  Json order = testing::sampleOrderJson();
  // Seats are stored in the order 2, 0, 1, so index 1 is seat 0 and its first line is "line-soup",
  // the one chosen below.
  order["seatList"][1]["detailsList"][0]["breakLine"] = true;
  bed.openOrder(order);
  ActionPanelController panel(bed.deps(), {});
  bed.holders().selectedDetailItems.set({bed.lineItem("line-soup")});
  // Walks the whole action range by index, so an action added later is covered too and must be off
  // for a break line.
  for (int i = 0; i < ActionPanelController::kActionCount; ++i)
    EXPECT_EQ(panel.enabled(Action(i)), Action(i) == Action::deleteItem) << i;
}

// An unsent line may be reduced or deleted freely; a line already sent needs a right for either,
// and its deletion also needs a reason. The phases run on one bed, so the order of steps matters.
TEST(ActionPanel, GuardedRoadsAskOnlyWhereTheyMust) {
  ColumnBed bed;
  bed.openSample();
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());
  Holders& h = bed.holders();

  // "line-coke" has status "new" in the sample order, so the kitchen has not had it yet.
  h.selectedDetailItems.set({bed.lineItem("line-coke")});
  testing::waitFor(panel.run(Action::add));
  testing::waitFor(panel.run(Action::minus));  // unsent: no right
  testing::waitFor(panel.run(Action::deleteItem));
  EXPECT_TRUE(bed.gate.permissionsAsked.empty());
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"quantity add", "quantity minus", "delete"}));

  // Emptied so that the checks below see only what happened with the sent line.
  recorded.calls.clear();
  h.selectedDetailItems.set({bed.lineItem("line-dumplings")});  // sent
  testing::waitFor(panel.run(Action::minus));                   // refused
  testing::waitFor(panel.run(Action::deleteItem));              // refused: no reason dialog
  EXPECT_TRUE(recorded.calls.empty());
  EXPECT_TRUE(bed.dialogs.opened.empty());
  // Each refused action asked once and for its own right, in the order of the taps.
  EXPECT_EQ(bed.gate.permissionsAsked, (std::vector<StaffPermission>{StaffPermission::qtyReduction, StaffPermission::deleteItem}));

  // Granted: the reason dialog; closed beside it deletes nothing, "OK" with
  // no reason goes on with the empty reason.
  bed.gate.answers.assign(3, {true, std::nullopt});
  // No value stands for a dialog dismissed without an answer. One of the three grants is used up,
  // yet no delete follows.
  bed.dialogs.answer(std::nullopt);
  testing::waitFor(panel.run(Action::deleteItem));
  // Works on the live controller of the open dialog: it first finds the reason marked default in
  // the fixture, then replaces it and hands back the new choice.
  bed.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* reasons = ScriptedBodyDialogs::controllerOf<DeleteReasonController>(d);
    EXPECT_EQ(reasons->chosen(), "Kitchen mistake");
    reasons->choose("Wrong item rung");
    return QVariant(reasons->chosen());
  });
  testing::waitFor(panel.run(Action::deleteItem));
  // An empty string inside a QVariant is still an answer, unlike std::nullopt above, so this
  // delete goes through.
  bed.dialogs.answer(QVariant(QString()));
  testing::waitFor(panel.run(Action::deleteItem));
  // Three granted deletes leave two entries, because the dismissed dialog records nothing.
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"delete reason=Wrong item rung", "delete reason="}));
}

// One bed runs comp, discount and price override in turn; the recorded calls and the asked rights
// are compared whole at the end, so each extra tap must be added to both lists.
TEST(ActionPanel, DiscountCompAndPriceOverrideWithTheirRights) {
  ColumnBed bed;
  bed.openSample();
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());

  testing::waitFor(panel.run(Action::comp));  // refused
  // Five grants for the five taps that follow: two comps, two discounts and one price override.
  bed.gate.answers.assign(5, {true, std::nullopt});
  testing::waitFor(panel.run(Action::comp));
  // From here on a line is chosen, so the next comp is for the item where the one before was for
  // the order. The choice also serves the discount and the price below.
  bed.holders().selectedDetailItems.set({bed.lineItem("line-coke")});
  testing::waitFor(panel.run(Action::comp));

  // The right is asked before the editor opens, so this dismissed round still appears among the
  // asked rights but not among the recorded calls.
  bed.dialogs.answer(std::nullopt);  // the editor closed beside it
  testing::waitFor(panel.run(Action::discount));
  // The kind is "itemDiscount" because "line-coke" is still chosen. confirm() is called on the
  // controller before the dialog answers true, as the panel reads the discount from the editor.
  bed.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* editor = ScriptedBodyDialogs::controllerOf<DiscountSurchargeController>(d);
    EXPECT_EQ(editor->kind(), "itemDiscount");
    editor->confirm();
    return QVariant(true);
  });
  testing::waitFor(panel.run(Action::discount));

  // The amount the number pad will give; the recorder writes it with six decimals, so 7.25 appears
  // as "7.250000".
  bed.numbers.push_back(7.25);
  testing::waitFor(panel.run(Action::priceOverride));
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"orderComp", "itemComp", "posDiscount amount", "price 7.250000"}));
  // The second part of the pair is the type of number asked for, here an amount of money.
  EXPECT_EQ(bed.asked.back().second, "money");
  // Six entries against five grants: the refused comp at the start was asked as well.
  EXPECT_EQ(bed.gate.permissionsAsked,
            (std::vector<StaffPermission>{StaffPermission::comp, StaffPermission::comp, StaffPermission::comp,
                                          StaffPermission::discountAll, StaffPermission::discountAll,
                                          StaffPermission::priceOverride}));
}

// The editor offers the signed-in member's employee discount on the order.
TEST(ActionPanel, DiscountOffersTheSignedInMembersEmployeeDiscount) {
  ColumnBed bed;
  bed.openSample();
  // A copy of the first sample staff member, changed before it is parsed, so the store data itself
  // keeps its values.
  Json member = standin::sampleStoreData()["staffs"][0];
  member["permissionsList"][0]["staffType"]["employeeDiscount"] = 15;
  member["permissionsList"][0]["staffType"]["discountEmployee"] = true;
  // Must be set before the panel opens the editor, since the offer depends on the member signed in
  // at that time.
  bed.context().staffServiceProvider()->setStaff(fromJson<Staff>(member));
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());
  bed.gate.answers.push_back({true, std::nullopt});
  bed.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* editor = ScriptedBodyDialogs::controllerOf<DiscountSurchargeController>(d);
    // Nothing is chosen, so the discount is for the whole order.
    EXPECT_EQ(editor->kind(), "orderDiscount");
    EXPECT_TRUE(editor->showsEmployeeDiscount());
    editor->pickEmployeeDiscount();
    return QVariant(true);
  });
  testing::waitFor(panel.run(Action::discount));
  // The employee discount arrives as a percent, where the confirmed editor in the test above gave
  // an amount.
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"posDiscount percent"}));
}

// The handheld mode keeps chosen lines in selectedOrderDetails and chosen parts in
// selectedDetailItems. With only the first one filled, comp goes to the order and not to the item.
TEST(ActionPanel, HandheldCompWithALineButNoPartCompsTheOrder) {
  ColumnBed bed("handpos");
  bed.openSample();
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());
  bed.holders().selectedOrderDetails.set({bed.lineItem("line-coke").detail});
  bed.gate.answers.push_back({true, std::nullopt});
  testing::waitFor(panel.run(Action::comp));
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"orderComp"}));
  EXPECT_TRUE(panel.handheld());
  // On the handheld each cell stays enabled whatever is chosen, unlike the till's cells, which
  // follow the selection.
  for (const auto& c : panel.cells()) EXPECT_TRUE(c.toMap()["enabled"].toBool());
}

// Runs the actions that talk to the server themselves, so no line actions are passed in. The
// requests pile up in one list, which is then checked by position.
TEST(ActionPanel, SeatBreakLineTogoNoteAndDelaySendRequests) {
  ColumnBed bed;
  bed.openSample();
  ActionPanelController panel(bed.deps(), {});
  Holders& h = bed.holders();

  // With several seats and no line chosen there is nothing to move, so the seat dialog must not
  // open.
  testing::waitFor(panel.run(Action::assignSeat));  // two seats, nothing chosen
  EXPECT_TRUE(bed.dialogs.opened.empty());
  h.selectedDetailItems.set({bed.lineItem("line-coke")});
  // The seat number is given as a qint64; the line sits on seat 2 and is moved to seat 1.
  bed.dialogs.answer(QVariant(qint64(1)));
  testing::waitFor(panel.run(Action::assignSeat));
  ASSERT_EQ(bed.dialogs.opened.size(), 1u);
  // Three seats are offered; the sample order holds seats 0, 1 and 2.
  EXPECT_EQ(bed.dialogs.opened[0].properties["seats"].toList().size(), 3);
  h.selectedDetailItems.set({bed.lineItem("line-coke")});  // the seat move renewed the selection
  testing::waitFor(panel.run(Action::breakline));
  h.selectedDetailItems.set({bed.lineItem("line-coke")});
  testing::waitFor(panel.run(Action::togo));
  bed.dialogs.answer(QVariant(true));
  testing::waitFor(panel.run(Action::delaySend));
  const auto lines = bed.requestLines();
  // A fatal check, because the lines below index up to lines[3] and would read past the end of a
  // shorter list.
  ASSERT_GE(lines.size(), 4u) << ::testing::PrintToString(lines);
  // Only the start of the method PATCH is compared, so the seat move's path is left open here.
  EXPECT_EQ(lines[0].substr(0, 4), "PATC") << lines[0];
  EXPECT_EQ(lines[1], "POST /v2/details/break-line");
  EXPECT_NE(lines[2].find("order-type"), std::string::npos);
  EXPECT_EQ(lines[3], "GET /api/order/is-valid");
  // The latest dialog is the one for the delayed send, and a click beside it must not close it.
  EXPECT_FALSE(bed.dialogs.opened.back().barrierDismissible);

  // Note with nothing chosen edits the order note.
  bed.bench.bed().server.clearRequests();
  // Without a selection the note goes to the order; a line still chosen from above would take it
  // instead.
  h.selectedDetailItems.reset();
  bed.notes.push_back(NoteEntry{"Birthday", -1});
  testing::waitFor(panel.run(Action::note));
  EXPECT_EQ(bed.noteTitles, (std::vector<std::string>{"customItem.orderNote"}));
  // The text travels in the query, not in the body, which is why the request line shows it.
  EXPECT_EQ(bed.requestLines(), (std::vector<std::string>{"POST /api/order/note?note=Birthday"}));
}

// Each action on a paid order must end in one info alert and leave no other trace: no request,
// dialog, right or note prompt.
TEST(ActionPanel, APaidCheckTakesNoChange) {
  ColumnBed bed;
  Json paid = testing::sampleOrderJson();
  paid["orderStatus"] = "paid";
  bed.openOrder(paid);
  testing::RecordedLineActions recorded;
  ActionPanelController panel(bed.deps(), recorded.actions());
  bed.bench.bed().server.clearRequests();
  // A chosen line and a waiting note remove the other reasons an action could have for doing
  // nothing, so the paid status alone stops it.
  bed.holders().selectedDetailItems.set({bed.lineItem("line-coke")});
  bed.notes.push_back(NoteEntry{"Birthday", -1});

  // Written out by name, 13 actions in all; an action added to the panel must be added here as
  // well.
  const Action every[] = {Action::specialRequest, Action::add,          Action::minus,        Action::deleteItem,
                          Action::delaySend,      Action::assignSeat,   Action::discount,     Action::comp,
                          Action::breakline,      Action::note,         Action::priceOverride, Action::transferItem,
                          Action::togo};
  for (const Action a : every) testing::waitFor(panel.run(a));
  EXPECT_TRUE(recorded.calls.empty()) << ::testing::PrintToString(recorded.calls);
  EXPECT_TRUE(bed.requestLines().empty()) << ::testing::PrintToString(bed.requestLines());
  EXPECT_TRUE(bed.dialogs.opened.empty());
  EXPECT_TRUE(bed.gate.permissionsAsked.empty());
  EXPECT_TRUE(bed.noteTitles.empty());
  // Adds one per info alert, so 13 taps must give 13 alerts.
  std::size_t told = 0;
  for (const auto& c : bed.alerts->calls) told += c.kind == "infoAlert";
  EXPECT_EQ(told, std::size(every));
}

// Moves lines back and forth between two orders and checks that the request holds only the net
// result, then that the server and the current order agree with it.
TEST(ItemTransfer, ListsOtherOrdersAndSendsTheNetMoves) {
  ColumnBed bed;
  Json other = testing::sampleOrderJson("order-600", "600");
  other["seatList"] = Json::array({{{"seat", 0}, {"detailsList", Json::array({
      {{"id", "other-1"}, {"menuItemID", 1001}, {"quantity", 1}, {"sendStatus", "sent"}}})}}});
  bed.bench.bed().server.store().table("orders")["order-600"] = other;
  // Two parties: "p-1" holds the current order and must be left out of the list, while "p-2" sits
  // at two tables, which the row joins as "T1, T2".
  bed.bench.bed().server.store().table("parties") = Json::array(
      {{{"id", "p-1"}, {"tables", {"T4"}}, {"orders", {{{"orderID", "order-500"}, {"partyID", "p-1"}, {"orderNum", "500"}}}}},
       {{"id", "p-2"}, {"tables", {"T1", "T2"}},
        {"orders", {{{"orderID", "order-600"}, {"partyID", "p-2"}, {"orderNum", "600"}, {"staffName", "Leo"}, {"partySize", 3}}}}}});
  bed.openSample();

  TransferOrdersController orders(bed.deps());
  testing::waitFor(orders.load());
  ASSERT_EQ(orders.rows().size(), 1) << "the current order is never listed";
  EXPECT_EQ(orders.rows()[0].toMap()["tables"], "T1, T2");
  // Accepting with no row chosen gives an invalid QVariant, so there is no order id to go on with.
  EXPECT_FALSE(orders.accept().isValid());

  SelectTransferController lines(bed.deps(), "order-600");
  testing::waitFor(lines.loadSelectedOrder());
  ASSERT_EQ(lines.state(), "loaded");
  EXPECT_EQ(lines.currentRows().size(), 5) << "deleted lines included";
  lines.currentOrderItemOnClicked(0);
  lines.currentOrderItemOnClicked(1);
  // Marking on the right drops the two marks just made on the left, so a transfer goes in one
  // direction only.
  lines.selectedOrderItemOnClicked(0);
  lines.transferOnClicked();  // only the right one was marked: it moves left
  EXPECT_EQ(lines.currentRows().size(), 6);
  EXPECT_TRUE(lines.targetRows().isEmpty());
  // "other-1" was added at the end of the left list, so it is row 5 after the five lines of the
  // order itself.
  lines.currentOrderItemOnClicked(5);  // and back again
  lines.transferOnClicked();
  lines.currentOrderItemOnClicked(0);
  // Row 3 is the dumplings again, because "other-1" had been appended and has left, so the first
  // five rows never shifted.
  lines.currentOrderItemOnClicked(3);
  lines.transferOnClicked();
  const auto request = lines.request();
  EXPECT_EQ(request.transferOrderID, "order-600");
  EXPECT_EQ(request.transferedItems, (std::vector<std::string>{"line-coke", "line-dumplings"}));
  // "other-1" went left and came home, so it counts as not moved and is not in the request.
  EXPECT_TRUE(request.receivedItems.empty());
  QSignalSpy closed(&lines, &SelectTransferController::closeRequested);
  EXPECT_TRUE(testing::waitFor(lines.completeTransferOnClicked()));
  EXPECT_EQ(closed.count(), 1);
  // Three lines: "other-1" plus the two that were moved.
  EXPECT_EQ(bed.storedOrder("order-600")["seatList"][0]["detailsList"].size(), 3u);
  // lineItem() searches the current order and leaves detail null when the line is not there, so
  // this fails if an old copy is still held.
  EXPECT_FALSE(bed.lineItem("line-coke").detail) << "the current order was fetched again";
}

// Completing without a move is not a short cut: the request still goes out, with both lists
// present and empty.
TEST(ItemTransfer, NothingMovedStillSendsTwoEmptyLists) {
  ColumnBed bed;
  bed.bench.bed().server.store().table("orders")["order-600"] = emptyOrder("order-600");
  bed.openSample();
  SelectTransferController lines(bed.deps(), "order-600");
  testing::waitFor(lines.loadSelectedOrder());
  EXPECT_TRUE(testing::waitFor(lines.completeTransferOnClicked()));
  const auto& sent = bed.bench.bed().server.requests();
  const auto found = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.path == "/v2/order/transfer-items"; });
  // Fatal, since the next line reads through the iterator.
  ASSERT_NE(found, sent.end());
  // Both sides are parsed, so key order and spacing do not matter, but a missing list does.
  EXPECT_EQ(Json::parse(found->body), Json::parse(R"({"transferOrderID":"order-600","transferedItems":[],"receivedItems":[]})"));
}

// Three answers script the round: an order is picked, the item dialog asks to reselect, and the
// order dialog then closes with an empty value, which ends the run without a fourth dialog.
TEST(ItemTransfer, ReselectOpensTheFirstDialogAgain) {
  ColumnBed bed;
  bed.openSample();
  bed.dialogs.answer(QVariant(QString("order-600")));
  bed.dialogs.answer(QVariant(SelectTransferController::kReselect));
  bed.dialogs.answer(QVariant());  // "transfer" with nothing chosen
  ItemTransferController transfer(bed.deps());
  testing::waitFor(transfer.run());
  EXPECT_EQ(bed.dialogs.bodies(), (std::vector<QString>{"Pos/order_column/TransferItemView.qml", "Pos/order_column/SelectTransferItems.qml",
                                                         "Pos/order_column/TransferItemView.qml"}));
}

TEST(DeleteReason, DefaultFirstSameNamesChosenTogether) {
  // The store holds no data yet; the controller must cope with that and give an empty list and an
  // empty choice.
  auto store = std::make_shared<StoreData>();
  DeleteReasonController none(store);
  EXPECT_TRUE(none.reasons().isEmpty());
  EXPECT_EQ(none.chosen(), "");
  Json data = standin::sampleStoreData();
  // "Late" appears twice, once marked deleted. Both stay in the list, and no entry has a default
  // mark.
  data["voidReasons"] = Json::array({{{"name", "Late"}, {"isDeleted", true}}, {{"name", "Cold"}}, {{"name", "Late"}}});
  store->setCachedData(fromJson<DataPtr>(data));
  DeleteReasonController reasons(store);
  EXPECT_EQ(reasons.chosen(), "") << "no reason is marked default";
  reasons.choose("Late");
  int chosen = 0;
  for (const auto& r : reasons.reasons()) chosen += r.toMap()["chosen"].toBool();
  EXPECT_EQ(reasons.reasons().size(), 3);
  // The choice is kept by name, so picking "Late" marks two of the three rows.
  EXPECT_EQ(chosen, 2);
}

// Each case loads a fresh preview on the same bed and compares the whole list of actions, order
// included.
TEST(OrderPreview, StampsAndActionsBySourceAndStatus) {
  ColumnBed bed;
  struct Case {
    const char* status;
    const char* type;
    const char* source;
    int partyOrders;
    std::vector<std::string> actions;
  };
  // The first two cases differ only in the number of orders in the party: with two, clearTable and
  // switchTable are gone, since the table still serves the other order.
  const std::vector<Case> cases = {
      {"paid", "bar", "floor_plan", 1, {"print", "clearTable", "void_order", "tip", "switchTable"}},
      {"paid", "bar", "floor_plan", 2, {"print", "void_order", "tip"}},
      {"void", "stay", "all_order", 1, {"reopen", "print"}},
      {"open", "stay", "all_order", 1, {"load", "void_order", "reopen", "print", "pay"}},
      {"combined", "stay", "all_order", 1, {"print"}},
      {"open", "bar", "floor_plan", 1, {"load", "send", "discount", "split", "check", "pay", "void_order", "tip",
                                         "switchTable", "changeServer", "orderType"}},
  };
  for (const Case& c : cases) {
    Json order = testing::sampleOrderJson("order-700", "700");
    order["orderStatus"] = c.status;
    order["orderType"] = c.type;
    bed.bench.bed().server.store().table("orders")["order-700"] = order;
    // Source and party are what vary between the cases here; the other arguments stay the same.
    OrderPreviewArgs args{"order-700", std::nullopt, c.source, true, std::string("seated")};
    Party party;
    party.id = "p-9";
    // Filled with default entries, as the test needs only their number.
    party.orders.resize(std::size_t(c.partyOrders));
    args.party = party;
    OrderPreviewController preview({&bed.orders(), bed.context().currentOrder(), &bed.context().partyIdProvider(),
                                    nullptr, bed.alerts, nullptr},
                                   args);
    ASSERT_TRUE(testing::waitFor(preview.load()));
    std::vector<std::string> names;
    for (const auto& a : preview.actionNames()) names.push_back(a.toStdString());
    EXPECT_EQ(names, c.actions) << c.status << " " << c.type << " " << c.source;
    // Each overlay is visible for its own status only; an open order has all three at 0.0.
    EXPECT_EQ(preview.paidOpacity(), std::string(c.status) == "paid" ? 0.7 : 0.0);
    EXPECT_EQ(preview.voidOpacity(), std::string(c.status) == "void" ? 0.9 : 0.0);
    EXPECT_EQ(preview.combinedOpacity(), std::string(c.status) == "combined" ? 0.7 : 0.0);
    // Loading a preview does make the order current and publishes the party's id, although it
    // takes no lock.
    EXPECT_EQ(bed.context().currentOrder()->value()->id, "order-700");
    EXPECT_EQ(bed.context().partyIdProvider().value(), "p-9");
    EXPECT_NE(bed.lockedOrder(), "order-700") << "a preview never locks";
    // Only the last case offers split, so the check runs for that one; the action is shown there
    // but cannot be used.
    for (const auto& a : preview.actions())
      if (a.toMap()["action"] == "split") EXPECT_FALSE(a.toMap()["enabled"].toBool());
  }
}

// Three previews: one of an order from an outside platform, one of an id the server does not have,
// and one whose reply cannot be read.
TEST(OrderPreview, OutsidePlatformOffersPrintAndMissingOrderCloses) {
  ColumnBed bed;
  Json order = testing::sampleOrderJson("order-701", "701");
  // The sample order is open, which in the test above brought five actions from the same source;
  // these two fields cut them down to print.
  order["origin"] = "Online Order";
  order["originPlatform"] = "DoorDash";
  bed.bench.bed().server.store().table("orders")["order-701"] = order;
  OrderPreviewController preview({&bed.orders(), bed.context().currentOrder(), nullptr, nullptr, bed.alerts, nullptr},
                                 {"order-701", std::nullopt, "all_order", true, std::nullopt});
  ASSERT_TRUE(testing::waitFor(preview.load()));
  EXPECT_EQ(preview.actionNames(), QStringList{"print"});

  OrderPreviewController missing({&bed.orders(), bed.context().currentOrder(), nullptr, nullptr, bed.alerts, nullptr},
                                 {"order-none", std::nullopt, "all_order", true, std::nullopt});
  // Attached before load(), as the close signal is sent during the load and would be missed later.
  QSignalSpy closed(&missing, &OrderPreviewController::closeRequested);
  EXPECT_FALSE(testing::waitFor(missing.load()));
  EXPECT_EQ(closed.count(), 1);

  // A refusal was shown by the interceptor alone; a reply that is no order
  // gets the general text, never the reader's reason.
  const auto toasts = [&] {
    std::vector<std::string> out;
    for (const auto& c : bed.alerts->calls)
      if (c.kind == "toast") out.push_back(c.text);
    return out;
  };
  EXPECT_TRUE(toasts().empty());
  // Replaces a single reply for an order that does exist, so the failure comes from the unreadable
  // text and not from a missing order.
  bed.bench.bed().server.replyOnce("GET", "/api/order/order-701", standin::StandinReply::text("not an order"));
  OrderPreviewController unreadable({&bed.orders(), bed.context().currentOrder(), nullptr, nullptr, bed.alerts, nullptr},
                                    {"order-701", std::nullopt, "all_order", true, std::nullopt});
  EXPECT_FALSE(testing::waitFor(unreadable.load()));
  // With a null translator the key itself is shown, so the test compares the key.
  EXPECT_EQ(toasts(), std::vector<std::string>{"ccProcessing.somthingWrong"});  // no translator given
}

}  // namespace
}  // namespace kelth
