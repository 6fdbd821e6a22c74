#pragma once

// "/signature": the guest signs on the pad and confirms; the approved card
// charge is then recorded with the drawing, or the guest is sent to the
// cashier when the server does not record it. Also the pad (its strokes and
// the item that draws and takes them) and the name dialog.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace kelth {

class KioskShell;

// The drawing: strokes in design units of a pad of `size`.
class SignatureStrokes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the signature page")
  Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
  Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY changed)

 public:
  static constexpr QRgb kPenColor = 0xFF056584;
  static constexpr qreal kPenWidth = 6;

  explicit SignatureStrokes(QObject* parent = nullptr);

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

// The name asked before the payment; nothing keeps it once the dialog closes.
class SignatureNameDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk card pages")
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(bool showError READ showError NOTIFY changed)
  Q_PROPERTY(bool keyboardShown READ keyboardShown NOTIFY changed)

 public:
  explicit SignatureNameDialogController(std::function<void()> close, QObject* parent = nullptr);
  QString text() const { return m_text; }
  void setText(const QString& text);
  bool showError() const { return m_error; }
  bool keyboardShown() const { return m_keyboard; }
  Q_INVOKABLE void fieldTapped();
  Q_INVOKABLE void confirm();

 Q_SIGNALS:
  void changed();

 private:
  std::function<void()> m_close;
  QString m_text;
  bool m_error = false;
  bool m_keyboard = true;
};

class SignaturePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(double total READ total NOTIFY changed)
  Q_PROPERTY(bool processing READ processing NOTIFY changed)
  Q_PROPERTY(SignatureStrokes* strokes READ strokes CONSTANT)

 public:
  explicit SignaturePageController(QObject* parent = nullptr);
  ~SignaturePageController() override;
  void open(KioskShell& shell);

  double total() const;
  bool processing() const { return m_processing; }
  SignatureStrokes* strokes() const { return m_strokes.get(); }

  Q_INVOKABLE void confirmClick();
  Q_INVOKABLE void clearClick();
  QCoro::Task<> confirm();

 Q_SIGNALS:
  void changed();

 private:
  void setProcessing(bool on);

  QPointer<KioskShell> m_shell;
  std::unique_ptr<SignatureStrokes> m_strokes;
  bool m_processing = false;
};

}  // namespace kelth
