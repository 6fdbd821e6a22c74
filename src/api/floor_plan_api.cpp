/*
 * Reads floor sections, live tables and table names with GET requests. The section and name
 * methods pass a pending reply to toSection or toNames, which throw on a refusal or a body of the
 * wrong shape, while getById answers a refusal with an empty list.
 */
#include "api/floor_plan_api.h"

#include <stdexcept>

#include "core/query.h"

namespace kelth {

namespace {

QCoro::Task<FloorSectionPtr> toSection(QCoro::Task<HttpReply> pending) {
  const HttpReply reply = co_await std::move(pending);
  auto section = fromJson<FloorSectionPtr>(requireSuccess(reply).data);
  // A null body reads as no section; callers are promised one.
  if (!section) throw RecordReadError(FloorSection::kRecordName, "expected an object, got null");
  co_return section;
}

QCoro::Task<std::vector<std::string>> toNames(QCoro::Task<HttpReply> pending) {
  const HttpReply reply = co_await std::move(pending);
  // The status is checked before the shape, so a refusal surfaces as a request failure and not as
  // a list error.
  if (!requireSuccess(reply).data.is_array()) throw std::runtime_error("table name reply is not a list");
  std::vector<std::string> names;
  names.reserve(reply.data.size());
  for (const Json& name : reply.data) names.push_back(toText(name));
  co_return names;
}

}  // namespace

QCoro::Task<FloorSectionPtr> FloorPlanApi::getDineinPlanById(std::string floorId) const {
  // The id is spliced into the path, where a raw slash or question mark would change the route.
  return toSection(m_client->get(std::string(kApiPath) + "/" + encodePathSegment(floorId)));
}

QCoro::Task<FloorSectionPtr> FloorPlanApi::getBarPlanById(std::string barId) const {
  return toSection(m_client->get(std::string(kV2Path) + "/bar/" + encodePathSegment(barId)));
}

QCoro::Task<std::vector<FloorSectionTablePtr>> FloorPlanApi::getById(std::string floorId) const {
  const auto client = m_client;
  // This is the route of getDineinPlanById, read for its table list alone. Only a missing or null
  // list counts as empty.
  const HttpReply reply = co_await client->get(std::string(kApiPath) + "/" + encodePathSegment(floorId));
  if (reply.status != 200 || !reply.data.is_object()) co_return {};
  const auto it = reply.data.find("tableList");
  if (it == reply.data.end() || it->is_null()) co_return {};
  co_return fromJson<std::vector<FloorSectionTablePtr>>(*it);
}

QCoro::Task<std::vector<std::string>> FloorPlanApi::getTables() const {
  return toNames(m_client->get(std::string(kApiPath) + "/tables"));
}

QCoro::Task<std::vector<std::string>> FloorPlanApi::getBarTables() const {
  return toNames(m_client->get(std::string(kV2Path) + "/bar/tables"));
}

}  // namespace kelth
