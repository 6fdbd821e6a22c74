/*
 * Expands the record and vector definition macros for the sales category.
 */
#include "records/catalog/sales_category.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SalesCategory)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::SalesCategory)
