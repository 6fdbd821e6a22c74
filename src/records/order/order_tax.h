#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One tax the server applied to an order, a line or a combo item.
struct OrderTax {
  std::optional<std::int64_t> taxID;
  std::optional<std::string> name;
  std::optional<double> taxRate;
  double amount = 0.0;
  bool inclusiveTax = false;

  // The name shown for the tax: "Tax" when it has none, "*" marks an inclusive tax.
  std::string getName() const {
    std::string text = name ? *name : std::string("Tax");
    if (inclusiveTax) text += '*';
    return text;
  }

  KELTH_RECORD(OrderTax, KF("taxID", taxID), KF("name", name), KF("taxRate", taxRate),
               KF("amount", amount), KF("inclusiveTax", inclusiveTax))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderTax)
