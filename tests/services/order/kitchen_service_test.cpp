/*
 * Runs the kitchen service against a local order server and print server and checks what each way
 * of sending leaves behind. A successful send replaces the held order by the server's reply and
 * then unlocks it or keeps the lock, depending on the call. A failed send answers false, records
 * an error text and keeps the lock; the held order stays too, unless the reply was lost and the
 * order is read back. Each test opens an order first and looks only at the requests made after
 * that. Handheld mode also collects tickets, built from the order as it stood before the send.
 */
#include <gtest/gtest.h>

#include "services/order/order_test_bed.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderTestBed;
using testing::runTask;
using testing::waitUntil;

struct SendCase {
  std::string name;
  std::string orderType;
  // Stored as a function of the service, because every case creates its own bed and service inside
  // the loop.
  std::function<QCoro::Task<bool>(KitchenService&)> send;
  std::vector<std::string> requests;  // after the order was opened
  bool staysLocked;
};

// sendAll asks for the packer with to go and delivery orders but not with stay. sendNew unlocks
// unless it is given false, and sendUnsent keeps the lock and makes no ticket.
TEST(KitchenService, EachRoadSendsThenUnlocksAsItsRuleSays) {
  const std::vector<SendCase> cases = {
      {"sendAll stay", "stay", [](KitchenService& k) { return k.sendAll(); },
       {"POST /api/details/send/all?include_packer=false", "GET /api/order/unlock"}, false},
      {"sendAll to go", "to go", [](KitchenService& k) { return k.sendAll(); },
       {"POST /api/details/send/all?include_packer=true", "GET /api/order/unlock"}, false},
      {"sendAll delivery", "delivery", [](KitchenService& k) { return k.sendAll(); },
       {"POST /api/details/send/all?include_packer=true", "GET /api/order/unlock"}, false},
      {"sendNew", "stay", [](KitchenService& k) { return k.sendNew(); },
       {"POST /v2/details/send/new?has_local=false", "GET /api/order/unlock"}, false},
      {"sendNew keeping the lock", "stay", [](KitchenService& k) { return k.sendNew(false); },
       {"POST /v2/details/send/new?has_local=false"}, true},
      {"sendUnsent", "stay", [](KitchenService& k) { return k.sendUnsent(); },
       {"POST /v2/details/send/unsent?has_local=false"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderTestBed t("handpos");
    KitchenService kitchen(t.kitchenDeps());
    // The pointer to the record held before the send. The checks below go by identity: the holder
    // must have a different record afterwards, and the ticket must be this one.
    const auto before = t.openOrder(c.orderType, 2);
    EXPECT_TRUE(runTask(c.send(kitchen)));
    EXPECT_EQ(t.requestLines(), c.requests);
    EXPECT_EQ(t.bed.server.drivenRequests()[0].headerCount("pos_id"), 1);
    EXPECT_EQ(t.bed.server.drivenRequests()[0].body, "");
    // The held order is the server's answer: every line sent.
    EXPECT_NE(t.order.value(), before);
    EXPECT_TRUE(t.order.value()->areItemsSent());
    // The server's stored JSON passes through the same record type before the comparison, so a
    // field the record does not keep counts on neither side.
    EXPECT_EQ(toJson(t.order.value()), toJson(fromJson<std::shared_ptr<Order>>(t.bed.server.store().table("orders")[before->id])));
    EXPECT_EQ(t.lockedOrder(), c.staysLocked ? before->id : "");
    // The handheld ticket lists the order as it was before the send.
    if (c.name == "sendUnsent") {
      EXPECT_TRUE(t.tickets.empty());
    } else {
      ASSERT_EQ(t.tickets.size(), 1u);
      EXPECT_EQ(t.tickets[0], before);
    }
    EXPECT_TRUE(t.errors.empty());
    EXPECT_EQ(t.bed.reporter->reports(), 0u);
  }
}

TEST(KitchenService, NothingUnsentOnlyUnlocksWhateverTheUnlockFlagSays) {
  // Road 0 is sendAll, road 1 sendNew(true) and road 2 sendNew(false). The last one normally keeps
  // the lock, but with nothing to send it unlocks too, and no send request goes out.
  for (int road = 0; road < 3; ++road) {
    SCOPED_TRACE(road);
    OrderTestBed t("pos");
    KitchenService kitchen(t.kitchenDeps());
    t.openOrder("stay", 0);
    const auto held = t.order.value();
    const bool sent = runTask(road == 0 ? kitchen.sendAll() : kitchen.sendNew(road == 1));
    EXPECT_TRUE(sent);
    EXPECT_EQ(t.requestLines(), std::vector<std::string>{"GET /api/order/unlock"});
    EXPECT_EQ(t.order.value(), held);
    EXPECT_EQ(t.lockedOrder(), "");
  }
}

TEST(KitchenService, FailedSendStoresNothingKeepsTheLockAndReportsItsText) {
  struct Case {
    std::string method, path, text;
    std::function<QCoro::Task<bool>(KitchenService&)> send;
    StandinReply reply;
    std::size_t alerts;  // the interceptor's, and nothing else
  };
  // The two replies with an error status raise one alert each. The empty 204 and the text that is
  // no order raise none, yet the send counts as failed just the same.
  const std::vector<Case> cases = {
      {"POST", "/api/details/send/all", "Send All to Kitchen Failed - orderId: ",
       [](KitchenService& k) { return k.sendAll(); }, StandinReply::text("printer offline", 500), 1},
      {"POST", "/v2/details/send/new", "Send New to Kitchen Failed - orderId: ",
       [](KitchenService& k) { return k.sendNew(); }, StandinReply::empty(204), 0},
      {"POST", "/v2/details/send/unsent", "Send Unsent to Kitchen Failed - orderId: ",
       [](KitchenService& k) { return k.sendUnsent(); }, StandinReply::text("not an order"), 0},
      // A refusal whose body is a JSON object is no sent order.
      {"POST", "/api/details/send/all", "Send All to Kitchen Failed - orderId: ",
       [](KitchenService& k) { return k.sendAll(); },
       StandinReply::json(Json{{"message", "Printer not mapped"}}, 400), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    OrderTestBed t("handpos");
    KitchenService kitchen(t.kitchenDeps());
    const auto before = t.openOrder("stay", 1);
    t.bed.server.replyOnce(c.method, c.path, c.reply);
    EXPECT_FALSE(runTask(c.send(kitchen)));
    EXPECT_EQ(t.order.value(), before);
    EXPECT_EQ(t.lockedOrder(), before->id);
    // A single request means that a failed send is neither tried again nor followed by an unlock.
    EXPECT_EQ(t.bed.server.drivenRequests().size(), 1u);
    EXPECT_EQ(t.errors, std::vector<std::string>{c.text + before->id});
    EXPECT_TRUE(t.tickets.empty());
    EXPECT_EQ(t.bed.reporter->reports(), c.alerts);
  }
}

// The server sent the lines and its reply was lost: nothing goes a second
// time, and the order is read back, so the lines show as sent before the next
// change is taken.
TEST(KitchenService, ASendWhoseReplyIsLostIsReadBackNotResent) {
  OrderTestBed t("handpos");
  KitchenService kitchen(t.kitchenDeps());
  const auto before = t.openOrder("stay", 2);
  t.bed.server.dropRepliesTo("POST", "/v2/details/send/new");
  // Answers false although the server has done the work. The error text is recorded as for any
  // failure, while the order read back already shows its lines as sent.
  EXPECT_FALSE(runTask(kitchen.sendNew()));
  std::vector<std::string> lines = t.requestLines();
  std::erase_if(lines, [](const std::string& l) { return l.rfind("POST /api/log/", 0) == 0; });  // the report's line
  EXPECT_EQ(lines,
            (std::vector<std::string>{"POST /v2/details/send/new?has_local=false", "GET /api/order/" + before->id}));
  const Json onServer = t.bed.server.store().table("orders")[before->id];
  EXPECT_EQ(toJson(t.order.value()), toJson(fromJson<std::shared_ptr<Order>>(onServer)));
  EXPECT_TRUE(t.order.value()->areItemsSent());
  EXPECT_EQ(t.errors, std::vector<std::string>{"Send New to Kitchen Failed - orderId: " + before->id});
  EXPECT_TRUE(t.tickets.empty());
}

// The send alone decides the answer. The unlock's 500 is counted once by the reporter but adds no
// error text, and the held order is already the sent one.
TEST(KitchenService, FailedFinalUnlockStillAnswersTrue) {
  OrderTestBed t("pos");
  KitchenService kitchen(t.kitchenDeps());
  t.openOrder("stay", 1);
  t.bed.server.replyOnce("GET", "/api/order/unlock", StandinReply::text("down", 500));
  EXPECT_TRUE(runTask(kitchen.sendAll()));
  EXPECT_TRUE(t.order.value()->areItemsSent());
  EXPECT_TRUE(t.errors.empty());
  EXPECT_EQ(t.bed.reporter->reports(), 1u);
}

// Where the selection is read from depends on the mode: pos takes selectedDetailItems, handpos
// takes selectedOrderDetails. Both have to lead to the same request.
TEST(KitchenService, MultiSelectSendsOnlyTheSelectedLinesAndKeepsTheLock) {
  for (const std::string mode : {"pos", "handpos"}) {
    SCOPED_TRACE(mode);
    OrderTestBed t(mode);
    KitchenService kitchen(t.kitchenDeps());
    const auto before = t.openOrder("stay", 3);
    const auto ids = t.linesOf(*before);
    const auto& lines = before->seatList[0]->detailsList;
    if (mode == "pos") {
      SelectedDetailItem line;
      line.type = "detail";
      line.detailId = ids[2];
      line.detail = lines[2];
      // This modifier names the middle line without selecting it, so ids[1] must not show up in
      // the request.
      SelectedDetailItem modifier;
      modifier.type = "modifier";
      modifier.detailId = ids[1];
      // Starts as a copy of the third line's entry, so the id and the record both have to be
      // replaced, or the two would disagree.
      SelectedDetailItem first = line;
      first.detailId = ids[0];
      first.detail = lines[0];
      t.holders.selectedDetailItems.set({line, modifier, first});
    } else {
      t.holders.selectedOrderDetails.set({lines[2], lines[0]});
    }
    t.holders.isMultiSelect.set(true);
    EXPECT_TRUE(runTask(kitchen.sendOrder()));
    ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
    const auto got = t.bed.server.drivenRequests()[0];
    EXPECT_EQ(got.path, "/api/details/send");
    EXPECT_EQ(got.query, "synchronous=true");
    // The ids go out in the order of selection, third line before first, not in the order of the
    // lines.
    EXPECT_EQ(got.json(), (Json{ids[2], ids[0]}));
    EXPECT_EQ(t.lockedOrder(), before->id);
    // The order keeps all three lines in their old sequence, and the middle one, which was not
    // selected, is still new.
    EXPECT_EQ(t.linesOf(*t.order.value()), ids);
    EXPECT_EQ(t.order.value()->seatList[0]->detailsList[1]->sendStatus, "new");
    if (mode == "handpos") {
      ASSERT_EQ(t.tickets.size(), 1u);
      // The ticket follows the order's own sequence, first line before third, unlike the request
      // body.
      EXPECT_EQ(t.linesOf(*t.tickets[0]), (std::vector<std::string>{ids[0], ids[2]}));
    } else {
      EXPECT_TRUE(t.tickets.empty());
    }
  }
}

// A slip needs a to go order, loaded store data and printing settings with slips switched on; each
// case without a slip lacks one of these. The outcome of the send plays no part, so a failed send
// still prints.
TEST(KitchenService, NumberSlipOnlyForToGoWhenTheStorePrintsOne) {
  struct Case {
    std::string name;
    std::string orderType;
    std::optional<bool> printerNumSlip;  // none: no printing settings
    bool loaded;
    bool failSend;
    bool slip;
  };
  const std::vector<Case> cases = {
      {"to go with slips", "to go", true, true, false, true},
      {"stay", "stay", true, true, false, false},
      {"slips off", "to go", false, true, false, false},
      {"no printing settings", "to go", std::nullopt, true, false, false},
      {"no store data", "to go", true, false, false, false},
      {"failed send still prints", "to go", true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderTestBed t("pos");
    if (c.loaded) {
      auto data = std::make_shared<Data>();
      // Without the emplace the data is loaded but carries no printing settings, which is a case
      // apart from slips being switched off.
      if (c.printerNumSlip) {
        data->printerSetting.emplace();
        data->printerSetting->printerNumSlip = *c.printerNumSlip;
      }
      t.store->setCachedData(data);
    }
    KitchenService kitchen(t.kitchenDeps());
    const auto before = t.openOrder(c.orderType, 1);
    if (c.failSend) t.bed.server.replyOnce("POST", "/v2/details/send/new", StandinReply::text("no", 500));
    EXPECT_EQ(runTask(kitchen.sendOrder()), !c.failSend);
    if (c.slip) {
      // The test does not count on the slip having arrived when sendOrder ends, so it waits. The
      // body is compared with the order held by then: the reply after a success, the unchanged
      // order after a failure.
      ASSERT_TRUE(waitUntil([&] { return t.bed.printServer.requests().size() == 1; }));
      const auto& got = t.bed.printServer.requests()[0];
      EXPECT_EQ(got.path, "/api/printv2/slip");
      EXPECT_EQ(got.query, "");
      EXPECT_EQ(got.json(), toJson(*t.order.value()));
    } else {
      // An absence cannot be waited for, so the event loop runs for 50 ms to let an unwanted slip
      // show up.
      QTest::qWait(50);
      EXPECT_TRUE(t.bed.printServer.requests().empty());
    }
  }
}

}  // namespace
}  // namespace kelth
