#include <gtest/gtest.h>

#include <tuple>

#include "api/back_office_support.h"
#include "api/payout_api.h"
#include "api/report_api.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::outcome;
using testing::runTask;
using testing::waitUntil;
using testing::yesNo;
using QueryItems = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The payout carries no id, so a test takes the id from what the server lists. The same arguments
// give the same JSON, which lets a test rebuild the payout to check a request body.
Payout aPayout(const char* time, double amount) {
  Payout p;
  p.payoutBy = "ann";
  p.payoutTime = DateTime::parseIso(time);
  p.paymentType = "cash";
  p.payoutTo = "waiters";
  p.amount = amount;
  p.terminal = "Till 1";
  return p;
}

// Covers the two reads that take a time range: one passes its times as text, the other formats
// DateTime values itself.
TEST(ReportApiRoutes, SummaryOrdersAndCloseOutAgainstTheStandin) {
  HttpTestBed bed;
  // One check split in two, and an order of the day before.
  for (const auto& [id, sequence, created] : {std::tuple{"o-1", 1, "2024-03-14T10:00:00.000"},
                                              std::tuple{"o-2", 2, "2024-03-14T10:00:00.000"},
                                              std::tuple{"o-0", 0, "2024-03-13T21:00:00.000"}}) {
    Json order = {{"id", id}, {"orderNumber", "105"}, {"orderStatus", "paid"}, {"created", created},
                  {"totalAmount", 5.0}, {"seatList", Json::array()}};
    // Only sequences 1 and 2 join the group, and the group's id is the first check's own id. Order
    // o-0 stays ungrouped.
    if (sequence > 0) order.update({{"orderGroupID", "o-1"}, {"orderGroupSequenceNumber", sequence}});
    bed.server.store().table("orders")[id] = order;
  }
  // The range is the whole of 14 March, so o-0, created at 21:00 on the 13th, falls outside it.
  // The two checks of 5.0 come back as one row with both orders and a total of 10.0.
  const auto rows =
      runTask(ApiService(bed.env()).report().summaryOrders("2024-03-14 00:00:00.000", "2024-03-15 00:00:00.000"));
  // An assertion that stops the test, since rows[0] is read next.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].orders->size(), 2u);
  EXPECT_EQ(rows[0].total, 10.0);
  auto got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.path, "/api/report/summary/orders");
  // Compares the raw query: the space must go out as %20 and the colon as %3A, with the times
  // otherwise as the caller gave them.
  EXPECT_EQ(got.query, "start_time=2024-03-14%2000%3A00%3A00.000&end_time=2024-03-15%2000%3A00%3A00.000");

  const DateTime start = DateTime::fromFields(2024, 3, 14, 6, 0);
  // Seconds and milliseconds are set here to show that closeOut keeps them: 23:30:05 and 250 ms
  // are sent as "23:30:05.250".
  const DateTime end = DateTime::fromFields(2024, 3, 14, 23, 30, 5, 250);
  const Json all = runTask(ApiService(bed.env()).report().closeOut(start, end, "amy", std::nullopt, std::nullopt));
  got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.path, "/api/report/closeout");
  // An argument left out still sends its key, but with no value. Dropping the key would fail this
  // comparison just as an added key would.
  EXPECT_EQ(got.queryItems(), (QueryItems{{"start", "2024-03-14 06:00:00.000"},
                                          {"end", "2024-03-14 23:30:05.250"},
                                          {"closeout_by", "amy"},
                                          {"closeout_for_staff", std::nullopt},
                                          {"closeout_for_terminal", std::nullopt}}));
  EXPECT_EQ(all["closeoutBy"], "amy");
  EXPECT_TRUE(all["staff"].is_null());
  const Json mine = runTask(ApiService(bed.env()).report().closeOut(start, end, "amy", "bob", "Till 1"));
  EXPECT_EQ(mine["staff"], "bob");
  EXPECT_EQ(mine["terminal"], "Till 1");
  EXPECT_EQ(bed.server.drivenRequests().back().header("pos_id"), "till-7");
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// The close-out request has an empty body, so the client sends no time of its own; the test reads
// the time before and after to see that it moved.
TEST(ReportApiRoutes, CloseOutMovesTheLastCloseOutTime) {
  HttpTestBed bed;
  bed.server.store().table("lastCloseoutTime") = "2024-03-13T22:00:00.000Z";
  // The ApiService is a temporary that ends with this statement, so the ReportApi must hold by
  // itself whatever its later calls need.
  const ReportApi report = ApiService(bed.env()).report();
  EXPECT_EQ(runTask(report.lastCloseOutTime()), "2024-03-13T22:00:00.000Z");
  EXPECT_TRUE(runTask(report.doCloseOut()));
  const auto post = bed.server.requestsTo("POST", "/api/report/last-closeout-time");
  ASSERT_EQ(post.size(), 1u);
  EXPECT_EQ(post[0].body, "");
  const auto moved = DateTime::parseIso(runTask(report.lastCloseOutTime()));
  ASSERT_TRUE(moved);
  // Checks only that the new time is later than the seeded one, not its exact value.
  EXPECT_LT(*DateTime::parseIso("2024-03-13T22:00:00.000Z"), *moved);
}

TEST(PayoutApiRoutes, CreateListFetchUpdateAndVoid) {
  HttpTestBed bed;
  const PayoutApi api = ApiService(bed.env()).payout();
  // The times are deliberately out of order: 09:00, 14:30, 11:15, then the next day. Order of
  // creation and order of time therefore differ, and the sort below can be told from the stored
  // order.
  for (const auto& [time, amount] : {std::pair{"2024-03-14T09:00:00.000", 10.0}, std::pair{"2024-03-14T14:30:00.000", 20.0},
                                     std::pair{"2024-03-14T11:15:00.000", 30.0}, std::pair{"2024-03-15T08:00:00.000", 40.0}}) {
    EXPECT_EQ(runTask(api.createPayout(aPayout(time, amount))).code, 200);
  }
  const auto created = bed.server.requestsTo("POST", "/api/payout");
  ASSERT_EQ(created.size(), 4u);
  EXPECT_EQ(created[0].body, toJsonText(aPayout("2024-03-14T09:00:00.000", 10.0)));

  // The stand-in answers in the order they were made; the API puts the newest first.
  const auto day = runTask(api.payouts("2024-03-14T00:00:00.000"));
  std::vector<double> amounts;
  for (const auto& p : day) amounts.push_back(*p.amount);
  // Newest first on the 14th is 14:30, 11:15, 09:00, hence 20, 30, 10. The 40 belongs to the 15th
  // and is left out.
  EXPECT_EQ(amounts, (std::vector<double>{20.0, 30.0, 10.0}));
  EXPECT_EQ(bed.server.drivenRequests().back().queryItems(), (QueryItems{{"date", "2024-03-14T00:00:00.000"}}));
  // The date may also be written with a space, and its time of day does not limit the list: noon
  // still finds the payout made at 08:00.
  EXPECT_EQ(runTask(api.payouts("2024-03-15 12:00:00.000")).size(), 1u);

  const std::string id = *day[0].id;
  const auto fetched = runTask(api.getPayoutById(id));
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->amount, 20.0);
  EXPECT_EQ(bed.server.drivenRequests().back().path, "/api/payout/" + id);

  // Starts from the fetched record so that the id and the other fields go back with the change;
  // the update sends the whole payout as its body.
  Payout changed = *fetched;
  changed.description = "Ice";
  EXPECT_EQ(runTask(api.updatePayout(changed, "bob")).code, 200);
  auto got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.method, "PUT");
  EXPECT_EQ(got.path, "/api/payout");
  EXPECT_EQ(got.queryItems(), (QueryItems{{"staff", "bob"}}));
  EXPECT_EQ(got.body, toJsonText(changed));
  // Counts the header as well as reading it, so a pos_id added twice would fail.
  EXPECT_EQ(got.headerCount("pos_id"), 1);
  EXPECT_EQ(got.header("pos_id"), "till-7");

  // A void names the payout and the staff member in the query and sends no body.
  EXPECT_EQ(runTask(api.voidPayout(id, "bob")).code, 200);
  got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.method, "DELETE");
  EXPECT_EQ(got.path, "/api/payout");
  EXPECT_EQ(got.queryItems(), (QueryItems{{"payout_id", id}, {"staff", "bob"}}));
  EXPECT_EQ(got.body, "");
  EXPECT_EQ(got.headerCount("pos_id"), 1);
  // Voiding marks the payout and does not remove it: it can still be fetched, with the description
  // from the earlier update.
  const auto voided = runTask(api.getPayoutById(id));
  EXPECT_TRUE(voided->isDeleted);
  EXPECT_EQ(voided->modifiedBy, "bob");
  EXPECT_EQ(voided->description, "Ice");
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// Code 500 is the operation's own result here, not proof of a 500 reply. In the status table
// below, a 404 gives "code 500", while a real 500 throws a request error.
TEST(PayoutApiRoutes, VoidOfAnUnknownPayoutIsReportedThenAnswersCode500) {
  HttpTestBed bed;
  const auto result = runTask(ApiService(bed.env()).payout().voidPayout("nope", "bob"));
  EXPECT_EQ(result.code, 500);
  EXPECT_FALSE(result.message);
  EXPECT_EQ(bed.reporter->alerts, std::vector<std::string>{"Payout not found"});
  EXPECT_FALSE(runTask(ApiService(bed.env()).payout().getPayoutById("nope")));
}

// Status 201 counts as success, so its text is returned as the time unchecked. For 404 and 409 the
// text must not come back as a value; the call throws with the status instead.
TEST(ReportApi, ARefusalInTextIsNoCloseOutTime) {
  for (int status : {201, 404, 409}) {
    SCOPED_TRACE(status);
    HttpTestBed bed;
    bed.server.replyWith("GET", "/api/report/last-closeout-time", StandinReply::text("No close-out", status));
    const std::string got =
        outcome<std::string>(ApiService(bed.env()).report().lastCloseOutTime(), [](const std::string& s) { return s; });
    EXPECT_EQ(got, status == 201 ? "No close-out" : "request error " + std::to_string(status));
  }
}

// Runs every operation in the table against four statuses, which shows where they differ: on 404
// some throw, some answer false or none, and some return code 500.
TEST(ReportPayoutApi, ResultRulesByStatus) {
  struct Op {
    const char* name;
    const char* method;
    const char* path;
    Json okBody;
    std::function<std::string(const ApiService&)> run;
    std::vector<std::string> want;  // for 200, 204, 404 with a JSON body, 500
  };
  // The "code" prefix keeps a returned CustomResponse apart from a thrown error, which reads
  // "request error".
  const auto codeOf = [](const CustomResponse& r) { return "code " + std::to_string(r.code); };
  const auto count = [](const auto& v) { return "list " + std::to_string(v.size()); };
  // Some entries capture codeOf and count by reference, so both must be declared first and outlive
  // this list.
  const std::vector<Op> ops = {
      {"doCloseOut", "POST", "/api/report/last-closeout-time", Json::object(),
       [](const ApiService& a) { return outcome<bool>(a.report().doCloseOut(), yesNo); },
       {"true", "false", "false", "request error 500"}},
      {"summaryOrders", "GET", "/api/report/summary/orders", Json::array({Json::object()}),
       [&](const ApiService& a) {
         return outcome<std::vector<SummaryOrder>>(a.report().summaryOrders("a", "b"), count);
       },
       {"list 1", "read error", "request error 404", "request error 500"}},
      {"lastCloseOutTime", "GET", "/api/report/last-closeout-time", Json("2024-03-14T00:00:00.000Z"),
       [](const ApiService& a) {
         return outcome<std::string>(a.report().lastCloseOutTime(), [](const std::string& s) { return s; });
       },
       {"2024-03-14T00:00:00.000Z", "error", "request error 404", "request error 500"}},
      {"closeOut", "GET", "/api/report/closeout", Json{{"sales", 1.0}},
       [](const ApiService& a) {
         // With a 204 there is no body, and closeOut then gives a JSON null instead of failing,
         // unlike the list reads.
         return outcome<Json>(a.report().closeOut(DateTime::nowLocal(), DateTime::nowLocal(), "amy", {}, {}),
                              [](const Json& j) { return j.dump(); });
       },
       {R"({"sales":1.0})", "null", "request error 404", "request error 500"}},
      {"payouts", "GET", "/api/payout", Json::array(),
       [&](const ApiService& a) { return outcome<std::vector<Payout>>(a.payout().payouts("d"), count); },
       {"list 0", "read error", "request error 404", "request error 500"}},
      {"getPayoutById", "GET", "/api/payout/p1", Json{{"id", "p1"}},
       [](const ApiService& a) {
         return outcome<std::optional<Payout>>(a.payout().getPayoutById("p1"),
                                               [](const auto& p) { return p ? *p->id : std::string("none"); });
       },
       {"p1", "none", "none", "request error 500"}},
      {"createPayout", "POST", "/api/payout", Json::object(),
       [&](const ApiService& a) { return outcome<CustomResponse>(a.payout().createPayout(Payout{}), codeOf); },
       {"code 200", "code 500", "code 500", "request error 500"}},
      {"updatePayout", "PUT", "/api/payout", Json::object(),
       [&](const ApiService& a) { return outcome<CustomResponse>(a.payout().updatePayout(Payout{}, "s"), codeOf); },
       {"code 200", "code 500", "code 500", "request error 500"}},
      {"voidPayout", "DELETE", "/api/payout", Json::object(),
       [&](const ApiService& a) { return outcome<CustomResponse>(a.payout().voidPayout("p1", "s"), codeOf); },
       {"code 200", "code 500", "code 500", "request error 500"}},
  };
  // The position in this array selects the entry of want, so the two must keep the same order and
  // length.
  const int statuses[] = {200, 204, 404, 500};
  for (const auto& op : ops) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(op.name) + " " + std::to_string(statuses[i]));
      // A new bed for each status keeps the counts below from including an earlier case.
      HttpTestBed bed;
      const int status = statuses[i];
      bed.server.replyWith(op.method, op.path,
                           status == 200   ? StandinReply::json(op.okBody)
                           : status == 204 ? StandinReply::empty(204)
                                           : StandinReply::json(Json{{"message", "refused"}}, status));
      EXPECT_EQ(op.run(ApiService(bed.env())), op.want[i]);
      // The interceptor reports every status but 200 and 204, once.
      const std::size_t reports = status >= 400 ? 1u : 0u;
      // The log request may arrive after the operation has ended, so the test waits for it. A 404
      // expects one such request and a 204 none.
      EXPECT_TRUE(waitUntil([&] { return bed.server.requestsTo("POST", "/api/log/error").size() == reports; }));
      EXPECT_EQ(bed.reporter->reports(), reports);
    }
  }
}

}  // namespace
}  // namespace kelth
