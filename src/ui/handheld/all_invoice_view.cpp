/*
 * Turns orders into nested QVariantMaps that a QML receipt card can draw, and runs the page that
 * lists them. invoiceCard and evenShareCard pick the number, the stamp and a line builder;
 * cardSeats applies that builder seat by seat, and cardFrame wraps the seats with the order's
 * texts and totals. The controller's load reads the orders listed by the notifier and stores them
 * together, and cards rebuilds the maps from them at each read. choose depends on the cards and
 * m_invoices having the same order.
 */
#include "ui/handheld/all_invoice_view.h"

#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/order/order_list_services.h"
#include "ui/controls/qstring_of.h"
#include "ui/handheld/order_detail_view.h"
#include "ui/handheld/payment_info_view.h"

namespace kelth::handheld {

namespace {

QVariantMap cardRow(const std::string& text, bool red = false) { return {{"text", qs(text)}, {"red", red}}; }

// Rows come in a fixed order: to go, note, modifiers, requests, combo parts, discounts. Without a
// lookup the item and modifier names are empty, while the variant falls back to the name stored in
// the line.
QVariantMap cardLine(const OrderDetail& line, const OrderLookup* lookup, std::int64_t lang,
                     const std::function<std::string(const char*)>& tr) {
  auto itemName = [&](std::int64_t id) { return lookup ? lookup->getItemName(id, lang) : std::string(); };
  auto modifierName = [&](std::int64_t id) { return lookup ? lookup->getModifierName(id, lang) : std::string(); };
  std::string name = itemName(line.menuItemID) + " ";
  if (line.variantName && !line.variantName->empty())
    name += "(" + (lookup ? lookup->getVariantName(line.variantID.value_or(0), lang) : *line.variantName) + ")";
  QVariantList rows;
  if (line.orderType == "to go") rows << cardRow(tr("togo"));
  if (line.note && !line.note->empty()) rows << cardRow(tr("note") + ": " + *line.note);
  for (const auto& m : line.modifierList)
    rows << cardRow(modifierName(m.modifierItemID) + amountAndQuantityEnding(m.totalAmount, m.quantity));
  for (const auto& r : line.specialRequestList)
    rows << cardRow(r.prefix + " " + modifierName(r.requestID) +
                    amountAndQuantityEnding(r.totalAmount.value_or(0), r.quantity));
  for (const auto& c : line.comboDetailsList)
    rows << cardRow(itemName(c.menuItemID) + amountAndQuantityEnding(c.subtotalAmount, c.quantity));
  for (const auto& d : line.discountList)
    rows << cardRow(d.name + ": -" + MathUtils::currencyFormat(d.maxDiscount.value_or(0)), true);
  return {{"quantity", QString::number(line.quantity)},
          {"name", qs(name)},
          {"rows", rows},
          {"amount", qs(MathUtils::currencyFormat(line.subtotalAmount))}};
}

// One of `count` even checks: every line's quantity "1" and its amount
// divided, its requests then its modifiers as they stand.
QVariantMap evenShareLine(const OrderDetail& line, int count, const OrderLookup* lookup, std::int64_t lang) {
  auto modifierName = [&](std::int64_t id) { return lookup ? lookup->getModifierName(id, lang) : std::string(); };
  std::string name = (lookup ? lookup->getItemName(line.menuItemID, lang) : std::string()) + " ";
  if (line.variantName && !line.variantName->empty())
    name += "(" + (lookup ? lookup->getVariantName(line.variantID.value_or(0), lang) : *line.variantName) + ")";
  QVariantList rows;
  for (const auto& r : line.specialRequestList)
    rows << cardRow(r.prefix + " " + modifierName(r.requestID) +
                    amountAndQuantityEnding(r.totalAmount.value_or(0), r.quantity));
  for (const auto& m : line.modifierList)
    rows << cardRow(modifierName(m.modifierItemID) + amountAndQuantityEnding(m.totalAmount, m.quantity));
  // The line's amount is divided, so 12.00 over 4 checks shows 3.00, while the rows above keep
  // their full amounts. The caller has to rule out a count of zero.
  return {{"quantity", QStringLiteral("1")},
          {"name", qs(name)},
          {"rows", rows},
          {"amount", qs(MathUtils::currencyFormat(line.subtotalAmount / count))}};
}

// Builds one block per seat that still has lines. Null seats, null lines and lines with deletedBy
// set are left out. lineOf is called before this returns, so builders may capture by reference.
QVariantList cardSeats(const Order& order, const std::function<std::string(const char*)>& tr, bool keepEmptySeats,
                       const std::function<QVariantMap(const OrderDetail&)>& lineOf) {
  QVariantList seats;
  // Counted before empty seats are skipped, so an order with two seats keeps its headings even if
  // one block remains.
  const bool headings = order.seatList.size() > 1;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    QVariantList lines;
    for (const auto& line : seat->detailsList)
      if (line && !line->deletedBy) lines << lineOf(*line);
    // With keepEmptySeats an order with several seats shows a band for a seat without lines; a
    // single empty seat is dropped either way.
    if (lines.isEmpty() && !(keepEmptySeats && headings)) continue;
    // Seat 0 holds the shared items and is labelled so instead of by number.
    QVariantMap block{{"lines", lines}, {"heading", headings}, {"shared", seat->seat == 0}};
    if (headings) block["label"] = qs(seat->seat == 0 ? tr("Share") : tr("Seat") + " " + std::to_string(seat->seat));
    seats << block;
  }
  return seats;
}

QVariantMap cardFrame(const Order& order, const std::string& number, const char* stamp, QVariantList seats,
                      const PaymentInfoView& figures, const std::function<std::string(const char*)>& tr) {
  PaymentInfoView amounts = figures;
  amounts.lightText = true;
  amounts.fontSize = 18;
  return {{"id", qs(order.id)},
          {"number", qs(tr("orderNum") + ": " + number)},
          {"table", qs(tr("table") + order.tableName.value_or(""))},
          {"time", order.created ? qs(DateTimeExtension::formatSkeleton(order.created->toLocal(), "jm", "en_US"))
                                 : QString()},
          {"server", qs(tr("server") + order.serverName)},
          {"stamp", QString::fromLatin1(stamp)},
          {"seats", seats},
          {"amounts", amounts.cells()}};
}

}  // namespace

QVariantMap invoiceCard(const Order& order, const OrderLookup* lookup, std::int64_t language,
                        const std::function<std::string(const char*)>& tr) {
  const bool split = order.orderGroupID && !order.orderGroupID->empty();
  // Invoices of a split group are numbered by parent and sequence: parent "12" and sequence 2 give
  // "12 - 2". Without a sequence the text ends after the dash.
  const std::string number =
      split ? order.orderGroupParent.value_or("") + " - " +
                  (order.orderGroupSequenceNumber ? std::to_string(*order.orderGroupSequenceNumber) : std::string())
            : order.orderNumber;
  QVariantList seats =
      cardSeats(order, tr, false, [&](const OrderDetail& line) { return cardLine(line, lookup, language, tr); });
  const char* stamp = order.orderStatus == "paid" ? "paid" : order.orderStatus == "void" ? "void" : "";
  return cardFrame(order, number, stamp, std::move(seats), PaymentInfoView::of(order), tr);
}

QVariantMap evenShareCard(const Order& order, int count, const OrderLookup* lookup, std::int64_t language,
                          const std::function<std::string(const char*)>& tr) {
  // A count of zero would otherwise reach the division in evenShareLine.
  if (count < 1) return {};
  QVariantList seats =
      cardSeats(order, tr, true, [&](const OrderDetail& line) { return evenShareLine(line, count, lookup, language); });
  const char* stamp = order.orderStatus == "paid" ? "paid" : "";
  return cardFrame(order, order.orderNumber, stamp, std::move(seats), PaymentInfoView::of(order).sharedBy(count), tr);
}

AllInvoiceViewController::AllInvoiceViewController(AllInvoiceDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {}

std::string AllInvoiceViewController::text(const char* key) const {
  return m_deps.translator ? m_deps.translator->tr(key) : std::string(key);
}

// The page's own language setting comes first, then the lookup's, then 1. The invoices can be
// dereferenced unchecked because load drops null orders.
QVariantList AllInvoiceViewController::cards() const {
  QVariantList out;
  const std::int64_t lang = m_deps.language ? m_deps.language()
                            : m_deps.lookup ? m_deps.lookup->currentLanguage()
                                            : 1;
  for (const auto& o : m_invoices)
    out << invoiceCard(*o, m_deps.lookup, lang, [this](const char* k) { return text(k); });
  return out;
}

// Reads one order after another, which keeps the notifier's order. Nothing is published until the
// last read, so cards shows no partial list, and loaded turns true even when no order could be
// read.
QCoro::Task<void> AllInvoiceViewController::load() {
  const QPointer<AllInvoiceViewController> self(this);
  std::vector<std::string> ids;
  // The ids are copied before the first wait because the notifier's value may change during the
  // reads.
  if (m_deps.notifier)
    for (const SimpleOrder& s : m_deps.notifier->value().orders.value_or(std::vector<SimpleOrder>{})) ids.push_back(s.id);
  const OrderService2* reads = m_deps.reads;
  std::vector<std::shared_ptr<const Order>> read;
  for (const std::string& id : ids) {
    if (!reads) break;
    try {
      std::shared_ptr<Order> o = co_await reads->getOrder(id);
      // The controller may be gone after a wait, so its members must not be touched until self has
      // been checked.
      if (!self) co_return;
      if (o) read.push_back(std::move(o));
    } catch (const std::exception&) {
      if (!self) co_return;
    }
  }
  if (!self) co_return;
  m_invoices = std::move(read);
  m_loaded = true;
  Q_EMIT loadedChanged();
}

// The pointer is a parameter, not a capture: the coroutine frame keeps its parameters, while
// captures would go with the temporary lambda.
void AllInvoiceViewController::start() {
  startDetached(
      [](QPointer<AllInvoiceViewController> self) -> QCoro::Task<> {
        if (self) co_await self->load();
      }(this),
      "invoice overview");
}

void AllInvoiceViewController::choose(int index) {
  if (index < 0 || index >= int(m_invoices.size())) return;
  Q_EMIT finished(qs(m_invoices[size_t(index)]->id));
}

void AllInvoiceViewController::close() { Q_EMIT finished(QString()); }

}  // namespace kelth::handheld
