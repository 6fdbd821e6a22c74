/*
 * Reads card transactions and records voids and refunds, taking 200 as the only reply worth
 * reading. Lists share listWhenOk and single results share transactionWhenOk, so another status
 * gives an empty list or none. storedCreditTerminalType stands apart: the card-order payment calls
 * it too, and it reports missing settings by throwing before a request is made.
 */
#include "api/credit_card_api.h"

#include "core/query.h"
#include "records/stored_records.h"

namespace kelth {

std::string storedCreditTerminalType(const HttpEnvironmentPtr& env) {
  // A null environment, a null storage and an absent setting all end in the same exception, so
  // callers have one case to handle. The settings are read at each call, so a changed terminal
  // type counts from the next one.
  if (!env || !env->storage) throw MissingTerminalSettings();
  // The card terminal part alone: a part beside it that does not read must
  // not leave a charged card unrecorded.
  const auto read = StoredRecords(*env->storage).paymentSetting();
  if (!read.setting) throw MissingTerminalSettings();
  return read.setting->terminalType;
}

namespace {

QCoro::Task<std::vector<CcTransactionResponse>> listWhenOk(std::shared_ptr<HttpClient> client, std::string path) {
  const HttpReply reply = co_await client->get(std::move(path));
  if (reply.status != 200) co_return std::vector<CcTransactionResponse>{};
  co_return fromJson<std::vector<CcTransactionResponse>>(reply.data);
}

std::optional<CcTransactionResponse> transactionWhenOk(const HttpReply& reply) {
  if (reply.status != 200) return std::nullopt;
  return fromJson<CcTransactionResponse>(reply.data);
}

}  // namespace

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardApi::getOrderCreditCardTransactions() const {
  return listWhenOk(m_client, std::string(kApiPath) + "/transactions/order");
}

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardApi::getCurrentCardOrderCreditCardTransactions() const {
  return listWhenOk(m_client, std::string(kApiPath) + "/transactions/card-order");
}

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardApi::getCardOrderCreditCardTransactions(
    std::string cardOrderId) const {
  return listWhenOk(m_client, std::string(kApiPath) + "/transactions/card-order/" + encodePathSegment(cardOrderId));
}

// Sends the same two fields as CcTransactionApi::deleteTransaction, but a 404 gives none here
// where that one throws.
QCoro::Task<std::optional<CcTransactionResponse>> CreditCardApi::voidCC(std::string staff,
                                                                        std::string transactionId) const {
  const auto client = m_client;
  Json body = Json::object();
  body["transactionID"] = transactionId;
  body["staff"] = staff;
  const HttpReply reply = co_await client->post(std::string(kV2Path) + "void", std::move(body));
  co_return transactionWhenOk(reply);
}

QCoro::Task<std::optional<CcTransactionResponse>> CreditCardApi::refundCC(std::string staff,
                                                                          PaymentResponse response) const {
  const auto client = m_client;
  // Read before anything is sent: without settings the refund is not recorded at all.
  const std::string terminalType = storedCreditTerminalType(m_env);
  Json body = toJson(response);
  body["POSReferenceNumber"] = toJson(response.ecrRefNum);
  body["creditTerminalType"] = terminalType;
  // Spelled refNum here and RefNum in the card-order payment; JSON keys are case-sensitive, so
  // don't unify the two.
  body["refNum"] = toJson(response.transactionNumber);
  const HttpReply reply = co_await client->post(std::string(kApiPath) + "/refund", std::move(body),
                                                Query().add("staff", staff).toString());
  co_return transactionWhenOk(reply);
}

}  // namespace kelth
