/*
 * Defines the record support that KELTH_RECORD declares for both member types.
 */
#include "records/customer/member.h"

#include "core/record_define.h"

namespace kelth {

KELTH_RECORD_DEFINE(MemberAddress)
KELTH_RECORD_DEFINE(Member)

}  // namespace kelth
