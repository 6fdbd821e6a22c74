/*
 * Tests listing notifications and marking them as read, first by the requests sent and then by the
 * effect on the server's store. The list call filters by read mark, and the terminal a
 * notification is meant for also decides whether it shows up. Marking one as read moves it from
 * the unread list to the read list, so the order of the calls matters in the test that follows one
 * through.
 */
#include <gtest/gtest.h>

#include "api/notification_api.h"
#include "standin/routes/party_store.h"
#include "table_api_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::ExpectedRequest;
using testing::HttpTestBed;
using testing::outcomeOf;
using testing::runTask;

// Reduces a list to its ids, in the same order, so that content and order can be compared in one
// step. Each pointer must be non-null.
std::vector<std::string> idsOf(const std::vector<PosNotificationPtr>& list) {
  std::vector<std::string> ids;
  for (const auto& n : list) ids.push_back(n->id);
  return ids;
}

TEST(NotificationApi, EveryRouteSendsItsMethodPathQueryAndBody) {
  struct Case {
    const char* name;
    std::function<void(NotificationApi)> run;
    ExpectedRequest want;
  };
  // The last row uses an id that needs encoding: "a/b c" must stay one segment as a%2Fb%20c. Its
  // result is false, where the known n-1 gives true.
  const std::vector<Case> cases = {
      {"unread", [](NotificationApi a) { runTask(a.getNotifications(false)); },
       {"GET", "/v2/notification", {{"is_read", "false"}}, ""}},
      {"read", [](NotificationApi a) { runTask(a.getNotifications(true)); },
       {"GET", "/v2/notification", {{"is_read", "true"}}, ""}},
      {"markRead", [](NotificationApi a) { EXPECT_TRUE(runTask(a.markRead("n-1"))); },
       {"PATCH", "/v2/notification/mark-read/n-1", {}, ""}},
      {"markRead encoded", [](NotificationApi a) { EXPECT_FALSE(runTask(a.markRead("a/b c"))); },
       {"PATCH", "/v2/notification/mark-read/a%2Fb%20c", {}, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestBed bed;
    // Gives a report about the failing markRead row an answer from the error log route.
    bed.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
    c.run(ApiService(bed.env()).notification());
    testing::expectOneRequest(bed.server, c.want);
  }
}

TEST(NotificationApi, ListsThisTerminalsNotificationsByReadMark) {
  HttpTestBed bed;
  // This is a reference into the server's own store, so what is pushed here is served by the
  // requests below.
  auto& all = standin::notifications(bed.server.store());
  all.push_back(Json::parse(R"({"id":"n-7","title":"For till 7","time":"2026-12-15T18:40:00.000Z",
      "isRead":false,"notificationType":"CUSTOM","posIDs":["till-7"]})"));
  // Addressed to till-8 only. It must appear in neither list, which shows that posIDs limits who
  // sees a notification.
  all.push_back(Json::parse(R"({"id":"n-8","title":"For till 8","time":"2026-12-15T18:40:00.000Z",
      "isRead":false,"notificationType":"CUSTOM","posIDs":["till-8"]})"));
  const NotificationApi api = ApiService(bed.env()).notification();

  EXPECT_EQ(idsOf(runTask(api.getNotifications(false))), (std::vector<std::string>{"n-1", "n-2", "n-7"}));
  EXPECT_EQ(idsOf(runTask(api.getNotifications(true))), std::vector<std::string>{"n-3"});
  EXPECT_TRUE(runTask(api.markRead("n-2")));
  // n-2 was marked after n-3 but is listed before it, so the list doesn't follow the order of
  // marking.
  EXPECT_EQ(idsOf(runTask(api.getNotifications(true))), (std::vector<std::string>{"n-2", "n-3"}));
  const auto unread = runTask(api.getNotifications(false));
  // Left unread are n-1 and n-7. The size is asserted before the first element, n-1, is read.
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_EQ(unread[0]->notificationType, "CUSTOM");
  EXPECT_EQ(unread[0]->orderID, "o-101");
}

TEST(NotificationApi, ResultRules) {
  const Json list = Json::parse(R"([{"id":"n-1","time":"2026-12-15T18:30:00.000Z"}])");
  // The list is read only under the kReadOn200 rule, while markRead follows kYesNo and needs no
  // body.
  std::vector<testing::RuleCase> cases = {
      {"getNotifications", "GET", "/v2/notification", list, testing::kReadOn200,
       [](ApiService& a) { return outcomeOf(a.notification().getNotifications(false)); }},
      {"markRead", "PATCH", "/v2/notification/mark-read/n-1", nullptr, testing::kYesNo,
       [](ApiService& a) { return outcomeOf(a.notification().markRead("n-1")); }},
  };
  testing::expectResultRules(cases);
}

}  // namespace
}  // namespace kelth
