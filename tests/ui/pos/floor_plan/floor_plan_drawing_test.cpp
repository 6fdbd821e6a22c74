// The floor plan's drawing rules: scale and grid snapping, the table's fill,
// text colour, title, information lines and QR badge, the pictures and the
// decorations' plain boxes.

#include <gtest/gtest.h>

#include <QColor>

#include "core/settings/floor_plan_setting.h"
#include "records/catalog/floor_section.h"
#include "ui/pos/floor_plan/floor_drawing.h"

namespace kelth {
namespace {

namespace fd = floor_drawing;

FloorSectionTable tableWith(const char* status) {
  FloorSectionTable t;
  t.name = "T1";
  t.tableStatus = status;
  return t;
}

std::string plainText(QString text) {
  // ICU may write a narrow no-break space before the day period.
  return text.replace(QChar(0x202F), QChar(' ')).toStdString();
}

TEST(FloorDrawing, SnapsEveryValueToTheNearestCellHalvesAwayFromZero) {
  struct Case {
    double value;
    double scale;
    double cells;  // of 10.5 x scale
  };
  for (const Case& c : {
           Case{15.8, 1, 2}, Case{15.7, 1, 1}, Case{30, 1, 3}, Case{42, 1, 4}, Case{20, 1, 2},
           Case{15.75, 1, 2},   // exactly a half cell rounds up
           Case{-15.75, 1, -2}, // and down below zero
           Case{0, 1.3, 0},     Case{15.8, 1.146, 2}, Case{120, 0.5, 11},
       }) {
    EXPECT_NEAR(fd::snapped(c.value, c.scale), c.cells * 10.5 * c.scale, 1e-9) << c.value << " at " << c.scale;
  }
  EXPECT_EQ(fd::snapped(std::nullopt, 2), 0);

  // The Part's example: (15.8, 30) sized 42 by 20 is drawn at 2c, 3c with 4c by 2c.
  const double c = fd::cellSize(1.2);
  const QRectF box = fd::snappedRect(15.8, 30, 42, 20, 1.2);
  EXPECT_NEAR(box.x(), 2 * c, 1e-9);
  EXPECT_NEAR(box.y(), 3 * c, 1e-9);
  EXPECT_NEAR(box.width(), 4 * c, 1e-9);
  EXPECT_NEAR(box.height(), 2 * c, 1e-9);
}

TEST(FloorDrawing, ScaleIsTheSmallerFitOfTheAvailableArea) {
  // 1536 high at the design size leaves 1146 for the plan.
  EXPECT_DOUBLE_EQ(fd::availableHeight(1536, 1), 1146);
  EXPECT_DOUBLE_EQ(fd::availableHeight(768, 0.5), 573);
  EXPECT_DOUBLE_EQ(fd::scaleFor(2048, 1146, 1600, 1000), 1.146);
  EXPECT_DOUBLE_EQ(fd::scaleFor(2048, 1146, 800, 400), 2.56);
  // A section without a size never divides by zero.
  EXPECT_DOUBLE_EQ(fd::scaleFor(2048, 1146, std::nullopt, 1000), 1.146);
  EXPECT_DOUBLE_EQ(fd::scaleFor(2048, 1146, 0, std::nullopt), 1);
}

TEST(FloorDrawing, FillAndTextColourFollowTheStatus) {
  struct Case {
    std::optional<std::string> status;
    std::optional<std::uint32_t> fill;  // none: the theme's primary colour
    bool dark;
  };
  for (const Case& c : {
           Case{"available", std::nullopt, false},
           Case{std::nullopt, std::nullopt, false},
           Case{"seated", 0xFFFFE600u, true},
           Case{"sent", 0xFFFF6B00u, false},
           Case{"check", 0xFF1895E7u, false},
           Case{"paid", 0xFF56D02Bu, false},
           Case{"reserved", 0xFFDA144Fu, false},
           Case{"share", 0xFF742BD0u, false},
           Case{"open", 0xFFFFE600u, true},
           Case{"vanished", std::nullopt, false},  // drawn as a free table
       }) {
    EXPECT_EQ(fd::tableFill(c.status), c.fill) << c.status.value_or("none");
    EXPECT_EQ(fd::darkText(c.status), c.dark) << c.status.value_or("none");
  }
  // QML reads the text form as the same opaque colour.
  EXPECT_EQ(QColor(fd::colorText(0xFFFF6B00u)), QColor(0xFF, 0x6B, 0x00));
  EXPECT_EQ(fd::colorText(std::nullopt), QString());
}

TEST(FloorDrawing, TitleShowsGuestsFromOne) {
  FloorSectionTable t = tableWith("seated");
  EXPECT_EQ(fd::tableTitle(t), "T1");
  t.guests = 0;
  EXPECT_EQ(fd::tableTitle(t), "T1");
  t.guests = 4;
  EXPECT_EQ(fd::tableTitle(t), "T1 (4)");
}

TEST(FloorDrawing, DurationCutsToWholeMinutes) {
  for (auto [minutes, text] : std::vector<std::pair<double, const char*>>{
           {59.9, "0:59"}, {3600, "60:00"}, {125, "2:05"}, {0, "0:00"}, {60, "1:00"}, {61.99, "1:01"}}) {
    EXPECT_EQ(fd::durationText(minutes).toStdString(), text) << minutes;
  }
}

TEST(FloorDrawing, InformationLinesInTheirOrderOnlyOnOccupiedTables) {
  FloorSectionTable t = tableWith("seated");
  t.duration = 125;
  t.orderNumber = "A101";
  t.seatTime = DateTime::fromFields(2026, 12, 15, 19, 5, 0);
  t.server = "Mia";
  t.orderTotal = 1234.5;

  FloorPlanSetting all;
  all.duration = all.seqNum = all.time = all.waiter = all.amountDue = true;
  const QStringList lines = fd::infoLines(t, &all);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], "2:05");
  EXPECT_EQ(lines[1], "A101");
  EXPECT_EQ(plainText(lines[2]), "7:05 PM");
  EXPECT_EQ(lines[3], "Mia");
  EXPECT_EQ(lines[4], "$1,234.50");

  FloorPlanSetting two;
  two.waiter = true;
  two.duration = true;
  EXPECT_EQ(fd::infoLines(t, &two), (QStringList{"2:05", "Mia"}));

  // Missing values show as empty or zero, never as garbage.
  FloorSectionTable bare = tableWith("sent");
  EXPECT_EQ(fd::infoLines(bare, &all), (QStringList{"0:00", "", "", "", "$0.00"}));
  // A free table shows none even with every line on.
  EXPECT_TRUE(fd::infoLines(tableWith("available"), &all).isEmpty());
  EXPECT_TRUE(fd::infoLines(tableWith("vanished"), &all).isEmpty());
  EXPECT_TRUE(fd::infoLines(t, nullptr).isEmpty());
}

TEST(FloorDrawing, QrBadgeOnlyWhileSeated) {
  for (auto [status, qr, badge] : std::vector<std::tuple<const char*, bool, bool>>{
           {"seated", true, true}, {"sent", true, false}, {"paid", true, false}, {"seated", false, false}}) {
    FloorSectionTable t = tableWith(status);
    t.hasQROrder = qr;
    EXPECT_EQ(fd::showsQrBadge(t), badge) << status << qr;
  }
}

TEST(FloorDrawing, PicturesAndPlainDecorations) {
  struct Case {
    std::optional<std::int64_t> shape;
    const char* picture;
    bool plainDecoration;
  };
  for (const Case& c : {
           Case{1, "table1.png", false}, Case{5, "table5.png", false}, Case{6, "empty.png", true},
           Case{7, "chair1.png", false}, Case{9, "empty.png", true},   Case{12, "door3.png", true},
           Case{15, "bar3.png", false},  Case{16, "empty.png", true},  Case{18, "decor2.png", false},
           Case{19, "empty.png", true},  Case{0, "empty.png", false},  Case{std::nullopt, "empty.png", false},
       }) {
    EXPECT_EQ(fd::pictureUrl(c.shape), QString("qrc:/assets/floorPlan/") + c.picture);
    FloorSectionDecoration d;
    d.sectionObjectId = c.shape;
    d.color = "#8B5A2B";
    const QVariantMap view = fd::decorationView(d, 1);
    EXPECT_EQ(view["plain"].toBool(), c.plainDecoration) << c.shape.value_or(-1);
  }
  // A table of shape 12 shows the door, a decoration of shape 12 is a box.
  FloorSectionTable door = tableWith("available");
  door.sectionObjectId = 12;
  EXPECT_EQ(fd::tableView(door, 1, nullptr)["image"].toString(), "qrc:/assets/floorPlan/door3.png");
}

TEST(FloorDrawing, PlanColoursReadAsOpaqueOrTheThemesColour) {
  EXPECT_EQ(fd::planColor(std::string("#8B5A2B")), 0xFF8B5A2Bu);
  EXPECT_EQ(fd::planColor(std::string("#8b5a2b")), 0xFF8B5A2Bu);
  EXPECT_EQ(fd::planColor(std::string("8B5A2B")), std::nullopt);
  EXPECT_EQ(fd::planColor(std::string("#8B5A2G")), std::nullopt);
  EXPECT_EQ(fd::planColor(std::nullopt), std::nullopt);
  FloorSectionDecoration d;
  d.sectionObjectId = 6;
  d.color = "red";
  EXPECT_EQ(fd::decorationView(d, 1)["fill"].toString(), QString());
}

TEST(FloorDrawing, TableViewKeepsTheStoredRecord) {
  FloorSectionTable t = tableWith("seated");
  t.x = 15.8;
  t.y = 30;
  t.width = 42;
  t.height = 20;
  t.rotation = 90;
  const QVariantMap v = fd::tableView(t, 1, nullptr);
  EXPECT_DOUBLE_EQ(v["x"].toDouble(), 21);
  EXPECT_DOUBLE_EQ(v["width"].toDouble(), 42);
  EXPECT_DOUBLE_EQ(v["rotation"].toDouble(), 90);
  EXPECT_TRUE(v["darkText"].toBool());
  EXPECT_EQ(*t.x, 15.8);
  EXPECT_EQ(*t.width, 42);
}

}  // namespace
}  // namespace kelth
