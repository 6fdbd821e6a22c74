/*
 * Expands the definition macros for the promotion records, first for the single types and then for
 * vectors of them.
 */
#include "records/catalog/promotion.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PromotionName)
KELTH_RECORD_DEFINE(PromotionDay)
KELTH_RECORD_DEFINE(PromotionMenuCategory)
KELTH_RECORD_DEFINE(PromotionMenuItem)
KELTH_RECORD_DEFINE(Promotion)
}  // namespace kelth

// These stand at global scope, so each type name carries its namespace.
KELTH_RECORD_VECTOR_DEFINE(kelth::PromotionName)
KELTH_RECORD_VECTOR_DEFINE(kelth::PromotionDay)
KELTH_RECORD_VECTOR_DEFINE(kelth::PromotionMenuCategory)
KELTH_RECORD_VECTOR_DEFINE(kelth::PromotionMenuItem)
KELTH_RECORD_VECTOR_DEFINE(kelth::Promotion)
