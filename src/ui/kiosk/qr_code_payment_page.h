#pragma once

// "/qrcodePay": the total, how to pay by QR code and the scan input that
// holds the focus. A scanner's keystrokes land there; nothing reads them.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kelth {

class KioskShell;

class QRCodePaymentController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(double total READ total NOTIFY changed)

 public:
  explicit QRCodePaymentController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  double total() const;
  // The help picture, closed by a tap beside it.
  Q_INVOKABLE void helpClick();
  // Back to the page below; with none, nothing.
  Q_INVOKABLE void backClick();

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KioskShell> m_shell;
};

}  // namespace kelth
