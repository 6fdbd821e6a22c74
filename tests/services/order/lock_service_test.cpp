/*
 * Checks locking and unlocking of orders against a local server. A lock answers with the order and
 * enters it as the station's current one in the currentOrders table; an unlock, with or without an
 * order id, takes that entry out again. Failed requests reach the caller as exceptions and are
 * counted by the reporter as well.
 */
#include <gtest/gtest.h>

#include "core/http_test_support.h"
#include "records/order/order.h"
#include "services/order/lock_service.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::runTask;

// Gives a reference to the server's own table, so each check sees the state at that moment.
Json& currentOrders(HttpTestBed& bed) { return bed.server.store().table("currentOrders"); }

TEST(LockService, LockMakesTheOrderCurrentAndUnlockReleasesIt) {
  HttpTestBed bed;
  bed.server.store().table("orders") = Json{{"o7", Json{{"id", "o7"}, {"orderStatus", "open"}}}};
  const LockService locks(bed.env());

  const auto locked = runTask(locks.lockOrder("o7"));
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->id, "o7");
  EXPECT_EQ(currentOrders(bed)["till-7"], "o7");

  EXPECT_TRUE(runTask(locks.unlockOrder()));
  EXPECT_FALSE(currentOrders(bed).contains("till-7"));

  // Locked again because the unlock before has emptied the entry; otherwise the check after
  // unlockOrderById would hold with nothing released.
  runTask(locks.lockOrder("o7"));
  EXPECT_TRUE(runTask(locks.unlockOrderById("o7")));
  EXPECT_FALSE(currentOrders(bed).contains("till-7"));

  const auto& got = bed.server.requests();
  ASSERT_EQ(got.size(), 4u);
  const std::vector<std::string> paths = {"/api/order/lock/o7", "/api/order/unlock", "/api/order/lock/o7",
                                          "/api/order/unlock/o7"};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].method, "GET");
    EXPECT_EQ(got[i].path, paths[i]);
    EXPECT_EQ(got[i].query, "");
    EXPECT_EQ(got[i].headerCount("pos_id"), 1);
  }
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST(LockService, UnlockIsTrueOnlyFor200AndFailuresReachTheCallerReportedOnce) {
  HttpTestBed bed;
  const LockService locks(bed.env());
  bed.server.replyOnce("GET", "/api/order/unlock", StandinReply::empty(204));
  EXPECT_FALSE(runTask(locks.unlockOrder()));
  bed.server.replyOnce("GET", "/api/order/unlock/o1", StandinReply::text("busy", 500));
  EXPECT_THROW(runTask(locks.unlockOrderById("o1")), RequestError);
  bed.server.replyOnce("GET", "/api/order/lock/o1", StandinReply::text("locked elsewhere", 500));
  EXPECT_THROW(runTask(locks.lockOrder("o1")), RequestError);
  // Two reports for three calls: the 204 only made the answer false, while each 500 was counted
  // once.
  EXPECT_EQ(bed.reporter->reports(), 2u);
  // A reply that is no order is no lock either; nor is a refusal, whatever its body.
  bed.server.replyOnce("GET", "/api/order/lock/o1", StandinReply::empty(204));
  EXPECT_THROW(runTask(locks.lockOrder("o1")), RecordReadError);
  bed.server.replyOnce("GET", "/api/order/lock/o1", StandinReply::json(Json{{"message", "Locked by POS 2"}}, 400));
  EXPECT_THROW(runTask(locks.lockOrder("o1")), RequestError);
  EXPECT_EQ(bed.reporter->alerts.back(), R"({"message":"Locked by POS 2"})");
  // The 204 raised a RecordReadError without adding to the count, so only the 400 takes it from 2
  // to 3.
  EXPECT_EQ(bed.reporter->reports(), 3u);
}

}  // namespace
}  // namespace kelth
