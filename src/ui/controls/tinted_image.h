#pragma once

// A picture (SVG or bitmap) drawn in one colour: its shape filled with
// `color`. Painted with QPainter, so it shows on the software renderer too.

#include <QColor>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class TintedImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl source MEMBER m_source NOTIFY changed)
  Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

 public:
  explicit TintedImage(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void changed();

 private:
  QUrl m_source;
  QColor m_color = Qt::black;
};

}  // namespace kelth
