#pragma once

// The state of the order being paid: the order as the server last answered
// it and the orders of its split group. One tender runs at a time through
// completePayment, which takes the road of its tender type; the server keeps
// every tender and money field, so after each tender the order is fetched
// again. Paid or closed orders send their new lines to the kitchen and stay
// locked: unlocking and leaving are the payment page's steps.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/order/simple_order.h"
#include "services/holders/holder.h"
#include "services/order/payment_state_port.h"

namespace kelth {

class CurrentOrder;
class CustomerFacingDisplayRelay;
class DiscountService;
class KitchenService;
class OrderService;
class OtherTenderRoad;
class PaymentService;
class SecondaryScreenService;
class SplitOrderService;
class StaffService;
class SurchargeDiscountNotifier;
class TimerSource;
struct DiscountSurcharge;
struct Order;

struct Payments {
  // The group by sequence number, or the order alone; none before the first load.
  std::optional<std::vector<SimpleOrder>> orders;
  std::shared_ptr<const Order> order;

  // `orders` kept when not given.
  Payments copyWith(std::shared_ptr<const Order> newOrder,
                    std::optional<std::vector<SimpleOrder>> newOrders = std::nullopt) const;
};

struct PaymentNotifierDeps {
  HttpEnvironmentPtr env;
  CurrentOrder* currentOrder = nullptr;
  OrderService* orders = nullptr;
  const SplitOrderService* splits = nullptr;
  KitchenService* kitchen = nullptr;
  PaymentService* payments = nullptr;
  SurchargeDiscountNotifier* surcharge = nullptr;
  const StaffService* staff = nullptr;  // none: nobody signed in
  SecondaryScreenService* secondaryScreen = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
  // The order print of the print dispatch; nothing printed when empty.
  std::function<QCoro::Task<>(std::shared_ptr<const Order>, bool cashDrawer)> printOrder;
  TimerSource* timers = nullptr;  // invoice spacing and the undo wait; none: the Qt event loop's
};

class PaymentNotifier : public ValueHolder<Payments>, public PaymentStatePort {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kInvoiceSpacing{1000};
  static constexpr std::chrono::milliseconds kAfterCombine{100};

  explicit PaymentNotifier(PaymentNotifierDeps deps, QObject* parent = nullptr);
  ~PaymentNotifier() override;

  // The road of every tender but cash and card; none: the default, which
  // records nothing.
  void setOtherTenderRoad(OtherTenderRoad* road);

  QCoro::Task<std::shared_ptr<const Order>> loadOrder();
  // None when the order could not be fetched (the state is then unchanged).
  QCoro::Task<std::shared_ptr<const Order>> reloadOrder();
  void setPayment(const Order& order) override;

  // Refused (false) while another tender runs. `tip` is the card road's,
  // `ebtType` the EBT road's. A tender whose outcome is unknown is never
  // resent: the order read back is shown, and a tender it holds ends as
  // recorded; else the failure (ChangeOutcomeUnknown) goes on to the page. While
  // no read-back of that order succeeded, a tender only reads it.
  QCoro::Task<bool> completePayment(int tenderTypeId, std::optional<double> tip, double amount,
                                    std::optional<std::string> ebtType = std::nullopt);
  QCoro::Task<bool> makePayment(int tenderTypeId, std::optional<std::string> ebtType, std::optional<double> tip,
                                double amount);
  QCoro::Task<> finalizePayment();
  QCoro::Task<> completeOrder();
  bool tenderRunning() const { return m_tenderRunning; }

  double getAmountDue() const;
  // 1 to 5 whole amounts, ascending, for the quick-cash buttons.
  std::vector<std::int64_t> getTenderSelection() const;
  QCoro::Task<bool> removeVoucherPayment(std::string voucher);
  void showOrderInSecondaryScreen(std::shared_ptr<const Order> order);

  // Order-level changes of the staff payment page, each followed by the
  // reload. The order discount needs the window's discount service
  // (setDiscountService); without one it sends nothing.
  void setDiscountService(DiscountService* discounts) { m_discounts = discounts; }
  QCoro::Task<> setDiscount(DiscountSurcharge value);
  QCoro::Task<> setSurcharge(DiscountSurcharge value);
  QCoro::Task<> setTaxExampt(std::string exemptionId);

  // Split group and invoices.
  QCoro::Task<std::vector<SimpleOrder>> getOtherOrdersInSameGroup(std::string groupId);
  QCoro::Task<> invoiceOnChanged(int index);
  QCoro::Task<> printInvoice();
  QCoro::Task<> printAllInvoices();
  // Throws when the server cannot be reached, refuses the combine or answers
  // no order; the state is then unchanged.
  QCoro::Task<> undoSplit();

 private:
  QCoro::Task<bool> makeCashPayment(double amount);
  QCoro::Task<bool> makeCardPayment(std::optional<double> tip, double amount);
  QCoro::Task<std::vector<SimpleOrder>> groupOf(const Order& order);
  void discountOrCharge(const Order& order);
  QCoro::Task<> pause(std::chrono::milliseconds delay) const;
  // The state of a fetched order: its discount or charge, its group's rows.
  QCoro::Task<> show(std::shared_ptr<const Order> order);

  PaymentNotifierDeps m_deps;
  std::unique_ptr<OtherTenderRoad> m_defaultRoad;
  OtherTenderRoad* m_otherTenders = nullptr;
  DiscountService* m_discounts = nullptr;
  bool m_tenderRunning = false;
  // The order whose last tender may be recorded, not read back since.
  std::string m_unsettledOrderId;
};

// The quick-cash amounts of an amount due.
std::vector<std::int64_t> quickCashAmounts(double amountDue);

}  // namespace kelth
