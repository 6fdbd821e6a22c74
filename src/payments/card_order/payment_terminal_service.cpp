/*
 * Runs card sales, voids and refunds on a terminal facade built for each call, and turns
 * exceptions from the terminal into plain results. A sale takes its terminal kind from the stored
 * setting, while a void or refund is told the kind by the caller. A time-out on a sale or refund
 * is kept apart from other failures, since its outcome is unknown.
 */
#include "payments/card_order/payment_terminal_service.h"

#include "core/date_time.h"
#include "core/translations.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/stored_records.h"

namespace kelth {

// Looked up on each call and not kept, so a sale uses the kind stored at that time. No environment
// or no storage reads as no setting.
std::string PaymentTerminalService::storedTerminalType() const {
  if (!m_context.env || !m_context.env->storage) return {};
  const auto read = StoredRecords(*m_context.env->storage).paymentSetting();
  return read.setting ? read.setting->terminalType : std::string();
}

bool PaymentTerminalService::hasStoredSetting() const {
  return m_context.env && m_context.env->storage &&
         StoredRecords(*m_context.env->storage).paymentSetting().setting.has_value();
}

bool PaymentTerminalService::storedSettingUnreadable() const {
  return m_context.env && m_context.env->storage &&
         StoredRecords(*m_context.env->storage).paymentSetting().unreadable;
}

std::string PaymentTerminalService::newReference() const {
  const std::string name = m_context.env && m_context.env->storage ? m_context.env->storage->terminalName() : "";
  return PaymentTerminalApi::newReference(DateTime::nowLocal().microsSinceEpoch(), name);
}

PaymentResult PaymentTerminalService::unanswered() const {
  std::string text = TerminalDriver::kSilentText;
  if (m_context.translator) {
    // A translation equal to the key means there is none; the English text then stays, so the user
    // does not see a raw key.
    const std::string t = m_context.translator->tr(TerminalDriver::kSilentKey);
    if (t != TerminalDriver::kSilentKey) text = t;
  }
  PaymentResult result = failedResult(std::move(text));
  // Tells the caller that the charge or refund may still have gone through, which a plain failed
  // result would hide.
  result.unanswered = true;
  return result;
}

QCoro::Task<PaymentResult> PaymentTerminalService::payCC(std::string reference, double amount, double tip,
                                                         bool dineinOverride) const {
  const PaymentTerminalApi facade(storedTerminalType(), m_context);
  // The time-out handler has to come first: the first matching handler wins, and the general one
  // would return a failure without the unanswered mark.
  try {
    co_return co_await facade.payCC(std::move(reference), dineinOverride, amount, tip);
  } catch (const TerminalTimeout&) {
    co_return unanswered();
  } catch (const std::exception& e) {
    co_return failedResult(e.what());
  }
}

QCoro::Task<bool> PaymentTerminalService::voidCC(std::string terminalType, std::optional<std::string> terminalIP,
                                                 std::string reference,
                                                 std::optional<std::string> transactionNumber) const {
  const PaymentTerminalApi facade(std::move(terminalType), m_context);
  // A void has only two outcomes here, so an exception gives the same false as a refusal and its
  // message is dropped.
  try {
    co_return co_await facade.voidCC(std::move(terminalIP), std::move(reference), std::move(transactionNumber));
  } catch (const std::exception&) {
    co_return false;
  }
}

QCoro::Task<PaymentResult> PaymentTerminalService::refundCC(std::string terminalType, double amount) const {
  const PaymentTerminalApi facade(std::move(terminalType), m_context);
  try {
    co_return co_await facade.refundCC(amount);
  } catch (const TerminalTimeout&) {
    co_return unanswered();
  } catch (const std::exception& e) {
    co_return failedResult(e.what());
  }
}

}  // namespace kelth
