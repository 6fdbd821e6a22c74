/*
 * Computes the tablet's colours from the theme setting and moves the shown theme to a new one in
 * small steps. The constructor and the service's change signal lead to rebuild, which sets m_from
 * and m_target and starts m_blend. The animation's ticks then write m_shown, which theme() hands
 * out, and emit themeChanged.
 */
#include "ui/tablet/tablet_theme.h"

#include <cmath>

#include "core/theme/theme_service.h"

namespace kelth::tablet {

namespace {
QColor blend(const QColor& a, const QColor& b, double t) {
  // An invalid colour has no channels to mix, so the nearer end is taken whole: a below t = 0.5, b
  // from there on.
  if (!a.isValid() || !b.isValid()) return t < 0.5 ? a : b;
  const auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                          mix(a.alphaF(), b.alphaF()));
}

ColorScheme blend(const ColorScheme& a, const ColorScheme& b, double t) {
  ColorScheme s;
  s.primary = blend(a.primary, b.primary, t);
  s.primaryContainer = blend(a.primaryContainer, b.primaryContainer, t);
  s.secondary = blend(a.secondary, b.secondary, t);
  s.tertiary = blend(a.tertiary, b.tertiary, t);
  s.background = blend(a.background, b.background, t);
  s.surface = blend(a.surface, b.surface, t);
  s.error = blend(a.error, b.error, t);
  s.onPrimary = blend(a.onPrimary, b.onPrimary, t);
  s.onSecondary = blend(a.onSecondary, b.onSecondary, t);
  s.onSurface = blend(a.onSurface, b.onSurface, t);
  s.onBackground = blend(a.onBackground, b.onBackground, t);
  s.onError = blend(a.onError, b.onError, t);
  return s;
}

ThemeData blend(const ThemeData& a, const ThemeData& b, double t) {
  // Starts from b, so whatever is not mixed below has its final value from the first step.
  ThemeData d = b;
  d.primaryColor = blend(a.primaryColor, b.primaryColor, t);
  d.primaryColorLight = blend(a.primaryColorLight, b.primaryColorLight, t);
  d.primaryColorDark = blend(a.primaryColorDark, b.primaryColorDark, t);
  d.textSelection.cursorColor = blend(a.textSelection.cursorColor, b.textSelection.cursorColor, t);
  d.textSelection.selectionColor = blend(a.textSelection.selectionColor, b.textSelection.selectionColor, t);
  d.textSelection.selectionHandleColor =
      blend(a.textSelection.selectionHandleColor, b.textSelection.selectionHandleColor, t);
  d.colorScheme = blend(a.colorScheme, b.colorScheme, t);
  return d;
}
}  // namespace

ThemeData tabletTheme(const std::optional<ThemeSetting>& setting, QColor tabletColour) {
  ThemeData t = themeData();
  if (!setting) return t;
  t.primaryColor = tabletColour;
  // Shades 50, 100 ... 900 are the colour at opacity 0.1 ... 1.0; 200 is 0.3.
  QColor shade200 = tabletColour;
  // 0.3 * 255 is 76.5, which lround takes to 77.
  shade200.setAlpha(int(std::lround(0.3 * 255)));
  t.colorScheme = ColorScheme::fromSwatch(tabletColour, shade200);
  t.colorScheme.secondary = argb(0xFFDF3632);
  t.colorScheme.tertiary = t.colorScheme.secondary;
  t.primaryColorLight = setting->tablet && *setting->tablet == "#B82A23" ? argb(0xFFFFD6D6) : argb(0xFFD1EAEA);
  return t;
}

TabletTheme::TabletTheme(ThemeService* service, QObject* parent) : ThemeFeed(parent), m_service(service) {
  m_target = tabletTheme(std::nullopt, {});
  m_shown = m_target;
  m_blend.setDuration(kChangeMs);
  m_blend.setStartValue(0.0);
  m_blend.setEndValue(1.0);
  connect(&m_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // The last step takes m_target itself, so no rounding of the mix stays on screen.
    m_shown = v.toDouble() >= 1.0 ? m_target : blend(m_from, m_target, v.toDouble());
    Q_EMIT themeChanged();
  });
  if (m_service) {
    connect(m_service, &ThemeService::themeSettingChanged, this, &TabletTheme::rebuild);
    rebuild();
  }
}

void TabletTheme::rebuild() {
  const ThemeData next = tabletTheme(m_service->themeSetting(), m_service->getTabletThemeColor());
  // Compares with the end of a running blend, not with m_shown, so a repeated signal does not
  // restart it.
  if (next == m_target) return;
  // Starting from the shown colours keeps a change in the middle of a blend free of a jump.
  m_from = m_shown;
  m_target = next;
  // start() does nothing on a running animation, so it has to be stopped first.
  m_blend.stop();
  m_blend.start();
}

}  // namespace kelth::tablet
