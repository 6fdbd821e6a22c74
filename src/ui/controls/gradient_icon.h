#pragma once

// A glyph of the icon font filled with a vertical gradient from the top of
// the glyph to its bottom. Painted with QPainter, so it shows on the
// software renderer as well (graphical effects need shaders).

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class GradientIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int codePoint MEMBER m_codePoint NOTIFY changed)
  Q_PROPERTY(qreal pixelSize MEMBER m_pixelSize NOTIFY changed)
  Q_PROPERTY(QColor topColor MEMBER m_top NOTIFY changed)
  Q_PROPERTY(QColor bottomColor MEMBER m_bottom NOTIFY changed)

 public:
  explicit GradientIcon(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void changed();

 private:
  int m_codePoint = 0;
  qreal m_pixelSize = 30;
  QColor m_top = Qt::black;
  QColor m_bottom = Qt::black;
};

}  // namespace kelth
