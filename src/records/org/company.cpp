/*
 * Expands the record definition macros for the three company structs, and the vector macros for
 * the two type lists.
 */
#include "records/org/company.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Company)
KELTH_RECORD_DEFINE(CompanyOrderType)
KELTH_RECORD_DEFINE(CompanyPaymentType)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::CompanyOrderType)
KELTH_RECORD_VECTOR_DEFINE(kelth::CompanyPaymentType)
