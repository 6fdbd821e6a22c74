// Card-order, card-transaction and terminal services against the stand-in
// local server and the PAX and Dejavoo stand-ins.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payments/card_order/card_order_service.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/card_order/terminal_ids_provider.h"
#include "api/credit_card_api.h"
#include "payments/payment_terminal_test_support.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "support/scripted_dialogs.h"

namespace kelth {
namespace {

using standin::TerminalMode;
using testing::runTask;

Staff member(std::int64_t id, const std::string& nick) {
  Staff s;
  s.id = id;
  s.nickName = nick;
  return s;
}

struct CardOrderBed {
  // Leo is the name expected wherever no authoriser is passed, for example in void_by=Leo and in
  // the staff field of a refund record, so renaming him breaks those checks.
  CardOrderBed() { staff.setStaff(member(7, "Leo")); }

  CardOrderServiceDeps deps() {
    CardOrderServiceDeps d;
    d.env = http().env();
    d.terminals = terminals.context();
    // A raw pointer into the bed: the service must not be used after the bed is gone. The dialogs
    // below are shared instead, so the test and the service see the same recorded calls.
    d.staff = &staff;
    d.dialogs = dialogs;
    return d;
  }

  testing::HttpTestBed& http() { return terminals.http; }
  std::vector<standin::RecordedRequest> requests(const std::string& method, const std::string& path) {
    return http().server.requestsTo(method, path);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. When nothing was
  // sent, the test is marked failed and an empty request comes back, so the caller's checks go on
  // without calling back() on an empty list.
  standin::RecordedRequest last(const std::string& method, const std::string& path) {
    const auto list = requests(method, path);
    EXPECT_FALSE(list.empty()) << method << " " << path;
    return list.empty() ? standin::RecordedRequest{} : list.back();
  }
  // Approved sales the PAX stand-in made, whatever their reference.
  int paxSales() const {
    int n = 0;
    for (const auto& t : terminals.pax.transactions())
      if (t.transactionType == "01") ++n;
    return n;
  }
  void dropTerminalSettings() { StoredRecords(*http().storage).setPosTerminalSetting(std::nullopt); }

  testing::CardTerminalBed terminals;
  std::shared_ptr<testing::ScriptedDialogs> dialogs = std::make_shared<testing::ScriptedDialogs>();
  // Must stay below terminals and dialogs: members are built in the order of declaration, and this
  // initialiser reads both of them.
  StaffService staff{std::make_shared<StoreData>(), terminals.http.storage, dialogs, nullptr};
};

// The two overloads turn different answers into one bool, so that each operation fits Step::run;
// the type of the task picks the overload, and a card order counts as answered when it is not
// null. The task is taken by value so that the coroutine frame owns it across the wait; a
// reference could outlive the temporary it was bound to.
QCoro::Task<bool> answered(QCoro::Task<bool> task) { co_return co_await std::move(task); }
QCoro::Task<bool> answered(QCoro::Task<CardOrderService::CardOrderPtr> task) {
  const auto order = co_await std::move(task);
  co_return order != nullptr;
}

// One operation and the request it must send.
struct Step {
  std::string what;
  std::function<QCoro::Task<bool>(CardOrderService&)> run;  // whether it answered something
  std::string method;
  std::string path;
  // Compared with the query as sent, so it is written percent-encoded and in sending order.
  // Amounts passed as whole numbers still go out with a decimal: 25 becomes reload_amount=25.0,
  // while a quantity of 2 stays 2.
  std::string query;
  // Compared as text and not as parsed JSON, so the order of the keys and the explicit nulls
  // count.
  std::string body;  // "" for none
};

// The steps share one service and one server, so they run in table order and each one works on the
// state the steps before it left behind.
void runSteps(CardOrderBed& bed, CardOrderService& service, const std::vector<Step>& steps) {
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Several steps use the same route, so the check is that the count grows by one, not that it
    // is one. The percent coupon takes its route from 0 to 1, the amount coupon after it from 1 to
    // 2.
    const std::size_t before = bed.requests(step.method, step.path).size();
    EXPECT_TRUE(runTask(step.run(service)));
    const auto sent = bed.requests(step.method, step.path);
    // Also stops a repeated post from passing unseen. ASSERT is needed because back() below must
    // not run on an empty list; it leaves only runSteps, and the calling test goes on with its own
    // checks.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().query, step.query);
    EXPECT_EQ(sent.back().body, step.body);
    EXPECT_EQ(sent.back().header("pos_id"), "till-7");
  }
}

TEST(CardOrderServiceTest, EveryOperationSendsItsRequestAndAnswersTheCardOrder) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  const DateTime start = DateTime::fromFields(2024, 3, 1, 6, 0);
  const std::string line = "co-1-1";  // the stand-in's first line of its first card order
  // The order of the rows matters. The lines and tenders need the gift card order opened first;
  // the void request names no card order, so it comes after the lock of co-1 that follows the
  // unlock; the other kinds of card order are opened only after that void.
  const std::vector<Step> steps = {
      {"gift card order", [](auto& s) { return answered(s.createGiftCardOrder("Leo")); }, "POST", "/api/cardorder", "",
       R"({"staff":"Leo","cardOrderType":"gift card","customerId":null,"customerName":null,"customerPhone":null})"},
      {"gift card line", [](auto& s) { return answered(s.createGiftCardDetail("6000 1111", 25)); }, "POST",
       "/v2/cardorder/detail/gift-card", "card_number=6000%201111&reload_amount=25.0", ""},
      {"reload amount", [&](auto& s) { return answered(s.setCardDetailPriceOverride(line, 30)); }, "POST",
       "/api/cardorder/detail/reload_amount", "detail_id=co-1-1&amount=30.0", ""},
      {"quantity", [&](auto& s) { return answered(s.setCardDetailQuantity(line, 2)); }, "POST",
       "/api/cardorder/detail/quantity", "detail_id=co-1-1&quantity=2", ""},
      {"extraneous lines", [](auto& s) { return answered(s.removeExtraneousGiftCardDetails()); }, "DELETE",
       "/api/cardorder/detail/extraneous", "", ""},
      {"tips", [](auto& s) { return answered(s.setCardOrderTips(2)); }, "POST", "/api/cardorder/tips", "tips=2.0", ""},
      {"cash tips", [](auto& s) { return answered(s.setCardOrderCashTips(3)); }, "POST",
       "/api/cardorder/adjust/cash-tips", "tips=3.0", ""},
      {"current card order", [](auto& s) { return answered(s.getOrder()); }, "GET", "/api/cardorder", "", ""},
      {"cash", [](auto& s) { return answered(s.payCardOrderCash(5)); }, "POST", "/api/cardorder/payment/cash",
       "paid_amount=5.0", ""},
      {"citcon", [](auto& s) { return answered(s.payCardOrderCitcon(1)); }, "POST", "/api/cardorder/payment/citcon",
       "paid_amount=1.0", ""},
      {"percent coupon", [](auto& s) { return answered(s.PayCardOrderCoupon({true, 0.1})); }, "POST",
       "/api/cardorder/payment/coupon", "coupon_type=percent&value=0.1", ""},
      {"amount coupon", [](auto& s) { return answered(s.PayCardOrderCoupon({false, 2})); }, "POST",
       "/api/cardorder/payment/coupon", "coupon_type=amount&value=2.0", ""},
      {"gift card tender", [](auto& s) { return answered(s.payCardOrderGiftCard("7000 3333", 1)); }, "POST",
       "/v2/cardorder/payment/gift-card", "", R"({"giftCardNumber":"7000 3333","paidAmount":1.0})"},
      {"comp", [](auto& s) { return answered(s.payCardOrderHouseComp("Birthday", 1)); }, "POST",
       "/api/cardorder/payment/house-comp", "paid_amount=1.0&comp_reason=Birthday", ""},
      {"membership", [](auto& s) { return answered(s.payCardOrderMembership(7, "c9", 1.5)); }, "POST",
       "/v2/cardorder/payment/membership", "", R"({"staffId":7,"customerId":"c9","paidAmount":1.5})"},
      {"delivery platform", [](auto& s) { return answered(s.payCardOrder3rdParty("Uber Eats", 1)); }, "POST",
       "/api/cardorder/payment/third-party-account", "account_name=Uber%20Eats&paid_amount=1.0", ""},
      {"unlock", [](auto& s) { return answered(s.unlockOrder()); }, "POST", "/api/cardorder/unlock", "", ""},
      {"lock", [](auto& s) { return answered(s.lockOrder("co-1")); }, "GET", "/api/cardorder/lock/co-1", "", ""},
      {"void", [](auto& s) { return answered(s.voidCardOrder("Lost card")); }, "POST", "/api/cardorder/void",
       "void_by=Leo&void_reason=Lost%20card", ""},
      {"certificate order", [](auto& s) { return answered(s.createCertificateOrder("Leo")); }, "POST",
       "/api/cardorder", "",
       R"({"staff":"Leo","cardOrderType":"certificate","customerId":null,"customerName":null,"customerPhone":null})"},
      {"certificate line", [](auto& s) { return answered(s.createCertificateDetail(41)); }, "POST",
       "/api/cardorder/detail/certificate", "certificate_id=41", ""},
      {"house account order",
       [](auto& s) { return answered(s.createHouseAccountOrder("Leo", "c1", "Ann Lee", "555-0100")); }, "POST",
       "/api/cardorder", "",
       R"({"staff":"Leo","cardOrderType":"house account","customerId":"c1","customerName":"Ann Lee","customerPhone":"555-0100"})"},
      {"house account line", [](auto& s) { return answered(s.createHouseAccountDetail(40, 25, 500)); }, "POST",
       "/api/cardorder/detail/house-account", "balance=40.0&reload_amount=25.0&credit_limit=500.0", ""},
      {"membership order", [](auto& s) { return answered(s.createMembershipOrder("Leo", "c2", "Bo Chen", "")); },
       "POST", "/api/cardorder", "",
       R"({"staff":"Leo","cardOrderType":"membership","customerId":"c2","customerName":"Bo Chen","customerPhone":""})"},
      {"membership line", [](auto& s) { return answered(s.createMembershipDetail(10, 20)); }, "POST",
       "/api/cardorder/detail/membership", "balance=10.0&reload_amount=20.0", ""},
  };
  runSteps(bed, service, steps);
  // Checked once for the whole table: an operation that succeeds must show no dialog and raise no
  // alert.
  EXPECT_TRUE(bed.dialogs->calls.empty());
  EXPECT_TRUE(bed.http().reporter->alerts.empty());

  // None of that day: the list is empty, but the day went out.
  EXPECT_TRUE(runTask(service.getGiftCardOrders(start)).empty());
  // The window runs from the given start to the same time on the next day, not to midnight: 06:00
  // on March 1 gives an end of 06:00 on March 2.
  const auto day = bed.last("GET", "/api/cardorder/gift-card/orders");
  EXPECT_EQ(day.queryValue("start"), "2024-03-01T06:00:00.000");
  EXPECT_EQ(day.queryValue("end"), "2024-03-02T06:00:00.000");
}

TEST(CardOrderServiceTest, NoContentAnswersNoneQuietlyAndAStatusOfFourHundredIsReportedOnce) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  // Opened first, so that the empty answers below come from the scripted replies and not from the
  // lack of a card order.
  ASSERT_TRUE(runTask(service.createGiftCardOrder("Leo")));
  auto& server = bed.http().server;

  // A 204 means the server had nothing to give. Calls that answer a card order or a line then give
  // null and calls that answer a bool give false, and the alert list stays empty over all three.
  server.replyOnce("GET", "/api/cardorder", standin::StandinReply::empty(204));
  EXPECT_EQ(runTask(service.getOrder()), nullptr);
  server.replyOnce("POST", "/api/cardorder/tips", standin::StandinReply::empty(204));
  EXPECT_FALSE(runTask(service.setCardOrderTips(1)));
  server.replyOnce("POST", "/v2/cardorder/detail/gift-card", standin::StandinReply::empty(204));
  EXPECT_EQ(runTask(service.createGiftCardDetail("6000", 5)), nullptr);
  EXPECT_TRUE(bed.http().reporter->alerts.empty());

  // A refused request answers none after one alert.
  server.replyOnce("POST", "/api/cardorder/payment/cash", standin::StandinReply::text("Card order is closed", 400));
  EXPECT_EQ(runTask(service.payCardOrderCash(5)), nullptr);
  // Comparing the whole list proves that there was exactly one alert, with the body of the reply
  // as its text.
  EXPECT_EQ(bed.http().reporter->alerts, std::vector<std::string>{"Card order is closed"});
}

// A gift-card order of one 25.00 card, the terminal's current card order.
std::string giftCardOrder(CardOrderService& service) {
  const auto order = runTask(service.createGiftCardOrder("Leo"));
  // The line is created only if the order exists, since && stops at a null order. A failure here
  // does not end the test: the function goes on and returns an empty id when there is none.
  EXPECT_TRUE(order && runTask(service.createGiftCardDetail("6000 1111", 25)));
  return order && order->id ? *order->id : std::string();
}

TEST(CardOrderCardTenderTest, WithoutTerminalSettingsNothingIsCharged) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  const std::string id = giftCardOrder(service);
  // Dropped only after the card order is made, so that payByCard is the one call that meets the
  // missing settings. They are checked before the terminal is used, so there is no sale, no post
  // and no approval to keep.
  bed.dropTerminalSettings();

  EXPECT_EQ(runTask(service.payByCard(id, 25, 0)), nullptr);
  EXPECT_TRUE(bed.terminals.pax.transactions().empty());
  EXPECT_TRUE(bed.requests("POST", "/api/cardorder/payment/credit-card").empty());
  ASSERT_EQ(bed.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
  EXPECT_EQ(bed.dialogs->calls[0].text, "Credit card terminal have not setup in terminal setting");
  EXPECT_FALSE(service.hasPendingApproval(id));
}

TEST(CardOrderCardTenderTest, AnApprovalWhosePostFailedIsPostedByTheNextAttemptWithoutASecondCharge) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  const std::string id = giftCardOrder(service);
  auto& server = bed.http().server;
  const std::string route = "/api/cardorder/payment/credit-card";

  // The sale goes through on the terminal and only the post that records it fails. From here on
  // the money is taken, so payByCard has to keep the approval under the card order's id.
  server.replyOnce("POST", route, standin::StandinReply::text("Server busy", 500));
  EXPECT_EQ(runTask(service.payByCard(id, 20, 5)), nullptr);
  EXPECT_EQ(bed.paxSales(), 1);
  EXPECT_TRUE(service.hasPendingApproval(id));
  EXPECT_EQ(bed.http().reporter->alerts, std::vector<std::string>{"Server busy"});
  EXPECT_TRUE(bed.dialogs->calls.empty());  // the interceptor said it

  // Settings gone meanwhile: the kept approval cannot be posted, and stays.
  bed.dropTerminalSettings();
  EXPECT_EQ(runTask(service.payByCard(id, 20, 5)), nullptr);
  ASSERT_EQ(bed.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
  EXPECT_EQ(bed.dialogs->calls[0].text, "Credit card terminal have not setup in terminal setting");
  // Still the one post from the first attempt: the missing settings are noticed before a request
  // goes out, and the approval is kept for a later attempt.
  EXPECT_EQ(bed.requests("POST", route).size(), 1u);
  EXPECT_TRUE(service.hasPendingApproval(id));

  // With the settings back, the same call finds the kept approval and posts it instead of starting
  // a sale, so paxSales stays at 1.
  bed.terminals.storeTerminal("pax");
  const auto order = runTask(service.payByCard(id, 20, 5));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(bed.paxSales(), 1);
  EXPECT_FALSE(service.hasPendingApproval(id));
  const auto posts = bed.requests("POST", route);
  ASSERT_EQ(posts.size(), 2u);
  // Equal references show that the second post carries the approval of the first sale and not that
  // of a new one.
  EXPECT_EQ(posts[0].json()["POSReferenceNumber"], posts[1].json()["POSReferenceNumber"]);
  EXPECT_EQ(posts[1].queryValue("staffId"), "0");
  EXPECT_EQ(posts[1].json()["status"], "Approved");
  EXPECT_EQ(posts[1].json()["creditTerminalType"], "pax");
  // payByCard takes amounts in dollars and the terminal gets cents, with the tip kept apart from
  // the amount: 20 and 5 arrive as 2000 and 500, not as 2500.
  EXPECT_EQ(bed.terminals.pax.transactions()[0].amountCents, 2000);
  EXPECT_EQ(bed.terminals.pax.transactions()[0].tipCents, 500);

  // Recorded: the next card tender charges anew.
  EXPECT_NE(runTask(service.payByCard(id, 5, 0)), nullptr);
  EXPECT_EQ(bed.paxSales(), 2);
}

TEST(CardOrderCardTenderTest, ReferencesMadeMicrosecondsApartDiffer) {
  CardOrderBed bed;
  const PaymentTerminalService terminal(bed.terminals.context());
  const std::string first = terminal.newReference();
  // Counted from after the first one was made: a busy machine may pause
  // the test inside that call.
  const std::int64_t made = DateTime::nowLocal().microsSinceEpoch();
  // Spins until the clock is at least 20 microseconds past the moment after the first reference
  // was made. The test therefore promises different references only for calls that far apart, and
  // says nothing about two made at the same instant.
  while (DateTime::nowLocal().microsSinceEpoch() < made + 20) {
  }
  EXPECT_NE(terminal.newReference(), first);
}

TEST(CardOrderCardTenderTest, ADeclineShowsTheTerminalsMessageAndKeepsNothing) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  const std::string id = giftCardOrder(service);
  // Set after the card order exists and before the charge, so that only the sale is declined.
  bed.terminals.pax.setMode(TerminalMode::Decline);

  EXPECT_EQ(runTask(service.payByCard(id, 25, 0)), nullptr);
  ASSERT_EQ(bed.dialogs->kinds(), std::vector<std::string>{"failedAlert"});
  // The wording belongs to the terminal, so the test asks only that there is some. Nothing was
  // approved, so nothing is posted or kept, and a later attempt would start a new sale.
  EXPECT_FALSE(bed.dialogs->calls[0].text.empty());
  EXPECT_FALSE(service.hasPendingApproval(id));
  EXPECT_TRUE(bed.requests("POST", "/api/cardorder/payment/credit-card").empty());
}

TEST(CardOrderCardTenderTest, ASecondTapWhileTheTerminalRunsChargesNothing) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  const std::string id = giftCardOrder(service);

  // QCoro tasks start running when they are created, so this charge is already under way, up to
  // its first wait, when the second call is made. Holding the task instead of waiting for it is
  // what makes the two overlap.
  auto first = service.payByCard(id, 25, 0);
  // The second call is refused with null and does not queue behind the first; a queued one would
  // charge the card again once the first had finished.
  EXPECT_EQ(runTask(service.payByCard(id, 25, 0)), nullptr);
  EXPECT_NE(runTask(std::move(first)), nullptr);
  EXPECT_EQ(bed.paxSales(), 1);
  EXPECT_EQ(bed.requests("POST", "/api/cardorder/payment/credit-card").size(), 1u);
}

TEST(CardOrderVoidTest, TerminalVoidThenRecordVoidThenCardOrderVoidNameTheAuthoriser) {
  CardOrderBed bed;
  CardOrderService service(bed.deps());
  CreditCardService records(bed.http().env(), &bed.staff);
  const PaymentTerminalService terminal(bed.terminals.context());
  const std::string id = giftCardOrder(service);
  ASSERT_NE(runTask(service.payByCard(id, 25, 0)), nullptr);

  const auto transactions = runTask(records.getCardOrderCreditCardTransactions(id));
  ASSERT_EQ(transactions.size(), 1u);
  // Refers into the transactions list, which must stay alive for the rest of the test.
  const CcTransactionResponse& t = transactions[0];
  // The same transaction must also be found without an id, through the current card order.
  EXPECT_EQ(runTask(records.getCurrentCardOrderCreditCardTransactions()).size(), 1u);
  ASSERT_TRUE(t.creditTerminalType);
  // Type, address and references all come from the recorded transaction and not from the stored
  // settings, so the void is aimed at the terminal that made the sale. The ASSERT above guards the
  // dereference of the optional type.
  EXPECT_TRUE(runTask(terminal.voidCC(*t.creditTerminalType, t.terminalIP, t.POSReferenceNumber, t.RefNum)));
  const auto& made = bed.terminals.pax.transactions();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].reference, t.POSReferenceNumber);
  EXPECT_TRUE(made[0].voided);

  const Staff manager = member(9, "Mia");
  // A member passed here takes the place of the signed-in one: the record names Mia although Leo
  // is signed in.
  const auto voided = runTask(records.voidCC(t.POSReferenceNumber, manager));
  ASSERT_TRUE(voided);
  EXPECT_EQ(voided->status, "Void");
  const auto recordVoid = bed.last("POST", "/v2/creditcard/void").json();
  EXPECT_EQ(recordVoid["transactionID"], t.POSReferenceNumber);
  EXPECT_EQ(recordVoid["staff"], "Mia");
  // Voided again: refused, answered none without a message.
  EXPECT_FALSE(runTask(records.voidCC(t.POSReferenceNumber)));
  // Without an authoriser the name falls back to the signed-in member. The refusal shows only as
  // an empty answer, so a caller that wants to tell the user must do so itself.
  EXPECT_EQ(bed.last("POST", "/v2/creditcard/void").json()["staff"], "Leo");
  EXPECT_TRUE(bed.http().reporter->alerts.empty());

  // The card order is locked by its id first, because the void request carries only who and why.
  ASSERT_TRUE(runTask(service.lockOrder(id)));
  EXPECT_TRUE(runTask(service.voidCardOrder("Wrong card", manager)));
  EXPECT_EQ(bed.last("POST", "/api/cardorder/void").queryValue("void_by"), "Mia");
}

TEST(PaymentTerminalServiceTest, KindsWithoutADriverVoidNothingAndASilentTerminalAnswersFalse) {
  CardOrderBed bed;
  const PaymentTerminalService terminal(bed.terminals.context());
  for (const std::string type : {"cardconnect", "none", "", "PAX"})
    EXPECT_FALSE(runTask(terminal.voidCC(type, "127.0.0.1", "0123456789abcdef", "1"))) << type;
  EXPECT_TRUE(bed.terminals.pax.frames().empty());
  EXPECT_TRUE(bed.terminals.dejavoo.requests().empty());
  EXPECT_EQ(runTask(terminal.refundCC("none", 5)).message, "Credit card terminal have not setup in terminal setting");

  bed.terminals.pax.setMode(TerminalMode::TimeOut);
  const PaymentTerminalService hurried(bed.terminals.context(std::chrono::milliseconds(200)));
  EXPECT_FALSE(runTask(hurried.voidCC("pax", "127.0.0.1", "0123456789abcdef", "1")));
  // A void answers only true or false, while a refund also brings a message, so a silent terminal
  // must leave some text to show.
  const PaymentResult refund = runTask(hurried.refundCC("pax", 5));
  EXPECT_FALSE(refund.success);
  EXPECT_FALSE(refund.message.empty());
}

TEST(PaymentTerminalServiceTest, RefundOnTheTerminalThenItsRecordNamingTheSignedInMember) {
  CardOrderBed bed;
  // Replaces the setting the bed starts with, which is the PAX one. It is stored before
  // storedTerminalType() is read below.
  bed.terminals.storeTerminal("dejavoo");
  const PaymentTerminalService terminal(bed.terminals.context());
  CreditCardService records(bed.http().env(), &bed.staff);

  const PaymentResult refund = runTask(terminal.refundCC(terminal.storedTerminalType(), 12.5));
  ASSERT_TRUE(refund.success) << refund.message;
  ASSERT_TRUE(refund.response);
  ASSERT_FALSE(bed.terminals.dejavoo.requests().empty());
  // This terminal gets dollars as text with two decimals, so 12.5 becomes 12.50, unlike the whole
  // cents the PAX one gets.
  EXPECT_NE(bed.terminals.dejavoo.requests().back().find("<Amount>12.50</Amount>"), std::string::npos);

  const auto record = runTask(records.refundCC(*refund.response));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, "Refund");
  const auto sent = bed.last("POST", "/api/creditcard/refund");
  EXPECT_EQ(sent.queryValue("staff"), "Leo");
  // The record carries both numbers of the terminal's response: ecrRefNum goes out as
  // POSReferenceNumber and transactionNumber as refNum.
  EXPECT_EQ(sent.json()["POSReferenceNumber"], *refund.response->ecrRefNum);
  EXPECT_EQ(sent.json()["refNum"], toJson(refund.response->transactionNumber));
  EXPECT_EQ(sent.json()["creditTerminalType"], "dejavoo");

  bed.dropTerminalSettings();
  // Missing settings end in an exception here, where payByCard shows a dialog and answers null, so
  // callers have to be ready to catch it. The count below stays at 1 because it is thrown before a
  // request is sent.
  EXPECT_THROW(runTask(records.refundCC(*refund.response)), MissingTerminalSettings);
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/api/creditcard/refund").size(), 1u);
}

TEST(TerminalIdsProviderTest, FetchedOnceWhenFirstReadAndAFailureStays) {
  CardOrderBed bed;
  auto& server = bed.http().server;
  server.store().table("terminals") = Json::parse(R"([{"computerName":"till-7","terminalName":"Till 1"}])");

  TerminalIdsProvider ids(bed.http().env());
  // Creating the provider sends nothing; the first get() does. Until then the status is already
  // Loading, so Loading does not prove that a request is on its way.
  EXPECT_TRUE(server.requestsTo("GET", "/v2/data/terminals").empty());
  EXPECT_EQ(ids.status(), TerminalIdsProvider::Status::Loading);
  const auto list = runTask(ids.get());
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)[0]["terminalName"], "Till 1");
  EXPECT_EQ(ids.status(), TerminalIdsProvider::Status::Data);
  // Answered from the list already held, which is why the request count two lines down is still 1.
  EXPECT_TRUE(runTask(ids.get()));
  EXPECT_EQ(ids.qmlValue().toList().size(), 1);
  EXPECT_EQ(server.requestsTo("GET", "/v2/data/terminals").size(), 1u);

  // Only one reply is scripted to fail, so a second fetch would succeed with the seeded table.
  // That the second get() still answers none, with 2 requests in total (one for each provider),
  // proves that the failure is kept. A new provider is what fetches again.
  server.replyOnce("GET", "/v2/data/terminals", standin::StandinReply::text("Database down", 500));
  TerminalIdsProvider failing(bed.http().env());
  EXPECT_FALSE(runTask(failing.get()));
  EXPECT_EQ(failing.status(), TerminalIdsProvider::Status::Error);
  EXPECT_TRUE(failing.terminals().empty());
  EXPECT_FALSE(runTask(failing.get()));
  EXPECT_EQ(server.requestsTo("GET", "/v2/data/terminals").size(), 2u);
  EXPECT_EQ(bed.http().reporter->alerts, std::vector<std::string>{"Database down"});
}

}  // namespace
}  // namespace kelth
