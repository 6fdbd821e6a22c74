/*
 * Sends each card-order operation as one request and turns the reply into an order, a flag or a
 * list. Creation, line changes and payments go through cardOrderCall, which gives back the order
 * the server answers with; unlock, tips and void go through postOk and give only a flag. Only
 * lockOrder names an order by its id, and the line, tip and payment routes act on the terminal's
 * current one. The credit-card payment first needs the stored terminal type and adds it to the
 * terminal's answer.
 */
#include "api/card_order_api.h"

#include "api/credit_card_api.h"
#include "core/query.h"

namespace kelth {

namespace {

using CardOrderPtr = CardOrderApi::CardOrderPtr;

std::string cardApi(const char* tail) { return std::string(CardOrderApi::kApiPath) + tail; }
std::string cardV2(const char* tail) { return std::string(CardOrderApi::kV2Path) + tail; }

// Only 200 is read as an order: a 201 or 204 gives null just as a 404 does, and the body is then
// left unparsed. Callers must test the pointer before they use it.
CardOrderPtr cardOrderWhenOk(const HttpReply& reply) {
  if (reply.status != 200) return nullptr;
  return fromJson<CardOrderPtr>(reply.data);
}

// The client is taken by value: the API object may be a temporary.
QCoro::Task<CardOrderPtr> cardOrderCall(std::shared_ptr<HttpClient> client, HttpMethod method, std::string path,
                               std::string query = {}, std::optional<Json> body = std::nullopt) {
  // Built before the co_await: g++ 12 mishandles braced temporaries inside one.
  HttpRequest request{method, std::move(path), std::move(query), std::move(body), {}};
  const HttpReply reply = co_await client->send(std::move(request));
  co_return cardOrderWhenOk(reply);
}

// Sends no body and ignores the reply's, so a caller that needs the changed order must fetch it
// with getOrder.
QCoro::Task<bool> postOk(std::shared_ptr<HttpClient> client, std::string path, std::string query = {}) {
  const HttpReply reply = co_await client->post(std::move(path), std::nullopt, std::move(query));
  co_return reply.status == 200;
}

}  // namespace

QCoro::Task<CardOrderPtr> CardOrderApi::createOrder(std::string staff, std::string cardOrderType,
                                                    std::optional<std::string> customerID,
                                                    std::optional<std::string> customerName,
                                                    std::optional<std::string> customerPhone) const {
  Json body = Json::object();
  body["staff"] = staff;
  body["cardOrderType"] = cardOrderType;
  body["customerId"] = toJson(customerID);
  body["customerName"] = toJson(customerName);
  body["customerPhone"] = toJson(customerPhone);
  // Not a coroutine: the body is complete before the helper starts, and the helper gets its own
  // copy of the client pointer. The other methods that return cardOrderCall or postOk directly
  // work the same way.
  return cardOrderCall(m_client, HttpMethod::Post, kApiPath, {}, std::move(body));
}

QCoro::Task<CardOrderPtr> CardOrderApi::getOrder() const { return cardOrderCall(m_client, HttpMethod::Get, kApiPath); }

// A GET that changes state, since the routes without an id then work on this order. The id is
// encoded so that one with a slash, such as a/b, stays a single path segment. Null means no lock
// was confirmed, so don't go on to add lines or payments.
QCoro::Task<CardOrderPtr> CardOrderApi::lockOrder(std::string cardOrderId) const {
  return cardOrderCall(m_client, HttpMethod::Get, cardApi("/lock/") + encodePathSegment(cardOrderId));
}

QCoro::Task<bool> CardOrderApi::unlockOrder() const { return postOk(m_client, cardApi("/unlock")); }

// This v2 route takes its values in the query, unlike the v2 payment routes below, which take a
// JSON body.
QCoro::Task<CardOrderPtr> CardOrderApi::createGiftCardDetail(std::string cardNumber, double reloadAmount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardV2("/detail/gift-card"),
              Query().add("card_number", cardNumber).add("reload_amount", reloadAmount).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::createCertificateDetail(std::int64_t certificateId) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/detail/certificate"),
              Query().add("certificate_id", certificateId).toString());
}

// The balance is sent next to the reload and not added to it: 20 and 50 go out as 20 and 50, not
// as 70.
QCoro::Task<CardOrderPtr> CardOrderApi::createMembershipDetail(double balance, double reloadAmount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/detail/membership"),
              Query().add("balance", balance).add("reload_amount", reloadAmount).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::createHouseAccountDetail(double balance, double reloadAmount,
                                                                 double creditLimit) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/detail/house-account"),
              Query()
                  .add("balance", balance)
                  .add("reload_amount", reloadAmount)
                  .add("credit_limit", creditLimit)
                  .toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::setCardDetailQuantity(std::string detailId, std::int64_t quantity) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/detail/quantity"),
              Query().add("detail_id", detailId).add("quantity", quantity).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::setCardDetailPriceOverride(std::string detailId, double amount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/detail/reload_amount"),
              Query().add("detail_id", detailId).add("amount", amount).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::removeExtraneousGiftCardDetails() const {
  return cardOrderCall(m_client, HttpMethod::Delete, cardApi("/detail/extraneous"));
}

QCoro::Task<bool> CardOrderApi::setCardOrderTips(double tips) const {
  return postOk(m_client, cardApi("/tips"), Query().add("tips", tips).toString());
}

QCoro::Task<bool> CardOrderApi::setCardOrderCashTips(double tips) const {
  return postOk(m_client, cardApi("/adjust/cash-tips"), Query().add("tips", tips).toString());
}

QCoro::Task<bool> CardOrderApi::voidCardOrder(std::string voidBy, std::string voidReason) const {
  return postOk(m_client, cardApi("/void"), Query().add("void_by", voidBy).add("void_reason", voidReason).toString());
}

// An empty list means either no orders or a status other than 200, and the caller can't tell which
// from the result.
QCoro::Task<std::vector<CardOrderPtr>> CardOrderApi::getGiftCardOrders(DateTime start) const {
  const auto client = m_client;
  // Converted first, so that both ends are written as local time. On a day when clocks go forward
  // an hour, a start at midnight gives an end at 01:00 the next day.
  const DateTime from = start.toLocal();
  // Exactly 24 hours, not the next calendar day: a DST change moves the end's hour.
  const DateTime to = from.addSeconds(24 * 60 * 60);
  const HttpReply reply =
      co_await client->get(cardApi("/gift-card/orders"), Query().addIso("start", from).addIso("end", to).toString());
  if (reply.status != 200) co_return std::vector<CardOrderPtr>{};
  co_return fromJson<std::vector<CardOrderPtr>>(reply.data);
}

QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderCash(double amount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/payment/cash"), Query().add("paid_amount", amount).toString());
}

// Records a sale the terminal has already made, so a null or a throw here doesn't undo the charge.
// As this is a coroutine, missing settings surface when the caller awaits the task, not at the
// call.
QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderCreditCard(PaymentResponse response) const {
  const auto client = m_client;
  // Read before anything is sent: without settings the sale is not recorded at all.
  const std::string terminalType = storedCreditTerminalType(m_env);
  // The whole answer is copied first and the keys below are set after it, so they win over a key
  // of the same name.
  Json body = toJson(response);
  body["POSReferenceNumber"] = toJson(response.ecrRefNum);
  body["RefNum"] = toJson(response.transactionNumber);
  body["creditTerminalType"] = terminalType;
  // Set whatever code the response carries, so call this only for a sale the terminal approved.
  body["status"] = "Approved";
  co_return co_await cardOrderCall(client, HttpMethod::Post, cardApi("/payment/credit-card"),
                          Query().add("staffId", std::int64_t(0)).toString(), std::move(body));
}

// The v2 payments use camelCase body keys, paidAmount here against paid_amount in the query of the
// /api payment routes.
QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderGiftCard(std::string cardNumber, double amount) const {
  Json body = Json::object();
  body["giftCardNumber"] = cardNumber;
  body["paidAmount"] = amount;
  return cardOrderCall(m_client, HttpMethod::Post, cardV2("/payment/gift-card"), {}, std::move(body));
}

QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderMembership(std::int64_t staffId, std::string customerId,
                                                               double amount) const {
  Json body = Json::object();
  body["staffId"] = staffId;
  body["customerId"] = customerId;
  body["paidAmount"] = amount;
  return cardOrderCall(m_client, HttpMethod::Post, cardV2("/payment/membership"), {}, std::move(body));
}

QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderHouseComp(std::string reason, double amount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/payment/house-comp"),
              Query().add("paid_amount", amount).add("comp_reason", reason).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrder3rdParty(std::string accountName, double amount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/payment/third-party-account"),
              Query().add("account_name", accountName).add("paid_amount", amount).toString());
}

QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderCitcon(double amount) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/payment/citcon"), Query().add("paid_amount", amount).toString());
}

// No discount is worked out here: a value of 10 goes out as 10 with either type, and the type
// alone tells the server how to read it.
QCoro::Task<CardOrderPtr> CardOrderApi::payCardOrderCoupon(CouponPaymentResponse coupon) const {
  return cardOrderCall(m_client, HttpMethod::Post, cardApi("/payment/coupon"),
              Query().add("coupon_type", coupon.isPercentage ? "percent" : "amount").add("value", coupon.value).toString());
}

}  // namespace kelth
