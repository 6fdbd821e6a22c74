/*
 * Feeds the seat panel from the current order and the shared seat number, and runs the dialog that
 * changes the number of guests. The panel keeps no seat state of its own: its getters read the
 * holders on each call, and a change in either holder is passed on as the one changed signal. The
 * preview works on a separate controller with its own count, which reaches the order only when the
 * dialog returns a value.
 */
#include "ui/pos/order_column/seat_panel_controller.h"

#include <QPointer>

#include <cmath>
#include <memory>
#include <numbers>

#include "core/http/dialogs.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/order_column/order_column_text.h"

namespace kelth {

SeatPanelController::SeatPanelController(OrderColumnDeps deps, QObject* parent)
    : QObject(parent), m_deps(withGuard(std::move(deps))) {
  connect(m_deps.currentOrder, &Holder::changed, this, &SeatPanelController::changed);
  connect(&m_deps.holders->seatNumber, &Holder::changed, this, &SeatPanelController::changed);
}

QVariantList SeatPanelController::seats() const {
  // An order with no seats, or with just the shared one, gives an empty list, since the loop
  // starts at 1.
  const auto sorted = order_column::sortedSeats(*m_deps.currentOrder->value());
  const std::int64_t current = m_deps.holders->seatNumber.value();
  QVariantList out;
  // Every seat but the first (the shared one), named by its own number.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const std::int64_t seat = sorted[i]->seat;
    out.push_back(QVariantMap{{"label", QString::number(seat)}, {"seat", qint64(seat)}, {"current", seat == current}});
  }
  return out;
}

bool SeatPanelController::sharedCurrent() const { return m_deps.holders->seatNumber.value() == 0; }

bool SeatPanelController::shown() const { return m_deps.currentOrder->value()->seatList.size() > 1; }

void SeatPanelController::selectShared() { m_deps.holders->seatNumber.set(0); }

void SeatPanelController::selectSeat(qint64 seat) { m_deps.holders->seatNumber.set(seat); }

void SeatPanelController::addSeat() { m_deps.orders->addSeat(); }

void SeatPanelController::openPreview() { m_deps.guard->trigger([this] { return preview(); }, "seat preview"); }

QCoro::Task<> SeatPanelController::preview() {
  QPointer<SeatPanelController> self(this);
  OrderService* orders = m_deps.orders;
  const auto problem = orders->verifyOrder();
  // A missing or empty message lets the preview go on; any other text is shown, if alerts are
  // present, and ends it.
  if (problem && !problem->empty()) {
    if (m_deps.alerts) m_deps.alerts->showFailedAlert(*problem);
    co_return;
  }
  const auto order = m_deps.currentOrder->value();
  // The shared seat is not a guest: a list of 5 seats opens the preview at 4.
  const int count = int(order->seatList.size()) - 1;
  // This coroutine owns the controller while the dialog holds a raw pointer to it, so it has to
  // live until the wait below is over.
  auto controller = std::make_unique<SeatPreviewController>(QString::fromStdString(order->tableName.value_or("")), count);
  BodyDialog dialog;
  dialog.body = "Pos/order_column/SeatPreview.qml";
  dialog.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(controller.get()))}};
  dialog.width = 600;
  const std::optional<QVariant> chosen = co_await m_deps.dialogs->open(dialog);
  // The panel may be gone by now, and a dialog closed without a value changes nothing.
  if (!self || !chosen || !chosen->isValid()) co_return;
  const std::int64_t guests = chosen->toLongLong();
  co_await orders->setGuestNumber(guests);
}

SeatPreviewController::SeatPreviewController(QString tableName, int count, QObject* parent)
    : QObject(parent), m_tableName(std::move(tableName)), m_count(count) {}

void SeatPreviewController::plus() {
  if (!canAdd()) return;
  ++m_count;
  emit countChanged();
}

void SeatPreviewController::minus() {
  if (!canRemove()) return;
  --m_count;
  emit countChanged();
}

QPointF SeatPreviewController::calculateSeatPosition(int index, int count) {
  // Angles are in radians from the positive x axis. Four seats stand 90 degrees apart, so index 1
  // is at about (0, 150). Three seats also use 90 degree steps, not 120: they stand at 0, 90 and
  // 180, leaving one side empty. A count of 0 never gets here from positions(), whose loop is then
  // empty.
  const double angle = count == 3 ? index * std::numbers::pi / 2 : index * 2 * std::numbers::pi / count;
  return {kRadius * std::cos(angle), kRadius * std::sin(angle)};
}

QVariantList SeatPreviewController::positions() const {
  QVariantList out;
  for (int k = 1; k <= m_count; ++k) {
    const QPointF p = calculateSeatPosition(k - 1, m_count);
    out.push_back(QVariantMap{{"number", k}, {"x", p.x()}, {"y", p.y()}});
  }
  return out;
}

}  // namespace kelth
