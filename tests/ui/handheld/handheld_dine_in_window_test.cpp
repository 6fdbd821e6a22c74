// The handheld's table map in the real window: Main.qml in the stored mode
// "handpos" against the stand-in's sample floor plan. The dine-in tile opens
// the map; a table with one order opens the preview, a shared table the
// sheet (an order tile, the clear question answered No, a tap beside it), a
// free table the guest-count sheet typed by taps; the back arrow goes to the
// main menu. Screenshots at the design size and at 1024x768, in English and
// Traditional Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/date_time.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/taking_order_page.h"
#include "standin/sample_order_lists.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_dine_in_window_tests {
namespace {

using testing::WindowTestBed;

struct HandheldDineInWindow : ::testing::Test {
  void SetUp() override {
    // The orders the parties hold, as the server keeps them: the preview reads its order.
    standin::seedOrderLists(bed.shell().bed.server.store(), DateTime::nowLocal());
    Json& parties = bed.shell().bed.server.store().table("parties");
    parties = Json::array();
    const auto order = [](const char* id, const char* number, const char* status, double due) {
      return Json{{"seatTime", "2026-12-15T18:05:00.000Z"}, {"orderNum", number}, {"staffName", "Mia"},
                  {"partySize", 2}, {"amountDue", due}, {"orderStatus", status}, {"orderID", id}};
    };
    const auto party = [](const char* id, const char* table, Json orders) {
      return Json{{"id", id}, {"name", table}, {"partySize", 2}, {"tables", Json::array({table})},
                  {"tableType", "dinein"}, {"orders", std::move(orders)}};
    };
    parties.push_back(party("p-1", "T1", Json::array({order("ol-101", "A101 Dine In", "seated", 42.5)})));
    parties.push_back(party("p-2", "T4", Json::array({order("ol-102", "A102 Dine In", "sent", 88.0),
                                                      order("ol-103", "A103 Dine In", "paid", 0.0)})));
    parties.push_back(party("p-6a", "T6", Json::array({order("ol-104", "A601 Dine In", "check", 19.0)})));
    parties.push_back(party("p-6b", "T6", Json::array({order("ol-105", "A602 Dine In", "seated", 7.25)})));
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.handheld()->navigator(); }

  static bool inside(const QQuickItem* item, const QQuickItem* root) {
    for (const QQuickItem* p = item; p; p = p->parentItem())
      if (p == root) return true;
    return false;
  }
  bool tapKey(const char* pad, const QString& label) {
    const QQuickItem* root = bed.find(pad);
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && inside(text, root)) return bed.tap(text);
    return false;
  }
  void signIn(const char* pin) {
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(tapKey("PasscodeWidget", QString(QChar(*c))));
    const QQuickItem* root = bed.find("PasscodeWidget");
    for (QQuickItem* enter : bed.findAll("passcodeEnter"))
      if (inside(enter, root)) ASSERT_TRUE(bed.tap(enter));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
  // The map on its own, its first section's tiles drawn.
  void onMap() {
    if (bed.route() != "/dine-in") {
      ASSERT_TRUE(nav().replaceAll("/dine-in"));
    }
    ASSERT_TRUE(bed.waitFor([&] { return bed.find("dineInTable_T1") && !bed.pageMoving(); }));
    // The live colours are in once the first load answered.
    ASSERT_TRUE(bed.waitFor([&] { return bed.find("dineInTable_T7") && bed.find("dineInTable_T7")->property("color") != bed.find("dineInTable_T5")->property("color"); }));
  }
  QString opened() {
    auto* holder = nav().top<handheld::HandheldPageHolder>();
    return holder ? holder->name() : QString();
  }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(HandheldDineInWindow, TheMapsRoadsToThePreviewTheSheetTheGuestCountAndBack) {
  signIn("1111");
  ASSERT_TRUE(bed.tap("tile_dineIn"));
  ASSERT_TRUE(bed.waitForPage("DineInPage"));
  onMap();
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
  EXPECT_TRUE(bed.find("dineInTab_2"));

  // One party with one order: the preview in the map's place.
  ASSERT_TRUE(bed.tap("dineInTable_T1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/order-preview" && !bed.pageMoving(); }));
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/order-preview"}));
  EXPECT_EQ(opened(), "OrderPreview");

  // One party with two orders: the sheet; an order tile opens its preview.
  onMap();
  ASSERT_TRUE(bed.tap("dineInTable_T4"));
  ASSERT_TRUE(bed.waitFor("ShowShareTable"));
  EXPECT_EQ(bed.textsOf("shareTableName"), "T4");
  ASSERT_TRUE(bed.tap("shareOrder_0_1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/order-preview" && !bed.pageMoving(); }));
  EXPECT_FALSE(bed.find("ShowShareTable"));
  EXPECT_EQ(nav().top<handheld::HandheldPageHolder>()->properties().value("orderId").toString(), "ol-103");

  // Two parties: the clear question, answered No; a tap beside the sheet closes it.
  onMap();
  const std::size_t loads = bed.shell().bed.server.requestsTo("GET", "/api/floor/fs-1").size();
  ASSERT_TRUE(bed.tap("dineInTable_T6"));
  ASSERT_TRUE(bed.waitFor("ShowShareTable"));
  EXPECT_TRUE(bed.find("sharePartyTitle_1"));
  ASSERT_TRUE(bed.tap("sharePartyAction_1_clearParty"));
  ASSERT_TRUE(bed.waitFor("ClearPartyQuestion"));
  ASSERT_TRUE(bed.tap("confirmDialogNo"));
  ASSERT_TRUE(bed.waitGone("ClearPartyQuestion"));
  EXPECT_TRUE(bed.find("ShowShareTable"));
  bed.tapAt(QPointF(5, 5));
  ASSERT_TRUE(bed.waitGone("ShowShareTable"));
  ASSERT_TRUE(bed.waitFor([&] {
    return bed.shell().bed.server.requestsTo("GET", "/api/floor/fs-1").size() == loads + 1;
  }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/party/clear").size(), 0u);
  EXPECT_EQ(bed.route(), "/dine-in");
  bed.settle(50);

  // A free table: the guest count, typed and confirmed.
  ASSERT_TRUE(bed.tap("dineInTable_T2"));
  ASSERT_TRUE(bed.waitFor("DineInGuestSheet"));
  // The count through the entry's own controller; its Confirm by a tap.
  QObject* entry = bed.find("EnterGuestNumber")->property("controller").value<QObject*>();
  ASSERT_NE(entry, nullptr);
  QMetaObject::invokeMethod(entry, "press", Q_ARG(QVariantMap, (QVariantMap{{"keyType", "string"}, {"text", "3"}})));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("guestNumberField") == "3"; }));
  ASSERT_TRUE(bed.tap("guestNumberConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/takingOrder" && !bed.pageMoving(); }));
  EXPECT_EQ(opened(), "TakingOrderPage");
  auto* taking = qobject_cast<handheld::TakingOrderPageController*>(
      nav().top<handheld::HandheldPageHolder>()->pageController());
  ASSERT_NE(taking, nullptr);
  EXPECT_EQ(taking->args().guestNumber, 3);

  // The close symbol answers "0": the map stays (T2 now holds the new order).
  onMap();
  ASSERT_TRUE(bed.tap("dineInTable_T3"));
  ASSERT_TRUE(bed.waitFor("DineInGuestSheet"));
  ASSERT_TRUE(bed.tap("guestNumberClose"));
  ASSERT_TRUE(bed.waitGone("DineInGuestSheet"));
  EXPECT_EQ(bed.route(), "/dine-in");

  ASSERT_TRUE(bed.tap("dineInBack"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/main"});
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(HandheldDineInWindow, Screenshots) {
  signIn("1111");
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      ASSERT_TRUE(nav().replaceAll("/dine-in"));
      onMap();
      bed.settle(100);
      bed.shoot("handheld_DineInPage_" + tag);
      ASSERT_TRUE(bed.tap("dineInTable_T6"));
      ASSERT_TRUE(bed.waitFor("ShowShareTable"));
      bed.settle(100);
      bed.shoot("handheld_ShowShareTable_" + tag);
      ASSERT_TRUE(bed.tap("sharePartyAction_0_clearParty"));
      ASSERT_TRUE(bed.waitFor("ClearPartyQuestion"));
      bed.settle(100);
      bed.shoot("handheld_ClearPartyQuestion_" + tag);
      ASSERT_TRUE(bed.tap("confirmDialogNo"));
      ASSERT_TRUE(bed.waitGone("ClearPartyQuestion"));
      const std::size_t loads = bed.shell().bed.server.requestsTo("GET", "/api/floor/fs-1").size();
      bed.tapAt(QPointF(5, 5));
      ASSERT_TRUE(bed.waitGone("ShowShareTable"));
      // The tap road ends with the reload; a tap before it is refused.
      ASSERT_TRUE(bed.waitFor([&] {
        return bed.shell().bed.server.requestsTo("GET", "/api/floor/fs-1").size() == loads + 1;
      }));
      bed.settle(50);
      ASSERT_TRUE(bed.tap("dineInTable_T2"));
      ASSERT_TRUE(bed.waitFor("DineInGuestSheet"));
      bed.settle(100);
      bed.shoot("handheld_DineInGuestSheet_" + tag);
      ASSERT_TRUE(bed.tap("guestNumberClose"));
      ASSERT_TRUE(bed.waitGone("DineInGuestSheet"));
    }
  }
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth::handheld_dine_in_window_tests
