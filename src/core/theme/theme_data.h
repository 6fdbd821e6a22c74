#pragma once

// Colours and fonts of the screens. Colours are 32-bit ARGB; QML reads the
// gadgets' properties (theme.colorScheme.primary ...).

#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>

namespace kelth {

inline QColor argb(std::uint32_t v) { return QColor::fromRgba(v); }

struct ColorScheme {
  Q_GADGET
  Q_PROPERTY(QColor primary MEMBER primary)
  Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
  Q_PROPERTY(QColor secondary MEMBER secondary)
  Q_PROPERTY(QColor tertiary MEMBER tertiary)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor surface MEMBER surface)
  Q_PROPERTY(QColor error MEMBER error)
  Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
  Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
  Q_PROPERTY(QColor onSurface MEMBER onSurface)
  Q_PROPERTY(QColor onBackground MEMBER onBackground)
  Q_PROPERTY(QColor onError MEMBER onError)

 public:
  QColor primary;
  QColor primaryContainer;
  QColor secondary;
  QColor tertiary;
  QColor background;
  QColor surface;
  QColor error;
  QColor onPrimary;
  QColor onSecondary;
  QColor onSurface;
  QColor onBackground;
  QColor onError;

  // The toolkit's light scheme from a swatch: its main colour and shade 200.
  // The tertiary colour follows the secondary one until set.
  static ColorScheme fromSwatch(QColor primary, QColor shade200);

  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

struct TextSelectionTheme {
  Q_GADGET
  Q_PROPERTY(QColor cursorColor MEMBER cursorColor)
  Q_PROPERTY(QColor selectionColor MEMBER selectionColor)
  Q_PROPERTY(QColor selectionHandleColor MEMBER selectionHandleColor)

 public:
  QColor cursorColor;
  QColor selectionColor;
  QColor selectionHandleColor;
  friend bool operator==(const TextSelectionTheme&, const TextSelectionTheme&) = default;
};

struct ThemeData {
  Q_GADGET
  Q_PROPERTY(QString fontFamily MEMBER fontFamily)
  Q_PROPERTY(QColor primaryColor MEMBER primaryColor)
  Q_PROPERTY(QColor primaryColorLight MEMBER primaryColorLight)
  Q_PROPERTY(QColor primaryColorDark MEMBER primaryColorDark)
  Q_PROPERTY(kelth::TextSelectionTheme textSelection MEMBER textSelection)
  Q_PROPERTY(QColor dialogBackgroundColor MEMBER dialogBackgroundColor)
  Q_PROPERTY(QColor scaffoldBackgroundColor MEMBER scaffoldBackgroundColor)
  Q_PROPERTY(kelth::ColorScheme colorScheme MEMBER colorScheme)

 public:
  QString fontFamily;
  QColor primaryColor;
  QColor primaryColorLight;
  QColor primaryColorDark;
  TextSelectionTheme textSelection;
  // Invalid: the toolkit's own default.
  QColor dialogBackgroundColor;
  QColor scaffoldBackgroundColor;
  ColorScheme colorScheme;

  friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

// The fixed default theme of the main window, the kiosk and the handheld,
// and the fallback of the others.
ThemeData themeData();

}  // namespace kelth

Q_DECLARE_METATYPE(kelth::ColorScheme)
Q_DECLARE_METATYPE(kelth::TextSelectionTheme)
Q_DECLARE_METATYPE(kelth::ThemeData)
