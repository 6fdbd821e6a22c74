/*
 * Resolves table type names from the store data and makes duplicates of tables, giving each
 * duplicate a fresh random id so that it can't be confused with its source.
 */
#include "records/catalog/floor_section_table.h"

#include <QUuid>

#include "records/catalog/data.h"
#include "core/record_define.h"

namespace kelth {

std::string newFloorObjectId() {
  return QUuid::createUuid().toString(QUuid::Id128).toLower().toStdString();
}

std::string FloorSectionTable::getTypeName(const Data* cachedData, const std::string& tableTypeId) {
  if (!cachedData) return "";
  const FloorSectionTableType* found = nullptr;
  for (const auto& type : cachedData->floorSectionTableTypes) {
    if (type.id != tableTypeId) continue;
    // The scan goes on after the first match just to detect a second one, which makes the id
    // ambiguous.
    if (found) return "";
    found = &type;
  }
  return found ? found->name.value_or("") : "";
}

std::shared_ptr<FloorSectionTable> FloorSectionTable::duplicate() const {
  // A plain copy would share the floorTable objects that the orders point to.
  auto copy = fromJson<std::shared_ptr<FloorSectionTable>>(toJson(*this));
  copy->id = newFloorObjectId();
  copy->name = name.value_or("") + "_Dup";
  // A coordinate that is not set stays unset.
  if (copy->x) *copy->x += 20;
  if (copy->y) *copy->y += 20;
  copy->tableStatus = "available";
  return copy;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(FloorSectionTableType)
KELTH_RECORD_DEFINE(FloorSectionTableOrder)
KELTH_RECORD_DEFINE(FloorSectionTable)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::FloorSectionTableType)
KELTH_RECORD_VECTOR_DEFINE(kelth::FloorSectionTableOrder)
