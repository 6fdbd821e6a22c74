/*
 * Checks what an ApiService handle fixes when it is made and what differs between its clients:
 * address, terminal id, headers, accepted statuses and error reporting. Each test builds its own
 * HttpTestBed, makes handles from the bed's environment, and reads the outcome from the requests
 * the bed's servers recorded or from the client's configuration.
 */
#include <gtest/gtest.h>

#include "api/api_service.h"
#include "core/http/log_api.h"
#include "core/http_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::DemoOrderApi;
using testing::HttpTestBed;
using testing::runTask;
using testing::waitUntil;

// The terminal id changes between making the first handle and using it. The old handle still sends
// till-7, and only one made afterwards sends till-8.
TEST(ApiService, HandleTakesAddressAndTerminalIdWhenMade) {
  HttpTestBed bed;
  bed.server.replyWith("POST", "/api/order/lock/7", StandinReply::empty(200));
  ApiService api(bed.env());
  EXPECT_EQ(api.client()->config().baseUrl, "http://127.0.0.1:" + std::to_string(bed.server.port()));

  bed.storage->setDeviceId("till-8");
  EXPECT_TRUE(runTask(DemoOrderApi{api.client()}.lock("7")));
  EXPECT_TRUE(runTask(DemoOrderApi{ApiService(bed.env()).client()}.lock("7")));

  ASSERT_EQ(bed.server.drivenRequests().size(), 2u);
  EXPECT_EQ(bed.server.drivenRequests()[0].headerCount("pos_id"), 1);
  EXPECT_EQ(bed.server.drivenRequests()[0].header("pos_id"), "till-7");
  EXPECT_EQ(bed.server.drivenRequests()[1].header("pos_id"), "till-8");
}

TEST(ApiService, ServerAddressComesFromTheStoreUnlessOverridden) {
  HttpTestBed bed;
  bed.storage->setServerIp("192.0.2.10");
  // The bed hands out its environment as const; the cast lets the test change the endpoint that
  // the handles made later will read.
  auto env = std::const_pointer_cast<HttpEnvironment>(bed.env());
  EXPECT_EQ(ApiService(env).client()->config().baseUrl, "http://192.0.2.10:" + std::to_string(bed.server.port()));
  // With no override left, the stored address is used with port 5000, or with the port passed to
  // the constructor.
  env->endpoint = Endpoint{};
  EXPECT_EQ(ApiService(env).client()->config().baseUrl, "http://192.0.2.10:5000");
  EXPECT_EQ(ApiService(env, 5001).client()->config().baseUrl, "http://192.0.2.10:5001");
  // Overriding the host alone leaves the port at 5000.
  env->endpoint.host = "127.0.0.1";
  EXPECT_EQ(ApiService(env).client()->config().baseUrl, "http://127.0.0.1:5000");
}

// The credit-card client sends the common headers yet has no interceptor, so the two are checked
// apart. Passing port 5001 leads to the bed's print server but keeps the headers and interceptor
// of an ordinary handle.
TEST(ApiService, OwnClientsOfTheSpecialGetters) {
  HttpTestBed bed;
  bed.server.replyWith("GET", "/api/pax/status", StandinReply::empty(200));
  bed.printServer.replyWith("GET", "/api/pax/status", StandinReply::empty(200));
  ApiService api(bed.env());
  const auto port = std::to_string(bed.server.port());
  const auto printPort = std::to_string(bed.printServer.port());
  struct Case {
    const char* name;
    std::shared_ptr<HttpClient> client;
    std::string baseUrl;
    bool headers;
    AcceptRule accept;
  };
  const Case cases[] = {
      {"creditCard", api.creditCardClient(), "http://127.0.0.1:" + port, true, AcceptRule::UpTo499},
      {"printer", api.printerClient(), "http://127.0.0.1:" + printPort, false, AcceptRule::Success2xx},
      {"paymentTerminal", api.paymentTerminalClient(), "http://127.0.0.1:" + printPort, false, AcceptRule::UpTo499},
      {"cardconnect handle", ApiService(bed.env(), 5001).client(), "http://127.0.0.1:" + printPort, true,
       AcceptRule::UpTo499},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.client->config().baseUrl, c.baseUrl);
    EXPECT_EQ(c.client->config().accept, c.accept);
    EXPECT_EQ(c.client->interceptor() != nullptr, std::string(c.name) == "cardconnect handle");
    // Both servers are cleared so that the single request expected below belongs to this case.
    bed.printServer.clearRequests();
    bed.server.clearRequests();
    runTask(c.client->get("/api/pax/status"));
    const auto& got = c.baseUrl.ends_with(printPort) ? bed.printServer.requests() : bed.server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].headerCount("pos_id"), c.headers ? 1 : 0);
    EXPECT_EQ(got[0].headerCount("content-type"), c.headers ? 1 : 0);
  }
}

// Calling log() on one handle silences its error reports, while a second handle from the same
// environment still alerts and logs.
TEST(ApiService, TakingTheLogDropsReportingOfThatHandleOnly) {
  HttpTestBed bed;
  bed.server.replyWith("POST", "/api/order/lock/7", StandinReply::text("Order not found", 404));
  ApiService quiet(bed.env());
  ApiService loud(bed.env());
  runTask(quiet.log().info("hello"));

  EXPECT_FALSE(runTask(DemoOrderApi{quiet.client()}.lock("7")));
  // Gives a report time to arrive; without the wait, a count of zero could just mean it was
  // checked too early.
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  EXPECT_FALSE(runTask(DemoOrderApi{loud.client()}.lock("7")));
  // The error line is posted separately from the failed call, so it is waited for. Exactly one
  // shows that the quiet handle sent none.
  ASSERT_TRUE(waitUntil([&] { return bed.server.requestsTo("POST", "/api/log/error").size() == 1; }));
  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{"Order not found"});
  EXPECT_EQ(bed.server.requestsTo("POST", "/api/log/info").size(), 1u);
}

}  // namespace
}  // namespace kelth
