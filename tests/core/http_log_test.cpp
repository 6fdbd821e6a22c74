/*
 * Checks the remote log and the small JSON helpers beside it. A log call takes the logger name
 * from the stored mode, puts terminal name and version ahead of the text and posts the result as a
 * JSON string. Logging must never disturb its caller, so failures vanish without an exception or a
 * report. The helpers turn text or bytes into a JSON object, or throw.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include "core/http/custom_response.h"
#include "core/http/json_util.h"
#include "core/http/log_api.h"
#include "core/http/log_service.h"
#include "core/http_test_support.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::waitUntil;

TEST(LogApi, LoggerByStoredMode) {
  // Two modes share one logger. Matching is case-sensitive, so "POS" gets an empty name just like
  // an empty mode.
  const std::pair<const char*, const char*> cases[] = {{"pos", "pos"},           {"handpos", "handpos"},
                                                       {"tablet_order", "selforder"}, {"kiosk", "selforder"},
                                                       {"", ""},                 {"POS", ""}};
  HttpTestBed bed;
  for (auto [mode, logger] : cases) {
    SCOPED_TRACE(mode);
    bed.storage->setPosMode(mode);
    // Only the environment is needed to find the name, so no client is passed.
    EXPECT_EQ(LogApi(nullptr, bed.env()).getLogger(), logger);
  }
}

TEST(LogApi, InfoAndErrorPostTheLineAsAJsonString) {
  HttpTestBed bed;
  bed.storage->setPosMode("kiosk");
  bed.storage->setTerminalName("Kiosk \"A\"");
  LogService log(bed.env());
  testing::runTask(log.info("Started"));
  testing::runTask(log.error("Payment failed"));

  ASSERT_EQ(bed.server.requests().size(), 2u);
  const auto& info = bed.server.requests()[0];
  EXPECT_EQ(info.method, "POST");
  EXPECT_EQ(info.path, "/api/log/info");
  EXPECT_EQ(info.query, "logger=selforder");
  // The quotes inside the terminal name arrive escaped, so the line is still one valid JSON
  // string.
  EXPECT_EQ(info.body, R"("T(Kiosk \"A\"), V(9.8.7): Started")");
  EXPECT_EQ(info.header("content-type"), "application/json");
  EXPECT_EQ(bed.server.requests()[1].path, "/api/log/error");
  const Json& kept = bed.server.store().table("log");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1]["level"], "error");
  // Once decoded, the stored line has its plain quotes back.
  EXPECT_EQ(kept[1]["line"], "T(Kiosk \"A\"), V(9.8.7): Payment failed");
}

TEST(LogApi, EveryFailureIsSwallowedAndNeverReported) {
  HttpTestBed bed;
  bed.server.replyWith("POST", "/api/log/error", StandinReply::text("nope", 500));
  bed.server.replyWith("POST", "/api/log/info", StandinReply::text("nope", 404));
  EXPECT_NO_THROW(testing::runTask(LogService(bed.env()).error("x")));
  EXPECT_NO_THROW(testing::runTask(LogService(bed.env()).info("x")));
  EXPECT_NO_THROW(testing::runTask(LogService(bed.refusedEnv()).error("x")));
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
  // Two, not three: the last call went to the refused address and never got here.
  EXPECT_EQ(bed.server.requests().size(), 2u);
}

KELTH_RECORD_CONTRACT(CustomResponse, R"({"code":500,"message":"Order is locked","data":null})")

TEST(CustomResponse, WritesDataAsNull) {
  EXPECT_EQ(toJsonText(CustomResponse{}), R"({"code":200,"message":null,"data":null})");
}

TEST(JsonUtil, OnlyAJsonObjectIsAMap) {
  EXPECT_EQ(JsonUtil::convertBodyToJsonMap(R"({"b":1,"a":[2]})").dump(), R"({"b":1,"a":[2]})");
  EXPECT_EQ(JsonUtil::convertBodyByteToJsonMap(QByteArray("{\"n\":\"caf\xc3\xa9\"}"))["n"], "caf\u00e9");
  // Valid JSON is not enough: an array, a string and a number are turned down just like empty or
  // broken text.
  for (const char* bad : {"[1]", "\"text\"", "12", "", "{broken"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(JsonUtil::convertBodyToJsonMap(bad), JsonMapError);
  }
  // The byte 0xff cannot occur in UTF-8, so the input is refused instead of being patched up.
  EXPECT_THROW(JsonUtil::convertBodyByteToJsonMap(QByteArray("{\"n\":\"\xff\"}")), JsonMapError);
}

}  // namespace
}  // namespace kelth
