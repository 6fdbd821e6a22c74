#pragma once

// The terminal's current card order on the local server (gift cards,
// certificates, house-account payoffs, membership top-ups): creation, lines,
// tips, tenders, lock, unlock and void. Failures other than 204 are reported
// by the interceptor; an operation answers none (or false) for anything but
// 200 and throws RequestError for 500 and above.
//
// The card tender charges the terminal and then records the approval. An
// approval whose record fails is kept, per card order, in memory: the next
// card tender on that card order records it instead of charging again; one
// the server refuses is dropped with a reconciliation log line. A sale the
// terminal did not answer keeps its reference for the retry on that card
// order and amount.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "payments/terminal/terminal_context.h"
#include "records/org/staff.h"
#include "records/payment/card_order.h"
#include "records/wire/coupon_payment_response.h"
#include "records/wire/payment_response.h"

namespace kelth {

class ApiService;
class Dialogs;
class StaffService;

struct CardOrderServiceDeps {
  HttpEnvironmentPtr env;
  // What the terminal facade is made from; its env is `env` when left empty.
  TerminalContext terminals;
  const StaffService* staff = nullptr;  // names voids the rights gate did not
  std::shared_ptr<Dialogs> dialogs;     // the card tender's failures
};

class CardOrderService {
 public:
  using CardOrderPtr = std::shared_ptr<CardOrder>;

  static constexpr const char* kUnknownError = "Unknown Error";

  explicit CardOrderService(CardOrderServiceDeps deps);
  ~CardOrderService();

  // `staff`: the signed-in member's nick name, as the page passes it.
  QCoro::Task<CardOrderPtr> createGiftCardOrder(std::string staff);
  QCoro::Task<CardOrderPtr> createCertificateOrder(std::string staff);
  QCoro::Task<CardOrderPtr> createHouseAccountOrder(std::string staff, std::string customerId,
                                                    std::string customerName, std::string customerPhone);
  QCoro::Task<CardOrderPtr> createMembershipOrder(std::string staff, std::string customerId,
                                                  std::string customerName, std::string customerPhone);

  QCoro::Task<CardOrderPtr> createGiftCardDetail(std::string cardNumber, double reloadAmount);
  QCoro::Task<CardOrderPtr> createCertificateDetail(std::int64_t certificateId);
  QCoro::Task<CardOrderPtr> createHouseAccountDetail(double balance, double reloadAmount, double creditLimit);
  QCoro::Task<CardOrderPtr> createMembershipDetail(double balance, double reloadAmount);
  // Quantity 0 removes the line.
  QCoro::Task<CardOrderPtr> setCardDetailQuantity(std::string detailId, std::int64_t quantity);
  QCoro::Task<CardOrderPtr> setCardDetailPriceOverride(std::string detailId, double amount);
  QCoro::Task<CardOrderPtr> removeExtraneousGiftCardDetails();

  // Makes it the terminal's current card order.
  QCoro::Task<CardOrderPtr> lockOrder(std::string cardOrderId);
  QCoro::Task<bool> unlockOrder();
  QCoro::Task<CardOrderPtr> getOrder();
  QCoro::Task<bool> setCardOrderTips(double tips);
  QCoro::Task<bool> setCardOrderCashTips(double tips);
  // "void_by" names `authorisedBy`, else the signed-in member.
  QCoro::Task<bool> voidCardOrder(std::string voidReason, std::optional<Staff> authorisedBy = std::nullopt);
  // The gift-card orders made from `start` to 24 hours later.
  QCoro::Task<std::vector<CardOrderPtr>> getGiftCardOrders(DateTime start);

  QCoro::Task<CardOrderPtr> payCardOrderCash(double amount);
  QCoro::Task<CardOrderPtr> payCardOrderCitcon(double amount);
  QCoro::Task<CardOrderPtr> PayCardOrderCoupon(CouponPaymentResponse coupon);
  // Records a terminal approval; throws MissingTerminalSettings, sending
  // nothing, when no terminal settings are stored.
  QCoro::Task<CardOrderPtr> payCardOrderCreditCard(PaymentResponse response);
  QCoro::Task<CardOrderPtr> payCardOrderGiftCard(std::string cardNumber, double amount);
  QCoro::Task<CardOrderPtr> payCardOrderHouseComp(std::string reason, double amount);
  QCoro::Task<CardOrderPtr> payCardOrderMembership(std::int64_t staffId, std::string customerId, double amount);
  QCoro::Task<CardOrderPtr> payCardOrder3rdParty(std::string accountName, double amount);

  // The card tender on card order `cardOrderId`: a kept approval is recorded
  // as it is; otherwise, with terminal settings stored, the terminal charges
  // `amount` with `tip` under `reference` (empty: a new staff reference) and
  // the approval is recorded. None when nothing was
  // recorded (the failure was shown), when no terminal settings are stored
  // (nothing is charged) or when a card tender on that card order is still
  // running.
  QCoro::Task<CardOrderPtr> payByCard(std::string cardOrderId, double amount, double tip,
                                      std::string reference = {}, bool dineinOverride = false);
  // Whether an approval of that card order waits to be recorded.
  bool hasPendingApproval(const std::string& cardOrderId) const;

 private:
  struct CardTenders;

  const ApiService& api();
  std::string translated(const char* key, const char* english) const;
  void logError(std::string line) const;

  CardOrderServiceDeps m_deps;
  std::unique_ptr<ApiService> m_api;
  std::shared_ptr<CardTenders> m_tenders;
};

}  // namespace kelth
