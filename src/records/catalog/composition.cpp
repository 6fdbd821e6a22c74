/*
 * Places the record macros' definitions for the recipe types and for vectors of them, matching the
 * declarations in the header.
 */
#include "records/catalog/composition.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CompositionName)
KELTH_RECORD_DEFINE(ComponentCostUnit)
KELTH_RECORD_DEFINE(Component)
KELTH_RECORD_DEFINE(Composition)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::CompositionName)
KELTH_RECORD_VECTOR_DEFINE(kelth::ComponentCostUnit)
KELTH_RECORD_VECTOR_DEFINE(kelth::Component)
KELTH_RECORD_VECTOR_DEFINE(kelth::Composition)
