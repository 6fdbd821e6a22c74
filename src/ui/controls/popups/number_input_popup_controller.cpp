/*
 * Turns key presses, from the on-screen keypad or a physical keyboard, into an edited text and a
 * typed result. Both key sources meet in typeText and backspace. From there the money and double
 * types work on an integer count of cents and derive the text from it, while the other types edit
 * the text itself and check it as it grows. Confirming reads the result from whichever of the two
 * the type uses.
 */
#include "number_input_popup_controller.h"

#include <cmath>
#include <limits>

#include "core/math_utils.h"
#include "ui/controls/number_keys.h"

namespace kelth {

namespace {

// Beyond 12 whole digits a cent amount no longer converts exactly.
constexpr std::int64_t kCentsLimit = 100'000'000'000'000;  // 10^12 whole units

bool isDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Rebuilds the mask from the bare digits, so dashes already in the text do no harm: "555-1" plus
// "2" gives the digits 55512, then "555-12". Other characters are dropped.
std::string phoneMask(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9' && digits.size() < 10) digits += c;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i == 3 || i == 6) out += '-';
    out += digits[i];
  }
  return out;
}

// Works on integers, so no rounding creeps in. The sign is taken off first and the fraction
// padded: -5 gives "-0.05".
std::string twoDecimals(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::int64_t a = negative ? -cents : cents;
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (negative ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

std::optional<std::int64_t> parseInt(const std::string& text) {
  if (!isDigits(text)) return std::nullopt;
  std::int64_t v = 0;
  for (char c : text) {
    const int d = c - '0';
    // Tested before multiplying, since signed overflow is undefined. With v at 922337203685477580
    // a 7 still fits and gives the largest 64-bit value; an 8 is refused.
    if (v > (std::numeric_limits<std::int64_t>::max() - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

NumberInputPopupController::Type NumberInputPopupController::typeOf(const std::string& name) {
  if (name == "money") return Type::Money;
  if (name == "phone") return Type::Phone;
  if (name == "int") return Type::Int;
  if (name == "double") return Type::Double;
  return Type::Text;
}

NumberInputPopupController::NumberInputPopupController(QString title, Type type, QVariant initValue,
                                                       bool listenToKeyboard, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_type(type), m_init(std::move(initValue)), m_listen(listenToKeyboard) {
  if (centsForm()) {
    const double first = m_init.isValid() ? m_init.toDouble() : 0.0;
    m_cents = MathUtils::toCents(first);
    // A first value too large to edit starts the entry at 0; m_init keeps the value for close().
    if (std::llabs(m_cents) >= kCentsLimit) m_cents = 0;
    show();
  } else if (m_init.isValid()) {
    m_text = m_init.toString().toStdString();
  }
}

// The text is derived from m_cents in the cent types, so a change to the count must be followed by
// this.
void NumberInputPopupController::show() {
  m_text = m_type == Type::Money ? MathUtils::currencyFormat(MathUtils::fromCents(m_cents)) : twoDecimals(m_cents);
}

void NumberInputPopupController::setCents(std::int64_t cents) {
  m_cents = cents;
  show();
  Q_EMIT textChanged();
}

void NumberInputPopupController::typeText(const std::string& keyText) {
  if (keyText.empty()) return;
  if (centsForm()) {
    if (!isDigits(keyText)) return;
    // Worked out on a copy, so a key of several digits is taken whole or not at all: "00" on 125
    // cents gives 12500, and if its second zero does not fit, the first is dropped too.
    std::int64_t cents = m_cents;
    for (char c : keyText) {
      if (cents >= kCentsLimit / 10) return;  // a 13th whole digit
      cents = cents * 10 + (c - '0');
    }
    if (cents >= kCentsLimit) return;
    setCents(cents);
    return;
  }
  std::string next = m_text + keyText;
  if (m_type == Type::Phone) {
    next = phoneMask(next);
  } else if (m_type == Type::Int) {
    // The key is checked for digits and the joined text for range, so a key that would overflow
    // leaves the text as it was.
    if (!isDigits(keyText) || !parseInt(next)) return;
  }
  // An eleventh phone digit is masked away and ends here, without a signal.
  if (next == m_text) return;
  m_text = std::move(next);
  Q_EMIT textChanged();
}

void NumberInputPopupController::backspace() {
  if (m_text.empty()) return;
  if (centsForm()) {
    // Integer division drops the last digit: 125 cents become 12, shown as 0.12 in the double
    // form. At 0 the count stays 0.
    setCents(m_cents / 10);
    return;
  }
  m_text.pop_back();
  Q_EMIT textChanged();
}

void NumberInputPopupController::press(const QString& key) {
  if (key == QLatin1String("backspace"))
    backspace();
  else
    typeText(key.toStdString());
}

void NumberInputPopupController::pressKey(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (k.isAction(VirtualNumberKey::Action::Backspace))
    backspace();
  else if (k.isCharacter())
    typeText(*k.text);
}

bool NumberInputPopupController::keyDown(int key, const QString& text) {
  if (!m_listen) return false;
  // Enter and Backspace are handled before the printable test below, which would swallow them
  // because their text is a control character.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    confirm();
    return true;
  }
  if (key == Qt::Key_Backspace) {
    backspace();
    return true;
  }
  if (text.isEmpty() || !text.at(0).isPrint()) return true;
  typeText(text.toStdString());
  return true;
}

QVariant NumberInputPopupController::result() const {
  switch (m_type) {
    case Type::Money:
    case Type::Double: return MathUtils::fromCents(m_cents);
    case Type::Int: {
      const auto v = parseInt(m_text);
      // An empty text does not parse and answers 0.
      return qlonglong(v.value_or(0));
    }
    case Type::Phone:
    case Type::Text: return QString::fromStdString(m_text);
  }
  return {};
}

void NumberInputPopupController::confirm() { Q_EMIT finished(result()); }

void NumberInputPopupController::close() { Q_EMIT finished(m_init); }

}  // namespace kelth
