// The kiosk in the real window: Main.qml with the kiosk root, its route
// stack and the window's dialog host against the stand-in local server,
// tapped as a guest would; every kiosk dialog kind opened and answered
// through its layer. Also the screenshots of the new screens and dialogs at
// the design size and at 1024x768, in English and Traditional Chinese.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "app/window_context.h"
#include "core/settings/settings_access_code.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/terminal_service.h"
#include "ui/controls/dialog_service.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "records/wire/create_order_request.h"
#include "standin/sample_store_data.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_settings_controller.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/kiosk_terminal_view.h"
#include "ui/kiosk/start_order_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"
#include "standin/cloud_standin.h"
#include "ui/kiosk/member_join_controller.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_window_tests {
namespace {

using testing::WindowTestBed;

struct KioskWindow : ::testing::Test {
  void SetUp() override {
    // The store is loaded before the window opens, so the first screen already finds cached data.
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  // Counts the void requests the server has received so far in this test; 0 proves that an order
  // was left alone, 1 that it was voided exactly once.
  std::size_t voids() { return bed.shell().bed.server.requestsTo("POST", "/api/order/void").size(); }
  // Makes the order through the order service instead of by taps, so a test can begin in the
  // middle of an order. The returned id can be matched with the order_id of a later void request.
  std::string createOrder() {
    CreateOrderRequest r;
    r.orderType = "to go";
    return testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r))->id;
  }
  // A screen of our own on "/tip-input", as its pusher builds it: the
  // payment road's bars over the total.
  void openPaymentScreen() {
    // The page is written to a temporary folder that belongs to the fixture, so the file stays
    // readable for the whole test and goes away with it.
    const QString file = folder.filePath("PaymentRoad.qml");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The total of 1234.5 has a thousands group and a single decimal, so the formatted text "Total
    // $1,234.50" checks both the separator and the padding to cents.
    f.write(R"(import QtQuick
import Kelth.Controls
import Kelth.Kiosk
Rectangle {
    objectName: "paymentRoad"
    color: "white"
    Column {
        width: parent.width
        TopAd { width: parent.width }
        NewOrderButton { width: parent.width }
        Item { width: parent.width; height: 40 }
        TopTotalView { anchors.horizontalCenter: parent.horizontalCenter; total: 1234.5 }
    }
}
)");
    // Closing flushes the buffered text to disk; the QML engine opens the same file by its path
    // when the route is pushed below.
    f.close();
    // The screen travels as the route's argument. waitForPage below looks for this name, not for
    // the objectName inside the QML.
    KioskScreen screen;
    screen.name = "PaymentRoadPage";
    screen.page = QUrl::fromLocalFile(file);
    ASSERT_TRUE(nav().push("/tip-input", QVariant::fromValue(screen)));
    ASSERT_TRUE(bed.waitForPage("PaymentRoadPage"));
  }

  // This is the server's own table, not the kiosk's copy. A change made here reaches the screens
  // only with the next load, which is why callers follow it with reloadStart or another load.
  Json& data() { return bed.shell().bed.server.store().table("data"); }
  // The start screen afresh, its load ended.
  void reloadStart() {
    // Replacing the whole stack builds a new start screen, which loads the store again and so
    // picks up changes made through data().
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitForPage("StartOrderPage"));
    // Three things must hold: the top screen is a start screen, its load has ended, and its body
    // exists in the window. The controller can be ready before the body is built, and a tap at
    // that moment would find nothing.
    ASSERT_TRUE(bed.waitFor([&] {
      auto* page = nav().top<StartOrderController>();
      return page && !page->loading() && bed.find("startBody");
    }));
  }
  // Replaces the whole picture list with pairs of url and type, then reloads. Type 1 pictures go
  // into the start screen's carousel; type 2 ones are left out of it, so a list holding just type
  // 2 shows the logo.
  void startPictures(std::vector<std::pair<std::string, int>> pictures) {
    Json list = Json::array();
    for (const auto& [url, type] : pictures) list.push_back({{"url", url}, {"type", type}});
    data()["selfOrderSetting"]["kioskADImagesList"] = list;
    reloadStart();
  }
  // Needs a start screen with a carousel. When the logo stands in its place there is no item to
  // read the index from.
  int carouselIndex() { return bed.find("startCarousel")->property("currentIndex").toInt(); }
  // Stores the code for the kiosk beside this test's own storage. With a code in place the gear
  // opens KioskAccessCodeDialog; without one it asks for a staff passcode.
  void installCode(const char* code) {
    ASSERT_TRUE(SettingsAccessCode::install(bed.shell().bed.storage->store().filePath(), "kiosk", code));
  }
  // Taps the digits on the passcode control's round keys.
  void tapDigits(const char* digits) {
    // Looks the keys up anew for each digit and matches them by their text. A failed assertion in
    // here leaves this helper but not the calling test, which runs on to its own next check.
    for (const char* c = digits; *c; ++c) {
      QQuickItem* key = nullptr;
      for (QQuickItem* k : bed.findAll("pinpadNumber")) {
        if (k->property("text").toString() == QString(QChar(*c))) key = k;
      }
      ASSERT_NE(key, nullptr) << *c;
      ASSERT_TRUE(bed.tap(key));
    }
  }
  // Sends a full press and release straight to the window, bypassing the platform's key handling,
  // then settles so that a handler has had its turn before the caller looks.
  void pressKey(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&bed.window(), &press);
    QCoreApplication::sendEvent(&bed.window(), &release);
    bed.settle();
  }
  // A running total of store loads. Take it before an action and compare afterwards to tell how
  // many loads that action caused.
  std::size_t dataLoads() { return bed.shell().bed.server.requestsTo("GET", "/api/data").size(); }
  LocalStorage& storage() { return *bed.shell().bed.storage; }
  // The open Terminal tab's server list (empty without one).
  QStringList terminalServers() {
    // Reads the list from the view's controller, not from the drop-down's items, so the scan's
    // result is known before the drop-down is opened.
    QQuickItem* view = bed.find("TerminalView");
    auto* c = view ? qobject_cast<TerminalViewController*>(view->property("controller").value<QObject*>()) : nullptr;
    return c ? c->servers() : QStringList();
  }

  WindowTestBed bed{WindowTestBed::Front::Kiosk};
  QTemporaryDir folder;
};

TEST_F(KioskWindow, TheStartScreenStartsFromThePicturesAndFromThePoweredByLine) {
  reloadStart();
  ASSERT_TRUE(bed.tap("footerPoweredBy"));
  // The route can change while the page is still sliding in. Waiting for both keeps the next tap
  // from being aimed at a moving button.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.tap("stayTogoBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
  reloadStart();
  ASSERT_TRUE(bed.tap("startDisplayTap"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));

  // The language tabs switch the texts and the menu language.
  reloadStart();
  // The sample store's second language is Simplified Chinese. One tap has to change two separate
  // values: the texts' language, here "zh-Hans", and the menu's language code, here 2; English
  // sets them back to "en_US" and 1.
  ASSERT_TRUE(bed.tap("footerSecond"));
  ASSERT_TRUE(bed.waitFor("footerSecond_bar"));
  EXPECT_EQ(bed.shell().context->i18n().language(), "zh-Hans");
  EXPECT_EQ(bed.shell().context->holders()->languageCode.value(), 2);
  // The bar marks the chosen tab, so it must leave the English tab when the other one gets it.
  EXPECT_FALSE(bed.find("footerEnglish_bar"));
  ASSERT_TRUE(bed.tap("footerEnglish"));
  ASSERT_TRUE(bed.waitFor("footerEnglish_bar"));
  EXPECT_EQ(bed.shell().context->i18n().language(), "en_US");
  EXPECT_EQ(bed.shell().context->holders()->languageCode.value(), 1);
}

TEST_F(KioskWindow, ThreePicturesTurnEveryThreeSecondsOneStandsStillAndNoneShowsTheLogo) {
  // Four entries, but the second has type 2, so the carousel holds three pictures with the dots 0
  // to 2. The last type 1 entry has a banner's file name, which shows that the type decides and
  // not the name.
  startPictures({{"qrc:/assets/kiosk/start_1.png", 1},
                 {"qrc:/assets/kiosk/banner_1.png", 2},
                 {"qrc:/assets/kiosk/start_2.png", 1},
                 {"qrc:/assets/kiosk/banner_3.png", 1}});
  ASSERT_TRUE(bed.waitFor("startDot_2"));
  // Matches by the beginning of the object name, so every picture built so far is checked for the
  // excluded source.
  for (const QQuickItem* picture : bed.findAll("startPicture_"))
    EXPECT_NE(picture->property("source").toString(), "qrc:/assets/kiosk/banner_1.png");
  EXPECT_EQ(carouselIndex(), 0);
  // Each round looks just before and just at the three-second mark. For expected 1 the index is
  // still (1 + 2) % 3 = 0 after 2.9 s and becomes 1 at 3.0 s; for expected 0 it is (0 + 2) % 3 = 2
  // before it wraps. The fourth round shows that turning goes on after the wrap.
  for (int expected : {1, 2, 0, 1}) {
    bed.advance(std::chrono::milliseconds(2900));
    EXPECT_EQ(carouselIndex(), (expected + 2) % 3);
    bed.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(carouselIndex(), expected);
  }

  // One type 1 picture is left once the type 2 one is dropped, so there is nothing to turn to and
  // no dots are shown.
  startPictures({{"qrc:/assets/kiosk/start_2.png", 1}, {"qrc:/assets/kiosk/banner_1.png", 2}});
  ASSERT_TRUE(bed.waitFor("startBar"));
  EXPECT_FALSE(bed.find("startDot_0"));
  // Nine seconds would be three turns. With three pictures that many turns would come back to
  // index 0, but here there is one picture, so 0 is its sole valid place.
  bed.advance(std::chrono::seconds(9));
  EXPECT_EQ(carouselIndex(), 0);

  startPictures({{"qrc:/assets/kiosk/banner_1.png", 2}});
  ASSERT_TRUE(bed.waitFor("startLogo"));
  QQuickItem* logo = bed.find("startLogo");
  EXPECT_EQ(logo->property("source").toUrl(), QUrl("qrc:/assets/kiosk/logo.png"));  // stored with backslashes
  ASSERT_TRUE(bed.waitFor([&] { return logo->property("status").toInt() == 1; }));  // Image.Ready
  // The width is checked after the image reports ready, since an image still loading has no
  // picture size to lay out by.
  EXPECT_NEAR(logo->width(), 400, 1);
  EXPECT_FALSE(bed.find("startCarousel"));
}

// A wrong code says so where the guest looks; the settings' exit, confirmed,
// ends the program with code 0, and its cancel keeps the settings.
TEST_F(KioskWindow, AWrongCodeSaysSoAndTheSettingsExitEndsTheProgram) {
  // The wrong code typed below, 0428, differs from this one in its last digit alone, so a check of
  // just the first digits would not pass this test.
  installCode("0427");
  reloadStart();
  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
  tapDigits("0428");
  ASSERT_TRUE(bed.tap("passcodeEnter"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("toast").contains("Wrong code"); }));
  EXPECT_FALSE(bed.find("SettingPage"));

  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
  tapDigits("0427");
  ASSERT_TRUE(bed.tap("passcodeEnter"));
  ASSERT_TRUE(bed.waitFor("SettingPage"));
  ASSERT_TRUE(bed.tap("settingsExit"));
  ASSERT_TRUE(bed.waitFor("ExitWarningView"));
  ASSERT_TRUE(bed.tap("exitWarningCancel"));
  ASSERT_TRUE(bed.waitGone("ExitWarningView"));
  // The bed records the exit code instead of ending the test process; -1 means that no exit has
  // been asked for yet.
  EXPECT_EQ(bed.shell().exitCode, -1);
  ASSERT_TRUE(bed.find("SettingPage"));
  // The second round follows the same path as the cancelled one, which also proves that cancelling
  // leaves the exit row usable.
  ASSERT_TRUE(bed.tap("settingsExit"));
  ASSERT_TRUE(bed.waitFor("ExitWarningView"));
  ASSERT_TRUE(bed.tap("exitWarningExit"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().exitCode == 0; }));
}

TEST_F(KioskWindow, TheAccessCodeOpensTheSettingsWherePrinterAndPaperAreChosen) {
  installCode("0427");
  reloadStart();
  // A wrong digit, then a tap beside the dialog: nothing opens.
  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
  // The frame is measured while the dialog is open and in window coordinates, at the design size
  // of 1080 by 1920.
  const QRectF card = WindowTestBed::frameOf(bed.find("KioskAccessCodeDialog"));
  EXPECT_NEAR(card.width(), 800, 1);
  EXPECT_NEAR(card.height(), 1300, 1);
  tapDigits("0428");
  ASSERT_TRUE(bed.tap("passcodeEnter"));
  ASSERT_TRUE(bed.waitGone("KioskAccessCodeDialog"));
  // A settings page opened by mistake could appear a moment after the dialog has gone. The pause
  // gives it that time, so that finding nothing means something.
  bed.settle(300);
  EXPECT_FALSE(bed.find("SettingPage"));
  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
  // The access code dialog closes on a tap beside it; the settings opened further down must
  // withstand the same kind of tap.
  bed.tapAt(QPointF(540, 120));
  ASSERT_TRUE(bed.waitGone("KioskAccessCodeDialog"));
  bed.settle(300);
  EXPECT_FALSE(bed.find("SettingPage"));

  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
  tapDigits("0427");
  ASSERT_TRUE(bed.tap("passcodeEnter"));
  ASSERT_TRUE(bed.waitFor("SettingPage"));
  const QRectF settings = WindowTestBed::frameOf(bed.find("SettingPage"));
  EXPECT_NEAR(settings.width(), 1080, 1);
  EXPECT_NEAR(settings.height(), 1024, 1);
  // The header takes the store's name from the loaded sample data.
  EXPECT_TRUE(WindowTestBed::texts(bed.find("settingsHeader")).contains("System Settings (Harbor Lantern Downtown)"));
  // Neither Escape nor the back key closes it, nor a tap beside it.
  pressKey(Qt::Key_Escape);
  pressKey(Qt::Key_Back);
  bed.tapAt(QPointF(540, 200));
  // Again a pause before the check: a page that was closing would still be found right after the
  // tap.
  bed.settle(200);
  ASSERT_TRUE(bed.find("SettingPage"));

  ASSERT_TRUE(bed.tap("settingsTab_1"));
  ASSERT_TRUE(bed.waitFor("PrinterView"));
  QQuickItem* strip = bed.find("settingsStrip");
  const qreal pageWidth = bed.find("settingsPages")->width();
  // The tabs lie side by side on one strip. Tab 1 has arrived when the strip has moved left by one
  // page, so x is -pageWidth and the sum is near 0. Tapping during the slide could miss the
  // drop-down.
  ASSERT_TRUE(bed.waitFor([&] { return std::abs(strip->x() + pageWidth) < 0.5; }));
  // The text on the screen and the stored id are checked separately, before and after the choice,
  // so a change that reaches just one of them fails.
  EXPECT_EQ(bed.find("receiptPrinter_text")->property("text").toString(), "Kiosk Front Counter");
  EXPECT_EQ(storage().printerId(), "p-kiosk-front");
  ASSERT_TRUE(bed.tap("receiptPrinter"));
  ASSERT_TRUE(bed.waitFor("receiptPrinter_item_1"));
  ASSERT_TRUE(bed.tap("receiptPrinter_item_1"));
  ASSERT_TRUE(bed.waitFor([&] { return storage().printerId() == "p-kiosk-side"; }));
  EXPECT_EQ(storage().printerName(), "Kiosk Side Counter");
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("receiptPrinter_text")->property("text") == "Kiosk Side Counter"; }));
  // The open list lies over the page, so it must be gone before the next drop-down is tapped.
  ASSERT_TRUE(bed.waitGone("receiptPrinter_item_1"));
  ASSERT_TRUE(bed.tap("receiptSize"));
  ASSERT_TRUE(bed.waitFor("receiptSize_item_1"));
  ASSERT_TRUE(bed.tap("receiptSize_item_1"));
  ASSERT_TRUE(bed.waitFor([&] { return storage().receiptPaperSize() == "58mm"; }));
  ASSERT_TRUE(bed.waitGone("receiptSize_item_1"));

  // The About tab, then the exit row's confirmation, cancelled.
  ASSERT_TRUE(bed.tap("settingsTab_3"));
  ASSERT_TRUE(bed.waitFor("aboutVersion"));
  EXPECT_TRUE(bed.find("aboutVersion")->property("text").toString().startsWith("Version "));
  EXPECT_TRUE(bed.find("aboutVersion")->property("text").toString().endsWith(".1"));
  ASSERT_TRUE(bed.tap("settingsExit"));
  ASSERT_TRUE(bed.waitFor("ExitWarningView"));
  ASSERT_TRUE(bed.tap("exitWarningCancel"));
  ASSERT_TRUE(bed.waitGone("ExitWarningView"));
  EXPECT_TRUE(bed.find("SettingPage"));

  // The header icon: a freshly loaded start screen.
  const std::size_t loads = dataLoads();
  ASSERT_TRUE(bed.tap("settingsHome"));
  ASSERT_TRUE(bed.waitGone("SettingPage"));
  // Waits for the new start screen, its finished load and the end of the page's motion together;
  // the load count alone could be right while the screen is still busy.
  ASSERT_TRUE(bed.waitFor([&] {
    auto* page = nav().top<StartOrderController>();
    return page && !page->loading() && dataLoads() == loads + 1 && !bed.pageMoving();
  }));
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/start-order"});
}

TEST_F(KioskWindow, WithoutACodeTheGearAsksForAStaffPasscode) {
  reloadStart();
  ASSERT_TRUE(bed.tap("startSettings"));
  ASSERT_TRUE(bed.waitFor("passcodeDialog"));
  // The digits go straight to the dialog service, since this is the staff passcode dialog and not
  // the kiosk's access code one; Enter is still tapped in the window.
  for (const char* key : {"1", "1", "1", "1"}) bed.shell().context->dialogs().passcodeKey(key);
  ASSERT_TRUE(bed.tap("passcodeEnter"));
  ASSERT_TRUE(bed.waitFor("SettingPage"));
  EXPECT_EQ(bed.shell().context->staffServiceProvider()->nickNameText(), "Self order");
  ASSERT_TRUE(bed.tap("settingsHome"));
  ASSERT_TRUE(bed.waitGone("SettingPage"));
}

// The Terminal tab behind the access code: the switches, Set Terminal with
// its toast, and at the next opening the server row with the scan's hosts
// (the stand-in's loopback address), a stored server not found unchosen.
TEST_F(KioskWindow, TheTerminalTabSwitchesScansAndSetsTheTerminal) {
  installCode("0427");
  // A starting point where every later change shows: the local server off, an address the scan
  // cannot find, and a terminal name that must be replaced.
  storage().setEnableLocalServer(false);
  storage().setServerIp("10.0.0.250");
  storage().setTerminalName("Old name");
  Holders& holders = *bed.shell().context->holders();
  // The holders keep values they have read. Storage was written behind their backs, so they are
  // invalidated to make the next read fetch the new values.
  holders.localServerIp.invalidate();
  holders.enableLocalServer.invalidate();
  reloadStart();
  // Goes from the start screen to the settings at rest on the Terminal tab. As with tapDigits, a
  // failed assertion ends just this lambda.
  const auto openSettings = [&] {
    ASSERT_TRUE(bed.tap("startSettings"));
    ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
    tapDigits("0427");
    ASSERT_TRUE(bed.tap("passcodeEnter"));
    ASSERT_TRUE(bed.waitFor("TerminalView"));
    ASSERT_TRUE(bed.waitFor([&] { return !bed.pageMoving(); }));
  };
  // The row may exist in the item tree while hidden, so being found is not enough; it must be
  // visible too.
  const auto shown = [&](const char* name) {
    QQuickItem* item = bed.find(name);
    return item && item->isVisible();
  };
  openSettings();
  EXPECT_FALSE(shown("serverRow"));
  ASSERT_TRUE(bed.tap("testModeSwitch"));
  ASSERT_TRUE(bed.waitFor([&] { return storage().creditCardTestMode(); }));
  // The switch has to update the stored setting and the value the running program holds.
  EXPECT_TRUE(holders.creditCardTestMode.value());
  ASSERT_TRUE(bed.tap("localServerSwitch"));
  ASSERT_TRUE(bed.waitFor([&] { return storage().enableLocalServer(); }));
  bed.settle(100);
  // Turning the local server on does not bring up the row within this opening of the settings. It
  // appears at the next opening, checked below.
  EXPECT_FALSE(shown("serverRow"));

  DialogService& dialogs = bed.shell().context->dialogs();
  QStringList toasts;
  // Collects toasts from the signal, so one that has come and gone before the next poll is still
  // counted. The exact comparison below also rules out a second toast.
  QObject::connect(&dialogs, &DialogService::slotChanged, &dialogs, [&] {
    if (dialogs.toastVisible()) toasts << dialogs.toastText();
  });
  ASSERT_TRUE(bed.tap("setTerminal"));
  ASSERT_TRUE(bed.waitFor([&] { return !toasts.isEmpty(); }));
  EXPECT_EQ(toasts, QStringList{TerminalService::kSetSuccessful});
  // The new name is not fixed here; what counts is that setting the terminal replaced the old one.
  EXPECT_NE(storage().terminalName(), "Old name");
  ASSERT_TRUE(bed.tap("settingsHome"));
  ASSERT_TRUE(bed.waitGone("SettingPage"));

  reloadStart();
  openSettings();
  ASSERT_TRUE(bed.waitFor([&] { return shown("serverRow"); }));
  ASSERT_TRUE(bed.waitFor([&] { return terminalServers() == QStringList{"127.0.0.1"}; }));
  EXPECT_EQ(bed.find("localServerIp")->property("currentIndex").toInt(), -1);
  EXPECT_EQ(bed.find("localServerIp_text")->property("text").toString(), "");
  ASSERT_TRUE(bed.tap("localServerIp"));
  ASSERT_TRUE(bed.waitFor("localServerIp_item_0"));
  ASSERT_TRUE(bed.tap("localServerIp_item_0"));
  ASSERT_TRUE(bed.waitFor([&] { return storage().serverIp() == "127.0.0.1"; }));
  EXPECT_EQ(holders.localServerIp.value(), "127.0.0.1");
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("localServerIp_text")->property("text") == "127.0.0.1"; }));
  ASSERT_TRUE(bed.waitGone("localServerIp_item_0"));
  // The switch was left on in the first opening. One tap now turning it off shows that the second
  // opening began from the stored value.
  ASSERT_TRUE(bed.tap("testModeSwitch"));
  ASSERT_TRUE(bed.waitFor([&] { return !storage().creditCardTestMode(); }));
  ASSERT_TRUE(bed.tap("settingsHome"));
  ASSERT_TRUE(bed.waitGone("SettingPage"));
}

TEST_F(KioskWindow, StartAndSettingsScreenshots) {
  installCode("0427");
  // Set before the settings are first opened, so the Terminal tab is shot with its server row.
  storage().setEnableLocalServer(true);
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      // Two languages by two sizes give four tags, such as en_US_1080x1920, which keep the rounds'
      // files apart.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // The previous round ended on the logo with its picture list cut down, so the sample's list
      // is put back before the carousel is shot.
      data()["selfOrderSetting"]["kioskADImagesList"] = standin::sampleStoreData()["selfOrderSetting"]["kioskADImagesList"];
      reloadStart();
      bed.settle(300);
      bed.shoot("kiosk_StartOrderPage_" + tag);
      ASSERT_TRUE(bed.tap("footerSecond"));
      ASSERT_TRUE(bed.waitFor("footerSecond_bar"));
      bed.settle(100);
      bed.shoot("kiosk_StartOrderPage_second_" + tag);
      ASSERT_TRUE(bed.tap("footerEnglish"));
      // Tapping the English tab has set the texts to en_US. Loading the round's language again
      // keeps the following shots in Traditional Chinese in the zh-Hant rounds.
      bed.shell().context->i18n().load(language);
      startPictures({{"qrc:/assets/kiosk/banner_1.png", 2}});
      bed.settle(300);
      bed.shoot("kiosk_StartOrderPage_logo_" + tag);
      ASSERT_TRUE(bed.tap("startSettings"));
      ASSERT_TRUE(bed.waitFor("KioskAccessCodeDialog"));
      // Stops halfway to shoot the dialog with two digits entered; the other two below complete
      // 0427.
      tapDigits("04");
      bed.settle(100);
      bed.shoot("kiosk_AccessCode_" + tag);
      tapDigits("27");
      ASSERT_TRUE(bed.tap("passcodeEnter"));
      ASSERT_TRUE(bed.waitFor("SettingPage"));
      // The shot waits for the scan, so that the server row looks the same in every run.
      ASSERT_TRUE(bed.waitFor([&] { return terminalServers() == QStringList{"127.0.0.1"}; }));
      bed.settle(300);
      bed.shoot("kiosk_SettingTerminal_" + tag);
      ASSERT_TRUE(bed.tap("settingsTab_1"));
      ASSERT_TRUE(bed.waitFor("PrinterView"));
      // Long enough for the strip's slide to the Printers tab to end before the shot.
      bed.settle(700);
      bed.shoot("kiosk_SettingPrinters_" + tag);
      ASSERT_TRUE(bed.tap("receiptSize"));
      ASSERT_TRUE(bed.waitFor("receiptSize_item_2"));
      bed.settle(200);
      bed.shoot("kiosk_SettingPrintersSizes_" + tag);
      // Choosing an entry closes the list, which would otherwise lie over the page when the header
      // icon is tapped.
      ASSERT_TRUE(bed.tap("receiptSize_item_0"));
      ASSERT_TRUE(bed.waitGone("receiptSize_item_2"));
      ASSERT_TRUE(bed.tap("settingsHome"));
      ASSERT_TRUE(bed.waitGone("SettingPage"));
    }
  }
}

TEST_F(KioskWindow, StartsAtTheStartScreenAndAGuestChoosesStayOrToGo) {
  EXPECT_EQ(bed.topPage(), "StartOrderPage");
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/start-order"});
  // The route is pushed directly, as the way here from the start screen has its own test.
  ASSERT_TRUE(nav().push("/stay-togo"));
  ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
  // Both banners hold the sample store's pictures, 300 units high.
  const QQuickItem* top = bed.find("TopAd");
  const QQuickItem* bottom = bed.find("BottomAd");
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(top->height(), 300, 1);
  EXPECT_NEAR(bottom->height(), 300, 1);
  // The banner's lower edge meets the window's lower edge at 1920, the design height.
  EXPECT_NEAR(WindowTestBed::frameOf(bottom).bottom(), 1920, 1);
  ASSERT_TRUE(bed.tap("stayTogoStay"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  // The tap on Stay must create exactly one order on the server, with the order type taken from
  // the button.
  const auto created = bed.shell().bed.server.requestsTo("POST", "/api/order");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].queryValue("order_type"), "stay");
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  // A placeholder's way home.
  ASSERT_TRUE(nav().push("/combo-option", QVariant::fromValue(kioskPlaceholderScreen("ComboItemOptionPage", "/combo-option"))));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/combo-option" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.tap("placeholderHome"));
  // Going home clears the whole stack down to the start screen instead of stepping back one page.
  ASSERT_TRUE(bed.waitFor([&] { return nav().names() == std::vector<std::string>{"/start-order"} && !bed.pageMoving(); }));

  ASSERT_TRUE(nav().push("/stay-togo"));
  ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
  ASSERT_TRUE(bed.tap("stayTogoBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
}

TEST_F(KioskWindow, TheIdleQuestionAsksAfterATouchAndSilenceReturnsToTheStart) {
  // There has to be a current order, as the end of the test expects the silence to void it.
  createOrder();
  ASSERT_TRUE(nav().push("/menu"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  // No timer before the first touch.
  bed.advance(KioskIdle::kIdle);
  EXPECT_FALSE(bed.find("KioskIdleQuestion"));
  // This first touch arms the idle timer; the full kIdle that passed before it did not count.
  bed.tapAt(QPointF(540, 1500));
  EXPECT_TRUE(bed.kiosk()->idle().timerRunning());
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("KioskIdleQuestion")).contains("Are you still there?"));
  // A tap beside it does not close it.
  bed.tapAt(QPointF(60, 60));
  bed.settle();
  EXPECT_TRUE(bed.find("KioskIdleQuestion"));
  ASSERT_TRUE(bed.tap("kioskIdleYes"));
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  EXPECT_EQ(bed.route(), "/menu");

  // No further touch is made: the tap on Yes was enough to start another full idle period, after
  // which the question comes again.
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  // Leaving the question unanswered for kQuestion closes it, voids the order and returns to the
  // start. The void request and the page change are awaited together, as their order is not fixed
  // here.
  bed.advance(KioskIdle::kQuestion);
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && voids() == 1 && !bed.pageMoving(); }));
  EXPECT_EQ(nav().depth(), 1);
}

TEST_F(KioskWindow, TheNewOrderConfirmationAnswersNoAndYes) {
  // The id is kept to show at the end that the voided order is this one.
  const std::string id = createOrder();
  openPaymentScreen();
  EXPECT_TRUE(WindowTestBed::texts(bed.find("TopTotalView")).contains("Total $1,234.50"));
  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  const QRectF card = WindowTestBed::frameOf(bed.find("KioskConfirmDialog"));
  EXPECT_NEAR(card.width(), 716, 1);
  EXPECT_NEAR(card.height(), 396, 1);
  ASSERT_TRUE(bed.tap("kioskConfirmNo"));
  ASSERT_TRUE(bed.waitGone("KioskConfirmDialog"));
  EXPECT_EQ(bed.route(), "/tip-input");
  // No has to leave both the page and the order as they were; the same steps with Yes follow, so
  // the count of 1 below comes from Yes alone.
  EXPECT_EQ(voids(), 0u);

  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmYes"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && voids() == 1 && !bed.pageMoving(); }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/api/order/void")[0].queryValue("order_id"), id);
}

TEST_F(KioskWindow, TheQuestionClosesAnOpenConfirmationAsRefused) {
  createOrder();
  openPaymentScreen();
  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  // The tap on the new order button armed the idle timer, and the open confirmation does not hold
  // it back.
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  EXPECT_FALSE(bed.find("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskIdleYes"));
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  // The confirmation was closed without an answer. The pause lets whatever waits for that answer
  // run, so the checks below show that it was taken as No.
  bed.settle(100);
  EXPECT_EQ(bed.route(), "/tip-input");
  EXPECT_EQ(voids(), 0u);
}

TEST_F(KioskWindow, Screenshots) {
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // Clears the payment screen left by the previous round, so each round starts from the same
      // stack.
      nav().replaceAll("/stay-togo");
      ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
      bed.settle(200);
      bed.shoot("kiosk_StayTogoPage_" + tag);
      openPaymentScreen();
      ASSERT_TRUE(bed.tap("newOrderButton"));
      ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
      bed.settle(100);
      bed.shoot("kiosk_NewOrderConfirm_" + tag);
      // Brings the question up at once, without a touch and a wait for the idle time. It takes the
      // place of the open confirmation, so one call leads from one shot to the next.
      bed.kiosk()->idle().showIdle();
      ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
      bed.settle(100);
      bed.shoot("kiosk_IdleQuestion_" + tag);
      ASSERT_TRUE(bed.tap("kioskIdleYes"));
      ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
    }
  }
}

// The member screen in the real window: the start road with rewards on, the
// phone typed on the pad, a sign-in that finds nobody (the centred toast),
// then one that signs in and goes on to the menu with the customer's order.
TEST_F(KioskWindow, TheMemberScreenSignsInWithThePad) {
  standin::CloudStandin cloud;
  ASSERT_NE(cloud.listen(), 0);
  cloud.seedSample();
  // The address is read from the environment, which the whole test process shares, so the former
  // value is kept and put back at the end.
  const QByteArray cloudBefore = qgetenv("KELTH_BACKOFFICE_BASE_URL");
  qputenv("KELTH_BACKOFFICE_BASE_URL", cloud.baseUrl().toUtf8());
  storage().setCompanyId("c-1001");
  // With the stay or to-go choice off and rewards on, starting an order leads straight to the
  // member screen. Both are changed on the server, so they take effect with the reload below.
  data()["selfOrderSetting"]["showStayToGo"] = false;
  data()["selfOrderSetting"]["enableRewards"] = true;
  reloadStart();
  ASSERT_TRUE(bed.tap("footerPoweredBy"));
  ASSERT_TRUE(bed.waitForPage("MemberJoinCreate"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.pageMoving(); }));
  const auto shown = [&](const char* name) {
    QQuickItem* item = bed.find(name);
    return item && item->isVisible();
  };
  // At first no field is chosen: the banner has the bottom of the screen and neither pad nor
  // keyboard is up.
  EXPECT_TRUE(shown("BottomAd"));
  EXPECT_FALSE(shown("memberNumberPad"));

  // The e-mail field brings the keyboard, the phone field the pad.
  ASSERT_TRUE(bed.tap("memberField3"));
  ASSERT_TRUE(bed.waitFor([&] { return shown("memberKeyboard"); }));
  ASSERT_TRUE(bed.tap("memberField2"));
  ASSERT_TRUE(bed.waitFor([&] { return shown("memberNumberPad"); }));
  EXPECT_FALSE(shown("memberKeyboard"));
  // Searches the pad depth-first, each item before its children, so a key is met before the label
  // inside it. The tests for visibility and a width above 20 skip hidden or tiny items with the
  // same text. The search calls itself, hence the std::function.
  const auto padKey = [&](const QString& digit) -> QQuickItem* {
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
      if (item->property("text").toString() == digit && item->isVisible() && item->width() > 20) return item;
      for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = walk(child)) return found;
      return nullptr;
    };
    QQuickItem* pad = bed.find("memberNumberPad");
    return pad ? walk(pad) : nullptr;
  };
  const auto typeOnPad = [&](const char* digits) {
    for (const char* c = digits; *c; ++c) {
      QQuickItem* key = padKey(QString(QChar(*c)));
      ASSERT_NE(key, nullptr) << *c;
      ASSERT_TRUE(bed.tap(key));
    }
  };
  typeOnPad("5550000000");
  // The top of the stack is a holder for a screen; the member controller is reached through it.
  // Both steps give null for another kind of screen.
  auto* holder = nav().top<KioskScreenHolder>();
  ASSERT_NE(holder, nullptr);
  auto* m = qobject_cast<MemberJoinController*>(holder->screenController());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->phone(), "5550000000");
  ASSERT_TRUE(bed.find("memberField2"));
  // Checks the controller and the field apart, as typing on the pad has to reach both.
  EXPECT_EQ(bed.find("memberField2")->property("text").toString(), "5550000000");

  // Switches from sign-up to sign-in, which hides fields such as memberField0 that only signing up
  // needs.
  ASSERT_TRUE(bed.tap("memberToggle"));
  ASSERT_TRUE(bed.waitFor([&] { return !m->signUpMode(); }));
  EXPECT_FALSE(shown("memberField0"));
  // Toasts as they show: the bed's virtual time may hide one between two looks.
  DialogService& dialogs = bed.shell().context->dialogs();
  QStringList toasts;
  QObject::connect(&dialogs, &DialogService::slotChanged, &dialogs, [&] {
    if (dialogs.toastVisible()) toasts << dialogs.toastText();
  });
  ASSERT_TRUE(bed.tap("memberAction"));
  // Steps the virtual clock over the confirm's quiet time, so the test does not wait for it in
  // real time.
  bed.advance(std::chrono::milliseconds(MemberJoinController::kConfirmQuietMs));
  // The toast alone is not enough: the guard must be free again before the second sign-in is
  // tapped.
  ASSERT_TRUE(bed.waitFor([&] { return !toasts.isEmpty() && !m->guard()->busy(); }));
  EXPECT_EQ(toasts, QStringList{MemberJoinController::kNotFound});

  // Emptied first, because the pad adds to what is there; otherwise the new number would follow
  // the ten digits of the first.
  m->setPhone("");
  typeOnPad("5551230002");
  ASSERT_TRUE(bed.tap("memberAction"));
  bed.advance(std::chrono::milliseconds(MemberJoinController::kConfirmQuietMs));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  const auto orders = bed.shell().bed.server.requestsTo("POST", "/api/order");
  // One order in all: the sign-in that found nobody created none, and the one that succeeded
  // carries the customer's id.
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].queryValue("customer_id"), "cu-sample-2");
  qputenv("KELTH_BACKOFFICE_BASE_URL", cloudBefore);
}

// The bench's store: the sample store of the stored sample branch, loaded.
void loadSampleStore(testing::ScreenshotBench& bench) {
  // The server's data and the stored branch must both be in place before the load, which fills the
  // cache that the shell reads.
  bench.bed().server.store().table("data") = standin::sampleStoreData();
  testing::storeSampleBranch(*bench.bed().storage);
  ASSERT_TRUE(testing::waitFor(bench.context().dataService()->getDataFromPos()));
}

// A kiosk shell's deps over the bench's store, storage, holders and texts.
KioskShellDeps benchDeps(testing::ScreenshotBench& bench) {
  // Fields not set here keep their defaults. The deps point into the bench, so the bench must
  // outlive any shell built from them; the tests below declare it first for that reason.
  KioskShellDeps deps;
  deps.store = bench.context().storeData();
  deps.storage = bench.bed().storage;
  deps.holders = bench.context().holders();
  deps.i18n = &bench.context().i18n();
  return deps;
}

// For example, "StayTogoPage" gives qrc:/Kelth/Kiosk/StayTogoPage.qml.
QUrl kioskPage(const char* name) { return QUrl(QString("qrc:/Kelth/Kiosk/%1.qml").arg(name)); }

// The screenshot bench at the design size, with the sample store's banners.
TEST(KioskScreenshots, StayTogoAndTheDialogsAtTheDesignSize) {
  testing::ScreenshotBench bench("kiosk");
  loadSampleStore(bench);
  KioskShell shell(benchDeps(bench));
  // The shell is attached to the engine before any page is shot, so that the pages find it when
  // they are created.
  shell.attachTo(bench.engine());
  const auto page = kioskPage;
  bench.keep(bench.shoot(page("StayTogoPage"), Scale::kKioskSize), "kiosk_bench_StayTogoPage_1080x1920");
  bench.keep(bench.shootDialog(page("KioskIdleQuestion"), Scale::kKioskSize), "kiosk_bench_IdleQuestion_1080x1920");
  // The question is passed as a text key, not as finished words, so the dialog shows it in the
  // current language.
  bench.keep(bench.shootDialog(page("KioskConfirmDialog"), Scale::kKioskSize, {{"question", "kiosk.menu.deleteWholeOrder"}}),
             "kiosk_bench_NewOrderConfirm_1080x1920");
}

// The start screen with its pictures and with the logo, its footer in both
// languages, the access code dialog and the Printers tab, from the sample store.
TEST(KioskScreenshots, StartScreenAndSettingsAtTheDesignSize) {
  testing::ScreenshotBench bench("kiosk");
  loadSampleStore(bench);
  KioskShell shell(benchDeps(bench));
  shell.attachTo(bench.engine());
  const auto page = kioskPage;
  StartOrderController start;
  // No navigator opens the screen here, so the controller is opened by hand. The store is already
  // cached, so it must be done loading at once, without waiting.
  start.open(shell);
  ASSERT_FALSE(start.loading());
  // The page takes its controller as an initial property. It is wrapped as a plain QObject pointer
  // and stays owned by the test, so it must live through the shots.
  const QVariantMap withStart{{"controller", QVariant::fromValue<QObject*>(&start)}};
  const QImage carousel = bench.shoot(page("StartOrderPage"), Scale::kKioskSize, withStart);
  bench.keep(carousel, "kiosk_bench_StartOrderPage_1080x1920");
  start.footer()->chooseSecond();
  bench.keep(bench.shoot(page("StartOrderPage"), Scale::kKioskSize, withStart), "kiosk_bench_StartOrderPage_second_1080x1920");
  // The languages are shared through the bench's texts, so English is restored before the logo and
  // the dialogs are shot.
  start.footer()->chooseEnglish();
  Json& data = bench.bed().server.store().table("data");
  data["selfOrderSetting"]["kioskADImagesList"] = Json::array();
  // The emptied list is so far known to the server alone. Loading it and opening the controller
  // again brings the logo.
  ASSERT_TRUE(testing::waitFor(bench.context().dataService()->getDataFromPos()));
  start.open(shell);
  const QImage logo = bench.shoot(page("StartOrderPage"), Scale::kKioskSize, withStart);
  bench.keep(logo, "kiosk_bench_StartOrderPage_logo_1080x1920");
  // Both pictures were taken in English, so a difference comes from the carousel giving way to the
  // logo, not from the language.
  EXPECT_NE(carousel, logo);
  bench.keep(bench.shootDialog(page("KioskAccessCodeDialog"), Scale::kKioskSize), "kiosk_bench_AccessCode_1080x1920");
  KioskSettingsController settings(shell);
  // Tab 1 is Printers. It is selected before the shot, so the page opens on it without a slide.
  settings.selectTab(1);
  bench.keep(bench.shootDialog(page("SettingPage"), Scale::kKioskSize,
                               {{"controller", QVariant::fromValue<QObject*>(&settings)}}),
             "kiosk_bench_SettingPrinters_1080x1920");
}


// The member screen in both modes with the pad and the keyboard, and the
// Terminal, Payment and About tabs, in English and Spanish at the design size and 1024x768.
TEST(KioskScreenshots, MemberJoinAndTheSettingsTabs) {
  testing::ScreenshotBench bench("kiosk");
  loadSampleStore(bench);
  KioskShellDeps deps = benchDeps(bench);
  // benchDeps leaves this one out; the Terminal tab needs it for its settings.
  deps.terminalSettings = bench.context().posTerminalSettingsProvider();
  // The Terminal tab with its server row; no scan steps: the list is empty.
  bench.bed().storage->setEnableLocalServer(true);
  KioskShell shell(deps);
  shell.attachTo(bench.engine());
  const QUrl member = kioskPage("MemberJoinCreate");
  const QUrl settingPage = kioskPage("SettingPage");
  for (const char* language : {"en_US", "es-MX"}) {
    bench.context().i18n().load(language);
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      const QString tail = QString("_%1_%2").arg(language, testing::sizeName(size));
      // A new controller for each language and size starts in sign-up mode with empty fields, so
      // nothing typed in one round shows in the next.
      MemberJoinController m(shell, "to go");
      const QVariantMap props{{"controller", QVariant::fromValue<QObject*>(&m)}, {"orderType", "to go"}};
      bench.keep(bench.shoot(member, size, props), "kiosk_bench_MemberJoin_signUp" + tail);
      m.setFirstName("Ana");
      m.setEmail("ana@example");
      // Tapping the e-mail field brings the keyboard and tapping the phone field the number pad;
      // the calls stand in for the taps, as the bench shoots pages without a guest.
      m.inputOnTap(MemberJoinController::Email);
      bench.keep(bench.shoot(member, size, props), "kiosk_bench_MemberJoin_keyboard" + tail);
      m.inputOnTap(MemberJoinController::Phone);
      m.setPhone("555-123-4567");
      bench.keep(bench.shoot(member, size, props), "kiosk_bench_MemberJoin_pad" + tail);
      // Flips the same controller to sign-in, keeping what was entered so far.
      m.alreadyMemberClick();
      bench.keep(bench.shoot(member, size, props), "kiosk_bench_MemberJoin_signIn" + tail);

      // A new settings controller begins on the Terminal tab, so the first shot needs no
      // selection; 2 is Payment and 3 is About.
      KioskSettingsController settings(shell);
      const QVariantMap withSettings{{"controller", QVariant::fromValue<QObject*>(&settings)}};
      bench.keep(bench.shootDialog(settingPage, size, withSettings), "kiosk_bench_SettingTerminal" + tail);
      settings.selectTab(2);
      bench.keep(bench.shootDialog(settingPage, size, withSettings), "kiosk_bench_SettingPayment" + tail);
      settings.selectTab(3);
      bench.keep(bench.shootDialog(settingPage, size, withSettings), "kiosk_bench_SettingAbout" + tail);
      // The exit warning belongs to the shared controls and not to the kiosk's pages, so kioskPage
      // cannot build its address.
      bench.keep(bench.shootDialog(QUrl("qrc:/Kelth/Controls/ExitWarningView.qml"), size), "kiosk_bench_ExitWarning" + tail);
    }
  }
}

}  // namespace
}  // namespace kelth::kiosk_window_tests
