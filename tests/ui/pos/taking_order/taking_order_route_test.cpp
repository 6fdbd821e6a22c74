// The order-taking page as the staff POS opens it: the route makes its
// controller on the window's services, the page's option taps reach the
// option services and the stand-in's routes, and its ways out go through the
// navigator.

#include <gtest/gtest.h>

#include <QPointer>

#include <QUrlQuery>

#include "records/catalog/menu.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/order_column/order_column.h"
#include "ui/pos/taking_order/menu_detail_controller.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/taking_order/page_popups.h"
#include "ui/pos/taking_order/small_dialogs.h"
#include "ui/pos/taking_order/taking_order_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;

// A signed-in staff window with the store loaded, resting on the main page. Tests open the order
// page through the navigator, as the shell does, and judge it by the requests the local server
// received.
struct RouteBed : testing::ShellBed {
  RouteBed() {
    loadStore();
    signIn("2222");
    make();
    // Pushed last, so it lies beneath each page a test opens and is where a closing page returns
    // to.
    nav().push("/main");
  }
  // Pushes the page and waits until it has its order; none when the page
  // closed itself meanwhile (its controller goes with it).
  TakingOrderController* open(TakingOrderParams args = {}) {
    // The arguments travel inside a QVariant, as the route expects them. A refused push gives
    // null.
    if (!nav().push("/taking-order", QVariant::fromValue(args))) return nullptr;
    // The page can close while its order is being made, which destroys the controller. The guarded
    // pointer then turns null, so neither the wait below nor the return value touches a dead
    // object.
    QPointer<TakingOrderController> page = nav().top<TakingOrderController>();
    if (!page) return nullptr;
    page->open();
    // Ends when the start is over, whether it worked or not, so callers check for null and then
    // started().
    settleUntil([&] { return !page || !page->starting(); });
    return page;
  }
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t id) const {
    for (const auto& p : context->storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == id) return p;
    return nullptr;
  }
  // Counts requests since the bed was made, so later steps in a test expect running totals.
  std::size_t sent(const char* method, const char* path) const { return bed.server.requestsTo(method, path).size(); }
  // Gives an empty text when nothing was sent, so a failed comparison shows up as a mismatch
  // instead of a read from an empty list.
  std::string lastQuery(const char* method, const char* path) const {
    const auto r = bed.server.requestsTo(method, path);
    return r.empty() ? std::string() : r.back().query;
  }
};

// Follows the opener's fields to three requests: customer and fee go in the query of the create,
// the due time and preparation minutes in a body of their own, and the note in a third call. The
// note must also end up in the window's current order.
TEST(TakingOrderRoute, ANewDeliveryOrderTakesItsCustomerDueTimeAndNote) {
  RouteBed t;
  auto customer = std::make_shared<Customer>();
  customer->id = "cu-7";
  customer->fName = "Ada";
  customer->lName = "Moss";
  TakingOrderParams args;
  args.orderType = "delivery";
  args.deliveryFee = "4.50";
  args.customer = customer;
  args.customerPhone = "5550100";
  args.dueTime = DateTime::fromFields(2026, 12, 16, 18, 30);
  args.prepMinutes = 20;
  args.note = "Ring twice";
  TakingOrderController* page = t.open(args);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->started());
  const auto created = t.bed.server.requestsTo("POST", "/api/order");
  ASSERT_EQ(created.size(), 1u);
  const QUrlQuery query(QString::fromStdString(created[0].query));
  EXPECT_EQ(query.queryItemValue("customer_id"), "cu-7");
  // Fully decoded so that the space between the names compares as plain text, however it was
  // encoded in the query.
  EXPECT_EQ(query.queryItemValue("customer_name", QUrl::FullyDecoded), "Ada Moss");
  EXPECT_EQ(query.queryItemValue("customer_phone"), "5550100");
  EXPECT_EQ(query.queryItemValue("delivery_fee"), "4.50");
  const auto due = t.bed.server.requestsTo("POST", "/v2/order/due-time");
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(Json::parse(due[0].body).value("prepMinutes", Json()), Json(20));
  EXPECT_EQ(t.sent("POST", "/api/order/note"), 1u);
  EXPECT_EQ(t.context->currentOrder()->value()->note, "Ring twice");
}

// One window goes through three orders: a soup with a size and an extra, a combo, and a plain item
// with a special request. Each tap is followed to the server's route, and then, for the modifier
// and the combo part, back to what the panel shows.
TEST(TakingOrderRoute, OpensOnTheWindowsServicesAndTheOptionTapsReachTheServer) {
  RouteBed t;
  TakingOrderParams args;
  args.orderType = "to go";
  args.guests = 3;
  TakingOrderController* page = t.open(args);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->started());
  const auto created = t.bed.server.requestsTo("POST", "/api/order");
  ASSERT_EQ(created.size(), 1u);
  const QUrlQuery query(QString::fromStdString(created[0].query));
  EXPECT_EQ(query.queryItemValue("order_type", QUrl::FullyDecoded), "to go");
  EXPECT_EQ(query.queryItemValue("guests"), "3");
  MenuDetailController* menu = page->menuDetail();
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(menu->items()->count(), 0);

  // Variant and modifier of the soup just added.
  ASSERT_TRUE(testing::waitFor(menu->itemRoad(t.placed(1003))));
  ASSERT_NE(menu->miniModifier(), nullptr);
  const auto& selected = t.context->holders()->selectedDetailItems.value();
  ASSERT_FALSE(selected.empty());
  // Copied, because the reference above looks into the holder, whose selection can change with
  // each reply.
  const std::string line = selected[0].detailId;
  menu->miniModifier()->tapVariant(312);
  // Waits for the variant request before the modifier is tapped, so the two cannot overlap.
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("POST", "/api/details/variant") == 1; }));
  EXPECT_EQ(t.lastQuery("POST", "/api/details/variant"), "detail_id=" + line + "&variant_id=312");
  menu->miniModifier()->tapModifier(211);
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("POST", "/api/modifier/toggle") == 1; }));
  EXPECT_EQ(t.lastQuery("POST", "/api/modifier/toggle"), "detail_id=" + line + "&modifier_id=211&is_combo=false");
  // The request count rises before the reply is handled, so this waits for the choice to show in
  // the panel. The panel is fetched anew on each try and may be absent for a moment.
  ASSERT_TRUE(t.settleUntil([&] { return menu->miniModifier() && menu->miniModifier()->modifierChosen(211); }));
  EXPECT_EQ(menu->miniModifier()->chosenVariant(), 312);

  // A combo's main on an order of its own (the soup still lacks its spice
  // level), then the requirement the combo service reports.
  ASSERT_TRUE(testing::waitFor(t.context->orderServiceProvider()->createOrder(CreateOrderRequest{})));
  ASSERT_TRUE(testing::waitFor(menu->itemRoad(t.placed(1007))));
  ASSERT_NE(menu->comboSections(), nullptr);
  // First section, first item. The sections are checked for their "met" mark further down, once
  // this part is in.
  menu->comboSections()->tapItem(0, 0);
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("POST", "/api/combodetail") == 1; }));
  // The reply is in once the new part is selected.
  ASSERT_TRUE(t.settleUntil([&] {
    // Read anew on each try, since the reply replaces the selection. The type tells the new part
    // from the combo's own line.
    const auto& parts = t.context->holders()->selectedDetailItems.value();
    return !parts.empty() && parts[0].type == "combo_detail";
  }));
  ASSERT_TRUE(t.settleUntil([&] {
    return menu->comboSections() && menu->comboSections()->sections()[0].toMap()["met"].toBool();
  }));

  // A special request on a plain item's line.
  ASSERT_TRUE(testing::waitFor(t.context->orderServiceProvider()->createOrder(CreateOrderRequest{})));
  ASSERT_TRUE(testing::waitFor(menu->itemRoad(t.placed(1005))));
  t.context->holders()->menuView.reset();
  // The holders are set directly instead of through a button: no menu view, and the special
  // request flag on. The menu side then has to offer its special request controller.
  t.context->holders()->toggleSpecialRequestView.set(true);
  ASSERT_NE(menu->specialRequest(), nullptr);
  ASSERT_TRUE(testing::waitFor(menu->specialRequest()->addRequest(0)));
  EXPECT_TRUE(t.settleUntil([&] { return t.sent("POST", "/v2/specialrequest") == 1; }));
}

// Two ways back. A failed create closes just the page and shows the main page again; return home
// removes everything above the main page, however many pages lie there.
TEST(TakingOrderRoute, AFailedCreateGoesBackAndReturnHomeLeavesOnlyMain) {
  RouteBed t;
  // Answers a single create with the error, so the second page in this test gets its order.
  t.bed.server.replyOnce("POST", "/api/order", StandinReply::text("no table", 500));
  t.open();  // the page may be gone already
  EXPECT_EQ(t.sent("POST", "/api/order"), 1u);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/main"; }));
  EXPECT_EQ(t.sent("GET", "/api/order/unlock"), 0u);

  // Puts a page between main and the order page. Without it, going back one step would look the
  // same as going home.
  t.nav().push("/dine-in", QVariant::fromValue(DineInArgs{}));
  TakingOrderController* page = t.open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->started());
  page->onReturnHome();
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/main"});
  // A total for the whole test: neither the failed create nor the return home sent an unlock.
  EXPECT_EQ(t.sent("GET", "/api/order/unlock"), 0u);
}

// Drives the order column on a real page: a batch quantity, a typed quantity, a note, then pay. It
// shows that the column's dialogs appear in the page's popup host, that its changes reach the
// server and that pay goes through the navigator.
TEST(TakingOrderRoute, TheColumnActsThroughTheWindowsServicesThePagesDialogsAndTheShell) {
  using Action = ActionPanelController::TakingOrderActionButton;
  RouteBed t;
  TakingOrderController* page = t.open();
  ASSERT_NE(page, nullptr);
  auto* column = qobject_cast<OrderColumn*>(page->column());
  ASSERT_NE(column, nullptr);
  ASSERT_TRUE(testing::waitFor(page->menuDetail()->itemRoad(t.placed(1005))));
  // A copy of the selected part, kept because it is used again after later steps may have changed
  // the selection.
  const auto part = t.context->holders()->selectedDetailItems.value().at(0);

  // The batch quantity of the chosen part.
  testing::waitFor(column->actionPanel()->run(Action::add));
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("PATCH", "/v2/order/update/quantities") == 1; }));

  // The line's quantity through the page's number popup (the batch too, on the staff POS).
  PagePopups& host = *page->pageDialogs();
  // The task is kept and not waited for yet: it cannot finish until the popup is answered, and the
  // popup is answered by the lines below. Waiting here would block the test.
  auto typed = column->lines()->inputQuantityDialog(part);
  ASSERT_EQ(host.kind(), "number");
  auto* popup = qobject_cast<NumberInputPopupController*>(host.body());
  ASSERT_NE(popup, nullptr);
  popup->press("4");
  popup->confirm();
  testing::waitFor(std::move(typed));
  // Two in total, the batch add above and this one. The last body must carry the typed 4.
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("PATCH", "/v2/order/update/quantities") == 2; }));
  const std::string body = t.bed.server.requestsTo("PATCH", "/v2/order/update/quantities").back().body;
  EXPECT_NE(body.find("\"quantity\":4"), std::string::npos) << body;

  // The line's note through the page's open-item dialog.
  t.context->holders()->selectedDetailItems.set({part});
  // Same order as with the number popup: start the action, fill in and confirm the open dialog,
  // then wait for the task.
  auto noted = column->actionPanel()->run(Action::note);
  ASSERT_EQ(host.kind(), "customItem");
  auto* note = qobject_cast<CustomItemViewController*>(host.body());
  ASSERT_NE(note, nullptr);
  note->setText("no ice");
  note->confirm();
  testing::waitFor(std::move(noted));
  ASSERT_TRUE(t.settleUntil([&] { return t.sent("PATCH", "/v2/order/update/notes") == 1; }));

  // Pay opens the payment route.
  EXPECT_TRUE(testing::waitFor(column->footer()->actionButtonOnClicked(OrderFooterController::Action::pay)));
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
}

}  // namespace
}  // namespace kelth
