/*
 * Loads a customer's past orders into a list model, sorts them on request, and fetches the picked
 * one in full for the preview. The list rows are short records, so a pick needs its own request
 * before the preview can show lines and totals. The action then reads the preview's order and
 * either continues it or asks the order service to repeat it, and both ways end in
 * openTakingOrder. Fetches outlive the call that starts them, so each coroutine checks a QPointer
 * to the page after its wait.
 */
#include "ui/pos/order_history/order_history_page.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

#include "api/api_service.h"
#include "api/order_api.h"
#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "core/http/custom_response.h"
#include "core/translations.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/qstring_of.h"
#include "ui/pos/order_history/order_history_preview.h"
#include "ui/pos/orders_overview/orders_overview_rules.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

HistorySort nextHistorySort(HistorySort sort) { return sort == HistorySort::Desc ? HistorySort::Asc : HistorySort::Desc; }

// Statuses are compared as plain text. A missing one counts as the empty string, so it comes first
// when ascending and last when descending.
void sortHistoryByStatus(std::vector<OrderHistory>& rows, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [descending](const OrderHistory& a, const OrderHistory& b) {
    const std::string x = a.orderStatus.value_or(""), y = b.orderStatus.value_or("");
    return descending ? x > y : x < y;
  });
}

void sortHistoryByDate(std::vector<OrderHistory>& rows, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [descending](const OrderHistory& a, const OrderHistory& b) {
    // Tested before the direction and before either date is read. A dated row goes ahead of an
    // undated one, and two undated rows count as equal, so they keep their order.
    if (!a.created || !b.created) return a.created.has_value() && !b.created.has_value();
    return descending ? *b.created < *a.created : *a.created < *b.created;
  });
}

int historyColumns(double width, double scale) {
  // At scale 1, a width of 1324 gives (1324 - 584) / 185 = 4 columns. A width of 500 gives -1
  // after rounding down, which the next line raises to 1.
  const int n = int(std::floor((width - 584 * scale) / (20 * scale + 165)));
  return std::max(1, n);
}

OrderHistoryList::OrderHistoryList(std::shared_ptr<const Translator> translator, QObject* parent)
    : QAbstractListModel(parent), m_translator(std::move(translator)) {}

void OrderHistoryList::setRows(std::vector<OrderHistory> rows) {
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

// The list is flat, so a valid parent has no children.
int OrderHistoryList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant OrderHistoryList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const OrderHistory& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case OrderIdRole: return qs(r.id.value_or(""));
    case ColorRole: return QColor::fromRgb(QRgb(0xFF000000u | historyStatusColor(r.orderStatus)));
    case TypeLabelRole:
      return r.orderType && m_translator ? qs(historyOrderTypeLabel(r.orderType, *m_translator)) : QString();
    case NumberRole: return qs(r.orderNumber.value_or(""));
    case DateRole:
      // Converted to local time before formatting, so the day shown can differ from the stored
      // one.
      return r.created ? qs(DateTimeExtension::format(r.created->toLocal(), "MM/dd/yyyy",
                                                      dateLanguageOf(m_translator.get())))
                       : QString();
    case TotalRole: return qs(DoubleExtension::toMoney(r.totalAmount.value_or(0)));
    default: return {};
  }
}

QHash<int, QByteArray> OrderHistoryList::roleNames() const {
  return {{OrderIdRole, "orderId"}, {ColorRole, "statusColor"}, {TypeLabelRole, "typeLabel"},
          {NumberRole, "orderNumber"}, {DateRole, "created"},  {TotalRole, "total"}};
}

// The children are built from m_deps, not from the parameter, which has been moved from by then.
// This relies on m_deps being declared ahead of them. The page is their parent and deletes them.
OrderHistoryPageController::OrderHistoryPageController(OrderHistoryDeps deps, std::shared_ptr<const Customer> customer,
                                                       QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_customer(std::move(customer)),
      m_rows(new OrderHistoryList(m_deps.translator, this)),
      m_preview(new OrderHistoryPreview(m_deps.lookup, m_deps.translator, this)),
      m_guard(new FutureAction({}, this)) {}

OrderHistoryPageController::~OrderHistoryPageController() = default;

void OrderHistoryPageController::open() {
  if (m_opened) return;
  // Set before the fetch starts, so a second call during the wait does nothing. It is not reset,
  // so a failed fetch is not repeated either.
  m_opened = true;
  startDetached(load(), "order history load");
}

QString OrderHistoryPageController::customerName() const {
  return m_customer ? qs(m_customer->fName + " " + m_customer->lName) : QString();
}

QCoro::Task<> OrderHistoryPageController::load() {
  const QPointer<OrderHistoryPageController> self(this);
  std::vector<OrderHistory> rows;
  const std::string id = m_customer ? m_customer->id.value_or("") : std::string();
  // A customer without an id skips the request but still ends up loaded, with no rows.
  if (!id.empty()) {
    try {
      // The temporary ApiService lives to the end of the full expression, and so across the wait.
      rows = co_await ApiService(m_deps.env).order().getOrderHistoryByCustomerId(id);
    } catch (const std::exception&) {
      // A failed fetch is an empty history.
    }
  }
  if (!self) co_return;
  m_rows->setRows(std::move(rows));
  m_loaded = true;
  emit changed();
}

int OrderHistoryPageController::glyphOf(HistorySort sort) {
  switch (sort) {
    case HistorySort::None: return 62271;
    case HistorySort::Desc: return 62269;
    case HistorySort::Asc: return 62270;
  }
  return 62271;
}

// Sorts a copy of the rows as they stand now, not as they were fetched. Because the sorts are
// stable, ties keep the order of the sort before: tapping date and then status leaves rows of
// equal status in date order. The tap handlers clear the other sort first, so at most one of the
// two runs.
void OrderHistoryPageController::resort() {
  std::vector<OrderHistory> rows = m_rows->rows();
  if (m_statusSort != HistorySort::None) sortHistoryByStatus(rows, m_statusSort == HistorySort::Desc);
  if (m_dateSort != HistorySort::None) sortHistoryByDate(rows, m_dateSort == HistorySort::Desc);
  m_rows->setRows(std::move(rows));
  emit changed();
}

// Clearing the date sort also means that the next tap on it starts again at descending.
void OrderHistoryPageController::tapStatusSort() {
  m_dateSort = HistorySort::None;
  m_statusSort = nextHistorySort(m_statusSort);
  resort();
}

void OrderHistoryPageController::tapDateSort() {
  m_statusSort = HistorySort::None;
  m_dateSort = nextHistorySort(m_dateSort);
  resort();
}

void OrderHistoryPageController::pick(const QString& orderId) {
  const std::string id = orderId.toStdString();
  if (id.empty() || m_pickedId == id) return;
  // Recorded before the answer arrives, so tapping the same card again during the fetch starts no
  // second request.
  m_pickedId = id;
  // Not cancelled: the answer that arrives last is shown.
  startDetached(fetchPicked(id), "order history pick");
}

// The id is taken by value because the caller's string is gone once pick() returns, while this
// coroutine may still be waiting.
QCoro::Task<> OrderHistoryPageController::fetchPicked(std::string orderId) {
  const QPointer<OrderHistoryPageController> self(this);
  std::shared_ptr<Order> order;
  try {
    order = co_await ApiService(m_deps.env).order().getOrderById(orderId);
  } catch (const std::exception&) {
    // Reported by the client; the preview stays as it was.
  }
  if (!self || !order) co_return;
  m_preview->setOrder(std::move(order));
}

void OrderHistoryPageController::act() {
  const QPointer<OrderHistoryPageController> self(this);
  m_guard->trigger(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->completeOrRepeat();
      },
      "order history action");
}

void OrderHistoryPageController::showOnDisplay(const std::shared_ptr<const Order>& order) {
  if (m_deps.secondary) m_deps.secondary->showSecondaryScreenOrderPage(order);
  if (m_deps.relay) startDetached(m_deps.relay->showOrderOnSecondDisplay(order), "customer display order");
}

// Table name, guests and delivery fee are fixed starting values here, whatever the order holds;
// the order itself travels in params.order.
void OrderHistoryPageController::openTakingOrder(std::shared_ptr<const Order> order) {
  TakingOrderParams params;
  params.order = order;
  params.tableName = std::string();
  params.guests = 1;
  params.deliveryFee = "0";
  if (m_deps.replace) m_deps.replace("/taking-order", QVariant::fromValue(params));
  showOnDisplay(order);
}

QCoro::Task<> OrderHistoryPageController::completeOrRepeat() {
  const QPointer<OrderHistoryPageController> self(this);
  // Holds the order for the whole action, so a pick answered during the wait cannot swap it.
  const std::shared_ptr<const Order> order = m_preview->order();
  if (!order) co_return;
  if (m_preview->completes()) {
    // Taken as it was fetched: the order-taking page locks it.
    if (m_deps.currentOrder) m_deps.currentOrder->set(order);
    openTakingOrder(order);
    co_return;
  }
  if (!m_deps.orders) co_return;
  const CustomResponse answer = co_await m_deps.orders->reorderByOrderId(order->id);
  // Any code but 200 leaves the history page in place.
  if (!self || answer.code != 200) co_return;
  // The repeated order is read from currentOrder, not from the answer, so this has to come after
  // the reorder has finished.
  openTakingOrder(m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr);
}

}  // namespace kelth
