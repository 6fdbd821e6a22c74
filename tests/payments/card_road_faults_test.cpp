// Faults of the card roads beside the outcome table: what a record needs is
// checked before charging, the guest road runs one step at a time and a
// recorded tender stays paid, a changed terminal certificate is trusted
// again only behind the terminal-settings right, and the order-level changes
// of the payment page reload it.

#include <gtest/gtest.h>

#include <algorithm>

#include "payments/notifier/tender_inputs.h"
#include "payments/payment_notifier_test_support.h"
#include "payments/tenders/other_tenders.h"
#include "payments/terminal/terminal_repin.h"
#include "records/catalog/discount_surcharge.h"
#include "records/settings/tablet_order_setting.h"
#include "services/order/discount_service.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::runTask;
using testing::waitUntil;

// Runs card payments through the payment notifier and the payment service and judges them by what
// reached the terminal, the server, the log and the dialogs. On the guest road
// makeCreditCardPayment charges the card and completeCreditCardPayment posts the tender, so a
// fault between the two leaves an approval that the next attempt has to post. The helper below
// picks the failure texts out of the recorded dialogs in the order shown, so that other dialogs do
// not disturb a comparison. Later tests cover the pinned terminal certificate and the discount,
// surcharge and tax changes.
std::vector<std::string> failedAlerts(const testing::ScriptedDialogs& dialogs) {
  std::vector<std::string> out;
  for (const auto& c : dialogs.calls)
    if (c.kind == "failedAlert") out.push_back(c.text);
  return out;
}

TEST(CardRoadFaults, EbtWithoutTheTipsSettingChargesNothing) {
  testing::PaymentBed p;
  TenderInputs inputs;
  OtherTendersDeps d;
  d.env = p.http().env();
  d.inputs = &inputs;
  d.currentOrder = &p.order;
  d.payments = &p.payments;
  d.dialogs = p.dialogs;
  d.terminals = p.cards.context();
  d.cloudHost = "http://127.0.0.1:9";
  OtherTenders tenders(d);
  // Handed over as a pointer, as are the inputs inside d, so both have to live for as long as the
  // notifier takes payments.
  p.notifier.setOtherTenderRoad(&tenders);
  p.openOrder(30);
  runTask(p.notifier.loadOrder());
  // Changes a copy and then swaps it in, so that whoever still holds the earlier cached object
  // sees no change. It comes after loadOrder, so only the payment meets the missing setting.
  auto data = std::make_shared<Data>(*p.store->cachedData());
  data->tipsSetting.reset();
  p.store->setCachedData(data);

  EXPECT_FALSE(runTask(p.notifier.completePayment(12, std::nullopt, 30, "food")));
  // Frames are checked and not transactions: not even a request that the terminal would have
  // turned down may have been sent.
  EXPECT_TRUE(p.cards.pax.frames().empty());
  EXPECT_TRUE(p.server().requestsTo("POST", "/v2/payment/credit-card").empty());
  EXPECT_EQ(failedAlerts(*p.dialogs), std::vector<std::string>{OtherTenders::kEbtError});
}

// The table-side tablet's road: the whole order, then the post and the kitchen.
struct TabletSale : ::testing::Test {
  void SetUp() override {
    // Stored before the order is opened and charged, so that the whole run takes place in this
    // mode.
    t.storage().setPosMode("tablet_order");
    orderId = t.openOrder(20);
  }
  testing::PaymentBed t;
  std::string orderId;
};

TEST_F(TabletSale, ARecordedTenderIsPaidWhenTheTableClearFailsAfterIt) {
  TabletOrderSetting setting;
  setting.mode = "staffOrder";
  t.holders.tabletOrderMode.setSetting(setting);
  t.server().replyWith("GET", "/v2/order/party/" + orderId, StandinReply::text("no party", 500));
  ASSERT_TRUE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
  // The tender is on the server before the party request fails, so the completion must still
  // answer true; false would invite the guest to pay a second time.
  EXPECT_TRUE(runTask(t.payments.completeCreditCardPayment("")));
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
  // Polled, because the unlock need not have gone out by the time the completion answers.
  EXPECT_TRUE(waitUntil([&] { return !t.server().requestsTo("GET", "/api/order/unlock").empty(); }));
  // The held card result is cleared although a later step failed, so there is nothing left to post
  // again. The failure itself shows up in the log.
  EXPECT_FALSE(t.payments.creditCardPaymentRes().value());
  EXPECT_TRUE(t.cards.logged("error", "complete credit card payment: after the tender was recorded"));
  // The guest's retry finds the order paid: nothing is charged again.
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
}

TEST_F(TabletSale, TheSignaturePagesDoneAndItsIdleTimerPostOnce) {
  ASSERT_TRUE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
  // The task starts at once and is held unfinished, so the idle timer's call with an empty
  // signature arrives while this one is posting. That call gets false straight away and sends
  // nothing.
  auto done = t.payments.completeCreditCardPayment("c2lnbg==");
  EXPECT_FALSE(runTask(t.payments.completeCreditCardPayment("")));
  EXPECT_TRUE(runTask(std::move(done)));
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
  // A second charge while the first runs is refused as well.
  auto charge = t.payments.makeCreditCardPayment(0.0);
  EXPECT_FALSE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
  runTask(std::move(charge));
  // Counts frames and not transactions, so that a refused charge which had still reached the
  // terminal would show up here.
  EXPECT_EQ(t.cards.pax.frames().size(), 2u);
}

// A guest road's approval the server did not record: one reconciliation line
// naming the order and the card's last four digits only; the staff alert
// only where staff stand at the terminal.
TEST(GuestCardApprovalKept, TheLineNamesTheOrderAndOnlyStaffModesShowTheAlert) {
  struct Case {
    const char* mode;
    bool alert;
  };
  for (const Case& c : {Case{"tablet_order", false}, Case{"kiosk", false}, Case{"pos", true}}) {
    SCOPED_TRACE(c.mode);
    // A new bed for each mode, so that the counts of lines, alerts and sales start from zero.
    testing::PaymentBed t;
    t.storage().setPosMode(c.mode);
    const std::string orderId = t.openOrder(20);
    ASSERT_TRUE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
    // Fails one post only, after the card has been approved; the second attempt further down gets
    // the server's normal answer.
    t.server().replyOnce("POST", "/v2/payment/credit-card", StandinReply::text("database is down", 500));
    EXPECT_FALSE(runTask(t.payments.completeCreditCardPayment("")));
    ASSERT_NE(t.payments.pendingApprovals().find(orderId), nullptr);
    ASSERT_TRUE(t.cards.logged("error", "card approval pending: order " + orderId + ", reference "));
    // Counted by hand because logged() only tells that such a line exists. A second line for the
    // same approval would look like a second payment when the accounts are matched.
    std::size_t lines = 0;
    for (const std::string& line : t.cards.logLines("error")) {
      if (line.find("card approval pending") == std::string::npos) continue;
      ++lines;
      EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1u);
    const std::vector<std::string> shown = failedAlerts(*t.dialogs);
    // Counts this one text instead of comparing the whole list, so other failure alerts, such as
    // one for the server's error, do not matter here.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), PaymentService::kApprovedNotRecorded), c.alert ? 1 : 0);
    // The next attempt posts the kept approval: no second sale.
    ASSERT_TRUE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
    // The charge step before this succeeded from the kept approval without a new sale, and this
    // post records it. Hence there is still one transaction, and no approval is pending
    // afterwards.
    EXPECT_TRUE(runTask(t.payments.completeCreditCardPayment("")));
    EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
    EXPECT_EQ(t.payments.pendingApprovals().size(), 0u);
  }
}

TEST(TerminalRepinTest, TheNewCertificateIsTrustedOnlyWhenAskedForAndAllowed) {
  struct Case {
    const char* what;
    bool gate;
    // Empty only in the case without a gate, where the question is never shown and the scripted
    // answer goes unused.
    std::optional<bool> yes;
    bool allowed;
    bool cleared;
    // The dialogs expected, in order. A refused right adds none of its own here: only the question
    // was shown.
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"no gate: the failure alone", false, std::nullopt, false, false, {"failedAlert"}},
      {"not asked for", true, false, false, false, {"confirm"}},
      {"asked for, right refused", true, true, false, false, {"confirm"}},
      {"asked for and allowed", true, true, true, true, {"confirm", "infoAlert"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HttpTestBed http;
    auto dialogs = std::make_shared<testing::ScriptedDialogs>();
    dialogs->confirms.push_back(c.yes);
    testing::ScriptedRightsGate gate;
    gate.answers.push_back(Authorisation{c.allowed, std::nullopt});
    TerminalPins(http.storage).pin("127.0.0.1", "ab12");
    // Without a gate nobody can be asked for the right, so the offer shrinks to the plain failure
    // alert and the pin stays.
    const TerminalRepin repin{dialogs, c.gate ? &gate : nullptr, http.storage, nullptr};
    EXPECT_EQ(runTask(repin.offer(TerminalDriver::kPinChangedText, "127.0.0.1")), c.cleared);
    EXPECT_EQ(dialogs->kinds(), c.kinds);
    // Accepting removes the old pin and puts no new one in its place. Each other outcome must
    // leave the old pin, so that the changed certificate goes on being refused.
    EXPECT_EQ(TerminalPins(http.storage).pinFor("127.0.0.1").has_value(), !c.cleared);
    if (c.yes.value_or(false)) EXPECT_EQ(gate.permissionsAsked, std::vector<StaffPermission>{StaffPermission::terminalSetting});
  }
}

TEST(TerminalRepinTest, TheStaffCardRoadOffersItWhenTheCertificateChanged) {
  testing::PaymentBed p;
  p.signIn(42, "Robin");
  p.openOrder(30);
  runTask(p.notifier.loadOrder());
  TerminalPins(p.http().storage).pin("127.0.0.1", "another terminal's fingerprint");
  p.dialogs->confirms.push_back(true);
  p.gate.answers.push_back(Authorisation{true, std::nullopt});

  // This attempt fails even though the question is answered with yes and the pin is cleared: the
  // payment is not retried by itself. The mismatch is found before a frame is sent, so paying
  // again below makes the only sale.
  EXPECT_FALSE(runTask(p.notifier.completePayment(3, std::nullopt, 30)));
  EXPECT_TRUE(p.cards.pax.frames().empty());
  ASSERT_FALSE(p.dialogs->calls.empty());
  EXPECT_EQ(p.dialogs->calls[0].text,
            std::string(TerminalDriver::kPinChangedText) + "|" + TerminalRepin::kQuestion);
  EXPECT_TRUE(runTask(p.notifier.completePayment(3, std::nullopt, 30)));
  EXPECT_EQ(p.cards.pax.transactions().size(), 1u);
}

// The payment page's order-level changes, each followed by the reload.
struct OrderChanges : ::testing::Test {
  void SetUp() override {
    t.signIn(42, "Robin");
    orderId = t.openOrder(30);
    runTask(t.notifier.loadOrder());
    t.notifier.setDiscountService(&discounts);
    // Comes last, so that the requests made by opening and loading the order do not count in the
    // tests.
    t.server().clearRequests();
  }
  OrderServiceDeps deps() {
    OrderServiceDeps d;
    d.env = t.http().env();
    d.currentOrder = &t.order;
    d.holders = &t.holders;
    d.staff = &t.staff;
    return d;
  }
  testing::PaymentBed t;
  // Must stay below t: deps() takes addresses of its members while the fixture is still being
  // built.
  DiscountService discounts{deps()};
  std::string orderId;
};

TEST_F(OrderChanges, DiscountSurchargeAndTaxExemptionEachReloadTheOrder) {
  DiscountSurcharge tenPercent;
  tenPercent.name = "Staff";
  tenPercent.type = "percent";
  tenPercent.rate = 10;
  runTask(t.notifier.setDiscount(tenPercent));
  const auto discount = t.server().requestsTo("POST", "/api/order/discount");
  ASSERT_EQ(discount.size(), 1u);
  EXPECT_EQ(discount[0].queryValue("discount_name"), "Staff");
  EXPECT_EQ(discount[0].queryValue("staff"), "Robin");
  // Read from the notifier's order and not from the reply, so it shows that the reload took the
  // discount in.
  EXPECT_EQ(t.notifier.value().order->discountList.size(), 1u);

  // The stand-in has no surcharge route: the server's answer is scripted.
  Json surcharged = t.storedOrder(orderId);
  surcharged["totalSurchargeAmount"] = 1.5;
  t.server().replyOnce("POST", "/v2/order/surcharge", StandinReply::json(surcharged));
  // The stored order is changed as well, because the reload fetches it afterwards; with only the
  // scripted reply, the reload would bring back an order without the 1.5.
  t.storedOrder(orderId)["totalSurchargeAmount"] = 1.5;
  DiscountSurcharge fee;
  fee.name = "Service";
  fee.type = "amount";
  fee.rate = 1.5;
  runTask(t.notifier.setSurcharge(fee));
  ASSERT_EQ(t.server().requestsTo("POST", "/v2/order/surcharge").size(), 1u);
  EXPECT_EQ(t.notifier.value().order->totalSurchargeAmount, 1.5);

  runTask(t.notifier.setTaxExampt("tax-7"));
  const auto exempt = t.server().requestsTo("POST", "/api/order/tax-exempt");
  ASSERT_EQ(exempt.size(), 1u);
  EXPECT_EQ(exempt[0].queryValue("tax_id"), "tax-7");
  EXPECT_EQ(t.notifier.value().order->taxExemptID, "tax-7");
  // Each change fetched the order again.
  EXPECT_EQ(t.server().requestsTo("GET", "/api/order").size(), 3u);
}

TEST_F(OrderChanges, ADiscountWithoutTheServiceSendsNothing) {
  t.notifier.setDiscountService(nullptr);
  runTask(t.notifier.setDiscount(DiscountSurcharge{}));
  // No request at all, so the reload is skipped too. This holds only because SetUp cleared the
  // earlier requests.
  EXPECT_TRUE(t.requestLines().empty());
}

}  // namespace
}  // namespace kelth
