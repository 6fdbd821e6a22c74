/*
 * Draws one glyph as a filled path centred in the item, and repaints when a property announces a
 * change.
 */
#include "ui/controls/gradient_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/constants/order_constants.h"

namespace kelth {

GradientIcon::GradientIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &GradientIcon::changed, this, [this] { update(); });
}

void GradientIcon::paint(QPainter* painter) {
  if (m_codePoint <= 0 || m_pixelSize <= 0) return;
  QFont font(OrderConstants::kIconFontFamily);
  // setPixelSize() needs a size above zero, and 0.4 would round to 0.
  font.setPixelSize(qMax(1, qRound(m_pixelSize)));
  QPainterPath glyph;
  const char32_t codePoint = char32_t(m_codePoint);
  glyph.addText(0, 0, font, QString::fromUcs4(&codePoint, 1));
  const QRectF box = glyph.boundingRect();
  // The glyph's box need not start at the origin, so its offset is taken off: in a width of 40, a
  // box at x 2 and 20 wide moves by 10 - 2 = 8 and spans 10 to 30.
  glyph.translate((width() - box.width()) / 2 - box.x(), (height() - box.height()) / 2 - box.y());
  const QRectF placed = glyph.boundingRect();
  QLinearGradient fill(placed.topLeft(), placed.bottomLeft());
  fill.setColorAt(0, m_top);
  fill.setColorAt(1, m_bottom);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(glyph, fill);
}

}  // namespace kelth
