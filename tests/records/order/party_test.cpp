/*
 * Checks parties and their orders: the JSON they read and write, and the short texts worked out
 * from them for status, order number and seating time. Parties for the text tests are built in
 * code, with only the fields that matter to the case. The duration is measured against a clock
 * passed in by the test, so the results do not depend on when it runs.
 */
#include <gtest/gtest.h>

#include "records/order/party.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// A macro and not a constant, because the text has to join with the literals around it when it is
// placed inside the party's order list.
#define KELTH_FULL_PARTY_ORDER                                                                   \
  R"({"seatTime":"2024-03-05T14:30:00.000Z","releaseTime":null,"orderNum":"A12 1/2",)"           \
  R"("staffName":"Ann","partySize":4,"amountDue":30.25,"orderStatus":"sent",)"                 \
  R"("isCheckRequested":false,"origin":"pos","orderID":"o1","partyID":"p1"})"

KELTH_RECORD_CONTRACT(PartyOrder, KELTH_FULL_PARTY_ORDER)
KELTH_RECORD_CONTRACT(Party,
                      R"({"id":"p1","name":"T1","seatTime":"2024-03-05T14:30:00.000Z",)"
                      R"("releaseTime":"2024-03-05T16:00:00.000Z","seatDuration":12.5,"amountDue":30.25,)"
                      R"("partySize":4,"hasQROrder":true,"tables":["T1",null],"tableType":"table",)"
                      R"("createdBy":"Ann","orders":[)" KELTH_FULL_PARTY_ORDER "]}")

Party partyWith(std::vector<std::optional<std::string>> statuses) {
  // The orders keep the sequence of the statuses given, and nullopt makes an order without a
  // status.
  Party p;
  for (auto& s : statuses) {
    PartyOrder o;
    o.orderStatus = s;
    p.orders.push_back(o);
  }
  return p;
}

TEST(Party, EmptyReadWritesEveryKey) {
  auto p = fromJsonText<Party>("{}");
  EXPECT_EQ(toJson(p).size(), 12u);
  EXPECT_EQ(toJson(p)["tables"], Json::array());
  EXPECT_EQ(toJson(PartyOrder{}).size(), 11u);
  // A null table stays as an empty entry and is written back as null, so the other entries keep
  // their positions.
  auto t = fromJsonText<Party>(R"({"tables":[null,"B2"]})");
  EXPECT_FALSE(t.tables[0]);
  EXPECT_EQ(toJsonText(t.tables), R"([null,"B2"])");
}

TEST(Party, StatusByPriority) {
  using S = std::vector<std::optional<std::string>>;
  struct Case {
    S statuses;
    const char* status;
  };
  // The ranking is seated, sent, check, paid, wherever the order stands in the list: "paid" before
  // "check" still gives "check". Missing or other statuses, including "Seated" with a capital, do
  // not count, and with none left the result is "share".
  for (const auto& c : std::vector<Case>{
           {S{"paid", "sent", "seated"}, "seated"},
           {S{"seated", "paid"}, "seated"},
           {S{"check", "sent"}, "sent"},
           {S{"paid", "check"}, "check"},
           {S{"paid", std::nullopt}, "paid"},
           {S{std::nullopt, "open", "Seated"}, "share"},
           {S{}, "share"}}) {
    EXPECT_EQ(partyWith(c.statuses).getStatus(), c.status) << ::testing::PrintToString(c.statuses);
  }
}

TEST(Party, OrderNumber) {
  struct Case {
    std::optional<std::string> num;
    std::optional<std::int64_t> size;
    const char* text;
  };
  // Only the part before the first space is used, so "A12 1/2" with size 4 gives "A12 (4)", and "
  // 9" gives an empty number.
  for (const auto& c : std::vector<Case>{{"A12 1/2", 4, "A12 (4)"},
                                         {"1045", 2, "1045 (2)"},
                                         {"", 3, " (3)"},
                                         {" 9", 3, " (3)"},
                                         {std::nullopt, 3, " (3)"},  // no number: left out
                                         {"1045", std::nullopt, "1045"},  // no size: left out
                                         {std::nullopt, std::nullopt, ""}}) {
    Party p = partyWith({"seated"});
    p.orders[0].orderNum = c.num;
    p.partySize = c.size;
    EXPECT_EQ(p.getOrderNumber(), c.text);
  }
  EXPECT_EQ(Party{}.getOrderNumber(), "");
}

TEST(PartyOrder, DurationCountsWholeMinutesFromTheGivenClock) {
  const auto now = DateTime::fromFields(2024, 3, 5, 14, 30, 0, 0, 0, true);
  struct Case {
    std::int64_t secondsAgo;
    const char* text;
  };
  // Seconds are cut off, not rounded: 359 seconds are 5 whole minutes. Hours run on past a day, so
  // 25 hours read 25:00.
  for (auto c : {Case{59, "0:00"}, Case{60, "0:01"}, Case{5 * 60 + 59, "0:05"}, Case{75 * 60, "1:15"},
                 Case{600 * 60, "10:00"}, Case{25 * 3600, "25:00"},
                 Case{-(115 * 60), "0:00"}}) {  // seated in the future: never negative
    PartyOrder o;
    o.seatTime = now.addSeconds(-c.secondsAgo);
    EXPECT_EQ(o.getDuration(now), c.text) << c.secondsAgo;
  }
  // The seat time's kind plays no part: the same instant in local time.
  PartyOrder local;
  local.seatTime = now.addSeconds(-75 * 60).toLocal();
  EXPECT_EQ(local.getDuration(now), "1:15");
  // Without a seat time the text is empty, unlike the 0:00 of a party just seated.
  EXPECT_EQ(PartyOrder{}.getDuration(now), "");
}

}  // namespace
}  // namespace kelth
