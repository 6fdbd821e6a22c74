/*
 * Takes the payment of one order: the held state is that order with its group's rows, and a
 * tender's result is judged by reading the order back. completePayment picks the road through
 * makePayment, a recorded tender goes on to reloadOrder, show puts the new state in place, and
 * finalizePayment reads that state to decide whether the kitchen gets the order. An unknown
 * outcome that no read-back settles leaves the order's id in m_unsettledOrderId until the order is
 * read. The notifier may be destroyed during a co_await, so methods that use members afterwards
 * check a QPointer first.
 */
#include "payments/notifier/payment_notifier.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "payments/notifier/other_tender_road.h"
#include "payments/notifier/payment_service.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_types.h"
#include "payments/terminal/terminal_transport.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "records/wire/order_discount_request.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_list_services.h"
#include "services/order/order_read_back.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"

namespace kelth {

namespace {

bool isPaidOrClosed(const Order& order) { return order.orderStatus == "paid" || order.orderStatus == "closed"; }

// Stable, so rows with equal sequence numbers keep the order in which the server listed them.
void sortBySequence(std::vector<SimpleOrder>& orders) {
  std::stable_sort(orders.begin(), orders.end(),
                   [](const SimpleOrder& a, const SimpleOrder& b) { return a.sequenceNumber < b.sequenceNumber; });
}

// Rounds toward minus infinity, where C++ division cuts toward zero: for -1234 and 100 the
// quotient is -12 with remainder -34, so the result is -13. `b` must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The server's order holds a tender the one before did not.
bool tenderLanded(const Order& before, const Order& after) {
  return before.paymentList != after.paymentList || before.orderStatus != after.orderStatus;
}

// Resets the running flag however the tender ends, if its owner is still there.
struct RunningGuard {
  // `flag` is a reference into the owner, so the owner has to be checked before the flag is
  // written; a coroutine can end after its notifier is gone.
  QPointer<QObject> owner;
  bool& flag;
  ~RunningGuard() {
    if (owner) flag = false;
  }
};

}  // namespace

Payments Payments::copyWith(std::shared_ptr<const Order> newOrder,
                            std::optional<std::vector<SimpleOrder>> newOrders) const {
  Payments p;
  p.order = std::move(newOrder);
  p.orders = newOrders ? std::move(newOrders) : orders;
  return p;
}

// Rounds the due amount up to a whole amount, then adds the next multiple of each step, skipping
// duplicates. For 12.34 the first is 13, the steps 5 and 10 give 15 and 20, step 20 gives 20 again
// and is dropped, then 50 and 100 follow. For 1.00 the list is full at 1, 5, 10, 20, 50, so 100 is
// not tried. Zero gives just 0.
std::vector<std::int64_t> quickCashAmounts(double amountDue) {
  // Cents first, so 10.21 - 3.21 offers 7 and not 8.
  const std::int64_t first = -floorDiv(-MathUtils::toCents(amountDue), 100);
  std::vector<std::int64_t> list{first};
  for (const std::int64_t step : {5, 10, 20, 50, 100}) {
    if (list.size() >= 5) break;
    // An amount that is already a multiple of the step yields itself, which the duplicate check
    // then drops.
    const std::int64_t candidate = first % step == 0 ? first : (floorDiv(first, step) + 1) * step;
    if (std::find(list.begin(), list.end(), candidate) == list.end()) list.push_back(candidate);
  }
  return list;
}

PaymentNotifier::PaymentNotifier(PaymentNotifierDeps deps, QObject* parent)
    : ValueHolder({}, parent), m_deps(std::move(deps)), m_defaultRoad(std::make_unique<OtherTenderRoad>()) {
  // Together with setOtherTenderRoad this keeps m_otherTenders from being null, so makePayment
  // calls it unchecked.
  m_otherTenders = m_defaultRoad.get();
}

// Defined here because destroying m_defaultRoad needs the complete OtherTenderRoad, which the
// header only declares.
PaymentNotifier::~PaymentNotifier() = default;

// The road is not owned: it must outlive its use here, including a tender still waiting on it.
void PaymentNotifier::setOtherTenderRoad(OtherTenderRoad* road) {
  m_otherTenders = road ? road : m_defaultRoad.get();
}

void PaymentNotifier::discountOrCharge(const Order& order) {
  if (m_deps.surcharge) m_deps.surcharge->discountOrCharge(order);
}

QCoro::Task<> PaymentNotifier::pause(std::chrono::milliseconds delay) const {
  return terminalPause(m_deps.timers, delay);
}

// After the wait only locals are used, so this can finish even if the notifier has gone.
QCoro::Task<std::vector<SimpleOrder>> PaymentNotifier::getOtherOrdersInSameGroup(std::string groupId) {
  const SplitOrderService* splits = m_deps.splits;
  std::vector<SimpleOrder> group = co_await splits->getSplitOrders(std::move(groupId));
  sortBySequence(group);
  co_return group;
}

// An order outside a split group still gets a list, holding its own single row.
QCoro::Task<std::vector<SimpleOrder>> PaymentNotifier::groupOf(const Order& order) {
  if (order.orderGroupID) {
    std::vector<SimpleOrder> group = co_await getOtherOrdersInSameGroup(*order.orderGroupID);
    co_return group;
  }
  OrderService* orders = m_deps.orders;
  const SimpleOrder row = co_await orders->getSimpleOrder(order.id);
  co_return std::vector<SimpleOrder>{row};
}

// Unlike reloadOrder, a failed read here reaches the caller, and the state is set only once both
// the order and its rows have arrived.
QCoro::Task<std::shared_ptr<const Order>> PaymentNotifier::loadOrder() {
  QPointer<PaymentNotifier> self(this);
  OrderService* orders = m_deps.orders;
  const auto held = m_deps.currentOrder->value();
  std::shared_ptr<const Order> order;
  // A missing sequence number counts as 0, so such an order goes to getSeqNumber.
  if (held->sequenceNumber.value_or(0) >= 1) order = co_await orders->getOrderFromVesk();
  else order = co_await orders->getSeqNumber();
  if (!self) co_return order;
  discountOrCharge(*order);
  std::vector<SimpleOrder> group = co_await groupOf(*order);
  if (!self) co_return order;
  Payments state;
  state.order = order;
  state.orders = std::move(group);
  set(std::move(state));
  if (order->id == m_unsettledOrderId) m_unsettledOrderId.clear();
  co_return order;
}

QCoro::Task<std::shared_ptr<const Order>> PaymentNotifier::reloadOrder() {
  QPointer<PaymentNotifier> self(this);
  OrderService* orders = m_deps.orders;
  std::shared_ptr<const Order> order;
  try {
    order = co_await orders->getOrderFromVesk();
  } catch (const std::exception&) {
    co_return std::shared_ptr<const Order>();  // the interceptor showed it; the state stays
  }
  if (!self) co_return order;
  // The mark goes as soon as the order is read, before show, which may still fail while reading
  // the rows.
  if (order->id == m_unsettledOrderId) m_unsettledOrderId.clear();
  co_await show(order);
  co_return order;
}

// A grouped order gets its whole group read again and a paid single order gets its own row. Any
// other order keeps the rows already held, which saves a request.
QCoro::Task<> PaymentNotifier::show(std::shared_ptr<const Order> order) {
  QPointer<PaymentNotifier> self(this);
  OrderService* orders = m_deps.orders;
  discountOrCharge(*order);
  if (order->orderGroupID) {
    std::vector<SimpleOrder> group = co_await getOtherOrdersInSameGroup(*order->orderGroupID);
    if (self) set(value().copyWith(order, std::move(group)));
  } else if (order->orderStatus == "paid") {
    const SimpleOrder row = co_await orders->getSimpleOrder(order->id);
    if (self) set(value().copyWith(order, std::vector<SimpleOrder>{row}));
  } else {
    set(value().copyWith(order));
  }
}

// Stores a copy of the order and keeps the rows. The unsettled mark stays, as only loadOrder and
// reloadOrder clear it.
void PaymentNotifier::setPayment(const Order& order) { set(value().copyWith(std::make_shared<const Order>(order))); }

QCoro::Task<bool> PaymentNotifier::completePayment(int tenderTypeId, std::optional<double> tip, double amount,
                                                   std::optional<std::string> ebtType) {
  // A double tap must not charge twice.
  if (m_tenderRunning) co_return false;
  QPointer<PaymentNotifier> self(this);
  // Set before the first co_await, so a second tap arriving during a wait already finds it true.
  m_tenderRunning = true;
  bool paid = false;
  {
    RunningGuard guard{this, m_tenderRunning};
    const auto before = value().order;
    if (before && before->id == m_unsettledOrderId) {
      // The last tender of this order may be recorded and its read-back
      // failed: the order is read and shown first, and this tap takes nothing.
      co_await reloadOrder();
      co_return false;
    }
    // The exception is carried out of the handler because C++ forbids co_await inside a catch
    // block, and showing the read-back has to wait.
    std::exception_ptr unknown;
    bool readBack = false;
    try {
      paid = co_await makePayment(tenderTypeId, std::move(ebtType), tip, amount);
    } catch (const ChangeOutcomeUnknown& e) {
      unknown = std::current_exception();
      readBack = e.readBack();
    }
    if (!self) {
      if (unknown) std::rethrow_exception(unknown);
      co_return paid;
    }
    if (unknown) {
      const auto read = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
      // The read-back counts only if it succeeded and the current order is still the one being
      // paid. Otherwise the order is marked, and the next tap on it only reads.
      if (!readBack || !read || !before || read->id != before->id) {
        if (before) m_unsettledOrderId = before->id;
        std::rethrow_exception(unknown);
      }
      co_await show(read);
      // `before` is the order from ahead of the tender, so any difference in payments or status
      // counts as recorded. With none, the failure goes on to the page but the order is not
      // marked, and a new tap may send a tender.
      if (!self) co_return false;
      // Recorded after all: the tender ends as if its reply had come.
      if (!tenderLanded(*before, *read)) std::rethrow_exception(unknown);
      paid = true;
    }
    // Decided by the order now in the state, not by `paid`, and still under the guard, so no other
    // tender starts until the kitchen call ends.
    co_await finalizePayment();
    if (!self) co_return paid;
  }
  co_return paid;
}

// Takes `ebtType` before `tip`, the reverse of completePayment. False covers an order already
// paid, an unknown tender type and a road that recorded nothing.
QCoro::Task<bool> PaymentNotifier::makePayment(int tenderTypeId, std::optional<std::string> ebtType,
                                               std::optional<double> tip, double amount) {
  const double rounded = MathUtils::roundDouble(amount);
  const auto order = value().order;
  if (order && order->orderStatus == "paid") co_return false;
  const std::optional<TenderTypeId> type = tenderTypeFromId(tenderTypeId);
  if (!type) co_return false;
  if (*type == TenderTypeId::cash) {
    const bool done = co_await makeCashPayment(rounded);
    co_return done;
  }
  if (*type == TenderTypeId::creditCard) {
    const bool done = co_await makeCardPayment(tip, rounded);
    co_return done;
  }
  if (*type == TenderTypeId::ebt && !ebtType) throw std::invalid_argument("an EBT tender needs its EBT type");
  QPointer<PaymentNotifier> self(this);
  OtherTender tender;
  tender.amount = rounded;
  tender.ebtType = std::move(ebtType);
  tender.order = order;
  OtherTenderRoad* road = m_otherTenders;
  const bool done = co_await road->pay(*type, std::move(tender));
  // The reload's result is not looked at: a recorded tender stays true even when the order could
  // not be fetched again.
  if (done && self) co_await reloadOrder();
  co_return done;
}

QCoro::Task<bool> PaymentNotifier::makeCashPayment(double amount) {
  QPointer<PaymentNotifier> self(this);
  PaymentService* payments = m_deps.payments;
  const bool done = co_await payments->makeCashPayment(amount);
  if (!done || !self) co_return done;
  co_await reloadOrder();
  co_return true;
}

QCoro::Task<bool> PaymentNotifier::makeCardPayment(std::optional<double> tip, double amount) {
  QPointer<PaymentNotifier> self(this);
  const auto order = value().order;
  if (!order) throw std::logic_error("no order is being paid");
  // Worked out again from the order in the state just before the charge is sent.
  discountOrCharge(*order);
  PaymentService* payments = m_deps.payments;
  const bool done = co_await payments->makeStaffCardPayment(order, tip, amount);
  if (!done || !self) co_return done;
  co_await reloadOrder();
  co_return true;
}

// After a partial payment the status is neither "paid" nor "closed", so nothing is sent.
QCoro::Task<> PaymentNotifier::finalizePayment() {
  const auto order = value().order;
  if (order && isPaidOrClosed(*order)) co_await completeOrder();
}

QCoro::Task<> PaymentNotifier::completeOrder() {
  KitchenService* kitchen = m_deps.kitchen;
  co_await kitchen->sendNew(false);
}

// Without an order this is 0, and getTenderSelection then offers the single amount 0.
double PaymentNotifier::getAmountDue() const {
  const auto& order = value().order;
  return order ? order->getChargeAmount() : 0.0;
}

std::vector<std::int64_t> PaymentNotifier::getTenderSelection() const { return quickCashAmounts(getAmountDue()); }

// Also false if the notifier went away while the removal was under way.
QCoro::Task<bool> PaymentNotifier::removeVoucherPayment(std::string voucher) {
  QPointer<PaymentNotifier> self(this);
  PaymentService* payments = m_deps.payments;
  const bool removed = co_await payments->removeVoucherPayment(std::move(voucher));
  if (!removed || !self) co_return false;
  co_await reloadOrder();
  co_return true;
}

// Each display is optional. The relay runs detached, so the caller does not wait for it.
void PaymentNotifier::showOrderInSecondaryScreen(std::shared_ptr<const Order> order) {
  if (m_deps.secondaryScreen) m_deps.secondaryScreen->showSecondaryScreenOrderPage(order);
  if (m_deps.displayRelay) startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(order), "order on the display");
}

QCoro::Task<> PaymentNotifier::setDiscount(DiscountSurcharge value) {
  QPointer<PaymentNotifier> self(this);
  DiscountService* discounts = m_discounts;
  // Without a discount service there is no reload either, as nothing has changed.
  if (!discounts) co_return;
  co_await discounts->orderDiscount(std::move(value));
  if (self) co_await reloadOrder();
}

QCoro::Task<> PaymentNotifier::setSurcharge(DiscountSurcharge value) {
  QPointer<PaymentNotifier> self(this);
  std::string staff;
  if (m_deps.staff && m_deps.staff->staff()) staff = m_deps.staff->staff()->nickName;
  PaymentService* payments = m_deps.payments;
  const auto order = co_await payments->setSurcharge(OrderSurchargeRequest::of(std::move(staff), value));
  if (!self) co_return;
  co_await reloadOrder();
  // Shows the order from the surcharge reply, so the screen is updated even when the order could
  // not be fetched again.
  if (self) showOrderInSecondaryScreen(order);
}

QCoro::Task<> PaymentNotifier::setTaxExampt(std::string exemptionId) {
  QPointer<PaymentNotifier> self(this);
  OrderService* orders = m_deps.orders;
  co_await orders->taxExempt(std::move(exemptionId));
  if (self) co_await reloadOrder();
}

}  // namespace kelth
