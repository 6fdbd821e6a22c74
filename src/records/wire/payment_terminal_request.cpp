/*
 * Checks a request's EBT type and holds the record definitions for PaymentTerminalRequest.
 */
#include "records/wire/payment_terminal_request.h"

#include <algorithm>
#include <cctype>
#include "core/record_define.h"

namespace kelth {

bool PaymentTerminalRequest::hasValidEbtType() const {
  if (!ebtType) return false;
  std::string lower = *ebtType;
  // The unsigned char parameter is needed because std::tolower is undefined for negative char
  // values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "food" || lower == "cash";
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PaymentTerminalRequest)
}  // namespace kelth
