#pragma once

// The tablet's theme in the branch's tablet colour, following the theme
// setting holder: the base theme while no setting is there; otherwise the
// tablet colour as primary with its swatch of ten opacities, the secondary
// FFDF3632 and the light primary FFFFD6D6 for exactly "#B82A23" (FFD1EAEA for
// any other text). A change blends over 200 ms.

#include <QVariantAnimation>

#include <optional>

#include "core/theme/theme_data.h"
#include "core/theme/theme_setting.h"
#include "ui/controls/theme.h"

namespace kelth {
class ThemeService;
}

namespace kelth::tablet {

// The rules on given values: `setting` none: the base theme.
ThemeData tabletTheme(const std::optional<ThemeSetting>& setting, QColor tabletColour);

class TabletTheme : public ThemeFeed {
  Q_OBJECT

 public:
  static constexpr int kChangeMs = 200;

  explicit TabletTheme(ThemeService* service, QObject* parent = nullptr);

  // What the screens draw now (between two themes while a change blends).
  ThemeData theme() const override { return m_shown; }
  // The theme a change ends on.
  const ThemeData& target() const { return m_target; }

 private:
  void rebuild();

  ThemeService* m_service;
  ThemeData m_from;
  ThemeData m_target;
  ThemeData m_shown;
  QVariantAnimation m_blend;
};

}  // namespace kelth::tablet
