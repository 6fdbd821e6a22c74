// What the dine-in preview closes with, against the stand-ins: the rights
// each action asks, its requests between the order's lock and unlock, the
// split, pay, share, tip and order-type roads, and the void workflow with the
// card terminals and the house-account refunds.

#include <gtest/gtest.h>

#include "payments/terminal/payment_terminal_api.h"
#include "records/order/order.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/staff/staff_service.h"
#include "tests/ui/pos/dine_in/dine_in_test_support.h"
#include "ui/pos/order_column/choice_controller.h"

namespace kelth {
namespace {

using testing::DineInBed;
using A = DineInPageController::DineinAction;
using P = StaffPermission;

// The order number is the last three characters of the id, so "order-601" becomes "601", and the
// id must have at least three. With allSent false only the very first line of the whole order is
// new, since the flag is not reset for each seat.
Json actionOrder(const std::string& id, const char* status, bool allSent = true) {
  Json o = testing::sampleOrderJson(id, id.substr(id.size() - 3));
  o["orderStatus"] = status;
  o["serverName"] = "Mia";
  bool first = true;
  for (auto& seat : o["seatList"])
    for (auto& line : seat["detailsList"]) {
      line["sendStatus"] = (!allSent && first) ? "new" : "sent";
      first = false;
    }
  return o;
}

// Only the id is filled in; the other members keep their defaults.
Party previewParty(const char* id) {
  Party p;
  p.id = id;
  return p;
}

// The requests that matter for the lock rule, in order.
std::vector<std::string> lockedTrail(DineInBed& bed) {
  std::vector<std::string> out;
  // Drops the plain reads of an order, whose number is of no interest here. The lock request
  // stays, because its path has "lock/" before the order id.
  for (const auto& p : bed.paths())
    if (p.find("GET /api/order/order-") == std::string::npos) out.push_back(p);
  return out;
}

// Each guarded action asks its rights; refused, it sends nothing.
TEST(DineInActions, EachGuardedActionAsksItsRightsAndStopsWhenRefused) {
  // The defaults describe the usual order: served by Mia and not printed yet. A case overrides
  // them only where the rights depend on them.
  struct Case {
    A action;
    std::vector<P> rights;
    const char* server = "Mia";
    int printCount = 0;
  };
  // Loading another server's order asks for full access as well as taking orders, and a check or
  // print asks for the reprint right once the print count is above zero.
  const std::vector<Case> cases = {
      {A::load, {P::takeOrder}},
      {A::load, {P::fullAccessOrder, P::takeOrder}, "Leo"},
      {A::discount, {P::discountAll}},
      {A::split, {P::splitOrder}},
      {A::check, {P::reprint}, "Mia", 1},
      {A::print, {P::reprint}, "Mia", 2},
      {A::pay, {P::accessPaymentPage}},
      {A::shareTable, {P::shareTable}},
      {A::void_order, {P::voidOrders}},
      {A::tip, {P::tipAdjust}},
      {A::combine, {P::combineOrder}},
      {A::combineParty, {P::combineOrder}},
      {A::switchTable, {P::switchTable}},
      {A::changeServer, {P::changeServer}},
  };
  for (const Case& c : cases) {
    // A new bed for each case keeps the recorded questions, requests and pages apart. No member is
    // queued in bed.members, which makes the question end as refused.
    DineInBed bed;
    Json o = actionOrder("order-601", "open");
    o["serverName"] = c.server;
    o["printCount"] = c.printCount;
    bed.preview(o);
    auto page = bed.page();
    testing::runTask(page->handleOrderPreviewResponse(c.action, "T4", previewParty("p-1")));
    // One question carries all the rights of the action, so even the two for Leo's order are asked
    // together.
    ASSERT_EQ(bed.asked.size(), 1u) << int(c.action);
    EXPECT_EQ(bed.asked[0].rights, c.rights) << int(c.action);
    EXPECT_TRUE(bed.asked[0].checkCurrentStaff);
    // The refusal has to come before the lock: not even a lock request may be recorded, nor a page
    // or dialog opened.
    EXPECT_TRUE(bed.paths().empty()) << int(c.action);
    EXPECT_TRUE(bed.pushed.empty());
    EXPECT_TRUE(bed.column.dialogs.opened.empty());
  }
}

TEST(DineInActions, SendAndOrderTypeStandBetweenLockAndUnlock) {
  DineInBed bed;
  // One line is left new, so that the send action has something to post.
  bed.preview(actionOrder("order-602", "open", false));
  auto page = bed.page();
  testing::runTask(page->handleOrderPreviewResponse(A::send, "T4", previewParty("p-1")));
  EXPECT_TRUE(bed.asked.empty());
  auto trail = lockedTrail(bed);
  // Only the first two requests and the last are fixed, since sending may add others before the
  // unlock. Sending asks for no rights.
  ASSERT_GE(trail.size(), 3u);
  EXPECT_EQ(trail.front(), "GET /api/order/lock/order-602");
  EXPECT_EQ(trail[1], "POST /v2/details/send/new");
  EXPECT_EQ(trail.back(), "GET /api/order/unlock");

  // Without this the trail below would start with the requests of the send action.
  bed.http().server.clearRequests();
  // The answer also looks into the open chooser, which offers a single type for this order, before
  // closing it with "to go".
  bed.column.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* chooser = testing::ScriptedBodyDialogs::controllerOf<ChoiceController>(d);
    EXPECT_EQ(chooser ? chooser->choices().size() : -1, 1);
    return QVariant(QString("to go"));
  });
  testing::runTask(page->handleOrderPreviewResponse(A::orderType, "T4", previewParty("p-1")));
  EXPECT_EQ(bed.column.dialogs.opened.back().body, "Pos/order_column/OrderTypesView.qml");
  trail = lockedTrail(bed);
  ASSERT_EQ(trail.size(), 3u);
  EXPECT_EQ(trail[0], "GET /api/order/lock/order-602");
  EXPECT_NE(trail[1].find("order-type"), std::string::npos) << trail[1];
  EXPECT_EQ(trail[2], "GET /api/order/unlock");
  // The requests show that an unlock was sent; this checks that no lock remains afterwards.
  EXPECT_EQ(bed.lockedOrder(), "");
}

TEST(DineInActions, LoadOpensTheOrderUnlessPaid) {
  DineInBed bed;
  bed.preview(actionOrder("order-603", "open"));
  auto page = bed.page();
  // A queued member answers the rights question. It is queued again before the second load, which
  // asks anew.
  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleOrderPreviewResponse(A::load, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(bed.pushed[0].route, "/taking-order");
  const auto params = bed.pushed[0].argument.value<TakingOrderParams>();
  ASSERT_TRUE(params.order);
  EXPECT_EQ(params.order->id, "order-603");
  EXPECT_TRUE(bed.paths().empty());  // the order page locks it itself

  bed.preview(actionOrder("order-604", "paid"));
  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleOrderPreviewResponse(A::load, "T4", previewParty("p-1")));
  // The count is still the one from the open order: a paid order opens no page even when the right
  // is granted.
  EXPECT_EQ(bed.pushed.size(), 1u);
}

TEST(DineInActions, CheckPrintsWithoutAskingUntilPrintedOnce) {
  DineInBed bed;
  bed.preview(actionOrder("order-605", "open"));
  auto page = bed.page();
  // The print count is zero, so no right is asked, in contrast to the check and print cases of the
  // rights table.
  testing::runTask(page->handleOrderPreviewResponse(A::check, "T4", previewParty("p-1")));
  EXPECT_TRUE(bed.asked.empty());
  EXPECT_EQ(lockedTrail(bed), (std::vector<std::string>{"GET /api/order/lock/order-605", "POST /v2/party/check-requested",
                                                      "GET /api/order/unlock"}));

  // With a line unsent: the question, then the send before the check.
  bed.preview(actionOrder("order-606", "open", false));
  // Answers the question about unsent items with yes; only then are the lines sent ahead of the
  // check.
  bed.confirms.push_back(true);
  testing::runTask(page->handleOrderPreviewResponse(A::print, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.questions.size(), 1u);
  EXPECT_EQ(bed.questions[0], "alert|Not all items have been sent. Would you like to send items and print check?");
  // The trail holds the second order's requests alone, because preview starts with a clean record.
  // The lines go out through the "unsent" route here, not the "new" route used by send and pay.
  EXPECT_EQ(lockedTrail(bed), (std::vector<std::string>{"GET /api/order/lock/order-606", "POST /v2/details/send/unsent",
                                                      "POST /v2/party/check-requested", "GET /api/order/unlock"}));
}

TEST(DineInActions, SplitNeedsEveryLineSentAndKeepsTheOrderLocked) {
  DineInBed bed;
  // One unsent line is enough to stop the split, even though the right would be granted. The user
  // gets a toast, and no lock is taken.
  bed.preview(actionOrder("order-607", "open", false));
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleOrderPreviewResponse(A::split, "T4", previewParty("p-1")));
  ASSERT_FALSE(bed.column.alerts->calls.empty());
  EXPECT_EQ(bed.column.alerts->calls.back().kind, "toast");
  EXPECT_EQ(bed.column.alerts->calls.back().text, bed.context().translations()->tr("itemsNotSent"));
  EXPECT_EQ(bed.column.alerts->calls.back().position, ToastPosition::Center);
  EXPECT_TRUE(bed.pushed.empty());
  EXPECT_TRUE(bed.paths().empty());

  bed.preview(actionOrder("order-608", "open"));
  bed.members.push_back(bed.member("Mia", 7));
  // This is what the split page returns. With true the payment page follows, which is why two
  // pages are recorded.
  bed.routeResult = QVariant(true);
  testing::runTask(page->handleOrderPreviewResponse(A::split, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.pushed.size(), 2u);
  EXPECT_EQ(bed.pushed[0].how, "result");
  EXPECT_EQ(bed.pushed[0].route, "/split-check");
  EXPECT_EQ(bed.pushed[1].route, "/payment");
  // The lock outlives the action, because the payment page goes on working with the order.
  // Releasing it here would let others change the order during payment.
  EXPECT_EQ(bed.lockedOrder(), "order-608");
}

TEST(DineInActions, PaySendsNewLinesBeforeItAsksTheRight) {
  DineInBed bed;
  bed.preview(actionOrder("order-609", "open", false));
  auto page = bed.page();
  // No member is queued, so the right is refused, but by then the new lines are already sent. The
  // refusal therefore has to release the lock that was taken for the send.
  testing::runTask(page->handleOrderPreviewResponse(A::pay, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.asked.size(), 1u);
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/details/send/new").size(), 1u);
  EXPECT_TRUE(bed.pushed.empty());
  EXPECT_EQ(bed.lockedOrder(), "");

  bed.members.push_back(bed.member("Mia", 7));
  bed.http().server.clearRequests();
  testing::runTask(page->handleOrderPreviewResponse(A::pay, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(bed.pushed[0].route, "/payment");
  // Once the payment page is open the lock is kept, as after a split.
  EXPECT_EQ(bed.lockedOrder(), "order-609");
}

TEST(DineInActions, ShareTableWithAnEmptyEntrySeatsZeroGuests) {
  DineInBed bed;
  bed.preview(actionOrder("order-610", "open"));
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  // Zero is a real answer and not a cancelled dialog. It must go through to the order parameters
  // as 0 guests.
  bed.column.dialogs.answer(QVariant(qlonglong(0)));
  testing::runTask(page->handleOrderPreviewResponse(A::shareTable, "T4", previewParty("p-1")));
  ASSERT_EQ(bed.pushed.size(), 1u);
  // The order page replaces the current one instead of being put on top of it.
  EXPECT_EQ(bed.pushed[0].how, "replace");
  const auto p = bed.pushed[0].argument.value<TakingOrderParams>();
  EXPECT_EQ(p.orderType, "stay");
  EXPECT_EQ(p.tableName, "T4");
  EXPECT_EQ(p.guests, 0);
}

TEST(DineInActions, CombineAndChangeServerOpenTheirDialogUnderTheLock) {
  for (auto [action, body, width] : {std::tuple{A::combine, "Controls/tables/CombineOrderView.qml", 400},
                                     std::tuple{A::changeServer, "Controls/tables/AssignNewStaffView.qml", 360}}) {
    DineInBed bed;
    bed.preview(actionOrder("order-611", "open"));
    auto page = bed.page();
    bed.members.push_back(bed.member("Mia", 7));
    std::string lockedWhileOpen;
    // The lock can only be observed from inside the answer, since it is released again once the
    // dialog closes. The empty result stands for a dialog closed without a choice, and that too
    // has to end in an unlock.
    bed.column.dialogs.answers.push_back([&](const BodyDialog&) -> std::optional<QVariant> {
      lockedWhileOpen = bed.lockedOrder();
      return std::nullopt;
    });
    testing::runTask(page->handleOrderPreviewResponse(action, "T4", previewParty("p-1")));
    ASSERT_EQ(bed.column.dialogs.opened.size(), 1u);
    EXPECT_EQ(bed.column.dialogs.opened[0].body, body);
    EXPECT_EQ(bed.column.dialogs.opened[0].width, width);
    EXPECT_EQ(lockedWhileOpen, "order-611");
    EXPECT_EQ(bed.lockedOrder(), "");
  }
}

// The three tip routes: a paid order's cash tip, an open order's tip, a card's.
TEST(DineInActions, TipGoesByStatusAndReference) {
  // The reference is what the tip dialog returns: set when a card payment was picked, unset when
  // the tip belongs to no card.
  struct Case {
    const char* status;
    std::optional<std::string> reference;
    const char* title;
    const char* route;
  };
  // A reference sends the tip to the card route. Without one the status decides: a paid order goes
  // to the cash tips and an open order to the order's own tips.
  for (const Case& c : {Case{"paid", std::nullopt, "Update Tips", "/v2/payment/adjust/cash-tips"},
                        Case{"open", std::nullopt, "Add Tips", "/api/order/tips"},
                        Case{"paid", std::string("REF-9"), "Update Tips", "/api/creditcard/tip/adjust"}}) {
    DineInBed bed;
    Json o = actionOrder("order-612", c.status);
    o["subtotalAmount"] = 20.0;
    o["totalTaxAmount"] = 2.0;
    // The card payment and the transaction below carry the same reference, which links the two.
    // The cash payment has none.
    o["paymentList"] = Json::array({{{"paymentType", "credit"}, {"paidAmount", 22.0}, {"posReferenceNumber", "REF-9"}},
                                    {{"paymentType", "cash"}, {"paidAmount", 1.0}}});
    bed.preview(o);
    bed.store().table("ccTransactions") = Json::array({{{"POSReferenceNumber", "REF-9"}, {"orderID", "order-612"},
                                                        {"status", "Approved"}, {"totalAmount", 22.0}}});
    auto page = bed.page();
    bed.members.push_back(bed.member("Mia", 7));
    bed.tips.push_back(TipAdjustDialogResult{3.5, c.reference});
    testing::runTask(page->handleOrderPreviewResponse(A::tip, "T4", previewParty("p-1")));
    ASSERT_EQ(bed.tipRequests.size(), 1u) << c.route;
    EXPECT_EQ(bed.tipRequests[0].title, c.title);
    // The base is 22, which equals both the subtotal of 20 plus the tax of 2 and the card payment.
    // The 1.00 paid in cash is not added to it.
    EXPECT_DOUBLE_EQ(bed.tipRequests[0].baseAmount, 22.0);
    EXPECT_FALSE(bed.tipRequests[0].amountEntry);
    // The cash payment is left out of the cards offered for a tip.
    ASSERT_EQ(bed.tipRequests[0].cardPayments.size(), 1u);
    const auto trail = lockedTrail(bed);
    ASSERT_EQ(trail.size(), 3u) << c.route;
    EXPECT_EQ(trail[0], "GET /api/order/lock/order-612");
    EXPECT_EQ(trail[1], std::string("POST ") + c.route);
    EXPECT_EQ(trail[2], "GET /api/order/unlock");
  }
}

// The void's card transactions: one sale made on the terminal stand-in and
// recorded for the order as the local server keeps it.
struct DineInVoidBed : DineInBed {
  // Stores a terminal setting for this station and starts the transaction table as an empty array,
  // because cardSale appends to it.
  DineInVoidBed() {
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = "dejavoo";
    setting.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*http().storage).setPosTerminalSetting(setting);
    store().table("ccTransactions") = Json::array();
  }
  void cardSale(const char* type, const std::string& reference, const char* card, double amount, bool onTerminal = true) {
    if (onTerminal) {
      TerminalContext t = terminals->context();
      const PaymentResult paid = testing::runTask(PaymentTerminalApi(type, t).payCC(reference, false, amount, 0));
      EXPECT_TRUE(paid.success) << paid.message;
    }
    store().table("ccTransactions").push_back({{"POSReferenceNumber", reference}, {"orderID", "order-650"},
                                               {"cardNum", card}, {"creditTerminalType", type},
                                               {"terminalIP", "127.0.0.1"}, {"status", "Approved"},
                                               {"totalAmount", amount}, {"RefNum", "1"}});
  }
  // The payment list may stay empty: the card voids are driven by the transaction table, and the
  // payments matter for the house-account refunds.
  void openPaidOrder(Json payments = Json::array()) {
    Json o = actionOrder("order-650", "paid");
    o["paymentList"] = std::move(payments);
    preview(o);
  }
  // Reads the order in the local server's store, so it shows what was really recorded and not what
  // the page holds.
  std::string storedStatus() { return store().table("orders")["order-650"]["orderStatus"].get<std::string>(); }
  // A void asks twice, first for confirmation and then for a reason. Both answers have to be
  // queued before the action runs.
  void answerVoidDialogs() {
    confirms.push_back(true);
    column.dialogs.answer(QVariant(QString("Wrong order")));
  }
};

TEST(DineInVoid, AFirstDeclinedCardVoidStopsTheVoidAndLeavesTheOrderOpen) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  bed.cardSale("dejavoo", "DV-2", "************2222", 8);
  bed.openPaidOrder();
  // Set after the two sales, which have to be approved first.
  bed.dejavoo.setMode(standin::TerminalMode::Decline);
  // The sales also mention their references, so the search below must start after them or DV-2
  // would seem to have been tried.
  const std::size_t before = bed.dejavoo.requests().size();
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));

  const auto& tr = *bed.context().translations();
  EXPECT_EQ(bed.questions.at(0), tr.tr("notice") + "|" + tr.tr("voidOrder.content"));
  // The first card was tried, the second never.
  int first = 0, second = 0;
  for (std::size_t i = before; i < bed.dejavoo.requests().size(); ++i) {
    first += bed.dejavoo.requests()[i].find("DV-1") != std::string::npos;
    second += bed.dejavoo.requests()[i].find("DV-2") != std::string::npos;
  }
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, 0);
  const auto kinds = bed.column.alerts->kinds();
  // The loading alert is dismissed on the failure road too; otherwise its mask would stay over the
  // screen.
  EXPECT_EQ(kinds, (std::vector<std::string>{"loading", "failedAlert", "dismiss"}));
  EXPECT_EQ(bed.column.alerts->calls[0].text, tr.tr("voidOrder.voiding"));
  EXPECT_EQ(bed.column.alerts->calls[0].mask, MaskType::Black);
  EXPECT_EQ(bed.column.alerts->calls[1].text, tr.tr("voidOrder.fail", {{"cardNum", "************1111"}}));
  // One declined card ends the whole void: neither the order's void nor a card void is recorded,
  // and the order keeps its paid status.
  EXPECT_TRUE(bed.http().server.requestsTo("POST", "/api/order/void").empty());
  EXPECT_TRUE(bed.http().server.requestsTo("POST", "/v2/creditcard/void").empty());
  EXPECT_EQ(bed.storedStatus(), "paid");
  EXPECT_EQ(bed.lockedOrder(), "");
}

TEST(DineInVoid, ACardVoidMadeBeforeARefusalStaysMadeAndReported) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  // Recorded only, so the first card can be given back on one terminal while the other declines
  // the second.
  bed.cardSale("pax", "PX-2", "************2222", 8, false);
  bed.pax.setMode(standin::TerminalMode::Decline);
  bed.openPaidOrder();
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  const auto& tr = *bed.context().translations();
  // The success of the first card is reported before the second fails, so the user learns which
  // card already has its money back.
  EXPECT_EQ(bed.column.alerts->kinds(), (std::vector<std::string>{"loading", "successAlert", "failedAlert", "dismiss"}));
  EXPECT_EQ(bed.column.alerts->calls[1].text, tr.tr("voidOrder.success", {{"cardNum", "************1111"}}));
  EXPECT_EQ(bed.column.alerts->calls[2].text, tr.tr("voidOrder.fail", {{"cardNum", "************2222"}}));
  // The first void is not undone when the second card is refused, and exactly one card void is
  // recorded on the local server, while the order itself stays paid.
  EXPECT_TRUE(bed.dejavoo.transactions().front().voided);
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/creditcard/void").size(), 1u);
  EXPECT_EQ(bed.storedStatus(), "paid");
  EXPECT_EQ(bed.lockedOrder(), "");
}

// Authorised by another member, partly paid on a house account: the refund
// goes to the cloud before the order's void, which names both members.
TEST(DineInVoid, RefundsHouseAccountsThenVoidsNamingTheAuthoriser) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  // Three payments with different fates: the card is voided on its terminal, the house account
  // with a customer is credited, and the one without a customer has no account to credit.
  bed.openPaidOrder(Json::array({{{"paymentType", "credit"}, {"paidAmount", 12.0}},
                                 {{"paymentType", "house account"}, {"paidAmount", 5.5}, {"customerID", "cu-1"}},
                                 {{"paymentType", "house account"}, {"paidAmount", 1.0}}}));
  auto page = bed.page();
  // Ava grants the right while Mia is the signed-in member, so the order's void can show the two
  // in separate parameters.
  bed.members.push_back(bed.member("Ava", 11));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));

  std::vector<Json> refunds;
  for (const auto& r : bed.cloud.requests())
    if (r.path == "/api/v1/house-account/pos/transactions") refunds.push_back(Json::parse(r.body));
  ASSERT_EQ(refunds.size(), 1u);
  ASSERT_EQ(refunds[0].size(), 1u);  // the payment without a customer is not refunded
  EXPECT_EQ(refunds[0][0]["customerID"], "cu-1");
  EXPECT_EQ(refunds[0][0]["orderID"], "order-650");
  EXPECT_EQ(refunds[0][0]["activity"], 3);
  EXPECT_DOUBLE_EQ(refunds[0][0]["creditAdjustment"].get<double>(), 5.5);

  const auto voids = bed.http().server.requestsTo("POST", "/api/order/void");
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0].queryValue("void_by"), "Mia");
  EXPECT_EQ(voids[0].queryValue("authorized_by"), "Ava");
  EXPECT_EQ(voids[0].queryValue("void_reason"), "Wrong order");
  EXPECT_EQ(voids[0].queryValue("print"), "true");
  EXPECT_EQ(bed.storedStatus(), "void");
  EXPECT_EQ(bed.lockedOrder(), "");
  EXPECT_EQ(bed.column.alerts->kinds().back(), "dismiss");
}

// The account is credited only once the order is voided: a refused refund
// after that is said plainly and left for the reconciliation.
TEST(DineInVoid, ARefusedRefundAfterTheVoidIsSaidAndLogged) {
  DineInVoidBed bed;
  // No card is involved, so the refused refund is the only thing that goes wrong.
  bed.openPaidOrder(Json::array({{{"paymentType", "house account"}, {"paidAmount", 5.5}, {"customerID", "cu-1"}}}));
  bed.cloud.failWith(400, R"({"code":"1","message":"refused"})");
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  // The failed refund does not take the void back: it is sent once and the order ends as void,
  // unlike a declined card, which stops everything.
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/api/order/void").size(), 1u);
  EXPECT_EQ(bed.storedStatus(), "void");
  const auto& tr = *bed.context().translations();
  bool said = false;
  for (const auto& call : bed.column.alerts->calls) said = said || call.text == tr.tr("voidOrder.refundNotSent");
  EXPECT_TRUE(said);
  int logged = 0;
  // The log body is a single JSON string, hence the conversion before the search. Each match adds
  // one.
  for (const auto& r : bed.http().server.requestsTo("POST", "/api/log/error"))
    logged += r.json().get<std::string>().find("house-account refund not sent") != std::string::npos;
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(bed.lockedOrder(), "");
  EXPECT_EQ(bed.column.alerts->kinds().back(), "dismiss");
}

// A void refused by the local server after the cards went back: said
// plainly, nothing credited; the retry finds the cards done (the terminal
// would refuse them again), voids the order and credits the account once,
// under the split check's own number.
TEST(DineInVoid, ARetriedVoidVoidsEachCardOnceAndCreditsOnce) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  Json o = actionOrder("order-650", "paid");
  // The order is part of a split check: group parent "57" with sequence number 1. The refund's
  // invoice number is later expected as "57 - 1", made of these values.
  o["orderNumber"] = "57";
  o["orderGroupID"] = "g-57";
  o["orderGroupParent"] = "57";
  o["orderGroupSequenceNumber"] = 1;
  o["paymentList"] = Json::array({{{"paymentType", "credit"}, {"paidAmount", 12.0}},
                                  {{"paymentType", "house account"}, {"paidAmount", 5.5}, {"customerID", "cu-1"}}});
  bed.preview(o);
  bed.http().server.replyOnce("POST", "/api/order/void", standin::StandinReply::text("refused", 400));
  const auto& tr = *bed.context().translations();
  const auto cardVoids = [&] {
    int n = 0;
    // The sale request mentions DV-1 as well, so the transaction type has to match too for a
    // request to count as a void.
    for (const auto& xml : bed.dejavoo.requests())
      n += xml.find("<TransType>Void</TransType>") != std::string::npos && xml.find("DV-1") != std::string::npos;
    return n;
  };
  const auto refunds = [&] {
    std::vector<Json> out;
    for (const auto& r : bed.cloud.requests())
      if (r.path == "/api/v1/house-account/pos/transactions") out.push_back(Json::parse(r.body));
    return out;
  };
  {
    // The page lives only in this block, so the retry runs on a new one and cannot rely on
    // anything the first page remembered.
    auto page = bed.page();
    bed.members.push_back(bed.member("Ava", 11));
    bed.answerVoidDialogs();
    testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  }
  // The card has its money back, but the order's void was refused, so nothing may be credited yet
  // and the order stays paid.
  EXPECT_EQ(cardVoids(), 1);
  EXPECT_TRUE(refunds().empty());
  EXPECT_EQ(bed.storedStatus(), "paid");
  bool said = false;
  for (const auto& call : bed.column.alerts->calls) said = said || call.text == tr.tr("voidOrder.cardsBackOrderOpen");
  EXPECT_TRUE(said);
  const auto recorded = bed.http().server.requestsTo("POST", "/v2/creditcard/void");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].json()["staff"], "Ava");  // the authorising member, as on the order's void

  {
    auto page = bed.page();
    // Right, confirmation and reason are asked again on the retry and need fresh answers.
    bed.members.push_back(bed.member("Ava", 11));
    bed.answerVoidDialogs();
    testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  }
  // Counted over both attempts: a 1 here means the retry sent no second void to the terminal,
  // having found the card already voided.
  EXPECT_EQ(cardVoids(), 1);
  EXPECT_EQ(bed.storedStatus(), "void");
  const auto sent = refunds();
  // One request with one entry over both attempts, so the retry did not credit the account twice.
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 1u);
  EXPECT_EQ(sent[0][0]["invoiceNumber"], "57 - 1");
  EXPECT_EQ(bed.lockedOrder(), "");
}

// Only a standing sale is voided on its terminal: a refund record never.
TEST(DineInVoid, ARefundRecordIsNeverVoided) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  // Turns the record of the sale just made, the only one in the table, into a refund. The terminal
  // still knows the sale, so a void sent by mistake would show up.
  bed.store().table("ccTransactions")[0]["status"] = "Refund";
  bed.openPaidOrder();
  const std::size_t before = bed.dejavoo.requests().size();
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  // No request at all reached the terminal after the sale. A transaction that is skipped does not
  // keep the order from being voided.
  EXPECT_EQ(bed.dejavoo.requests().size(), before);
  EXPECT_TRUE(bed.http().server.requestsTo("POST", "/v2/creditcard/void").empty());
  EXPECT_EQ(bed.storedStatus(), "void");
}

// Money back on a card with no record of it: an alert with the last four
// digits and one remote log line without card data.
TEST(DineInVoid, AnUnrecordedTerminalVoidIsShownAndLogged) {
  DineInVoidBed bed;
  bed.cardSale("dejavoo", "DV-1", "************1111", 12);
  bed.openPaidOrder();
  // The local server refuses to record the void: its void answers nothing.
  bed.http().server.replyOnce("POST", "/v2/creditcard/void", standin::StandinReply::text("refused", 400));
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.answerVoidDialogs();
  testing::runTask(page->handleOrderPreviewResponse(A::void_order, "T4", previewParty("p-1")));
  const auto& tr = *bed.context().translations();
  EXPECT_EQ(bed.column.alerts->calls.at(1).kind, "failedAlert");
  // This text carries the last four digits alone, where the success and failure alerts show the
  // whole masked number.
  EXPECT_EQ(bed.column.alerts->calls.at(1).text, tr.tr("voidOrder.unrecorded", {{"cardNum", "1111"}}));
  std::vector<std::string> lines;
  for (const auto& r : bed.http().server.requestsTo("POST", "/api/log/error")) {
    const std::string text = r.json().get<std::string>();
    // Other errors may be logged as well, so only the lines about the missing record are counted.
    if (text.find("card void not recorded") != std::string::npos) lines.push_back(text);
  }
  ASSERT_EQ(lines.size(), 1u);
  const std::string line = lines[0];
  // The reference and the amount, with two decimals, are enough to find the transaction again. The
  // card's digits must not appear in the log.
  EXPECT_NE(line.find("DV-1"), std::string::npos);
  EXPECT_NE(line.find("12.00"), std::string::npos);
  EXPECT_EQ(line.find("1111"), std::string::npos);
  // The money is already back on the card, so the missing record does not stop the order's void.
  EXPECT_EQ(bed.storedStatus(), "void");
}

}  // namespace
}  // namespace kelth
