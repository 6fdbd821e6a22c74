/*
 * Holds the record definitions for the PAX reply and the four blocks nested in it.
 */
#include "records/wire/pax_http_response.h"

#include "core/record_define.h"

namespace kelth {

KELTH_RECORD_DEFINE(PaxHostInformation)
KELTH_RECORD_DEFINE(PaxAmountInformation)
KELTH_RECORD_DEFINE(PaxAccountInformation)
KELTH_RECORD_DEFINE(PaxTraceInformation)
KELTH_RECORD_DEFINE(PaxHttpResponse)

}  // namespace kelth
