/*
 * Records a signature as lists of points and paints them, on screen or into an image. The item
 * turns mouse positions into design units before storing them and scales them back when painting,
 * so a drawing survives a change of the item's size. Changes to the strokes emit one signal, which
 * the item answers by repainting.
 */
#include "ui/controls/signature_pad.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kelth {

// ---- the strokes

SignatureStrokes::SignatureStrokes(QColor penColor, qreal penWidth, QObject* parent)
    : QObject(parent), m_penColor(penColor), m_penWidth(penWidth) {}

void SignatureStrokes::setSize(QSizeF size) {
  // An empty size is ignored, which keeps a width above zero for the pad's scale to divide by.
  if (size == m_size || size.isEmpty()) return;
  m_size = size;
  Q_EMIT changed();
}

void SignatureStrokes::beginStroke(QPointF at) {
  m_strokes.append(QList<QPointF>{at});
  Q_EMIT changed();
}

void SignatureStrokes::extendStroke(QPointF to) {
  // A move with no stroke to extend, such as after a clear in mid-drag, starts a new one.
  if (m_strokes.isEmpty()) return beginStroke(to);
  m_strokes.last().append(to);
  Q_EMIT changed();
}

void SignatureStrokes::clear() {
  if (m_strokes.isEmpty()) return;
  m_strokes.clear();
  Q_EMIT changed();
}

void SignatureStrokes::paint(QPainter& painter, qreal scale) const {
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen width scales with the points, so the line keeps its proportion to the drawing.
  QPen pen{m_penColor, m_penWidth * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const auto& stroke : m_strokes) {
    // A path with a single point has no segment to draw, hence the separate case.
    if (stroke.size() == 1) {
      // A tap leaves a dot.
      painter.drawPoint(stroke.first() * scale);
      continue;
    }
    QPainterPath path(stroke.first() * scale);
    for (qsizetype i = 1; i < stroke.size(); ++i) path.lineTo(stroke[i] * scale);
    painter.drawPath(path);
  }
}

QByteArray SignatureStrokes::toPng() const {
  QImage image(m_size.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is saved.
    QPainter painter(&image);
    paint(painter, 1.0);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// ---- the pad

SignaturePad::SignaturePad(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // A Qt Quick item accepts no mouse buttons by default, so without this no press would arrive.
  setAcceptedMouseButtons(Qt::LeftButton);
  setAntialiasing(true);
}

void SignaturePad::setStrokes(SignatureStrokes* strokes) {
  if (m_strokes == strokes) return;
  // The old strokes are cut off first, or their changes would go on repainting this item.
  if (m_strokes) disconnect(m_strokes, nullptr, this, nullptr);
  m_strokes = strokes;
  if (m_strokes) connect(m_strokes, &SignatureStrokes::changed, this, [this] { update(); });
  Q_EMIT strokesChanged();
  update();
}

// Width alone sets the scale: an item 400 wide showing strokes 800 wide gives 0.5, and a press at
// (100, 50) is stored as (200, 100).
qreal SignaturePad::scale() const {
  return m_strokes && m_strokes->size().width() > 0 ? width() / m_strokes->size().width() : 1.0;
}

QPointF SignaturePad::designPoint(QPointF at) const {
  const qreal s = scale();
  // An item with no width yet has scale 0, so the point is kept undivided.
  return s > 0 ? at / s : at;
}

void SignaturePad::paint(QPainter* painter) {
  if (m_strokes) m_strokes->paint(*painter, scale());
}

void SignaturePad::mousePressEvent(QMouseEvent* event) {
  // Without strokes the event is left for whatever lies beneath.
  if (!m_strokes) return event->ignore();
  m_strokes->beginStroke(designPoint(event->position()));
  event->accept();
}

void SignaturePad::mouseMoveEvent(QMouseEvent* event) {
  if (!m_strokes) return event->ignore();
  m_strokes->extendStroke(designPoint(event->position()));
  event->accept();
}

// Nothing is added on release; the next press begins the new stroke.
void SignaturePad::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace kelth
