/*
 * Pins how one HTTP status turns into different results depending on the kind of call. kinds()
 * holds a sample call for each kind together with its good reply, replyFor builds the reply for a
 * status, and the table test joins the two and compares the outcome as text. Some kinds pass an
 * error status on as a request error, others turn it into false, nothing or an empty list. Two
 * smaller tests cover a validity reply without a reason and the reporting of a failure that the
 * caller sees only as an empty result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "api/api_service.h"
#include "api/back_office_support.h"
#include "api/order_api.h"
#include "api/promotion_api.h"
#include "core/http_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::runTask;

using testing::outcome;

// A null order becomes "none", which keeps a call that returned nothing apart from one that failed
// with an error text.
std::string orderText(const std::shared_ptr<Order>& o) { return o ? "order " + o->id : "none"; }

struct Kind {
  const char* name;
  const char* method;
  const char* path;
  Json okBody;  // the 200 reply
  std::function<std::string(const ApiService&)> run;
};

// Static storage builds the table once and keeps its entries in place, so the pointer that the
// table test takes into it stays valid.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"order", "GET", "/api/order", Json{{"id", "o1"}},
       [](const ApiService& a) { return outcome<std::shared_ptr<Order>>(a.order().getOrder(), orderText); }},
      {"yes/no", "GET", "/api/order/unlock", Json{{"id", "o1"}},
       [](const ApiService& a) {
         return outcome<bool>(a.order().unlockOrder(), [](bool b) { return std::string(b ? "true" : "false"); });
       }},
      {"order when 200", "GET", "/api/order/reorder/o1", Json{{"id", "o2"}},
       [](const ApiService& a) {
         return outcome<std::shared_ptr<Order>>(a.order().reorderByOrderId("o1", std::nullopt), orderText);
       }},
      {"prep time", "GET", "/v2/order/prep-time", Json{{"value", 15.7}},
       [](const ApiService& a) {
         // The good reply is 15.7 and the table expects "15": the fraction is cut off, as rounding
         // would give 16.
         return outcome<std::optional<std::int64_t>>(a.order().getPrepTime(), [](const auto& v) {
           return v ? std::to_string(*v) : std::string("none");
         });
       }},
      {"history", "GET", "/api/order/customer", Json::array({Json{{"id", "o1"}}}),
       [](const ApiService& a) {
         return outcome<std::vector<OrderHistory>>(a.order().getOrderHistoryByCustomerId("c1"), [](const auto& v) {
           return "list " + std::to_string(v.size());
         });
       }},
      {"list of orders", "POST", "/v2/order/split/seat", Json::array({Json{{"id", "o1"}}}),
       [](const ApiService& a) {
         return outcome<std::vector<std::shared_ptr<Order>>>(a.order().splitSeat(), [](const auto& v) {
           return "list " + std::to_string(v.size());
         });
       }},
      {"validity", "GET", "/api/order/is-valid", Json{{"reason", "Open items"}},
       [](const ApiService& a) {
         // The message is added only when present, so a reply with a reason reads "code 500: Open
         // items" and one without a message ends after the number.
         return outcome<CustomResponse>(a.order().isValid(), [](const CustomResponse& r) {
           return "code " + std::to_string(r.code) + (r.message ? ": " + *r.message : std::string());
         });
       }},
      {"line change", "POST", "/v2/promotion", Json{{"id", "o1"}},
       [](const ApiService& a) {
         return outcome<std::shared_ptr<Order>>(a.promotion().setPromotionCode("X"), orderText);
       }},
  };
  return all;
}

// The 404 and the default reply are plain text, while the 400 carries JSON with a message, so both
// forms of error body pass through the calls.
StandinReply replyFor(const Kind& k, int status) {
  switch (status) {
    case 200: return StandinReply::json(k.okBody);
    case 204: return StandinReply::empty(204);
    case 404: return StandinReply::text("Order not found", 404);
    case 400: return StandinReply::json(Json{{"message", "Order is locked by POS 2"}}, 400);
    default: return StandinReply::text("Boom", status);
  }
}

TEST(OrderResultRules, EachKindOfResultByStatus) {
  struct Case {
    const char* kind;
    int status;
    const char* expected;
  };
  // Yes/no calls read 400 and 404 as false, but a 500 still surfaces as an error. Validity runs
  // against intuition: a 200 with a body means the order is not valid and gives code 500, while an
  // empty 204 gives code 200.
  const Case cases[] = {
      {"order", 200, "order o1"},          {"order", 204, "read error"},
      {"order", 404, "request error 404"}, {"order", 500, "request error 500"},
      {"order", 400, "request error 400"},
      {"yes/no", 200, "true"},             {"yes/no", 204, "false"},
      {"yes/no", 404, "false"},            {"yes/no", 500, "request error 500"},
      {"yes/no", 400, "false"},
      {"order when 200", 200, "order o2"}, {"order when 200", 204, "none"},
      {"order when 200", 404, "none"},     {"order when 200", 500, "none"},
      {"order when 200", 400, "none"},
      {"prep time", 200, "15"},            {"prep time", 204, "none"},
      {"prep time", 404, "none"},          {"prep time", 500, "none"},
      {"prep time", 400, "none"},
      {"history", 200, "list 1"},          {"history", 204, "list 0"},
      {"history", 404, "list 0"},          {"history", 500, "list 0"},
      {"history", 400, "list 0"},
      {"list of orders", 200, "list 1"},   {"list of orders", 204, "read error"},
      {"list of orders", 404, "request error 404"}, {"list of orders", 500, "request error 500"},
      {"list of orders", 400, "request error 400"},
      {"validity", 200, "code 500: Open items"}, {"validity", 204, "code 200"},
      {"validity", 404, "request error 404"}, {"validity", 500, "request error 500"},
      {"validity", 400, "request error 400"},
      {"line change", 200, "order o1"},    {"line change", 404, "request error 404"},
      {"line change", 400, "request error 400"},
  };
  HttpTestBed bed;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.status));
    const Kind* kind = nullptr;
    // Scans the whole list and keeps a match once found. A misspelled kind in the table leaves the
    // pointer null, which the next line catches before it is used.
    for (const auto& k : kinds()) kind = std::string(k.name) == c.kind ? &k : kind;
    ASSERT_NE(kind, nullptr);
    // The bed is shared by all rows and many rows use the same path, so a reply left over from one
    // row must not answer the next.
    bed.server.clearScripts();
    bed.server.replyOnce(kind->method, kind->path, replyFor(*kind, c.status));
    EXPECT_EQ(kind->run(ApiService(bed.env())), c.expected);
  }
}

// Even an empty object counts as not valid: the code is still 500, and only the message is absent.
TEST(OrderResultRules, ValidityWithoutReasonHasNoMessage) {
  HttpTestBed bed;
  bed.server.replyOnce("GET", "/api/order/is-valid", StandinReply::json(Json::object()));
  const auto r = runTask(ApiService(bed.env()).order().isValid());
  EXPECT_EQ(r.code, 500);
  EXPECT_EQ(r.message, std::nullopt);
}

TEST(OrderResultRules, FailuresAreReportedOnceBeforeTheCallerSeesThem) {
  HttpTestBed bed;
  bed.server.replyOnce("GET", "/v2/order/prep-time", StandinReply::text("No order", 404));
  EXPECT_EQ(runTask(ApiService(bed.env()).order().getPrepTime()), std::nullopt);
  // The log request is not tied to the end of the call, so the test polls for it instead of
  // looking once.
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.server.requestsTo("POST", "/api/log/error").empty(); }));
  // Comparing the whole list proves there was exactly one alert, and that it shows the server's
  // own text.
  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{"No order"});
}

}  // namespace
}  // namespace kelth
