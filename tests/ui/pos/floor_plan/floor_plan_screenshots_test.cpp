// Screenshots of the floor plan for review, against the stand-in's sample
// store: the dine-in hall with every status and two information lines on,
// the bar area, the editor with a popover open, the display settings, both
// pickers and the name entry, at 2048x1536 and 1024x768, in English and
// another language.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>

#include "app/pos_shell_wiring.h"
#include "core/settings/floor_plan_setting.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Takes the page's name without its extension: "EnterName" gives
// qrc:/Kelth/Pos/floor_plan/EnterName.qml, read from the resources built into the test binary.
QUrl floorPage(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/floor_plan/%1.qml").arg(name)); }

const QSize kFloorSmall(1024, 768);

// A shell over the sample store together with the bench that draws and saves its pages. The shell
// is given the addresses of registry and processes and is built from the bench's context, so it is
// declared last and is therefore destroyed first, while they still exist. Keep that order when
// adding members.
struct FloorShots {
  FloorShots() {
    bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
    PosShellPlatform platform;
    platform.registry = &registry;
    platform.processes = &processes;
    // A fixed moment, so that what reads the shell's clock does not change from run to run.
    platform.clock = [] { return QDateTime(QDate(2026, 12, 15), QTime(19, 30, 0)); };
    platform.exit = [](int) {};
    shell = std::make_unique<PosShell>(posShellDeps(bench.context(), platform));
    shell->attachTo(bench.engine());
    // Set straight in the holder before any view exists, so the views built from these deps start
    // with duration and time on. The other three are set to false outright rather than left unset.
    auto lines = std::make_shared<FloorPlanSetting>();
    lines->duration = true;
    lines->time = true;
    lines->seqNum = lines->waiter = lines->amountDue = false;
    shell->deps().holders->tableStatusSetting.set(lines);
  }

  // Builds a controller from the shell's own dependencies, opens it and waits for the server's
  // answer, so that the shots show live table states and not the stored copy. The caller owns the
  // result. It points into the shell, so it has to be destroyed before the FloorShots; the tests
  // ensure this by declaring the fixture first.
  std::unique_ptr<FloorPlanController> view(const char* area) {
    const PosShellDeps& d = shell->deps();
    FloorPlanDeps f;
    f.areaType = area;
    f.env = d.env;
    f.store = d.store;
    f.storage = d.storage;
    f.holders = d.holders;
    f.dialogs = d.dialogPort;
    f.gate = &shell->gate();
    auto c = std::make_unique<FloorPlanController>(f);
    c->open();
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a timeout the controller is still returned, with no loaded section.
    EXPECT_TRUE(testing::waitUntil([&] { return c->loadedSection() != nullptr; }));
    return c;
  }

  // Checks that a shot has content, then saves it. A null image ends this call but not the test,
  // so the remaining shots are still taken.
  void keep(const QImage& shot, const QString& name) {
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    QSet<QRgb> colours;
    // Samples every fifth pixel both ways and stops at four colours, since three are enough to
    // pass. A 1024x768 shot has at most 205 x 154 samples. A page that failed to draw, leaving one
    // flat colour, is caught here.
    for (int y = 0; y < shot.height() && colours.size() < 4; y += 5)
      for (int x = 0; x < shot.width() && colours.size() < 4; x += 5) colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 3) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(bench.save(shot, name)));
  }
  // The map holds a bare pointer, so the controller must outlive the shot that uses it.
  QVariantMap with(QObject* controller) { return {{"controller", QVariant::fromValue(controller)}}; }
  // Changes the bench's shared translations. The language stays in force for later shots until the
  // next call, which makes the order of calls in a test matter.
  void language(const char* code) { bench.context().i18n().load(code); }

  testing::ScreenshotBench bench{"pos"};
  NoRegistry registry;
  QtProcessStarter processes;
  std::unique_ptr<PosShell> shell;
};

// edit() refuses to start without a member, so the editor shots need one; the id is the one field
// set here.
Staff editingMember() {
  Staff s;
  s.id = 1;
  return s;
}

// One dine-in controller serves all the hall shots, so its state carries over from one to the
// next: the settings stay open across the change to es-MX until they are closed by hand.
TEST(FloorPlanScreenshots, DineInBarAndTheSettings) {
  FloorShots s;
  auto dinein = s.view("dinein");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(dinein.get())), "FloorPlan_2048x1536");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(dinein.get())), "FloorPlan_1024x768");
  dinein->setSettingsOpen(true);
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(dinein.get())),
         "FloorPlan_settings_2048x1536");
  s.language("es-MX");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(dinein.get())), "FloorPlan_settings_es-MX_1024x768");
  dinein->setSettingsOpen(false);
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(dinein.get())),
         "FloorPlan_es-MX_2048x1536");
  s.language("zh-Hans");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(dinein.get())), "FloorPlan_zh-Hans_1024x768");
  // Back to English, because the first two bar shots carry no language in their file names.
  s.language("en_US");
  auto bar = s.view("bar");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(bar.get())), "FloorPlanBar_2048x1536");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(bar.get())), "FloorPlanBar_1024x768");
  s.language("es-MX");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(bar.get())), "FloorPlanBar_es-MX_1024x768");
}

TEST(FloorPlanScreenshots, EditorWithItsPopover) {
  FloorShots s;
  auto dinein = s.view("dinein");
  // ASSERT, because the next line dereferences editor(), which is null outside edit mode.
  ASSERT_TRUE(dinein->edit(true, editingMember()));
  // Indexes count from zero: this is the second table, while index 0 further down is the seated
  // one.
  dinein->editor()->openPopover(1);
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(dinein.get())),
         "FloorPlanEditor_2048x1536");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(dinein.get())), "FloorPlanEditor_1024x768");
  s.language("es-MX");
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), kFloorSmall, s.with(dinein.get())), "FloorPlanEditor_es-MX_1024x768");
  dinein->editor()->openPopover(0);  // seated: flip and duplicate only
  s.keep(s.bench.shoot(floorPage("FloorPlanPage"), Scale::kStaffPosSize, s.with(dinein.get())),
         "FloorPlanEditor_busy_es-MX_2048x1536");
}

// The pickers work on the parties given here and not on a loaded section, so no view is opened and
// the fixture supplies just the bench and the languages.
TEST(FloorPlanScreenshots, PickersAndNameEntry) {
  FloorShots s;
  // The first party has five orders whose amounts add up to its own: 20 + 0 + 12 + 8 + 2.5 = 42.5.
  // The second has a single order without a number or a seat time, so the pickers also meet
  // missing fields.
  const auto parties = Json::parse(R"([
    {"id":"p-1","partySize":4,"seatDuration":65,"seatTime":"2026-12-15T18:05:00.000Z","createdBy":"Mia","amountDue":42.5,
     "orders":[{"orderNum":"A101 Dine In","orderStatus":"seated","staffName":"Mia","amountDue":20,"seatTime":"2026-12-15T18:05:00.000Z"},
               {"orderNum":"A102 Dine In","orderStatus":"paid","staffName":"Mia","amountDue":0,"seatTime":"2026-12-15T18:06:00.000Z"},
               {"orderNum":"A103 Dine In","orderStatus":"sent","staffName":"Leo","amountDue":12,"seatTime":"2026-12-15T18:20:00.000Z"},
               {"orderNum":"A104 Dine In","orderStatus":"check","staffName":"Leo","amountDue":8,"seatTime":"2026-12-15T18:30:00.000Z"},
               {"orderNum":"A105 Dine In","orderStatus":"sent","staffName":"Ana","amountDue":2.5,"seatTime":"2026-12-15T18:40:00.000Z"}]},
    {"id":"p-2","partySize":2,"seatDuration":12,"seatTime":"2026-12-15T19:10:00.000Z","createdBy":"Leo","amountDue":9,
     "orders":[{"orderStatus":"check","staffName":"Leo","amountDue":9}]}
  ])");
  const auto list = fromJson<std::vector<Party>>(parties);
  ShareTableController table(list, "T4");
  // The picker takes a function for the current time. A fixed one keeps the picture independent of
  // when the test runs.
  ShareOrderController order(list[0], [] { return DateTime::fromFields(2026, 12, 15, 20, 0, 0, 0, 0, true); });
  EnterNameController name("editFloor.enterName", "T2");
  // Two languages, three dialogs and two sizes make twelve files. The language in the name keeps
  // the second pass from overwriting the first.
  for (const char* lang : {"en_US", "zh-Hant"}) {
    s.language(lang);
    const QString suffix = QString::fromLatin1(lang);
    s.keep(s.bench.shootDialog(floorPage("ShowShareTable"), Scale::kStaffPosSize, s.with(&table)),
           "ShowShareTable_" + suffix + "_2048x1536");
    s.keep(s.bench.shootDialog(floorPage("ShowShareTable"), kFloorSmall, s.with(&table)), "ShowShareTable_" + suffix + "_1024x768");
    s.keep(s.bench.shootDialog(floorPage("ShowShareOrder"), Scale::kStaffPosSize, s.with(&order)),
           "ShowShareOrder_" + suffix + "_2048x1536");
    s.keep(s.bench.shootDialog(floorPage("ShowShareOrder"), kFloorSmall, s.with(&order)), "ShowShareOrder_" + suffix + "_1024x768");
    s.keep(s.bench.shootDialog(floorPage("EnterName"), Scale::kStaffPosSize, s.with(&name)),
           "EnterName_" + suffix + "_2048x1536");
    s.keep(s.bench.shootDialog(floorPage("EnterName"), kFloorSmall, s.with(&name)), "EnterName_" + suffix + "_1024x768");
  }
}

}  // namespace
}  // namespace kelth
