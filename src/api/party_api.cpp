/*
 * Reads and changes parties through two reply rules: lists and records go through requireSuccess
 * and throw on a refusal, while changes go through toOk and only report true or false. Table and
 * bar operations come in pairs that share their body or query builder and differ in the route
 * alone, so a change to a shared builder affects both.
 */
#include "api/party_api.h"

#include "core/query.h"

namespace kelth {

namespace {

std::string path(const std::string& rest) { return std::string(PartyApi::kPath) + rest; }

// Any status but 200 gives false, a 201 or 204 included, and the reason for a refusal is dropped.
// An exception from the pending reply itself still reaches the caller.
QCoro::Task<bool> toOk(QCoro::Task<HttpReply> pending) { co_return (co_await std::move(pending)).status == 200; }

QCoro::Task<std::vector<Party>> toParties(QCoro::Task<HttpReply> pending) {
  const HttpReply reply = co_await std::move(pending);
  co_return fromJson<std::vector<Party>>(requireSuccess(reply).data);
}

Json combineBody(const std::string& mainParty, const std::vector<std::string>& parties) {
  Json body = Json::object();
  body["mainParty"] = mainParty;
  body["combiningParties"] = parties;
  return body;
}

Json tableBody(const std::string& partyId, const std::string& tableName) {
  Json body = Json::object();
  body["partyId"] = partyId;
  body["tableName"] = tableName;
  return body;
}

std::string partyQuery(const std::string& partyId) {
  Query q;
  q.add("party_id", partyId);
  return q.toString();
}

}  // namespace

QCoro::Task<std::vector<Party>> PartyApi::getParties() const { return toParties(m_client->get(path(""))); }

QCoro::Task<std::vector<Party>> PartyApi::getBarParties() const { return toParties(m_client->get(path("/bar"))); }

// Table names are free text placed in the path, so they are encoded; a name such as "A/1" would
// otherwise become two segments.
QCoro::Task<std::vector<Party>> PartyApi::getPartiesByName(std::string tableName) const {
  return toParties(m_client->get(path("/table/" + encodePathSegment(tableName))));
}

QCoro::Task<std::vector<Party>> PartyApi::getPartiesByBarName(std::string barName) const {
  return toParties(m_client->get(path("/bar/" + encodePathSegment(barName))));
}

QCoro::Task<Party> PartyApi::getPartyByOrderId(std::string orderId) const {
  // The local copy keeps the client alive across the await, even if the API object was a
  // temporary.
  const auto client = m_client;
  const HttpReply reply = co_await client->get("/v2/order/party/" + encodePathSegment(orderId));
  co_return fromJson<Party>(requireSuccess(reply).data);
}

QCoro::Task<bool> PartyApi::createTable(std::string partyId, std::string tableName) const {
  return toOk(m_client->post(path("/table"), tableBody(partyId, tableName)));
}

QCoro::Task<bool> PartyApi::createBarTable(std::string partyId, std::string tableName) const {
  return toOk(m_client->post(path("/bar"), tableBody(partyId, tableName)));
}

QCoro::Task<bool> PartyApi::copyTable(std::string partyId, std::vector<std::string> tableNames) const {
  Json body = Json::object();
  body["partyId"] = partyId;
  body["tableNames"] = tableNames;
  return toOk(m_client->post(path("/table/copy"), std::move(body)));
}

// The main party is named apart from the list, and nothing here removes it from the list if the
// caller includes it.
QCoro::Task<bool> PartyApi::combine(std::string mainParty, std::vector<std::string> parties) const {
  return toOk(m_client->post(path("/combine"), combineBody(mainParty, parties)));
}

QCoro::Task<bool> PartyApi::combineBar(std::string mainParty, std::vector<std::string> parties) const {
  return toOk(m_client->post(path("/bar/combine"), combineBody(mainParty, parties)));
}

QCoro::Task<bool> PartyApi::cleartable(std::string partyId) const {
  return toOk(m_client->post(path("/clear"), std::nullopt, partyQuery(partyId)));
}

QCoro::Task<bool> PartyApi::clearBartable(std::string partyId) const {
  return toOk(m_client->post(path("/bar/clear"), std::nullopt, partyQuery(partyId)));
}

// Sends neither party id nor body, since the party follows from the terminal's current order.
QCoro::Task<bool> PartyApi::checkRequested() const { return toOk(m_client->post(path("/check-requested"))); }

}  // namespace kelth
