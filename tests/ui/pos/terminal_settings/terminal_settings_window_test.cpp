// The terminal settings roads in the real window, tapped as staff tap them:
// the page from the more-settings entry behind the terminal-settings right;
// the name cleared and typed, a switch, the map key's eye, a card terminal
// chosen and its refused save answered in the failure alert, the save
// answered in the success alert and ending on the main page; Cancel; and
// Reload POS ending on the main page with nobody signed in.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "records/stored_records.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class TerminalSettingsRoads : public ::testing::Test {
 protected:
  TerminalSettingsRoads() {
    for (auto& staff : bed.shell().bed.server.store().table("data")["staffs"])
      for (auto& entry : staff["permissionsList"])
        if (entry["staffType"]["name"] == "Manager") entry["staffType"]["terminalSetting"] = true;
  }
  void enterPin(const char* pin) {
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  // The passcode only while nobody holding the right is signed in.
  void openPage(bool first = true, bool pin = true) {
    if (first) ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.tap("appBarAction_more"));
    // The entries are placed by their row on the next frame; until then
    // they all sit at its start and the tap would land on another.
    ASSERT_TRUE(bed.waitFor([&] {
      const QQuickItem* entry = bed.find("moreSetting_7");
      return entry && (entry->x() > 0 || entry->y() > 0);
    }));
    ASSERT_TRUE(bed.tap("moreSetting_7")) << bed.topPage().toStdString();
    if (pin) enterPin("1111");
    ASSERT_TRUE(bed.waitForPage("TerminalPage"));
    bed.advance(0ms);
    ASSERT_TRUE(bed.waitFor("TerminalPageGeneralSetting"));
    bed.advance(100ms);
  }
  std::optional<PosTerminalSetting> stored() {
    return StoredRecords(*bed.shell().bed.storage).posTerminalSetting();
  }
  QStringList textsOf(const char* name) { return WindowTestBed::texts(bed.find(name)); }
  WindowTestBed bed;
};

TEST_F(TerminalSettingsRoads, EditsAreRefusedThenSavedAndTheAlertLeadsToTheMainPage) {
  openPage();
  // The name: cleared at once by its icon, then typed; kept after the pause.
  ASSERT_TRUE(bed.tap("terminalTerminalName_clear"));
  ASSERT_TRUE(bed.tap("terminalTerminalName_field"));
  bed.type("Bar 3");
  bed.advance(1s);
  const auto& holder = *bed.shell().context->posTerminalSettingsProvider();
  EXPECT_EQ(holder.value().generalSetting.general.terminalName, "Bar 3");
  // The branch name takes neither typing nor clearing.
  QQuickItem* branchClear = bed.find("terminalBranchName_clear");
  EXPECT_TRUE(!branchClear || !branchClear->isVisible());
  EXPECT_TRUE(bed.find("terminalBranchName_field")->property("readOnly").toBool());

  ASSERT_TRUE(bed.tap("terminal_showItemPrices_box"));
  ASSERT_TRUE(bed.waitFor([&] { return textsOf("terminal_showItemPrices_box").contains("Off"); }));

  // The key: masked until the eye shows it.
  QQuickItem* key = bed.find("terminalGoogleAPIKey_field");
  ASSERT_NE(key, nullptr);
  EXPECT_NE(key->property("echoMode").toInt(), 0);
  ASSERT_TRUE(bed.tap("terminalGoogleAPIKey_eye"));
  ASSERT_TRUE(bed.waitFor([&] { return key->property("echoMode").toInt() == 0; }));

  // A PAX terminal without an address is refused in the failure alert.
  ASSERT_TRUE(bed.tap("terminalTab_2"));
  ASSERT_TRUE(bed.waitFor("TerminalPagePaymentSetting"));
  ASSERT_TRUE(bed.tap("terminal_terminalType_box"));
  ASSERT_TRUE(bed.waitFor("terminal_terminalType_item_1"));
  ASSERT_TRUE(bed.tap("terminal_terminalType_item_1"));
  ASSERT_TRUE(bed.waitFor("terminal_ipAddress"));
  const std::string before = bed.shell().bed.storage->store().getString(LocalStorage::kPosTerminalSetting);
  ASSERT_TRUE(bed.tap("terminalSave"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(textsOf("statusAlert").contains("The IP Address can not be empty for this payment terminal."));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_EQ(bed.shell().bed.storage->store().getString(LocalStorage::kPosTerminalSetting), before);

  // The address typed just before Save is saved with it.
  ASSERT_TRUE(bed.typeInto(bed.find("terminal_ipAddress_field"), "10.0.0.5"));
  ASSERT_TRUE(bed.tap("terminalSave"));
  ASSERT_TRUE(bed.waitFor([&] { return textsOf("statusAlert").contains("Settings Saved"); })) << textsOf("statusAlert").join("|").toStdString();
  EXPECT_EQ(bed.topPage(), "TerminalPage");
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  EXPECT_EQ(bed.route(), "/main");
  const auto saved = stored();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->generalSetting.general.terminalName, "Bar 3");
  EXPECT_FALSE(saved->generalSetting.menu.showItemPrices);
  EXPECT_EQ(saved->paymentSetting.terminalType, "pax");
  EXPECT_EQ(saved->paymentSetting.ipAddress, "10.0.0.5");
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(TerminalSettingsRoads, CancelGoesBackAndReloadPosEndsOnMainWithNobodySignedIn) {
  openPage();
  // Signing in put the main page under it.
  const QString below = "MainPage";
  ASSERT_TRUE(bed.tap("terminal_autoLogout_box"));
  const std::string before = bed.shell().bed.storage->store().getString(LocalStorage::kPosTerminalSetting);
  ASSERT_TRUE(bed.tap("terminalCancel"));
  ASSERT_TRUE(bed.waitForPage(below));
  EXPECT_EQ(bed.shell().bed.storage->store().getString(LocalStorage::kPosTerminalSetting), before);

  ASSERT_TRUE(bed.shell().staff().staff());
  openPage(false, false);
  const std::size_t invalidations = bed.shell().bed.server.requestsTo("GET", "/api/data/invalidate").size();
  ASSERT_TRUE(bed.tap("terminalReloadPos"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.shell().staff().staff(); }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("GET", "/api/data/invalidate").size(), invalidations + 1);
  EXPECT_FALSE(bed.shell().context->dialogs().busyVisible());
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
