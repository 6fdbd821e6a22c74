/*
 * Edits an amount, a phone number or plain text one key at a time and turns it into a typed
 * answer. The opening coroutine checks the start value, builds the controller, hands it to the
 * dialog's QML and waits. Keys go through onPress, which updates the entry or the plain text and
 * then what is shown; confirm and close both emit finished, whose slot closes the dialog and so
 * resumes the coroutine. For the cents kinds the result comes from the entry, for the others from
 * the text, so the two must stay in step.
 */
#include "ui/display/number_popup.h"

#include <QPointer>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "ui/controls/body_dialogs.h"

namespace kelth::display {

namespace {

bool isReal(const QVariant& v) {
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// The start amount in whole cents, as the digits the entry reads.
std::string centDigits(double amount) { return std::to_string(std::llabs(std::llround(amount * 100.0))); }

// The start amount goes in as digits rounded to the nearest cent: 12.34 is fed as "1234", 0 as
// "0".
NumberEntry centsEntry(const QString& kind, double start) {
  NumberEntry e = kind == "money" ? NumberEntry::money("$") : NumberEntry::decimal();
  e.setText(centDigits(start));
  return e;
}

}  // namespace

std::optional<QString> SecondaryScreenNumberInputPopup::getInitValue(const QString& kind, const QVariant& initValue,
                                                                     QString* error) {
  if (kind == "money") return QString::fromStdString(centsEntry(kind, initValue.isValid() ? initValue.toDouble() : 0.0).text());
  if (kind == "double") {
    // An int variant such as 5 is refused as well, since just Double and Float count as real.
    if (!isReal(initValue)) {
      if (error) *error = QString::fromLatin1(kWrongInitValue);
      return std::nullopt;
    }
    return QString::fromStdString(centsEntry(kind, initValue.toDouble()).text());
  }
  return initValue.isValid() && !initValue.isNull() ? initValue.toString() : QString();
}

KeyLayout SecondaryScreenNumberInputPopup::keys() { return keyLayout(KeypadKind::NumberInput); }

SecondaryScreenNumberInputPopup::SecondaryScreenNumberInputPopup(QString title, QString kind, QVariant initValue,
                                                                 QColor primary, QColor primaryLight, QObject* parent)
    : QObject(parent),
      m_title(std::move(title)),
      m_kind(std::move(kind)),
      m_init(std::move(initValue)),
      m_primary(primary),
      m_primaryLight(primaryLight),
      m_entry(entryFor()) {
  // The members are read here, as the parameters were moved from above. m_entry is built before
  // m_text, so the phone entry gets its digits only now, while the cents entry already has them.
  m_text = getInitValue(m_kind, m_init).value_or(QString());
  if (!cents()) m_entry.setText(m_text.toStdString());
}

NumberEntry SecondaryScreenNumberInputPopup::entryFor() const {
  // A "double" without a real start value falls back to 0 here, though openNumberInputPopup turns
  // it away earlier.
  if (cents()) return centsEntry(m_kind, isReal(m_init) || m_kind == "money" ? m_init.toDouble() : 0.0);
  return NumberEntry::mask(kPhoneMask);
}

QVariantList SecondaryScreenNumberInputPopup::keyRows() const {
  QVariantList rows;
  for (const KeyRow& row : keys()) {
    QVariantList out;
    for (const VirtualNumberKey& k : row)
      out << QVariantMap{{"text", k.isCharacter() ? QString::fromStdString(*k.text) : QStringLiteral("backspace")}};
    rows << QVariant(out);
  }
  return rows;
}

void SecondaryScreenNumberInputPopup::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
}

void SecondaryScreenNumberInputPopup::onPress(const QString& key) {
  const bool backspace = key == "backspace";
  if (backspace && m_text.isEmpty()) return;
  if (cents() || m_kind == "phone") {
    if (backspace) m_entry.backspace();
    else m_entry.type(key.toStdString());
    setText(QString::fromStdString(m_entry.text()));
    return;
  }
  // Any other kind keeps the keys as typed.
  setText(backspace ? m_text.chopped(1) : m_text + key);
}

QVariant SecondaryScreenNumberInputPopup::getResult() const {
  // Entry units are whole cents: 1234 gives 12.34.
  if (cents()) return double(m_entry.units()) / 100.0;
  if (m_kind == "int") {
    bool ok = false;
    const qlonglong v = m_text.toLongLong(&ok);
    // Empty text, or digits beyond the 64-bit range, count as 0.
    return ok ? v : 0LL;
  }
  return m_text;
}

void SecondaryScreenNumberInputPopup::confirm() { Q_EMIT finished(getResult()); }

// The untouched start value goes back, so edits are dropped.
void SecondaryScreenNumberInputPopup::close() { Q_EMIT finished(m_init); }

QCoro::Task<NumberPopupAnswer> openNumberInputPopup(BodyDialogs& host, QString title, QString kind, QVariant initValue,
                                                    QColor primary, QColor primaryLight) {
  QString error;
  if (!SecondaryScreenNumberInputPopup::getInitValue(kind, initValue, &error)) co_return NumberPopupAnswer{{}, error};
  auto popup = std::make_unique<SecondaryScreenNumberInputPopup>(std::move(title), std::move(kind), std::move(initValue),
                                                                 primary, primaryLight);
  BodyDialog d;
  d.body = QStringLiteral("Display/SecondaryScreenNumberInputPopup.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  // A tap beside it closes it with nothing, as any close but its own buttons.
  d.barrierDismissible = true;
  OpenedDialog opened = host.open(std::move(d));
  QObject::connect(popup.get(), &SecondaryScreenNumberInputPopup::finished, popup.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  // The popup lives in this coroutine's frame, so the QML controller stays valid until the answer
  // arrives.
  const std::optional<QVariant> value = co_await opened;
  co_return NumberPopupAnswer{value, {}};
}

}  // namespace kelth::display
