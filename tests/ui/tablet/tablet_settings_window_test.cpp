// The tablet's settings screen in the real window: opened as the start
// page's gate opens it after a member's PIN, its sections switched by taps, the unsaved
// alert and the exit confirmation answered by taps on the window's one dialog
// host, a save shown by its toast; screenshots of both sections at the design
// size and at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/holders/holders.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/settings_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_settings_window_tests {
namespace {

using testing::WindowTestBed;

struct TabletSettingsWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  // As the start page's gate opens it after a member's PIN with the right.
  void openByPin() {
    ASSERT_TRUE(bed.waitFor("startButton"));
    nav().push(tablet::kPageObject, QVariant::fromValue(tablet::SettingsPageController::page(*bed.tablet(), true)));
    ASSERT_TRUE(bed.waitForPage("SettingsPage"));
    bed.settle(200);
  }
  tablet::SettingsPageController* page() {
    auto* holder = qobject_cast<tablet::TabletPageHolder*>(nav().topController());
    return holder ? qobject_cast<tablet::SettingsPageController*>(holder->pageController()) : nullptr;
  }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletSettingsWindow, SectionsSwitchByTapsAndTheUnsavedAlertAndExitAnswerByTaps) {
  openByPin();
  ASSERT_TRUE(page());
  ASSERT_TRUE(bed.waitFor("SettingsPageGeneral"));
  EXPECT_EQ(bed.textsOf("settingsLabel_General"), "General");
  // A switch row's tap reaches the copy; the section then asks before it goes.
  ASSERT_TRUE(bed.tap("settingsAcceptCard_switch"));
  bed.advance(std::chrono::milliseconds(150));
  ASSERT_TRUE(bed.waitFor([&] { return page()->hasUnsaved(); }));
  ASSERT_TRUE(bed.tap("settingsLabel_Device"));
  ASSERT_TRUE(bed.waitFor("SettingsPageUnsavedAlert"));
  ASSERT_TRUE(bed.tap("unsavedAlertCancel"));
  ASSERT_TRUE(bed.waitGone("SettingsPageUnsavedAlert"));
  EXPECT_TRUE(bed.find("SettingsPageGeneral"));
  ASSERT_TRUE(bed.tap("settingsLabel_Device"));
  ASSERT_TRUE(bed.waitFor("SettingsPageUnsavedAlert"));
  ASSERT_TRUE(bed.tap("unsavedAlertLeave"));
  ASSERT_TRUE(bed.waitGone("SettingsPageUnsavedAlert"));
  ASSERT_TRUE(bed.waitFor("SettingsPageDevice"));
  EXPECT_FALSE(bed.find("settingsTerminalIpRow"));

  // Opened by a member holding the right: the test mode switches unasked.
  ASSERT_TRUE(bed.tap("settingsTestMode_switch"));
  ASSERT_TRUE(bed.waitFor([&] { return page()->device() && page()->device()->isTesting(); }));
  ASSERT_TRUE(bed.tap("settingsDeviceSave"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->dialogs().toastText() == "Save setting successful"; }));

  ASSERT_TRUE(bed.tap("settingsLabel_About"));
  ASSERT_TRUE(bed.waitFor("aboutVersion"));
  EXPECT_TRUE(bed.textsOf("aboutVersion").startsWith("Version "));

  ASSERT_TRUE(bed.tap("settingsExit"));
  ASSERT_TRUE(bed.waitFor("ExitWarningView"));
  ASSERT_TRUE(bed.tap("exitWarningCancel"));
  ASSERT_TRUE(bed.waitGone("ExitWarningView"));
  EXPECT_EQ(bed.topPage(), "SettingsPage");

  ASSERT_TRUE(bed.tap("simpleHeaderBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(TabletSettingsWindow, Screenshots) {
  Holders& holders = *bed.shell().context->holders();
  TabletOrderSetting s = holders.tabletOrderMode.value();
  s.mode = "staffOrder";
  s.lockTable = true;
  holders.tabletOrderMode.set(s);
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      nav().replaceAll("/settings");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/settings" && !bed.pageMoving(); }));
      ASSERT_TRUE(bed.waitFor("SettingsPageGeneral"));
      bed.settle(200);
      bed.shoot("tablet_SettingsGeneral_" + tag);
      ASSERT_TRUE(bed.tap("settingsLabel_Device"));
      ASSERT_TRUE(bed.waitFor("SettingsPageDevice"));
      bed.settle(300);
      bed.shoot("tablet_SettingsDevice_" + tag);
      ASSERT_TRUE(bed.tap("settingsLabel_General"));
      ASSERT_TRUE(bed.waitFor("SettingsPageGeneral"));
      ASSERT_TRUE(bed.tap("settingsStaffAcceptCard_switch"));
      bed.advance(std::chrono::milliseconds(150));
      ASSERT_TRUE(bed.tap("settingsLabel_About"));
      ASSERT_TRUE(bed.waitFor("SettingsPageUnsavedAlert"));
      bed.settle(200);
      bed.shoot("tablet_SettingsUnsavedAlert_" + tag);
      ASSERT_TRUE(bed.tap("unsavedAlertLeave"));
      ASSERT_TRUE(bed.waitFor("SettingsPageAbout"));
      bed.settle(100);
      bed.shoot("tablet_SettingsAbout_" + tag);
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_settings_window_tests
