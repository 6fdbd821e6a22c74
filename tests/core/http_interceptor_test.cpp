#include <gtest/gtest.h>

#include <QCoroTask>

#include <set>

#include "core/http/http_interceptor.h"
#include "core/http_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::DemoOrderApi;
using testing::HttpTestBed;
using testing::waitUntil;

constexpr const char* kLock = "/api/order/lock/7";

// Picks out the posted error lines, since the lock calls land on the same server.
std::vector<standin::RecordedRequest> errorLines(const HttpTestBed& bed) {
  return bed.server.requestsTo("POST", "/api/log/error");
}

TEST(HttpInterceptor, FailedReplyIsAlertedLoggedAndAnswersFalse) {
  HttpTestBed bed;
  bed.server.replyWith("POST", kLock, StandinReply::text("Order not found", 404));
  DemoOrderApi api{makeClient(bed.env(), ClientProfile::LocalServer)};

  EXPECT_FALSE(testing::runTask(api.lock("7")));
  // The call may return before its log line has arrived, so the test polls for it.
  ASSERT_TRUE(waitUntil([&] { return errorLines(bed).size() == 1; }));
  // A short extra wait gives a second alert or log line time to turn up, so that the counts below
  // mean "exactly one".
  QTest::qWait(50);

  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{"Order not found"});
  EXPECT_TRUE(bed.reporter->toasts.empty());
  const auto lines = errorLines(bed);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].query, "logger=pos");
  // The body is a JSON string, so the outer quotes are part of what is sent.
  EXPECT_EQ(lines[0].body, R"("T(Till 1), V(9.8.7): Order not found")");
  EXPECT_EQ(lines[0].header("pos_id"), "till-7");
  // One lock call and one log line: the failed call was not tried again.
  EXPECT_EQ(bed.server.requests().size(), 2u);
}

TEST(HttpInterceptor, OkAndNoContentPassSilently) {
  HttpTestBed bed;
  DemoOrderApi api{makeClient(bed.env(), ClientProfile::LocalServer)};
  // One-time replies are used up in order, so the first call gets 200 and the second 204.
  bed.server.replyOnce("POST", kLock, StandinReply::empty(200));
  bed.server.replyOnce("POST", kLock, StandinReply::empty(204));

  EXPECT_TRUE(testing::runTask(api.lock("7")));
  // A 204 is reported to nobody, yet lock answers false for it: silence and success are separate
  // questions.
  EXPECT_FALSE(testing::runTask(api.lock("7")));
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  EXPECT_EQ(bed.server.requests().size(), 2u);
}

TEST(HttpInterceptor, ServerErrorIsReportedOnceThenThrows) {
  HttpTestBed bed;
  bed.server.replyWith("POST", kLock, StandinReply::text("Database down", 500));
  DemoOrderApi api{makeClient(bed.env(), ClientProfile::LocalServer)};

  // A 500 is beyond what this client accepts as a reply, so the call throws where a 404 gave
  // false. The user has still been alerted once.
  EXPECT_THROW(testing::runTask(api.lock("7")), RequestError);
  ASSERT_TRUE(waitUntil([&] { return errorLines(bed).size() == 1; }));
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{"Database down"});
  EXPECT_EQ(errorLines(bed)[0].body, R"("T(Till 1), V(9.8.7): Database down")");
}

TEST(HttpInterceptor, RefusedConnectionIsReportedOnceThenThrows) {
  HttpTestBed bed;
  DemoOrderApi api{makeClient(bed.refusedEnv(), ClientProfile::LocalServer)};

  try {
    testing::runTask(api.lock("7"));
    FAIL() << "no error";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
    // The error line cannot get through either; that must not report again.
    QTest::qWait(200);
    // Without a reply there is no server text to show, so the alert carries the error's own
    // description.
    EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{e.description()});
  }
}

TEST(HttpInterceptor, KioskBuildToastsInTheMiddleInsteadOfAlerting) {
  HttpTestBed bed("kiosk");
  bed.server.replyWith("POST", kLock, StandinReply::text("Order not found", 404));

  EXPECT_FALSE(testing::runTask(DemoOrderApi{makeClient(bed.env(), ClientProfile::LocalServer)}.lock("7")));
  // The second failure never reaches a server, and neither does its log line. That is why two
  // toasts go with a single error line.
  EXPECT_THROW(testing::runTask(DemoOrderApi{makeClient(bed.refusedEnv(), ClientProfile::LocalServer)}.lock("7")),
               RequestError);
  ASSERT_TRUE(waitUntil([&] { return errorLines(bed).size() == 1; }));

  EXPECT_TRUE(bed.reporter->alerts.empty());
  ASSERT_EQ(bed.reporter->toasts.size(), 2u);
  for (const auto& toast : bed.reporter->toasts) {
    EXPECT_EQ(toast.position, ToastPosition::Center);
    EXPECT_EQ(toast.duration, std::chrono::seconds(3));
  }
  EXPECT_EQ(bed.reporter->toasts[0].text, "Order not found");
  EXPECT_FALSE(bed.reporter->toasts[1].text.empty());
  EXPECT_EQ(errorLines(bed)[0].query, "logger=selforder");
}

TEST(HttpInterceptor, ClientWithoutInterceptorReportsNothing) {
  HttpTestBed bed;
  bed.server.replyOnce("POST", kLock, StandinReply::text("Order not found", 404));
  bed.server.replyOnce("POST", kLock, StandinReply::text("Database down", 500));
  auto client = makeClient(bed.env(), ClientProfile::LocalServer);
  client->removeInterceptors();
  DemoOrderApi api{client};

  EXPECT_FALSE(testing::runTask(api.lock("7")));
  EXPECT_THROW(testing::runTask(api.lock("7")), RequestError);
  // This profile has no interceptor to begin with, so nothing has to be removed before the check.
  EXPECT_THROW(testing::runTask(DemoOrderApi{makeClient(bed.refusedEnv(), ClientProfile::CreditCard)}.lock("7")),
               RequestError);
  // Leaves time for a stray report or log line; checking at once could miss one that is still on
  // its way.
  QTest::qWait(100);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  EXPECT_TRUE(errorLines(bed).empty());
}

// Whoever catches a refusal knows whether a person saw it already, so that
// nobody shows it a second time.
TEST(HttpInterceptor, WhatItShowedIsMarkedReported) {
  // Empty means that the reply passed as a success. requireSuccess turns an accepted 400 into a
  // RequestError, so both kinds of failure end up in the same catch.
  const auto reportedOf = [](std::shared_ptr<HttpClient> client) -> std::optional<bool> {
    try {
      requireSuccess(testing::runTask(client->post(kLock)));
      return std::nullopt;
    } catch (const RequestError& e) {
      return e.reported();
    }
  };
  struct Case {
    std::optional<StandinReply> reply;  // none: nobody listens
    bool intercepted;
    std::optional<bool> reported;       // none: read as a record
  };
  const Case cases[] = {
      {StandinReply::json(Json{{"id", "7"}}), true, std::nullopt},
      {StandinReply::json(Json{{"message", "Locked"}}, 400), true, true},
      {StandinReply::json(Json{{"message", "Locked"}}, 400), false, false},
      {StandinReply::text("Database down", 500), true, true},
      {StandinReply::text("Database down", 500), false, false},
      {std::nullopt, true, true},
      {std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.reply ? c.reply->body : std::string("refused")) + (c.intercepted ? " intercepted" : ""));
    // A new bed for each case starts the reporter's count at zero.
    HttpTestBed bed;
    if (c.reply) bed.server.replyOnce("POST", kLock, *c.reply);
    auto client = makeClient(c.reply ? bed.env() : bed.refusedEnv(), ClientProfile::LocalServer);
    if (!c.intercepted) client->removeInterceptors();
    EXPECT_EQ(reportedOf(client), c.reported);
    // The mark on the error and the reporter's count must agree: one report where it says true,
    // none where it says false or where no error came.
    EXPECT_EQ(bed.reporter->reports(), c.reported.value_or(false) ? 1u : 0u);
  }
}

TEST(HttpInterceptor, FailureTextOfJsonAndEmptyBodies) {
  HttpTestBed bed;
  bed.server.replyOnce("POST", kLock, StandinReply::json(Json{{"message", "Locked"}, {"by", 2}}, 409));
  bed.server.replyOnce("POST", kLock, StandinReply::empty(404));
  DemoOrderApi api{makeClient(bed.env(), ClientProfile::LocalServer)};

  EXPECT_FALSE(testing::runTask(api.lock("7")));
  EXPECT_FALSE(testing::runTask(api.lock("7")));
  ASSERT_TRUE(waitUntil([&] { return errorLines(bed).size() == 2; }));

  // A JSON body is shown whole, not just its message field. An empty body is shown as "Internal
  // Error", while its log line below ends with nothing after the colon.
  EXPECT_EQ(bed.reporter->alerts, (std::vector<std::string>{R"({"message":"Locked","by":2})", "Internal Error"}));
  // The two log lines are sent independently and may arrive in either order, so they are compared
  // without regard to it.
  std::multiset<std::string> bodies;
  for (const auto& r : errorLines(bed)) bodies.insert(r.json().get<std::string>());
  EXPECT_EQ(bodies, (std::multiset<std::string>{R"(T(Till 1), V(9.8.7): {"message":"Locked","by":2})",
                                                 "T(Till 1), V(9.8.7): "}));
}

TEST(HttpInterceptor, WritesEveryRequestToTheDeveloperLog) {
  // Qt takes a plain function pointer as handler, so the lambda cannot capture and needs a static
  // list. A static outlives the test, hence the clear.
  static std::vector<std::string> lines;
  lines.clear();
  const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    if (ctx.category && std::string(ctx.category) == "kelth.api") lines.push_back(msg.toStdString());
  });
  HttpTestBed bed;
  auto withInterceptor = makeClient(bed.env(), ClientProfile::LocalServer);
  auto without = makeClient(bed.env(), ClientProfile::CreditCard);
  testing::runTask(withInterceptor->send({HttpMethod::Patch, "/v2/order/5", "x=1", Json::object(), {}}));
  testing::runTask(without->get("/v2/order/6"));
  testing::runTask(withInterceptor->get("/api/data"));
  // The old handler goes back before the check, so that it is in place even if the check fails.
  qInstallMessageHandler(previous);

  // The line holds method and path but not the query "x=1". The request of the client without an
  // interceptor does not appear.
  EXPECT_EQ(lines, (std::vector<std::string>{"api request: PATCH /v2/order/5", "api request: GET /api/data"}));
}

}  // namespace
}  // namespace kelth
