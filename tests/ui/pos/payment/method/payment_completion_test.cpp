// The payment step and what follows it, on the payment page the route makes
// against the stand-in local server: the customer-display road and its
// conditions, partial and full payments with their receipts, drawer and card
// slips, the next open check of a split group, the order-saved event of a
// display payment (debounced on the shell's virtual clock), the way home and
// the guest's cancel. The window bus records what the display is sent; the
// completion's dialogs and alerts are scripted.

#include <gtest/gtest.h>

#include <QPointer>

#include "core/detached_task_count.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/event/udp_event_manager.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/payment_service.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "support/recording_window_bus.h"
#include "ui/controls/dialog_service.h"
#include "support/scoped_zone.h"
#include "support/scripted_dialogs.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/method/payment_completion.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/split/payment_split_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;

class ScriptedCompletionDialogs : public PaymentCompletionDialogs {
 public:
  QCoro::Task<void> completed(CompletedPaymentController::Deps deps) override {
    summaries.push_back(std::move(deps));
    co_return;
  }
  void cancelPayment(std::function<void()> wait) override {
    ++cancels;
    open = true;
    showWait = std::move(wait);
  }
  bool cancelPaymentOpen() const override { return open; }

  std::vector<CompletedPaymentController::Deps> summaries;
  int cancels = 0;
  bool open = false;
  std::function<void()> showWait;
};

struct Options {
  bool autoSalesReceipt = false;
  bool autoCleanTable = false;
  bool displayWindow = true;  // the customer-display window is open
};

struct CompletionBed : testing::ShellBed {
  explicit CompletionBed(Options o = {}) {
    Json& data = bed.server.store().table("data");
    data["printerSetting"]["autoSalesReceipt"] = o.autoSalesReceipt;
    data["posOtherSetting"]["autoCleanTable"] = o.autoCleanTable;
    loadStore();
    signIn("2222");
    context->displayRelay().setMessageBus(&bus);
    if (o.displayWindow) context->displayRelay().setDisplayWindow(2);
    PosTerminalSettings& settings = *context->posTerminalSettingsProvider();
    PosTerminalGeneralSettingOther other = settings.value().generalSetting.other;
    other.destinationAfterOrder = "Home";
    settings.setGeneralSettingOther(other);
    auto base = deps.payment;
    deps.payment = [this, base] {
      PaymentPageDeps d = base ? base() : PaymentPageDeps{};
      d.method.completion.dialogs = &dialogs;
      d.method.completion.alerts = alerts;
      if (channel) d.method.completion.events = channel.get();
      return d;
    };
    make();
    nav().push("/main");
  }
  // The display runs card payments: signature on, tips asked, no terminal
  // type that keeps them.
  void displaySignature(bool on, bool requestTip = true) { testing::setDisplayCardPayments(*context, on, requestTip); }
  void lockOrder(const std::function<void(Json&)>& edit = {}) {
    Json order = testing::sampleOrderJson("order-900", "900");
    order["sequenceNumber"] = 1;
    order["createdTimeForDisplay"] = order["created"];
    if (edit) edit(order);
    bed.server.store().table("orders")["order-900"] = order;
    ASSERT_TRUE(testing::waitFor(context->orderServiceProvider()->getOrderById("order-900")));
  }
  // "/payment" pushed, loaded; the recordings start here.
  void openPage() {
    ASSERT_TRUE(nav().push("/payment"));
    page = nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
    page->open();
    ASSERT_TRUE(settleUntil([&] { return !page->loading(); }));
    method = page->method();
    completion = method->completion();
    bed.server.clearRequests();
    bed.printServer.clearRequests();
    bus.sent.clear();
    alerts->calls.clear();
  }
  void type(const char* digits) {
    for (const char* k = digits; *k; ++k) method->pressKey({{"keyType", "string"}, {"text", QString(QChar(*k))}});
  }
  // The payment step of `typeID` run to its end.
  void pay(int typeID) {
    method->paymentOnClicked(typeID);
    ASSERT_TRUE(settleUntil([&] { return !completion || !completion->running(); }));
    settle();
  }
  const Order& check() { return *notifier().value().order; }
  PaymentNotifier& notifier() { return *context->paymentNotifierProvider(); }
  Json& stored(const std::string& id = "order-900") { return bed.server.store().table("orders")[id]; }
  std::size_t posts(const char* path) { return bed.server.requestsTo("POST", path).size(); }
  std::size_t prints(const char* path) { return bed.printServer.requestsTo("POST", path).size(); }
  std::string insertCard() { return context->translations()->tr("kiosk.creditCard.insertCard"); }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const auto& c : alerts->calls) out.push_back(c.kind + (c.text.empty() ? "" : ":" + c.text));
    return out;
  }

  // The pages go before the channel and the fakes they hold.
  ~CompletionBed() { shell.reset(); }
  // The event channel open on the stand-in, for the page made after it.
  void openChannel() {
    events.attachTo(bed.server);
    inputs = {QStringLiteral("127.0.0.1"), bed.server.port(), QString::fromStdString(bed.storage->deviceId()),
              QStringLiteral("c-1001"), QStringLiteral("b-2001")};
    channel = std::make_unique<UdpEventManager>([this] { return inputs; }, events.key(), timers);
    testing::waitFor(channel->startWebSocket());
    ASSERT_TRUE(channel->isOpen());
    ASSERT_TRUE(settleUntil([&] { return events.clientCount() == 1; }));
  }
  // An event of the local server, handled.
  void push(const char* kind, const std::string& text) {
    int handled = 0;
    const auto c = QObject::connect(channel.get(), &UdpEventManager::messageHandled, [&](bool) { ++handled; });
    events.pushEvent(kind, "c-1001", {bed.storage->deviceId()}, text);
    EXPECT_TRUE(settleUntil([&] { return handled > 0; }));
    QObject::disconnect(c);
  }

  standin::EventStandin events{standin::randomEventKey()};
  EventChannelInputs inputs;
  std::unique_ptr<UdpEventManager> channel;
  testing::RecordingWindowBus bus;
  ScriptedCompletionDialogs dialogs;
  std::shared_ptr<testing::ScriptedDialogs> alerts = std::make_shared<testing::ScriptedDialogs>();
  QPointer<PaymentPageController> page;
  QPointer<PaymentMethodController> method;
  // The page, and the completion with it, may go once a payment ends.
  QPointer<PaymentCompletion> completion;
};

// Until what the last step started (an event's fetch and reload, the next
// check's lock) has ended; on the stand-ins that is soon.
bool quiet(CompletionBed& t) {
  return t.settleUntil([] { return runningDetachedTasks() == 0; });
}

TEST(PaymentCompletion, ACardTenderGoesToTheDisplayOnlyWithEveryCondition) {
  struct Case {
    const char* name;
    bool signature;
    bool requestTip;
    double tip;
    const char* typed;  // "" for the amount due
    bool onDisplay;
    bool swipePrompt;
  };
  const std::vector<Case> cases = {
      {"every condition", true, true, 0, "", true, false},
      {"a partial amount", true, true, 0, "1000", false, true},
      {"a tip on the order", true, true, 2.5, "", false, true},
      {"no tip asked on the display", true, false, 0, "", false, true},
      {"display signature off", false, true, 0, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionBed t;
    t.displaySignature(c.signature, c.requestTip);
    t.lockOrder([&](Json& o) { o["tipsAmount"] = c.tip; });
    t.openPage();
    t.type(c.typed);
    t.pay(3);
    const std::vector<std::string> sent = t.bus.methods();
    const auto has = [&](const char* m) { return std::find(sent.begin(), sent.end(), m) != sent.end(); };
    EXPECT_EQ(has(CustomerFacingDisplayRelay::kCreditCardPayment), c.onDisplay);
    EXPECT_EQ(has(CustomerFacingDisplayRelay::kSwipeCard), c.swipePrompt);
    // A check paid here leaves the page, and the method view with it.
    EXPECT_EQ(t.method && t.method->displayPayment(), c.onDisplay);
    if (c.onDisplay) {
      // The POS only waits under the insert-card overlay: nothing charged.
      EXPECT_EQ(t.shown(), std::vector<std::string>{"loading:" + t.insertCard()});
      EXPECT_EQ(t.alerts->calls.back().mask, MaskType::Black);
      EXPECT_EQ(t.posts("/v2/payment/credit-card"), 0u);
      EXPECT_EQ(t.check().orderStatus, "open");
    } else {
      EXPECT_EQ(t.shown().front(), "loading:" + t.insertCard());
      EXPECT_EQ(t.shown().back(), "dismiss");
      EXPECT_EQ(t.posts("/v2/payment/credit-card"), 1u);
    }
  }
}

TEST(PaymentCompletion, APaidCheckIsRefusedWithItsAlertAndNothingSent) {
  CompletionBed t;
  t.lockOrder();
  t.openPage();
  t.stored()["orderStatus"] = "paid";
  t.pay(1);
  EXPECT_EQ(t.shown(), std::vector<std::string>{"infoAlert:Order has been paid!"});
  EXPECT_EQ(t.posts("/v2/payment/cash"), 0u);
  EXPECT_TRUE(t.bus.sent.empty());
}

TEST(PaymentCompletion, APartialCashPaymentEmptiesTheFieldWithNoReceiptDrawerOrDialog) {
  CompletionBed t;
  t.lockOrder();
  t.openPage();
  t.type("1000");
  t.pay(1);
  EXPECT_EQ(t.posts("/v2/payment/cash"), 1u);
  EXPECT_EQ(t.check().orderStatus, "open");
  ASSERT_NE(t.method, nullptr);
  EXPECT_TRUE(t.method->state().amountEmpty());
  EXPECT_EQ(t.shown(), (std::vector<std::string>{"loading", "dismiss"}));  // a cash overlay has no text
  EXPECT_TRUE(t.dialogs.summaries.empty());
  EXPECT_TRUE(t.bed.printServer.requests().empty());
  EXPECT_EQ(t.nav().currentRoute().value_or(""), "/payment");
}

TEST(PaymentCompletion, ARefusedTenderRemovesTheOverlayAndKeepsTheAmountAndTheNumberPad) {
  CompletionBed t;
  t.lockOrder();
  t.openPage();
  t.type("1000");
  t.bed.server.replyOnce("POST", "/v2/payment/cash", standin::StandinReply::text("Drawer closed", 500));
  t.pay(1);
  EXPECT_EQ(t.shown(), (std::vector<std::string>{"loading", "dismiss"}));
  ASSERT_NE(t.method, nullptr);
  EXPECT_EQ(t.method->amountText(), "$ 10.00");
  EXPECT_EQ(t.method->tenderView(), "");
  EXPECT_EQ(t.check().orderStatus, "open");
  EXPECT_TRUE(t.dialogs.summaries.empty());
  // The client's own alert said why, once.
  EXPECT_EQ(t.context->dialogs().alertCount(), 1);
}

TEST(PaymentCompletion, AFullPaymentWithChangeOpensTheDrawerAndPrintsEachCardSlipUnlessReceiptsPrintThemselves) {
  for (const bool autoReceipt : {false, true}) {
    SCOPED_TRACE(autoReceipt ? "automatic receipts" : "no automatic receipts");
    CompletionBed t({autoReceipt, false});
    t.lockOrder();
    Json& cards = t.bed.server.store().table("ccTransactions");
    cards = Json::array();
    for (const char* ref : {"ref-1", "ref-2"})
      cards.push_back({{"orderID", "order-900"}, {"POSReferenceNumber", ref}, {"status", "Approved"}, {"totalAmount", 5.0}});
    t.openPage();
    t.type("10000");  // 100.00 of 53.41
    t.pay(1);
    ASSERT_EQ(t.check().orderStatus, "paid");
    ASSERT_GT(t.check().changeAmount, 0);
    ASSERT_TRUE(t.settleUntil([&] { return autoReceipt ? t.prints("/api/printv2/order-cc") == 1 : t.prints("/api/printv2/credit/transaction") == 2; }));
    EXPECT_EQ(t.prints("/api/printv2/open-drawer"), autoReceipt ? 0u : 1u);
    EXPECT_EQ(t.prints("/api/printv2/credit/transaction"), autoReceipt ? 0u : 2u);
    EXPECT_EQ(t.prints("/api/printv2/order-cc"), autoReceipt ? 1u : 0u);
    if (autoReceipt) {
      // The receipt asks the printer for the drawer itself.
      const auto job = t.bed.printServer.requestsTo("POST", "/api/printv2/order-cc");
      ASSERT_EQ(job.size(), 1u);
      EXPECT_EQ(Json::parse(job[0].body).value("cashDrawer", false), true);
    }
    // A cash-paid check goes to the display, the summary opens, and the
    // whole group being paid the order is unlocked and the page left.
    EXPECT_NE(t.bus.methods().end(), std::find(t.bus.methods().begin(), t.bus.methods().end(), "order"));
    EXPECT_EQ(t.dialogs.summaries.size(), 1u);
    EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order/unlock").size(), 1u);
    EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main"}));
  }
}

TEST(PaymentCompletion, ACheckPaidBySingleCardTenderIsNotSentToTheDisplay) {
  CompletionBed t;
  t.lockOrder();
  t.openPage();
  t.pay(3);
  ASSERT_EQ(t.check().orderStatus, "paid");
  EXPECT_EQ(t.check().getPaymentString(), "Credit Card");
  for (const auto& m : t.bus.methods()) EXPECT_NE(m, CustomerFacingDisplayRelay::kOrder);
  EXPECT_EQ(t.dialogs.summaries.size(), 1u);
}

TEST(PaymentCompletion, AGroupOfThreeWithAnOpenCheckLeftLocksThatCheckAndStays) {
  CompletionBed t;
  t.lockOrder();
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(3)));
  t.openPage();
  const std::vector<SimpleOrder> group = *t.notifier().value().orders;
  ASSERT_EQ(group.size(), 3u);
  ASSERT_EQ(t.check().id, group[0].id);
  t.stored(group[1].id)["orderStatus"] = "paid";
  t.pay(1);
  ASSERT_EQ(t.dialogs.summaries.size(), 1u);
  ASSERT_TRUE(t.settleUntil([&] { return t.check().id == group[2].id; }));
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order/lock/" + group[2].id).size(), 1u);
  EXPECT_TRUE(t.bed.server.requestsTo("GET", "/api/order/unlock").empty());
  EXPECT_EQ(t.nav().currentRoute().value_or(""), "/payment");
}

TEST(PaymentCompletion, AGroupWithNoCheckLeftOpenIsFinishedAsAPaidOne) {
  CompletionBed t;
  t.lockOrder();
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(2)));
  t.openPage();
  const std::vector<SimpleOrder> group = *t.notifier().value().orders;
  t.stored(group[1].id)["orderStatus"] = "void";
  t.pay(1);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == std::optional<std::string>("/main"); }));
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/order/unlock").size(), 1u);
}

TEST(PaymentCompletion, AFailedUnlockStillLeavesThePageAndALockWithoutOrderKeepsTheCheck) {
  {
    CompletionBed t;
    t.lockOrder();
    t.openPage();
    t.bed.server.replyOnce("GET", "/api/order/unlock", standin::StandinReply::text("Busy", 500));
    t.pay(1);
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == std::optional<std::string>("/main"); }));
  }
  CompletionBed t;
  t.lockOrder();
  ASSERT_TRUE(testing::waitFor(t.context->splitOrderService().evenlySplit(2)));
  t.openPage();
  const std::vector<SimpleOrder> group = *t.notifier().value().orders;
  t.bed.server.replyOnce("GET", "/api/order/lock/" + group[1].id, standin::StandinReply::text("Locked elsewhere", 409));
  t.pay(1);
  ASSERT_EQ(t.dialogs.summaries.size(), 1u);
  EXPECT_TRUE(quiet(t));
  EXPECT_EQ(t.check().id, group[0].id);
  EXPECT_EQ(t.nav().currentRoute().value_or(""), "/payment");
}

// The display's card payment as the local server records it.
void payOnTheDisplay(CompletionBed& t) {
  ASSERT_TRUE(testing::waitFor(t.context->paymentServiceProvider()->makeCashPayment(t.check().balanceAmount)));
}

// The display road is taken only while the display window is there; its
// wait ends by the cashier's cancel too, which tells the display, leaves the
// page usable and still lets a paid event of the display end the payment.
TEST(PaymentCompletion, TheDisplayCardWaitNeedsTheDisplayWindowAndEndsByTheCashiersCancel) {
  {
    SCOPED_TRACE("no display window");
    Options o;
    o.displayWindow = false;
    CompletionBed t(o);
    t.displaySignature(true);
    t.lockOrder();
    t.openPage();
    t.pay(3);
    EXPECT_TRUE(t.bus.sent.empty());
    EXPECT_TRUE(!t.method || !t.method->displayPayment());
    EXPECT_EQ(t.posts("/v2/payment/credit-card"), 1u);
    EXPECT_FALSE(t.alerts->loadingCancellable());
  }
  CompletionBed t;
  t.displaySignature(true);
  t.lockOrder();
  t.openPage();
  t.pay(3);
  ASSERT_NE(t.method, nullptr);
  ASSERT_TRUE(t.method->displayPayment());
  ASSERT_TRUE(t.alerts->loadingCancellable());
  EXPECT_EQ(t.alerts->loadingCancelText, t.context->translations()->tr("cancel"));
  t.bus.sent.clear();
  ASSERT_TRUE(t.alerts->cancelLoading());
  t.settle();
  EXPECT_EQ(t.bus.methods(), std::vector<std::string>{CustomerFacingDisplayRelay::kReset});
  EXPECT_FALSE(t.context->displayRelay().cardPaymentOnDisplay());
  // A guest's cancel that comes after the cashier's asks nothing.
  t.context->displayRelay().cancelPaymentRequested();
  t.settle();
  EXPECT_EQ(t.dialogs.cancels, 0);
  // The page takes the next tender at once.
  t.type("1000");
  t.pay(1);
  EXPECT_EQ(t.posts("/v2/payment/cash"), 1u);
  EXPECT_EQ(t.shown().back(), "dismiss");
  // The display had taken the card meanwhile: its paid event ends the payment.
  payOnTheDisplay(t);
  ASSERT_NE(t.completion, nullptr);
  t.completion->orderChangedEvent("order-900");
  ASSERT_TRUE(t.settleUntil([&] { return t.notifier().value().order->orderStatus == "paid"; }));
  ASSERT_TRUE(quiet(t));
  t.settle(1000ms);
  ASSERT_TRUE(t.settleUntil([&] { return !t.dialogs.summaries.empty(); }));
}

TEST(PaymentCompletion, PaidEventsOfADisplayPaymentRunTheSuccessFlowOnceASecondAfterTheLastReload) {
  CompletionBed t;
  t.openChannel();
  t.displaySignature(true);
  t.lockOrder();
  t.openPage();
  t.pay(3);
  ASSERT_NE(t.method, nullptr);
  ASSERT_TRUE(t.method->displayPayment());
  const std::size_t reloads = t.bed.server.requestsTo("GET", "/api/order").size();
  payOnTheDisplay(t);
  const std::size_t rows = t.bed.server.requestsTo("GET", "/v2/order/simple/order-900").size();
  const auto reloaded = [&](std::size_t n) {
    // Each paid event fetches the order, then reloads the payment state,
    // whose last request is the paid order's row; the handling's end starts
    // the wait.
    const bool asked = t.settleUntil([&] {
      return t.bed.server.requestsTo("GET", "/api/order").size() >= reloads + 2 * n &&
             t.bed.server.requestsTo("GET", "/v2/order/simple/order-900").size() >= rows + n;
    });
    return asked && quiet(t);
  };
  t.push("ORDER_SAVED", "order-900");
  ASSERT_TRUE(reloaded(1));
  t.settle(300ms);
  t.push("ORDER_SAVED", "order-900");
  ASSERT_TRUE(reloaded(2));
  t.settle(999ms);
  EXPECT_TRUE(t.dialogs.summaries.empty());
  ASSERT_NE(t.method, nullptr);
  EXPECT_TRUE(t.method->displayPayment());
  t.settle(1ms);
  ASSERT_TRUE(t.settleUntil([&] { return !t.dialogs.summaries.empty(); }));
  t.settle(2000ms);
  EXPECT_EQ(t.dialogs.summaries.size(), 1u);
  // The paid check leaves the page, the method view with it, once its
  // requests are answered; until then the flag is off.
  EXPECT_TRUE(!t.method || !t.method->displayPayment());
  EXPECT_EQ(t.shown().back(), "dismiss");
  EXPECT_EQ(t.posts("/v2/payment/credit-card"), 0u);
}

TEST(PaymentCompletion, AnOrderSavedEventForAnotherOrderOrWithoutADisplayPaymentChangesNothing) {
  for (const bool display : {false, true}) {
    SCOPED_TRACE(display ? "another order" : "no display payment");
    CompletionBed t;
    t.displaySignature(display);
    t.lockOrder();
    t.openPage();
    if (display) t.pay(3);
    payOnTheDisplay(t);
    t.bed.server.clearRequests();
    ASSERT_NE(t.completion, nullptr);
    t.completion->orderChangedEvent(display ? "order-other" : "order-900");
    t.settle(50ms);
    EXPECT_TRUE(quiet(t));
    t.settle(2000ms);
    EXPECT_TRUE(t.dialogs.summaries.empty());
    ASSERT_NE(t.method, nullptr);
    EXPECT_EQ(t.method->displayPayment(), display);
    // Only the fetch of the order that is not being paid on the display.
    EXPECT_LE(t.bed.server.drivenRequests().size(), display ? 0u : 1u);
  }
}

TEST(PaymentCompletion, ReturnHomeLeavesMainAloneOnTheStack) {
  CompletionBed t;
  t.openChannel();
  t.lockOrder();
  t.openPage();
  t.push("REMOVED_FROM_ORDER", "");
  t.settle();
  EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main"}));
}

TEST(PaymentCompletion, AGuestCancelRemovesTheOverlayAndOpensTheCancelQuestionKeepingTheFlag) {
  CompletionBed t;
  t.displaySignature(true);
  t.lockOrder();
  t.openPage();
  t.pay(3);
  ASSERT_NE(t.method, nullptr);
  ASSERT_TRUE(t.method->displayPayment());
  t.alerts->calls.clear();
  t.context->displayRelay().cancelPaymentRequested();
  t.settle();
  EXPECT_EQ(t.shown(), std::vector<std::string>{"dismiss"});
  EXPECT_EQ(t.dialogs.cancels, 1);
  ASSERT_NE(t.method, nullptr);
  EXPECT_TRUE(t.method->displayPayment());
  // Back to the payment: the wait again, with its cancel here.
  ASSERT_TRUE(t.dialogs.showWait);
  t.dialogs.showWait();
  EXPECT_EQ(t.shown().back(), "loading:" + t.insertCard());
  EXPECT_TRUE(t.alerts->loadingCancellable());
  // A later paid event still runs the success flow.
  t.context->secondaryScreenServiceProvider()->resetRequestCancelPayment();
  payOnTheDisplay(t);
  ASSERT_NE(t.completion, nullptr);
  t.completion->orderChangedEvent("order-900");
  ASSERT_TRUE(t.settleUntil([&] { return t.notifier().value().order->orderStatus == "paid"; }));
  ASSERT_TRUE(quiet(t));
  t.settle(1000ms);
  ASSERT_TRUE(t.settleUntil([&] { return !t.dialogs.summaries.empty(); }));
  EXPECT_EQ(t.dialogs.cancels, 1);
}

TEST(PaymentCompletion, ASecondTenderWhileOneRunsIsRefused) {
  CompletionBed t;
  t.lockOrder();
  t.openPage();
  t.type("1000");
  t.method->paymentOnClicked(1);
  t.method->paymentOnClicked(1);
  ASSERT_TRUE(t.settleUntil([&] { return !t.completion || !t.completion->running(); }));
  t.settle();
  EXPECT_EQ(t.posts("/v2/payment/cash"), 1u);
}

// ---- the split strip and its picker

struct StripBed : CompletionBed {
  // A group of `checks`, the first paid through the page (the page then
  // takes the second).
  void splitAndPayFirst(std::int64_t checks) {
    lockOrder();
    ASSERT_TRUE(testing::waitFor(context->splitOrderService().evenlySplit(checks)));
    openPage();
    group = *notifier().value().orders;
    pay(1);
    ASSERT_TRUE(settleUntil([&] { return check().id == group[1].id; }));
  }
  PaymentSplitController& strip() {
    if (!m_strip) {
      PaymentSplitDeps d;
      d.notifier = &notifier();
      d.dialogs = &bodies;
      d.translator = context->translations();
      m_strip = std::make_unique<PaymentSplitController>(d);
    }
    return *m_strip;
  }
  testing::ScriptedBodyDialogs bodies;
  std::vector<SimpleOrder> group;
  std::unique_ptr<PaymentSplitController> m_strip;
};

TEST(PaymentSplitStrip, AGroupOfTwoStampsThePaidCheckAndATapMakesItCurrentAgain) {
  StripBed t;
  t.splitAndPayFirst(2);
  const QVariantList tiles = t.strip().tiles();
  ASSERT_EQ(tiles.size(), 2);
  const QVariantMap first = tiles[0].toMap(), second = tiles[1].toMap();
  EXPECT_EQ(first.value("numberText").toString(), "#900 - 1");
  EXPECT_EQ(first.value("amountText").toString().toStdString(), MathUtils::currencyFormat(t.group[0].totalAmount));
  EXPECT_TRUE(first.value("paid").toBool());
  EXPECT_FALSE(first.value("current").toBool());
  EXPECT_FALSE(second.value("paid").toBool());
  EXPECT_TRUE(second.value("current").toBool());
  testing::waitFor(t.strip().select(0));
  EXPECT_EQ(t.check().id, t.group[0].id);
  EXPECT_TRUE(t.strip().tiles()[0].toMap().value("current").toBool());
}

TEST(PaymentSplitStrip, ViewAllShowsTheCountAndThePickerSwitchesOrKeepsTheCheck) {
  StripBed t;
  t.splitAndPayFirst(3);
  EXPECT_EQ(t.strip().viewAllText().toStdString(), t.context->translations()->tr("pos.paymentPage.viewAll") + " (3)");

  // Closed by its button: the current check stays.
  t.bodies.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    testing::ScriptedBodyDialogs::controllerOf<ShowSplitOrderController>(d)->close();
    return std::nullopt;
  });
  testing::waitFor(t.strip().pick());
  ASSERT_EQ(t.bodies.bodies(), std::vector<QString>{"Pos/payment/ShowSplitOrder.qml"});
  EXPECT_EQ(t.check().id, t.group[1].id);

  // A choice: the check of that id becomes current.
  std::vector<QVariantMap> shown;
  QString table;
  t.bodies.answers.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    auto* picker = testing::ScriptedBodyDialogs::controllerOf<ShowSplitOrderController>(d);
    table = picker->tableName();
    for (const QVariant& tile : picker->tiles()) shown.push_back(tile.toMap());
    return QVariant(QString::fromStdString(t.group[2].id));
  });
  testing::waitFor(t.strip().pick());
  EXPECT_EQ(t.check().id, t.group[2].id);
  EXPECT_EQ(table, "T4");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].value("numberText").toString(), "# 900 - 1");
  EXPECT_EQ(shown[0].value("color").toString(), "#56D02B");  // paid
  EXPECT_FALSE(shown[0].value("open").toBool());
  EXPECT_EQ(shown[1].value("color").toString(), "#FFE600");  // open
  EXPECT_TRUE(shown[1].value("open").toBool());
  EXPECT_EQ(shown[1].value("serverName").toString().toStdString(), t.group[1].serverName);
  // The hour and minute with AM or PM, as ICU writes them for US English.
  EXPECT_EQ(shown[1].value("timeText").toString().replace(QChar(0x202F), ' ').toStdString(),
            DateTimeExtension::format(t.group[1].created.toLocal(), "h:mm a", "en_US"));
}

TEST(PaymentSplitStrip, PickerTilesByStatusWithAGreyForStatusesWithoutATableColour) {
  struct Case {
    const char* status;
    const char* color;
    bool open;
  };
  const std::vector<Case> cases = {
      {"open", "#FFE600", true}, {"paid", "#56D02B", false}, {"void", ShowSplitOrderController::kNeutralColor, false},
      {"closed", ShowSplitOrderController::kNeutralColor, false}};
  std::vector<SimpleOrder> rows;
  for (const Case& c : cases) {
    SimpleOrder o;
    o.id = c.status;
    o.orderStatus = c.status;
    o.orderNumber = "77";
    o.totalAmount = 12.5;
    o.created = DateTime::parseIso("2026-03-14T07:05:00.000Z").value();
    rows.push_back(o);
  }
  testing::ScopedZone zone("Australia/Adelaide");
  ShowSplitOrderController picker(rows);
  const QVariantList tiles = picker.tiles();
  ASSERT_EQ(tiles.size(), int(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].status);
    EXPECT_EQ(tiles[int(i)].toMap().value("color").toString(), cases[i].color);
    EXPECT_EQ(tiles[int(i)].toMap().value("open").toBool(), cases[i].open);
  }
  // 07:05 UTC is 17:35 in Adelaide (summer, +10:30).
  const QString time = tiles[0].toMap().value("timeText").toString();
  EXPECT_TRUE(time.startsWith("5:35") && time.endsWith("PM")) << time.toStdString();
  EXPECT_EQ(picker.tableName(), "");
}

}  // namespace
}  // namespace kelth
