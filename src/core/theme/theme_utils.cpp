/*
 * Derives the staff POS theme and its font. Each call asks the input source once, picks the font
 * from the language values, builds a base theme and lays the branch's colours over it when they
 * are one of the fixed table's entries.
 */
#include "core/theme/theme_utils.h"

#include <array>

namespace kelth {

namespace {

// One selectable branch colour: the text it is matched by, then the opaque ARGB values that
// replace six entries of the base theme.
struct ColorTheme {
  std::string_view text;
  std::uint32_t primary, light, dark, schemeSecondary, schemeTertiary, schemePrimary;
};

constexpr std::array<ColorTheme, 5> kColorThemes = {{
    {"#75B691", 0xFF75B691, 0xFFDBEDE3, 0xFF20543C, 0xFF75B691, 0xFFDBEDE3, 0xFF75B691},
    {"#89B333", 0xFF89B333, 0xFFE0ECCC, 0xFF03561D, 0xFF89B333, 0xFFE0ECCC, 0xFF89B333},
    {"#6CBEBF", 0xFF6CBEBF, 0xFFE9F5F5, 0xFF137391, 0xFF6CBEBF, 0xFFE2F2F2, 0xFF6CBEBF},
    {"#2E4371", 0xFF2E4371, 0xFFCBCFDB, 0xFF0D0E47, 0xFF2E4371, 0xFFCBCFDB, 0xFF2E4371},
    {"#E592A8", 0xFFE592A8, 0xFFFCF3F6, 0xFFA02C50, 0xFFE592A8, 0xFFF7E4E9, 0xFFE592A8},
}};

ThemeData baseTheme(const QString& fontFamily) {
  ThemeData t;
  t.fontFamily = fontFamily;
  t.primaryColor = argb(0xFF6CBEBF);
  t.primaryColorLight = argb(0xFFE9F5F5);
  t.primaryColorDark = argb(0xFF137391);
  t.textSelection = {argb(0xFF8A8A8A), argb(0xFF4A4A4A), argb(0xFF6CBEBF)};
  t.dialogBackgroundColor = argb(0xFFFFFFFF);
  t.scaffoldBackgroundColor = argb(0xFFFFFFFF);
  // The toolkit's default swatch is blue: main FF2196F3, shade 200 FF90CAF9.
  t.colorScheme = ColorScheme::fromSwatch(argb(0xFF2196F3), argb(0xFF90CAF9));
  t.colorScheme.secondary = argb(0xFF137391);
  t.colorScheme.tertiary = t.colorScheme.secondary;
  t.colorScheme.primaryContainer = argb(0xFFFAFDFD);
  // Set after fromSwatch, so the text colour on it stays the white chosen for the blue swatch;
  // deriving it from 6CBEBF would give black.
  t.colorScheme.primary = argb(0xFF6CBEBF);
  return t;
}

}  // namespace

ThemeData ThemeUtils::posTheme(const std::optional<std::string>& colorString, const QString& fontFamily) {
  ThemeData t = baseTheme(fontFamily);
  // No colour, like a text missing from the table, leaves the base theme as it is.
  if (!colorString) return t;
  for (const auto& c : kColorThemes) {
    if (c.text != *colorString) continue;  // exact: upper-case digits and the "#"
    // The other entries, such as backgrounds, text selection and primaryContainer, keep their base
    // values for every branch colour.
    t.primaryColor = argb(c.primary);
    t.primaryColorLight = argb(c.light);
    t.primaryColorDark = argb(c.dark);
    t.colorScheme.secondary = argb(c.schemeSecondary);
    t.colorScheme.tertiary = argb(c.schemeTertiary);
    t.colorScheme.primary = argb(c.schemePrimary);
    break;
  }
  return t;
}

QString ThemeUtils::fontFamilyFor(std::int64_t currentLanguage, const std::optional<std::string>& secondLanguage) {
  // Language 1 takes Roboto whatever the second language is. Language 2 with "zh-Hant" gives
  // JhengHei, and with "es-MX" Roboto again.
  if (currentLanguage != 1 && secondLanguage) {
    if (*secondLanguage == "zh-Hans") return QStringLiteral("YaHei");
    if (*secondLanguage == "zh-Hant") return QStringLiteral("JhengHei");
  }
  return QStringLiteral("Roboto");
}

ThemeData ThemeUtils::getPosTheme(std::optional<std::string> colorString) const {
  const ThemeInputs in = m_inputs();
  // Only a missing argument is filled in; a given text that the table lacks is not replaced by the
  // store's colour.
  if (!colorString) colorString = in.themeColor;
  return posTheme(colorString, fontFamilyFor(in.currentLanguage, in.secondLanguage));
}

QString ThemeUtils::getLanguageFontFamily() const {
  const ThemeInputs in = m_inputs();
  return fontFamilyFor(in.currentLanguage, in.secondLanguage);
}

}  // namespace kelth
