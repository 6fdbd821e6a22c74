/*
 * Loads the picture on every paint at the item's size, recolours it through its alpha and draws it
 * centred; a change of source or color just schedules another paint.
 */
#include "ui/controls/tinted_image.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace kelth {

TintedImage::TintedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &TintedImage::changed, this, [this] { update(); });
}

void TintedImage::paint(QPainter* painter) {
  const QString path = m_source.scheme() == "qrc" ? ":" + m_source.path() : m_source.toLocalFile();
  const QSize size = boundingRect().size().toSize();
  if (path.isEmpty() || size.isEmpty()) return;
  QImageReader reader(path);
  const QSize natural = reader.size();
  // A 100x50 picture in a 40x40 item is decoded at 40x20 and drawn 10 down; without a known size
  // it is stretched to the item.
  reader.setScaledSize(natural.isValid() ? natural.scaled(size, Qt::KeepAspectRatio) : size);
  QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return;
  {
    // The inner scope ends this painter before the image is drawn.
    QPainter tint(&image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), m_color);
  }
  const QPoint at((size.width() - image.width()) / 2, (size.height() - image.height()) / 2);
  painter->drawImage(at, image);
}

}  // namespace kelth
