#pragma once

// The keys of every number pad and the one formatter family behind their
// fields. Typed money is held in whole hundredths, never as a double, so
// typing 1, 2, 5 gives exactly 1.25.
//   NumberEntry price = NumberEntry::money();   // "$ 0.00"
//   price.type("1"); price.type("2");           // "$ 0.12"
//   price.press(VirtualNumberKey::backspace()); // "$ 0.01"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelth {

// One key of a pad: a character key ("0" to "9", "00"), an action key
// (backspace, enter) or, with no kind, a blank cell.
struct VirtualNumberKey {
  enum class Type { String, Action };
  enum class Action { Backspace, Enter };

  std::optional<std::string> text;
  std::optional<Type> keyType;
  std::optional<Action> action;

  static VirtualNumberKey digit(std::string text) { return {std::move(text), Type::String, std::nullopt}; }
  static VirtualNumberKey backspace() { return {std::nullopt, Type::Action, Action::Backspace}; }
  static VirtualNumberKey enter() { return {std::nullopt, Type::Action, Action::Enter}; }
  static VirtualNumberKey blank() { return {}; }

  bool isCharacter() const { return keyType == Type::String && text.has_value(); }
  bool isAction(Action a) const { return keyType == Type::Action && action == a; }
  friend bool operator==(const VirtualNumberKey&, const VirtualNumberKey&) = default;
};

using KeyRow = std::vector<VirtualNumberKey>;
using KeyLayout = std::vector<KeyRow>;

// The pads that lay out the number keys; their rows, top to bottom.
enum class KeypadKind {
  NumberKeyboard,  // 1-9, "00" 0 backspace
  Keypad,          // the same, as flat text buttons
  NumberKeyPad,    // 1-9, blank 0 blank (its backspace sits in a column of its own)
  PasscodeWidget,  // 1-9, blank 0 backspace (Enter is a button of its own)
  PasscodePage,    // 1-9, backspace 0 enter
  NumberInput,     // 1-9, "00" 0 backspace
  GuestNumber,     // 1-9, blank 0 backspace
};
KeyLayout keyLayout(KeypadKind kind);

// The kind of number the number input page takes.
enum class NumberType { Guest, Phone, Price, Quantity, Weight, Other };

// A field's text as keys edit it, in one of the entry forms:
// - money: "$ 1,234.56" (the symbol is given: "$ " or "$"), digits enter
//   from the right as hundredths, "$ 0.00" at first;
// - decimal: "1234.56", likewise, "0.00" at first;
// - percent: "12.34 %", likewise, capped at 100.00, "0.00 %" at first;
// - whole: "1234", empty at first and while no digit is typed;
// - mask: a pattern whose "0" and "#" take one digit each, the other
//   characters copied before the digit that follows them; no more digits than
//   the pattern takes;
// - digits: the digits as typed, no limit.
// In the money, decimal and whole forms a value whose whole-number part would
// have 13 or more digits is refused: the previous text stays; so is a value
// past the entry's cap, when it has one (`capped`).
// `cents()` is the payment screens' amount entry and money-masked field:
// money with "$ ", capped at 999,999,999 cents.
class NumberEntry {
 public:
  enum class Form { Money, Decimal, Percent, Whole, Mask, Digits };

  static NumberEntry money(std::string symbol = "$ ");
  static NumberEntry decimal();
  static NumberEntry percent();
  static NumberEntry whole();
  static NumberEntry mask(std::string pattern);
  static NumberEntry digits();
  static NumberEntry cents();
  // The number input page's field for each type (the four-digit mask for Other).
  static NumberEntry forType(NumberType type);

  static constexpr int kMaxWholeDigits = 12;
  static constexpr std::int64_t kPercentCap = 10000;  // 100.00 in hundredths
  static constexpr std::int64_t kMaxCents = 999'999'999;

  // This entry refusing any value above `maxUnits` (hundredths or ones, as
  // `units()`); the text typed so far is kept when it fits, else cleared.
  NumberEntry capped(std::int64_t maxUnits) const;
  std::optional<std::int64_t> cap() const { return m_cap; }

  Form form() const { return m_form; }
  const std::string& text() const { return m_text; }
  // The typed digits, no separators or symbols.
  const std::string& digitText() const { return m_digits; }
  // The value in hundredths (money, decimal, percent) or in ones (whole);
  // 0 for the masks and the digits form.
  std::int64_t units() const { return m_units; }
  // The number shown: hundredths with the point put back, the whole number,
  // or the digits read as a number (0 when there is none).
  double value() const;

  // Re-reads a whole text through the form: everything but digits dropped.
  // These answer whether the text changed; a refused value changes nothing.
  bool setText(std::string_view text);
  // Appends a key's text ("00" adds two digits at once).
  bool type(std::string_view keyText);
  // Drops the last typed digit; nothing on an empty entry.
  void backspace();
  void clear() { setText(""); }
  // A character key types, backspace drops; enter and blank keys do nothing
  // here.
  bool press(const VirtualNumberKey& key);

 private:
  NumberEntry(Form form, std::string symbol, std::string pattern);
  bool apply(std::string digits);

  Form m_form;
  std::string m_symbol;
  std::string m_pattern;
  std::string m_digits;
  std::string m_text;
  std::int64_t m_units = 0;
  std::optional<std::int64_t> m_cap;
};

}  // namespace kelth
