// The floor plan view against the stand-ins: the area's sections, events
// reloading the current tab, the handlers gone once the view closes, edit
// mode behind the gate, the publish (one PUT, then the invalidation, then the
// reload), a refused publish, the display settings and the bar buttons.

#include <gtest/gtest.h>

#include <QTest>

#include "core/settings/local_storage.h"
#include "records/catalog/floor_section.h"
#include "tests/ui/pos/floor_plan/floor_plan_test_support.h"
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"

namespace kelth {
namespace {

using testing::authorised;
using testing::FloorBed;
using testing::waitUntil;

// The sample store has two dine-in sections, fs-1 and fs-3, and one bar section, fs-2. The area
// bar shows for the two and hides for the one, and the two areas load from different paths.
TEST(FloorPlanView, ShowsTheAreasSectionsAndLoadsTheFirst) {
  FloorBed bed;
  auto dinein = bed.open("dinein");
  const QVariantList sections = dinein->sections();
  ASSERT_EQ(sections.size(), 2);
  EXPECT_EQ(sections[0].toMap()["name"], "Main Hall");
  EXPECT_EQ(sections[1].toMap()["name"], "Patio");
  EXPECT_TRUE(dinein->showAreaBar());
  EXPECT_EQ(bed.loadsOf("/api/floor/fs-1"), 1u);
  // The live state from the parties: T1 is seated.
  EXPECT_EQ(dinein->loadedSection()->tableList.front()->tableStatus, "seated");

  auto bar = bed.open("bar");
  EXPECT_EQ(bar->sections().size(), 1);
  EXPECT_FALSE(bar->showAreaBar());
  EXPECT_EQ(bed.loadsOf("/v2/floor/bar/fs-2"), 1u);

  // A tab loads its own section; every tab then draws it.
  dinein->selectArea(1);
  // loadedSection() is already set from the first load, so the wait has to compare ids; a null
  // check would pass at once with the old section.
  ASSERT_TRUE(waitUntil([&] { return dinein->loadedSection()->id == "fs-3"; }));
  EXPECT_EQ(dinein->selectedIndex(), 1);
  EXPECT_EQ(dinein->drawnSection()->name, "Patio");
}

// The view is never opened, so what it draws comes from the store. T1 is "available" there, and
// turns "seated" once a load has brought in the parties.
TEST(FloorPlanView, DrawsTheStoredCopyUntilTheFirstLoad) {
  FloorBed bed;
  FloorPlanController view(bed.deps());
  ASSERT_NE(view.drawnSection(), nullptr);
  EXPECT_EQ(view.drawnSection()->id, "fs-1");
  EXPECT_EQ(view.drawnSection()->tableList.front()->tableStatus, "available");
  // 2048 x 1536: the hall (1600 x 1000) fits by height.
  const QVariantMap plan = view.plan();
  // The plan gets a height of 1146, and 1146 / 1000 = 1.146. By width the scale could be 2048 /
  // 1600 = 1.28, so the smaller one decides and the hall comes out 1833.6 wide.
  EXPECT_DOUBLE_EQ(plan["scale"].toDouble(), 1.146);
  EXPECT_DOUBLE_EQ(plan["planHeight"].toDouble(), 1146);
  EXPECT_NEAR(plan["planWidth"].toDouble(), 1600 * 1.146, 1e-9);
  EXPECT_EQ(plan["fill"].toString(), "#fff5f0e6");
}

// "patio" is not an area type in the sample store; Patio is the name of a dine-in section. The
// view is built by hand because bed.open() would wait for a section that never loads.
TEST(FloorPlanView, AnAreaWithoutSectionsDrawsAnEmptyPlan) {
  FloorBed bed;
  FloorPlanController view(bed.deps("patio"));
  view.open();
  EXPECT_TRUE(view.sections().isEmpty());
  EXPECT_EQ(view.drawnSection(), nullptr);
  EXPECT_TRUE(view.plan()["tables"].toList().isEmpty());
  // Index 0 is out of range in an empty list and must do no harm. Editing still starts, on a
  // section without tables.
  view.selectArea(0);
  EXPECT_TRUE(view.edit(true, authorised().authorisedBy));
  EXPECT_TRUE(view.editor()->section()->tableList.empty());
}

// Both views listen to both kinds of event, so a single push must give one more load of the hall
// and one more of the bar.
TEST(FloorPlanView, EachPlanEventReloadsTheCurrentTabOnceWhateverTheArea) {
  FloorBed bed;
  bed.connectEvents();
  auto dinein = bed.open("dinein");
  auto bar = bed.open("bar");
  for (const char* kind : {"FLOORPLAN", "BARPLAN"}) {
    // The counts grow over the whole test, so they are taken again for each kind.
    const std::size_t hall = bed.loadsOf("/api/floor/fs-1");
    const std::size_t counter = bed.loadsOf("/v2/floor/bar/fs-2");
    bed.push(kind);
    ASSERT_TRUE(waitUntil([&] {
      return bed.loadsOf("/api/floor/fs-1") == hall + 1 && bed.loadsOf("/v2/floor/bar/fs-2") == counter + 1;
    })) << kind;
    // The wait above ends as soon as the first load arrives. The pause gives a second, unwanted
    // load time to show up before the counts are compared again.
    QTest::qWait(100);
    EXPECT_EQ(bed.loadsOf("/api/floor/fs-1"), hall + 1) << kind;
    EXPECT_EQ(bed.loadsOf("/v2/floor/bar/fs-2"), counter + 1) << kind;
  }
}

TEST(FloorPlanView, ClosingTheViewTakesItsHandlerOffBothLists) {
  FloorBed bed;
  bed.connectEvents();
  auto view = bed.open("dinein");
  // Destroying the controller is what closes the view; the request count is taken after it, so
  // earlier loads don't matter.
  view.reset();
  const std::size_t before = bed.http.server.drivenRequests().size();
  int handled = 0;
  // Shows that the manager has dealt with both messages. Without this, an unchanged request count
  // could simply mean that the events had not arrived yet.
  QObject::connect(bed.manager.get(), &UdpEventManager::messageHandled, [&](bool) { ++handled; });
  bed.push("FLOORPLAN");
  bed.push("BARPLAN");
  ASSERT_TRUE(waitUntil([&] { return handled == 2; }));
  QTest::qWait(100);
  EXPECT_EQ(bed.http.server.drivenRequests().size(), before);
}

// Three ways in: a direct call without a member, a gate that refuses and a gate that lets a member
// through. Only the last may leave an editor open.
TEST(FloorPlanView, EditStartsOnlyFromAMemberTheGateLetThrough) {
  FloorBed bed;
  auto view = bed.open();
  EXPECT_TRUE(view->canEdit());
  // Whatever QML asks, no member no editor.
  EXPECT_FALSE(view->edit(true));
  EXPECT_FALSE(view->editMode());

  // A default Authorisation is a refusal. The scripted answers are queued before askToEdit() runs,
  // one for each question.
  bed.gate.answers.push_back(Authorisation{});
  testing::runTask(view->askToEdit());
  EXPECT_EQ(bed.gate.permissionsAsked, std::vector<StaffPermission>{StaffPermission::floorPlanEdit});
  EXPECT_FALSE(view->editMode());
  EXPECT_FALSE(view->footerEditing());

  bed.gate.answers.push_back(authorised());
  testing::runTask(view->askToEdit());
  EXPECT_TRUE(view->editMode());
  EXPECT_TRUE(view->footerEditing());
  ASSERT_NE(view->editor(), nullptr);
  // The editor's copy is its own.
  EXPECT_NE(view->editor()->section(), view->loadedSection());
  // Different pointers with equal JSON: the editor starts from the same content but can change it
  // without touching the loaded section.
  EXPECT_EQ(toJson(*view->editor()->section()), toJson(*view->loadedSection()));
  // The area buttons ignore taps meanwhile.
  view->selectArea(1);
  EXPECT_EQ(view->selectedIndex(), 0);
}

TEST(FloorPlanView, SavePublishesOnceThenInvalidatesThenReloads) {
  FloorBed bed;
  ASSERT_TRUE(bed.cloudListening);
  auto view = bed.open();
  // Passing the member directly skips the question to the gate, which has its own test.
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  EditFloorPlanController* editor = view->editor();
  editor->flipTable(0);

  // Where the stand-ins stood when the local server heard each request.
  std::vector<std::pair<std::string, std::size_t>> seen;
  // Stores the path together with the number of cloud requests at that moment. A pair such as
  // (invalidate, 1) proves that the PUT had already arrived. Background requests are left out, as
  // they could fall anywhere between.
  QObject::connect(&bed.http.server, &standin::LocalServer::requestRecorded, [&] {
    if (standin::isBackgroundRequest(bed.http.server.requests().back())) return;
    seen.emplace_back(bed.http.server.requests().back().path, bed.cloud.requests().size());
  });
  const std::size_t loads = bed.loadsOf("/api/floor/fs-1");
  view->save();
  // Edit mode ends last, so once it is off the requests can be counted.
  ASSERT_TRUE(waitUntil([&] { return !view->editMode(); }));

  ASSERT_EQ(bed.cloud.requests().size(), 1u);
  const auto& put = bed.cloud.requests().front();
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.path, "/api/v1/floor-section/fs-1");
  EXPECT_EQ(put.header("device_type"), "pos");
  EXPECT_FALSE(put.header("company_id").has_value());
  ASSERT_EQ(bed.cloud.floorSections().count("fs-1"), 1u);
  // The flip made above has reached the cloud as a rotation of 90.
  EXPECT_EQ(bed.cloud.floorSections().at("fs-1")["tableList"][0]["rotation"], 90);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::size_t>{"/v2/data/invalidate/floor", 1}));
  EXPECT_EQ(seen[1], (std::pair<std::string, std::size_t>{"/api/floor/fs-1", 1}));
  EXPECT_EQ(bed.loadsOf("/api/floor/fs-1"), loads + 1);
  EXPECT_FALSE(view->publishRequest());
  EXPECT_FALSE(view->footerEditing());
  // The overlay opens and closes once, with no alert in between.
  EXPECT_EQ(bed.dialogs->kinds(), (std::vector<std::string>{"loading", "dismiss"}));
  EXPECT_EQ(bed.dialogs->calls[0].text, "Publishing to server");
  EXPECT_EQ(bed.dialogs->calls[0].mask, MaskType::Black);
}

TEST(FloorPlanView, ARefusedSaveKeepsEditModeAndTheEditedCopy) {
  FloorBed bed;
  auto view = bed.open();
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  EditFloorPlanController* editor = view->editor();
  editor->flipTable(0);
  // The fault stays until clearFault(), so the save fails however often the cloud is asked.
  bed.cloud.failWith(500, R"({"code":500,"message":"down"})");
  view->save();
  // The list must hold two entries and end in "dismiss", which means the overlay was shown and
  // then taken away.
  ASSERT_TRUE(waitUntil([&] { return bed.dialogs->kinds().size() >= 2 && bed.dialogs->kinds().back() == "dismiss"; }));
  QTest::qWait(50);  // nothing after the overlay's end
  EXPECT_EQ(bed.dialogs->kinds().back(), "dismiss");
  EXPECT_TRUE(view->editMode());
  // The same pointer, so the editor was kept and not rebuilt; the rotation below shows that the
  // change in it survived too.
  ASSERT_EQ(view->editor(), editor);
  EXPECT_EQ(editor->section()->tableList[0]->rotation, 90);
  EXPECT_FALSE(view->publishRequest());
  EXPECT_TRUE(view->footerEditing());
  EXPECT_EQ(bed.http.server.requestsTo("GET", "/v2/data/invalidate/floor").size(), 0u);

  // The next save publishes again.
  bed.cloud.clearFault();
  // Saving again without a new edit sends the same copy, so the cloud ends with 90, the result of
  // the single flip.
  view->save();
  ASSERT_TRUE(waitUntil([&] { return !view->editMode(); }));
  EXPECT_EQ(bed.cloud.floorSections().at("fs-1")["tableList"][0]["rotation"], 90);
}

// The names are checked before anything is sent: the alert is the sole dialog, without a loading
// overlay, and the cloud hears nothing.
TEST(FloorPlanView, ASaveWithTwoTablesOfOneNameIsRefusedWithAMessage) {
  FloorBed bed;
  auto view = bed.open();
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  EditFloorPlanController* editor = view->editor();
  editor->duplicateTable(0);
  auto& tables = editor->section()->tableList;
  ASSERT_GE(tables.size(), 2u);
  // The copy at the end of the list is given the first table's name by hand, so the test doesn't
  // depend on how duplicateTable() names a copy.
  tables.back()->name = tables.front()->name;
  view->save();
  ASSERT_TRUE(waitUntil([&] { return !bed.dialogs->kinds().empty(); }));
  QTest::qWait(50);
  EXPECT_EQ(bed.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
  EXPECT_EQ(bed.dialogs->calls[0].text, "editFloor.duplicateName");
  EXPECT_TRUE(bed.cloud.requests().empty());
  EXPECT_TRUE(view->editMode());
  EXPECT_FALSE(view->publishRequest());
  EXPECT_TRUE(view->footerEditing());
}

TEST(FloorPlanView, CancelDropsTheCopyAndSendsNothing) {
  FloorBed bed;
  auto view = bed.open();
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  view->editor()->dragStart(0, 0, 0);
  // The drag moves the table in the editor's copy, so the loaded section keeps its x after the
  // cancel.
  view->editor()->dragEnd(0, 100, 0);
  view->cancel();
  EXPECT_FALSE(view->editMode());
  EXPECT_EQ(view->editor(), nullptr);
  EXPECT_EQ(view->loadedSection()->tableList[0]->x, 100);
  QTest::qWait(50);
  EXPECT_TRUE(bed.cloud.requests().empty());
  // Only the editor open when save is pressed publishes.
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  view->save();
  ASSERT_TRUE(waitUntil([&] { return !view->editMode(); }));
  // The count covers the whole test: one request means that the cancelled editor sent nothing,
  // then or later.
  EXPECT_EQ(bed.cloud.requests().size(), 1u);
}

// The screen changes and a reload finishes while the editor is open. The edited tables must stay,
// while the editor takes over the new scale and size.
TEST(FloorPlanView, AReloadWhileEditingKeepsTheWorkingCopy) {
  FloorBed bed;
  auto view = bed.open();
  ASSERT_TRUE(view->edit(true, authorised().authorisedBy));
  EditFloorPlanController* editor = view->editor();
  editor->duplicateTable(0);
  // Half the scale factor gives half the height: 1146 x 0.5 = 573.
  view->setScreen(1024, 768, 0.5);
  testing::runTask(view->loadTablesOrders());
  EXPECT_EQ(view->editor(), editor);
  // The loaded section lacks the duplicate, so one table more in the editor shows that the reload
  // didn't replace its copy.
  EXPECT_EQ(editor->section()->tableList.size(), view->loadedSection()->tableList.size() + 1);
  EXPECT_DOUBLE_EQ(editor->inputs().height, 573);
  EXPECT_DOUBLE_EQ(editor->inputs().scale, view->plan()["scale"].toDouble());
}

TEST(FloorPlanView, DisplaySettingsKeepAtMostTwoLinesAndSurviveARestart) {
  FloorBed bed;
  auto view = bed.open();
  // Collects the names of the lines that are on, in the order settingLines() gives them and not in
  // the order of the taps.
  auto on = [&] {
    std::vector<std::string> lines;
    for (const QVariant& v : view->settingLines())
      if (v.toMap()["on"].toBool()) lines.push_back(v.toMap()["line"].toString().toStdString());
    return lines;
  };
  EXPECT_TRUE(on().empty());
  int redraws = 0;
  QObject::connect(view.get(), &FloorPlanController::planChanged, [&] { ++redraws; });
  view->toggleSettingLine("duration");
  EXPECT_EQ(on(), std::vector<std::string>{"duration"});
  EXPECT_EQ(redraws, 1);
  view->toggleSettingLine("time");
  EXPECT_EQ(on(), (std::vector<std::string>{"duration", "time"}));
  // With two lines on, a third is ignored rather than replacing one. After "time" is turned off
  // there is room again, and "seqNum" is accepted.
  view->toggleSettingLine("waiter");
  EXPECT_EQ(on(), (std::vector<std::string>{"duration", "time"}));
  view->toggleSettingLine("time");
  EXPECT_EQ(on(), std::vector<std::string>{"duration"});
  view->toggleSettingLine("seqNum");
  EXPECT_EQ(on(), (std::vector<std::string>{"duration", "seqNum"}));

  EXPECT_EQ(toJsonText(*bed.http.storage->floorPlanSetting()),
            R"({"duration":true,"seqNum":true,"time":false,"waiter":false,"amountDue":false})");
  // A new run reads the stored choice.
  Holders again(HolderDeps{bed.http.storage, bed.store, {}, {}});
  EXPECT_TRUE(again.tableStatusSetting.value()->duration.value_or(false));
  EXPECT_TRUE(again.tableStatusSetting.value()->seqNum.value_or(false));
  // The fallback is true, so an unset value would fail: the line must have been stored as off.
  EXPECT_FALSE(again.tableStatusSetting.value()->time.value_or(true));
  // The seated T1 now writes its duration and order number.
  const QVariantMap t1 = view->plan()["tables"].toList()[0].toMap();
  EXPECT_EQ(t1["lines"].toStringList().size(), 2);
}

TEST(FloorPlanView, BarButtonsAndTheLegend) {
  FloorBed bed;
  auto bar = bed.open("bar");
  EXPECT_TRUE(bar->bar());
  EXPECT_FALSE(bar->barAskForName());
  bar->toggleBarAskForName();
  EXPECT_TRUE(bed.holders->barAskForName.value());
  EXPECT_TRUE(bar->barAskForName());
  bar->newBarOrder();
  ASSERT_EQ(bed.opened.size(), 1u);
  EXPECT_EQ(bed.opened[0].orderType, "bar");
  // The name is present but empty, which differs from having no name at all.
  EXPECT_EQ(bed.opened[0].tableName, std::optional<std::string>(""));
  EXPECT_EQ(bed.opened[0].guests, 1);
  EXPECT_EQ(bed.opened[0].deliveryFee, "0");
  EXPECT_EQ(bed.opened[0].order, nullptr);
  EXPECT_EQ(bed.opened[0].customer, nullptr);

  QStringList statuses;
  for (const QVariant& v : bar->legend()) statuses << v.toMap()["status"].toString();
  EXPECT_EQ(statuses, (QStringList{"available", "seated", "sent", "check", "paid", "share"}));
  // Available tables have no colour of their own, so the fill is an empty string.
  EXPECT_EQ(bar->legend()[0].toMap()["fill"].toString(), QString());
}

// Editing is refused both when the flag is false and when the whole display setting is absent.
TEST(FloorPlanView, TheEditButtonNeedsTheBranchsLeave) {
  FloorBed bed;
  Json data = standin::sampleStoreData();
  data["posDisplaySetting"]["editFloorPlan"] = false;
  bed.store->setCachedData(std::make_shared<const Data>(fromJson<Data>(data)));
  FloorPlanController view(bed.deps());
  EXPECT_FALSE(view.canEdit());
  data.erase("posDisplaySetting");
  // The same view is asked again after the data was replaced, so canEdit() has to read the store
  // at the time of the call.
  bed.store->setCachedData(std::make_shared<const Data>(fromJson<Data>(data)));
  EXPECT_FALSE(view.canEdit());
}

}  // namespace
}  // namespace kelth
