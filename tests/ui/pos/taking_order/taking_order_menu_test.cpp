// The menu side against the stand-in local server with the sample store: the
// menu book's visibility rules and tiles, and the item road of a tap with the
// scripted dialogs, through to the options panels it opens.

#include <gtest/gtest.h>

#include "core/math_utils.h"
#include "records/catalog/menu.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/wire/create_order_request.h"
#include "ui/pos/taking_order/menu_detail_controller.h"
#include "ui/controls/options/menu_rules.h"
#include "tests/ui/pos/taking_order/taking_order_fakes.h"
#include "tests/ui/pos/taking_order/taking_order_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::RecordingOptionActions;
using testing::runTask;
using testing::ScriptedPageDialogs;
using testing::TakingOrderBed;

// A Monday in the test zone.
DateTime at(int hour, int minute = 0) { return DateTime::fromFields(2026, 12, 14, hour, minute); }

// The sample store plus the inputs a test varies: the scripted answers, the hour and the
// terminal's weight scale. The defaults are Monday 14:00 and a scale on COM3.
struct MenuBed : TakingOrderBed {
  std::shared_ptr<ScriptedPageDialogs> dialogs = std::make_shared<ScriptedPageDialogs>();
  std::shared_ptr<RecordingOptionActions> actions = std::make_shared<RecordingOptionActions>();
  std::optional<std::string> weightScale = "COM3";
  DateTime now = at(14);

  OptionsContext context() { return optionsContext(dialogs, actions); }

  // Builds a new controller on each call. Its clock and terminal setting are lambdas that read
  // this bed's fields when called, so the bed must stay in place and outlive the controller.
  std::unique_ptr<MenuDetailController> menu() {
    MenuDetailDeps d;
    d.context = context();
    d.orders = ctx.orderServiceProvider();
    d.clock = [this] { return now; };
    d.terminalSetting = [this] {
      PosTerminalSetting s;
      s.deviceSetting.weightScale = weightScale;
      return std::optional<PosTerminalSetting>(s);
    };
    return std::make_unique<MenuDetailController>(std::move(d));
  }

  // Finds the first menu book entry for a menu item id, or null when the store has none.
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t id) {
    for (const auto& p : ctx.storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == id) return p;
    return nullptr;
  }

  // Makes a fresh current order. Tests also call it midway to leave behind an order whose last
  // item still lacks a required choice, since that would block the next item.
  void openOrder() { runTask(ctx.orderServiceProvider()->createOrder(CreateOrderRequest{})); }
  // Counts the add requests that reached the server, refused ones included.
  std::size_t adds() { return bench.bed().server.requestsTo("POST", "/v2/details").size(); }
  // Needs at least one add before it, because it reads the last element of the request list.
  Json lastAdd() { return bench.bed().server.requestsTo("POST", "/v2/details").back().json(); }
};

// Reduces a list of QML maps to their "name" texts so that content and order are compared at once.
// An entry without that key shows up as an empty string.
std::vector<std::string> names(const QVariantList& list) {
  std::vector<std::string> out;
  for (const auto& v : list) out.push_back(v.toMap().value("name").toString().toStdString());
  return out;
}

// The same store is read at two times of day. At 14:00 two menus are visible; at 8:30 Breakfast
// joins them as the third, which is why the test can choose index 2. Choosing a menu replaces the
// categories and the items with its own.
TEST(MenuBook, VisibleMenusCategoriesAndItemsFollowTheRulesAndTheClock) {
  MenuBed t;
  ASSERT_TRUE(t.loaded);
  auto afternoon = t.menu();
  EXPECT_EQ(names(afternoon->menus()), (std::vector<std::string>{"Main Menu", "Self Order"}));
  EXPECT_EQ(names(afternoon->categories()),
            (std::vector<std::string>{"Appetizers", "Noodles", "Drinks", "Combos", "Specials"}));
  EXPECT_EQ(afternoon->chosenCategory(), 0);
  EXPECT_EQ(afternoon->items()->count(), 2);
  t.now = at(8, 30);
  auto morning = t.menu();
  EXPECT_EQ(names(morning->menus()), (std::vector<std::string>{"Main Menu", "Self Order", "Breakfast"}));
  morning->chooseMenu(2);
  EXPECT_EQ(names(morning->categories()), std::vector<std::string>{"Breakfast"});
  ASSERT_EQ(morning->items()->count(), 1);
  EXPECT_EQ(morning->items()->tiles()[0].name, "Congee");
  // An index past the end chooses nothing and shows nothing odd.
  morning->chooseCategory(7);
  EXPECT_EQ(morning->chosenCategory(), 0);
}

// The panel flag and the selection are set by hand, so the test shows that the category change
// alone clears them, with no item tapped before.
TEST(MenuBook, ChoosingACategoryClearsTheSelectionAndTheInlinePanel) {
  MenuBed t;
  auto menu = t.menu();
  t.ctx.holders()->toggleMiniModifierView.set(true);
  t.ctx.holders()->selectedDetailItems.set({SelectedDetailItem{}});
  menu->chooseCategory(1);
  EXPECT_FALSE(t.ctx.holders()->toggleMiniModifierView.value());
  EXPECT_TRUE(t.ctx.holders()->selectedDetailItems.value().empty());
  EXPECT_EQ(names(QVariantList{}), std::vector<std::string>{});
}

TEST(MenuTiles, PricesBadgesAndSoldOut) {
  MenuBed t;
  auto menu = t.menu();
  menu->chooseCategory(1);  // Noodles: Dan Dan, Beef Noodle Soup with two sizes
  const auto& noodles = menu->items()->tiles();
  ASSERT_EQ(noodles.size(), 2u);
  EXPECT_EQ(noodles[0].priceText, "$9.50|$12.00");
  EXPECT_EQ(noodles[1].priceText, MathUtils::currencyFormat(noodles[1].placed->defaultPrice.value_or(0)));
  menu->chooseCategory(4);  // Specials
  const auto& specials = menu->items()->tiles();
  ASSERT_EQ(specials.size(), 4u);
  // Written as UTF-8 bytes because the glyph comes from an icon font and has no readable form in
  // the source.
  EXPECT_EQ(specials[1].badge, "\xEF\x8D\xAC");  // the scale glyph
  EXPECT_TRUE(specials[2].soldOut);
  EXPECT_EQ(specials[0].color, "#00897B");
  menu->chooseCategory(3);  // Combos
  EXPECT_EQ(menu->items()->tiles()[0].badge, "C");

  // Just the type is set here, and that alone earns no badge, so the "C" on the store's combo tile
  // depends on more than the type.
  MenuItem plainCombo;
  plainCombo.type = MenuItem::kComboType;
  EXPECT_EQ(tileBadge(plainCombo), "");
  std::vector<std::shared_ptr<MenuMenuItemPrice>> prices;
  // The prices go in as 12, 9.5 and an inactive 3. The inactive one is dropped and the others come
  // out in ascending order, giving "$9.50|$12.00". With no prices at all the first argument is
  // used, so 4 becomes "$4.00".
  for (auto [price, active] : {std::pair{12.0, true}, {9.5, true}, {3.0, false}}) {
    auto p = std::make_shared<MenuMenuItemPrice>();
    p->price = price;
    p->isActived = active;
    prices.push_back(p);
  }
  EXPECT_EQ(tilePriceText(4, prices), "$9.50|$12.00");
  EXPECT_EQ(tilePriceText(4, {}), "$4.00");
}

// The same item is tapped twice with different answers. The recorded dialogs show that the
// question is the only thing that happens on a decline, and the request count shows that the add
// waits for a yes.
TEST(ItemRoad, SoldOutAsksFirstAndADeclineAddsNothing) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  t.dialogs->confirms = {false};
  EXPECT_FALSE(runTask(menu->itemRoad(t.placed(1011))));
  EXPECT_EQ(t.adds(), 0u);
  EXPECT_EQ(t.dialogs->kinds(), std::vector<std::string>{"confirm"});
  t.dialogs->confirms = {true};
  EXPECT_TRUE(runTask(menu->itemRoad(t.placed(1011))));
  EXPECT_EQ(t.adds(), 1u);
  EXPECT_FALSE(menu->busy());
}

// The terminal's weight scale setting decides who is asked: "COM3" or no setting opens the scale
// dialog, "NONE" opens the number popup. Either answer travels as itemValue.
TEST(ItemRoad, WeightComesFromTheScaleOrATypedNumberAndZeroEndsTheRoad) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  t.dialogs->weights = {1.25};
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1010))));
  EXPECT_EQ(t.dialogs->calls.back().text, "Scale Item|lb");
  EXPECT_EQ(t.lastAdd()["itemValue"], 1.25);

  t.weightScale = "NONE";
  auto typed = t.menu();
  // A typed 0 counts as no weight: the road returns false and the add count stays at 1 from the
  // scale above.
  t.dialogs->numbers = {QVariant(0.0)};
  EXPECT_FALSE(runTask(typed->itemRoad(t.placed(1010))));
  EXPECT_EQ(t.dialogs->numberRequests.back().title, "Enter Weight (lb)");
  EXPECT_EQ(t.dialogs->numberRequests.back().type, "double");
  EXPECT_EQ(t.adds(), 1u);
  t.dialogs->numbers = {QVariant(2.5)};
  EXPECT_TRUE(runTask(typed->itemRoad(t.placed(1010))));
  EXPECT_EQ(t.lastAdd()["itemValue"], 2.5);

  t.weightScale.reset();  // no setting: the scale
  auto unset = t.menu();
  // The one scripted weight was used up above, so the scale dialog answers none and the road ends.
  // The recorded kind still proves which dialog was chosen.
  EXPECT_FALSE(runTask(unset->itemRoad(t.placed(1010))));
  EXPECT_EQ(t.dialogs->kinds().back(), "scale");
}

TEST(ItemRoad, OpenPriceNameAndAmountAndQuantityAtLeastOne) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  // The dialog is offered the item's own name and 18.00; the answer replaces both, so the add
  // carries "Snapper" and 21.5.
  t.dialogs->customItems = {CustomItemResult{"Snapper", 21.5}};
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1009))));
  EXPECT_EQ(t.dialogs->customRequests.back().title, "Market Fish");
  EXPECT_EQ(t.dialogs->customRequests.back().amount, 18.0);
  EXPECT_TRUE(t.dialogs->customRequests.back().priceRequired);
  EXPECT_EQ(t.lastAdd()["name"], "Snapper");
  EXPECT_EQ(t.lastAdd()["itemValue"], 21.5);
  // The price is required, so an answer of 0 ends the road just as closing the dialog does.
  t.dialogs->customItems = {CustomItemResult{"Free", 0}};
  EXPECT_FALSE(runTask(menu->itemRoad(t.placed(1009))));
  EXPECT_FALSE(runTask(menu->itemRoad(t.placed(1009))));  // closed without an answer
  EXPECT_EQ(t.adds(), 1u);

  // Quantity: 0 or less is sent as 1, no answer sends none.
  auto item = std::make_shared<MenuMenuItem>(*t.placed(1005));
  // The store's records are shared and const, and copying the placed entry still shares its menu
  // item. The inner item is therefore copied too before its flag is changed, so the store keeps
  // its own value.
  auto asking = std::make_shared<MenuItem>(*item->menuItem);
  asking->askForQuantity = true;
  item->menuItem = asking;
  // Unlike the weight and price questions, a closed quantity popup does not end the road: all
  // three runs must add the item.
  for (auto [answer, sent] : {std::pair{std::optional<QVariant>(QVariant(qlonglong(-2))), Json(1)},
                              {std::optional<QVariant>(QVariant(qlonglong(3))), Json(3)},
                              {std::optional<QVariant>(), Json()}}) {
    t.dialogs->numbers = {answer};
    ASSERT_TRUE(runTask(menu->itemRoad(item)));
    EXPECT_EQ(t.lastAdd()["quantity"], sent);
  }
  EXPECT_EQ(t.dialogs->numberRequests.back().type, "int");
}

// Two ways to be stopped: the server refuses the add after it was sent, or the check of the
// current order stops the road before anything is sent.
TEST(ItemRoad, AFailedCheckOrARefusedAddChangesNothing) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  const auto before = t.ctx.currentOrder()->value();
  t.bench.bed().server.replyWith("POST", "/v2/details", StandinReply::text("out of stock", 500));
  EXPECT_FALSE(runTask(menu->itemRoad(t.placed(1003))));
  // The current order is held by pointer, so this also shows that it was not replaced by a new
  // object.
  EXPECT_EQ(t.ctx.currentOrder()->value(), before);
  EXPECT_FALSE(t.ctx.holders()->toggleMiniModifierView.value());
  // Takes the scripted 500 away so that the adds below reach the normal route.
  t.bench.bed().server.clearScripts();

  // A combo without its main section blocks the next item.
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1007))));
  // Drops what was recorded so far, so the list below holds just what the blocked tap caused.
  t.dialogs->calls.clear();
  EXPECT_FALSE(runTask(menu->itemRoad(t.placed(1005))));
  ASSERT_EQ(t.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
  EXPECT_EQ(t.dialogs->calls[0].text, "Main is required for Lunch Combo");
  EXPECT_EQ(t.adds(), 2u);  // the refused one and the combo
}

// One item for each outcome: 1003 opens the inline panel beside the menu book, 1012 the
// full-screen page, 1005 has no options and 1007 opens the combo sections. The view name and the
// panel flag are checked together because the inline panel leaves the view at "menuBook".
TEST(ItemRoad, OptionsOpenInlineFullScreenOrAsComboSections) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  auto& h = *t.ctx.holders();
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1003))));
  EXPECT_TRUE(h.toggleMiniModifierView.value());
  EXPECT_EQ(menu->view(), "menuBook");
  ASSERT_NE(menu->miniModifier(), nullptr);
  EXPECT_EQ(names(menu->miniModifier()->variants()), (std::vector<std::string>{"Small", "Large"}));
  EXPECT_EQ(names(menu->miniModifier()->plainModifiers()), (std::vector<std::string>{"Egg", "Extra Beef", " Tofu "}));
  EXPECT_EQ(names(menu->miniModifier()->quantityModifiers()), (std::vector<std::string>{"Mild", "Hot"}));
  menu->miniModifier()->tapVariant(312);
  menu->miniModifier()->tapModifier(211);
  // The taps return before their actions are known to have run, so the test waits for both and
  // then checks that they kept their order.
  EXPECT_TRUE(testing::waitUntil([&] { return t.actions->calls.size() == 2; }));
  EXPECT_EQ(t.actions->calls, (std::vector<std::string>{"variant 312", "modifier 211"}));

  t.openOrder();  // the soup still lacks its spice level
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1012))));
  EXPECT_EQ(menu->view(), "fullModifier");
  EXPECT_FALSE(h.toggleMiniModifierView.value());
  ASSERT_NE(menu->fullModifier(), nullptr);
  EXPECT_EQ(menu->fullModifier()->columns(), 7);

  t.openOrder();
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1005))));  // no options
  EXPECT_EQ(menu->view(), "menuBook");
  EXPECT_FALSE(h.toggleMiniModifierView.value());

  // No fresh order is needed here: item 1005 has no options, so it leaves nothing unanswered that
  // could block the combo.
  ASSERT_TRUE(runTask(menu->itemRoad(t.placed(1007))));
  EXPECT_EQ(menu->view(), "comboSections");
  ASSERT_NE(menu->comboSections(), nullptr);
  EXPECT_EQ(names(menu->comboSections()->sections()), (std::vector<std::string>{"Main", "Drink"}));
}

TEST(ItemRoad, ASecondTapWhileAnAddRunsStartsNothing) {
  MenuBed t;
  t.openOrder();
  auto menu = t.menu();
  menu->chooseCategory(2);  // Drinks
  // Both taps come before the event loop runs again, so the second one meets the busy flag the
  // first one set.
  menu->tapItem(1);
  menu->tapItem(1);
  EXPECT_TRUE(menu->busy());
  EXPECT_TRUE(testing::waitUntil([&] { return !menu->busy(); }));
  // Leaves time for a stray second add to reach the server; without the wait the count could be
  // read too early.
  QTest::qWait(50);
  EXPECT_EQ(t.adds(), 1u);
}

// Each outcome has its own report: "success" gives a success alert, other text is shown as an info
// alert, and closing the dialog shows nothing. The five records are therefore question, alert,
// question, alert, question. No order is opened because this road adds nothing.
TEST(ItemRoad, LongPressReportsTheBackOfficeOutcome) {
  MenuBed t;
  auto menu = t.menu();
  t.dialogs->backOffice = {std::string("success"), std::string("Price too high"), std::nullopt};
  for (int i = 0; i < 3; ++i) runTask(menu->backOfficeRoad(t.placed(1005)));
  EXPECT_EQ(t.dialogs->kinds(), (std::vector<std::string>{"backOffice", "successAlert", "backOffice", "infoAlert",
                                                          "backOffice"}));
  EXPECT_EQ(t.dialogs->calls[1].text, "Save successful");
  EXPECT_EQ(t.dialogs->calls[3].text, "Price too high");
}

}  // namespace
}  // namespace kelth
