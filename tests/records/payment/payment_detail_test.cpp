/*
 * Pins the two labels a payment can show, the short type label and the longer payment name, along
 * with the JSON defaults and the masking of numbers in the text form. Most cases start from
 * tender, which sets the type, note and card number; small lambdas add what EBT, gift card and
 * coupon payments need. Both labels depend on exact type strings, and they differ for some types,
 * so a change to one must not be assumed to suit the other.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/math_utils.h"
#include "records/payment/payment_detail.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(
    PaymentDetail,
    R"({"paymentTime":"2024-03-05T14:30:00.000Z","paymentType":"credit","paymentTypeNote":"Visa",)"
    R"("note":"n","posReferenceNumber":"E100","cardNumber":"************4242","orderAmount":30.0,)"
    R"("eBTType":"food","paidAmount":30.0,"taxAmount":2.5,"tipsAmount":4.0,"gratuityAmount":0.0,)"
    R"("serviceChargeAmount":0.0,"isDeposit":false,"membershipBalanceSnapshot":0.0,"customerID":"cu1",)"
    R"("giftCardNumber":"6011000012345678","giftCardBalance":50.0,"usedCreditSnapshot":0.0,)"
    R"("remainingCreditSnapshot":0.0,"rate":0.1,"couponType":"percent"})")

PaymentDetail tender(const char* type, const char* note = "", const char* card = "") {
  PaymentDetail p;
  p.paymentType = type;
  p.paymentTypeNote = note;
  p.cardNumber = card;
  return p;
}

TEST(PaymentDetail, EmptyReadsDefaults) {
  auto p = fromJsonText<PaymentDetail>("{}");
  EXPECT_EQ(p.getPaymentName(), "");
  // With no type, the short label falls back to Payment while the payment name stays empty.
  EXPECT_EQ(p.getCapitalizedPaymentType(), "Payment");
  Json j = toJson(p);
  EXPECT_EQ(j.size(), 22u);
  for (const char* k : {"paymentTime", "eBTType", "customerID", "couponType"}) EXPECT_TRUE(j[k].is_null()) << k;
  EXPECT_EQ(fromJsonText<PaymentDetail>(R"({"paidAmount":12})").paidAmount, 12.0);
  // An amount sent as the integer 12 is held as a floating-point value and goes out as 12.0.
  EXPECT_EQ(toJson(fromJsonText<PaymentDetail>(R"({"paidAmount":12})"))["paidAmount"].dump(), "12.0");
  // A missing time is allowed and stays null, but one that is present and unreadable must throw,
  // whether it is a number or a text that is no date.
  EXPECT_THROW(fromJsonText<PaymentDetail>(R"({"paymentTime":5})"), RecordReadError);
  EXPECT_THROW(fromJsonText<PaymentDetail>(R"({"paymentTime":"soon"})"), RecordReadError);
}

// Types match in exact lower case: "Cash" and the unlisted "ebt" both fall back to Payment.
TEST(PaymentDetail, CapitalizedType) {
  struct Case {
    const char* type;
    const char* label;
  };
  for (auto c : {Case{"cash", "Cash"}, Case{"credit", "Credit Card"}, Case{"gift card", "Gift Card"},
                 Case{"coupon", "Coupon"}, Case{"house comp", "House Comp"},
                 Case{"membership", "Membership"}, Case{"citcon", "Citcon"}, Case{"voucher", "Voucher"},
                 Case{"certificate", "Certificate"}, Case{"house account", "House Account"},
                 Case{"Cash", "Payment"}, Case{"ebt", "Payment"}}) {
    // A note is passed in each time to show that it does not affect the label of these types.
    EXPECT_EQ(tender(c.type, "note").getCapitalizedPaymentType(), c.label) << c.type;
  }
  // This type takes its label from the note, even when the note is empty; there is no fallback to
  // Payment here.
  EXPECT_EQ(tender("third party account", "Acme").getCapitalizedPaymentType(), "Acme");
  EXPECT_EQ(tender("third party account").getCapitalizedPaymentType(), "");
}

TEST(PaymentDetail, PaymentNameByKind) {
  // The kind decides whether a credit payment is named as EBT. An empty kind counts as none, so
  // that case gets the usual credit card name.
  auto ebt = [](const char* note, const char* card, std::optional<std::string> kind) {
    auto p = tender("credit", note, card);
    p.eBTType = std::move(kind);
    return p;
  };
  // The number is added only when the note is filled, and the note's own text is not shown. Just
  // the last four digits appear, so 6011000012345678 gives 5678, while a number as short as 78
  // appears whole.
  auto gift = [](const char* note, const char* number) {
    auto p = tender("gift card");
    p.note = note;
    p.giftCardNumber = number;
    return p;
  };
  // For "percent" the rate is a fraction shown with one decimal, so 0.125 becomes 12.5%. Another
  // non-empty kind, even "Percent", is shown as money. A rate that is zero, negative or not a
  // number leaves the plain Coupon, as does a missing or empty kind.
  auto coupon = [](double rate, std::optional<std::string> kind) {
    auto p = tender("coupon");
    p.rate = rate;
    p.couponType = std::move(kind);
    return p;
  };
  struct Case {
    PaymentDetail p;
    std::string name;
  };
  // For credit, the notes "Online Order" and "QR Order" are dropped from the name, but a card
  // number is still shown after them. For vouchers, certificates and third party accounts a filled
  // note replaces the name, and an empty certificate note gives Gift-Certificate, not the short
  // label's Certificate. Cash ignores its note, and an unlisted type such as "ebt" is returned as
  // it stands.
  for (const auto& c : std::vector<Case>{
           {tender("credit", "Visa", "1234"), "Credit Card - Visa 1234"},
           {tender("credit", "Visa"), "Credit Card - Visa"},
           {tender("credit", "", "1234"), "Credit Card - 1234"},
           {tender("credit", "Online Order"), "Credit Card"},
           {tender("credit", "QR Order", "9999"), "Credit Card - 9999"},
           {tender("credit"), "Credit Card"},
           {ebt("EBT", "1234", "food"), "EBT 1234"},
           {ebt("", "", "cash"), ""},
           {ebt("Visa", "1234", ""), "Credit Card - Visa 1234"},
           {gift("", "6011000012345678"), "Gift Card"},
           {gift("x", "6011000012345678"), "Gift Card - 5678"},
           {gift("x", "78"), "Gift Card - 78"},
           {gift("x", ""), "Gift Card - "},
           {coupon(0.1, "percent"), "Coupon - 10.0%"},
           {coupon(0.125, "percent"), "Coupon - 12.5%"},
           {coupon(0.333, "percent"), "Coupon - 33.3%"},
           {coupon(5, "amount"), "Coupon - " + MathUtils::currencyFormat(5)},
           {coupon(0.1, "Percent"), "Coupon - " + MathUtils::currencyFormat(0.1)},
           {coupon(0, "percent"), "Coupon"},
           {coupon(-1, "amount"), "Coupon"},
           {coupon(std::nan(""), "percent"), "Coupon"},
           {coupon(0.1, std::nullopt), "Coupon"},
           {coupon(0.1, ""), "Coupon"},
           {tender("membership", "1001"), "Membership - 1001"},
           {tender("house account"), "House Account"},
           {tender("house account", "HA-1"), "House Account - HA-1"},
           {tender("house comp", "manager"), "House Comp - manager"},
           {tender("citcon"), "Citcon"},
           {tender("voucher", "V-100"), "V-100"},
           {tender("voucher"), "Voucher"},
           {tender("certificate"), "Gift-Certificate"},
           {tender("certificate", "C-9"), "C-9"},
           {tender("third party account"), "Third Party Account"},
           {tender("third party account", "Acme"), "Acme"},
           {tender("cash", "ignored"), "Cash"},
           {tender("ebt"), "ebt"},
       }) {
    EXPECT_EQ(c.p.getPaymentName(), c.name) << toText(c.p);
  }
}

TEST(PaymentDetail, TextFormHidesCardNumbers) {
  auto p = tender("credit", "Visa", "4111111111111111");
  p.giftCardNumber = "6011000012345678";
  std::string text = toText(p);
  EXPECT_NE(text.find("cardNumber: ***1111"), std::string::npos) << text;
  EXPECT_NE(text.find("giftCardNumber: ***5678"), std::string::npos) << text;
  // Searching for the leading digits also catches a number that is only partly hidden.
  EXPECT_EQ(text.find("411111"), std::string::npos);
  EXPECT_EQ(text.find("601100"), std::string::npos);
}

// For these three types the note holds an account or voucher number, so the text form cuts it to
// its last four characters. The JSON must keep it whole, or the number would be lost when the
// record is saved or sent.
TEST(PaymentDetail, TextFormHidesAccountAndVoucherNumbersButTheWireKeepsThem) {
  for (const char* kind : {"membership", "house account", "voucher"}) {
    const auto p = tender(kind, "HA-20240911");
    const std::string text = toText(p);
    EXPECT_NE(text.find("paymentTypeNote: ***0911"), std::string::npos) << text;
    EXPECT_EQ(text.find("HA-2024"), std::string::npos) << text;
    EXPECT_EQ(toJson(p)["paymentTypeNote"], "HA-20240911");
  }
}

TEST(PaymentDetail, CouponOfAnAmountPastTheCentsRangeNamesItWithinItsText) {
  // Found by fuzzing: the money text of 1e307 was read past its end.
  const auto p = fromJsonText<PaymentDetail>(R"({"paymentType":"coupon","couponType":"amount","rate":1e307})");
  const std::string name = p.getPaymentName();
  // Checks the shape and not the digits, since the double nearest to 1e307 need not print as a 1
  // followed by zeros. The 102 groups hold 306 digits, with one to three more in front, and the
  // match must cover the whole name, so stray characters after the cents fail.
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(Coupon - \$\d{1,3}(,\d{3}){102}\.00)"))) << name;
}

}  // namespace
}  // namespace kelth
