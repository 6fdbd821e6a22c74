/*
 * Carries keys between C++ and QML as maps, and wraps an entry so that QML hears of its edits. Pad
 * layouts leave through keyToVariant and a pressed key comes back through keyFromVariant, so both
 * must use the same strings. Edits of a field pass the entry's own answer to changed, which emits
 * textChanged only when the text differs; replacing the whole entry emits it regardless.
 */
#include "ui/controls/number_keys.h"

namespace kelth {

QVariantMap keyToVariant(const VirtualNumberKey& key) {
  QVariantMap map;
  // A missing part becomes an empty string, so each map has all three keys and QML never reads
  // undefined.
  map["text"] = key.text ? QString::fromStdString(*key.text) : QString();
  map["keyType"] = !key.keyType ? QString() : key.keyType == VirtualNumberKey::Type::String ? "string" : "action";
  map["action"] = !key.action ? QString() : key.action == VirtualNumberKey::Action::Backspace ? "backspace" : "enter";
  return map;
}

// An unknown type or action becomes a blank key, which the entry ignores when it is pressed.
VirtualNumberKey keyFromVariant(const QVariantMap& key) {
  const QString type = key.value("keyType").toString();
  if (type == "string") return VirtualNumberKey::digit(key.value("text").toString().toStdString());
  if (type == "action") {
    const QString action = key.value("action").toString();
    if (action == "backspace") return VirtualNumberKey::backspace();
    if (action == "enter") return VirtualNumberKey::enter();
  }
  return VirtualNumberKey::blank();
}

QVariantList layoutToVariant(const KeyLayout& layout) {
  QVariantList rows;
  for (const KeyRow& row : layout) {
    QVariantList keys;
    for (const VirtualNumberKey& key : row) keys.push_back(keyToVariant(key));
    rows.push_back(keys);
  }
  return rows;
}

QVariantList KeyPads::rows(Kind kind) { return layoutToVariant(keyLayout(static_cast<KeypadKind>(kind))); }
QVariantList KeyPads::keys(Kind kind) {
  QVariantList keys;
  for (const KeyRow& row : keyLayout(static_cast<KeypadKind>(kind))) {
    for (const VirtualNumberKey& key : row) keys.push_back(keyToVariant(key));
  }
  return keys;
}

QVariantMap KeyPads::backspaceKey() { return keyToVariant(VirtualNumberKey::backspace()); }
QVariantMap KeyPads::enterKey() { return keyToVariant(VirtualNumberKey::enter()); }
QVariantMap KeyPads::digitKey(const QString& text) { return keyToVariant(VirtualNumberKey::digit(text.toStdString())); }

// Only the last constants are compared, so a reordering further up has to be made in both enums by
// hand.
static_assert(int(KeyPads::GuestNumber) == int(KeypadKind::GuestNumber), "KeyPads::Kind follows KeypadKind");

NumberEntryField::NumberEntryField(NumberEntry entry, QObject* parent) : QObject(parent), m_entry(std::move(entry)) {}

void NumberEntryField::reset(NumberEntry entry) {
  m_entry = std::move(entry);
  Q_EMIT textChanged();
}

// Returns its argument so that an edit can be reported to QML and to the caller in one expression.
bool NumberEntryField::changed(bool changed) {
  if (changed) Q_EMIT textChanged();
  return changed;
}

bool NumberEntryField::press(const QVariantMap& key) { return press(keyFromVariant(key)); }
bool NumberEntryField::press(const VirtualNumberKey& key) { return changed(m_entry.press(key)); }
bool NumberEntryField::typeKey(const QString& text) { return changed(m_entry.type(text.toStdString())); }
// Goes through press because the entry's own backspace does not tell whether the text changed.
void NumberEntryField::backspace() { press(VirtualNumberKey::backspace()); }
void NumberEntryField::clear() { changed(m_entry.setText("")); }

}  // namespace kelth
