// The handheld's order preview and tip view: the button sets and what each
// button asks first, the presets and the entry of the tip view, and the
// preview against the stand-in: its load and locks, where its back road
// leads, the veil and the take-over, print and reprint, edit by its own
// server, send with its notice, the new party, clear table, the table
// dialogs, and tip and discount refreshing the amounts in place.

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/tables/table_services.h"
#include "standin/sample_order_lists.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/money_text.h"
#include "ui/controls/number_input_controller.h"
#include "ui/controls/number_keys.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/order_preview_controller.h"
#include "ui/handheld/taking_order_page.h"
#include "ui/handheld/tip_adjust_view.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_order_preview_tests {
namespace {

using testing::HandheldBed;
using namespace kelth::handheld;
using B = PreviewButton;

// Turns the buttons into their names, so that a failed comparison prints readable words. The order
// is kept, so the tests also fix the order of the buttons.
std::vector<std::string> names(const std::vector<PreviewButton>& buttons) {
  std::vector<std::string> out;
  for (const PreviewButton b : buttons) out.push_back(previewButtonName(b));
  return out;
}

// The lock is looked at before the status, and the status before the party. An unlocked order
// gives the same three buttons whether it is open or paid, and a paid, void or combined one gives
// two with or without a party. Only a locked open order lets the party decide.
TEST(HandheldPreviewButtons, EachSetByLockStatusAndParty) {
  using V = std::vector<std::string>;
  const V unlocked{"check", "shareTable", "unlock"};
  const V closed{"check", "clearTable"};
  const V noParty{"load", "send", "discount", "split", "check", "pay", "shareTable", "tip", "changeServer"};
  // The nine buttons without a party plus clearTable, combine and switchTable. Later tests check
  // only the sizes, 9 and 12, and rely on these two lists for what they hold.
  const V party{"load",       "send", "discount", "split",       "check",       "pay",
                "shareTable", "clearTable", "tip", "combine", "switchTable", "changeServer"};
  struct Case {
    bool locked;
    const char* status;
    bool withParty;
    V buttons;
  };
  const Case cases[] = {
      {false, "open", true, unlocked},   {false, "paid", false, unlocked},  {true, "paid", true, closed},
      {true, "void", false, closed},     {true, "combined", true, closed},  {true, "open", false, noParty},
      {true, "open", true, party},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.locked ? " locked" : "") + (c.withParty ? " party" : ""));
    // The names are compared as a whole list, so a missing, extra or moved button fails the case.
    EXPECT_EQ(names(previewButtons(c.locked, c.status, c.withParty)), c.buttons);
  }
}

// A rule has two parts: the right to ask for, empty when none is needed, and whether the action is
// refused on a paid order. The last argument is the name of the signed-in member, compared here
// with the order's server.
TEST(HandheldPreviewButtons, WhatEachAsksFirst) {
  Order order;
  order.serverName = "Mia";
  // Editing asks for full access only on another server's order.
  EXPECT_FALSE(previewRule(B::load, order, "Mia").permission);
  EXPECT_EQ(previewRule(B::load, order, "Leo").permission, StaffPermission::fullAccessOrder);
  // A first print asks nothing; a reprint asks its right.
  EXPECT_FALSE(previewRule(B::check, order, "Mia").permission);
  // The count stays at 1 for the table below, which is why its check row expects the reprint
  // right.
  order.printCount = 1;
  EXPECT_EQ(previewRule(B::check, order, "Mia").permission, StaffPermission::reprint);
  struct Case {
    B button;
    std::optional<StaffPermission> permission;
    // True for actions that change the order or its money. Print, share table, clear table and
    // unlock stay possible after payment.
    bool notPaid;
  };
  const Case cases[] = {
      {B::send, std::nullopt, true},
      {B::discount, StaffPermission::discountAll, true},
      {B::split, StaffPermission::splitOrder, true},
      {B::check, StaffPermission::reprint, false},
      {B::pay, StaffPermission::accessPaymentPage, true},
      {B::shareTable, StaffPermission::shareTable, false},
      {B::clearTable, std::nullopt, false},
      {B::tip, StaffPermission::tipAdjust, true},
      {B::combine, StaffPermission::combineOrder, true},
      {B::switchTable, StaffPermission::switchTable, true},
      {B::changeServer, StaffPermission::changeServer, true},
      {B::unlock, StaffPermission::removeLocks, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(previewButtonName(c.button));
    const PreviewRule rule = previewRule(c.button, order, "Mia");
    EXPECT_EQ(rule.permission, c.permission);
    EXPECT_EQ(rule.notPaid, c.notPaid);
  }
}

// Carries just the three amounts the tip base is made of: subtotal less discount, plus the tax
// unless the tip is taken before it.
std::shared_ptr<Order> tipOrder(double subtotal, double discount, double tax) {
  auto o = std::make_shared<Order>();
  o->subtotalAmount = subtotal;
  o->orderDiscountAmount = discount;
  o->totalTaxAmount = tax;
  return o;
}

// Presses one key for each character, in order, so "15" gives the entry two separate presses. Only
// digits belong in the text, as each is looked up as a digit key.
void type(TipAdjustController& view, const char* digits) {
  for (const char* c = digits; *c; ++c) view.press(KeyPads::digitKey(QString(QChar(*c))));
}

// The base is compared with the threshold: 40 against 40 or 60 gives the fixed amounts, 40 against
// 39.99 the percentages. A preset whose value is 0 is left out, so three percentages and two
// amounts remain of four each.
TEST(HandheldTipAdjust, FixedAmountsAtOrBelowTheThresholdPercentagesAbove) {
  TipsSetting tips;
  tips.tip1Perc = 15;
  tips.tip2Perc = 0;
  tips.tip3Perc = 20;
  tips.tip4Perc = 12.5;
  tips.tip1Amt = 2;
  tips.tip2Amt = 0;
  tips.tip3Amt = 0;
  // Has three decimals on purpose: its button must show the rounded $3.56.
  tips.tip4Amt = 3.555;
  // Keeps the tax of 3 out of the base. With it the base would be 43, above the threshold of 40,
  // and the first case would show percentages.
  tips.isTipBeforeTax = true;
  struct Case {
    double threshold;
    QStringList percents;
    QStringList amounts;
  };
  // A base of 40.00.
  const Case cases[] = {
      {40, {"", ""}, {"$2.00", "$3.56"}},
      {60, {"", ""}, {"$2.00", "$3.56"}},
      {39.99, {"15.0 %", "20.0 %", "12.5 %"}, {"$6.00", "$8.00", "$5.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    tips.tipsThreshold = c.threshold;
    TipAdjustController view(tipOrder(40, 0, 3), tips);
    // Fills the presets from the order and the setting, so it has to run before they are read.
    view.populateTips();
    QStringList percents, amounts;
    for (const QVariant& b : view.presetButtons()) {
      percents << b.toMap()["percent"].toString();
      amounts << b.toMap()["amount"].toString();
    }
    // A fixed amount leaves its percentage text empty, so this list also tells which of the two
    // kinds was chosen.
    EXPECT_EQ(percents, c.percents);
    EXPECT_EQ(amounts, c.amounts);
  }
  // Every value 0: no preset at all.
  TipsSetting none;
  TipAdjustController empty(tipOrder(40, 0, 3), none);
  empty.populateTips();
  EXPECT_TRUE(empty.presets().empty());
  // Without a tips setting the entry stands alone.
  TipAdjustController noSetting(tipOrder(40, 0, 3), std::nullopt);
  noSetting.populateTips();
  EXPECT_TRUE(noSetting.presets().empty());
}

// The base is 100 - 10 = 90 when the tip comes before the tax, and 90 + 8 = 98 otherwise. At 15 %
// the one preset is 13.50 or 14.70.
TEST(HandheldTipAdjust, TheTaxEntersTheBaseUnlessTheTipIsBeforeIt) {
  TipsSetting tips;
  tips.tip1Perc = 15;
  for (const bool before : {true, false}) {
    tips.isTipBeforeTax = before;
    TipAdjustController view(tipOrder(100, 10, 8), tips);
    view.populateTips();
    // The size must hold before the first preset is read below; the three percentages left at 0
    // give no button.
    ASSERT_EQ(view.presets().size(), 1u);
    EXPECT_DOUBLE_EQ(view.presets()[0].amount, before ? 13.50 : 14.70);
    EXPECT_DOUBLE_EQ(view.base(), before ? 90 : 98);
    std::optional<double> closed;
    // Catches the amount the view sends out when it closes, to set it against the preset that was
    // tapped.
    QObject::connect(&view, &TipAdjustController::closed, [&](double a) { closed = a; });
    view.tipButtonOnClicked(0);
    EXPECT_EQ(closed, view.presets()[0].amount);
    // One answer only.
    view.tipButtonOnClicked(0);
    // Done on an untouched entry would answer 0, so a second answer taken here would show in the
    // result.
    view.doneOnClicked();
    EXPECT_EQ(view.result(), view.presets()[0].amount);
  }
  // One decimal is shown even for a whole percentage.
  EXPECT_EQ(tipPercentText(15), "15.0 %");
  EXPECT_EQ(tipPercentText(12.5), "12.5 %");
}

// Each block makes its own view, because a view gives one answer and then is finished. The orders
// have neither discount nor tax, so the subtotal is the base.
TEST(HandheldTipAdjust, EntryByPercentageAndByAmount) {
  TipsSetting tips;
  tips.isTipBeforeTax = true;
  {
    // 1, 5, 0 in percentage mode: 150 is held at 100, which is the whole base.
    TipAdjustController view(tipOrder(90.33, 0, 0), tips);
    view.populateTips();
    EXPECT_EQ(view.entryText(), "0 %");
    type(view, "15");
    EXPECT_EQ(view.entryText(), "15 %");
    type(view, "0");
    EXPECT_EQ(view.entryText(), "100 %");
    // Backspace works on the held 100, not on the 150 that was typed: dropping the last digit
    // gives 10, where 150 would have given 15.
    view.press(KeyPads::backspaceKey());
    EXPECT_EQ(view.entryText(), "10 %");
    type(view, "0");
    // Enter neither changes the entry nor closes the view here; the answer comes from Done below.
    view.press(KeyPads::enterKey());
    EXPECT_EQ(view.entryText(), "100 %");
    view.doneOnClicked();
    EXPECT_EQ(view.result(), 90.33);
  }
  {
    // Done without typing: 0.
    TipAdjustController view(tipOrder(50, 0, 0), tips);
    view.populateTips();
    view.doneOnClicked();
    EXPECT_EQ(view.result(), 0.0);
  }
  {
    // The percentage result is brought to 2 decimals: 15 % of 33.33 is 4.9995.
    TipAdjustController view(tipOrder(33.33, 0, 0), tips);
    view.populateTips();
    type(view, "15");
    view.doneOnClicked();
    // 4.9995 goes up to 5.00, so the amount sent is one that can be paid in cents.
    EXPECT_DOUBLE_EQ(*view.result(), 5.00);
  }
  {
    // A mode switch starts afresh; the amount enters from the right.
    TipAdjustController view(tipOrder(50, 0, 0), tips);
    view.populateTips();
    type(view, "20");
    // The 20 typed as a percentage is dropped, not carried over as an amount.
    view.switchMode();
    EXPECT_TRUE(view.amountMode());
    EXPECT_EQ(view.modeKey(), "amount");
    EXPECT_EQ(view.entryText(), "$ 0.00");
    // Each digit pushes the others one place to the left, with the last two as cents: 123456 reads
    // 1,234.56, and taking away the 6 leaves 123.45.
    type(view, "123456");
    EXPECT_EQ(view.entryText(), "$ 1,234.56");
    view.press(KeyPads::backspaceKey());
    EXPECT_EQ(view.entryText(), "$ 123.45");
    // Going to percentages and back clears the entry both times, so 123.45 does not return.
    view.switchMode();
    EXPECT_EQ(view.entryText(), "0 %");
    view.switchMode();
    EXPECT_EQ(view.entryText(), "$ 0.00");
    type(view, "1250");
    view.doneOnClicked();
    EXPECT_EQ(view.result(), 12.50);
  }
}

// A bed with the sample store loaded, the day's sample orders, a member
// signed in and the shell made; the preview is opened by its route.
struct Preview : ::testing::Test {
  // The orders go into the server's store before anything can ask for them. The shell is made
  // last, and the opening helpers below need it, as they build their page from it.
  void SetUp() override {
    standin::seedOrderLists(bed.bed.server.store(), DateTime::nowLocal());
    bed.loadStore();
    bed.signIn("1111");
    bed.make();
  }
  Navigator& nav() { return bed.nav(); }
  auto& server() { return bed.bed.server; }
  // Counts the requests the server has had so far. Where a test has sent the same request before,
  // it takes the count first and compares with that.
  std::size_t asks(const char* method, const std::string& path) { return server().requestsTo(method, path).size(); }

  // A new table order at `table`, with the party it seated.
  std::pair<std::string, Party> tableOrder(const char* table) {
    CreateOrderRequest r;
    r.orderType = "stay";
    r.tableName = table;
    r.guests = "2";
    // The created order does not bring its party along, so the party is asked for by the order's
    // id in a second request.
    const auto order = testing::runTask(bed.context->orderServiceProvider()->createOrder(r));
    EXPECT_TRUE(order);
    const Party party = testing::runTask(bed.context->partyServiceProvider().getPartyByOrderId(order->id));
    return {order->id, party};
  }
  // The preview over the order list.
  OrderPreviewController* fromList(const std::string& orderId) {
    // Starts again from the main page, so a test may open several previews in turn without the
    // pages of the last one lying underneath.
    EXPECT_TRUE(nav().replaceAll("/main"));
    EXPECT_TRUE(nav().push("/orders"));
    OrderPreview p;
    p.orderId = orderId;
    // Pushed, so the list stays below the preview and the back road can return to it.
    return open(nav().push("/order-preview", QVariant::fromValue(orderPreviewPage(*bed.shell, p))));
  }
  // The preview in place of the table map.
  OrderPreviewController* fromMap(const std::string& orderId, const char* table, std::optional<Party> party) {
    EXPECT_TRUE(nav().replaceAll("/main"));
    EXPECT_TRUE(nav().push("/dine-in"));
    OrderPreview p;
    p.orderId = orderId;
    p.name = table;
    p.party = std::move(party);
    // Replaces the map, so nothing but the main page lies below and the back road has to open a
    // new map.
    return open(nav().replaceTop("/order-preview", QVariant::fromValue(orderPreviewPage(*bed.shell, p))));
  }
  // Waits for the load to end and gives the controller, or null when the top page is no handheld
  // page or the preview closed itself during the load. Callers that need the page must check the
  // result.
  OrderPreviewController* open(bool pushed) {
    EXPECT_TRUE(pushed);
    auto* holder = qobject_cast<HandheldPageHolder*>(nav().topController());
    if (!holder) return nullptr;
    preview = qobject_cast<OrderPreviewController*>(holder->pageController());
    // A refused load takes the page away and clears the guarded pointer, so its being null has to
    // end the wait as well.
    EXPECT_TRUE(bed.settleUntil([&] { return !preview || !preview->loading(); }));
    return preview;
  }
  // Runs the button's action until it ends or opens a dialog.
  void run(B button) {
    ASSERT_TRUE(preview);
    const auto ended = std::make_shared<bool>(false);
    // The action is not awaited, because one that opens a dialog stays suspended until the answer,
    // which the test gives only after this returns. The flag is shared since the action can
    // outlive this call. The coroutine takes parameters rather than captures, which would be gone
    // with the lambda.
    startDetached(
        [](QPointer<OrderPreviewController> p, B b, std::shared_ptr<bool> ended) -> QCoro::Task<> {
          if (p) co_await p->run(b);
          *ended = true;
        }(preview, button, ended),
        "test preview action");
    // Stops at whichever comes first. An action that does nothing ends without a dialog, so
    // callers still have to check which of the two happened.
    ASSERT_TRUE(bed.settleUntil([&] { return *ended || bed.topDialog() != ""; }));
  }
  bool dialogOpen(const char* body) { return bed.topDialog().contains(body); }
  // The properties of the topmost dialog, among them the controller a test drives in place of the
  // screen. Empty when no dialog is open.
  QVariantMap topProperties() {
    const QVariantList all = bed.dialogs().dialogs();
    return all.isEmpty() ? QVariantMap() : all.back().toMap()["properties"].toMap();
  }
  // An invalid value stands for a dismissal. The settling afterwards lets the suspended action go
  // on, so its effects can be checked at once.
  void answerTop(const QVariant& value) {
    bed.dialogs().answer(bed.dialogs().topId(), value);
    bed.settle();
  }
  std::string route() { return nav().currentRoute().value_or(""); }
  QString amount(const char* key) {
    for (const QVariant& c : preview->amounts())
      if (c.toMap()["key"] == key) return c.toMap()["value"].toString();
    // No amount is written like this, so a wrong key fails the comparison instead of passing as an
    // empty text.
    return "?";
  }
  // Counts a visible toast as one and adds the open dialogs that are not of the kind "body", which
  // leaves out the page's own dialogs such as the tip view. Alerts may still be open from an
  // earlier step, so tests compare with a count taken before.
  int failureAlerts() {
    int n = bed.dialogs().toastVisible() ? 1 : 0;
    for (const QVariant& d : bed.dialogs().dialogs()) n += d.toMap()["kind"].toString() != "body";
    return n;
  }

  HandheldBed bed;
  // Clears itself when the page and its controller go, which is how open() notices that a preview
  // has closed.
  QPointer<OrderPreviewController> preview;
};

TEST_F(Preview, FromTheOrderListItLocksTwiceAndItsBackRoadUnlocksAndShowsTheList) {
  ASSERT_TRUE(fromList("ol-101"));
  EXPECT_EQ(preview->openedFrom(), "/orders");
  EXPECT_TRUE(preview->locked());
  // The fetch's own lock, then the page's.
  EXPECT_EQ(asks("GET", "/api/order/ol-101"), 1u);
  EXPECT_EQ(asks("GET", "/api/order/lock/ol-101"), 2u);
  EXPECT_EQ(bed.context->currentOrder()->value()->id, "ol-101");
  // Opened without a party, the preview leaves the shared party id empty.
  EXPECT_EQ(bed.context->partyIdProvider().value(), "");
  // No party: no clear table, combine or switch table.
  EXPECT_EQ(names(preview->buttons()), (std::vector<std::string>{"load", "send", "discount", "split", "check", "pay",
                                                                  "shareTable", "tip", "changeServer"}));
  EXPECT_EQ(preview->stamp(), "");
  EXPECT_EQ(amount("total"), QString::fromStdString(MathUtils::currencyFormat(preview->order()->totalAmount)));
  EXPECT_EQ(preview->amounts().size(), 8);
  preview->back();
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/orders"}));
  // The list is back at once, while the unlock request may still be on its way, so it is waited
  // for.
  ASSERT_TRUE(bed.settleUntil([&] { return asks("GET", "/api/order/unlock") == 1; }));
  EXPECT_EQ(failureAlerts(), 0);
}

TEST_F(Preview, FromTheMapItsBackRoadOpensAFreshMap) {
  const auto [id, party] = tableOrder("5");
  ASSERT_TRUE(fromMap(id, "5", party));
  EXPECT_NE(preview->openedFrom(), "/orders");
  // The fallback differs from the empty id that stands for no party, so a party without an id
  // fails here.
  EXPECT_EQ(bed.context->partyIdProvider().value(), party.id.value_or("?"));
  EXPECT_EQ(preview->buttons().size(), 12u);
  preview->back();
  // The preview had taken the map's place, so the map in this list is a new one. The preview
  // itself must be gone.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
  ASSERT_TRUE(bed.settleUntil([&] { return asks("GET", "/api/order/unlock") == 1; }));
}

TEST_F(Preview, PaidVoidAndCombinedOrdersShowPrintAndClearTable) {
  for (const char* id : {"ol-106", "ol-107", "ol-102"}) {
    SCOPED_TRACE(id);
    // The party given is empty, yet clear table is offered: for a closed order the status alone
    // decides.
    ASSERT_TRUE(fromMap(id, "7", Party{}));
    EXPECT_EQ(names(preview->buttons()), (std::vector<std::string>{"check", "clearTable"}));
    const std::string status = preview->order()->orderStatus;
    // Paid and void orders carry their status as a stamp; a combined one carries none.
    EXPECT_EQ(preview->stamp().toStdString(), status == "combined" ? "" : status);
  }
  // Paid: what the grid does not show does nothing.
  const std::size_t tips = asks("POST", "/api/order/tips");
  // Runs the action directly, as no button for it is shown. The page itself has to refuse it,
  // before any dialog opens or request is sent.
  run(B::tip);
  EXPECT_FALSE(dialogOpen("TipAdjustView"));
  EXPECT_EQ(asks("POST", "/api/order/tips"), tips);
  // Clear table leaves for a fresh map whatever the answer.
  server().replyOnce("POST", "/v2/party/clear", standin::StandinReply::text("no party", 404));
  const auto [id, party] = tableOrder("9");
  // A paid order together with the party of a real table, so that clear table is offered and has a
  // party to name.
  ASSERT_TRUE(fromMap("ol-108", "9", party));
  const std::size_t failures = failureAlerts();
  run(B::clearTable);
  EXPECT_EQ(asks("POST", "/v2/party/clear"), 1u);
  EXPECT_EQ(route(), "/dine-in");
  // The refusal is shown exactly once and does not keep the page open.
  EXPECT_EQ(failureAlerts(), failures + 1);
}

TEST_F(Preview, ALockWithoutAnOrderShowsTheVeilAndTheTakeOverLocksIt) {
  // A lock answered without an order means that the lock was not given. The reply stays in force
  // until the scripts are cleared, so the fetch's lock and the page's own both get it.
  server().replyWith("GET", "/api/order/lock/ol-101", standin::StandinReply::empty(200));
  ASSERT_TRUE(fromList("ol-101"));
  EXPECT_FALSE(preview->locked());
  EXPECT_EQ(names(preview->buttons()), (std::vector<std::string>{"check", "shareTable", "unlock"}));
  // The order is still the current one: it can be looked at and printed, only not changed.
  EXPECT_EQ(bed.context->currentOrder()->value()->id, "ol-101");
  EXPECT_EQ(failureAlerts(), 0);
  // Hidden buttons do nothing.
  run(B::load);
  EXPECT_EQ(route(), "/order-preview");

  // From here the server gives the lock again, which the take-over needs.
  server().clearScripts();
  const std::size_t locks = asks("GET", "/api/order/lock/ol-101");
  // The take-over first releases the order by its id and then locks it once more, hence the one
  // extra lock request below. The page stays and its buttons change to the nine of an open order
  // without a party.
  run(B::unlock);
  EXPECT_EQ(asks("GET", "/api/order/unlock/ol-101"), 1u);
  EXPECT_TRUE(preview->locked());
  EXPECT_EQ(preview->buttons().size(), 9u);
  ASSERT_TRUE(bed.settleUntil([&] { return asks("GET", "/api/order/lock/ol-101") == locks + 1; }));
  EXPECT_EQ(route(), "/order-preview");
}

TEST_F(Preview, ARefusedFetchOrLockIsShownOnceAndThePageGoesBack) {
  struct Case {
    const char* path;
    const char* text;
  };
  const Case cases[] = {{"/api/order/ol-101", "The order is not there"}, {"/api/order/lock/ol-101", "The order is busy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Holds for one request only, so the next case meets a server that answers normally apart from
    // its own refusal.
    server().replyOnce("GET", c.path, standin::StandinReply::text(c.text, 500));
    const std::size_t unlocks = asks("GET", "/api/order/unlock");
    const int failures = failureAlerts();
    // The result is not checked, because the page may have closed itself by the time this returns.
    fromList("ol-101");
    ASSERT_TRUE(bed.settleUntil([&] { return route() == "/orders"; }));
    EXPECT_EQ(failureAlerts(), failures + 1);
    // The unlock goes out even when the fetch failed and no lock was obtained.
    ASSERT_TRUE(bed.settleUntil([&] { return asks("GET", "/api/order/unlock") == unlocks + 1; }));
  }
}

TEST_F(Preview, AFirstPrintAsksNoRightAReprintAsksForIt) {
  // Ana holds no right at all; the colleague's PIN is refused. The terminal
  // prints through the local server, which counts each print.
  bed.storage().setPrinterType("ipPrinter");
  bed.signIn("3333");
  ASSERT_TRUE(fromList("ol-101"));
  // The first-print case rests on this count in the sample order.
  ASSERT_EQ(preview->order()->printCount, 0);
  run(B::check);
  ASSERT_TRUE(bed.settleUntil([&] { return asks("POST", "/v2/order/print") == 1; }));
  EXPECT_EQ(bed.passcodeAsks(), 0u);
  EXPECT_EQ(route(), "/order-preview");

  ASSERT_TRUE(fromList("ol-108"));  // printed once, and paid
  run(B::check);
  EXPECT_EQ(bed.passcodeAsks(), 1u);
  // Gives a print that should not happen the time to reach the server, so the unchanged count
  // below means something.
  bed.settle();
  EXPECT_EQ(asks("POST", "/v2/order/print"), 1u);
  // The next request for a passcode is answered with this PIN, whose member holds the reprint
  // right.
  bed.scripted->passcodes.push_back("1111");
  run(B::check);
  EXPECT_EQ(bed.passcodeAsks(), 2u);
  ASSERT_TRUE(bed.settleUntil([&] { return asks("POST", "/v2/order/print") == 2; }));
}

TEST_F(Preview, TheOwnServerEditsWithoutFullAccessAnyOtherIsAsked) {
  // Leo has no full access; the sample orders are Mia's.
  bed.signIn("2222");
  ASSERT_TRUE(fromList("ol-101"));
  // No passcode is at hand for the request, so the right is refused and the preview stays.
  run(B::load);
  EXPECT_EQ(bed.passcodeAsks(), 1u);
  EXPECT_EQ(route(), "/order-preview");

  // The member changes while the same preview stays open: the rule goes by who is signed in when
  // the button is pressed, so no second passcode is asked for.
  bed.signIn("1111");
  run(B::load);
  EXPECT_EQ(bed.passcodeAsks(), 1u);
  EXPECT_EQ(route(), "/takingOrder");
  auto* holder = qobject_cast<HandheldPageHolder*>(nav().topController());
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->name(), "TakingOrderPage");
  auto* taking = qobject_cast<TakingOrderPageController*>(holder->pageController());
  ASSERT_TRUE(taking);
  ASSERT_TRUE(taking->args().order);
  EXPECT_EQ(taking->args().order->id, "ol-101");
  // Replaced, not closed: the order stays locked for the next page.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/orders", "/takingOrder"}));
  EXPECT_EQ(asks("GET", "/api/order/unlock"), 0u);
}

TEST_F(Preview, ATipOrADiscountRefreshesTheAmountsInPlace) {
  ASSERT_TRUE(fromList("ol-101"));
  // Returns with the tip view open and the action waiting for its answer.
  run(B::tip);
  ASSERT_TRUE(dialogOpen("TipAdjustView"));
  auto* tip = qobject_cast<TipAdjustController*>(topProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(tip);
  tip->switchMode();
  type(*tip, "350");
  tip->doneOnClicked();
  ASSERT_TRUE(bed.settleUntil([&] { return amount("tip") == "$3.50"; }));
  const auto posts = server().requestsTo("POST", "/api/order/tips");
  ASSERT_EQ(posts.size(), 1u);
  // The amount travels as a plain number, without the trailing zero the screen shows.
  EXPECT_EQ(posts[0].queryValue("tips"), "3.5");
  EXPECT_EQ(route(), "/order-preview");

  // Dismissed: nothing sent.
  run(B::tip);
  ASSERT_TRUE(dialogOpen("TipAdjustView"));
  answerTop(QVariant());
  EXPECT_EQ(server().requestsTo("POST", "/api/order/tips").size(), 1u);

  // The discount names the member of the window's own staff service.
  ASSERT_TRUE(testing::waitFor(bed.context->staffServiceProvider()->loginStaff("1111")));
  const QString before = amount("discount");
  run(B::discount);
  ASSERT_TRUE(dialogOpen("OrderDiscountDialog"));
  auto* editor = qobject_cast<DiscountSurchargeController*>(topProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->kind(), "orderDiscount");
  EXPECT_TRUE(editor->showsPresetStrip());
  for (const char* k : {"5", "0", "0"}) editor->press(KeyPads::digitKey(k));
  editor->confirm();
  // A valid though empty answer, unlike the invalid one that dismissed the tip view above.
  answerTop(QVariantMap{});
  ASSERT_TRUE(bed.settleUntil([&] { return amount("discount") != before; }));
  // Compared with the order's own total rather than a fixed figure, so page and order must agree
  // after the refresh.
  EXPECT_EQ(amount("discount"), "-" + currencyText(preview->order()->totalDiscountAmount.value_or(0)));
  EXPECT_EQ(route(), "/order-preview");
}

TEST_F(Preview, SendShowsTheNumberForASecondThenAFreshMap) {
  const auto [id, party] = tableOrder("5");
  OrderService& orders = *bed.context->orderServiceProvider();
  // Adds a single line to the new order. addItem names no order, so this comes right after the
  // order is made and before another is opened.
  for (const auto& p : bed.context->storeData()->menuTables()->menuBookItems) {
    if (p && p->menuId == 11 && p->menuItemId == 1001) {
      ASSERT_TRUE(testing::runTask(orders.addItem(p)));
      break;
    }
  }
  ASSERT_TRUE(fromMap(id, "5", party));
  run(B::send);
  ASSERT_TRUE(dialogOpen("OrderSentDialog"));
  const auto sequence = bed.context->currentOrder()->value()->sequenceNumber;
  // An order without a sequence number shows an empty text.
  EXPECT_EQ(topProperties()["number"].toString().toStdString(), sequence ? std::to_string(*sequence) : "");
  // At 900 ms the notice must still hold the page; the next 100 ms complete the second, and only
  // then does the map come.
  bed.settle(std::chrono::milliseconds(900));
  EXPECT_EQ(route(), "/order-preview");
  bed.settle(std::chrono::milliseconds(100));
  ASSERT_TRUE(bed.settleUntil([&] { return route() == "/dine-in"; }));
  EXPECT_FALSE(dialogOpen("OrderSentDialog"));
}

TEST_F(Preview, ANewPartyOpensANewOrderAtTheSameTable) {
  const auto [id, party] = tableOrder("5");
  ASSERT_TRUE(fromMap(id, "5", party));
  // Three answers that start no party: a dismissal, zero guests and an empty entry. The first is a
  // null string and the last only an empty one, which is how the branch below tells them apart.
  for (const QString answer : {QString(), QString("0"), QString("")}) {
    run(B::shareTable);
    ASSERT_TRUE(dialogOpen("NewPartySheet"));
    if (answer.isNull()) answerTop(QVariant());
    else answerTop(answer);
    EXPECT_EQ(route(), "/order-preview");
  }
  run(B::shareTable);
  auto* guests = qobject_cast<GuestNumberController*>(topProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(guests);
  guests->press(KeyPads::digitKey("3"));
  // Confirming closes the sheet with the number, so no separate answer is given to the dialog.
  guests->confirm();
  ASSERT_TRUE(bed.settleUntil([&] { return route() == "/takingOrder"; }));
  auto* holder = qobject_cast<HandheldPageHolder*>(nav().topController());
  ASSERT_TRUE(holder);
  auto* taking = qobject_cast<TakingOrderPageController*>(holder->pageController());
  ASSERT_TRUE(taking);
  EXPECT_EQ(taking->args().orderType, "stay");
  EXPECT_EQ(taking->args().tableName, "5");
  EXPECT_EQ(taking->args().guestNumber, 3);
  // No order is handed over: the new party shares the table, not the order of the first one.
  EXPECT_EQ(taking->args().order, nullptr);
  EXPECT_EQ(asks("GET", "/api/order/unlock"), 0u);
}

TEST_F(Preview, TheTableDialogsEndInTheBackRoadOnTheirYes) {
  const auto [id, party] = tableOrder("5");
  struct Case {
    B button;
    const char* body;
    // The yes differs by dialog: switch table answers with the name of the chosen table, the other
    // two with true.
    QVariant yes;
  };
  const Case cases[] = {
      {B::combine, "CombinePartyView", true},
      {B::switchTable, "SelectNewTableView", QString("6")},
      {B::changeServer, "AssignNewStaffView", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Opened anew for each case, as the yes of the case before has left the page.
    ASSERT_TRUE(fromMap(id, "5", party));
    run(c.button);
    ASSERT_TRUE(dialogOpen(c.body));
    answerTop(QVariant());
    EXPECT_EQ(route(), "/order-preview");
    run(c.button);
    ASSERT_TRUE(dialogOpen(c.body));
    // Taken just before the yes, since the earlier cases have already sent their own unlocks.
    const std::size_t unlocks = asks("GET", "/api/order/unlock");
    answerTop(c.yes);
    ASSERT_TRUE(bed.settleUntil([&] { return route() == "/dine-in"; }));
    ASSERT_TRUE(bed.settleUntil([&] { return asks("GET", "/api/order/unlock") == unlocks + 1; }));
  }
  // Two orders in the party: the order combine.
  Party two = party;
  // The number of orders in the party picks the dialog: with two, combine joins orders instead of
  // parties. The second entry can be blank, as only the opening of the dialog is checked.
  two.orders.resize(2);
  ASSERT_TRUE(fromMap(id, "5", two));
  run(B::combine);
  EXPECT_TRUE(dialogOpen("CombineOrderView"));
  // Dismissed so that the waiting action ends before the test does.
  answerTop(QVariant());
}

}  // namespace
}  // namespace kelth::handheld_order_preview_tests
