/*
 * Sends each tender, tip or voucher change as a request under kV2Path and reads the reply as the
 * updated order through orderOf. Operations with a single value use the query, those with several
 * fields a JSON body. Most methods only prepare arguments for postBody or postQuery, coroutines
 * that hold their own client, path and payload while waiting. removeVoucher and payCreditCard
 * await the reply themselves, one because it needs DELETE, the other because it treats statuses
 * differently.
 */
#include "api/order_payment_api.h"

#include "core/http/request_error.h"
#include "core/query.h"

namespace kelth {

namespace {

std::string route(const char* tail) { return std::string(OrderPaymentApi::kV2Path) + tail; }

// A refusal was reported by the interceptor; whatever its body holds, it is
// no order. An empty body (a 204 among them) is no order either.
std::shared_ptr<Order> orderOf(const HttpReply& reply) {
  // The status test must come first: a refusal may carry a JSON object too, and without this test
  // that object would be read as an order.
  requireSuccess(reply);
  // Names the JSON type that arrived, so a list body reports "expected an object, got array".
  if (!reply.data.is_object()) throw RecordReadError(Order::kRecordName, "expected an object, got " + std::string(reply.data.type_name()));
  return fromJson<std::shared_ptr<Order>>(reply.data);
}

// The client is taken by value: the API object may be a temporary.
QCoro::Task<std::shared_ptr<Order>> postBody(std::shared_ptr<HttpClient> client, std::string path, Json body) {
  // Path and body are parameters by value and live in the coroutine frame, so the caller's
  // temporaries may be gone before the reply arrives.
  const HttpReply reply = co_await client->post(std::move(path), std::move(body));
  co_return orderOf(reply);
}

QCoro::Task<std::shared_ptr<Order>> postQuery(std::shared_ptr<HttpClient> client, std::string path,
                                              std::string query) {
  const HttpReply reply = co_await client->post(std::move(path), std::nullopt, std::move(query));
  co_return orderOf(reply);
}

}  // namespace

// Query tenders spell the key paid_amount, while the JSON bodies below spell it paidAmount.
QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::cash(double amount) const {
  return postQuery(m_client, route("/cash"), Query().add("paid_amount", amount).toString());
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::creditCard(CreditCardTransaction transaction) const {
  // The record's JSON has to be the starting point, since the two assignments below add to it and
  // would be lost if it were written afterwards.
  Json body = toJson(transaction);
  // Both "refNum" of the record and the added "RefNum" go out; the keys differ in case.
  body["POSReferenceNumber"] = toJson(transaction.ecrRefNum);
  body["RefNum"] = toJson(transaction.transactionNumber);
  return postBody(m_client, route("/credit-card"), std::move(body));
}

// Nothing here checks for a duplicate card; the flag is just passed on. Since bool and double
// convert into each other silently, swapping the last two arguments compiles: (card, 25.0, true)
// would send an amount of 1 with the flag set.
QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::giftCard(std::string cardNumber, bool addIfDuplicate,
                                                                 double amount) const {
  Json body = Json::object();
  body["giftCardNumber"] = cardNumber;
  body["paidAmount"] = amount;
  body["addPaidAmountIfGiftCardIsDuplicate"] = addIfDuplicate;
  return postBody(m_client, route("/gift-card"), std::move(body));
}

// House-account and membership tenders share one body shape.
static Json customerTenderBody(const std::string& customerId, std::int64_t staffId, double amount) {
  Json body = Json::object();
  body["customerId"] = customerId;
  body["paidAmount"] = amount;
  body["staffId"] = staffId;
  return body;
}

// The body is identical to that of membership, so the route alone tells the server which tender is
// meant.
QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::houseAccount(std::string customerId, std::int64_t staffId,
                                                                     double amount) const {
  return postBody(m_client, route("/house-account"), customerTenderBody(customerId, staffId, amount));
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::membership(std::string customerId, std::int64_t staffId,
                                                                   double amount) const {
  return postBody(m_client, route("/membership"), customerTenderBody(customerId, staffId, amount));
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::houseComp(std::string reason, double amount) const {
  Json body = Json::object();
  body["reason"] = reason;
  body["paidAmount"] = amount;
  return postBody(m_client, route("/house-comp"), std::move(body));
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::account(std::string accountName, double amount) const {
  Json body = Json::object();
  body["accountName"] = accountName;
  body["paidAmount"] = amount;
  return postBody(m_client, route("/third-party-account"), std::move(body));
}

// The value is sent unconverted and its meaning depends on the type: 0.1 is ten percent with
// "Percent" but a tenth of a money unit with "Amount".
QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::coupon(std::string couponType, double value) const {
  Json body = Json::object();
  body["couponType"] = couponType;
  body["value"] = value;
  return postBody(m_client, route("/coupon"), std::move(body));
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::voucher(std::string code) const {
  return postQuery(m_client, route("/voucher"), Query().add("voucher", code).toString());
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::removeVoucher(std::string code) const {
  // Copied before the first suspension, because the API object may be destroyed while the reply is
  // pending and m_client must not be reached through it afterwards.
  const auto client = m_client;
  const HttpReply reply = co_await client->del(route("/voucher"), std::nullopt, Query().add("voucher", code).toString());
  co_return orderOf(reply);
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::certificate(std::vector<std::int64_t> certificateIds,
                                                                    std::string staff) const {
  Json body = Json::object();
  body["certificates"] = certificateIds;
  body["staff"] = staff;
  return postBody(m_client, route("/certificate"), std::move(body));
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::citcon(double amount) const {
  return postQuery(m_client, route("/citcon"), Query().add("paid_amount", amount).toString());
}

QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::cashTip(double tips) const {
  return postQuery(m_client, route("/adjust/cash-tips"), Query().add("tips", tips).toString());
}

// Posts to the same route as creditCard but adds no keys, so the caller's body must be complete.
QCoro::Task<OrderPaymentApi::OrderPtr> OrderPaymentApi::payCreditCard(Json body) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(route("/credit-card"), std::move(body));
  // Runs before orderOf, so a refusal gives a null pointer instead of RequestError, and so does
  // any other 2xx status such as 204. Callers must test the result. A 200 whose body is not an
  // object still throws RecordReadError.
  if (reply.status != 200) co_return OrderPtr{};
  co_return orderOf(reply);
}

}  // namespace kelth
