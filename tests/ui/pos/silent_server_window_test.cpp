// The staff POS in the real window against a local server that takes each
// request and never answers: sign-in, an item, send, hold and the payment
// page each end their wait with the translated failure, once, within the
// time-out and a second; no busy overlay stays, and the page goes on once
// the server answers again. The back-office pages, each opened against the
// silent server, end their loads the same way and lead back home.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/window_context.h"
#include "services/order/current_order.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/silent_server.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::silent_server_window_tests {
namespace {

using namespace std::chrono_literals;
using testing::SilentLocalServer;
using testing::WindowTestBed;

// Long enough that the stand-in, on the same event loop, answers in time while
// a page compiles under the sanitizers on a loaded machine.
constexpr int kTimeoutMs = 2500;
const QString kNoAnswer = "The server did not answer.";

// Set before the window's clients are made: each keeps the time-out it was made with.
struct ShortTimeout {
  ShortTimeout() { qputenv("KELTH_LOCAL_SERVER_TIMEOUT_MS", QByteArray::number(kTimeoutMs)); }
  ~ShortTimeout() { qunsetenv("KELTH_LOCAL_SERVER_TIMEOUT_MS"); }
};

class SilentServerWindow : public ::testing::Test {
 protected:

  standin::LocalServer& server() { return bed.shell().bed.server; }

  void signIn() {
    ASSERT_TRUE(bed.tap("homeTile_6"));
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (char c : std::string("1111")) ASSERT_TRUE(bed.tap(QString("gateKey_") + c));
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  void addSpringRolls() {
    ASSERT_TRUE(bed.tap("category_Appetizers"));
    ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
    ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));
  }
  void openOrderWithALine() {
    ASSERT_TRUE(bed.open());
    signIn();
    ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed.waitFor("sendButton"));
    addSpringRolls();
    ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("lineRow").size() == 1; }));
    bed.settle();
  }

  // `act` runs against the silent server: its failure shows once, in words,
  // within the time-out and a second, and no busy overlay is left; then the
  // server answers again and the alert is closed.
  // A reset says so in its own words: `shown` empty takes any alert.
  void endsWithTheFailure(const std::function<void()>& act, const char* what,
                          SilentLocalServer::Silence silence = SilentLocalServer::Silence::NoAnswer,
                          const QString& shown = kNoAnswer) {
    SilentLocalServer silent(server(), silence);
    ASSERT_TRUE(silent.listening()) << what;
    QElapsedTimer clock;
    clock.start();
    act();
    ASSERT_TRUE(bed.waitFor(
        [&] { return shown.isEmpty() ? bed.find("statusAlert") != nullptr : bed.textsOf("alertText").contains(shown); },
        kTimeoutMs * 4 + 3000))
        << what << ": " << bed.textsOf("alertText").toStdString();
    // The read-back of a change that went unanswered waits its own time-out.
    EXPECT_LT(clock.elapsed(), 2 * kTimeoutMs + 1000) << what;
    EXPECT_GT(silent.heard(), 0) << what;
    bed.settle(2 * kTimeoutMs);
    EXPECT_EQ(bed.findAll("statusAlert").size(), 1) << what << ": one failure, one alert";
    EXPECT_EQ(bed.find("busyOverlay"), nullptr) << what;
    silent.end();
    ASSERT_TRUE(bed.tap("alertOk")) << what;
    ASSERT_TRUE(bed.waitGone("statusAlert")) << what;
  }

  ShortTimeout timeout;
  WindowTestBed bed;
};

// Signing in opens the order page, which makes its order and reads its
// counts: three requests unanswered, one alert; back leaves the page and the
// next sign-in opens a new order.
TEST_F(SilentServerWindow, SignInEndsWithTheFailureAndSignsInOnceTheServerAnswers) {
  ASSERT_TRUE(bed.open());
  endsWithTheFailure([&] { signIn(); }, "sign-in");
  if (bed.route() == "/taking-order") {
    ASSERT_TRUE(bed.waitFor("appBarBack"));
    ASSERT_TRUE(bed.tap("appBarBack"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/taking-order" && !bed.pageMoving(); }));
  }
  ASSERT_TRUE(bed.tap("homeTile_6"));
  if (bed.waitFor("PosStaffPasscode", 1000)) {
    for (char c : std::string("1111")) ASSERT_TRUE(bed.tap(QString("gateKey_") + c));
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed.waitFor([&] {
    const auto held = bed.shell().context->currentOrder()->value();
    return held && !held->id.empty();
  }));
}

TEST_F(SilentServerWindow, AnItemSendAndHoldEachEndWithTheFailureAndTheOrderGoesOn) {
  openOrderWithALine();
  if (HasFatalFailure()) return;
  const std::string id = bed.shell().context->currentOrder()->value()->id;
  endsWithTheFailure([&] { addSpringRolls(); }, "an item");
  // The read-back shows the order as the server holds it.
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("lineRow").size() >= 1; }));
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("sendButton")); }, "send");
  EXPECT_EQ(bed.route(), "/taking-order");
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("holdButton")); }, "hold");
  EXPECT_EQ(bed.route(), "/taking-order");
  // The server answers again: the same order takes a line and is held.
  const auto lines = bed.findAll("lineRow").size();
  addSpringRolls();
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("lineRow").size() > lines; }));
  EXPECT_EQ(bed.shell().context->currentOrder()->value()->id, id);
  // A change whose outcome stayed unknown is read first: the tap after the
  // read holds, and the page moves on to a fresh order.
  const auto heldId = [&] {
    const auto held = bed.shell().context->currentOrder()->value();
    return held ? held->id : std::string();
  };
  for (int tap = 0; tap < 2 && heldId() == id; ++tap) {
    bed.settle();
    ASSERT_TRUE(bed.tap("holdButton"));
    bed.waitFor([&] { return heldId() != id; }, 3000);
  }
  EXPECT_NE(heldId(), id);
}

TEST_F(SilentServerWindow, ThePaymentPageEndsWithTheFailureAndBackLeavesIt) {
  openOrderWithALine();
  if (HasFatalFailure()) return;
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("payButton")); }, "the payment page");
  if (bed.route() == "/payment") {
    ASSERT_TRUE(bed.waitFor("appBarBack"));
    ASSERT_TRUE(bed.tap("appBarBack"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order"; }));
  }
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  bed.settle();
  ASSERT_TRUE(bed.tap("payButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment"; }));
  ASSERT_TRUE(bed.waitFor("paymentOrderNumber"));
}

// Each page reads the server as it opens (the payout page's form reads
// nothing until it is sent, and is left out); against the silent server its
// loads end with one alert, no overlay is left, and back leads home.
TEST_F(SilentServerWindow, TheBackOfficePagesEndTheirLoadsWithTheFailureAndLeadBack) {
  ASSERT_TRUE(bed.open());
  const std::vector<std::pair<std::string, QString>> pages = {
      {"/dtw", "OrdersOverviewPage"},      {"/summary", "SummaryPage"}, {"/closeout", "CloseoutPage"},
      {"/cc-transaction", "CcTransactionPage"}, {"/online-order", "OnlineOrderPage"},
  };
  for (const auto& entry : pages) {
    const std::string& route = entry.first;
    const QString& page = entry.second;
    endsWithTheFailure(
        [&] {
          ASSERT_TRUE(bed.shell().nav().push(route)) << route;
          ASSERT_TRUE(bed.waitForPage(page)) << route;
        },
        route.c_str());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bed.waitFor("appBarBack")) << route;
    ASSERT_TRUE(bed.tap("appBarBack")) << route;
    ASSERT_TRUE(bed.waitForPage("MainPage")) << route;
    bed.settle();
  }
}

// A cash tender against the silent server ends with the failure of its paid
// test and tenders nothing; once the server answers, the same tap pays the
// check once.
TEST_F(SilentServerWindow, ACashTenderEndsWithTheFailureAndPaysOnceWhenTheServerAnswers) {
  testing::openPaymentOfOneLine(bed);
  if (HasFatalFailure()) return;
  const std::string id = bed.shell().context->currentOrder()->value()->id;
  ASSERT_TRUE(bed.waitFor("payCashButton"));
  bed.settle();
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("payCashButton")); }, "a cash tender");
  if (HasFatalFailure()) return;
  EXPECT_NE(server().store().table("orders").at(id).value("orderStatus", ""), "paid");
  EXPECT_EQ(bed.route(), "/payment");

  ASSERT_TRUE(bed.waitFor("payCashButton"));
  bed.settle();
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor("completedPaymentView", 10000));
  const Json& order = server().store().table("orders").at(id);
  EXPECT_EQ(order.value("orderStatus", ""), "paid") << order.dump();
  EXPECT_EQ(server().requestsTo("POST", "/v2/payment/cash").size(), 1u);
  EXPECT_EQ(std::lround(order.value("paidAmount", 0.0) * 100), std::lround(order.value("totalAmount", 0.0) * 100))
      << order.dump();
}

// A reply that stalls in its body ends with the time-out like no reply at
// all; a reset ends at once. Either way one alert, and the order goes on.
TEST_F(SilentServerWindow, AStalledBodyAndAResetEachEndAnItemOnceAndTheOrderGoesOn) {
  openOrderWithALine();
  if (HasFatalFailure()) return;
  endsWithTheFailure([&] { addSpringRolls(); }, "a stalled body", SilentLocalServer::Silence::StallMidBody);
  if (HasFatalFailure()) return;
  endsWithTheFailure([&] { addSpringRolls(); }, "a reset", SilentLocalServer::Silence::Reset, QString());
  if (HasFatalFailure()) return;
  bed.settle();
  const auto lines = bed.findAll("lineRow").size();
  addSpringRolls();
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("lineRow").size() > lines; }));
}

}  // namespace
}  // namespace kelth::silent_server_window_tests
