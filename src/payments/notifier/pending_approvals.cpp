/*
 * Two in-memory maps keyed by order id: one lists approvals in the order they came in, the other
 * holds a single sale reference per order. An approval is identified by the address of its answer
 * object and not by its contents, so keep, findAnswer and clear must be handed the same object.
 * The free functions at the end tell a lasting refusal from a failure and build the log text for
 * it.
 */
#include "payments/notifier/pending_approvals.h"

#include <algorithm>
#include <utility>

#include "core/http/request_error.h"
#include "payments/terminal/terminal_context.h"
#include "records/wire/payment_response.h"

namespace kelth {

void PendingApprovals::keep(const std::string& orderId, PendingApproval approval) {
  auto& list = m_approvals[orderId];
  // Keeping the same answer again replaces its entry in place, so its age in the list, which find
  // relies on, and size() stay the same.
  for (auto& kept : list)
    if (kept.answer == approval.answer) {
      kept = std::move(approval);
      return;
    }
  list.push_back(std::move(approval));
}

const PendingApproval* PendingApprovals::find(const std::string& orderId) const {
  const auto it = m_approvals.find(orderId);
  // The pointer leads into the stored vector; a later keep or clear for the order can leave it
  // dangling.
  return it == m_approvals.end() || it->second.empty() ? nullptr : &it->second.front();
}

const PendingApproval* PendingApprovals::findAnswer(const std::string& orderId, const PaymentResponse* answer) const {
  const auto it = m_approvals.find(orderId);
  if (it == m_approvals.end() || !answer) return nullptr;
  for (const auto& kept : it->second)
    if (kept.answer.get() == answer) return &kept;
  return nullptr;
}

void PendingApprovals::clear(const std::string& orderId, const PaymentResponse* answer) {
  const auto it = m_approvals.find(orderId);
  if (it == m_approvals.end()) return;
  std::erase_if(it->second, [answer](const PendingApproval& kept) { return kept.answer.get() == answer; });
  // Without this, the map would hold an empty list for each order that was settled.
  if (it->second.empty()) m_approvals.erase(it);
}

std::size_t PendingApprovals::size() const {
  std::size_t n = 0;
  for (const auto& [id, list] : m_approvals) n += list.size();
  return n;
}

void UnansweredSales::keep(const std::string& orderId, std::int64_t amountCents, std::string reference) {
  // A newer unanswered sale replaces the order's earlier one.
  m_sales[orderId] = Sale{amountCents, std::move(reference)};
}

std::optional<std::string> UnansweredSales::find(const std::string& orderId, std::int64_t amountCents) const {
  const auto it = m_sales.find(orderId);
  // The amount must match to the cent; a sale kept at 1000 is not found for 1001.
  if (it == m_sales.end() || it->second.amountCents != amountCents) return std::nullopt;
  return it->second.reference;
}

void UnansweredSales::clear(const std::string& orderId) { m_sales.erase(orderId); }

bool isRecordRefused(const std::exception& error) {
  const auto* request = dynamic_cast<const RequestError*>(&error);
  return request && request->kind() == RequestError::Kind::Status && request->statusCode() >= 400 &&
         request->statusCode() <= 499;
}

std::string lastFourOf(const std::optional<std::string>& cardNum) {
  if (!cardNum) return "null";
  return cardNum->size() <= 4 ? *cardNum : cardNum->substr(cardNum->size() - 4);
}

std::string refusedApprovalLine(const std::optional<std::string>& reference, double amount,
                                const std::optional<std::string>& cardNum) {
  return "card approval refused by the server, reconcile it: reference " + reference.value_or("null") + ", amount " +
         plainAmount(amount) + ", card " + lastFourOf(cardNum);
}

}  // namespace kelth
