#pragma once

// The language switch's label and the layout choices that depend on the
// language shown.

#include <string>

namespace kelth {

struct Data;
class Translations;

struct LanguageUtils {
  // The label of the branch's second language: "简体", "Español", else "繁體"
  // (also with no store data or no display setting).
  static std::string getSecondLanguage(const Data* cachedData);
  // The language code of the translations last loaded ("en", "zh", "zh-Hans",
  // "es-MX" ...), with deprecated ISO 639 codes replaced by current ones.
  static std::string getCurrentLanguageCode(const Translations& translations);
  // The table-side header buttons: 460 design units while Spanish is shown,
  // else 300, times the design scale's width factor.
  static double getTabletHeaderButtonWidth(const Translations& translations, double widthFactor);
};

}  // namespace kelth
