/*
 * Expands the record definition macro for the mutable notification panel message.
 */
#include "records/org/pos_notification.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PosNotification)
}  // namespace kelth
