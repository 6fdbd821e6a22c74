// The customer-display window as the staff POS opens it: the POS's real
// window against the stand-ins opens the display over the second screen, and
// the relay's messages reach the display's page over the in-process bus.

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

#include "app/customer_display_host.h"
#include "app/window_bus.h"
#include "app/window_context.h"
#include "core/detached_task.h"
#include "core/math_utils.h"
#include "services/order/current_order.h"
#include "core/record.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/i18n.h"
#include "ui/display/customer_display_controller.h"
#include "support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::display {
namespace {

using testing::WindowTestBed;

// Written into the POS storage before the window opens, then expected in the display's footer and
// still in the storage after a settings update.
const char* kSupportPhone = "(555) 010-7788";

// Builds the one order these tests show; status and payments vary, the lines and amounts stay
// fixed. The first payment is cash and later ones credit, 25 each, so two payments match the
// paidAmount of 50. With one payment paidAmount still reads 50, because the list is filled
// separately from the JSON.
std::shared_ptr<Order> shownOrder(const std::string& status, int payments = 0) {
  // The amounts agree: lines of 25 and 10.5 make the subtotal 35.5, and 35.5 + 3.02 + 2 + 4 gives
  // 44.52, which leaves 5.48 of the 50 paid. The lines carry item ids but no names.
  auto order = std::make_shared<Order>(fromJsonText<Order>(R"({"id":"o1","orderNumber":"A12","subtotalAmount":35.5,
   "taxList":[{"name":"Sales Tax","amount":3.02}],"serviceChargeAmount":2,"tipsAmount":4,"totalAmount":44.52,
   "paidAmount":50,"changeAmount":5.48,
   "seatList":[{"seat":1,"detailsList":[
     {"id":"a","menuItemID":1003,"quantity":2,"subtotalAmount":25,
      "modifierList":[{"id":"m","modifierItemID":211}]},
     {"id":"b","menuItemID":1001,"quantity":1,"subtotalAmount":10.5}]}]})"));
  order->orderStatus = status;
  for (int i = 0; i < payments; ++i) {
    PaymentDetail p;
    p.paymentType = i == 0 ? "cash" : "credit";
    p.paidAmount = 25;
    order->paymentList.push_back(p);
  }
  return order;
}

// Holds a running POS and drives its customer display. Messages go out through relay() wrapped in
// send(), and the display's window is then inspected with shows(), hides(), find() and textsOf().
// Those helpers, send() and shoot() go through display(), so a display window must exist before
// they are called.
struct PosWithDisplay {
  explicit PosWithDisplay(std::vector<QRect> screens) {
    // The phone and the screen list are set before open(), so the POS already has both when it
    // decides whether to open a display.
    bed.shell().bed.storage->setSupportPhone(kSupportPhone);
    bed.useDisplayWindows(screens);
    opened = bed.open();
  }
  CustomerFacingDisplayRelay& relay() { return bed.shell().context->displayRelay(); }
  // Takes the most recently added window, which is the right one while a test has a single
  // display. With no window yet there is no last element, so tests first wait for the POS to open
  // one or create one themselves.
  DisplayWindow& display() { return *bed.displayWindows()->windows().back(); }
  // Searches the display's window, not the POS's. The tests read a null result as "not on the
  // page".
  QQuickItem* find(const char* name) { return WindowTestBed::findIn(display().window, name); }
  // Looks the item up afresh on each poll, because a message can replace the page and a pointer
  // kept from before could be stale.
  bool shows(const char* name) { return bed.waitFor([&] { return find(name) != nullptr; }); }
  bool hides(const char* name) { return bed.waitFor([&] { return find(name) == nullptr; }); }
  // Joins the texts under an item with spaces, so a label and its amount read as "Total $44.52". A
  // missing item gives an empty string, the same as an item without text, so use find() to tell
  // the two apart.
  QString textsOf(const char* name) {
    QQuickItem* item = find(name);
    return item ? WindowTestBed::texts(item).join(" ") : QString();
  }
  // Awaits the relay's task, then waits for the display to record one more message, then lets the
  // page settle. The finished task alone is not taken as proof of delivery. The outcome of the
  // second wait is not checked here, so a message that never arrives shows up in the caller's next
  // assertion.
  void send(QCoro::Task<> task) {
    const std::size_t before = display().received.size();
    testing::waitFor(std::move(task));
    bed.waitFor([&] { return display().received.size() > before; });
    bed.settle(30);
  }
  // Saves the display's picture as a PNG in the folder named by the environment variable, or in
  // the temporary directory when that is unset. Set the variable to keep the pictures, as the
  // temporary directory is deleted with this object.
  void shoot(const QString& name) {
    QString folder = qEnvironmentVariable("KELTH_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = screenshots.path();
    QDir().mkpath(folder);
    EXPECT_TRUE(display().window->grabWindow().save(QDir(folder).filePath(name + ".png"), "PNG"));
  }

  // Declared before the bed and so destroyed after it: the folder outlives the windows.
  QTemporaryDir screenshots;
  WindowTestBed bed;
  // Kept as a flag because a gtest ASSERT cannot be used in a constructor; each test asserts it
  // first.
  bool opened = false;
};

// Walks one window through its views in turn. The steps build on each other: the settings check
// needs the paid view before it, and the unknown method needs the swipe page to remove.
TEST(CustomerDisplayWindow, ThePosOpensItOnTheSecondScreenAndItsOrdersArriveOverTheBus) {
  // The second screen starts at x = 2048, where the first one ends, and the display has to take
  // exactly that rectangle.
  PosWithDisplay pos({QRect(0, 0, 2048, 1536), QRect(2048, 0, 1920, 1080)});
  ASSERT_TRUE(pos.opened);
  // The display may appear after open() returns, and display() needs it to exist, hence the wait.
  ASSERT_TRUE(pos.bed.waitFor([&] { return pos.bed.displayWindows()->windows().size() == 1; }));
  DisplayWindow& w = pos.display();
  EXPECT_EQ(w.window->geometry(), QRect(2048, 0, 1920, 1080));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window));
  // The relay must hold the id of this very window, since its messages are addressed by that id.
  EXPECT_EQ(pos.relay().displayWindowId(), std::optional<int>(int(w.start.windowId)));

  // Before any message: no header and, without pictures, a blank page.
  ASSERT_TRUE(pos.shows("CustomerFacingDisplayPage"));
  EXPECT_EQ(pos.find("secondaryScreenHeader"), nullptr);
  EXPECT_EQ(pos.find("customerDisplayAds"), nullptr);
  // The display loads its own store data once it shows.
  ASSERT_TRUE(pos.bed.waitFor([&] { return w.context->storeData()->loaded(); }));

  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("open")));
  ASSERT_TRUE(pos.shows("CFDOrderPreviewWidget"));
  EXPECT_NE(pos.find("secondaryScreenHeader"), nullptr);
  EXPECT_NE(pos.find("CFDFooterWidget"), nullptr);
  EXPECT_EQ(pos.find("customerDisplayOrderAds"), nullptr);  // an empty right-hand area
  EXPECT_EQ(pos.find("CFDOrderCompleteWidget"), nullptr);
  EXPECT_EQ(pos.textsOf("footerSupportPhone"), kSupportPhone);
  // The order names its items only by the ids 1003, 211 and 1001, so these names come from outside
  // its JSON and may appear after the preview itself does.
  ASSERT_TRUE(pos.bed.waitFor([&] { return pos.textsOf("customerDisplayLines").contains("Beef Noodle Soup"); }));
  EXPECT_TRUE(pos.textsOf("customerDisplayLines").contains("Egg"));
  EXPECT_TRUE(pos.textsOf("customerDisplayLines").contains("Spring Rolls"));
  EXPECT_EQ(pos.textsOf("summaryRow_total"), "Total $44.52");
  EXPECT_EQ(pos.textsOf("summaryRow_serviceCharge"), "Service Charge $2.00");
  EXPECT_EQ(pos.textsOf("summaryRow_tips"), "Tips $4.00");
  // The order has no delivery fee, so its row is left out rather than shown as zero.
  EXPECT_EQ(pos.find("summaryRow_deliveryFee"), nullptr);
  pos.shoot("CustomerDisplay_order_1920x1080");

  // Cash and credit together are shown as one label instead of two payment types.
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("paid", 2)));
  ASSERT_TRUE(pos.shows("CFDOrderCompleteWidget"));
  EXPECT_EQ(pos.textsOf("orderCompleteTitle"), "#A12");
  EXPECT_EQ(pos.textsOf("orderComplete_paymentType"), "Multi-Payment");
  EXPECT_EQ(pos.textsOf("orderComplete_change"), "$5.48");
  pos.shoot("CustomerDisplay_paid_1920x1080");

  // Settings are stored in the one store the POS shares, and nothing redraws.
  std::shared_ptr<LocalStorage> storage = pos.bed.shell().bed.storage;
  // Read before the update, to show afterwards that storing the settings leaves the branch as it
  // was.
  const std::string branch = storage->branchId();
  PosTerminalSetting setting = pos.bed.shell().context->posTerminalSettingsProvider()->value();
  setting.deviceSetting.secondDisplaySignature = true;
  pos.send(pos.relay().updateSettings(setting));
  EXPECT_EQ(w.received.back(), "update_settings");
  EXPECT_NE(pos.find("CFDOrderCompleteWidget"), nullptr);
  // Must hold before the next line dereferences the stored setting.
  ASSERT_TRUE(StoredRecords(*storage).posTerminalSetting().has_value());
  EXPECT_TRUE(StoredRecords(*storage).posTerminalSetting()->deviceSetting.secondDisplaySignature);
  EXPECT_EQ(storage->branchId(), branch);
  EXPECT_EQ(storage->storedSupportPhone(), kSupportPhone);

  // Another status removes the complete view.
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("open")));
  ASSERT_TRUE(pos.hides("CFDOrderCompleteWidget"));
  EXPECT_NE(pos.find("CFDOrderPreviewWidget"), nullptr);

  // The swipe prompt stands over a paid order.
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("paid")));
  ASSERT_TRUE(pos.shows("CFDOrderCompleteWidget"));
  pos.send(pos.relay().showSwipeCardOnSecondDisplay());
  ASSERT_TRUE(pos.shows("CustomerFacingDisplaySwipeCardPage"));
  EXPECT_EQ(pos.find("CFDOrderCompleteWidget"), nullptr);
  EXPECT_EQ(pos.textsOf("secondaryHeaderTitle"), "Credit Card");
  EXPECT_EQ(pos.textsOf("swipeCardPrompt"), "Please swipe or insert your card");
  pos.shoot("CustomerDisplay_swipeCard_1920x1080");

  // A method the display does not know shows advertising, as "reset" does.
  pos.send(w.bus->send(int(w.start.windowId), "dance", std::nullopt));
  ASSERT_TRUE(pos.hides("CustomerFacingDisplaySwipeCardPage"));
  EXPECT_EQ(pos.find("secondaryScreenHeader"), nullptr);
  EXPECT_EQ(pos.find("CFDOrderPreviewWidget"), nullptr);

  // The guest's cancel on the display reaches the POS's receiver.
  QSignalSpy cancelled(&pos.relay(), &CustomerFacingDisplayRelay::cancelRequested);
  pos.send(pos.relay().initCCPaymentOnSecondDisplay(shownOrder("open")));
  ASSERT_TRUE(pos.shows("CustomerFacingDisplaySecondaryPage"));
  // Cancelling only notifies the POS; the payment page stays up until the POS resets the display.
  w.controller->sendMessageToPOS();
  ASSERT_TRUE(pos.bed.waitFor([&] { return cancelled.count() == 1; }));
  EXPECT_NE(pos.find("CustomerFacingDisplaySecondaryPage"), nullptr);

  pos.send(pos.relay().resetSecondDisplay());
  ASSERT_TRUE(pos.hides("CustomerFacingDisplaySecondaryPage"));
  // Every message above reused the first window.
  EXPECT_EQ(pos.bed.displayWindows()->windows().size(), 1u);
}

TEST(CustomerDisplayWindow, AdvertisingStandsBesideTheOrderAndOnePictureStandsStill) {
  // One screen: the POS opens no display; the test opens one as it would.
  PosWithDisplay pos({QRect(0, 0, 2048, 1536)});
  ASSERT_TRUE(pos.opened);
  EXPECT_TRUE(pos.bed.displayWindows()->windows().empty());
  const auto id = pos.bed.displayWindows()->createWindow(
      R"({"adImages":["qrc:/assets/kiosk/start_1.png"],"theme":"#2E4371"})", QRect(0, 0, 1920, 1080));
  ASSERT_TRUE(id.has_value());
  // The test created this window itself, so it has to give the relay the id before sending
  // anything through it.
  pos.relay().setDisplayWindow(*id);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pos.display().window));

  ASSERT_TRUE(pos.shows("customerDisplayAds"));
  EXPECT_EQ(pos.find("secondaryScreenHeader"), nullptr);
  EXPECT_NE(pos.find("adBar"), nullptr);
  // With a single picture there are no position dots, though the bar is there.
  EXPECT_EQ(pos.find("adDot_0"), nullptr);
  // Pictures can finish loading after their item exists; without this wait the screenshot could
  // miss it.
  ASSERT_TRUE(pos.bed.waitFor([&] {
    QQuickItem* picture = pos.find("adImage_0");
    return picture && picture->property("status").toInt() == 1;  // Image.Ready
  }));
  pos.shoot("CustomerDisplay_advertising_1920x1080");

  // With pictures configured, the order takes the place of the full-page advertising and the
  // pictures move beside it.
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("open", 1)));
  ASSERT_TRUE(pos.shows("customerDisplayOrderAds"));
  EXPECT_EQ(pos.find("customerDisplayAds"), nullptr);
  EXPECT_NE(pos.find("CFDOrderPreviewWidget"), nullptr);
  EXPECT_EQ(pos.textsOf("summaryRow_payment"), "Cash $25.00");
  pos.shoot("CustomerDisplay_orderWithAds_1920x1080");
}

// Shows the order and swipe views in English, then the paid and swipe views in Spanish, where the
// frames are measured against the window's width of 1024.
TEST(CustomerDisplayWindow, TheSmallScreenInAnotherLanguageKeepsItsTextsWhole) {
  PosWithDisplay pos({QRect(0, 0, 2048, 1536)});
  ASSERT_TRUE(pos.opened);
  const auto id = pos.bed.displayWindows()->createWindow(R"({"adImages":[]})", QRect(0, 0, 1024, 768));
  ASSERT_TRUE(id.has_value());
  pos.relay().setDisplayWindow(*id);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pos.display().window));
  // Waits for the store data first, so that the screenshots are taken with it in place.
  ASSERT_TRUE(pos.bed.waitFor([&] { return pos.display().context->storeData()->loaded(); }));
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("open", 1)));
  ASSERT_TRUE(pos.shows("CFDOrderPreviewWidget"));
  pos.shoot("CustomerDisplay_order_1024x768");
  pos.send(pos.relay().showSwipeCardOnSecondDisplay());
  ASSERT_TRUE(pos.shows("swipeCardPrompt"));
  pos.shoot("CustomerDisplay_swipeCard_1024x768");

  // Changes the language in the display's own context while its window is open; the views checked
  // next follow from messages sent after it.
  pos.display().context->i18n().load("es-MX");
  pos.send(pos.relay().showOrderOnSecondDisplay(shownOrder("paid", 1)));
  ASSERT_TRUE(pos.shows("CFDOrderCompleteWidget"));
  // Reads the same as in English; the service charge below is the row that shows the language has
  // changed.
  EXPECT_EQ(pos.textsOf("summaryRow_subtotal"), "Subtotal $35.50");
  EXPECT_TRUE(pos.textsOf("summaryRow_serviceCharge").startsWith("Cargo por servicio"));
  // The card and the preview stay inside the window.
  const QRectF card = WindowTestBed::frameOf(pos.find("orderCompleteCard"));
  EXPECT_GE(card.left(), 0);
  EXPECT_LE(card.right(), 1024);
  const QRectF preview = WindowTestBed::frameOf(pos.find("CFDOrderPreviewWidget"));
  EXPECT_LE(preview.right(), 1024);
  pos.shoot("CustomerDisplay_paid_1024x768_es-MX");

  pos.send(pos.relay().showSwipeCardOnSecondDisplay());
  ASSERT_TRUE(pos.shows("swipeCardPrompt"));
  EXPECT_EQ(pos.textsOf("swipeCardPrompt"), "Deslice o inserte su tarjeta");
  // Both edges are measured, since a text too wide for the window could run out on either side.
  const QRectF prompt = WindowTestBed::frameOf(pos.find("swipeCardPrompt"));
  EXPECT_GE(prompt.left(), 0);
  EXPECT_LE(prompt.right(), 1024);
  pos.shoot("CustomerDisplay_swipeCard_1024x768_es-MX");
}

// Calls no relay method itself: a tap on the POS has to travel through the current order to the
// display on its own.
TEST(CustomerDisplayWindow, TheLineStaffAddOnThePosShowsOnTheDisplay) {
  PosWithDisplay pos({QRect(0, 0, 2048, 1536), QRect(2048, 0, 1920, 1080)});
  ASSERT_TRUE(pos.opened);
  ASSERT_TRUE(pos.bed.waitFor([&] { return pos.bed.displayWindows()->windows().size() == 1; }));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pos.display().window));
  ASSERT_TRUE(pos.bed.waitFor([&] { return pos.display().context->storeData()->loaded(); }));

  // The staff sign in on the order tile and add a line, as on the terminal.
  WindowTestBed& bed = pos.bed;
  ASSERT_TRUE(bed.tap("homeTile_6"));
  ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
  // Taps the same key four times, one character of the passcode at a time.
  for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c));
  ASSERT_TRUE(bed.tap("gateEnter"));
  bed.advance(std::chrono::milliseconds(300));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed.tap("category_Appetizers"));
  ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));

  // The POS sends by itself here, so the test polls the page instead of using send().
  ASSERT_TRUE(bed.waitFor([&] { return pos.textsOf("customerDisplayLines").contains("Spring Rolls"); }));
  EXPECT_NE(pos.find("secondaryScreenHeader"), nullptr);
  const auto order = bed.shell().context->currentOrder()->value();
  // Guards the dereference in the wait below.
  ASSERT_TRUE(order);
  // Both sides are read again on each poll, so the check passes once the display has caught up
  // with whatever total the order then has.
  EXPECT_TRUE(bed.waitFor([&] {
    return pos.textsOf("summaryRow_total") == "Total " + QString::fromStdString(MathUtils::currencyFormat(
                                                              bed.shell().context->currentOrder()->value()->totalAmount));
  }));
  pos.shoot("CustomerDisplay_staffOrder_1920x1080");
}

}  // namespace
}  // namespace kelth::display
