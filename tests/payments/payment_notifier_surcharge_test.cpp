/*
 * Checks the money rules for card surcharges, cash discounts and tip suggestions, first on the
 * calculating functions and then through a whole card sale. The store's tips setting selects the
 * rule, and the order supplies the base amount. The displayed surcharge and the charged one differ
 * when an order carries an open tip: the display counts the tip in, the charge leaves it out.
 */
#include <gtest/gtest.h>

#include "payments/payment_notifier_test_support.h"

namespace kelth {
namespace {

using testing::PaymentBed;
using testing::runTask;

// Fills the surcharge and discount fields with the same flag and value, so the type alone decides
// which pair is used. Type 0 is the surcharge, 1 the discount and 2 neither; flag 0 makes the
// value a percentage and 1 a fixed amount.
TipsSetting adjustment(std::int64_t type, std::int64_t flag, double value) {
  TipsSetting tips;
  tips.paymentAdjustmentType = type;
  tips.ccSurchargeFlag = flag;
  tips.ccSurchargeValue = value;
  tips.cashDiscountFlag = flag;
  tips.cashDiscountValue = value;
  return tips;
}

TEST(SurchargeDiscount, LabelsAmountsAndTheChargedSurcharge) {
  struct Case {
    TipsSetting tips;
    std::string label;
    double shown;
    SurchargeDiscountAmount state;
    double charged;
  };
  // With 3 %, the shown surcharge is 3.00 on the balance of 100 and the charged one 2.70 on 90,
  // the tip of 10 taken off. The 2 % discount uses the subtotal instead: 0.6666 becomes 0.67.
  // Fixed amounts ignore the base.
  const std::vector<Case> cases = {
      {adjustment(0, 0, 3), "Credit Card Surcharge (3.0%)", 3.00, {0, 3.00}, 2.70},
      {adjustment(0, 1, 1.5), "Credit Card Surcharge", 1.50, {0, 1.50}, 1.50},
      {adjustment(0, 0, 3.5), "Credit Card Surcharge (3.5%)", 3.50, {0, 3.50}, 3.15},
      {adjustment(1, 0, 2), "Cash Discount (2.0%)", 0.67, {0.67, 0}, 0},
      {adjustment(1, 1, 2.5), "Cash Discount", 2.50, {2.50, 0}, 0},
      // Off: the state keeps what it had.
      {adjustment(2, 0, 3), "", 0, {7, 8}, 0},
  };
  Order order;
  order.balanceAmount = 100;
  order.tipsAmount = 10;  // open: no tender carries it
  order.subtotalAmount = 33.33;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto store = std::make_shared<StoreData>();
    auto data = std::make_shared<Data>();
    data->tipsSetting = c.tips;
    store->setCachedData(data);
    SurchargeDiscountNotifier notifier(store);
    // Seeds the state with values no calculation here gives, which makes an untouched state
    // visible in the last case.
    notifier.set({7, 8});
    const auto shown = notifier.discountOrCharge(order);
    EXPECT_EQ(shown.label, c.label);
    EXPECT_DOUBLE_EQ(shown.amount, c.shown);
    EXPECT_EQ(notifier.value(), c.state);
    EXPECT_DOUBLE_EQ(chargedSurcharge(order, c.tips), c.charged);
  }
}

TEST(SurchargeDiscount, NeedsTheStoreDataAndOnlyTheAdjustmentNeedsNoTipsSetting) {
  auto store = std::make_shared<StoreData>();
  SurchargeDiscountNotifier notifier(store);
  EXPECT_THROW(notifier.discountOrCharge(Order{}), std::logic_error);
  // Store data without a tips setting gives an empty response here, while requiredTipsSetting
  // still throws.
  store->setCachedData(std::make_shared<Data>());
  EXPECT_EQ(notifier.discountOrCharge(Order{}), SurchargeDiscountResponse{});
  EXPECT_THROW(requiredTipsSetting(*store), std::logic_error);
}

TEST(TipSuggestions, PercentagesAboveTheThresholdElseTheFourAmounts) {
  TipsSetting tips;
  tips.tipsThreshold = 20;
  tips.tip1Perc = 15;
  tips.tip2Perc = 0;
  tips.tip3Perc = 18;
  tips.tip4Perc = 20;
  tips.tip1Amt = 1;
  tips.tip2Amt = 0;
  tips.tip3Amt = 3;
  tips.tip4Amt = 4.5;
  Order order;
  order.subtotalAmount = 40;
  order.totalTaxAmount = 4;
  // A subtotal of 40 is above the threshold, so percentages apply to 44.00 with tax: 15 % is 6.60.
  // The zero percentage is dropped and the rest are numbered without a gap.
  EXPECT_EQ(tipSuggestions(order, tips), (std::vector<TipSuggestion>{{15, 6.60, 0}, {18, 7.92, 1}, {20, 8.80, 2}}));
  tips.isTipBeforeTax = true;
  EXPECT_EQ(tipSuggestions(order, tips), (std::vector<TipSuggestion>{{15, 6.00, 0}, {18, 7.20, 1}, {20, 8.00, 2}}));
  order.subtotalAmount = 20;  // at the threshold
  // The threshold itself doesn't count as above it. The fixed amounts have no percentage, and a
  // zero amount keeps its place, unlike a zero percentage.
  EXPECT_EQ(tipSuggestions(order, tips), (std::vector<TipSuggestion>{
                                            {std::nullopt, 1, 0}, {std::nullopt, 0, 1}, {std::nullopt, 3, 2},
                                            {std::nullopt, 4.5, 3}}));
  // Rounded through the two-decimal text: 18 % of 10.555 is 1.8999.
  tips.tipsThreshold = 0;
  order.subtotalAmount = 10.555;
  EXPECT_DOUBLE_EQ(tipSuggestions(order, tips)[1].amount, 1.90);
}

TEST(TipSuggestions, TheHolderReadsTheOrderAtItsFirstRead) {
  PaymentBed t;
  t.setTips([](TipsSetting& tips) {
    tips.tip1Amt = 2;
    tips.tipsThreshold = 100;
  });
  // The holder gets a function that reads the order, not an order. None is opened in this test,
  // and the four fixed amounts still come back.
  TipSelect select([&] { return t.order.value(); }, t.store);
  ASSERT_EQ(select.value().size(), 4u);
  EXPECT_DOUBLE_EQ(select.value()[0].amount, 2);
}

TEST(SurchargeDiscount, AStaffCardSaleChargesTheSurchargeWithoutTheOpenTip) {
  PaymentBed t;
  t.setTips([](TipsSetting& tips) {
    tips.paymentAdjustmentType = 0;
    tips.ccSurchargeValue = 3;
  });
  const std::string id = t.openOrder(30);
  // The tip is set on the server's record, so the order must be loaded again before the notifier
  // knows of it.
  t.storedOrder(id)["tipsAmount"] = 5.0;
  runTask(t.notifier.loadOrder());
  EXPECT_DOUBLE_EQ(t.surcharge.value().surcharge, 0.90);  // shown on the whole charge
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  ASSERT_EQ(t.cards.pax.transactions().size(), 1u);
  // 30.00 with the 5.00 tip split off, plus 3 % of 25.00.
  EXPECT_EQ(t.cards.pax.transactions()[0].amountCents, 2575);
  EXPECT_EQ(t.cards.pax.transactions()[0].tipCents, 500);
  // The server is told the surcharge that was charged, 0.75, and not the 0.90 shown before the
  // sale.
  auto body = t.server().requestsTo("POST", "/v2/payment/credit-card")[0].json();
  EXPECT_DOUBLE_EQ(body["creditCardSurchargeCharge"].get<double>(), 0.75);
}

}  // namespace
}  // namespace kelth
