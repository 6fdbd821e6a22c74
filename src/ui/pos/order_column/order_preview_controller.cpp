/*
 * Loads one order, publishes it as the current order and derives from it the texts, stamps and
 * buttons of the preview. An empty order stands in until load() succeeds, so the getters work from
 * the start. Loading ends either in the state "shown", with the line rows and totals following the
 * current order, or in "closed" with a request to close. Buttons are computed from the source,
 * status and party on each read, and a tap is checked against that same list before its name is
 * handed out as the dialog's result.
 */
#include "ui/pos/order_column/order_preview_controller.h"

#include <QPointer>

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/tables/table_services.h"

namespace kelth {

namespace {

struct Glyph {
  const char* name;
  int code;
};
constexpr Glyph kGlyphs[] = {{"load", 62216},        {"send", 62300},        {"discount", 62143},
                             {"split", 62325},       {"check", 62315},       {"pay", 62148},
                             {"print", 62165},       {"shareTable", 62322},  {"clearTable", 62323},
                             {"void_order", 62227},  {"tip", 62149},         {"combine", 62326},
                             {"combineParty", 62324}, {"switchTable", 62380}, {"changeServer", 62333},
                             {"orderType", 62419},   {"reopen", 62304}};

int glyphOf(const QString& name) {
  for (const Glyph& g : kGlyphs)
    if (name == g.name) return g.code;
  // An action missing from the table gets 0, so a new action name needs an entry there as well.
  return 0;
}

// Serves twice in actionNames(): as the full set from which unpaid orders drop entries, and as the
// sort order of the floor-plan buttons. Moving a name here moves its button.
const QStringList kDineIn{"load",  "send",       "discount",   "split",      "check", "pay",
                          "print", "shareTable", "clearTable", "void_order", "tip",   "combine",
                          "combineParty", "switchTable", "changeServer", "orderType"};
}  // namespace

// The rows and totals are created here and not in load(), because their properties are CONSTANT
// and QML does not read them again.
OrderPreviewController::OrderPreviewController(OrderPreviewDeps deps, OrderPreviewArgs args, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_args(std::move(args)), m_order(std::make_shared<Order>()) {
  PreviewOptions options;
  options.showNote = false;
  options.highlightSent = true;
  options.showSendTime = m_deps.showSendTime;
  m_lines = std::make_unique<OrderDetailPreview>(m_deps.lookup, options);
  m_totals = std::make_unique<PaymentInfoView>(m_deps.translator, showBalance());
  // Shown once loaded: until then the holder keeps whatever order it had.
  m_lines->setOrder(m_order);
  m_totals->setOrder(m_order);
}

OrderPreviewController::~OrderPreviewController() = default;

QString OrderPreviewController::text(const std::string& key) const {
  // Without a translator the key itself is shown.
  return m_deps.translator ? qs(m_deps.translator->tr(key)) : qs(key);
}

const Order& OrderPreviewController::order() const { return *m_order; }

// No alerts are passed on because load() shows its own failure message; its result is not needed
// here, since closing is signalled separately.
void OrderPreviewController::start() { startDetached(load(), "order preview", nullptr); }

// Failures are noted in flags and handled after the try block, so both kinds share one way out.
// Members are used after the wait only once self has been tested.
QCoro::Task<bool> OrderPreviewController::load() {
  QPointer<OrderPreviewController> self(this);
  OrderService* orders = m_deps.orders;
  // Copied into the frame, so the id stays valid during the request even if the controller is
  // destroyed.
  const std::string id = m_args.orderId;
  std::shared_ptr<const Order> loaded;
  bool failed = false;
  bool shown = false;
  try {
    loaded = co_await orders->getOrderById(id, false);
  } catch (const RequestError& e) {
    failed = true;
    shown = e.reported();
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    if (!self) co_return false;
    // The interceptor's alert is the refusal's one; any other failure gets the
    // general text, never a developer's reason.
    if (m_deps.alerts && !shown)
      m_deps.alerts->showMessage(text(FailureReporter::kUnexpectedFailureKey).toStdString());
    // The state changes before the close request, so a listener that reads it while closing
    // already finds "closed".
    m_state = "closed";
    emit changed();
    emit closeRequested(QVariant());
    co_return false;
  }
  if (!self) co_return false;
  // An answer without an order, or with an empty id, closes the dialog without an alert: the
  // request itself did not fail.
  if (!loaded || loaded->id.empty()) {
    m_state = "closed";
    emit changed();
    emit closeRequested(QVariant());
    co_return false;
  }
  m_order = loaded;
  // Set before the current order, so whoever reacts to the new order finds the matching party.
  // Without a party it is set to an empty string, so that the id of an earlier one does not
  // linger.
  if (m_deps.partyId) m_deps.partyId->set(m_args.party ? m_args.party->id.value_or("") : std::string());
  m_deps.currentOrder->set(loaded);
  // From here on the rows and totals follow the holder instead of the empty order given to them in
  // the constructor.
  m_lines->followOrder(m_deps.currentOrder);
  m_totals->followOrder(m_deps.currentOrder);
  m_state = "shown";
  emit changed();
  // Started detached: a slow or failing customer display neither delays the preview nor changes
  // its result.
  if (m_deps.displayRelay) startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(loaded), "preview on display");
  co_return true;
}

// A "stay" order is labelled dine-in once it has a table. Types without a text of their own get a
// capital first letter, so "bar" becomes "Bar".
QString OrderPreviewController::orderTypeLabel() const {
  const Order& o = order();
  const bool table = !o.tableName.value_or("").empty();
  if (o.orderType == "stay") return text(table ? "pos.summaryPage.orderType.dineIn" : "pos.summaryPage.orderType.stay");
  if (o.orderType == "to go") return text("pos.summaryPage.orderType.togo");
  if (o.orderType == "pickup") return text("pos.summaryPage.orderType.pickup");
  if (o.orderType == "delivery") return text("pos.summaryPage.orderType.delivery");
  QString type = qs(o.orderType);
  return type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
}

// Has five entries with a table and four without. A missing creation time leaves an empty entry,
// so the places after it do not shift.
QStringList OrderPreviewController::headerRow() const {
  const Order& o = order();
  QStringList row{qs("# " + o.getOrderNumber())};
  if (!o.tableName.value_or("").empty()) {
    QString combined = qs(o.combinedFromTables.value_or(""));
    combined.replace(' ', '+');
    row << "Table: " + qs(*o.tableName) + combined;
  }
  row << (o.created ? qs(DateTimeExtension::format(o.created->toLocal(), "h:mm a")) : QString());
  row << "Guest " + QString::number(o.numOfGuest);
  row << "Server " + qs(o.serverName);
  return row;
}

// With a table there are three columns, and guests and server fill the lower lines. Without one
// the lower lines are empty and the server moves to a fourth column.
QVariantList OrderPreviewController::headerColumns() const {
  const Order& o = order();
  const bool table = !o.tableName.value_or("").empty();
  QVariantList columns;
  QString tableLine;
  if (table) {
    tableLine = "Table: " + qs(*o.tableName);
    if (!o.combinedFromTables.value_or("").empty()) tableLine += "+" + qs(*o.combinedFromTables);
  }
  columns.push_back(QVariantMap{{"top", qs("# " + o.getOrderNumber())}, {"bottom", tableLine}, {"bold", true}, {"right", false}});
  columns.push_back(QVariantMap{{"top", orderTypeLabel()},
                                {"bottom", table ? "Guest(s): " + QString::number(o.numOfGuest) : QString()},
                                {"bold", true},
                                {"right", false}});
  columns.push_back(QVariantMap{
      {"top", o.created ? qs(DateTimeExtension::format(o.created->toLocal(), "MM-dd-yyyy hh:mm aa")) : QString()},
      {"bottom", table ? qs(o.serverName) : QString()},
      {"bold", false},
      {"right", true}});
  if (!table) columns.push_back(QVariantMap{{"top", qs(o.serverName)}, {"bottom", QString()}, {"bold", false}, {"right", true}});
  return columns;
}

QStringList OrderPreviewController::customerLines() const {
  const Order& o = order();
  // An address alone does not count as a customer. With a name or phone present, each filled part
  // gets its line: phone and address give two.
  if (o.customerName.value_or("").empty() && o.customerPhone.value_or("").empty()) return {};
  QStringList lines;
  for (const auto& part : {o.customerName, o.customerPhone, o.customerAddress})
    if (!part.value_or("").empty()) lines << qs(*part);
  return lines;
}

QString OrderPreviewController::note() const { return qs(order().note); }

// The three stamps test the same status for different values, so at most one is visible; 0 hides a
// stamp.
double OrderPreviewController::paidOpacity() const { return order().orderStatus == "paid" ? 0.7 : 0; }
double OrderPreviewController::voidOpacity() const { return order().orderStatus == "void" ? 0.9 : 0; }
double OrderPreviewController::combinedOpacity() const { return order().orderStatus == "combined" ? 0.7 : 0; }

QString OrderPreviewController::stampText() const {
  const Order& o = order();
  // Orders "12" and tables "5" give "#12 (5)".
  return qs("#" + o.combinedOrders.value_or("") + " (" + o.combinedTables.value_or("") + ")");
}

// The order list uses fixed sets by status. The floor plan starts from a paid set or from the
// dine-in set less some entries, then removes what does not suit a shared table.
QStringList OrderPreviewController::actionNames() const {
  const Order& o = order();
  if (!floorPlan()) {
    // Tested before the status, so such an online order offers print alone even when it is paid or
    // void.
    if (o.origin.value_or("") == "Online Order" && o.originPlatform.value_or("") != "KELTHPOS") return {"print"};
    if (o.orderStatus == "paid") return {"void_order", "reopen", "print", "tip"};
    if (o.orderStatus == "void") return {"reopen", "print"};
    if (o.orderStatus == "combined") return {"print"};
    return {"load", "void_order", "reopen", "print", "pay"};
  }
  const bool bar = o.orderType == "bar";
  QStringList list;
  if (o.orderStatus == "paid") {
    list = bar ? QStringList{"print", "clearTable", "void_order", "tip", "switchTable"}
               : QStringList{"print", "shareTable", "clearTable", "void_order", "tip", "combine", "combineParty", "switchTable"};
  } else {
    // Lists what to leave out: a bar order keeps 11 of the 16 dine-in actions, any other order 14.
    const QStringList less = bar ? QStringList{"print", "shareTable", "combineParty", "combine", "clearTable"}
                                 : QStringList{"print", "clearTable"};
    for (const QString& a : kDineIn)
      if (!less.contains(a)) list << a;
  }
  const bool multipleOrders = m_args.party && m_args.party->orders.size() > 1;
  // With several orders in the party, actions that would affect the whole table are withdrawn. A
  // paid dine-in order goes from eight actions to five: print, shareTable, void_order, tip and
  // combine.
  if (multipleOrders) {
    list.removeAll("clearTable");
    list.removeAll("combineParty");
    list.removeAll("switchTable");
  }
  // In declaration order of the dine-in set.
  std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return kDineIn.indexOf(a) < kDineIn.indexOf(b); });
  return list;
}

QVariantList OrderPreviewController::actions() const {
  const QString status = qs(m_args.partyOrderStatus.value_or(""));
  QVariantList out;
  for (const QString& a : actionNames()) {
    // Split stays in the list but is disabled while the party order is seated or combined. That
    // status comes from the opener's arguments, so loading the order does not alter it.
    const bool enabled = !(floorPlan() && a == "split" && (status == "seated" || status == "combined"));
    out.push_back(QVariantMap{{"action", a}, {"label", text(a.toStdString())}, {"glyph", glyphOf(a)}, {"enabled", enabled}});
  }
  return out;
}

void OrderPreviewController::tapAction(const QString& action) {
  // The list is built afresh, so a tap that is no longer offered, or is disabled, by the time it
  // arrives does nothing.
  for (const QVariant& v : actions()) {
    const QVariantMap m = v.toMap();
    if (m["action"].toString() == action && m["enabled"].toBool()) {
      emit closeRequested(action);
      return;
    }
  }
}

}  // namespace kelth
