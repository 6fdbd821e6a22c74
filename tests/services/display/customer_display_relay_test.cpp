// The relay's messages to the display window, the guest's cancel by either
// road, and SecondaryScreenService.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtCore/qtestsupport_core.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event/udp_event_manager.h"
#include "core/http_test_support.h"
#include "records/order/order.h"
#include "records/wire/message_item.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "support/record_contract.h"
#include "support/recording_window_bus.h"
#include "support/wait_for.h"
#include "tests/core/event/event_test_support.h"

namespace kelth {
namespace {

using testing::HttpTestBed;
using testing::RecordingWindowBus;

using ::kelth::testing::runTask;

// The arguments are JSON text held in a string, not a nested object, hence the escaped quotes in
// the sample.
KELTH_RECORD_CONTRACT(MessageItem, R"({"method":"order","arguments":"{\"id\":\"o-1\"}"})", {"arguments"})

TEST(MessageItem, TextFormIsMethodAndArguments) {
  // A null argument prints as the word null, while a string argument prints as its bare content
  // without surrounding quotes or escapes.
  EXPECT_EQ((MessageItem{"reset", Json()}).text(), "reset: null");
  EXPECT_EQ((MessageItem{"order", Json("{\"id\":1}")}).text(), "order: {\"id\":1}");
  EXPECT_EQ(MessageItem{}.text(), ": null");  // the display window's first item
}

// The default status is "unpaid" because a paid order ends a card payment on the display; tests
// that want that effect pass "paid".
std::shared_ptr<Order> orderWith(const std::string& id, const std::string& status = "unpaid") {
  auto order = std::make_shared<Order>();
  order->id = id;
  order->orderStatus = status;
  return order;
}

// Members are built in declaration order, and each one uses those before it: the relay takes the
// bus, the settings take the environment and the relay, and the screen service takes both the
// settings and the relay. Reordering them would hand out references to objects not yet
// constructed.
struct DisplayBed {
  // The number differs from 0, 7 and 9, which the tests use for the main window and for other
  // windows.
  static constexpr int kDisplayWindow = 3;
  HttpTestBed http;
  RecordingWindowBus bus;
  CustomerFacingDisplayRelay relay{&bus};
  PosTerminalSettings settings{http.env(), &relay, nullptr};
  SecondaryScreenService screen{settings, &relay};

  // Until this is called the relay has no target window and drops its messages, so tests that
  // expect traffic call it first.
  void open() { relay.setDisplayWindow(kDisplayWindow); }
  // Handing over the order is what marks a card payment as running on the display; a cancel counts
  // only after that.
  void startCardPayment() { runTask(relay.initCCPaymentOnSecondDisplay(orderWith("o-7"))); }
};

TEST(CustomerFacingDisplayRelay, SendsNothingWhileNoDisplayWindowIsOpen) {
  DisplayBed bed;
  runTask(bed.relay.showOrderOnSecondDisplay(orderWith("o-1")));
  runTask(bed.relay.resetSecondDisplay());
  runTask(bed.relay.showSwipeCardOnSecondDisplay());
  runTask(bed.relay.initCCPaymentOnSecondDisplay(orderWith("o-1")));
  runTask(bed.relay.updateSettings(bed.settings.value()));
  EXPECT_TRUE(bed.bus.sent.empty());
  EXPECT_FALSE(bed.relay.displayWindowOpen());
  // A payment handed over with no window open is not remembered as running, so a window opened
  // later would not inherit it.
  EXPECT_FALSE(bed.relay.cardPaymentOnDisplay());
}

TEST(CustomerFacingDisplayRelay, EachMessageReachesTheDisplayWindowWithItsText) {
  DisplayBed bed;
  bed.open();
  bed.relay.setDisplayWindow(9);  // once per run
  const auto order = orderWith("o-1");
  runTask(bed.relay.showOrderOnSecondDisplay(order));
  runTask(bed.relay.initCCPaymentOnSecondDisplay(order));
  runTask(bed.relay.showSwipeCardOnSecondDisplay());
  runTask(bed.relay.resetSecondDisplay());
  // The five sends run one after another, each finished before the next starts, so the recorded
  // order below is fixed.
  runTask(bed.relay.updateSettings(bed.settings.value()));

  ASSERT_EQ(bed.bus.methods(),
            (std::vector<std::string>{"order", "credit_card_payment", "swipe_card", "reset", "update_settings"}));
  // The second setDisplayWindow call above was ignored: all messages go to window 3 and none to
  // window 9.
  for (const auto& sent : bed.bus.sent) EXPECT_EQ(sent.windowId, DisplayBed::kDisplayWindow);
  // Orders and settings travel as their JSON text, while the swipe prompt and the reset carry no
  // argument at all.
  EXPECT_EQ(bed.bus.sent[0].argument, toJsonText(*order));
  EXPECT_EQ(bed.bus.sent[1].argument, toJsonText(*order));
  EXPECT_FALSE(bed.bus.sent[2].argument);
  EXPECT_FALSE(bed.bus.sent[3].argument);
  EXPECT_EQ(bed.bus.sent[4].argument, toJsonText(bed.settings.value()));
}

TEST(CustomerFacingDisplayRelay, FailedDeliveryEndsTheSendQuietly) {
  DisplayBed bed;
  bed.open();
  // From here on the bus rejects deliveries, as if the window had gone away after being
  // registered.
  bed.bus.refuse = true;
  bed.startCardPayment();  // completes, throws nothing
  // The payment counts as running only once its message was delivered. That is why the cancel sent
  // next is ignored, and the failed delivery is not passed to the failure reporter either.
  EXPECT_FALSE(bed.relay.cardPaymentOnDisplay());
  bed.bus.deliver(DisplayBed::kDisplayWindow, "cancel");
  EXPECT_FALSE(bed.screen.requestCancelPayment());
  EXPECT_EQ(bed.http.reporter->reports(), 0u);
}

TEST(SecondaryScreenService, CancelFromTheDisplayCountsOnlyWhileItRunsACardPayment) {
  // One row of the table: "before" brings the display into a state, then a cancel arrives from
  // "fromWindow", and "requested" says whether it should be taken up.
  struct Case {
    std::string name;
    std::function<void(DisplayBed&)> before;
    int fromWindow;
    bool requested;
  };
  const auto cardPayment = [](DisplayBed& b) { b.startCardPayment(); };
  const std::vector<Case> cases = {
      {"during the card payment", cardPayment, DisplayBed::kDisplayWindow, true},
      {"from another window", cardPayment, 7, false},
      {"from the main window", cardPayment, 0, false},
      {"no card payment handed over", [](DisplayBed&) {}, DisplayBed::kDisplayWindow, false},
      {"after the paid order", [&](DisplayBed& b) {
         // The same order o-7 comes back with status "paid", which ends the payment, so a cancel
         // arriving after it is too late. The next row sends it still unpaid and the cancel
         // counts.
         cardPayment(b);
         runTask(b.relay.showOrderOnSecondDisplay(orderWith("o-7", "paid")));
       }, DisplayBed::kDisplayWindow, false},
      {"an unpaid order keeps it running", [&](DisplayBed& b) {
         cardPayment(b);
         runTask(b.relay.showOrderOnSecondDisplay(orderWith("o-7")));
       }, DisplayBed::kDisplayWindow, true},
      {"after the swipe prompt", [&](DisplayBed& b) {
         // The swipe prompt replaces the payment page, so the display no longer runs the payment;
         // a reset has the same effect in the row below.
         cardPayment(b);
         runTask(b.relay.showSwipeCardOnSecondDisplay());
       }, DisplayBed::kDisplayWindow, false},
      {"after a reset", [&](DisplayBed& b) {
         cardPayment(b);
         runTask(b.relay.resetSecondDisplay());
       }, DisplayBed::kDisplayWindow, false},
      {"a settings save keeps it running", [&](DisplayBed& b) {
         // Settings are sent to the same window but do not change what it shows, so the payment
         // stays open to a cancel.
         cardPayment(b);
         runTask(b.relay.updateSettings(b.settings.value()));
       }, DisplayBed::kDisplayWindow, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bed for each row keeps a request raised in one case from leaking into the next.
    DisplayBed bed;
    bed.open();
    c.before(bed);
    // The spy starts after the preparation, so it counts only signals caused by the two deliveries
    // that follow.
    QSignalSpy changed(&bed.screen, &SecondaryScreenService::valueChanged);
    bed.bus.deliver(c.fromWindow, "cancel");
    bed.bus.deliver(DisplayBed::kDisplayWindow, "hello");  // other methods mean nothing
    EXPECT_EQ(bed.screen.requestCancelPayment(), c.requested);
    // An accepted cancel signals exactly once and an ignored one stays silent; the "hello" message
    // adds nothing in either case.
    EXPECT_EQ(changed.count(), c.requested ? 1 : 0);
  }
}

TEST(SecondaryScreenService, AnsweredQuestionNeverReturnsFromAStaleCancel) {
  DisplayBed bed;
  bed.open();
  bed.startCardPayment();
  // Taken before the cancel, so that the later comparison covers both raising the request and
  // resetting it.
  const auto order = bed.screen.value().order;
  bed.bus.deliver(DisplayBed::kDisplayWindow, "cancel");
  ASSERT_TRUE(bed.screen.requestCancelPayment());
  // This marks the question as answered. Nothing sent to the display has ended the payment, yet
  // neither a late event nor a second cancel from the window may raise the request again.
  bed.screen.resetRequestCancelPayment();
  EXPECT_FALSE(bed.screen.requestCancelPayment());
  EXPECT_EQ(bed.screen.value().order, order);  // every other field kept
  // The same cancel arriving by the event road later changes nothing.
  bed.relay.cancelPaymentRequested();
  bed.bus.deliver(DisplayBed::kDisplayWindow, "cancel");
  EXPECT_FALSE(bed.screen.requestCancelPayment());
}

TEST(SecondaryScreenService, StartsEmptyAndPaysOnTheDisplayByTerminalAndTip) {
  DisplayBed bed;
  EXPECT_FALSE(bed.screen.value().hasSecondaryScreen);
  EXPECT_FALSE(bed.screen.value().requestCancelPayment);
  EXPECT_TRUE(bed.screen.value().adImageUrls.empty());
  EXPECT_FALSE(bed.screen.value().order);
  EXPECT_FALSE(bed.screen.value().currentRouterName);

  struct Case {
    std::string terminal;
    bool requestTip;
    bool onDisplay;
  };
  // Two conditions must hold together: the terminal type has to allow it and a tip has to be
  // requested. "clover" and "adyenTerminal" fail even with a tip, "pax" passes with one and fails
  // without.
  for (const Case& c : std::vector<Case>{{"clover", true, false},
                                         {"adyenTerminal", true, false},
                                         {"pax", true, true},
                                         {"dejavoo", true, true},
                                         {"pax", false, false}}) {
    SCOPED_TRACE(c.terminal);
    PosTerminalPaymentSetting payment;
    payment.terminalType = c.terminal;
    payment.requestTip = c.requestTip;
    // The screen service was built on this same settings object, so its answer follows the new
    // payment setting without being rebuilt.
    bed.settings.setPaymentSetting(payment);
    EXPECT_EQ(bed.screen.doPaymentOnSecondaryScreen(), c.onDisplay);
  }
  QSignalSpy changed(&bed.screen, &SecondaryScreenService::valueChanged);
  bed.screen.showSecondaryScreenOrderPage(orderWith("o-1"));
  bed.screen.showSecondaryScreenMainPage();
  bed.screen.showSecondaryScreenCCPage();
  // The three page calls leave the service's value as it was, so no listener is notified.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(bed.bus.sent.empty());
}

// The guest's cancel by the event channel, addressed to this terminal.
TEST(SecondaryScreenService, CancelEventForThisTerminalDuringTheCardPayment) {
  // The server and the event manager are given the same key, since both ends of the channel have
  // to agree on it.
  const QByteArray key = standin::randomEventKey();
  standin::EventStandin server(key);
  EventChannelInputs inputs;
  inputs.host = QStringLiteral("127.0.0.1");
  inputs.port = server.listen();
  // Port 0 means that the server could not listen, and nothing below could work then.
  ASSERT_NE(inputs.port, 0);
  inputs.deviceId = QStringLiteral("till-7");
  inputs.companyId = QStringLiteral("c-1001");
  inputs.branchId = QStringLiteral("b-2001");
  testing::FakeTimerSource timers;
  // The manager asks for its inputs through this function, which refers to the local variable, so
  // the inputs must be filled in before the start and outlive the manager.
  UdpEventManager events([&] { return inputs; }, key, timers);

  DisplayBed bed;
  bed.open();
  events.AddRequestToCancelCurrentPaymentEventHandler({&bed.relay, &CustomerFacingDisplayRelay::cancelPaymentRequested});
  QCoro::waitFor(events.startWebSocket());
  // The client has to be registered with the server first; an event pushed earlier would have no
  // receiver.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, 5000));

  // Pushes one cancel event and waits until the manager has handled it. The signal also comes for
  // events addressed to other terminals, so a request that is still false afterwards means the
  // event was seen and ignored, not that it was still on its way.
  const auto push = [&](std::vector<std::string> targets) {
    int handled = 0;
    auto c = QObject::connect(&events, &UdpEventManager::messageHandled, [&] { ++handled; });
    server.pushEvent("REQUEST_TO_CANCEL_CURRENT_PAYMENT", "c-1001", targets, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled == 1; }, 5000));
    // The connected function refers to the local counter, so it must be disconnected before the
    // counter goes out of scope.
    QObject::disconnect(c);
  };
  // A cancel that arrives too early is dropped, not kept: starting the payment afterwards does not
  // bring it back.
  push({"till-7"});  // no card payment on the display yet
  EXPECT_FALSE(bed.screen.requestCancelPayment());
  bed.startCardPayment();
  push({"till-9"});
  EXPECT_FALSE(bed.screen.requestCancelPayment());
  // It is enough for this terminal to be one of several targets.
  push({"till-9", "till-7"});
  EXPECT_TRUE(bed.screen.requestCancelPayment());
}

}  // namespace
}  // namespace kelth
