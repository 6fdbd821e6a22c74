#pragma once

// One operation set for every card-terminal task, carried out on the driver
// of the terminal kind it was made for ("pax", "dejavoo"; any other kind has
// none). Made anew for each use; holds nothing else. Results carry the
// terminal's message; only an elapsed time-out throws (TerminalTimeout).

#include <QCoroTask>

#include <optional>
#include <string>

#include "payments/terminal/terminal_context.h"
#include "records/payment/credit_card_summary.h"
#include "records/payment/ebt_balance_inquiry.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/wire/payment_result.h"

namespace kelth {

class PaymentTerminalApi {
 public:
  static constexpr const char* kNotSetUp = "Credit card terminal have not setup in terminal setting";

  PaymentTerminalApi(std::string terminalType, TerminalContext context)
      : m_terminalType(std::move(terminalType)), m_context(std::move(context)) {}

  const std::string& terminalType() const { return m_terminalType; }

  QCoro::Task<PaymentResult> payCC(std::string reference, bool dineinOverride, double amount, double tip) const;
  QCoro::Task<bool> voidCC(std::optional<std::string> terminalIP, std::string reference,
                           std::optional<std::string> transactionNum) const;
  QCoro::Task<PaymentResult> refundCC(double amount) const;
  QCoro::Task<PaymentResult> ebtPay(std::string ebtType, std::string reference, double amount) const;
  QCoro::Task<std::optional<EbtBalanceInquiry>> getEBTBalance(std::string ebtType, std::string reference) const;
  QCoro::Task<bool> tipAdjustCC(std::optional<std::string> terminalIP, std::string reference,
                                std::optional<std::string> transactionNum, double tip) const;
  QCoro::Task<bool> doBatch(std::string terminalIP) const;
  QCoro::Task<std::optional<CreditCardSummary>> getSummary(std::string terminalIP) const;

  // 16 lower-case hex digits from a name-based UUID of the time in
  // microseconds and the terminal name.
  static std::string newReference(long long microsSinceEpoch, const std::string& terminalName);

 private:
  bool isPax() const { return m_terminalType == "pax"; }
  bool isDejavoo() const { return m_terminalType == "dejavoo"; }
  bool hasDriver() const { return isPax() || isDejavoo(); }
  std::optional<PosTerminalPaymentSetting> storedSetting() const;
  bool hasStoredSetting() const;
  // The refusal of a road with no usable setting: "not set up", or that the
  // stored setting does not read.
  PaymentResult notSetUp() const;

  std::string m_terminalType;
  TerminalContext m_context;
};

}  // namespace kelth
