#include "records/catalog/composition.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CompositionName)
KELTH_RECORD_DEFINE(ComponentCostUnit)
KELTH_RECORD_DEFINE(Component)
KELTH_RECORD_DEFINE(Composition)
}  // namespace kelth
