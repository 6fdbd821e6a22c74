/*
 * Sets or removes a promotion code and gives back the order, by handing the pending request
 * straight to order_reply::toOrder without awaiting it here.
 */
#include "api/promotion_api.h"

#include "core/query.h"

namespace kelth {

QCoro::Task<std::shared_ptr<Order>> PromotionApi::setPromotionCode(std::string code) const {
  return order_reply::toOrder(m_client->post(kV2Path, std::nullopt, Query().add("code", code).toString()));
}

QCoro::Task<std::shared_ptr<Order>> PromotionApi::removePromoCode() const {
  return order_reply::toOrder(m_client->del(kV2Path));
}

}  // namespace kelth
