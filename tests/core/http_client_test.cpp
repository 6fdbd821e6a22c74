#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "core/http/http_interceptor.h"
#include "core/http_test_support.h"
#include "support/faulty_server.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;

// Lets a plain test body wait for a coroutine's result. The task is moved because QCoro tasks
// cannot be copied.
HttpReply run(QCoro::Task<HttpReply> task) { return testing::runTask(std::move(task)); }

TEST(HttpClient, SendsPathQueryHeadersAndBodyAsGiven) {
  HttpTestBed bed;
  auto client = makeClient(bed.env(), ClientProfile::LocalServer);
  EXPECT_EQ(client->config().baseUrl, "http://127.0.0.1:" + std::to_string(bed.server.port()));

  // The keys are out of alphabetical order and 10.0 is a whole number on purpose: the body must
  // keep the order as written and must not shorten 10.0 to 10.
  Json body = {{"zeta", 1}, {"alpha", 10.0}};
  // The escapes must arrive untouched. Decoding %2F would add a path segment, and "flag" has no
  // equals sign that an encoder might supply.
  run(client->post("/api/order/a%2Fb%20c", body, "name=x%20y&flag&n=10.0"));

  ASSERT_EQ(bed.server.drivenRequests().size(), 1u);
  const auto r = bed.server.drivenRequests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/order/a%2Fb%20c");
  EXPECT_EQ(r.query, "name=x%20y&flag&n=10.0");
  EXPECT_EQ(r.body, R"({"zeta":1,"alpha":10.0})");
  // Counting the headers catches one that is sent twice, which reading its value alone would not
  // show.
  EXPECT_EQ(r.headerCount("pos_id"), 1);
  EXPECT_EQ(r.header("pos_id"), "till-7");
  EXPECT_EQ(r.headerCount("content-type"), 1);
  EXPECT_EQ(r.header("content-type"), "application/json");
}

TEST(HttpClient, EveryMethodWithAndWithoutBody) {
  struct Case {
    HttpMethod method;
    std::optional<Json> body;
    const char* wire;
    const char* sentBody;
  };
  const Case cases[] = {
      {HttpMethod::Get, std::nullopt, "GET", ""},
      {HttpMethod::Put, Json{{"a", 1}}, "PUT", R"({"a":1})"},
      {HttpMethod::Patch, Json{{"a", 1}}, "PATCH", R"({"a":1})"},
      {HttpMethod::Delete, Json::array({1, 2}), "DELETE", "[1,2]"},
      {HttpMethod::Delete, std::nullopt, "DELETE", ""},
  };
  HttpTestBed bed;
  auto client = makeClient(bed.env(), ClientProfile::CreditCard);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire);
    // Leaves only this case's request on record, so index 0 below is the right one.
    bed.server.clearRequests();
    run(client->send({c.method, "/v2/x", {}, c.body, {}}));
    ASSERT_EQ(bed.server.drivenRequests().size(), 1u);
    EXPECT_EQ(bed.server.drivenRequests()[0].method, c.wire);
    EXPECT_EQ(bed.server.drivenRequests()[0].body, c.sentBody);
  }
}

// A POST or PUT without a body still says its content type, also on the
// clients without default headers; Qt would send a form type otherwise.
TEST(HttpClient, BodilessPostAndPutSendTheirContentType) {
  HttpTestBed bed;
  // The first two profiles talk to the print server and the last one to the main server, which is
  // why both records are cleared and the right one is picked below.
  for (const ClientProfile profile : {ClientProfile::Printer, ClientProfile::PaymentTerminal, ClientProfile::LocalServer}) {
    auto client = makeClient(bed.env(), profile);
    for (const HttpMethod method : {HttpMethod::Post, HttpMethod::Put}) {
      SCOPED_TRACE(int(method));
      bed.printServer.clearRequests();
      bed.server.clearRequests();
      testing::LogCapture log;
      try {
        run(client->send({method, "/v2/x", {}, std::nullopt, {}}));
      } catch (const std::exception&) {
        // the stand-in knows no such path: only what was sent counts here
      }
      // The failure's remote-log line may land on the same server meanwhile.
      const auto requests =
          profile == ClientProfile::LocalServer ? bed.server.drivenRequests() : bed.printServer.drivenRequests();
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].headerCount("content-type"), 1);
      EXPECT_EQ(requests[0].header("content-type"), "application/json");
      // Qt logs a warning naming the form type when it has to fill in a missing content type, so
      // the log must be free of it.
      for (const auto& line : testing::LogCapture::lines())
        EXPECT_EQ(line.find("x-www-form-urlencoded"), std::string::npos) << line;
    }
  }
}

TEST(HttpClient, StatusDecidesBetweenReplyAndError) {
  struct Case {
    int status;
    bool replyUpTo499;
    bool reply2xx;
  };
  // The local client takes everything up to 499 as a reply, the printer client only 2xx. A 404 is
  // therefore a reply for one and an error for the other, and from 500 on both throw.
  const Case cases[] = {{200, true, true}, {201, true, true}, {204, true, true}, {302, true, false},
                        {400, true, false}, {404, true, false}, {499, true, false}, {500, false, false},
                        {503, false, false}};
  HttpTestBed bed;
  auto local = makeClient(bed.env(), ClientProfile::LocalServer);
  // Without the interceptor the accept rule alone is under test, and no failure is reported on the
  // side.
  local->removeInterceptors();
  auto printer = makeClient(bed.env(), ClientProfile::Printer);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    bed.server.replyWith("GET", "/s", StandinReply::text("why", c.status));
    bed.printServer.replyWith("GET", "/s", StandinReply::text("why", c.status));
    for (auto [client, expectReply] : {std::pair{local, c.replyUpTo499}, std::pair{printer, c.reply2xx}}) {
      if (expectReply) {
        EXPECT_EQ(run(client->get("/s")).status, c.status);
      } else {
        try {
          run(client->get("/s"));
          ADD_FAILURE() << "no error";
        } catch (const RequestError& e) {
          EXPECT_EQ(e.kind(), RequestError::Kind::Status);
          EXPECT_EQ(e.statusCode(), c.status);
          // A status error carries the reply, so the caller can still read the server's text.
          ASSERT_TRUE(e.reply());
          EXPECT_EQ(replyText(*e.reply()), "why");
        }
      }
    }
  }
}

TEST(HttpClient, RefusedConnectionIsATransportError) {
  HttpTestBed bed;
  auto client = makeClient(bed.refusedEnv(), ClientProfile::LocalServer);
  client->removeInterceptors();
  try {
    run(client->get("/api/data"));
    FAIL() << "no error";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
    // Status 0 and no reply mark a failure in which no HTTP answer arrived.
    EXPECT_EQ(e.statusCode(), 0);
    EXPECT_FALSE(e.reply());
    EXPECT_FALSE(e.description().empty());
  }
}

TEST(HttpClient, DecodesJsonRepliesAndKeepsOtherBodiesAsText) {
  struct Case {
    StandinReply reply;
    Json data;
  };
  // Only a body declared as JSON is parsed, so "[1,2]" sent as text stays a string. Broken JSON
  // falls back to its raw text instead of failing the call, and an empty body becomes null.
  const Case cases[] = {
      {StandinReply::json(Json{{"b", 1}, {"a", 2}}), Json{{"b", 1}, {"a", 2}}},
      {StandinReply::json(Json::array({1, "x"})), Json::array({1, "x"})},
      {StandinReply::json(Json("quoted")), Json("quoted")},
      {StandinReply{200, "{broken", "application/json"}, Json("{broken")},
      {StandinReply::text("[1,2]"), Json("[1,2]")},
      {StandinReply::empty(200), Json(nullptr)},
  };
  HttpTestBed bed;
  auto client = makeClient(bed.env(), ClientProfile::LocalServer);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body);
    bed.server.replyOnce("GET", "/d", c.reply);
    const HttpReply reply = run(client->get("/d"));
    EXPECT_EQ(reply.data, c.data);
    // Comparing the written form also checks the key order: "b" has to stay ahead of "a".
    EXPECT_EQ(reply.data.dump(), c.data.dump());
  }
}

TEST(HttpClient, CallOutlivesTheCallersHandle) {
  HttpTestBed bed;
  // The client's only handle here is a temporary that is gone at the end of this statement, before
  // the task has finished. The task itself must keep the client alive, or the 404 could never be
  // read.
  auto task = makeClient(bed.env(), ClientProfile::CreditCard)->get("/nothing/here");
  EXPECT_EQ(testing::runTask(std::move(task)).status, 404);
}

// A detached log line's client has no owner but the task that awaits its
// reply, so it goes inside that reply's finished signal. Its manager, which
// deletes the reply, must wait until the signal is over, then still go.
TEST(HttpClient, LastOwnerInsideTheReplysSignalLeavesTheManagerUntilItIsDone) {
  HttpTestBed bed;
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    auto client = makeClient(refused ? bed.refusedEnv() : bed.env(), ClientProfile::CreditCard);
    // A QPointer does not own the manager. It turns null when the manager is destroyed, which is
    // how the test sees the moment of deletion.
    QPointer<QNetworkAccessManager> manager = client->networkManager();
    std::optional<bool> managerAtTheEnd;
    // The handle comes in by value, so it lives in the coroutine's frame. The two pointers refer
    // to locals of the loop body, which outlive the coroutine's use of them because the test waits
    // for it below.
    auto last = [](std::shared_ptr<HttpClient> c, const QPointer<QNetworkAccessManager>* m,
                   std::optional<bool>* alive) -> QCoro::Task<> {
      try {
        co_await c->get("/nothing/here");
      } catch (const RequestError&) {
      }
      // Drops the last owner while the coroutine is still running from the reply's signal.
      // Deleting the manager right here would destroy the reply in the middle of its own signal.
      c.reset();
      *alive = !m->isNull();
    };
    // Moving the test's handle leaves the coroutine as the sole owner; a copy kept here would hide
    // the case.
    auto task = last(std::move(client), &manager, &managerAtTheEnd);
    ASSERT_TRUE(testing::waitUntil([&] { return managerAtTheEnd.has_value(); }));
    EXPECT_TRUE(*managerAtTheEnd);
    // The manager has to go once the event loop runs on, otherwise every such call would leak one.
    ASSERT_TRUE(testing::waitUntil([&] { return manager.isNull(); }));
  }
}

// A server that acts on a change and loses the connection before replying:
// Qt's transport would send the same request again on a fresh connection.
TEST(HttpClient, ARequestWhoseReplyIsLostIsSentOnceAndFailsWithAnUnknownOutcome) {
  struct Case {
    HttpMethod method;
    std::optional<Json> body;
  };
  const Case cases[] = {{HttpMethod::Post, Json{{"amount", 20}}}, {HttpMethod::Post, std::nullopt},
                        {HttpMethod::Put, Json{{"a", 1}}},        {HttpMethod::Patch, Json{{"a", 1}}},
                        {HttpMethod::Delete, std::nullopt},       {HttpMethod::Get, std::nullopt}};
  for (auto mode : {testing::FaultyServer::Mode::DropAfterRequest, testing::FaultyServer::Mode::Reset}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(methodName(c.method) + (c.body ? " with body" : "") +
                   (mode == testing::FaultyServer::Mode::Reset ? " reset" : " closed"));
      // A new server for each case starts its request and connection counts at zero.
      testing::FaultyServer server(mode);
      auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
      try {
        run(client->send({c.method, "/v2/payment", {}, c.body, {}}));
        ADD_FAILURE() << "no error";
      } catch (const RequestError& e) {
        EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
        // The server has read the request and may have acted on it, so the caller must not treat
        // this failure as "nothing happened".
        EXPECT_TRUE(e.outcomeUnknown());
      }
      // One request over one connection proves that nothing was sent again, neither on the same
      // connection nor on a fresh one. GET is held to this too, although repeating it would do no
      // harm.
      ASSERT_EQ(server.requests().size(), 1u);
      EXPECT_EQ(server.requests()[0].method, methodName(c.method));
      EXPECT_EQ(server.requests()[0].body, c.body ? c.body->dump() : "");
      EXPECT_EQ(server.connections(), 1);
    }
  }
}

TEST(HttpClient, KeptAliveRequestsStillSucceedOneAfterAnother) {
  HttpTestBed bed;
  // One client serves all six calls, so guarding against a second send must not break later
  // requests on the same client. The server knows no such path, and this profile takes its 404 as
  // a reply.
  auto client = makeClient(bed.env(), ClientProfile::CreditCard);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(run(client->post("/x", Json{{"i", i}})).status, 404);
    EXPECT_EQ(run(client->get("/x")).status, 404);
  }
  EXPECT_EQ(bed.server.drivenRequests().size(), 6u);
}

// The time-out counts from the start to the last byte: a silent server and a
// reply stalled in its body end alike, within the time-out and a second.
TEST(HttpClient, EveryRequestEndsWithinItsTimeOut) {
  // The variable is read when requestTimeout is called, so it can be cleared straight after; the
  // clients below get the value through their config.
  qputenv("KELTH_LOCAL_SERVER_TIMEOUT_MS", "400");
  const auto timeout = requestTimeout(RequestPeer::LocalServer);
  qunsetenv("KELTH_LOCAL_SERVER_TIMEOUT_MS");
  ASSERT_EQ(timeout, std::chrono::milliseconds(400));
  for (auto mode : {testing::FaultyServer::Mode::Silent, testing::FaultyServer::Mode::StallMidBody}) {
    for (auto method : {HttpMethod::Get, HttpMethod::Post}) {
      SCOPED_TRACE(methodName(method) + (mode == testing::FaultyServer::Mode::Silent ? " silent" : " stalled"));
      testing::FaultyServer server(mode);
      auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499, RequestPeer::LocalServer, timeout});
      QElapsedTimer clock;
      clock.start();
      try {
        run(client->send({method, "/api/order", {}, Json{{"a", 1}}, {}}));
        ADD_FAILURE() << "no error";
      } catch (const RequestError& e) {
        EXPECT_EQ(e.kind(), RequestError::Kind::Timeout);
        EXPECT_TRUE(e.outcomeUnknown());
        // The status stays 0 even where the reply had begun and then stalled in its body.
        EXPECT_EQ(e.statusCode(), 0);
      }
      // Allows 50 ms for a timer that fires early: with a time-out of 400 ms, the call must end
      // between 350 and 1400 ms.
      EXPECT_GE(clock.elapsed(), timeout.count() - 50);
      EXPECT_LT(clock.elapsed(), timeout.count() + 1000);
      EXPECT_EQ(server.requests().size(), 1u);
      EXPECT_EQ(server.connections(), 1);
    }
  }
}

TEST(HttpClient, TimeOutsComeFromTheEnvironmentTheInstallationOrTheDefault) {
  // The order is environment, then installed value, then default. These two lines expect neither
  // of the first two to be set, so a test that leaves one behind breaks them.
  EXPECT_EQ(requestTimeout(RequestPeer::LocalServer), std::chrono::seconds(15));
  EXPECT_EQ(requestTimeout(RequestPeer::Cloud), std::chrono::seconds(30));
  // Only the local server's value is installed; the empty one leaves the cloud at its default.
  installRequestTimeouts(std::chrono::seconds(5), std::nullopt);
  EXPECT_EQ(requestTimeout(RequestPeer::LocalServer), std::chrono::seconds(5));
  EXPECT_EQ(requestTimeout(RequestPeer::Cloud), std::chrono::seconds(30));
  qputenv("KELTH_LOCAL_SERVER_TIMEOUT_MS", "250");
  qputenv("KELTH_CLOUD_TIMEOUT_MS", "not a figure");
  EXPECT_EQ(requestTimeout(RequestPeer::LocalServer), std::chrono::milliseconds(250));
  // A value that is not a number is passed over, and the 30 seconds apply again.
  EXPECT_EQ(requestTimeout(RequestPeer::Cloud), std::chrono::seconds(30));
  // A config that names neither peer nor time-out gets the local server's value, here the 250 ms
  // still set in the environment.
  EXPECT_EQ(HttpClient::create({"http://127.0.0.1:1", {}})->timeout(), std::chrono::milliseconds(250));
  qunsetenv("KELTH_LOCAL_SERVER_TIMEOUT_MS");
  qunsetenv("KELTH_CLOUD_TIMEOUT_MS");
  // Installed values last for the whole process, so they are taken out again for the tests that
  // follow.
  installRequestTimeouts(std::nullopt, std::nullopt);
  EXPECT_EQ(HttpClient::create({"http://127.0.0.1:1", {}, AcceptRule::Success2xx, RequestPeer::Cloud})->timeout(),
            std::chrono::seconds(30));
}

// Shown once, in the window's language, by the client's interceptor.
TEST(HttpClient, ATimeOutIsReportedOnceWithItsOwnText) {
  // Translates just the no-answer key and hands back the fallback for the rest, so the Spanish
  // text can only appear if the time-out used that key.
  struct Translating : testing::RecordingReporter {
    std::string translated(const char* key, const char* fallback) const override {
      return std::string(key) == FailureReporter::kNoAnswerKey ? "Sin respuesta" : fallback;
    }
  };
  for (const std::string mode : {"pos", "kiosk"}) {
    SCOPED_TRACE(mode);
    HttpTestBed bed(mode);
    auto reporter = std::make_shared<Translating>();
    // The bed hands out a read-only environment. The cast lets the test swap the reporter, which
    // has to happen before the interceptor is built on it.
    auto env = std::const_pointer_cast<HttpEnvironment>(bed.env());
    env->reporter = reporter;
    testing::FaultyServer server(testing::FaultyServer::Mode::Silent);
    auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499, RequestPeer::LocalServer,
                                      std::chrono::milliseconds(200)});
    // A client created straight from a config is given its interceptor by hand here, so that the
    // time-out gets reported.
    client->setInterceptor(std::make_shared<HttpInterceptor>(env));
    try {
      run(client->post("/api/order/send", Json{{"a", 1}}));
      ADD_FAILURE() << "no error";
    } catch (const RequestError& e) {
      EXPECT_TRUE(e.reported());
    }
    EXPECT_EQ(reporter->reports(), 1u);
    // The mode picks the channel: toasts for the kiosk, alerts otherwise. An empty list gives
    // empty text, so a missing report fails the comparison instead of reading past the end.
    const std::string shown = mode == "kiosk" ? (reporter->toasts.empty() ? "" : reporter->toasts[0].text)
                                              : (reporter->alerts.empty() ? "" : reporter->alerts[0]);
    EXPECT_EQ(shown, "Sin respuesta");
  }
}

TEST(Endpoint, EnvironmentOverridesHostAndBothPorts) {
  qputenv("KELTH_ENDPOINT_HOST", "127.0.0.5");
  qputenv("KELTH_ENDPOINT_PORT", "15000");
  qputenv("KELTH_ENDPOINT_PRINT_PORT", "not a port");
  // Reads the variables once and keeps the values: the checks below still see them after they are
  // unset.
  const Endpoint e = Endpoint::fromEnvironment();
  qunsetenv("KELTH_ENDPOINT_HOST");
  qunsetenv("KELTH_ENDPOINT_PORT");
  qunsetenv("KELTH_ENDPOINT_PRINT_PORT");

  EXPECT_EQ(e.hostOr("10.0.0.9"), "127.0.0.5");
  EXPECT_EQ(e.resolve(5000), 15000);
  // The print port's override is not a number and leaves 5001 alone, and 8443 passes through
  // unchanged.
  EXPECT_EQ(e.resolve(5001), 5001);
  EXPECT_EQ(e.resolve(8443), 8443);
  EXPECT_EQ(Endpoint::fromEnvironment().hostOr("10.0.0.9"), "10.0.0.9");
}

}  // namespace
}  // namespace kelth
