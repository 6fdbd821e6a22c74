// The kiosk's option steps, combo step and combo item option page in the
// real window against the stand-in's sample store (its noodle soup offered
// by size, its spice level with quantities, its combo's soup by size): a
// guest steps through, is refused and told, finishes, backs out, and picks
// combo choices with their options; the failure dialog is answered through
// its layer. And the screenshots of the four screens.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "standin/standin_reply.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_option_window_tests {
namespace {

using standin::StandinReply;
using testing::WindowTestBed;

// Each test gets its own window, server and order, because gtest builds a new fixture per test.
// SetUp leaves the guest on the menu with an order open. The helpers look items up by object name
// at the moment of the call, so a test waits for a state before it reads one.
struct KioskOptionWindow : ::testing::Test {
  void SetUp() override {
    // This is a reference into the server's own table, and the loops below also take references,
    // so the edits change what the server holds. They must come before loadStore, which would
    // otherwise load the store without them.
    Json& data = bed.shell().bed.server.store().table("data");
    // Only the placement of item 1003 under menu 11 is marked; the same item placed in another
    // menu keeps its single price.
    for (Json& menu : data["menus"])
      for (Json& category : menu["menuCategories"])
        for (Json& placed : category["items"])
          if (menu["id"] == 11 && placed["menuItemId"] == 1003) placed["multiPrice"] = true;
    for (Json& group : data["modificationGroups"])
      if (group["id"] == 202) group["allowSameOption"] = true;
    // The combo's first choice gets two sizes. Their order matters to the tests: index 0 is the
    // small bowl and index 1 the large one, which is why kioskComboGroup0Tile_1 is expected to
    // read "Large bowl".
    for (Json& item : data["menuItems"])
      if (item["id"] == 1007)
        item["comboSections"][0]["items"][0]["prices"] =
            Json::array({{{"variantId", 311}, {"variantName", "Small bowl"}, {"price", 0.0}, {"enabled", true}},
                         {{"variantId", 312}, {"variantName", "Large bowl"}, {"price", 2.0}, {"enabled", true}}});
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
    CreateOrderRequest r;
    r.orderType = "to go";
    testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(bed.kiosk()->navigator().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }
  // The menu's item of that category, customised.
  bool openItem(int category, int item) {
    // The && chain stops at the first tap that fails, so the item is tapped only after its
    // category. openItem(1, 0) taps kioskCategory_1, then kioskItem_0, then waits for the options
    // page.
    return bed.tap(QString("kioskCategory_%1").arg(category)) && bed.tap(QString("kioskItem_%1").arg(item)) &&
           bed.waitForPage("ModificationsPage");
  }
  // A missing item gives an empty string, so a comparison with an expected title fails in the test
  // instead of dereferencing null.
  QString text(const QString& name) {
    const QQuickItem* item = bed.find(name);
    return item ? item->property("text").toString() : QString();
  }
  // The title alone is not enough, as it can be found while the pages still slide. Both conditions
  // are checked in the same poll, so a true result means the step is there and at rest.
  bool onStep(int step) {
    return bed.waitFor([&] { return bed.find(QString("kioskStep%1Title").arg(step)) && !moving(); });
  }
  // Without a kioskOptionPages item this is false, and onStep then rests on the title alone.
  bool moving() {
    const QQuickItem* pages = bed.find("kioskOptionPages");
    return pages && pages->property("moving").toBool();
  }
  QString toast() { return bed.shell().context->dialogs().toastText(); }
  std::size_t requests(const char* method, const char* path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }
  // False means either not chosen or not there at all; a caller that must tell the two apart also
  // needs find.
  bool chosen(const QString& name) {
    const QQuickItem* item = bed.find(name);
    return item && item->property("chosen").toBool();
  }

  WindowTestBed bed{WindowTestBed::Front::Kiosk};
};

TEST_F(KioskOptionWindow, AGuestStepsThroughSizeAndSpiceAndAddsToCart) {
  ASSERT_TRUE(openItem(1, 0));  // Beef Noodle Soup
  ASSERT_TRUE(onStep(0));
  EXPECT_EQ(text("kioskStep0Title"), "Select Size");
  EXPECT_EQ(text("kioskStep0Marker"), "Required");
  EXPECT_EQ(text("kioskOptionNextLabel"), "Next");
  ASSERT_TRUE(bed.waitFor([&] { return chosen("kioskStep0Tile_0"); }));  // the default price's size

  ASSERT_TRUE(bed.tap("kioskStep0Tile_1"));
  ASSERT_TRUE(onStep(1));
  // Step 0's tile may already be gone once step 1 shows, so the choice is checked only if the tile
  // can still be found.
  ASSERT_TRUE(bed.waitFor([&] { return chosen("kioskStep0Tile_1") || !bed.find("kioskStep0Tile_1"); }));
  EXPECT_EQ(text("kioskStep1Title"), "Select 1-1 Spice Level");
  EXPECT_EQ(text("kioskOptionNextLabel"), "Add to Cart");
  EXPECT_FALSE(bed.find("kioskStep1Badge_0"));

  // Nothing is chosen in the spice step yet, so its minimum of 1 holds the guest here with a
  // toast.
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(bed.waitFor([&] { return toast() == "Please select at least 1"; }));
  EXPECT_EQ(bed.route(), "/modifications");

  ASSERT_TRUE(bed.tap("kioskStep1Plus_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskStep1Badge_0"); }));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("kioskStep1Badge_0")).contains("x1"));
  EXPECT_TRUE(bed.find("kioskStep1Minus_0")->property("active").toBool());

  // Back one step and on again by next.
  ASSERT_TRUE(bed.tap("kioskOptionBack"));
  // Back on the second step returns to the first and keeps the item, unlike Back on the first
  // step, which leaves the page.
  ASSERT_TRUE(onStep(0));
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(onStep(1));

  // A reason from the server shows in the failure dialog, and the guest stays.
  bed.shell().bed.server.replyWith("GET", "/api/order/is-valid", StandinReply::json({{"reason", "Kitchen closed"}}));
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).contains("Kitchen closed"));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_EQ(bed.route(), "/modifications");

  // Dropping the scripted reply lets the next check through, but the recorded requests stay and
  // are counted below.
  bed.shell().bed.server.clearScripts();
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  // One check was refused with the reason and one passed, which makes two. The earlier Next with
  // no spice chosen was stopped before any request was sent.
  EXPECT_EQ(requests("GET", "/api/order/is-valid"), 2u);
  EXPECT_EQ(requests("DELETE", "/api/details"), 0u);
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(KioskOptionWindow, BackOnTheFirstStepTakesTheNewItemAway) {
  ASSERT_TRUE(openItem(1, 0));
  ASSERT_TRUE(onStep(0));
  ASSERT_TRUE(bed.tap("kioskOptionBack"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  // The delete is waited for separately, since the menu page can show before the request reaches
  // the server.
  ASSERT_TRUE(bed.waitFor([&] { return requests("DELETE", "/api/details") == 1; }));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(KioskOptionWindow, ComboChoicesWithTheirOptionPage) {
  ASSERT_TRUE(openItem(3, 0));  // Lunch Combo
  ASSERT_TRUE(bed.waitFor("kioskCombo0Title"));
  EXPECT_EQ(text("kioskCombo0Title"), "Main (Select 1)");
  EXPECT_EQ(text("kioskCombo1Title"), "Drink (Select up to 1)");
  EXPECT_EQ(text("kioskCombo1Marker"), "Optional");

  // Next before the main is chosen: the section's minimum.
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(bed.waitFor([&] { return toast() == "Please choose at least 1 for Main"; }));

  // A tile tap backed out of takes its choice away again (before the main is
  // chosen: a full group takes no other).
  ASSERT_TRUE(bed.tap("kioskCombo0Tile_1"));
  ASSERT_TRUE(bed.waitForPage("ComboItemOptionPage"));
  ASSERT_TRUE(bed.tap("kioskComboOptionCancel"));
  ASSERT_TRUE(bed.waitForPage("ModificationsPage"));
  ASSERT_TRUE(bed.waitFor([&] { return requests("DELETE", "/api/combodetail") == 1; }));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.find("kioskCombo0Badge_1"); }));

  // The soup has sizes and groups: its page opens after the add.
  ASSERT_TRUE(bed.tap("kioskCombo0Tile_0"));
  ASSERT_TRUE(bed.waitForPage("ComboItemOptionPage"));
  // The trailing space is part of the title being compared.
  EXPECT_EQ(text("kioskComboGroup0Title"), "Select Size ");
  EXPECT_TRUE(WindowTestBed::texts(bed.find("kioskComboGroup0Tile_1")).contains("Large bowl"));
  ASSERT_TRUE(bed.tap("kioskComboGroup0Tile_1"));
  ASSERT_TRUE(bed.waitFor([&] { return chosen("kioskComboGroup0Tile_1"); }));
  // The soup's groups by orderIndex; add-ons, not marked for self order, too.
  EXPECT_EQ(text("kioskComboGroup1Title"), "Select 1-1 Spice Level");
  EXPECT_EQ(text("kioskComboGroup2Title"), "Select Add-ons");
  // The size is chosen but no spice, so confirm is refused and the toast names the group that
  // falls short.
  ASSERT_TRUE(bed.tap("kioskComboOptionConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return toast() == "Please choose at least 1 for Spice Level"; }));
  ASSERT_TRUE(bed.tap("kioskComboGroup1Plus_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskComboGroup1Badge_0"); }));
  ASSERT_TRUE(bed.tap("kioskComboOptionConfirm"));
  ASSERT_TRUE(bed.waitForPage("ModificationsPage"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskCombo0Badge_0"); }));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("kioskCombo0Badge_0")).contains("x1"));

  // A drink without options is added in place.
  ASSERT_TRUE(bed.tap("kioskCombo1Plus_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskCombo1Badge_0"); }));
  EXPECT_EQ(bed.route(), "/modifications");
  // The badge can show before the minus button becomes active, so the tap waits for the button
  // itself.
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskCombo1Minus_0")->property("active").toBool(); }));
  ASSERT_TRUE(bed.tap("kioskCombo1Minus_0"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.find("kioskCombo1Badge_0"); }));

  // The main has its one choice and the drink is back to none, which its optional section allows,
  // so Next finishes the combo.
  ASSERT_TRUE(bed.tap("kioskOptionNext"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

// Two languages by two sizes by four screens gives sixteen pictures, tagged like en_US_1024x768.
// Texts differ by language, so the steps here rely on object names and pages only.
TEST_F(KioskOptionWindow, Screenshots) {
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      // The language is set in two places, the texts through i18n and the code in the holders, and
      // both must change together.
      bed.shell().context->holders()->languageCode.setLanguageCode(QString(language) == "en_US" ? 1 : 2);
      bed.window().resize(size);
      // Each round after the first starts from the options page where the last one ended, so the
      // stack is reset to the menu.
      bed.kiosk()->navigator().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
      ASSERT_TRUE(openItem(1, 0));
      ASSERT_TRUE(onStep(0));
      bed.settle(200);
      bed.shoot("kiosk_OptionVariantStep_" + tag);
      ASSERT_TRUE(bed.tap("kioskStep0Tile_1"));
      ASSERT_TRUE(onStep(1));
      ASSERT_TRUE(bed.tap("kioskStep1Plus_0"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskStep1Badge_0"); }));
      bed.settle(200);
      bed.shoot("kiosk_OptionQuantityStep_" + tag);

      bed.kiosk()->navigator().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
      ASSERT_TRUE(openItem(3, 0));
      ASSERT_TRUE(bed.waitFor("kioskCombo0Title"));
      // The drink is taken first because it is added in place, so the picture shows the combo step
      // with a badge.
      ASSERT_TRUE(bed.tap("kioskCombo1Plus_1"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskCombo1Badge_1"); }));
      bed.settle(200);
      bed.shoot("kiosk_OptionComboStep_" + tag);
      ASSERT_TRUE(bed.tap("kioskCombo0Tile_0"));
      ASSERT_TRUE(bed.waitForPage("ComboItemOptionPage"));
      ASSERT_TRUE(bed.tap("kioskComboGroup0Tile_0"));
      ASSERT_TRUE(bed.waitFor([&] { return chosen("kioskComboGroup0Tile_0"); }));
      bed.settle(200);
      bed.shoot("kiosk_ComboItemOptionPage_" + tag);
      ASSERT_TRUE(bed.tap("kioskComboOptionCancel"));
      ASSERT_TRUE(bed.waitForPage("ModificationsPage"));
    }
  }
}

}  // namespace
}  // namespace kelth::kiosk_option_window_tests
