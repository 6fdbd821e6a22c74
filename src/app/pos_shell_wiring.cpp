#include "app/pos_shell_wiring.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/taking_order_wiring.h"
#include "app/window_context.h"
#include "core/discover_ip_service.h"
#include "services/store/data_service.h"
#include "services/store/terminal_service.h"

namespace kelth {

namespace {
// Coroutines of their own, not lambdas: a lambda's captures die with its copy.
QCoro::Task<bool> registerTerminal(QPointer<WindowContext> c) {
  TerminalService* terminal = c ? c->terminalServiceProvider() : nullptr;
  if (!terminal) co_return false;
  const bool ok = co_await terminal->registerTerminal();
  co_return ok;
}

QCoro::Task<bool> loadStoreData(QPointer<WindowContext> c) {
  DataService* data = c ? c->dataService() : nullptr;
  if (!data) co_return false;
  const bool ok = co_await data->getDataFromPos();
  co_return ok;
}

QCoro::Task<void> startEventChannel(QPointer<WindowContext> c) {
  if (c) co_await c->startEventChannel();
}
}  // namespace

PosShellDeps posShellDeps(WindowContext& c, const PosShellPlatform& platform) {
  PosShellDeps d;
  d.storage = c.storage();
  d.env = c.httpEnvironment();
  d.store = c.storeData();
  d.dataService = c.dataService();
  d.posTheme = c.posThemeService();
  d.i18n = &c.i18n();
  d.dialogs = &c.dialogs();
  d.dialogPort = c.dialogPort();
  d.staff = c.staffServiceProvider();
  d.terminalSettings = c.posTerminalSettingsProvider();
  d.holders = c.holders();
  d.currentOrder = c.currentOrder();
  d.orderService = c.orderServiceProvider();
  d.printService = c.printService();
  d.requests = &c.requestServices();
  d.events = c.eventManager();
  d.summaryFilters = &c.summaryFilters();
  d.displayRelay = &c.displayRelay();
  d.observer = &c.routingObserver();
  d.platform = platform;
  if (!d.platform.exit) d.platform.exit = [](int code) { QCoreApplication::exit(code); };
  d.version = QCoreApplication::applicationVersion();
  d.startUpSteps = [&c] {
    StartUpController::Steps s;
    s.storage = c.storage();
    // The branch list of the company comes with the cloud sign-in, which
    // the terminal does not have yet: the page then offers no branch.
    s.registerTerminal = [c = QPointer(&c)] { return registerTerminal(c); };
    s.loadStoreData = [c = QPointer(&c)] { return loadStoreData(c); };
    s.startEventChannel = [c = QPointer(&c)] { return startEventChannel(c); };
    return s;
  };
  d.takingOrder = [c = QPointer(&c)] { return c ? orderTakingServices(*c) : OrderTakingServices{}; };
  return d;
}

}  // namespace kelth
