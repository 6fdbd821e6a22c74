// Any text as signature points: a PNG or a PaxError, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "payments/pax/pax_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto png = kelth::PaxUtils::signaturePng(std::string_view(reinterpret_cast<const char*>(data), size));
    if (png.size() < 8) __builtin_trap();
  } catch (const kelth::PaxError&) {
  }
  return 0;
}
