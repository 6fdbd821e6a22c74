// The kiosk's option steps, combo sections and combo item option page: the
// header and minimum rules, and the controllers against the stand-in local
// server with a fixture catalog, every request checked by method, path and
// query.

#include <algorithm>
#include <gtest/gtest.h>

#include "core/http/request_error.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"
#include "records/order/order_detail.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/standin_reply.h"
#include "ui/kiosk/combo_item_option_page.h"
#include "ui/kiosk/combo_section.h"
#include "tests/ui/kiosk/kiosk_option_fixture.h"
#include "ui/kiosk/kiosk_option_rules.h"
#include "ui/kiosk/kiosk_routes.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/menu_page_state.h"
#include "ui/kiosk/modifications_page.h"
#include "ui/kiosk/option_view.h"
#include "ui/kiosk/start_order_controller.h"

namespace kelth::kiosk_option_tests {
namespace {

using standin::RecordedRequest;
using standin::StandinReply;
using testing::KioskBed;
using Kind = KioskOptionGroup::Kind;

// A fixed time for the clock handed to the shell, so that nothing read from it depends on when the
// tests run.
const DateTime kMondayMorning = DateTime::fromFields(2026, 12, 14, 8, 0);
// The texts bring their own trailing spaces, because the headers are joined from them without
// adding any.
const OptionHeaderTexts kTexts{"Select ", "up to "};

// ---- Rules ----

TEST(KioskOptionRules, GroupHeadersByTypeMinimumAndMaximum) {
  // A minimum above 0 gives "min-max" and "required"; otherwise the header says "up to" and the
  // group is optional. A maximum of 0 prints no number, which is how 2 and 0 become "Select
  // 2-Extras".
  struct Case {
    const char* type;
    // Optional values let the table tell an absent limit from a 0 and show that both read the
    // same.
    std::optional<std::int64_t> min, max;
    std::string header;
    const char* requirement;
  } cases[] = {
      {"1", 1, 3, "Select 1-3 Extras", "kiosk.option.required"},
      {"1", 0, 2, "Select up to 2 Extras", "kiosk.option.optional"},
      {"1", 0, 0, "Select up to Extras", "kiosk.option.optional"},
      {"1", std::nullopt, std::nullopt, "Select up to Extras", "kiosk.option.optional"},  // absent counts as 0
      {"1", 2, 0, "Select 2-Extras", "kiosk.option.required"},
      {"0", 1, 3, "Select Extras", "kiosk.option.required"},  // type "0": no range
      {"0", 0, 0, "Select Extras", "kiosk.option.optional"},
      {"7", 0, 1, "Select up to 1 Extras", "kiosk.option.optional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ModifierGroup g;
    g.type = c.type;
    g.minSelections = c.min;
    g.maxSelections = c.max;
    EXPECT_EQ(optionGroupHeader(g, "Extras", kTexts), c.header);
    // The marker depends on the minimum alone and is a translation key, not a finished text. STREQ
    // compares the characters rather than the pointers.
    EXPECT_STREQ(optionRequirementKey(c.min), c.requirement);
  }
}

// Section titles follow their own pattern: the range has spaces around its dash, equal limits
// collapse to one number ("Select 1"), and a negative limit reads like 0.
TEST(KioskOptionRules, ComboSectionHeaders) {
  struct Case {
    std::int64_t min, max;
    std::string title;
    const char* marker;
  } cases[] = {
      {0, 3, "Main (Select up to 3)", "kiosk.option.optional"},
      {0, 0, "Main (Select up to )", "kiosk.option.optional"},
      {1, 1, "Main (Select 1)", "kiosk.option.required"},
      {1, 3, "Main (Select 1 - 3)", "kiosk.option.required"},
      {2, 0, "Main (Select 2 - )", "kiosk.option.required"},
      {-1, -1, "Main (Select up to )", "kiosk.option.optional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ComboSection s;
    s.sectionName = "Main";
    s.minSelections = c.min;
    s.maxSelections = c.max;
    EXPECT_EQ(comboSectionTitle(s, kTexts), c.title);
    EXPECT_STREQ(optionRequirementKey(c.min), c.marker);
  }
}

// Covers the small pure rules that the views build on, without a server or a page.
TEST(KioskOptionRules, MinimumsFontsRatiosAndVariantTiles) {
  auto modifier = [](std::int64_t group, std::int64_t item, std::int64_t quantity) {
    OrderModifierDetail m;
    m.modifierGroupID = group;
    m.modifierItemID = item;
    m.quantity = quantity;
    return m;
  };
  // Group 1 is held in two entries, 2 of item 11 and 1 of item 12, so its sum is 3 while item 11
  // alone counts 2.
  const std::vector<OrderModifierDetail> held = {modifier(1, 11, 2), modifier(2, 21, 1), modifier(1, 12, 1)};
  EXPECT_EQ(groupQuantity(held, 1), 3);
  EXPECT_EQ(modifierQuantity(held, 11), 2);
  // An item that is not held counts as 0 rather than as an error.
  EXPECT_EQ(modifierQuantity(held, 99), 0);
  ModifierGroup one, two, none;
  one.id = 1;
  one.minSelections = 3;
  two.id = 2;
  two.minSelections = 2;
  none.id = 3;  // absent minimum: never short
  // Group 1 needs 3 and holds 3, group 2 needs 2 and holds 1, so the second is short. The result
  // points at the groups passed in, so they must outlive it.
  EXPECT_EQ(unmetGroups({&one, &two, &none}, held), (std::vector<const ModifierGroup*>{&two}));
  EXPECT_TRUE(unmetGroups({}, {}).empty());

  // The limit lies between 15 and 16 characters: 15 keep the font of 80, 16 fall to 52.
  EXPECT_EQ(requestNameFont("Fifteen chars!!"), 80);
  EXPECT_EQ(requestNameFont("Sixteen chars!!!"), 52);
  EXPECT_EQ(requestNameFont("十五個字十五個字十五個字十五個"), 80);  // characters, not bytes
  // The ratio is the width less 10 over the height less the third argument: 1080 - 10 = 1070 and
  // 1920 - 300 = 1620.
  EXPECT_NEAR(optionCellRatio(1080, 1920, 300), 1070.0 / 1620.0, 1e-9);
  EXPECT_NEAR(optionCellRatio(1080, 1920, 400), 1070.0 / 1520.0, 1e-9);
  // Here 300 - 300 leaves no height, and the ratio falls back to 1.0 instead of dividing by zero.
  EXPECT_EQ(optionCellRatio(1080, 300, 300), 1.0);

  const auto data = fromJson<DataPtr>(testing::kioskOptionStore());
  std::shared_ptr<const MenuMenuItem> latte;
  // The latte is searched by its id, because its position depends on how many items the base
  // fixture already put in the category.
  for (const auto& placed : (*data->menus)[0]->menuCategories[1]->items)
    if (placed->menuItemId == 200) latte = placed;
  ASSERT_TRUE(latte);
  std::shared_ptr<const VariantGroup> cups;
  for (const auto& g : data->variantGroups)
    if (g->id == 80) cups = g;
  ASSERT_TRUE(cups);
  // In price order, only the group's variants, the first price of a variant.
  const auto tiles = variantTiles(*latte, *cups);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].variantId, 81);
  EXPECT_EQ(tiles[1].variantId, 82);
  // Variant 82 is priced at 5.0 and again at 9.0, and the first one counts.
  EXPECT_EQ(tiles[1].price, 5.0);
}

// ---- The steps on the stand-in ----

struct KioskOptionTest : ::testing::Test {
  // The order matters: the catalogue and the clock are in place before the store is loaded and the
  // shell starts, and the order exists before the menu is opened.
  void SetUp() override {
    k.bed.server.store().table("data") = testing::kioskOptionStore();
    k.deps.clock = [] { return kMondayMorning; };
    k.loadStore();
    k.start();
    // When the start page is on top, its own loading has to end first, so that its requests do not
    // mix with the creation of the order.
    if (auto* start = k.nav().top<StartOrderController>()) ASSERT_TRUE(k.settleUntil([&] { return !start->loading(); }));
    k.createOrder();
    menu = std::make_unique<MenuPageState>();
    menu->open(*k.shell);  // the self-order narrowing, as the guest's road makes it
    k.nav().push("/menu");
    k.settle();
  }
  Holders& holders() { return *k.context->holders(); }
  // The first selected line, or null when there is none. The waits call it again on each try, so
  // that they see the line as the latest answer left it.
  const OrderDetail* line() {
    const auto& lines = holders().selectedOrderDetails.value();
    return lines.empty() ? nullptr : lines.front().get();
  }
  // Adds a line of the item as the menu does and opens the customisation page for it.
  OptionViewController* open(std::int64_t item, bool editing = false) {
    // The menu id narrows the search to one menu, since the same item placed in another menu would
    // be added a second time.
    for (const auto& p : k.context->storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == item && p->menuId == 1) testing::runTask(k.context->orderServiceProvider()->addItem(p));
    // Remembers the line for the later request checks; without a line it is an empty string.
    lineId = line() ? line()->id.value_or("") : "";
    k.nav().push("/modifications", QVariant::fromValue(modificationsScreen(*k.shell, editing)));
    k.settle();
    // The navigator's top controller is a holder around the page's own controller. Either cast
    // gives null on another page, and open then returns null, which the tests assert on.
    auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
    auto* page = holder ? qobject_cast<ModificationsPageController*>(holder->screenController()) : nullptr;
    // The latte's default size first, so that no later answer comes before it.
    if (page && page->lists().defaultVariant) k.settleUntil([&] { return line() && line()->variantID; });
    return page ? page->options() : nullptr;
  }
  // Returns everything logged for this method and path since the test began, in the order of
  // arrival, so later checks count the earlier requests too.
  std::vector<RecordedRequest> sent(const char* method, const char* path) { return k.bed.server.requestsTo(method, path); }
  bool settleUntil(const std::function<bool()>& done) { return k.settleUntil(done); }
  QString toast() { return k.dialogs().toastText(); }
  QString tr(const char* key, const QVariantMap& values) { return k.context->i18n().tr(QString::fromLatin1(key), values); }
  // Looks the tile up again on each call, so a wait reads the current state and not an old
  // pointer.
  static const OptionTile* tile(OptionViewController& v, int step, int row) { return v.step(step)->tiles()->at(row); }
  // The request changed that line's modifier as asked.
  void expectModifierRequest(const RecordedRequest& r, std::int64_t modifier) {
    // Compares with the line of the latest open(), so it must be called before another item is
    // opened.
    EXPECT_EQ(r.queryValue("detail_id"), lineId);
    EXPECT_EQ(r.queryValue("modifier_id"), std::to_string(modifier));
    EXPECT_EQ(r.queryValue("is_combo"), "false");
  }

  KioskBed k;
  // Declared after the bed and therefore destroyed before it, so the menu state goes while the
  // shell it was opened on still exists.
  std::unique_ptr<MenuPageState> menu;
  std::string lineId;
};

// The meal asks for two mains: with one chosen, next is refused with a toast; with two, the order
// is checked and the guest returns to the menu.
TEST_F(KioskOptionTest, AComboMinimumKeepsTheViewUntilASecondChoice) {
  OptionViewController* v = open(204);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->stepCount(), 1);
  EXPECT_EQ(v->step(0)->kind(), Kind::Combo);
  EXPECT_EQ(v->nextKey(), "kiosk.option.addToCart");
  // An empty section list gives null here, which the next assertion catches.
  auto* section = qobject_cast<KioskComboSectionController*>(v->step(0)->sections().value(0));
  ASSERT_TRUE(section);
  EXPECT_EQ(section->title(), "Main (Select 2 - 3)");
  EXPECT_TRUE(section->required());
  const int salad = 2;  // Wrap, Burger, Salad by orderIndex
  EXPECT_EQ(section->choices()->at(salad)->name, "Salad");
  // runTask returns when the add has finished, so the quantity can be read on the next line
  // without a wait.
  testing::runTask(section->addComboItem(salad));
  EXPECT_EQ(section->choices()->at(salad)->quantity, 1);

  // True means that the press was accepted, not that the step passed. The outcome is known once
  // the guard is no longer busy.
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return !v->guard()->busy(); }));
  // The first check ties the toast to its key and values, the second to the finished English
  // sentence.
  EXPECT_EQ(toast(), tr("kiosk.option.atLeast", {{"min", 2}, {"name", "Main"}}));
  EXPECT_EQ(toast(), "Please choose at least 2 for Main");
  ASSERT_EQ(v->unmetSections().size(), 1u);
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  // The minimum is judged before the server is asked, so a refused press sends no validity check.
  EXPECT_TRUE(sent("GET", "/api/order/is-valid").empty());

  // The same salad a second time is enough: the minimum counts quantities, not different choices.
  testing::runTask(section->addComboItem(salad));
  EXPECT_TRUE(v->isComboMeetRequirements());
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  EXPECT_EQ(sent("GET", "/api/order/is-valid").size(), 1u);
  EXPECT_TRUE(sent("DELETE", "/api/details").empty());
}

// Walks both of the latte's steps: a cup size moves on by itself, the required extras hold the
// guest until one is chosen.
TEST_F(KioskOptionTest, AVariantMovesOnARequiredGroupRefusesNextAndOneOptionFinishes) {
  OptionViewController* v = open(200);
  ASSERT_TRUE(v);
  // The page puts the default price's variant on the new line.
  ASSERT_TRUE(settleUntil([&] { return line() && line()->variantID == 81; }));
  ASSERT_EQ(v->stepCount(), 2);
  EXPECT_EQ(v->step(0)->kind(), Kind::Variant);
  EXPECT_EQ(v->step(0)->title(), "Select Cup");
  EXPECT_EQ(v->step(0)->requirementKey(), "kiosk.option.required");
  EXPECT_EQ(v->step(0)->tiles()->count(), 2);
  EXPECT_EQ(tile(*v, 0, 0)->name, "Small cup");
  EXPECT_EQ(tile(*v, 0, 0)->price, "$4.00");
  EXPECT_TRUE(tile(*v, 0, 0)->chosen);
  // A variant step has no modifier group, so this is null until the extras step is reached.
  EXPECT_FALSE(v->currentModifierGroup());
  EXPECT_EQ(v->nextKey(), "kiosk.option.next");

  v->variantTap(0, 1);
  EXPECT_EQ(v->stepIndex(), 1);  // at once, the request still under way
  EXPECT_EQ(v->pager()->page(), 1);
  ASSERT_TRUE(settleUntil([&] { return line() && line()->variantID == 82; }));
  // The first request is the page's own for the default size, the second comes from the tap, hence
  // index 1.
  const auto variants = sent("POST", "/api/details/variant");
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(variants[1].queryValue("variant_id"), "82");
  EXPECT_EQ(variants[1].queryValue("detail_id"), lineId);
  EXPECT_TRUE(tile(*v, 0, 1)->chosen);
  EXPECT_FALSE(tile(*v, 0, 0)->chosen);

  ASSERT_EQ(v->currentModifierGroup()->id, 310);
  EXPECT_EQ(v->step(1)->title(), "Select 1-3 Extras");
  EXPECT_EQ(v->nextKey(), "kiosk.option.addToCart");
  // Nothing is chosen yet and the extras need 1, so the press is accepted but ends in the toast.
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return !v->guard()->busy(); }));
  EXPECT_EQ(toast(), tr("kiosk.option.mustSelect", {{"min", 1}}));
  EXPECT_TRUE(sent("GET", "/api/order/is-valid").empty());

  v->optionTap(1, 0);  // Cheese, first by orderIndex
  ASSERT_TRUE(settleUntil([&] { return tile(*v, 1, 0)->chosen; }));
  const auto toggles = sent("POST", "/api/modifier/toggle");
  ASSERT_EQ(toggles.size(), 1u);
  expectModifierRequest(toggles[0], 3101);
  EXPECT_EQ(v->stepIndex(), 1);  // an option tile stays
  // With one extra held the minimum is met, and next on the last step runs the validity check
  // before it leaves.
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  EXPECT_EQ(sent("GET", "/api/order/is-valid").size(), 1u);
}

// Request tiles decide after the server's answer whether to move on, so three cases are run: an
// optional last step, a minimum of 2, and a choice taken back.
TEST_F(KioskOptionTest, RequestTilesWaitForTheirToggleThenTheMinimumDecides) {
  // An optional group on the last step: the toggle, and the view stays.
  OptionViewController* soda = open(201);
  ASSERT_TRUE(soda);
  ASSERT_EQ(soda->stepCount(), 1);
  EXPECT_EQ(soda->step(0)->kind(), Kind::Request);
  EXPECT_EQ(soda->step(0)->title(), "Select Ice");
  EXPECT_EQ(soda->step(0)->requirementKey(), "kiosk.option.optional");
  // Price rules: a request tile shows only a price above 0; names size by length.
  EXPECT_EQ(tile(*soda, 0, 0)->price, "");
  EXPECT_EQ(tile(*soda, 0, 0)->nameFont, 80);
  EXPECT_EQ(tile(*soda, 0, 1)->price, "$0.50");
  EXPECT_EQ(tile(*soda, 0, 1)->nameFont, 52);
  // The first tap takes the guard and the second is turned away while it is held, which is why a
  // single toggle is sent.
  ASSERT_TRUE(soda->requestTap(0, 0));
  EXPECT_FALSE(soda->requestTap(0, 1));  // the first still runs
  ASSERT_TRUE(settleUntil([&] { return !soda->guard()->busy(); }));
  EXPECT_TRUE(tile(*soda, 0, 0)->chosen);
  EXPECT_EQ(sent("POST", "/api/modifier/toggle").size(), 1u);
  // The minimum of 0 is met, but there is no further step to move to.
  EXPECT_EQ(soda->stepIndex(), 0);
  EXPECT_EQ(soda->nextKey(), "kiosk.option.addToCart");
  EXPECT_EQ(toast(), "");
  k.nav().back();
  k.settle();

  // A required group with a minimum of 2: the first tap shows the toast, the second moves on.
  OptionViewController* fries = open(202);
  ASSERT_TRUE(fries);
  ASSERT_EQ(fries->stepCount(), 2);
  EXPECT_EQ(fries->step(0)->title(), "Select Seasoning");
  // Run as a task to its end rather than as a tap, so the toast and the step can be checked at
  // once.
  testing::runTask(fries->requestToggle(0, 0));
  // One of two seasonings is held, so the guest is told the minimum and stays.
  EXPECT_EQ(toast(), tr("kiosk.option.mustSelect", {{"min", 2}}));
  EXPECT_EQ(fries->stepIndex(), 0);
  k.dialogs().dismiss();
  testing::runTask(fries->requestToggle(0, 1));
  // The second seasoning brings the group to 2, and the view goes on to the ice.
  EXPECT_EQ(fries->stepIndex(), 1);
  const auto toggles = sent("POST", "/api/modifier/toggle");
  // The log still holds the soda's toggle at index 0, so the two for the fries are at 1 and 2.
  ASSERT_EQ(toggles.size(), 3u);
  expectModifierRequest(toggles[1], 3301);
  expectModifierRequest(toggles[2], 3302);

  // A tap on a chosen tile takes it away, and moves on while the minimum holds.
  k.nav().back();
  k.settle();
  // The ice group is the only step of this item, so neither toggle can change the step index.
  OptionViewController* again = open(201);
  testing::runTask(again->requestToggle(0, 1));
  EXPECT_TRUE(tile(*again, 0, 1)->chosen);
  testing::runTask(again->requestToggle(0, 1));
  EXPECT_FALSE(tile(*again, 0, 1)->chosen);
  EXPECT_EQ(again->stepIndex(), 0);
}

// A toggle that the server refuses must not mark the tile or move the step, since both follow the
// server's answer.
TEST_F(KioskOptionTest, AFailedToggleLeavesTheStepAsTheLastAnswerDrewIt) {
  OptionViewController* fries = open(202);
  ASSERT_TRUE(fries);
  // The scripted 500 surfaces as a RequestError from the task, so the code that would judge the
  // minimum is not reached.
  k.bed.server.replyWith("POST", "/api/modifier/toggle", StandinReply::text("down", 500));
  EXPECT_THROW(testing::runTask(fries->requestToggle(0, 0)), RequestError);
  EXPECT_EQ(fries->stepIndex(), 0);
  EXPECT_FALSE(tile(*fries, 0, 0)->chosen);
  EXPECT_NE(toast(), tr("kiosk.option.mustSelect", {{"min", 2}}));  // the view adds nothing of its own
}

// Follows one extra from 0 to 2 and back to 0 by its plus and minus buttons.
TEST_F(KioskOptionTest, OptionTilesBadgeRemoveAndAdd) {
  OptionViewController* v = open(200);
  ASSERT_TRUE(v);
  // The rows follow orderIndex, so Cheese comes first although the fixture lists Bacon before it.
  const int cheese = 0, bacon = 1;
  EXPECT_EQ(tile(*v, 1, cheese)->price, "$0.00");  // an option tile shows 0 too
  EXPECT_EQ(tile(*v, 1, bacon)->price, "$1.50");
  // Sizing the name by its length is a rule of the request tiles; an option tile leaves the value
  // at 0.
  EXPECT_EQ(tile(*v, 1, cheese)->nameFont, 0);
  EXPECT_TRUE(v->step(1)->allowSameOption());
  EXPECT_EQ(tile(*v, 1, cheese)->quantity, 0);
  // The settling time gives a wrong request the chance to arrive before the two logs are found
  // empty.
  v->optionRemove(1, cheese);  // disabled at 0
  k.settle();
  EXPECT_TRUE(sent("POST", "/api/modifier/quantity").empty());
  EXPECT_TRUE(sent("DELETE", "/api/modifier").empty());

  v->optionAdd(1, cheese);
  ASSERT_TRUE(settleUntil([&] { return tile(*v, 1, cheese)->quantity == 1; }));
  auto quantities = sent("POST", "/api/modifier/quantity");
  ASSERT_EQ(quantities.size(), 1u);
  expectModifierRequest(quantities[0], 3101);
  // The request carries the new total and not the step, so the second plus sends 2.
  EXPECT_EQ(quantities[0].queryValue("quantity"), "1");
  EXPECT_TRUE(tile(*v, 1, cheese)->chosen);
  v->optionAdd(1, cheese);
  ASSERT_TRUE(settleUntil([&] { return tile(*v, 1, cheese)->quantity == 2; }));
  EXPECT_EQ(sent("POST", "/api/modifier/quantity").back().queryValue("quantity"), "2");
  v->optionRemove(1, cheese);
  ASSERT_TRUE(settleUntil([&] { return tile(*v, 1, cheese)->quantity == 1; }));
  v->optionRemove(1, cheese);
  ASSERT_TRUE(settleUntil([&] { return !tile(*v, 1, cheese)->chosen; }));
  const auto removed = sent("DELETE", "/api/modifier");
  // Two presses on minus give one DELETE: going from 2 to 1 is not a removal, going from 1 to 0
  // is.
  ASSERT_EQ(removed.size(), 1u);
  expectModifierRequest(removed[0], 3101);
  EXPECT_EQ(tile(*v, 1, cheese)->quantity, 0);
}

// Opened for editing, the page treats the line as one the guest already has: the first step offers
// no way back that would delete it, and the last button reads "update".
TEST_F(KioskOptionTest, EditingDisablesBackOnTheFirstStepAndUpdatesTheItem) {
  OptionViewController* v = open(200, true);
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->backEnabled());
  // Called in spite of the disabled state, to show that the controller itself ignores it and not
  // just the button.
  v->backClick();
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return v->stepIndex() == 1; }));
  // Back is disabled on the first step alone; from the second it returns to the first.
  EXPECT_TRUE(v->backEnabled());
  EXPECT_EQ(v->nextKey(), "kiosk.option.updateItem");
  v->optionTap(1, 1);
  ASSERT_TRUE(settleUntil([&] { return tile(*v, 1, 1)->chosen; }));
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  k.settle();
  EXPECT_TRUE(sent("DELETE", "/api/details").empty());  // the line stays
}

// For a new line, back on the first step means giving the item up, so the page closes and the line
// is deleted.
TEST_F(KioskOptionTest, BackGoesOneStepBackAndOnTheFirstDeletesANewLine) {
  OptionViewController* v = open(200);
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->nextClick());  // the variant step asks nothing
  ASSERT_TRUE(settleUntil([&] { return v->stepIndex() == 1; }));
  v->backClick();
  EXPECT_EQ(v->stepIndex(), 0);
  EXPECT_EQ(v->pager()->page(), 0);
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  v->backClick();
  // The route is read without a wait because the page leaves at once; the DELETE follows and has
  // to be awaited.
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  ASSERT_TRUE(settleUntil([&] { return sent("DELETE", "/api/details").size() == 1; }));
  const Json body = sent("DELETE", "/api/details")[0].json();
  // The body takes a list of ids, here with the one line of this page.
  EXPECT_EQ(body["detailIDs"], Json::array({lineId}));
  EXPECT_EQ(body["deleteReason"], "Not a right one");
}

// An item with no steps goes straight to the validity check. Three answers follow in turn: a
// reason, a failed request and a pass.
TEST_F(KioskOptionTest, AnItemWithoutStepsValidatesOnNextAndAReasonKeepsTheView) {
  OptionViewController* v = open(100);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->stepCount(), 0);
  EXPECT_EQ(v->nextKey(), "kiosk.option.next");

  // The request itself succeeds, and it is the reason in its body that makes the check fail and
  // raises the alert.
  k.bed.server.replyWith("GET", "/api/order/is-valid", StandinReply::json({{"reason", "The kitchen is closed"}}));
  ASSERT_TRUE(v->nextClick());
  // The first press holds the guard until its check has ended, so one check is logged in spite of
  // two presses.
  EXPECT_FALSE(v->nextClick());  // a second press while the check runs
  ASSERT_TRUE(settleUntil([&] { return k.dialogs().alertVisible(); }));
  EXPECT_EQ(k.dialogs().alertText(), "The kitchen is closed");
  EXPECT_TRUE(k.dialogs().alertIsFailure());
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  EXPECT_EQ(sent("GET", "/api/order/is-valid").size(), 1u);
  k.dialogs().acceptAlert();

  // A refused check: the interceptor told the guest; the view stays.
  k.bed.server.replyWith("GET", "/api/order/is-valid", StandinReply::text("busy", 503));
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return !v->guard()->busy(); }));
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");

  k.bed.server.clearScripts();
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
}

// A group whose type is not handled still takes a place among the steps, but has no tiles to
// choose from.
TEST_F(KioskOptionTest, AGroupOfAnotherTypeIsAnEmptyStepThatNextPasses) {
  OptionViewController* v = open(203);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->stepCount(), 2);
  EXPECT_EQ(v->step(0)->kind(), Kind::Empty);
  EXPECT_EQ(v->step(0)->tiles()->count(), 0);
  EXPECT_EQ(v->step(0)->requirementKey(), "kiosk.option.required");  // its minimum of 1 still reads
  // The minimum of 1 is shown but not enforced here; with no tiles the guest could never meet it
  // and would be stuck.
  ASSERT_TRUE(v->nextClick());
  ASSERT_TRUE(settleUntil([&] { return !v->guard()->busy(); }));
  EXPECT_EQ(v->stepIndex(), 1);
  EXPECT_EQ(toast(), "");
}

// ---- Combo tiles and the combo item option page ----

struct KioskComboTest : KioskOptionTest {
  void SetUp() override {
    // The base set-up comes first, because opening the meal needs the loaded store, the order and
    // the menu page.
    KioskOptionTest::SetUp();
    view = open(204);
    ASSERT_TRUE(view);
    section = qobject_cast<KioskComboSectionController*>(view->step(0)->sections().value(0));
    ASSERT_TRUE(section);
  }
  // Reads the tile afresh through the section, without a null check, so the row must exist.
  const OptionTile& choice(int row) { return *section->choices()->at(row); }
  // Null unless the combo option page is on top, so a test can assert that it really arrived.
  ComboItemOptionPageController* optionPage() {
    auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
    return holder ? qobject_cast<ComboItemOptionPageController*>(holder->screenController()) : nullptr;
  }
  // The ids of the chosen parts in the line's order, so back() is the latest one added. A part
  // without an id gives an empty string.
  std::vector<std::string> partIds() {
    std::vector<std::string> out;
    if (line())
      for (const auto& p : line()->comboDetailsList) out.push_back(p.id.value_or(""));
    return out;
  }
  // Opens the page by the plus button or by the tile itself. The two differ later: cancelling
  // takes the part back after a tile tap but not after a plus.
  ComboItemOptionPageController* openPageBy(int row, bool plus) {
    if (plus)
      section->addTap(row);
    else
      section->tileTap(row);
    if (!settleUntil([&] { return k.nav().currentRoute() == "/combo-option"; })) return nullptr;
    return optionPage();
  }
  const OptionTile* pageTile(ComboItemOptionPageController& page, int section, int row) {
    return page.section(section) ? page.section(section)->tiles()->at(row) : nullptr;
  }

  // Set by SetUp and not owned here; both belong to the page that is open.
  OptionViewController* view = nullptr;
  KioskComboSectionController* section = nullptr;
  // Rows by orderIndex, not by the fixture's array order.
  static constexpr int kWrap = 0, kBurger = 1, kSalad = 2;
};

// The section's maximum is a sum over all its choices, so three salads leave no room for a wrap.
TEST_F(KioskComboTest, ChoicesByOrderIndexPlusThreeTimesAndMinus) {
  EXPECT_EQ(choice(kWrap).name, "Wrap");
  EXPECT_EQ(choice(kBurger).name, "Burger");
  EXPECT_EQ(choice(kSalad).name, "Salad");
  EXPECT_EQ(choice(kBurger).price, "$1.00");
  EXPECT_EQ(choice(kSalad).image, "https://cdn.example/salad.png");
  EXPECT_EQ(choice(kWrap).image, "");
  EXPECT_FALSE(choice(kSalad).chosen);

  // Plus, one tap after another, stops at the maximum of 3.
  for (int i = 0; i < 4; ++i) {
    section->addTap(kSalad);
    // The expected quantities are 1, 2, 3 and 3. On the fourth tap the condition already holds, so
    // the settling after the loop is what gives a wrong fourth add the time to show.
    ASSERT_TRUE(settleUntil([&] { return choice(kSalad).quantity == std::min(i + 1, 3); }));
  }
  k.settle();
  EXPECT_TRUE(choice(kSalad).chosen);
  section->tileTap(kWrap);  // the group is full: another main is refused
  k.settle();
  EXPECT_EQ(choice(kWrap).quantity, 0);
  const auto adds = sent("POST", "/api/combodetail");
  // Four presses on plus and one on the full section's wrap leave three requests.
  ASSERT_EQ(adds.size(), 3u);
  for (const auto& r : adds) {
    EXPECT_EQ(r.queryValue("detail_id"), lineId);
    EXPECT_EQ(r.queryValue("combo_section_id"), "s-meal");
    EXPECT_EQ(r.queryValue("item_id"), "207");
  }
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");  // a choice without options opens nothing

  // Taken before the removal, because the minus must name the latest part and it is gone
  // afterwards.
  const std::string last = partIds().back();
  section->removeTap(kSalad);
  ASSERT_TRUE(settleUntil([&] { return choice(kSalad).quantity == 2; }));
  const auto removed = sent("DELETE", "/api/combodetail");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].queryValue("detail_id"), lineId);
  EXPECT_EQ(removed[0].queryValue("combo_detail_id"), last);

  section->removeTap(kWrap);  // nothing chosen: disabled
  k.settle();
  EXPECT_EQ(sent("DELETE", "/api/combodetail").size(), 1u);
}

// A double tap on a choice adds one part and opens one option page.
TEST_F(KioskComboTest, ADoubleTapOnAChoiceAddsOneItem) {
  // There is no wait between the two taps, so the second arrives while the first add is still
  // running.
  section->addTap(kSalad);
  section->addTap(kSalad);
  // First waits for at least one and settles, then checks for exactly one, so that a late second
  // add would be noticed.
  ASSERT_TRUE(settleUntil([&] { return choice(kSalad).quantity >= 1; }));
  k.settle();
  EXPECT_EQ(choice(kSalad).quantity, 1);
  EXPECT_EQ(sent("POST", "/api/combodetail").size(), 1u);

  const int depth = k.nav().depth();
  section->tileTap(kBurger);
  section->tileTap(kBurger);
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/combo-option"; }));
  k.settle();
  EXPECT_EQ(sent("POST", "/api/combodetail").size(), 2u);
  EXPECT_EQ(choice(kBurger).quantity, 1);
  // A second option page on top would have the same route, so the depth is what tells one page
  // from two.
  EXPECT_EQ(k.nav().depth(), depth + 1);  // one option page
}

TEST_F(KioskComboTest, PricesOpenTheOptionPageAndCancelUndoesOnlyATileTap) {
  // Plus: the page opens; cancel keeps the choice.
  ComboItemOptionPageController* page = openPageBy(kBurger, true);
  ASSERT_TRUE(page);
  EXPECT_EQ(sent("POST", "/api/combodetail").size(), 1u);
  page->cancelClick();
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/modifications"; }));
  k.settle();
  EXPECT_EQ(choice(kBurger).quantity, 1);
  EXPECT_TRUE(sent("DELETE", "/api/combodetail").empty());

  // A tile tap: cancel removes the part it added.
  page = openPageBy(kBurger, false);
  ASSERT_TRUE(page);
  // One burger was kept from the plus and the tile tap adds another, which makes 2.
  ASSERT_TRUE(settleUntil([&] { return choice(kBurger).quantity == 2; }));
  // The id is noted while the part still exists, to prove that cancel removes this one and not the
  // burger kept before.
  const std::string added = partIds().back();
  page->cancelClick();
  ASSERT_TRUE(settleUntil([&] { return choice(kBurger).quantity == 1; }));
  const auto removed = sent("DELETE", "/api/combodetail");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].queryValue("combo_detail_id"), added);

  // Confirm closes without a result: the tile tap's part stays.
  page = openPageBy(kBurger, false);
  ASSERT_TRUE(page);
  // Confirms with no size chosen: the size does not hold the page back, even though it is marked
  // as required.
  page->confirmClick();
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/modifications"; }));
  k.settle();
  EXPECT_EQ(choice(kBurger).quantity, 2);
  // Still the one removal from the cancelled tile tap.
  EXPECT_EQ(sent("DELETE", "/api/combodetail").size(), 1u);
}

// The option page depends on the added part, so a failed add must leave the guest where they are,
// with nothing chosen.
TEST_F(KioskComboTest, AFailedAddOpensNothing) {
  k.bed.server.replyWith("POST", "/api/combodetail", StandinReply::text("down", 500));
  EXPECT_THROW(testing::runTask(section->itemClick(kBurger)), RequestError);
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  EXPECT_EQ(choice(kBurger).quantity, 0);
}

TEST_F(KioskComboTest, TheSizeOnlyPageShowsEnabledPricesAndAlwaysConfirms) {
  ComboItemOptionPageController* page = openPageBy(kBurger, false);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->sections().size(), 1);  // the burger's item has no group
  KioskOptionGroup* size = page->section(0);
  EXPECT_EQ(size->kind(), Kind::Size);
  // The trailing space belongs to the size text and stays in the title.
  EXPECT_EQ(size->title(), "Select Size ");
  EXPECT_EQ(size->requirementKey(), "kiosk.option.required");
  // Disabled and absent `enabled` give no tile; names are the prices' own.
  ASSERT_EQ(size->tiles()->count(), 2);
  EXPECT_EQ(pageTile(*page, 0, 0)->name, "Single");
  EXPECT_EQ(pageTile(*page, 0, 0)->price, "$0.00");
  EXPECT_EQ(pageTile(*page, 0, 1)->name, "Double");
  // Nothing is preselected when the page opens, unlike the latte's default cup.
  EXPECT_FALSE(pageTile(*page, 0, 1)->chosen);

  page->sizeTap(1);
  ASSERT_TRUE(settleUntil([&] { return pageTile(*page, 0, 1)->chosen; }));
  const auto variants = sent("POST", "/api/combodetail/variant");
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(variants[0].queryValue("detail_id"), lineId);
  // Two ids are needed: the line's for the meal and the part's for the burger within it.
  EXPECT_EQ(variants[0].queryValue("combo_detail_id"), partIds().back());
  EXPECT_EQ(variants[0].queryValue("variant_id"), "82");
  EXPECT_EQ(k.nav().currentRoute(), "/combo-option");  // nothing moves

  EXPECT_TRUE(page->isComboMeetRequirements());
  page->confirmClick();
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/modifications"; }));
}

// The sauces are not marked for self order, yet the combo page shows them and enforces their
// minimum.
TEST_F(KioskComboTest, AGroupNotForSelfOrderHasItsMinimumAndQuantities) {
  ComboItemOptionPageController* page = openPageBy(kWrap, false);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->sections().size(), 1);
  KioskOptionGroup* sauces = page->section(0);
  EXPECT_EQ(sauces->kind(), Kind::Option);
  // A group's range is not collapsed when both limits are equal, whereas a section title would
  // read "Select 1".
  EXPECT_EQ(sauces->title(), "Select 1-1 Sauces");
  EXPECT_TRUE(sauces->allowSameOption());
  EXPECT_EQ(pageTile(*page, 0, 0)->price, "$0.00");
  EXPECT_EQ(pageTile(*page, 0, 1)->price, "$0.25");

  page->confirmClick();
  // The refusal needs no request, so the toast can be read directly after the click.
  EXPECT_EQ(toast(), tr("kiosk.option.atLeast", {{"min", 1}, {"name", "Sauces"}}));
  EXPECT_EQ(k.nav().currentRoute(), "/combo-option");
  ASSERT_EQ(page->unmetGroups().size(), 1u);

  // Plus twice, by the quantity the server answered last.
  const std::string part = partIds().back();
  page->modifierAdd(0, 1);
  ASSERT_TRUE(settleUntil([&] { return pageTile(*page, 0, 1)->quantity == 1; }));
  page->modifierAdd(0, 1);
  ASSERT_TRUE(settleUntil([&] { return pageTile(*page, 0, 1)->quantity == 2; }));
  const auto quantities = sent("POST", "/api/modifier/quantity");
  ASSERT_EQ(quantities.size(), 2u);
  for (const auto& r : quantities) {
    // For a modifier of a combo choice, detail_id carries the part's id instead of the line's, and
    // is_combo tells the two apart.
    EXPECT_EQ(r.queryValue("detail_id"), part);
    EXPECT_EQ(r.queryValue("modifier_id"), "3502");
    EXPECT_EQ(r.queryValue("is_combo"), "true");
  }
  EXPECT_EQ(quantities[0].queryValue("quantity"), "1");
  EXPECT_EQ(quantities[1].queryValue("quantity"), "2");
  EXPECT_TRUE(pageTile(*page, 0, 1)->chosen);
  page->modifierRemove(0, 1);
  ASSERT_TRUE(settleUntil([&] { return pageTile(*page, 0, 1)->quantity == 1; }));
  EXPECT_EQ(sent("POST", "/api/modifier/quantity").back().queryValue("quantity"), "1");
  page->modifierRemove(0, 1);
  ASSERT_TRUE(settleUntil([&] { return !pageTile(*page, 0, 1)->chosen; }));
  // The last one of a combo modifier is removed by another route than a line's own modifier, with
  // the ids in the body.
  const auto removed = sent("DELETE", "/v2/order/delete/items");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].json()["itemID"], "3502");
  EXPECT_EQ(removed[0].json()["itemType"], "combo_modifier");
  // With nothing left to remove the press is ignored, so the count of removals stays at 1.
  page->modifierRemove(0, 1);  // at 0: disabled
  k.settle();
  EXPECT_EQ(sent("DELETE", "/v2/order/delete/items").size(), 1u);

  // One modifier tap meets the minimum; confirm closes the page.
  page->modifierTap(0, 0);
  // One sauce again satisfies the minimum of 1, so the confirm that was refused above now closes
  // the page.
  ASSERT_TRUE(settleUntil([&] { return pageTile(*page, 0, 0)->chosen; }));
  const auto toggles = sent("POST", "/api/modifier/toggle");
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(toggles[0].queryValue("detail_id"), part);
  EXPECT_EQ(toggles[0].queryValue("modifier_id"), "3501");
  EXPECT_EQ(toggles[0].queryValue("is_combo"), "true");
  page->confirmClick();
  ASSERT_TRUE(settleUntil([&] { return k.nav().currentRoute() == "/modifications"; }));
  k.settle();
  EXPECT_EQ(choice(kWrap).quantity, 1);
}

// A choice may name an item that could not be found; then there are no groups to show, and its
// prices alone decide whether a page is needed.
TEST(KioskComboOptions, AChoiceWithoutItsItemShowsTheSizesOnly) {
  KioskComboChoice choice;
  auto item = std::make_shared<ComboItem>();
  item->menuItemId = 4242;
  choice.item = item;
  EXPECT_FALSE(needsComboOptionPage(choice));
  // One default price is enough to need the page, even though it is not enabled and yields no
  // tile.
  item->prices = std::vector<ComboItemPrice>{ComboItemPrice{}};
  EXPECT_TRUE(needsComboOptionPage(choice));
  // The first argument is null, so this case runs without a bed, a server or a store.
  ComboItemOptionPageController page(nullptr, choice);
  EXPECT_TRUE(page.pageGroups().empty());
  EXPECT_EQ(page.sections().size(), 1);
  EXPECT_EQ(page.section(0)->tiles()->count(), 0);  // its one price has no `enabled`
  EXPECT_TRUE(page.isComboMeetRequirements());
}

}  // namespace
}  // namespace kelth::kiosk_option_tests
