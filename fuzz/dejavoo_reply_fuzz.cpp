// Any bytes as a Dejavoo reply: a response, none or a DejavooError, a
// payment or report is read only from a reply whose ResultCode is "0", and
// what is read always writes as JSON.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "payments/dejavoo/dejavoo_utils.h"
#include "records/wire/payment_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelth::DejavooError;
  using kelth::DejavooUtils;
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const bool accepted = DejavooUtils::getValueFromXml(reply, "ResultCode") == "0";
  try {
    const auto payment = DejavooUtils::parsePaymentResponse(reply, "127.0.0.1", kelth::DateTime::fromMicros(0, true));
    if (payment && !accepted) __builtin_trap();
    // What is read goes to the local server as JSON: it must always write.
    if (payment) (void)kelth::toJson(*payment).dump();
  } catch (const DejavooError&) {
  }
  try {
    (void)kelth::toJson(*DejavooUtils::parseEbtBalanceResponse(reply)).dump();
  } catch (const DejavooError&) {
  }
  if (DejavooUtils::parseReportResponse(reply, "127.0.0.1") && !accepted) __builtin_trap();
  return 0;
}
