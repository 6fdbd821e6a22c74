/*
 * Drives the sales summary page from a report it doesn't own. open() stores the dependencies,
 * builds the filter bar, subscribes to the report and starts load(). Report changes pass through
 * reportChanged(), which refills a row model only when its list differs and tells the footer to
 * read its figures again. Footer items and the print request are worked out from the report's
 * value on each call, and the current tab decides which footer items appear.
 */
#include "ui/pos/summary_page/summary_page_controller.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

#include "api/api_service.h"
#include "api/printer_api.h"
#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/tables/summary_report.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/future_action.h"

namespace kelth {

namespace {

QVariantMap footerItem(const char* key, const QString& value, bool red = false) {
  return QVariantMap{{"key", QString::fromLatin1(key)}, {"value", value}, {"red", red}};
}

QString countText(const std::optional<std::int64_t>& n) { return QString::number(n.value_or(0)); }

QString footerMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

bool onTab(const QString& tab, std::initializer_list<const char*> tabs) {
  for (const char* t : tabs)
    if (tab == QLatin1String(t)) return true;
  return false;
}

}  // namespace

SummaryPageController::SummaryPageController(QObject* parent)
    : QObject(parent),
      m_host(std::make_unique<BodyDialogScope>()),
      m_guard(std::make_unique<FutureAction>()),
      m_orders(std::make_unique<SummaryOrderListModel>()),
      m_payouts(std::make_unique<SummaryPayoutListModel>()) {}

SummaryPageController::~SummaryPageController() {
  // The destructor body runs before the members are destroyed, so the dialogs close while the
  // guard, models and filter bar still exist.
  m_host->closeAll();
}

void SummaryPageController::open(SummaryPageDeps deps) {
  m_deps = std::move(deps);
  // The guard made in the constructor had no reporter, so it is replaced once the dependencies are
  // known.
  m_guard = std::make_unique<FutureAction>(m_deps.env ? m_deps.env->reporter : nullptr);
  // Without a maker m_dialogs stays null, and tapping an order row opens no preview.
  if (m_deps.dialogs) m_dialogs = m_deps.dialogs(*m_host);
  m_filter = std::make_unique<SummaryFilterBar>(SummaryFilterBar::Deps{
      m_deps.report, m_deps.filters, m_deps.terminals, m_deps.store, m_deps.translator});
  Q_EMIT filterChanged();
  // Connected before the load starts, so a change signalled during loading is shown too.
  if (m_deps.report) connect(m_deps.report, &Holder::changed, this, [this] { reportChanged(); });
  startDetached(load(), "summary load", m_deps.env ? m_deps.env->reporter : nullptr);
}

QCoro::Task<> SummaryPageController::load() {
  QPointer<SummaryPageController> self(this);
  SummaryReport* report = m_deps.report;
  // With no report the page stays in its loading state.
  if (!report) co_return;
  // A failure was shown by the client; the indicator stays and back leaves.
  co_await report->loadReport();
  // The page may be gone by the time the report arrives, so no member is touched before this test.
  if (!self) co_return;
  // The report may have signalled this change already. Repeating the call is cheap, since equal
  // lists don't refill the models. It comes before the loading signal so that the rows are in
  // place when the indicator goes.
  reportChanged();
  m_loading = false;
  Q_EMIT loadingChanged();
}

const SummaryData& SummaryPageController::data() const {
  // The function returns a reference, so the empty value must outlive the call.
  static const SummaryData none;
  return m_deps.report ? m_deps.report->value() : none;
}

void SummaryPageController::reportChanged() {
  const SummaryData& d = data();
  // Rows are made anew (collapsed, unselected) only for a new list.
  if (d.orders != m_shownOrders) {
    // The copy kept here is what the next change is compared with. Only a differing list remakes
    // the rows, so expanded orders survive a change of the figures alone.
    m_shownOrders = d.orders;
    m_orders->setOrders(d.orders.value_or(std::vector<SummaryOrder>{}), m_deps.translator);
  }
  if (d.payouts != m_shownPayouts) {
    m_shownPayouts = d.payouts;
    m_payouts->setPayouts(d.payouts.value_or(std::vector<Payout>{}));
  }
  // Sent even when both lists are equal, because the summary figures can change without them.
  Q_EMIT footerChanged();
}

QVariantList SummaryPageController::tabs() const {
  // A value serves both as the status filter and as the name the footer code tests, so the two
  // must agree. The closed tab's value is "paid".
  return {QVariantMap{{"label", "pos.summaryPage.header.payout"}, {"value", "payout"}},
          QVariantMap{{"label", "pos.summaryPage.header.allOrders"}, {"value", "all"}},
          QVariantMap{{"label", "open"}, {"value", "open"}},
          QVariantMap{{"label", "closed"}, {"value", "paid"}},
          QVariantMap{{"label", "pos.summaryPage.header.voidOrders"}, {"value", "void"}}};
}

QStringList SummaryPageController::orderHeaders() const {
  return {"summaryPage.receipt", "summaryPage.server",   "summaryPage.orderType", "summaryPage.status",
          "summaryPage.table",   "summaryPage.payment",  "summaryPage.subtotal",  "summaryPage.tax",
          "summaryPage.tip",     "summaryPage.discount", "summaryPage.total",     "summaryPage.paid",
          "summaryPage.balance"};
}

QStringList SummaryPageController::payoutHeaders() const {
  return {"",
          "summaryPage.issueTime",
          "summaryPage.category",
          "summaryPage.paymentType",
          "summaryPage.payTo",
          "summaryPage.amount",
          "summaryPage.status"};
}

QVariantList SummaryPageController::countItems() const {
  QVariantList out;
  const Summary s = data().summary.value_or(Summary{});
  if (payoutTab()) {
    // Deleted payouts are skipped: five payouts with two deleted show 3. Unlike the order counts
    // below, this one is shown even at 0.
    int live = 0;
    for (const Payout& p : data().payouts.value_or(std::vector<Payout>{}))
      if (!p.isDeleted) ++live;
    out << footerItem("pos.summaryPage.payout.payoutCount", QString::number(live));
    return out;
  }
  // The total appears on every order tab, the others only where they belong. With 10 orders, 4 of
  // them open and 6 closed, the "open" tab shows 10 and 4.
  if (s.allOrderCount.value_or(0) > 0) out << footerItem("summaryPage.totalOrders", countText(s.allOrderCount));
  if (s.closeOrderCount.value_or(0) > 0 && onTab(m_tab, {"all", "paid"}))
    out << footerItem("summaryPage.closedOrders", countText(s.closeOrderCount));
  if (s.openOrderCount.value_or(0) > 0 && onTab(m_tab, {"all", "open"}))
    out << footerItem("summaryPage.openOrders", countText(s.openOrderCount));
  if (s.voidOrderCount.value_or(0) > 0 && onTab(m_tab, {"all", "void"}))
    out << footerItem("summaryPage.voidOrders", countText(s.voidOrderCount));
  return out;
}

QVariantList SummaryPageController::amountItems() const {
  QVariantList out;
  if (payoutTab()) {
    // Sums are kept in whole cents so that adding many amounts gathers no floating-point error:
    // 0.10 and 0.20 add as 10 and 20.
    std::int64_t cash = 0;
    std::int64_t other = 0;
    for (const Payout& p : data().payouts.value_or(std::vector<Payout>{})) {
      if (p.isDeleted) continue;
      const std::int64_t cents = MathUtils::toCents(p.amount.value_or(0.0));
      // The match is exact, and a payout without a payment type counts as other.
      if (p.paymentType.value_or("") == "cash")
        cash = MathUtils::addCents(cash, cents);
      else
        other = MathUtils::addCents(other, cents);
    }
    out << footerItem("pos.summaryPage.payout.cashPayment", footerMoney(MathUtils::fromCents(cash)))
        << footerItem("pos.summaryPage.payout.otherPayment", footerMoney(MathUtils::fromCents(other)))
        << footerItem("pos.summaryPage.payout.total", footerMoney(MathUtils::fromCents(MathUtils::addCents(cash, other))), true);
    return out;
  }
  const Summary s = data().summary.value_or(Summary{});
  // Missing, zero and negative amounts give no item. This test also makes it valid to dereference
  // the optionals below.
  const auto positive = [](const std::optional<double>& v) { return v.value_or(0.0) > 0; };
  if (positive(s.orderTotals) && m_tab != "void")
    out << footerItem("summaryPage.orderTotals", footerMoney(*s.orderTotals), true);
  if (positive(s.paidAmount) && onTab(m_tab, {"all", "open", "paid"}))
    out << footerItem("summaryPage.totalPaid", footerMoney(*s.paidAmount), true);
  if (positive(s.tipsAmount) && onTab(m_tab, {"all", "open", "paid"}))
    out << footerItem("pos.summaryPage.totalTip", footerMoney(*s.tipsAmount), true);
  if (positive(s.unpaidAmount) && onTab(m_tab, {"all", "open"}))
    out << footerItem("summaryPage.totalUnpaid", footerMoney(*s.unpaidAmount));
  if (positive(s.voidAmount) && onTab(m_tab, {"all", "void"}))
    out << footerItem("summaryPage.totalVoid", footerMoney(*s.voidAmount));
  // Guests are listed on every order tab, as 0 when unknown. On the "void" tab only this and the
  // void total can appear.
  out << footerItem("summaryPage.guests", countText(s.numberOfGuests));
  return out;
}

void SummaryPageController::selectTab(const QString& value) {
  // An order tab after the payout tab gets a bar of its own, made while no
  // bar is shown.
  if (payoutTab() && value != QLatin1String("payout")) {
    // The new bar takes its ticks from the filter holders, but its time slots start unticked, so
    // slots chosen before the payout tab no longer apply. The test above must run before m_tab
    // changes.
    m_filter = std::make_unique<SummaryFilterBar>(SummaryFilterBar::Deps{
        m_deps.report, m_deps.filters, m_deps.terminals, m_deps.store, m_deps.translator});
    Q_EMIT filterChanged();
  }
  m_tab = value;
  // The status is set before filterReport() so that the filtering below already uses the new tab.
  if (m_deps.filters) m_deps.filters->status.set(value.toStdString());
  if (m_deps.report) m_deps.report->filterReport(m_filter ? m_filter->chosenSlots() : std::nullopt);
  Q_EMIT tabChanged();
  // The footer depends on the tab as well as the report, so it is announced even if the report
  // doesn't change.
  Q_EMIT footerChanged();
}

void SummaryPageController::tapOrderRow(int row) {
  // A row that toggles has used up the tap; any other row goes on to the preview.
  if (m_orders->toggle(row)) return;
  const std::string id = m_orders->idAt(row);
  if (id.empty() || !m_deps.preview || !m_dialogs) return;
  // The id is captured by value because the rows may be remade while the preview is open.
  m_guard->trigger([this, id]() { return openPreview(id); }, "summary order preview");
}

// The id is taken by value, since a reference could dangle once the coroutine suspends.
QCoro::Task<> SummaryPageController::openPreview(std::string orderId) {
  if (!m_deps.preview || !m_dialogs) co_return;
  OrderPreviewArgs args;
  args.orderId = std::move(orderId);
  args.source = "all_order";
  args.showActions = false;
  // The body keeps it while shown; it goes with the dialog.
  auto preview = std::make_shared<OrderPreviewController>(m_deps.preview(), std::move(args));
  preview->start();
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/OrderPreview.qml");
  // The dialog gets a bare pointer, and this coroutine's frame owns the preview until open()
  // finishes.
  dialog.properties = {{"controller", QVariant::fromValue(preview.get())}};
  // A local copy keeps the dialogs object alive through the wait, even if the page is destroyed
  // meanwhile. No member is used after it.
  const std::shared_ptr<BackOfficeDialogs> dialogs = m_dialogs;
  co_await dialogs->open(std::move(dialog));
}

void SummaryPageController::tapPayoutRow(int row) {
  m_payouts->select(row);
}

std::string SummaryPageController::reportPrinterId() const {
  if (!m_deps.terminalSettings) return {};
  const auto& printer = m_deps.terminalSettings->value().printerSetting.reportPrinter;
  // With no report printer set the id is empty, and print() still sends the request with it.
  return printer ? printer->id : std::string();
}

PrintOrderSummaryReq SummaryPageController::printRequest() const {
  const SummaryData& d = data();
  // The orders come from the report and not from the row model, so expanding or collapsing rows
  // doesn't change what is printed.
  return PrintOrderSummaryReq::fromSummary(d.summary.value_or(Summary{}), d.orders.value_or(std::vector<SummaryOrder>{}),
                                           &SummaryHeader::getPaymentType);
}

void SummaryPageController::print() {
  // The request carries the summary and orders but no payouts, so the payout tab prints nothing.
  if (!m_deps.env || payoutTab()) return;
  const PrinterApi printer = ApiService(m_deps.env).printer();
  // Not waited for; a failure goes to the developer log only.
  startDetached(printer.printSummary(printRequest(), reportPrinterId()), "summary print");
}

}  // namespace kelth
