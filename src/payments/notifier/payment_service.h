#pragma once

// The tender requests of the order being paid and the card sale's two
// halves: the terminal charge (or test-mode and offline answers) and the
// post of the approved answer as a card transaction. The last terminal
// answer is held until the next sale; approvals whose post failed and
// references of unanswered sales are kept in memory per order id.

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "payments/notifier/pending_approvals.h"
#include "payments/terminal/terminal_context.h"
#include "records/wire/payment_result.h"
#include "services/holders/holder.h"
#include "services/order/lock_service.h"

namespace kelth {

class ApiService;
class CurrentOrder;
class Dialogs;
class KitchenService;
class OrderService;
class PartyService;
class RightsGate;
class StaffService;
class StoreData;
class Translator;
struct Holders;
struct OrderReadBack;
struct Order;
struct OrderSurchargeRequest;
struct CreditCardTransaction;

// The last card-terminal answer; none at start and after a guest sale ended.
using CreditCardPaymentRes = ValueHolder<std::shared_ptr<PaymentResponse>>;

struct PaymentServiceDeps {
  HttpEnvironmentPtr env;
  CurrentOrder* currentOrder = nullptr;
  Holders* holders = nullptr;  // branch, card-terminal record, table-side mode
  const StaffService* staff = nullptr;  // none: nobody signed in
  std::shared_ptr<const StoreData> store;
  OrderService* orders = nullptr;
  KitchenService* kitchen = nullptr;
  const PartyService* parties = nullptr;
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<const Translator> translator;  // none: the English texts
  // Asked before a changed terminal certificate is trusted; none: not offered.
  RightsGate* gate = nullptr;
  // The card terminals; its env is `env` when left empty, its timers also
  // run the test-mode waits.
  TerminalContext terminals;
  // The order print of the print dispatch; nothing printed when empty.
  std::function<QCoro::Task<>(std::shared_ptr<const Order>, bool cashDrawer)> printOrder;
  std::function<DateTime()> now;  // none: the local clock
};

class PaymentService : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kApprovedNotRecordedKey = "payment.cardApprovedNotRecorded";
  static constexpr const char* kApprovedNotRecorded =
      "The card was approved but not recorded. Take the card payment again to record it.";
  static constexpr const char* kApprovedRefusedKey = kelth::kApprovedRefusedKey;
  static constexpr const char* kApprovedRefused = kApprovedRefusedText;
  static constexpr const char* kTerminalSilentKey = TerminalDriver::kSilentKey;
  static constexpr const char* kTerminalSilent = TerminalDriver::kSilentText;
  static constexpr const char* kCardSettingUnreadKey = TerminalDriver::kSettingUnreadKey;
  static constexpr const char* kCardSettingUnread = TerminalDriver::kSettingUnreadText;
  static constexpr const char* kUnknownError = "Unknown Error";
  static constexpr const char* kTestTerminalIp = "192.168.0.254";

  explicit PaymentService(PaymentServiceDeps deps, QObject* parent = nullptr);
  ~PaymentService() override;

  CreditCardPaymentRes& creditCardPaymentRes() { return m_answer; }
  const PendingApprovals& pendingApprovals() const { return m_pending; }
  // The order the last card-transaction post answered.
  const std::shared_ptr<const Order>& lastCardOrder() const { return m_lastCardOrder; }

  // Cash, voucher removal: the answered order into the current-order holder; true.
  QCoro::Task<bool> makeCashPayment(double amount);
  QCoro::Task<bool> removeVoucherPayment(std::string voucher);
  // The guest front ends' counter payment: no tender is recorded.
  QCoro::Task<bool> kioskMakeCashPayment(bool directSend, std::string orderId);
  QCoro::Task<std::shared_ptr<const Order>> setSurcharge(OrderSurchargeRequest request);

  // The card surcharge a sale on the current order charges; throws
  // std::logic_error without the store data's tips setting.
  double getSurcharge() const;

  // The staff road's terminal half and post for the order being paid, with
  // the amount already cut to what is due: true once the tender is recorded.
  // Failures are shown here.
  QCoro::Task<bool> makeStaffCardPayment(std::shared_ptr<const Order> order, std::optional<double> tip,
                                         double amount);
  // The guest road: the whole order on the terminal, then after the
  // signature step the post and the kitchen.
  QCoro::Task<PaymentProcessResult> makeCreditCardPayment(std::optional<double> tips = std::nullopt);
  // One guest step at a time: a second call while one runs (the signature
  // page's done and its idle timer) answers failure and sends nothing.
  QCoro::Task<bool> completeCreditCardPayment(std::string signature);
  // Posts the held answer. An approval the server did not record stays
  // pending for the order (the user is told) and answers false; one the
  // server refused (a 4xx) is dropped with a reconciliation log line.
  QCoro::Task<bool> createCreditCardTransaction(std::string signature);
  enum class RecordOutcome { Recorded, Kept, Refused };
  QCoro::Task<RecordOutcome> recordCreditCardTransaction(std::string signature);

  // What the terminal half of the staff road asks the terminal for.
  struct StaffCharge {
    double gross = 0.0;    // with tip and surcharge
    double tipPart = 0.0;
    double amount() const;  // gross - tipPart, to cents
  };
  static StaffCharge staffCharge(double amount, std::optional<double> tip, double tipsRemaining, double surcharge);

 private:
  std::string text(const char* key, const char* english) const;
  std::string posMode() const;
  std::optional<std::string> cardTerminalType() const;
  std::string settingTerminalType() const;
  // A card terminal part is stored and does not read.
  bool cardTerminalUnread() const;
  DateTime now() const;
  // The read-back of the order being paid after a change whose outcome is unknown.
  OrderReadBack readBack() const;
  void logInfo(std::string line) const;
  void logError(std::string line) const;
  CreditCardTransaction buildTransaction(const Order& order, const PaymentResponse& answer,
                                         const std::string& signature) const;
  std::shared_ptr<PaymentResponse> staffTestAnswer(const Order& order, const StaffCharge& charge,
                                                   const std::string& reference) const;
  std::shared_ptr<PaymentResponse> offlineAnswer(const StaffCharge& charge) const;
  std::shared_ptr<PaymentResponse> guestTestAnswer(const Order& order, double surcharge, double tip) const;
  QCoro::Task<PaymentResult> chargeStaffCard(std::shared_ptr<const Order> order, StaffCharge charge,
                                             std::string reference);

  PaymentServiceDeps m_deps;
  std::shared_ptr<const ApiService> m_api;
  LockService m_locks;
  CreditCardPaymentRes m_answer;
  PendingApprovals m_pending;
  UnansweredSales m_unanswered;
  std::shared_ptr<const Order> m_lastCardOrder;
  std::shared_ptr<bool> m_guestRunning = std::make_shared<bool>(false);
};

}  // namespace kelth
