/*
 * Paints a text as a QR code centred in the item, with an optional mark on a white box over the
 * middle. Each setter ignores an unchanged value, and otherwise signals and schedules a repaint;
 * the code is encoded anew in every paint().
 */
#include "ui/pos/shell/qr_code_item.h"

#include <QFont>
#include <QPainter>

#include <qrcodegen/qrcodegen.hpp>

namespace kelth {

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(false);
  setFillColor(Qt::transparent);
}

void QrCodeItem::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
  update();
}

void QrCodeItem::setLogoSize(qreal size) {
  if (qFuzzyCompare(size, m_logoSize)) return;
  m_logoSize = size;
  Q_EMIT textChanged();
  update();
}

void QrCodeItem::setLogoColor(const QColor& color) {
  if (color == m_logoColor) return;
  m_logoColor = color;
  Q_EMIT textChanged();
  update();
}

void QrCodeItem::paint(QPainter* painter) {
  if (m_text.isEmpty()) return;
  const qrcodegen::QrCode code =
      qrcodegen::QrCode::encodeText(m_text.toUtf8().constData(), qrcodegen::QrCode::Ecc::HIGH);
  // A code of 21 modules counts 41 with the 10 quiet ones on both sides, so a side of 205 gives
  // units of 5 and the first module starts 50 in.
  const int modules = code.getSize() + 2 * kQuietModules;
  const qreal side = std::min(width(), height());
  const qreal unit = side / modules;
  const QPointF origin((width() - side) / 2, (height() - side) / 2);
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::black);
  for (int y = 0; y < code.getSize(); ++y) {
    for (int x = 0; x < code.getSize(); ++x) {
      if (!code.getModule(x, y)) continue;
      // The extra 0.5 makes neighbours overlap, hiding seams where the unit is fractional.
      painter->drawRect(QRectF(origin.x() + (x + kQuietModules) * unit, origin.y() + (y + kQuietModules) * unit,
                               unit + 0.5, unit + 0.5));
    }
  }
  if (m_logoSize <= 0) return;
  const QRectF logo(origin.x() + (side - m_logoSize) / 2, origin.y() + (side - m_logoSize) / 2, m_logoSize, m_logoSize);
  // Smoothing starts only here, so the modules keep hard edges.
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setBrush(Qt::white);
  painter->drawRoundedRect(logo, m_logoSize / 6, m_logoSize / 6);
  QFont font("KelthIcons");
  font.setPixelSize(int(m_logoSize * 0.7));
  painter->setFont(font);
  painter->setPen(m_logoColor);
  painter->drawText(logo, Qt::AlignCenter, QString(QChar(0xF355)));
}

}  // namespace kelth
