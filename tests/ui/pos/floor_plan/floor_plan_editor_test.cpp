// The floor-plan editor on its working copy: moves in whole cells with the
// drop's collision test, resizes down to 30 screen units, flips, duplicates,
// deletes by id, and the name and type dialogs.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "records/catalog/floor_section.h"
#include "tests/ui/pos/floor_plan/floor_plan_test_support.h"
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/pos/order_column/choice_controller.h"

namespace kelth {
namespace {

// Grid unit in plan units, the ones positions are stored in. Pointer moves are given in cellSize()
// steps instead, which grow with the scale.
constexpr double kCell = 10.5;

// A null id leaves the field unset, which the delete test needs. Type "tt-4" is "Four-top" in the
// sample data.
FloorSectionTablePtr makeTable(const char* id, const char* name, double x, double y, double w, double h,
                               const char* status = "available") {
  auto t = std::make_shared<FloorSectionTable>();
  if (id) t->id = id;
  t->name = name;
  t->x = x;
  t->y = y;
  t->width = w;
  t->height = h;
  t->rotation = 0;
  t->tableStatus = status;
  t->tableTypeId = "tt-4";
  return t;
}

// Each make() replaces the editor, so a reference returned by an earlier call dangles afterwards.
// dialogs lives as long as the fixture, so its queue and its list of opened dialogs carry over
// from one editor to the next.
class Editor : public ::testing::Test {
 protected:
  // Reads `data` at the time of the call: a test that swaps the store data has to do so before
  // calling make().
  EditFloorPlanController& make(std::vector<FloorSectionTablePtr> tables, double scale = 1) {
    auto section = std::make_shared<FloorSection>();
    section->id = "fs-1";
    section->width = 1600;
    section->height = 1000;
    section->tableList = std::move(tables);
    EditFloorPlanController::Services services;
    services.data = data;
    services.dialogs = &dialogs;
    services.translator = std::make_shared<testing::EchoTranslator>();
    editor = std::make_unique<EditFloorPlanController>(section, EditFloorPlanController::Inputs{scale, 1600 * scale, 1146},
                                                       services);
    return *editor;
  }
  // The stored record, in plan units and writable, so tests can also prepare fields through it.
  // e.tables() gives the drawn values instead, which are snapped to the grid.
  FloorSectionTable& at(int i) { return *editor->section()->tableList[std::size_t(i)]; }
  // A drag of the table by (dx, dy) cells.
  void drag(int i, double dx, double dy) {
    // Goes by way of a halfway point, as a real drag reports several moves. One cell at scale 1
    // takes the pointer from 500 over 505.25 to 510.5.
    const double c = editor->cellSize();
    editor->dragStart(i, 500, 500);
    editor->dragMove(i, 500 + dx * c / 2, 500 + dy * c / 2);
    editor->dragMove(i, 500 + dx * c, 500 + dy * c);
    editor->dragEnd(i, 500 + dx * c, 500 + dy * c);
  }

  std::shared_ptr<const Data> data = testing::sampleData();
  testing::ScriptedBodyDialogs dialogs;
  std::unique_ptr<EditFloorPlanController> editor;
};

TEST_F(Editor, MovesInWholeCellsAndStoresMultiplesOfTheGridUnit) {
  for (double scale : {1.0, 1.146}) {
    auto& e = make({makeTable("a", "T1", 21, 21, 21, 21)}, scale);
    const double c = e.cellSize();
    e.dragStart(0, 100, 100);
    // 1.4 cells round to one whole cell on each axis: x goes from 21 to 31.5 and y from 21 to
    // 10.5, whatever the scale.
    e.dragMove(0, 100 + 1.4 * c, 100 - 1.4 * c);
    EXPECT_NEAR(*at(0).x, 21 + kCell, 1e-9) << scale;
    EXPECT_NEAR(*at(0).y, 21 - kCell, 1e-9) << scale;
    // Offsets count from the drag's start, not from the previous move: 1.6 cells make two, so x is
    // 42, and 0.4 makes none, so y returns to 21.
    e.dragMove(0, 100 + 1.6 * c, 100 + 0.4 * c);
    EXPECT_NEAR(*at(0).x, 21 + 2 * kCell, 1e-9) << scale;
    EXPECT_NEAR(*at(0).y, 21, 1e-9) << scale;
    e.dragEnd(0, 100 + 1.6 * c, 100 + 0.4 * c);
    EXPECT_NEAR(*at(0).x, 42, 1e-9) << scale;
  }
  // A stored value off the grid lands on it with the first move.
  auto& e = make({makeTable("a", "T1", 15.8, 30, 42, 20)});
  // 15.8 is 1.505 cells and snaps to 2, plus the one dragged makes 3. y was not dragged, yet 30
  // (2.86 cells) snaps to 3 as well.
  drag(0, 1, 0);
  EXPECT_NEAR(*at(0).x, 3 * kCell, 1e-9);
  EXPECT_NEAR(*at(0).y, 3 * kCell, 1e-9);
  EXPECT_EQ(e.tables()[0].toMap()["x"].toDouble(), 3 * kCell);
}

TEST_F(Editor, ADropOverlappingAnotherTableGoesBackToItsStart) {
  struct Case {
    const char* what;
    double draggedWidthCells, otherWidthCells;
    double gapCells;  // between the left edges after the drop
    bool back;
  };
  // In these rows a drop goes back when the left edges are closer than the wider table's width. 3
  // apart is less than 6 whichever table is the wide one, and 1 is less than 2; exactly 2 apart at
  // width 2 stays.
  for (const Case& c : {
           Case{"2 onto 6, 3 apart", 2, 6, 3, true},
           Case{"6 onto 2, 3 apart", 6, 2, 3, true},
           Case{"6 onto 2, 3 apart on the left", 6, 2, -3, true},
           Case{"equal, one width apart", 2, 2, 2, false},
           Case{"equal, less than a width apart", 2, 2, 1, true},
       }) {
    // The other table at (10, 0) cells; the dragged one starts 20 cells below.
    make({makeTable("other", "B", 10 * kCell, 0, c.otherWidthCells * kCell, 2 * kCell),
          makeTable("moved", "A", 0, 20 * kCell, c.draggedWidthCells * kCell, 2 * kCell)});
    // Ends in the other table's row, y = 0, with the left edge at 10 + gap cells: a gap of -3
    // gives cell 7.
    drag(1, 10 + c.gapCells, -20);
    if (c.back) {
      // Both axes return to the stored start, not to the last free place along the way.
      EXPECT_NEAR(*at(1).x, 0, 1e-9) << c.what;
      EXPECT_NEAR(*at(1).y, 20 * kCell, 1e-9) << c.what;
    } else {
      EXPECT_NEAR(*at(1).x, (10 + c.gapCells) * kCell, 1e-9) << c.what;
      EXPECT_NEAR(*at(1).y, 0, 1e-9) << c.what;
    }
  }
  // Decorations take no part.
  auto& e = make({makeTable("moved", "A", 0, 0, 21, 21)});
  // Ten cells are 105, so the 21 by 21 table lands wholly inside this 42 by 42 box and still
  // stays.
  FloorSectionDecoration wall;
  wall.x = 105;
  wall.y = 0;
  wall.width = 42;
  wall.height = 42;
  e.section()->decorationList.push_back(wall);
  drag(0, 10, 0);
  EXPECT_NEAR(*at(0).x, 105, 1e-9);
}

TEST_F(Editor, ResizesFromTheHandleDownToThirtyScreenUnits) {
  auto& e = make({makeTable("a", "T1", 0, 0, 42, 42), makeTable("b", "T2", 63, 0, 42, 42)});
  const double c = e.cellSize();
  // The pointer starts on the table's bottom right corner, which is (42, 42) at scale 1.
  e.resizeStart(0, 42, 42);
  // 2.4 and 1.6 cells both round to two, so each side grows by 21 to 63.
  e.resizeMove(0, 42 + 2.4 * c, 42 + 1.6 * c);
  EXPECT_NEAR(*at(0).width, 42 + 2 * kCell, 1e-9);
  EXPECT_NEAR(*at(0).height, 42 + 2 * kCell, 1e-9);  // no collision test: it now covers T2
  // Five cells less would be 42 - 52.5 = -10.5, so the lower limit of 30 applies to both sides.
  e.resizeMove(0, 42 - 5 * c, 42 - 5 * c);
  EXPECT_DOUBLE_EQ(*at(0).width, 30);
  EXPECT_DOUBLE_EQ(*at(0).height, 30);
  // The stored 30 is no multiple of the grid unit; the drawn width snaps its 2.86 cells to 3,
  // which is 31.5.
  EXPECT_DOUBLE_EQ(e.tables()[0].toMap()["width"].toDouble(), 3 * kCell);
}

TEST_F(Editor, FlipTurnsAQuarterAndSwapsTheSides) {
  auto& e = make({makeTable("a", "T1", 0, 0, 42, 21)});
  // Chosen so that the quarter turn passes the full circle: 270 + 90 has to be stored as 0, not
  // 360.
  at(0).rotation = 270;
  e.openPopover(0);
  e.flip();
  EXPECT_EQ(at(0).rotation, 0);
  EXPECT_EQ(at(0).width, 21);
  EXPECT_EQ(at(0).height, 42);
  EXPECT_EQ(e.popoverIndex(), 0);  // stays open
  // Taken at rotation 0, so four more flips make one full turn and swap the sides an even number
  // of times. Comparing the JSON also catches a change to any other serialized field.
  const Json before = toJson(at(0));
  for (int i = 0; i < 4; ++i) e.flip();
  EXPECT_EQ(toJson(at(0)), before);
}

TEST_F(Editor, DuplicateAppendsAFreeCopyWithANewId) {
  auto& e = make({makeTable("t-5", "T5", 100, 50, 42, 42, "seated")});
  at(0).guests = 3;
  e.openPopover(0);
  e.duplicate();
  EXPECT_EQ(e.popoverIndex(), -1);
  ASSERT_EQ(e.tableCount(), 2);
  const FloorSectionTable& copy = at(1);
  EXPECT_EQ(copy.name, "T5_Dup");
  EXPECT_EQ(copy.x, 120);
  // The copy is shifted by 20 on both axes and not snapped: 120 and 70 lie off the grid until the
  // copy is moved.
  EXPECT_EQ(copy.y, 70);
  EXPECT_EQ(copy.tableStatus, "available");
  EXPECT_EQ(copy.guests, 3);  // the live fields come along
  // A missing id becomes an empty string here and fails the pattern of 32 lowercase hex digits.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromStdString(copy.id.value_or(""))).hasMatch());
  EXPECT_NE(copy.id, at(0).id);
  // Takes an index and needs no open popover, unlike duplicate(). Copies go to the end of the
  // list, so T5 stays at index 0 for the calls below.
  e.duplicateTable(1);
  EXPECT_EQ(at(2).name, "T5_Dup_Dup");
  // Parties go by table name: a second copy of T5 takes the next free one.
  e.duplicateTable(0);
  EXPECT_EQ(at(3).name, "T5_Dup2");
  e.duplicateTable(0);
  EXPECT_EQ(at(4).name, "T5_Dup3");
}

TEST_F(Editor, DeleteGoesByIdAndOnlyForFreeTables) {
  auto& e = make({makeTable("a", "T1", 0, 0, 21, 21), makeTable("b", "T2", 100, 0, 21, 21),
                  makeTable("c", "T3", 200, 0, 21, 21, "seated"), makeTable(nullptr, "T4", 300, 0, 21, 21),
                  makeTable(nullptr, "T5", 400, 0, 21, 21)});
  e.openPopover(0);
  EXPECT_TRUE(e.popover()["canDelete"].toBool());
  e.remove();
  ASSERT_EQ(e.tableCount(), 4);
  // The indexes have shifted by one: T2, T3, T4 and T5 are now 0 to 3, so the popovers below open
  // on the seated T3 and on T4, which has no id.
  EXPECT_EQ(at(0).name, "T2");
  EXPECT_EQ(e.popoverIndex(), -1);
  // A seated table offers no delete.
  e.openPopover(1);
  EXPECT_FALSE(e.popover()["available"].toBool());
  // Called although the popover offers no delete: remove() has to refuse by itself, not rely on a
  // hidden button.
  e.remove();
  EXPECT_EQ(e.tableCount(), 4);
  // Nor does a table without an id, which would take every such table.
  e.openPopover(2);
  EXPECT_FALSE(e.popover()["canDelete"].toBool());
  e.remove();
  EXPECT_EQ(e.tableCount(), 4);
}

TEST_F(Editor, NameEntryTakesAnyAnswerButAnEmptyOne) {
  auto& e = make({makeTable("a", "T1", 0, 0, 21, 21)});
  QString title, initial;
  // Answers are used in order, one for each enterTableName() call: a new name, an empty text, then
  // a dialog closed without an answer. The first reads the controller while the dialog is open and
  // copies the values out for the checks below.
  dialogs.answers.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    auto* entry = testing::ScriptedBodyDialogs::controllerOf<EnterNameController>(d);
    title = entry->titleKey();
    initial = entry->initialText();
    return QVariant(QString("Window 1"));
  });
  dialogs.answer(QVariant(QString()));
  dialogs.answer(std::nullopt);
  testing::runTask(e.enterTableName(0));
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/floor_plan/EnterName.qml");
  EXPECT_EQ(title, "editFloor.enterName");
  EXPECT_EQ(initial, "T1");
  EXPECT_EQ(at(0).name, "Window 1");
  e.openPopover(0);
  EXPECT_EQ(e.popover()["name"].toString(), "Window 1");
  testing::runTask(e.enterTableName(0));
  testing::runTask(e.enterTableName(0));
  EXPECT_EQ(at(0).name, "Window 1");
}

TEST_F(Editor, TypeChoiceTakesTheOneTypeOfThatName) {
  auto& e = make({makeTable("a", "T1", 0, 0, 21, 21)});
  e.openPopover(0);
  EXPECT_EQ(e.popover()["typeName"].toString(), "Four-top");
  QStringList offered;
  dialogs.answers.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    auto* chooser = testing::ScriptedBodyDialogs::controllerOf<ChoiceController>(d);
    for (const QVariant& v : chooser->choices()) offered << v.toMap()["value"].toString();
    // Selects and accepts through the real chooser, so its own result is what reaches the editor.
    // The editor then stores the type's id, "tt-2", not the name.
    chooser->select("Two-top");
    return chooser->accept();
  });
  testing::runTask(e.selectTableType(0));
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/order_column/TableTypesView.qml");
  EXPECT_EQ(dialogs.opened[0].horizontalInset, 600);
  EXPECT_EQ(offered, (QStringList{"Bar Seat", "Two-top", "Four-top"}));
  EXPECT_EQ(at(0).tableTypeId, "tt-2");
  // The popover stayed open throughout, so it has to show the new type without being opened again.
  EXPECT_EQ(e.popover()["typeName"].toString(), "Two-top");

  // "", "unknown", a name no type has, and a name two types share change nothing.
  Json types = Json::array({{{"id", "x-1"}, {"name", "Booth"}}, {{"id", "x-2"}, {"name", "Booth"}}, {{"id", "x-3"}}});
  // Starts from the full sample store and replaces just the types. The entry without a name is
  // there for the answer "", which must not match it.
  Json raw = standin::sampleStoreData();
  raw["floorSectionTableTypes"] = types;
  data = std::make_shared<const Data>(fromJson<Data>(raw));
  // The first editor is destroyed here, so `e` must not be used from this point on.
  auto& again = make({makeTable("a", "T1", 0, 0, 21, 21)});
  for (const char* answer : {"", "unknown", "Patio", "Booth"}) {
    // Given as a plain answer, bypassing the chooser, so names can come back that the list may not
    // offer. "Booth" fits both x-1 and x-2 and therefore picks neither.
    dialogs.answer(QVariant(QString(answer)));
    testing::runTask(again.selectTableType(0));
    EXPECT_EQ(at(0).tableTypeId, "tt-4") << answer;
  }
}

TEST_F(Editor, BusyTablesOfferNoNameOrType) {
  auto& e = make({makeTable("a", "T1", 0, 0, 21, 21, "sent")});
  e.openPopover(0);
  // These two act on the table whose popover is open. No answer is queued, as neither call may get
  // as far as opening a dialog.
  e.enterName();
  e.selectType();
  EXPECT_TRUE(dialogs.opened.empty());
}

}  // namespace
}  // namespace kelth
