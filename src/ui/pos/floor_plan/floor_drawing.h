#pragma once

// How the floor plan draws a section: the scale, the grid snapping and what
// each table and decoration shows. Pure functions, so the plan, the editor and
// the tests share one rule; QML only places what they give.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <string>

namespace kelth {

struct FloorPlanSetting;
struct FloorSection;
struct FloorSectionDecoration;
struct FloorSectionTable;

namespace floor_drawing {

// Plan units per grid cell.
inline constexpr double kGridUnit = 10.5;
// Design units of height the dine-in page keeps for its bars.
inline constexpr double kReservedHeight = 390;
// A resized table is never drawn smaller (screen units).
inline constexpr double kMinTableSize = 30;

// The plan area's height on a screen `screenHeight` high, `heightFactor`
// screen units per design unit.
double availableHeight(double screenHeight, double heightFactor);
// Screen units per plan unit: the smaller of the two fits; a missing or
// non-positive section size does not count, and with neither the scale is 1.
double scaleFor(double width, double height, std::optional<double> sectionWidth, std::optional<double> sectionHeight);
// c = 10.5 x s.
double cellSize(double scale);
// Half away from zero.
double nearestWhole(double v);
// A plan value drawn on the grid: N(v x s / c) x c; none counts as 0.
double snapped(std::optional<double> value, double scale);
// The drawn box of a table or decoration.
QRectF snappedRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                   std::optional<double> height, double scale);

// The table's fill: the status colour as 0xAARRGGBB, none for the theme's
// primary colour ("available", none, or a status without a colour).
std::optional<std::uint32_t> tableFill(const std::optional<std::string>& status);
// Drawn as a free table: "available", none, or a status without a colour.
bool drawnFree(const std::optional<std::string>& status);
// Black text on the yellow of a seated or open table.
bool darkText(const std::optional<std::string>& status);
// The name, with " (guests)" from one guest on.
QString tableTitle(const FloorSectionTable& table);
// Minutes as h:mm with both parts cut to whole numbers (59.9 gives 0:59).
QString durationText(double minutes);
// The information lines switched on, in their order; none on a table drawn free.
QStringList infoLines(const FloorSectionTable& table, const FloorPlanSetting* setting);
// The QR badge: a QR order on a seated table.
bool showsQrBadge(const FloorSectionTable& table);
// "qrc:/assets/floorPlan/<file>".
QString pictureUrl(std::optional<std::int64_t> sectionObjectId);
// An opaque colour, none for a text not of the "#RRGGBB" form.
std::optional<std::uint32_t> planColor(const std::optional<std::string>& color);
// "#AARRGGBB" for QML; "" for none.
QString colorText(std::optional<std::uint32_t> argb);

// What QML draws of one table: x, y, width, height (screen units), fill ("":
// the theme's primary colour), darkText, image, rotation, customerName,
// title, lines, qrBadge, available.
QVariantMap tableView(const FloorSectionTable& table, double scale, const FloorPlanSetting* setting);
// One decoration: x, y, width, height, plain, fill ("": the theme's primary
// colour), image, rotation.
QVariantMap decorationView(const FloorSectionDecoration& decoration, double scale);

}  // namespace floor_drawing
}  // namespace kelth
