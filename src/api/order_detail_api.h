#pragma once

// The lines of the terminal's current order: adding, quantities, prices,
// variants, special requests, to-go, notes, break lines, comps, discounts,
// deleting and replacing lines, delayed sending and the kitchen sends. Every
// operation answers the whole updated order read from the reply, without a
// status test.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/order_api.h"
#include "core/http/http_client.h"
#include "records/wire/add_item_request.h"
#include "records/wire/delay_send_req.h"
#include "records/wire/delete_item_request.h"
#include "records/wire/item_comp_request.h"
#include "records/wire/order_detail_req_body.h"
#include "records/wire/update_detail_request.h"

namespace kelth {

class OrderDetailApi {
 public:
  explicit OrderDetailApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  static constexpr const char* kApiPath = "/api/details";
  static constexpr const char* kV2Path = "/v2/details";

  using OrderPtr = std::shared_ptr<Order>;

  QCoro::Task<OrderPtr> addItem(AddItemRequest request) const;
  QCoro::Task<OrderPtr> setQuantity(std::int64_t quantity, std::string detailId) const;
  QCoro::Task<OrderPtr> setPriceOverride(std::string detailId, double price) const;
  QCoro::Task<OrderPtr> setVariant(std::int64_t variantId, std::string detailId) const;
  // The prefix's type and the request item's id; its price travels only in the batch.
  QCoro::Task<OrderPtr> setSpecialRequest(std::string detailId, std::string prefix, std::int64_t requestId) const;
  QCoro::Task<OrderPtr> setSpecialRequests(std::vector<UpdateDetailRequest> list) const;
  QCoro::Task<OrderPtr> deleteSpecialRequest(std::string detailId, std::string specialRequestId) const;
  QCoro::Task<OrderPtr> setSpecialRequestQuantity(std::string detailId, std::string specialRequestId,
                                                  std::int64_t quantity) const;
  QCoro::Task<OrderPtr> setSpecialRequestPrice(std::string detailId, std::string specialRequestId,
                                               double price) const;
  QCoro::Task<OrderPtr> setTogo(std::string orderType, std::string detailId) const;
  // Marks every given line "to go".
  QCoro::Task<OrderPtr> setOrderType(std::vector<std::string> detailIds) const;
  QCoro::Task<OrderPtr> setNote(std::string note, std::string detailId) const;
  QCoro::Task<OrderPtr> addBreakLine(std::int64_t seat, std::vector<std::string> detailIds) const;
  QCoro::Task<OrderPtr> deleteBreakLineV2(std::string detailId) const;
  QCoro::Task<OrderPtr> deleteItem(DeleteItemRequest request) const;
  QCoro::Task<OrderPtr> setItemComp(ItemCompRequest request) const;
  QCoro::Task<OrderPtr> setDiscount(ItemDiscountRequest request) const;
  QCoro::Task<OrderPtr> replaceOrderDetail(std::string detailId, OrderDetailReqBody body) const;
  QCoro::Task<OrderPtr> delaySend(std::vector<DelaySendReq> list) const;
  QCoro::Task<OrderPtr> sendAll(bool includePacker) const;
  QCoro::Task<OrderPtr> sendNew() const;
  QCoro::Task<OrderPtr> sendUnsent() const;
  QCoro::Task<OrderPtr> sendSelected(std::vector<std::string> detailIds) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
