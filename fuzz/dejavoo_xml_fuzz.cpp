// The Dejavoo readers on any text: the first byte gives the length of the
// element or key name that follows, the rest is the text read. What they
// give is always a piece of the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "payments/dejavoo/dejavoo_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelth::DejavooError;
  using kelth::DejavooUtils;
  if (size == 0) return 0;
  const std::size_t nameLength = data[0] % 32 < size - 1 ? data[0] % 32 : size - 1;
  const std::string_view name(reinterpret_cast<const char*>(data) + 1, nameLength);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1 + nameLength, size - 1 - nameLength);
  const std::string element = DejavooUtils::getValueFromXml(text, name);
  if (!element.empty() && text.find(element) == std::string_view::npos) __builtin_trap();
  const std::string value = DejavooUtils::getValueFromExtData(text, name);
  if (!value.empty() && text.find(value) == std::string_view::npos) __builtin_trap();
  try {
    const std::string decoded = DejavooUtils::percentDecode(text);
    if (decoded.size() > text.size()) __builtin_trap();
  } catch (const DejavooError&) {
  }
  DejavooUtils::getStatusString(text);
  return 0;
}
