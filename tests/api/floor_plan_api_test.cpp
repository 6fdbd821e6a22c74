/*
 * Checks the floor plan calls by their requests, by the sample data the server holds, and by how
 * they treat odd replies. There are two kinds of result: the plan calls return a section, while
 * getById returns only the live tables of one. That second call is the lenient one, turning
 * several unusable replies into an empty list, so a caller can't tell an empty section from a
 * failed read. Table names come from separate dine-in and bar routes.
 */
#include <gtest/gtest.h>

#include "api/floor_plan_api.h"
#include "standin/routes/party_store.h"
#include "table_api_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::ExpectedRequest;
using testing::HttpTestBed;
using testing::outcomeOf;
using testing::runTask;

// getDineinPlanById and getById share the path /api/floor/ plus the id, so only their handling of
// the reply sets them apart. The rows here cover just the request.
TEST(FloorPlanApi, EveryRouteSendsItsMethodPathQueryAndBody) {
  struct Case {
    const char* name;
    std::function<void(FloorPlanApi)> run;
    ExpectedRequest want;
  };
  // The id "Patio 1/A" must arrive as Patio%201%2FA. A bare slash would split it into two path
  // segments and address another route.
  const std::vector<Case> cases = {
      {"getDineinPlanById", [](FloorPlanApi a) { runTask(a.getDineinPlanById("fs-1")); },
       {"GET", "/api/floor/fs-1", {}, ""}},
      {"getBarPlanById", [](FloorPlanApi a) { runTask(a.getBarPlanById("fs-2")); },
       {"GET", "/v2/floor/bar/fs-2", {}, ""}},
      {"getById", [](FloorPlanApi a) { runTask(a.getById("Patio 1/A")); }, {"GET", "/api/floor/Patio%201%2FA", {}, ""}},
      {"getTables", [](FloorPlanApi a) { runTask(a.getTables()); }, {"GET", "/api/floor/tables", {}, ""}},
      {"getBarTables", [](FloorPlanApi a) { runTask(a.getBarTables()); }, {"GET", "/v2/floor/bar/tables", {}, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestBed bed;
    // Answers the error log route, so a report caused by a reply that can't be used gets a reply
    // of its own.
    bed.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
    c.run(ApiService(bed.env()).floorPlan());
    testing::expectOneRequest(bed.server, c.want);
  }
}

TEST(FloorPlanApi, ServesTheSamplePlanWithItsLiveTables) {
  HttpTestBed bed;
  const FloorPlanApi api = ApiService(bed.env()).floorPlan();

  const FloorSectionPtr hall = runTask(api.getDineinPlanById("fs-1"));
  EXPECT_EQ(hall->name, "Main Hall");
  EXPECT_EQ(hall->tableList.size(), 12u);
  EXPECT_EQ(runTask(api.getBarPlanById("fs-2"))->floorType, "bar");

  // The same section as above, now as a list of tables with status and orders. Index n holds table
  // T(n+1), so live[3] is T4 and live[4] is T5.
  const auto live = runTask(api.getById("fs-1"));
  ASSERT_EQ(live.size(), 12u);
  // Party p-2 sits at T4 and T5 with a sent and a paid order.
  EXPECT_EQ(live[0]->tableStatus, "seated");
  EXPECT_EQ(live[1]->tableStatus, "available");
  EXPECT_EQ(live[3]->tableStatus, "sent");
  // Both orders of the party hang on T5 as well, and the size is asserted first because the next
  // line reads the second one.
  ASSERT_EQ(live[4]->orderList.size(), 2u);
  EXPECT_EQ(live[4]->orderList[1].orderId, "o-103");

  // The dine-in list runs past the hall's 12 tables to P1 and P2. Bar tables are absent here and
  // come from their own route below.
  EXPECT_EQ(runTask(api.getTables()), (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9",
                                                                 "T10", "T11", "T12", "P1", "P2"}));
  EXPECT_EQ(runTask(api.getBarTables()), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
}

// Tables are taken only from a status 200 whose body is an object with a tableList array. The 201
// row holds a valid table and still gives 0, so the status is judged and not just the body.
TEST(FloorPlanApi, LiveTablesOnlyFromAFullReply) {
  struct Case {
    const char* name;
    StandinReply reply;
    std::size_t tables;
  };
  const Case cases[] = {
      {"tables", StandinReply::json(Json::parse(R"({"id":"fs-1","tableList":[{"name":"T1"},{"name":"T2"}]})")), 2},
      {"null tableList", StandinReply::json(Json::parse(R"({"id":"fs-1","tableList":null})")), 0},
      {"no tableList", StandinReply::json(Json::parse(R"({"id":"fs-1"})")), 0},
      {"not an object", StandinReply::json(Json::array()), 0},
      {"204", StandinReply::empty(204), 0},
      {"201 with tables", StandinReply::json(Json::parse(R"({"tableList":[{"name":"T1"}]})"), 201), 0},
  };
  // The planted reply stays for the whole bed, and each row gets its own bed, so rows can't answer
  // for one another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestBed bed;
    bed.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
    bed.server.replyWith("GET", "/api/floor/fs-1", c.reply);
    EXPECT_EQ(runTask(ApiService(bed.env()).floorPlan().getById("fs-1")).size(), c.tables);
  }
}

// Elements that are not strings are turned into their JSON text instead of being refused: 12
// becomes "12" and true becomes "true". One odd table name therefore doesn't lose the whole list.
TEST(FloorPlanApi, TableNamesAreEachElementsText) {
  HttpTestBed bed;
  bed.server.replyWith("GET", "/api/floor/tables", StandinReply::json(Json::parse(R"(["T1", 12, 2.5, true])")));
  EXPECT_EQ(runTask(ApiService(bed.env()).floorPlan().getTables()),
            (std::vector<std::string>{"T1", "12", "2.5", "true"}));
}

TEST(FloorPlanApi, ResultRules) {
  // One section body serves both plan calls and getById, which picks the tableList out of it.
  const Json section = Json::parse(R"({"id":"fs-1","name":"Main Hall","tableList":[{"name":"T1"}]})");
  const Json names = Json::array({"T1"});
  using testing::kRead;
  // getById has kReadOn200 where the others have kRead, in line with the 201 case above that gives
  // no tables.
  std::vector<testing::RuleCase> cases = {
      {"getDineinPlanById", "GET", "/api/floor/fs-1", section, kRead,
       [](ApiService& a) { return outcomeOf(a.floorPlan().getDineinPlanById("fs-1")); }},
      {"getBarPlanById", "GET", "/v2/floor/bar/fs-2", section, kRead,
       [](ApiService& a) { return outcomeOf(a.floorPlan().getBarPlanById("fs-2")); }},
      {"getById", "GET", "/api/floor/fs-1", section, testing::kReadOn200,
       [](ApiService& a) { return outcomeOf(a.floorPlan().getById("fs-1")); }},
      {"getTables", "GET", "/api/floor/tables", names, kRead,
       [](ApiService& a) { return outcomeOf(a.floorPlan().getTables()); }},
      {"getBarTables", "GET", "/v2/floor/bar/tables", names, kRead,
       [](ApiService& a) { return outcomeOf(a.floorPlan().getBarTables()); }},
  };
  testing::expectResultRules(cases);
}

}  // namespace
}  // namespace kelth
