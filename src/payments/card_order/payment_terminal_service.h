#pragma once

// The terminal side of a card sale, void or refund, on the facade of the
// terminal kind asked for. Answers false or a failed result with the
// terminal's message; never throws: a time-out is an unanswered result
// with the translated "did not answer" text.

#include <QCoroTask>

#include <optional>
#include <string>

#include "payments/terminal/terminal_context.h"
#include "records/wire/payment_result.h"

namespace kelth {

class PaymentTerminalService {
 public:
  explicit PaymentTerminalService(TerminalContext context) : m_context(std::move(context)) {}

  // A sale on the stored terminal setting's kind (none stored: the facade's
  // "not set up" result). `dineinOverride` lets the terminal ask for a tip
  // and a signature where the setting wants them.
  QCoro::Task<PaymentResult> payCC(std::string reference, double amount, double tip,
                                   bool dineinOverride = false) const;
  // Voids a sale on the terminal that made it; false for a kind without a driver.
  QCoro::Task<bool> voidCC(std::string terminalType, std::optional<std::string> terminalIP, std::string reference,
                           std::optional<std::string> transactionNumber) const;
  // A return of `amount` with a new reference.
  QCoro::Task<PaymentResult> refundCC(std::string terminalType, double amount) const;

  // The stored terminal setting's kind; "" when none is stored or its card
  // terminal part does not read (storedSettingUnreadable).
  std::string storedTerminalType() const;
  bool hasStoredSetting() const;
  bool storedSettingUnreadable() const;
  // A new staff reference number from now and the terminal's name.
  std::string newReference() const;

  const TerminalContext& context() const { return m_context; }

 private:
  PaymentResult unanswered() const;

  TerminalContext m_context;
};

}  // namespace kelth
