#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// The card terminal attached to this device (settings-store key "creditCardTerminal").
struct CreditCardTerminal {
  std::optional<std::string> ip;
  std::optional<std::string> type;

  struct Changes {
    Change<std::optional<std::string>> ip{};
    Change<std::optional<std::string>> type{};
  };
  CreditCardTerminal copyWith(const Changes& changes) const;
  CreditCardTerminal copyWith() const { return copyWith(Changes{}); }

  KELTH_RECORD(CreditCardTerminal, KF("ip", ip), KF("type", type))
};

}  // namespace kelth
