// The tablet options page against the stand-in: its rules (steps, titles,
// count texts, indicator window, subtotal row, choices and their totals) and
// its roads for a new line and an edited one, with what it sends.

#include <gtest/gtest.h>

#include "core/record.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "services/order/current_order.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_menu_fixture.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_options_tests {
namespace {

using namespace std::chrono_literals;
using tablet::OptionsPageArgs;
using tablet::OptionsPageController;
using tablet::TabletPageHolder;
using testing::TabletBed;

// The id doubles as the order index, so items created with rising ids keep that order. Without a
// price the key is left out altogether, which is how an unpriced item reaches the parser.
Json modifierItem(std::int64_t id, const std::string& name, std::optional<double> price) {
  Json m = {{"id", id}, {"orderIndex", id}, {"nameList", testing::tabletNames("modifierItemID", id, name)}};
  if (price) m["price"] = *price;
  return m;
}

// A group: type, allowSameOption, min, max (absent when negative), its items.
Json group(std::int64_t id, const std::string& name, const char* type, bool allowSame, std::int64_t min, std::int64_t max,
           Json items, std::int64_t orderIndex = 1) {
  Json g = {{"id", id}, {"type", type}, {"allowSameOption", allowSame}, {"orderIndex", orderIndex},
            {"isActive", true}, {"nameList", testing::tabletNames("modifierGroupID", id, name)}, {"modifierItems", items}};
  // Zero is written and a negative value is not, so the tests can tell a limit of 0 from an absent
  // one.
  if (min >= 0) g["minSelections"] = min;
  if (max >= 0) g["maxSelections"] = max;
  return g;
}

// Goes through the JSON parser, so the rules are tested on records built as a loaded store's are.
std::shared_ptr<const ModifierGroup> groupRecord(const Json& g) {
  return std::make_shared<const ModifierGroup>(fromJson<ModifierGroup>(g));
}

OrderDetailReqBodyModifier entry(std::int64_t id, std::int64_t quantity, std::optional<double> total) {
  OrderDetailReqBodyModifier m;
  m.modifierId = id;
  m.quantity = quantity;
  m.total = total;
  return m;
}

// ---- rules -----------------------------------------------------------------

TEST(TabletOptionRules, TheCountTextsOfAModifierStep) {
  // Type "0" reads "1" whatever its limits say, as the 2 and 5 of the first case show. For type
  // "1" a range is written when both limits are set, except that 1 and 1 shrink to "1"; with one
  // limit at 0 the other stands alone, and with neither the text is empty.
  struct Case {
    const char* type;
    std::int64_t min, max;  // -1: absent
    const char* text;
  };
  for (const Case& c : {Case{"0", 2, 5, "1"}, Case{"1", 0, 3, "3"}, Case{"1", 1, 3, "1 - 3"}, Case{"1", 2, 2, "2 - 2"},
                        Case{"1", 1, 1, "1"}, Case{"1", 3, 0, "3"}, Case{"1", 0, 0, ""}, Case{"1", -1, -1, ""}}) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.min) + " " + std::to_string(c.max));
    const auto g = groupRecord(group(1, "Sauce", c.type, false, c.min, c.max, Json::array()));
    EXPECT_EQ(tablet::modifierCountText(*g), QString::fromLatin1(c.text));
  }
  const auto g = groupRecord(group(1, "Sauce", "1", false, 1, 3, Json::array()));
  // The step index counts from 0 and the title from 1, so index 1 gives "2.". The two texts are
  // put around the count as they are, spaces included. Without an index the number is dropped.
  EXPECT_EQ(tablet::modifierGroupName(*g, 1, 1, {" Select ", " items"}), "2. Sauce: Select 1 - 3 items");
  EXPECT_EQ(tablet::modifierGroupName(*g, std::nullopt, 2, {"/", "/"}), "Sauce zh:/1 - 3/");
}

TEST(TabletOptionRules, TheIndicatorWindowAndItsWidths) {
  using V = std::vector<int>;
  // At most three steps are shown. The window stays at the start up to index 2 and then moves so
  // that the current step is its last: index 3 of 6 gives 1, 2, 3.
  EXPECT_EQ(tablet::stepWindow(0, 6), (V{0, 1, 2}));
  EXPECT_EQ(tablet::stepWindow(2, 6), (V{0, 1, 2}));
  EXPECT_EQ(tablet::stepWindow(3, 6), (V{1, 2, 3}));  // none after the current one
  EXPECT_EQ(tablet::stepWindow(5, 6), (V{3, 4, 5}));
  EXPECT_EQ(tablet::stepWindow(1, 2), (V{0, 1}));
  // The width fits three bars rather than four: three take about 1952 of the 2048, while four
  // would need some 2603.
  EXPECT_NEAR(tablet::stepperWidth(2048, 4), 650.67, 0.005);
}

TEST(TabletOptionRules, TheSubtotalRowReversesTheAmountsAndSplitsAQuantity) {
  const auto g = groupRecord(group(1, "Extras", "1", true, 0, 3,
                                   Json::array({modifierItem(11, "Bacon", 1.0), modifierItem(12, "Egg", 0.5)})));
  OptionPageData step;
  step.modifierGroup = std::const_pointer_cast<ModifierGroup>(g);
  OrderDetailReqBody copy;
  copy.basePrice = 10.0;
  // Bacon's total of 2.00 for quantity 2 is split into two amounts of 1.00. Read from the end of
  // the list, this gives Egg, then Bacon twice, then the base price, which has no plus sign after
  // it.
  copy.modifierList = {entry(11, 2, 2.0), entry(12, 1, 0.5), entry(99, 1, 7.0), entry(12, 0, 0.5)};
  // The entry of no step's group and the one of quantity 0 add nothing.
  EXPECT_EQ(tablet::subtotalRow(copy, {step}), (QStringList{"$0.50 + ", "$1.00 + ", "$1.00 + ", "$10.00"}));
  // Amounts in this row have a thousands separator. With no modifiers the base price is the whole
  // row.
  copy.basePrice = 1234.5;
  copy.modifierList.clear();
  EXPECT_EQ(tablet::subtotalRow(copy, {step}), QStringList{"$1,234.50"});
}

TEST(TabletOptionRules, ChoicesKeepTheirTotalsInCents) {
  const auto g = groupRecord(group(1, "Extras", "1", true, 0, 0, Json::array({modifierItem(11, "Bacon", 0.1)})));
  OrderDetailReqBody copy;
  copy.basePrice = 0.2;
  copy.total = 0.2;
  // Three taps on plus at 0.10 each. Added as plain doubles they would give 0.30000000000000004,
  // and the exact comparisons below would fail; the totals hold because they are brought back to
  // cents.
  for (int i = 0; i < 3; ++i) copy = *tablet::setModifierQty(copy, *g, g->modifierItems[0], true, false);
  EXPECT_EQ(copy.modifierList[0].total, 0.3);
  EXPECT_EQ(copy.total, 0.5);  // not 0.5000000000000001
  // The new variant replaces the base price inside the total: 0.50 - 0.20 + 0.30 = 0.60. The
  // modifiers' 0.30 is kept.
  copy = tablet::setVariant(copy, 7, 0.3);
  EXPECT_EQ(copy.total, 0.6);
  // An entry without a total counts as nothing, so the sum is that of the first two, again rounded
  // to cents.
  EXPECT_EQ(tablet::calculateModifiers({entry(1, 1, 0.1), entry(2, 1, 0.2), entry(3, 1, std::nullopt)}), 0.3);
  EXPECT_EQ(tablet::calculateModifiers({}), 0.0);
}

// ---- the page --------------------------------------------------------------

struct TabletOptions : ::testing::Test {
  // Builds a store whose groups each show one rule. Their order indexes differ from their order in
  // the array (Extras 1, Sauce 3, Side 5, Single 6, Open 7), so a test can see that steps are
  // sorted. The table has to be written before `startLoaded()` for the load to contain it.
  void SetUp() override {
    Json d = testing::tabletFixtureStore();
    // Sauce (type 1, one of two, at most two), Extras (several of one, up to
    // three), Side (at most one, priced), Single (at most one, several
    // allowed), Open (no maximum) and a group of another item.
    d["modificationGroups"] = Json::array(
        {group(401, "Sauce", "1", false, 1, 2, Json::array({modifierItem(4011, "Chili", 0.5), modifierItem(4012, "Mayo", 1.0)}), 3),
         group(402, "Extras", "1", true, 0, 3, Json::array({modifierItem(4021, "Bacon", 1.0), modifierItem(4022, "Egg", 0.5)}), 1),
         group(403, "Side", "1", false, 0, 1, Json::array({modifierItem(4031, "Fries", 2.0), modifierItem(4032, "Salad", 2.5)}), 5),
         group(404, "Single", "1", true, 0, 1, Json::array({modifierItem(4041, "Rare", 0.0), modifierItem(4042, "Done", std::nullopt)}), 6),
         group(405, "Open", "1", true, 0, 0, Json::array({modifierItem(4051, "Ice", 0.25)}), 7),
         group(406, "Other", "0", false, 0, 0, Json::array({modifierItem(4061, "Other", 1.0)}), 0)});
    // The server prices the line from the catalog.
    for (Json& item : d["menuItems"])
      if (item["id"] == 100) item["defaultPrice"] = 9.0;
    t.bed.server.store().table("data") = d;
    t.setMode("selfOrder");
    t.startLoaded();
    t.createOrder();
  }

  // A placed item of the menu linked to `groups`, priced 9.00 (small 5.00, large 6.50, one unpriced).
  std::shared_ptr<MenuMenuItem> placed(const std::vector<std::int64_t>& groups) {
    // Links carry ids and nothing else. The page has to find the matching group records among
    // those in its arguments, so a test can link an id such as 999 that has no record.
    Json links = Json::array();
    for (std::int64_t g : groups) links.push_back({{"menuItemID", 100}, {"modifierGroupID", g}});
    Json item = testing::tabletItem(100, "Burger", {{"modifierGroups", links}});
    // Variant 73 appears twice, once inactive at 0.00 and once active with no price. The list
    // therefore has four entries, at rows 0 to 3, for three variants.
    Json p = testing::tabletPlaced(1, 11, 100, 1,
                                   {{"defaultPrice", 9.0},
                                    {"prices", Json::array({testing::tabletPrice(100, 71, 5.0), testing::tabletPrice(100, 72, 6.5),
                                                            testing::tabletPrice(100, 73, 0.0, false),
                                                            {{"menuItemId", 100}, {"variantId", 73}, {"isActived", true}}})}});
    p["menuItem"] = item;
    return std::make_shared<MenuMenuItem>(fromJson<MenuMenuItem>(p));
  }
  // Gives the groups of the store whether linked or not, so picking out the item's own is left to
  // the page.
  std::vector<std::shared_ptr<const ModifierGroup>> groups() {
    std::vector<std::shared_ptr<const ModifierGroup>> out;
    for (const Json& g : t.bed.server.store().table("data")["modificationGroups"]) out.push_back(groupRecord(g));
    return out;
  }
  std::shared_ptr<VariantGroup> sizes() {
    Json g = testing::tabletVariantGroup(70, {{71, "Small"}, {72, "Large"}, {73, "Huge"}});
    g["nameList"] = Json::array({{{"languageID", 1}, {"fullName", "Sizes"}}});
    return std::make_shared<VariantGroup>(fromJson<VariantGroup>(g));
  }

  // The line added as the menu adds it (the new line selected), then the page
  // pushed; the copy filled 100 ms later.
  QPointer<OptionsPageController> open(const std::vector<std::int64_t>& linked, bool variant = false, bool edit = false,
                                       bool add = true) {
    // Sets up what the page relies on, in order: a selected line, the arguments, a clean request
    // record, then the push. With `add` false the caller has to select the line itself, or leave
    // none on purpose.
    OptionsPageArgs args;
    args.placed = placed(linked);
    if (variant) {
      args.variantGroup = sizes();
      args.priceList = args.placed->prices;
    }
    args.modificationGroups = groups();
    args.editMode = edit;
    if (add) {
      // The page edits the line that is selected, so the add has to finish first. One selected
      // line is expected, the one just added.
      testing::runTask(t.orders().addItem(args.placed));
      EXPECT_EQ(t.holders().selectedOrderDetails.value().size(), 1u);
    }
    // Drops the add's own request, so the tests count what the page sends and nothing before it.
    t.bed.server.clearRequests();
    EXPECT_TRUE(t.nav().push(tablet::kPageObject, QVariant::fromValue(tablet::optionsPage(*t.shell, args))));
    auto* holder = qobject_cast<TabletPageHolder*>(t.nav().topController());
    EXPECT_TRUE(holder);
    if (!holder) return nullptr;
    EXPECT_EQ(holder->name(), "OptionsPage");
    // A guarded pointer, because finishing or cancelling may destroy the controller while the test
    // still holds it. It then reads as null, which `onTop` accepts.
    QPointer<OptionsPageController> page = qobject_cast<OptionsPageController*>(holder->pageController());
    // Pins the delay at 100 ms from both sides. The caller checks `ready()` itself, since a page
    // without a selected line is not ready even then.
    t.settle(99ms);
    EXPECT_FALSE(page->ready());  // the white area first
    t.settle(1ms);
    return page;
  }
  // A snapshot of the request the page is building, taken at the call; later taps do not change
  // it. It needs a request in the holder, so it must not be called before the page has filled one
  // in.
  OrderDetailReqBody copy() { return *t.holders().orderDetailRequest.value(); }
  // A tap and its quiet time.
  void tap(OptionsPageController& page, int step, int row) {
    // For modifier tiles, which wait for the quiet time. Variant tiles act at once, so the tests
    // call `tileTap` directly for them.
    page.tileTap(step, row);
    t.settle(OptionsPageController::kTileQuiet);
  }
  void plus(OptionsPageController& page, int step, int row) {
    page.plusTap(step, row);
    t.settle(OptionsPageController::kTileQuiet);
  }
  void minus(OptionsPageController& page, int step, int row) {
    page.minusTap(step, row);
    t.settle(OptionsPageController::kTileQuiet);
  }
  void right(OptionsPageController& page) {
    // Right taps are deferred like modifier taps, so the step or the page changes after this wait.
    // Left taps take effect at once and need no helper.
    page.rightTap();
    t.settle(OptionsPageController::kFooterQuiet);
  }
  QString tr(const char* key) { return t.context->i18n().text(key); }
  QString toast() { return t.dialogs().toastText(); }
  // Ids in the order they were chosen, without quantities: two of Bacon still give one 4021.
  std::vector<std::int64_t> chosen() {
    std::vector<std::int64_t> out;
    for (const auto& m : copy().modifierList) out.push_back(m.modifierId);
    return out;
  }
  // False for a page already destroyed, whose guarded pointer arrives here as null. Tests can
  // therefore ask this after a tap that may have closed the page.
  bool onTop(OptionsPageController* page) {
    auto* holder = qobject_cast<TabletPageHolder*>(t.nav().topController());
    return page && holder && holder->pageController() == page;
  }

  TabletBed t;
};

// The links name Sauce before Extras, and the steps come out the other way round because of their
// order indexes, 1 and 3. The link to 999 has no record and gives no step.
TEST_F(TabletOptions, StepsTitlesAndTheIndicator) {
  // The variant step first, then the linked groups by orderIndex; a group of
  // the store that the item does not name gets no step.
  auto page = open({401, 402, 999}, true);
  ASSERT_TRUE(page && page->ready());
  ASSERT_EQ(page->stepCount(), 3);
  EXPECT_TRUE(page->steps()[0].isVariant);
  EXPECT_EQ(page->steps()[1].modifierGroup->id, 402);
  EXPECT_EQ(page->steps()[2].modifierGroup->id, 401);
  QStringList titles;
  QVariantList current;
  for (const QVariant& s : page->stepper()) {
    titles << s.toMap().value("title").toString();
    current << s.toMap().value("current");
  }
  const QString select = tr("kiosk.sugar.select");
  const QString item = tr("kiosk.sugar.item");
  // The counts follow the rule for type "1": Extras with 0 to 3 reads "3", Sauce with 1 to 2 reads
  // "1 - 2".
  EXPECT_EQ(titles, (QStringList{"1. Sizes", "2. Extras:" + select + "3" + item, "3. Sauce:" + select + "1 - 2" + item}));
  EXPECT_EQ(current, (QVariantList{true, false, false}));
  EXPECT_TRUE(page->singleTitle().isEmpty());
  t.nav().pop();

  // One step: no bars, the title without a number.
  page = open({402});
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->stepper().isEmpty());
  // A lone step is also the last, so its title loses the number and the right button already
  // offers the cart.
  EXPECT_EQ(page->singleTitle(), "Extras:" + select + "3" + item);
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.addToCart"));
}

TEST_F(TabletOptions, VariantChoicesShiftTheTotalByThePriceDifference) {
  auto page = open({402}, true);
  ASSERT_TRUE(page);
  const OrderDetailReqBody start = copy();
  EXPECT_EQ(start.basePrice, 9.0);
  EXPECT_EQ(start.total, 9.0);
  // The inactive price and the price entry without a variant tile show no tile.
  const QVariantList tiles = page->pages()[0].toMap().value("tiles").toList();
  // Four price entries give three tiles, because the inactive one is skipped. The third tile is
  // the active entry of variant 73, whose price text is empty.
  ASSERT_EQ(tiles.size(), 3);
  EXPECT_EQ(tiles[1].toMap().value("price"), "$6.50");
  EXPECT_EQ(tiles[2].toMap().value("price"), "");
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.next"));

  // From the default price of 9.00 to 5.00. The total moves by the same difference, so with no
  // modifiers it equals the base price.
  page->tileTap(0, 0);  // small, at once
  EXPECT_EQ(copy().variantId, 71);
  EXPECT_EQ(copy().basePrice, 5.0);
  EXPECT_EQ(copy().total, 5.0);
  plus(*page, 1, 0);  // bacon on the next step: 1.00
  EXPECT_EQ(copy().total, 6.0);
  // 6.00 - 5.00 + 6.50 = 7.50: the old base price goes out, the new one comes in, and Bacon's 1.00
  // stays.
  page->tileTap(0, 1);  // large, +1.50 whatever the total holds
  EXPECT_EQ(copy().variantId, 72);
  EXPECT_EQ(copy().basePrice, 6.5);
  EXPECT_EQ(copy().total, 7.5);
  EXPECT_TRUE(page->pages()[0].toMap().value("tiles").toList()[1].toMap().value("chosen").toBool());
  // The row counts entries of the price list, where the inactive price takes up row 2, so the
  // third tile is tapped as row 3. With no price to apply, base price and total stay as they were
  // for the large size.
  page->tileTap(0, 3);  // without a price: the variant only
  EXPECT_EQ(copy().variantId, 73);
  EXPECT_EQ(copy().basePrice, 6.5);
  EXPECT_EQ(copy().total, 7.5);
}

// Sauce allows one choice although its maximum is 2, because the same option may not be repeated
// and a second item is refused while one is held. Changing the choice means removing the old one
// first.
TEST_F(TabletOptions, OneOfAGroupTheMinimumToastAndTheLabels) {
  auto page = open({401, 402});
  ASSERT_TRUE(page);
  // Extras (orderIndex 1) first, then Sauce: Sauce is the last step.
  right(*page);
  ASSERT_EQ(page->currentIndex(), 1);
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.addToCart"));
  EXPECT_EQ(page->leftLabel(), tr("kiosk.sugar.previous"));

  tap(*page, 1, 0);  // Chili
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4011});
  EXPECT_EQ(copy().total, 9.5);
  tap(*page, 1, 1);  // Mayo: the group holds a choice
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4011});
  tap(*page, 1, 0);  // Chili again: removed
  EXPECT_TRUE(chosen().empty());
  EXPECT_EQ(copy().total, 9.0);
  // Sauce needs one choice and holds none, so the right button shows a message, keeps the page
  // open and sends nothing.
  right(*page);
  EXPECT_EQ(toast(), "Min item is 1");
  EXPECT_TRUE(onTop(page));
  EXPECT_TRUE(t.bed.server.requestsTo("PUT", "/v2/details/" + t.holders().selectedOrderDetails.value()[0]->id.value_or("")).empty());

  // Back on the first step, whose labels follow the count.
  page->leftTap();
  EXPECT_EQ(page->currentIndex(), 0);
  EXPECT_EQ(page->leftLabel(), tr("kiosk.sugar.cancel"));
  // "Skip" shows on a step that may stay empty and is empty; one Bacon turns it into "Next".
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.skip"));
  plus(*page, 0, 0);
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.next"));
}

// A tile tap makes the first choice in such a group, and from then on plus and minus are the way
// to change it. The maximum of 3 counts quantities over the whole group, not per item.
TEST_F(TabletOptions, SeveralOfOneWithPlusAndMinusUpToTheMaximum) {
  auto page = open({402, 401});
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->pages()[0].toMap().value("quantityButtons").toBool());
  tap(*page, 0, 0);  // Bacon
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4021});
  tap(*page, 0, 1);  // Egg: the quantity buttons change this group
  tap(*page, 0, 0);
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4021});
  plus(*page, 0, 1);  // Egg 1
  // Bacon 2 and Egg 1 make three. The total is 9.00 + 2.00 + 0.50 = 11.50, and the next plus
  // leaves it unchanged.
  plus(*page, 0, 0);  // Bacon 2: three, the maximum
  ASSERT_EQ(copy().modifierList.size(), 2u);
  EXPECT_EQ(copy().modifierList[0].quantity, 2);
  EXPECT_EQ(copy().modifierList[0].total, 2.0);
  EXPECT_EQ(copy().total, 11.5);
  EXPECT_TRUE(page->pages()[0].toMap().value("plusDimmed").toBool());
  plus(*page, 0, 1);
  EXPECT_EQ(copy().total, 11.5);
  minus(*page, 0, 0);  // Bacon 1: plus works again
  EXPECT_FALSE(page->pages()[0].toMap().value("plusDimmed").toBool());
  // One Bacon and two Eggs are three again, now worth 9.00 + 1.00 + 1.00 = 11.00. The entries keep
  // their places, so Egg is still the second.
  plus(*page, 0, 1);
  EXPECT_EQ(copy().modifierList[1].quantity, 2);
  EXPECT_EQ(copy().total, 11.0);
  // The first minus lowers Egg to 1, the second takes its entry out of the list instead of leaving
  // a quantity of 0.
  minus(*page, 0, 1);
  minus(*page, 0, 1);  // Egg gone
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4021});
  // The last modifier's minus: the base price alone.
  minus(*page, 0, 0);
  EXPECT_TRUE(chosen().empty());
  EXPECT_EQ(copy().total, 9.0);
}

// Three groups that differ in their limits, walked through in step order. Side and Single both
// stop at one, but a second tap clears the choice in Side and does nothing in Single.
TEST_F(TabletOptions, AtMostOneCountsItsPriceAndNoMaximumPassesAnyCount) {
  auto page = open({403, 404, 405});
  ASSERT_TRUE(page);
  // At most one, not several: chosen with its price, no quantity buttons.
  EXPECT_FALSE(page->pages()[0].toMap().value("quantityButtons").toBool());
  tap(*page, 0, 1);
  ASSERT_EQ(copy().modifierList.size(), 1u);
  EXPECT_EQ(copy().modifierList[0].quantity, 1);
  EXPECT_EQ(copy().modifierList[0].total, 2.5);
  // Salad's 2.50 on the base price of 9.00. The subtotal row below shows the same two amounts.
  EXPECT_EQ(copy().total, 11.5);
  EXPECT_EQ(page->subtotalRowTexts(), (QStringList{"$2.50 + ", "$9.00"}));
  tap(*page, 0, 1);
  EXPECT_TRUE(chosen().empty());
  tap(*page, 0, 0);
  right(*page);

  // At most one with several allowed: the first tap chooses, no tap changes it after.
  EXPECT_FALSE(page->pages()[1].toMap().value("quantityButtons").toBool());
  tap(*page, 1, 1);
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{4031, 4042}));
  // The missing price stays missing in the entry and is not turned into 0.00.
  EXPECT_EQ(copy().modifierList[1].total, std::nullopt);  // an item without a price
  tap(*page, 1, 1);
  tap(*page, 1, 0);
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{4031, 4042}));
  right(*page);

  // No maximum: five of one pass the right button without a message.
  ASSERT_EQ(page->currentIndex(), 2);
  // A maximum of 0 sets no limit: five of Ice at 0.25 make 1.25, and neither the plus taps nor the
  // right button shows a message.
  for (int i = 0; i < 5; ++i) plus(*page, 2, 0);
  EXPECT_EQ(copy().modifierList.back().quantity, 5);
  EXPECT_EQ(copy().modifierList.back().total, 1.25);
  EXPECT_FALSE(t.dialogs().toastVisible());
  // The last step's right button finishes, so the page is gone afterwards.
  right(*page);
  EXPECT_FALSE(t.dialogs().toastVisible());
  EXPECT_FALSE(onTop(page));
}

// With taps at 0 and 50 ms, nothing is chosen at 110 ms, when the first would already have run on
// its own. At 150 ms the second runs, and Mayo is chosen without Chili.
TEST_F(TabletOptions, TwoTileTapsWithinTheQuietTimeRunTheSecondOnly) {
  auto page = open({401});
  ASSERT_TRUE(page);
  page->tileTap(0, 0);
  t.settle(50ms);
  page->tileTap(0, 1);
  t.settle(60ms);
  EXPECT_TRUE(chosen().empty());  // the second still waits
  t.settle(40ms);
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4012});
  // A tile tap and the footer share the tag: the footer's tap drops the tile's.
  page->tileTap(0, 1);
  page->rightTap();
  t.settle(OptionsPageController::kFooterQuiet);
  EXPECT_EQ(chosen(), std::vector<std::int64_t>{4012});
  EXPECT_FALSE(onTop(page));
}

TEST_F(TabletOptions, FinishingSendsTheCopyInTheTablesOrderAndClosesAtOnce) {
  auto page = open({402}, true);
  ASSERT_TRUE(page);
  // Read while the page is open, since the id is needed to hold and to find the request after it
  // closes.
  const std::string lineId = t.holders().selectedOrderDetails.value()[0]->id.value_or("");
  page->tileTap(0, 1);
  right(*page);
  plus(*page, 1, 0);
  // The server holds the request: the page does not wait for it.
  t.bed.server.holdRequestsTo("PUT", "/v2/details/" + lineId);
  right(*page);
  EXPECT_FALSE(onTop(page));
  ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.heldRequests() == 1; }));
  // Taken while the reply is held back, so a different order object later can be put down to that
  // reply.
  const auto before = t.context->currentOrder()->value();
  t.bed.server.releaseHeldRequests();
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("PUT", "/v2/details/" + lineId) == 1; }));
  const std::string body = t.bed.server.requestsTo("PUT", "/v2/details/" + lineId)[0].body;
  std::size_t at = 0;
  // Each search starts where the previous key was found, so the keys must occur in this sequence
  // and not just somewhere in the body. The total is 6.50 for the large size plus 1.00 for Bacon.
  // The modifier text stops after "total":1, so it matches 1 as well as 1.0.
  for (const char* key : {"\"seat\":0", "\"modifiedBy\":null", "\"orderType\":null", "\"variantId\":72", "\"quantity\":1",
                          "\"weight\":null", "\"priceOverride\":null", "\"basePrice\":6.5", "\"total\":7.5", "\"note\":",
                          "\"specialRequestList\":[]", "\"modifierList\":[{\"modifierId\":4021,\"quantity\":1,\"priceOverride\":null,\"total\":1",
                          "\"comboDetailsList\":[]", "\"discountList\":[]"}) {
    const std::size_t found = body.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in " << body;
    at = found;
  }
  // The server's order is the current one.
  ASSERT_TRUE(t.settleUntil([&] { return t.context->currentOrder()->value() != before; }));
}

TEST_F(TabletOptions, TheCloseIconAndTheFirstCancelDeleteTheNewLine) {
  // Each round adds a fresh line, and `open` clears the recorded requests, so one DELETE is
  // expected both times. The page leaves the top at once; the request is waited for afterwards.
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "close" : "cancel");
    auto page = open({402});
    ASSERT_TRUE(page);
    if (close) page->closeTap();
    else page->leftTap();
    EXPECT_FALSE(onTop(page));
    ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("DELETE", "/api/details") == 1; }));
    EXPECT_EQ(t.bed.server.requestsTo("DELETE", "/api/details")[0].json()["deleteReason"], "Not a right one");
  }
}

TEST_F(TabletOptions, AnEditedLineOpensWithItsModifiersChosenAndHasNoWayOutButAddToCart) {
  testing::runTask(t.orders().addItem(placed({402, 401})));
  // The line as the server holds it after an earlier choice.
  const std::string id = t.context->currentOrder()->value()->id;
  // A reference into the server's stored order, so the assignments below change what
  // `getOrderById` then returns.
  Json& line = (*t.storedOrder(id))["seatList"][0]["detailsList"][0];
  line["menuItemName"] = "Burger";
  line["price"] = 9.0;
  line["subtotalAmount"] = 11.5;
  // Mayo is stored at 0.50 although the catalog says 1.00. The subtotal row below shows 0.50, so
  // an edited line keeps the amounts it was saved with. Together, 9.00 + 2.00 + 0.50 gives the
  // stored 11.50.
  line["modifierList"] = Json::array({{{"modifierItemID", 4021}, {"quantity", 2}, {"subtotalAmount", 2.0}},
                                      {{"modifierItemID", 4012}, {"quantity", 1}, {"subtotalAmount", 0.5}}});
  const auto order = testing::runTask(t.orders().getOrderById(id));
  // The line has to be selected here because `open` is called with `add` false and does not add
  // one of its own.
  t.holders().selectedOrderDetails.set({order->seatList[0]->detailsList[0]});

  auto page = open({402, 401}, false, true, false);
  ASSERT_TRUE(page && page->ready());
  EXPECT_EQ(copy().total, 11.5);
  EXPECT_EQ(page->totalText(), "$11.50");
  EXPECT_EQ(page->lineName(), "Burger");
  EXPECT_EQ(page->subtotalRowTexts(), (QStringList{"$0.50 + ", "$1.00 + ", "$1.00 + ", "$9.00"}));
  const QVariantList extras = page->pages()[0].toMap().value("tiles").toList();
  EXPECT_TRUE(extras[0].toMap().value("chosen").toBool());
  EXPECT_EQ(extras[0].toMap().value("quantity"), 2);
  EXPECT_TRUE(page->pages()[1].toMap().value("tiles").toList()[1].toMap().value("chosen").toBool());
  // No close icon and no first Cancel; Previous on the second step.
  EXPECT_FALSE(page->leftVisible());
  // On the first step of an edited line both taps are without effect. Otherwise they would delete
  // a line that the guest had already accepted.
  page->closeTap();
  page->leftTap();
  EXPECT_TRUE(onTop(page));
  right(*page);
  EXPECT_TRUE(page->leftVisible());
  EXPECT_EQ(page->leftLabel(), tr("kiosk.sugar.previous"));
  // Sauce is the last step and its minimum is met by the stored Mayo, so this tap finishes. The
  // line is updated under its own id and not deleted or added anew.
  right(*page);
  EXPECT_FALSE(onTop(page));
  EXPECT_EQ(t.requestCount("DELETE", "/api/details"), 0u);
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("PUT", "/v2/details/" + order->seatList[0]->detailsList[0]->id.value_or("")) == 1; }));
}

// The linked id 999 has no record, which leaves no steps. The right button then counts as the last
// step's: it sends the line with its total unchanged and closes the page.
TEST_F(TabletOptions, AnEmptyStepListFinishesAtOnceWithTheUnchangedCopy) {
  auto page = open({999});
  ASSERT_TRUE(page && page->ready());
  EXPECT_EQ(page->stepCount(), 0);
  EXPECT_EQ(page->rightLabel(), tr("kiosk.sugar.addToCart"));
  const OrderDetailReqBody before = copy();
  right(*page);
  EXPECT_FALSE(onTop(page));
  const std::string lineId = t.holders().selectedOrderDetails.value()[0]->id.value_or("");
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("PUT", "/v2/details/" + lineId) == 1; }));
  EXPECT_EQ(t.bed.server.requestsTo("PUT", "/v2/details/" + lineId)[0].json()["total"], before.total);
}

TEST_F(TabletOptions, WithoutASelectedLineThePageStaysWhite) {
  // `SetUp` makes an order but adds no line, and the selection is emptied to be sure. The page
  // then has nothing to copy and does not become ready.
  t.holders().selectedOrderDetails.set({});
  auto page = open({402}, false, false, false);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->ready());
  // The wait is far longer than the footer's quiet time, so a deferred finish would have closed
  // the page by then.
  page->rightTap();
  t.settle(1s);
  EXPECT_TRUE(onTop(page));
}

}  // namespace
}  // namespace kelth::tablet_options_tests
