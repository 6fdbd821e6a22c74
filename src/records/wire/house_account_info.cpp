/*
 * Supplies the out-of-line record definition for the house account.
 */
#include "records/wire/house_account_info.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(HouseAccountInfo)
}  // namespace kelth
