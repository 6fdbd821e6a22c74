#pragma once

// Route cases for the order-family APIs: each runs one operation against the
// stand-in (which answers a scripted reply) and states the request the server
// must have received, byte for byte where it matters.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/api_service.h"
#include "core/http_test_support.h"

namespace kelth::testing {

using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

enum class ReplyKind { Order, List, SimpleOrder };

struct RouteCase {
  std::string name;
  std::function<QCoro::Task<>(const ApiService&)> call;
  std::string method;
  std::string path;  // as on the wire
  QueryItems query;
  std::optional<std::string> body;  // compact JSON text; none: no body at all
  ReplyKind reply = ReplyKind::Order;
};

inline void expectRoutes(const std::vector<RouteCase>& cases) {
  HttpTestBed bed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.server.clearRequests();
    bed.server.clearScripts();
    Json reply = Json{{"id", "o1"}};
    if (c.reply == ReplyKind::List) reply = Json::array();
    if (c.reply == ReplyKind::SimpleOrder) {
      reply["created"] = "2024-03-05T17:45:00.000Z";
      reply["createdTimeForDisplay"] = "2024-03-05T12:45:00.000";
    }
    bed.server.replyWith(c.method, c.path, standin::StandinReply::json(reply));
    ApiService api(bed.env());
    EXPECT_NO_THROW(runTask(c.call(api)));
    ASSERT_EQ(bed.server.drivenRequests().size(), 1u);
    const auto got = bed.server.drivenRequests()[0];
    EXPECT_EQ(got.method, c.method);
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.queryItems(), c.query);
    EXPECT_EQ(got.headerCount("pos_id"), 1);
    EXPECT_EQ(got.header("pos_id"), "till-7");
    EXPECT_EQ(got.header("content-type"), "application/json");
    if (c.body) {
      EXPECT_EQ(got.body, *c.body);
    } else {
      EXPECT_EQ(got.body, "");
    }
  }
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

}  // namespace kelth::testing
