/*
 * Builds the key rows of each pad and turns typed digits into a field's text and value. The
 * factories choose the form, and from then on every edit (a key, a backspace, a whole text or a
 * new cap) becomes a full digit string that goes through apply. That method rebuilds the digits,
 * text and units together, or returns before touching them when the value is refused, so the three
 * always agree.
 */
#include "ui/controls/number_entry.h"

#include <cctype>
#include <cstdlib>

namespace kelth {

namespace {

KeyRow digitRow(std::initializer_list<const char*> texts) {
  KeyRow row;
  for (const char* t : texts) row.push_back(VirtualNumberKey::digit(t));
  return row;
}

std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  return digits;
}

// All zeros give an empty string, which apply reads as 0; "00125" gives "125", so its length test
// counts only digits that matter.
std::string withoutLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

bool isPlaceholder(char c) { return c == '0' || c == '#'; }

// "1234567" -> "1,234,567"
std::string grouped(std::int64_t whole) {
  std::string plain = std::to_string(whole);
  std::string out;
  const int n = static_cast<int>(plain.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 1234567 (n = 7)
    // that is before i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out;
}

// Works on integers throughout, so no rounding can creep in: 5 gives "0.05", and 123456 gives
// "1,234.56" or "1234.56". Units must not be negative, which holds because they are read from bare
// digits.
std::string hundredths(std::int64_t units, bool thousands) {
  const std::int64_t whole = units / 100;
  const int cents = static_cast<int>(units % 100);
  std::string text = thousands ? grouped(whole) : std::to_string(whole);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

constexpr std::int64_t kWholeLimit = 1'000'000'000'000;  // 10^12: 13 digits and more are refused

}  // namespace

KeyLayout keyLayout(KeypadKind kind) {
  // The first three rows are common to every kind; the switch adds only the bottom row.
  KeyLayout rows{digitRow({"1", "2", "3"}), digitRow({"4", "5", "6"}), digitRow({"7", "8", "9"})};
  using K = VirtualNumberKey;
  switch (kind) {
    case KeypadKind::NumberKeyboard:
    case KeypadKind::Keypad:
    case KeypadKind::NumberInput:
      rows.push_back({K::digit("00"), K::digit("0"), K::backspace()});
      break;
    case KeypadKind::NumberKeyPad:
      rows.push_back({K::blank(), K::digit("0"), K::blank()});
      break;
    case KeypadKind::PasscodeWidget:
    case KeypadKind::GuestNumber:
      rows.push_back({K::blank(), K::digit("0"), K::backspace()});
      break;
    case KeypadKind::PasscodePage:
      rows.push_back({K::backspace(), K::digit("0"), K::enter()});
      break;
  }
  return rows;
}

NumberEntry::NumberEntry(Form form, std::string symbol, std::string pattern)
    : m_form(form), m_symbol(std::move(symbol)), m_pattern(std::move(pattern)) {
  apply({});
}

NumberEntry NumberEntry::money(std::string symbol) { return NumberEntry(Form::Money, std::move(symbol), {}); }
NumberEntry NumberEntry::decimal() { return NumberEntry(Form::Decimal, {}, {}); }
NumberEntry NumberEntry::percent() { return NumberEntry(Form::Percent, {}, {}); }
NumberEntry NumberEntry::whole() { return NumberEntry(Form::Whole, {}, {}); }
NumberEntry NumberEntry::mask(std::string pattern) { return NumberEntry(Form::Mask, {}, std::move(pattern)); }
NumberEntry NumberEntry::digits() { return NumberEntry(Form::Digits, {}, {}); }
NumberEntry NumberEntry::cents() { return money("$ ").capped(kMaxCents); }

NumberEntry NumberEntry::capped(std::int64_t maxUnits) const {
  NumberEntry out = *this;
  out.m_cap = maxUnits;
  // Applying the same digits again tests them against the new cap, but false can mean either
  // refused or merely unchanged, so the units decide. With 500 units and a cap of 300 the old 500
  // stays and the entry is cleared; with a cap of 900 it is kept.
  if (!out.apply(out.m_digits) && out.m_units > maxUnits) out.apply({});
  return out;
}

NumberEntry NumberEntry::forType(NumberType type) {
  switch (type) {
    case NumberType::Price: return money("$ ");
    case NumberType::Quantity: return whole();
    case NumberType::Phone: return mask("000-000-0000");
    case NumberType::Weight: return decimal();
    case NumberType::Guest: return digits();
    case NumberType::Other: break;
  }
  return mask("0000");
}

double NumberEntry::value() const {
  switch (m_form) {
    case Form::Money:
    case Form::Decimal:
    case Form::Percent: return static_cast<double>(m_units) / 100.0;
    case Form::Whole: return static_cast<double>(m_units);
    case Form::Mask:
    case Form::Digits: break;
  }
  return m_digits.empty() ? 0.0 : std::strtod(m_digits.c_str(), nullptr);
}

// Answers whether the text changed, so a refusal and an edit without visible effect both give
// false. The argument must hold digits only; the callers filter it through digitsOf.
bool NumberEntry::apply(std::string digits) {
  const std::string before = m_text;
  switch (m_form) {
    case Form::Money:
    case Form::Decimal:
    case Form::Percent:
    case Form::Whole: {
      const std::string significant = withoutLeadingZeros(digits);
      // 18 digits still fit; anything longer is far past every limit below.
      const bool huge = significant.size() > 18;
      // std::stoll throws when the number does not fit, so the length is judged first and a huge
      // value is never converted.
      std::int64_t units = huge ? 0 : (significant.empty() ? 0 : std::stoll(significant));
      if (m_form == Form::Percent) {
        // Percent clamps where the other forms refuse: typing 5 after "12.34 %" makes 12345, which
        // becomes 10000 and shows "100.00 %".
        if (huge || units > kPercentCap) units = kPercentCap;
      } else {
        // The limit is on the whole part, so money and decimals take 14 digits: 99999999999999 has
        // the whole part 999999999999 and passes, one more digit does not.
        const std::int64_t whole = m_form == Form::Whole ? units : units / 100;
        if (huge || whole >= kWholeLimit) return false;
      }
      // Past the cap the key is refused, never wrapped or clamped.
      if (m_cap && units > *m_cap) return false;
      m_units = units;
      if (m_form == Form::Whole) {
        // No digits leaves the field empty, while a typed "0" shows "0" and "007" becomes "7".
        m_digits = digits.empty() ? std::string() : std::to_string(units);
        m_text = m_digits;
      } else {
        // Digits are stored normalized, so an untouched amount holds "0", not an empty string, and
        // the next key "5" makes "05", which is stored as "5".
        m_digits = std::to_string(units);
        if (m_form == Form::Money) m_text = m_symbol + hundredths(units, true);
        else if (m_form == Form::Decimal) m_text = hundredths(units, false);
        else m_text = hundredths(units, false) + " %";
      }
      break;
    }
    case Form::Mask: {
      std::string text;
      std::size_t next = 0;
      for (char c : m_pattern) {
        // Stopping once the digits run out keeps a separator from trailing: under "000-000-0000",
        // "555" stays "555" and "5551" becomes "555-1". Digits beyond the last placeholder are cut
        // off below.
        if (next >= digits.size()) break;
        if (isPlaceholder(c)) text += digits[next++];
        else text += c;
      }
      m_digits = digits.substr(0, next);
      m_text = text;
      m_units = 0;
      break;
    }
    case Form::Digits:
      m_digits = std::move(digits);
      m_text = m_digits;
      m_units = 0;
      break;
  }
  return m_text != before;
}

bool NumberEntry::setText(std::string_view text) { return apply(digitsOf(text)); }

bool NumberEntry::type(std::string_view keyText) { return apply(m_digits + digitsOf(keyText)); }

void NumberEntry::backspace() {
  if (m_digits.empty()) return;
  apply(m_digits.substr(0, m_digits.size() - 1));
}

bool NumberEntry::press(const VirtualNumberKey& key) {
  if (key.isCharacter()) return type(*key.text);
  if (key.isAction(VirtualNumberKey::Action::Backspace)) {
    const std::string before = m_text;
    backspace();
    return m_text != before;
  }
  return false;
}

}  // namespace kelth
