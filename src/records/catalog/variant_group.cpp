/*
 * Expands the definition macros for the variant records; only the two name types also get vector
 * forms.
 */
#include "records/catalog/variant_group.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(VariantGroupName)
KELTH_RECORD_DEFINE(VariantItemName)
KELTH_RECORD_DEFINE(VariantItem)
KELTH_RECORD_DEFINE(VariantGroup)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::VariantGroupName)
KELTH_RECORD_VECTOR_DEFINE(kelth::VariantItemName)
