// The tablet menu page in the real window against the sample store: from the
// start page through stay-or-to-go to the menu, a category tapped, an item
// added by its tile's button (its badge then shows), the cards opened from a
// picture and closed again; the screenshots of the grid and the cards at the
// design size and at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "records/settings/tablet_order_setting.h"
#include "services/holders/holders.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/menu_page.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_menu_window_tests {
namespace {

using namespace std::chrono_literals;
using tablet::MenuPageController;
using tablet::TabletItemModel;
using testing::WindowTestBed;

// The first item under `root` (itself included) of that objectName.
QQuickItem* menuItemBelow(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name && root->isVisible()) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = menuItemBelow(child, name)) return found;
  return nullptr;
}

struct TabletMenuWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  MenuPageController* menu() { return nav().top<MenuPageController>(); }

  // The guest's road to the menu: start, to go, the menu with its tiles.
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
  // The first tile whose item adds without options (a single button, no choices).
  int plainTile() {
    MenuPageController* page = menu();
    for (int row = 0; page && row < page->items()->count(); ++row) {
      const tablet::TabletMenuEntry* e = page->items()->at(row);
      const QVariantList buttons = page->items()->data(page->items()->index(row), TabletItemModel::ButtonsRole).toList();
      if (buttons.size() == 1 && buttons[0].toMap().value("variantId").toLongLong() < 0 && e->item &&
          e->item->modifierGroups.empty() && e->item->variantGroups.empty() && e->placed->prices.empty())
        return row;
    }
    return -1;
  }
  std::size_t adds() { return bed.shell().bed.server.requestsTo("POST", "/v2/details").size(); }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletMenuWindow, ACategoryTapATileAddAndTheCards) {
  toMenu();
  ASSERT_TRUE(menu());
  EXPECT_TRUE(bed.find("menuSpinner") == nullptr);
  ASSERT_TRUE(bed.find("menuCategory_1"));
  ASSERT_TRUE(bed.tap("menuCategory_1"));
  ASSERT_TRUE(bed.waitFor([&] { return menu()->items()->count() > 0; }));
  bed.settle(200);

  // Back on the first category, whose plain item the tile's button adds.
  ASSERT_TRUE(bed.tap("menuCategory_1"));
  bed.settle(100);
  int row = plainTile();
  for (int c = 2; row < 0 && bed.find("menuCategory_" + QString::number(c)); ++c) {
    ASSERT_TRUE(bed.tap("menuCategory_" + QString::number(c)));
    bed.settle(200);
    row = plainTile();
  }
  ASSERT_GE(row, 0);
  QQuickItem* tile = bed.find("foodTile_" + QString::number(row));
  ASSERT_TRUE(tile);
  ASSERT_TRUE(bed.tap(menuItemBelow(tile, "addButton_0")));
  bed.advance(MenuPageController::kAddQuiet);
  ASSERT_TRUE(bed.waitFor([&] { return adds() == 1 && !menu()->adding(); }));
  ASSERT_TRUE(bed.waitFor([&] { return menuItemBelow(bed.find("foodTile_" + QString::number(row)), "tileBadge") != nullptr; }));
  EXPECT_EQ(WindowTestBed::texts(menuItemBelow(bed.find("foodTile_" + QString::number(row)), "tileBadge")), QStringList{"1"});

  // The picture opens the cards at that item; the close control goes back.
  ASSERT_TRUE(bed.tap(menuItemBelow(bed.find("foodTile_" + QString::number(row)), "tilePicture")));
  ASSERT_TRUE(bed.waitFor("detailCard_" + QString::number(row)));
  EXPECT_EQ(menu()->panelPage(), 1);
  bed.settle(700);
  EXPECT_TRUE(bed.find("detailBadge"));
  ASSERT_TRUE(bed.tap("detailClose"));
  ASSERT_TRUE(bed.waitGone("Details"));
  EXPECT_EQ(menu()->panelPage(), 0);
}

TEST_F(TabletMenuWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      toMenu();
      bed.settle(300);
      bed.shoot("tablet_MenuPage_" + tag);
      ASSERT_TRUE(bed.tap(menuItemBelow(bed.find("foodTile_0"), "tilePicture")));
      ASSERT_TRUE(bed.waitFor("detailCard_0"));
      bed.settle(700);
      bed.shoot("tablet_MenuPageDetails_" + tag);
      ASSERT_TRUE(bed.tap("detailClose"));
      ASSERT_TRUE(bed.waitGone("Details"));
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_menu_window_tests
