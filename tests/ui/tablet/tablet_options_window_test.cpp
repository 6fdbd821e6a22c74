// The tablet options page in the real window against the sample store with
// a quantity group and a third size: the menu's add opens it, its variant
// and modifier steps are chosen by taps, the minimum's toast shows, Add to
// cart sends the line and the close icon deletes one; the screenshots of a
// variant step and a modifier step at the design size and at 1024x768, in
// English and Spanish.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include "records/settings/tablet_order_setting.h"
#include "services/holders/holders.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/menu_page.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_options_window_tests {
namespace {

using namespace std::chrono_literals;
using tablet::MenuPageController;
using tablet::OptionsPageController;
using tablet::TabletItemModel;
using testing::WindowTestBed;

struct TabletOptionsWindow : ::testing::Test {
  void SetUp() override {
    Json& d = bed.shell().bed.server.store().table("data");
    // Add-ons for the guest, several of one up to three; a third size.
    for (Json& g : d["modificationGroups"])
      if (g["id"] == 201) {
        g["isSelfOrder"] = true;
        g["type"] = "1";
        g["allowSameOption"] = true;
      }
    for (Json& g : d["variantGroups"])
      if (g["id"] == 301)
        g["variantList"].push_back({{"id", 313}, {"variantGroupID", 301}, {"orderIndex", 3},
                                    {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Family"}},
                                                              {{"languageID", 2}, {"fullName", "Familiar"}}})}});
    for (Json& m : d["menus"])
      for (Json& c : m["menuCategories"])
        for (Json& i : c["items"])
          if (i["menuItemId"] == 1003 && m["id"] == 11)
            i["prices"].push_back({{"menuItemId", 1003}, {"variantId", 313}, {"price", 1234.5}, {"isActived", true}});
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.tablet()->navigator(); }
  MenuPageController* menu() { return nav().top<MenuPageController>(); }
  OptionsPageController* options() {
    auto* holder = nav().top<tablet::TabletPageHolder>();
    return holder ? qobject_cast<OptionsPageController*>(holder->pageController()) : nullptr;
  }

  void toMenu() {
    Holders& holders = *bed.shell().context->holders();
    TabletOrderSetting s = holders.tabletOrderMode.value();
    s.mode = "selfOrder";
    holders.tabletOrderMode.set(s);
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("startButton"));
    ASSERT_TRUE(bed.tap("startButton"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.tap("stayTogoTile_to go"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("foodTile_0"));
  }
  int rowOf(const QString& name) {
    MenuPageController* page = menu();
    for (int row = 0; page && row < page->items()->count(); ++row)
      if (page->items()->data(page->items()->index(row), TabletItemModel::NameRole).toString() == name) return row;
    return -1;
  }
  // The item's tile through the categories, its single button, the page.
  void openOptionsOf(const QString& name) {
    int row = rowOf(name);
    for (int c = 1; row < 0 && bed.find("menuCategory_" + QString::number(c)); ++c) {
      ASSERT_TRUE(bed.tap("menuCategory_" + QString::number(c)));
      bed.advance(200ms);
      row = rowOf(name);
    }
    ASSERT_GE(row, 0) << name.toStdString();
    QQuickItem* tile = bed.find("foodTile_" + QString::number(row));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(bed.tap(WindowTestBed::below(tile, "addButton_0", true)));
    bed.advance(MenuPageController::kAddQuiet);
    ASSERT_TRUE(bed.waitFor([&] { return options() != nullptr && !bed.pageMoving(); }));
    bed.advance(OptionsPageController::kFillDelay);
    ASSERT_TRUE(bed.waitFor([&] { return options() && options()->ready(); }));
    ASSERT_TRUE(bed.waitFor("optionsRight"));
  }
  void tapAndWait(const QString& name, std::chrono::milliseconds quiet) {
    ASSERT_TRUE(bed.waitFor(name)) << name.toStdString();
    ASSERT_TRUE(bed.tap(name)) << name.toStdString();
    bed.advance(quiet);
    bed.settle(350);  // the step pages slide
  }
  std::string lineId() {
    const auto& selected = bed.shell().context->holders()->selectedOrderDetails.value();
    return selected.empty() || !selected[0] ? std::string() : selected[0]->id.value_or("");
  }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletOptionsWindow, ChoosingEveryStepAndAddingToTheCart) {
  toMenu();
  openOptionsOf("Beef Noodle Soup");
  ASSERT_EQ(options()->stepCount(), 3);
  EXPECT_TRUE(bed.find("optionsStepper_0") && bed.find("optionsStepper_2"));
  EXPECT_TRUE(bed.find("optionsClose"));
  EXPECT_EQ(bed.textsOf("optionsTotal"), "$12.95");

  // The third size: its price grouped, the total shifted by the difference.
  tapAndWait("variantTile_0_2", 0ms);
  EXPECT_EQ(bed.textsOf("optionsTotal"), "$1,234.50");

  // The spice level: one at least, so the toast first.
  tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
  ASSERT_EQ(options()->currentIndex(), 1);
  tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
  EXPECT_EQ(bed.shell().context->dialogs().toastText(), "Min item is 1");
  EXPECT_EQ(options()->currentIndex(), 1);
  tapAndWait("modifierTile_1_0", OptionsPageController::kTileQuiet);
  tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
  ASSERT_EQ(options()->currentIndex(), 2);

  // Two of the first add-on by its plus.
  QQuickItem* tile = bed.find("modifierTile_2_0");
  ASSERT_TRUE(tile);
  const auto count = [&] { return WindowTestBed::texts(WindowTestBed::below(bed.find("modifierTile_2_0"), "optionCount", true)); };
  // The tap is handled once the window takes its events: the quiet time goes by
  // on the test's clock until its change shows.
  const auto plusUntil = [&](const char* shown) {
    if (!bed.tap(WindowTestBed::below(bed.find("modifierTile_2_0"), "optionPlus", true))) return false;
    for (int i = 0; i < 50 && count() != QStringList{shown}; ++i) bed.advance(OptionsPageController::kTileQuiet);
    return count() == QStringList{shown};
  };
  ASSERT_TRUE(plusUntil("1"));
  // Past the double-click time: a second press at once is the window's double click.
  bed.settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  ASSERT_TRUE(plusUntil("2"));
  EXPECT_TRUE(bed.textsOf("optionsSubtotalRow").contains("$1,234.50"));

  const std::string id = lineId();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(bed.textsOf("optionsRight"), bed.shell().context->i18n().text("kiosk.sugar.addToCart"));
  tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().bed.server.requestsTo("PUT", "/v2/details/" + id).size() == 1; }));
  const Json body = bed.shell().bed.server.requestsTo("PUT", "/v2/details/" + id)[0].json();
  EXPECT_EQ(body["variantId"], 313);
  EXPECT_EQ(body["modifierList"].size(), 2u);
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletOptionsWindow, TheCloseIconDeletesTheNewLine) {
  toMenu();
  openOptionsOf("Hot Pot Set");
  ASSERT_EQ(options()->stepCount(), 2);
  ASSERT_TRUE(bed.tap("optionsClose"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().bed.server.requestsTo("DELETE", "/api/details").size() == 1; }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("DELETE", "/api/details")[0].json()["deleteReason"], "Not a right one");
}

TEST_F(TabletOptionsWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      toMenu();
      openOptionsOf("Beef Noodle Soup");
      tapAndWait("variantTile_0_1", 0ms);
      bed.settle(300);
      bed.shoot("tablet_OptionsPageVariants_" + tag);
      tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
      tapAndWait("modifierTile_1_0", OptionsPageController::kTileQuiet);
      tapAndWait("optionsRight", OptionsPageController::kFooterQuiet);
      ASSERT_TRUE(bed.tap(WindowTestBed::below(bed.find("modifierTile_2_1"), "optionPlus", true)));
      bed.advance(OptionsPageController::kTileQuiet);
      ASSERT_TRUE(bed.tap(WindowTestBed::below(bed.find("modifierTile_2_0"), "optionPlus", true)));
      bed.advance(OptionsPageController::kTileQuiet);
      bed.settle(300);
      bed.shoot("tablet_OptionsPageModifiers_" + tag);
      ASSERT_TRUE(bed.tap("optionsClose"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_options_window_tests
