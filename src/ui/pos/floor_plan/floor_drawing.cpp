/*
 * Turns stored plan values into what QML can place and paint: grid-snapped boxes, fills, titles
 * and information lines. tableView() and decorationView() gather the results into maps and take
 * their boxes from snappedRect(). A table's status picks its fill in tableFill(), and drawnFree()
 * is derived from that fill, so the colour, the "available" entry and the presence of information
 * lines agree. No state is kept between calls, so the caller passes the scale and the setting each
 * time.
 */
#include "ui/pos/floor_plan/floor_drawing.h"

#include <QVariantList>

#include <cmath>
#include <limits>

#include "core/constants/status_color.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/settings/floor_plan_setting.h"
#include "records/catalog/floor_section.h"

namespace kelth::floor_drawing {

double availableHeight(double screenHeight, double heightFactor) {
  return screenHeight - kReservedHeight * heightFactor;
}

double scaleFor(double width, double height, std::optional<double> sectionWidth, std::optional<double> sectionHeight) {
  // Infinity lets either ratio win the minimum and remains when neither size counts. An 800 x 420
  // section in a 1024 x 378 area gives 1.28 and 0.9, so the result is 0.9.
  double s = std::numeric_limits<double>::infinity();
  if (sectionWidth && *sectionWidth > 0) s = std::min(s, width / *sectionWidth);
  if (sectionHeight && *sectionHeight > 0) s = std::min(s, height / *sectionHeight);
  // This also covers an area with no height left: a screen 768 high at factor 2 leaves 768 - 780 =
  // -12. A scale of zero would make snapped() divide by zero.
  if (!std::isfinite(s) || s <= 0) return 1;
  return s;
}

double cellSize(double scale) { return kGridUnit * scale; }

double nearestWhole(double v) { return std::round(v); }

// The scale must be positive. At scale 2 a cell is 21 wide, so a value of 25 becomes 50 / 21 =
// 2.38, rounds to 2 cells and is drawn at 42.
double snapped(std::optional<double> value, double scale) {
  const double v = value && std::isfinite(*value) ? *value : 0;
  const double c = cellSize(scale);
  return nearestWhole(v * scale / c) * c;
}

// Position and size round separately: x 5.5 and width 5.5 each become one cell, so the right edge
// falls on cell 2 although 11 plan units lie nearer to cell 1.
QRectF snappedRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                   std::optional<double> height, double scale) {
  return QRectF(snapped(x, scale), snapped(y, scale), snapped(width, scale), snapped(height, scale));
}

std::optional<std::uint32_t> tableFill(const std::optional<std::string>& status) {
  if (!status || *status == TableStatus::kAvailable) return std::nullopt;
  return TableStatusColor::argb(*status);
}

bool drawnFree(const std::optional<std::string>& status) { return !tableFill(status).has_value(); }

// Both draw on yellow, where white text cannot be read.
bool darkText(const std::optional<std::string>& status) {
  return status && (*status == TableStatus::kSeated || *status == TableStatus::kOpen);
}

QString tableTitle(const FloorSectionTable& table) {
  QString title = QString::fromStdString(table.name.value_or(""));
  const std::int64_t guests = table.guests.value_or(0);
  // The count is formatted apart from the name, so a "%1" inside a table name stays as typed.
  if (guests >= 1) title += QStringLiteral(" (%1)").arg(guests);
  return title;
}

QString durationText(double minutes) {
  // Casting NaN or infinity to an integer is undefined, so both count as 0. 125.9 minutes gives 2
  // hours and a rest of 5, shown as 2:05.
  if (!std::isfinite(minutes)) minutes = 0;
  const auto hours = static_cast<long long>(std::trunc(minutes / 60));
  const auto rest = static_cast<long long>(std::trunc(std::fmod(minutes, 60)));
  return QStringLiteral("%1:%2").arg(hours).arg(rest, 2, 10, QLatin1Char('0'));
}

// A line that is switched on but has no value is still added, blank or as zero, so the lines below
// it keep their places.
QStringList infoLines(const FloorSectionTable& table, const FloorPlanSetting* setting) {
  QStringList lines;
  if (!setting || drawnFree(table.tableStatus)) return lines;
  if (setting->duration.value_or(false)) lines << durationText(table.duration.value_or(0));
  if (setting->seqNum.value_or(false)) lines << QString::fromStdString(table.orderNumber.value_or(""));
  if (setting->time.value_or(false)) {
    lines << (table.seatTime ? QString::fromStdString(DateTimeExtension::formatSkeleton(table.seatTime->toLocal(), "jm",
                                                                                         "en_US"))
                             : QString());
  }
  if (setting->waiter.value_or(false)) lines << QString::fromStdString(table.server.value_or(""));
  if (setting->amountDue.value_or(false))
    lines << QString::fromStdString(MathUtils::currencyFormat(table.orderTotal.value_or(0)));
  return lines;
}

bool showsQrBadge(const FloorSectionTable& table) {
  return table.hasQROrder.value_or(false) && table.tableStatus && *table.tableStatus == TableStatus::kSeated;
}

QString pictureUrl(std::optional<std::int64_t> sectionObjectId) {
  return QStringLiteral("qrc:/") + QString::fromStdString(floorObjectPicture(sectionObjectId));
}

std::optional<std::uint32_t> planColor(const std::optional<std::string>& color) { return floorColor(color); }

QString colorText(std::optional<std::uint32_t> argb) {
  if (!argb) return {};
  // The padding to eight digits keeps a zero alpha: 0x00112233 without it would read "#112233", an
  // opaque colour.
  return QStringLiteral("#%1").arg(*argb, 8, 16, QLatin1Char('0'));
}

QVariantMap tableView(const FloorSectionTable& table, double scale, const FloorPlanSetting* setting) {
  const QRectF box = snappedRect(table.x, table.y, table.width, table.height, scale);
  return QVariantMap{
      {"x", box.x()},
      {"y", box.y()},
      {"width", box.width()},
      {"height", box.height()},
      {"fill", colorText(tableFill(table.tableStatus))},
      {"darkText", darkText(table.tableStatus)},
      {"image", pictureUrl(table.sectionObjectId.value_or(0))},
      {"rotation", double(table.rotation.value_or(0))},
      {"customerName", QString::fromStdString(table.customerName.value_or(""))},
      {"title", tableTitle(table)},
      {"lines", infoLines(table, setting)},
      {"qrBadge", showsQrBadge(table)},
      {"available", drawnFree(table.tableStatus)},
  };
}

QVariantMap decorationView(const FloorSectionDecoration& decoration, double scale) {
  const QRectF box = snappedRect(decoration.x, decoration.y, decoration.width, decoration.height, scale);
  return QVariantMap{
      {"x", box.x()},
      {"y", box.y()},
      {"width", box.width()},
      {"height", box.height()},
      {"plain", decoration.isPlainRectangle()},
      {"fill", colorText(planColor(decoration.color))},
      {"image", pictureUrl(decoration.sectionObjectId)},
      {"rotation", double(decoration.rotation.value_or(0))},
  };
}

}  // namespace kelth::floor_drawing
