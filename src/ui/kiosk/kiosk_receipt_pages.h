#pragma once

// The end of a kiosk visit: the receipt choice ("/receipt"), the receipt by
// text message or e-mail ("/textOrEmail", built by the receipt choice), the
// order-complete page after a card payment ("/order-complete", back to the
// start after 15 seconds) and the cash-complete page after the counter road
// ("/cash-complete").

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace kelth {

class KioskShell;
struct KioskScreen;
struct Order;
struct SelfOrderSetting;

// The receipt forms the kiosk settings offer, in the order of their buttons:
// "text", "email", "print".
QStringList kioskReceiptKinds(const SelfOrderSetting* settings);

class ReceiptPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(QStringList kinds READ kinds NOTIFY changed)
  // A member's order: the points line shows.
  Q_PROPERTY(bool member READ member NOTIFY changed)

 public:
  explicit ReceiptPageController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  QStringList kinds() const { return m_kinds; }
  bool member() const { return m_member; }

  // "print": the receipt printed (not waited for), then "/order-complete";
  // "text" or "email": "/textOrEmail" for that channel. Only while on top.
  Q_INVOKABLE void receiptSelectClick(const QString& kind);

 Q_SIGNALS:
  void changed();

 private:
  void redraw();

  QPointer<KioskShell> m_shell;
  QStringList m_kinds;
  bool m_member = false;
};

// A text the on-screen keyboard types into (its "text" property).
class KioskTextField : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  using QObject::QObject;
  QString text() const { return m_text; }
  void setText(const QString& text);

 Q_SIGNALS:
  void textChanged();

 private:
  QString m_text;
};

class TextOrEmailPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the receipt page")
  Q_PROPERTY(QString channel READ channel CONSTANT)
  // Any channel but "text" is the e-mail view.
  Q_PROPERTY(bool textView READ textView CONSTANT)
  Q_PROPERTY(QString phone READ phone NOTIFY changed)
  Q_PROPERTY(KioskTextField* email READ email CONSTANT)
  // The key of the message under the field; "" for none.
  Q_PROPERTY(QString error READ error NOTIFY changed)
  // The key of whether the receipt went out; "" until it is known.
  Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
  // A send runs: confirm is refused.
  Q_PROPERTY(bool sending READ sending NOTIFY changed)

 public:
  static constexpr const char* kPhoneMask = "###-###-####";
  static constexpr const char* kSent = "kiosk.textEmail.sent";
  static constexpr const char* kNotSent = "kiosk.textEmail.notSent";
  // How long "sent" shows before the order-complete page.
  static constexpr std::chrono::milliseconds kSentShown{2000};

  TextOrEmailPageController(KioskShell& shell, QString channel, QObject* parent = nullptr);

  QString channel() const { return m_channel; }
  bool textView() const { return m_channel == QLatin1String("text"); }
  QString phone() const { return m_phone; }
  KioskTextField* email() const { return m_email; }
  QString error() const { return m_error; }
  QString outcome() const { return m_outcome; }
  bool sending() const { return m_sending; }

  // A key of the phone view's pad: a digit or backspace.
  Q_INVOKABLE void numberKey(const QVariantMap& key);
  void numberClick(const QString& digit);
  // The last character goes, a "-" as well as a digit; no re-shaping.
  Q_INVOKABLE void backSpaceClick();
  // Validates the view's field; then sends the receipt and shows whether it
  // went out: sent, "/order-complete" opens on top a moment later; not sent,
  // the guest may confirm again or go back.
  Q_INVOKABLE void confirmClick(const QString& channel);
  // This page gives way to a new receipt page.
  Q_INVOKABLE void backClick();

  // The typed text re-shaped by the phone mask.
  static QString masked(const QString& text);
  static bool validEmail(const QString& text);

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KioskShell> m_shell;
  QString m_channel;
  std::string m_orderId;
  QString m_phone;
  KioskTextField* m_email;  // a child
  QString m_error;
  QString m_outcome;
  bool m_sending = false;
  bool m_sent = false;

  void sendEnded(bool sent);
};

// The text-or-e-mail screen of a channel, as the receipt page pushes it.
KioskScreen textOrEmailScreen(KioskShell& shell, const QString& channel);

class OrderCompletePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(QString orderNumber READ orderNumber CONSTANT)

 public:
  static constexpr std::chrono::seconds kReturn{15};
  static constexpr const char* kReturnLog = "dismiss on order complete page after 15 seconds";

  explicit OrderCompletePageController(QObject* parent = nullptr);
  // Starts the return; it dies with the page, so it never fires elsewhere.
  void open(KioskShell& shell);
  QString orderNumber() const { return m_orderNumber; }

  // "/" alone, then the texts in English.
  Q_INVOKABLE void doneClick();

 private:
  void expired();

  QPointer<KioskShell> m_shell;
  QString m_orderNumber;
  bool m_left = false;
};

class CashOrderCompletePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  // The order's total less its cash discount.
  Q_PROPERTY(double total READ total NOTIFY changed)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)

 public:
  explicit CashOrderCompletePageController(QObject* parent = nullptr);
  void open(KioskShell& shell);
  double total() const;
  QString orderNumber() const;

  // "/" alone, the order unlocked again (not waited for), the texts in English.
  Q_INVOKABLE void doneClick();

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<const Order> order() const;
  QPointer<KioskShell> m_shell;
  bool m_left = false;
};

}  // namespace kelth
