// The tablet menu page against the stand-in with a fixture store on a
// virtual clock: which menus, categories and items show, the category tap,
// the tiles and cards, and every road of the add controls with its requests.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/http/request_error.h"
#include "records/catalog/data.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_seat.h"
#include "services/order/current_order.h"
#include "services/store/data_service.h"
#include "ui/controls/options/self_order_menu.h"
#include "ui/tablet/menu_page.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/tablet_menu.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_menu_fixture.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_menu_tests {
namespace {

using namespace std::chrono_literals;
using standin::StandinReply;
using tablet::MenuPageController;
using tablet::TabletCategoryModel;
using tablet::TabletItemModel;
using tablet::TabletPageHolder;
using testing::TabletBed;

// The weekday has to fit the date, since the breakfast menu is scheduled for Mondays: the 14th is
// a Monday and the 15th a Tuesday. Changing one of these dates changes which menus show.
const DateTime kMondayMorning = DateTime::fromFields(2026, 12, 14, 8, 0);
const DateTime kTuesdayNoon = DateTime::fromFields(2026, 12, 15, 12, 0);

// Fixture for the page tests. The server's store and the clock are in place before
// `startLoaded()`, so the load already reads the fixture data. An order exists before the first
// test line runs. The recorded requests are cleared last, so the counts in a test start from zero.
struct TabletMenu : ::testing::Test {
  void SetUp() override {
    t.bed.server.store().table("data") = testing::tabletFixtureStore();
    t.bed.storage->setLogoUrl("http://127.0.0.1:9/logo.png");
    // The lambda reads `now` each time it is called, so a test that assigns `now` moves the
    // schedule without building a new bed.
    t.deps.clock = [this] { return now; };
    t.setMode("selfOrder");
    t.startLoaded();
    t.createOrder();
    t.bed.server.clearRequests();
  }
  // Edits made through `data()` change the server's table and reach the page's records by this
  // load. The assertion sits in a void helper, so a failure leaves the helper but does not end the
  // calling test.
  void reloadStore() { ASSERT_TRUE(testing::waitFor(t.context->dataService()->getDataFromPos())); }
  Json& data() { return t.bed.server.store().table("data"); }

  // The caller owns the page. When a test opens a second one it resets the first before the call,
  // because `page = openMenu()` alone would build and open the new page while the old one still
  // lived, and destroying a page empties the shell's menu lists.
  std::unique_ptr<MenuPageController> openMenu() {
    auto page = std::make_unique<MenuPageController>();
    page->open(*t.shell);
    EXPECT_TRUE(page->loading());  // until the first frame
    t.settle();
    EXPECT_FALSE(page->loading());
    return page;
  }
  // The panel's rows: headings as "# NAME", blank spaces as "-".
  static QStringList rows(MenuPageController& page) {
    // One entry is written for each model row, headings and spaces included, so a position in this
    // list is also the row number that `categoryTap` takes.
    QStringList out;
    auto* m = page.categories();
    for (int i = 0; i < m->rowCount(); ++i) {
      const QString kind = m->data(m->index(i), TabletCategoryModel::KindRole).toString();
      const QString name = m->data(m->index(i), TabletCategoryModel::NameRole).toString();
      out << (kind == "heading" ? "# " + name : kind == "space" ? QStringLiteral("-") : name);
    }
    return out;
  }
  static QStringList selectedRows(MenuPageController& page) {
    QStringList out;
    auto* m = page.categories();
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->data(m->index(i), TabletCategoryModel::SelectedRole).toBool())
        out << m->data(m->index(i), TabletCategoryModel::NameRole).toString();
    return out;
  }
  // Gives -1 for a name without a row. Headings carry the "# " prefix here, so a category is found
  // even when a heading has the same name.
  static int rowOf(MenuPageController& page, const QString& name) { return int(rows(page).indexOf(name)); }
  static QStringList items(MenuPageController& page) {
    QStringList out;
    auto* m = page.items();
    for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i), TabletItemModel::NameRole).toString();
    return out;
  }
  // Position of the first tile of that name in the current grid, or -1. Names are compared in the
  // language on show, so after a language switch the tests have to look up "Two sizes zh", not
  // "Two sizes".
  static int item(MenuPageController& page, const QString& name) { return int(items(page).indexOf(name)); }
  static QVariant role(MenuPageController& page, const QString& name, int role) {
    return page.items()->data(page.items()->index(item(page, name)), role);
  }
  static QStringList labels(MenuPageController& page, const QString& name) {
    QStringList out;
    for (const QVariant& b : role(page, name, TabletItemModel::ButtonsRole).toList()) {
      const QVariantMap m = b.toMap();
      // A negative variant id marks the button that stands for the item as a whole. It is written
      // as "<single>" whatever label it carries, so the tests do not depend on that label.
      out << (m.value("variantId").toLongLong() < 0 ? QStringLiteral("<single>") : m.value("label").toString());
    }
    return out;
  }
  // A tap, then the quiet time and the add's requests.
  void tapAndRun(MenuPageController& page, const QString& name, qint64 variant = -1, bool card = false) {
    page.addTap(item(page, name), variant, card);
    // The add is deferred by the quiet time, so the virtual clock has to pass it before there is
    // anything to wait for. Without this step `adding()` could be checked before the add had
    // begun.
    t.settle(MenuPageController::kAddQuiet);
    ASSERT_TRUE(t.settleUntil([&] { return !page.adding(); }));
    t.settle();
  }
  // The adds recorded since the last `clearRequests()`, oldest first. The list grows through a
  // test, which is why later checks read `adds()[1]`.
  std::vector<standin::RecordedRequest> adds() { return t.bed.server.requestsTo("POST", "/v2/details"); }
  // The page object on top: its name and parameters.
  QVariantMap optionsPage() {
    // An empty map means that the options page is not on top, whether another kind of controller
    // is there, a page of another name or a holder with a different controller. A found page gives
    // four keys even when their values are 0 or invalid, so `isEmpty()` tells the two apart.
    auto* holder = qobject_cast<TabletPageHolder*>(t.nav().topController());
    if (!holder || holder->name() != MenuPageController::kOptionsPage) return {};
    auto* options = qobject_cast<tablet::OptionsPageController*>(holder->pageController());
    if (!options) return {};
    const tablet::OptionsPageArgs& a = options->args();
    return {{"menuItemId", qint64(a.placed ? a.placed->menuItemId.value_or(0) : 0)},
            {"variantGroupId", a.variantGroup && a.variantGroup->id ? QVariant(qint64(*a.variantGroup->id)) : QVariant()},
            {"activePrices", int(a.priceList.size())},
            {"modificationGroups", int(a.modificationGroups.size())}};
  }
  // First line of that item across the seats in order, or null. When an item has two lines, a sent
  // one and a later one, this gives the one that stands first in the order.
  std::shared_ptr<OrderDetail> lineOf(std::int64_t itemId) {
    const auto order = t.context->currentOrder()->value();
    for (const auto& seat : order->seatList)
      for (const auto& line : seat->detailsList)
        if (line->menuItemID == itemId) return line;
    return nullptr;
  }
  // The kitchen took every line: the server's order read back.
  void sendAll() {
    // The stored JSON is changed in place through references, without a request, and
    // `getOrderById` then brings the new status into the client's current order. Without the read
    // the page would go on counting the lines as unsent.
    const std::string id = t.context->currentOrder()->value()->id;
    for (Json& seat : (*t.storedOrder(id))["seatList"])
      for (Json& line : seat["detailsList"]) line["sendStatus"] = "sent";
    testing::runTask(t.orders().getOrderById(id));
  }

  DateTime now = kTuesdayNoon;
  TabletBed t;
};

// Opens the same store at two times, so the difference between the two lists comes from the
// schedule alone. Tuesday leaves one menu, Monday morning two.
TEST_F(TabletMenu, OffersTheMenusOnScheduleTheirListedCategoriesAndTheOrderableItems) {
  const std::size_t loads = t.requestCount("GET", "/api/data");
  auto page = openMenu();
  // Breakfast is for Mondays: one menu, so a blank space and no heading; the
  // menu without schedule shows; the closed category has no row.
  EXPECT_EQ(rows(*page), (QStringList{"-", "Mains", "Drinks"}));
  EXPECT_EQ(selectedRows(*page), QStringList{"Mains"});
  EXPECT_EQ(page->selectedCategory(), 11);
  // Sold out, not for self order and without catalog record are absent.
  EXPECT_EQ(items(*page), (QStringList{"Plain", "One size", "Two sizes", "Three sizes", "Four sizes", "Toppings",
                                       "Pictured", "Logo fallback"}));
  // `loads` was taken before the page opened, so an equal count shows that the lists came from
  // data already held.
  EXPECT_EQ(t.requestCount("GET", "/api/data"), loads);  // no server call builds the menu
  const tablet::TabletMenuLists& lists = t.shell->menuLists();
  EXPECT_EQ(lists.variantGroups.size(), 2u);
  ASSERT_EQ(lists.modificationGroups.size(), 1u);  // the self-order group only, with its self-order items
  EXPECT_EQ(lists.modificationGroups[0]->id, 202);
  ASSERT_EQ(lists.modificationGroups[0]->modifierItems.size(), 1u);
  EXPECT_EQ(lists.modificationGroups[0]->modifierItems[0].id, 2021);

  // On Monday morning the breakfast menu comes first, with headings in capitals.
  now = kMondayMorning;
  // The old page has to be gone before the next opens, and the new time takes effect because the
  // menus are worked out again at opening.
  page.reset();
  page = openMenu();
  EXPECT_EQ(rows(*page), (QStringList{"# BREAKFAST", "Morning", "# LUNCH", "Mains", "Drinks"}));
  EXPECT_EQ(selectedRows(*page), QStringList{"Morning"});
  EXPECT_EQ(items(*page), QStringList{"Porridge"});
}

TEST_F(TabletMenu, TheNarrowedGroupsArePublishedOnceOnACopy) {
  // Holding this pointer keeps the first load's records alive after the page publishes its own, so
  // both can be compared: group 1 has two items here and one in the published data.
  const std::shared_ptr<const Data> loaded = t.context->storeData()->cachedData();
  // The spy has to exist before the first opening, which is the one that publishes.
  QSignalSpy published(t.context->storeData().get(), &StoreData::cachedDataChanged);
  auto page = openMenu();
  EXPECT_EQ(published.count(), 1);
  EXPECT_EQ(loaded->modificationGroups[1]->modifierItems.size(), 2u);  // the load's records stay whole
  const auto& narrowed = t.context->storeData()->cachedData()->modificationGroups;
  EXPECT_EQ(narrowed[1]->modifierItems.size(), 1u);
  EXPECT_EQ(narrowed[0]->modifierItems.size(), 1u);  // not for self order: untouched
  page.reset();
  // The returned page is dropped at the end of this statement. The count stays at 1, so a second
  // opening on groups already narrowed publishes nothing.
  openMenu();
  EXPECT_EQ(published.count(), 1);
}

// Selection and rows follow different rules: the first category by order is selected even when it
// is closed, while the panel lists open ones. The result is a selected id, 12, with no selected
// row and no items until a tap.
TEST_F(TabletMenu, AnInactiveFirstCategoryIsSelectedWithoutRowAndTheGridStartsEmpty) {
  // The closed category first; a sold-out item made available again.
  data()["menus"][0]["menuCategories"][2]["orderIndex"] = 0;
  // Item 1 is "Sold out". Cleared of its flag it appears between "Plain" and "One size" below,
  // which also proves that the reload reached the page.
  data()["menuItems"][1]["isSoldOut"] = false;
  reloadStore();
  auto page = openMenu();
  EXPECT_EQ(page->selectedCategory(), 12);
  EXPECT_EQ(rows(*page), (QStringList{"-", "Mains", "Drinks"}));
  EXPECT_TRUE(selectedRows(*page).isEmpty());
  EXPECT_EQ(page->items()->count(), 0);
  page->categoryTap(rowOf(*page, "Mains"));
  EXPECT_EQ(selectedRows(*page), QStringList{"Mains"});
  EXPECT_EQ(items(*page).mid(0, 3), (QStringList{"Plain", "Sold out", "One size"}));
}

TEST_F(TabletMenu, LeavingAndOpeningAgainStartsOnTheFirstCategory) {
  auto page = openMenu();
  page->categoryTap(rowOf(*page, "Drinks"));
  EXPECT_EQ(items(*page), QStringList{"Tea"});
  page.reset();
  // Destroying the page clears the lists kept in the shell, so the next opening builds them again
  // and does not return to "Drinks".
  EXPECT_TRUE(t.shell->menuLists().items.empty());
  page = openMenu();
  EXPECT_EQ(selectedRows(*page), QStringList{"Mains"});
  EXPECT_EQ(item(*page, "Plain"), 0);
}

TEST_F(TabletMenu, ACategoryTapRefillsClosesTheCardsAndScrollsUpAfterAHundredMilliseconds) {
  auto page = openMenu();
  QSignalSpy scrolled(page.get(), &MenuPageController::scrollGridToTop);
  page->openCard(2);
  EXPECT_EQ(page->panelPage(), 1);
  EXPECT_EQ(page->cardIndex(), 2);
  // A copy of the key's text, needed because the tap renews the key in place and the two are
  // compared afterwards.
  const std::string key = t.holders().menuRefreshKey.value();
  // The selected category again.
  page->categoryTap(rowOf(*page, "Mains"));
  EXPECT_NE(t.holders().menuRefreshKey.value(), key);
  EXPECT_EQ(page->panelPage(), 0);
  EXPECT_EQ(items(*page).size(), 8);
  // The wait is split to pin the delay from both sides: no signal after 99 ms, one after 100 ms.
  // The refill and the return to the grid were checked before any time passed.
  t.settle(99ms);
  EXPECT_EQ(scrolled.count(), 0);
  t.settle(1ms);
  EXPECT_EQ(scrolled.count(), 1);

  // A key renewed elsewhere brings the panel back to the grid as well.
  page->openCard(0);
  // No tap is involved here: the page follows the key itself, so other code can close the cards by
  // renewing it.
  t.holders().menuRefreshKey.renew();
  EXPECT_EQ(page->panelPage(), 0);
}

// The item names tell how many active prices each has. Up to three are listed on the tile; with
// four the tile falls back to the default price and the card lists them.
TEST_F(TabletMenu, TilesAndCardsShowPricesButtonsAndPictures) {
  auto page = openMenu();
  const auto prices = [&](const char* name, int r) { return role(*page, name, r).toStringList(); };
  EXPECT_EQ(prices("Plain", TabletItemModel::PricesRole), QStringList{"$4.50"});
  EXPECT_EQ(prices("One size", TabletItemModel::PricesRole), QStringList{"$5.00"});  // the inactive price is left out
  EXPECT_EQ(prices("Three sizes", TabletItemModel::PricesRole), (QStringList{"$5.00", "$6.00", "$7.00"}));
  // Four active prices: the default once on the tile, all of them (without grouping) on the card.
  EXPECT_EQ(prices("Four sizes", TabletItemModel::PricesRole), QStringList{"$9.00"});
  EXPECT_EQ(prices("Four sizes", TabletItemModel::CardPricesRole),
            (QStringList{"$1.00", "$2.00", "$3.00", "$1234.50"}));
  EXPECT_EQ(prices("Plain", TabletItemModel::CardPricesRole), QStringList{"$4.50"});

  // One or two active prices give one button per variant. Three active prices, or none, give the
  // single button, whose tap leaves the variant to the options page.
  EXPECT_EQ(labels(*page, "One size"), QStringList{"Small"});
  EXPECT_EQ(labels(*page, "Two sizes"), (QStringList{"Small", "Large"}));
  EXPECT_EQ(labels(*page, "Three sizes"), QStringList{"<single>"});
  EXPECT_EQ(labels(*page, "Plain"), QStringList{"<single>"});

  // A picture; a picture id without its record: the logo; no picture id: the name card.
  EXPECT_FALSE(role(*page, "Pictured", TabletItemModel::NameCardRole).toBool());
  EXPECT_EQ(role(*page, "Pictured", TabletItemModel::ImageRole).toString(), "http://127.0.0.1:9/pictured.png");
  EXPECT_EQ(role(*page, "Logo fallback", TabletItemModel::ImageRole).toString(), "http://127.0.0.1:9/logo.png");
  EXPECT_EQ(role(*page, "Logo fallback", TabletItemModel::CardImageRole).toString(), "");  // the card has no fallback
  EXPECT_TRUE(role(*page, "Plain", TabletItemModel::NameCardRole).toBool());
  EXPECT_EQ(role(*page, "Toppings", TabletItemModel::DescriptionRole).toString(), "With a choice");
}

TEST_F(TabletMenu, ALanguageSwitchRenamesWithoutMovingTheSelection) {
  now = kMondayMorning;
  auto page = openMenu();
  page->categoryTap(rowOf(*page, "Mains"));
  // Names are replaced in place while the selection stays on the same category: "Mains" is row 3
  // before the switch and "Mains zh" is row 3 after it.
  t.holders().languageCode.set(2);
  EXPECT_EQ(rows(*page), (QStringList{"# BREAKFAST ZH", "Morning zh", "# LUNCH ZH", "Mains zh", "Drinks zh"}));
  EXPECT_EQ(selectedRows(*page), QStringList{"Mains zh"});
  EXPECT_EQ(items(*page)[0], "Plain zh");
  EXPECT_EQ(labels(*page, "Two sizes zh"), (QStringList{"Small zh", "Large zh"}));
}

// Follows one item through the three outcomes of a direct add: a new line, a higher quantity on
// that line, and a separate line once the first has been sent. The tile counts unsent quantity,
// the card counts both.
TEST_F(TabletMenu, TheSingleButtonAddsThenRaisesTheNewLineAndGroupsApartAfterASend) {
  auto page = openMenu();
  tapAndRun(*page, "Plain");
  ASSERT_EQ(adds().size(), 1u);
  // Compared as text, so the order of the keys, the nulls that are written out and the types are
  // all fixed: `menuId` is a string and `itemId` a number.
  EXPECT_EQ(adds()[0].body, R"({"staff":null,"menuId":"1","itemId":100,"itemValue":0.0,"seat":0,)"
                            R"("ignoreGroupProductSetting":false,"name":null,"quantity":null})");
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::TileCountRole).toInt(), 1);
  EXPECT_FALSE(t.dialogs().busyVisible());

  // More than 300 ms later: the selected new line goes to 2.
  tapAndRun(*page, "Plain");
  EXPECT_EQ(adds().size(), 1u);
  const auto quantity = t.bed.server.requestsTo("POST", "/api/details/quantity");
  ASSERT_EQ(quantity.size(), 1u);
  // The request carries the new quantity, not the step: the line held 1, the tap makes it 2.
  EXPECT_EQ(quantity[0].queryValue("quantity"), "2");
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::TileCountRole).toInt(), 2);
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::CardCountRole).toInt(), 2);

  // Sent: the tile counts no line, the card still counts them; the selected
  // sent line makes the next add a line of its own.
  sendAll();
  // Selecting the line with its sent status is what makes the next add ask not to be grouped. The
  // counts then part: the tile goes from 0 to 1 for the new line, the card from 2 to 3.
  t.holders().selectedOrderDetails.set({lineOf(100)});
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::TileCountRole).toInt(), 0);
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::CardCountRole).toInt(), 2);
  tapAndRun(*page, "Plain");
  ASSERT_EQ(adds().size(), 2u);
  EXPECT_TRUE(adds()[1].json()["ignoreGroupProductSetting"].get<bool>());
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::TileCountRole).toInt(), 1);
  EXPECT_EQ(role(*page, "Plain", TabletItemModel::CardCountRole).toInt(), 3);
}

// The second tap starts the quiet time anew. With taps at 0 and 200 ms nothing has gone out at 499
// ms, although the first tap alone would have run at 300, and the add goes out at 500.
TEST_F(TabletMenu, QuickTapsRunOnlyTheLast) {
  auto page = openMenu();
  page->addTap(item(*page, "Plain"), -1, false);
  t.settle(200ms);
  page->addTap(item(*page, "Plain"), -1, false);
  t.settle(299ms);
  EXPECT_TRUE(adds().empty());
  t.settle(1ms);
  ASSERT_TRUE(t.settleUntil([&] { return !adds().empty() && !page->adding(); }));
  // A long extra wait, so that a first tap merely delayed rather than dropped would still show up
  // as a second add or a quantity request.
  t.settle(1s);
  EXPECT_EQ(adds().size(), 1u);
  EXPECT_EQ(t.requestCount("POST", "/api/details/quantity"), 0u);

  // A on a tile, then B on another control within 300 ms: only B. The
  // single button's overlay closes with whichever add runs.
  t.bed.server.clearRequests();
  page->addTap(item(*page, "Toppings"), -1, false);
  // The single button shows its overlay at the tap, before the quiet time ends. The tap that
  // replaces it must therefore also see to its closing, as the last line of this test checks.
  EXPECT_TRUE(t.dialogs().busyVisible());
  t.settle(100ms);
  page->addTap(item(*page, "One size"), 71, true);
  t.settle(MenuPageController::kAddQuiet);
  ASSERT_TRUE(t.settleUntil([&] { return !page->adding(); }));
  t.settle();
  ASSERT_EQ(adds().size(), 1u);
  EXPECT_EQ(adds()[0].json()["itemId"], 103);
  EXPECT_FALSE(t.dialogs().busyVisible());
}

TEST_F(TabletMenu, VariantButtonsSetTheirVariantAndOpenTheOptionsOnlyForAMultiPricedItemWithChoices) {
  auto page = openMenu();
  page->openCard(item(*page, "One size"));
  tapAndRun(*page, "One size", 71, true);
  const auto variants = t.bed.server.requestsTo("POST", "/api/details/variant");
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(variants[0].queryValue("variant_id"), "71");
  EXPECT_EQ(page->panelPage(), 0);  // a card's direct add returns to the grid
  EXPECT_TRUE(optionsPage().isEmpty());

  page->openCard(item(*page, "Two sizes"));
  tapAndRun(*page, "Two sizes", 72, true);
  // Two, because the request for "One size" above is still on record.
  ASSERT_EQ(t.bed.server.requestsTo("POST", "/api/details/variant").size(), 2u);
  const QVariantMap options = optionsPage();
  ASSERT_FALSE(options.isEmpty());
  EXPECT_EQ(options.value("menuItemId").toLongLong(), 104);
  // The button already chose variant 72, so the options page gets the modifier groups but no
  // variant group, and does not ask for the size again.
  EXPECT_FALSE(options.value("variantGroupId").isValid());  // no variant step
  EXPECT_EQ(options.value("modificationGroups").toInt(), 1);
  EXPECT_EQ(page->panelPage(), 1);  // the cards stay open under the options
}

// In each case the line is added first and the options page opens on it, which is why three cases
// leave three add requests. The cases differ in whether a variant group is passed on.
TEST_F(TabletMenu, TheSingleButtonOpensTheOptionsWithTheVariantStepByRule) {
  struct Case {
    const char* item;
    QVariant group;  // the variant step's group, invalid for none
  };
  // Exactly three active prices; a first group of more than three variants;
  // modifier groups without prices.
  for (const Case& c : {Case{"Three sizes", qint64(70)}, Case{"Four sizes", qint64(80)}, Case{"Toppings", {}}}) {
    SCOPED_TRACE(c.item);
    auto page = openMenu();
    page->openCard(item(*page, c.item));
    tapAndRun(*page, c.item, -1, true);
    const QVariantMap options = optionsPage();
    ASSERT_FALSE(options.isEmpty());
    EXPECT_EQ(options.value("variantGroupId"), c.group);
    EXPECT_EQ(page->panelPage(), 1);
    EXPECT_FALSE(t.dialogs().busyVisible());
    // Both the options page and the menu page have to go before the next case; otherwise
    // `optionsPage()` could find the previous case's page on top.
    t.nav().pop();
    page.reset();
  }
  EXPECT_EQ(adds().size(), 3u);
}

TEST_F(TabletMenu, AFailedAddStopsTheRoadAndClosesTheOverlay) {
  auto page = openMenu();
  // A tap on the single button and one on a variant button both meet this reply. Neither may go on
  // to its next step, the options page for the first and the variant request for the second.
  t.bed.server.replyWith("POST", "/v2/details", StandinReply::text("down", 500));
  const auto before = t.context->currentOrder()->value();
  tapAndRun(*page, "Three sizes");
  tapAndRun(*page, "Two sizes", 71);
  EXPECT_FALSE(t.dialogs().busyVisible());
  EXPECT_TRUE(optionsPage().isEmpty());
  EXPECT_EQ(t.requestCount("POST", "/api/details/variant"), 0u);
  // Compares the pointers, not the contents: the failed adds have not even replaced the order
  // object.
  EXPECT_EQ(t.context->currentOrder()->value(), before);
}

// The mode is set before the page opens. The tap is then followed by a wait well past the quiet
// time, so a deferred add would have had time to run.
TEST_F(TabletMenu, TheDigitalMenuAddsNothing) {
  t.setMode("digitalMenu");
  auto page = openMenu();
  EXPECT_TRUE(page->digitalMenu());
  page->addTap(item(*page, "Plain"), -1, false);
  t.settle(1s);
  EXPECT_TRUE(adds().empty());
  EXPECT_FALSE(t.dialogs().busyVisible());
}

// Checks the decision without page or server. `directAdd` gives no result when the options are
// needed; otherwise it names a line to raise, or says whether the new line must stay apart.
TEST(TabletMenuRules, TheDirectRoadAndItsSelection) {
  auto placed = std::make_shared<MenuMenuItem>();
  placed->menuId = 1;
  placed->menuItemId = 100;
  auto plain = std::make_shared<MenuItem>();
  const tablet::TabletMenuEntry entry{placed, plain};
  auto line = [](std::int64_t item, std::int64_t menu, const char* status) {
    auto l = std::make_shared<OrderDetail>();
    l->menuItemID = item;
    l->menuID = menu;
    l->sendStatus = status;
    l->quantity = 1;
    return l;
  };
  const auto mine = line(100, 1, "new");
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<OrderDetail>> selected;
    bool raises;
    bool ignoreGrouping;
  };
  // A line is raised when exactly one selected line is new and matches both item and menu. Two new
  // ones leave the choice open, so a fresh line is added. A sent line asks for a separate line,
  // unless a new one beside it can be raised, as in the last case.
  const std::vector<Case> cases = {
      {"nothing selected", {}, false, false},
      {"its new line", {mine}, true, false},
      {"another menu's line", {line(100, 2, "new")}, false, false},
      {"two new lines", {mine, line(100, 1, "new")}, false, false},
      {"a sent line", {line(100, 1, "sent")}, false, true},
      {"a new and a sent line", {mine, line(100, 1, "sent")}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = tablet::directAdd(entry, false, c.selected);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->raise != nullptr, c.raises);
    EXPECT_EQ(d->ignoreGrouping, c.ignoreGrouping);
  }
  // Modifier groups, or active prices with a variant group: the options road.
  auto withGroup = std::make_shared<MenuItem>();
  withGroup->modifierGroups.push_back(std::make_shared<MenuItemModifierGroup>());
  EXPECT_FALSE(tablet::directAdd({placed, withGroup}, false, {}));
  // A copy of the record, so the price added next does not reach `placed`, which `entry` shares.
  auto priced = std::make_shared<MenuMenuItem>(*placed);
  auto price = std::make_shared<MenuMenuItemPrice>();
  price->isActived = true;
  price->variantId = 5;
  priced->prices.push_back(price);
  // The same priced item gives both answers: with a variant group the size has to be asked for,
  // without one it is added directly.
  EXPECT_FALSE(tablet::directAdd({priced, plain}, true, {}));
  EXPECT_TRUE(tablet::directAdd({priced, plain}, false, {}));
}

// Incomplete records still give something to show and to tap: a missing default price reads as
// $0.00, and a price whose variant is unknown keeps its id 999 under a substitute label.
TEST(TabletMenuRules, PricesAndButtonsOfUnsettledRecords) {
  MenuMenuItem placed;  // no defaultPrice
  EXPECT_EQ(tablet::tilePriceTexts(placed), QStringList{"$0.00"});
  EXPECT_EQ(tablet::dollarText(1234567.5), "$1234567.50");
  auto price = std::make_shared<MenuMenuItemPrice>();
  price->isActived = true;
  price->variantId = 999;  // names no variant
  placed.prices.push_back(price);
  const auto buttons = tablet::addButtons(placed, {}, 1);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].label, "Unknown Item");
  EXPECT_EQ(buttons[0].variantId, 999);
  EXPECT_FALSE(tablet::variantAddOpensOptions({std::make_shared<MenuMenuItem>(placed), std::make_shared<MenuItem>()}));
}

}  // namespace
}  // namespace kelth::tablet_menu_tests
