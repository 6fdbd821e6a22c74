/*
 * Pins what a card order works out from its own lists. The payment text, the cash check and the
 * remaining tips come from paymentList, and the joined card numbers come from detailsList. The
 * tests fill these lists by hand and call the getters, while the JSON tests cover defaults and
 * number masking.
 */
#include <gtest/gtest.h>

#include "records/payment/card_order.h"
#include "records/payment/certificate.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Used for the line's own contract, inside the order's detailsList and in the masking test. That
// last test searches for 60110000, so the card number here must keep those leading digits for the
// check to mean anything.
#define KELTH_FULL_CARD_LINE                                                                    \
  R"({"id":"d1","cardNumber":"6011000012345678","displayedCardNumber":"**** 5678","quantity":2,)" \
  R"("subtotalAmount":20.0,"totalAmount":20.0,"cardBalance":5.0,"accountBalance":0.0,"isNewCard":true})"

KELTH_RECORD_CONTRACT(CardOrderDetail, KELTH_FULL_CARD_LINE)
KELTH_RECORD_CONTRACT(
    CardOrder,
    R"({"id":"co1","customerID":"cu1","cardOrderType":"gift card","createdBy":"Ann","terminal":"Front",)"
    R"("voidBy":null,"voidReason":null,"customerName":"Ann Lee","customerPhone":"5551234",)"
    R"("subtotalAmount":20.0,"tipsAmount":0.0,"totalAmount":20.0,"paidAmount":20.0,"changeAmount":0.0,)"
    R"("balanceAmount":0.0,"orderStatus":"paid","created":"2024-03-05T14:30:00.000Z",)"
    R"("paymentList":[{"paymentTime":null,"paymentType":"cash","paymentTypeNote":"","note":"",)"
    R"("posReferenceNumber":"","cardNumber":"","orderAmount":20.0,"eBTType":null,"paidAmount":20.0,)"
    R"("taxAmount":0.0,"tipsAmount":0.0,"gratuityAmount":0.0,"serviceChargeAmount":0.0,"isDeposit":false,)"
    R"("membershipBalanceSnapshot":0.0,"customerID":null,"giftCardNumber":"","giftCardBalance":0.0,)"
    R"("usedCreditSnapshot":0.0,"remainingCreditSnapshot":0.0,"rate":0.0,"couponType":null}],)"
    R"("detailsList":[)" KELTH_FULL_CARD_LINE "]}")
KELTH_RECORD_CONTRACT(Certificate, R"({"id":3,"companyID":"c1","name":"Gift $25","price":25.0})")

PaymentDetail paid(const char* type, double tips = 0) {
  PaymentDetail p;
  p.paymentType = type;
  p.tipsAmount = tips;
  return p;
}

TEST(CardOrder, EmptyOrderIsOpen) {
  auto o = fromJsonText<std::shared_ptr<CardOrder>>("{}");
  EXPECT_EQ(o->orderStatus, "open");
  // The default has to hold for an order built in code as well as for one read from empty JSON.
  EXPECT_EQ(CardOrder{}.orderStatus, "open");
  EXPECT_EQ(o->getPaymentString(), "");
  EXPECT_EQ(o->getCardNumbers(), "");
  EXPECT_EQ(o->getTipsRemaining(), 0.0);
  EXPECT_FALSE(o->doesPaymentOfTypeExist());
  EXPECT_FALSE(o->created);
  // Keys are written even for values that were never given, so an empty order still has its full
  // set of 19.
  EXPECT_EQ(toJson(o).size(), 19u);
}

TEST(CardOrder, PaymentText) {
  // An open order has no payment text, even with a tender on it. Otherwise one tender gives its
  // own label, two different ones give Multi-Payment and none gives Free. The cash check ignores
  // both the status and the letter case, so "Cash" on a void order still counts.
  struct Case {
    const char* status;
    std::vector<PaymentDetail> tenders;
    const char* text;
    bool cash;
  };
  for (const auto& c : std::vector<Case>{
           {"open", {paid("cash")}, "", true},
           {"paid", {paid("gift card")}, "Gift Card", false},
           {"paid", {paid("credit")}, "Credit Card", false},
           {"paid", {paid("cash"), paid("credit")}, "Multi-Payment", true},
           {"paid", {}, "Free", false},
           {"void", {paid("Cash")}, "Cash", false}}) {
    CardOrder o;
    o.orderStatus = c.status;
    o.paymentList = c.tenders;
    EXPECT_EQ(o.getPaymentString(), c.text) << c.status << " " << c.tenders.size();
    EXPECT_EQ(o.doesPaymentOfTypeExist(), c.cash) << c.text;
  }
}

TEST(CardOrder, TipsRemainingAndCardNumbers) {
  CardOrder o;
  o.tipsAmount = 5;
  EXPECT_EQ(o.getTipsRemaining(), 5.0);
  // Tips already on the tenders are taken off the order's tips: 5 - 2 - 1.5 leaves 1.5.
  o.paymentList = {paid("credit", 2), paid("credit", 1.5)};
  EXPECT_EQ(o.getTipsRemaining(), 1.5);
  // Whole cents: exactly 0.10 is left, not 0.0999...
  o.tipsAmount = 0.3;
  o.paymentList = {paid("credit", 0.1), paid("credit", 0.1)};
  EXPECT_EQ(o.getTipsRemaining(), 0.1);
  o.tipsAmount = 5;
  o.paymentList = {paid("credit", 2), paid("credit", 4)};
  // Tenders may carry more tips than the order has: 5 - 2 - 4 gives -1, which is not raised to
  // zero.
  EXPECT_EQ(o.getTipsRemaining(), -1.0);

  auto line = [](const char* number) {
    auto d = std::make_shared<CardOrderDetail>();
    d->cardNumber = number;
    return d;
  };
  o.detailsList = {line("A1")};
  EXPECT_EQ(o.getCardNumbers(), "A1");
  o.detailsList.push_back(line("B2"));  // lines are appended in place
  // The list grew after the first call, so the getter must read it afresh and not keep an earlier
  // result.
  EXPECT_EQ(o.getCardNumbers(), "A1, B2");
}

TEST(CardOrderDetail, QuantityDefaultsToOneAndNumbersAreMasked) {
  EXPECT_EQ(fromJsonText<std::shared_ptr<CardOrderDetail>>("{}")->quantity, 1);
  // A quantity written with a decimal point must still read as a whole number.
  EXPECT_EQ(fromJsonText<std::shared_ptr<CardOrderDetail>>(R"({"quantity":3.0})")->quantity, 3);
  auto d = fromJsonText<std::shared_ptr<CardOrderDetail>>(KELTH_FULL_CARD_LINE);
  // Looks for the first eight digits and not the full number, so a mask that hid only the tail
  // would fail too.
  EXPECT_EQ(toText(*d).find("60110000"), std::string::npos) << toText(*d);
}

TEST(Certificate, EqualByValue) {
  const char* j = R"({"id":3,"name":"Gift","price":25})";
  EXPECT_EQ(fromJsonText<Certificate>(j), fromJsonText<Certificate>(j));
}

}  // namespace
}  // namespace kelth
