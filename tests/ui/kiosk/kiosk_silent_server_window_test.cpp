// The kiosk in the real window against a local server that takes each
// request and never answers: the start (the order made on the stay-or-to-go
// choice), the cart (an item from the menu) and the payment (the counter's
// hold) each end their wait with the translated failure within the time-out
// and a second; the guest's way back works, and the road goes on once the
// server answers again.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>

#include <chrono>
#include <functional>

#include "app/window_context.h"
#include "records/wire/create_order_request.h"
#include "services/order/order_service.h"
#include "support/wait_for.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/silent_server.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_silent_server_tests {
namespace {

using std::chrono::milliseconds;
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

struct KioskSilentServerWindow : ::testing::Test {
  void SetUp() override {
    Json& data = bed.shell().bed.server.store().table("data");
    data["selfOrderSetting"]["acceptCashPmt"] = true;
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  bool on(const char* route) { return bed.route() == route && !bed.pageMoving(); }
  void openMenu() {
    CreateOrderRequest r;
    r.orderType = "to go";
    testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(nav().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }

  // `act` runs against the silent server: the failure shows in words within
  // the time-out and a second; then the server answers again.
  void endsWithTheFailure(const std::function<void()>& act, const char* what) {
    SilentLocalServer silent(bed.shell().bed.server);
    ASSERT_TRUE(silent.listening()) << what;
    QElapsedTimer clock;
    clock.start();
    act();
    // The kiosk's build shows it as a toast, the window's client here as an alert.
    const auto shown = [&] { return bed.textsOf("toast").contains(kNoAnswer) || bed.textsOf("alertText").contains(kNoAnswer); };
    ASSERT_TRUE(bed.waitFor(shown, kTimeoutMs * 4 + 3000)) << what;
    EXPECT_LT(clock.elapsed(), 2 * kTimeoutMs + 1000) << what;
    EXPECT_GT(silent.heard(), 0) << what;
    bed.settle(2 * kTimeoutMs);
    EXPECT_EQ(bed.find("busyOverlay"), nullptr) << what;
    silent.end();
    for (int alerts = 0; alerts < 3 && bed.find("alertOk"); ++alerts) {
      ASSERT_TRUE(bed.tap("alertOk")) << what;
      bed.settle(300);
    }
    bed.advance(std::chrono::seconds(4));  // the toast's time
  }

  ShortTimeout timeout;
  WindowTestBed bed{WindowTestBed::Front::Kiosk};
};

TEST_F(KioskSilentServerWindow, TheStartEndsWithTheFailureAndItsBackWorks) {
  nav().replaceAll("/stay-togo");
  ASSERT_TRUE(bed.waitFor([&] { return on("/stay-togo"); }));
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("stayTogoToGo")); }, "the start");
  EXPECT_EQ(bed.route(), "/stay-togo");
  ASSERT_TRUE(bed.tap("stayTogoToGo"));
  ASSERT_TRUE(bed.waitFor([&] { return on("/menu"); }));
}

TEST_F(KioskSilentServerWindow, AnItemEndsWithTheFailureAndTheCartGoesOn) {
  openMenu();
  if (HasFatalFailure()) return;
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("kioskItem_0")); }, "the cart");
  EXPECT_EQ(bed.route(), "/menu");
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge"); }));
  ASSERT_TRUE(bed.tap("kioskFooterViewOrder"));
  ASSERT_TRUE(bed.waitForPage("ViewOrderPage"));
}

TEST_F(KioskSilentServerWindow, TheCounterPaymentEndsWithTheFailureAndThePageStaysUsable) {
  openMenu();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(bed.tap("kioskItem_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge"); }));
  ASSERT_TRUE(bed.tap("kioskFooterViewOrder"));
  ASSERT_TRUE(bed.waitForPage("ViewOrderPage"));
  ASSERT_TRUE(bed.waitFor("cartCheckOut"));
  ASSERT_TRUE(bed.tap("cartCheckOut"));
  bed.advance(milliseconds(200));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  bed.advance(milliseconds(10));
  ASSERT_TRUE(bed.waitFor("paymentCashTile"));
  endsWithTheFailure([&] { ASSERT_TRUE(bed.tap("paymentCashTile")); }, "the payment");
  // The counter's failure dialog or the page itself: either has a way on.
  if (bed.find("CashPaymentFailedDialog")) {
    ASSERT_TRUE(bed.tap("cashFailedOk"));
    ASSERT_TRUE(bed.waitFor([&] { return on("/start-order"); }));
  } else {
    ASSERT_EQ(bed.route(), "/payment");
    ASSERT_TRUE(bed.tap("paymentBack"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/payment" && !bed.pageMoving(); }));
  }
}

}  // namespace
}  // namespace kelth::kiosk_silent_server_tests
