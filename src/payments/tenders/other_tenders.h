#pragma once

// The roads of the tenders that are neither cash nor card: voucher,
// certificate, gift card, coupon, comp, delivery-platform account,
// membership, house account, Citcon and EBT. Each reads its input holder,
// sends its tender and puts the holder back once the tender was sent; the
// payment state reloads the order when a road answers true. A refused
// request was reported by the interceptor: the road answers false and the
// holder keeps what was typed.
//
// EBT charges the card terminal first and posts the approval through the
// card road's record post. An approval whose post failed stays kept for the
// order; the next EBT tender on that order posts it instead of charging again.
// A sale the terminal did not answer (time-out, dropped line, unreadable
// reply) keeps its reference: the retry on the same order and amount asks
// with it, so the terminal finds the first sale.

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "payments/notifier/other_tender_road.h"
#include "payments/notifier/pending_approvals.h"
#include "payments/terminal/terminal_context.h"
#include "records/payment/payment_detail.h"

namespace kelth {

class CloudService;
class CurrentOrder;
class Dialogs;
class PaymentService;
class StaffService;
class TenderPaymentService;
class Translator;
struct PaymentResponse;
struct TenderInputs;

struct OtherTendersDeps {
  HttpEnvironmentPtr env;
  TenderInputs* inputs = nullptr;
  CurrentOrder* currentOrder = nullptr;
  PaymentService* payments = nullptr;  // the card road's answer holder and record post
  const StaffService* staff = nullptr;  // none: nobody signed in
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<const Translator> translator;  // none: the keys themselves
  // The EBT terminal; its env is `env` when left empty.
  TerminalContext terminals;
  // The cloud of the gift-card, membership and house-account look-ups;
  // empty: the build flavour's back-office cloud.
  std::string cloudHost;
};

class OtherTenders : public OtherTenderRoad {
 public:
  static constexpr const char* kEbtError = "Error Processing Payment. Please try again.";
  static constexpr const char* kGiftCardPaymentFailed = "Payment failed.";
  static constexpr const char* kInsufficientFunds = "Insufficient funds.";

  explicit OtherTenders(OtherTendersDeps deps);
  ~OtherTenders() override;

  QCoro::Task<bool> pay(TenderTypeId type, OtherTender tender) override;

  // The first gift-card tender of the order with that card number.
  static std::optional<PaymentDetail> getGiftCardPayment(const Order& order, const std::string& cardNumber);
  // What a comp may cover: the amount, but never the order's open tip.
  static double compAmount(const Order& order, double amount);
  // The question asked when the order already holds a tender of the card.
  static std::string duplicateGiftCardQuestion(double amountDue);
  // Whether an EBT approval of the order waits to be posted.
  bool hasPendingEbt(const std::string& orderId) const;
  // The tender requests themselves; the order previews set the cash tip here.
  TenderPaymentService& tenderPayments() { return *m_tenders; }

 private:
  QCoro::Task<bool> run(TenderTypeId type, OtherTender tender);
  QCoro::Task<bool> giftCard(double amount, std::shared_ptr<const Order> order);
  QCoro::Task<bool> membership(double amount);
  QCoro::Task<bool> houseAccount(double amount);
  QCoro::Task<bool> ebt(std::string ebtType, double amount, std::shared_ptr<const Order> order);
  QCoro::Task<bool> postEbt(std::shared_ptr<PaymentResponse> answer, std::string orderId);
  CloudService cloud() const;
  std::string text(const char* key) const;
  std::string text(const char* key, const char* english) const;
  void logInfo(std::string line) const;
  void logError(std::string line) const;

  OtherTendersDeps m_deps;
  std::unique_ptr<TenderPaymentService> m_tenders;
  // EBT answers posted through the card road and not yet recorded, by order id.
  std::map<std::string, std::shared_ptr<PaymentResponse>> m_ebtAnswers;
  // References of EBT sales the terminal did not answer, by order and amount.
  UnansweredSales m_unanswered;
};

}  // namespace kelth
