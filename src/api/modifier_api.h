#pragma once

// Modifiers of a line, or of a combo part, of the current order.

#include <QCoroTask>

#include <memory>

#include "api/order_api.h"
#include "core/http/http_client.h"
#include "records/wire/modifier_request.h"

namespace kelth {

class ModifierApi {
 public:
  explicit ModifierApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  static constexpr const char* kApiPath = "/api/modifier";

  QCoro::Task<std::shared_ptr<Order>> toggle(ModifierRequest request) const;
  QCoro::Task<std::shared_ptr<Order>> setQuantity(ModifierQuantityRequest request) const;
  // Removes the modifier ("delete" is taken by the language).
  QCoro::Task<std::shared_ptr<Order>> del(ModifierRequest request) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
