/*
 * Gives the derived order services their access to the held order, the selection and the two
 * displays. Mode, staff member, order and selection are read from shared objects at each call, so
 * no copy of them is kept here that could go stale. Only the dependencies and the API client are
 * members.
 */
#include "services/order/order_side.h"

#include "api/api_service.h"
#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/selection_parts.h"
#include "services/staff/staff_service.h"

namespace kelth {

// The client is built from m_deps.env because deps has already been moved from; this needs m_deps
// declared before m_api.
OrderSide::OrderSide(OrderServiceDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_api(std::make_shared<const ApiService>(m_deps.env)) {}

OrderSide::~OrderSide() = default;

// Without an environment or storage the answer is false, and callers take the road of the other
// modes.
bool OrderSide::staffPos() const {
  return m_deps.env && m_deps.env->storage && m_deps.env->storage->posMode() == "pos";
}

std::optional<std::string> OrderSide::staffName() const {
  if (!m_deps.staff || !m_deps.staff->staff()) return std::nullopt;
  return m_deps.staff->staff()->nickName;
}

std::shared_ptr<const Order> OrderSide::order() const { return m_deps.currentOrder->value(); }

void OrderSide::store(std::shared_ptr<const Order> reply) const { m_deps.currentOrder->set(std::move(reply)); }

void OrderSide::showOnSecondaryScreen(const std::shared_ptr<const Order>& order) const {
  if (m_deps.secondaryScreen) m_deps.secondaryScreen->showSecondaryScreenOrderPage(order);
}

void OrderSide::showOnCustomerDisplay(const std::shared_ptr<const Order>& order) const {
  showOnSecondaryScreen(order);
  // The relay's task is started, not awaited, so this returns without its result.
  if (m_deps.displayRelay) startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(order), "customer display order");
}

OrderLines OrderSide::workingLines() const {
  if (!staffPos()) return holders().selectedOrderDetails.value();
  const auto& parts = holders().selectedDetailItems.value();
  if (parts.empty() || !parts.front().detail) return {};
  return {parts.front().detail};
}

// seatNumber serves as a zero-based index into seatList. If that seat holds lines a and b, id b
// selects b alone; if the line is not at that seat, the selection becomes empty.
void OrderSide::reselectLinesAtSeat(const Order& reply, const std::string& id) const {
  holders().selectedOrderDetails.set(
      selection_parts::linesWithId(selection_parts::linesAtSeat(reply, holders().seatNumber.value()), id));
}

}  // namespace kelth
