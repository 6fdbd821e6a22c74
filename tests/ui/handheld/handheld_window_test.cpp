// The waiter's handheld in the real window: Main.qml in the stored mode
// "handpos" loads PortraitPOS under the window's AlertHost against the
// stand-in; a member signs in on the passcode page by taps, the main menu's
// tiles, more menu, reload and language button are tapped, a colleague's PIN
// goes into the window's PIN dialog, the terminal page's choices and its
// deactivation question are answered by taps, and the order list's and
// summary's tabs and refresh are tapped. Screenshots at the design size
// and at 1024x768, in English and Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "records/stored_records.h"
#include "services/staff/staff_service.h"
#include "standin/sample_order_lists.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/menu_detail_view.h"
#include "ui/handheld/order_detail_view.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_window_tests {
namespace {

using testing::WindowTestBed;

// Walks up the parent chain, counting the item itself as inside. A null item or a null root gives
// false, so a pad that was not found matches no key.
bool inside(const QQuickItem* item, const QQuickItem* root) {
  for (const QQuickItem* p = item; p; p = p->parentItem())
    if (p == root) return true;
  return false;
}

// The fixture holds its own bed, and gtest builds a new fixture for each test, so no test starts
// from the window or sign-in another one left.
struct HandheldWindow : ::testing::Test {
  void SetUp() override {
    // The records go into the server's store before the window opens. The terminal test relies on
    // this seed when it counts exactly one local printer row and one printer name to choose.
    Json& data = bed.shell().bed.server.store().table("data");
    data["virtualReceipts"] = Json::array({{{"id", "vr-sales"}, {"salesReceiptID", "sr-1"}}});
    data["printers"][0]["virtualReceiptID"] = "vr-sales";
    data["printers"][1]["printToLocal"] = true;
    // The day's sample orders, for the order list and the summary.
    standin::seedOrderLists(bed.shell().bed.server.store(), DateTime::nowLocal());
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.handheld()->navigator(); }
  LocalStorage& storage() { return *bed.shell().context->storage(); }
  StaffService& staff() { return bed.shell().staff(); }

  // The key showing `label` on the pad named `pad`.
  bool tapKey(const char* pad, const QString& label) {
    // Key labels on different pads share one object name, and the PIN dialog can lie over a page
    // with keys of its own. The search is therefore narrowed to the labels inside the named pad.
    const QQuickItem* root = bed.find(pad);
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && inside(text, root)) return bed.tap(text);
    return false;
  }
  // Returns whether every tap found its target, not whether the PIN was accepted: "9999" still
  // gives true. "1111" makes four taps on "1" and then one on enter; a missing key stops it with
  // the earlier digits already typed.
  bool typePin(const char* pad, const char* pin) {
    for (const char* c = pin; *c; ++c)
      if (!tapKey(pad, QString(QChar(*c)))) return false;
    const QQuickItem* root = bed.find(pad);
    for (QQuickItem* enter : bed.findAll("passcodeEnter"))
      if (inside(enter, root)) return bed.tap(enter);
    return false;
  }
  // Signed in on "/main" by the passcode page.
  void signIn(const char* pin) {
    // ASSERT macros need a function returning void, so this helper asserts by itself, while the
    // tapping helpers return bool for their caller to assert.
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    ASSERT_TRUE(typePin("PasscodeWidget", pin));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
    // The stack must hold the main page alone: the passcode page was replaced, not covered, so
    // going back can't reach it.
    ASSERT_EQ(nav().names(), std::vector<std::string>{"/main"});
  }
  // The terminal page scrolled to its end, where the deactivation is.
  void scrollTerminalToEnd() {
    QQuickItem* sections = bed.find("terminalSections");
    ASSERT_NE(sections, nullptr);
    // The furthest scroll is the content height less the visible height: 1500 of content in a view
    // of 900 gives 600. Content shorter than the view would give a negative offset, which the max
    // below turns into 0.
    const qreal end = sections->property("contentHeight").toReal() - sections->height();
    sections->setProperty("contentY", std::max<qreal>(0, end));
    bed.settle(50);
  }
  void openTerminal() {
    ASSERT_TRUE(bed.tap("moreButton"));
    ASSERT_TRUE(bed.waitFor("moreItem_terminal"));
    ASSERT_TRUE(bed.tap("moreItem_terminal"));
    ASSERT_TRUE(bed.waitForPage("TerminalPage"));
  }

  // The text `label` inside the item named `root`, tapped.
  bool tapText(const char* root, const char* prefix, const QString& label) {
    // The same search as tapKey, with the labels' object name left to the caller, for pads whose
    // keys are named differently. Only the first match is tapped.
    const QQuickItem* within = bed.find(root);
    for (QQuickItem* text : bed.findAll(prefix))
      if (text->property("text").toString() == label && inside(text, within)) return bed.tap(text);
    return false;
  }
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t item) {
    // An entry is an item's place in one menu, so the item id alone could match its place in
    // another; menu 11 settles which is meant. Null when that menu lacks the item.
    for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems)
      if (p && p->menuId == 11 && p->menuItemId == item) return p;
    return nullptr;
  }
  // A page of the order views shown as the caller-built page of "/takingOrder".
  template <class Make>
  void showView(const char* name, const char* file, Make make) {
    handheld::HandheldPage page;
    page.name = name;
    page.page = handheld::handheldPage(file);
    // A factory, not a finished controller: the page's controller is made when the factory is
    // called, so whatever the lambda captures must still be alive then.
    page.controller = make;
    ASSERT_TRUE(nav().push("/takingOrder", QVariant::fromValue(page)));
    // The file name doubles as the view's object name here. Waiting for the movement to end as
    // well keeps later taps from aiming at a view that is still sliding.
    ASSERT_TRUE(bed.waitFor([&] { return bed.find(file) && !bed.pageMoving(); }));
  }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(HandheldWindow, AMemberSignsInAndSeesTheMainMenuWithTheNicknameAndVersion) {
  EXPECT_TRUE(bed.find("PortraitPOS"));
  EXPECT_TRUE(bed.find("alertHost"));
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/passcode"});
  // A PIN of nobody: the toast, and the page stays.
  ASSERT_TRUE(typePin("PasscodeWidget", "9999"));
  // The wrong PIN was typed without a fault, so the refusal shows only in the toast and in the
  // unchanged route.
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->dialogs().toastVisible(); }));
  EXPECT_EQ(bed.route(), "/passcode");
  signIn("2222");
  EXPECT_EQ(bed.textsOf("signOutLabel"), "Leo");
  // Only the prefix is checked, so the test does not depend on a particular version number.
  EXPECT_TRUE(bed.textsOf("versionText").startsWith("V: "));
  bed.shoot("handheld_MainPage_signedIn");
  ASSERT_TRUE(bed.tap("tile_orders"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/orders" && !bed.pageMoving(); }));
  nav().back();
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  ASSERT_TRUE(bed.tap("signOutButton"));
  ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
  // Signing out must leave the passcode page alone on the stack, so that back can't return to the
  // main menu.
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/passcode"});
  EXPECT_FALSE(staff().signedIn());
}

// The member with PIN 3333 is asked for a PIN at the dine-in tile. The colleague's 1111 answers
// that one question, and the name shown afterwards must still be that of the member who signed in.
TEST_F(HandheldWindow, AColleaguesPinInTheDialogOpensTheTablesWithoutSigningIn) {
  signIn("3333");
  ASSERT_TRUE(bed.tap("tile_dineIn"));
  ASSERT_TRUE(bed.waitFor("passcodeDialog"));
  ASSERT_TRUE(typePin("passcodeDialog", "1111"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
  EXPECT_EQ(staff().nickNameText(), "Ana");
  nav().back();
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  EXPECT_EQ(bed.textsOf("signOutLabel"), "Ana");
}

TEST_F(HandheldWindow, ReloadClosesItsOverlayAndLeavesThePasscodePageAlone) {
  signIn("1111");
  ASSERT_TRUE(bed.tap("moreButton"));
  ASSERT_TRUE(bed.waitFor("moreItem_reload"));
  ASSERT_TRUE(bed.tap("moreItem_reload"));
  // The reload works on after the tap returns, so the test waits for the page it ends on before it
  // looks at the stack, the overlay and the sign-in.
  ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/passcode"});
  EXPECT_FALSE(bed.shell().context->dialogs().busyVisible());
  EXPECT_FALSE(staff().signedIn());
}

TEST_F(HandheldWindow, TheLanguageButtonSwitchesToTheStoresSecondLanguageAndBack) {
  signIn("2222");
  // The English text is kept for comparison, so the test needs no translated literal: the tile
  // must differ from it after the first tap and equal it again after the second.
  const QString english = bed.textsOf("tile_dineIn");
  ASSERT_TRUE(bed.tap("languageButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->i18n().language() == "zh-Hans"; }));
  EXPECT_NE(bed.textsOf("tile_dineIn"), english);
  ASSERT_TRUE(bed.tap("languageButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->i18n().language() == "en_US"; }));
  EXPECT_EQ(bed.textsOf("tile_dineIn"), english);
}

TEST_F(HandheldWindow, TheTerminalPageStoresEachChoiceAndTheDeactivationEndsOnTheStartUpPage) {
  signIn("1111");
  openTerminal();
  EXPECT_EQ(bed.textsOf("branchNameText"), "Harbor Lantern Downtown");
  EXPECT_FALSE(bed.find("paxSection"));
  EXPECT_EQ(bed.findAll("localPrinterRow_").size(), 1);
  storage().setServerIp("127.0.0.77");
  ASSERT_TRUE(bed.tap("serverChoice"));
  // The 8000 is a limit, not a delay: the wait ends as soon as the first choice is drawn.
  ASSERT_TRUE(bed.waitFor("serverChoice_0", 8000));
  EXPECT_EQ(bed.findAll("serverChoice_").size(), 1);
  ASSERT_TRUE(bed.tap("serverChoice_0"));
  EXPECT_EQ(storage().serverIp(), "127.0.0.1");
  EXPECT_EQ(bed.textsOf("serverChoiceText"), "127.0.0.1");

  // The printer's name can be chosen only once the type calls for one: the control is absent here
  // and appears after "ipPrinter" is picked.
  EXPECT_FALSE(bed.find("printerNameChoice"));
  ASSERT_TRUE(bed.tap("printerTypeChoice"));
  ASSERT_TRUE(bed.waitFor("printerTypeChoice_1"));
  ASSERT_TRUE(bed.tap("printerTypeChoice_1"));
  EXPECT_EQ(storage().printerType(), "ipPrinter");
  ASSERT_TRUE(bed.waitFor("printerNameChoice"));
  ASSERT_TRUE(bed.tap("printerNameChoice"));
  ASSERT_TRUE(bed.waitFor("printerNameChoice_0"));
  EXPECT_FALSE(bed.find("printerNameChoice_1"));
  ASSERT_TRUE(bed.tap("printerNameChoice_0"));
  EXPECT_EQ(storage().printerId(), "p-kitchen");

  // The deactivation button is at the end of the scrolled sections, so it has to be brought into
  // view before a tap can land on it.
  scrollTerminalToEnd();
  ASSERT_TRUE(bed.tap("deactivateTerminal"));
  ASSERT_TRUE(bed.waitFor("DeactivateDialog"));
  ASSERT_TRUE(bed.tap("deactivateConfirm"));
  ASSERT_TRUE(bed.waitForPage("StartUpPage"));
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/start-up"});
  EXPECT_FALSE(bed.find("DeactivateDialog"));
  // Deactivating forgets the branch, both its id and its stored record, but keeps the server
  // address, so the two must be checked apart.
  EXPECT_EQ(storage().serverIp(), "127.0.0.1");
  EXPECT_EQ(storage().branchId(), "");
  EXPECT_FALSE(StoredRecords(storage()).branch().has_value());
}

TEST_F(HandheldWindow, TheOrderListAndSummaryAnswerTheirTabsAndRefreshByTaps) {
  signIn("1111");
  ASSERT_TRUE(bed.tap("tile_orders"));
  ASSERT_TRUE(bed.waitForPage("OrdersPage"));
  ASSERT_TRUE(bed.waitFor("ordersTabs", 8000));
  auto& server = bed.shell().bed.server;
  // Counts the list requests the server has received so far. The baseline is taken once the tabs
  // are drawn, so the first load is in it: with 1 counted there, the refresh must bring 2.
  const auto lists = [&] { return server.requestsTo("GET", "/api/order/date").size(); };
  const std::size_t loaded = lists();
  ASSERT_TRUE(bed.tap("ordersTab_2"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("ordersViews")->property("currentIndex").toInt() == 2; }));
  ASSERT_TRUE(bed.tap("ordersRefresh"));
  ASSERT_TRUE(bed.waitFor([&] { return lists() == loaded + 1; }));
  // Refreshing must not throw the user back to the first tab.
  EXPECT_EQ(bed.find("ordersViews")->property("currentIndex").toInt(), 2);
  ASSERT_TRUE(bed.tap("ordersTab_0"));
  // The sample day holds dine-in orders; the views slide into place first.
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("orderCard_").isEmpty(); }));
  bed.settle(500);
  // The cards are looked up again after the settling, so the tap goes to an item in its final
  // place.
  const QList<QQuickItem*> cards = bed.findAll("orderCard_");
  ASSERT_FALSE(cards.isEmpty());
  {
    ASSERT_TRUE(bed.tap(cards.front()));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/order-preview" && !bed.pageMoving(); }));
    nav().back();
    ASSERT_TRUE(bed.waitForPage("OrdersPage"));
  }
  nav().back();
  ASSERT_TRUE(bed.waitForPage("MainPage"));

  ASSERT_TRUE(bed.tap("tile_summary"));
  ASSERT_TRUE(bed.waitForPage("SummaryPage"));
  ASSERT_TRUE(bed.waitFor("summaryTotals", 8000));
  // Here choosing a tab itself asks the server again, while on the order list the test sees a new
  // request only from the refresh button.
  const auto summaries = [&] { return server.requestsTo("GET", "/api/report/summary/orders").size(); };
  const std::size_t asked = summaries();
  ASSERT_TRUE(bed.tap("summaryTab_1"));
  ASSERT_TRUE(bed.waitFor([&] { return summaries() == asked + 1; }));
  // The request is counted when it reaches the server, which is before its answer is drawn; the
  // pause lets the totals catch up.
  bed.settle(100);
  // Comparing two drawn values with each other avoids fixing a count from the sample orders: on
  // this tab all the orders counted must be open ones.
  EXPECT_EQ(bed.textsOf("summaryTotalValue_totalOrders"), bed.textsOf("summaryTotalValue_openOrders"));
}

TEST_F(HandheldWindow, Screenshots) {
  // Without a stored brand the terminal test finds no paxSection, so these values are set before
  // the terminal page is opened for its picture.
  storage().setDeviceBrand("pax");
  storage().setDeviceIP("127.0.0.9");
  storage().setTerminalName("Patio Handheld");
  signIn("1111");
  for (const char* language : {"en_US", "zh-Hans"}) {
    // Two languages at two sizes make four rounds. Each round has to end on the main page, because
    // the next one starts by photographing it and tapping its more button.
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      // Gives each round its own file names, such as "en_US_1024x768".
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      bed.settle(100);
      bed.shoot("handheld_MainPage_" + tag);
      ASSERT_TRUE(bed.tap("moreButton"));
      ASSERT_TRUE(bed.waitFor("moreMenu"));
      bed.settle(50);
      bed.shoot("handheld_MoreMenu_" + tag);
      ASSERT_TRUE(bed.tap("moreItem_terminal"));
      ASSERT_TRUE(bed.waitForPage("TerminalPage"));
      storage().setPrinterType("ipPrinter");
      ASSERT_TRUE(bed.tap("printerTypeChoice"));
      ASSERT_TRUE(bed.waitFor("printerTypeChoice_1"));
      ASSERT_TRUE(bed.tap("printerTypeChoice_1"));
      ASSERT_TRUE(bed.waitFor("printerNameChoice"));
      bed.settle(100);
      bed.shoot("handheld_TerminalPage_" + tag);
      scrollTerminalToEnd();
  ASSERT_TRUE(bed.tap("deactivateTerminal"));
      ASSERT_TRUE(bed.waitFor("DeactivateDialog"));
      bed.settle(100);
      bed.shoot("handheld_DeactivateDialog_" + tag);
      // A tap beside the question keeps everything.
      bed.tapAt(QPointF(5, 5));
      ASSERT_TRUE(bed.waitGone("DeactivateDialog"));
      // The branch is still stored, whereas confirming the same question clears it.
      EXPECT_EQ(storage().branchId(), "b-2001");
      nav().back();
      ASSERT_TRUE(bed.waitForPage("MainPage"));
      ASSERT_TRUE(bed.tap("tile_orders"));
      ASSERT_TRUE(bed.waitForPage("OrdersPage"));
      ASSERT_TRUE(bed.waitFor("ordersTabs", 8000));
      bed.settle(100);
      bed.shoot("handheld_OrdersPage_" + tag);
      nav().back();
      ASSERT_TRUE(bed.waitForPage("MainPage"));
      ASSERT_TRUE(bed.tap("tile_summary"));
      ASSERT_TRUE(bed.waitForPage("SummaryPage"));
      ASSERT_TRUE(bed.waitFor("summaryTotals", 8000));
      bed.settle(100);
      bed.shoot("handheld_SummaryPage_" + tag);
      nav().back();
      ASSERT_TRUE(bed.waitForPage("MainPage"));
      ASSERT_TRUE(bed.tap("tile_dineIn"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
      nav().back();
      ASSERT_TRUE(bed.waitForPage("MainPage"));
    }
  }
  // The colleague's PIN dialog over the main menu.
  bed.shell().context->i18n().load("en_US");
  // Clears the member while the main menu stays open, which makes the next tile ask for a PIN.
  staff().setStaff(std::nullopt);
  ASSERT_TRUE(bed.tap("tile_summary"));
  ASSERT_TRUE(bed.waitFor("passcodeDialog"));
  bed.settle(100);
  bed.shoot("handheld_PasscodeDialog_en_US");
  ASSERT_TRUE(typePin("passcodeDialog", "1111"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/summary" && !bed.pageMoving(); }));
  // The PIN opened the summary but signed nobody in: the dialog grants a single step and leaves
  // the session as it was.
  EXPECT_FALSE(staff().signedIn());
}

// The browser by taps: a category turns to its items; the open item asks its
// name on the window's layer and adds the line so named; "Previous" leads back.
TEST_F(HandheldWindow, TheMenuBrowsersOpenItemAsksItsNameAndAddsTheLine) {
  signIn("1111");
  // The order is created through the service before the browser opens, so that the tapped item has
  // an order to be added to.
  OrderService& orders = *bed.shell().context->orderServiceProvider();
  CreateOrderRequest request;
  request.orderType = "stay";
  ASSERT_TRUE(testing::runTask(orders.createOrder(request)));
  handheld::HandheldShell& shell = *bed.handheld();
  showView("Browser", "MenuDetailView",
           [&shell] { return std::make_unique<handheld::MenuDetailViewController>(shell); });

  // The open item's category, by its cells: each tapped until the item shows.
  const QString fish = "Market Fish";
  QQuickItem* cell = nullptr;
  // Counted once while the categories are on show, because the loop turns the browser to items and
  // back. Cells are then found by their numbered names, not kept as pointers across the turns.
  const int categories = bed.findAll("categoryCell_").size();
  ASSERT_GT(categories, 0);
  for (int c = 0; c < categories && !cell; ++c) {
    ASSERT_TRUE(bed.tap(QString("categoryCell_%1").arg(c)));
    ASSERT_TRUE(bed.waitFor("previousCell"));
    // Gives the turn to the items time to finish before visibility is tested, since cells that are
    // not on show can also be found.
    bed.settle(600);
    for (QQuickItem* item : bed.findAll("itemCell_"))
      if (item->property("text").toString() == fish && item->isVisible()) cell = item;
    // Leaves before "previousCell" is tapped, so the browser stays on the items that hold the
    // found cell and the pointer can be tapped below.
    if (cell) break;
    ASSERT_TRUE(bed.tap("previousCell"));
    bed.settle(600);
  }
  ASSERT_NE(cell, nullptr) << "no cell reads " << fish.toStdString();
  ASSERT_TRUE(bed.tap(cell));
  ASSERT_TRUE(bed.waitFor("CustomItemView"));
  ASSERT_TRUE(bed.typeInto(bed.find("customItemName"), "Catch of the day"));
  ASSERT_TRUE(bed.tap("customItemConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomItemView"));
  // Looks through the lines of every seat in the order itself, so the check does not depend on
  // where the line was put or on how it is drawn. The typed name must stand in place of the
  // menu's.
  ASSERT_TRUE(bed.waitFor([&] {
    for (const auto& seat : bed.shell().context->currentOrder()->value()->seatList)
      for (const auto& line : seat->detailsList)
        if (line && line->menuItemName == "Catch of the day") return true;
    return false;
  }));
  ASSERT_TRUE(bed.tap("previousCell"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("categoryCell_0") && !bed.pageMoving(); }));
  // Any warning the bed collected during the test fails it, and the texts are printed with the
  // failure.
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth::handheld_window_tests

namespace kelth::handheld_window_tests {
namespace {

// Follows a quantity from the tapped cell through the number pad into the order. The order and its
// one line are made through the service first, so the view has a row to show when it opens.
TEST_F(HandheldWindow, TheLineListsQuantityDialogAnswersInTheWindow) {
  signIn("1111");
  OrderService& orders = *bed.shell().context->orderServiceProvider();
  CreateOrderRequest request;
  request.orderType = "stay";
  ASSERT_TRUE(testing::runTask(orders.createOrder(request)));
  ASSERT_TRUE(testing::runTask(orders.addItem(placed(1001))));
  handheld::HandheldShell& shell = *bed.handheld();

  showView("OrderLines", "OrderDetailView",
           [&shell] { return std::make_unique<handheld::OrderDetailViewController>(shell, true); });
  QQuickItem* quantity = nullptr;
  // Takes the first visible cell, since others of that name may exist without being on show.
  for (QQuickItem* cell : bed.findAll("quantityCell"))
    if (!quantity && cell->isVisible()) quantity = cell;
  ASSERT_TRUE(bed.tap(quantity));
  ASSERT_TRUE(bed.waitFor("NumberInputView"));
  // The typed 3 must become the whole quantity, not be added to the old one or written after it.
  ASSERT_TRUE(tapText("NumberInputView", "pinpadNumber", "3"));
  ASSERT_TRUE(bed.tap("numberInputConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputView"));
  // Reads the order, not the cell, so it proves that the pad's answer reached the stored line; the
  // picture is taken only after that.
  ASSERT_TRUE(bed.waitFor([&] {
    for (const auto& seat : bed.shell().context->currentOrder()->value()->seatList)
      for (const auto& line : seat->detailsList)
        if (line->quantity == 3) return true;
    return false;
  }));
  bed.shoot("handheld_OrderDetailView");

  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth::handheld_window_tests
