// What the table-side pages hold when they are made: the shell before its
// first route and touch, the start page's language label, the menu page
// before its preparation.

#include <gtest/gtest.h>

#include "ui/tablet/menu_page.h"
#include "ui/tablet/start_order_page.h"
#include "ui/tablet/tablet_idle.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_page_states_tests {
namespace {

using testing::TabletBed;

TEST(TabletPageStates, EveryPageStartsFromItsInitialState) {
  TabletBed t;
  // The shell: no route built and no idle timer before the first touch.
  tablet::TabletShell& shell = t.make();
  EXPECT_FALSE(shell.currentRoute().has_value());
  EXPECT_FALSE(shell.idle().timerRunning());
  shell.start();
  t.settle();
  EXPECT_TRUE(shell.currentRoute().has_value());
  EXPECT_FALSE(shell.idle().timerRunning());

  // The start page's list offers English first and shows it while fresh.
  tablet::StartOrderPageController start;
  start.open(shell);
  EXPECT_EQ(start.languageLabel(), "English");
  EXPECT_EQ(start.languages().value(0), "English");

  // The menu page: no category, the grid shown, the first card.
  tablet::MenuPageController menu;
  EXPECT_FALSE(menu.selectedCategory().has_value());
  menu.open(shell);
  EXPECT_FALSE(menu.selectedCategory().has_value());  // until its first frame
  EXPECT_TRUE(menu.loading());
  EXPECT_EQ(menu.panelPage(), 0);
  EXPECT_EQ(menu.cardIndex(), 0);
}

}  // namespace
}  // namespace kelth::tablet_page_states_tests
