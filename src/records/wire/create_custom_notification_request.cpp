/*
 * Supplies the out-of-line record definition for the notification declared in its header.
 */
#include "records/wire/create_custom_notification_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CreateCustomNotificationRequest)
}  // namespace kelth
