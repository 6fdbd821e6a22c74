/*
 * Lists, reads, creates, changes and voids payouts over HTTP at kApiPath. The reads turn the
 * reply's JSON into records, while the three writes reduce the reply to a code through resultOf.
 * Each method copies m_client into its coroutine, so the client stays alive until the reply is
 * there, even if the PayoutApi goes first.
 */
#include "api/payout_api.h"

#include <algorithm>

#include "core/query.h"

namespace kelth {

namespace {

// Only 200 itself counts as success: a 201 or 204 gives 500 too.
CustomResponse resultOf(const HttpReply& reply) {
  CustomResponse result;
  result.code = reply.status == 200 ? 200 : 500;
  return result;
}

}  // namespace

// Without an environment or storage the header is still sent, with an empty value.
HttpHeaders PayoutApi::terminalHeader() const {
  return {{"pos_id", m_env && m_env->storage ? m_env->storage->deviceId() : std::string()}};
}

QCoro::Task<std::vector<Payout>> PayoutApi::payouts(std::string date) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->get(kApiPath, Query().add("date", date).toString());
  auto list = fromJson<std::vector<Payout>>(requireSuccess(reply).data);
  std::stable_sort(list.begin(), list.end(), [](const Payout& a, const Payout& b) {
    // A payout with a time precedes one without; two without compare equal, so the stable sort
    // keeps their reply order. Times 09:00, none, 12:00 come out as 12:00, 09:00, none.
    if (!a.payoutTime || !b.payoutTime) return a.payoutTime.has_value() && !b.payoutTime.has_value();
    return *b.payoutTime < *a.payoutTime;
  });
  co_return list;
}

QCoro::Task<std::optional<Payout>> PayoutApi::getPayoutById(std::string payoutId) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->get(std::string(kApiPath) + "/" + encodePathSegment(payoutId));
  if (reply.status != 200) co_return std::nullopt;
  co_return fromJson<Payout>(reply.data);
}

QCoro::Task<CustomResponse> PayoutApi::createPayout(Payout payout) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(kApiPath, toJson(payout));
  co_return resultOf(reply);
}

QCoro::Task<CustomResponse> PayoutApi::updatePayout(Payout payout, std::string staff) const {
  const auto client = m_client;
  HttpRequest request{HttpMethod::Put, kApiPath, Query().add("staff", staff).toString(), toJson(payout),
                      terminalHeader()};
  const HttpReply reply = co_await client->send(std::move(request));
  co_return resultOf(reply);
}

QCoro::Task<CustomResponse> PayoutApi::voidPayout(std::string payoutId, std::string staff) const {
  const auto client = m_client;
  HttpRequest request{HttpMethod::Delete, kApiPath,
                      Query().add("payout_id", payoutId).add("staff", staff).toString(), std::nullopt,
                      terminalHeader()};
  const HttpReply reply = co_await client->send(std::move(request));
  co_return resultOf(reply);
}

}  // namespace kelth
