// The web pages in the terminal's real window with the real engine, against
// loopback pages: the help centre and the back office from the more-settings
// grid, the back office kept for its member, and the back-office item popup
// from a long press on a menu tile, with its messages and its close.

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/window_context.h"
#include "services/holders/holders.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "web/engine_web_page.h"
#include "web/web_pages_server.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WebPagesServer;
using testing::WindowTestBed;

class WebRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.shell().deps.platform.web = &web;
    bed.shell().deps.settings.helpCentre = server.url("/en/knowledge");
    bed.shell().deps.settings.backOffice = server.url("/passport/login");
  }
  // The engine's view on screen has finished its page.
  bool pageShown(int ms = 15000) {
    return bed.waitFor([&] {
      QQuickItem* view = bed.find("engineWebView");
      return view && view->property("loadProgress").toInt() == 100 && !view->property("loading").toBool();
    }, ms);
  }
  QQuickItem* view() { return bed.find("engineWebView"); }
  // A loaded page may reach the screen some frames later on a busy machine.
  bool centreShows(const QColor& colour) {
    return bed.waitFor([&] {
      const QImage shot = bed.grab();
      return shot.pixelColor(shot.width() / 2, shot.height() / 2) == colour;
    }, 10000);
  }
  void openMore(int entry) {
    ASSERT_TRUE(bed.tap("appBarAction_more"));
    ASSERT_TRUE(bed.waitFor("moreSetting_" + QString::number(entry)));
    ASSERT_TRUE(bed.tap("moreSetting_" + QString::number(entry)));
  }
  void signIn(const char* pin) { bed.shell().signIn(pin); }
  void longPress(const QString& name) {
    QQuickItem* tile = bed.find(name);
    ASSERT_NE(tile, nullptr) << name.toStdString();
    const QPoint at = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
    QTest::mousePress(&bed.window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(1200);
    QTest::mouseRelease(&bed.window(), Qt::LeftButton, Qt::NoModifier, at);
  }
  void startOrder() {
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.tap("homeTile_6"));
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c));
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
    ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed.tap("category_Appetizers"));
    ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  }
  // The popup for Spring Rolls, its page shown.
  void openPopup() {
    longPress("itemTile_Spring Rolls");
    ASSERT_TRUE(bed.waitFor("MenuItemBoPopup"));
    ASSERT_TRUE(pageShown());
  }

  WebPagesServer server;
  EngineWebPageHost web;
  WindowTestBed bed;
};

TEST_F(WebRoads, HelpCentreShowsItsPageOnEveryVisitAndGoesHome) {
  ASSERT_TRUE(bed.open());
  for (int visit = 1; visit <= 2; ++visit) {
    openMore(6);
    ASSERT_TRUE(bed.waitForPage("HelpPage"));
    ASSERT_TRUE(bed.tap("helpCenterTile"));
    ASSERT_TRUE(bed.waitForPage("HelpCenterPage"));
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(view()->property("url").toUrl(), server.url("/en/knowledge"));
    EXPECT_EQ(server.hits["/en/knowledge"], visit);
    if (visit == 1) {
      // The loopback page fills the window under the home button.
      EXPECT_TRUE(centreShows(QColor("#2E7D32")));
      bed.shoot("Web_HelpCentre");
    }
    ASSERT_TRUE(bed.tap("webHomeButton"));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
}

TEST_F(WebRoads, BackOfficeComesBackWithoutReloadForItsMemberOnly) {
  ASSERT_TRUE(bed.open());
  signIn("2222");
  openMore(5);
  ASSERT_TRUE(bed.waitForPage("BackOfficePage"));
  ASSERT_TRUE(pageShown());
  QQuickItem* first = view();
  EXPECT_EQ(server.hits["/passport/login"], 1);
  EXPECT_TRUE(centreShows(QColor("#1565C0")));
  bed.shoot("Web_BackOffice");
  // Where the user went inside it is kept.
  QMetaObject::invokeMethod(first, "runJavaScript", Q_ARG(QString, "location.href = '/elsewhere'"));
  ASSERT_TRUE(bed.waitFor([&] { return server.hits["/elsewhere"] == 1 && !first->property("loading").toBool(); }, 10000));
  ASSERT_TRUE(bed.tap("webHomeButton"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));

  // Second visit: a spinner for 500 ms, then the same page, not loaded again.
  openMore(5);
  ASSERT_TRUE(bed.waitForPage("BackOfficePage"));
  EXPECT_EQ(view(), nullptr);
  bed.advance(499ms);
  EXPECT_EQ(view(), nullptr);
  bed.advance(1ms);
  ASSERT_TRUE(bed.waitFor("engineWebView"));
  EXPECT_EQ(view(), first);
  EXPECT_EQ(view()->property("url").toUrl(), server.url("/elsewhere"));
  EXPECT_EQ(server.hits["/passport/login"], 1);
  EXPECT_EQ(server.hits["/elsewhere"], 1);
  ASSERT_TRUE(bed.tap("webHomeButton"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));

  // Another member: the page and its login are gone; the next visit starts over.
  const QPointer<QQuickItem> old(first);
  signIn("1111");
  ASSERT_TRUE(bed.waitFor([&] { return old.isNull(); }));
  openMore(5);
  ASSERT_TRUE(bed.waitForPage("BackOfficePage"));
  ASSERT_TRUE(pageShown());
  EXPECT_EQ(server.hits["/passport/login"], 2);
}

TEST_F(WebRoads, ItemPopupShowsTheItemAndActsOnItsSuccessMessage) {
  server.itemMessage = R"({success: true})";
  bed.shell().deps.settings.backOffice = QUrl(server.origin() + "/passport/login");
  startOrder();
  openPopup();
  const QString at = view()->property("url").toUrl().path();
  EXPECT_TRUE(at.startsWith("/short-cut-operation-item/c-1001/b-2001/")) << at.toStdString();
  ASSERT_TRUE(bed.waitGone("MenuItemBoPopup", 10000));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).join(" ").contains("Save successful"));
  ASSERT_TRUE(bed.tap("alertOk"));
}

TEST_F(WebRoads, ItemPopupErrorTextIsShown) {
  server.itemMessage = R"(JSON.stringify({success: false, errorMessage: "Price too high"}))";
  startOrder();
  openPopup();
  ASSERT_TRUE(bed.waitGone("MenuItemBoPopup", 10000));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).join(" ").contains("Price too high"));
  ASSERT_TRUE(bed.tap("alertOk"));
}

TEST_F(WebRoads, ItemPopupIgnoresOtherOriginsAndAlwaysCloses) {
  // A frame of another origin posts success; only the close glyph ends it.
  server.frameOrigin = server.origin("localhost");
  startOrder();
  openPopup();
  bed.settle(1000);
  ASSERT_NE(bed.find("MenuItemBoPopup"), nullptr);
  bed.settle(200);
  bed.shoot("Web_ItemPopup");
  ASSERT_TRUE(bed.tap("menuItemBoClose"));
  ASSERT_TRUE(bed.waitGone("MenuItemBoPopup"));
  EXPECT_EQ(bed.find("statusAlert"), nullptr);
}

TEST_F(WebRoads, ItemPopupOfASiteThatFailsStillCloses) {
  const quint16 closed = [] {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }();
  bed.shell().deps.settings.backOffice = QUrl(QString("http://127.0.0.1:%1/passport/login").arg(closed));
  startOrder();
  // What the engine shows for a site that is not there.
  openPopup();
  bed.settle(300);
  bed.shoot("Web_ItemPopupFailed");
  ASSERT_TRUE(bed.tap("menuItemBoClose"));
  ASSERT_TRUE(bed.waitGone("MenuItemBoPopup"));
  EXPECT_EQ(bed.find("statusAlert"), nullptr);
}

TEST_F(WebRoads, ItemPopupOfASiteThatNeverAnswersStillCloses) {
  bed.shell().deps.settings.backOffice = QUrl(server.silentOrigin() + "/passport/login");
  startOrder();
  longPress("itemTile_Spring Rolls");
  ASSERT_TRUE(bed.waitFor("MenuItemBoPopup"));
  ASSERT_TRUE(bed.waitFor("engineWebView"));
  bed.settle(300);
  EXPECT_TRUE(view()->property("loading").toBool());
  ASSERT_TRUE(bed.tap("menuItemBoClose"));
  ASSERT_TRUE(bed.waitGone("MenuItemBoPopup"));
  // The page goes with the popup.
  ASSERT_TRUE(bed.waitGone("engineWebView"));
}

}  // namespace
}  // namespace kelth
