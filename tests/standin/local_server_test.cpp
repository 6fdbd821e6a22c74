/*
 * Runs a LocalServer on a loopback port and checks its replies together with the requests it
 * recorded. Where exact bytes or the state of the connection matter, a plain QTcpSocket talks to
 * it; elsewhere HttpClient does, with runTask yielding the finished reply or throwing
 * RequestError. Each server must have started before its port or base URL is used. Scripted
 * replies, held requests and dropped replies are set on the server first, then the request that
 * meets them is sent.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "core/http_test_support.h"
#include "standin/local_server.h"

namespace kelth::standin {
namespace {

using kelth::testing::runTask;
using kelth::testing::waitUntil;

// Sends bytes as they are and answers what came back once the server replied.
std::string sendRaw(LocalServer& server, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.port());
  EXPECT_TRUE(socket.waitForConnected(2000));
  // Counted before writing, so the wait below is for this request even if the server has recorded
  // earlier ones.
  const auto before = server.requests().size();
  socket.write(request);
  EXPECT_TRUE(waitUntil([&] { return server.requests().size() > before && socket.bytesAvailable() > 0; }));
  // The wait ends at the first bytes to arrive; this pause lets the rest of the reply come in
  // before it is read.
  QTest::qWait(20);
  return socket.readAll().toStdString();
}

TEST(LocalServer, RecordsTheRequestAsSent) {
  LocalServer server;
  ASSERT_NE(server.start(), 0);
  const std::string reply = sendRaw(server,
                                    "PATCH /v2/order/a%2Fb%20c?x=1&flag&name=J%C3%BCrgen HTTP/1.1\r\n"
                                    "Host: 127.0.0.1\r\npos_id: till-7\r\nX-Twice: 1\r\nx-twice: 2\r\nContent-Type: application/json\r\n"
                                    "Content-Length: 9\r\n\r\n{\"a\":1.0}");
  // A search from position 0 makes this a prefix test. No route matches, yet the request is still
  // recorded.
  EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << reply;

  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest& r = server.requests()[0];
  EXPECT_EQ(r.method, "PATCH");
  // Path and query stay percent-encoded: decoding %2F here would turn one path segment into two.
  EXPECT_EQ(r.path, "/v2/order/a%2Fb%20c");
  EXPECT_EQ(r.query, "x=1&flag&name=J%C3%BCrgen");
  EXPECT_EQ(r.body, R"({"a":1.0})");
  EXPECT_EQ(r.header("POS_ID"), "till-7");
  EXPECT_EQ(r.headerCount("pos_id"), 1);
  EXPECT_EQ(r.headerCount("x-twice"), 2);
  using Items = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // Here the values are decoded, and a key without "=" gives nullopt, not an empty string.
  EXPECT_EQ(r.queryItems(), (Items{{"x", "1"}, {"flag", std::nullopt}, {"name", "J\u00fcrgen"}}));
  EXPECT_EQ(r.queryValue("flag"), std::nullopt);
  EXPECT_EQ(r.queryValue("x"), "1");
}

TEST(LocalServer, ScriptsGoBeforeRoutesAndRoutesBeforeNotFound) {
  // A path no built-in route serves, so only the test's own routes answer.
  LocalServer server;
  ASSERT_NE(server.start(), 0);
  server.routes().add("GET", "/test/thing/{id}", [](const RouteContext& c) {
    return StandinReply::text("thing " + c.params.at("id"));
  });
  // Added after the {id} pattern that also matches it, yet expected to win: the literal segment
  // counts, not the order of adding.
  server.routes().add("GET", "/test/thing/current", [](const RouteContext&) { return StandinReply::text("current"); });
  auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
  auto body = [&](const std::string& path) { return replyText(runTask(client->get(path))); };

  EXPECT_EQ(body("/test/thing/a%20b"), "thing a b");
  EXPECT_EQ(body("/test/thing/current"), "current");
  // Set before the one-time replies but used after them: those go out in the order queued, then
  // this one repeats.
  server.replyWith("GET", "/test/thing/9", StandinReply::text("sticky"));
  server.replyOnce("GET", "/test/thing/9", StandinReply::text("first"));
  server.replyOnce("GET", "/test/thing/9", StandinReply::text("second"));
  EXPECT_EQ(body("/test/thing/9"), "first");
  EXPECT_EQ(body("/test/thing/9"), "second");
  EXPECT_EQ(body("/test/thing/9"), "sticky");
  // Drops the scripts only. The route answers again, and the recorded requests stay for the count
  // at the end.
  server.clearScripts();
  EXPECT_EQ(body("/test/thing/9"), "thing 9");
  // {id} stands for a single segment, so a further "/x" finds no route; nor does another method on
  // the same path.
  EXPECT_EQ(runTask(client->get("/test/thing/9/x")).status, 404);
  EXPECT_EQ(runTask(client->post("/test/thing/9")).status, 404);
  // The four are "first", "second", "sticky" and "thing 9"; the longer path and the POST are not
  // among them.
  EXPECT_EQ(server.requestsTo("GET", "/test/thing/9").size(), 4u);
}

TEST(LocalServer, NoContentRepliesLeaveTheConnectionUsable) {
  LocalServer server;
  ASSERT_NE(server.start(), 0);
  // A 204 carries no body in HTTP. Were this text sent, a kept connection could read it as the
  // start of the next reply.
  server.replyOnce("GET", "/a", StandinReply::text("ignored", 204));
  server.replyOnce("GET", "/a", StandinReply::text("next"));
  auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
  EXPECT_EQ(runTask(client->get("/a")).status, 204);
  EXPECT_EQ(replyText(runTask(client->get("/a"))), "next");
}

// The terminal asks for a connection per request; a server holding on to it
// leaves the terminal's next request on a connection that may be gone.
TEST(LocalServer, ClosesTheConnectionOfARequestThatAsksForIt) {
  LocalServer server;
  ASSERT_NE(server.start(), 0);
  int connections = 0;
  for (QTcpServer* listening : server.servers())
    QObject::connect(listening, &QTcpServer::newConnection, [&] { ++connections; });
  auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(runTask(client->get("/a")).header("connection"), "close");
  EXPECT_EQ(connections, 3);

  // Held and answered later, too; a request that does not ask keeps it.
  server.holdRequestsTo("GET", "/held");
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.port());
  ASSERT_TRUE(socket.waitForConnected(2000));
  socket.write("GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(waitUntil([&] { return socket.bytesAvailable() > 0; }));
  // Reading also empties the socket, so the last check sees only the held reply.
  EXPECT_FALSE(socket.readAll().toLower().contains("connection: close"));
  socket.write("GET /held HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Close\r\n\r\n");
  // Three client requests, the raw /a and /held make five: a held request is recorded before it is
  // answered.
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 5; }));
  EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
  server.releaseHeldRequests();
  ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 404"));
}

TEST(LocalServer, KeepsRemoteLogLines) {
  auto store = LocalStore::sample();
  LocalServer server(store);
  ASSERT_NE(server.start(), 0);
  auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
  EXPECT_EQ(runTask(client->post("/api/log/error", Json("T(A), V(1): x"), "logger=pos")).status, 200);
  EXPECT_EQ(runTask(client->post("/api/log/info", Json("T(A), V(1): y"), "logger")).status, 200);
  // The level comes from the path and a bare "logger" is stored as empty. The whole table is
  // compared, so the sample store must start with no log rows.
  EXPECT_EQ(store->table("log"), Json::parse(R"([{"level":"error","logger":"pos","line":"T(A), V(1): x"},
                                                 {"level":"info","logger":"","line":"T(A), V(1): y"}])"));
}

TEST(LocalServer, UnusedPortRefuses) {
  auto client = HttpClient::create({"http://127.0.0.1:" + std::to_string(unusedLoopbackPort()), {}, AcceptRule::UpTo499});
  try {
    runTask(client->get("/"));
    // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
    FAIL() << "no error";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
  }
}


TEST(LocalServer, ADroppedReplyIsHandledButNeverAnswered) {
  LocalServer server;
  ASSERT_NE(server.start(), 0);
  int handled = 0;
  server.routes().add("POST", "/test/record", [&](const RouteContext&) {
    ++handled;
    return StandinReply::text("recorded");
  });
  auto client = HttpClient::create({server.baseUrl(), {}, AcceptRule::UpTo499});
  server.dropRepliesTo("POST", "/test/record");
  try {
    runTask(client->post("/test/record", Json::object()));
    ADD_FAILURE() << "a dropped reply answered";
  } catch (const RequestError& e) {
    EXPECT_EQ(e.kind(), RequestError::Kind::Transport);
  }
  // More than one run is accepted, so a request sent again after the drop does not fail the test.
  EXPECT_GE(handled, 1);
  // Ends the dropping as well: the same POST is answered next.
  server.clearScripts();
  EXPECT_EQ(replyText(runTask(client->post("/test/record", Json::object()))), "recorded");
}

}  // namespace
}  // namespace kelth::standin
