/*
 * Asks for the orders of one closeout window, keeps those of the selected tab and turns them into
 * display texts. open() must come before any load, since load() returns at once without a shell
 * and reads the day made there. Opening the page and changing the tab both start a detached load,
 * and each load takes a new serial, so a late reply to an older one is dropped. Rows and totals
 * are replaced together before rowsChanged, so the texts QML reads belong to one reply.
 */
#include "ui/handheld/summary_page_controller.h"

#include <array>

#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"

namespace kelth::handheld {

namespace {

QString money(const std::optional<double>& amount) {
  return QString::fromStdString(MathUtils::currencyFormat(amount.value_or(0.0)));
}
}  // namespace

// Keeps the reply's order. A row without a status counts as "", so it shows only when no status is
// asked for.
std::vector<SummaryOrder> summaryRows(const std::vector<SummaryOrder>& reply, const std::string& status) {
  std::vector<SummaryOrder> out;
  for (const SummaryOrder& row : reply)
    if (status.empty() || row.orderStatus.value_or("") == status) out.push_back(row);
  return out;
}

std::int64_t summaryWeight(const SummaryOrder& row) {
  return row.orders && row.orders->size() > 1 ? std::int64_t(row.orders->size()) : 1;
}

Summary summaryOf(const std::vector<SummaryOrder>& rows) {
  // Sums in integer cents, so adding many rows gathers no floating-point error. An open row of
  // three combined orders and one void row give 3 + 1 = 4 orders, 3 of them open.
  std::int64_t all = 0, open = 0, paid = 0, tips = 0;
  for (const SummaryOrder& row : rows) {
    const std::string status = row.orderStatus.value_or("");
    const std::int64_t weight = summaryWeight(row);
    all += weight;
    if (status == "open") open += weight;
    // The two sums skip different rows: a void row still adds its tip, and a combined row still
    // adds its paid amount.
    if (status != "void") paid = MathUtils::addCents(paid, MathUtils::toCents(row.paid.value_or(0.0)));
    if (status != "combined") tips = MathUtils::addCents(tips, MathUtils::toCents(row.tip.value_or(0.0)));
  }
  Summary s;
  s.allOrderCount = all;
  s.openOrderCount = open;
  s.paidAmount = MathUtils::fromCents(paid);
  s.tipsAmount = MathUtils::fromCents(tips);
  return s;
}

QVariantMap summaryRow(const SummaryOrder& row) {
  QVariantMap m;
  const std::string number = row.orderNumber.value_or("");
  m["number"] = number.empty() ? QStringLiteral("0000") : QString::fromStdString(number);
  m["count"] = row.orders && !row.orders->empty() ? QStringLiteral(" (%1)").arg(row.orders->size()) : QString();
  m["table"] = QString::fromStdString(row.tableName.value_or(""));
  m["status"] = capitalised(row.orderStatus.value_or(""));
  // The language files' keys of the status and the type.
  m["statusKey"] = QString::fromStdString(row.orderStatus.value_or(""));
  m["typeKey"] = QString::fromStdString(row.orderType.value_or(""));
  m["paid"] = row.orderStatus.value_or("") == "paid";
  m["total"] = money(row.total);
  m["type"] = capitalised(row.orderType.value_or(""));
  return m;
}

SummaryPageController::SummaryPageController(QObject* parent) : QObject(parent) {}

void SummaryPageController::open(HandheldShell& shell) {
  m_shell = &shell;
  m_day = std::make_shared<BusinessDay>(shell.deps().env, shell.deps().clock);
  startDetached(load(), "handheld summary");
}

QVariantList SummaryPageController::rowTexts() const {
  QVariantList out;
  for (const SummaryOrder& row : m_rows) out << summaryRow(row);
  return out;
}

QString SummaryPageController::totalOrders() const { return QString::number(m_totals.allOrderCount.value_or(0)); }
QString SummaryPageController::totalPaid() const { return money(m_totals.paidAmount); }
QString SummaryPageController::totalTips() const { return money(m_totals.tipsAmount); }
QString SummaryPageController::openOrders() const { return QString::number(m_totals.openOrderCount.value_or(0)); }

void SummaryPageController::setTab(int tab) {
  // Tapping the selected tab again starts no request. After a real change the old rows stay until
  // the new reply is in.
  if (tab < 0 || tab >= kReportTabs || tab == m_tab) return;
  m_tab = tab;
  Q_EMIT tabChanged();
  startDetached(load(), "handheld summary");
}

QCoro::Task<void> SummaryPageController::load() {
  if (!m_shell) co_return;
  // Everything needed after a suspension is copied here first, because the page can be destroyed
  // while the request runs. Members are read again only after self is checked.
  const QPointer<SummaryPageController> self(this);
  const quint64 serial = ++m_serial;
  const std::string status = reportTabStatus(m_tab);
  const std::shared_ptr<BusinessDay> day = m_day;
  const HttpEnvironmentPtr env = m_shell->deps().env;
  const QPointer<DialogService> dialogs = m_shell->deps().dialogs;
  try {
    const CloseoutWindow window = co_await BusinessDay::window(day);
    if (!self) co_return;
    const ReportService reports(env);
    const std::vector<SummaryOrder> reply = co_await reports.getSummaryOrders(window.end, window.start);
    // A load of a tab left meanwhile publishes nothing.
    if (!self || serial != m_serial) co_return;
    m_rows = summaryRows(reply, status);
    m_totals = summaryOf(m_rows);
    Q_EMIT rowsChanged();
  } catch (const RequestError& e) {
    // Reported by the client; the rows and totals stay.
    if (!e.reported() && dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    if (dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  }
  // Reached after a caught failure too, so the page counts as loaded even when its first request
  // fails.
  if (!self || m_loaded) co_return;
  m_loaded = true;
  Q_EMIT loadedChanged();
}

}  // namespace kelth::handheld
