/*
 * Expands the definition macros for the tax records; TaxSection gets no vector form.
 */
#include "records/catalog/tax.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(TaxOrderType)
KELTH_RECORD_DEFINE(Tax)
KELTH_RECORD_DEFINE(TaxSection)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::TaxOrderType)
KELTH_RECORD_VECTOR_DEFINE(kelth::Tax)
