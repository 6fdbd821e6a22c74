// The payment page's action column against the stand-in local server, with a
// scripted rights gate and scripted dialog answers: the tiles, the order of
// right and test per tile, and what each road sends, prints and reloads.
// The payment state runs on the shell's virtual timers, so the invoices'
// one-second spacing is read on that clock.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "printing/print_service.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "services/order/order_option_services.h"
#include "services/store/store_data.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_rights_gate.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/pos/payment/actions/payment_action_panel.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using Button = PaymentActionPanelController::PaymentActionButton;
using testing::ScriptedBodyDialogs;
using testing::splitLine;
using testing::splitOrder;
using testing::splitSeat;

// A granted answer for the scripted gate. The name fills both name fields, and the undo-split test
// reads it back from the request as `authorizedBy`.
Authorisation panelGrant(const char* nickName = "Ava") {
  Staff s;
  s.nickName = nickName;
  s.firstName = nickName;
  return {true, s};
}

// Two lines, both sent.
Json sentOrder(const std::function<void(Json&)>& edit = {}) {
  return splitOrder(Json::array({splitSeat(0, Json::array({splitLine("l-a", 1003, 16.5), splitLine("l-c", 1005, 2.5)}))}),
                    edit);
}

// Starts a press that cannot finish until the test does something more, such as leaving the split
// page. The caller keeps the returned task and polls `done`, which turns true only once the press
// has run to its end; `done` must therefore outlive the task.
QCoro::Task<> pressAndMark(PaymentActionPanelController* panel, Button button, bool* done) {
  co_await panel->press(button);
  *done = true;
}

// A payment state and an action panel built from the window context's services, with the panel's
// gate, dialogs and alerts replaced by scripted ones. Tests queue answers first, then load an
// order, press a tile, and read what was asked, opened, sent and printed.
struct ActionPanelBed : testing::SplitBed {
  ActionPanelBed() {
    PaymentNotifierDeps n;
    n.env = context->httpEnvironment();
    n.currentOrder = context->currentOrder();
    n.orders = context->orderServiceProvider();
    n.splits = &context->splitOrderService();
    n.kitchen = context->kitchenServiceProvider();
    n.payments = context->paymentServiceProvider();
    n.surcharge = context->surchargeDiscountNotifierProvider();
    n.staff = context->staffServiceProvider();
    n.displayRelay = &context->displayRelay();
    // The service pointer is captured by value, so the callback does not depend on this
    // constructor's locals. The empty list means that no card transactions go with the check.
    n.printOrder = [print = context->printService()](std::shared_ptr<const Order> o, bool drawer) {
      return print->printOrder(std::move(o), drawer, std::vector<CcTransactionResponse>{});
    };
    n.timers = &timers;
    notifier = std::make_unique<PaymentNotifier>(std::move(n));
    notifier->setDiscountService(&context->orderOptionServices()->discounts);
    // Starts from the page's own wiring, so that whatever is not replaced below runs as it does in
    // the application. The notifier has to exist by now, because the panel is given a plain
    // pointer to it.
    PaymentActionDeps d = paymentPageDeps(*context).actions;
    d.notifier = notifier.get();
    d.gate = &gate;
    d.dialogs = &presenter;
    d.alerts = alerts;
    d.translator = context->translations();
    d.store = context->storeData();
    // The split page opens on the bed's navigator with the bed's flag, which is how tests can find
    // the page, pop it and check that the flag was cleared.
    d.openSplitCheck = [this] { return openSplitCheck(nav(), &flag()); };
    panel = std::make_unique<PaymentActionPanelController>(std::move(d));
  }
  // A destructor's body runs before its members are destroyed, so the gate, the notifier and the
  // panel still exist while the work left over from closing the shell settles.
  ~ActionPanelBed() {
    shell.reset();
    settle();
  }
  // `order` locked and loaded into the payment state.
  void load(Json order) {
    // The order is locked before the notifier loads it. The requests of both steps are then
    // cleared, so later counts hold only what a press caused.
    lock(std::move(order));
    ASSERT_TRUE(testing::waitFor(notifier->loadOrder()));
    bed.server.clearRequests();
  }
  // Runs the press to its end, so it suits roads that need nothing more from the test. A press
  // that waits on the split page goes through pressAndMark instead.
  void press(Button b) { testing::runTask(panel->press(b)); }
  std::size_t posts(const std::string& path) { return bed.server.requestsTo("POST", path).size(); }
  // A check may reach the print server by either of two paths, with or without the card part, so
  // both are added up.
  std::size_t prints() {
    return bed.printServer.requestsTo("POST", "/api/printv2/order").size() +
           bed.printServer.requestsTo("POST", "/api/printv2/order-cc").size();
  }
  std::string tr(const char* key) { return context->translations()->tr(key); }
  // The action names in the order the tiles are shown, so that comparing the result checks order
  // as well as presence.
  std::vector<std::string> tileKeys() {
    std::vector<std::string> out;
    for (const QVariant& t : panel->tiles()) out.push_back(t.toMap()["action"].toString().toStdString());
    return out;
  }

  // Answers are queued here and taken by the presses that ask a right; `permissionsAsked` keeps
  // the rights in the order they were asked, refused ones included.
  testing::ScriptedRightsGate gate;
  std::shared_ptr<testing::ScriptedDialogs> alerts = std::make_shared<testing::ScriptedDialogs>();
  // Points at the base class's scripted dialogs, which are built before this member.
  BodyPaymentActionDialogs presenter{&scripted};
  // Declared before the panel because the panel holds a plain pointer to it: members are destroyed
  // in reverse order, so the panel goes first.
  std::unique_ptr<PaymentNotifier> notifier;
  std::unique_ptr<PaymentActionPanelController> panel;
};

TEST(PaymentActionPanel, SevenTilesForOneCheckAndEightForAGroupWithTheirLabels) {
  ActionPanelBed t;
  t.load(sentOrder());
  EXPECT_EQ(t.tileKeys(), (std::vector<std::string>{"printCheck", "split", "discount", "surcharge", "addTip",
                                                     "taxExempt", "promoCode"}));
  EXPECT_EQ(t.panel->tiles()[0].toMap()["label"].toString().toStdString(), t.tr("printCheck"));
  // The split is made through the service, behind the panel's back. The notifier learns of the
  // second check only from the reload below, and that must both announce new tiles and put
  // undoSplit between split and discount.
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(2)));
  QSignalSpy redraws(t.panel.get(), &PaymentActionPanelController::tilesChanged);
  ASSERT_TRUE(testing::waitFor(t.notifier->reloadOrder()));
  EXPECT_GE(redraws.count(), 1);
  EXPECT_EQ(t.tileKeys(), (std::vector<std::string>{"printCheck", "split", "undoSplit", "discount", "surcharge",
                                                     "addTip", "taxExempt", "promoCode"}));
}

// While one action is waiting, further presses and taps are dropped and not queued. The second
// grant stays in the script until the split has ended.
TEST(PaymentActionPanel, OneActionRunsAtATime) {
  ActionPanelBed t;
  t.load(sentOrder());
  t.gate.answers.push_back(panelGrant());
  t.gate.answers.push_back(panelGrant());
  bool done = false;
  auto running = pressAndMark(t.panel.get(), Button::split, &done);
  ASSERT_NE(t.page(), nullptr);  // the split page is open: the action runs
  // A dropped press reports false, and an accepted one reports true, as the last press of this
  // test does.
  EXPECT_FALSE(testing::runTask(t.panel->press(Button::taxExempt)));
  t.panel->tap("promoCode");
  // Two checks for two dropped tiles: taxExempt would have shown up as a second right, while
  // promoCode asks no right and would have shown up as an opened dialog.
  EXPECT_EQ(t.gate.permissionsAsked, std::vector<StaffPermission>{StaffPermission::splitOrder});
  EXPECT_TRUE(t.scripted.opened.empty());
  // Leaving the page is what lets the waiting split finish; until then the panel stays busy.
  t.nav().pop();
  ASSERT_TRUE(t.settleUntil([&] { return done; }));
  EXPECT_TRUE(testing::runTask(t.panel->press(Button::taxExempt)));
  EXPECT_EQ(t.gate.permissionsAsked.size(), 2u);
}

// The right comes before the status check, so a paid or closed check still costs one question per
// tile. After the grant the road ends in silence: no dialog, no request and no alert.
TEST(PaymentActionPanel, ANonOpenCheckAsksTheRightThenDoesNothingAndThePromotionCodeAsksNone) {
  const struct {
    Button button;
    StaffPermission right;
  } cases[] = {{Button::discount, StaffPermission::discountAll},
               {Button::surcharge, StaffPermission::surcharge},
               {Button::addTip, StaffPermission::tipAdjust},
               {Button::taxExempt, StaffPermission::taxExempt}};
  for (const char* status : {"paid", "closed"}) {
    // A new bed for each status, so the count of four rights starts from zero both times.
    ActionPanelBed t;
    t.load(sentOrder([&](Json& o) {
      o["orderStatus"] = status;
      o["taxExemptID"] = "TX-1";  // not even the removal runs
    }));
    // A grant is queued for each press, so it is the status that stops the road and not a refusal.
    for (const auto& c : cases) {
      t.gate.answers.push_back(panelGrant());
      t.press(c.button);
      ASSERT_FALSE(t.gate.permissionsAsked.empty());
      EXPECT_EQ(t.gate.permissionsAsked.back(), c.right);
    }
    EXPECT_EQ(t.gate.permissionsAsked.size(), 4u);
    t.press(Button::promoCode);
    // Still four: promoCode added no question, and on this check it opens no dialog either.
    EXPECT_EQ(t.gate.permissionsAsked.size(), 4u) << status;
    t.settle();
    EXPECT_TRUE(t.scripted.opened.empty()) << status;
    EXPECT_TRUE(t.bed.server.drivenRequests().empty()) << status;
    EXPECT_TRUE(t.alerts->calls.empty()) << status;
  }
}

// Covers the six tiles that ask a right on a single check. undoSplit needs a group and promoCode
// asks none, so both are left out.
TEST(PaymentActionPanel, ARefusedRightChangesNothing) {
  ActionPanelBed t;
  // This order has unsent lines, so a granted split would raise the itemsNotSent alert. That the
  // alerts stay empty shows that the right is asked before the order is looked at.
  t.load(splitOrder(Json()));
  for (Button b : {Button::printCheck, Button::split, Button::discount, Button::surcharge, Button::addTip,
                   Button::taxExempt}) {
    t.press(b);  // the gate's script is empty: refused
  }
  // Printing the check asks the reprint right, and the list also proves that a refusal does not
  // block the presses after it.
  EXPECT_EQ(t.gate.permissionsAsked,
            (std::vector<StaffPermission>{StaffPermission::reprint, StaffPermission::splitOrder,
                                          StaffPermission::discountAll, StaffPermission::surcharge,
                                          StaffPermission::tipAdjust, StaffPermission::taxExempt}));
  t.settle();
  EXPECT_TRUE(t.scripted.opened.empty());
  EXPECT_TRUE(t.alerts->calls.empty());
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  EXPECT_EQ(t.prints(), 0u);
}

// The tile works as a switch: on an exempt check it removes the exemption at once, otherwise it
// asks for an id. The second half relies on the first having reloaded an order without an id.
TEST(PaymentActionPanel, TaxExemptionOnAnExemptCheckSendsTheEmptyIdWithoutADialog) {
  ActionPanelBed t;
  t.load(sentOrder([](Json& o) {
    o["taxExemptID"] = "TX-1";
    o["isTaxExempt"] = true;
  }));
  t.gate.answers.push_back(panelGrant());
  t.press(Button::taxExempt);
  EXPECT_TRUE(t.scripted.opened.empty());
  const auto sent = t.bed.server.requestsTo("POST", "/api/order/tax-exempt");
  ASSERT_EQ(sent.size(), 1u);
  // An empty value is not the same as a missing one: the parameter must be present, and queryValue
  // would give nullopt if it were left out.
  EXPECT_EQ(sent[0].queryValue("tax_id"), std::optional<std::string>(""));
  EXPECT_FALSE(t.notifier->value().order->taxExemptID.has_value());  // reloaded

  // Not exempt: the 350-wide dialog, which sends what was typed.
  t.gate.answers.push_back(panelGrant());
  // Plays the user: it fills in the dialog's own controller and confirms, and then closes the
  // dialog with true.
  t.scripted.driven.push_back([](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
    auto* view = ScriptedBodyDialogs::controllerOf<TaxExemptViewController>(d);
    view->setTaxId(" tx 9+&A ");
    view->confirm();
    co_return QVariant(true);
  });
  t.press(Button::taxExempt);
  ASSERT_EQ(t.scripted.opened.size(), 1u);
  EXPECT_EQ(t.scripted.opened[0].body, "Controls/payment/TaxExemptView.qml");
  EXPECT_EQ(t.scripted.opened[0].width, 350);
  // The dialog sends its request without the press waiting for it, so the test polls. The count is
  // two because the removal above was the first.
  ASSERT_TRUE(t.settleUntil([&] { return t.posts("/api/order/tax-exempt") == 2; }));
  // Spaces, plus and ampersand must arrive unchanged. Sent unescaped, the ampersand would end the
  // value early and the plus could be read as a space.
  EXPECT_EQ(t.bed.server.requestsTo("POST", "/api/order/tax-exempt")[1].queryValue("tax_id"),
            std::optional<std::string>(" tx 9+&A "));
}

TEST(PaymentActionPanel, PrintCheckPrintsAtOnceWhenAllIsSentElseAsksAndSendsFirst) {
  {
    ActionPanelBed t;
    t.load(sentOrder());
    t.gate.answers.push_back(panelGrant());
    t.press(Button::printCheck);
    ASSERT_TRUE(t.settleUntil([&] { return t.prints() == 1; }));
    EXPECT_TRUE(t.scripted.opened.empty());
    EXPECT_EQ(t.posts("/v2/details/send/unsent"), 0u);
  }
  // Unsent lines: "NO" and a tap beside send and print nothing; "Yes" sends,
  // prints the sent check and reloads.
  const struct {
    // false is the "NO" button, nullopt a tap beside the dialog and true the "Yes" button.
    std::optional<QVariant> answer;
    bool sends;
  } cases[] = {{QVariant(false), false}, {std::nullopt, false}, {QVariant(true), true}};
  for (const auto& c : cases) {
    ActionPanelBed t;
    t.load(splitOrder(Json()));
    t.gate.answers.push_back(panelGrant());
    QStringList shown;
    // The notice's texts are copied while its controller is at hand and compared after the press.
    // The captured locals are safe to use because the press ends before they go out of scope.
    t.scripted.driven.push_back([&](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
      auto* notice = ScriptedBodyDialogs::controllerOf<NoticeDialogController>(d);
      if (notice) shown << notice->message() << notice->firstText() << notice->secondText();
      co_return c.answer;
    });
    t.press(Button::printCheck);
    ASSERT_EQ(t.scripted.opened.size(), 1u);
    EXPECT_EQ(shown, (QStringList{QString::fromStdString(t.tr("promptCheckParty")), "NO", "Yes"}));
    EXPECT_TRUE(t.scripted.opened[0].barrierDismissible);
    // Gives a wrongly started send or print time to reach the servers before the zeros are
    // checked.
    t.settle(std::chrono::milliseconds(100));
    EXPECT_EQ(t.posts("/v2/details/send/unsent"), c.sends ? 1u : 0u);
    EXPECT_EQ(t.prints(), c.sends ? 1u : 0u);
    // The order is fetched once after a send and not at all otherwise, so declining leaves the
    // payment state alone.
    EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order").size(), c.sends ? 1u : 0u);
    if (c.sends) {
      // Reads the body from whichever of the two print paths was used.
      const Json printed = Json::parse(t.bed.printServer.requestsTo("POST", "/api/printv2/order").empty()
                                           ? t.bed.printServer.requestsTo("POST", "/api/printv2/order-cc")[0].body
                                           : t.bed.printServer.requestsTo("POST", "/api/printv2/order")[0].body);
      // Counted so that a body without seats or lines cannot pass: the loops would then check
      // nothing.
      std::size_t lines = 0;
      for (const Json& seat : printed.value("order", Json::object()).value("seatList", Json::array()))
        for (const Json& line : seat.value("detailsList", Json::array())) {
          ++lines;
          // The order was loaded with unsent lines, so "sent" here proves that the check was
          // printed from the order as it stood after the send.
          EXPECT_EQ(line.value("sendStatus", ""), "sent") << line.dump();
        }
      EXPECT_GT(lines, 0u) << printed.dump().substr(0, 300);
    }
  }
}

// The send, the print and the reload form a chain, and a failure in the first stops the rest. The
// user has answered "Yes", so only the server's 500 holds back the print.
TEST(PaymentActionPanel, AFailedSendPrintsNothingAndDoesNotReload) {
  ActionPanelBed t;
  t.load(splitOrder(Json()));
  t.bed.server.replyOnce("POST", "/v2/details/send/unsent", standin::StandinReply::text("Kitchen printer offline", 500));
  t.gate.answers.push_back(panelGrant());
  t.scripted.answer(QVariant(true));
  t.press(Button::printCheck);
  t.settle(std::chrono::milliseconds(100));
  EXPECT_EQ(t.posts("/v2/details/send/unsent"), 1u);
  EXPECT_EQ(t.prints(), 0u);
  EXPECT_TRUE(t.bed.server.requestsTo("GET", "/api/order").empty());
}

// The two refusals differ: unsent lines raise an alert that tells the user what to do, while a
// paid check ends without a word. In both cases the right has been granted and the split page
// stays closed.
TEST(PaymentActionPanel, SplitNeedsEverythingSentAndAnUnpaidCheck) {
  {
    ActionPanelBed t;
    t.load(splitOrder(Json()));
    t.gate.answers.push_back(panelGrant());
    t.press(Button::split);
    ASSERT_EQ(t.alerts->calls.size(), 1u);
    EXPECT_EQ(t.alerts->calls[0].kind, "failedAlert");
    EXPECT_EQ(t.alerts->calls[0].text, t.tr("itemsNotSent"));
    EXPECT_EQ(t.nav().top<SplitCheckPageController>(), nullptr);
  }
  ActionPanelBed t;
  // All lines are sent here, so the status alone stops the split.
  t.load(sentOrder([](Json& o) { o["orderStatus"] = "paid"; }));
  t.gate.answers.push_back(panelGrant());
  t.press(Button::split);
  EXPECT_EQ(t.gate.permissionsAsked, std::vector<StaffPermission>{StaffPermission::splitOrder});
  EXPECT_TRUE(t.alerts->calls.empty());
  EXPECT_EQ(t.nav().top<SplitCheckPageController>(), nullptr);
}

TEST(PaymentActionPanel, AConfirmedSplitPrintsEveryNewCheckOneSecondApartOnlyWhenAskedTo) {
  for (bool print : {true, false}) {
    ActionPanelBed t;
    t.load(sentOrder());
    t.gate.answers.push_back(panelGrant());
    // The number of timers waiting before the split. Anything above it later means that the pause
    // before a print has begun.
    const std::size_t idle = t.timers.pending();
    bool done = false;
    // The press returns here while the split page is open, so that the test can work the page's
    // buttons.
    auto running = pressAndMark(t.panel.get(), Button::split, &done);
    SplitCheckPageController* page = t.page();
    ASSERT_NE(page, nullptr);
    if (print) page->confirmSplitAndPrintOnClicked();
    else page->confirmSplitOnClicked();
    // Both conditions are needed: the page has closed, and the notifier has loaded the two checks
    // that the split made.
    ASSERT_TRUE(t.settleUntil([&] { return t.page() == nullptr && t.notifier->value().orders->size() == 2; }));
    EXPECT_FALSE(t.flag().value());
    if (!print) {
      // Longer than the two one-second pauses that printing both checks would take, so a print
      // started by mistake would be seen.
      t.settle(std::chrono::milliseconds(3000));
      EXPECT_TRUE(done);
      EXPECT_EQ(t.prints(), 0u);
      continue;
    }
    // Each check is fetched and printed one second after the last print ended.
    for (std::size_t k = 1; k <= 2; ++k) {
      // The clock may be moved only once the pause has started; time advanced before that would
      // not count towards it.
      ASSERT_TRUE(t.settleUntil([&] { return t.timers.pending() > idle; })) << k;
      EXPECT_EQ(t.prints(), k - 1);
      // Pins the pause to exactly one second. For k = 2 one print is already out: at 999 ms the
      // count is still 1, and the last millisecond makes it 2.
      t.settle(std::chrono::milliseconds(999));
      EXPECT_EQ(t.prints(), k - 1);
      t.settle(std::chrono::milliseconds(1));
      ASSERT_TRUE(t.settleUntil([&] { return t.prints() == k; })) << k;
    }
    // The action ends only after the last print, so the panel stays busy while the checks come
    // out.
    ASSERT_TRUE(t.settleUntil([&] { return done; }));
    EXPECT_EQ(t.prints(), 2u);
    EXPECT_FALSE(t.flag().value());
  }
}

// Asking to print is not enough: the split must also have gone through. Here the server refuses
// it, so the wish to print must not survive the user's leaving the page.
TEST(PaymentActionPanel, ASplitPageLeftByBackAfterAFailedConfirmAndPrintPrintsNothing) {
  ActionPanelBed t;
  t.load(sentOrder());
  t.bed.server.replyOnce("POST", "/v2/order/split/evenly", standin::StandinReply::text("Split refused", 400));
  t.gate.answers.push_back(panelGrant());
  bool done = false;
  auto running = pressAndMark(t.panel.get(), Button::split, &done);
  SplitCheckPageController* page = t.page();
  ASSERT_NE(page, nullptr);
  page->confirmSplitAndPrintOnClicked();
  // Waits until the refused request has really reached the server; popping the page earlier would
  // test a different road.
  ASSERT_TRUE(t.settleUntil([&] { return t.splitRequests("evenly") == 1; }));
  t.settle(std::chrono::milliseconds(100));
  ASSERT_NE(t.page(), nullptr);  // the refusal keeps the page
  t.nav().pop();
  ASSERT_TRUE(t.settleUntil([&] { return done; }));
  // Time enough for delayed prints to show themselves before the zero is checked.
  t.settle(std::chrono::milliseconds(3000));
  EXPECT_EQ(t.prints(), 0u);
  EXPECT_FALSE(t.flag().value());
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order").size(), 1u);  // the reload still runs
}

// The group's state is checked before the right, the reverse of the other tiles: with a paid check
// in the group the user is told to reopen it and the gate is never asked.
TEST(PaymentActionPanel, UndoSplitRefusesAGroupWithAPaidCheckBeforeAnyRightElseCombinesAll) {
  ActionPanelBed t;
  t.load(sentOrder());
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(3)));
  ASSERT_TRUE(testing::waitFor(t.notifier->loadOrder()));
  const std::vector<SimpleOrder> group = *t.notifier->value().orders;
  ASSERT_EQ(group.size(), 3u);
  // Edits the server's own copy, so the notifier sees the paid check only after a reload.
  Json& second = t.bed.server.store().table("orders")[group[1].id];
  second["orderStatus"] = "paid";
  ASSERT_TRUE(testing::waitFor(t.notifier->reloadOrder()));
  t.bed.server.clearRequests();
  // The refused press leaves this grant in the script, and the second press uses it. That is why
  // none is queued before it.
  t.gate.answers.push_back(panelGrant());
  t.press(Button::undoSplit);
  EXPECT_TRUE(t.gate.permissionsAsked.empty());
  ASSERT_EQ(t.alerts->calls.size(), 1u);
  EXPECT_EQ(t.alerts->calls[0].kind, "infoAlert");
  EXPECT_EQ(t.alerts->calls[0].text, t.tr("reopenOrderToContinue"));
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());

  second["orderStatus"] = "open";
  ASSERT_TRUE(testing::waitFor(t.notifier->reloadOrder()));
  t.bed.server.clearRequests();
  t.press(Button::undoSplit);
  EXPECT_EQ(t.gate.permissionsAsked, std::vector<StaffPermission>{StaffPermission::combineOrder});
  const auto combined = t.bed.server.requestsTo("POST", "/v2/order/combine");
  ASSERT_EQ(combined.size(), 1u);
  const Json body = combined[0].json();
  // Every check of the group is named, in the group's own order.
  EXPECT_EQ(body["orderIds"], Json::array({group[0].id, group[1].id, group[2].id}));
  EXPECT_EQ(body["authorizedBy"], "Ava");
  EXPECT_FALSE(t.bed.server.requestsTo("GET", "/api/order").empty());  // the state afresh
}

// The suggested tip is a percentage of the total with or without tax, depending on the store's
// setting. The amount shown must be the amount sent.
TEST(PaymentActionPanel, TheTipDialogTakesItsBaseAndItsTipGoesToTheOrderAndTheReload) {
  for (bool beforeTax : {false, true}) {
    ActionPanelBed t;
    Json& data = t.bed.server.store().table("data");
    data["tipsSetting"]["isTipBeforeTax"] = beforeTax;
    data["tipsSetting"]["tipsThreshold"] = 0;
    data["tipsSetting"]["tip1Perc"] = 10;
    // The settings were changed in the server's table, so the store data is read again before the
    // order is loaded and the dialog worked out.
    t.loadStore();
    t.load(sentOrder());
    t.gate.answers.push_back(panelGrant());
    std::optional<double> shownValue;
    t.scripted.driven.push_back([&](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
      // Checks inside these scripted dialogs use EXPECT, since the ASSERT macros contain a plain
      // `return`, which a coroutine does not allow.
      auto* dialog = ScriptedBodyDialogs::controllerOf<TipAdjustDialogController>(d);
      EXPECT_EQ(dialog->title().toStdString(), t.tr("updateTips"));
      EXPECT_FALSE(dialog->hasTabs());
      shownValue = dialog->suggestionValues().at(0);
      dialog->pickSuggestion(0);
      co_return QVariant(true);
    });
    t.press(Button::addTip);
    ASSERT_EQ(t.scripted.opened.size(), 1u);
    EXPECT_EQ(t.scripted.opened[0].body, "Pos/payment/TipAdjustDialog.qml");
    // With 10 percent, a base of 49.00 gives round(490) / 100 = 4.90, and a base of 53.41 gives
    // round(534.1) / 100 = 5.34.
    const double base = beforeTax ? 49.0 : 49.0 + 4.41;
    // If the dialog was never driven, the -1 makes the comparison fail.
    EXPECT_DOUBLE_EQ(shownValue.value_or(-1), std::round(base * 10) / 100) << beforeTax;
    const auto tips = t.bed.server.requestsTo("POST", "/api/order/tips");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(std::stod(tips[0].queryValue("tips").value_or("0")), *shownValue);
    EXPECT_FALSE(t.bed.server.requestsTo("GET", "/api/order").empty());
  }
  // Closed without a tip: nothing is sent.
  ActionPanelBed t;
  t.load(sentOrder());
  t.gate.answers.push_back(panelGrant());
  // No answer is scripted, so the dialog opens and ends without a tip.
  t.press(Button::addTip);
  EXPECT_EQ(t.scripted.opened.size(), 1u);
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
}

// Both tiles share one dialog body, so the controller's kind is what tells them apart, and it also
// decides which address the confirmed value goes to.
TEST(PaymentActionPanel, DiscountAndSurchargeOpenTheEditorOfTheirKindAndApplyWhatIsChosen) {
  const struct {
    Button button;
    const char* kind;
  } cases[] = {{Button::discount, "orderDiscount"}, {Button::surcharge, "surcharge"}};
  for (const auto& c : cases) {
    ActionPanelBed t;
    t.load(sentOrder());
    t.gate.answers.push_back(panelGrant());
    t.scripted.driven.push_back([&](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
      auto* editor = ScriptedBodyDialogs::controllerOf<DiscountSurchargeController>(d);
      EXPECT_EQ(editor->kind(), c.kind);
      // Keys go in one at a time, as the on-screen pad would send them, and the editor is
      // confirmed as a user would do it.
      for (const char* k : {"5", "0", "0"}) editor->press({{"keyType", "string"}, {"text", k}});
      editor->confirm();
      co_return QVariant(true);
    });
    t.press(c.button);
    ASSERT_EQ(t.scripted.opened.size(), 1u);
    EXPECT_EQ(t.scripted.opened[0].body, "Pos/order_column/DiscountDialog.qml");
    EXPECT_EQ(t.posts(c.button == Button::discount ? "/api/order/discount" : "/v2/order/surcharge"), 1u) << c.kind;
    EXPECT_FALSE(t.bed.server.requestsTo("GET", "/api/order").empty()) << c.kind;
  }
}

// The check is open, so unlike on a paid or closed one the dialog does appear, and still without a
// right. Dismissing it sends nothing, although the check already has a code.
TEST(PaymentActionPanel, APromotionCodeOnAnOpenCheckOpensTheWideDialogWithoutARight) {
  ActionPanelBed t;
  t.load(sentOrder([](Json& o) { o["promotionCode"] = "SAVE5"; }));
  t.scripted.answer(std::nullopt);
  t.press(Button::promoCode);
  EXPECT_TRUE(t.gate.permissionsAsked.empty());
  ASSERT_EQ(t.scripted.opened.size(), 1u);
  EXPECT_EQ(t.scripted.opened[0].body, "Controls/payment/PromoCodeView.qml");
  EXPECT_EQ(t.scripted.opened[0].width, 500);
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
}

// ---- the two views

TEST(PromoCodeView, StartsFromTheChecksCodeAndSendsTheTextAsItStandsClosingAtOnce) {
  ActionPanelBed t;
  t.load(sentOrder([](Json& o) { o["promotionCode"] = "SAVE5"; }));
  PromotionService* promotions = &t.context->orderOptionServices()->promotions;
  {
    // Without a payment state there is no check to read, and the view starts empty.
    PromoCodeViewController empty(nullptr, promotions);
    EXPECT_EQ(empty.code(), "");
  }
  const struct {
    bool remove;
    QString typed;
    std::string sent;
  } cases[] = {{false, QString(), "SAVE5"}, {false, " save 5+&x ", " save 5+&x "}, {false, "", ""}, {true, "SAVE5", ""}};
  // A null `typed` leaves the field as it was filled from the check, whereas "" is typed text that
  // clears it. So the first case sends SAVE5 and the third sends an empty code.
  for (const auto& c : cases) {
    t.bed.server.clearRequests();
    auto view = std::make_unique<PromoCodeViewController>(t.notifier.get(), promotions);
    // Holds in every round, although earlier rounds sent other codes: the starting text comes from
    // the notifier's order, which must still carry SAVE5.
    EXPECT_EQ(view->code(), "SAVE5");
    if (!c.typed.isNull()) view->setCode(c.typed);
    QSignalSpy closed(view.get(), &PromoCodeViewController::closed);
    if (c.remove) view->remove();
    else view->confirm();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(t.bed.server.drivenRequests().empty());  // closed before any answer
    view->confirm();  // a second tap starts nothing
    view.reset();     // the request outlives the dialog
    ASSERT_TRUE(t.settleUntil([&] { return t.posts("/v2/promotion") == 1; }));
    EXPECT_EQ(t.bed.server.requestsTo("POST", "/v2/promotion")[0].queryValue("code"), std::optional<std::string>(c.sent));
    // Removing a code is a POST with an empty code, the same request as confirming a cleared
    // field.
    EXPECT_TRUE(t.bed.server.requestsTo("DELETE", "/v2/promotion").empty());
    // Leaves time for a second request to arrive, so that the count below also covers the repeated
    // confirm.
    t.settle(std::chrono::milliseconds(50));
    EXPECT_EQ(t.posts("/v2/promotion"), 1u);
  }
}

// The view itself does not refuse an empty id: it is sent like any other. The dialog closes first,
// and the request and the reload carry on after the view is gone.
TEST(TaxExemptView, SendsTheIdAsTypedEvenEmptyAndClosesBeforeTheAnswer) {
  for (const QString& typed : {QString(" Ab 12+&c "), QString()}) {
    ActionPanelBed t;
    t.load(sentOrder());
    auto view = std::make_unique<TaxExemptViewController>(t.notifier.get());
    EXPECT_EQ(view->taxId(), "");
    view->setTaxId(typed);
    QSignalSpy closed(view.get(), &TaxExemptViewController::closed);
    view->confirm();
    EXPECT_EQ(closed.count(), 1);
    // Checked straight after confirm, before any waiting, which shows that closing does not depend
    // on the server.
    EXPECT_TRUE(t.bed.server.drivenRequests().empty());
    view.reset();
    ASSERT_TRUE(t.settleUntil([&] { return t.posts("/api/order/tax-exempt") == 1; }));
    EXPECT_EQ(t.bed.server.requestsTo("POST", "/api/order/tax-exempt")[0].queryValue("tax_id"),
              std::optional<std::string>(typed.toStdString()));
    // The exempt order, then the reload of the state.
    ASSERT_TRUE(t.settleUntil([&] { return !t.bed.server.requestsTo("GET", "/api/order").empty(); }));
    // The reload is seen to start above and to land here. An order without an id counts as "", so
    // the same comparison serves the empty case.
    ASSERT_TRUE(t.settleUntil([&] {
      return t.notifier->value().order->taxExemptID.value_or("") == typed.toStdString();
    }));
  }
}

}  // namespace
}  // namespace kelth
