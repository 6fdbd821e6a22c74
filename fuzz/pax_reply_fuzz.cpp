// Any bytes as a PAX reply: a record or a PaxError, a record approves only
// when the whole frame's fourth field says so, and a payment's JSON form
// always writes (no stray bytes, no amount out of range).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "payments/pax/pax_utils.h"
#include "records/wire/payment_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelth::PaxError;
  using kelth::PaxUtils;
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  try {
    const auto r = PaxUtils::parsePaxResponse(reply);
    if (r.responseCode == PaxUtils::kApproved) {
      const auto fields = PaxUtils::readFrame(reply);
      if (fields.size() < 4 || fields[3].empty() || fields[3][0] != PaxUtils::kApproved) __builtin_trap();
    }
  } catch (const PaxError&) {
  }
  try {
    PaxUtils::parseBatchCloseResponse(reply);
  } catch (const PaxError&) {
  }
  try {
    PaxUtils::parseEbtBalanceResponse(reply);
  } catch (const PaxError&) {
  }
  try {
    // What is read goes to the local server as JSON: it must always write.
    (void)kelth::toJson(*PaxUtils::parsePaymentResponse(reply, "127.0.0.1", kelth::DateTime::fromMicros(0, true))).dump();
  } catch (const PaxError&) {
  }
  try {
    PaxUtils::decodeCommandBase64(reply);
  } catch (const PaxError&) {
  }
  try {
    PaxUtils::hexToString(reply);
  } catch (const PaxError&) {
  }
  return 0;
}
