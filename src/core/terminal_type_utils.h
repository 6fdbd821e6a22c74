#pragma once

#include <QCoro/QCoroTask>

#include <string>
#include <string_view>

namespace kelth {

class TerminalTypeUtils {
 public:
  // Display name of a card-terminal type key; "" for a key it does not know.
  static std::string getPosDisplayTerminalType(std::string_view type);
  // No Adyen card reader is supported on this platform.
  static QCoro::Task<bool> supportAdyenCardReader();
};

}  // namespace kelth
