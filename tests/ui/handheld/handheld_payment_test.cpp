// The handheld payment page against the stand-in local server: the title,
// the stamp and the way back; the invoice carousel and its dots; the action
// panel's rights, open test and dialogs (scripted); the overview's cards,
// read without locking; and the amounts block.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "payments/notifier/payment_notifier.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/order/order_list_services.h"
#include "support/scripted_rights_gate.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/handheld/all_invoice_view.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/page_carousel.h"
#include "ui/handheld/payment_action_panel.h"
#include "ui/handheld/payment_info_view.h"
#include "ui/handheld/payment_page_controller.h"
#include "tests/ui/handheld/handheld_test_support.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using Action = handheld::PaymentActionPanelController::ActionType;
using handheld::PaymentInfoView;

// Answers the panel's dialogs as scripted and records what opened.
struct ScriptedPanelDialogs : handheld::PaymentPanelDialogs {
  // Notes the editor's kind in opened and its posMode in kinds. With a preset scripted, the
  // editor's list is replaced by that one entry and it is picked, so the panel finds a choice when
  // the coroutine returns. Without one the editor is left untouched, which plays a dismissed
  // dialog.
  QCoro::Task<void> discountSurcharge(DiscountSurchargeController& editor) override {
    opened.push_back(editor.kind().toStdString());
    kinds.push_back(editor.posMode().toStdString());
    // A chosen preset stands for one of the store's.
    if (preset) {
      // The list now holds exactly one entry, so index 0 is the scripted preset whatever the store
      // offers.
      editor.setPresets({*preset});
      editor.pickPreset(0);
    }
    co_return;
  }
  QCoro::Task<void> taxExempt(TaxExemptViewController&) override {
    opened.push_back("taxExempt");
    co_return;
  }
  QCoro::Task<void> promoCode(PromoCodeViewController&) override {
    opened.push_back("promoCode");
    co_return;
  }
  // Loads the view to the end before reading it, keeps its invoices in overview for the test to
  // inspect afterwards, and returns the id at pick. A pick outside the list gives an empty string,
  // the same as closing without a choice: with three invoices, 2 returns the third's id, while -1
  // and 3 return nothing.
  QCoro::Task<QString> allInvoices(handheld::AllInvoiceViewController& view) override {
    opened.push_back("allInvoices");
    co_await view.load();
    overview = view.invoices();
    // The size is cast to int so that both bounds are compared signed; the cast back to size_t
    // happens only once pick is known to be in range.
    co_return pick < 0 || pick >= int(overview.size()) ? QString() : QString::fromStdString(overview[size_t(pick)]->id);
  }

  // Empty means that the discount or surcharge dialog is dismissed without a choice.
  std::optional<DiscountSurchargeController::Preset> preset;
  // Index into overview of the card to tap; the default -1 taps none.
  int pick = -1;
  // One entry for each dialog in the order they opened, so a test can check both which opened and
  // their sequence.
  std::vector<std::string> opened;
  // Holds each editor's posMode(), not its kind(), which goes to opened. The tax and promotion
  // dialogs add nothing here.
  std::vector<std::string> kinds;
  std::vector<std::shared_ptr<const Order>> overview;
};

// An order of one seat with two lines, 16.5 and 2.5. The edit runs after id and orderNumber are
// set, so it can override them as well as add fields; an empty function is skipped.
Json numbered(const char* id, const char* number, const std::function<void(Json&)>& edit = {}) {
  return testing::splitOrder(
      Json::array({testing::splitSeat(0, Json::array({testing::splitLine("l-a", 1003, 16.5),
                                                      testing::splitLine("l-c", 1005, 2.5)}))}),
      [&](Json& o) {
        o["id"] = id;
        o["orderNumber"] = number;
        if (edit) edit(o);
      });
}

// The order of the constructor's steps matters: the server's table is changed first, then loaded
// as store data, then the member signs in and the shell is made. "/main" is left at the bottom of
// the stack, so every test starts with a page under the payment page.
struct PaymentBed : testing::HandheldBed {
  PaymentBed() {
    // A sales receipt on a network printer, for print.
    Json& data = bed.server.store().table("data");
    // The printer and the sales receipt meet through the id "vr-sales": the first printer names
    // it, and this entry carries the salesReceiptID. Both must be in the table before loadStore()
    // reads it.
    data["virtualReceipts"] = Json::array({{{"id", "vr-sales"}, {"salesReceiptID", "sr-1"}}});
    data["printers"][0]["virtualReceiptID"] = "vr-sales";
    loadStore();
    signIn("2222");
    make();
    nav().push("/main");
    settle();
  }
  PaymentNotifier& notifier() { return *context->paymentNotifierProvider(); }
  // `order` stored and locked as the terminal's current order.
  void lock(const Json& order) {
    // The order has to be in the server's table before getOrderById() asks for it. The ASSERT
    // below leaves only this helper when it fails, not the test that called it.
    bed.server.store().table("orders")[order["id"].get<std::string>()] = order;
    ASSERT_TRUE(testing::waitFor(context->orderServiceProvider()->getOrderById(order["id"].get<std::string>())));
  }
  // Order 1024 split evenly in three, the invoice at `current` of the group locked.
  std::vector<SimpleOrder> group(int current) {
    lock(numbered("order-1024", "1024"));
    EXPECT_TRUE(testing::waitFor(context->splitOrderService().evenlySplit(3)));
    EXPECT_TRUE(testing::waitFor(notifier().loadOrder()));
    const std::vector<SimpleOrder> all = notifier().value().orders.value_or(std::vector<SimpleOrder>{});
    // With 0 no change is asked for and the invoice that loadOrder() left current stays so. With 1
    // the second of the three becomes current.
    if (current > 0) testing::waitFor(notifier().invoiceOnChanged(current));
    return all;
  }
  // "/payment" pushed over the top route and loaded.
  QPointer<handheld::PaymentPageController> open() {
    // The QPointer turns null if the page is destroyed while loading, so the wait ends on either
    // outcome instead of touching a dead page. Callers therefore check both the pointer and
    // loaded().
    nav().push("/payment");
    QPointer<handheld::PaymentPageController> page = nav().top<handheld::PaymentPageController>();
    settleUntil([&] { return !page || page->loaded(); });
    return page;
  }
  std::size_t asked(const char* method, const std::string& path) { return bed.server.requestsTo(method, path).size(); }
};

TEST(HandheldPaymentPage, TitleReadsTheNumberTheGroupOrZeros) {
  {
    PaymentBed t;
    // An empty order number is shown as four zeros after the translated prefix.
    t.lock(numbered("order-1", ""));
    auto page = t.open();
    ASSERT_TRUE(page && page->loaded());
    EXPECT_EQ(page->title().toStdString(), t.context->translations()->tr("orderNum") + "0000");
    EXPECT_FALSE(page->paid());
  }
  {
    PaymentBed t;
    const auto group = t.group(1);
    // The indexes used further down, up to group[2], rely on this size.
    ASSERT_EQ(group.size(), 3u);
    auto page = t.open();
    ASSERT_TRUE(page && page->loaded());
    const std::string number = t.notifier().value().order->getOrderNumber();
    EXPECT_EQ(page->title().toStdString(), t.context->translations()->tr("orderNum") + number);
    // The expected suffix comes from the order's own sequence number, so the check holds whichever
    // number the split gave the second invoice.
    EXPECT_EQ(number, "1024 - " + std::to_string(*t.notifier().value().order->orderGroupSequenceNumber));
    // The carousel opens on the current invoice with its dot.
    int index = -1;
    // The position is looked up by id in the copied group, which shows that the panel and the
    // carousel agree with the notifier's order and not merely with each other.
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i].id == t.notifier().value().order->id) index = int(i);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(page->panel()->invoiceIndex(), 1);
    EXPECT_EQ(page->carousel().currentPage(), 1);
    EXPECT_TRUE(page->panel()->showsDots());
    EXPECT_EQ(page->panel()->pages().size(), 3);
    EXPECT_EQ(page->panel()->actionKeys(),
              (QStringList{"viewAll", "print", "discount", "surcharge", "taxExempt", "promoCode"}));

    // A swipe to the third makes it current; the title follows once it loaded.
    const std::string third = group[2].id;
    // Plays the moment at which a swipe comes to rest. The panel's index changes at once, while
    // the notifier still has to load the invoice, hence the wait before the title is read.
    page->carousel().viewSettled(2);
    EXPECT_EQ(page->panel()->invoiceIndex(), 2);
    ASSERT_TRUE(t.settleUntil([&] { return page && t.notifier().value().order->id == third; }));
    EXPECT_EQ(page->title().toStdString(),
              t.context->translations()->tr("orderNum") + t.notifier().value().order->getOrderNumber());
  }
}

TEST(HandheldPaymentPage, OneInvoiceHasNoOverviewNoDotsAndOnePage) {
  PaymentBed t;
  t.lock(numbered("order-7", "77"));
  auto page = t.open();
  ASSERT_TRUE(page && page->loaded());
  EXPECT_FALSE(page->panel()->showsDots());
  EXPECT_EQ(page->panel()->pages().size(), 1);
  // The same keys as for a group but without "viewAll", as a single invoice needs no overview.
  EXPECT_EQ(page->panel()->actionKeys(), (QStringList{"print", "discount", "surcharge", "taxExempt", "promoCode"}));
  EXPECT_EQ(page->title().toStdString(), t.context->translations()->tr("orderNum") + "77");
}

TEST(HandheldPaymentPage, BackByThePreviousRoute) {
  // The route under the payment page decides where back leads: from the main menu or another
  // payment page it goes to the table map and unlocks the order, while the order list and the
  // split page are simply returned to with the lock kept.
  struct Case {
    const char* under;
    const char* after;
    bool unlocks;
  };
  for (const Case& c : {Case{"/main", "/dine-in", true}, Case{"/payment", "/dine-in", true},
                        Case{"/orders", "/orders", false}, Case{"/split-check", "/split-check", false}}) {
    SCOPED_TRACE(c.under);
    PaymentBed t;
    t.lock(numbered("order-7", "77"));
    // The bed already has "/main" on its stack, so that case pushes nothing. "/split-check"
    // accepts only a page object as its argument, so a placeholder is handed over; the others get
    // an empty QVariant.
    if (std::string(c.under) != "/main") t.nav().push(c.under, std::string(c.under) == "/split-check"
                                                                   ? QVariant::fromValue(handheld::placeholderPage("/split-check"))
                                                                   : QVariant());
    t.settle();
    auto page = t.open();
    ASSERT_TRUE(page);
    // Cleared after loading, so that the unlock counted below can only come from back().
    t.bed.server.clearRequests();
    page->back();
    t.settle();
    EXPECT_EQ(t.nav().currentRoute().value_or(""), c.after);
    // Where no unlock is due the condition holds at once, and the count after it confirms that
    // none was sent. Otherwise the wait gives the request time to arrive.
    ASSERT_TRUE(t.settleUntil([&] { return !c.unlocks || t.asked("GET", "/api/order/unlock") == 1; }));
    EXPECT_EQ(t.asked("GET", "/api/order/unlock"), c.unlocks ? 1u : 0u);
  }
}

TEST(HandheldPaymentPage, RefusedLoadKeepsTheSpinnerAndTheWayBack) {
  PaymentBed t;
  t.lock(numbered("order-7", "77"));
  // Set only after lock() has run, so the order is already current when its reads start to be
  // refused.
  t.bed.server.replyWith("GET", "/api/order", standin::StandinReply::text("down", 500));
  // open() is not used here because it waits for loaded(), which must stay false in this test.
  t.nav().push("/payment");
  QPointer<handheld::PaymentPageController> page = t.nav().top<handheld::PaymentPageController>();
  ASSERT_TRUE(t.settleUntil([&] { return t.failuresShown() == 1; }));
  // A further settle after the first alert would let a second one show; the count below must still
  // be 1.
  t.settle();
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->loaded());
  EXPECT_EQ(t.failuresShown(), 1);
  page->back();
  t.settle();
  EXPECT_EQ(t.nav().currentRoute().value_or(""), "/dine-in");
}

TEST(HandheldPaymentPage, NextPaymentScrollsToTheFirstOpenInvoiceOnly) {
  PaymentBed t;
  // The third invoice is current and all three are open, so the first open one is at index 0, away
  // from where the carousel stands.
  const auto group = t.group(2);
  auto page = t.open();
  ASSERT_TRUE(page && page->loaded());
  // Attached after the page has opened on the third invoice, so that only moves asked for by
  // nextPayment() are counted. The signal carries the target index and the duration.
  QSignalSpy moves(&page->carousel(), &handheld::PageCarouselController::moveRequested);
  page->nextPayment();
  ASSERT_EQ(moves.size(), 1);
  EXPECT_EQ(moves[0][0].toInt(), 0);
  EXPECT_EQ(moves[0][1].toInt(), handheld::PaymentPageController::kNextPaymentMs);
  // The view settles there: the first is current and another call moves nothing.
  page->carousel().viewSettled(0);
  ASSERT_TRUE(t.settleUntil([&] { return t.notifier().value().order->id == group[0].id; }));
  page->nextPayment();
  EXPECT_EQ(moves.size(), 1);

  // No open invoice: nothing.
  for (const SimpleOrder& s : group) t.bed.server.store().table("orders")[s.id]["orderStatus"] = "paid";
  ASSERT_TRUE(testing::waitFor(t.notifier().loadOrder()));
  moves.clear();
  page->nextPayment();
  EXPECT_EQ(moves.size(), 0);
  EXPECT_TRUE(page->paid());
}

// The action panel on its own, without the payment page: its dependencies are filled by hand, with
// the rights gate and the dialogs scripted. What a press asks, opens and sends can thus be checked
// separately.
struct PanelBed : PaymentBed {
  explicit PanelBed(Json order = numbered("order-7", "77")) {
    // The order must be locked and loaded into the notifier before the panel is made, because
    // syncToCurrentOrder() takes its position from there.
    lock(order);
    EXPECT_TRUE(testing::waitFor(notifier().loadOrder()));
    handheld::PaymentPanelDeps d;
    d.notifier = &notifier();
    d.gate = &gate;
    d.dialogs = &dialogs;
    d.store = context->storeData();
    d.reads = &context->orderService2();
    d.lookup = &context->orderLookup();
    d.translator = context->translations();
    panel = std::make_unique<handheld::PaymentActionPanelController>(std::move(d), &carousel);
    panel->syncToCurrentOrder();
    // Cleared last, so that the tests count only what their own presses cause, not the requests of
    // the set-up.
    bed.server.clearRequests();
    bed.printServer.clearRequests();
  }
  // Runs the action's coroutine to its end, dialogs included, so results can be checked directly
  // after the call.
  void press(Action a) { ASSERT_TRUE(testing::runTask(panel->press(a))); }
  std::size_t prints() { return bed.printServer.requests().size(); }

  // The panel holds pointers to the gate, the dialogs and the carousel. Members are destroyed in
  // reverse order, so the panel must stay declared after them to go first.
  testing::ScriptedRightsGate gate;
  ScriptedPanelDialogs dialogs;
  handheld::PageCarouselController carousel;
  std::unique_ptr<handheld::PaymentActionPanelController> panel;
};

// A positive answer for the gate's queue; a default Authorisation{} serves as the refusal.
Authorisation granted() { return {true, Staff{}}; }

TEST(HandheldPaymentPanel, PrintAsksTheReprintRightOnlyAfterAFirstPrint) {
  struct Case {
    // 0 is an invoice not yet printed, which needs no right; from 1 on it is a reprint.
    std::int64_t printCount;
    std::optional<bool> answer;  // none: no right asked
    bool prints;
  };
  for (const Case& c : {Case{0, std::nullopt, true}, Case{1, true, true}, Case{2, false, false}}) {
    SCOPED_TRACE(c.printCount);
    PanelBed t(numbered("order-7", "77", [&](Json& o) { o["printCount"] = c.printCount; }));
    // An answer is queued only where the right is expected to be asked; for a first print the
    // queue stays empty.
    if (c.answer) t.gate.answers.push_back(*c.answer ? granted() : Authorisation{});
    t.press(Action::print);
    t.settle();
    const std::vector<StaffPermission> expected =
        c.answer ? std::vector<StaffPermission>{StaffPermission::reprint} : std::vector<StaffPermission>{};
    EXPECT_EQ(t.gate.permissionsAsked, expected);
    // After a refusal nothing may reach the print server.
    if (!c.prints) EXPECT_EQ(t.prints(), 0u);
  }
}

TEST(HandheldPaymentPanel, ChangesActOnlyOnAnOpenInvoiceAndAfterTheirRight) {
  for (const char* status : {"open", "paid"}) {
    SCOPED_TRACE(status);
    PanelBed t(numbered("order-7", "77", [&](Json& o) { o["orderStatus"] = status; }));
    const bool open = std::string(status) == "open";
    // Three answers for four presses, because the promotion code asks no right.
    for (int i = 0; i < 3; ++i) t.gate.answers.push_back(granted());
    t.press(Action::discount);
    t.press(Action::surcharge);
    t.press(Action::taxExempt);
    t.press(Action::promoCode);
    // This list is the same for the open and the paid invoice: the right is asked before the
    // status stops the action, so a paid one asks three rights and still opens nothing.
    EXPECT_EQ(t.gate.permissionsAsked, (std::vector<StaffPermission>{StaffPermission::discountAll,
                                                                      StaffPermission::surcharge,
                                                                      StaffPermission::taxExempt}));
    const std::vector<std::string> expected =
        open ? std::vector<std::string>{"orderDiscount", "surcharge", "taxExempt", "promoCode"} : std::vector<std::string>{};
    EXPECT_EQ(t.dialogs.opened, expected);
    // Only the discount and surcharge dialogs record a mode, so four presses leave two entries.
    if (open) EXPECT_EQ(t.dialogs.kinds, (std::vector<std::string>{"handpos", "handpos"}));
    // Dismissed dialogs changed nothing.
    EXPECT_EQ(t.bed.server.requests().size(), 0u);
  }
  // A refused right opens nothing.
  PanelBed t;
  // No answer has been queued, and the test counts on the gate treating that as a refusal.
  t.press(Action::discount);
  EXPECT_TRUE(t.dialogs.opened.empty());
}

// Choosing the surcharge that the order already carries sends rate 0, which takes it off again;
// another one keeps its own value. With "Large party (10 %)" applied, choosing it gives 0, "Late
// night" gives 5 and the fixed amount gives 3. The name is passed on unchanged each time.
TEST(HandheldPaymentPanel, SurchargeRule) {
  Json order = numbered("order-7", "77", [](Json& o) {
    o["surchargeList"] = Json::array({{{"name", "Large party (10 %)"}, {"rate", 10.0}, {"amount", 1.9}}});
  });
  const Order applied = fromJson<Order>(order);
  struct Case {
    DiscountSurcharge chosen;
    double sent;
  };
  for (const Case& c : {Case{{"percent", 10, "Large party (10 %)"}, 0}, Case{{"percent", 5, "Late night"}, 5},
                        Case{{"amount", 3, "Order Surcharge"}, 3}}) {
    SCOPED_TRACE(c.chosen.name);
    EXPECT_EQ(handheld::surchargeToSend(c.chosen, applied).rate, c.sent);
    EXPECT_EQ(handheld::surchargeToSend(c.chosen, applied).name, c.chosen.name);
  }
  // End to end: the applied preset goes with rate 0.
  PanelBed t(order);
  t.gate.answers.push_back(granted());
  // The preset is called "Large party" with 10, yet the request carries "Large party (10 %)", the
  // form under which the order lists it. Only in that form does it match the applied one.
  t.dialogs.preset = DiscountSurchargeController::Preset{"Large party", 10, 1};
  t.press(Action::surcharge);
  const auto posts = t.bed.server.requestsTo("POST", "/v2/order/surcharge");
  ASSERT_EQ(posts.size(), 1u);
  const Json body = Json::parse(posts[0].body);
  EXPECT_EQ(body.value("surchargeName", ""), "Large party (10 %)");
  // The fallback is -1, so a body without "value" fails instead of passing as 0.
  EXPECT_EQ(body.value("value", -1.0), 0.0) << body.dump();
}

TEST(HandheldPaymentPanel, OverviewReadsEveryInvoiceWithoutLockingAndHandsTheTappedOneBack) {
  PaymentBed t;
  const auto group = t.group(0);
  // The panel is built by hand because PanelBed locks a single order and this test needs a group.
  // Only viewAll is pressed, so neither the gate nor the store is set.
  handheld::PaymentPanelDeps d;
  ScriptedPanelDialogs dialogs;
  handheld::PageCarouselController carousel;
  d.notifier = &t.notifier();
  d.dialogs = &dialogs;
  d.reads = &t.context->orderService2();
  d.lookup = &t.context->orderLookup();
  d.translator = t.context->translations();
  // Declared after dialogs and carousel, so that it is destroyed before the objects it points to.
  handheld::PaymentActionPanelController panel(std::move(d), &carousel);
  panel.syncToCurrentOrder();
  const std::string current = t.notifier().value().order->id;
  t.bed.server.clearRequests();
  dialogs.pick = -1;
  ASSERT_TRUE(testing::runTask(panel.press(Action::viewAll)));
  ASSERT_EQ(dialogs.overview.size(), 3u);
  for (size_t i = 0; i < group.size(); ++i) EXPECT_EQ(dialogs.overview[i]->id, group[i].id);
  // Nothing was locked and the current order stayed.
  for (const auto& r : t.bed.server.requests()) EXPECT_EQ(r.path.find("/lock"), std::string::npos) << r.path;
  // The current order is kept in two places, the notifier and the context, and reading the
  // overview must disturb neither.
  EXPECT_EQ(t.notifier().value().order->id, current);
  EXPECT_EQ(t.context->currentOrder()->value()->id, current);

  // The id returned by the dialog is turned back into a position: the panel and the carousel stand
  // at 2 as soon as the press ends, while the notifier's order follows once it has loaded.
  dialogs.pick = 2;
  ASSERT_TRUE(testing::runTask(panel.press(Action::viewAll)));
  EXPECT_EQ(panel.invoiceIndex(), 2);
  EXPECT_EQ(carousel.currentPage(), 2);
  ASSERT_TRUE(t.settleUntil([&] { return t.notifier().value().order->id == group[2].id; }));
}

TEST(HandheldInvoiceCard, LinesSeatsAndStamps) {
  testing::HandheldBed t;
  t.loadStore();
  const OrderLookup& lookup = t.context->orderLookup();
  auto tr = [&](const char* k) { return t.context->translations()->tr(k); };
  Json plain = testing::splitLine("l-a", 1003, 16.5);
  // One modifier is free and single, the other costs 1.50 and is taken twice, so the rows below
  // show both the bare and the full form of the text.
  plain["modifierList"] = Json::array({{{"modifierItemID", 1}, {"totalAmount", 0.0}, {"quantity", 1}},
                                       {{"modifierItemID", 2}, {"totalAmount", 1.5}, {"quantity", 2}}});
  plain["discountList"] = Json::array({{{"name", "Happy"}, {"maxDiscount", 2.0}, {"amount", 2.0}}});
  Json gone = testing::splitLine("l-gone", 1004, 11.0);
  // A deletedBy entry is what marks a line as deleted. The line stands beside a live one on seat 0
  // and alone on seat 2, to test leaving out a line and leaving out a whole seat.
  gone["deletedBy"] = "Mia";
  const Json two = testing::splitOrder(Json::array({testing::splitSeat(0, Json::array({plain, gone})),
                                                    testing::splitSeat(1, Json::array({testing::splitLine("l-c", 1005, 2.5)})),
                                                    testing::splitSeat(2, Json::array({gone}))}),
                                       [](Json& o) { o["orderStatus"] = "paid"; });
  const QVariantMap card = handheld::invoiceCard(fromJson<Order>(two), &lookup, 1, tr);
  EXPECT_EQ(card["stamp"].toString(), "paid");
  const QVariantList seats = card["seats"].toList();
  ASSERT_EQ(seats.size(), 2);  // the seat of only a deleted line has no heading
  // Seat 0 is the shared one and gets its own label; the others are named by their number.
  EXPECT_EQ(seats[0].toMap()["label"].toString().toStdString(), tr("Share"));
  EXPECT_EQ(seats[1].toMap()["label"].toString().toStdString(), tr("Seat") + " 1");
  const QVariantList lines = seats[0].toMap()["lines"].toList();
  ASSERT_EQ(lines.size(), 1);  // no deleted line
  const QVariantList rows = lines[0].toMap()["rows"].toList();
  // Modifiers come first and discounts after them. The free single modifier shows its name alone,
  // the second adds price and quantity, "($1.50) x2", and the discount is a red negative amount.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toMap()["text"].toString().toStdString(), lookup.getModifierName(1, 1));
  EXPECT_EQ(rows[1].toMap()["text"].toString().toStdString(), lookup.getModifierName(2, 1) + " ($1.50) x2");
  EXPECT_EQ(rows[2].toMap()["text"].toString(), "Happy: -$2.00");
  EXPECT_TRUE(rows[2].toMap()["red"].toBool());

  const Json one = testing::splitOrder(Json::array({testing::splitSeat(0, Json::array({plain}))}));
  const QVariantList single = handheld::invoiceCard(fromJson<Order>(one), &lookup, 1, tr)["seats"].toList();
  ASSERT_EQ(single.size(), 1);
  // With a single seat the entry is still listed, but its heading is switched off.
  EXPECT_FALSE(single[0].toMap()["heading"].toBool());
}

TEST(HandheldPaymentInfoView, CellsInPairsWithTheBalanceOnlyAboveZero) {
  struct Case {
    double discount, balance;
    std::optional<double> fontSize;
    const char* discountText;
    bool balanceShown;
    double plain, emphasised;
  };
  // Without a font size the plain cells use 14 and the total 18; a size of 18 gives 18 and 23. A
  // balance of 0 or -1 is hidden and one of 4 is shown.
  for (const Case& c : {Case{0, 0, std::nullopt, "-$0.00", false, 14, 18}, Case{2.5, 4, 18, "-$2.50", true, 18, 23},
                        Case{0, -1, std::nullopt, "-$0.00", false, 14, 18}}) {
    SCOPED_TRACE(c.discountText);
    PaymentInfoView v = PaymentInfoView::totalOnly(12.3);
    v.discount = c.discount;
    v.balance = c.balance;
    v.fontSize = c.fontSize;
    const QVariantList cells = v.cells();
    // There are eight cells in every case: a hidden balance stays in the list as an empty cell,
    // which keeps the pairs aligned and the total last.
    ASSERT_EQ(cells.size(), 8);
    QStringList keys;
    for (const QVariant& cell : cells) keys << cell.toMap()["key"].toString();
    EXPECT_EQ(keys, (QStringList{"discount", "surcharge", "serviceFee", "tax", "subTotal", "tip", "balance", "total"}));
    EXPECT_EQ(cells[0].toMap()["value"].toString(), c.discountText);
    EXPECT_EQ(cells[0].toMap()["tone"].toString(), "error");
    EXPECT_EQ(cells[1].toMap()["value"].toString(), "$0.00");
    EXPECT_EQ(cells[1].toMap()["size"].toDouble(), c.plain);
    EXPECT_EQ(cells[6].toMap()["empty"].toBool(), !c.balanceShown);
    EXPECT_EQ(cells[7].toMap()["value"].toString(), "$12.30");
    EXPECT_EQ(cells[7].toMap()["tone"].toString(), "total");
    EXPECT_EQ(cells[7].toMap()["size"].toDouble(), c.emphasised);
    EXPECT_TRUE(cells[7].toMap()["bold"].toBool());
  }
  PaymentInfoView light;
  light.lightText = true;
  EXPECT_EQ(light.cells()[2].toMap()["tone"].toString(), "light");
  // Light text leaves the total's own tone alone.
  EXPECT_EQ(light.cells()[7].toMap()["tone"].toString(), "total");
}

}  // namespace
}  // namespace kelth
