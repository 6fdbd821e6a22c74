#pragma once

// The items chosen for the combo sections of a combo line of the current order.

#include <QCoroTask>

#include <memory>
#include <string>

#include "api/order_api.h"
#include "core/http/http_client.h"
#include "records/wire/add_combo_item_request.h"

namespace kelth {

class ComboDetailApi {
 public:
  explicit ComboDetailApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  static constexpr const char* kApiPath = "/api/combodetail";

  QCoro::Task<std::shared_ptr<Order>> addItem(AddComboItemRequest request) const;
  QCoro::Task<std::shared_ptr<Order>> setVariant(ComboItemVariantRequest request) const;
  QCoro::Task<std::shared_ptr<Order>> deleteItem(std::string detailId, std::string comboDetailId) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
