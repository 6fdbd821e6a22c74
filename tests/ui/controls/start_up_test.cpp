// The start-up page on an empty settings store against the stand-in local
// server: the scan probes loopback only (its address injected), the branch
// and the server are stored in order, the terminal registers and the page
// ends on the front end's first route.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "core/http_test_support.h"
#include "records/stored_records.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "standin/sample_store_data.h"
#include "ui/controls/start_up_controller.h"

namespace kelth {
namespace {

using testing::HttpTestBed;

// The company's branch list as the demo and the tests give it: the sample store's.
Json sampleBranchList() {
  // Read through a const object, so a lookup cannot add a missing key: the company with its id and
  // the branches must be in the sample.
  const Json data = standin::sampleStoreData();
  return Json{{"companyID", data["company"]["id"]}, {"availableBranches", data["branches"]}};
}

struct StartUpBed {
  HttpTestBed bed;
  QTemporaryDir dir;
  std::shared_ptr<LocalStorage> storage;
  HttpEnvironmentPtr env;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  TerminalService terminal;
  DataService data;
  // Raised by the startEventChannel step, so a test can tell whether and how often the page
  // reached it.
  int channelStarts = 0;
  std::vector<std::string> log;
  StartUpController controller;

  // Opens the controller at the end, so the scan is already under way when a test gets the bed.
  // Port 0 means the bed's own server; another port changes where the scan looks, not where the
  // services send. The steps capture this, so a bed must not be copied or moved.
  explicit StartUpBed(const std::string& mode, int port = 0)
      : storage(std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("fresh.json")))),
        env(withStorage(bed, storage, mode)),
        terminal(env),
        data(env, store) {
    // Written before open(), so the controller starts with both in place. The device id comes back
    // later as computer_name in the registration request.
    storage->setPosMode(mode);
    storage->setDeviceId("till-7");
    StartUpController::Steps steps;
    steps.storage = storage;
    steps.branchList = sampleBranchList;
    steps.scanAddress = [] { return QStringLiteral("127.0.0.1"); };
    steps.scanPort = port ? port : bed.server.port();
    steps.connectTimeoutMs = 2000;
    steps.registerTerminal = [this] { return terminal.registerTerminal(); };
    steps.loadStoreData = [this] { return data.getDataFromPos(); };
    // A coroutine just to fit the step's type: it counts and returns without waiting. The return
    // type is spelled out because a coroutine's cannot be deduced.
    steps.startEventChannel = [this]() -> QCoro::Task<void> {
      ++channelStarts;
      co_return;
    };
    steps.developerLog = [this](const std::string& line) { log.push_back(line); };
    controller.open(std::move(steps));
  }

  // Casts the const away and writes into the environment the bed handed out, without a copy. It is
  // static because it runs in the initialiser list, before the StartUpBed is complete. The storage
  // comes by value, so moving it here leaves the member's pointer intact.
  static HttpEnvironmentPtr withStorage(const HttpTestBed& bed, std::shared_ptr<LocalStorage> storage,
                                        const std::string& mode) {
    auto e = std::const_pointer_cast<HttpEnvironment>(bed.env());
    e->storage = std::move(storage);
    e->buildMode = mode;
    return e;
  }
  // Waits for the first server. ASSERT_TRUE needs a void function and on failure leaves just this
  // one, so the calling test is marked failed but runs on.
  void scanned() { ASSERT_TRUE(testing::waitUntil([&] { return !controller.servers().isEmpty(); })); }
};

// Runs the whole path in three modes, with a new bed for each. The modes differ at the end:
// handpos lands on /passcode and the others on /start-order, and pos alone starts the event
// channel.
TEST(StartUpPage, StoresBranchThenServerRegistersAndLandsOnTheFirstRoute) {
  for (const std::string mode : {"pos", "kiosk", "handpos"}) {
    SCOPED_TRACE(mode);
    StartUpBed s(mode);
    EXPECT_EQ(s.controller.branchNames(), (QStringList{"Harbor Lantern Downtown", "Harbor Lantern Airport"}));
    EXPECT_TRUE(s.storage->branchId().empty());
    // If this call took effect, the page check below or the single terminal request further down
    // would fail.
    s.controller.chooseServer(0);  // no server choice before the branch
    s.scanned();  // found while the branch card still shows
    EXPECT_EQ(s.controller.servers(), QStringList{"127.0.0.1"});
    EXPECT_EQ(s.controller.page(), 0);

    s.controller.chooseBranch(0);
    EXPECT_EQ(s.controller.page(), 1);
    EXPECT_EQ(StoredRecords(*s.storage).branch()->name, "Harbor Lantern Downtown");
    EXPECT_EQ(s.storage->branchId(), "b-2001");
    EXPECT_EQ(s.storage->companyId(), "c-1001");

    // Attached before the choice, because finished comes during the awaited call and a later spy
    // would miss it.
    QSignalSpy finished(&s.controller, &StartUpController::finished);
    testing::waitFor(s.controller.chooseServerAndWait(0));
    EXPECT_TRUE(s.storage->enableLocalServer());
    EXPECT_EQ(s.storage->serverIp(), "127.0.0.1");
    // The size is asserted first because the next line takes element 0.
    ASSERT_EQ(s.bed.server.requestsTo("GET", "/api/data/terminal").size(), 1u);
    EXPECT_EQ(s.bed.server.requestsTo("GET", "/api/data/terminal")[0].query, "computer_name=till-7");
    EXPECT_EQ(s.storage->terminalName(), "POS 1");
    EXPECT_TRUE(s.store->cachedData());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toString(), mode == "handpos" ? "/passcode" : "/start-order");
    EXPECT_EQ(s.channelStarts, mode == "pos" ? 1 : 0);
  }
}

TEST(StartUpPage, AFailedRegistrationGoesOnAndAFailedLoadStaysOnTheServerChoice) {
  StartUpBed s("pos");
  s.scanned();
  s.controller.chooseBranch(1);
  // Both failures are for one request each. The first makes registration fail, which the page
  // passes over; the second makes the load fail, which stops it. The second tap then meets
  // ordinary answers.
  s.bed.server.replyOnce("GET", "/api/data/terminal", standin::StandinReply::empty(500));
  s.bed.server.replyOnce("GET", "/api/data", standin::StandinReply::empty(500));
  QSignalSpy finished(&s.controller, &StartUpController::finished);
  testing::waitFor(s.controller.chooseServerAndWait(0));
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(s.controller.page(), 1);
  EXPECT_FALSE(s.controller.busy());
  // In pos mode a finished start would have made this 1, so 0 shows that the failed load ended the
  // run before the channel.
  EXPECT_EQ(s.channelStarts, 0);
  // Another tap tries again, and now the server answers.
  testing::waitFor(s.controller.chooseServerAndWait(0));
  // The spy has listened since before the first tap, so 1 means the failed try added nothing.
  EXPECT_EQ(finished.count(), 1);
}

TEST(StartUpPage, AScanThatFindsNothingShowsAnEmptyListAndRefreshListsNoAddressTwice) {
  // Port 0 lets the system pick a free port. The probe is destroyed when the lambda returns, so
  // the number is known but nothing listens there any more and the scan's connection is refused.
  const quint16 closed = [] {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }();
  StartUpBed nothing("pos", closed);
  testing::waitFor(nothing.controller.scan());
  EXPECT_TRUE(nothing.controller.servers().isEmpty());

  StartUpBed twice("pos");
  // Up to three scans now overlap and find the same server, yet the list must hold its address
  // once.
  twice.controller.refresh();  // beside the first scan, still running
  testing::waitFor(twice.controller.scan());
  EXPECT_EQ(twice.controller.servers(), QStringList{"127.0.0.1"});
}

TEST(StartUpPage, ARefreshDropsAServerThatNoLongerAnswers) {
  // A server of the test's own, so it can be closed halfway while the bed's stays up. It sends no
  // reply: accepting a connection is enough for the scan.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  StartUpBed s("pos", server.serverPort());
  testing::waitFor(s.controller.scan());
  EXPECT_EQ(s.controller.servers(), QStringList{"127.0.0.1"});
  server.close();
  // A scan that just added its finds would keep the old address, so this one has to replace the
  // list.
  testing::waitFor(s.controller.scan());
  EXPECT_TRUE(s.controller.servers().isEmpty());
}

}  // namespace
}  // namespace kelth
