/*
 * Runs a card payment for the display: charge the terminal, record the sale on the local server,
 * or ask the POS to cancel. makeCreditCardPayment builds the terminal request and hands it to the
 * Dejavoo or PAX service, turning refusals and exceptions into a failed result with a text to
 * show. With the response it returns, the caller goes on to completeCreditCardPayment, which posts
 * the transaction and tries once more on failure. The two steps share no state, so the caller must
 * carry the payment data and the response from one to the other.
 */
#include "payments/secondary_screen/secondary_screen_payment_service.h"

#include <algorithm>
#include <stdexcept>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/payment/credit_card_transaction.h"
#include "records/wire/create_custom_notification_request.h"

namespace kelth {

namespace {

bool adyenLike(const std::string& type) { return type == "adyenTerminal" || type == "adyenCardReader"; }

// For cardconnect "MC" becomes "MASTERCARD" and "DISC" becomes "DISCOVER"; other codes and other
// terminals keep the text as it came, and a missing one gives "".
std::string cardTypeFor(const std::string& terminalType, const std::optional<std::string>& cardType) {
  if (terminalType == "cardconnect" && cardType) {
    if (*cardType == "MC") return "MASTERCARD";
    if (*cardType == "DISC") return "DISCOVER";
  }
  return cardType.value_or("");
}

QCoro::Task<> postNotification(std::shared_ptr<HttpClient> client, Json body) {
  try {
    co_await client->post("/v2/notification", std::move(body));
  } catch (...) {
  }
}

}  // namespace

// The services are built from m_deps, not from deps, which has been moved from by then. This
// relies on m_deps being declared before them in the class.
SecondaryScreenPaymentService::SecondaryScreenPaymentService(SecondaryScreenRoadDeps deps)
    : m_deps(std::move(deps)), m_log(m_deps.endpoint), m_pax(m_deps), m_dejavoo(m_deps) {}

DateTime SecondaryScreenPaymentService::now() const {
  return m_deps.clock ? m_deps.clock() : DateTime::nowLocal();
}

// A translator that hands back the key itself has no text for it, so the English one is used.
std::string SecondaryScreenPaymentService::somethingWrong() const {
  if (!m_deps.translator) return kSomethingWrongText;
  std::string text = m_deps.translator->tr(kSomethingWrongKey);
  return text == kSomethingWrongKey ? kSomethingWrongText : text;
}

QCoro::Task<PaymentProcessResult> SecondaryScreenPaymentService::makeCreditCardPayment(
    SecondaryScreenPaymentData data, std::optional<double> tip) const {
  // Copied ahead of the try block so that the log line after a failure can still name the order.
  const std::string orderId = data.order ? data.order->id : std::string();
  std::string failure;
  try {
    if (!data.order) throw std::invalid_argument("the payment data has no order");
    const Order& order = *data.order;
    const bool adyen = data.terminalType == "adyenTerminal";
    const double tipAmount = tip ? *tip : order.tipsAmount;
    const double surcharge = data.requireCCSurcharge ? data.ccSurcharge.value_or(0) : 0;
    // With subtotal 20.00, tax 1.60, surcharge 0.50, service charge 2.00 and no gratuity the
    // amount is 24.10. A tip of 3.00 then travels apart in request.tip, except for adyenTerminal,
    // where it is added here (27.10) and request.tip stays empty. Adding it in both places would
    // charge it twice.
    const double amount = MathUtils::roundDouble(order.subtotalAmount + order.totalTaxAmount + surcharge +
                                                 order.gratutityAmount + order.serviceChargeAmount +
                                                 (adyen ? tipAmount : 0));
    // The same reference at every attempt on an order, so a retry finds the first sale.
    const std::size_t length = adyen ? 20 : 32;
    // substr would quietly return a shorter reference, so a short id is refused before any
    // terminal is contacted; a 12-character id ends in the catch below.
    if (order.id.size() < length)
      throw std::out_of_range("order id shorter than " + std::to_string(length) + " characters");
    PaymentTerminalRequest request;
    request.hsn = data.hardwareSerialNumber;
    request.tip = adyen ? std::nullopt : std::optional<double>(tipAmount);
    request.amount = amount;
    request.referenceNumber = order.id.substr(0, length);
    logInfo(data, "payment data: " + toJsonText(request));

    PaymentResult result;
    if (data.terminalType == "dejavoo") {
      result = co_await m_dejavoo.pay(data, request);
    } else if (data.terminalType == "pax") {
      result = co_await m_pax.pay(data, request);
    } else {
      // Other terminal types end here with nothing charged.
      co_return PaymentProcessResult{false, std::string(kNotSetUp), nullptr};
    }
    if (result.success && result.response) {
      // Both terminal services set statusID to 0 on a duplicate, so 5 marks a fresh approval. The
      // difference shows in the log alone, because the caller gets a success in both cases.
      if (result.response->statusID.value_or(0) == 5) {
        logInfo(data, "credit card payment go through, go to signature page");
      } else {
        logInfo(data, "credit card payment got duplicate transaction, go to signature page");
        logInfo(data, result.response->logForm());
      }
      co_return PaymentProcessResult{true, std::nullopt, result.response};
    }
    // The terminal's own words go to the guest when there are any. An empty message, or a success
    // without a response, falls through to the general text.
    if (!result.success && !result.message.empty()) co_return PaymentProcessResult{false, result.message, nullptr};
    co_return PaymentProcessResult{false, somethingWrong(), nullptr};
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  // The exception's text goes to the log, with at most the first 16 characters of the order id,
  // while the guest sees the general text.
  logInfo(data, "payment API exception " + orderId.substr(0, std::min<std::size_t>(16, orderId.size())) + " : " +
                    failure);
  co_return PaymentProcessResult{false, somethingWrong(), nullptr};
}

namespace {

// Needs data.order to be set, as it is dereferenced at once; both callers check it first.
CreditCardTransaction transactionOf(const SecondaryScreenPaymentData& data, const PaymentResponse& response,
                                    const std::optional<std::string>& signature, DateTime now) {
  const Order& order = *data.order;
  const std::string& type = data.terminalType;
  const bool cardconnect = type == "cardconnect";
  CreditCardTransaction t;
  t.companyID = data.companyId;
  t.branchID = data.branchId;
  t.invoiceId = order.id;
  t.staffId = data.staffId;
  t.tableName = order.tableName;
  t.serverID = data.staffId;
  t.guestNum = order.numOfGuest;
  // For the Adyen types the tip is taken out of the sale amount: 27.00 with a tip of 3.00 is
  // recorded as 24.00. For other terminals the amount is recorded as the response gives it.
  t.saleAmount = response.saleAmount.value_or(0) - (adyenLike(type) ? response.tipAmount.value_or(0) : 0);
  t.totalAmount = response.totalAmount.value_or(0);
  t.authCode = response.authCode;
  t.cardNum = response.cardNum;
  t.expDate = response.expDate;
  t.nameOnCard = response.nameOnCard;
  t.additionalInfo = response.additionalInfo;
  t.cardType = response.cardType ? std::optional<std::string>(cardTypeFor(type, response.cardType)) : std::nullopt;
  t.ecrRefNum = response.ecrRefNum;
  t.isBatchClosed = false;
  t.refNum = response.transactionNumber;
  // Fixed values, not the response's statusID: a duplicate arrives with 0 there, yet its card was
  // charged and it must be recorded as approved.
  t.status = "Approved";
  t.statusID = 5;
  t.taxAmount = order.totalTaxAmount;
  t.tipAmount = response.tipAmount;
  t.transactionTime = now;
  // A signature passed in by the caller wins over the one the terminal returned.
  t.signature = signature ? signature : response.signature;
  t.creditTerminalType = adyenLike(type) ? std::string("adyen") : type;
  t.posName = data.terminalName;
  // These two types are recorded without a real address, and so is a response that lacks one.
  t.terminalIP = (cardconnect || type == "adyenCardReader") ? std::string("0.0.0.0")
                                                             : response.terminalIP.value_or("0.0.0.0");
  t.terminalPort = cardconnect ? std::nullopt : response.terminalPort;
  // No surcharge required is recorded as 0.0, while a required one with no amount stays empty.
  t.creditCardSurchargeCharge = data.requireCCSurcharge ? data.ccSurcharge : std::optional<double>(0.0);
  t.transactionNumber = response.transactionNumber;
  t.transactionType = response.transactionType;
  return t;
}

Json bodyOf(const CreditCardTransaction& t, const PaymentResponse& response) {
  Json body = toJson(t);
  // The key is written even when the response has no reference, so the body keeps the same shape.
  body["POSReferenceNumber"] = response.ecrRefNum ? Json(*response.ecrRefNum) : Json();
  return body;
}

}  // namespace

// Throws when the order is missing, unlike createCreditCardTransaction, which answers false.
Json SecondaryScreenPaymentService::transactionBody(const SecondaryScreenPaymentData& data,
                                                    const PaymentResponse& response,
                                                    const std::optional<std::string>& signature) const {
  if (!data.order) throw std::invalid_argument("the payment data has no order");
  return bodyOf(transactionOf(data, response, signature, now()), response);
}

QCoro::Task<bool> SecondaryScreenPaymentService::createCreditCardTransaction(
    SecondaryScreenPaymentData data, PaymentResponse response, std::optional<std::string> signature) const {
  try {
    if (!data.order) throw std::invalid_argument("the payment data has no order");
    // Built once for both the log line and the body, so the two carry the same transaction time.
    const CreditCardTransaction t = transactionOf(data, response, signature, now());
    // The masked text form: card data never reaches a log line.
    logInfo(data, "credit card transaction " + toText(t));
    Json body = bodyOf(t, response);
    auto client = secondaryScreenServerClient(m_deps.endpoint, data.serverIp, {{"pos_id", data.posId}});
    if (!client) co_return false;
    const HttpReply reply = co_await client->post("/v2/payment/credit-card", std::move(body));
    co_return reply.status >= 200 && reply.status <= 299;
  } catch (...) {
  }
  co_return false;
}

// Any false from the first attempt leads to the second, be it a refusal, an exception or an
// unusable host. Data and response are copied into each attempt, not moved, because the second
// still needs them.
QCoro::Task<bool> SecondaryScreenPaymentService::completeCreditCardPayment(
    SecondaryScreenPaymentData data, PaymentResponse response, std::optional<std::string> signature) const {
  bool ok = false;
  try {
    ok = co_await createCreditCardTransaction(data, response, signature);
    if (!ok) {
      logInfo(data, "createCreditCardTransaction retry");
      co_await terminalPause(m_deps.timers, kPostRetryDelay);
      ok = co_await createCreditCardTransaction(data, response, signature);
    }
    logInfo(data, std::string("complete credit card payment ") + (ok ? "true" : "false"));
  } catch (...) {
    ok = false;
  }
  co_return ok;
}

// Everything needed from data is read before the detached post starts, so the caller's reference
// need not outlive this call. The POS to notify is named in the body's posIDs, not in a pos_id
// header.
void SecondaryScreenPaymentService::cancelPayment(const SecondaryScreenPaymentData& data) const {
  auto client = secondaryScreenServerClient(m_deps.endpoint, data.serverIp);
  if (!client) return;
  CreateCustomNotificationRequest request;
  request.posIDs = {data.posId};
  startDetached(postNotification(std::move(client), toJson(request)), "display cancel request");
}

}  // namespace kelth
