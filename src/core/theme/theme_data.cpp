/*
 * Builds the fixed default theme: a scheme is derived from one main colour, then single entries
 * are overwritten. Text colours on the main colour are chosen by its luminance.
 */
#include "core/theme/theme_data.h"

#include <cmath>

namespace kelth {

namespace {

double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The toolkit's brightness estimate: dark when black text would not stand out.
bool isDark(const QColor& c) {
  const double l = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  constexpr double kThreshold = 0.15;
  // Solved for l, the limit is about 0.337. 6CBEBF has about 0.44 and gets black text; 2196F3 has
  // about 0.29 and gets white.
  return (l + 0.05) * (l + 0.05) <= kThreshold;
}

}  // namespace

ColorScheme ColorScheme::fromSwatch(QColor primary, QColor shade200) {
  const QColor white = argb(0xFFFFFFFF);
  const QColor black = argb(0xFF000000);
  ColorScheme s;
  s.primary = primary;
  s.primaryContainer = primary;
  s.secondary = primary;
  s.tertiary = primary;
  s.background = shade200;
  s.surface = white;
  s.error = argb(0xFFD32F2F);
  s.onPrimary = isDark(primary) ? white : black;
  s.onSecondary = s.onPrimary;
  s.onSurface = black;
  s.onBackground = s.onPrimary;
  s.onError = white;
  return s;
}

ThemeData themeData() {
  ThemeData t;
  t.fontFamily = QStringLiteral("Roboto");
  t.primaryColor = argb(0xFF6CBEBF);
  t.primaryColorLight = argb(0xFFE2F2F2);
  t.primaryColorDark = argb(0xFF056584);
  t.textSelection = {argb(0xFF8A8A8A), argb(0xFF4A4A4A), argb(0xFF2E4371)};
  // Swatch of 6CBEBF: shade 200 is the colour at opacity 0.3.
  QColor shade200 = argb(0xFF6CBEBF);
  // 0.3 * 255 is 76.5, which rounds to an alpha of 77.
  shade200.setAlpha(int(std::lround(0.3 * 255)));
  t.colorScheme = ColorScheme::fromSwatch(argb(0xFF6CBEBF), shade200);
  t.colorScheme.background = argb(0xFFF3F5F5);
  t.colorScheme.secondary = argb(0xFF2389A9);
  // Copied after the secondary colour is set; fromSwatch had made both the main colour.
  t.colorScheme.tertiary = t.colorScheme.secondary;
  t.colorScheme.primaryContainer = argb(0xFFF0F8F8);
  return t;
}

}  // namespace kelth
