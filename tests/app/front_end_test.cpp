/*
 * Checks how a stored mode text turns into what a window shows. Plain functions map a mode to its
 * root, a handheld flag to a start mode and a screen size to a design size. The body controller
 * writes its start mode into the settings and afterwards takes the root from there. The display
 * tests parse start arguments and drive the page routes of a second window, whose host has to be
 * started before a page can be looked up in it.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include "app/body_controller.h"
#include "app/customer_display_start.h"
#include "app/front_end.h"
#include "app/presentation_display_host.h"

namespace kelth {
namespace {

TEST(FrontEndTest, StoredModePicksTheRoot) {
  // The match is exact: the empty text and the upper-case POS both give a root with an empty name,
  // which does not count as valid.
  const std::pair<const char*, const char*> cases[] = {
      {"kiosk", "PortraitKiosk"}, {"handpos", "PortraitPOS"}, {"tablet_order", "LandscapeKiosk"},
      {"pos", "LandscapePOS"},    {"", ""},                   {"POS", ""},
  };
  for (auto [mode, root] : cases) {
    EXPECT_EQ(rootForMode(mode).name, root) << mode;
    // The first character of the expected name decides: an empty name demands an invalid root.
    EXPECT_EQ(rootForMode(mode).valid(), *root != 0) << mode;
  }
}

TEST(FrontEndTest, HandheldInstallationTurnsOnlyStaffBuildsIntoHandpos) {
  EXPECT_EQ(startMode("pos", true), "handpos");
  EXPECT_EQ(startMode("pos", false), "pos");
  EXPECT_EQ(startMode("kiosk", true), "kiosk");
  EXPECT_EQ(startMode("", true), "");
}

TEST(FrontEndTest, DesignSizeFollowsOrientation) {
  EXPECT_EQ(designSizeFor({1920, 1080}), QSize(1920, 1080));
  // A square counts as portrait: 1000 by 1000 gives 1080 by 1920.
  EXPECT_EQ(designSizeFor({1000, 1000}), QSize(1080, 1920));
  EXPECT_EQ(designSizeFor({800, 1280}), QSize(1080, 1920));
}

TEST(BodyControllerTest, StartOverwritesTheStoredMode) {
  QTemporaryDir dir;
  LocalStorage storage(SpUtil::open(dir.filePath("s.json")));
  storage.setPosMode("handpos");
  BodyController body(storage, "pos", nullptr, {});
  EXPECT_EQ(storage.posMode(), "pos");
  EXPECT_EQ(body.rootName(), "LandscapePOS");
  // Another writer (the table-side start page) changes the mode.
  storage.setPosMode("tablet_order");
  // The root follows the storage at the time of the call, so the same controller answers
  // differently once the mode has changed.
  EXPECT_EQ(body.rootName(), "LandscapeKiosk");
}

TEST(CustomerDisplayStartTest, Arguments) {
  auto start = parseCustomerDisplayStart({"2", R"({"adImages":["a.png","b.png"],"theme":"#123456"})"});
  ASSERT_TRUE(start);
  EXPECT_EQ(start->windowId, 2);
  EXPECT_EQ(start->adImages, (QStringList{"a.png", "b.png"}));
  EXPECT_EQ(start->theme, "#123456");

  // An empty second argument is accepted and means no images and no theme, unlike broken JSON.
  auto empty = parseCustomerDisplayStart({"1", ""});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->adImages.isEmpty());
  EXPECT_TRUE(empty->theme.isEmpty());

  // In turn: no number, no whole number, valid JSON that is not an object, and broken JSON.
  for (const QStringList& bad : {QStringList{"one", "{}"}, QStringList{"1.5", "{}"}, QStringList{"1", "[1]"},
                                 QStringList{"1", "{bad"}}) {
    QString error;
    EXPECT_FALSE(parseCustomerDisplayStart(bad, &error)) << bad.join(' ').toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(SecondaryDisplayTest, RouteTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"blank", "BlankPage"},
      {"secondScreen", "SecondaryScreenPage"},
      {"order", "SecondaryScreenOrderPage"},
      {"creditCard", "SecondaryScreenCreditCardPage"},
      {"swipeCard", "SecondaryScreenSwipeAlertPage"},
      {"receipt", "SecondaryScreenReceiptPage"},
  };
  for (auto [route, page] : cases) {
    const auto r = generateSecondaryScreenRoute(route);
    EXPECT_TRUE(r.known) << route;
    EXPECT_EQ(r.page.name, page) << route;
  }
  EXPECT_FALSE(generateSecondaryScreenRoute("tips").known);
}

TEST(SecondaryDisplayTest, EngineShowsRoutesAndTellsOfMissingOnes) {
  QTemporaryDir dir;
  auto storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("s.json")));
  PresentationDisplayHost host(StartSeams{}, storage);
  // The two refusals, a wrong mode and a missing storage, use hosts of their own, so the host
  // above is still unstarted when it is asked for pos.
  EXPECT_FALSE(PresentationDisplayHost(StartSeams{}, storage).secondaryDisplayMain("kiosk"));
  EXPECT_FALSE(PresentationDisplayHost(StartSeams{}, nullptr).secondaryDisplayMain("pos"));
  ASSERT_TRUE(host.secondaryDisplayMain("pos"));
  QQuickWindow* window = host.window();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->findChild<QObject*>("BlankPage"));

  host.router().navigate("order");
  // Runs the event loop briefly so the page change can happen before the search by object name.
  QTest::qWait(10);
  EXPECT_TRUE(window->findChild<QObject*>("SecondaryScreenOrderPage"));

  host.router().navigate("tips");
  QTest::qWait(10);
  QObject* missing = window->findChild<QObject*>("NoRoutePage");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->property("text").toString(), "No route defined for tips");
}

}  // namespace
}  // namespace kelth
