/*
 * Places the record macros' definitions for the combo types and the price vector.
 */
#include "records/catalog/combo_section.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(ComboItemPrice)
KELTH_RECORD_DEFINE(ComboItem)
KELTH_RECORD_DEFINE(ComboSection)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::ComboItemPrice)
