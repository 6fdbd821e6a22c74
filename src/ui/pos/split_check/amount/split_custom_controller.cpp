/*
 * Collects the amounts of a split, one per check, and hands them to the split service as currency
 * units. Keys build up an entry in cents; adding it, or taking the rest, appends to one list, from
 * which the cards and the remaining amount are worked out on demand. One changed() signal
 * refreshes all of the view's texts, so each change to the entry or the list emits it.
 */
#include "ui/pos/split_check/amount/split_custom_controller.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "core/math_utils.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "services/order/order_list_services.h"
#include "ui/controls/number_entry.h"
#include "ui/controls/number_keys.h"

namespace kelth {

namespace {
QString money(std::int64_t cents) { return QString::fromStdString(MathUtils::currencyFormat(double(cents) / 100.0)); }
}  // namespace

SplitCustomController::SplitCustomController(SplitViewDeps deps, QObject* parent)
    : SplitView(std::move(deps), parent), m_entry(std::make_unique<NumberEntry>(NumberEntry::cents())) {}

SplitCustomController::~SplitCustomController() = default;

QString SplitCustomController::fieldText() const { return QString::fromStdString(m_entry->text()); }

std::int64_t SplitCustomController::enteredCents() const { return m_entry->units(); }

// Rounded, not truncated: 19.99 times 100 is slightly below 1999 in a double, and truncation would
// lose a cent.
std::int64_t SplitCustomController::totalCents() const { return std::llround(order()->totalAmount * 100.0); }

// With a total of 5000 and checks of 2000 and 1250 this gives 1750. The total is read from the
// order each time, so the result turns negative if the order falls below the amounts already
// listed.
std::int64_t SplitCustomController::remainingCents() const {
  return totalCents() - std::accumulate(m_amounts.begin(), m_amounts.end(), std::int64_t(0));
}

QString SplitCustomController::totalText() const {
  const std::string label = m_deps.translator ? m_deps.translator->tr("total") : "total";
  return QString::fromStdString(label) + ":  " + money(totalCents());
}

QString SplitCustomController::remainingText() const { return money(remainingCents()); }

QVariantList SplitCustomController::cards() const {
  QVariantList out;
  // Titles come from the position, so deleting the first card renumbers the rest.
  for (std::size_t i = 0; i < m_amounts.size(); ++i)
    out << QVariantMap{{"title", m_deps.translator ? QString::fromStdString(m_deps.translator->tr("labels.checkN", {{"n", std::to_string(i + 1)}}))
                                                   : QStringLiteral("Check # %1").arg(i + 1)},
                       {"amount", money(m_amounts[i])}};
  return out;
}

void SplitCustomController::numberPadOnClicked(const QVariantMap& key) {
  if (m_entry->press(keyFromVariant(key))) Q_EMIT changed();
}

void SplitCustomController::appendAmount(std::int64_t cents) {
  m_amounts.push_back(cents);
  m_entry->clear();
  Q_EMIT changed();
}

void SplitCustomController::addOnClicked() {
  const std::int64_t entered = m_entry->units();
  const std::int64_t remaining = remainingCents();
  // Tested before the zero checks, so keying an amount when nothing remains raises the alert,
  // while an empty entry then is ignored.
  if (entered > remaining) {
    if (m_deps.infoAlert) m_deps.infoAlert(kExceedsText);
    return;
  }
  if (remaining <= 0 || entered <= 0) return;
  appendAmount(entered);
}

void SplitCustomController::amountRemainingOnClicked() {
  const std::int64_t remaining = remainingCents();
  if (remaining <= 0) return;
  appendAmount(remaining);
}

void SplitCustomController::deleteOnClicked(int index) {
  if (index < 0 || index >= int(m_amounts.size())) return;
  m_amounts.erase(m_amounts.begin() + index);
  Q_EMIT changed();
}

QCoro::Task<bool> SplitCustomController::confirmSplitOnClicked() {
  // Checks short of the total would leave part of the order in none.
  if (m_amounts.empty() || remainingCents() != 0) {
    if (m_deps.infoAlert)
      m_deps.infoAlert(m_deps.translator ? m_deps.translator->tr(kNotCoveredKey) : std::string(kNotCoveredKey));
    co_return false;
  }
  // Reached only with amounts that cover the total; the exception surfaces where the task is
  // awaited.
  if (!m_deps.splits) throw std::logic_error("no split service");
  std::vector<double> amounts;
  for (std::int64_t cents : m_amounts) amounts.push_back(double(cents) / 100.0);
  co_return co_await m_deps.splits->custom(std::move(amounts));
}

}  // namespace kelth
