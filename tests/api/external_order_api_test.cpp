/*
 * Exercises the external order calls from three angles: the exact request of each route, the
 * effect on the server's stored orders, and how reply statuses turn into results. The status calls
 * name no order; the server finds it through its currentOrders table, keyed by terminal. A test
 * that expects a status change must therefore fill that table before the call. The result rules
 * are run from a table of cases, so a new call needs a row there as well as one in the request
 * table.
 */
#include <gtest/gtest.h>

#include "api/external_order_api.h"
#include "standin/routes/party_store.h"
#include "table_api_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::ExpectedRequest;
using testing::HttpTestBed;
using testing::outcomeOf;
using testing::runTask;

// Reads the status straight from the server's store, so a check doesn't depend on the API under
// test. An unknown id gives "?", which makes a comparison fail with a readable value.
std::string statusOf(standin::LocalServer& server, const std::string& id) {
  for (const auto& row : standin::onlineOrders(server.store()))
    if (row["id"] == id) return row["originStatus"];
  return "?";
}

// One row per call, with the wanted method, path, query and body. The yes/no calls also check
// their result inside the lambda, because run returns nothing.
TEST(ExternalOrderApi, EveryRouteSendsItsMethodPathQueryAndBody) {
  struct Case {
    const char* name;
    std::function<void(ExternalOrderApi)> run;
    ExpectedRequest want;
  };
  // The two markRejected rows fix how absent values travel: a missing reason or explanation is
  // sent as JSON null and its key is not dropped. markReady and markCompleted send no body at all.
  const std::vector<Case> cases = {
      {"getOrders", [](ExternalOrderApi a) { runTask(a.getOrders()); }, {"GET", "/v2/external-order", {}, ""}},
      {"markInprogress", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markInprogress("Mia", 20))); },
       {"PATCH", "/v2/external-order/status/inprogress", {}, R"({"staff":"Mia","duration":20})"}},
      {"markScheduled", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markScheduled("Mia", 45))); },
       {"PATCH", "/v2/external-order/status/scheduled", {}, R"({"staff":"Mia","duration":45})"}},
      {"markCatering", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markCatering("Leo"))); },
       {"PATCH", "/v2/external-order/status/catering", {}, R"({"staff":"Leo"})"}},
      {"markRejected with reason",
       [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markRejected("Ana", "CAPACITY", "Kitchen full"))); },
       {"PATCH", "/v2/external-order/status/rejected", {},
        R"({"staff":"Ana","reason":"CAPACITY","explanation":"Kitchen full"})"}},
      {"markRejected plain", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markRejected("Ana", {}, {}))); },
       {"PATCH", "/v2/external-order/status/rejected", {}, R"({"staff":"Ana","reason":null,"explanation":null})"}},
      {"markReady", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markReady())); },
       {"PATCH", "/v2/external-order/status/ready", {}, ""}},
      {"markCompleted", [](ExternalOrderApi a) { EXPECT_TRUE(runTask(a.markCompleted())); },
       {"PATCH", "/v2/external-order/status/completed", {}, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed per row keeps the recorded requests apart, so what one row sent can't be counted
    // for the next.
    HttpTestBed bed;
    // Makes oo-1 the current order of till-7. Without this entry the status routes would answer
    // false and the EXPECT_TRUE checks in the rows would fail.
    bed.server.store().table("currentOrders") = {{"till-7", "oo-1"}};
    c.run(ApiService(bed.env()).externalOrder());
    testing::expectOneRequest(bed.server, c.want);
    EXPECT_EQ(bed.reporter->reports(), 0u);
  }
}

// Reads the whole queue once, then moves a single order through its states and checks that the
// queue follows.
TEST(ExternalOrderApi, QueueByStateAndStatusChangesOfTheCurrentOrder) {
  HttpTestBed bed;
  // The ApiService is a temporary that ends with this statement, so the API object must stay
  // usable without it for the rest of the test.
  const ExternalOrderApi api = ApiService(bed.env()).externalOrder();
  const OnlineOrders queue = runTask(api.getOrders());
  EXPECT_EQ(queue.newOrders.size(), 2u);
  // ASSERT stops the test here when the list has another size, so the index below can't run past
  // the end.
  ASSERT_EQ(queue.inprogressOrders.size(), 1u);
  EXPECT_EQ(queue.inprogressOrders[0].id, "oo-3");
  EXPECT_EQ(queue.readyOrders.size(), 2u);
  EXPECT_EQ(queue.scheduledOrders.size(), 1u);
  EXPECT_TRUE(queue.scheduledOrders[0].timeDue.has_value());
  EXPECT_EQ(queue.cateringOrders.size(), 1u);
  EXPECT_EQ(queue.completedOrders.size(), 1u);
  EXPECT_EQ(queue.rejectedOrders.size(), 1u);
  EXPECT_EQ(queue.missedOrders.size(), 1u);
  EXPECT_EQ(queue.voidOrders.size(), 1u);

  // Points the terminal at oo-2, and the three calls that follow act on it without naming it.
  bed.server.store().table("currentOrders") = {{"till-7", "oo-2"}};
  EXPECT_TRUE(runTask(api.markInprogress("Mia", 15)));
  EXPECT_EQ(statusOf(bed.server, "oo-2"), "inprogress");
  EXPECT_TRUE(runTask(api.markReady()));
  EXPECT_TRUE(runTask(api.markCompleted()));
  EXPECT_EQ(statusOf(bed.server, "oo-2"), "completed");
  // The sample queue held one completed order; oo-2 joins it, which makes two.
  EXPECT_EQ(runTask(api.getOrders()).completedOrders.size(), 2u);
}

// Covers two ways of having no fitting order: no entry for the terminal at all, and an entry whose
// order is not an online order. Both must give false and not an exception.
TEST(ExternalOrderApi, StatusRoutesWithoutACurrentOnlineOrderAnswerFalse) {
  HttpTestBed bed;
  // Gives the error log route an answer, in case a refused call posts a report there.
  bed.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
  const ExternalOrderApi api = ApiService(bed.env()).externalOrder();
  EXPECT_FALSE(runTask(api.markReady()));
  bed.server.store().table("currentOrders") = {{"till-7", "o-101"}};  // a table order
  EXPECT_FALSE(runTask(api.markCatering("Leo")));
}

// Each row pairs a route with the rule for reading its reply: kRead for the call that returns
// data, kYesNo for those that return a bool.
TEST(ExternalOrderApi, ResultRules) {
  // The smallest body that still reads as a queue. The yes/no rows pass nullptr instead, since
  // their result doesn't come from a body.
  const Json queue = Json::parse(R"({"newOrders":[{"id":"oo-1"}]})");
  using testing::kRead;
  using testing::kYesNo;
  // The status routes differ only in their last segment, which each row appends, as in
  // "/v2/external-order/status/ready".
  const std::string base = "/v2/external-order/status/";
  std::vector<testing::RuleCase> cases = {
      {"getOrders", "GET", "/v2/external-order", queue, kRead,
       [](ApiService& a) { return outcomeOf(a.externalOrder().getOrders()); }},
      {"markInprogress", "PATCH", base + "inprogress", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markInprogress("Mia", 10)); }},
      {"markScheduled", "PATCH", base + "scheduled", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markScheduled("Mia", 10)); }},
      {"markCatering", "PATCH", base + "catering", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markCatering("Mia")); }},
      {"markRejected", "PATCH", base + "rejected", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markRejected("Mia", {}, {})); }},
      {"markReady", "PATCH", base + "ready", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markReady()); }},
      {"markCompleted", "PATCH", base + "completed", nullptr, kYesNo,
       [](ApiService& a) { return outcomeOf(a.externalOrder().markCompleted()); }},
  };
  testing::expectResultRules(cases);
}

}  // namespace
}  // namespace kelth
