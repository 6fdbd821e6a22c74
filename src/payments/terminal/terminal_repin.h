#pragma once

// The card-terminal failure dialog of a PAX terminal whose certificate
// changed: besides the failure it offers to trust the new certificate, which
// only a member with the terminal-settings right may do (the certificate is
// what tells the real terminal from another machine at its address).

#include <QCoroTask>

#include <memory>
#include <string>

namespace kelth {

class Dialogs;
class LocalStorage;
class RightsGate;
class Translator;

struct TerminalRepin {
  static constexpr const char* kQuestionKey = "paymentTerminal.repinQuestion";
  static constexpr const char* kQuestion =
      "Trust the card terminal's new certificate? Only do this when the terminal was replaced or renewed.";
  static constexpr const char* kDoneKey = "paymentTerminal.repinDone";
  static constexpr const char* kDone = "The card terminal's new certificate will be trusted at the next sale.";

  std::shared_ptr<Dialogs> dialogs;
  RightsGate* gate = nullptr;  // none: the failure alone is shown
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<const Translator> translator;

  // Shows `failure`; with a gate, as a question whose yes (and the right)
  // forgets the pin of `address`. True when the pin was forgotten.
  QCoro::Task<bool> offer(std::string failure, std::string address) const;
};

}  // namespace kelth
