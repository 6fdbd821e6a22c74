// The other tenders' roads through the payment state, against the stand-in
// local server, the cloud stand-in and the PAX stand-in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/math_utils.h"
#include "payments/notifier/tender_inputs.h"
#include "records/order/order.h"
#include "payments/payment_notifier_test_support.h"
#include "payments/tenders/other_tenders.h"
#include "payments/tenders/tender_payment_service.h"
#include "records/org/branch.h"
#include "standin/cloud_standin.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

using standin::TerminalMode;
using testing::runTask;

class TenderBed {
 public:
  // The body runs once the members exist, so the roads are ready when the notifier receives their
  // address. The identities set here come back in the expectations: staff 7 and "Leo" in request
  // bodies, co-1 and br-1 in the gift card lookup.
  TenderBed() {
    EXPECT_TRUE(cloudListening);
    Branch branch;
    branch.id = "br-1";
    branch.companyID = "co-1";
    StoredRecords(p.storage()).setBranch(branch);
    p.signIn(7, "Leo");
    p.notifier.setOtherTenderRoad(&roads);
  }

  // An open order of `total` on the stand-in, loaded as the order being paid.
  std::string open(double total) {
    const std::string id = p.openOrder(total);
    runTask(p.notifier.loadOrder());
    // Drops the requests made by creating and loading the order, so later counts cover the tender
    // alone. A test that expects no GET of the order after a refusal depends on this.
    p.server().clearRequests();
    return id;
  }
  // Goes through the notifier, as the view does, rather than calling a road directly. The result
  // is false when the tender was refused or stopped; `ebtType` matters to the EBT tests alone.
  bool pay(TenderTypeId type, double amount, std::optional<std::string> ebtType = std::nullopt) {
    return runTask(p.notifier.completePayment(int(type), std::nullopt, amount, std::move(ebtType)));
  }
  std::vector<standin::RecordedRequest> sent(const std::string& path) {
    return p.server().requestsTo("POST", path);
  }
  // The check here is non-fatal because gtest's ASSERT macros need a void function. The empty Json
  // returned afterwards keeps `back()` from being called on an empty list.
  Json lastBody(const std::string& path) {
    const auto list = sent(path);
    EXPECT_FALSE(list.empty()) << path;
    return list.empty() ? Json() : list.back().json();
  }
  // Reads the server's stored order, not the copy held by the payment state, so it proves what was
  // recorded rather than what the client believes.
  const Json& paymentList(const std::string& id) { return p.storedOrder(id)["paymentList"]; }
  std::vector<std::string> dialogKinds() const { return p.dialogs->kinds(); }

  testing::PaymentBed p;
  standin::CloudStandin cloud;
  // Before the roads are made: they take the cloud's address with its port.
  bool cloudListening = cloud.listen() != 0;
  TenderInputs inputs;
  // Calls `deps()` during member initialisation, after `cloudListening` has made the cloud listen.
  // Moved above that member, the roads would be given a base URL taken before the port was known.
  OtherTenders roads{deps()};

 private:
  // Hands out pointers into this bed, so the roads and the notifier work on the same order and the
  // tests see the same input holders the roads clear.
  OtherTendersDeps deps() {
    OtherTendersDeps d;
    d.env = p.http().env();
    d.inputs = &inputs;
    d.currentOrder = &p.order;
    d.payments = &p.payments;
    d.staff = &p.staff;
    d.dialogs = p.dialogs;
    d.translator = std::make_shared<testing::KeyTranslator>();
    d.terminals = p.cards.context();
    d.cloudHost = cloud.baseUrl().toStdString();
    return d;
  }
};

// One road: what the view typed, the request it must send, and whether the
// holder went back to its initial value.
struct Road {
  std::string what;
  TenderTypeId type;
  // Zero for the voucher, certificate and coupon rows, whose requests carry no amount; the comp,
  // delivery platform and citcon rows expect theirs in the body or the query.
  double amount;
  std::function<void(TenderInputs&)> type_in;
  std::string path;
  std::string query;
  // Compared as text, not as parsed JSON, so key order and number format count: an amount of 4 has
  // to appear as 4.0.
  std::string body;  // "" for none
  // Citcon has nothing typed in, so its row simply answers true.
  std::function<bool(const TenderInputs&)> holderReset;
  std::size_t tenders = 1;  // what the stand-in records: one per certificate
};

TEST(TenderRoadsTest, EachSimpleRoadSendsItsTenderAndPutsItsHolderBack) {
  const std::vector<Road> roads = {
      {"voucher", TenderTypeId::voucher, 0, [](auto& in) { in.voucher.set("V-77"); }, "/v2/payment/voucher",
       "voucher=V-77", "", [](const auto& in) { return in.voucher.value().empty(); }},
      {"certificate", TenderTypeId::certificate, 0, [](auto& in) { in.certificates.set({11, 12}); },
       "/v2/payment/certificate", "", R"({"certificates":[11,12],"staff":"Leo"})",
       [](const auto& in) { return in.certificates.value().empty(); }, 2},
      {"coupon", TenderTypeId::coupon, 0,
       [](auto& in) { in.coupon.set(Json::parse(R"({"couponType":"Percent","value":0.15})")); },
       "/v2/payment/coupon", "", R"({"couponType":"Percent","value":0.15})",
       [](const auto& in) { return in.coupon.value().empty(); }},
      {"comp", TenderTypeId::comp, 4, [](auto& in) { in.compNote.set("Birthday"); }, "/v2/payment/house-comp", "",
       R"({"reason":"Birthday","paidAmount":4.0})", [](const auto& in) { return in.compNote.value().empty(); }},
      {"delivery platform", TenderTypeId::thirdPartyAccount, 6, [](auto& in) { in.thirdPartyAccount.set("Uber Eats"); },
       "/v2/payment/third-party-account", "", R"({"accountName":"Uber Eats","paidAmount":6.0})",
       [](const auto& in) { return in.thirdPartyAccount.value().empty(); }},
      {"citcon", TenderTypeId::citcon, 7.25, [](auto&) {}, "/v2/payment/citcon", "paid_amount=7.25", "",
       [](const auto&) { return true; }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    // A new bed for each row keeps the request and tender counts independent; with a shared one,
    // the second row would also find the first row's tender on the order.
    TenderBed bed;
    const std::string id = bed.open(50);
    road.type_in(bed.inputs);
    ASSERT_TRUE(bed.pay(road.type, road.amount));
    const auto sent = bed.sent(road.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, road.query);
    EXPECT_EQ(sent[0].body, road.body);
    EXPECT_TRUE(road.holderReset(bed.inputs));
    EXPECT_EQ(bed.paymentList(id).size(), road.tenders);
    // The payment state holds the order as reloaded after the tender.
    ASSERT_TRUE(bed.p.notifier.value().order);
    EXPECT_EQ(bed.p.notifier.value().order->paymentList.size(), road.tenders);
    EXPECT_TRUE(bed.p.http().reporter->alerts.empty());
  }
}

// The server's refusal text becomes the alert unchanged, and comparing with a one-element list
// proves it is shown once. The voucher number stays in its holder, so the user can try again
// without retyping.
TEST(TenderRoadsTest, ARefusedTenderIsReportedOnceAndKeepsWhatWasTyped) {
  TenderBed bed;
  bed.open(50);
  bed.inputs.voucher.set("V-77");
  bed.p.server().replyOnce("POST", "/v2/payment/voucher", standin::StandinReply::text("Voucher expired", 400));
  EXPECT_FALSE(bed.pay(TenderTypeId::voucher, 0));
  EXPECT_EQ(bed.inputs.voucher.value(), "V-77");
  EXPECT_EQ(bed.p.http().reporter->alerts, std::vector<std::string>{"Voucher expired"});
  EXPECT_TRUE(bed.p.server().requestsTo("GET", "/api/order").empty());  // no reload
}

// A gift-card or house-account tender whose reply is lost is recorded once:
// the order is read back, the tender ends as recorded, and nothing is sent again.
TEST(TenderRoadsTest, ATenderWhoseReplyIsLostIsReadBackAndRecordedOnce) {
  struct Case {
    const char* name;
    TenderTypeId type;
    std::string path;
    // Takes the whole bed, not just the inputs, because the card or account has to exist in the
    // cloud as well as be typed.
    std::function<void(TenderBed&)> typeIn;
  };
  const std::vector<Case> cases = {
      {"gift card", TenderTypeId::giftCard, "/v2/payment/gift-card",
       [](TenderBed& b) {
         b.cloud.addGiftCard(Json::parse(R"({"companyID":"co-1","cardNumber":"6000 1111","balance":80})"));
         b.inputs.giftCardNumber.set("6000 1111");
       }},
      {"house account", TenderTypeId::houseAccount, "/v2/payment/house-account",
       [](TenderBed& b) {
         b.cloud.addHouseAccount(Json::parse(
             R"({"customerId":"cu-9","houseAccountNumber":"HA-9","creditLimit":100,"currentBalance":0,"currentAvailableCredit":100})"));
         b.inputs.membershipNumber.set("HA-9");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TenderBed bed;
    const std::string id = bed.open(50);
    c.typeIn(bed);
    // The server handles the tender but its answer never arrives, so the client cannot tell from
    // the POST whether it was recorded. Sending again would risk paying twice.
    bed.p.server().dropRepliesTo("POST", c.path);
    EXPECT_TRUE(bed.pay(c.type, 20));
    EXPECT_EQ(bed.sent(c.path).size(), 1u);
    EXPECT_EQ(bed.paymentList(id).size(), 1u);
    // One read of this order settles the question: it shows the tender, so `pay` returns true and
    // the amount due falls from 50 to 30. The lost reply is still reported once.
    EXPECT_EQ(bed.p.server().requestsTo("GET", "/api/order/" + id).size(), 1u);
    EXPECT_DOUBLE_EQ(bed.p.notifier.getAmountDue(), 30);
    EXPECT_EQ(bed.p.http().reporter->reports(), 1u);
  }
}

// The tip skips `pay` and goes straight to the tender service, with its amount in the query. Both
// the client's current order and the server's stored order must end up with 4.5.
TEST(TenderRoadsTest, TheCashTipIsSetOnTheCurrentOrder) {
  TenderBed bed;
  const std::string id = bed.open(50);
  ASSERT_TRUE(runTask(bed.roads.tenderPayments().adjustTip(4.5)));
  const auto sent = bed.sent("/v2/payment/adjust/cash-tips");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].query, "tips=4.5");
  ASSERT_TRUE(bed.p.order.value());
  EXPECT_EQ(bed.p.order.value()->tipsAmount, 4.5);
  EXPECT_EQ(bed.p.storedOrder(id)["tipsAmount"], 4.5);
}

TEST(TenderRoadsTest, ACompNeverCoversTheOrdersOpenTip) {
  TenderBed bed;
  const std::string id = bed.open(35);
  Json& stored = bed.p.storedOrder(id);
  stored["tipsAmount"] = 5.0;
  // The tip was written straight into the server's order, so the client learns of it only by
  // reloading. The comp limit is then 35 - 5 = 30, and the 40 asked for is cut to that.
  runTask(bed.p.notifier.reloadOrder());
  bed.inputs.compNote.set("Manager");
  ASSERT_TRUE(bed.pay(TenderTypeId::comp, 40));
  EXPECT_EQ(bed.lastBody("/v2/payment/house-comp")["paidAmount"], 30.0);
}

TEST(TenderRoadsTest, ACompOfAnyAmountStaysWithinTheCents) {
  Order order;
  order.balanceAmount = 35;
  order.tipsAmount = 5;
  // Amounts past +-9.2e16 overflowed the cents before; they are held at the cents' bound now.
  EXPECT_EQ(OtherTenders::compAmount(order, 1e17), 30.0);
  EXPECT_EQ(OtherTenders::compAmount(order, 1e300), 30.0);
  // The limit of 30 bounds a comp from above only, so a negative amount passes it and is held at
  // the negative end of the cents range.
  EXPECT_EQ(OtherTenders::compAmount(order, -1e17), -MathUtils::fromCents(MathUtils::kMaxCents));
  // Here the limit itself is out of range: 1e17 less a tip of -1e17 is 2e17. The result must still
  // be the largest amount the cents can hold.
  order.balanceAmount = 1e17;
  order.tipsAmount = -1e17;
  EXPECT_EQ(OtherTenders::compAmount(order, 1e17), MathUtils::fromCents(MathUtils::kMaxCents));
}

// The typed phone number is looked up in the cloud, and the customer's id, not the number, goes
// into the tender. A number with no match does not stop the payment; it is sent with customer "0".
TEST(TenderRoadsTest, MembershipSendsTheCustomerTheCloudFoundOrZero) {
  TenderBed bed;
  bed.cloud.addCustomer(Json::parse(R"({"id":"cu-5","phoneNumbers":[{"phone":"5550100"}]})"));
  bed.open(50);
  bed.inputs.membershipNumber.set("5550100");
  ASSERT_TRUE(bed.pay(TenderTypeId::membership, 10));
  EXPECT_EQ(bed.lastBody("/v2/payment/membership"), Json::parse(R"({"customerId":"cu-5","paidAmount":10.0,"staffId":7})"));
  EXPECT_TRUE(bed.inputs.membershipNumber.value().empty());

  bed.inputs.membershipNumber.set("5559999");
  ASSERT_TRUE(bed.pay(TenderTypeId::membership, 5));
  EXPECT_EQ(bed.lastBody("/v2/payment/membership")["customerId"], "0");
}

// The account is looked up before anything is posted. An unknown account, or one with no credit
// left, ends in a single alert, an emptied holder and no request.
TEST(TenderRoadsTest, HouseAccountStopsForAnUnknownOrExhaustedAccountAndChargesAnyCredit) {
  TenderBed bed;
  bed.cloud.addHouseAccount(Json::parse(
      R"({"customerId":"cu-8","houseAccountNumber":"HA-8","creditLimit":100,"currentBalance":100,"currentAvailableCredit":0})"));
  bed.cloud.addHouseAccount(Json::parse(
      R"({"customerId":"cu-9","houseAccountNumber":"HA-9","creditLimit":100,"currentBalance":99.99,"currentAvailableCredit":0.01})"));
  bed.open(50);

  const std::vector<std::pair<std::string, std::string>> stops = {{"HA-404", "unKnownHouseAccount"},
                                                                  {"HA-8", "insufficientFunds"}};
  for (const auto& [number, message] : stops) {
    SCOPED_TRACE(number);
    bed.p.dialogs->calls.clear();
    bed.inputs.membershipNumber.set(number);
    EXPECT_FALSE(bed.pay(TenderTypeId::houseAccount, 20));
    ASSERT_EQ(bed.dialogKinds(), std::vector<std::string>{"infoAlert"});
    EXPECT_EQ(bed.p.dialogs->calls[0].text, message);
    EXPECT_TRUE(bed.inputs.membershipNumber.value().empty());
  }
  EXPECT_TRUE(bed.sent("/v2/payment/house-account").empty());

  // One cent of credit is enough to go on, and the full 20 is sent: the client neither refuses the
  // tender nor trims it to the credit available.
  bed.inputs.membershipNumber.set("HA-9");
  ASSERT_TRUE(bed.pay(TenderTypeId::houseAccount, 20));
  EXPECT_EQ(bed.lastBody("/v2/payment/house-account"), Json::parse(R"({"customerId":"cu-9","paidAmount":20.0,"staffId":7})"));
}

// The balance read from the cloud only informs the user. With 12.5 on the card and 20 tendered,
// the toast names 12.5 while the request still carries 20.0, leaving the final amount to the
// server.
TEST(TenderRoadsTest, GiftCardBalanceToastsNeverStopTheTender) {
  TenderBed bed;
  bed.cloud.addGiftCard(Json::parse(R"({"companyID":"co-1","cardNumber":"6000 12/5","balance":12.5})"));
  bed.cloud.addGiftCard(Json::parse(R"({"companyID":"co-1","cardNumber":"6000 0000","balance":0})"));
  const std::string id = bed.open(100);
  testing::LogCapture log;

  bed.inputs.giftCardNumber.set("6000 12/5");
  ASSERT_TRUE(bed.pay(TenderTypeId::giftCard, 20));
  ASSERT_EQ(bed.dialogKinds(), std::vector<std::string>{"toast"});
  EXPECT_EQ(bed.p.dialogs->calls[0].text, "Insufficient funds, Account Balance $12.5 is Paid.");
  EXPECT_EQ(bed.p.dialogs->calls[0].duration, std::chrono::milliseconds(4000));
  EXPECT_EQ(bed.inputs.giftCardBalance.value(), 12.5);
  EXPECT_EQ(bed.lastBody("/v2/payment/gift-card"),
            Json::parse(R"({"giftCardNumber":"6000 12/5","paidAmount":20.0,"addPaidAmountIfGiftCardIsDuplicate":false})"));
  EXPECT_TRUE(bed.inputs.giftCardNumber.value().empty());
  // The card number is one path segment, with the branch in the query.
  ASSERT_FALSE(bed.cloud.requests().empty());
  // The space and the slash must be escaped; a bare slash in "6000 12/5" would split the number
  // into two path segments.
  EXPECT_EQ(bed.cloud.requests().back().path, "/api/v1/gift-cards/co-1/6000%2012%2F5");
  EXPECT_EQ(bed.cloud.requests().back().queryValue("branch_id"), "br-1");

  struct Case {
    std::string card;
    double amount;
    std::vector<std::string> toasts;
    // No value for a card the cloud does not know. As the cases share one bed, this also shows
    // that the 0.0 of the card before it is not left behind.
    std::optional<double> balanceAfter;
  };
  const std::vector<Case> cases = {
      {"6000 0000", 0, {"Insufficient funds."}, 0.0},
      {"6000 9999", 5, {"Payment failed."}, std::nullopt},  // the cloud knows no such card
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    bed.p.dialogs->calls.clear();
    bed.inputs.giftCardNumber.set(c.card);
    ASSERT_TRUE(bed.pay(TenderTypeId::giftCard, c.amount));
    std::vector<std::string> toasts;
    for (const auto& call : bed.p.dialogs->calls)
      if (call.kind == "toast") toasts.push_back(call.text);
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(bed.inputs.giftCardBalance.value(), c.balanceAfter);
    EXPECT_EQ(bed.lastBody("/v2/payment/gift-card")["paidAmount"], c.amount);
  }

  // The cloud down: no toast, the tender still goes.
  bed.cloud.refuseConnections();
  bed.p.dialogs->calls.clear();
  bed.inputs.giftCardNumber.set("7000 5555");
  ASSERT_TRUE(bed.pay(TenderTypeId::giftCard, 3));
  EXPECT_TRUE(bed.p.dialogs->calls.empty());
  // Four different cards were tendered, for 20, 0, 5 and 3, so four records are expected even
  // though three of the lookups gave a toast and the last one failed.
  EXPECT_EQ(bed.paymentList(id).size(), 4u);

  EXPECT_TRUE(log.contains("gift card balance of *****5555 not read"));
  // Logs may show a card's last four digits, as in the masked line above, but never the full
  // number, whether its lookup worked or failed.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find("6000 12/5"), std::string::npos) << line;
    EXPECT_EQ(line.find("7000 5555"), std::string::npos) << line;
  }
}

TEST(TenderRoadsTest, ASecondTenderOfTheSameGiftCardAsksWhetherToAddToIt) {
  TenderBed bed;
  bed.cloud.addGiftCard(Json::parse(R"({"companyID":"co-1","cardNumber":"6000 1111","balance":80})"));
  const std::string id = bed.open(100);
  bed.inputs.giftCardNumber.set("6000 1111");
  ASSERT_TRUE(bed.pay(TenderTypeId::giftCard, 20));
  EXPECT_TRUE(bed.p.dialogs->calls.empty());

  // The answer has to be queued before `pay`, which asks the question while it runs. Accepting
  // sets the duplicate flag in the request, and the server adds 15 to the existing 20 instead of
  // making a second record.
  bed.p.dialogs->notices.push_back(true);
  bed.inputs.giftCardNumber.set("6000 1111");
  ASSERT_TRUE(bed.pay(TenderTypeId::giftCard, 15));
  ASSERT_EQ(bed.dialogKinds(), std::vector<std::string>{"notice"});
  EXPECT_EQ(bed.p.dialogs->calls[0].text, OtherTenders::duplicateGiftCardQuestion(80));
  EXPECT_EQ(bed.lastBody("/v2/payment/gift-card")["addPaidAmountIfGiftCardIsDuplicate"], true);
  ASSERT_EQ(bed.paymentList(id).size(), 1u);
  EXPECT_EQ(bed.paymentList(id)[0]["paidAmount"], 35.0);
}

// The terminal is charged first, in cents (30 becomes 3000), and the approval is then posted as a
// card record. The shared reference number ties that record to the charge.
TEST(TenderRoadsTest, EbtChargesTheTerminalThenPostsTheCardRecord) {
  TenderBed bed;
  const std::string id = bed.open(30);
  ASSERT_TRUE(bed.pay(TenderTypeId::ebt, 30, "food"));
  ASSERT_EQ(bed.p.cards.pax.transactions().size(), 1u);
  EXPECT_EQ(bed.p.cards.pax.transactions()[0].amountCents, 3000);
  const auto posts = bed.sent("/v2/payment/credit-card");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].json()["POSReferenceNumber"], bed.p.cards.pax.transactions()[0].reference);
  EXPECT_EQ(bed.p.notifier.value().order->orderStatus, "paid");
  EXPECT_TRUE(bed.p.cards.logged("info", "EBT Payment -- send request"));
  EXPECT_TRUE(bed.p.cards.logged("info", "EBT payment data: {\"amount\":30.0,\"tip\":0.0,\"ecrRefNum\":"));
}

TEST(TenderRoadsTest, EbtFailuresPostNothing) {
  struct Case {
    std::string what;
    std::string terminalType;
    std::string ebtType;
    // Without a value the terminal keeps its default mode, so the first two cases fail for their
    // own reasons and not because of a decline.
    std::optional<TerminalMode> mode;
    std::vector<std::string> alerts;
  };
  const std::vector<Case> cases = {
      {"no terminal", "none", "food", std::nullopt, {}},
      {"not an EBT type", "pax", "wic", std::nullopt, {"ccProcessing.somthingWrong"}},
      {"declined", "pax", "cash", TerminalMode::Decline, {"ccProcessing.somthingWrong"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TenderBed bed;
    bed.p.cards.storeTerminal(c.terminalType);
    if (c.mode) bed.p.cards.pax.setMode(*c.mode);
    bed.open(30);
    EXPECT_FALSE(bed.pay(TenderTypeId::ebt, 30, c.ebtType));
    std::vector<std::string> alerts;
    // Compares failure alerts alone; a dialog of another kind in the "no terminal" case would not
    // fail this check.
    for (const auto& call : bed.p.dialogs->calls)
      if (call.kind == "failedAlert") alerts.push_back(call.text);
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_TRUE(bed.sent("/v2/payment/credit-card").empty());
  }
}

// Once the terminal has approved, the money is taken, so a failed post must not lead to a new
// charge. The approval is kept under its order's id, and the next EBT tender posts it again
// instead of going to the terminal.
TEST(TenderRoadsTest, AnEbtApprovalWhosePostFailedIsPostedByTheNextEbtTenderWithoutASecondCharge) {
  TenderBed bed;
  const std::string id = bed.open(30);
  // Applies to one request only, so the first post fails and the second reaches the server's
  // normal handling.
  bed.p.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::text("Server busy", 500));
  EXPECT_FALSE(bed.pay(TenderTypeId::ebt, 30, "food"));
  EXPECT_EQ(bed.p.cards.pax.chargesFor(bed.p.cards.pax.transactions()[0].reference), 1);
  EXPECT_TRUE(bed.roads.hasPendingEbt(id));

  ASSERT_TRUE(bed.pay(TenderTypeId::ebt, 30, "food"));
  EXPECT_EQ(bed.p.cards.pax.transactions().size(), 1u);
  const auto posts = bed.sent("/v2/payment/credit-card");
  ASSERT_EQ(posts.size(), 2u);
  // The same reference in both posts shows that the second one carries the kept approval. Once it
  // is accepted, the pending entry is gone and the order is paid.
  EXPECT_EQ(posts[0].json()["POSReferenceNumber"], posts[1].json()["POSReferenceNumber"]);
  EXPECT_FALSE(bed.roads.hasPendingEbt(id));
  EXPECT_EQ(bed.p.notifier.value().order->orderStatus, "paid");
}

}  // namespace
}  // namespace kelth
