// The home page's tiles and buttons, the app bar's roads (home, back, the
// orders overview, the language) and the more-settings panel's rights,
// against the stand-in with the sample store and staff.

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QRawFont>

#include "core/constants/order_constants.h"
#include "core/navigation/routing_observer.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/pos_display_setting.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "services/tables/summary_report.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/sample_store_data.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/app_bar_controller.h"
#include "ui/pos/shell/main_page_controller.h"
#include "ui/pos/shell/more_settings_controller.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "ui/qml_engine_setup.h"

namespace kelth {
namespace {

using P = StaffPermission;
using testing::ShellBed;

// Fills in only the type and the cell; whatever else the setting holds keeps its default, so a
// case depends on type, column (x) and row (y) alone.
PosHomeSetting tile(std::int64_t type, std::int64_t x, std::int64_t y) {
  PosHomeSetting t;
  t.typeId = type;
  t.x = x;
  t.y = y;
  return t;
}

// The grid's cells as type ids, 0 for an empty cell.
std::vector<std::int64_t> cellsOf(const MainPageController::Grid& g) {
  std::vector<std::int64_t> out;
  // A tile without a type id reads as -1, so it can't be mistaken for an empty cell's 0.
  for (const auto& c : g.cells) out.push_back(c ? c->typeId.value_or(-1) : 0);
  return out;
}

// Pins how loose tiles become a flat, row-by-row list of cells, where empty optionals keep later
// tiles in their columns.
TEST(PosShellMainPage, TileGrid) {
  struct Case {
    const char* name;
    std::vector<PosHomeSetting> tiles;
    int columns;
    std::vector<std::int64_t> cells;
  };
  // The column count runs from the leftmost tile to the rightmost: x = 2 and x = 10 give 10 - 2 +
  // 1 = 9 columns, so seven empty cells lie between the two tiles. Compared as text, "10" would
  // come before "2". In the gaps case the first row is 0, 0, 6, and the second stops right after 7
  // at x = 0, giving four cells rather than six. In the last case row 1 reads 6, 0 and row 2 reads
  // 0, 7.
  const std::vector<Case> cases = {
      {"empty", {}, 0, {}},
      {"gaps before the first tile; the row ends after its last", {tile(6, 2, 0), tile(7, 0, 1)}, 3, {0, 0, 6, 7}},
      {"columns sort as numbers", {tile(7, 10, 0), tile(6, 2, 0)}, 9, {6, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"rows below the third are never shown", {tile(6, 0, 0), tile(7, 0, 3)}, 1, {6, 0, 0}},
      {"a first tile in row 3 leaves the grid empty", {tile(6, 0, 3)}, 0, {}},
      {"starts at the first tile's row", {tile(6, 0, 1), tile(7, 1, 2)}, 2, {6, 0, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grid = MainPageController::homeIcons(c.tiles);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(cellsOf(grid), c.cells);
  }
}

TEST(PosShellMainPage, TileColour) {
  EXPECT_FALSE(MainPageController::tileColor(std::string("#6CBEBF")).isValid());  // the theme's
  EXPECT_EQ(MainPageController::tileColor(std::string("#E98B3A")), QColor(0xE9, 0x8B, 0x3A));
  // QColor itself knows the name "red", so this pins that tileColor is stricter than QColor. An
  // invalid colour is also the answer for a tile that has none.
  EXPECT_FALSE(MainPageController::tileColor(std::string("red")).isValid());
  EXPECT_FALSE(MainPageController::tileColor(std::nullopt).isValid());
}

// The tiles' and entries' glyphs are in the icon font (a missing one draws a box).
TEST(PosShellMainPage, TileAndMoreSettingsIconsAreInTheFont) {
  // The engine is used for nothing else in this test. Its setup stays ahead of the font lookup,
  // because a family can be found by name only once its font is registered.
  QQmlEngine engine;
  prepareUiQmlEngine(engine);
  const QRawFont raw = QRawFont::fromFont(QFont(OrderConstants::kIconFontFamily));
  ASSERT_TRUE(raw.isValid());
  // The cast to uint picks the overload that takes a whole code point rather than a single QChar.
  // The type is streamed so that a failure names the tile whose glyph is missing.
  for (int type = 0; type <= 11; ++type)
    EXPECT_TRUE(raw.supportsCharacter(uint(MainPageController::tileKind(type).icon))) << type;
  for (const auto& entry : MoreSettingsController::table()) EXPECT_TRUE(raw.supportsCharacter(uint(entry.icon))) << entry.label;
}

// Puts the home page on top of the navigator with the sample store loaded and nobody signed in. A
// test that presses several tiles has to return to "/main" in between, since page() takes its
// controller from the top route.
struct MainTest : ::testing::Test {
  void SetUp() override {
    bed.loadStore();
    bed.make();
    bed.nav().push("/");
    bed.nav().replaceAll("/main");
    bed.settle();
  }
  // Looked up at each call rather than kept, so it follows a replaceAll("/main") to the page that
  // is on top now.
  MainPageController* page() { return bed.nav().top<MainPageController>(); }
  PosStaffPasscodeController* dialog() { return (*bed).gate().dialog(); }
  // The click runs detached because a guarded tile waits for the passcode dialog. After settling,
  // the task has either finished or is paused with dialog() set, and the test then enters a PIN or
  // dismisses the dialog to let it go on.
  void press(int typeId) {
    startDetached(page()->onClicked(typeId), "tile");
    bed.settle();
  }
  ShellBed bed;
};

// Runs the table twice: first with a member who has no rights, to see which right each tile asks
// for, then with one who holds takeOrder, to see where the tile leads.
TEST_F(MainTest, EachTileAsksItsRightThenGoes) {
  struct Row {
    int typeId;
    std::optional<P> right;
    const char* route;  // nullptr: no navigation
  };
  // Tile 4 is guarded but leads nowhere, and tile 11 has neither a right nor a route. Tile 1 is
  // missing here because it asks for a PIN even from a signed-in member, which
  // ClockInAsksEveryonesPin covers.
  const std::vector<Row> rows = {
      {2, P::takeOrder, "/customer-info"}, {3, std::nullopt, "/dine-in"},    {5, P::takeOrder, "/customer-info"},
      {6, P::takeOrder, "/taking-order"},  {7, P::takeOrder, "/taking-order"}, {8, P::takeOrder, "/online-order"},
      {9, P::takeOrder, "/taking-order"},  {10, P::takeOrder, "/dine-in"},   {4, P::openDrawer, nullptr},
      {11, std::nullopt, nullptr},
  };
  // Ana holds no right, so every guarded tile opens the gate; closing it does nothing.
  bed.signIn("3333");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typeId);
    press(row.typeId);
    if (row.right) {
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->request().permissions, std::vector<P>{*row.right});
      EXPECT_TRUE(dialog()->request().checkCurrentStaff);
      dialog()->dismiss();
      bed.settle();
      // Compares the whole stack, not just the top, so a route left underneath would show as well.
      EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/main"});
    } else {
      EXPECT_EQ(dialog(), nullptr);
      if (row.route) {
        EXPECT_EQ(bed.nav().currentRoute(), row.route);
      }
      // Each row starts from a fresh "/main"; otherwise the next press would look for the home
      // page's controller under another route.
      bed.nav().replaceAll("/main");
      bed.settle();
    }
  }
  // Leo holds takeOrder: the tiles pass at once.
  bed.signIn("2222");
  for (const Row& row : rows) {
    // An empty optional differs from every right, so this skips the unguarded tiles 3 and 11 as
    // well as the drawer tile 4.
    if (!row.route || row.right != P::takeOrder) continue;
    SCOPED_TRACE(row.typeId);
    press(row.typeId);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(bed.nav().currentRoute(), row.route);
    bed.nav().replaceAll("/main");
    bed.settle();
  }
}

// One PIN does two things when nobody is signed in: it signs Leo in and supplies the takeOrder
// right. The paused click then goes on by itself to the order page, without a second press.
TEST_F(MainTest, StayTileSignsThePinsMemberInAndOpensTheOrder) {
  press(6);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->state(), PosStaffPasscodeController::State::Normal);
  bed.enterPin("2222");
  EXPECT_EQ(bed.staff().staff()->nickName, "Leo");
  EXPECT_EQ(bed.nav().currentRoute(), "/taking-order");
}

TEST_F(MainTest, TileArguments) {
  bed.signIn("2222");
  // These three tiles share one route, so only the order type in the argument tells the pages
  // apart.
  for (const auto& [typeId, orderType] : std::vector<std::pair<int, std::string>>{{6, "stay"}, {7, "to go"}, {9, "sale"}}) {
    SCOPED_TRACE(typeId);
    press(typeId);
    ASSERT_EQ(bed.nav().currentRoute(), "/taking-order");
    const auto args = bed.nav().topArgument().value<TakingOrderParams>();
    EXPECT_EQ(args.orderType, orderType);
    EXPECT_EQ(args.tableName, std::string());
    EXPECT_EQ(args.guests, 1);
    EXPECT_EQ(args.deliveryFee, "0");
    bed.nav().replaceAll("/main");
  }
  press(10);
  EXPECT_EQ(bed.nav().topArgument().value<DineInArgs>().areaType, "bar");
  bed.nav().replaceAll("/main");
  // A phone number left over from an earlier customer must not reach the new order: the pickup
  // tile has to clear the holder, which the last check of this test confirms.
  bed.context->holders()->customerPhoneNumber.set(std::string("603-555-0100"));
  press(5);
  EXPECT_EQ(bed.nav().currentRoute(), "/customer-info");
  const auto info = bed.nav().topArgument().value<CustomerInfoArgs>();
  EXPECT_EQ(info.entree, CustomerInfoEntree::pickup);
  EXPECT_TRUE(info.createNewOrder);
  EXPECT_FALSE(bed.context->holders()->customerPhoneNumber.value().has_value());
}

TEST_F(MainTest, DineInAsksOnlyWithSkipTablePin) {
  // The change is made on a copy, which is then set as the new cached data, so it arrives through
  // setCachedData instead of by altering the object in place.
  auto data = std::make_shared<Data>(*bed.context->storeData()->cachedData());
  // The sample data may come without display settings, and writing through an empty one would be
  // undefined, so one is created first.
  if (!data->posDisplaySetting) data->posDisplaySetting = PosDisplaySetting{};
  data->posDisplaySetting->skipTablePin = true;
  bed.context->storeData()->setCachedData(data);
  // The same tile opened "/dine-in" with no dialog in EachTileAsksItsRightThenGoes; the setting
  // alone makes it ask for takeOrder.
  press(3);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->request().permissions, std::vector<P>{P::takeOrder});
}

// Because the request does not test the current member, Leo being signed in does not let it pass.
// Because it names no rights, Ana's PIN is enough although she holds none.
TEST_F(MainTest, ClockInAsksEveryonesPin) {
  bed.signIn("2222");
  press(1);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_FALSE(dialog()->request().checkCurrentStaff);
  EXPECT_TRUE(dialog()->request().permissions.empty());
  bed.enterPin("3333");
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(bed.staff().staff()->nickName, "Leo");  // the gate never replaces who is signed in
}

TEST_F(MainTest, TilesAndSignOutCloseMoreSettings) {
  bed.context->holders()->toggleMoreSettings.set(true);
  // Tile 11 has no gate and no route, so closing the panel is the effect left to observe.
  press(11);
  EXPECT_FALSE(bed.context->holders()->toggleMoreSettings.value());
  bed.signIn("2222");
  bed.context->holders()->toggleMoreSettings.set(true);
  EXPECT_TRUE(page()->signedIn());
  page()->leave();
  EXPECT_FALSE(bed.staff().signedIn());
  EXPECT_FALSE(bed.context->holders()->toggleMoreSettings.value());
  // -1 means that no exit was asked for. The first leave() only signs Leo out; the second finds
  // nobody signed in and exits with code 0.
  EXPECT_EQ(bed.exitCode, -1);
  page()->leave();  // now the exit button
  EXPECT_EQ(bed.exitCode, 0);
}

// Both effects belong to opening a home page, so the sync time and the setting are put in place
// first, and the test then leaves "/main" and comes back to get a new page.
TEST_F(MainTest, AutoLogoutAndLastSyncOnEachNewHomePage) {
  bed.bed.server.store().table("lastSyncTime") = "2026-03-14T18:00:00.000";
  PosTerminalGeneralSettingHome home;
  home.autoLogout = true;
  bed.context->posTerminalSettingsProvider()->setGeneralSettingHome(home);
  bed.signIn("2222");
  bed.nav().push("/payout");
  bed.nav().replaceAll("/main");
  // Checked without settling: the sign-out has to be done by the time replaceAll returns. The sync
  // time comes from the server, so the next line waits for it.
  EXPECT_FALSE(bed.staff().signedIn());
  ASSERT_TRUE(bed.settleUntil([&] { return !page()->lastSync().isEmpty(); }));
  // The server's 2026-03-14 is shown with the month first. Only the date is compared, which leaves
  // the form of the time open.
  EXPECT_TRUE(page()->lastSync().startsWith("03/14/2026")) << page()->lastSync().toStdString();
}

// Adds an app bar to the home page fixture. The base SetUp must run first, since open() takes the
// shell it makes. As a member of the derived class, the bar is destroyed before the bed it works
// on.
struct AppBarTest : MainTest {
  void SetUp() override {
    MainTest::SetUp();
    bar.open(*bed);
  }
  // Returns once things have settled, which can be before the task ends: an action waiting at the
  // gate stays paused until its dialog is answered.
  void run(QCoro::Task<void> task) {
    startDetached(std::move(task), "app bar");
    bed.settle();
  }
  AppBarController bar;
};

// Going back relies on two lists, the navigator's stack and the observer's record of routes. The
// cases make them disagree on purpose to pin which route is reached then.
TEST_F(AppBarTest, BackAlgorithm) {
  struct Case {
    const char* name;
    std::vector<const char*> pushes;
    const char* removed;     // from the observer's record only
    const char* replacedBy;  // replaces the navigator's stack (the observer keeps its record)
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"previous is home: a new home page", {"/payout"}, nullptr, nullptr, {"/main"}},
      {"pops to the previous route", {"/summary", "/payout"}, nullptr, nullptr, {"/main", "/summary"}},
      {"a removed route is skipped", {"/summary", "/closeout", "/payout"}, "/closeout", nullptr, {"/main", "/summary"}},
      {"previous route not on the stack: home", {"/payout"}, nullptr, "/summary", {"/main"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.nav().replaceAll("/main");
    for (const char* r : c.pushes) bed.nav().push(r);
    // The navigator still holds "/closeout" here. With main, summary, closeout, payout on the
    // stack and closeout gone from the record, one press has to drop both payout and closeout to
    // end on summary.
    if (c.removed) bed.context->routingObserver().removeRoute(std::string(c.removed));
    if (c.replacedBy) bed.nav().replaceAll(c.replacedBy);
    // Opened anew for each case, so that the check below proves that this very press closed it.
    bed.context->holders()->toggleMoreSettings.set(true);
    run(bar.backOnClicked());
    EXPECT_EQ(bed.nav().names(), c.after);
    EXPECT_FALSE(bed.context->holders()->toggleMoreSettings.value());
  }
  // The bottom route is never popped.
  bed.nav().replaceAll("/main");
  run(bar.backOnClicked());
  EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/main"});
}

// Leaving an open order by either road must send the server an unlock. The count of unlock
// requests is kept across the whole test: 1 after the home icon, 2 after the orders overview.
TEST_F(AppBarTest, HomeAndOrdersRoadsUnlockTheOpenOrder) {
  auto order = std::make_shared<Order>();
  order->id = "o-77";
  TakingOrderParams args;
  bed.nav().push("/taking-order", QVariant::fromValue(args));
  bed.context->currentOrder()->set(order);
  run(bar.iconOnClicked());
  ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().currentRoute() == "/main"; }));
  EXPECT_EQ(bed.bed.server.requestsTo("GET", "/api/order/unlock").size(), 1u);

  // Off on the home page: the home icon does nothing.
  bar.setShowBackButton(false);
  bed.nav().push("/payout");
  run(bar.iconOnClicked());
  EXPECT_EQ(bed.nav().currentRoute(), "/payout");
  bar.setShowBackButton(true);

  // The orders overview after the gate, past the order pages.
  bed.nav().replaceAll("/main");
  bed.nav().push("/taking-order", QVariant::fromValue(args));
  // The second road needs an open order of its own, so the order is set again once its page is up.
  bed.context->currentOrder()->set(order);
  auto data = std::make_shared<Data>(*bed.context->storeData()->cachedData());
  data->staffs[2].permissionsList[0].staffType->accessOrdersPage = 0;  // Ana lacks accessOrderPage
  data->staffs[0].permissionsList[0].staffType->accessOrdersPage = 1;  // Mia holds it
  bed.context->storeData()->setCachedData(data);
  // The member is taken from the edited data, so the one signed in carries the changed right.
  bed.staff().setStaff(data->staffs[2]);
  run(bar.barActionsOnClicked(AppBarController::kDtw));
  ASSERT_NE((*bed).gate().dialog(), nullptr);
  EXPECT_EQ((*bed).gate().dialog()->request().permissions, std::vector<P>{P::accessOrderPage});
  (*bed).gate().dialog()->dismiss();
  bed.settle();
  EXPECT_EQ(bed.nav().currentRoute(), "/taking-order");
  bed.staff().setStaff(data->staffs[0]);
  run(bar.barActionsOnClicked(AppBarController::kDtw));
  ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().currentRoute() == "/dtw"; }));
  // One more than after the home icon, although the action was pressed twice: the press that ended
  // with the dialog dismissed sent no unlock, so the order stayed locked while its page stayed
  // open.
  EXPECT_EQ(bed.bed.server.requestsTo("GET", "/api/order/unlock").size(), 2u);
  const auto& stack = bed.context->routingObserver().routeStack();
  EXPECT_TRUE(std::none_of(stack.begin(), stack.end(), [](const RoutePtr& r) { return r->name == "/taking-order"; }));
  // On the overview the action does nothing.
  run(bar.barActionsOnClicked(AppBarController::kDtw));
  // The navigator holds "/main", "/taking-order" and "/dtw", even though the observer's record has
  // lost the order page. Another push would have made it 4.
  EXPECT_EQ(bed.nav().depth(), 3);
}

TEST_F(AppBarTest, ActionsAndTheLanguageSwitch) {
  EXPECT_EQ(bar.actions(), (QStringList{"dtw", "more", "language"}));
  // The customer action takes the place of the "more" button instead of being added to the row.
  bar.setShowCustomerAction(true);
  EXPECT_EQ(bar.actions(), (QStringList{"dtw", "customer", "language"}));
  run(bar.barActionsOnClicked(AppBarController::kCustomer));
  EXPECT_EQ(bed.nav().currentRoute(), "/customer-info");
  // Pressed again on the customer page, the action must not stack a second copy: the depth stays
  // at "/main" plus one.
  run(bar.barActionsOnClicked(AppBarController::kCustomer));
  EXPECT_EQ(bed.nav().depth(), 2);

  run(bar.barActionsOnClicked(AppBarController::kMore));
  EXPECT_TRUE(bed.context->holders()->toggleMoreSettings.value());
  run(bar.barActionsOnClicked(AppBarController::kMore));
  EXPECT_FALSE(bed.context->holders()->toggleMoreSettings.value());

  // By the language shown, whatever is stored.
  bed.bed.storage->setCurrentLanguage(2);
  run(bar.barActionsOnClicked(AppBarController::kLanguage));
  EXPECT_EQ(bed.bed.storage->currentLanguage(), 2);
  EXPECT_EQ(bed.context->holders()->languageCode.value(), 2);
  // The stored number and the holder change at once, the texts only 500 ms later: still English
  // after 499 ms, switched after one more.
  bed.settle(std::chrono::milliseconds(499));
  EXPECT_EQ(bed.context->translations()->language(), "en_US");
  bed.settle(std::chrono::milliseconds(1));
  EXPECT_EQ(bed.context->translations()->language(), "zh-Hans");
  ASSERT_TRUE(bed.settleUntil([&] { return !bed.bed.server.requestsTo("POST", "/api/log/info").empty() ||
                                           !bed.bed.server.requests().empty(); }));
  run(bar.barActionsOnClicked(AppBarController::kLanguage));
  bed.settle(std::chrono::milliseconds(500));
  EXPECT_EQ(bed.context->translations()->language(), "en_US");
  EXPECT_EQ(bed.bed.storage->currentLanguage(), 1);
}

TEST_F(AppBarTest, ClockTicksEverySecondInTheShownLanguage) {
  EXPECT_EQ(bar.clock(), "03/14 Sat 6:05 PM");
  // Moving the time does not touch the text by itself; the clock reads it at its next tick, which
  // the following second of settling lets happen.
  bed.now = bed.now.addSecs(60);
  bed.settle(std::chrono::milliseconds(1000));
  EXPECT_EQ(bar.clock(), "03/14 Sat 6:06 PM");
  EXPECT_FALSE(bar.signedIn());
  bed.signIn("2222");
  EXPECT_TRUE(bar.signedIn());
  EXPECT_EQ(bar.nickName(), "Leo");
}

// The texts the controllers hand QML, per language: never the bare key,
// never empty, and a language switch changes them.
TEST_F(MainTest, TileAndMoreSettingsTextsTranslateInEveryLanguage) {
  // Decoded afresh from the sample instead of copied from the cache, so the tiles can be replaced
  // freely before the data is set.
  auto data = fromJson<DataPtr>(standin::sampleStoreData());
  data->posHomeSetting.clear();
  // Lays all eleven types out six to a row: type 6 lands at (5, 0), type 7 at (0, 1) and type 11
  // at (4, 1). That stays within the three rows the grid shows.
  for (int type = 1; type <= 11; ++type) data->posHomeSetting.push_back(tile(type, (type - 1) % 6, (type - 1) / 6));
  bed.context->storeData()->setCachedData(data);
  MoreSettingsController more;
  more.open(*bed);
  // Reads the texts again at each call from the same page and panel, so a language switch has to
  // show without either being opened anew.
  const auto labels = [&] {
    std::map<std::string, std::string> out;  // key -> text
    for (const QVariant& cell : page()->cells()) {
      const QVariantMap m = cell.toMap();
      if (!m["empty"].toBool()) out[MainPageController::tileKind(m["typeId"].toInt()).label] = m["label"].toString().toStdString();
    }
    const QVariantList entries = more.entries();
    // Entries are matched to the table by position, so entries() has to keep the table's order. An
    // entry missing at the end gives an invalid value and so an empty text, which the check below
    // catches.
    for (std::size_t i = 0; i < MoreSettingsController::table().size(); ++i)
      out[MoreSettingsController::table()[i].label] = entries.value(int(i)).toMap()["label"].toString().toStdString();
    return out;
  };
  // The map merges equal keys, so the full count also proves that no two tiles or entries share a
  // label key.
  ASSERT_EQ(labels().size(), 11u + MoreSettingsController::table().size());
  std::map<std::string, std::map<std::string, std::string>> byLanguage;
  for (const std::string& language : Translations::supportedLanguages()) {
    ASSERT_TRUE(bed.context->i18n().load(QString::fromStdString(language)));
    byLanguage[language] = labels();
    for (const auto& [key, text] : byLanguage[language]) {
      SCOPED_TRACE(language);
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_NE(text, key);
    }
  }
  for (const auto& [key, text] : byLanguage["en_US"]) EXPECT_NE(byLanguage["zh-Hant"][key], text) << key;
  bed.context->i18n().load(Translations::kFallbackLanguage);
}

// Goes through the panel's entries with a member who has no rights, then takes gift cards and the
// summary separately, because their outcome depends on more than one right.
TEST_F(MainTest, MoreSettingsRights) {
  struct Row {
    MoreSettingsController::MoreSetting entry;
    std::optional<P> right;  // nullopt: no gate (or any member, for gift cards)
    const char* route;
  };
  using M = MoreSettingsController::MoreSetting;
  const std::vector<Row> rows = {
      {M::customer, P::customerInfo, "/customer"},  {M::payout, P::payout, "/payout"},
      {M::summary, P::accessSummary, "/summary"},   {M::closeout, P::closeOutAccess, "/closeout"},
      {M::terminal, P::terminalSetting, "/terminal"}, {M::transactions, P::viewTransactions, "/cc-transaction"},
      {M::backOffice, std::nullopt, "/backOffice"}, {M::help, std::nullopt, "/help"},
  };
  MoreSettingsController more;
  more.open(*bed);
  bed.signIn("3333");  // no rights
  for (const Row& row : rows) {
    SCOPED_TRACE(row.route);
    // Every click closes the panel, even one refused at the gate, so it is opened again for each
    // row.
    bed.context->holders()->toggleMoreSettings.set(true);
    startDetached(more.onClicked(row.entry), "more");
    bed.settle();
    if (row.right) {
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->request().permissions, std::vector<P>{*row.right});
      dialog()->dismiss();
      bed.settle();
      EXPECT_EQ(bed.nav().currentRoute(), "/main");
    } else {
      EXPECT_EQ(dialog(), nullptr);
      EXPECT_EQ(bed.nav().currentRoute(), row.route);
      bed.nav().replaceAll("/main");
    }
    // Closed in every case.
    EXPECT_FALSE(bed.context->holders()->toggleMoreSettings.value());
  }
  // Gift cards: a signed-in member passes at once; with nobody, any PIN.
  bed.signIn("3333");
  // This request names no right, so Ana passes although she has none. With nobody signed in, the
  // same entry has to ask for a PIN first.
  startDetached(more.onClicked(M::giftCard), "more");
  bed.settle();
  EXPECT_EQ(bed.nav().currentRoute(), "/card-order-hub");
  bed.nav().replaceAll("/main");
  bed.staff().setStaff(std::nullopt);
  startDetached(more.onClicked(M::giftCard), "more");
  bed.settle();
  ASSERT_NE(dialog(), nullptr);
  // Answering the dialog resumes the click that was waiting, which then opens the page.
  bed.enterPin("3333");
  EXPECT_EQ(bed.nav().currentRoute(), "/card-order-hub");
  // The summary always starts without filters; Mia holds accessSummary.
  bed.nav().replaceAll("/main");
  bed.signIn("1111");
  // Leaves a filter behind as an earlier visit would, so the empty list at the end shows that
  // going through the panel clears it.
  bed.context->summaryFilters().payment.set({"cash"});
  startDetached(more.onClicked(M::summary), "more");
  bed.settle();
  EXPECT_EQ(bed.nav().currentRoute(), "/summary");
  EXPECT_TRUE(bed.context->summaryFilters().payment.value().empty());
}

}  // namespace
}  // namespace kelth
