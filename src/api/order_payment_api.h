#pragma once

// Tenders and cash tips on the terminal's current (locked) order; the server
// finds the order by the "pos_id" header. Each operation answers the whole
// updated order.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/http/http_client.h"
#include "records/order/order.h"
#include "records/payment/credit_card_transaction.h"

namespace kelth {

class OrderPaymentApi {
 public:
  static constexpr const char* kV2Path = "/v2/payment";

  using OrderPtr = std::shared_ptr<Order>;

  explicit OrderPaymentApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // These read a 2xx reply as an order (a body that is not an order fails
  // with RecordReadError); any other status fails with RequestError
  // (requireSuccess, the rule of every API object).
  QCoro::Task<OrderPtr> cash(double amount) const;
  // The transaction's JSON with "POSReferenceNumber" (its ecrRefNum) and
  // "RefNum" (its transactionNumber) added at the end.
  QCoro::Task<OrderPtr> creditCard(CreditCardTransaction transaction) const;
  // `addIfDuplicate`: the order already holds this card and the user agreed
  // to add the amount to that tender.
  QCoro::Task<OrderPtr> giftCard(std::string cardNumber, bool addIfDuplicate, double amount) const;
  QCoro::Task<OrderPtr> houseAccount(std::string customerId, std::int64_t staffId, double amount) const;
  QCoro::Task<OrderPtr> membership(std::string customerId, std::int64_t staffId, double amount) const;
  QCoro::Task<OrderPtr> houseComp(std::string reason, double amount) const;
  QCoro::Task<OrderPtr> account(std::string accountName, double amount) const;
  // "Amount" with money, or "Percent" with a fraction (15 % is 0.15).
  QCoro::Task<OrderPtr> coupon(std::string couponType, double value) const;
  QCoro::Task<OrderPtr> voucher(std::string code) const;
  QCoro::Task<OrderPtr> removeVoucher(std::string code) const;
  QCoro::Task<OrderPtr> certificate(std::vector<std::int64_t> certificateIds, std::string staff) const;
  QCoro::Task<OrderPtr> citcon(double amount) const;
  QCoro::Task<OrderPtr> cashTip(double tips) const;

  // A card payment the customer display ran itself: the body as the caller
  // prepared it. None unless 200.
  QCoro::Task<OrderPtr> payCreditCard(Json body) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
