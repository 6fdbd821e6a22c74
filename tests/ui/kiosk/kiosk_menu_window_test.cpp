// The kiosk menu in the real window against the stand-in's sample store:
// a guest picks a category, adds items, customises one, removes it, looks
// at the order and cancels it, with the confirmation answered through its
// layer; and the screenshots of the menu and the customisation page.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_menu_window_tests {
namespace {

using testing::WindowTestBed;

struct KioskMenuWindow : ::testing::Test {
  void SetUp() override {
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
    CreateOrderRequest r;
    r.orderType = "to go";
    // The order's id is kept because the cancel test compares it with the order_id of the void
    // request.
    orderId = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r))->id;
    // The start screen is not built yet: the menu is pushed as its road does.
    ASSERT_TRUE(bed.kiosk()->navigator().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }
  // A missing item gives an empty string, so a comparison fails with a readable message instead of
  // reading through a null pointer.
  QString text(const char* name) {
    const QQuickItem* item = bed.find(name);
    return item ? item->property("text").toString() : QString();
  }
  // Looks for the count among the texts under the item badge that find returns.
  bool badgeShows(const QString& count) {
    return WindowTestBed::texts(bed.find("kioskItemBadge")).contains(count);
  }
  // Counts over the server's whole log of this test, so "== 1" means once since the start, not
  // once since the last tap.
  std::size_t requests(const char* method, const char* path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }

  WindowTestBed bed{WindowTestBed::Front::Kiosk};
  std::string orderId;
};

// One guest's path from end to end: a plain item goes straight into the cart, a noodle dish goes
// through the customisation page and is taken out again.
TEST_F(KioskMenuWindow, AGuestAddsCustomisesAndRemovesAnItem) {
  EXPECT_EQ(text("kioskMenuHeading"), "Appetizers");
  EXPECT_TRUE(WindowTestBed::texts(bed.find("CategoryListView")).contains("Specials"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("FooterView")).contains("Your cart is empty"));
  EXPECT_FALSE(bed.find("kioskItemBadge"));

  // A plain item: one line, the badge and the footer follow, the guest stays.
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  // The badge does not exist until something is in the cart, so its presence is checked before its
  // texts are read.
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge") && badgeShows("1"); }));
  EXPECT_EQ(bed.route(), "/menu");
  EXPECT_TRUE(WindowTestBed::texts(bed.find("FooterView")).contains("1 item(s) in cart"));
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  ASSERT_TRUE(bed.waitFor([&] { return badgeShows("2"); }));

  // Noodles: a self-order topping group opens the customisation page.
  ASSERT_TRUE(bed.tap("kioskCategory_1"));
  // The item tiles are named by position, so kioskItem_0 also exists in the category shown before.
  // Without this wait the next tap could add another appetizer instead of opening the noodles.
  ASSERT_TRUE(bed.waitFor([&] { return text("kioskMenuHeading") == "Noodles"; }));
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  ASSERT_TRUE(bed.waitForPage("ModificationsPage"));
  EXPECT_EQ(text("kioskDescName"), "Beef Noodle Soup");
  // The default price's variant is set on the new line.
  ASSERT_TRUE(bed.waitFor([&] { return requests("POST", "/api/details/variant") == 1; }));
  // Minus is inactive at a quantity of 1 and becomes active once plus has made it 2.
  EXPECT_FALSE(bed.find("kioskQtyMinus")->property("active").toBool());
  ASSERT_TRUE(bed.tap("kioskQtyPlus"));
  ASSERT_TRUE(bed.waitFor([&] { return text("kioskQty") == "2"; }));
  EXPECT_TRUE(bed.find("kioskQtyMinus")->property("active").toBool());

  // Remove: "no" keeps the page, "yes" closes it at once.
  ASSERT_TRUE(bed.tap("kioskDescRemove"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("KioskConfirmDialog")).contains("Do you want to remove this item?"));
  ASSERT_TRUE(bed.tap("kioskConfirmNo"));
  ASSERT_TRUE(bed.waitGone("KioskConfirmDialog"));
  EXPECT_EQ(bed.route(), "/modifications");
  ASSERT_TRUE(bed.tap("kioskDescRemove"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmYes"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  // The page closes without waiting for the server, so the DELETE is awaited separately after the
  // menu is back.
  ASSERT_TRUE(bed.waitFor([&] { return requests("DELETE", "/api/details") == 1; }));
  // Checked last, so that it covers the warnings of the whole path.
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(KioskMenuWindow, TheFooterViewsAndCancelsTheOrder) {
  // The tap is expected to succeed even on the disabled button, so it proves nothing by itself.
  // The settling time lets a wrong page change show before the route is read.
  ASSERT_TRUE(bed.tap("kioskFooterViewOrder"));  // disabled: empty cart
  bed.settle();
  EXPECT_EQ(bed.route(), "/menu");
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  // The badge shows that the cart is filled; pressing the button earlier would meet it still
  // disabled.
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge"); }));
  ASSERT_TRUE(bed.tap("kioskFooterViewOrder"));
  // Both the route and the end of the page movement are awaited, so that back() does not fall into
  // a running transition.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/vieworder" && !bed.pageMoving(); }));
  bed.kiosk()->navigator().back();
  ASSERT_TRUE(bed.waitForPage("MenuPage"));

  // The text language and the language code are moved away from English first, so that the checks
  // at the end show that cancelling resets both.
  bed.shell().context->i18n().load("zh-Hant");
  bed.shell().context->holders()->languageCode.setLanguageCode(2);
  ASSERT_TRUE(bed.tap("kioskFooterCancel"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmNo"));
  ASSERT_TRUE(bed.waitGone("KioskConfirmDialog"));
  EXPECT_EQ(requests("POST", "/api/order/void"), 0u);
  ASSERT_TRUE(bed.tap("kioskFooterCancel"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmYes"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
  EXPECT_FALSE(bed.find("KioskConfirmDialog"));
  // The size is asserted before voids[0] is read, because an empty result has no first element.
  const auto voids = bed.shell().bed.server.requestsTo("POST", "/api/order/void");
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0].queryValue("order_id"), orderId);
  EXPECT_EQ(bed.shell().context->i18n().language(), "en_US");
  EXPECT_EQ(bed.shell().context->holders()->languageCode.value(), 1);
  // A depth of 1 means the start page replaced the stack, so the guest cannot go back into the
  // cancelled order.
  EXPECT_EQ(bed.kiosk()->navigator().depth(), 1);
}

TEST_F(KioskMenuWindow, Screenshots) {
  // Two different items put badges on two tiles, and the wait for both keeps a half-updated menu
  // out of the pictures.
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge"); }));
  ASSERT_TRUE(bed.tap("kioskItem_1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("kioskItemBadge").size() == 2; }));
  // Two languages by two sizes make four rounds with three pictures each, twelve in all.
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      // The tag keeps the rounds' pictures apart, for example en_US_1024x768.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.shell().context->holders()->languageCode.setLanguageCode(QString(language) == "en_US" ? 1 : 2);
      bed.window().resize(size);
      // Each round begins on a new menu page as the whole stack, so no page from the previous
      // round lies beneath it.
      bed.kiosk()->navigator().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
      bed.settle(200);
      bed.shoot("kiosk_MenuPage_" + tag);
      ASSERT_TRUE(bed.tap("kioskCategory_1"));
      ASSERT_TRUE(bed.tap("kioskItem_0"));
      ASSERT_TRUE(bed.waitForPage("ModificationsPage"));
      bed.settle(200);
      bed.shoot("kiosk_ModificationsPage_" + tag);
      ASSERT_TRUE(bed.tap("kioskDescRemove"));
      ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
      bed.settle(100);
      bed.shoot("kiosk_RemoveItemConfirm_" + tag);
      // Removing the noodles again leaves the two items added before the loop, so each round
      // starts from the same cart.
      ASSERT_TRUE(bed.tap("kioskConfirmYes"));
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
    }
  }
}

}  // namespace
}  // namespace kelth::kiosk_menu_window_tests
