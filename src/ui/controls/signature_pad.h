#pragma once

// The signature pad every front end signs on: the strokes in design units
// of a pad of a given size, drawn in the pen the page gives, exported as a
// PNG by painting them into an image (so it works offscreen too), and the
// item that draws and takes them.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace kelth {

// The drawing: strokes in design units of a pad of `size`.
class SignatureStrokes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page that signs")
  Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
  Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY changed)

 public:
  // The kiosk's pen; the other front ends give their own.
  static constexpr QRgb kPenColor = 0xFF056584;
  static constexpr qreal kPenWidth = 6;

  explicit SignatureStrokes(QObject* parent = nullptr) : SignatureStrokes(QColor::fromRgba(kPenColor), kPenWidth, parent) {}
  SignatureStrokes(QColor penColor, qreal penWidth, QObject* parent = nullptr);

  QColor penColor() const { return m_penColor; }
  qreal penWidth() const { return m_penWidth; }

  bool isEmpty() const { return m_strokes.isEmpty(); }
  const QList<QList<QPointF>>& strokes() const { return m_strokes; }
  QSizeF size() const { return m_size; }
  void setSize(QSizeF size);
  void beginStroke(QPointF at);
  void extendStroke(QPointF to);
  Q_INVOKABLE void clear();
  // Drawn at scale 1 on a transparent image of the pad's size.
  void paint(QPainter& painter, qreal scale) const;
  QByteArray toPng() const;

 Q_SIGNALS:
  void changed();

 private:
  QColor m_penColor;
  qreal m_penWidth;
  QList<QList<QPointF>> m_strokes;
  QSizeF m_size{800, 500};
};

// The item the guest signs on: draws its strokes and adds the ones drawn on it.
class SignaturePad : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(SignatureStrokes* strokes READ strokes WRITE setStrokes NOTIFY strokesChanged)

 public:
  explicit SignaturePad(QQuickItem* parent = nullptr);
  SignatureStrokes* strokes() const { return m_strokes; }
  void setStrokes(SignatureStrokes* strokes);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void strokesChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointF designPoint(QPointF at) const;
  qreal scale() const;
  QPointer<SignatureStrokes> m_strokes;
};

}  // namespace kelth
