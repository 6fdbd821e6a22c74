/*
 * Looks up an item's name by language in its name list and supplies the record definitions for
 * menu_item.h.
 */
#include "records/catalog/menu_item.h"
#include "core/record_define.h"

namespace kelth {

std::string MenuItem::getName(const PrinterLanguage& language, bool useShortName) const {
  for (const auto& n : nameList) {
    // The first row in the language decides, even when its localName is empty; the fallback serves
    // items with no such row.
    if (n.languageID != language.languageID) continue;
    // A short name that is present but empty still counts and is returned as it is.
    if (useShortName && n.shortName) return *n.shortName;
    return n.localName;
  }
  return "Misc Item";
}

bool MenuItem::hasMatchingEnglishName(const std::string& text) const {
  // Language id 1 is taken as English; the first such row settles the answer, so a later duplicate
  // cannot match.
  for (const auto& n : nameList)
    if (n.languageID == 1) return n.localName == text;
  return false;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(MenuItemName)
KELTH_RECORD_DEFINE(MenuItemPrice)
KELTH_RECORD_DEFINE(MenuItemTax)
KELTH_RECORD_DEFINE(MenuItemPromotion)
KELTH_RECORD_DEFINE(MenuItemPrinter)
KELTH_RECORD_DEFINE(MenuItemModifierGroup)
KELTH_RECORD_DEFINE(MenuItemVariantGroup)
KELTH_RECORD_DEFINE(MenuItem)
KELTH_RECORD_DEFINE(MenuMenuItemPrice)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::MenuItemName)
KELTH_RECORD_VECTOR_DEFINE(kelth::MenuItemPrice)
KELTH_RECORD_VECTOR_DEFINE(kelth::MenuItemTax)
KELTH_RECORD_VECTOR_DEFINE(kelth::MenuItemPromotion)
