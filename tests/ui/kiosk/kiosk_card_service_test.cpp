// The kiosk card pages over the real payment service, the stand-in local
// server and the PAX terminal stand-in: an approval the server does not
// record is kept and recorded by the next attempt, not charged again.

#include <gtest/gtest.h>

#include <algorithm>

#include "payments/notifier/payment_service.h"
#include "payments/payment_notifier_test_support.h"
#include "standin/standin_reply.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/credit_card_page.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/signature_page.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::kiosk_card_service_tests {
namespace {

using standin::StandinReply;
using std::chrono::milliseconds;

struct KioskCardService : ::testing::Test {
  void SetUp() override {
    t.storage().setPosMode("kiosk");
    orderId = t.openOrder(20);
    Json& stored = t.storedOrder(orderId);
    stored["subtotalAmount"] = 18.0;
    stored["totalTaxAmount"] = 2.0;
    t.order.set(fromJson<std::shared_ptr<Order>>(stored));
    KioskShellDeps d;
    d.storage = t.cards.http.storage;
    d.env = t.cards.http.env();
    d.currentOrder = &t.order;
    d.timers = &timers;
    d.watchTouches = false;
    d.makeCardPayment = [this] { return t.payments.makeCreditCardPayment(); };
    d.completeCardPayment = [this](std::string s) { return t.payments.completeCreditCardPayment(std::move(s)); };
    shell = std::make_unique<KioskShell>(d);
  }
  bool until(const std::function<bool()>& done) { return testing::settleUntilOn(timers, done, 8000); }
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    const Json& log = t.server().store().table("log");
    if (!log.is_array()) return out;
    for (const Json& l : log) out.push_back(l.value("line", l.dump()));
    return out;
  }
  // Charged on the card page, then signed and confirmed.
  void payAndSign() {
    shell->navigator().push("/creditcard");
    ASSERT_TRUE(until([&] { return shell->navigator().currentRoute() == "/signature"; }));
    auto* page = shell->navigator().top<SignaturePageController>();
    ASSERT_TRUE(page);
    page->strokes()->beginStroke({10, 10});
    page->strokes()->extendStroke({200, 120});
    page->confirmClick();
  }

  testing::PaymentBed t;
  testing::VirtualTimers timers;
  std::unique_ptr<KioskShell> shell;
  std::string orderId;
};

TEST_F(KioskCardService, AnUnrecordedApprovalIsLoggedOnceAndRecordedByTheNextAttemptWithoutACharge) {
  t.server().replyOnce("POST", "/v2/payment/credit-card", StandinReply::text("Server busy", 500));
  payAndSign();
  // No dialogs on this shell: the failure road ends after the print and leaves the page.
  ASSERT_TRUE(until([&] { return t.payments.pendingApprovals().size() == 1u; }));
  timers.advance(milliseconds(100));
  const auto keptLine = [&] {
    for (const std::string& line : logLines())
      if (line.find("card approval pending") != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(until(keptLine));
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  const std::string reference = orderId.substr(0, 16);
  std::size_t keptLines = 0;
  for (const std::string& line : logLines()) {
    if (line.find("card approval pending") != std::string::npos) {
      ++keptLines;
      EXPECT_NE(line.find("reference " + reference), std::string::npos) << line;
      EXPECT_NE(line.find("card 4242"), std::string::npos) << line;
    }
    // The card shows by its last four digits only: no holder name, no expiry.
    EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
    EXPECT_EQ(line.find("1230"), std::string::npos) << line;
  }
  EXPECT_EQ(keptLines, 1u);  // the service's own line, none from the page
  // The staff alert is not the guest's.
  const auto kinds = t.dialogs->kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "failedAlert"), 0);

  // The next attempt: approved without the terminal, recorded by the signature.
  shell->navigator().replaceAll("/menu");
  timers.advance(milliseconds(10));
  payAndSign();
  ASSERT_TRUE(until([&] { return shell->navigator().currentRoute() == "/receipt"; }));
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 2u);
  EXPECT_EQ(t.payments.pendingApprovals().size(), 0u);
}

}  // namespace
}  // namespace kelth::kiosk_card_service_tests
