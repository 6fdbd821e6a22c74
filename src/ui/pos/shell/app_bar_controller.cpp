/*
 * Runs the bar at the top of the till's screens: it keeps the clock text, shows the signed-in
 * member's name and carries out the taps on its buttons. Nothing works until a shell is attached,
 * since navigation, timers and services are all reached through it. The tap handlers are
 * coroutines that wait on the server, a permission check or a page's result. The shell may go
 * meanwhile, so they hold it by guarded pointer and test it again after a wait before navigating.
 */
#include "ui/pos/shell/app_bar_controller.h"

#include <QLoggingCategory>

#include <QCoroTimer>

#include <chrono>

#include "core/date_time.h"
#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/format/date_time_extension.h"
#include "core/http/log_service.h"
#include "core/navigation/routing_observer.h"
#include "core/settings/local_storage.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/org/pos_display_setting.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/home_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_staff_passcode.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcAppBar, "kelth.navigation")

namespace {
// No seconds in the pattern, so the text changes once a minute although it is rebuilt every
// second.
constexpr const char* kClockPattern = "MM/dd EEE h:mm aa";
}  // namespace

AppBarController::AppBarController(QObject* parent) : QObject(parent) {}

AppBarController::~AppBarController() {
  *m_alive = false;
}

// Anything that isn't a PosShell, null included, is ignored and the bar stays idle.
void AppBarController::attach(QObject* shell) {
  if (auto* s = qobject_cast<PosShell*>(shell)) open(*s);
}

void AppBarController::open(PosShell& shell) {
  // The first shell wins. A second pass would double the connections and start another timer
  // chain.
  if (m_shell) return;
  m_shell = &shell;
  if (StaffService* staff = shell.deps().staff) connect(staff, &StaffService::staffChanged, this, &AppBarController::staffChanged);
  // The weekday name depends on the language, so a change rebuilds the clock at once.
  if (I18n* i18n = shell.deps().i18n) connect(i18n, &I18n::languageChanged, this, &AppBarController::tick);
  Q_EMIT staffChanged();
  tick();
  schedule();
}

// Each single shot arms the next, which makes a one-second chain. It ends by itself when the shell
// or this controller is gone.
void AppBarController::schedule() {
  if (!m_shell) return;
  // The weak pointer is tested before any member is touched, because the timer belongs to the
  // shell and can fire after the controller's destruction.
  m_shell->timers().singleShot(std::chrono::seconds(1), [this, alive = std::weak_ptr<bool>(m_alive)] {
    if (alive.expired()) return;
    tick();
    schedule();
  });
}

void AppBarController::tick() {
  if (!m_shell) return;
  const std::string language =
      m_shell->deps().i18n ? m_shell->deps().i18n->language().toStdString() : std::string();
  const QString text = QString::fromStdString(
      DateTimeExtension::format(DateTime::fromQDateTime(m_shell->now()), kClockPattern, language));
  // Signals only a real change, so bindings aren't evaluated again every second.
  if (text == m_clock) return;
  m_clock = text;
  Q_EMIT clockChanged();
}

void AppBarController::setShowBackButton(bool on) {
  if (m_showBack == on) return;
  m_showBack = on;
  Q_EMIT settingsChanged();
}

void AppBarController::setShowCustomerAction(bool on) {
  if (m_showCustomer == on) return;
  m_showCustomer = on;
  Q_EMIT settingsChanged();
}

// Always three keys: the customer button and the more button share the middle place. The keys are
// the ones barActionsOnClicked compares against.
QStringList AppBarController::actions() const {
  QStringList out{kDtw};
  out << (m_showCustomer ? kCustomer : kMore);
  out << kLanguage;
  return out;
}

bool AppBarController::signedIn() const {
  return m_shell && m_shell->deps().staff && m_shell->deps().staff->signedIn();
}

QString AppBarController::nickName() const {
  return m_shell && m_shell->deps().staff ? m_shell->deps().staff->nickNameText() : QString();
}

void AppBarController::startTask(QCoro::Task<void> task, const char* what) {
  startDetached(std::move(task), what);
}

// Callers must have checked m_shell. Without an open order, seen by its empty id, it ends without
// a request.
QCoro::Task<void> AppBarController::leaveOrder() {
  // Ends the work on an open order, which unlocks it on the server.
  const PosShellDeps& d = m_shell->deps();
  if (!d.orderService || !d.currentOrder || d.currentOrder->value()->id.empty()) co_return;
  OrderService* orders = d.orderService;
  co_await orders->leaveOrder();
}

QCoro::Task<void> AppBarController::iconOnClicked() {
  if (!m_showBack || !m_shell) co_return;
  QPointer<PosShell> shell = m_shell;
  co_await leaveOrder();
  // The request may have outlived the shell, hence the guarded copy rather than m_shell.
  if (shell) shell->navigator().replaceAll("/main");
}

QCoro::Task<void> AppBarController::backOnClicked() {
  if (!m_shell) co_return;
  QPointer<PosShell> shell = m_shell;
  const PosShellDeps& d = shell->deps();
  // Read before the wait below, so the target is the route that preceded this one when the button
  // was tapped.
  const std::optional<std::string> previous = d.observer ? d.observer->previousRouteName() : std::nullopt;
  qCInfo(lcAppBar).noquote() << "back on clicked to: " + QString::fromStdString(previous.value_or("null"));
  if (shell->navigator().currentRoute() == "/taking-order" && d.orderService) {
    OrderService* orders = d.orderService;
    co_await orders->leaveOrder();
    if (!shell) co_return;
  }
  PosNavigator& nav = shell->navigator();
  // With "/dtw" as previous the stack is popped back to it; with "/main" or no previous route the
  // whole stack is replaced.
  if (!previous || *previous == "/main") {
    nav.replaceAll("/main");
  } else if (!nav.popUntil(*previous)) {
    // The observer's record can differ from the navigator's stack after a
    // route removal; home is the one safe way back then.
    nav.replaceAll("/main");
  }
  // Whichever way the navigation went, the settings menu is closed and the menu view starts
  // afresh.
  if (Holders* h = shell->deps().holders) {
    h->toggleMoreSettings.set(false);
    h->menuView.reset();
  }
}

namespace {
// The app bar's customer action: the panel without the new-order flag; a
// customer it hands back goes to the current order.
QCoro::Task<void> customerFromPanel(QPointer<PosShell> shell, CustomerInfoArgs args) {
  if (!shell) co_return;
  OrderService* orders = shell->deps().orderService;
  const std::optional<QVariant> value = co_await shell->navigator().pushForResult("/customer-info", QVariant::fromValue(args));
  // A panel closed without a result, or with one of another type, leaves the order as it was.
  if (!shell || !orders || !value || !value->canConvert<CustomerInfoResult>()) co_return;
  const std::shared_ptr<Customer> customer = value->value<CustomerInfoResult>().customer;
  if (customer) co_await orders->updateCustomer(*customer);
}
}  // namespace

QCoro::Task<void> AppBarController::barActionsOnClicked(QString action) {
  if (!m_shell) co_return;
  QPointer<PosShell> shell = m_shell;
  const PosShellDeps& d = shell->deps();
  const std::optional<std::string> current = d.observer ? d.observer->currentRouteName() : std::nullopt;
  if (action == kDtw) {
    if (current == "/dtw") co_return;
    std::vector<StaffPermission> rights{StaffPermission::accessOrderPage};
    // Asked before the order is left, so a refusal keeps both the order and the page.
    const bool allowed = co_await shell->gate().checkPermission(std::move(rights));
    if (!shell || !allowed) co_return;
    co_await leaveOrder();
    if (!shell) co_return;
    shell->navigator().push("/dtw");
    if (RoutingObserver* o = shell->deps().observer) {
      // The order was just left. Dropping these routes from the observer's record keeps a later
      // back tap from choosing them as its target.
      o->removeRoute(std::string("/taking-order"));
      o->removeRoute(std::string("/payment"));
    }
  } else if (action == kMore) {
    if (Holders* h = d.holders) h->toggleMoreSettings.set(!h->toggleMoreSettings.value());
  } else if (action == kCustomer) {
    if (current == "/customer-info") co_return;
    CustomerInfoArgs args;
    if (d.holders) args.customer = d.holders->currentCustomer.value();
    // The bar is free again at once; the order takes the customer the panel
    // hands back whenever that is.
    startDetached(customerFromPanel(shell, std::move(args)), "customer panel from the app bar");
  } else if (action == kLanguage) {
    co_await switchLanguage();
  }
}

// Toggles between two languages: from "en" to the store's second language with code 2, from any
// other to "en_us" with code 1. Needs a non-null m_shell, which barActionsOnClicked has checked.
QCoro::Task<void> AppBarController::switchLanguage() {
  QPointer<PosShell> shell = m_shell;
  const PosShellDeps& d = shell->deps();
  if (!d.i18n) co_return;
  const bool toSecond = d.i18n->translations()->languageCode() == "en";
  std::string locale = "en_us";
  std::string log = "changeLocale to primary languageCode: en_us";
  const int code = toSecond ? 2 : 1;
  if (toSecond) {
    const auto data = d.store ? d.store->cachedData() : nullptr;
    const std::string second = data && data->posDisplaySetting ? data->posDisplaySetting->secondLanguage.value_or("") : "";
    locale = second;
    log = "changeLocale to 2nd languageCode: " + second;
  }
  if (d.storage) d.storage->setCurrentLanguage(code);
  if (d.holders) d.holders->languageCode.setLanguageCode(code);
  if (d.env) startDetached(LogService(d.env).info(log), "language log");
  const std::string language = HomeController::supportedLanguage(locale);
  I18n* i18n = d.i18n;
  PosThemeService* theme = d.posTheme;
  TimerSource& timers = shell->timers();
  // The two waits run together.
  timers.singleShot(std::chrono::milliseconds(250), [shell, theme] {
    if (shell && theme) theme->refreshTheme();
  });
  timers.singleShot(std::chrono::milliseconds(500), [shell, i18n, language] {
    // An empty result from supportedLanguage loads nothing, and the texts stay in the present
    // language.
    if (shell && i18n && !language.empty()) i18n->load(QString::fromStdString(language));
  });
  co_return;
}

}  // namespace kelth
