/*
 * Reads the first character of a modifier's English name, checks a quantity against a group's
 * limits, and supplies the record definitions for modifier_group.h.
 */
#include "records/catalog/modifier_group.h"
#include "core/record_define.h"

namespace kelth {

std::string ModifierItem::getNameFirstChar() const {
  for (const auto& n : nameList) {
    if (n.languageID != 1) continue;
    // The first row with language id 1 settles it: without a name there, later rows are not tried.
    if (!n.localName || n.localName->empty()) return {};
    const std::string& s = *n.localName;
    // One character, not one byte: keep a UTF-8 sequence whole.
    size_t len = 1;
    // Unsigned because plain char may be signed, and a negative lead byte would fail every test
    // below. 0xC3, which starts "É", gives a length of 2.
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    // substr stops at the end of the string, so a cut-off sequence comes back short instead of
    // being read past.
    return s.substr(0, len);
  }
  return {};
}

bool ModifierGroup::withinSelectionLimits(std::int64_t totalQuantity) const {
  // Both limits are inclusive: with 1 and 3, totals of 1 to 3 pass while 0 and 4 fail.
  if (minSelections.value_or(0) >= 1 && totalQuantity < *minSelections) return false;
  if (maxSelections.value_or(0) >= 1 && totalQuantity > *maxSelections) return false;
  return true;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(ModifierGroupName)
KELTH_RECORD_DEFINE(ModifierItemName)
KELTH_RECORD_DEFINE(ModifierItem)
KELTH_RECORD_DEFINE(ModifierGroup)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::ModifierGroupName)
KELTH_RECORD_VECTOR_DEFINE(kelth::ModifierItemName)
KELTH_RECORD_VECTOR_DEFINE(kelth::ModifierItem)
