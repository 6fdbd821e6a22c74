#include "ui/pos/shell/pos_routes.h"

#include "ui/controls/start_up_controller.h"
#include "ui/pos/shell/help_controller.h"
#include "ui/pos/shell/home_controller.h"
#include "ui/pos/shell/main_page_controller.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/order_column/order_taking_screen.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "ui/pos/closeout/closeout_page.h"
#include "core/detached_task.h"
#include "services/staff/staff_service.h"
#include "services/tables/all_order_provider.h"
#include "ui/controls/i18n.h"

namespace kelth {

namespace {
// In the page frame, so no such route is a dead end.
const QUrl kPlaceholder("qrc:/Kelth/Pos/shell/PosPlaceholderPage.qml");

template <class C>
PosRoute::ControllerMaker opened() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<C>();
    c->open(shell);
    return c;
  };
}

// The start-up page with the window's steps; its end replaces the stack.
PosRoute::ControllerMaker startUp() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartUpController>();
    QObject::connect(c.get(), &StartUpController::finished, &shell, [shell = QPointer(&shell)](const QString& route) {
      if (shell) shell->navigator().replaceAll(route.toStdString());
    });
    if (shell.deps().startUpSteps) c->open(shell.deps().startUpSteps());
    return c;
  };
}

PosRoute::ControllerMaker webView(WebViewPageController::Kind kind) {
  return [kind](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<WebViewPageController>();
    c->open(shell, kind);
    return c;
  };
}

// The order-taking screen: its services from the window, the opener's
// fields, the shell's gate, timers and navigator, and the page's ways out.
// The order is created or locked once the page is built. "/payment" is
// pushed as the route table has it.
PosRoute::ControllerMaker takingOrderMaker() {
  return [](PosShell& shell, const QVariant& argument) -> std::unique_ptr<QObject> {
    OrderTakingServices s = shell.deps().takingOrder ? shell.deps().takingOrder() : OrderTakingServices{};
    const QPointer<PosShell> guard(&shell);
    if (!s.page.clock) {
      s.page.clock = [guard] { return DateTime::fromQDateTime(guard ? guard->now() : QDateTime::currentDateTime()); };
    }
    if (s.page.backOfficeHost.empty()) s.page.backOfficeHost = shell.deps().settings.backOffice.host().toStdString();
    s.column.gate = &shell.gate();
    s.column.timers = &shell.timers();
    s.column.navigator = &shell.navigator();
    s.column.routing = &shell.afterOrder();
    s.column.pushRoute = [guard](std::string route) {
      if (guard) guard->navigator().push(route);
    };
    std::unique_ptr<TakingOrderController> c = makeOrderTakingScreen(std::move(s), argument.value<TakingOrderParams>());
    const QPointer<TakingOrderController> page(c.get());
    QObject::connect(c.get(), &TakingOrderController::leave, &shell, [guard, page] {
      if (guard && page && guard->navigator().topController() == page) guard->navigator().pop();
    });
    QObject::connect(c.get(), &TakingOrderController::returnHome, &shell, [guard] {
      if (guard) guard->navigator().replaceAll("/main");
    });
    return c;
  };
}

// The close-out page: its report on the window's server, the signed-in
// member, the window's last report and the orders overview it reloads.
PosRoute::ControllerMaker closeoutMaker() {
  return [](PosShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    const PosShellDeps& d = shell.deps();
    const QPointer<PosShell> guard(&shell);
    CloseoutPageController::Deps deps;
    deps.report.env = d.env;
    deps.report.clock = [guard] {
      return DateTime::fromQDateTime(guard ? guard->now() : QDateTime::currentDateTime());
    };
    deps.report.signedIn = [staff = d.staff]() -> std::optional<Staff> {
      return staff ? staff->staff() : std::nullopt;
    };
    deps.report.lastReport = d.lastCloseoutReport;
    deps.report.images = d.reportImages;
    if (d.allOrders) {
      deps.report.reloadOrders = [orders = d.allOrders] { startDetached(orders->loadOrders(), "order list reload"); };
    }
    deps.store = d.store;
    deps.dialogs = shell.backOfficeDialogs();
    if (d.i18n) deps.translator = d.i18n->translations();
    return std::make_unique<CloseoutPageController>(std::move(deps));
  };
}

// A route whose page comes later: the placeholder with the route's name.
PosRoute later(const char* name, QMetaType argument = {}, bool required = false) {
  return PosRoute{name, kPlaceholder, argument, required, true, {}};
}
}  // namespace

bool PosRoute::placeholder() const {
  return page == kPlaceholder;
}

QUrl posPage(const char* path) {
  return QUrl(QStringLiteral("qrc:/Kelth/Pos/%1.qml").arg(QLatin1String(path)));
}

void PosRouteTable::add(PosRoute route) {
  // A later registration of a name replaces the earlier one.
  std::erase_if(m_routes, [&](const PosRoute& r) { return r.name == route.name; });
  m_routes.push_back(std::move(route));
}

const PosRoute& PosRouteTable::find(const std::string& name) const {
  for (const PosRoute& r : m_routes) {
    if (r.name == name) return r;
  }
  for (const PosRoute& r : m_routes) {
    if (r.name == kHome) return r;
  }
  static const PosRoute none{kHome, kPlaceholder, {}, false, true, {}};
  return none;
}

bool PosRouteTable::contains(const std::string& name) const {
  return std::any_of(m_routes.begin(), m_routes.end(), [&](const PosRoute& r) { return r.name == name; });
}

PosRouteTable posRouteTable() {
  PosRouteTable t;
  t.add({PosRouteTable::kHome, posPage("shell/Home"), {}, false, true, opened<HomeController>()});
  t.add({"/start-up", QUrl("qrc:/Kelth/Controls/StartUpPage.qml"), {}, false, true, startUp()});
  t.add({"/main", posPage("shell/MainPage"), {}, false, false, opened<MainPageController>()});
  t.add({"/backOffice", posPage("shell/WebViewPage"), {}, false, true, webView(WebViewPageController::Kind::BackOffice)});
  t.add({"/help", posPage("shell/HelpPage"), {}, false, true, opened<HelpController>()});
  t.add({"help-centre", posPage("shell/WebViewPage"), {}, false, true, webView(WebViewPageController::Kind::HelpCentre),
         false});
  t.add({"/taking-order", posPage("order_column/OrderTakingScreen"), argumentOf<TakingOrderParams>(), true, true,
         takingOrderMaker()});
  t.add(later("/dine-in", argumentOf<DineInArgs>(), true));
  t.add(later("/customer-info", argumentOf<CustomerInfoArgs>(), true));
  t.add(later("/customer-order-history"));
  t.add(later("/payment"));
  t.add(later("/split-check"));
  t.add(later("/card-order-payment", argumentOf<CardOrderArg>(), true));
  t.add(later("/customer"));
  t.add(later("/card-order-membership", argumentOf<OptionalIdArg>()));
  t.add(later("/card-order-hub"));
  t.add(later("/card-order-gift-card"));
  t.add(later("/card-order-gift-card-history"));
  t.add(later("/card-order-house-account"));
  t.add(later("/card-order-certificate"));
  t.add(later("/cc-transaction"));
  t.add(later("/online-order", argumentOf<OptionalIdArg>()));
  t.add(later("/dtw"));
  t.add(later("/payout"));
  t.add(later("/terminal"));
  t.add(later("/summary"));
  t.add({"/closeout", posPage("closeout/CloseoutPage"), {}, false, true, closeoutMaker()});
  return t;
}

}  // namespace kelth
