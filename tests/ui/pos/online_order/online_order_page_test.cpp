// The online-order page's controller against the stand-in local server
// with its sample queue (one order of each online status), the event
// channel attached to it, a fixed clock and scripted dialogs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <map>

#include "core/event/udp_event_manager.h"
#include "core/http_test_support.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/store/store_data.h"
#include "ui/controls/future_action.h"
#include "services/tables/online_order_holder.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "standin/routes/party_store.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "tests/core/event/event_test_support.h"
#include "ui/controls/order/order_rows.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/online_order/online_order_page.h"
#include "ui/pos/order_column/delete_reason_controller.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::ScriptedBodyDialogs;
using testing::waitUntil;

// Drives the online-order page controller through whole flows and judges them from outside: by the
// requests the server logged, the dialogs that opened and the ids handed to print or payment. A
// test calls open(), which waits for the first load, queues dialog answers, starts an action and
// compares the new requests with the expected list from onlineRoadOf(). Store settings and the
// signed-in member are set before open(), while the server's orders may also be altered later to
// imitate a change made elsewhere. Translations return their own key, so expected texts are keys.
class OnlinePageKeys : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

// The routes a road sends, in order, without the query.
std::vector<std::string> onlineRoadOf(const standin::LocalServer& server, std::size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = server.requests();
  // A test notes the log size before an action and passes it as `from`, so only later requests are
  // listed. Such a mark no longer fits once the log has been cleared.
  for (std::size_t i = from; i < all.size(); ++i) {
    const auto& r = all[i];
    // Background requests do not belong to the action and could land anywhere in the list, which
    // would break the exact comparisons.
    if (standin::isBackgroundRequest(r)) continue;
    out.push_back(r.method + " " + r.path);
  }
  return out;
}

// Holds everything the page depends on, so that a page can be opened, destroyed and opened again
// against the same server, holder and dialogs. Pages are locals of the tests and are gone before
// the fixture, whose objects they use through plain pointers and captured `this`.
class OnlineOrderPageTest : public ::testing::Test {
 protected:
  OnlineOrderPageTest() : events(standin::randomEventKey()) {
    events.attachTo(http.server);
    http.server.replyWith("POST", "/api/log/error", StandinReply::empty(200));
    data = standin::sampleStoreData();
    inputs = {QStringLiteral("127.0.0.1"), http.server.port(), QStringLiteral("till-7"), QStringLiteral("c-1001"),
              QStringLiteral("b-2001")};
    manager = std::make_unique<UdpEventManager>([this] { return inputs; }, events.key(), timers);
    holder = std::make_unique<OnlineOrderHolder>(ExternalOrderService(http.env()));
    member = fromJson<Staff>(data["staffs"][0]);  // Mia, a manager who may void
  }

  // Turns the current JSON into store data. As deps() calls it, a change to `data` reaches a page
  // only when made before open().
  void useStoreData() { store->setCachedData(std::make_shared<const Data>(fromJson<Data>(data))); }

  OnlineOrderPageDeps deps() {
    useStoreData();
    OnlineOrderPageDeps d;
    d.env = http.env();
    d.holder = holder.get();
    d.store = store;
    // This and the clock read the fixture's member at the time of the call, not a copy taken here.
    d.signedIn = [this] { return member; };
    d.events = manager.get();
    d.dialogs = alerts;
    d.bodyDialogs = &bodies;
    // Printing and payment only record the order id, so a test can tell whether and for which
    // order they were asked for.
    d.print = [this](std::shared_ptr<const Order> o) { printed.push_back(o->id); };
    d.translator = std::make_shared<OnlinePageKeys>();
    d.clock = [this] { return now; };
    d.openPayment = [this](std::shared_ptr<Order> o) { paid.push_back(o->id); };
    return d;
  }

  // A page whose first load has come back.
  std::unique_ptr<OnlineOrderPageController> open(std::optional<std::string> id = std::nullopt) {
    auto page = std::make_unique<OnlineOrderPageController>();
    page->open(deps(), std::move(id));
    // Both conditions are needed: the request count shows that the load was sent, the filled list
    // that its reply was taken in. The sample queue must therefore keep at least one new order.
    // EXPECT is used because gtest's ASSERT macros cannot return from a function that gives back a
    // value.
    EXPECT_TRUE(waitUntil([&] { return loads() >= 1 && !holder->value().newOrders.empty(); }));
    settle();
    return page;
  }
  void settle() {
    // Runs what is already queued but does not wait for time to pass. A test that wants to show
    // that nothing happens adds a short sleep and settles again.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  // Each reload sends one request for the list, so this serves as the reload counter. It stands at
  // 1 after open(), and tests count up from there.
  std::size_t loads() const { return http.server.requestsTo("GET", "/v2/external-order").size(); }
  void run(QCoro::Task<void> task) { testing::runTask(std::move(task)); }
  // Gives a reference into the server's own table, so an assignment changes what the server
  // answers next, while the page keeps what it has already loaded.
  Json& order(const char* id) { return http.server.store().table("orders")[id]; }
  // Lists a section as shown, with filters applied. Date headings are put in brackets to keep them
  // apart from order ids, as in "[12-17-2026]", "oo-5".
  std::vector<std::string> ids(OnlineOrderPageController& page, OnlineSection s) {
    std::vector<std::string> out;
    for (const auto& r : page.cardsOf(s)->rows())
      out.push_back(r.heading ? "[" + r.headingText + "]" : r.orderId);
    return out;
  }
  void connectEvents() {
    testing::waitFor(manager->startWebSocket());
    ASSERT_TRUE(manager->isOpen());
    // The event is pushed to connected clients, so the test waits until the server side has
    // counted this one; a push sent earlier could be missed.
    ASSERT_TRUE(waitUntil([&] { return events.clientCount() == 1; }));
  }
  // The prep-time dialog answers these minutes; `offered` keeps what it started from.
  void answerMinutes(int minutes) {
    // The minutes are captured by value because the answer runs later, when the dialog opens and
    // this call has long returned.
    bodies.answers.push_back([this, minutes](const BodyDialog& d) -> std::optional<QVariant> {
      if (auto* c = ScriptedBodyDialogs::controllerOf<OnlineOrderPrepTimeController>(d)) offered.push_back(c->minutes());
      return QVariant(minutes);
    });
  }
  std::vector<int> offered;

  testing::HttpTestBed http;
  standin::EventStandin events;
  EventChannelInputs inputs;
  testing::ManualTimers timers;
  std::unique_ptr<UdpEventManager> manager;
  std::unique_ptr<OnlineOrderHolder> holder;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  Json data;
  std::optional<Staff> member;
  // Simple alerts and the busy overlay are recorded here, while dialogs with a body of their own
  // go to `bodies` and take their answers from its queue.
  std::shared_ptr<testing::ScriptedDialogs> alerts = std::make_shared<testing::ScriptedDialogs>();
  ScriptedBodyDialogs bodies;
  std::vector<std::string> printed;
  std::vector<std::string> paid;
  // Due times in the tests are offsets from this moment: 60 seconds past means 17:59:00.
  DateTime now = DateTime::fromFields(2026, 12, 16, 18, 0, 0);
};

TEST_F(OnlineOrderPageTest, GroupsCountsFiltersAndWhatReloads) {
  auto page = open();
  const QVariantList rows = page->sidebarRows();
  ASSERT_EQ(rows.size(), 10);
  EXPECT_EQ(rows[0].toMap()["count"].toInt(), 5);  // 2 new, 1 in progress, 2 ready
  EXPECT_TRUE(rows[0].toMap()["marked"].toBool());
  EXPECT_EQ(rows[8].toMap()["count"].toInt(), 1);
  ASSERT_EQ(page->sections().size(), 3);
  EXPECT_EQ(page->sections()[2].toMap()["section"].toInt(), int(OnlineSection::Ready));
  EXPECT_TRUE(page->sections()[2].toMap()["quickMark"].toBool());
  EXPECT_EQ(ids(*page, OnlineSection::Ready), (std::vector<std::string>{"oo-4", "oo-9"}));

  // A keyword inside a phone number hides cards, changes no count and loads nothing.
  page->setKeyword("010-09");
  EXPECT_TRUE(ids(*page, OnlineSection::New).empty());
  EXPECT_EQ(ids(*page, OnlineSection::Ready), (std::vector<std::string>{"oo-9"}));
  EXPECT_EQ(page->sidebarRows()[0].toMap()["count"].toInt(), 5);
  page->setKeyword("");
  // The platform is compared with its case: the lower-case name hides every new order, the
  // upper-case one finds oo-1.
  page->setPlatformFilter("doordash");
  EXPECT_TRUE(ids(*page, OnlineSection::New).empty());
  page->setPlatformFilter("DOORDASH");
  page->setOrderTypeFilter("delivery");
  EXPECT_EQ(ids(*page, OnlineSection::New), (std::vector<std::string>{"oo-1"}));
  // Still the single load from open(): filtering works on the orders already held.
  EXPECT_EQ(loads(), 1u);

  // A side-bar tap reloads; so does each online-order event while the page is open.
  page->selectGroup(4);
  ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
  ASSERT_EQ(page->sections().size(), 1);
  EXPECT_EQ(page->sections()[0].toMap()["section"].toInt(), int(OnlineSection::Scheduled));
  EXPECT_TRUE(ids(*page, OnlineSection::Scheduled).empty());  // oo-5 is a pickup order
  // The filters survive the change of group, so both have to be cleared before oo-5 shows up under
  // its date heading.
  page->setOrderTypeFilter("");
  page->setPlatformFilter("");
  EXPECT_EQ(ids(*page, OnlineSection::Scheduled), (std::vector<std::string>{"[12-17-2026]", "oo-5"}));
  connectEvents();
  events.pushEvent("ONLINE_ORDER", "c-1001", {}, "");
  ASSERT_TRUE(waitUntil([&] { return loads() == 3; }));
  events.pushEvent("ORIGIN_ORDER_UPDATE", "c-1001", {}, "");
  ASSERT_TRUE(waitUntil([&] { return loads() == 4; }));
  // The manager and the holder outlive the page, so an event after this point reaches the page's
  // old subscription unless the page dropped it when destroyed.
  page.reset();
  events.pushEvent("ONLINE_ORDER", "c-1001", {}, "");
  settle();
  // The sleep gives the pushed event time to arrive, and the second settle delivers it. Without
  // them an unchanged count would prove little.
  QThread::msleep(100);
  settle();
  EXPECT_EQ(loads(), 4u);
}

TEST_F(OnlineOrderPageTest, CateringRowLeavesWithItsLastOrderAndItsCardsOnlyPreviewByTheButton) {
  auto page = open();
  page->selectGroup(5);
  ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
  EXPECT_EQ(ids(*page, OnlineSection::Catering), (std::vector<std::string>{"[12-18-2026]", "oo-6"}));
  // A tap on a catering card asks the server for nothing; the same order opens through the quick
  // action below.
  page->tapCard(int(OnlineSection::Catering), "oo-6");
  settle();
  QThread::msleep(50);
  settle();
  EXPECT_TRUE(http.server.requestsTo("GET", "/api/order/oo-6").empty());
  page->tapQuickAction(int(OnlineSection::Catering), "oo-6");
  ASSERT_TRUE(waitUntil([&] { return page->previewOpen(); }));
  EXPECT_EQ(page->previewed()->id, "oo-6");
  page->closePreview();

  // The last catering order leaves: the row goes, the chosen group stays.
  for (Json& row : standin::onlineOrders(http.server.store()))
    if (row["id"] == "oo-6") row["originStatus"] = "completed";
  page->selectGroup(5);
  ASSERT_TRUE(waitUntil([&] { return holder->value().cateringOrders.empty(); }));
  // One row fewer than the ten of the full sample queue, as the catering row is shown only while
  // there are such orders.
  EXPECT_EQ(page->sidebarRows().size(), 9);
  ASSERT_EQ(page->sections().size(), 1);
  EXPECT_EQ(page->sections()[0].toMap()["section"].toInt(), int(OnlineSection::Catering));
  EXPECT_TRUE(ids(*page, OnlineSection::Catering).empty());
}

TEST_F(OnlineOrderPageTest, ThePendingIdOpensOnePreviewAfterTheFirstLoad) {
  auto page = open("oo-3");
  ASSERT_TRUE(waitUntil([&] { return page->previewOpen(); }));
  EXPECT_EQ(page->previewed()->id, "oo-3");
  EXPECT_EQ(page->previewTitle(), "#UE-77 (P3X7)");
  page->closePreview();
  page->selectGroup(0);
  ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
  // The reload is counted when the request reaches the server, so its reply still needs time
  // before the absence of a second preview means anything.
  settle();
  EXPECT_FALSE(page->previewOpen());
  // The id passed to open() is used up by the first load: one fetch in all, although the list was
  // loaded twice.
  EXPECT_EQ(http.server.requestsTo("GET", "/api/order/oo-3").size(), 1u);
}

TEST_F(OnlineOrderPageTest, AcceptRoadsByDueTimeAndPlatform) {
  // Set before the first open(), which copies the settings into the store. Only the in-progress
  // case prints, although the setting is on for all three.
  data["onlineOrderSettings"] = {{"autoPrintReceipt", true}};
  struct Case {
    const char* name;
    const char* id;
    std::optional<std::int64_t> dueOffsetSeconds;
    std::vector<std::string> road;
    Json body;
    bool prints;
  };
  // Accepting goes by the due time: at 30 seconds past the order is still scheduled, at a full
  // minute past it goes in progress and its unsent items are sent. Catering ignores this split and
  // sends no duration. In each case the lock comes first, and the release comes before the reload.
  const std::vector<Case> cases = {
      {"30 s past: scheduled", "oo-1", -30,
       {"GET /api/order/lock/oo-1", "PATCH /v2/external-order/status/scheduled", "GET /api/order/unlock",
        "GET /v2/external-order"},
       {{"staff", "Mia"}, {"duration", 20}}, false},
      {"a minute past: in progress, sent, printed", "oo-1", -60,
       {"GET /api/order/lock/oo-1", "PATCH /v2/external-order/status/inprogress", "POST /v2/details/send/unsent",
        "GET /api/order/unlock", "GET /v2/external-order"},
       {{"staff", "Mia"}, {"duration", 20}}, true},
      {"catering: the staff name only", "oo-6", std::nullopt,
       {"GET /api/order/lock/oo-6", "PATCH /v2/external-order/status/catering", "GET /api/order/unlock",
        "GET /v2/external-order"},
       {{"staff", "Mia"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    printed.clear();
    auto page = open();
    Json& o = order(c.id);
    o["originStatus"] = "new";
    // The offset is in seconds and addMicros wants microseconds, so -30 becomes -30,000,000 and
    // gives 17:59:30. The catering case has no offset and keeps its sample due time.
    if (c.dueOffsetSeconds) o["timeDue"] = now.addMicros(*c.dueOffsetSeconds * 1'000'000).toIso();
    run(page->orderSelected(c.id));
    ASSERT_TRUE(page->previewOpen());
    answerMinutes(20);
    // Marked after the preview was fetched, so that its request stays out of the compared list.
    const std::size_t from = http.server.requests().size();
    run(page->handleAction(c.id, true));
    EXPECT_EQ(onlineRoadOf(http.server, from), c.road);
    // Cuts off "PATCH ", six characters, to leave the bare path of the second step.
    const auto change = http.server.requestsTo("PATCH", c.road[1].substr(6));
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.back().json(), c.body);
    EXPECT_FALSE(page->previewOpen());
    EXPECT_EQ(printed, c.prints ? std::vector<std::string>{c.id} : std::vector<std::string>{});
    if (c.prints) {
      EXPECT_EQ(http.server.requestsTo("POST", "/v2/details/send/unsent").back().queryValue("has_local"), "false");
    }
    EXPECT_EQ(offered.back(), 0);  // no delivery settings in the sample store
    // The page goes first so that it can add nothing to the cleared log. Clearing is needed
    // because the next open() waits for a load count of at least 1, which an old entry would
    // satisfy at once.
    page.reset();
    http.server.clearRequests();
  }
}

TEST_F(OnlineOrderPageTest, RejectSendsTheReasonForOutsidePlatformsAndNullsOtherwise) {
  auto page = open();
  run(page->orderSelected("oo-1"));
  // The answer works the real controller: it picks a reason, types a comment and closes with
  // whatever reject() returns, so the values sent below have passed through the dialog's own
  // logic.
  bodies.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* c = ScriptedBodyDialogs::controllerOf<OnlineOrderRejectController>(d);
    if (!c) return std::nullopt;
    c->choose("CAPACITY");
    c->setComment("Kitchen full");
    return QVariant(c->reject());
  });
  run(page->handleAction("oo-1", false));
  ASSERT_EQ(bodies.opened.size(), 1u);
  EXPECT_FALSE(bodies.opened[0].barrierDismissible);
  auto sent = http.server.requestsTo("PATCH", "/v2/external-order/status/rejected");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json(), (Json{{"staff", "Mia"}, {"reason", "CAPACITY"}, {"explanation", "Kitchen full"}}));

  // The own platform asks the two-button notice only.
  bodies.answer(QVariant(true));
  run(page->handleAction("oo-2", false));
  ASSERT_EQ(bodies.opened.size(), 2u);
  EXPECT_EQ(bodies.opened[1].body, "Pos/payment/NoticeDialog.qml");
  EXPECT_FALSE(bodies.opened[1].barrierDismissible);
  sent = http.server.requestsTo("PATCH", "/v2/external-order/status/rejected");
  ASSERT_EQ(sent.size(), 2u);
  // The fields are sent as explicit nulls and not left out.
  EXPECT_EQ(sent[1].json(), (Json{{"staff", "Mia"}, {"reason", nullptr}, {"explanation", nullptr}}));
  // The first load plus one reload for each rejection.
  EXPECT_EQ(loads(), 3u);
}

TEST_F(OnlineOrderPageTest, ARefusedOrCancelledChangeReleasesClosesAndReloads) {
  auto page = open();
  // The 409 stands for a server that refuses the change. The order must still be released, or it
  // would stay locked after a failed action.
  http.server.replyWith("PATCH", "/v2/external-order/status/ready", StandinReply::text("Busy", 409));
  run(page->orderSelected("oo-3"));
  std::size_t from = http.server.requests().size();
  run(page->handleAction("oo-3", true));
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-3", "PATCH /v2/external-order/status/ready",
                                      "GET /api/order/unlock", "GET /v2/external-order"}));
  EXPECT_FALSE(page->previewOpen());

  // No minutes: nothing sent, the order released.
  run(page->orderSelected("oo-2"));
  from = http.server.requests().size();
  // No answer is queued for the minutes dialog, which counts as cancelling it. The lock was taken
  // before the dialog opened, so it still has to be given back.
  run(page->handleAction("oo-2", true));
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-2", "GET /api/order/unlock", "GET /v2/external-order"}));
  EXPECT_FALSE(page->previewOpen());
  // The due-time dialog cancelled too.
  from = http.server.requests().size();
  run(page->handleAction("oo-5", true));
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-5", "GET /api/order/unlock", "GET /v2/external-order"}));
  // A lock that gives no order ends the road.
  from = http.server.requests().size();
  run(page->handleAction("oo-404", true));
  // With no order locked there is nothing to release, and the list is not reloaded either.
  EXPECT_EQ(onlineRoadOf(http.server, from), (std::vector<std::string>{"GET /api/order/lock/oo-404"}));
  // The first load and one reload each for oo-3, oo-2 and oo-5; oo-404 adds none.
  EXPECT_EQ(loads(), 4u);
  // The busy overlay came and went around each road.
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
}

TEST_F(OnlineOrderPageTest, AFailedSendAfterAcceptClosesThePreviewAndAStaleButtonIsRefused) {
  auto page = open();
  order("oo-1")["originStatus"] = "new";
  order("oo-1")["timeDue"] = now.addMicros(-60 * 1'000'000).toIso();
  run(page->orderSelected("oo-1"));
  ASSERT_TRUE(page->previewOpen());
  answerMinutes(20);
  // The status change succeeds and only the following send fails, so the order is already in
  // progress on the server when the release and the reload run.
  http.server.replyWith("POST", "/v2/details/send/unsent", StandinReply::text("down", 500));
  std::size_t from = http.server.requests().size();
  page->previewAction(true);
  // previewAction() returns before its work is done, so the test waits for both the reload and the
  // guard, which stays busy until the action has ended.
  ASSERT_TRUE(waitUntil([&] { return loads() == 2 && !page->guard()->busy(); }));
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-1", "PATCH /v2/external-order/status/inprogress",
                                      "POST /v2/details/send/unsent", "GET /api/order/unlock",
                                      "GET /v2/external-order"}));
  // Nothing stale is left to tap twice.
  EXPECT_FALSE(page->previewOpen());
  http.server.clearScripts();

  // A preview shown as new whose order the server moved on meanwhile: its
  // Accept does not mark it ready.
  order("oo-1")["originStatus"] = "new";
  run(page->orderSelected("oo-1"));
  ASSERT_TRUE(page->previewOpen());
  order("oo-1")["originStatus"] = "inprogress";
  // Remembers how many alerts came before, so that the check below proves a new one was raised by
  // this action.
  const std::size_t failures = alerts->calls.size();
  from = http.server.requests().size();
  page->previewAction(true);
  ASSERT_TRUE(waitUntil([&] { return loads() == 3 && !page->guard()->busy(); }));
  // The lock returns the order as in progress, which differs from the status the preview showed.
  // The action stops there: it releases, reloads and tells the user, without any PATCH.
  EXPECT_EQ(onlineRoadOf(http.server, from), (std::vector<std::string>{"GET /api/order/lock/oo-1",
                                                                 "GET /api/order/unlock", "GET /v2/external-order"}));
  EXPECT_TRUE(http.server.requestsTo("PATCH", "/v2/external-order/status/ready").empty());
  EXPECT_FALSE(page->previewOpen());
  ASSERT_GT(alerts->calls.size(), failures);
  EXPECT_EQ(alerts->calls.back().kind, "failedAlert");
  EXPECT_EQ(alerts->calls.back().text, "onlineOrderPage.statusChanged");
}

TEST_F(OnlineOrderPageTest, TheActionFollowsTheLockedStatusAndTheUnpaidReadyOrderGoesToPayment) {
  auto page = open();
  // Shown as in progress, but the server has moved it to ready and paid.
  order("oo-3")["originStatus"] = "ready";
  std::size_t from = http.server.requests().size();
  // Unlike the preview's button, the quick action goes on with the status found under the lock:
  // the card sits among the orders in progress, but the request completes the order.
  page->tapQuickAction(int(OnlineSection::InProgress), "oo-3");
  ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-3", "PATCH /v2/external-order/status/completed",
                                      "GET /api/order/unlock", "GET /v2/external-order"}));

  from = http.server.requests().size();
  run(page->handleAction("oo-4", false));
  EXPECT_EQ(paid, (std::vector<std::string>{"oo-4"}));
  // The unpaid order is passed to payment with its lock still held, so neither a release nor a
  // reload follows.
  EXPECT_EQ(onlineRoadOf(http.server, from), (std::vector<std::string>{"GET /api/order/lock/oo-4"}));
  EXPECT_EQ(loads(), 2u);
}

TEST_F(OnlineOrderPageTest, RescheduleSendsTheLocalDueTimeWithoutAZone) {
  auto page = open();
  bodies.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* c = ScriptedBodyDialogs::controllerOf<OnlineOrderEditTimeController>(d);
    if (!c) return std::nullopt;
    // Only the day counts here; the time of day comes from chooseTime(), and together they give
    // 2026-12-20T19:45:00.
    c->chooseDate(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    c->chooseTime(19, 45);
    c->setMinutesText("0");
    return QVariant(c->confirm());
  });
  run(page->handleAction("oo-5", true));
  const auto sent = http.server.requestsTo("POST", "/v2/order/due-time");
  ASSERT_EQ(sent.size(), 1u);
  // Zero minutes is a valid entry and is sent as a number.
  EXPECT_EQ(sent[0].json()["prepMinutes"], 0);
  const std::string due = sent[0].json()["dueTime"];
  // The first 19 characters are the date and time to the second. The searches that follow cover
  // the whole text, so a zone mark after a fraction would be found as well.
  EXPECT_EQ(due.substr(0, 19), "2026-12-20T19:45:00");
  EXPECT_EQ(due.find('Z'), std::string::npos);
  EXPECT_EQ(due.find('+'), std::string::npos);
  EXPECT_EQ(loads(), 2u);
}

TEST_F(OnlineOrderPageTest, BulkMarkingCompletesPaidAndVoidsOpenReadyOrdersEachBetweenLockAndRelease) {
  auto page = open();
  page->setKeyword("zzz");  // the filters do not matter
  std::vector<bool> allowed;
  bodies.answers.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    allowed.push_back(ScriptedBodyDialogs::controllerOf<OnlineOrderQuickMarkController>(d)->voidAllowed());
    return QVariant(QVariantMap{{"markPaidComplete", true}, {"markUnpaidVoid", true}});
  });
  // The second dialog asks for the void reason once, before any order is touched, as the road
  // below holds no request from before the first lock.
  bodies.answer(QVariant(QString("Customer left")));
  const std::size_t from = http.server.requests().size();
  run(page->showQuickMarkDialog());
  ASSERT_EQ(bodies.opened.size(), 2u);
  EXPECT_EQ(allowed, std::vector<bool>{true});
  EXPECT_EQ(bodies.opened[1].body, "Pos/order_column/DeleteReasonView.qml");
  EXPECT_FALSE(bodies.opened[1].barrierDismissible);
  // The paid oo-9 is completed before the open oo-4 is voided, although the ready section lists
  // them the other way round. Each order is released before the next is locked, and one reload
  // closes the whole run.
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-9", "PATCH /v2/external-order/status/completed",
                                      "GET /api/order/unlock", "GET /api/order/lock/oo-4", "POST /api/order/void",
                                      "GET /api/order/unlock", "GET /v2/external-order"}));
  const auto voided = http.server.requestsTo("POST", "/api/order/void");
  EXPECT_EQ(voided[0].queryValue("order_id"), "oo-4");
  EXPECT_EQ(voided[0].queryValue("void_by"), "Mia");
  EXPECT_EQ(voided[0].queryValue("authorized_by"), "Mia");
  EXPECT_EQ(voided[0].queryValue("void_reason"), "Customer left");
  EXPECT_EQ(voided[0].queryValue("print"), "true");
}

// An open ready order with a card payment is left by the bulk void: its
// card goes back only through the order's own void.
TEST_F(OnlineOrderPageTest, BulkVoidLeavesAnOrderWithACardPayment) {
  // Put on the server's order before the page opens, so the payment is there from the first load
  // on.
  http.server.store().table("orders")["oo-4"]["paymentList"] =
      Json::array({{{"paymentType", "credit"}, {"paidAmount", 5.0}, {"posReferenceNumber", "REF-4"}}});
  auto page = open();
  bodies.answers.push_back([&](const BodyDialog&) -> std::optional<QVariant> {
    return QVariant(QVariantMap{{"markPaidComplete", false}, {"markUnpaidVoid", true}});
  });
  bodies.answer(QVariant(QString("Customer left")));
  run(page->showQuickMarkDialog());
  EXPECT_TRUE(http.server.requestsTo("POST", "/api/order/void").empty());
  // The order was locked, found to carry a card payment and released again, with no void in
  // between.
  EXPECT_EQ(http.server.requestsTo("GET", "/api/order/unlock").size(), 1u);
}

TEST_F(OnlineOrderPageTest, BulkMarkingWithoutTheVoidRightAndPastALockThatGaveNothing) {
  // Must come before open() so that the page works for this member from the start.
  member = fromJson<Staff>(data["staffs"][1]);  // Leo, a server
  auto page = open();
  // Erased after the load, so the page still lists oo-9 as ready and tries to lock it.
  http.server.store().table("orders").erase("oo-9");  // its lock gives no order
  std::vector<bool> allowed;
  bodies.answers.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    allowed.push_back(ScriptedBodyDialogs::controllerOf<OnlineOrderQuickMarkController>(d)->voidAllowed());
    // Asks for the void although it is not allowed. The page must not rely on the dialog's answer
    // alone: no reason is asked for and oo-4 is never locked.
    return QVariant(QVariantMap{{"markPaidComplete", true}, {"markUnpaidVoid", true}});
  });
  const std::size_t from = http.server.requests().size();
  run(page->showQuickMarkDialog());
  ASSERT_EQ(bodies.opened.size(), 1u);
  EXPECT_EQ(allowed, std::vector<bool>{false});
  // A lock that gives nothing skips that order without a release, yet the bulk run still ends with
  // its reload, unlike a single action.
  EXPECT_EQ(onlineRoadOf(http.server, from),
            (std::vector<std::string>{"GET /api/order/lock/oo-9", "GET /v2/external-order"}));

  // Cancelled: nothing at all.
  const std::size_t after = http.server.requests().size();
  run(page->showQuickMarkDialog());
  EXPECT_TRUE(onlineRoadOf(http.server, after).empty());
}

}  // namespace
}  // namespace kelth
