/*
 * Supplies the out-of-line record definition for the address map state.
 */
#include "records/wire/customer_address_map_dto.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CustomerAddressMapDto)
}  // namespace kelth
