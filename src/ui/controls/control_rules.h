#pragma once

// The small decisions of the shared controls, for QML to bind to with every
// input as an argument (so the binding follows each of them).

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class ControlRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kDashLength = 10;
  static constexpr qreal kDashPitch = 20;  // a dash for every 20 units of width

  explicit ControlRules(QObject* parent = nullptr) : QObject(parent) {}

  // DashedLine: floor(width / 20) dashes spread from the left edge to the right.
  Q_INVOKABLE static int dashCount(qreal width);
  // The left edge of dash `index`.
  Q_INVOKABLE static qreal dashX(int index, qreal width);

  // PaymentInfoText: `fontSize` < 0 means none given. A plain row is at the
  // size (14 without one); an emphasized row 5 font-scaled units larger
  // (18 without one).
  Q_INVOKABLE static qreal paymentInfoFontSize(qreal fontSize, bool bold, qreal fontFactor);

  // KelthIconTextButton: the fill, at 60% opacity while disabled (none stays none).
  Q_INVOKABLE static QColor iconButtonBackground(const QColor& background, bool enabled);

  // Text over `background`: white over a dark fill, else `dark`, so a
  // theme's dark colour never carries dark text.
  Q_INVOKABLE static QColor inkOn(const QColor& background, const QColor& dark);
  // The red of discounts and warnings over `background`: a light red over a
  // dark fill.
  Q_INVOKABLE static QColor redOn(const QColor& background);

  // Button: the corner badge shows for a non-empty text.
  Q_INVOKABLE static bool showsBadge(const QString& badgeText) { return !badgeText.isEmpty(); }
};

}  // namespace kelth
