/*
 * Gives the card-terminal drivers their shared base: a default terminal address from the stored
 * payment setting, log lines sent off without waiting, and texts that fall back to English. The
 * free functions build the failed answers and the text forms of amounts and responses. Failed
 * results carry an unanswered flag, which keeps a call without a usable reply apart from a plain
 * failure.
 */
#include "payments/terminal/terminal_context.h"

#include <charconv>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/translations.h"
#include "records/stored_records.h"
#include "records/wire/payment_response.h"

namespace kelth {

TerminalDriver::TerminalDriver(TerminalContext context) : m_context(std::move(context)) {
  // Read once, at construction: a driver made earlier keeps the old address when the setting
  // changes. Without an environment, storage or saved address it stays empty.
  if (m_context.env && m_context.env->storage) {
    const auto read = StoredRecords(*m_context.env->storage).paymentSetting();
    if (read.setting && read.setting->ipAddress) m_defaultTerminalIp = *read.setting->ipAddress;
  }
}

void TerminalDriver::info(std::string line) const {
  if (m_context.env) startDetached(LogService(m_context.env).info(std::move(line)), "terminal log line");
}

void TerminalDriver::error(std::string line) const {
  if (m_context.env) startDetached(LogService(m_context.env).error(std::move(line)), "terminal log line");
}

std::string TerminalDriver::translated(const char* key, const char* english) const {
  if (!m_context.translator) return english;
  std::string text = m_context.translator->tr(key);
  // A translator that hands back the key itself has no text for it.
  return text == key ? english : text;
}

PaymentResult TerminalDriver::unreadable(const char* driver, const std::string& why) const {
  error(std::string(driver) + " payment exception: unreadable reply: " + why);
  PaymentResult result = failedResult(translated(kSilentKey, kSilentText));
  result.unanswered = true;
  return result;
}

PaymentResult failedResult(std::string message) { return PaymentResult{false, std::move(message), nullptr}; }

PaymentResult undeliveredResult(const TerminalDelivery& delivery) {
  PaymentResult result = failedResult(delivery.text);
  // Stays false for a reply with status 201 to 499, whose body becomes the message.
  result.unanswered = delivery.transportFailure;
  result.pinRefused = delivery.pinRefused;
  return result;
}

std::shared_ptr<PaymentResponse> failedBalance(std::string message) {
  auto r = std::make_shared<PaymentResponse>();
  r->isSuccess = false;
  r->message = std::move(message);
  return r;
}

std::string plainAmount(double amount) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount).ptr;
  std::string text(buffer, end);
  // 10 is written as "10" and becomes "10.0"; 12.5 and 1e+30 stay as they are. The n keeps inf and
  // nan from getting a ".0".
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

std::string redacted(const PaymentResponse& response) {
  return response.logForm() + " on " + response.terminalType.value_or("null");
}

std::string redacted(const std::shared_ptr<PaymentResponse>& response) {
  return response ? redacted(*response) : std::string("null");
}

}  // namespace kelth
