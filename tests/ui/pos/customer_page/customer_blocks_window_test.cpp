// The membership and house-account blocks in the real window against the
// cloud stand-in's sample customers: the member rows, the member-card dialog
// typed and confirmed on the window's layer, the credit-limit popup after the
// gate, enrolment and opening an account through the window's question, and
// the reload road that leaves for the membership card order.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "standin/cloud_standin.h"
#include "standin/map_standin.h"
#include "tests/ui/pos/customer_page/customer_page_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class CustomerBlocksWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both servers must listen before their base addresses are copied into the dependencies below.
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a dead
    // server.
    ASSERT_NE(cloud.listen(), 0);
    ASSERT_NE(maps.listen(), 0);
    cloud.seedSample();
    // Bo comes on top of the sample customers and starts without a membership or a house account,
    // which the enrolment test needs.
    cloud.addCustomer(testing::panelCustomer("c-2", "Bo", "6175550199"));
    // The manager holds the reload and house-account rights here.
    Json& type = bed.shell().bed.server.store().table("data")["staffs"][0]["permissionsList"][0]["staffType"];
    // The rights are written into the store's staff record before the window opens and staff sign
    // in, so the session starts with them.
    for (const char* right : {"rewardReload", "createHouseAccount", "editHouseAccountCreditLimit",
                              "editHouseAccountBillingDate", "editHouseAccountNumber"})
      type[right] = true;
    bed.shell().bed.storage->setCompanyId("c-1001");
    auto& d = bed.shell().deps;
    d.backOfficeHost = cloud.baseUrl().toStdString();
    d.map.webService = maps.baseUrl().toStdString();
    d.map.site = maps.baseUrl().toStdString();
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
  }
  // The tile of the customer with this first name, tapped.
  void pick(const QString& name) {
    // Only tiles 0 to 7 are looked at, and an absent one is passed over. The name matches as part
    // of the tile's text, so it must not occur in an earlier tile. A failed assertion here leaves
    // only this helper; the calling test goes on.
    for (int i = 0; i < 8; ++i) {
      const QString tile = QString("customerPageTile_%1").arg(i);
      if (bed.find(tile) && bed.textsOf(tile).contains(name)) {
        ASSERT_TRUE(bed.tap(tile));
        return;
      }
    }
    FAIL() << "no tile of " << name.toStdString();
  }
  // The item is looked up again on each poll, because it may be created late or exist before it
  // becomes visible.
  bool shown(const QString& name) {
    return bed.waitFor([&] {
      QQuickItem* item = bed.find(name);
      return item && item->isVisible();
    });
  }

  // This takes a single look without waiting, and a missing item counts as hidden. Call it after a
  // shown() has proved that the page caught up, or it passes too early.
  bool hidden(const QString& name) {
    QQuickItem* item = bed.find(name);
    return !item || !item->isVisible();
  }

  standin::CloudStandin cloud;
  standin::MapStandin maps;
  WindowTestBed bed;
};

TEST_F(CustomerBlocksWindow, MemberRowsCardDialogCreditLimitAndTheReloadRoad) {
  ASSERT_TRUE(bed.shell().nav().push("/customer"));
  ASSERT_TRUE(bed.waitForPage("CustomerPage"));
  bed.advance(0ms);
  // Tiles count from 0, so this waits for at least two customers in the list.
  ASSERT_TRUE(bed.waitFor("customerPageTile_1"));
  pick("Dana");
  ASSERT_TRUE(shown("membershipReloadRedeem"));
  ASSERT_TRUE(shown("houseAccountCreditLimit"));
  const QString member = bed.textsOf("CustomerPageCustomerMembership");
  for (const char* text : {"Silver", "$15.00", "120", "****7777"}) EXPECT_TRUE(member.contains(text)) << text << member.toStdString();
  const QString account = bed.textsOf("CustomerPageHouseAccount");
  for (const char* text : {"$42.50", "$500.00", "HA-0001"}) EXPECT_TRUE(account.contains(text)) << text << account.toStdString();
  ASSERT_NE(bed.find("houseAccountBillingDate"), nullptr);
  EXPECT_EQ(bed.find("houseAccountBillingDate")->property("displayText").toString(), "5th");
  // A customer who is already a member gets the reload button in place of the enrolment switch.
  EXPECT_TRUE(hidden("membershipSwitch"));
  bed.shoot("CustomerBlocks_member");

  // The member-card dialog on the window's layer: typed, confirmed, on the form.
  ASSERT_TRUE(bed.tap("membershipCard"));
  bed.advance(200ms);
  ASSERT_TRUE(bed.waitFor("CustomerPageUpdateMemberCard"));
  ASSERT_TRUE(bed.typeInto(bed.find("updateMemberCardInput"), "7000123455"));
  bed.shoot("CustomerBlocks_memberCardDialog");
  ASSERT_TRUE(bed.tap("updateMemberCardConfirm"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitGone("CustomerPageUpdateMemberCard"));
  // The row masks all but the last four digits, so 7000123455 reads ****3455.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("membershipCard").contains("****3455"); }));

  // The credit limit after the gate (the manager passes at once).
  ASSERT_TRUE(bed.tap("houseAccountCreditLimit"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  // The popup opens with the old limit, so it is emptied first. The keys then fill from the cents
  // up: 25000 is read as $250.00.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(bed.tap("numberKey_backspace"));
  for (QChar digit : QString("25000")) ASSERT_TRUE(bed.tap(QString("numberKey_") + digit));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("houseAccountCreditLimit").contains("$250.00"); }));

  // Reload: the leave-page question; "Yes" saves the edits, then the page.
  ASSERT_TRUE(bed.tap("membershipReloadRedeem"));
  bed.advance(200ms);
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  EXPECT_TRUE(bed.textsOf("confirmAlertText").contains("Save the changes"));
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  // The alert is awaited before the cloud is read, since the save has been answered once it
  // appears.
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  // Both edits are read back from the cloud and not from the page, which proves that they were
  // stored before the page is left.
  EXPECT_EQ(cloud.customer("cu-sample-1").value()["vipCardID"], "7000123455");
  EXPECT_EQ(cloud.customer("cu-sample-1").value()["creditLimit"], 250.0);
  ASSERT_TRUE(bed.tap("alertOk"));
  // The page changes only after the alert is closed, so the route is polled and not read once.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/card-order-membership"; }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(CustomerBlocksWindow, EnrolAndOpenAnAccountThroughTheWindowsQuestion) {
  ASSERT_TRUE(bed.shell().nav().push("/customer"));
  ASSERT_TRUE(bed.waitForPage("CustomerPage"));
  bed.advance(0ms);
  ASSERT_TRUE(bed.waitFor("customerPageTile_1"));
  pick("Bo");
  ASSERT_TRUE(shown("membershipSwitch"));
  ASSERT_TRUE(shown("houseAccountSwitch"));
  // This check relies on the two waits above: by then Bo's form is on screen, so a missing reload
  // button is a real result.
  EXPECT_TRUE(hidden("membershipReloadRedeem"));
  bed.shoot("CustomerBlocks_noMember");

  ASSERT_TRUE(bed.tap("membershipSwitch"));
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  ASSERT_TRUE(shown("membershipReloadRedeem"));
  // The blocks switched over on the page, and the cloud must hold the matching reward record too.
  EXPECT_TRUE(cloud.rewardCustomer("c-2").has_value());

  ASSERT_TRUE(bed.tap("houseAccountSwitch"));
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  // The text tells this question from the enrolment one, which used the same alert a moment ago.
  EXPECT_TRUE(bed.textsOf("confirmAlertText").contains("house account"));
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  ASSERT_TRUE(shown("houseAccountCreditLimit"));
  EXPECT_TRUE(hidden("houseAccountSwitch"));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
