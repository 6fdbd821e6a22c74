#pragma once

// The colours the shared controls draw with: a front end's own theme feed
// when it attached one (the tablet's), else the window's POS theme (the
// context property posThemeService) when there is one, else the base theme.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "core/theme/theme_data.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class PosThemeService;

// A front end's own theme; attached to the engine before its QML loads.
class ThemeFeed : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual ThemeData theme() const = 0;
  void attachTo(QQmlEngine& engine);
  static ThemeFeed* of(QQmlEngine* engine);

 Q_SIGNALS:
  void themeChanged();
};

class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor primary READ primary NOTIFY changed)
  Q_PROPERTY(QColor primaryLight READ primaryLight NOTIFY changed)
  Q_PROPERTY(QColor primaryDark READ primaryDark NOTIFY changed)
  Q_PROPERTY(QColor textSelection READ textSelection NOTIFY changed)
  Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
  Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
  Q_PROPERTY(QColor error READ error NOTIFY changed)
  Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
  Q_PROPERTY(QColor cursor READ cursor NOTIFY changed)

 public:
  explicit Theme(PosThemeService* service, QObject* parent = nullptr);
  explicit Theme(ThemeFeed* feed, QObject* parent = nullptr);
  static Theme* create(QQmlEngine* engine, QJSEngine*);

  QColor primary() const { return data().primaryColor; }
  QColor primaryLight() const { return data().primaryColorLight; }
  QColor primaryDark() const { return data().primaryColorDark; }
  QColor textSelection() const { return data().textSelection.selectionColor; }
  QColor secondary() const { return data().colorScheme.secondary; }
  // The secondary colour when the scheme has no tertiary one.
  QColor tertiary() const {
    const ColorScheme s = data().colorScheme;
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
  }
  QColor error() const { return data().colorScheme.error; }
  // The primary colour when the scheme has no container colour.
  QColor primaryContainer() const {
    const ThemeData d = data();
    return d.colorScheme.primaryContainer.isValid() ? d.colorScheme.primaryContainer : d.primaryColor;
  }
  QColor cursor() const { return data().textSelection.cursorColor; }

 Q_SIGNALS:
  void changed();

 private:
  ThemeData data() const;
  QPointer<PosThemeService> m_service;
  QPointer<ThemeFeed> m_feed;
  ThemeData m_base;
};

}  // namespace kelth
