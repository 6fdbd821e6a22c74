/*
 * Turns card-terminal type keys into display names by exact, case-sensitive comparison, and
 * answers the card reader question with a fixed no, without suspending.
 */
#include "core/terminal_type_utils.h"

namespace kelth {

std::string TerminalTypeUtils::getPosDisplayTerminalType(std::string_view type) {
  if (type == "none") return "None";
  if (type == "pax") return "Pax";
  if (type == "dejavoo") return "Dejavoo";
  if (type == "clover") return "Clover";
  if (type == "cardconnect") return "CardConnect";
  if (type == "adyenTerminal") return "Adyen";
  return {};
}

QCoro::Task<bool> TerminalTypeUtils::supportAdyenCardReader() {
  co_return false;
}

}  // namespace kelth
