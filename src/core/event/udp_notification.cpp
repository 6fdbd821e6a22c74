/*
 * Expands the record macro for UDPNotification in a single source file.
 */
#include "core/event/udp_notification.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(UDPNotification)
}  // namespace kelth
