// The tablet's card pages over the real payment service, the stand-in local
// server and the PAX terminal stand-in in the mode "tablet_order": an
// approval the server does not record is kept with one reconciliation line
// and no staff alert, and recorded by the next attempt without a second
// charge; a terminal duplicate goes on to the signature as an approval.

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>

#include "payments/notifier/payment_service.h"
#include "payments/payment_notifier_test_support.h"
#include "standin/standin_reply.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/credit_card_page.h"
#include "ui/tablet/signature_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::tablet_card_service_tests {
namespace {

using standin::StandinReply;
using namespace std::chrono_literals;

// Sets a tablet shell on a payment bed: the shell shares the bed's storage, environment and
// current order, and its two card callbacks run the bed's payment calls. A test goes through
// payOnCardPage and then signAndDone, and reads the outcome from three places that must agree: the
// terminal's transactions, the posts the server received and the approvals still pending.
struct TabletCardService : ::testing::Test {
  void SetUp() override {
    t.storage().setPosMode("tablet_order");
    orderId = t.openOrder(20);
    // A reference into the server's store, so these amounts change the server's copy; the current
    // order is then built from the same JSON. Both sides see 18.00 + 2.00, the 20 the order was
    // opened with.
    Json& stored = t.storedOrder(orderId);
    stored["subtotalAmount"] = 18.0;
    stored["totalTaxAmount"] = 2.0;
    t.order.set(fromJson<std::shared_ptr<Order>>(stored));
    tablet::TabletShellDeps d;
    d.storage = t.cards.http.storage;
    d.env = t.cards.http.env();
    d.currentOrder = &t.order;
    d.timers = &timers;
    d.watchTouches = false;
    d.makeCardPayment = [this](std::optional<double> tip) { return t.payments.makeCreditCardPayment(tip); };
    d.completeCardPayment = [this](std::string s) { return t.payments.completeCreditCardPayment(std::move(s)); };
    shell = std::make_unique<tablet::TabletShell>(d);
  }
  bool until(const std::function<bool()>& done) { return testing::settleUntilOn(timers, done, 8000); }
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    const Json& log = t.server().store().table("log");
    if (!log.is_array()) return out;
    // A row without a "line" field gives its whole JSON, so the search for card data below covers
    // it too.
    for (const Json& l : log) out.push_back(l.value("line", l.dump()));
    return out;
  }
  // The return type is void because ASSERT_ macros need it; a failed one leaves this helper, not
  // the calling test.
  void payOnCardPage() {
    shell->navigator().push("/creditcard");
    auto* page = shell->navigator().top<tablet::CreditCardPageController>();
    ASSERT_TRUE(page);
    page->footer()->payTapped();
    timers.advance(300ms);
    ASSERT_TRUE(until([&] { return shell->navigator().currentRoute() == "/signature"; }));
  }
  void signAndDone() {
    auto* holder = shell->navigator().top<tablet::TabletPageHolder>();
    ASSERT_TRUE(holder);
    // The signature page sits inside a holder, so it takes two steps to reach; a wrong page type
    // casts to null and stops at the ASSERT.
    QPointer<tablet::SignaturePageController> page =
        qobject_cast<tablet::SignaturePageController*>(holder->pageController());
    ASSERT_TRUE(page);
    page->strokes()->beginStroke({10, 10});
    page->strokes()->extendStroke({200, 120});
    page->doneTapped();
    timers.advance(500ms);
  }

  testing::PaymentBed t;
  testing::VirtualTimers timers;
  // Declared after the bed and the timers it points into, so that it is destroyed before them.
  std::unique_ptr<tablet::TabletShell> shell;
  std::string orderId;
};

TEST_F(TabletCardService, AnUnrecordedApprovalIsKeptWithOneLineAndRecordedNextTimeWithoutACharge) {
  t.server().replyOnce("POST", "/v2/payment/credit-card", StandinReply::text("Server busy", 500));
  payOnCardPage();
  signAndDone();
  ASSERT_TRUE(until([&] { return t.payments.pendingApprovals().size() == 1u; }));
  const auto keptLine = [&] {
    for (const std::string& line : logLines())
      if (line.find("card approval pending") != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(until(keptLine));
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  std::size_t kept = 0;
  for (const std::string& line : logLines()) {
    if (line.find("card approval pending") != std::string::npos) {
      ++kept;
      EXPECT_NE(line.find("order " + orderId), std::string::npos) << line;
      EXPECT_NE(line.find("card 4242"), std::string::npos) << line;
    }
    // No more of the card than its last four digits: no holder, no expiry.
    EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
    // Checked on the whole log, so the same digits in an unrelated row would fail the test as
    // well.
    EXPECT_EQ(line.find("1230"), std::string::npos) << line;
  }
  EXPECT_EQ(kept, 1u);
  const auto kinds = t.dialogs->kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "failedAlert"), 0);

  // The next attempt: approved without the terminal, recorded by the signature.
  shell->navigator().replaceAll("/payment");
  timers.advance(10ms);
  payOnCardPage();
  signAndDone();
  ASSERT_TRUE(until([&] { return shell->navigator().currentRoute() == "/receipt"; }));
  // Still the one transaction of the first attempt, against two posts: the failed one and the one
  // that recorded the approval.
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 2u);
  EXPECT_EQ(t.payments.pendingApprovals().size(), 0u);
}

TEST_F(TabletCardService, ATerminalDuplicateGoesOnToTheSignatureAndIsRecorded) {
  t.cards.pax.setMode(standin::TerminalMode::Duplicate);
  payOnCardPage();
  signAndDone();
  ASSERT_TRUE(until([&] { return shell->navigator().currentRoute() == "/receipt"; }));
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
}

}  // namespace
}  // namespace kelth::tablet_card_service_tests
