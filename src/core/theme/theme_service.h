#pragma once

// The two theme holders: the staff POS theme from the store data's colour,
// and the cloud's theme setting of the branch with the tablet colour.

#include <QCoro/QCoroTask>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/theme/theme_data.h"
#include "core/theme/theme_setting.h"
#include "core/theme/theme_utils.h"

class QNetworkAccessManager;

namespace kelth {

class PosThemeService : public QObject {
  Q_OBJECT
  Q_PROPERTY(kelth::ThemeData theme READ theme NOTIFY themeChanged)

 public:
  explicit PosThemeService(ThemeUtils utils, QObject* parent = nullptr);

  // Computed on first read, then held until refreshed.
  ThemeData theme() const;
  Q_INVOKABLE void refreshTheme();

 signals:
  void themeChanged();

 private:
  ThemeUtils m_utils;
  mutable std::optional<ThemeData> m_theme;
};

struct ThemeServiceInputs {
  QString companyId;
  QString branchId;
  QString cloudBaseUrl;
};
using ThemeServiceInputSource = std::function<ThemeServiceInputs()>;

class ThemeService : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasThemeSetting READ hasThemeSetting NOTIFY themeSettingChanged)
  Q_PROPERTY(QColor tabletThemeColor READ getTabletThemeColor NOTIFY themeSettingChanged)

 public:
  ThemeService(ThemeServiceInputSource inputs, QNetworkAccessManager* network, QObject* parent = nullptr);

  // The branch's setting from the cloud; none without company or branch, and
  // on any failure (logged, never shown).
  QCoro::Task<std::optional<ThemeSetting>> getThemeSetting();
  // Fetches again and publishes the result.
  QCoro::Task<void> setThemeSetting();

  // The latest known setting; the first read starts the first fetch.
  std::optional<ThemeSetting> themeSetting() const;
  bool hasThemeSetting() const { return themeSetting().has_value(); }
  // The setting's tablet colour, or FF43B0B1.
  QColor getTabletThemeColor() const;

 signals:
  void themeSettingChanged();

 private:
  void ensureStarted() const;

  ThemeServiceInputSource m_inputs;
  QPointer<QNetworkAccessManager> m_network;
  std::optional<ThemeSetting> m_setting;
  mutable bool m_started = false;
};

}  // namespace kelth
