/*
 * Instantiates the record support for the totals struct in the header.
 */
#include "records/wire/summary.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Summary)
}  // namespace kelth
