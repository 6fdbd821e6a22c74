/*
 * Reads and writes the floor plan flags as one record under one key.
 */
#include "core/settings/local_storage.h"

namespace kelth {

std::shared_ptr<FloorPlanSetting> LocalStorage::floorPlanSetting() const {
  auto stored = m_store->getObj<std::shared_ptr<FloorPlanSetting>>(kFloorPlanSetting);
  if (stored && *stored) return *stored;
  auto none = std::make_shared<FloorPlanSetting>();
  none->duration = none->seqNum = none->time = none->waiter = none->amountDue = false;
  return none;
}

bool LocalStorage::setFloorPlanSetting(const std::shared_ptr<FloorPlanSetting>& v) {
  // Null is saved as the empty text, which the next read treats as nothing stored.
  return m_store->putString(kFloorPlanSetting, v ? toJsonText(v) : std::string());
}

}  // namespace kelth
