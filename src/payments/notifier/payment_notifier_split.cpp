// The invoices of a split group and the undo of the split.

#include <QPointer>

#include <stdexcept>
#include <utility>

#include "core/detached_task.h"
#include "core/http/http_client.h"
#include "core/record.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/order_reply.h"
#include "services/order/order_service.h"

namespace kelth {

namespace {

constexpr const char* kCombinePath = "/api/Order/combine";

// Plain: the one "pos_id" header and no failure reporting, since the
// caller shows what went wrong.
std::shared_ptr<HttpClient> combineClient(const HttpEnvironment& env) {
  // The port is resolved for each client, so a client is made per call and not kept.
  const std::string base = "http://" + env.host() + ":" + std::to_string(env.endpoint.resolve(kLocalServerPort));
  const std::string posId = env.storage ? env.storage->deviceId() : std::string();
  return HttpClient::create({base, {{"pos_id", posId}}, AcceptRule::UpTo499});
}

}  // namespace

QCoro::Task<> PaymentNotifier::invoiceOnChanged(int index) {
  QPointer<PaymentNotifier> self(this);
  const auto& orders = value().orders;
  if (!orders || index < 0 || index >= static_cast<int>(orders->size()))
    throw std::out_of_range("no invoice at that index");
  // The id is copied because `orders` refers into the state, which may be replaced during the
  // wait.
  const std::string id = (*orders)[static_cast<std::size_t>(index)].id;
  OrderService* service = m_deps.orders;
  const auto order = co_await service->getOrderById(id);
  if (!self || !order) co_return;
  set(value().copyWith(order));
  discountOrCharge(*order);
}

QCoro::Task<> PaymentNotifier::printInvoice() {
  const auto order = value().order;
  if (!order || !m_deps.printOrder) co_return;
  // The drawer flag is true only when change is owed; printAllInvoices passes false for every
  // invoice.
  co_await m_deps.printOrder(order, order->changeAmount > 0);
}

QCoro::Task<> PaymentNotifier::printAllInvoices() {
  QPointer<PaymentNotifier> self(this);
  OrderService* service = m_deps.orders;
  // A copy of the function, so a print already under way does not depend on the notifier's own.
  const auto print = m_deps.printOrder;
  // The group is read again each round: a reload may change it.
  for (std::size_t i = 0; self && value().orders && i < value().orders->size(); ++i) {
    const std::string id = (*value().orders)[i].id;
    // The pause comes before each invoice, the first included: three rows take at least three
    // seconds.
    co_await pause(kInvoiceSpacing);
    if (!self) co_return;
    const auto order = co_await service->getOrderById(id);
    if (order && print) co_await print(order, false);
  }
}

// Posts the ids of all held rows, then replaces the state with the combined order and its single
// row. The state is set as the last step, so a failure anywhere earlier leaves the split group as
// it was.
QCoro::Task<> PaymentNotifier::undoSplit() {
  QPointer<PaymentNotifier> self(this);
  // With no rows loaded this stays an empty array, which is still posted.
  Json ids = Json::array();
  if (value().orders)
    for (const auto& row : *value().orders) ids.push_back(row.id);
  const auto client = combineClient(*m_deps.env);
  const HttpReply reply = co_await client->post(kCombinePath, ids);
  if (reply.status != 200)
    // A refused undo must not look done to the caller.
    throw std::runtime_error("The server did not combine the orders (status " + std::to_string(reply.status) + ")");
  // An answer without an order throws here, so `combined` can be used unchecked below.
  const auto combined = order_reply::required(
      fromJsonText<std::shared_ptr<Order>>(std::string_view(reply.body.constData(), std::size_t(reply.body.size()))));
  co_await pause(kAfterCombine);
  if (!self) co_return;
  OrderService* service = m_deps.orders;
  // The row is read anew because the held rows describe the orders from before the combine.
  const SimpleOrder row = co_await service->getSimpleOrder(combined->id);
  if (!self) co_return;
  Payments state;
  state.order = combined;
  state.orders = std::vector<SimpleOrder>{row};
  set(std::move(state));
}

}  // namespace kelth
