// Key sequences typed into every entry form, and the pads' key rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/number_entry.h"

namespace kelth {
namespace {

using K = VirtualNumberKey;

// "1", "00", "<" for backspace: the keys pressed and the text after each.
struct Typing {
  const char* name;
  // A factory and not a ready entry, so each case starts from a fresh one when its turn comes.
  std::function<NumberEntry()> make;
  const char* start;
  // The steps build on one another, because the entry is not reset between keys; one wrong step
  // tends to upset the texts after it.
  std::vector<std::pair<std::string, std::string>> steps;
  double value;  // the numeric value at the end
};

// Whatever is not "<" goes in as a single key, so "00" and the "12" of the mask case are one press
// and not two.
K keyOf(const std::string& key) { return key == "<" ? K::backspace() : K::digit(key); }

// Money, weight and percent shift digits in from the right as hundredths: 1, 2, 5 and 00 read
// 0.01, 0.12, 1.25 and 125.00, and Backspace shifts back to 12.50. The other forms append digits
// and take off the last one.
TEST(NumberEntryTest, TypedKeysGiveEachFormsText) {
  // The forms meet their limits differently. Percent stops at its cap: another 0 after 15.00 would
  // make 150.00 and gives 100.00. The four-digit form takes the part that fits, so 123 and "00"
  // make 1230. A full phone number ignores more digits. Quantity replaces a lone zero, 0 then 3
  // being 3, while the guest form keeps it as 04.
  const std::vector<Typing> cases = {
      {"price", [] { return NumberEntry::forType(NumberType::Price); }, "$ 0.00",
       {{"1", "$ 0.01"}, {"2", "$ 0.12"}, {"5", "$ 1.25"}, {"00", "$ 125.00"}, {"<", "$ 12.50"}},
       12.5},
      {"price backspace at zero", [] { return NumberEntry::money(); }, "$ 0.00", {{"<", "$ 0.00"}}, 0},
      {"price thousands", [] { return NumberEntry::money(); }, "$ 0.00",
       {{"1", "$ 0.01"}, {"2", "$ 0.12"}, {"3", "$ 1.23"}, {"4", "$ 12.34"}, {"5", "$ 123.45"},
        {"6", "$ 1,234.56"}, {"00", "$ 123,456.00"}},
       123456},
      {"popup money", [] { return NumberEntry::money("$"); }, "$0.00", {{"1", "$0.01"}, {"0", "$0.10"}}, 0.1},
      {"weight", [] { return NumberEntry::forType(NumberType::Weight); }, "0.00",
       {{"1", "0.01"}, {"2", "0.12"}, {"3", "1.23"}, {"4", "12.34"}, {"5", "123.45"}, {"6", "1234.56"}},
       1234.56},
      {"quantity", [] { return NumberEntry::forType(NumberType::Quantity); }, "",
       {{"0", "0"}, {"3", "3"}, {"00", "300"}, {"<", "30"}, {"<", "3"}, {"<", ""}, {"<", ""}},
       0},
      {"percent capped", [] { return NumberEntry::percent(); }, "0.00 %",
       {{"1", "0.01 %"}, {"5", "0.15 %"}, {"0", "1.50 %"}, {"0", "15.00 %"}, {"0", "100.00 %"}, {"7", "100.00 %"}},
       100},
      {"percent backspace", [] { return NumberEntry::percent(); }, "0.00 %",
       {{"1", "0.01 %"}, {"2", "0.12 %"}, {"3", "1.23 %"}, {"4", "12.34 %"}, {"<", "1.23 %"}, {"<", "0.12 %"}},
       0.12},
      {"phone", [] { return NumberEntry::forType(NumberType::Phone); }, "",
       {{"5", "5"}, {"5", "55"}, {"5", "555"}, {"1", "555-1"}, {"2", "555-12"}, {"3", "555-123"},
        {"4", "555-123-4"}, {"00", "555-123-400"}, {"9", "555-123-4009"}, {"7", "555-123-4009"}, {"<", "555-123-400"}},
       555123400},
      {"hash mask", [] { return NumberEntry::mask("###-###-####"); }, "", {{"12", "12"}, {"34", "123-4"}}, 1234},
      {"four digits", [] { return NumberEntry::forType(NumberType::Other); }, "",
       {{"1", "1"}, {"2", "12"}, {"3", "123"}, {"00", "1230"}, {"5", "1230"}, {"<", "123"}},
       123},
      {"guest keeps leading zeros", [] { return NumberEntry::forType(NumberType::Guest); }, "",
       {{"0", "0"}, {"4", "04"}, {"<", "0"}, {"<", ""}, {"<", ""}},
       0},
  };
  for (const Typing& c : cases) {
    SCOPED_TRACE(c.name);
    NumberEntry entry = c.make();
    EXPECT_EQ(entry.text(), c.start);
    for (const auto& [key, text] : c.steps) {
      entry.press(keyOf(key));
      EXPECT_EQ(entry.text(), text) << "after " << key;
    }
    // The value ignores the formatting: "$ 123,456.00" counts as 123456 and "555-123-400" as
    // 555123400. An emptied entry counts as 0.
    EXPECT_DOUBLE_EQ(entry.value(), c.value);
  }
}

TEST(NumberEntryTest, AThirteenDigitWholePartIsRefusedAndThePreviousTextStays) {
  NumberEntry price = NumberEntry::money();
  EXPECT_TRUE(price.type("99999999999999"));  // 12 whole digits
  EXPECT_EQ(price.text(), "$ 999,999,999,999.99");
  // One more digit would shift the amount to 9,999,999,999,999.90, with thirteen digits before the
  // point. The key is refused and nothing moves.
  EXPECT_FALSE(price.type("0"));
  EXPECT_EQ(price.text(), "$ 999,999,999,999.99");
  // Units are hundredths, so the fourteen typed digits come back unchanged.
  EXPECT_EQ(price.units(), 99999999999999);

  NumberEntry quantity = NumberEntry::whole();
  quantity.type("999999999999");
  // A whole number has no hundredths, so its twelve digits already fill the limit that money
  // reaches with fourteen.
  EXPECT_FALSE(quantity.type("00"));
  EXPECT_EQ(quantity.text(), "999999999999");

  NumberEntry weight = NumberEntry::decimal();
  EXPECT_FALSE(weight.setText("12345678901234.00"));
  EXPECT_EQ(weight.text(), "0.00");
  // Far past every limit, and no overflow on the way.
  EXPECT_FALSE(weight.setText(std::string(40, '9')));
  EXPECT_EQ(weight.text(), "0.00");
}

TEST(NumberEntryTest, TheCentEntryStopsAtItsCapAndIgnoresTheKeyPastIt) {
  NumberEntry amount = NumberEntry::cents();
  EXPECT_EQ(amount.text(), "$ 0.00");
  EXPECT_EQ(amount.value(), 0.0);
  EXPECT_TRUE(amount.type("99999999"));
  // Nine nines are 999,999,999 cents. The cap itself is allowed; the keys tried next would go
  // beyond it.
  EXPECT_TRUE(amount.type("9"));  // exactly the cap
  EXPECT_EQ(amount.units(), NumberEntry::kMaxCents);
  EXPECT_EQ(amount.text(), "$ 9,999,999.99");
  for (const char* key : {"0", "9", "00"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(amount.type(key));  // ignored, neither wrapped nor clamped
    EXPECT_EQ(amount.units(), NumberEntry::kMaxCents);
  }
  // The refused keys left nothing behind, so one Backspace takes a digit off the kept amount.
  amount.backspace();
  EXPECT_EQ(amount.units(), 99'999'999);

  // One key short of the cap but a "00" past it: the whole key is refused.
  NumberEntry near = NumberEntry::cents();
  near.setText("10000000");
  // A single 0 would fit, giving 100,000,000, but two give 1,000,000,000, one more than the cap.
  // Unlike the four-digit form, this one does not take half of the key.
  EXPECT_FALSE(near.type("00"));
  EXPECT_EQ(near.units(), 10'000'000);
  EXPECT_FALSE(near.setText("1000000000"));
  EXPECT_EQ(near.units(), 10'000'000);

  // A cap put on a longer entry clears it; one within keeps the text.
  NumberEntry price = NumberEntry::money();
  price.type("12345");
  // The cap counts units, here cents. 12345 is within 20000 and stays; against 100 it is too
  // large, and the entry goes back to zero instead of down to $ 1.00.
  EXPECT_EQ(price.capped(20000).text(), "$ 123.45");
  EXPECT_EQ(price.capped(100).text(), "$ 0.00");
  EXPECT_EQ(NumberEntry::whole().capped(5).cap(), 5);
}

TEST(NumberEntryTest, TypedMoneyIsExactHundredths) {
  // Cents as typed, never a sum of doubles: 0.1 + 0.2 style drift cannot show.
  NumberEntry price = NumberEntry::money();
  // setText also reads formatted text, passing over the dollar sign, the space and the comma.
  price.setText("$ 1,234.56");
  EXPECT_EQ(price.units(), 123456);
  price = NumberEntry::money();
  for (const char* key : {"3", "0"}) price.type(key);
  EXPECT_EQ(price.units(), 30);
  // Exact equality is intended: 30 hundredths must give the same double as the literal 0.3,
  // whereas 0.1 + 0.2 gives a slightly larger one.
  EXPECT_EQ(price.value(), 0.3);
  price.setText("$ 0.07");
  EXPECT_EQ(price.units(), 7);
}

TEST(NumberEntryTest, EnterAndBlankKeysLeaveTheEntryAlone) {
  NumberEntry entry = NumberEntry::digits();
  entry.type("12");
  // press answers false and the text stays, so acting on Enter is left to whoever owns the entry.
  EXPECT_FALSE(entry.press(K::enter()));
  EXPECT_FALSE(entry.press(K::blank()));
  EXPECT_EQ(entry.text(), "12");
}

// Writes a row as one short string, "< 0 ok" for instance, so that a mismatch shows the whole row.
// What is neither a character, Backspace nor Enter comes out as "_".
std::string rowText(const KeyRow& row) {
  std::string out;
  for (const K& key : row) {
    if (!out.empty()) out += ' ';
    // text is an optional that action keys leave empty, so it is read after isCharacter has said
    // yes.
    if (key.isCharacter()) out += *key.text;
    else if (key.isAction(K::Action::Backspace)) out += "<";
    else if (key.isAction(K::Action::Enter)) out += "ok";
    else out += "_";
  }
  return out;
}

TEST(KeyLayoutTest, EveryPadHasItsRows) {
  // The pads share their first three rows, so a case names just the bottom one.
  const std::vector<std::pair<KeypadKind, std::string>> cases = {
      {KeypadKind::NumberKeyboard, "00 0 <"}, {KeypadKind::Keypad, "00 0 <"},
      {KeypadKind::NumberInput, "00 0 <"},    {KeypadKind::NumberKeyPad, "_ 0 _"},
      {KeypadKind::PasscodeWidget, "_ 0 <"},  {KeypadKind::GuestNumber, "_ 0 <"},
      {KeypadKind::PasscodePage, "< 0 ok"},
  };
  for (const auto& [kind, last] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    const KeyLayout rows = keyLayout(kind);
    // An ASSERT, because the checks below index four rows and would read past the end of a shorter
    // layout.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rowText(rows[0]), "1 2 3");
    EXPECT_EQ(rowText(rows[1]), "4 5 6");
    EXPECT_EQ(rowText(rows[2]), "7 8 9");
    EXPECT_EQ(rowText(rows[3]), last);
  }
  // One "00" key types both zeros in one press; action keys carry no text.
  const KeyRow last = keyLayout(KeypadKind::NumberKeyboard)[3];
  EXPECT_EQ(last[0].text, "00");
  EXPECT_FALSE(last[2].text.has_value());
}

}  // namespace
}  // namespace kelth
