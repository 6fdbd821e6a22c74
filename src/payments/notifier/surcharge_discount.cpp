/*
 * Works out the card surcharge or cash discount of an order and the tips to suggest for it, from
 * the tips setting in the cached store data. The adjustment type picks the branch, and a flag of 0
 * makes the configured value a percentage, while another flag makes it a fixed amount.
 * discountOrCharge also publishes its result to the holder, whereas chargedSurcharge and
 * tipSuggestions only compute and return.
 */
#include "payments/notifier/surcharge_discount.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "core/math_utils.h"
#include "payments/terminal/terminal_context.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/tips_setting.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

constexpr std::int64_t kCardSurcharge = 0;
constexpr std::int64_t kCashDiscount = 1;

// Only a percentage is shown in the label, because a fixed amount has no rate to print.
std::string percentLabel(const char* name, std::int64_t flag, double value) {
  std::string label = name;
  if (flag == 0) label += " (" + plainAmount(value) + "%)";
  return label;
}

// Rounded through the two-decimal text, as the tip buttons print it.
double viaText(double amount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return std::strtod(buffer, nullptr);
}

}  // namespace

const TipsSetting& requiredTipsSetting(const StoreData& store) {
  const auto& data = store.cachedData();
  if (!data) throw std::logic_error("the store data is not loaded");
  if (!data->tipsSetting) throw std::logic_error("the store data has no tips setting");
  return *data->tipsSetting;
}

SurchargeDiscountNotifier::SurchargeDiscountNotifier(std::shared_ptr<const StoreData> store, QObject* parent)
    : ValueHolder({}, parent), m_store(std::move(store)) {}

SurchargeDiscountResponse SurchargeDiscountNotifier::discountOrCharge(const Order& order) {
  const auto& data = m_store->cachedData();
  if (!data) throw std::logic_error("the store data is not loaded");
  // A missing tips setting gives an empty response here, unlike requiredTipsSetting, which throws;
  // the held amounts are not touched.
  if (!data->tipsSetting) return {};
  const TipsSetting& tips = *data->tipsSetting;
  if (tips.paymentAdjustmentType == kCardSurcharge) {
    // With flag 0, a charge amount of 50.00 and a value of 3 give 50 * 3 / 100 = 1.50.
    const double amount = MathUtils::roundDouble(
        tips.ccSurchargeFlag != 0 ? tips.ccSurchargeValue : order.getChargeAmount() * tips.ccSurchargeValue / 100);
    set({0.0, amount});
    return {percentLabel("Credit Card Surcharge", tips.ccSurchargeFlag, tips.ccSurchargeValue), amount};
  }
  if (tips.paymentAdjustmentType == kCashDiscount) {
    // The discount is taken from the subtotal, while the surcharge above is taken from the charge
    // amount.
    const double amount = MathUtils::roundDouble(
        tips.cashDiscountFlag != 0 ? tips.cashDiscountValue : order.subtotalAmount * tips.cashDiscountValue / 100);
    set({amount, 0.0});
    return {percentLabel("Cash Discount", tips.cashDiscountFlag, tips.cashDiscountValue), amount};
  }
  return {};
}

double chargedSurcharge(const Order& order, const TipsSetting& tips) {
  if (tips.paymentAdjustmentType != kCardSurcharge) return 0.0;
  if (tips.ccSurchargeFlag != 0) return tips.ccSurchargeValue;
  // Subtracting in whole cents keeps floating-point residue out of the base: 60.00 with 10.00 of
  // tip remaining gives 5000 cents, so 3 percent is 1.50.
  const double base = MathUtils::fromCents(
      MathUtils::addCents(MathUtils::toCents(order.getChargeAmount()), -MathUtils::toCents(order.getTipsRemaining())));
  return MathUtils::roundDouble(base * tips.ccSurchargeValue / 100);
}

std::vector<TipSuggestion> tipSuggestions(const Order& order, const TipsSetting& tips) {
  std::vector<TipSuggestion> list;
  // The comparison is strict, so a subtotal equal to the threshold still gets the fixed amounts.
  if (order.subtotalAmount > tips.tipsThreshold) {
    const double base = tips.isTipBeforeTax ? order.subtotalAmount : order.subtotalAmount + order.totalTaxAmount;
    for (const double percent : {tips.tip1Perc, tips.tip2Perc, tips.tip3Perc, tips.tip4Perc})
      if (percent > 0) list.push_back({percent, base * percent / 100, 0});
  } else {
    for (const double amount : {tips.tip1Amt, tips.tip2Amt, tips.tip3Amt, tips.tip4Amt})
      list.push_back({std::nullopt, amount, 0});
  }
  // Indexes are given after percentages of 0 or less were left out, so they run from 0 without
  // gaps and match positions in the list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].index = static_cast<int>(i);
    list[i].amount = viaText(list[i].amount);
  }
  return list;
}

TipSelect::TipSelect(std::function<std::shared_ptr<const Order>()> order, std::shared_ptr<const StoreData> store,
                     QObject* parent)
    : ValueHolder(
          [order = std::move(order), store = std::move(store)] {
            const auto held = order();
            // With no order held, a default Order stands in.
            return tipSuggestions(held ? *held : Order{}, requiredTipsSetting(*store));
          },
          parent) {}

}  // namespace kelth
