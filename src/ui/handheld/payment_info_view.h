#pragma once

// The handheld's block of an invoice's amounts: eight cells in pairs
// (discount and surcharge, service fee and tax, subtotal and tip, balance and
// total). It shows only what it is given. The staff POS has an amounts block
// of the same name in Kelth.Controls; this one is the handheld's.

#include <QVariantList>

#include <optional>

namespace kelth {
struct Order;
}

namespace kelth::handheld {

struct PaymentInfoView {
  double discount = 0;
  double surcharge = 0;
  double serviceFee = 0;
  double tax = 0;
  double subTotal = 0;
  double tip = 0;
  double balance = 0;  // its cell stays empty unless above 0
  double total = 0;
  bool lightText = false;
  std::optional<double> fontSize;

  // Only a total, every other figure 0.
  static PaymentInfoView totalOnly(double total);
  // An invoice's figures as its receipt card shows them.
  static PaymentInfoView of(const Order& order);
  // Every figure divided by `count` (1 or more).
  PaymentInfoView sharedBy(int count) const;

  // The plain rows' size and the emphasised rows' size, in font units.
  double plainSize() const { return fontSize.value_or(14); }
  double emphasisedSize() const { return fontSize ? *fontSize + 5 : 18; }

  // Each cell {key, value, tone ("error", "light", "plain" or "total"),
  // size, bold, empty}; an empty cell has no label and no value.
  QVariantList cells() const;
};

}  // namespace kelth::handheld
