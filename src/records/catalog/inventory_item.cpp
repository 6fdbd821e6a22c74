/*
 * Defines the record support declared for inventory items, their cost entries and vectors of both.
 */
#include "records/catalog/inventory_item.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(InventoryItemCostPrice)
KELTH_RECORD_DEFINE(InventoryItem)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::InventoryItemCostPrice)
KELTH_RECORD_VECTOR_DEFINE(kelth::InventoryItem)
