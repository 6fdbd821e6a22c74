/*
 * Expands the record definitions for Certificate and for vectors of it.
 */
#include "records/payment/certificate.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Certificate)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::Certificate)
