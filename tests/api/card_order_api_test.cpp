/*
 * Runs the card-order operations against the bed's server and checks both sides: the exact request
 * that went out and the order that came back. The server keeps the card order between calls, so
 * within a test the steps build on one another and cannot be reordered freely. Most steps run an
 * operation and then pass the expected request to expectSent, which looks at the latest request
 * only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payment_api_fixture.h"
#include "api/card_order_api.h"
#include "api/credit_card_api.h"

namespace kelth {
namespace {

using testing::jsonKeys;
using testing::PaymentBed;
using testing::runTask;

// The request a step should have produced. The query is compared in its encoded form, and an empty
// string means that part must be empty.
struct Sent {
  std::string method;
  std::string path;
  std::string query;
  std::string body;  // exact JSON text; "" for none
};

// Call it straight after the operation, since any later request, even a log line, would become the
// one compared. It also checks that the terminal id goes with every request it is given.
void expectSent(const PaymentBed& p, const Sent& s) {
  const auto& r = p.last();
  EXPECT_EQ(r.method, s.method);
  EXPECT_EQ(r.path, s.path);
  EXPECT_EQ(r.query, s.query);
  EXPECT_EQ(r.body, s.body);
  EXPECT_EQ(r.header("pos_id"), "till-7");
}

// Follows one gift-card order from creation through lines, tips, payments, unlocking and locking
// again to its void. The order variable is overwritten by each reply, so the ids needed later are
// copied out.
TEST(CardOrderApi, SellingEditingAndPayingAGiftCardOrder) {
  PaymentBed p;
  const auto api = p.api().cardOrder();

  auto order = runTask(api.createOrder("ann", "gift card"));
  ASSERT_TRUE(order);
  expectSent(p, {"POST", "/api/cardorder", "",
                 R"({"staff":"ann","cardOrderType":"gift card","customerId":null,"customerName":null,"customerPhone":null})"});
  // Kept for the transaction lookup and for locking the order again after its release.
  const std::string id = *order->id;

  order = runTask(api.createGiftCardDetail("6000 1111", 25));
  // In a query the space in the card number becomes %20, and the whole amount 25 is written as
  // 25.0.
  expectSent(p, {"POST", "/v2/cardorder/detail/gift-card", "card_number=6000%201111&reload_amount=25.0", ""});
  order = runTask(api.createGiftCardDetail("6000 2222", 10));
  ASSERT_EQ(order->detailsList.size(), 2u);
  const std::string first = order->detailsList[0]->id;
  const std::string second = order->detailsList[1]->id;

  // The override replaces the 25 loaded at first, so the line's subtotal becomes 30.
  order = runTask(api.setCardDetailPriceOverride(first, 30));
  expectSent(p, {"POST", "/api/cardorder/detail/reload_amount", "detail_id=" + first + "&amount=30.0", ""});
  EXPECT_EQ(order->detailsList[0]->subtotalAmount, 30.0);

  // Quantity 0 removes the line.
  order = runTask(api.setCardDetailQuantity(second, 0));
  expectSent(p, {"POST", "/api/cardorder/detail/quantity", "detail_id=" + second + "&quantity=0", ""});
  ASSERT_EQ(order->detailsList.size(), 1u);
  EXPECT_EQ(order->detailsList[0]->id, first);

  // The one remaining line is not extraneous, so the order comes back unchanged in size.
  order = runTask(api.removeExtraneousGiftCardDetails());
  expectSent(p, {"DELETE", "/api/cardorder/detail/extraneous", "", ""});
  EXPECT_EQ(order->detailsList.size(), 1u);

  // Setting tips answers only success or failure, so the order is fetched again to see the total:
  // 30 for the line plus 2 in tips gives 32.
  EXPECT_TRUE(runTask(api.setCardOrderTips(2)));
  expectSent(p, {"POST", "/api/cardorder/tips", "tips=2.0", ""});
  order = runTask(api.getOrder());
  expectSent(p, {"GET", "/api/cardorder", "", ""});
  EXPECT_EQ(order->totalAmount, 32.0);

  order = runTask(api.payCardOrderCash(12));
  expectSent(p, {"POST", "/api/cardorder/payment/cash", "paid_amount=12.0", ""});
  order = runTask(api.payCardOrderGiftCard("7000 3333", 5));
  // Here the card number travels in a JSON body, so its space stays as typed.
  expectSent(p, {"POST", "/v2/cardorder/payment/gift-card", "", R"({"giftCardNumber":"7000 3333","paidAmount":5.0})"});
  order = runTask(api.payCardOrderMembership(7, "c9", 1.5));
  expectSent(p, {"POST", "/v2/cardorder/payment/membership", "", R"({"staffId":7,"customerId":"c9","paidAmount":1.5})"});
  order = runTask(api.payCardOrderHouseComp("Birthday", 1));
  expectSent(p, {"POST", "/api/cardorder/payment/house-comp", "paid_amount=1.0&comp_reason=Birthday", ""});
  order = runTask(api.payCardOrder3rdParty("Uber Eats", 1));
  expectSent(p, {"POST", "/api/cardorder/payment/third-party-account", "account_name=Uber%20Eats&paid_amount=1.0", ""});
  order = runTask(api.payCardOrderCitcon(1));
  expectSent(p, {"POST", "/api/cardorder/payment/citcon", "paid_amount=1.0", ""});
  // The flag selects the coupon type: true sends percent with 0.1, false sends amount with 0.5.
  order = runTask(api.payCardOrderCoupon({true, 0.1}));
  expectSent(p, {"POST", "/api/cardorder/payment/coupon", "coupon_type=percent&value=0.1", ""});
  order = runTask(api.payCardOrderCoupon({false, 0.5}));
  expectSent(p, {"POST", "/api/cardorder/payment/coupon", "coupon_type=amount&value=0.5", ""});
  ASSERT_TRUE(order);
  // Cash, gift card, membership, house comp, third party, Citcon and two coupons make eight; each
  // was added as its own payment.
  EXPECT_EQ(order->paymentList.size(), 8u);

  PaymentResponse sale;
  sale.ecrRefNum = "P7";
  sale.transactionNumber = "17";
  sale.totalAmount = 4;
  sale.cardNum = "4242";
  order = runTask(api.payCardOrderCreditCard(sale));
  ASSERT_TRUE(order);
  EXPECT_EQ(p.last().path, "/api/cardorder/payment/credit-card");
  // No staff id was passed, and it goes out as 0.
  EXPECT_EQ(p.last().query, "staffId=0");
  const Json body = p.last().json();
  // The body must hold the sale's own fields first and then these four, in this order, as the key
  // lists are compared in sequence.
  auto keys = jsonKeys(toJson(sale));
  keys.insert(keys.end(), {"POSReferenceNumber", "RefNum", "creditTerminalType", "status"});
  EXPECT_EQ(jsonKeys(body), keys);
  // The added references are copies of values in the sale: P7 from ecrRefNum and 17 from
  // transactionNumber.
  EXPECT_EQ(body["POSReferenceNumber"], "P7");
  EXPECT_EQ(body["RefNum"], "17");
  EXPECT_EQ(body["creditTerminalType"], "pax");
  EXPECT_EQ(body["status"], "Approved");
  // The card sale is now a transaction of the card order.
  EXPECT_EQ(runTask(p.api().creditCard().getCardOrderCreditCardTransactions(id)).size(), 1u);

  EXPECT_TRUE(runTask(api.unlockOrder()));
  expectSent(p, {"POST", "/api/cardorder/unlock", "", ""});
  // Released: the server refuses, the interceptor shows it, the caller gets none.
  EXPECT_FALSE(runTask(api.getOrder()));
  EXPECT_EQ(p.bed.reporter->alerts, std::vector<std::string>{"No card order is locked on this terminal"});
  // The remote error line travels on its own; let it land before reading the last request.
  ASSERT_TRUE(testing::waitUntil([&] { return !p.bed.server.requestsTo("POST", "/api/log/error").empty(); }));

  // A later cash tip and the void, each on the locked card order.
  order = runTask(api.lockOrder(id));
  // Locking is a GET with the id in the path; the steps after it name no order and act on the
  // locked one.
  EXPECT_EQ(p.last().method, "GET");
  EXPECT_EQ(p.last().path, "/api/cardorder/lock/" + id);
  EXPECT_TRUE(runTask(api.setCardOrderCashTips(3)));
  expectSent(p, {"POST", "/api/cardorder/adjust/cash-tips", "tips=3.0", ""});
  EXPECT_TRUE(runTask(api.voidCardOrder("ann", "Wrong card")));
  expectSent(p, {"POST", "/api/cardorder/void", "void_by=ann&void_reason=Wrong%20card", ""});
  // The order can still be fetched after the void, so voiding does not release the lock.
  EXPECT_EQ(runTask(api.getOrder())->voidBy, "ann");
  // The refused fetch after unlocking is the only report; none of the other steps raised one.
  EXPECT_EQ(p.bed.reporter->reports(), 1u);
}

// Customer values given at creation go out as strings, where the gift-card order above sent null.
// The three kinds of line then collect on the same order.
TEST(CardOrderApi, AccountLinesAndCustomerValues) {
  PaymentBed p;
  const auto api = p.api().cardOrder();
  ASSERT_TRUE(runTask(api.createOrder("ann", "house account", "c9", "Ann Lee", "555-0100")));
  EXPECT_EQ(p.last().body,
            R"({"staff":"ann","cardOrderType":"house account","customerId":"c9","customerName":"Ann Lee","customerPhone":"555-0100"})");
  ASSERT_TRUE(runTask(api.createHouseAccountDetail(10, 50, 500)));
  expectSent(p, {"POST", "/api/cardorder/detail/house-account", "balance=10.0&reload_amount=50.0&credit_limit=500.0", ""});
  ASSERT_TRUE(runTask(api.createMembershipDetail(0, 20)));
  expectSent(p, {"POST", "/api/cardorder/detail/membership", "balance=0.0&reload_amount=20.0", ""});
  const auto order = runTask(api.createCertificateDetail(12));
  expectSent(p, {"POST", "/api/cardorder/detail/certificate", "certificate_id=12", ""});
  ASSERT_TRUE(order);
  EXPECT_EQ(order->customerID, "c9");
  EXPECT_EQ(order->detailsList.size(), 3u);
  // The third line is the certificate, added last.
  ASSERT_TRUE(runTask(api.setCardDetailQuantity(order->detailsList[2]->id, 3)));
  EXPECT_EQ(p.last().queryValue("quantity"), "3");
}

// The range includes its start and excludes its end: a, at midnight, is returned, while d, at the
// next midnight, is not. Order c lies inside the day but has another type.
TEST(CardOrderApi, GiftCardOrdersSpanExactlyOneDayFromTheStart) {
  PaymentBed p;
  // The server's table is replaced directly, so the times can sit exactly on the limits.
  auto& orders = p.bed.server.store().table("cardOrders");
  orders = Json::parse(
      R"([{"id":"a","cardOrderType":"gift card","created":"2024-03-14T00:00:00.000"},)"
      R"({"id":"b","cardOrderType":"gift card","created":"2024-03-14T23:59:59.000"},)"
      R"({"id":"c","cardOrderType":"membership","created":"2024-03-14T12:00:00.000"},)"
      R"({"id":"d","cardOrderType":"gift card","created":"2024-03-15T00:00:00.000"}])");
  const auto got = runTask(p.api().cardOrder().getGiftCardOrders(DateTime::fromFields(2024, 3, 14)));
  EXPECT_EQ(p.last().method, "GET");
  EXPECT_EQ(p.last().path, "/api/cardorder/gift-card/orders");
  EXPECT_EQ(p.last().queryValue("start"), "2024-03-14T00:00:00.000");
  EXPECT_EQ(p.last().queryValue("end"), "2024-03-15T00:00:00.000");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->id, "a");
  EXPECT_EQ(got[1]->id, "b");

  // A UTC start goes out in local time, still 24 hours apart.
  const DateTime utc = DateTime::fromFields(2024, 3, 14, 8, 30, 0, 0, 0, true);
  runTask(p.api().cardOrder().getGiftCardOrders(utc));
  // The expected text is computed from the same instant, so the check holds in whatever time zone
  // the test runs.
  EXPECT_EQ(p.last().queryValue("start"), utc.toLocal().toIso());
  EXPECT_EQ(p.last().queryValue("end"), utc.toLocal().addSeconds(86400).toIso());
}

// The missing settings must be noticed before anything is sent, so the test checks both the
// exception and that no request reached the server.
TEST(CardOrderApi, CardSaleWithoutStoredSettingsSendsNothing) {
  PaymentBed p;
  p.dropTerminalSettings();
  EXPECT_THROW(runTask(p.api().cardOrder().payCardOrderCreditCard(PaymentResponse{})), MissingTerminalSettings);
  EXPECT_TRUE(p.bed.server.drivenRequests().empty());
}

}  // namespace
}  // namespace kelth
