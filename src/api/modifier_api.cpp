/*
 * Toggles a modifier on the current order, sets its quantity or deletes it, and returns the order
 * from the reply. The calls put their values in the query, send no body and leave the reply to
 * order_reply::toOrder, which throws on a refusal or a body that is not an object.
 */
#include "api/modifier_api.h"

#include "core/query.h"

namespace kelth {

namespace {

Query modifierQuery(const std::string& detailId, std::int64_t modifierId, bool isCombo) {
  Query q;
  q.add("detail_id", detailId).add("modifier_id", modifierId).add("is_combo", isCombo);
  return q;
}

}  // namespace

QCoro::Task<std::shared_ptr<Order>> ModifierApi::toggle(ModifierRequest request) const {
  const Query q = modifierQuery(request.detailId, request.modifierId, request.isCombo);
  return order_reply::toOrder(m_client->post(std::string(kApiPath) + "/toggle", std::nullopt, q.toString()));
}

QCoro::Task<std::shared_ptr<Order>> ModifierApi::setQuantity(ModifierQuantityRequest request) const {
  Query q = modifierQuery(request.detailId, request.modifierId, request.isCombo);
  // The quantity joins the three values that pick the modifier.
  q.add("quantity", request.quantity);
  return order_reply::toOrder(
      m_client->post(std::string(kApiPath) + "/quantity", std::nullopt, q.toString()));
}

QCoro::Task<std::shared_ptr<Order>> ModifierApi::del(ModifierRequest request) const {
  const Query q = modifierQuery(request.detailId, request.modifierId, request.isCombo);
  return order_reply::toOrder(m_client->del(kApiPath, std::nullopt, q.toString()));
}

}  // namespace kelth
