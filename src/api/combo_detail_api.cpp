/*
 * Edits a combo line by sending its ids in the query with no body, then lets order_reply::toOrder
 * turn the pending reply into the order. The detail id names the combo line and the combo detail
 * id the item chosen within it. Adding and removing share one path, so the HTTP method alone
 * separates them.
 */
#include "api/combo_detail_api.h"

#include "core/query.h"

namespace kelth {

QCoro::Task<std::shared_ptr<Order>> ComboDetailApi::addItem(AddComboItemRequest request) const {
  Query q;
  q.add("detail_id", request.detailId)
      .add("combo_section_id", request.comboSectionId)
      .add("item_id", request.itemId)
      .add("item_value", request.itemValue);
  return order_reply::toOrder(m_client->post(kApiPath, std::nullopt, q.toString()));
}

QCoro::Task<std::shared_ptr<Order>> ComboDetailApi::setVariant(ComboItemVariantRequest request) const {
  Query q;
  q.add("detail_id", request.detailId)
      .add("combo_detail_id", request.comboDetailId)
      .add("variant_id", request.variantId);
  return order_reply::toOrder(
      m_client->post(std::string(kApiPath) + "/variant", std::nullopt, q.toString()));
}

QCoro::Task<std::shared_ptr<Order>> ComboDetailApi::deleteItem(std::string detailId, std::string comboDetailId) const {
  Query q;
  q.add("detail_id", detailId).add("combo_detail_id", comboDetailId);
  return order_reply::toOrder(m_client->del(kApiPath, std::nullopt, q.toString()));
}

}  // namespace kelth
