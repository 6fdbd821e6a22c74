// The staff POS's customer-display window: a second window of this process,
// opened on the second screen with the display's argument, reached by the
// relay over the in-process message bus.

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include "app/customer_display_host.h"
#include "app/window_bus.h"
#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "services/display/customer_facing_display_relay.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

TEST(PosShellWindow, DisplayWindowOnTheGivenFrameGetsTheRelaysMessages) {
  // The software renderer needs no graphics device. It has to be chosen before the window's scene
  // graph starts.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QTemporaryDir dir;
  auto storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  WindowBusHub hub;
  Endpoint endpoint;
  endpoint.host = "127.0.0.1";
  // Like the ad image's address below, this points at port 1 on loopback, so the window's requests
  // stay on this machine.
  endpoint.port = 1;
  // The screen list is injected, so two screens exist whatever the platform has. The second begins
  // at x 1024, where the first one's width of 1024 ends, and the window is given exactly that
  // frame.
  CustomerDisplayWindows windows(hub, storage, endpoint,
                                 [] { return std::vector<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)}; });
  ASSERT_EQ(windows.screens().size(), 2u);
  const auto id = windows.createWindow(R"({"adImages":["http://127.0.0.1:1/ad.png"],"theme":"#a1b2c3"})",
                                       QRect(1024, 0, 800, 600));
  ASSERT_TRUE(id.has_value());
  ASSERT_EQ(windows.windows().size(), 1u);
  // A reference into the list that windows owns, so the later checks of received see messages that
  // arrive after this point.
  const DisplayWindow& w = *windows.windows().front();
  EXPECT_EQ(w.start.windowId, *id);
  EXPECT_EQ(w.start.adImages, QStringList{"http://127.0.0.1:1/ad.png"});
  EXPECT_EQ(w.start.theme, "#a1b2c3");
  EXPECT_EQ(w.window->geometry(), QRect(1024, 0, 800, 600));
  EXPECT_TRUE(w.window->flags() & Qt::WindowStaysOnTopHint);

  auto mainBus = hub.open(WindowMessageBus::kMainWindowId);
  // The relay gets a bare pointer to the bus. The bus is declared first and is therefore destroyed
  // after the relay.
  CustomerFacingDisplayRelay relay(mainBus.get());
  // Nothing goes out before the window is known to the relay.
  testing::waitFor(relay.resetSecondDisplay());
  // Gives a wrongly sent message time to arrive; without the wait an empty list would prove
  // little.
  QTest::qWait(10);
  EXPECT_TRUE(w.received.empty());
  relay.setDisplayWindow(*id);
  testing::waitFor(relay.resetSecondDisplay());
  QTest::qWait(10);
  EXPECT_EQ(w.received, (std::vector<std::string>{CustomerFacingDisplayRelay::kReset}));
}

TEST(PosShellWindow, BusRefusesAWindowThatIsNotOpen) {
  WindowBusHub hub;
  auto main = hub.open(0);
  // The failure travels in the awaited result: waiting for the send rethrows it here.
  EXPECT_THROW(testing::waitFor(main->send(3, "reset", std::nullopt)), std::runtime_error);
  {
    // A window can be reached for as long as its bus handle lives. Leaving this block destroys the
    // handle, and the same send to window 3 fails again.
    auto display = hub.open(3);
    EXPECT_NO_THROW(testing::waitFor(main->send(3, "reset", std::nullopt)));
  }
  EXPECT_THROW(testing::waitFor(main->send(3, "reset", std::nullopt)), std::runtime_error);
}

TEST(PosShellWindow, ADisplayFrameReadsOnlyAsFourWholeNumbersWithASize) {
  EXPECT_EQ(parseDisplayFrame("0,0,1280,720"), std::optional<QRect>(QRect(0, 0, 1280, 720)));
  // Spaces around the numbers are allowed, and so is a negative position, as for a screen left of
  // the first one.
  EXPECT_EQ(parseDisplayFrame(" -10, 5 ,800,600"), std::optional<QRect>(QRect(-10, 5, 800, 600)));
  // Covers empty text, too few and too many parts, a zero width, a negative height, a letter and a
  // fraction.
  for (const char* bad : {"", "0,0,1280", "0,0,0,720", "0,0,1280,-1", "a,0,1,1", "0,0,1,1,1", "0.5,0,1,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseDisplayFrame(bad).has_value());
  }
  // Offscreen has one screen: the frame is the second.
  const std::vector<QRect> screens = CustomerDisplayWindows::platformScreensOr(QRect(0, 0, 1280, 720))();
  // One screen from the platform plus the given frame makes two, with the frame at index 1.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], QRect(0, 0, 1280, 720));
}

}  // namespace
}  // namespace kelth
