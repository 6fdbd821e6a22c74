/*
 * Copies the void reason names out of the store's cached data once, at construction, and marks the
 * chosen one by comparing names; without a store or cached data both the list and the choice stay
 * empty.
 */
#include "ui/pos/order_column/delete_reason_controller.h"

#include "records/catalog/data.h"
#include "records/org/void_reason.h"
#include "services/store/store_data.h"

namespace kelth {

DeleteReasonController::DeleteReasonController(std::shared_ptr<const StoreData> store, QObject* parent)
    : QObject(parent) {
  const auto data = store ? store->cachedData() : nullptr;
  if (!data) return;
  // A reason without a name still takes a row, as an empty string.
  for (const VoidReason& r : data->voidReasons) m_names << QString::fromStdString(r.name.value_or(""));
  if (const VoidReason* first = VoidReason::preselected(data->voidReasons))
    m_chosen = QString::fromStdString(first->name.value_or(""));
}

QVariantList DeleteReasonController::reasons() const {
  QVariantList out;
  for (const QString& n : m_names) out.push_back(QVariantMap{{"name", n}, {"chosen", n == m_chosen}});
  return out;
}

void DeleteReasonController::choose(const QString& name) {
  if (name == m_chosen) return;
  m_chosen = name;
  emit chosenChanged();
}

}  // namespace kelth
