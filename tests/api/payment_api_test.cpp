/*
 * Checks the payment, card and transaction clients from both ends: the request that reaches the
 * test server, and the value or exception the caller gets for its reply. A test builds a
 * PaymentBed, fills the server's tables where it needs them, runs a client task to its end with
 * runTask and then reads the recorded request. Calls on one bed share those tables, so the order
 * of steps within a test matters: a void or a batch close changes what later calls find. The last
 * test puts twelve operations side by side under the same five reply statuses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payment_api_fixture.h"
#include "api/card_order_api.h"
#include "api/cc_transaction_api.h"
#include "api/credit_card_api.h"
#include "api/order_payment_api.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::jsonKeys;
using testing::PaymentBed;
using testing::runTask;

// One call and the request it must produce. The strings are compared with what the server
// recorded, so path and query are written in their percent-encoded form, with "" for a request
// without a query.
struct RouteCase {
  const char* name;
  std::function<void(ApiService&)> call;
  const char* method;
  const char* path;
  const char* query;
  const char* body;  // exact JSON text; nullptr for none
};

// Runs the cases in order on one shared bed, so a later case sees the server state left by the
// earlier ones. The ASSERT checks return from this helper alone: the first one to fail skips the
// remaining cases and the report check, but the calling test goes on.
void expectRoutes(PaymentBed& p, const std::vector<RouteCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the count of one below would include the requests of the cases before.
    p.bed.server.clearRequests();
    ApiService api = p.api();
    ASSERT_NO_THROW(c.call(api));
    ASSERT_EQ(p.bed.server.drivenRequests().size(), 1u);
    // last() returns its record by value; binding it to a const reference keeps that copy alive to
    // the end of the loop body.
    const auto& r = p.last();
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.query, c.query);
    // The body is compared as text and not as parsed JSON, so key order and number format are part
    // of the check: an amount given as 10 must arrive as 10.0.
    if (c.body)
      EXPECT_EQ(r.body, c.body);
    else
      EXPECT_TRUE(r.body.empty()) << r.body;
    EXPECT_EQ(r.header("pos_id"), "till-7");
  }
  // The message looks at the first alert only after testing for an empty list, since the stream is
  // also built from a bed that may have counted reports without alerts.
  EXPECT_EQ(p.bed.reporter->reports(), 0u) << (p.bed.reporter->alerts.empty() ? "" : p.bed.reporter->alerts[0]);
}

TEST(OrderPaymentApi, EveryTenderRouteAnswersTheUpdatedOrder) {
  PaymentBed p;
  // Generic, so it accepts whatever task type a tender returns. The ASSERT leaves just this
  // lambda, which is enough to keep the line after it from reading through a null order.
  const auto expectOrder = [](auto task) {
    auto got = runTask(std::move(task));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "o1");
  };
  // The rows run on one locked order, and "remove voucher" follows the "voucher" row that put the
  // same code on it. The code "V 1+2" holds a space and a plus on purpose: they must go out as %20
  // and %2B, because a bare plus in a query is commonly read back as a space. Calls without a body
  // put their value in the query instead, where whole amounts keep a decimal, as in tips=2.0.
  expectRoutes(
      p, {
             {"cash", [&](ApiService& a) { expectOrder(a.orderPayment().cash(12.5)); }, "POST", "/v2/payment/cash",
              "paid_amount=12.5", nullptr},
             {"gift card",
              [&](ApiService& a) { expectOrder(a.orderPayment().giftCard("6000 1234", true, 10)); }, "POST",
              "/v2/payment/gift-card", "",
              R"({"giftCardNumber":"6000 1234","paidAmount":10.0,"addPaidAmountIfGiftCardIsDuplicate":true})"},
             {"house account", [&](ApiService& a) { expectOrder(a.orderPayment().houseAccount("c9", 7, 10)); },
              "POST", "/v2/payment/house-account", "", R"({"customerId":"c9","paidAmount":10.0,"staffId":7})"},
             {"membership", [&](ApiService& a) { expectOrder(a.orderPayment().membership("c9", 7, 2.25)); }, "POST",
              "/v2/payment/membership", "", R"({"customerId":"c9","paidAmount":2.25,"staffId":7})"},
             {"house comp", [&](ApiService& a) { expectOrder(a.orderPayment().houseComp("Late food", 5)); }, "POST",
              "/v2/payment/house-comp", "", R"({"reason":"Late food","paidAmount":5.0})"},
             {"account", [&](ApiService& a) { expectOrder(a.orderPayment().account("DoorDash", 8)); }, "POST",
              "/v2/payment/third-party-account", "", R"({"accountName":"DoorDash","paidAmount":8.0})"},
             {"coupon", [&](ApiService& a) { expectOrder(a.orderPayment().coupon("Percent", 0.15)); }, "POST",
              "/v2/payment/coupon", "", R"({"couponType":"Percent","value":0.15})"},
             {"voucher", [&](ApiService& a) { expectOrder(a.orderPayment().voucher("V 1+2")); }, "POST",
              "/v2/payment/voucher", "voucher=V%201%2B2", nullptr},
             {"remove voucher", [&](ApiService& a) { expectOrder(a.orderPayment().removeVoucher("V 1+2")); },
              "DELETE", "/v2/payment/voucher", "voucher=V%201%2B2", nullptr},
             {"certificate", [&](ApiService& a) { expectOrder(a.orderPayment().certificate({3, 4}, "ann")); }, "POST",
              "/v2/payment/certificate", "", R"({"certificates":[3,4],"staff":"ann"})"},
             {"citcon", [&](ApiService& a) { expectOrder(a.orderPayment().citcon(10)); }, "POST",
              "/v2/payment/citcon", "paid_amount=10.0", nullptr},
             {"cash tip", [&](ApiService& a) { expectOrder(a.orderPayment().cashTip(2)); }, "POST",
              "/v2/payment/adjust/cash-tips", "tips=2.0", nullptr},
             {"display card payment",
              [&](ApiService& a) {
                // The caller's JSON is passed on as it is, so the expected body is the same text
                // with no reference keys added, unlike creditCard, which builds its body from a
                // transaction.
                expectOrder(a.orderPayment().payCreditCard(Json::parse(
                             R"({"totalAmount":5.0,"POSReferenceNumber":"P9","refNum":"9","signature":"s"})")));
              },
              "POST", "/v2/payment/credit-card", "",
              R"({"totalAmount":5.0,"POSReferenceNumber":"P9","refNum":"9","signature":"s"})"},
         });
  // The stand-in took every tender on the locked order.
  const auto order = runTask(p.api().orderPayment().cash(0.5));
  // A lower bound and not an exact count: of the thirteen calls in the table one removes a voucher
  // and one adjusts tips, and those need not add a payment.
  EXPECT_GE(order->paymentList.size(), 10u);
}

// A refusal whose body is an object that reads as an order is still a refusal.
TEST(OrderPaymentApi, ARefusalIsAnErrorWhateverItsBodyHolds) {
  // Pairs a path with the call that reaches it, so the scripted reply below can be placed on
  // exactly the route the call will use. The functions return a task that has not been waited for
  // yet; the loop runs it.
  const std::vector<std::pair<std::string, std::function<QCoro::Task<std::shared_ptr<Order>>(ApiService&)>>> tenders = {
      {"/v2/payment/voucher", [](ApiService& a) { return a.orderPayment().voucher("V1"); }},
      {"/v2/payment/gift-card", [](ApiService& a) { return a.orderPayment().giftCard("6000", false, 5); }},
      {"/v2/payment/credit-card", [](ApiService& a) { return a.orderPayment().creditCard(CreditCardTransaction{}); }},
  };
  // Three refusal statuses by three tenders make nine combinations.
  for (const int status : {400, 409, 422}) {
    for (const auto& [path, send] : tenders) {
      SCOPED_TRACE(path + " at " + std::to_string(status));
      // A new bed for each combination, so that the report count of exactly one belongs to this
      // call.
      PaymentBed p;
      // The body carries an "id", so a client that read it without looking at the status would
      // hand back an order that seems valid.
      p.bed.server.replyOnce("POST", path,
                             StandinReply::json(Json::parse(R"({"id":"o1","message":"Voucher expired"})"), status));
      // Kept in a named variable so that the service is still alive while the task made from it
      // runs.
      ApiService api = p.api();
      // A try block in place of EXPECT_THROW, so the status can be read from the exception and, if
      // no exception comes, the failure can name the order that was returned. An exception of
      // another type leaves the test and fails it.
      try {
        const auto order = runTask(send(api));
        ADD_FAILURE() << "answered an order " << (order ? order->id : "none");
      } catch (const RequestError& e) {
        EXPECT_EQ(e.statusCode(), status);
      }
      // The refusal is both thrown to the caller and reported, and reported once.
      EXPECT_EQ(p.bed.reporter->reports(), 1u);
    }
  }
}

// Follows two numbers from the transaction into the body: ecrRefNum goes out as POSReferenceNumber
// and transactionNumber as RefNum, next to the transaction's own fields.
TEST(OrderPaymentApi, CardBodyIsTheTransactionWithBothReferenceKeysAdded) {
  PaymentBed p;
  CreditCardTransaction t;
  t.invoiceId = "o1";
  t.saleAmount = 20;
  t.totalAmount = 23;
  t.tipAmount = 3;
  t.ecrRefNum = "P100";
  // Differs from transactionNumber on purpose. With equal values the test could not tell which of
  // the two fields RefNum was filled from.
  t.refNum = "R-record";
  t.transactionNumber = "77";
  t.cardNum = "4242";
  t.status = "Approved";
  t.transactionTime = DateTime::fromFields(2024, 3, 14, 12, 30);
  const auto order = runTask(p.api().orderPayment().creditCard(t));
  ASSERT_TRUE(order);
  // The bed's order starts with an empty payment list, so this one entry is the card payment just
  // sent.
  ASSERT_EQ(order->paymentList.size(), 1u);
  EXPECT_EQ(order->paymentList[0].posReferenceNumber, "P100");

  const Json body = p.last().json();
  // The expected keys are taken from the serializer, so a field added to the transaction needs no
  // change here. The lists are compared in order, which means the two reference keys must come
  // last, POSReferenceNumber first.
  auto expected = jsonKeys(toJson(t));
  expected.push_back("POSReferenceNumber");
  expected.push_back("RefNum");
  EXPECT_EQ(jsonKeys(body), expected);
  EXPECT_EQ(body["POSReferenceNumber"], "P100");
  // RefNum and refNum differ only in case and are separate keys: the first holds "77" from
  // transactionNumber, the second keeps the record's own "R-record".
  EXPECT_EQ(body["RefNum"], "77");
  EXPECT_EQ(body["refNum"], "R-record");
  EXPECT_EQ(p.last().path, "/v2/payment/credit-card");

  // Absent numbers still send both keys.
  p.bed.server.replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::parse(R"({"id":"o1"})")));
  runTask(p.api().orderPayment().creditCard(CreditCardTransaction{}));
  // at() throws when the key is missing, so this line passes when the key is there with a null
  // value and fails when it was left out.
  EXPECT_TRUE(p.last().json().at("POSReferenceNumber").is_null());
  EXPECT_TRUE(p.last().json().at("RefNum").is_null());
}

// The terminal's answer to a refund, shared by the refund checks below. It leaves refNum unset, so
// the "88" expected under that key in the request must come from transactionNumber. Its status
// "Return" also differs from the "Refund" read back, which shows the result is not an echo of what
// was sent.
PaymentResponse refundAnswer() {
  PaymentResponse r;
  r.ecrRefNum = "P200";
  r.transactionNumber = "88";
  r.totalAmount = 20;
  r.saleAmount = 20;
  r.tipAmount = 0;
  r.cardNum = "4242";
  r.cardType = "VISA";
  r.setTransactionStatus("Return");
  return r;
}

// Walks through the card client's reads, a void and a refund on one set of rows. The steps depend
// on each other: P2 must be approved for the first void to succeed, and voided for the second to
// be refused.
TEST(CreditCardApi, RoutesOnItsOwnClient) {
  PaymentBed p;
  auto& store = p.bed.server.store();
  // One row belongs to order o1 and two to card order "co 1", so a list of the wrong kind shows in
  // its size. The space in the id tests the encoding of a path segment.
  store.table("ccTransactions") = Json::parse(
      R"([{"POSReferenceNumber":"P1","orderID":"o1","status":"Approved","saleAmount":10,"totalAmount":10},)"
      R"({"POSReferenceNumber":"P2","orderID":"co 1","status":"Approved","totalAmount":4},)"
      R"({"POSReferenceNumber":"P3","orderID":"co 1","status":"Approved","totalAmount":6}])");
  // The call for the current card order sends no id; the server finds it in this table under the
  // terminal id.
  store.table("currentCardOrder")["till-7"] = "co 1";

  const auto api = p.api().creditCard();
  // With no interceptor on this client a refusal is not reported, which is why the refused second
  // void further down still leaves the report count at zero.
  EXPECT_EQ(api.client()->interceptor(), nullptr);
  const auto ofOrder = runTask(api.getOrderCreditCardTransactions());
  ASSERT_EQ(ofOrder.size(), 1u);
  EXPECT_EQ(ofOrder[0].POSReferenceNumber, "P1");
  EXPECT_EQ(p.last().path, "/api/creditcard/transactions/order");
  EXPECT_EQ(runTask(api.getCurrentCardOrderCreditCardTransactions()).size(), 2u);
  EXPECT_EQ(p.last().path, "/api/creditcard/transactions/card-order");
  EXPECT_EQ(runTask(api.getCardOrderCreditCardTransactions("co 1")).size(), 2u);
  EXPECT_EQ(p.last().path, "/api/creditcard/transactions/card-order/co%201");
  EXPECT_EQ(p.last().method, "GET");

  const auto voided = runTask(api.voidCC("ann", "P2"));
  ASSERT_TRUE(voided);
  EXPECT_EQ(voided->status, "Void");
  EXPECT_EQ(p.last().method, "POST");
  EXPECT_EQ(p.last().path, "/v2/creditcard/void");
  // Key order counts here: transactionID comes before staff, while deleteTransaction sends the
  // same two keys to the same route the other way round.
  EXPECT_EQ(p.last().body, R"({"transactionID":"P2","staff":"ann"})");
  // Voiding it again is refused: none, and nothing shown.
  EXPECT_FALSE(runTask(api.voidCC("ann", "P2")));

  const auto refund = runTask(api.refundCC("ann lee", refundAnswer()));
  ASSERT_TRUE(refund);
  EXPECT_EQ(refund->status, "Refund");
  EXPECT_EQ(refund->RefNum, "88");
  EXPECT_EQ(p.last().path, "/api/creditcard/refund");
  EXPECT_EQ(p.last().query, "staff=ann%20lee");
  const Json body = p.last().json();
  auto expected = jsonKeys(toJson(refundAnswer()));
  // These three keys are appended after the fields of the terminal's answer, in this order.
  // creditTerminalType is the "pax" that the bed stored in the terminal settings.
  expected.insert(expected.end(), {"POSReferenceNumber", "creditTerminalType", "refNum"});
  EXPECT_EQ(jsonKeys(body), expected);
  EXPECT_EQ(body["POSReferenceNumber"], "P200");
  EXPECT_EQ(body["creditTerminalType"], "pax");
  EXPECT_EQ(body["refNum"], "88");
  // Goes over the whole record and not just the last request, to show that the terminal id is sent
  // on this client too, though it has no interceptor.
  for (const auto& r : p.bed.server.requests()) EXPECT_EQ(r.header("pos_id"), "till-7");
  EXPECT_EQ(p.bed.reporter->reports(), 0u);
}

// A refund needs the terminal type from the stored settings. When they are missing or cannot be
// read, the call must fail before anything is sent, so the server sees no request at all.
TEST(CreditCardApi, RefundWithoutStoredSettingsSendsNothing) {
  PaymentBed p;
  p.dropTerminalSettings();
  EXPECT_THROW(runTask(p.api().creditCard().refundCC("ann", refundAnswer())), MissingTerminalSettings);
  EXPECT_TRUE(p.bed.server.drivenRequests().empty());
  // An unreadable stored text counts as none.
  for (const char* bad : {R"({"generalSetting":)", R"({"paymentSetting":{"terminalType":5}})", "[3]"}) {
    // Written as raw text under the storage key, past the typed setter, which could not produce
    // such content. The three texts are JSON cut off in the middle, a number where the terminal
    // type should be text, and an array in place of an object.
    p.bed.storage->store().putString(LocalStorage::kPosTerminalSetting, bad);
    EXPECT_THROW(runTask(p.api().creditCard().refundCC("ann", refundAnswer())), MissingTerminalSettings) << bad;
  }
  EXPECT_TRUE(p.bed.server.drivenRequests().empty());
  // The card terminal part alone is enough: the refund the terminal made is recorded.
  p.bed.storage->store().putString(LocalStorage::kPosTerminalSetting, R"({"paymentSetting":{"terminalType":"pax"}})");
  EXPECT_NO_THROW(runTask(p.api().creditCard().refundCC("ann", refundAnswer())));
  // Exactly one request in total, so none of the four failed calls before it left a late one
  // behind.
  EXPECT_EQ(p.bed.server.drivenRequests().size(), 1u);
}

// Shows when the address is read: the service is made first, the stored address changes after
// that, and creditCard() picks up the new one while the service's main client keeps the one it was
// made with. No request is sent, so nothing has to listen at the second address.
TEST(CreditCardApi, ClientTakesTheServerAddressStoredWhenTheGetterRuns) {
  PaymentBed p;
  ApiService api = p.api();
  p.bed.storage->setServerIp("127.0.0.2");
  const auto port = std::to_string(p.bed.server.port());
  EXPECT_EQ(api.creditCard().client()->config().baseUrl, "http://127.0.0.2:" + port);
  EXPECT_EQ(api.client()->config().baseUrl, "http://127.0.0.1:" + port);
}

TEST(CcTransactionApi, BusinessDayRunsFromSixToSixTheNextDay) {
  PaymentBed p;
  // The rows sit on both sides of the two limits. The start is included and the end is not: 06:00
  // on the 14th is in the day, 06:00 on the 15th already belongs to the next.
  p.bed.server.store().table("ccTransactions") = Json::parse(
      R"([{"POSReferenceNumber":"early","transactionTime":"2024-03-14T05:59:59.000"},)"
      R"({"POSReferenceNumber":"open","transactionTime":"2024-03-14T06:00:00.000"},)"
      R"({"POSReferenceNumber":"late","transactionTime":"2024-03-15T05:30:00.000"},)"
      R"({"POSReferenceNumber":"next","transactionTime":"2024-03-15T06:00:00.000"}])");
  // The time of 15:20 has no influence on the range; the 14th is what selects it.
  const auto got = runTask(p.api().ccTransaction().getTransactions(DateTime::fromFields(2024, 3, 14, 15, 20)));
  const auto& r = p.last();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/creditcard/transactions/date");
  // queryValue gives the decoded text, while the check of the whole query below fixes the encoded
  // form, with %20 for the space and %3A for the colons.
  EXPECT_EQ(r.queryValue("start"), "2024-03-14 06:00:00.000");
  EXPECT_EQ(r.queryValue("end"), "2024-03-15 06:00:00.000");
  EXPECT_EQ(r.query, "start=2024-03-14%2006%3A00%3A00.000&end=2024-03-15%2006%3A00%3A00.000");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].POSReferenceNumber, "open");
  EXPECT_EQ(got[1].POSReferenceNumber, "late");

  // Only the local date of the given value counts; the end is the next calendar day.
  const struct {
    DateTime day;
    DateTime start, end;
  } cases[] = {
      {DateTime::fromFields(2024, 3, 14, 0, 0), DateTime::fromFields(2024, 3, 14, 6),
       DateTime::fromFields(2024, 3, 15, 6)},
      {DateTime::fromFields(2024, 2, 29, 23, 59, 59, 999), DateTime::fromFields(2024, 2, 29, 6),
       DateTime::fromFields(2024, 3, 1, 6)},
      {DateTime::fromFields(2023, 12, 31, 5, 0), DateTime::fromFields(2023, 12, 31, 6),
       DateTime::fromFields(2024, 1, 1, 6)},
  };
  // The last case is the one easiest to get wrong: 05:00 on December 31 lies before six, yet it
  // gives the day that starts at six on the 31st and not the one that began on the 30th. The
  // others cover midnight, and a leap day whose range ends on March 1.
  for (const auto& c : cases) {
    const auto range = CcTransactionApi::businessDay(c.day);
    EXPECT_EQ(range.start, c.start) << c.day.toString();
    EXPECT_EQ(range.end, c.end) << c.day.toString();
  }
}

// The calls build on each other's effects: P1 gets a tip and is then closed in a batch, which
// leaves P2 as the one open row to void.
TEST(CcTransactionApi, TipAdjustBatchAndVoidRoutes) {
  PaymentBed p;
  p.bed.server.store().table("ccTransactions") = Json::parse(
      R"([{"POSReferenceNumber":"P1","status":"Approved","saleAmount":20,"totalAmount":20,"terminalIP":"127.0.0.5"},)"
      R"({"POSReferenceNumber":"P2","status":"Approved","saleAmount":5,"totalAmount":5,"terminalIP":"127.0.0.6"}])");
  const auto api = p.api().ccTransaction();

  const auto adjusted = runTask(api.tipAdjust("P1", 4));
  EXPECT_EQ(adjusted.status, "Pending Adjust");
  // The sale of 20 plus the tip of 4.
  EXPECT_EQ(adjusted.totalAmount, 24.0);
  EXPECT_EQ(p.last().path, "/api/creditcard/tip/adjust");
  EXPECT_EQ(p.last().query, "transaction_id=P1&tip=4.0");

  EXPECT_TRUE(runTask(api.markTipAdjusted("P1")));
  EXPECT_EQ(p.last().path, "/api/creditcard/tip/mark-adjusted");
  EXPECT_EQ(p.last().query, "transaction_id=P1");
  EXPECT_TRUE(p.last().body.empty());

  EXPECT_EQ(runTask(api.getUnbatched()).size(), 2u);
  EXPECT_EQ(p.last().path, "/api/creditcard/transactions/unbatched");
  EXPECT_TRUE(runTask(api.batchClose({"127.0.0.5"}, "ann")));
  EXPECT_EQ(p.last().path, "/api/creditcard/batch");
  EXPECT_EQ(p.last().query, "staff=ann");
  EXPECT_EQ(p.last().body, R"(["127.0.0.5"])");
  const auto open = runTask(api.getUnbatched());
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].POSReferenceNumber, "P2");

  const auto voided = runTask(api.deleteTransaction("ann", "P2"));
  EXPECT_EQ(voided.status, "Void");
  EXPECT_EQ(p.last().method, "POST");
  EXPECT_EQ(p.last().path, "/v2/creditcard/void");
  EXPECT_EQ(p.last().body, R"({"staff":"ann","transactionID":"P2"})");
  EXPECT_EQ(p.bed.reporter->reports(), 0u);
}

// What each kind of operation makes of a reply status.
enum class ReplyOutcome { Value, None, ReadError, RequestError };

// Gives the outcomes as words, so that a failed comparison prints "none" against "value" and not
// two bare numbers.
const char* name(ReplyOutcome o) {
  switch (o) {
    case ReplyOutcome::Value: return "value";
    case ReplyOutcome::None: return "none";
    case ReplyOutcome::ReadError: return "read error";
    case ReplyOutcome::RequestError: return "request error";
  }
  // Reached just for a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new outcome is added without a name.
  return "";
}

// Runs a task and sorts its end into one of the four outcomes; hasValue decides whether a normal
// return counts as a value or as none. T has to be written out at the call, since it cannot be
// deduced from a lambda passed as a std::function. Exceptions of other types pass through and fail
// the test.
template <class T>
ReplyOutcome replyOutcome(QCoro::Task<T> task, const std::function<bool(const T&)>& hasValue) {
  try {
    return hasValue(runTask(std::move(task))) ? ReplyOutcome::Value : ReplyOutcome::None;
  } catch (const RecordReadError&) {
    return ReplyOutcome::ReadError;
  } catch (const RequestError&) {
    return ReplyOutcome::RequestError;
  }
}

// One operation with the outcome expected for each status. The intercepted flag says whether its
// client reports refusals, and okBody is the body sent with the 200; it is null for the operations
// that answer just yes or no.
struct ResultCase {
  const char* name;
  const char* method;
  const char* path;
  Json okBody;
  std::function<ReplyOutcome(ApiService&)> run;
  bool intercepted;
  ReplyOutcome at200, at204, at404, at500;
};

// Sets two families of operations against each other. Those that read the body of a 2xx reply fail
// with a read error on an empty 204 and throw on a 404; those that test for 200 turn both into
// none. A 500 is thrown by both.
TEST(PaymentApis, ResultRulesByStatus) {
  const Json order = Json::parse(R"({"id":"o1"})");
  const Json tx = Json::parse(R"({"POSReferenceNumber":"P1"})");
  const Json list = Json::array({tx});
  const Json cardOrder = Json::parse(R"({"id":"co1"})");
  using O = ReplyOutcome;
  // The conversion to bool works for shared pointers and optionals alike, so one test serves the
  // orders and the card results.
  const auto some = [](const auto& v) { return bool(v); };
  const auto nonEmpty = [](const auto& v) { return !v.empty(); };
  const auto yes = [](const bool& v) { return v; };
  // For operations that return a plain record: it has no empty state, so a normal return is a
  // value and none cannot occur.
  const auto always = [](const auto&) { return true; };
  const std::vector<ResultCase> cases = {
      {"cash reads a 2xx body as the order", "POST", "/v2/payment/cash", order,
       [&](ApiService& a) { return replyOutcome<std::shared_ptr<Order>>(a.orderPayment().cash(1), some); }, true,
       O::Value, O::ReadError, O::RequestError, O::RequestError},
      {"payCreditCard tests for 200", "POST", "/v2/payment/credit-card", order,
       [&](ApiService& a) {
         return replyOutcome<std::shared_ptr<Order>>(a.orderPayment().payCreditCard(Json::object()), some);
       },
       true, O::Value, O::None, O::None, O::RequestError},
      {"card transactions of a card order", "GET", "/api/creditcard/transactions/card-order/co1", list,
       [&](ApiService& a) {
         return replyOutcome<std::vector<CcTransactionResponse>>(
             a.creditCard().getCardOrderCreditCardTransactions("co1"), nonEmpty);
       },
       false, O::Value, O::None, O::None, O::RequestError},
      {"voidCC", "POST", "/v2/creditcard/void", tx,
       [&](ApiService& a) {
         // The same route as the delete row further down, but with other results: here 204 and 404
         // give none and nothing is reported, there they give a read error and a reported request
         // error.
         return replyOutcome<std::optional<CcTransactionResponse>>(a.creditCard().voidCC("ann", "P1"), some);
       },
       false, O::Value, O::None, O::None, O::RequestError},
      {"refundCC", "POST", "/api/creditcard/refund", tx,
       [&](ApiService& a) {
         // This call gets as far as sending because the bed stored terminal settings; without them
         // it would throw MissingTerminalSettings, which replyOutcome does not catch.
         return replyOutcome<std::optional<CcTransactionResponse>>(a.creditCard().refundCC("ann", refundAnswer()),
                                                                some);
       },
       false, O::Value, O::None, O::None, O::RequestError},
      {"unbatched reads a 2xx body", "GET", "/api/creditcard/transactions/unbatched", list,
       [&](ApiService& a) {
         return replyOutcome<std::vector<CcTransactionResponse>>(a.ccTransaction().getUnbatched(), nonEmpty);
       },
       true, O::Value, O::ReadError, O::RequestError, O::RequestError},
      {"markTipAdjusted", "POST", "/api/creditcard/tip/mark-adjusted", Json(),
       [&](ApiService& a) { return replyOutcome<bool>(a.ccTransaction().markTipAdjusted("P1"), yes); }, true,
       O::Value, O::None, O::None, O::RequestError},
      {"delete reads a 2xx body", "POST", "/v2/creditcard/void", tx,
       [&](ApiService& a) {
         return replyOutcome<CcTransactionResponse>(a.ccTransaction().deleteTransaction("ann", "P1"), always);
       },
       true, O::Value, O::ReadError, O::RequestError, O::RequestError},
      {"tip adjust reads a 2xx body", "POST", "/api/creditcard/tip/adjust", tx,
       [&](ApiService& a) { return replyOutcome<CcTransactionResponse>(a.ccTransaction().tipAdjust("P1", 2), always); },
       true, O::Value, O::ReadError, O::RequestError, O::RequestError},
      {"card order", "GET", "/api/cardorder", cardOrder,
       [&](ApiService& a) { return replyOutcome<std::shared_ptr<CardOrder>>(a.cardOrder().getOrder(), some); }, true,
       O::Value, O::None, O::None, O::RequestError},
      {"gift-card orders", "GET", "/api/cardorder/gift-card/orders", Json::array({cardOrder}),
       [&](ApiService& a) {
         return replyOutcome<std::vector<std::shared_ptr<CardOrder>>>(
             a.cardOrder().getGiftCardOrders(DateTime::fromFields(2024, 3, 14)), nonEmpty);
       },
       true, O::Value, O::None, O::None, O::RequestError},
      {"card-order unlock", "POST", "/api/cardorder/unlock", Json(),
       [&](ApiService& a) { return replyOutcome<bool>(a.cardOrder().unlockOrder(), yes); }, true, O::Value, O::None,
       O::None, O::RequestError},
  };
  for (const auto& c : cases) {
    // A refusal whose body is a JSON object (the 400) fares as the text one (the 404).
    const std::pair<int, ReplyOutcome> statuses[] = {
        {200, c.at200}, {204, c.at204}, {404, c.at404}, {500, c.at500}, {400, c.at404}};
    for (const auto& [status, expected] : statuses) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(status));
      // A new bed for each of the sixty combinations, so the request and report counts below start
      // at zero.
      PaymentBed p;
      const StandinReply reply = status == 200   ? StandinReply::json(c.okBody)
                                 : status == 204 ? StandinReply::empty(204)
                                 : status == 400 ? StandinReply::json(Json{{"message", "Refused by the server"}}, 400)
                                                 : StandinReply::text("Refused by the server", status);
      // The scripted reply takes the place of the server's own handling, so the outcome depends on
      // the status and body alone and the tables need no matching rows.
      p.bed.server.replyOnce(c.method, c.path, reply);
      ApiService api = p.api();
      EXPECT_STREQ(name(c.run(api)), name(expected));
      // One request for every status, so a 500 is not tried again.
      EXPECT_EQ(p.bed.server.requestsTo(c.method, c.path).size(), 1u);
      // Reporting is separate from what the caller gets. payCreditCard at 404 returns none and is
      // still reported, voidCC at 500 throws and is not, and a read error on a 204 is not reported
      // either.
      const bool reported = c.intercepted && status != 200 && status != 204;
      EXPECT_EQ(p.bed.reporter->reports(), reported ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace kelth
