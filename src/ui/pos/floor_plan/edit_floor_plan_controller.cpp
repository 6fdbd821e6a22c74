/*
 * Edits the tables of one floor section in memory: dragging and resizing on a grid, turning,
 * copying, deleting, naming and choosing a type. The view reads tables and decorations as maps
 * scaled for the screen and names a table by its index in the section's list. A drag or resize
 * starts by recording the pointer and the table's shown geometry, and later moves are measured
 * from that record. Popover actions work on the table at m_popover, and the two that open a dialog
 * look the table up again after the answer. Changes are written straight into the shared section,
 * then signalled so that the view reads again.
 */
#include "ui/pos/floor_plan/edit_floor_plan_controller.h"

#include <QPointer>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/detached_task.h"
#include "core/settings/floor_plan_setting.h"
#include "records/catalog/data.h"
#include "records/catalog/floor_section.h"
#include "ui/controls/future_action.h"
#include "ui/pos/floor_plan/floor_drawing.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/order_column/choice_controller.h"

namespace kelth {

namespace fd = floor_drawing;

EditFloorPlanController::EditFloorPlanController(std::shared_ptr<FloorSection> section, Inputs inputs,
                                                 Services services, QObject* parent)
    : QObject(parent),
      m_section(std::move(section)),
      m_inputs(inputs),
      m_services(std::move(services)),
      m_guard(new FutureAction({}, this)) {
  // The other methods dereference m_section without a check, so a null section becomes an empty
  // one here.
  if (!m_section) m_section = std::make_shared<FloorSection>();
}

EditFloorPlanController::~EditFloorPlanController() = default;

void EditFloorPlanController::setInputs(Inputs inputs) {
  m_inputs = inputs;
  // Cell size, positions and sizes all derive from the scale, so both the geometry and the table
  // maps are stale after new inputs.
  emit geometryChanged();
  emit tablesChanged();
}

void EditFloorPlanController::setSetting(std::shared_ptr<const FloorPlanSetting> setting) {
  m_services.setting = std::move(setting);
  emit tablesChanged();
}

int EditFloorPlanController::tableCount() const { return int(m_section->tableList.size()); }

double EditFloorPlanController::cellSize() const { return fd::cellSize(m_inputs.scale); }

QPointF EditFloorPlanController::shownPosition(const FloorSectionTable& t) const {
  return {fd::snapped(t.x, m_inputs.scale), fd::snapped(t.y, m_inputs.scale)};
}

QSizeF EditFloorPlanController::shownSize(const FloorSectionTable& t) const {
  return {fd::snapped(t.width, m_inputs.scale), fd::snapped(t.height, m_inputs.scale)};
}

QVariantList EditFloorPlanController::tables() const {
  QVariantList out;
  for (const auto& t : m_section->tableList) {
    if (!t) {
      // An empty map holds the place of a null entry, so that an index in this list is the same
      // index in tableList, which the other methods take.
      out.push_back(QVariantMap{});
      continue;
    }
    QVariantMap v = fd::tableView(*t, m_inputs.scale, m_services.setting.get());
    // The editor greys free tables and shows no QR badge.
    v["qrBadge"] = false;
    out.push_back(v);
  }
  return out;
}

QVariantList EditFloorPlanController::decorations() const {
  QVariantList out;
  for (const auto& d : m_section->decorationList) out.push_back(fd::decorationView(d, m_inputs.scale));
  return out;
}

// The pointer belongs to the section and is good only while the table stays in its list. An index
// out of range gives null, and so does the -1 that stands for no open popover or no active drag.
FloorSectionTable* EditFloorPlanController::tableAt(int index) const {
  if (index < 0 || index >= int(m_section->tableList.size())) return nullptr;
  return m_section->tableList[std::size_t(index)].get();
}

void EditFloorPlanController::dragStart(int index, double px, double py) {
  FloorSectionTable* t = tableAt(index);
  if (!t) return;
  // Moves and the end are accepted only for this index, so one that arrives without a start, or
  // for another table, changes nothing.
  m_active = index;
  m_pointerStart = {px, py};
  // The start is the snapped position, not the stored one, so whole-cell steps from it stay on the
  // grid.
  m_shownStart = shownPosition(*t);
}

void EditFloorPlanController::dragMove(int index, double px, double py) {
  FloorSectionTable* t = tableAt(index);
  if (!t || index != m_active) return;
  const double c = cellSize();
  // Whole cells are counted from the drag's start, not from the last move, so rounding does not
  // add up. With a cell of 20 and a scale of 2, a pointer 47 to the right gives 2 cells: a shown
  // start of 100 becomes 140, stored as 70.
  const double k = fd::nearestWhole((px - m_pointerStart.x()) / c);
  const double m = fd::nearestWhole((py - m_pointerStart.y()) / c);
  t->x = (m_shownStart.x() + k * c) / m_inputs.scale;
  t->y = (m_shownStart.y() + m * c) / m_inputs.scale;
  emit tablesChanged();
}

// Expects a valid index, since the dragged table is dereferenced unchecked. Positions are compared
// as centres: two tables overlap when their distance is under half their summed sizes on both
// axes. Widths of 100 and 60 with centres 80 apart only touch, which is allowed.
bool EditFloorPlanController::collides(int index, QPointF at) const {
  const FloorSectionTable* dragged = tableAt(index);
  const QSizeF size = shownSize(*dragged);
  for (int i = 0; i < int(m_section->tableList.size()); ++i) {
    const FloorSectionTable* other = tableAt(i);
    if (i == index || !other) continue;
    const QPointF p = shownPosition(*other);
    const QSizeF s = shownSize(*other);
    if (std::abs(at.x() - p.x()) < (size.width() + s.width()) / 2 &&
        std::abs(at.y() - p.y()) < (size.height() + s.height()) / 2)
      return true;
  }
  return false;
}

void EditFloorPlanController::dragEnd(int index, double px, double py) {
  FloorSectionTable* t = tableAt(index);
  if (!t || index != m_active) return;
  m_active = -1;
  const double c = cellSize();
  const double k = fd::nearestWhole((px - m_pointerStart.x()) / c);
  const double m = fd::nearestWhole((py - m_pointerStart.y()) / c);
  const QPointF end(m_shownStart.x() + k * c, m_shownStart.y() + m * c);
  // Only a collision writes here, putting the table back at its snapped start; otherwise it keeps
  // what the last dragMove stored.
  if (collides(index, end)) {
    t->x = m_shownStart.x() / m_inputs.scale;
    t->y = m_shownStart.y() / m_inputs.scale;
  }
  emit tablesChanged();
}

void EditFloorPlanController::resizeStart(int index, double px, double py) {
  FloorSectionTable* t = tableAt(index);
  if (!t) return;
  m_active = index;
  m_pointerStart = {px, py};
  m_sizeStart = shownSize(*t);
}

void EditFloorPlanController::resizeMove(int index, double px, double py) {
  FloorSectionTable* t = tableAt(index);
  if (!t || index != m_active) return;
  const double c = cellSize();
  const double k = fd::nearestWhole((px - m_pointerStart.x()) / c);
  const double m = fd::nearestWhole((py - m_pointerStart.y()) / c);
  // The minimum applies to the shown size, before the division by scale. With a cell of 20, a
  // shown width of 100 and a pointer 33 to the left, the count is -2 and the width 60, unless
  // kMinTableSize is larger.
  const double w = std::max(fd::kMinTableSize, m_sizeStart.width() + k * c);
  const double h = std::max(fd::kMinTableSize, m_sizeStart.height() + m * c);
  t->width = w / m_inputs.scale;
  t->height = h / m_inputs.scale;
  emit tablesChanged();
}

void EditFloorPlanController::openPopover(int index) {
  if (!tableAt(index)) return;
  m_popover = index;
  emit popoverChanged();
}

void EditFloorPlanController::closePopover() {
  if (m_popover < 0) return;
  m_popover = -1;
  emit popoverChanged();
}

// An empty map means no table is selected. A table without a status counts as not available.
QVariantMap EditFloorPlanController::popover() const {
  const FloorSectionTable* t = tableAt(m_popover);
  if (!t) return {};
  return QVariantMap{
      {"available", t->tableStatus && *t->tableStatus == TableStatus::kAvailable},
      {"name", QString::fromStdString(t->name.value_or(""))},
      {"typeName", QString::fromStdString(FloorSectionTable::getTypeName(m_services.data.get(),
                                                                         t->tableTypeId.value_or("")))},
      // Deleting goes by id: without one it would take every table that has none.
      {"canDelete", t->id.has_value() && !t->id->empty()},
  };
}

void EditFloorPlanController::flipTable(int index) {
  FloorSectionTable* t = tableAt(index);
  if (!t) return;
  // The second modulo keeps the angle within 0 to 359 even from a negative one: 270 becomes 0, and
  // -180 becomes 270.
  t->rotation = ((t->rotation.value_or(0) + 90) % 360 + 360) % 360;
  std::swap(t->width, t->height);
  emit tablesChanged();
  emit popoverChanged();
}

void EditFloorPlanController::duplicateTable(int index) {
  FloorSectionTable* t = tableAt(index);
  if (!t) return;
  // Parties are found by table name: the copy takes the first free one.
  FloorSectionTablePtr copy = t->duplicate();
  const std::string base = copy->name.value_or("");
  const auto taken = [&](const std::string& name) {
    return std::any_of(m_section->tableList.begin(), m_section->tableList.end(),
                       [&](const FloorSectionTablePtr& other) { return other && other->name == name; });
  };
  // The number is appended to the base name, not to the last try: with A and A2 taken, the copy
  // becomes A3.
  for (int n = 2; taken(*copy->name); ++n) copy->name = base + std::to_string(n);
  m_section->tableList.push_back(std::move(copy));
  closePopover();
  emit tablesChanged();
  emit tableCountChanged();
}

void EditFloorPlanController::deleteTable(std::string id) {
  if (id.empty()) return;
  std::erase_if(m_section->tableList, [&](const FloorSectionTablePtr& t) { return t && t->id == id; });
  // Removal shifts the indexes after it, so an open popover could point at another table.
  m_popover = -1;
  emit popoverChanged();
  emit tablesChanged();
  emit tableCountChanged();
}

QCoro::Task<void> EditFloorPlanController::enterTableName(int index) {
  FloorSectionTable* t = tableAt(index);
  if (!t || !m_services.dialogs) co_return;
  // The id is copied before the wait because t may be gone afterwards; it then tells whether the
  // index still holds the same table.
  const std::string key = t->id.value_or("");
  const QPointer<EditFloorPlanController> self(this);
  const std::optional<std::string> name = co_await ::kelth::enterName(*m_services.dialogs, QStringLiteral("editFloor.enterName"),
                                                             QString::fromStdString(t->name.value_or("")));
  if (!self || !name || name->empty()) co_return;
  // The list may have changed while the dialog was open: find the table again.
  FloorSectionTable* now = tableAt(index);
  if (!now || now->id.value_or("") != key) co_return;
  now->name = *name;
  emit tablesChanged();
  emit popoverChanged();
}

QCoro::Task<void> EditFloorPlanController::selectTableType(int index) {
  FloorSectionTable* t = tableAt(index);
  if (!t || !m_services.dialogs) co_return;
  const std::string key = t->id.value_or("");
  std::vector<FloorSectionTableType> types;
  // A copy, so that the names offered and the types matched after the dialog are the same list.
  if (m_services.data) types = m_services.data->floorSectionTableTypes;
  QStringList names;
  for (const auto& type : types)
    names << (type.name && !type.name->empty() ? QString::fromStdString(*type.name) : QStringLiteral("unknown"));
  // The dialog gets a bare pointer to the chooser, which this coroutine owns and keeps until the
  // answer is in.
  auto chooser = std::make_unique<ChoiceController>(ChoiceController::Kind::TableTypes, names, m_services.translator);
  BodyDialog d;
  d.body = QStringLiteral("Pos/order_column/TableTypesView.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(chooser.get())}};
  d.horizontalInset = 600;
  const QPointer<EditFloorPlanController> self(this);
  const std::optional<QVariant> answer = co_await m_services.dialogs->open(std::move(d));
  if (!self || !answer) co_return;
  const std::string chosen = answer->toString().toStdString();
  if (chosen.empty()) co_return;
  // Exactly one type of that name; none or several change nothing.
  const FloorSectionTableType* match = nullptr;
  int matches = 0;
  for (const auto& type : types) {
    if (type.name && *type.name == chosen) {
      match = &type;
      ++matches;
    }
  }
  if (matches != 1 || !match->id) co_return;
  FloorSectionTable* now = tableAt(index);
  if (!now || now->id.value_or("") != key) co_return;
  now->tableTypeId = *match->id;
  emit tablesChanged();
  emit popoverChanged();
}

void EditFloorPlanController::flip() { flipTable(m_popover); }

void EditFloorPlanController::duplicate() { duplicateTable(m_popover); }

void EditFloorPlanController::remove() {
  const FloorSectionTable* t = tableAt(m_popover);
  // Only an available table with an id can be removed; the check stands here too, whatever the
  // view offers.
  if (!t || !t->tableStatus || *t->tableStatus != TableStatus::kAvailable || !t->id) return;
  deleteTable(*t->id);
}

void EditFloorPlanController::enterName() {
  const FloorSectionTable* t = tableAt(m_popover);
  if (!t || !t->tableStatus || *t->tableStatus != TableStatus::kAvailable) return;
  // The index is taken now, since m_popover can change while the dialog is open.
  const int index = m_popover;
  m_guard->trigger([this, index]() -> QCoro::Task<void> { co_await enterTableName(index); }, "table name");
}

void EditFloorPlanController::selectType() {
  const FloorSectionTable* t = tableAt(m_popover);
  if (!t || !t->tableStatus || *t->tableStatus != TableStatus::kAvailable) return;
  const int index = m_popover;
  m_guard->trigger([this, index]() -> QCoro::Task<void> { co_await selectTableType(index); }, "table type");
}

}  // namespace kelth
