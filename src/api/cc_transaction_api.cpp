/*
 * Works the card-transaction routes and reports failure in two ways. The lists, tip adjust and
 * void pass the reply through requireSuccess before reading it, so failure is an exception;
 * marking a tip and closing a batch give a flag instead. businessDay supplies the range for the
 * daily list. The methods that await a reply themselves copy m_client first and don't touch the
 * object afterwards.
 */
#include "api/cc_transaction_api.h"

#include "core/query.h"

namespace kelth {

namespace {

std::string route(const char* base, const char* tail) { return std::string(base) + tail; }

QCoro::Task<std::vector<CcTransactionResponse>> listOf(std::shared_ptr<HttpClient> client, std::string path,
                                                       std::string query) {
  const HttpReply reply = co_await client->get(std::move(path), std::move(query));
  // requireSuccess runs before the body is read, so an error reply throws and is never taken for
  // an empty list.
  co_return fromJson<std::vector<CcTransactionResponse>>(requireSuccess(reply).data);
}

}  // namespace

// The hour of `day` is dropped, not used to step back: 02:00 on the 5th gives 06:00 on the 5th to
// 06:00 on the 6th. To list the business day still running after midnight, pass the date before.
CcTransactionApi::DayRange CcTransactionApi::businessDay(const DateTime& day) {
  const DateTime date = day.toLocal().date();
  // The next day by the calendar, not 24 hours on: a DST change keeps 06:00.
  const DateTime next = date.addDays(1);
  return {DateTime::fromFields(date.year(), date.month(), date.day(), 6),
          DateTime::fromFields(next.year(), next.month(), next.day(), 6)};
}

QCoro::Task<std::vector<CcTransactionResponse>> CcTransactionApi::getTransactions(DateTime day) const {
  const DayRange range = businessDay(day);
  return listOf(m_client, route(kApiPath, "/transactions/date"),
                Query().add("start", range.start).add("end", range.end).toString());
}

QCoro::Task<std::vector<CcTransactionResponse>> CcTransactionApi::getUnbatched() const {
  return listOf(m_client, route(kApiPath, "/transactions/unbatched"), {});
}

QCoro::Task<CcTransactionResponse> CcTransactionApi::tipAdjust(std::string transactionId, double tip) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(route(kApiPath, "/tip/adjust"), std::nullopt,
                                                Query().add("transaction_id", transactionId).add("tip", tip).toString());
  co_return fromJson<CcTransactionResponse>(requireSuccess(reply).data);
}

QCoro::Task<bool> CcTransactionApi::markTipAdjusted(std::string transactionId) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(route(kApiPath, "/tip/mark-adjusted"), std::nullopt,
                                                Query().add("transaction_id", transactionId).toString());
  // Anything but 200 is false, a 204 included, whereas tipAdjust takes any 2xx.
  co_return reply.status == 200;
}

QCoro::Task<bool> CcTransactionApi::batchClose(std::vector<std::string> terminalAddresses, std::string staff) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(route(kApiPath, "/batch"), Json(terminalAddresses),
                                                Query().add("staff", staff).toString());
  co_return reply.status == 200;
}

QCoro::Task<CcTransactionResponse> CcTransactionApi::deleteTransaction(std::string staff,
                                                                       std::string transactionId) const {
  const auto client = m_client;
  // Sent as a body with the key transactionID, not as the transaction_id query key of the tip
  // routes.
  Json body = Json::object();
  body["staff"] = staff;
  body["transactionID"] = transactionId;
  const HttpReply reply = co_await client->post(route(kV2Path, "/void"), std::move(body));
  co_return fromJson<CcTransactionResponse>(requireSuccess(reply).data);
}

}  // namespace kelth
