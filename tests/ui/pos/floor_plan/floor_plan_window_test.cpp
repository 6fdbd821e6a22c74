// The floor plan in the real window: the dine-in tile opens the hall; the
// display settings sheet turns a line on; the edit button asks the gate;
// in the editor a free table is renamed through the name entry and given a
// type through the chooser, both in the page's dialog layer; save publishes
// to the cloud stand-in and the plan shows again. The bar area's new order
// opens the order-taking screen.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/settings/floor_plan_setting.h"
#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "core/detached_task.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class FloorPlanWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    bed.shell().deps.cloudHost = cloud.baseUrl().toStdString();
    // The sample store's managers may edit the floor plan.
    for (auto& staff : bed.shell().bed.server.store().table("data")["staffs"])
      for (auto& entry : staff["permissionsList"])
        if (entry["staffType"]["name"] == "Manager") entry["staffType"]["floorPlanEdit"] = true;
    ASSERT_TRUE(bed.open());
  }
  void enterPin(const char* pin) {
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  void openArea(const char* area) {
    ASSERT_TRUE(bed.shell().nav().push("/dine-in", QVariant::fromValue(DineInArgs{area})));
    ASSERT_TRUE(bed.waitForPage("DineInPage"));
    ASSERT_TRUE(bed.waitFor("floorTable_0"));
  }

  standin::CloudStandin cloud;
  WindowTestBed bed;
};

TEST_F(FloorPlanWindow, SettingsEditRenameRetypeAndPublish) {
  ASSERT_TRUE(bed.tap("homeTile_3"));
  ASSERT_TRUE(bed.waitForPage("DineInPage"));
  ASSERT_TRUE(bed.waitFor("floorTable_11"));
  EXPECT_EQ(bed.route(), "/dine-in");
  ASSERT_NE(bed.find("areaButton_1"), nullptr);  // hall and patio
  bed.shoot("Window_FloorPlan");

  // The display settings: a line on, then the sheet closed beside it.
  ASSERT_TRUE(bed.tap("footerSettings"));
  ASSERT_TRUE(bed.waitFor("settingSheet"));
  ASSERT_TRUE(bed.tap("settingLine_waiter"));
  Holders& holders = *bed.shell().context->holders();
  ASSERT_TRUE(bed.waitFor([&] { return holders.tableStatusSetting.value()->waiter.value_or(false); }));
  bed.shoot("Window_FloorPlanSettings");
  bed.tapAt(QPointF(bed.window().width() / 2, 200));
  ASSERT_TRUE(bed.waitGone("settingSheet"));

  // Edit through the gate.
  ASSERT_TRUE(bed.tap("footerEdit"));
  enterPin("1111");
  ASSERT_TRUE(bed.waitFor("EditFloorPlanPage"));
  ASSERT_TRUE(bed.waitFor("footerSave"));

  // T2 is free: its popover offers the name.
  ASSERT_TRUE(bed.tap("editTableArea_1"));
  ASSERT_TRUE(bed.waitFor("EditTablePopover"));
  ASSERT_TRUE(bed.tap("popoverName"));
  ASSERT_TRUE(bed.waitFor("EnterName"));
  QQuickItem* field = bed.find("enterNameField");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(bed.waitFor([&] { return field->hasActiveFocus(); }));
  bed.type("\b\b");
  bed.type("Window");
  bed.type("\r");  // Enter does not confirm
  bed.settle();
  ASSERT_NE(bed.find("EnterName"), nullptr);
  bed.shoot("Window_EnterName");
  ASSERT_TRUE(bed.tap("enterNameConfirm"));
  ASSERT_TRUE(bed.waitGone("EnterName"));
  ASSERT_TRUE(bed.waitFor([&] {
    return WindowTestBed::texts(bed.find("EditTablePopover")).contains("Window");
  }));

  // The type from the chooser.
  ASSERT_TRUE(bed.tap("popoverType"));
  ASSERT_TRUE(bed.waitFor("TableTypesView"));
  ASSERT_TRUE(bed.tap("choice_Two-top"));
  ASSERT_TRUE(bed.tap("choiceOk"));
  ASSERT_TRUE(bed.waitGone("TableTypesView"));
  ASSERT_TRUE(bed.waitFor([&] {
    return WindowTestBed::texts(bed.find("EditTablePopover")).contains("Two-top");
  }));
  bed.shoot("Window_FloorPlanEditor");
  // Beside the popover, on an empty corner of the plan.
  const QRectF plan = WindowTestBed::frameOf(bed.find("EditFloorPlanPage"));
  bed.tapAt(plan.bottomRight() - QPointF(5, 5));
  ASSERT_TRUE(bed.waitGone("EditTablePopover"));

  ASSERT_TRUE(bed.tap("footerSave"));
  ASSERT_TRUE(bed.waitGone("EditFloorPlanPage"));
  ASSERT_TRUE(bed.waitFor("floorTable_1"));
  ASSERT_EQ(cloud.floorSections().count("fs-1"), 1u);
  const Json& sent = cloud.floorSections().at("fs-1");
  EXPECT_EQ(sent["tableList"][1]["name"], "Window");
  EXPECT_EQ(sent["tableList"][1]["tableTypeId"], "tt-2");
  EXPECT_EQ(bed.shell().bed.server.requestsTo("GET", "/v2/data/invalidate/floor").size(), 1u);
  ASSERT_TRUE(bed.waitFor("footerEdit"));

  // And back out.
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
}

TEST_F(FloorPlanWindow, BarAreaNameFlagAndNewOrder) {
  openArea("bar");
  EXPECT_EQ(bed.find("floorAreaBar"), nullptr);
  ASSERT_TRUE(bed.tap("barAskForName"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->holders()->barAskForName.value(); }));
  bed.shoot("Window_FloorPlanBar");
  ASSERT_TRUE(bed.tap("barNewOrder"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order"; }));
}

TEST_F(FloorPlanWindow, AnAreaButtonChangesTheTab) {
  openArea("dinein");
  ASSERT_TRUE(bed.tap("areaButton_1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().bed.server.requestsTo("GET", "/api/floor/fs-3").size() == 1; }));
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("floorTable_").size() == 2; }));
}

// The pickers open on the page's own dialog layer and answer with what was tapped.
TEST_F(FloorPlanWindow, PickersAnswerThroughThePagesLayer) {
  openArea("dinein");
  auto* page = bed.shell().nav().top<DineInPageController>();
  ASSERT_NE(page, nullptr);
  auto* view = page->floor();
  ASSERT_NE(view, nullptr);
  const auto parties = fromJson<std::vector<Party>>(Json::parse(R"([
    {"id":"p-1","partySize":4,"createdBy":"Mia","amountDue":20,
     "orders":[{"orderNum":"A101","orderStatus":"seated","amountDue":20},{"orderNum":"A102","orderStatus":"paid"}]},
    {"id":"p-2","partySize":2,"createdBy":"Leo","amountDue":9,"orders":[{"orderStatus":"check","amountDue":9}]}])"));

  std::optional<std::optional<ShareTableAnswer>> table;
  auto askTable = [&]() -> QCoro::Task<void> { table = co_await showShareTable(*view->dialogs(), parties, "T4"); };
  for (const char* control : {"shareTableCard_1", "shareTableAdd", "shareTableClose"}) {
    table.reset();
    startDetached(askTable(), "share table picker");
    ASSERT_TRUE(bed.waitFor("ShowShareTable")) << control;
    if (std::string(control) == "shareTableCard_1") bed.shoot("Window_ShowShareTable");
    ASSERT_TRUE(bed.tap(control)) << control;
    ASSERT_TRUE(bed.waitFor([&] { return table.has_value(); })) << control;
    ASSERT_TRUE(bed.waitGone("ShowShareTable")) << control;
  }
  EXPECT_FALSE(table->has_value());

  std::optional<std::optional<ShareOrderAnswer>> order;
  auto askOrder = [&]() -> QCoro::Task<void> { order = co_await showShareOrder(*view->dialogs(), parties[0]); };
  startDetached(askOrder(), "share order picker");
  ASSERT_TRUE(bed.waitFor("ShowShareOrder"));
  bed.shoot("Window_ShowShareOrder");
  ASSERT_TRUE(bed.tap("shareOrderAction_undoSplit"));
  ASSERT_TRUE(bed.waitFor([&] { return order.has_value(); }));
  ASSERT_TRUE(order->has_value() && std::holds_alternative<ActionButton>(**order));
  EXPECT_EQ(static_cast<int>(std::get<ActionButton>(**order)), 2);
  order.reset();
  startDetached(askOrder(), "share order picker");
  ASSERT_TRUE(bed.waitFor("ShowShareOrder"));
  ASSERT_TRUE(bed.tap("shareOrderCard_1"));
  ASSERT_TRUE(bed.waitFor([&] { return order.has_value(); }));
  ASSERT_TRUE(order->has_value() && std::holds_alternative<PartyOrder>(**order));
  EXPECT_EQ(std::get<PartyOrder>(**order).orderNum, "A102");
}

}  // namespace
}  // namespace kelth
