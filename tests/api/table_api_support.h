#pragma once

// Shared by the party, floor, online-order and notification API tests: one
// request as it must reach the stand-in, and the four outcomes an operation
// may have for one scripted status.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/api_service.h"
#include "core/http_test_support.h"

namespace kelth::testing {

using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ExpectedRequest {
  std::string method;
  std::string path;   // raw, as encoded on the wire
  QueryItems query;   // decoded
  std::string body;   // exact compact JSON text; empty for no body
};

inline void expectOneRequest(const standin::LocalServer& server, const ExpectedRequest& want) {
  const std::vector<standin::RecordedRequest> got = server.drivenRequests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, want.method);
  EXPECT_EQ(got[0].path, want.path);
  EXPECT_EQ(got[0].queryItems(), want.query);
  EXPECT_EQ(got[0].body, want.body);
  EXPECT_EQ(got[0].header("pos_id"), "till-7");
}

enum class Outcome { True, False, Value, Empty, ReadFails, RequestFails };

inline const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::True: return "true";
    case Outcome::False: return "false";
    case Outcome::Value: return "value";
    case Outcome::Empty: return "empty";
    case Outcome::ReadFails: return "read fails";
    case Outcome::RequestFails: return "request fails";
  }
  return "?";
}

template <class T>
Outcome outcomeOf(QCoro::Task<T> task) {
  try {
    T value = runTask(std::move(task));
    if constexpr (std::is_same_v<T, bool>) {
      return value ? Outcome::True : Outcome::False;
    } else if constexpr (requires { value.empty(); }) {
      return value.empty() ? Outcome::Empty : Outcome::Value;
    } else {
      return Outcome::Value;
    }
  } catch (const RequestError&) {
    return Outcome::RequestFails;
  } catch (const std::exception&) {
    return Outcome::ReadFails;
  }
}

// The rule of a yes/no operation, of a record or list read from a 2xx reply,
// and of a read that answers empty unless the status is 200. `on400Json` is a
// refusal whose body is a JSON object, which must never read as the record.
struct ResultRule {
  Outcome on200, on204, on404, on500, on400Json;
};
inline constexpr ResultRule kYesNo{Outcome::True, Outcome::False, Outcome::False, Outcome::RequestFails,
                                   Outcome::False};
inline constexpr ResultRule kRead{Outcome::Value, Outcome::ReadFails, Outcome::RequestFails, Outcome::RequestFails,
                                  Outcome::RequestFails};
inline constexpr ResultRule kReadOn200{Outcome::Value, Outcome::Empty, Outcome::Empty, Outcome::RequestFails,
                                       Outcome::Empty};

struct RuleCase {
  const char* name;
  std::string method;
  std::string path;
  Json okBody;  // the 200 reply's body
  ResultRule rule;
  std::function<Outcome(ApiService&)> run;
};

inline void expectResultRules(const std::vector<RuleCase>& cases) {
  for (const auto& c : cases) {
    const std::pair<int, Outcome> statuses[] = {{200, c.rule.on200},
                                                {204, c.rule.on204},
                                                {404, c.rule.on404},
                                                {500, c.rule.on500},
                                                {400, c.rule.on400Json}};
    for (const auto& [status, want] : statuses) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(status));
      HttpTestBed bed;
      bed.server.replyWith("POST", "/api/log/error", standin::StandinReply::empty(200));
      bed.server.replyWith(c.method, c.path,
                           status == 200   ? standin::StandinReply::json(c.okBody)
                           : status == 204 ? standin::StandinReply::empty(204)
                           : status == 400 ? standin::StandinReply::json(Json{{"message", "Server says no"}}, 400)
                                           : standin::StandinReply::text("Server says no", status));
      ApiService api(bed.env());
      const Outcome got = c.run(api);
      EXPECT_EQ(outcomeName(got), std::string(outcomeName(want)));
      EXPECT_EQ(bed.server.requestsTo(c.method, c.path).size(), 1u);
      // The interceptor alone shows a refusal, once.
      EXPECT_EQ(bed.reporter->reports(), status == 200 || status == 204 ? 0u : 1u);
    }
  }
}

}  // namespace kelth::testing
