/*
 * Reads the online-order queue and sends status changes for the current online order. getOrders
 * throws on a refusal, whereas the mark methods build a PATCH request and hand the pending reply
 * to statusIs200, which turns it into true or false. The mark methods are plain functions, so
 * their own work is done before they return and only the pending reply lives on.
 */
#include "api/external_order_api.h"

namespace kelth {

namespace {

std::string status(const char* name) { return std::string(ExternalOrderApi::kPath) + "/status/" + name; }

// Taking the task by value keeps it alive in this coroutine's frame. A 204 gives false, and an
// exception from the request passes on to the caller.
QCoro::Task<bool> statusIs200(QCoro::Task<HttpReply> pending) { co_return (co_await std::move(pending)).status == 200; }

Json staffAndDuration(const std::string& staff, std::int64_t duration) {
  Json body = Json::object();
  body["staff"] = staff;
  body["duration"] = duration;
  return body;
}

// The key stays in the body with null and is not left out.
Json nullable(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

QCoro::Task<OnlineOrders> ExternalOrderApi::getOrders() const {
  const auto client = m_client;
  const HttpReply reply = co_await client->get(kPath);
  co_return fromJson<OnlineOrders>(requireSuccess(reply).data);
}

QCoro::Task<bool> ExternalOrderApi::markInprogress(std::string staff, std::int64_t duration) const {
  return statusIs200(m_client->patch(status("inprogress"), staffAndDuration(staff, duration)));
}

QCoro::Task<bool> ExternalOrderApi::markScheduled(std::string staff, std::int64_t duration) const {
  return statusIs200(m_client->patch(status("scheduled"), staffAndDuration(staff, duration)));
}

QCoro::Task<bool> ExternalOrderApi::markCatering(std::string staff) const {
  Json body = Json::object();
  body["staff"] = staff;
  return statusIs200(m_client->patch(status("catering"), std::move(body)));
}

QCoro::Task<bool> ExternalOrderApi::markRejected(std::string staff, std::optional<std::string> reason,
                                                 std::optional<std::string> explanation) const {
  Json body = Json::object();
  body["staff"] = staff;
  body["reason"] = nullable(reason);
  body["explanation"] = nullable(explanation);
  return statusIs200(m_client->patch(status("rejected"), std::move(body)));
}

QCoro::Task<bool> ExternalOrderApi::markReady() const { return statusIs200(m_client->patch(status("ready"))); }

QCoro::Task<bool> ExternalOrderApi::markCompleted() const { return statusIs200(m_client->patch(status("completed"))); }

}  // namespace kelth
