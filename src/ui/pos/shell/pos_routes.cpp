/*
 * Builds the table that ties the staff POS route names to a QML page, an argument type and a maker
 * for the page's controller. A maker takes its services from the shell's deps, adds the shell's
 * gate, timers, clock or navigator as the page needs them, and returns the controller, often
 * already opened. Callbacks that reach the shell hold it through a QPointer, so a late call does
 * nothing or gives an empty value. Pages pass work on through route arguments, shared holders such
 * as the current order, or a result the opener awaits.
 */
#include "ui/pos/shell/pos_routes.h"

#include "ui/controls/start_up_controller.h"
#include "ui/controls/web_page.h"
#include "ui/pos/shell/help_controller.h"
#include "ui/pos/shell/home_controller.h"
#include "ui/pos/shell/main_page_controller.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/order_column/order_taking_screen.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/method/payment_end.h"
#include "ui/pos/payment/card_order/card_payment_page.h"
#include "ui/pos/card_order/card_order_hub.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_page.h"
#include "ui/pos/split_check/split_check_page_controller.h"
#include "ui/pos/split_check/split_print_flag.h"
#include "ui/pos/online_order/online_order_page.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/order_history/order_history_page.h"
#include "ui/pos/orders_overview/orders_overview_page.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "records/order/order.h"
#include "ui/pos/payout_page/payout_page_controller.h"
#include "ui/pos/summary_page/summary_page_controller.h"
#include "ui/pos/closeout/closeout_page.h"
#include "ui/pos/terminal_settings/terminal_page_controller.h"
#include "ui/pos/terminal_settings/terminal_page_dialogs.h"
#include "core/detached_task.h"
#include "services/staff/staff_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "services/tables/all_order_provider.h"
#include "ui/pos/customer_panel/customer_info_controller.h"
#include "ui/pos/customer_page/customer_page_controller.h"
#include "ui/pos/customer_page/customer_block_dialogs.h"
#include "ui/pos/card_order/house_account_order_page.h"
#include "core/navigation/routing_observer.h"
#include "ui/pos/order_column/order_column_deps.h"
#include "records/customer/customer.h"
#include "ui/pos/card_order/membership_card_order.h"
#include "ui/pos/card_order/certificate_page.h"
#include "ui/pos/cc_transaction/cc_transaction_page.h"

namespace kelth {

namespace {
// The shell's clock (virtual in tests); the machine's once the shell went.
std::function<DateTime()> shellClock(QPointer<PosShell> shell) {
  return [shell] { return DateTime::fromQDateTime(shell ? shell->now() : QDateTime::currentDateTime()); };
}

// A controller made on the shell.
using ShellMaker = std::function<std::unique_ptr<QObject>(PosShell& shell, const QVariant& argument)>;


// Fits controllers with a default constructor and an open(PosShell&); one that needs an argument
// or its own deps gets a maker of its own below.
template <class C>
ShellMaker opened() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<C>();
    c->open(shell);
    return c;
  };
}

// The start-up page with the window's steps; its end replaces the stack.
ShellMaker startUp() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartUpController>();
    // Connected before open, so an end reported while the steps are being started is not missed.
    // The shell is the receiver, which drops the connection when it is destroyed.
    QObject::connect(c.get(), &StartUpController::finished, &shell, [shell = QPointer(&shell)](const QString& route) {
      if (shell) shell->navigator().replaceAll(route.toStdString());
    });
    // Without steps the controller is returned unopened, and the page is shown with nothing
    // running behind it.
    if (shell.deps().startUpSteps) c->open(shell.deps().startUpSteps());
    return c;
  };
}

// One controller class serves two routes; the kind is captured by value, so each table entry keeps
// its own.
ShellMaker webView(WebViewPageController::Kind kind) {
  return [kind](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<WebViewPageController>();
    c->open(shell, kind);
    return c;
  };
}

// The order header's customer choice: the panel without the new-order flag,
// awaited for the customer it hands back.
QCoro::Task<std::shared_ptr<Customer>> openCustomerInfoFor(QPointer<PosShell> shell, CustomerInfoRequest request) {
  // A null customer stands for every way of getting none: no shell, a page closed without a
  // result, or a result of another type.
  if (!shell) co_return std::shared_ptr<Customer>();
  CustomerInfoArgs args;
  args.entree = request.entree.value_or(CustomerInfoEntree::none);
  args.createNewOrder = request.createNewOrder;
  args.customer = request.customer;
  // Suspends until the pushed page closes. The value is the CustomerInfoResult that the closer set
  // in customerInfoMaker passes to closeWithResult.
  const std::optional<QVariant> value = co_await shell->navigator().pushForResult("/customer-info", QVariant::fromValue(args));
  if (!value || !value->canConvert<CustomerInfoResult>()) co_return std::shared_ptr<Customer>();
  co_return value->value<CustomerInfoResult>().customer;
}

// The order-taking screen: its services from the window, the opener's
// fields, the shell's gate, timers and navigator, and the page's ways out.
// The order is created or locked once the page is built. "/payment" is
// pushed as the route table has it.
ShellMaker takingOrderMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    // A window without this factory gets default services; the lines below still fill in what the
    // shell itself can give.
    OrderTakingServices s = shell.deps().takingOrder ? shell.deps().takingOrder() : OrderTakingServices{};
    const QPointer<PosShell> guard(&shell);
    // The clocks, the host and the web access are set only where the factory left them empty, so
    // its own choice wins. The gate, timers, navigator and routing further down are the shell's in
    // every case and overwrite whatever was there.
    if (!s.page.clock) {
      s.page.clock = shellClock(guard);
    }
    if (!s.column.clock) s.column.clock = shellClock(guard);
    if (s.page.backOfficeHost.empty()) s.page.backOfficeHost = originOf(shell.deps().settings.backOffice).toStdString();
    if (!s.page.web) s.page.web = shell.deps().platform.web;
    s.column.gate = &shell.gate();
    s.column.timers = &shell.timers();
    s.column.navigator = &shell.navigator();
    s.column.routing = &shell.afterOrder();
    s.column.pushRoute = [guard](std::string route) {
      if (guard) guard->navigator().push(route);
    };
    // The callback returns the task of a free coroutine that takes its arguments by value, so the
    // request and the weak pointer live in that coroutine's frame for as long as the customer
    // panel is open.
    s.column.openCustomerInfo = [guard](CustomerInfoRequest request) -> QCoro::Task<std::shared_ptr<Customer>> {
      return openCustomerInfoFor(guard, std::move(request));
    };
    std::unique_ptr<TakingOrderController> c = makeOrderTakingScreen(std::move(s), argument.value<TakingOrderParams>());
    const QPointer<TakingOrderController> page(c.get());
    // Pops only while this page is on top. If another page has been pushed over it, a leave that
    // arrives late would otherwise close that other page.
    QObject::connect(c.get(), &TakingOrderController::leave, &shell, [guard, page] {
      if (guard && page && guard->navigator().topController() == page) guard->navigator().pop();
    });
    // Replaces the whole stack, so no top check is needed here: whatever lies over the page goes
    // too.
    QObject::connect(c.get(), &TakingOrderController::returnHome, &shell, [guard] {
      if (guard) guard->navigator().replaceAll("/main");
    });
    return c;
  };
}

// "/split-check" over the payment page, awaited; nothing once the shell went.
QCoro::Task<SplitCheckOutcome> openShellSplitCheck(QPointer<PosShell> shell, QPointer<SplitPrintFlag> flag) {
  if (!shell) co_return SplitCheckOutcome{};
  // The flag is held weakly until this point and becomes a null pointer if its owner went before
  // the split was asked for.
  co_return co_await openSplitCheck(shell->navigator(), flag.data());
}

// The end of a paid check belongs to the shell, not to the page: a page left
// before its tender's reply still ends its payment. Made once, from the
// window's services the first page is given; none for a page without them.
PaymentEnd* shellPaymentEnd(PosShell& shell, const PaymentPageDeps& page) {
  // The object is found again by its type among the shell's direct children, so no field keeps it.
  // Later calls return this one and ignore the services of their own page.
  if (auto* end = shell.findChild<PaymentEnd*>(QString(), Qt::FindDirectChildrenOnly)) return end;
  const PaymentCompletionDeps& c = page.method.completion;
  // Nothing is created or remembered in this case, so a later page that does bring orders and a
  // notifier can still make the shared object.
  if (!c.orders || !page.notifier) return nullptr;
  const QPointer<PosShell> guard(&shell);
  PaymentEndDeps d;
  d.notifier = page.notifier;
  d.store = page.method.store;
  d.currentOrder = c.currentOrder;
  // The completion's own alerts come first; the page's are used when it has none.
  d.alerts = c.alerts ? c.alerts : page.alerts;
  d.printer = c.printer;
  d.cards = c.cards;
  d.party = c.party;
  d.displayRelay = c.displayRelay;
  d.env = c.env;
  d.dialogs = c.dialogs;
  d.summaryHost = page.dialogs;
  d.afterOrder = [guard] {
    if (guard) guard->jumpToAfterOrder();
  };
  // The shell is the parent and owns the object. The lookup at the top depends on this: without
  // the parent each page would make a new one.
  return new PaymentEnd(std::move(d), &shell);
}

// The payment page pays the terminal's current order; it takes no argument.
ShellMaker paymentMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    PaymentPageDeps deps = shell.deps().payment ? shell.deps().payment() : PaymentPageDeps{};
    const QPointer<PosShell> guard(&shell);
    deps.method.gate = &shell.gate();
    deps.actions.gate = &shell.gate();
    // The print flag is captured as a QPointer because the callback may run after the flag's owner
    // is gone.
    deps.actions.openSplitCheck = [guard, flag = QPointer<SplitPrintFlag>(deps.actions.splitPrint)] {
      return openShellSplitCheck(guard, flag);
    };
    deps.method.completion.timers = &shell.timers();
    // Completion has two ways out: the shell decides the page after an order, while returnHome
    // clears the stack down to "/main".
    deps.method.completion.afterOrder = [guard] {
      if (guard) guard->jumpToAfterOrder();
    };
    deps.method.completion.returnHome = [guard] {
      if (guard) guard->navigator().replaceAll("/main");
    };
    // Must come before deps is moved into the controller, as it copies the notifier, store and
    // completion services out of it. An end that the factory supplied is kept.
    if (!deps.method.completion.end) deps.method.completion.end = shellPaymentEnd(shell, deps);
    return std::make_unique<PaymentPageController>(std::move(deps));
  };
}

// The card-order payment page on the card order of its argument; a paid
// card order's completion puts "/main" in place of the card-order pages.
ShellMaker cardOrderPaymentMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    CardPaymentPageDeps d = shell.deps().cardOrderPayment ? shell.deps().cardOrderPayment() : CardPaymentPageDeps{};
    const QPointer<PosShell> guard(&shell);
    d.gate = &shell.gate();
    // The host and both clocks are settled before the completion is wrapped below, since the
    // wrapper copies the host and the clock as they are at that moment.
    if (d.cloudHost.empty()) d.cloudHost = shell.deps().backOfficeHost;
    if (!d.clock) d.clock = shellClock(guard);
    if (!d.microsClock)
      d.microsClock = [guard] {
        // Milliseconds times 1000 gives microseconds: 1500 ms becomes 1500000. The last three
        // digits are zero, so two calls within one millisecond return the same number.
        return (guard ? guard->now() : QDateTime::currentDateTime()).toMSecsSinceEpoch() * 1000;
      };
    // Wraps the factory's completion instead of dropping it. The old function is copied into
    // `base` before the assignment replaces it; each call runs it, fills in a missing host or
    // clock, and sets openMain to the shell's way home.
    d.completion = [base = d.completion, guard, clock = d.clock, host = d.cloudHost](BodyDialogs* dialogs) {
      CardOrderCompletionDeps c = base ? base(dialogs) : CardOrderCompletionDeps{};
      if (c.cloudHost.empty()) c.cloudHost = host;
      if (!c.clock) c.clock = clock;
      c.openMain = [guard] {
        if (guard) guard->navigator().replaceAll("/main");
      };
      return c;
    };
    const std::shared_ptr<const CardOrder> order = argument.value<CardOrderArg>().order;
    // The page gets its own copy of the card order, so the opener's const record is not changed. A
    // missing argument gives a null pointer, and the page then starts on an empty card order.
    return std::make_unique<CardPaymentPageController>(std::move(d), order ? *order : CardOrder{});
  };
}

// The split-check page splits the terminal's current order; it takes no
// argument and closes itself with true once a split completed.
ShellMaker splitCheckMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    SplitCheckDeps d = shell.deps().splitCheck ? shell.deps().splitCheck() : SplitCheckDeps{};
    // The page closes itself through this navigator, and the result it leaves there ends the wait
    // in openShellSplitCheck.
    d.navigator = &shell.navigator();
    return std::make_unique<SplitCheckPageController>(std::move(d));
  };
}

// The staff passcode for the dine-in page's roads; none once the shell went.
QCoro::Task<std::optional<Staff>> askShellGate(QPointer<PosShell> shell, std::vector<StaffPermission> permissions,
                                               bool checkCurrentStaff) {
  if (!shell) co_return std::nullopt;
  // With checkCurrentStaff set the request asks the gate to try the signed-in member; the makers
  // below pass on the page's choice or fix it.
  co_return co_await shell->gate().ask(PosStaffGate::Request{std::move(permissions), checkCurrentStaff, std::nullopt});
}

// The route and argument are taken by value because the coroutine suspends: the references its
// callers receive may be gone before the pushed page closes.
QCoro::Task<std::optional<QVariant>> pushShellRoute(QPointer<PosShell> shell, std::string route, QVariant argument) {
  if (!shell) co_return std::nullopt;
  co_return co_await shell->navigator().pushForResult(route, argument);
}

// The dine-in page: the floor plan of the route's area over the window's
// services (a new bar order opens "/taking-order"), and the table roads.
ShellMaker dineInMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    DineInPageDeps p;
    FloorPlanDeps& f = p.floor;
    // Without an argument the value is a default DineInArgs, so the floor opens on "dinein".
    f.areaType = argument.value<DineInArgs>().areaType;
    f.env = d.env;
    f.store = d.store;
    f.storage = d.storage;
    f.holders = d.holders;
    f.events = d.events;
    f.dialogs = d.dialogPort;
    f.bodyDialogs = d.dialogs;
    f.gate = &shell.gate();
    f.translator = d.i18n ? std::shared_ptr<const Translator>(d.i18n->translations()) : nullptr;
    f.cloudHost = d.cloudHost;
    f.openOrder = [guard](const TakingOrderParams& params) {
      if (guard) guard->navigator().push("/taking-order", QVariant::fromValue(params));
    };
    // Services stay at their defaults when the window has no factory; the floor deps above come
    // straight from the shell and do not depend on it.
    if (d.dineIn) p.services = d.dineIn();
    p.timers = &shell.timers();
    p.askStaff = [guard](std::vector<StaffPermission> permissions, bool checkCurrentStaff) {
      return askShellGate(guard, std::move(permissions), checkCurrentStaff);
    };
    p.push = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().push(route, arg);
    };
    p.replace = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().replaceTop(route, arg);
    };
    // Unlike push and replace, this one is awaited: the page gets back what the opened route
    // closes with, or nothing when the shell is gone.
    p.pushForResult = [guard](const std::string& route, const QVariant& arg) { return pushShellRoute(guard, route, arg); };
    auto c = std::make_unique<DineInPageController>(std::move(p));
    const QPointer<DineInPageController> page(c.get());
    // Set before open, so the page can already ask whether it is on top while it starts. The
    // controller is held weakly, as it owns this callback itself.
    c->setShown([guard, page] { return guard && page && guard->navigator().topController() == page; });
    c->open();
    return c;
  };
}

// The customer panel: a new order's customer, or the customer handed back to
// the opener that awaits the route.
ShellMaker customerInfoMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    // A route pushed without an argument reads as defaults: no entree, no new order and no
    // customer, so the panel starts empty.
    const CustomerInfoArgs args = argument.value<CustomerInfoArgs>();
    CustomerInfoDeps c;
    c.env = d.env;
    c.cloudHost = d.backOfficeHost;
    c.map = d.map;
    c.placeSuggestionKey = d.placeSuggestionKey;
    c.storage = d.storage;
    c.store = d.store;
    c.holders = d.holders;
    c.orders = d.orderService;
    c.currentOrder = d.currentOrder;
    c.alerts = d.dialogPort;
    c.translator = d.i18n ? std::shared_ptr<const Translator>(d.i18n->translations()) : nullptr;
    c.dialogs = d.dialogs;
    c.timers = &shell.timers();
    // This page takes a plain QDateTime, so shellClock, which returns a DateTime, does not fit;
    // the fallback to the machine's time is the same.
    c.clock = [guard] { return guard ? guard->now() : QDateTime::currentDateTime(); };
    c.web = d.platform.web;
    c.openTakingOrder = [guard](const TakingOrderParams& params) {
      if (guard) guard->navigator().push("/taking-order", QVariant::fromValue(params));
    };
    c.openOrderHistory = [guard, holders = d.holders](std::shared_ptr<Customer> customer) {
      // The holder is set before the push, so code that reads the current customer while the
      // history page is built finds the same one the argument carries.
      if (holders) holders->currentCustomer.set(customer);
      if (guard) guard->navigator().push("/customer-order-history", QVariant::fromValue(OrderHistoryArgs{customer}));
    };
    auto controller = std::make_unique<CustomerInfoController>(std::move(c), args.entree, args.createNewOrder, args.customer);
    const QPointer<CustomerInfoController> page(controller.get());
    // Names the page to close instead of popping the top one, and hands the customer over as the
    // result openCustomerInfoFor is waiting for. It is set before init starts, so an early close
    // finds it.
    controller->setCloser([guard, page](std::shared_ptr<Customer> customer) {
      if (guard && page) guard->navigator().closeWithResult(page, QVariant::fromValue(CustomerInfoResult{std::move(customer)}));
    });
    // init is a coroutine, so the controller is returned while its loading may still be going on.
    startDetached(controller->init(), "customer panel start");
    return controller;
  };
}

// Gives a null pointer when the window has no translations, so a maker can pass the result on
// without a test of its own.
std::shared_ptr<const Translator> translatorOf(const PosShell& shell) {
  return shell.deps().i18n ? std::shared_ptr<const Translator>(shell.deps().i18n->translations()) : nullptr;
}

// The customer page over the window's holders, the back-office cloud and
// the map services; its popups on the window's dialog host.
ShellMaker customerPageMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    CustomerPageDeps c;
    c.env = d.env;
    c.cloudHost = d.backOfficeHost;
    c.map = d.map;
    c.storage = d.storage;
    c.store = d.store;
    c.holders = d.holders;
    c.dialogs = windowCustomerPageDialogs(d.dialogs);
    c.blockDialogs = windowCustomerBlockDialogs(d.dialogs, &shell.gate(), d.staff);
    // The id travels as an OptionalIdArg, the type membershipCardOrderMaker reads; with another
    // type that page would find no id and ask for a member.
    c.openMembership = [guard = QPointer<PosShell>(&shell)](std::string customerId) {
      if (guard) guard->navigator().push("/card-order-membership", QVariant::fromValue(OptionalIdArg{std::move(customerId)}));
    };
    c.translator = translatorOf(shell);
    c.timers = &shell.timers();
    c.web = d.platform.web;
    auto controller = std::make_unique<CustomerPageController>(std::move(c));
    controller->open();
    return controller;
  };
}

// The sales summary over the window's report, filters and terminal list.
ShellMaker summaryMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    SummaryPageDeps s;
    s.env = d.env;
    s.report = d.summaryReport;
    // This is the window's own filter object, not a copy. It outlives the page, and the
    // more-settings panel resets it just before it pushes "/summary".
    s.filters = d.summaryFilters;
    s.terminals = d.terminalIds;
    s.store = d.store;
    s.terminalSettings = d.terminalSettings;
    s.translator = translatorOf(shell);
    s.dialogs = windowBackOfficeDialogs(d.dialogs);
    s.preview = d.orderPreview;
    auto c = std::make_unique<SummaryPageController>();
    c->open(std::move(s));
    return c;
  };
}

// The payout page with the shell's gate, timers and clock.
ShellMaker payoutMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    PayoutPageDeps p;
    p.env = d.env;
    p.staff = d.staff;
    p.store = d.store;
    p.terminalSettings = d.terminalSettings;
    p.storage = d.storage;
    p.gate = &shell.gate();
    // Points into the holders, so the page works on the same key as the rest of the window; it is
    // null when there are no holders.
    p.refreshKey = d.holders ? &d.holders->commonRefreshKey : nullptr;
    p.timers = &shell.timers();
    p.clock = shellClock(guard);
    p.translator = translatorOf(shell);
    p.dialogs = windowBackOfficeDialogs(d.dialogs);
    auto c = std::make_unique<PayoutPageController>();
    c->open(std::move(p));
    return c;
  };
}

// The close-out page: its report on the window's server, the signed-in
// member, the window's last report and the orders overview it reloads.
ShellMaker closeoutMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    CloseoutPageController::Deps deps;
    deps.report.env = d.env;
    deps.report.clock = shellClock(guard);
    // Asked at the time of the call, not when the page is built, so a change of the signed-in
    // member while the page is open shows in the report.
    deps.report.signedIn = [staff = d.staff]() -> std::optional<Staff> {
      return staff ? staff->staff() : std::nullopt;
    };
    deps.report.lastReport = d.lastCloseoutReport;
    deps.report.images = d.reportImages;
    // Without an order list the callback is left empty instead of being set to one that does
    // nothing.
    if (d.allOrders) {
      // Runs detached, so the close-out does not wait for the order list to come back.
      deps.report.reloadOrders = [orders = d.allOrders] { startDetached(orders->loadOrders(), "order list reload"); };
    }
    deps.store = d.store;
    deps.dialogs = shell.staffPageDialogs();
    if (d.i18n) deps.translator = d.i18n->translations();
    return std::make_unique<CloseoutPageController>(std::move(deps));
  };
}

// The terminal settings over the window's holder; Save and Reload POS end
// on "/main", Cancel pops the page while it is on top.
ShellMaker terminalMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    TerminalPageDeps t;
    t.settings = d.terminalSettings;
    t.storage = d.storage;
    t.store = d.store;
    t.dataService = d.dataService;
    t.posTheme = d.posTheme;
    t.staff = d.staff;
    t.timers = &shell.timers();
    t.translator = translatorOf(shell);
    t.dialogs = std::make_shared<WindowTerminalPageDialogs>(d.dialogs);
    if (d.env) t.reporter = d.env->reporter;
    t.goMain = [guard] {
      if (guard) guard->navigator().replaceAll("/main");
    };
    // The leave callback goes into the deps before the controller exists, so the two share a slot
    // that is filled right after construction. The slot holds a QPointer: it is empty before the
    // page is made and again once it is destroyed, and leave does nothing in both cases.
    auto page = std::make_shared<QPointer<QObject>>();
    t.leave = [guard, page] {
      if (guard && *page && guard->navigator().topController() == page->data()) guard->navigator().pop();
    };
    auto c = std::make_unique<TerminalPageController>(std::move(t));
    *page = c.get();
    // Opened after the slot is filled, so a leave asked for during open already knows its page.
    c->open();
    return c;
  };
}

// The online-order queue; a notification's order id opens its preview once.
// The unpaid ready order goes to "/payment" as the current order, locked.
ShellMaker onlineOrderMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    OnlineOrderPageDeps o = d.onlineOrder ? d.onlineOrder() : OnlineOrderPageDeps{};
    o.clock = shellClock(guard);
    // "/payment" takes no argument and pays the current order, so the order has to be set before
    // the push. In the other order the payment page would be built on whatever was current before.
    o.openPayment = [guard, current = d.currentOrder](std::shared_ptr<Order> order) {
      if (current) current->set(std::move(order));
      if (guard) guard->navigator().push("/payment");
    };
    auto c = std::make_unique<OnlineOrderPageController>();
    // Without an argument the id is empty, and the queue opens with no preview asked for.
    c->open(std::move(o), argument.value<OptionalIdArg>().id);
    return c;
  };
}

// The orders overview: the window's list with the shell's gate and routes.
ShellMaker ordersOverviewMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    OrdersOverviewDeps o = shell.deps().ordersOverview ? shell.deps().ordersOverview() : OrdersOverviewDeps{};
    // Set after the factory has run and without a test, so the shell's clock replaces one the
    // factory may have given.
    o.services.clock = shellClock(guard);
    o.askStaff = [guard](std::vector<StaffPermission> permissions, bool checkCurrentStaff) {
      return askShellGate(guard, std::move(permissions), checkCurrentStaff);
    };
    o.push = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().push(route, arg);
    };
    auto c = std::make_unique<OrdersOverviewPageController>();
    c->open(std::move(o));
    return c;
  };
}

// A customer's order history; its actions replace it with "/taking-order".
ShellMaker orderHistoryMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    OrderHistoryDeps h = shell.deps().orderHistory ? shell.deps().orderHistory() : OrderHistoryDeps{};
    // replaceTop takes the history page off the stack, so going back from the new page leads to
    // what lay under the history.
    h.replace = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().replaceTop(route, arg);
    };
    // The customer is null when the route was pushed without an argument, so the controller has to
    // accept that.
    auto c = std::make_unique<OrderHistoryPageController>(std::move(h), argument.value<OrderHistoryArgs>().customer);
    c->open();
    return c;
  };
}

// The house-account card order: its lookup after the first frame; "Cancel"
// without an account pops it, a payoff opens "/card-order-payment" and the
// page leaves the route log (it stays below the payment page).
ShellMaker houseAccountOrderMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    HouseAccountOrderDeps h = d.houseAccountOrder ? d.houseAccountOrder() : HouseAccountOrderDeps{};
    // From here to the clock only gaps are filled; a factory that sets a value keeps it. The
    // timers, leave and openPayment are the shell's in every case.
    if (!h.env) h.env = d.env;
    if (h.cloudHost.empty()) h.cloudHost = d.backOfficeHost;
    if (!h.translator) h.translator = translatorOf(shell);
    if (!h.dialogs) h.dialogs = windowHouseAccountOrderDialogs(d.dialogs);
    if (!h.clock) h.clock = shellClock(guard);
    h.timers = &shell.timers();
    // The same late-filled slot as in terminalMaker: leave is built before the controller it
    // compares with the top page.
    auto page = std::make_shared<QPointer<QObject>>();
    h.leave = [guard, page] {
      if (guard && *page && guard->navigator().topController() == page->data()) guard->navigator().pop();
    };
    h.openPayment = [guard, observer = d.observer](std::shared_ptr<CardOrder> order) {
      // Returns before the observer too: when the shell is gone neither the push nor the change of
      // the route log takes place.
      if (!guard) return;
      guard->navigator().push("/card-order-payment", QVariant::fromValue(CardOrderArg{std::move(order)}));
      if (observer) observer->removeRoute(std::string("/card-order-house-account"));
    };
    auto c = std::make_unique<CardOrderPageHouseAccountController>(std::move(h));
    *page = c.get();
    c->open();
    return c;
  };
}

// The membership card order of the route's customer id (none: it asks for a
// member); it closes itself while on top, and its link-customer step leaves it
// out of the route log.
ShellMaker membershipCardOrderMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    MembershipCardOrderDeps m = shell.deps().membershipCardOrder ? shell.deps().membershipCardOrder()
                                                                 : MembershipCardOrderDeps{};
    if (m.cloudHost.empty()) m.cloudHost = shell.deps().backOfficeHost;
    if (!m.clock) m.clock = shellClock(guard);
    m.push = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().push(route, arg);
    };
    // The page chooses which route leaves the log; this changes the observer's record and closes
    // no page.
    m.removeRoute = [observer = shell.deps().observer](const std::string& route) {
      if (observer) observer->removeRoute(route);
    };
    auto page = std::make_shared<QPointer<QObject>>();
    m.close = [guard, page] {
      if (guard && *page && guard->navigator().topController() == page->data()) guard->navigator().pop();
    };
    auto c = std::make_unique<CardOrderPageMembershipController>(std::move(m), argument.value<OptionalIdArg>().id);
    *page = c.get();
    // start waits for a frame, and the page can be closed before that frame comes. The weak
    // pointer turns the late call into nothing.
    const QPointer<CardOrderPageMembershipController> started(c.get());
    shell.afterFrame([started] {
      if (started) started->start();
    });
    return c;
  };
}

// The card-order hub on the signed-in member's rights.
ShellMaker cardOrderHubMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    const StaffService* staff = shell.deps().staff;
    // The member is read once, while the page is made, so a later change of the signed-in member
    // does not reach this hub. With no staff service the hub gets no member.
    return std::make_unique<CardOrderPageHubController>(staff ? staff->staff() : std::nullopt,
                                                        [guard](const std::string& route) {
                                                          if (guard) guard->navigator().push(route);
                                                        });
  };
}

// The gift-card page (`startTab` 1: the order history alone) with the
// shell's gate, clock and navigator.
ShellMaker giftCardMaker(int startTab) {
  // The tab number is captured per table entry, which lets two routes share this maker and one QML
  // page.
  return [startTab](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    GiftCardPagesDeps g = shell.deps().giftCardPages ? shell.deps().giftCardPages() : GiftCardPagesDeps{};
    if (g.cloudHost.empty()) g.cloudHost = shell.deps().backOfficeHost;
    // The page and its order preview get the same clock, so the times they show and compare come
    // from one source.
    g.clock = shellClock(guard);
    g.preview.clock = g.clock;
    g.askStaff = [guard](std::vector<StaffPermission> permissions, bool checkCurrentStaff) {
      return askShellGate(guard, std::move(permissions), checkCurrentStaff);
    };
    g.push = [guard](const std::string& route, const QVariant& arg) {
      if (guard) guard->navigator().push(route, arg);
    };
    // Another late-filled slot: leave can be called only for a page that exists and is on top.
    auto page = std::make_shared<QPointer<QObject>>();
    g.leave = [guard, page] {
      if (guard && *page && guard->navigator().topController() == page->data()) guard->navigator().pop();
    };
    auto c = std::make_unique<CardOrderPageGiftCardController>(std::move(g), startTab);
    *page = c.get();
    return c;
  };
}

// The gift-certificate page; pay opens "/card-order-payment" with its card order.
ShellMaker certificateMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    CertificatePageDeps d = shell.deps().certificatePage ? shell.deps().certificatePage() : CertificatePageDeps{};
    // Copies the card order into shared storage, because the reference is good only during the
    // call while the route argument lives on with the payment page.
    d.openPayment = [guard](const CardOrder& order) {
      if (guard)
        guard->navigator().push("/card-order-payment",
                                QVariant::fromValue(CardOrderArg{std::make_shared<const CardOrder>(order)}));
    };
    return std::make_unique<CardOrderPageCertificateController>(std::move(d));
  };
}

// The card-transaction page: the shell's gate (the signed-in member tried
// first) and clock; the open transactions load once it is built.
ShellMaker ccTransactionMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const QPointer<PosShell> guard(&shell);
    CcTransactionPageDeps d = shell.deps().ccTransactionPage ? shell.deps().ccTransactionPage() : CcTransactionPageDeps{};
    // The page's callback has no such choice to make: the `true` here has the gate try the
    // signed-in member for each request.
    d.askStaff = [guard](std::vector<StaffPermission> permissions) {
      return askShellGate(guard, std::move(permissions), true);
    };
    d.clock = [guard] { return guard ? guard->now() : QDateTime::currentDateTime(); };
    // The page's clock gives a QDateTime and the notifier's a DateTime, so the two are set apart;
    // the notifier's is left alone if the factory set it.
    if (!d.notifier.now) d.notifier.now = shellClock(guard);
    auto c = std::make_unique<CcTransactionPageController>(std::move(d));
    // open is a coroutine run detached, so the page appears first and its transactions arrive
    // later.
    startDetached(c->open(), "card transactions open");
    return c;
  };
}

// Turns a maker that needs a shell into one the table can hold. Without a shell the table can
// still be built, and its makers return no controller. With one, the pointer is tested again at
// each call, since the table may outlive the shell.
PosRoute::ControllerMaker on(PosShell* shell, ShellMaker maker) {
  if (!shell) return [](const QVariant&) { return std::unique_ptr<QObject>(); };
  return [shell = QPointer(shell), maker = std::move(maker)](const QVariant& argument) {
    return shell ? maker(*shell, argument) : nullptr;
  };
}
}  // namespace

// Builds the resource address from a path without its ending: "shell/Home" gives
// "qrc:/Kelth/Pos/shell/Home.qml". Pages outside that module, such as the start-up page, are given
// as a full QUrl.
QUrl posPage(const char* path) {
  return QUrl(QStringLiteral("qrc:/Kelth/Pos/%1.qml").arg(QLatin1String(path)));
}

// The type in argumentOf has to be the one the entry's maker reads from the QVariant. If the two
// differ, value<T>() gives a default object and the page opens as if no argument had been passed.
PosRouteTable posRouteTable(PosShell* shell) {
  PosRouteTable t;
  t.add({PosRouteTable::kHome, posPage("shell/Home"), {}, false, true, on(shell, opened<HomeController>())});
  t.add({"/start-up", QUrl("qrc:/Kelth/Controls/StartUpPage.qml"), {}, false, true, on(shell, startUp())});
  // The makers above go home by this literal name through replaceAll, so a new name has to be
  // changed there as well.
  t.add({"/main", posPage("shell/MainPage"), {}, false, false, on(shell, opened<MainPageController>())});
  t.add({"/backOffice", posPage("shell/WebViewPage"), {}, false, true, on(shell, webView(WebViewPageController::Kind::BackOffice))});
  t.add({"/help", posPage("shell/HelpPage"), {}, false, true, on(shell, opened<HelpController>())});
  // Shares its QML page with "/backOffice"; the controller's kind is what tells the two apart.
  t.add({"help-centre", posPage("shell/WebViewPage"), {}, false, true, on(shell, webView(WebViewPageController::Kind::HelpCentre)),
         false});
  t.add({"/taking-order", posPage("order_column/OrderTakingScreen"), argumentOf<TakingOrderParams>(), true, true,
         on(shell, takingOrderMaker())});
  // The notifications panel compares the observer's current route with this name to avoid stacking
  // a second floor page, so both have to change together.
  t.add({"/dine-in", posPage("dine_in/DineInPage"), argumentOf<DineInArgs>(), true, true, on(shell, dineInMaker())});
  t.add({"/customer-info", posPage("customer_panel/CustomerInfo"), argumentOf<CustomerInfoArgs>(), true, true,
         on(shell, customerInfoMaker())});
  t.add({"/customer-order-history", posPage("order_history/OrderHistoryPage"), argumentOf<OrderHistoryArgs>(), true, true,
         on(shell, orderHistoryMaker())});
  // Whoever pushes this must have set the current order first, as the online-order queue does.
  t.add({"/payment", posPage("payment/PaymentPage"), {}, false, true, on(shell, paymentMaker())});
  t.add({"/split-check", posPage("split_check/SplitCheckPage"), {}, false, true, on(shell, splitCheckMaker())});
  t.add({"/card-order-payment", posPage("payment/card_order/CardPaymentPage"), argumentOf<CardOrderArg>(), true, true,
         on(shell, cardOrderPaymentMaker())});
  t.add({"/customer", posPage("customer_page/CustomerPage"), {}, false, true, on(shell, customerPageMaker())});
  t.add({"/card-order-membership", posPage("card_order/CardOrderPageMembership"), argumentOf<OptionalIdArg>(), false,
         true, on(shell, membershipCardOrderMaker())});
  t.add({"/card-order-hub", posPage("card_order/CardOrderPageHub"), {}, false, true, on(shell, cardOrderHubMaker())});
  t.add({"/card-order-gift-card", posPage("card_order/CardOrderPageGiftCard"), {}, false, true,
         on(shell, giftCardMaker(0))});
  // The page file and maker are those of "/card-order-gift-card"; only the start tab differs, 1 in
  // place of 0.
  t.add({"/card-order-gift-card-history", posPage("card_order/CardOrderPageGiftCard"), {}, false, true,
         on(shell, giftCardMaker(1))});
  t.add({"/card-order-house-account", posPage("card_order/CardOrderPageHouseAccount"), {}, false, true,
         on(shell, houseAccountOrderMaker())});
  t.add({"/card-order-certificate", posPage("card_order/CardOrderPageCertificate"), {}, false, true,
         on(shell, certificateMaker())});
  t.add({"/cc-transaction", posPage("cc_transaction/CcTransactionPage"), {}, false, true, on(shell, ccTransactionMaker())});
  // Takes the same argument type as "/card-order-membership", but the id here is an order's and
  // there a customer's.
  t.add({"/online-order", posPage("online_order/OnlineOrderPage"), argumentOf<OptionalIdArg>(), false, true,
         on(shell, onlineOrderMaker())});
  t.add({"/dtw", posPage("orders_overview/OrdersOverviewPage"), {}, false, true, on(shell, ordersOverviewMaker())});
  // The more-settings table pushes this route and others here, such as "/terminal", "/summary" and
  // "/closeout", by their literal names, so a renamed route has to be renamed there too.
  t.add({"/payout", posPage("payout_page/PayoutPage"), {}, false, true, on(shell, payoutMaker())});
  t.add({"/terminal", posPage("terminal_settings/TerminalPage"), {}, false, true, on(shell, terminalMaker())});
  t.add({"/summary", posPage("summary_page/SummaryPage"), {}, false, true, on(shell, summaryMaker())});
  t.add({"/closeout", posPage("closeout/CloseoutPage"), {}, false, true, on(shell, closeoutMaker())});
  return t;
}

}  // namespace kelth
