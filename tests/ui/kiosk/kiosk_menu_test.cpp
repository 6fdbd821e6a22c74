// The kiosk menu page, its footer and the customisation page with its
// description card: the pure rules, and the controllers against the
// stand-in local server with a fixture catalog on a fixed clock.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/format/short_list.h"
#include "records/catalog/data.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "standin/standin_reply.h"
#include "ui/controls/image_cache.h"
#include "ui/kiosk/start_order_controller.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/kiosk/footer_view.h"
#include "tests/ui/kiosk/kiosk_menu_fixture.h"
#include "ui/kiosk/kiosk_menu_rules.h"
#include "ui/kiosk/kiosk_routes.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/menu_page_state.h"
#include "ui/kiosk/modifications_page.h"

namespace kelth::kiosk_menu_tests {
namespace {

using standin::StandinReply;
using testing::KioskBed;

// The fixture's schedule covers Monday from 06:00 to 10:30. The first time lies inside it and the
// second does not, which is how the tests show and hide the breakfast menu.
const DateTime kMondayMorning = DateTime::fromFields(2026, 12, 14, 8, 0);
const DateTime kTuesdayNoon = DateTime::fromFields(2026, 12, 15, 12, 0);

// The outer list is the seats and the inner one the lines, as pairs of item id and quantity. Mind
// the braces: orderOf({}) has no seat at all, while orderOf({{}}) has one seat without lines.
std::shared_ptr<Order> orderOf(std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> seats,
                               std::string type = "to go", double subtotal = 0) {
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  order->orderType = std::move(type);
  order->subtotalAmount = subtotal;
  for (const auto& lines : seats) {
    auto seat = std::make_shared<OrderSeat>();
    for (const auto& [item, quantity] : lines) {
      auto line = std::make_shared<OrderDetail>();
      line->menuItemID = item;
      line->quantity = quantity;
      seat->detailsList.push_back(line);
    }
    order->seatList.push_back(seat);
  }
  return order;
}

// ---- Pure rules ----

TEST(KioskMenuRules, ShortListTextKeepsTheFirstThreeAndLastTwoPastEightyCharacters) {
  // Joined in full with parentheses these labels take 122 characters, well past the limit of
  // eighty.
  const std::vector<std::string> ten = {"Alpha one", "Bravo two", "Charlie three", "Delta four", "Echo five",
                                        "Foxtrot six", "Golf seven", "Hotel eight", "India nine", "Juliet ten"};
  struct Case {
    std::vector<std::string> labels;
    std::string text;
  } cases[] = {
      {{}, "()"},
      {{"a"}, "(a)"},
      {{"a", "b", "c"}, "(a, b, c)"},
      {ten, "(Alpha one, Bravo two, Charlie three, Delta four, ..., India nine, Juliet ten)"},
      // Five long labels cannot give way: all stay.
      {{std::string(30, 'a'), std::string(30, 'b'), std::string(30, 'c'), "d", "e"},
       "(" + std::string(30, 'a') + ", " + std::string(30, 'b') + ", " + std::string(30, 'c') + ", d, e)"},
      // Long heads: only the three first and the two last.
      {{std::string(30, 'a'), std::string(30, 'b'), std::string(30, 'c'), "d", "e", "f"},
       "(" + std::string(30, 'a') + ", " + std::string(30, 'b') + ", " + std::string(30, 'c') + ", ..., e, f)"},
  };
  // In the case of ten labels a fourth head label still fits, giving 78 characters; "Echo five, "
  // would add 11 and reach 89. The last two cases show that the first three and the last two
  // labels stay even when the text then runs past eighty.
  for (const Case& c : cases) EXPECT_EQ(shortListText(c.labels), c.text);
  EXPECT_LE(shortListText(ten).size(), 80u);
}

TEST(KioskMenuRules, SmallTexts) {
  // The code is read as hexadecimal in either letter case. Zero stands for no glyph and covers a
  // missing code, an empty one, a word that is not hexadecimal, and a number past the last Unicode
  // code point.
  EXPECT_EQ(categoryGlyph("f005"), 0xF005);
  EXPECT_EQ(categoryGlyph("F2A1"), 0xF2A1);
  EXPECT_EQ(categoryGlyph(std::nullopt), 0);
  EXPECT_EQ(categoryGlyph(""), 0);
  EXPECT_EQ(categoryGlyph("star"), 0);
  EXPECT_EQ(categoryGlyph("ffffffff"), 0);
  EXPECT_EQ(capitalised("to go"), "To go");
  EXPECT_EQ(capitalised("stay"), "Stay");
  EXPECT_EQ(capitalised(""), "");
  EXPECT_EQ(twoDecimals(12.5), "12.50");
  EXPECT_EQ(twoDecimals(2500), "2500.00");
  // The expected 1470 is the height of 1920 less 450. The same subtraction on the height of 400
  // below goes negative.
  EXPECT_NEAR(itemGridCellRatio(1080, 1920), 1080.0 / 1470.0, 1e-9);
  EXPECT_EQ(itemGridCellRatio(1080, 400), 1.0);  // no height left: square cells, no division by zero
}

TEST(KioskMenuRules, CountsTheFirstSeatOnly) {
  // Item 100 is on two lines of the first seat, so its count is 2 + 1 = 3; adding the second
  // seat's 5 would give 8. The seat's whole quantity is 2 + 1 + 1 = 4.
  const auto order = orderOf({{{100, 2}, {104, 1}, {100, 1}}, {{100, 5}}});
  EXPECT_EQ(itemCountOnFirstSeat(*order, 100), 3);
  EXPECT_EQ(itemCountOnFirstSeat(*order, 105), 0);
  EXPECT_EQ(firstSeatQuantity(*order), 4);
  EXPECT_TRUE(firstSeatHasLines(*order));
  // An order may have no seats, so the helpers have to check before they look at the first one.
  const Order seatless;
  EXPECT_EQ(itemCountOnFirstSeat(seatless, 100), 0);
  EXPECT_EQ(firstSeatQuantity(seatless), 0);
  EXPECT_FALSE(firstSeatHasLines(seatless));
}

TEST(KioskMenuRules, EveryManagerOfTheEngineKeepsPicturesInTheOneFolder) {
  QTemporaryDir dir;
  QQmlEngine engine;
  useImageCache(engine, dir.path());
  ASSERT_TRUE(engine.networkAccessManagerFactory());
  // A manager takes ownership of its cache, so two managers cannot share one cache object. Two
  // rounds check that each gets its own object on the same folder.
  for (int i = 0; i < 2; ++i) {
    // Created without a parent, so the test has to delete it.
    std::unique_ptr<QNetworkAccessManager> manager(engine.networkAccessManagerFactory()->create(nullptr));
    auto* cache = qobject_cast<QNetworkDiskCache*>(manager->cache());
    ASSERT_TRUE(cache);
    // QNetworkDiskCache adds the trailing slash to its directory itself.
    EXPECT_EQ(cache->cacheDirectory(), dir.path() + "/");
  }
  EXPECT_EQ(loadableImageUrl("images/items/a.png"), "");
  EXPECT_EQ(loadableImageUrl("https://cdn.example/a.png"), "https://cdn.example/a.png");
}

// Records the load would refuse or leave unlinked still make a menu.
TEST(KioskMenuRules, MissingRecordsAreSkippedAndAbsentIndexesSortAsZero) {
  Json d = testing::kioskFixtureStore();
  // This refers to the Mains placement, inside the very array that gains an element below. That
  // push may move its elements, so the reference must not be used after it.
  Json& mains = d["menus"][0]["menuCategories"][1]["items"];
  mains.push_back(testing::kioskPlaced(1, 11, 4242, 0));  // no such item
  mains[0].erase("orderIndex");                            // the plain item first now
  d["menus"][0]["menuCategories"].push_back(
      {{"menuID", 1}, {"menuCategoryID", 77}, {"orderIndex", 0}, {"items", Json::array()}});  // no such category
  const auto data = std::shared_ptr<const Data>(fromJson<DataPtr>(d));
  const KioskMenu menu = prepareKioskMenu(data, kMondayMorning);
  std::vector<std::int64_t> categories;
  for (const auto& c : menu.categories) categories.push_back(*c.category->id);
  // Menu 2 comes first with 13, then menu 1 with 11 and 10, then menu 5 with its own 10. Category
  // 77 would have led menu 1 with its index 0, but it has no record behind it.
  EXPECT_EQ(categories, (std::vector<std::int64_t>{13, 11, 10, 10}));
  std::vector<std::int64_t> mainsShown;
  // The lists hold positions into menu.items, not item ids, and share their index with
  // menu.categories; index 1 is Mains.
  for (std::size_t p : menu.itemsByCategory[1]) mainsShown.push_back(*menu.items[p].item->id);
  // Item 100 now counts as index 0 and still leads. Item 4242 had index 0 too but is gone, as it
  // has no item record.
  EXPECT_EQ(mainsShown, (std::vector<std::int64_t>{100, 104, 105, 106, 107, 108, 109}));
  // Nothing of the shared records was sorted or linked.
  EXPECT_EQ(*data->menus->at(0)->menuCategories[0]->menuCategoryID, 10);
  // Building the menu put Mains before Tea in its result, yet here Tea is still the first
  // placement and its link to the category record is still empty. Other holders of the same data
  // would otherwise see it change under them.
  EXPECT_FALSE(data->menus->at(0)->menuCategories[0]->menuCategory);
  // No menu at all: an empty menu.
  EXPECT_TRUE(prepareKioskMenu(std::make_shared<const Data>(), kMondayMorning).categories.empty());
}

TEST(KioskMenuRules, NarrowingCopiesTheGroupsOnceAndLeavesTheSharedOnesWhole) {
  const auto data = std::shared_ptr<const Data>(fromJson<DataPtr>(testing::kioskFixtureStore()));
  const auto narrowed = narrowSelfOrderModifiers(data);
  ASSERT_TRUE(narrowed);
  ASSERT_EQ(narrowed->modificationGroups.size(), 2u);
  // Pointers are compared here: a group that needs no change is reused, not copied.
  EXPECT_EQ(narrowed->modificationGroups[0], data->modificationGroups[0]);  // not for self order: shared
  std::vector<std::int64_t> kept;
  for (const auto& m : narrowed->modificationGroups[1]->modifierItems) kept.push_back(m.id);
  EXPECT_EQ(kept, (std::vector<std::int64_t>{2021, 2023}));
  // The original still has 2022, so the narrowed group must be a copy. Erasing in place would have
  // changed the loaded data for its other holders.
  EXPECT_EQ(data->modificationGroups[1]->modifierItems.size(), 3u);
  EXPECT_EQ(narrowed->menuItems, data->menuItems);
  // A null result means there was nothing to remove. That is what lets a caller skip publishing
  // the same data again.
  EXPECT_FALSE(narrowSelfOrderModifiers(narrowed));  // nothing more to narrow
}

// ---- The page on the stand-in ----

struct KioskMenuTest : ::testing::Test {
  // Order matters: the catalog and the clock are in place before the store loads, and the order is
  // created once the start screen is done loading. Otherwise a late reload could replace the data
  // a test already works on.
  void SetUp() override {
    k.bed.server.store().table("data") = testing::kioskFixtureStore();
    // The clock reads the member at the time of the call, so a test moves time by assigning to
    // now.
    k.deps.clock = [this] { return now; };
    k.loadStore();
    k.start();
    // The start screen reloads the store; the menu works on what that load leaves.
    if (auto* start = k.nav().top<StartOrderController>()) ASSERT_TRUE(k.settleUntil([&] { return !start->loading(); }));
    k.createOrder();
  }
  // The page is opened directly and not pushed on the navigator, so the current route stays at the
  // start screen. Tests use that to see whether a tap navigates. The caller owns the page.
  std::unique_ptr<MenuPageState> openMenu() {
    auto page = std::make_unique<MenuPageState>();
    page->open(*k.shell);
    return page;
  }
  // Names are read through the model's role, so the tests check what a view bound to the model
  // would get.
  static QStringList categoryNames(MenuPageState& page) {
    QStringList out;
    auto* m = page.categories();
    for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i), KioskCategoryModel::NameRole).toString();
    return out;
  }
  static QStringList itemNames(MenuPageState& page) {
    QStringList out;
    auto* m = page.shownItems();
    for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i), KioskItemModel::NameRole).toString();
    return out;
  }
  // Gives -1 when the name is not shown. A row holds for the selected category alone, so look it
  // up after categoryOnChanged.
  static int row(MenuPageState& page, const QString& name) { return int(itemNames(page).indexOf(name)); }
  Holders& holders() { return *k.context->holders(); }

  // Declared before the bed so that it is destroyed after it; the bed's clock reads this member.
  DateTime now = kMondayMorning;
  KioskBed k;
};

TEST_F(KioskMenuTest, ShowsTheOfferedMenusCategoriesAndItems) {
  // Counted before the page opens, so the later comparison sees just the requests the page itself
  // would cause.
  const std::size_t loads = k.requestCount("GET", "/api/data");  // the start screen's
  auto page = openMenu();
  EXPECT_FALSE(page->loading());
  // The breakfast menu's schedule holds; a category on two menus is listed twice.
  EXPECT_EQ(categoryNames(*page), (QStringList{"Breakfast", "Mains", "Tea", "Tea"}));
  EXPECT_EQ(page->selectedCategory(), 0);
  EXPECT_EQ(page->heading(), "Breakfast");
  page->categoryOnChanged(1);
  // Sold out, by weight and not for self order are left out; the rest by orderIndex.
  EXPECT_EQ(itemNames(*page),
            (QStringList{"Plain", "Four prices", "No prices", "Staff sauce", "Noodles", "Multi", "Combo"}));
  page->categoryOnChanged(2);
  EXPECT_EQ(itemNames(*page), QStringList{"Green tea"});
  page->categoryOnChanged(3);
  // Both Tea tiles stand for category 10, so items must be found by the tile's position. A lookup
  // by category id would mix menu 1's Green tea with menu 5's Late tea.
  EXPECT_EQ(itemNames(*page), QStringList{"Late tea"});  // its own menu's items
  // With four categories index 9 is out of range: the call is ignored and the selection stays.
  page->categoryOnChanged(9);
  EXPECT_EQ(page->selectedCategory(), 3);
  EXPECT_EQ(k.requestCount("GET", "/api/data"), loads);  // no server call builds the menu

  // Outside its schedule the breakfast menu is hidden; without schedules it shows whatever they say.
  now = kTuesdayNoon;
  // The page is rebuilt explicitly here, and this is when the schedule is checked against the new
  // time.
  page->loadMenu();
  EXPECT_EQ(categoryNames(*page), (QStringList{"Mains", "Tea", "Tea"}));
  // Element 1 is the breakfast menu. The change is made on the server's table, so the store has to
  // load again before the page can see it.
  k.bed.server.store().table("data")["menus"][1]["isUsingSchedule"] = false;
  k.loadStore();
  page->loadMenu();
  EXPECT_EQ(categoryNames(*page), (QStringList{"Breakfast", "Mains", "Tea", "Tea"}));
}

TEST_F(KioskMenuTest, ThePriceRowShowsOneToThreeActivePricesElseTheDefault) {
  auto page = openMenu();
  page->categoryOnChanged(1);
  auto* m = page->shownItems();
  const auto prices = [&](const char* name) {
    return m->data(m->index(row(*page, name)), KioskItemModel::PricesRole).toStringList();
  };
  EXPECT_EQ(prices("Plain"), (QStringList{"$1.00", "$2.00", "$3.00"}));
  // Four active prices are one too many for the row, so it falls back to the default price of the
  // placed item, 5.0.
  EXPECT_EQ(prices("Four prices"), QStringList{"$5.00"});
  // Its single price is inactive and does not count, which leaves zero active prices and the
  // default of 7.25.
  EXPECT_EQ(prices("No prices"), QStringList{"$7.25"});
  // No picture without an image id.
  EXPECT_EQ(m->data(m->index(0), KioskItemModel::ImageRole).toString(), "");
}

TEST_F(KioskMenuTest, ALanguageSwitchRenamesWithoutMovingAndARebuildSelectsTheFirst) {
  auto page = openMenu();
  page->categoryOnChanged(1);
  // A reset makes a view throw away its rows and build them anew. A language switch has to reach
  // the view as changed data instead, so the count must stay 0.
  QSignalSpy resets(page->shownItems(), &QAbstractItemModel::modelReset);
  // Language 2 is the fixture's second name, the one that ends in "zh" for items and categories.
  holders().languageCode.setLanguageCode(2);
  EXPECT_EQ(page->selectedCategory(), 1);
  EXPECT_EQ(page->heading(), "Mains zh");
  EXPECT_EQ(categoryNames(*page).front(), "Breakfast zh");
  EXPECT_EQ(itemNames(*page).front(), "Plain zh");
  EXPECT_EQ(resets.count(), 0);
  // A rebuild goes back to the first category but keeps the language, hence the Chinese heading.
  page->loadMenu();
  EXPECT_EQ(page->selectedCategory(), 0);
  EXPECT_EQ(page->heading(), "Breakfast zh");
}

TEST_F(KioskMenuTest, TheNarrowedGroupsArePublishedOnce) {
  // The spy must be attached before the page opens, because opening is what publishes.
  QSignalSpy published(k.context->storeData().get(), &StoreData::cachedDataChanged);
  // Holding this pointer keeps the loaded data alive for the comparison after it has been replaced
  // in the store.
  const auto loaded = k.context->storeData()->cachedData();
  auto page = openMenu();
  ASSERT_EQ(published.count(), 1);
  // This local hides the fixture's clock of the same name; here it is the data the store now
  // holds.
  const auto now = k.context->storeData()->cachedData();
  EXPECT_NE(now, loaded);
  EXPECT_EQ(now->modificationGroups[1]->modifierItems.size(), 2u);
  EXPECT_EQ(loaded->modificationGroups[1]->modifierItems.size(), 3u);  // the load's records stay whole
  // Neither a rebuild nor a second page finds a modifier left to remove, so the data is not
  // published again and its listeners are not woken for nothing.
  page->loadMenu();
  openMenu();
  EXPECT_EQ(published.count(), 1);
}

TEST_F(KioskMenuTest, APlainTapAddsALineAndStaysWhileChoicesOpenTheCustomisation) {
  auto page = openMenu();
  page->categoryOnChanged(1);
  const int plain = row(*page, "Plain");
  testing::runTask(page->addToOrder(plain));
  const auto adds = k.bed.server.requestsTo("POST", "/v2/details");
  ASSERT_EQ(adds.size(), 1u);
  const Json body = adds[0].json();
  // The whole body is compared, so an added, missing or retyped field fails. Note the types: the
  // menu id travels as a string and the item id as a number.
  EXPECT_EQ(body, Json::parse(R"({"staff":null,"menuId":"1","itemId":100,"itemValue":0.0,"seat":0,)"
                               R"("ignoreGroupProductSetting":false,"name":null,"quantity":null})"));
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");  // nothing pushed
  // The count comes from the order the server answered with, and the page method and the model's
  // role must agree on it.
  EXPECT_EQ(page->getItemCount(plain), 1);
  EXPECT_EQ(page->shownItems()->data(page->shownItems()->index(plain), KioskItemModel::CountRole).toInt(), 1);
  EXPECT_EQ(holders().selectedMenuItem.value()->menuItemId, 100);

  // A modifier group not marked for self order asks nothing either.
  testing::runTask(page->addToOrder(row(*page, "Staff sauce")));
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");

  // The three have different reasons to open the page: Multi has the multiPrice flag, Noodles a
  // self-order group and variants, and Combo its sections.
  for (const char* name : {"Multi", "Noodles", "Combo"}) {
    SCOPED_TRACE(name);
    // Goes back to the start route, so that a round cannot pass on the page its predecessor left
    // open.
    k.nav().replaceAll("/start-order");
    testing::runTask(page->addToOrder(row(*page, name)));
    ASSERT_EQ(k.nav().currentRoute(), "/modifications");
    auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->name(), "ModificationsPage");
    auto* mods = qobject_cast<ModificationsPageController*>(holder->screenController());
    ASSERT_TRUE(mods);
    // The line was just added, so the page opens for a new line and not to edit an old one.
    EXPECT_FALSE(mods->editing());
  }
}

TEST_F(KioskMenuTest, AFailedAddGoesNoFurther) {
  auto page = openMenu();
  page->categoryOnChanged(1);
  k.bed.server.replyWith("POST", "/v2/details", StandinReply::text("down", 500));
  const auto before = k.context->currentOrder()->value();
  // Multi is used because a successful add would open the customisation. The unchanged route then
  // shows that the error stops the flow before that step, and the exception reaches the caller.
  EXPECT_THROW(testing::runTask(page->addToOrder(row(*page, "Multi"))), RequestError);
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");
  // The same pointer as before: a failed add does not replace the current order.
  EXPECT_EQ(k.context->currentOrder()->value(), before);
}

TEST_F(KioskMenuTest, BadgesFollowTheOrder) {
  auto page = openMenu();
  page->categoryOnChanged(1);
  const int plain = row(*page, "Plain");
  // The order is set directly without a server call, so the badges have to follow the holder
  // itself. Item 100 shows 2 + 1 = 3, and the 4 on the second seat stays out.
  k.context->currentOrder()->set(orderOf({{{100, 2}, {104, 1}, {100, 1}}, {{100, 4}}}));
  auto* m = page->shownItems();
  EXPECT_EQ(m->data(m->index(plain), KioskItemModel::CountRole).toInt(), 3);
  EXPECT_EQ(m->data(m->index(row(*page, "Four prices")), KioskItemModel::CountRole).toInt(), 1);
  EXPECT_EQ(m->data(m->index(row(*page, "Multi")), KioskItemModel::CountRole).toInt(), 0);
  // An order without seats clears the badge instead of leaving the old number.
  k.context->currentOrder()->set(orderOf({}));
  EXPECT_EQ(m->data(m->index(plain), KioskItemModel::CountRole).toInt(), 0);
}

TEST_F(KioskMenuTest, AnEmptyMenuHasNoHeadingAndNoTiles) {
  k.bed.server.store().table("data")["menus"] = Json::array();
  k.loadStore();
  auto page = openMenu();
  EXPECT_EQ(page->categories()->rowCount(), 0);
  EXPECT_EQ(page->shownItems()->rowCount(), 0);
  EXPECT_EQ(page->heading(), "");
  // Index 0 is out of range too when there are no categories, so this must do nothing.
  page->categoryOnChanged(0);
  EXPECT_EQ(page->shownItems()->rowCount(), 0);
}

// ---- The footer ----

TEST_F(KioskMenuTest, TheFooterTellsTypeCountAndSubtotal) {
  FooterViewController footer;
  footer.open(*k.shell);
  // The first two cases tell a seat without lines from an order without seats; both read as an
  // empty cart. The third counts 2 + 3 = 5 and leaves out the second seat's 7. The last shows that
  // an empty order type leaves the heading's end blank.
  struct Case {
    std::shared_ptr<Order> order;
    QString type, cart, subtotal;
    bool items;
  } cases[] = {
      {orderOf({{}}, "to go", 0), "Your order - To go", "Your cart is empty", "Subtotal: $0.00", false},
      {orderOf({}, "to go", 0), "Your order - To go", "Your cart is empty", "Subtotal: $0.00", false},
      {orderOf({{{100, 2}, {104, 3}}, {{100, 7}}}, "stay", 12.5), "Your order - Stay", "5 item(s) in cart",
       "Subtotal: $12.50", true},
      {orderOf({{{100, 1}}}, "", 2500), "Your order - ", "1 item(s) in cart", "Subtotal: $2500.00", true},
  };
  for (const Case& c : cases) {
    k.context->currentOrder()->set(c.order);
    EXPECT_EQ(footer.orderTypeText(), c.type);
    EXPECT_EQ(footer.cartText(), c.cart);
    EXPECT_EQ(footer.subtotalText(), c.subtotal);
    EXPECT_EQ(footer.hasItems(), c.items);
  }
  // The view-order button does nothing for an empty cart.
  k.context->currentOrder()->set(orderOf({{}}));
  // The route check after this call would fail if an empty cart opened the order view.
  footer.viewOrderClick();
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");
  k.context->currentOrder()->set(orderOf({{{100, 1}}}));
  footer.viewOrderClick();
  EXPECT_EQ(k.nav().currentRoute(), "/vieworder");
}

struct KioskCancelTest : KioskMenuTest {
  // Puts the guest on the menu page in Chinese, in both the interface texts and the menu names. A
  // cancelled order has to reset all of this, so each part starts at a value other than its reset
  // one.
  void SetUp() override {
    KioskMenuTest::SetUp();
    k.nav().push("/menu");
    k.settle();
    k.context->i18n().load("zh-Hant");
    holders().languageCode.setLanguageCode(2);
    footer.open(*k.shell);
  }
  std::size_t voids() { return k.requestCount("POST", "/api/order/void"); }
  // The open confirmation's "yes", as its dialog calls it.
  KioskConfirmAction* yesAction() {
    // Searches the open dialogs for one whose properties carry a confirm action. Gives null when
    // no confirmation is open, so callers check it before use.
    for (const QVariant& d : k.dialogs().dialogs()) {
      const QVariant action = d.toMap().value("properties").toMap().value("action");
      if (auto* a = qobject_cast<KioskConfirmAction*>(action.value<QObject*>())) return a;
    }
    return nullptr;
  }
  // As a member of the derived fixture it is destroyed before the bed it was opened on.
  FooterViewController footer;
};

TEST_F(KioskCancelTest, NoLeavesEverythingAsItWas) {
  ASSERT_TRUE(footer.cancelClick());
  k.settle();
  ASSERT_TRUE(k.dialogs().keyedOpen());
  EXPECT_FALSE(footer.cancelClick());  // one question at a time
  // False is the answer "no".
  k.dialogs().closeKeyed(false);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  EXPECT_EQ(voids(), 0u);
  EXPECT_EQ(k.context->i18n().language(), "zh-Hant");
  EXPECT_EQ(holders().languageCode.value(), 2);
}

TEST_F(KioskCancelTest, YesVoidsBeforeTheDialogClosesThenStartsOverInEnglish) {
  // Read up front, because starting over may leave another order, or none, as the current one.
  const std::string id = k.context->currentOrder()->value()->id;
  ASSERT_TRUE(footer.cancelClick());
  k.settle();
  KioskConfirmAction* yes = yesAction();
  ASSERT_TRUE(yes);
  ASSERT_TRUE(yes->yes());
  // A second tap must not send a second void; the count of one request below confirms it.
  EXPECT_FALSE(yes->yes());  // refused while the void runs
  EXPECT_TRUE(k.dialogs().keyedOpen());
  // Waits for both the closed dialog and the new route, since the void has to be answered first.
  ASSERT_TRUE(k.settleUntil([&] { return !k.dialogs().keyedOpen() && k.nav().currentRoute() == "/start-order"; }));
  const auto sent = k.bed.server.requestsTo("POST", "/api/order/void");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("order_id"), id);
  EXPECT_EQ(sent[0].queryValue("void_reason"), "kiosk cancel by user");
  EXPECT_EQ(sent[0].queryValue("print"), "false");
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock/" + id), 1u);
  // The unlock names the order in its path. The general unlock without an id must not be sent as
  // well.
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock"), 0u);
  EXPECT_EQ(k.context->i18n().language(), "en_US");
  EXPECT_EQ(holders().languageCode.value(), 1);
  // A depth of 1 means the menu page is gone from the stack, so the guest cannot go back to the
  // voided order.
  EXPECT_EQ(k.nav().depth(), 1);
}

TEST_F(KioskCancelTest, ARefusedVoidKeepsTheOrderLockedAndTheNextAddLandsOnIt) {
  const std::string id = k.context->currentOrder()->value()->id;
  // A 400 with a message is a refusal by the server, unlike the plain 500 in the test after this
  // one.
  k.bed.server.replyWith("POST", "/api/order/void", StandinReply::json({{"message", "Order has payments"}}, 400));
  ASSERT_TRUE(footer.cancelClick());
  k.settle();
  ASSERT_TRUE(yesAction() && yesAction()->yes());
  KioskConfirmAction* yes = yesAction();
  // The guard is busy while the void runs, so this waits for the refusal to arrive.
  ASSERT_TRUE(k.settleUntil([&] { return !yes->guard()->busy(); }));
  // The checks below expect things not to happen. The extra time lets a wrong unlock or a closing
  // dialog show itself.
  k.settle(std::chrono::milliseconds(100));
  EXPECT_TRUE(k.dialogs().keyedOpen());
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock"), 0u);
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock/" + id), 0u);
  k.dialogs().closeKeyed(false);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  // The guest orders on: the order is still this terminal's.
  std::shared_ptr<const Order> added;
  // Adds the first item placed on menu 1; once an add has returned an order, the rest are skipped.
  for (const auto& p : k.context->storeData()->menuTables()->menuBookItems)
    if (!added && p->menuId == 1) added = testing::runTask(k.context->orderServiceProvider()->addItem(p));
  ASSERT_TRUE(added);
  // The same id shows that the add went to the order the guest tried to cancel and did not start a
  // new one.
  EXPECT_EQ(added->id, id);
  EXPECT_FALSE(added->seatList.empty() || added->seatList[0]->detailsList.empty());
}

TEST_F(KioskCancelTest, AFailedVoidKeepsTheDialogOpen) {
  // Here the server fails outright. For the guest the result matches a refusal: the dialog stays,
  // and neither route nor language is reset.
  k.bed.server.replyWith("POST", "/api/order/void", StandinReply::text("down", 500));
  ASSERT_TRUE(footer.cancelClick());
  k.settle();
  ASSERT_TRUE(yesAction() && yesAction()->yes());
  KioskConfirmAction* yes = yesAction();
  ASSERT_TRUE(k.settleUntil([&] { return !yes->guard()->busy(); }));
  k.settle(std::chrono::milliseconds(100));
  EXPECT_TRUE(k.dialogs().keyedOpen());
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  EXPECT_EQ(k.context->i18n().language(), "zh-Hant");
  EXPECT_EQ(holders().languageCode.value(), 2);
  // The guest can still say no.
  k.dialogs().closeKeyed(false);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
}

// ---- The customisation page and its card ----

struct KioskCardTest : KioskMenuTest {
  // The placed item of that id on the mains, selected with `line`.
  void select(std::int64_t item, std::shared_ptr<OrderDetail> line) {
    // The menu is checked too, because one item can be placed on several: item 110 is on menus 1,
    // 3 and 4. If nothing matches, the former selection stays.
    for (const auto& p : k.context->storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == item && p->menuId == 1) holders().selectedMenuItem.set(p);
    // A null line selects nothing: it becomes an empty list and not a list holding null.
    holders().selectedOrderDetails.set(line ? std::vector<std::shared_ptr<OrderDetail>>{line}
                                            : std::vector<std::shared_ptr<OrderDetail>>{});
  }
  // The total defaults to 0, which the card shows without a price.
  static OrderModifierDetail modifier(std::int64_t group, std::int64_t item, std::int64_t quantity, double total = 0) {
    OrderModifierDetail m;
    m.modifierGroupID = group;
    m.modifierItemID = item;
    m.quantity = quantity;
    m.totalAmount = total;
    return m;
  }
  // A line of the item just added on the stand-in, selected.
  std::shared_ptr<const OrderDetail> addLine(std::int64_t item) {
    for (const auto& p : k.context->storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == item && p->menuId == 1) testing::runTask(k.context->orderServiceProvider()->addItem(p));
    // Adding an item also selects its new line, which is how the line is found here. Gives null if
    // nothing was added.
    const auto& lines = holders().selectedOrderDetails.value();
    return lines.empty() ? nullptr : lines.front();
  }
};

TEST_F(KioskCardTest, TheOptionsSummaryAndComboLines) {
  openMenu();  // the narrowing, as the guest's road makes it
  // Built by hand and not sent to the server, so the card has to work from the holders alone.
  auto line = std::make_shared<OrderDetail>();
  line->id = "d-1";
  line->menuItemID = 107;
  line->quantity = 1;
  line->subtotalAmount = 9.5;
  line->variantID = 72;
  // Modifiers of group 202 stand on both sides of one of group 201, so the card must gather them
  // by group and not just break the list where the group changes.
  line->modifierList = {modifier(202, 2021, 1), modifier(201, 2011, 1), modifier(202, 2023, 2)};
  OrderComboDetail plain;
  plain.menuItemID = 100;
  plain.orderIndex = 2;
  plain.quantity = 3;
  plain.subtotalAmount = 1.5;
  plain.variantID = 71;
  plain.variantName = "Small";
  plain.modifierList = {modifier(202, 2023, 2, 1.0), modifier(202, 2021, 1)};
  OrderComboDetail tea;
  tea.menuItemID = 110;
  tea.orderIndex = 1;
  tea.quantity = 1;
  // Plain is listed first but has order index 2 and tea has 1, so the card has to sort them.
  line->comboDetailsList = {plain, tea};
  select(107, line);

  ItemDescViewController card(k.shell.get());
  EXPECT_EQ(card.name(), "Noodles");
  EXPECT_EQ(card.description(), "Hand-pulled");
  EXPECT_EQ(card.imageUrl(), "");  // no picture without an image id
  EXPECT_EQ(card.variantText(), "Large");
  // Groups in the order of their first modifier; the parentheses go.
  EXPECT_EQ(card.groupLines(), (QStringList{"Toppings: Egg, Corn sweet* 2", "Sauce: Chili"}));
  const QVariantList combos = card.comboLines();
  ASSERT_EQ(combos.size(), 2);
  EXPECT_EQ(combos[0].toMap().value("name"), "Green tea");
  // Without a subtotal the amount is empty text and not "$0.00".
  EXPECT_EQ(combos[0].toMap().value("amount"), "");
  EXPECT_EQ(combos[0].toMap().value("modifiers"), "");
  EXPECT_EQ(combos[1].toMap().value("name"), "Plain *3");
  // The part's subtotal is shown as it stands: 1.50, not multiplied by the quantity of 3.
  EXPECT_EQ(combos[1].toMap().value("amount"), "+ $1.50");
  EXPECT_EQ(combos[1].toMap().value("variant"), "Small");
  // Unlike the group lines above, this text keeps the parentheses in the name. The price follows
  // the quantity, and Egg has neither as its quantity is 1 and its total 0.
  EXPECT_EQ(combos[1].toMap().value("modifiers"), "(Corn (sweet)* 2$1.00, Egg)");
  EXPECT_EQ(card.totalText(), "$9.50");
  EXPECT_EQ(card.quantity(), 1);
  EXPECT_FALSE(card.canReduce());

  // The card follows the menu-name language.
  holders().languageCode.setLanguageCode(2);
  EXPECT_EQ(card.name(), "Noodles zh");
  EXPECT_EQ(card.groupLines().front(), "配料: 蛋, 粟米* 2");

  // No selected line: quantity and total 0, nothing to send.
  select(107, nullptr);
  EXPECT_EQ(card.quantity(), 0);
  EXPECT_EQ(card.totalText(), "$0.00");
  EXPECT_FALSE(card.canReduce());
  // With no line selected there is no id to send, so the tap is dropped.
  card.addQty();
  k.settle();
  EXPECT_EQ(k.requestCount("POST", "/api/details/quantity"), 0u);
}

TEST_F(KioskCardTest, TheStepperSendsWithoutWaitingAndMinusStopsAtOne) {
  const auto line = addLine(100);
  ASSERT_TRUE(line);
  ItemDescViewController card(k.shell.get());
  EXPECT_EQ(card.quantity(), 1);
  // Sends nothing, as the count of exactly two requests below shows.
  card.reduceQty();  // disabled at 1
  card.addQty();
  card.addQty();  // before the first answer: the same quantity again
  // Both taps work from the displayed quantity of 1 and so both ask for 1 + 1 = 2. The request
  // carries a target quantity and not a step, so the repeat ends at 2 and not at 3.
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("POST", "/api/details/quantity") == 2 && card.quantity() == 2; }));
  const auto sent = k.bed.server.requestsTo("POST", "/api/details/quantity");
  for (const auto& r : sent) {
    EXPECT_EQ(r.queryValue("quantity"), "2");
    EXPECT_EQ(r.queryValue("detail_id"), line->id);
  }
  EXPECT_TRUE(card.canReduce());
  card.reduceQty();
  ASSERT_TRUE(k.settleUntil([&] { return card.quantity() == 1; }));
  // The last request sent is the one from the minus tap: 2 - 1 = 1.
  EXPECT_EQ(k.bed.server.requestsTo("POST", "/api/details/quantity").back().queryValue("quantity"), "1");
}

TEST_F(KioskCardTest, RemoveClosesThePageAtOnceAfterYes) {
  // The menu goes under the customisation page so that there is a page to return to after the
  // removal.
  k.nav().push("/menu");
  addLine(100);
  k.nav().push("/modifications", QVariant::fromValue(modificationsScreen(*k.shell, false)));
  k.settle();
  auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
  ASSERT_TRUE(holder);
  auto* page = qobject_cast<ModificationsPageController*>(holder->screenController());
  ASSERT_TRUE(page);
  ItemDescViewController* card = page->itemDesc();

  ASSERT_TRUE(card->removeClick());
  k.settle();
  ASSERT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/KioskConfirmDialog.qml");
  // A "no" keeps the page and sends no delete.
  k.dialogs().closeKeyed(false);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/modifications");
  EXPECT_EQ(k.requestCount("DELETE", "/api/details"), 0u);

  // The delete hangs on: the page has closed all the same.
  k.bed.server.replyWith("DELETE", "/api/details", StandinReply::text("down", 500));
  ASSERT_TRUE(card->removeClick());
  k.settle();
  k.dialogs().closeKeyed(true);
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  // Waited for apart from the route, because closing the page does not depend on the request.
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("DELETE", "/api/details") == 1; }));
  const auto sent = k.bed.server.requestsTo("DELETE", "/api/details");
  // The delete's body gives a reason for the removal.
  EXPECT_NE(sent[0].body.find("Not a right one"), std::string::npos);
}

TEST_F(KioskCardTest, ThePreparationTakesSelfOrderGroupsTheDefaultVariantAndCombos) {
  openMenu();
  // A new line of an item with a variant group and menu prices gets the default price's variant.
  addLine(107);
  {
    // Building the controller is enough to prepare the lists and to send the default variant; no
    // further call is needed.
    ModificationsPageController page(k.shell.get(), false);
    ASSERT_EQ(page.lists().modifierGroups.size(), 1u);  // of two linked groups only the self-order one
    EXPECT_EQ(page.lists().modifierGroups[0]->id, 202);
    // Two rather than three, because openMenu has published the narrowed groups. Without that call
    // the unmarked 2022 would still be in the list.
    EXPECT_EQ(page.lists().modifierGroups[0]->modifierItems.size(), 2u);  // narrowed
    ASSERT_EQ(page.lists().variantGroups.size(), 1u);
    // The fixture marks the price of variant 71 as default, and 71 is a member of the linked group
    // 70.
    EXPECT_EQ(page.lists().defaultVariant, 71);
    ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("POST", "/api/details/variant") == 1; }));
    EXPECT_EQ(k.bed.server.requestsTo("POST", "/api/details/variant")[0].queryValue("variant_id"), "71");
  }
  // A line that has a variant keeps it.
  auto withVariant = std::make_shared<OrderDetail>(*holders().selectedOrderDetails.value().front());
  withVariant->variantID = 72;
  select(107, withVariant);
  {
    ModificationsPageController page(k.shell.get(), true);
    EXPECT_TRUE(page.editing());
    EXPECT_FALSE(page.lists().defaultVariant);
    // Gives a wrong second request time to arrive; the count of 1 comes from the first page.
    k.settle(std::chrono::milliseconds(50));
    EXPECT_EQ(k.requestCount("POST", "/api/details/variant"), 1u);
  }
  // Combo sections by orderIndex; a part whose item the menu lacks gets none.
  select(109, std::make_shared<OrderDetail>());
  ModificationsPageController combo(k.shell.get(), false);
  const auto& sections = combo.lists().comboSections;
  ASSERT_EQ(sections.size(), 2u);
  // Drink has order index 1 and Main has 2, the reverse of their places in the fixture.
  EXPECT_EQ(*sections[0].section->sectionName, "Drink");
  ASSERT_EQ(sections[1].items.size(), 2u);
  ASSERT_TRUE(sections[1].items[0].menuItem);
  EXPECT_EQ(sections[1].items[0].menuItem->id, 100);
  // Part 999 matches no item. It stays in the list with an empty link, so a user of these sections
  // has to check for null.
  EXPECT_FALSE(sections[1].items[1].menuItem);
  EXPECT_FALSE(combo.lists().defaultVariant);
}

TEST(KioskModifications, AComboPartMatchingSeveralItemsGetsNone) {
  auto data = fromJson<DataPtr>(testing::kioskFixtureStore());
  MenuTables tables;
  for (const auto& item : data->menuItems) tables.menuItems.push_back(item);
  // Same id but another object, so a search for item 100 now has two hits.
  auto twin = std::make_shared<MenuItem>(*data->menuItems.front());  // a second item 100
  tables.menuItems.push_back(twin);
  MenuMenuItem placed;
  placed.menuItemId = 109;
  // There is no order line here: the combo sections are prepared from the placed item alone.
  const auto lists = prepareModifications(&placed, nullptr, data.get(), &tables);
  ASSERT_EQ(lists.comboSections.size(), 2u);
  // With two candidates the part gets neither, rather than whichever comes first. The drink, with
  // one match, is still linked.
  EXPECT_FALSE(lists.comboSections[1].items[0].menuItem);
  EXPECT_TRUE(lists.comboSections[0].items[0].menuItem);
}

TEST(KioskModifications, NoDefaultVariantWithoutExactlyOneDefaultPriceOfAHeldVariant) {
  auto data = fromJson<DataPtr>(testing::kioskFixtureStore());
  // Dereferenced without a check, which holds as long as the fixture contains item 107.
  const auto item = *std::find_if(data->menuItems.begin(), data->menuItems.end(), [](const auto& i) { return i->id == 107; });
  const auto price = [](std::int64_t variant, bool isDefault) {
    auto p = std::make_shared<MenuMenuItemPrice>();
    p->variantId = variant;
    p->isDefault = isDefault;
    return p;
  };
  // The line has no variant yet; one that has its own would get no default, whatever the prices
  // say.
  OrderDetail line;
  struct Case {
    std::vector<MenuMenuItemPricePtr> prices;
    std::optional<std::int64_t> variant;
  } cases[] = {
      {{price(71, true), price(72, false)}, 71},
      {{price(71, false), price(72, false)}, std::nullopt},
      {{price(71, true), price(72, true)}, std::nullopt},
      {{price(99, true)}, std::nullopt},
      {{}, std::nullopt},
  };
  // One default price on 71 gives 71. No default, or two of them, gives nothing, and so does a
  // lone default on 99, which is not in group 70. An empty price list gives nothing either.
  for (const Case& c : cases) {
    MenuMenuItem placed;
    placed.menuItemId = 107;
    // Linked by hand, since no menu tables are passed from which the item could be looked up.
    placed.menuItem = item;
    placed.prices = c.prices;
    EXPECT_EQ(prepareModifications(&placed, &line, data.get(), nullptr).defaultVariant, c.variant);
  }
}

}  // namespace
}  // namespace kelth::kiosk_menu_tests
