#pragma once

// The promotion code of the current order.

#include <QCoroTask>

#include <memory>
#include <string>

#include "api/order_api.h"
#include "core/http/http_client.h"

namespace kelth {

class PromotionApi {
 public:
  explicit PromotionApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  static constexpr const char* kV2Path = "/v2/promotion";

  // A refused code comes back as text, which fails the read of the order.
  QCoro::Task<std::shared_ptr<Order>> setPromotionCode(std::string code) const;
  QCoro::Task<std::shared_ptr<Order>> removePromoCode() const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
