/*
 * Turns the cached floor sections into lists of placed, coloured tiles and reports taps and
 * leaving through callbacks given by its owner. Positions come from the store data read at
 * construction; statuses come from m_live, which a detached load replaces on opening and on each
 * valid tab selection. When a load succeeds, bump() raises the revision to announce that the tiles
 * should be read again. A section index here counts only the dine-in sections kept by the
 * constructor, not those of the store data.
 */
#include "ui/tablet/tables_thumbnail_page.h"

#include <QVariantMap>

#include "core/constants/status_color.h"
#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"

namespace kelth::tablet {

namespace {
// Pads to eight digits so that Qt reads the alpha first: 0x0012AB34 becomes "#0012ab34". Without
// the padding leading zeros would vanish and the digits would shift into other channels.
QString argbText(std::uint32_t argb) { return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')); }

QString kindText(TableTileColour::Kind kind) {
  switch (kind) {
    case TableTileColour::Kind::PrimaryDark: return QStringLiteral("primaryDark");
    case TableTileColour::Kind::Status: return QStringLiteral("status");
    case TableTileColour::Kind::Primary: break;
  }
  return QStringLiteral("primary");
}

QVariantMap placeMap(const PlanPlace& p) {
  return {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
}
}  // namespace

// The share by which the section's height exceeds the available one: 900 against 750 gives 0.2. A
// section lower than the space gives a negative factor, which enlarges it. An unknown height or no
// space gives 0, which keeps the stored size and avoids a division by zero.
double planShrinkFactor(std::optional<double> sectionHeight, double available) {
  if (!sectionHeight || available <= 0) return 0;
  return (*sectionHeight - available) / available;
}

// Scales position and size alike, so tiles keep their relation to each other: with r = 0.2 an x of
// 100 lands at 80. Missing values count as 0.
PlanPlace planPlace(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                    std::optional<double> height, double r) {
  const double k = 1 - r;
  return {x.value_or(0) * k, y.value_or(0) * k, width.value_or(0) * k, height.value_or(0) * k};
}

// The highlight wins over the status. A free table, one without a status and one whose status has
// no colour all get the default tile.
TableTileColour tableTileColour(const std::string& status, bool highlighted) {
  if (highlighted) return {TableTileColour::Kind::PrimaryDark, 0};
  if (status.empty() || status == "available") return {};
  if (const std::optional<std::uint32_t> argb = TableStatusColor::argb(status))
    return {TableTileColour::Kind::Status, *argb};
  return {};
}

// A decoration that is no plain rectangle has no fill, because it is drawn as a picture.
std::optional<std::uint32_t> decorationFill(const FloorSectionDecoration& decoration) {
  if (!decoration.isPlainRectangle()) return std::nullopt;
  return floorColor(decoration.color);
}

QString floorPictureUrl(std::optional<std::int64_t> sectionObjectId) {
  return QStringLiteral("qrc:/") + QString::fromStdString(floorObjectPicture(sectionObjectId));
}

// Reads the cached data once; sections that arrive later do not show in this controller. Null
// entries are dropped here, so later code can use the kept sections without testing them.
TablesThumbnailController::TablesThumbnailController(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (data) {
    for (const FloorSectionPtr& s : data->floorSections)
      if (s && s->floorType == "dinein") m_sections.push_back(s);
  }
}

// Loads the first section's statuses; the tiles can already be shown from the stored plan while
// this runs.
void TablesThumbnailController::open() {
  if (m_sections.empty()) return;
  startDetached(loadTablesOrders(m_sections.front()->id.value_or("")), "tablet floor plan load");
}

QStringList TablesThumbnailController::tabs() const {
  QStringList out;
  for (const FloorSectionPtr& s : m_sections) out << QString::fromStdString(s->name.value_or(""));
  return out;
}

// An empty text means that the last load did not list the table, and tableTileColour() gives that
// the default colour.
std::string TablesThumbnailController::statusOf(const std::optional<std::string>& tableId) const {
  for (const FloorSectionTablePtr& t : m_live) {
    if (t && t->id == tableId) return t->tableStatus.value_or("");
  }
  return {};
}

QVariantList TablesThumbnailController::tables(int section, double available) const {
  QVariantList out;
  if (section < 0 || section >= int(m_sections.size())) return out;
  const FloorSection& s = *m_sections[std::size_t(section)];
  const double f = planShrinkFactor(s.height, available);
  const std::string highlighted = m_deps.highlighted ? m_deps.highlighted->id.value_or("") : std::string();
  for (const FloorSectionTablePtr& t : s.tableList) {
    if (!t) continue;
    QVariantMap m = placeMap(planPlace(t->x, t->y, t->width, t->height, f));
    const TableTileColour colour = tableTileColour(statusOf(t->id), t->id.value_or("") == highlighted);
    m["name"] = QString::fromStdString(t->name.value_or(""));
    m["picture"] = floorPictureUrl(t->sectionObjectId);
    m["colourKind"] = kindText(colour.kind);
    // The colour text is filled only for the status kind; for the others the page has to go by
    // `colourKind`.
    m["colour"] = colour.kind == TableTileColour::Kind::Status ? argbText(colour.argb) : QString();
    out << m;
  }
  return out;
}

QVariantList TablesThumbnailController::decorations(int section, double available) const {
  QVariantList out;
  if (section < 0 || section >= int(m_sections.size())) return out;
  const FloorSection& s = *m_sections[std::size_t(section)];
  const double f = planShrinkFactor(s.height, available);
  for (const FloorSectionDecoration& d : s.decorationList) {
    QVariantMap m = placeMap(planPlace(d.x, d.y, d.width, d.height, f));
    const bool plain = d.isPlainRectangle();
    const std::optional<std::uint32_t> fill = decorationFill(d);
    // A plain rectangle has no picture and everything else has no fill, so at most one of the two
    // is set.
    m["picture"] = plain ? QString() : floorPictureUrl(d.sectionObjectId);
    m["fill"] = fill ? argbText(*fill) : QString();
    out << m;
  }
  return out;
}

// The width follows the height's factor to match the tiles: a section 1500 wide and 900 high in
// 750 gives 0.8 * 1500 = 1200.
double TablesThumbnailController::planWidth(int section, double available) const {
  if (section < 0 || section >= int(m_sections.size())) return 0;
  const FloorSection& s = *m_sections[std::size_t(section)];
  return (1 - planShrinkFactor(s.height, available)) * s.width.value_or(0);
}

void TablesThumbnailController::selectTab(int index) {
  if (index < 0 || index >= int(m_sections.size())) return;
  if (index != m_currentTab) {
    m_currentTab = index;
    Q_EMIT currentTabChanged();
  }
  // Runs for the current tab too, so tapping it again refreshes the statuses without a tab signal.
  startDetached(loadTablesOrders(m_sections[std::size_t(index)]->id.value_or("")), "tablet floor plan load");
}

// Indexes come from the page, so both are checked before use. The owner gets the table object
// itself, not its name or position.
void TablesThumbnailController::tapTable(int section, int index) {
  if (section < 0 || section >= int(m_sections.size())) return;
  const auto& list = m_sections[std::size_t(section)]->tableList;
  if (index < 0 || index >= int(list.size()) || !list[std::size_t(index)]) return;
  if (m_deps.onTableSelected) m_deps.onTableSelected(list[std::size_t(index)]);
}

// `onBack` replaces `close` rather than adding to it: an owner that sets it must do the closing
// itself, as the start page's picker does.
void TablesThumbnailController::back() {
  if (m_deps.onBack) {
    m_deps.onBack();
  } else if (m_deps.close) {
    m_deps.close();
  }
}

// Takes the id by value because the coroutine runs on after its caller has returned.
QCoro::Task<> TablesThumbnailController::loadTablesOrders(std::string sectionId) {
  QPointer<TablesThumbnailController> self(this);
  if (!m_deps.env) co_return;
  const FloorPlanService floor(m_deps.env);
  std::vector<FloorSectionTablePtr> live;
  try {
    live = co_await floor.getFloorOrdersById(std::move(sectionId));
  } catch (const std::exception&) {
    // Reported by the client; the list stays as it was.
    co_return;
  }
  // The controller can be destroyed while the request is out, for instance when its dialog was
  // answered first.
  if (!self) co_return;
  // Whichever load ends last sets the tiles.
  self->m_live = std::move(live);
  self->bump();
}

// The counter gives the page a value that differs after each load, even when the new statuses
// equal the old ones.
void TablesThumbnailController::bump() {
  ++m_revision;
  Q_EMIT revisionChanged();
}

}  // namespace kelth::tablet
