#include "records/catalog/menu_item.h"

namespace kelth {

std::string MenuItem::getName(const PrinterLanguage& language, bool useShortName) const {
  for (const auto& n : nameList) {
    if (n.languageID != language.languageID) continue;
    if (useShortName && n.shortName) return *n.shortName;
    return n.localName;
  }
  return "Misc Item";
}

bool MenuItem::hasMatchingEnglishName(const std::string& text) const {
  for (const auto& n : nameList)
    if (n.languageID == 1) return n.localName == text;
  return false;
}

}  // namespace kelth
