#pragma once

// QML's face of the number keys and entry fields. A key reaches QML as a map
// {text, keyType ("string", "action" or "" for a blank cell), action
// ("backspace", "enter" or "")}; QML hands the map back when it is pressed.
//   NumberKeyboard { onKeyPress: (key) => controller.entry.press(key) }

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/controls/number_entry.h"

namespace kelth {

QVariantMap keyToVariant(const VirtualNumberKey& key);
VirtualNumberKey keyFromVariant(const QVariantMap& key);
QVariantList layoutToVariant(const KeyLayout& layout);

class KeyPads : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum Kind { NumberKeyboard, Keypad, NumberKeyPad, PasscodeWidget, PasscodePage, NumberInput, GuestNumber };
  Q_ENUM(Kind)

  explicit KeyPads(QObject* parent = nullptr) : QObject(parent) {}
  // The pad's rows, each a list of key maps.
  Q_INVOKABLE static QVariantList rows(Kind kind);
  // The same keys row after row, for a grid.
  Q_INVOKABLE static QVariantList keys(Kind kind);
  // A new key, as the action keys make one at every press.
  Q_INVOKABLE static QVariantMap backspaceKey();
  Q_INVOKABLE static QVariantMap enterKey();
  Q_INVOKABLE static QVariantMap digitKey(const QString& text);
};

// A field's text as the keys edit it (the text controller of a number page):
// its form is chosen once, by whoever makes it.
class NumberEntryField : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page's controller")
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(double value READ value NOTIFY textChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY textChanged)

 public:
  explicit NumberEntryField(NumberEntry entry = NumberEntry::digits(), QObject* parent = nullptr);

  QString text() const { return QString::fromStdString(m_entry.text()); }
  double value() const { return m_entry.value(); }
  bool empty() const { return m_entry.digitText().empty(); }
  const NumberEntry& entry() const { return m_entry; }
  // A fresh entry in another form (the old text is gone).
  void reset(NumberEntry entry);

  // A key map of KeyPads: characters type, backspace drops; true when the
  // text changed.
  Q_INVOKABLE bool press(const QVariantMap& key);
  bool press(const VirtualNumberKey& key);
  Q_INVOKABLE bool typeKey(const QString& text);
  Q_INVOKABLE void backspace();
  Q_INVOKABLE void clear();

 Q_SIGNALS:
  void textChanged();

 private:
  bool changed(bool changed);
  NumberEntry m_entry;
};

}  // namespace kelth
