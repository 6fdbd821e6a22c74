#include "ui/controls/control_rules.h"

#include <cmath>

namespace kelth {

int ControlRules::dashCount(qreal width) {
  return width > 0 ? int(std::floor(width / kDashPitch)) : 0;
}

qreal ControlRules::dashX(int index, qreal width) {
  const int count = dashCount(width);
  if (count <= 1) return 0;
  return index * (width - kDashLength) / (count - 1);
}

qreal ControlRules::paymentInfoFontSize(qreal fontSize, bool bold, qreal fontFactor) {
  if (fontSize < 0) return bold ? 18 : 14;
  return bold ? fontSize + 5 * fontFactor : fontSize;
}

QColor ControlRules::iconButtonBackground(const QColor& background, bool enabled) {
  if (enabled || !background.isValid() || background.alpha() == 0) return background;
  QColor faded = background;
  faded.setAlphaF(background.alphaF() * 0.6f);
  return faded;
}

QColor ControlRules::inkOn(const QColor& background, const QColor& dark) {
  if (!background.isValid() || background.alpha() == 0) return dark;
  // Relative luminance (sRGB weights); below about 0.4 white reads better.
  const double luminance = 0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
  return luminance < 0.4 ? QColor(Qt::white) : dark;
}

QColor ControlRules::redOn(const QColor& background) {
  return inkOn(background, QColor()) == QColor(Qt::white) ? QColor(0xFF, 0xAB, 0x91) : QColor(0xE5, 0x39, 0x35);
}

}  // namespace kelth
