/*
 * Checks the small records that adjust an order's amounts, along with the order type. Each has a
 * JSON contract; the tests after them cover the tax label, equality and hashing, and the defaults
 * and number forms used when reading and writing.
 */
#include <gtest/gtest.h>

#include "records/order/order_discount.h"
#include "records/order/order_promotion_detail.h"
#include "records/order/order_surcharge.h"
#include "records/order/order_tax.h"
#include "records/order/order_type.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(OrderTax, R"({"taxID":3,"name":"VAT","taxRate":8.25,"amount":1.5,"inclusiveTax":true})")
KELTH_RECORD_CONTRACT(
    OrderDiscount,
    R"({"id":"d1","discountID":7,"discountCategory":"order","maxDiscount":10.0,"amount":2.5,)"
    R"("discountBy":"Ann","name":"Happy hour","rate":0.1,"discountType":"percent","rateModifier":1.0})")
KELTH_RECORD_CONTRACT(
    OrderSurcharge,
    R"({"surchargeID":"s1","surchargeBy":"Ann","name":"Card fee","rate":0.03,"amount":0.9,)"
    R"("surchargeType":"percent","creditCardSurchargeIdentifier":"cc"})")
KELTH_RECORD_CONTRACT(
    OrderPromotionDetail,
    R"({"name":"BOGO","promotionType":"buyget","promotionID":"p1","promotionCode":"FREE",)"
    R"("amount":4.0,"rate":0.5,"maxValue":8.0,"buyQuantity":1,"getQuantity":1})")
KELTH_RECORD_CONTRACT(OrderType, R"({"id":2,"name":"Delivery","color":"#FF0000"})")

TEST(OrderTax, NameFallsBackToTaxAndMarksInclusive) {
  struct Case {
    std::optional<std::string> name;
    bool inclusive;
    const char* expected;
  };
  // Only a missing name falls back to "Tax". An empty name is kept, so an inclusive tax without a
  // name text shows just the "*".
  for (const auto& c : {Case{"VAT", true, "VAT*"}, Case{std::nullopt, true, "Tax*"},
                        Case{std::nullopt, false, "Tax"}, Case{"", false, ""},
                        Case{"", true, "*"}, Case{"VAT", false, "VAT"}}) {
    OrderTax tax;
    tax.name = c.name;
    tax.inclusiveTax = c.inclusive;
    EXPECT_EQ(tax.getName(), c.expected) << c.name.value_or("<none>") << " " << c.inclusive;
  }
}

TEST(OrderTax, EqualityCoversEveryField) {
  const char* text = R"({"taxID":3,"name":"VAT","taxRate":8.25,"amount":1.5,"inclusiveTax":false})";
  auto a = fromJsonText<OrderTax>(text);
  auto b = fromJsonText<OrderTax>(text);
  EXPECT_EQ(a, b);
  // Equal records must also hash alike, or hashed containers would treat them as different.
  EXPECT_EQ(recordHash(a), recordHash(b));
  // This flag is now the only difference between the two, and it is enough to break equality.
  b.inclusiveTax = true;
  EXPECT_FALSE(a == b);
}

TEST(OrderDiscount, MissingNameAndAmountAreWrittenAsTheirDefaults) {
  // Just id and rate are given. Name and amount come back as an empty string and 0.0, and are
  // written that way, while the other absent fields stay none and are written as null.
  auto d = fromJsonText<OrderDiscount>(R"({"id":"d1","rate":0.1})");
  EXPECT_EQ(d.name, "");
  EXPECT_EQ(d.amount, 0.0);
  EXPECT_EQ(toJsonText(d),
            R"({"id":"d1","discountID":null,"discountCategory":null,"maxDiscount":null,"amount":0.0,)"
            R"("discountBy":null,"name":"","rate":0.1,"discountType":null,"rateModifier":null})");
}

TEST(OrderSurcharge, IntegerAmountReadsAsReal) {
  auto s = fromJsonText<OrderSurcharge>(R"({"amount":3})");
  EXPECT_EQ(s.amount, 3.0);
  // Once read, the amount is a real number, so the integer 3 is written back as 3.0.
  EXPECT_EQ(toJson(s)["amount"].dump(), "3.0");
}

}  // namespace
}  // namespace kelth
