/*
 * Builds a list of check amounts from keypad entries and sends it as the split. Each amount is
 * held twice at the same index: m_amounts has the values shown and sent, m_cents the whole cents
 * that the remaining amount is counted from, so both must be changed together. Adding an amount,
 * taking the rest and removing a tile all end in changed(), which has QML read the texts and tiles
 * again.
 */
#include "ui/handheld/split_custom_view.h"

#include <cmath>
#include <numeric>

#include "core/math_utils.h"
#include "records/order/order.h"
#include "services/order/order_list_services.h"
#include "ui/controls/number_keys.h"

namespace kelth::handheld {

namespace {
// Rounds instead of cutting off: 19.99 * 100.0 can land just below 1999, and a plain cast would
// then give 1998.
std::int64_t customCentsOf(double amount) { return std::llround(amount * 100.0); }
QString customMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }
}  // namespace

SplitCustomViewController::SplitCustomViewController(HandheldShell& shell,
                                                     std::shared_ptr<const SplitCheckServices> services,
                                                     SplitConfirmSignal* confirm, std::shared_ptr<const Order> order,
                                                     QObject* parent)
    : SplitViewBase(shell, std::move(services), confirm, parent),
      m_order(order ? std::move(order) : std::make_shared<Order>()) {}

QString SplitCustomViewController::inputText() const {
  return m_input.text().empty() ? QStringLiteral("$ 0.00") : QString::fromStdString(m_input.text());
}

QString SplitCustomViewController::balanceText() const { return customMoney(m_order->totalAmount); }

// A total of 50.00 with 20.00 and 12.50 added gives 5000 - 3250 = 1750. The start value is 64-bit
// because accumulate sums in its type.
std::int64_t SplitCustomViewController::remainingCents() const {
  return customCentsOf(m_order->totalAmount) - std::accumulate(m_cents.begin(), m_cents.end(), std::int64_t(0));
}

QString SplitCustomViewController::remainingText() const { return customMoney(double(remainingCents()) / 100.0); }

QVariantList SplitCustomViewController::tiles() const {
  QVariantList out;
  const std::string title = textOf("customCheckNumber");
  for (std::size_t i = 0; i < m_amounts.size(); ++i)
    out << QVariantMap{{"title", QString::fromStdString(title + std::to_string(i + 1))},
                       {"amount", customMoney(m_amounts[i])}};
  return out;
}

void SplitCustomViewController::numberPadOnClicked(const QVariantMap& key) {
  if (m_input.press(keyFromVariant(key))) Q_EMIT changed();
}

void SplitCustomViewController::addOnClicked() {
  const std::int64_t remaining = remainingCents();
  const std::int64_t entered = m_input.units();
  if (remaining <= 0 || entered <= 0) return;
  // An amount equal to the remaining passes and brings it to 0; one above it is refused and the
  // typed digits stay.
  if (entered > remaining) {
    refuse("splitAmountAboveRemaining");
    return;
  }
  m_cents.push_back(entered);
  m_amounts.push_back(double(entered) / 100.0);
  m_input.clear();
  Q_EMIT changed();
}

void SplitCustomViewController::amountRemainingOnClicked() {
  const std::int64_t remaining = remainingCents();
  if (remaining <= 0) return;
  // The unrounded remaining of the total less the amounts, as the keys
  // never made it anything but whole cents.
  const double unrounded =
      m_order->totalAmount - std::accumulate(m_amounts.begin(), m_amounts.end(), 0.0);
  m_amounts.push_back(MathUtils::roundDouble(unrounded));
  // The exact cents left go in here, so the remaining becomes 0 whatever the rounding above gave.
  m_cents.push_back(remaining);
  m_input.clear();
  Q_EMIT changed();
}

void SplitCustomViewController::customAmountOnClicked(int position) {
  if (position < 0 || position >= int(m_amounts.size())) return;
  m_amounts.erase(m_amounts.begin() + position);
  m_cents.erase(m_cents.begin() + position);
  Q_EMIT changed();
}

// The amounts need not cover the whole total; an empty list is what is refused.
QCoro::Task<bool> SplitCustomViewController::confirmSplitOnClicked() {
  if (m_amounts.empty()) {
    refuse("splitNoAmounts");
    co_return false;
  }
  const std::shared_ptr<const SplitCheckServices> services = m_services;
  if (!services || !services->splits) co_return false;
  std::vector<double> amounts = m_amounts;
  Q_EMIT splitStarted();
  co_return co_await services->splits->custom(std::move(amounts));
}

}  // namespace kelth::handheld
