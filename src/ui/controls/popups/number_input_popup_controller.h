#pragma once

// The staff POS's number popup: a title, the text as typed and a keypad.
// "money" and "double" fill from the right in whole cents ($0.01, $0.12,
// $1.25) and ignore a key that would make the whole-number part 13 digits or
// more; "int" ignores a key that would overflow; "phone" masks ###-###-####
// and stops at ten digits; "text" takes any key. Confirm (or Enter) answers
// by type: the amount, the whole number, or the text; the close icon answers
// the first value unchanged. The physical keys it listens to are consumed.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kelth {

class NumberInputPopupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by whoever opens the popup")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(bool listenToKeyboard READ listenToKeyboard CONSTANT)

 public:
  enum class Type { Money, Phone, Int, Double, Text };
  static Type typeOf(const std::string& name);  // any other name: Text

  // `initValue`: a number for money and double (none: 0), else text.
  NumberInputPopupController(QString title, Type type, QVariant initValue = {}, bool listenToKeyboard = false,
                             QObject* parent = nullptr);

  QString title() const { return m_title; }
  QString text() const { return QString::fromStdString(m_text); }
  Type type() const { return m_type; }
  bool listenToKeyboard() const { return m_listen; }

  // A keypad key: a digit or "00", or "backspace".
  Q_INVOKABLE void press(const QString& key);
  // The same for a key map of KeyPads.
  Q_INVOKABLE void pressKey(const QVariantMap& key);
  // A physical key-down: Qt key code and its text. Answers whether it was
  // consumed (every key while the popup listens).
  Q_INVOKABLE bool keyDown(int key, const QString& text);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void close();

  // The answer of Confirm by type.
  QVariant result() const;

 Q_SIGNALS:
  void textChanged();
  // `value` invalid: closed with nothing.
  void finished(const QVariant& value);

 private:
  bool centsForm() const { return m_type == Type::Money || m_type == Type::Double; }
  void typeText(const std::string& keyText);
  void backspace();
  void setCents(std::int64_t cents);
  void show();

  QString m_title;
  Type m_type;
  QVariant m_init;
  bool m_listen;
  std::int64_t m_cents = 0;
  std::string m_text;
};

}  // namespace kelth
