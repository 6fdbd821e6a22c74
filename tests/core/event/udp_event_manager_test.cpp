#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QtCore/qtestsupport_core.h>
#include <memory>
#include <string>
#include <vector>

#include "core/event/event_codec.h"
#include "core/event/udp_event_manager.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "support/faulty_server.h"
#include "tests/core/event/event_test_support.h"

namespace kelth {
namespace {

using standin::EventCompression;
using standin::EventStandin;
using standin::IvPlacement;
using testing::FakeTimerSource;
using namespace std::chrono_literals;

// Records calls of every kind into one shared log, so order across lists shows.
struct Screen {
  std::string name;
  std::vector<std::string>* log;
  void onText(const std::string& text) { log->push_back(name + ":" + text); }
  void onPlain() { log->push_back(name); }
};

// Shares one server, one set of fake timers and one manager per test. Nothing connects in SetUp,
// so a test can register handlers, change the inputs or stop the server before the first attempt.
class EventChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    key = standin::randomEventKey();
    server = std::make_unique<EventStandin>(key);
    inputs.host = QStringLiteral("127.0.0.1");
    inputs.port = server->listen();
    ASSERT_NE(inputs.port, 0);
    inputs.deviceId = QStringLiteral("dev1");
    inputs.companyId = QStringLiteral("C1");
    inputs.branchId = QStringLiteral("B1");
    // The lambda hands out the inputs as they are at the moment of the call. Tests rely on this
    // when they change the port or clear the branch between two attempts.
    manager = std::make_unique<UdpEventManager>([this] { return inputs; }, key, timers);
  }

  void connectChannel() {
    QCoro::waitFor(manager->startWebSocket());
    ASSERT_TRUE(manager->isOpen());
    // The client side can be open before the server has counted it, and a message pushed in that
    // gap would reach nobody.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->clientCount() == 1; }, 5000));
  }

  // Sends one message and waits until the terminal has handled or dropped it.
  void send(const QString& message) {
    int handled = 0;
    // The signal also comes for messages that are dropped, which is what lets a test conclude that
    // a handler was not called instead of just waiting for a while.
    auto c = QObject::connect(manager.get(), &UdpEventManager::messageHandled, [&] { ++handled; });
    server->pushRaw(message);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled == 1; }, 5000));
    // The slot refers to the local counter, so it has to go before this method returns.
    QObject::disconnect(c);
  }

  QString packed(const std::string& kind, const std::string& company, std::vector<std::string> targets,
                 const std::string& text) {
    UDPNotification n;
    n.CompanyID = company;
    n.Targets = std::move(targets);
    n.UpdateType = kind;
    // Empty text stays an empty Data field; it is not packed into a compressed empty string. That
    // makes it a case of its own for the manager.
    n.Data = text.empty() ? "" : standin::packEventData(text);
    return standin::packEvent(key, n);
  }

  QByteArray key;
  std::unique_ptr<EventStandin> server;
  FakeTimerSource timers;
  EventChannelInputs inputs;
  // Declared last and so destroyed first, while the timers and inputs it uses still exist.
  std::unique_ptr<UdpEventManager> manager;
};

TEST_F(EventChannelTest, ConnectsToTheDevicePathAndCallsEveryUpdateOrderHandlerOnce) {
  std::vector<std::string> log;
  Screen a{"a", &log}, b{"b", &log};
  manager->AddUpdateOrderEventHandler({&a, &Screen::onText});
  manager->AddUpdateOrderEventHandler({&b, &Screen::onText});
  connectChannel();
  EXPECT_EQ(server->connectedDevices(), QStringList{QStringLiteral("dev1")});
  EXPECT_TRUE(timers.pending.empty());

  // This terminal stands second among the targets, so the whole list has to be searched.
  send(packed("ORDER", "C1", {"other", "dev1"}, "paid"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:paid", "b:paid"}));
}

TEST_F(EventChannelTest, BadOrForeignMessagesCallNothingAndTheSocketStaysOpen) {
  std::vector<std::string> log;
  Screen s{"s", &log};
  using Add = void (UdpEventManager::*)(UdpEventManager::PlainHandler);
  // The handler goes on five plain lists here and two text lists below, so a message that is
  // dispatched to the wrong one of them shows up in the log as well.
  for (Add add : {&UdpEventManager::AddReturnHomeEventHandler, &UdpEventManager::AddUpdateFloorPlanEventHandler,
                  &UdpEventManager::AddUpdateBarPlanEventHandler, &UdpEventManager::AddNotificationUpdateEventHandler,
                  &UdpEventManager::AddUpdateOnlineOrderEventHandler2})
    (manager.get()->*add)({&s, &Screen::onPlain});
  manager->AddUpdateOrderEventHandler({&s, &Screen::onText});
  manager->AddAnOrderSomewhereUpdatedEventHandler({&s, &Screen::onText});
  connectChannel();

  // Builds the JSON by hand because the record type can't leave Targets out or give it the wrong
  // kind. The first argument carries its own trailing comma, so an empty one removes the field
  // cleanly.
  auto json = [](const char* targets, const std::string& data) {
    return std::string(R"({"CompanyID":"C1",)") + targets + R"("UpdateType":"ORDER","Data":")" + data + "\"}";
  };
  const std::string paid = standin::packEventData("paid");
  const QByteArray otherKey = standin::randomEventKey();
  UDPNotification gzip{"C1", {"dev1"}, "ORDER", standin::packEventData("paid", EventCompression::Gzip), {}, {}};
  UDPNotification raw{"C1", {"dev1"}, "ORDER", standin::packEventData("paid", EventCompression::RawDeflate), {}, {}};
  UDPNotification badData{"C1", {"dev1"}, "ORDER", "not*base64", {}, {}};

  // The cases fail at successive stages: base64, length, decryption, JSON, record fields, company,
  // target and data. 15 bytes are too few for the 16-byte IV, and 16 bytes hold an IV with nothing
  // after it. The "iv first" case has sound content in the wrong layout.
  const std::vector<std::pair<const char*, QString>> cases = {
      {"iv first", standin::packEventMessage(key, json(R"("Targets":["dev1"],)", paid), IvPlacement::First)},
      {"gzip data", standin::packEvent(key, gzip)},
      {"raw deflate data", standin::packEvent(key, raw)},
      {"data not base64", standin::packEvent(key, badData)},
      {"another company", packed("ORDER", "C2", {"dev1"}, "paid")},
      {"company in other case", packed("ORDER", "c1", {"dev1"}, "paid")},
      {"targets missing", standin::packEventMessage(key, json("", paid))},
      {"targets lack this terminal", packed("ORDER", "C1", {"dev2"}, "paid")},
      {"empty data", packed("ORDER", "C1", {"dev1"}, "")},
      {"removed from another terminal's order", packed("REMOVED_FROM_ORDER", "C1", {"dev2"}, "")},
      {"wrong key", standin::packEventMessage(otherKey, json(R"("Targets":["dev1"],)", paid))},
      {"not json", standin::packEventMessage(key, "{not json")},
      {"json not an object", standin::packEventMessage(key, "[1,2]")},
      {"targets of wrong kind", standin::packEventMessage(key, json(R"("Targets":"dev1",)", paid))},
      {"fewer than 16 bytes", QString::fromLatin1(QByteArray(15, 'x').toBase64())},
      {"only an iv", QString::fromLatin1(QByteArray(16, 'x').toBase64())},
      {"not base64", QStringLiteral("@@@@")},
      {"empty message", QString()},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    send(message);
    // The streamed log.front() is evaluated when the check fails, and then the log has an entry,
    // so reading it is valid.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(manager->isOpen());
    log.clear();
  }
  EXPECT_TRUE(timers.pending.empty());
  EXPECT_EQ(server->clientCount(), 1);

  // The same channel still delivers a good message after all the bad ones, so the silence above
  // didn't come from a dead connection.
  send(packed("ORDER", "C1", {"dev1"}, "paid"));
  EXPECT_EQ(log, std::vector<std::string>{"s:paid"});
}

TEST_F(EventChannelTest, DispatchTableCallsTheListsOfEachKindInOrder) {
  std::vector<std::string> log;
  Screen order{"order", &log}, somewhere{"somewhere", &log}, home{"home", &log}, floor{"floor", &log},
      bar{"bar", &log}, online{"online", &log}, note{"note", &log}, cancel{"cancel", &log};
  // Registered in an order unlike the table's, so the dispatch order is the manager's.
  manager->AddUpdateOnlineOrderEventHandler2({&online, &Screen::onPlain});
  manager->AddNotificationUpdateEventHandler({&note, &Screen::onPlain});
  manager->AddUpdateOrderEventHandler({&order, &Screen::onText});
  manager->AddAnOrderSomewhereUpdatedEventHandler({&somewhere, &Screen::onText});
  manager->AddReturnHomeEventHandler({&home, &Screen::onPlain});
  manager->AddUpdateFloorPlanEventHandler({&floor, &Screen::onPlain});
  manager->AddUpdateBarPlanEventHandler({&bar, &Screen::onPlain});
  manager->AddRequestToCancelCurrentPaymentEventHandler({&cancel, &Screen::onPlain});
  connectChannel();

  struct Case {
    std::string kind;
    std::vector<std::string> targets;
    std::string text;
    std::vector<std::string> expected;
  };
  // ORDER, REMOVED_FROM_ORDER and the cancel request are sent with targets, and a cancel for dev2
  // calls nothing. The other known kinds arrive without targets and still run. ORDER_SAVED calls
  // its handler with empty text too, and ONLINE_ORDER reaches note before online although online
  // was registered first.
  const std::vector<Case> cases = {
      {"ORIGIN_ORDER_UPDATE", {}, "", {"online"}},
      {"FLOORPLAN", {}, "x", {"floor"}},
      {"BARPLAN", {}, "", {"bar"}},
      {"REMOVED_FROM_ORDER", {"dev1"}, "", {"home"}},
      {"ORDER", {"dev1"}, "open", {"order:open"}},
      {"ORDER_SAVED", {}, "1042", {"somewhere:1042"}},
      {"ORDER_SAVED", {}, "", {"somewhere:"}},
      {"ONLINE_ORDER", {}, "", {"note", "online"}},
      {"QR_ORDER", {}, "", {"note"}},
      {"CUSTOM", {}, "hello", {"note"}},
      {"NOTIFICATION_READ_UPDATE", {}, "", {"note"}},
      {"REQUEST_TO_CANCEL_CURRENT_PAYMENT", {"dev1"}, "", {"cancel"}},
      {"REQUEST_TO_CANCEL_CURRENT_PAYMENT", {"dev2"}, "", {}},
      {"SOMETHING_NEW", {"dev1"}, "x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    log.clear();
    send(packed(c.kind, "C1", c.targets, c.text));
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(EventChannelTest, EventTextIsReadAsUtf8WithReplacement) {
  std::vector<std::string> log;
  Screen s{"s", &log};
  manager->AddAnOrderSomewhereUpdatedEventHandler({&s, &Screen::onText});
  connectChannel();
  // The valid pair c3 a9 is kept, while the lone ff, which can't occur in UTF-8, becomes the
  // replacement character ef bf bd. The rest of the text still arrives.
  send(packed("ORDER_SAVED", "C1", {}, "caf\xc3\xa9 \xff!"));
  EXPECT_EQ(log, std::vector<std::string>{"s:caf\xc3\xa9 \xef\xbf\xbd!"});
}

// A handler that closes another screen mid-walk, and one that opens a new screen.
struct Closer {
  UdpEventManager* manager;
  Screen* victim;
  Screen* newcomer;
  std::vector<std::string>* log;
  void onText(const std::string& t) {
    log->push_back("closer:" + t);
    // Builds a new handler value for the removal: handlers match by object and method, so the one
    // used at registration need not be kept.
    manager->RemoveUpdateOrderEventHandler({victim, &Screen::onText});
    if (newcomer) manager->AddUpdateOrderEventHandler({newcomer, &Screen::onText});
    // Cleared so that the second event doesn't register the newcomer again.
    newcomer = nullptr;
  }
};

TEST_F(EventChannelTest, HandlerRemovedDuringTheWalkIsSkippedAndOneAddedRunsFromTheNextEvent) {
  std::vector<std::string> log;
  auto victim = std::make_unique<Screen>(Screen{"victim", &log});
  Screen newcomer{"newcomer", &log}, last{"last", &log};
  Closer closer{manager.get(), victim.get(), &newcomer, &log};
  manager->AddUpdateOrderEventHandler({&closer, &Closer::onText});
  manager->AddUpdateOrderEventHandler({victim.get(), &Screen::onText});
  manager->AddUpdateOrderEventHandler({&last, &Screen::onText});
  connectChannel();

  // The closer runs first and changes the list while it is being walked. The victim, next in line,
  // has to be skipped and last must still be reached, while the newcomer at the end waits for the
  // next event.
  send(packed("ORDER", "C1", {"dev1"}, "open"));
  EXPECT_EQ(log, (std::vector<std::string>{"closer:open", "last:open"}));
  // Frees the object for real, so a leftover entry in the list would now be a call through a
  // dangling pointer.
  victim.reset();  // the closed screen is gone; a later event must not reach it

  log.clear();
  send(packed("ORDER", "C1", {"dev1"}, "paid"));
  EXPECT_EQ(log, (std::vector<std::string>{"closer:paid", "last:paid", "newcomer:paid"}));
}

TEST_F(EventChannelTest, SameHandlerMayStandTwiceAndUnregisterRemovesOneOccurrence) {
  std::vector<std::string> log;
  Screen a{"a", &log}, b{"b", &log};
  manager->AddReturnHomeEventHandler({&a, &Screen::onPlain});
  manager->AddReturnHomeEventHandler({&b, &Screen::onPlain});
  manager->AddReturnHomeEventHandler({&a, &Screen::onPlain});
  // Same method of another object, and another method of the same object, are different handlers.
  manager->RemoveReturnHomeEventHandler({&b, &Screen::onPlain});
  // The list was a, b, a. Taking out b and one a leaves a single a, so one call is expected.
  manager->RemoveReturnHomeEventHandler({&a, &Screen::onPlain});
  connectChannel();
  send(packed("REMOVED_FROM_ORDER", "C1", {"dev1"}, ""));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
}

// Being a QObject, it lets the manager find out that it was destroyed. A plain struct such as
// Screen gives no such sign and has to be removed by hand.
struct QtScreen : QObject {
  std::vector<std::string>* log = nullptr;
  void onPlain() { log->push_back("qt"); }
};

TEST_F(EventChannelTest, DestroyedQObjectHandlerIsNotCalled) {
  std::vector<std::string> log;
  auto gone = std::make_unique<QtScreen>();
  gone->log = &log;
  Screen kept{"kept", &log};
  manager->AddUpdateFloorPlanEventHandler({gone.get(), &QtScreen::onPlain});
  manager->AddUpdateFloorPlanEventHandler({&kept, &Screen::onPlain});
  // Destroyed without being unregistered, before the connection is even made.
  gone.reset();
  connectChannel();
  send(packed("FLOORPLAN", "C1", {}, ""));
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

struct Thrower {
  void onPlain() { throw std::runtime_error("screen failed"); }
};

// An exception from one handler must neither stop the handlers after it nor close the socket.
TEST_F(EventChannelTest, FailingHandlerKeepsTheConnection) {
  std::vector<std::string> log;
  Thrower t;
  Screen after{"after", &log};
  manager->AddNotificationUpdateEventHandler({&t, &Thrower::onPlain});
  manager->AddNotificationUpdateEventHandler({&after, &Screen::onPlain});
  connectChannel();
  send(packed("CUSTOM", "C1", {}, ""));
  EXPECT_EQ(log, std::vector<std::string>{"after"});
  EXPECT_TRUE(manager->isOpen());
}

TEST_F(EventChannelTest, ReconnectionDelaysDoubleToSixtyFourAndStartAgainAfterASuccess) {
  const quint16 port = inputs.port;
  server->stopListening();
  QCoro::waitFor(manager->startWebSocket());
  EXPECT_FALSE(manager->isConnectingOrOpen());

  // The failed start has already recorded 1 s. Each of the seven rounds fires the one pending wait
  // and lets the next attempt fail, adding 2, 4, 8, 16, 32, 64 and 64 s, which makes eight delays.
  // The refusal arrives through the event loop, so each round waits for the new entry.
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(timers.pending.size(), 1u) << "attempt " << i;
    timers.fireNext();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timers.pending.empty(); }, 5000));
  }
  using std::chrono::milliseconds;
  const std::vector<milliseconds> backOff = {1s, 2s, 4s, 8s, 16s, 32s, 64s, 64s};
  EXPECT_EQ(timers.delays, backOff);

  // Takes the same port again, since the inputs still name it. The wait fired next is the last one
  // of 64 s.
  ASSERT_EQ(server->listen(port), port);
  timers.fireNext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager->isOpen(); }, 5000));
  EXPECT_TRUE(timers.pending.empty());

  // A lost connection, reported as an error and as the end of the stream, schedules once, after 1 s.
  server->dropClients();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timers.pending.empty(); }, 5000));
  // Gives the second report of the same loss time to arrive, so a double schedule would show in
  // the count.
  QTest::qWait(50);
  ASSERT_EQ(timers.pending.size(), 1u);
  // The successful connection has reset the back-off; without the reset this would be 64 s again.
  EXPECT_EQ(timers.pending.front().delay, milliseconds(1s));
  EXPECT_FALSE(manager->isConnectingOrOpen());

  timers.fireNext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager->isOpen() && server->clientCount() == 1; }, 5000));
}

// A server that takes the event connection and never answers its opening:
// the attempt ends on its time-out (the window waits for it) and the usual
// back-off takes over.
TEST_F(EventChannelTest, AnOpeningThatIsNeverAnsweredEndsOnItsTimeOut) {
  // A separate source for the deadlines keeps them apart from the reconnection waits in timers, so
  // each list can be checked alone.
  FakeTimerSource watch;
  manager->setWatchTimers(watch);
  testing::FaultyServer silent(testing::FaultyServer::Mode::Silent);
  inputs.port = quint16(silent.port());
  // Kept and not awaited, because it can't finish until the deadline is fired below.
  auto attempt = manager->startWebSocket();
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests().size() == 1; }, 5000));
  ASSERT_EQ(watch.pending.size(), 1u);
  EXPECT_EQ(watch.pending.front().delay, UdpEventManager::answerTimeout());
  EXPECT_TRUE(timers.pending.empty());
  // Firing the deadline ends the attempt, so the wait on the next line returns and the first
  // back-off step is scheduled.
  watch.fireNext();
  QCoro::waitFor(std::move(attempt));
  EXPECT_FALSE(manager->isConnectingOrOpen());
  ASSERT_EQ(timers.pending.size(), 1u);
  EXPECT_EQ(timers.pending.front().delay, std::chrono::milliseconds(1s));
}

// A peer that goes silent after opening is found out by its unanswered ping,
// while one that answers stays open; a silent one is reconnected, and nothing
// read from the dead socket is handled.
TEST_F(EventChannelTest, APeerThatAnswersNoPingIsLostAndReconnected) {
  FakeTimerSource watch;
  manager->setWatchTimers(watch);
  connectChannel();
  ASSERT_EQ(watch.pending.size(), 2u);  // the opening's watch, now idle, and the next ping
  // The opening's deadline fires after the opening has succeeded and must change nothing. The
  // ping's wait is then at the front.
  watch.fireNext();
  EXPECT_EQ(watch.pending.front().delay, std::chrono::milliseconds(UdpEventManager::kPingInterval));
  watch.fireNext();  // ping
  // The answer has to be in before the deadline is fired, since the virtual clock would otherwise
  // declare a healthy peer lost.
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager->heardSincePing(); }, 5000));
  watch.fireNext();  // the answer came in time
  EXPECT_TRUE(manager->isOpen());
  EXPECT_TRUE(timers.pending.empty());

  testing::FaultyServer silent(testing::FaultyServer::Mode::SilentWebSocket);
  // Changed before the clients are dropped, so the reconnection reads the silent server's port.
  inputs.port = quint16(silent.port());
  server->dropClients();
  ASSERT_TRUE(QTest::qWaitFor([&] { return timers.pending.size() == 1; }, 5000));
  timers.fireNext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager->isOpen(); }, 5000));
  while (watch.pending.size() > 1) watch.fireNext();  // every stale watch does nothing
  EXPECT_TRUE(manager->isOpen());
  watch.fireNext();  // ping
  // Real time in which an answer could arrive; the check that follows shows that none did.
  QTest::qWait(50);
  EXPECT_FALSE(manager->heardSincePing());
  ASSERT_EQ(watch.pending.size(), 1u);
  EXPECT_EQ(watch.pending.front().delay, UdpEventManager::answerTimeout());
  // The unanswered ping's deadline ends the connection, and the reconnection starts from 1 s
  // again.
  watch.fireNext();
  EXPECT_FALSE(manager->isConnectingOrOpen());
  ASSERT_EQ(timers.pending.size(), 1u);
  EXPECT_EQ(timers.pending.front().delay, std::chrono::milliseconds(1s));
}

TEST_F(EventChannelTest, OnlyOneConnectionIsOpenedAtATime) {
  // The connecting flag is already set when the call hands back its unfinished task, which closes
  // the gap in which a second call could open another socket.
  auto first = manager->startWebSocket();
  EXPECT_TRUE(manager->isConnectingOrOpen());
  QCoro::waitFor(manager->startWebSocket());  // finds the flag set and returns at once
  QCoro::waitFor(std::move(first));
  EXPECT_TRUE(manager->isOpen());
  QCoro::waitFor(manager->startWebSocket());
  // A surplus connection would reach the server late, so it gets some time before the count.
  QTest::qWait(50);
  EXPECT_EQ(server->clientCount(), 1);
}

// No branch is not a failure to be retried: the attempt ends without a back-off wait, and another
// start has to come from outside.
TEST_F(EventChannelTest, WithoutABranchNothingConnectsOrIsScheduled) {
  inputs.branchId.clear();
  QCoro::waitFor(manager->startWebSocket());
  QTest::qWait(50);
  EXPECT_FALSE(manager->isConnectingOrOpen());
  EXPECT_TRUE(timers.pending.empty());
  EXPECT_EQ(server->clientCount(), 0);
}

TEST_F(EventChannelTest, ReconnectionThatFindsTheBranchGoneEndsTheLoop) {
  server->stopListening();
  QCoro::waitFor(manager->startWebSocket());
  ASSERT_EQ(timers.pending.size(), 1u);
  // Cleared while a reconnection is pending. The fired attempt reads the inputs anew, finds no
  // branch and leaves nothing scheduled.
  inputs.branchId.clear();
  timers.fireNext();
  QTest::qWait(50);
  EXPECT_TRUE(timers.pending.empty());
  EXPECT_FALSE(manager->isConnectingOrOpen());
}

// Qt's message handler is a plain function pointer and can't capture, so the list is reached
// through this global. While it is null the messages are discarded.
QStringList* g_logLines = nullptr;
void collectLog(QtMsgType, const QMessageLogContext&, const QString& msg) {
  if (g_logLines) g_logLines->append(msg);
}

TEST_F(EventChannelTest, WithoutAValidKeyLogsOnceAndNeverOpens) {
  QStringList lines;
  g_logLines = &lines;
  auto previous = qInstallMessageHandler(collectLog);
  // One manager has no key at all and the other a key of 31 bytes, one short of the required
  // length.
  UdpEventManager keyless([this] { return inputs; }, std::nullopt, timers);
  UdpEventManager shortKey([this] { return inputs; }, QByteArray(31, 'k'), timers);
  for (int i = 0; i < 3; ++i) {
    QCoro::waitFor(keyless.startWebSocket());
    QCoro::waitFor(shortKey.startWebSocket());
  }
  QTest::qWait(50);
  // The former handler returns and the global is cleared while lines still exists, so no later
  // message is written into a list that is gone.
  qInstallMessageHandler(previous);
  g_logLines = nullptr;
  // Six attempts give two lines, one for each manager, because a missing key is logged once and
  // not at each attempt.
  EXPECT_EQ(lines.filter(QStringLiteral("event key")).size(), 2) << lines.join('\n').toStdString();
  EXPECT_FALSE(keyless.isConnectingOrOpen());
  EXPECT_FALSE(shortKey.isConnectingOrOpen());
  EXPECT_TRUE(timers.pending.empty());
  EXPECT_EQ(server->clientCount(), 0);
}

TEST_F(EventChannelTest, KeyNeverReachesTheLog) {
  QStringList lines;
  g_logLines = &lines;
  auto previous = qInstallMessageHandler(collectLog);
  connectChannel();
  send(packed("ORDER", "C1", {"dev1"}, "paid"));
  // A message that can't be decoded takes the error path, whose log line must not show the key
  // either.
  send(QStringLiteral("garbage"));
  qInstallMessageHandler(previous);
  g_logLines = nullptr;
  const QString all = lines.join('\n');
  EXPECT_TRUE(all.contains(QStringLiteral("Connected ws://127.0.0.1:")));
  // "paid" is 4 bytes long; the line gives the size of the decoded text, not of the message on the
  // wire.
  EXPECT_TRUE(all.contains(QStringLiteral("ORDER event, 4 bytes")));
  // Checks the two usual text forms of the key, base64 and hex.
  EXPECT_FALSE(all.contains(QString::fromLatin1(key.toBase64())));
  EXPECT_FALSE(all.contains(QString::fromLatin1(key.toHex())));
}

TEST_F(EventChannelTest, EventLinesLogTheKindAndSizeNeverTheText) {
  std::vector<std::string> log;
  Screen s{"s", &log};
  manager->AddUpdateOrderEventHandler({&s, &Screen::onText});
  manager->AddAnOrderSomewhereUpdatedEventHandler({&s, &Screen::onText});
  // Holds a name and a phone number, the sort of content that must reach the handlers but not the
  // log.
  const std::string customer = R"({"customerName":"Ada Lovelace","customerPhone":"5550100"})";
  QStringList lines;
  g_logLines = &lines;
  auto previous = qInstallMessageHandler(collectLog);
  connectChannel();
  send(packed("ORDER", "C1", {"dev1"}, customer));
  send(packed("ORDER_SAVED", "C1", {}, customer));
  qInstallMessageHandler(previous);
  g_logLines = nullptr;
  EXPECT_EQ(log.size(), 2u);  // the handlers still get the whole text
  const QString size = QString::number(customer.size());
  // The search text tells the two kinds apart: "ORDER event" doesn't occur in "ORDER_SAVED event".
  EXPECT_EQ(lines.filter(QStringLiteral("ORDER event, ") + size + " bytes").size(), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("ORDER_SAVED event, ") + size + " bytes").size(), 1);
  EXPECT_TRUE(lines.filter(QStringLiteral("Lovelace")).isEmpty()) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter(QStringLiteral("5550100")).isEmpty());
}

TEST_F(EventChannelTest, MessageInflatingPastTheCapIsDroppedWithOneLogLine) {
  std::vector<std::string> log;
  Screen s{"s", &log};
  manager->AddUpdateOrderEventHandler({&s, &Screen::onText});
  connectChannel();
  // About 2 MB on the wire that would inflate to over a gigabyte.
  UDPNotification n;
  n.CompanyID = "C1";
  n.Targets = {"dev1"};
  n.UpdateType = "ORDER";
  // The stream is put into base64 here and once more with the whole message. 1,100,000 bytes grow
  // by a third twice, to about 1.96 million characters, which is within the bounds checked below.
  n.Data = standin::endlessZerosStream(1'100'000).toBase64().toStdString();
  const QString bomb = standin::packEvent(key, n);
  ASSERT_GT(bomb.size(), 1'900'000);
  ASSERT_LT(bomb.size(), 2'200'000);

  QStringList lines;
  g_logLines = &lines;
  auto previous = qInstallMessageHandler(collectLog);
  send(bomb);
  qInstallMessageHandler(previous);
  g_logLines = nullptr;
  EXPECT_TRUE(log.empty());
  // One line in all: the message is dropped with its reason and isn't also logged as an event.
  ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("event message dropped: event data inflates past ")))
      << lines[0].toStdString();

  // The refusal concerns that one message; the channel goes on working.
  send(packed("ORDER", "C1", {"dev1"}, "paid"));
  EXPECT_EQ(log, std::vector<std::string>{"s:paid"});
}

TEST(EventInflate, TextUpToTheCapInflatesAndOneByteMoreIsRefused) {
  // The cap itself is allowed. One byte more has to throw, not return a shortened text, and so
  // does a stream with no end.
  const std::string atCap(std::size_t(kMaxEventTextBytes), 'x');
  EXPECT_EQ(inflateZlib(standin::compressEventText(atCap)).size(), kMaxEventTextBytes);
  EXPECT_THROW(inflateZlib(standin::compressEventText(atCap + "x")), EventDecodeError);
  EXPECT_THROW(inflateZlib(standin::endlessZerosStream(1'000'000)), EventDecodeError);
  // A smaller cap holds too.
  EXPECT_EQ(inflateZlib(standin::compressEventText("abc"), 3), QByteArray("abc"));
  // The second argument replaces the default cap: with 3, "abc" passes and "abcd" is refused.
  EXPECT_THROW(inflateZlib(standin::compressEventText("abcd"), 3), EventDecodeError);
}

// An HTTP stand-in that accepts WebSocket upgrades, as the local server's does.
struct PlainHttp : QAbstractHttpServer {
  // Returning true without a response leaves an upgrade request to the WebSocket side. Anything
  // else is answered with a plain Ok, so HTTP and events can share the port.
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    if (!request.value("upgrade").isEmpty()) return true;  // the upgrade goes ahead
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::Ok);
    return true;
  }
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
  }
};

TEST(EventStandinOnHttp, SharesTheLocalServerPort) {
  const QByteArray key = standin::randomEventKey();
  PlainHttp http;
  const quint16 port = http.listen(QHostAddress::LocalHost, 0);
  ASSERT_NE(port, 0);
  EventStandin events(key);
  events.attachTo(http);

  FakeTimerSource timers;
  const EventChannelInputs in{QStringLiteral("127.0.0.1"), port, QStringLiteral("dev1"), QStringLiteral("C1"),
                              QStringLiteral("B1")};
  UdpEventManager manager([&] { return in; }, key, timers);
  std::vector<std::string> log;
  Screen s{"s", &log};
  manager.AddUpdateOrderEventHandler({&s, &Screen::onText});
  QCoro::waitFor(manager.startWebSocket());
  ASSERT_TRUE(manager.isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.clientCount() == 1; }, 5000));
  events.pushEvent("ORDER", "C1", {"dev1"}, "paid");
  // Waits for the log itself, as there is no fixture here to count handled messages.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }, 5000));
  EXPECT_EQ(log, std::vector<std::string>{"s:paid"});
}

TEST(EventChannelUrl, IsTheDevicePathOnTheServerPort) {
  EventChannelInputs in{QStringLiteral("192.168.1.20"), 5000, QStringLiteral("FRONT-1"), {}, {}};
  // The device id is the last part of the path. The company and branch are empty here and have no
  // place in the URL.
  EXPECT_EQ(UdpEventManager::channelUrl(in).toString(), QStringLiteral("ws://192.168.1.20:5000/ws/FRONT-1"));
}

TEST(EventKey, OnlyFortyFourCharactersOfBase64OfThirtyTwoBytes) {
  const QByteArray bytes(32, '\x5a');
  const QString good = QString::fromLatin1(bytes.toBase64());
  ASSERT_EQ(good.size(), 44);
  EXPECT_EQ(decodeEventKey(good), bytes);
  // In turn: empty, one character short, one too long, 44 characters that decode to 33 bytes, a
  // character outside base64, and 24 bytes padded with equals signs to the right length. The
  // fourth and the last show that a length of 44 alone doesn't make a key.
  for (const QString& bad : {QString(), good.left(43), good + "=", QString(44, 'A'), QString(good).replace(3, 1, "*"),
                             QString::fromLatin1(QByteArray(24, 'x').toBase64()).leftJustified(44, '=')}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_FALSE(decodeEventKey(bad));
  }
}

TEST(UDPNotificationRecord, ReadsStrictlyAndWritesInOrder) {
  const auto n = fromJsonText<UDPNotification>(
      R"({"CompanyID":"C1","Targets":["a"],"UpdateType":"CUSTOM","Data":"","Beep":false,"Timestamp":"2024-03-01T10:00:00.000Z"})");
  EXPECT_EQ(n.Beep, false);
  ASSERT_TRUE(n.Timestamp);
  EXPECT_TRUE(n.Timestamp->isUtc());
  // Equal to the input text, which fixes the order of the fields and the three-digit UTC
  // timestamp.
  EXPECT_EQ(toJsonText(n),
            R"({"CompanyID":"C1","Targets":["a"],"UpdateType":"CUSTOM","Data":"","Beep":false,"Timestamp":"2024-03-01T10:00:00.000Z"})");
  // Each of these four is required: taking the key out fails, and so does giving it as null. Beep
  // and Timestamp are not in the list because they may be absent.
  for (const char* key : {"CompanyID", "Targets", "UpdateType", "Data"}) {
    SCOPED_TRACE(key);
    Json j = toJson(n);
    j.erase(key);
    EXPECT_THROW(fromJson<UDPNotification>(j), RecordReadError);
    j[key] = nullptr;
    EXPECT_THROW(fromJson<UDPNotification>(j), RecordReadError);
  }
  Json j = toJson(n);
  // An optional field may be missing, but when it is present it has to be readable; a bad
  // timestamp is refused and not treated as absent.
  j["Timestamp"] = "yesterday";
  EXPECT_THROW(fromJson<UDPNotification>(j), RecordReadError);
}

}  // namespace
}  // namespace kelth
