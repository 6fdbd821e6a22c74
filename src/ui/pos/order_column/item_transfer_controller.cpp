/*
 * Moves order lines between the current order and another one through two dialogs.
 * ItemTransferController::run() opens the first to pick an order id, then the second, whose
 * controller fetches that order and lets lines be marked and moved between two in-memory columns.
 * Nothing is sent until completeTransferOnClicked(), which builds its request from the difference
 * between the columns and the snapshots taken at load. Both loads are started detached just before
 * their dialogs open, so the controllers report progress through their state.
 */
#include "ui/pos/order_column/item_transfer_controller.h"

#include <QPointer>

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "api/api_service.h"
#include "api/order_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/order/party.h"
#include "records/wire/order_transfer_detail_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/tables/table_services.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {

QString stateName(LoadState s) {
  switch (s) {
    case LoadState::idle: return "idle";
    case LoadState::loading: return "loading";
    case LoadState::loaded: return "loaded";
    case LoadState::failed: return "failed";
  }
  return "idle";
}

// Null seats and null lines are left out, so code working on the columns can dereference every
// entry. Lines keep the seat order.
std::vector<std::shared_ptr<OrderDetail>> linesOfAllSeats(const Order& order) {
  std::vector<std::shared_ptr<OrderDetail>> lines;
  for (const auto& seat : order.seatList)
    if (seat)
      for (const auto& line : seat->detailsList)
        if (line) lines.push_back(line);
  return lines;
}

// Two separate objects match when both carry the same id, as the same line may exist as more than
// one object. Lines without ids match by pointer alone.
bool sameLine(const std::shared_ptr<OrderDetail>& a, const std::shared_ptr<OrderDetail>& b) {
  return a == b || (a && b && a->id && a->id == b->id);
}

bool holds(const std::vector<std::shared_ptr<OrderDetail>>& lines, const std::shared_ptr<OrderDetail>& line) {
  return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return sameLine(l, line); });
}
}  // namespace

TransferOrdersController::TransferOrdersController(OrderColumnDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {}

QString TransferOrdersController::state() const { return stateName(m_state); }

QString TransferOrdersController::orderLine() const {
  const auto order = m_deps.currentOrder->value();
  // Table "T4", order number 12 and 3 guests give "T4 - #12(3)".
  return qs(order->tableName.value_or("") + " - #" + order->orderNumber + "(" + std::to_string(order->numOfGuest) + ")");
}

QVariantList TransferOrdersController::rows() const {
  QVariantList out;
  for (const QVariant& v : m_rows) {
    QVariantMap row = v.toMap();
    // The flag is worked out on each read, so choose() only has to change m_chosen and leaves the
    // loaded rows alone.
    row["chosen"] = row["orderId"].toString() == m_chosen;
    out.push_back(row);
  }
  return out;
}

// Fills the rows from the orders of all parties, leaving out the current order. Its id is read
// before the await, so a later change of current order does not alter the filter. After the await,
// members are touched only if the QPointer still holds, since the dialog may have closed
// meanwhile.
QCoro::Task<> TransferOrdersController::load() {
  QPointer<TransferOrdersController> self(this);
  const std::string currentId = m_deps.currentOrder->value()->id;
  const PartyService* parties = m_deps.parties;
  m_state = LoadState::loading;
  emit changed();
  std::vector<Party> list;
  try {
    list = co_await parties->getParties();
  } catch (const std::exception&) {
    if (self) {
      m_state = LoadState::failed;
      emit changed();
    }
    co_return;
  }
  if (!self) co_return;
  QVariantList rows;
  for (const Party& party : list) {
    for (const PartyOrder& entry : party.orders) {
      const std::string id = entry.orderID.value_or("");
      if (id == currentId) continue;
      // The tables of the party the entry names.
      QStringList tables;
      // The entry's partyID decides whose tables are shown, even if another party lists the entry.
      // The search stops at the first party with that id; without a match the tables text stays
      // empty.
      for (const Party& owner : list) {
        if (!owner.id || owner.id != entry.partyID) continue;
        for (const auto& t : owner.tables)
          if (t) tables << qs(*t);
        break;
      }
      rows.push_back(QVariantMap{{"orderId", qs(id)},
                                 {"tables", tables.join(", ")},
                                 {"orderNum", qs(entry.orderNum.value_or(""))},
                                 {"server", qs(entry.staffName.value_or(""))},
                                 {"guests", entry.partySize ? QString::number(*entry.partySize) : QString()}});
    }
  }
  m_rows = std::move(rows);
  m_state = LoadState::loaded;
  emit changed();
}

void TransferOrdersController::choose(const QString& orderId) {
  m_chosen = orderId;
  emit changed();
}

QVariant TransferOrdersController::accept() const { return m_chosen.isEmpty() ? QVariant() : QVariant(m_chosen); }

SelectTransferController::SelectTransferController(OrderColumnDeps deps, std::string orderId, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_orderId(std::move(orderId)) {}

SelectTransferController::~SelectTransferController() = default;

QString SelectTransferController::state() const { return stateName(m_state); }

QVariantList SelectTransferController::rowsOf(const Lines& lines, const Lines& marks) const {
  const std::int64_t language = m_deps.holders->languageCode.value();
  QVariantList out;
  for (const auto& line : lines)
    out.push_back(QVariantMap{{"name", qs(line->getName(*m_deps.lookup, language))}, {"marked", holds(marks, line)}});
  return out;
}

QVariantList SelectTransferController::currentRows() const { return rowsOf(m_current, m_currentMarks); }
QVariantList SelectTransferController::targetRows() const { return rowsOf(m_target, m_targetMarks); }

QCoro::Task<> SelectTransferController::loadSelectedOrder() {
  QPointer<SelectTransferController> self(this);
  const ApiService api(m_deps.env);
  const std::string id = m_orderId;
  m_state = LoadState::loading;
  emit changed();
  std::shared_ptr<Order> fetched;
  try {
    fetched = co_await api.order().getOrderById(id);
  } catch (const std::exception&) {
    // An exception and a null order are handled alike: both lead to the failed state below.
    fetched.reset();
  }
  if (!self) co_return;
  if (!fetched) {
    m_state = LoadState::failed;
    emit changed();
    co_return;
  }
  m_current = linesOfAllSeats(*m_deps.currentOrder->value());
  m_target = linesOfAllSeats(*fetched);
  // These snapshots stay unchanged while lines move, giving request() its point of comparison.
  m_currentStart = m_current;
  m_targetStart = m_target;
  m_state = LoadState::loaded;
  emit changed();
}

void SelectTransferController::toggle(Lines& marks, const std::shared_ptr<OrderDetail>& line) {
  const auto found = std::find_if(marks.begin(), marks.end(), [&](const auto& l) { return sameLine(l, line); });
  if (found != marks.end())
    marks.erase(found);
  else
    marks.push_back(line);
}

// Marks exist in one column at a time: a tap here drops those of the other column, and
// m_fromCurrent records the direction for transferOnClicked().
void SelectTransferController::currentOrderItemOnClicked(int index) {
  if (index < 0 || index >= int(m_current.size())) return;
  toggle(m_currentMarks, m_current[std::size_t(index)]);
  m_targetMarks.clear();
  m_fromCurrent = true;
  emit changed();
}

void SelectTransferController::selectedOrderItemOnClicked(int index) {
  if (index < 0 || index >= int(m_target.size())) return;
  toggle(m_targetMarks, m_target[std::size_t(index)]);
  m_currentMarks.clear();
  m_fromCurrent = false;
  emit changed();
}

void SelectTransferController::transferOnClicked() {
  if (m_currentMarks.empty() && m_targetMarks.empty()) return;
  Lines& from = m_fromCurrent ? m_current : m_target;
  Lines& to = m_fromCurrent ? m_target : m_current;
  const Lines& marks = m_fromCurrent ? m_currentMarks : m_targetMarks;
  // Marked lines leave their column and join the end of the other in the order they were tapped.
  // With A, B, C in the source and C then A tapped, B stays and the other column gains C, A. The
  // marks are cleared only after the insert, because `marks` refers to the member list itself.
  std::erase_if(from, [&](const auto& l) { return holds(marks, l); });
  to.insert(to.end(), marks.begin(), marks.end());
  m_currentMarks.clear();
  m_targetMarks.clear();
  m_fromCurrent = false;
  emit changed();
}

// Reports the net result, not each move: a line sent across and back is in its starting list again
// and drops out. If the current order starts with A, B and the other with C, swapping A and C
// gives A as transferred and C as received; moving A back leaves only C.
OrderTransferDetailRequest SelectTransferController::request() const {
  OrderTransferDetailRequest r;
  r.transferOrderID = m_orderId;
  for (const auto& line : m_target)
    if (!holds(m_targetStart, line)) r.transferedItems.push_back(line->id.value_or(""));
  for (const auto& line : m_current)
    if (!holds(m_currentStart, line)) r.receivedItems.push_back(line->id.value_or(""));
  return r;
}

void SelectTransferController::completeTransfer() {
  startDetached(completeTransferOnClicked(), "item transfer", m_deps.alerts);
}

QCoro::Task<bool> SelectTransferController::completeTransferOnClicked() {
  // A second tap while a request is under way returns false and sends nothing.
  if (m_sending) co_return false;
  QPointer<SelectTransferController> self(this);
  // Copied to a local because it is used again after the first await, when this controller may
  // already be destroyed.
  OrderService* orders = m_deps.orders;
  m_sending = true;
  bool moved = false;
  try {
    moved = co_await orders->transferItems(request());
    if (moved) co_await orders->getOrderFromVesk();
  } catch (...) {
    // Clearing the flag before rethrowing allows another attempt. The exception then reaches the
    // caller, which for completeTransfer() is startDetached() with the alerts.
    if (self) m_sending = false;
    throw;
  }
  if (!self) co_return moved;
  m_sending = false;
  if (moved) emit closeRequested(true);
  co_return moved;
}

void SelectTransferController::reselectTableOnClicked() { emit closeRequested(kReselect); }

QCoro::Task<> ItemTransferController::run() {
  // The coroutine works from its own copy of the deps, so it does not touch this object after
  // suspending.
  const OrderColumnDeps deps = m_deps;
  // Each pass makes new controllers, so reselecting starts with a freshly loaded list and no
  // leftover marks or moves. The coroutine owns them through unique_ptr, which keeps them alive
  // while their dialogs are awaited.
  while (true) {
    auto orders = std::make_unique<TransferOrdersController>(deps);
    startDetached(orders->load(), "party list", nullptr);
    BodyDialog first;
    first.body = "Pos/order_column/TransferItemView.qml";
    first.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(orders.get()))}};
    first.width = 400;
    const std::optional<QVariant> chosen = co_await deps.dialogs->open(first);
    if (!chosen || chosen->toString().isEmpty()) co_return;

    auto lines = std::make_unique<SelectTransferController>(deps, chosen->toString().toStdString());
    startDetached(lines->loadSelectedOrder(), "transfer order", nullptr);
    BodyDialog second;
    second.body = "Pos/order_column/SelectTransferItems.qml";
    second.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(lines.get()))}};
    second.width = 800;
    const std::optional<QVariant> result = co_await deps.dialogs->open(second);
    // Only the reselect value loops back. A completed transfer closes with true, which reads as
    // "true" and ends the run, as does a dialog closed without a value.
    if (!result || result->toString() != SelectTransferController::kReselect) co_return;
  }
}

}  // namespace kelth
