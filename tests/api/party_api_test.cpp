#include <gtest/gtest.h>

#include "api/party_api.h"
#include "standin/routes/party_store.h"
#include "table_api_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::ExpectedRequest;
using testing::HttpTestBed;
using testing::Outcome;
using testing::outcomeOf;
using testing::runTask;

// Keeps the server's order, so comparisons also check the sequence. A party without an id appears
// as "?" and fails the comparison instead of throwing.
std::vector<std::string> idsOf(const std::vector<Party>& parties) {
  std::vector<std::string> ids;
  for (const auto& p : parties) ids.push_back(p.id.value_or("?"));
  return ids;
}

// Returns a pointer into the given array, or null when no party has the id. A change to the array
// can leave the pointer dangling, so callers look the party up again after each call.
const Json* partyIn(const Json& parties, const std::string& id) {
  for (const auto& p : parties)
    if (p["id"] == id) return &p;
  return nullptr;
}

// A patio section whose table names need encoding, next to the sample plan.
void addPatio(standin::LocalServer& server) {
  standin::floorSections(server.store());  // seeds the sample plan
  // A reference, so the additions below land in the server's store itself and not in a copy.
  auto& sections = server.store().table("data")["floorSections"];
  sections.push_back(Json::parse(R"({"id":"fs-9","name":"Patio","floorType":"dinein",
      "tableList":[{"id":"t-91","name":"Patio 1/A"}]})"));
  sections.push_back(Json::parse(R"({"id":"fs-8","name":"Terrace bar","floorType":"bar",
      "tableList":[{"id":"t-81","name":"Rail #2"}]})"));
  auto& parties = standin::parties(server.store());
  // Parties refer to tables by name and not by table id, so this text must match the name in the
  // section above.
  parties.push_back(Json::parse(R"({"id":"p-9","tables":["Patio 1/A"],"tableType":"dinein","orders":[]})"));
  parties.push_back(Json::parse(R"({"id":"p-8","tables":["Rail #2"],"tableType":"bar","orders":[]})"));
}

TEST(PartyApi, EveryRouteSendsItsMethodPathQueryAndBody) {
  struct Case {
    const char* name;
    std::function<void(PartyApi)> run;
    ExpectedRequest want;
  };
  // The yes/no cases also expect true, so their ids must fit the server's data: p-9 is a dine-in
  // party and p-8 a bar party. Table names are encoded only in paths; in JSON bodies "Patio 1/A"
  // stays as it is. In "Rail #2" the # must become %23, or the rest would be taken for a URL
  // fragment.
  const std::vector<Case> cases = {
      {"getParties", [](PartyApi a) { runTask(a.getParties()); }, {"GET", "/v2/party", {}, ""}},
      {"getBarParties", [](PartyApi a) { runTask(a.getBarParties()); }, {"GET", "/v2/party/bar", {}, ""}},
      {"getPartiesByName", [](PartyApi a) { runTask(a.getPartiesByName("Patio 1/A")); },
       {"GET", "/v2/party/table/Patio%201%2FA", {}, ""}},
      {"getPartiesByBarName", [](PartyApi a) { runTask(a.getPartiesByBarName("Rail #2")); },
       {"GET", "/v2/party/bar/Rail%20%232", {}, ""}},
      {"getPartyByOrderId", [](PartyApi a) { runTask(a.getPartyByOrderId("o-102")); },
       {"GET", "/v2/order/party/o-102", {}, ""}},
      {"createTable", [](PartyApi a) { EXPECT_TRUE(runTask(a.createTable("p-1", "Patio 1/A"))); },
       {"POST", "/v2/party/table", {}, R"({"partyId":"p-1","tableName":"Patio 1/A"})"}},
      {"createBarTable", [](PartyApi a) { EXPECT_TRUE(runTask(a.createBarTable("p-3", "B2"))); },
       {"POST", "/v2/party/bar", {}, R"({"partyId":"p-3","tableName":"B2"})"}},
      {"copyTable", [](PartyApi a) { EXPECT_TRUE(runTask(a.copyTable("p-1", {"T2", "T3"}))); },
       {"POST", "/v2/party/table/copy", {}, R"({"partyId":"p-1","tableNames":["T2","T3"]})"}},
      {"combine", [](PartyApi a) { EXPECT_TRUE(runTask(a.combine("p-1", {"p-2", "p-9"}))); },
       {"POST", "/v2/party/combine", {}, R"({"mainParty":"p-1","combiningParties":["p-2","p-9"]})"}},
      {"combineBar", [](PartyApi a) { EXPECT_TRUE(runTask(a.combineBar("p-3", {"p-8"}))); },
       {"POST", "/v2/party/bar/combine", {}, R"({"mainParty":"p-3","combiningParties":["p-8"]})"}},
      {"cleartable", [](PartyApi a) { EXPECT_TRUE(runTask(a.cleartable("p-9"))); },
       {"POST", "/v2/party/clear", {{"party_id", "p-9"}}, ""}},
      {"clearBartable", [](PartyApi a) { EXPECT_TRUE(runTask(a.clearBartable("p-8"))); },
       {"POST", "/v2/party/bar/clear", {{"party_id", "p-8"}}, ""}},
      {"checkRequested", [](PartyApi a) { EXPECT_TRUE(runTask(a.checkRequested())); },
       {"POST", "/v2/party/check-requested", {}, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh bed because some calls remove parties. On a shared one, combining
    // p-9 into p-1 would leave nothing for the later cleartable case on p-9.
    HttpTestBed bed;
    addPatio(bed.server);
    // checkRequested sends no id at all. The server finds the order through the calling terminal,
    // so till-7 needs a current order here.
    bed.server.store().table("currentOrders") = {{"till-7", "o-101"}};
    c.run(ApiService(bed.env()).party());
    testing::expectOneRequest(bed.server, c.want);
    EXPECT_EQ(bed.reporter->reports(), 0u);
  }
}

TEST(PartyApi, ReadsPartiesBySideAndTable) {
  HttpTestBed bed;
  addPatio(bed.server);
  const PartyApi api = ApiService(bed.env()).party();
  EXPECT_EQ(idsOf(runTask(api.getParties())), (std::vector<std::string>{"p-1", "p-2", "p-9"}));
  EXPECT_EQ(idsOf(runTask(api.getBarParties())), (std::vector<std::string>{"p-3", "p-8"}));
  EXPECT_EQ(idsOf(runTask(api.getPartiesByName("Patio 1/A"))), std::vector<std::string>{"p-9"});
  // Party p-2 holds T4 and T5, so a lookup must match any of a party's tables and not just the
  // first.
  EXPECT_EQ(idsOf(runTask(api.getPartiesByName("T5"))), std::vector<std::string>{"p-2"});
  // A table with no party gives an empty list, not an error.
  EXPECT_EQ(idsOf(runTask(api.getPartiesByName("T2"))), std::vector<std::string>{});
  EXPECT_EQ(idsOf(runTask(api.getPartiesByBarName("Rail #2"))), std::vector<std::string>{"p-8"});

  const Party holder = runTask(api.getPartyByOrderId("o-103"));
  EXPECT_EQ(holder.id, "p-2");
  ASSERT_EQ(holder.orders.size(), 2u);
  EXPECT_EQ(holder.orders[1].orderStatus, "paid");
}

TEST(PartyApi, ChangesTheServersParties) {
  HttpTestBed bed;
  addPatio(bed.server);
  bed.server.store().table("currentOrders") = {{"till-7", "o-102"}};
  const PartyApi api = ApiService(bed.env()).party();
  // Refers to the server's live data, so the checks below see each change without another request.
  const Json& parties = bed.server.store().table("parties");

  EXPECT_TRUE(runTask(api.createTable("p-1", "T6")));
  // The list holds T6 alone: createTable replaces the party's tables and does not add to them.
  EXPECT_EQ((*partyIn(parties, "p-1"))["tables"], Json::array({"T6"}));
  EXPECT_TRUE(runTask(api.copyTable("p-1", {"T2", "T6"})));
  // T6 was already there, so copying T2 and T6 adds only T2 and leaves no duplicate.
  EXPECT_EQ((*partyIn(parties, "p-1"))["tables"], Json::array({"T6", "T2"}));

  EXPECT_TRUE(runTask(api.checkRequested()));
  // The current order o-102 is the first order of p-2, which is why the flag shows up there.
  EXPECT_EQ((*partyIn(parties, "p-2"))["orders"][0]["isCheckRequested"], true);

  EXPECT_TRUE(runTask(api.combine("p-1", {"p-2"})));
  EXPECT_EQ(partyIn(parties, "p-2"), nullptr);
  // The absorbed party's tables follow the main party's own: T6 and T2, then T4 and T5. The orders
  // move too, one from p-1 and two from p-2 making three.
  EXPECT_EQ((*partyIn(parties, "p-1"))["tables"], Json::array({"T6", "T2", "T4", "T5"}));
  EXPECT_EQ((*partyIn(parties, "p-1"))["orders"].size(), 3u);

  EXPECT_TRUE(runTask(api.cleartable("p-1")));
  // Clearing removes the party altogether; it does not stay behind with an empty table list.
  EXPECT_EQ(partyIn(parties, "p-1"), nullptr);
}

TEST(PartyApi, RefusedChangesAnswerFalse) {
  HttpTestBed bed;
  // Refused calls also post to the error log, so that route gets a plain answer.
  bed.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
  const PartyApi api = ApiService(bed.env()).party();
  // Wrong side, unknown party or table, no current order: the server's 404.
  EXPECT_FALSE(runTask(api.createTable("p-3", "T2")));
  // The party is on the right side this time, but T2 is not a bar table. The next two calls mix
  // sides again: a bar party into a dine-in one, and a dine-in party cleared as a bar one.
  EXPECT_FALSE(runTask(api.createBarTable("p-3", "T2")));
  EXPECT_FALSE(runTask(api.combine("p-1", {"p-3"})));
  EXPECT_FALSE(runTask(api.clearBartable("p-1")));
  EXPECT_FALSE(runTask(api.checkRequested()));
  // The three sample parties are all still there, so a refused combine or clear has removed
  // nothing.
  EXPECT_EQ(bed.server.store().table("parties").size(), 3u);
}

TEST(PartyApi, ResultRules) {
  const Json parties = Json::parse(R"([{"id":"p-1","tables":["T1"],"orders":[]}])");
  // getPartyByOrderId answers with one party and not a list, so its good reply is the bare object.
  const Json party = parties[0];
  using testing::kRead;
  using testing::kYesNo;
  // Reads are marked kRead and need a body to parse. Changes are marked kYesNo and have a null
  // body, as their result is only true or false.
  std::vector<testing::RuleCase> cases = {
      {"getParties", "GET", "/v2/party", parties, kRead, [](ApiService& a) { return outcomeOf(a.party().getParties()); }},
      {"getBarParties", "GET", "/v2/party/bar", parties, kRead,
       [](ApiService& a) { return outcomeOf(a.party().getBarParties()); }},
      {"getPartiesByName", "GET", "/v2/party/table/Patio%201%2FA", parties, kRead,
       [](ApiService& a) { return outcomeOf(a.party().getPartiesByName("Patio 1/A")); }},
      {"getPartiesByBarName", "GET", "/v2/party/bar/B1", parties, kRead,
       [](ApiService& a) { return outcomeOf(a.party().getPartiesByBarName("B1")); }},
      {"getPartyByOrderId", "GET", "/v2/order/party/o-1", party, kRead,
       [](ApiService& a) { return outcomeOf(a.party().getPartyByOrderId("o-1")); }},
      {"createTable", "POST", "/v2/party/table", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().createTable("p-1", "T1")); }},
      {"createBarTable", "POST", "/v2/party/bar", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().createBarTable("p-1", "B1")); }},
      {"copyTable", "POST", "/v2/party/table/copy", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().copyTable("p-1", {"T1"})); }},
      {"combine", "POST", "/v2/party/combine", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().combine("p-1", {"p-2"})); }},
      {"combineBar", "POST", "/v2/party/bar/combine", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().combineBar("p-1", {"p-2"})); }},
      {"cleartable", "POST", "/v2/party/clear", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().cleartable("p-1")); }},
      {"clearBartable", "POST", "/v2/party/bar/clear", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().clearBartable("p-1")); }},
      {"checkRequested", "POST", "/v2/party/check-requested", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.party().checkRequested()); }},
  };
  testing::expectResultRules(cases);
}

}  // namespace
}  // namespace kelth
