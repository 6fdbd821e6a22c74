/*
 * Checks the limit on JSON nesting where it is applied: in the scan of raw text, in the walk over
 * a parsed value and in the parse functions that refuse text beyond it. The last test sends a too
 * deep body through a client and follows it into the error, the alert and the record reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/http/http_interceptor.h"
#include "core/http/json_util.h"
#include "core/http_test_support.h"
#include "core/json_depth.h"
#include "core/record_define.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;

std::string nestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonDepth, CountsNestingOutsideTextsOnly) {
  struct Case {
    std::string text;
    bool within;
  };
  // The limit itself passes and one more level fails. In the case with an escaped backslash the
  // text closes before the brackets, so the outer list and the nested ones add up to one level too
  // many.
  const Case cases[] = {
      {nestedLists(kMaxJsonDepth), true},
      {nestedLists(kMaxJsonDepth + 1), false},
      {"[" + nestedLists(kMaxJsonDepth) + "]", false},
      {R"({"a":[{"b":{}}]})", true},
      // Brackets inside texts, also after escaped quotes and backslashes.
      {R"(")" + std::string(1000, '[') + R"(")", true},
      {R"(["\"[[[[", "\\", ")" + std::string(1000, '{') + R"("])", true},
      {R"(["\\",)" + nestedLists(kMaxJsonDepth) + "]", false},
      // Closing brackets first make no room for deeper ones.
      {std::string(500, ']') + nestedLists(kMaxJsonDepth + 1), false},
      {"", true},
      {"7", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(jsonTextNestsWithin(c.text), c.within);
    const Json parsed = Json::parse(c.text, nullptr, false);
    // Some cases, such as the empty text, are not JSON and have no value to walk. For the others
    // the walk must agree with the scan.
    if (!parsed.is_discarded()) {
      EXPECT_EQ(jsonNestsWithin(parsed), c.within);
      EXPECT_EQ(jsonNestsWithin(nlohmann::json::parse(c.text)), c.within);
    }
  }
}

TEST(JsonDepth, ParseRefusesTextThatIsTooDeepOrNotJson) {
  std::string error;
  EXPECT_FALSE(parseJsonText(nestedLists(65'000), &error));
  EXPECT_EQ(error, jsonTooDeepMessage());
  EXPECT_FALSE(parseJsonText("{broken", &error));
  EXPECT_EQ(error, "not JSON text");
  EXPECT_EQ(parseJsonText(nestedLists(3)), Json::parse("[[[]]]"));
  // The map conversion reports refusal by throwing, where parseJsonText returns an empty result.
  EXPECT_THROW(JsonUtil::convertBodyToJsonMap(R"({"a":)" + nestedLists(65'000) + "}"), JsonMapError);
}

struct ServerMessage {
  std::string message;
  KELTH_RECORD(ServerMessage, KF("message", message))
};
KELTH_RECORD_DEFINE(ServerMessage)

TEST(JsonDepth, DeepReplyStaysTextAndIsItsOwnFailureText) {
  const std::string deep = R"({"message":)" + nestedLists(65'000) + "}";
  HttpTestBed bed;
  // Both replies wait on one path and are used in this order: the first get fails with 500, the
  // second succeeds.
  bed.server.replyOnce("GET", "/d", StandinReply{500, deep, "application/json"});
  bed.server.replyOnce("GET", "/d", StandinReply{200, deep, "application/json"});
  auto client = makeClient(bed.env(), ClientProfile::LocalServer);

  try {
    testing::runTask(client->get("/d"));
    FAIL() << "no error";
  } catch (const RequestError& e) {
    ASSERT_TRUE(e.reply());
    // Json(deep) is a JSON text holding the whole body, so no message field can be looked up in
    // it.
    EXPECT_EQ(e.reply()->data, Json(deep));
    EXPECT_EQ(HttpInterceptor::failureText(e), deep);
  }
  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{deep});

  // Read as a record, the same body is a read error.
  const HttpReply reply = testing::runTask(client->get("/d"));
  EXPECT_EQ(reply.data, Json(deep));
  EXPECT_THROW(fromJson<ServerMessage>(reply.data), RecordReadError);
}

}  // namespace
}  // namespace kelth
