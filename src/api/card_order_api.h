#pragma once

// The terminal's current card order (gift cards, certificates, membership
// and house-account credit): creation, lines, tenders, tips, lock, unlock
// and void, and the day's gift-card orders. Every operation tests for 200:
// any other status up to 499 gives none, false or an empty list; 500 and
// above and transport failures throw RequestError after the interceptor
// reported them.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "records/payment/card_order.h"
#include "records/wire/coupon_payment_response.h"
#include "records/wire/payment_response.h"

namespace kelth {

class CardOrderApi {
 public:
  static constexpr const char* kApiPath = "/api/cardorder";
  static constexpr const char* kV2Path = "/v2/cardorder";

  using CardOrderPtr = std::shared_ptr<CardOrder>;

  CardOrderApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  // `cardOrderType`: "gift card", "certificate", "membership", "house account".
  // Absent customer values go out as null.
  QCoro::Task<CardOrderPtr> createOrder(std::string staff, std::string cardOrderType,
                                        std::optional<std::string> customerID = std::nullopt,
                                        std::optional<std::string> customerName = std::nullopt,
                                        std::optional<std::string> customerPhone = std::nullopt) const;
  QCoro::Task<CardOrderPtr> getOrder() const;
  // Makes it the terminal's current card order.
  QCoro::Task<CardOrderPtr> lockOrder(std::string cardOrderId) const;
  QCoro::Task<bool> unlockOrder() const;

  QCoro::Task<CardOrderPtr> createGiftCardDetail(std::string cardNumber, double reloadAmount) const;
  QCoro::Task<CardOrderPtr> createCertificateDetail(std::int64_t certificateId) const;
  QCoro::Task<CardOrderPtr> createMembershipDetail(double balance, double reloadAmount) const;
  QCoro::Task<CardOrderPtr> createHouseAccountDetail(double balance, double reloadAmount, double creditLimit) const;
  // Quantity 0 removes the line.
  QCoro::Task<CardOrderPtr> setCardDetailQuantity(std::string detailId, std::int64_t quantity) const;
  QCoro::Task<CardOrderPtr> setCardDetailPriceOverride(std::string detailId, double amount) const;
  QCoro::Task<CardOrderPtr> removeExtraneousGiftCardDetails() const;

  QCoro::Task<bool> setCardOrderTips(double tips) const;
  QCoro::Task<bool> setCardOrderCashTips(double tips) const;
  QCoro::Task<bool> voidCardOrder(std::string voidBy, std::string voidReason) const;
  // From `start` to exactly 24 hours later, both as local ISO-8601 text.
  QCoro::Task<std::vector<CardOrderPtr>> getGiftCardOrders(DateTime start) const;

  QCoro::Task<CardOrderPtr> payCardOrderCash(double amount) const;
  // The sale's answer with "POSReferenceNumber", "RefNum", "creditTerminalType"
  // (the stored terminal kind) and "status" "Approved" added; staffId is
  // always 0. Without stored terminal settings nothing is sent and it throws.
  QCoro::Task<CardOrderPtr> payCardOrderCreditCard(PaymentResponse response) const;
  QCoro::Task<CardOrderPtr> payCardOrderGiftCard(std::string cardNumber, double amount) const;
  QCoro::Task<CardOrderPtr> payCardOrderMembership(std::int64_t staffId, std::string customerId, double amount) const;
  QCoro::Task<CardOrderPtr> payCardOrderHouseComp(std::string reason, double amount) const;
  QCoro::Task<CardOrderPtr> payCardOrder3rdParty(std::string accountName, double amount) const;
  QCoro::Task<CardOrderPtr> payCardOrderCitcon(double amount) const;
  // "percent" or "amount" by the coupon's flag, with its value.
  QCoro::Task<CardOrderPtr> payCardOrderCoupon(CouponPaymentResponse coupon) const;

 private:
  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth
