/*
 * Drives DataApi through real HTTP requests against the server of an HttpTestBed and checks two
 * sides: the request that arrived and the value or exception that came back. The server answers
 * from its own store unless a test plants a reply, either for the whole test with replyWith or for
 * one request with replyOnce. A planted reply must be in place before the call it is meant for.
 * State written through one call, such as a terminal name, stays in the bed's store and is read
 * back by later calls in the same test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "api/api_service.h"
#include "api/data_api.h"
#include "core/format/date_time_extension.h"
#include "core/http_test_support.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
// Qualified, so the lookup never meets QCoro's own waitFor.
using ::kelth::testing::runTask;

// Builds a new DataApi for each call. The ApiService is local and gone on return, so the result
// has to work from the client and environment alone.
DataApi dataApi(const HttpTestBed& bed) {
  ApiService api(bed.env());
  return DataApi(api.client(), bed.env());
}

Branch branch(const char* company, const char* id) {
  Branch b;
  b.companyID = company;
  b.id = id;
  return b;
}

TEST(DataApi, GetDataSendsTheBranchAndReadsTheStoreData) {
  HttpTestBed bed;
  auto data = runTask(dataApi(bed).getData(branch("c-1001", "b 2001")));
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->menuItems.empty());
  const auto sent = bed.server.requestsTo("GET", "/api/data");
  ASSERT_EQ(sent.size(), 1u);
  // The query is compared as raw text, so both the order of the items and the encoding count: the
  // blank in "b 2001" must arrive as %20, not as "+".
  EXPECT_EQ(sent[0].query, "company_id=c-1001&branch_id=b%202001");
}

// A reply that can't be read as store data must surface as an exception to the caller, with
// nothing counted by the reporter and nothing posted to the error log.
TEST(DataApi, GetDataFailsQuietlyOnRepliesThatAreNotStoreData) {
  // The bodies cover text that is not JSON, JSON of the wrong shape, an empty 200, a wrong element
  // inside a known list, and refusals with both text and JSON bodies.
  const StandinReply replies[] = {
      StandinReply::text("not json"),           StandinReply::json(Json::array({1, 2})),
      StandinReply::json(Json("text")),         StandinReply::empty(200),
      StandinReply::text("No such branch", 404), StandinReply::json(Json::parse(R"({"taxes":[5]})")),
      StandinReply::text("down", 500),          StandinReply::json(Json{{"message", "No such branch"}}, 404),
  };
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.body);
    HttpTestBed bed;
    bed.server.replyWith("GET", "/api/data", reply);
    EXPECT_ANY_THROW(runTask(dataApi(bed).getData(branch("c", "b"))));
    // Runs the Qt event loop for 20 ms, so a log request started in the background would have time
    // to arrive. Without the wait the two checks below could pass too early.
    QTest::qWait(20);
    EXPECT_EQ(bed.reporter->reports(), 0u);
    EXPECT_TRUE(bed.server.requestsTo("POST", "/api/log/error").empty());
  }
  // A JSON object with a text content type still reads.
  HttpTestBed bed;
  bed.server.replyWith("GET", "/api/data", StandinReply::text(R"({"googleMapKey":"k"})"));
  EXPECT_EQ(runTask(dataApi(bed).getData(branch("c", "b")))->googleMapKey, "k");
}

TEST(DataApi, TerminalNameRoutes) {
  HttpTestBed bed;
  EXPECT_EQ(runTask(dataApi(bed).getTerminalName("till-7")), "POS 1");
  EXPECT_EQ(bed.server.requestsTo("GET", "/api/data/terminal").at(0).query, "computer_name=till-7");

  // Only the new name is passed, yet the body also carries "till-7", so the computer name comes
  // from the bed's environment. The reads that follow see "Bar 2" because the server stored it.
  EXPECT_TRUE(runTask(dataApi(bed).setTerminalName("Bar 2")));
  const auto put = bed.server.requestsTo("PUT", "/v2/data/terminal");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].body, R"({"computerName":"till-7","terminalName":"Bar 2"})");
  EXPECT_EQ(runTask(dataApi(bed).getTerminalName("till-7")), "Bar 2");

  const Json list = runTask(dataApi(bed).getTerminals());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["terminalName"], "Bar 2");

  // A refused PUT gives false instead of an exception, unlike the failing reads below.
  bed.server.replyOnce("PUT", "/v2/data/terminal", StandinReply::text("Bad name", 400));
  EXPECT_FALSE(runTask(dataApi(bed).setTerminalName("")));
  bed.server.replyOnce("GET", "/v2/data/terminals", StandinReply::json(Json::object()));
  EXPECT_ANY_THROW(runTask(dataApi(bed).getTerminals()));
  // The body is a well-formed array, but the 404 decides: the list is not read and the caller gets
  // a RequestError.
  bed.server.replyOnce("GET", "/v2/data/terminals", StandinReply::json(Json::array({Json{{"id", 1}}}), 404));
  EXPECT_THROW(runTask(dataApi(bed).getTerminals()), RequestError);
  bed.server.replyOnce("GET", "/api/data/terminal", StandinReply::json(Json::object({{"name", "x"}})));
  EXPECT_ANY_THROW(runTask(dataApi(bed).getTerminalName("till-7")));
}

// The route answers in plain text, so a refusal's message could be mistaken for a name. The status
// has to be judged before the text is used.
TEST(DataApi, ARefusalInTextIsNoTerminalName) {
  for (int status : {400, 404, 409}) {
    SCOPED_TRACE(status);
    HttpTestBed bed;
    bed.server.replyOnce("GET", "/api/data/terminal", StandinReply::text("Terminal not found", status));
    // A plain try block is used because the status inside the exception is checked too. Reaching
    // ADD_FAILURE means that nothing was thrown.
    try {
      runTask(dataApi(bed).getTerminalName("till-7"));
      ADD_FAILURE() << "a refusal gave a name";
    } catch (const RequestError& e) {
      EXPECT_EQ(e.statusCode(), status);
    }
  }
  HttpTestBed bed;  // any 2xx text is a name
  bed.server.replyOnce("GET", "/api/data/terminal", StandinReply::text("POS 9", 201));
  EXPECT_EQ(runTask(dataApi(bed).getTerminalName("till-7")), "POS 9");
}

TEST(DataApi, LastSyncTime) {
  HttpTestBed bed;
  EXPECT_EQ(runTask(dataApi(bed).getLastSyncTime()), "");
  // A default Json is null. A null time reads as empty text, the same result as the untouched
  // store gives above.
  bed.server.replyOnce("GET", "/service/last-sync-time", StandinReply::json(Json()));
  EXPECT_EQ(runTask(dataApi(bed).getLastSyncTime()), "");

  bed.server.store().table("lastSyncTime") = "2024-05-01T18:30:05Z";
  const std::string text = runTask(dataApi(bed).getLastSyncTime("en_US"));
  // The expected text is built in the time zone of the machine running the test, since the time is
  // shown as local time.
  const auto local = DateTime::parseIso("2024-05-01T18:30:05Z")->toLocal();
  EXPECT_EQ(text, DateTimeExtension::format(local, "MM/dd/yyyy hh:mm:ss a", "en_US"));
  // Day 2 is allowed because eastern zones pass midnight: 18:30 UTC at +5:30 is 00:00 on May 2.
  // Hours and minutes stay open for the same reason, while the seconds remain 05.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(05/0[12]/2024 \d\d:\d\d:05 (AM|PM))"))) << text;

  bed.server.replyOnce("GET", "/service/last-sync-time", StandinReply::text("soon"));
  EXPECT_ANY_THROW(runTask(dataApi(bed).getLastSyncTime()));
}

// Success means exactly status 200. A 204 or a 409 gives false, while a 503 throws, so callers
// must handle both a false result and an exception.
TEST(DataApi, InvalidationsCountOnly200) {
  HttpTestBed bed;
  EXPECT_TRUE(runTask(dataApi(bed).dataInvalidate()));
  EXPECT_TRUE(runTask(dataApi(bed).invalidateFloor()));
  // Each call raised its own counter once, which shows that the two routes don't trigger each
  // other.
  EXPECT_EQ(bed.server.store().table("invalidations"), Json::parse(R"({"data":1,"floor":1})"));

  bed.server.replyOnce("GET", "/api/data/invalidate", StandinReply::empty(204));
  EXPECT_FALSE(runTask(dataApi(bed).dataInvalidate()));
  bed.server.replyOnce("GET", "/v2/data/invalidate/floor", StandinReply::text("busy", 409));
  EXPECT_FALSE(runTask(dataApi(bed).invalidateFloor()));
  bed.server.replyOnce("GET", "/api/data/invalidate", StandinReply::text("down", 503));
  EXPECT_ANY_THROW(runTask(dataApi(bed).dataInvalidate()));
}

}  // namespace
}  // namespace kelth
