/*
 * Fetches a branch's store data and handles terminal names, the last sync time and cache
 * invalidation, all through one shared HttpClient. Store data travels as raw bytes from
 * getDataBody to readData, and getData joins the two. The reads pass their reply through
 * requireSuccess before looking at its body, so a refusal throws, while the rename and the
 * invalidations only report the status. Coroutines that send a request copy the client pointer
 * into their frame and use no member after suspending.
 */
#include "api/data_api.h"

#include <stdexcept>

#include "core/format/date_time_extension.h"
#include "core/http/json_util.h"
#include "core/query.h"

namespace kelth {

QCoro::Task<DataPtr> DataApi::getData(Branch branch) const {
  const QByteArray body = co_await getDataBody(std::move(branch));
  co_return readData(body);
}

QCoro::Task<QByteArray> DataApi::getDataBody(Branch branch) const {
  // Copied before the first suspension: the API object may be a temporary.
  const auto client = m_client;
  // This changes the shared client itself, so whoever else holds the same HttpClient loses its
  // interceptors too.
  client->removeInterceptors();
  Query query;
  query.add("company_id", branch.companyID).add("branch_id", branch.id);
  HttpRequest request{HttpMethod::Get, kApiPath, query.toString(), std::nullopt, {}};
  // The raw bytes are wanted here: the caller gets reply.body, and parsing waits for readData.
  request.decodeBody = false;
  HttpReply reply = co_await client->send(std::move(request));
  // A refusal's body is no store data, whatever it holds; the load keeps what it had.
  requireSuccess(reply);
  co_return reply.body;
}

DataPtr DataApi::readData(const QByteArray& body) {
  // Whatever the content type: a JSON object is the store data.
  return fromJson<DataPtr>(JsonUtil::convertBodyByteToJsonMap(body));
}

QCoro::Task<std::string> DataApi::getTerminalName(std::string computerName) const {
  const auto client = m_client;
  Query query;
  query.add("computer_name", computerName);
  HttpReply reply = co_await client->get(std::string(kApiPath) + "/terminal", query.toString());
  // A refusal ("Terminal not found" with a 404) is text too, but no name.
  requireSuccess(reply);
  // A JSON number such as 12 is refused here, not turned into text.
  if (!reply.data.is_string()) throw std::runtime_error("terminal name reply is not text");
  co_return reply.data.get<std::string>();
}

QCoro::Task<bool> DataApi::setTerminalName(std::string terminalName) const {
  const auto client = m_client;
  // Without an environment or storage the request still goes out, with an empty computerName.
  const std::string deviceId = m_env && m_env->storage ? m_env->storage->deviceId() : std::string();
  Json body = Json::object();
  body["computerName"] = deviceId;
  body["terminalName"] = terminalName;
  HttpReply reply = co_await client->put(std::string(kV2Path) + "/terminal", std::move(body));
  co_return reply.status == 200;
}

QCoro::Task<Json> DataApi::getTerminals() const {
  const auto client = m_client;
  HttpReply reply = co_await client->get(std::string(kV2Path) + "/terminals");
  if (!requireSuccess(reply).data.is_array()) throw std::runtime_error("terminal list reply is not a list");
  // A member of a local is not moved by itself, so std::move spares a copy of the whole list.
  co_return std::move(reply.data);
}

QCoro::Task<std::string> DataApi::getLastSyncTime(std::string languageTag) const {
  const auto client = m_client;
  HttpReply reply = co_await client->get("/service/last-sync-time");
  // Null has to be caught before the text check, which would throw on it.
  if (requireSuccess(reply).data.is_null()) co_return std::string();
  if (!reply.data.is_string()) throw std::runtime_error("last sync time reply is not text");
  auto time = DateTime::parseIso(reply.data.get_ref<const std::string&>());
  if (!time) throw std::runtime_error("last sync time is not a date-time");
  co_return DateTimeExtension::format(time->toLocal(), "MM/dd/yyyy hh:mm:ss a", languageTag);
}

QCoro::Task<bool> DataApi::dataInvalidate() const { co_return co_await dataInvalidateStatus() == 200; }

QCoro::Task<int> DataApi::dataInvalidateStatus() const {
  const auto client = m_client;
  HttpReply reply = co_await client->get(std::string(kApiPath) + "/invalidate");
  co_return reply.status;
}

QCoro::Task<bool> DataApi::invalidateFloor() const {
  const auto client = m_client;
  HttpReply reply = co_await client->get(std::string(kV2Path) + "/invalidate/floor");
  co_return reply.status == 200;
}

}  // namespace kelth
