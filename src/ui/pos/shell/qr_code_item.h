#pragma once

// A QR code drawn as black square modules on a transparent background, with
// a quiet zone and the maker's mark in its middle (highest error correction,
// so the mark hides nothing that is needed).

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class QrCodeItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(qreal logoSize READ logoSize WRITE setLogoSize NOTIFY textChanged)
  Q_PROPERTY(QColor logoColor READ logoColor WRITE setLogoColor NOTIFY textChanged)

 public:
  static constexpr int kQuietModules = 10;
  explicit QrCodeItem(QQuickItem* parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString& text);
  qreal logoSize() const { return m_logoSize; }
  void setLogoSize(qreal size);
  QColor logoColor() const { return m_logoColor; }
  void setLogoColor(const QColor& color);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void textChanged();

 private:
  QString m_text;
  qreal m_logoSize = 0;
  QColor m_logoColor = Qt::black;
};

}  // namespace kelth
