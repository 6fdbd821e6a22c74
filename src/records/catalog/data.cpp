/*
 * Places the record macro's definitions for Data.
 */
#include "records/catalog/data.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Data)
}  // namespace kelth
