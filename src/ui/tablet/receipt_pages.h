#pragma once

// The end of a table-side card payment: the receipt choice ("/receipt"), the
// e-mail and phone entries ("/receiptemail", "/receipttext") and the
// thank-you page ("/order-complete", a page object the receipt pages build).
// Sending and printing run unawaited: the guest has moved on and sees no
// outcome. The thank-you page returns to "/" alone after 5 seconds unless
// it was left first.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

#include "ui/controls/keyboard_state.h"
#include "ui/tablet/tablet_routes.h"

namespace kelth {
struct Order;
}

namespace kelth::tablet {

class TabletShell;

// What the thank-you page says of the receipt: kind "print", "sent" (with
// the address or phone as typed) or empty for none.
struct OrderCompleteArgs {
  QString kind;
  QString address;
};

// The receipt line of the thank-you page; empty for no receipt.
QString returnText(const OrderCompleteArgs& args, const std::function<QString(const QString&, const QVariantMap&)>& tr);

// The thank-you page object of "/order-complete".
TabletPage orderCompletePage(TabletShell& shell, OrderCompleteArgs args);

class ReceiptPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletReceiptController)
  QML_UNCREATABLE("made by the route table")
  // The buttons in their order: "text", "email", "print" as offered, "none" always.
  Q_PROPERTY(QStringList kinds READ kinds NOTIFY changed)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)
  // The total with exactly two decimals, no sign or grouping.
  Q_PROPERTY(QString billAmount READ billAmount NOTIFY changed)

 public:
  explicit ReceiptPageController(QObject* parent = nullptr);
  void open(TabletShell& shell);

  QStringList kinds() const { return m_kinds; }
  QString orderNumber() const;
  QString billAmount() const;

  // Only while this page is on top, and only a kind it offers.
  Q_INVOKABLE void choose(const QString& kind);

 Q_SIGNALS:
  void changed();

 private:
  void redraw();

  QPointer<TabletShell> m_shell;
  QStringList m_kinds;
};

// The e-mail ("email") or phone ("text") entry: one field checked on done.
class ReceiptEntryController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletReceiptEntryController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(QString channel READ channel CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  // The key of the message under the field; empty for none.
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)
  // The footer shows only while no on-screen keyboard covers the screen.
  Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY changed)
  Q_PROPERTY(kelth::KeyboardState* keyboard READ keyboard CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kSendQuiet{300};

  ReceiptEntryController(TabletShell& shell, QString channel, QObject* parent = nullptr);

  QString channel() const { return m_channel; }
  QString text() const { return m_text; }
  QString error() const { return m_error; }
  QString orderNumber() const;
  bool footerVisible() const { return !m_keyboard.shown(); }
  KeyboardState* keyboard() { return &m_keyboard; }

  // The field's text as typed; a phone is laid into its mask.
  Q_INVOKABLE void type(const QString& typed);
  // Back to the receipt choice.
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void clear();
  // Checks the field; a valid one is sent once the taps are quiet for 300 ms.
  Q_INVOKABLE void done();
  // The check of the field as it stands (a key, or empty when valid).
  QString check() const;

 Q_SIGNALS:
  void changed();

 private:
  bool onTop() const;
  void send();

  QPointer<TabletShell> m_shell;
  QString m_channel;
  QString m_text;
  QString m_error;
  KeyboardState m_keyboard;
};

class OrderCompletePageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletOrderCompleteController)
  QML_UNCREATABLE("made by the receipt pages")
  Q_PROPERTY(QString kind READ kind CONSTANT)
  Q_PROPERTY(QString address READ address CONSTANT)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)

 public:
  static constexpr std::chrono::seconds kReturn{5};
  static constexpr const char* kReturnLog = "dismiss on thank you page after 5 seconds";

  OrderCompletePageController(TabletShell& shell, OrderCompleteArgs args, QObject* parent = nullptr);

  QString kind() const { return m_args.kind; }
  QString address() const { return m_args.address; }
  QString orderNumber() const;
  // The receipt line in the window's language.
  Q_INVOKABLE QString receiptLine() const;

 Q_SIGNALS:
  void changed();

 private:
  void expired();

  QPointer<TabletShell> m_shell;
  OrderCompleteArgs m_args;
  bool m_left = false;
};

}  // namespace kelth::tablet
