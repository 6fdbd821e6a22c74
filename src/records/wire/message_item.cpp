/*
 * Builds the readable text of a window message and supplies its record definition.
 */
#include "records/wire/message_item.h"

#include "core/record_define.h"

namespace kelth {

std::string MessageItem::text() const {
  // dump() would put a text in quotes, so a string is taken out as it is.
  return method + ": " + (arguments.is_string() ? arguments.get<std::string>() : arguments.dump());
}

KELTH_RECORD_DEFINE(MessageItem)

}  // namespace kelth
