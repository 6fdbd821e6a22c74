/*
 * Turns language codes into the switch's label and a button width, each decision being an exact
 * match on the whole code.
 */
#include "records/catalog/language_utils.h"

#include "core/translations.h"
#include "records/catalog/data.h"

namespace kelth {

std::string LanguageUtils::getSecondLanguage(const Data* cachedData) {
  std::string language = "zh-Hant";
  if (cachedData && cachedData->posDisplaySetting && cachedData->posDisplaySetting->secondLanguage)
    language = *cachedData->posDisplaySetting->secondLanguage;
  if (language == "zh-Hans") return "简体";
  if (language == "es-MX") return "Español";
  return "繁體";
}

std::string LanguageUtils::getCurrentLanguageCode(const Translations& translations) {
  // Just the bare old codes are replaced: "iw" gives "he", while "iw-IL" would come back
  // unchanged.
  std::string code = translations.languageCode();
  // The platform's locale type maps these old codes to their current ones.
  if (code == "iw") return "he";
  if (code == "in") return "id";
  if (code == "ji") return "yi";
  if (code == "jw") return "jv";
  if (code == "mo") return "ro";
  return code;
}

double LanguageUtils::getTabletHeaderButtonWidth(const Translations& translations, double widthFactor) {
  // With a factor of 0.5, "es-MX" gives 230 and a plain "es" gives 150.
  return (getCurrentLanguageCode(translations) == "es-MX" ? 460.0 : 300.0) * widthFactor;
}

}  // namespace kelth
