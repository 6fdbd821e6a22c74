/*
 * Works out the number under which an order row is shown and whether the row gets a car mark. Both
 * are computed from the row's fields on each call.
 */
#include "records/order/simple_order.h"

#include "core/constants/order_constants.h"
#include "core/format/date_time_extension.h"
#include "core/format/string_extension.h"
#include "core/record_define.h"

namespace kelth {

std::string SimpleOrder::getAdjustedOrderNumber() const {
  std::string number;
  if (orderGroupParent && !orderGroupParent->empty()) {
    // The group's own sequence number wins when above 0; otherwise the order's is used, so 0 and 3
    // give "parent - 3".
    const std::int64_t position =
        orderGroupSequenceNumber > 0 ? orderGroupSequenceNumber : sequenceNumber;
    number = *orderGroupParent + " - " + std::to_string(position);
  } else {
    number = orderNumber;
  }
  // Days compared as parsed: a UTC time never shares a day with a local one.
  if (timeDue && !(timeDue->date() == created.date()))
    number += " - " + DateTimeExtension::format(created, "MM/dd");
  // For parent "12", position 2, created March 5 and due March 6, the result is "12 - 2 - 03/05".
  return number;
}

bool SimpleOrder::showCar() const {
  return StringExtension::isNumeric(customerAddress) &&
         OrderConstants::isThirdPartyOnlineOrderPlatform(originPlatform);
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(SimpleOrder)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::SimpleOrder)
