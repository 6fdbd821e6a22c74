#pragma once

#include <cstdint>
#include <string>

#include "core/record.h"

namespace kelth {

// Totals of a card terminal's open batch, read from its normalised report response.
struct CreditCardSummary {
  double saleAmount = 0.0;
  double returnAmount = 0.0;
  double voidAmount = 0.0;
  double totalAmount = 0.0;
  std::int64_t count = 0;
  std::string terminalIP;
  std::string terminalPort;

  KELTH_RECORD(CreditCardSummary, KF("saleAmount", saleAmount), KF("returnAmount", returnAmount),
               KF("voidAmount", voidAmount), KF("totalAmount", totalAmount), KF("count", count),
               KF("terminalIP", terminalIP), KF("terminalPort", terminalPort))
};

}  // namespace kelth
