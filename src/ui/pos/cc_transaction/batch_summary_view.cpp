/*
 * Turns one batch summary into the texts of its dialog and hands the same summary to the print
 * callback. The summary is taken at construction and not changed here, so the period, the groups
 * and the totals describe the same batch however late they are read.
 */
#include "ui/pos/cc_transaction/batch_summary_view.h"

#include <utility>

#include "core/format/date_time_extension.h"
#include "core/math_utils.h"

namespace kelth {

namespace {

QString summaryMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

}  // namespace

BatchSummaryViewController::BatchSummaryViewController(BatchSummary summary, std::string staffName, Print print,
                                                       std::string language, QObject* parent)
    : QObject(parent),
      m_summary(std::move(summary)),
      m_staff(std::move(staffName)),
      m_print(std::move(print)),
      m_language(std::move(language)) {}

QString BatchSummaryViewController::period() const {
  // The pattern has no year; both ends of the period use it with the same language.
  const char* pattern = "MMMM dd, h:mm a";
  return QString::fromStdString(DateTimeExtension::format(m_summary.from, pattern, m_language) + " - " +
                                DateTimeExtension::format(m_summary.to, pattern, m_language));
}

QVariantList BatchSummaryViewController::groups() const {
  QVariantList out;
  for (const BatchSummaryDetail& d : m_summary.details)
    out.push_back(QVariantMap{{"cardType", QString::fromStdString(d.cardType)},
                              {"count", QString::number(d.count)},
                              {"sales", summaryMoney(d.sales)},
                              {"tips", summaryMoney(d.tip)},
                              {"returns", summaryMoney(d.returns)},
                              {"total", summaryMoney(d.total())}});
  return out;
}

QVariantMap BatchSummaryViewController::totals() const {
  std::int64_t count = 0;
  double sales = 0, tips = 0, returns = 0;
  // Raw amounts are added and formatted once at the end. Sales of 100, tips of 15 and returns of
  // 20 give a total of 100 + 15 - 20 = 95.
  for (const BatchSummaryDetail& d : m_summary.details) {
    count += d.count;
    sales += d.sales;
    tips += d.tip;
    returns += d.returns;
  }
  return {{"count", QString::number(count)}, {"sales", summaryMoney(sales)},           {"tips", summaryMoney(tips)},
          {"returns", summaryMoney(returns)},       {"total", summaryMoney(sales + tips - returns)}};
}

void BatchSummaryViewController::print() {
  // Calling an empty std::function would throw, so without a callback the button does nothing.
  if (m_print) m_print(m_summary, m_staff);
}

}  // namespace kelth
