// The staff POS's batch changes of the selected line parts: quantities,
// prices, notes and deletion, each one request for the whole selection.

#include <QPointer>

#include "api/api_service.h"
#include "api/order_api.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/wire/update_detail_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_read_back.h"
#include "services/order/order_reply.h"
#include "services/order/order_service.h"
#include "services/order/selection_parts.h"
#include "services/staff/staff_service.h"

namespace kelth {

using Parts = std::vector<SelectedDetailItem>;
using selection_parts::afterQuantity;
using selection_parts::detailPart;
using selection_parts::lastLine;
using selection_parts::refreshedLines;

QCoro::Task<> OrderService::updatePosQuantity(std::int64_t quantity, std::optional<std::string> type) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  // A negative quantity stands for none given and goes on as an empty value; 0 is a real quantity
  // and is passed on as 0.
  const std::optional<std::int64_t> given = quantity >= 0 ? std::optional<std::int64_t>(quantity) : std::nullopt;
  // An absent type compares unequal to "add", so it gives false.
  const bool add = type == "add";
  auto list = quantityUpdates(allLines(*order()), m_deps.holders->selectedDetailItems.value(), given, add);
  auto reply = order_reply::required(co_await readBack().settle(api->order().updateQuanties(std::move(list))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
  // Works on the selection as it is after the reply, which may differ from the one sent. An empty
  // result leaves the selection untouched.
  auto next = afterQuantity(*reply, m_deps.holders->selectedDetailItems.value());
  if (next) m_deps.holders->selectedDetailItems.set(std::move(*next));
}

QCoro::Task<> OrderService::updatePosPrice(double price) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  // Only lines of the current seat are offered for the price change, whereas the quantity change
  // and the deletion look through the whole order.
  const OrderLines lines = seatLines(*order(), m_deps.holders->seatNumber.value());
  auto list = priceUpdates(lines, m_deps.holders->selectedDetailItems.value(), price);
  auto reply = order_reply::required(co_await readBack().settle(api->order().updatePrices(std::move(list))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
}

// Differs from the price change in that the selected parts are renewed from the reply afterwards,
// so that they carry the new state of their lines.
QCoro::Task<> OrderService::updatePosNotes(std::string note, double notePrice) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const OrderLines lines = seatLines(*order(), m_deps.holders->seatNumber.value());
  auto list = noteUpdates(lines, m_deps.holders->selectedDetailItems.value(), note, notePrice);
  auto reply = order_reply::required(co_await readBack().settle(api->order().updatePosNotes(std::move(list))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
  // Uses replaceQuietly() where the other batch changes use set(). The parts are the current ones
  // matched against the reply, not those that were sent.
  m_deps.holders->selectedDetailItems.replaceQuietly(
      refreshedLines(*reply, m_deps.holders->selectedDetailItems.value()));
}

QCoro::Task<> OrderService::deletePosItems(std::optional<std::string> reason) {
  // Checked before anything is built or sent, so without a signed-in member the order and the
  // selection stay as they are. The exception arrives when the caller awaits the task.
  const auto deletedBy = staffName();
  if (!deletedBy) throw StaffRequiredError("Deleting the selection needs a signed-in staff member");
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto list = deleteUpdates(allLines(*order()), m_deps.holders->selectedDetailItems.value(), deletedBy, reason);
  auto reply = order_reply::required(co_await readBack().settle(api->order().deleteItems(std::move(list))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
  const auto last = lastLine(*reply);
  // The deleted parts can no longer be selected, so the selection moves to the reply's last line,
  // or becomes empty when no line is left.
  m_deps.holders->selectedDetailItems.set(last ? Parts{detailPart(last)} : Parts{});
}

}  // namespace kelth
