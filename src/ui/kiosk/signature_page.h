#pragma once

// "/signature": the guest signs on the pad and confirms; the approved card
// charge is then recorded with the drawing, or the guest is sent to the
// cashier when the server does not record it. Also the name dialog; the pad
// is the shared one, in the kiosk's own pen.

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

#include "ui/controls/signature_pad.h"

namespace kelth {

class KioskShell;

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
