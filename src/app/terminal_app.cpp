#include "app/terminal_app.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/body_controller.h"
#include "app/customer_display_host.h"
#include "app/customer_display_start.h"
#include "app/front_end.h"
#include "app/kiosk_shell_wiring.h"
#include "app/tablet_shell_wiring.h"
#include "app/handheld_shell_wiring.h"
#include "app/main_window_store.h"
#include "app/pos_shell_wiring.h"
#include "app/presentation_display_host.h"
#include "app/qml_setup.h"
#include "app/start_seams.h"
#include "app/window_bus.h"
#include "app/window_context.h"
#include "core/detached_task.h"
#include "core/event/udp_event_manager.h"
#include "core/flavor_utils.h"
#include "core/http/http_environment.h"
#include "core/http/request_timeouts.h"
#include "core/settings/local_storage.h"
#include "ui/controls/focus_keyboard.h"
#include "core/settings/settings_access_code.h"
#include "core/settings/sp_util.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "services/display/customer_facing_display_relay.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_shell_platform.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {

QString g_appVersion;

bool selfTest() {
  return qEnvironmentVariable("KELTH_SELF_TEST") == "1";
}

void reportSelfTest(const Json& what) {
  std::printf("self-test: %s\n", what.dump().c_str());
  std::fflush(stdout);
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

std::shared_ptr<SpUtil> openStore() {
  try {
    return SpUtil::getInstance();
  } catch (const SettingsError& e) {
    std::fprintf(stderr, "kelth-terminal: %s\n", e.what());
    return nullptr;
  }
}

// The page on top of the front end's route stack: the current page of its
// StackView named "routeStack" when it has one, else its root.
QString topPageName(const QQuickWindow& window, const QString& rootName) {
  if (const QObject* stack = window.findChild<QObject*>("routeStack")) {
    const auto* top = stack->property("currentItem").value<QObject*>();
    if (top && !top->objectName().isEmpty()) return top->objectName();
  }
  return rootName;
}

// What the main window keeps for as long as it runs.
struct MainWindow {
  QElapsedTimer sinceStart;
  std::unique_ptr<WindowContext> context;  // outlives everything below
  // The staff POS shell and its second windows.
  std::unique_ptr<WindowBusHub> bus;
  std::unique_ptr<WindowBusEndpoint> mainBus;
  std::unique_ptr<CustomerDisplayWindows> displays;
  WebPageHost* web = nullptr;
  std::unique_ptr<RegistryReader> registry = platformRegistry();
  QtProcessStarter processes;
  std::unique_ptr<PosShell> shell;
  std::unique_ptr<KioskShell> kiosk;
  std::unique_ptr<tablet::TabletShell> tablet;
  std::unique_ptr<handheld::HandheldShell> handheld;
  qint64 firstFrameMs = -1;
  StartSeams seams;
  std::shared_ptr<LocalStorage> storage;
  std::unique_ptr<ConnectivitySource> connectivity;
  std::unique_ptr<BodyController> body;  // outlives the engine's bindings
  std::unique_ptr<Scale> scale;           // likewise
  std::unique_ptr<FocusKeyboard> keyboard;  // likewise
  std::unique_ptr<QQmlApplicationEngine> engine;
};

// The staff POS shell, its bus between the windows and its display windows.
void startPosShell(MainWindow& w) {
  w.bus = std::make_unique<WindowBusHub>();
  w.mainBus = w.bus->open(WindowMessageBus::kMainWindowId);
  w.context->displayRelay().setMessageBus(w.mainBus.get());
  // A machine with one screen may name a frame for the display (the demo's).
  CustomerDisplayWindows::ScreenList screens;
  if (const auto frame = parseDisplayFrame(qEnvironmentVariable("KELTH_CUSTOMER_DISPLAY_FRAME")))
    screens = CustomerDisplayWindows::platformScreensOr(*frame);
  w.displays = std::make_unique<CustomerDisplayWindows>(*w.bus, w.storage, w.context->endpoint(), std::move(screens));
  PosShellPlatform platform;
  platform.windows = w.displays.get();
  platform.web = w.web;
  platform.registry = w.registry.get();
  platform.processes = &w.processes;
  w.shell = std::make_unique<PosShell>(posShellDeps(*w.context, platform));
  w.shell->attachTo(*w.engine);
}

// The staff POS settles on its first page (home or start-up) after the
// start sequence; the report waits for it and for the first frame.
bool settled(const MainWindow& w) {
  if (w.firstFrameMs < 0) return false;
  if (w.kiosk) {
    const auto route = w.kiosk->navigator().currentRoute();
    return route == "/start-order" || route == "/start-up";
  }
  if (w.tablet) {
    const auto route = w.tablet->navigator().currentRoute();
    return route == "/start-order" || route == "/start-up";
  }
  if (w.handheld) {
    const auto route = w.handheld->navigator().currentRoute();
    return route == "/passcode" || route == "/start-up";
  }
  if (!w.shell) return true;
  const auto route = w.shell->navigator().currentRoute();
  return route == "/main" || route == "/start-up";
}

QCoro::Task<void> reportMainWindow(MainWindow& w, QQuickWindow& window) {
  for (int waited = 0; !settled(w) && waited < 10000; waited += 20) co_await QCoro::sleepFor(std::chrono::milliseconds(20));
  // The page's own first frame.
  co_await QCoro::sleepFor(std::chrono::milliseconds(50));
  const QString rootName = w.body->rootName();
  QObject* root = rootName.isEmpty() ? nullptr : window.findChild<QObject*>(rootName);
  const UdpEventManager* events = w.context->eventManager();
  Json report = {{"window", "main"},
                 {"posMode", w.storage->posMode()},
                 {"root", root ? rootName.toStdString() : ""},
                 {"page", root ? topPageName(window, rootName).toStdString() : ""},
                 {"language", w.context->translations()->language()},
                 {"eventChannel", events && events->isOpen() ? "open" : "closed"},
                 {"alertHost", window.findChild<QObject*>("alertHost") != nullptr},
                 {"startToFirstFrameMs", w.firstFrameMs}};
  if (w.kiosk) report["route"] = w.kiosk->navigator().currentRoute().value_or("");
  if (w.tablet) report["route"] = w.tablet->navigator().currentRoute().value_or("");
  if (w.handheld) report["route"] = w.handheld->navigator().currentRoute().value_or("");
  if (w.shell) {
    report["route"] = w.shell->navigator().currentRoute().value_or("");
    report["displayWindows"] = w.displays ? w.displays->windows().size() : 0;
  }
  reportSelfTest(report);
}

QCoro::Task<void> finishMainWindow(MainWindow& w) {
  // 9: the window shows its content only after the first connection attempt.
  co_await w.seams.startEventChannel();
  // 10: the root.
  const QByteArray handheld = qgetenv("KELTH_HANDHELD_TERMINAL");
  if (!handheld.isEmpty()) w.storage->setHandheldTerminal(handheld == "1" || handheld == "true");
  const QByteArray supportPhone = qgetenv("KELTH_SUPPORT_PHONE");
  if (!supportPhone.isEmpty()) w.storage->setSupportPhone(supportPhone.toStdString());
  w.body = std::make_unique<BodyController>(*w.storage,
                                            startMode(FlavorUtils::getMode(), w.storage->handheldTerminal()),
                                            w.connectivity.get(), w.seams.showAlert, w.context->translations());
  w.seams.exposeToQml(*w.engine);
  w.scale = std::make_unique<Scale>(Scale::designSizeForMode(w.storage->posMode()));
  w.scale->attachTo(*w.engine);
  if (w.storage->posMode() == "pos") startPosShell(w);
  if (w.storage->posMode() == "kiosk") {
    w.kiosk = std::make_unique<KioskShell>(kioskShellDeps(*w.context));
    w.kiosk->attachTo(*w.engine);
  }
  if (w.storage->posMode() == "tablet_order") {
    w.tablet = std::make_unique<tablet::TabletShell>(tabletShellDeps(*w.context));
    w.tablet->attachTo(*w.engine);
  }
  if (w.storage->posMode() == "handpos") {
    w.handheld = std::make_unique<handheld::HandheldShell>(handheldShellDeps(*w.context));
    w.handheld->attachTo(*w.engine);
  }
  // The staff type on screen where the platform gives no keyboard.
  if (w.storage->posMode() == "pos" && !FocusKeyboard::platformHasOne()) {
    w.keyboard = std::make_unique<FocusKeyboard>();
    w.body->setKeyboard(w.keyboard.get());
  }
  w.engine->setInitialProperties({{"body", QVariant::fromValue(w.body.get())}});
  w.engine->load(QUrl("qrc:/Kelth/App/Main.qml"));
  if (w.engine->rootObjects().isEmpty()) {
    QCoreApplication::exit(1);
    co_return;
  }
  auto* window = qobject_cast<QQuickWindow*>(w.engine->rootObjects().first());
  w.scale->follow(*window);
  w.context->setFocusWindow(window);
  if (w.keyboard) w.keyboard->follow(window);
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&w] {
    if (w.firstFrameMs < 0) w.firstFrameMs = w.sinceStart.elapsed();
  });
  // 6: closing the main window ends the process.
  QObject::connect(window, &QWindow::visibleChanged, qApp, [](bool visible) {
    if (!visible) QCoreApplication::exit(0);
  });
  w.connectivity->start();
  if (selfTest()) co_await reportMainWindow(w, *window);
}

// A start that fails ends the process with an error instead of leaving it
// running without a window.
QCoro::Task<void> startMainWindow(MainWindow& w) {
  try {
    co_await finishMainWindow(w);
  } catch (...) {
    QCoreApplication::exit(1);
    throw;
  }
}

int runMainWindow(QGuiApplication& app, WebPageHost* web) {
  MainWindow w;
  w.web = web;
  w.sinceStart.start();
  w.context = std::make_unique<WindowContext>();
  w.seams = w.context->seams();
  w.seams.loadTranslations();                        // 1
  auto store = openStore();                          // 2
  if (!store) return 1;
  w.storage = std::make_shared<LocalStorage>(store);
  installRequestTimeouts(std::chrono::seconds(w.storage->requestTimeoutSeconds()),
                         std::chrono::seconds(w.storage->cloudRequestTimeoutSeconds()));
  // 5 before the clients: each keeps the device id it was made with.
  openMainWindowStore(*w.context, w.storage, QSysInfo::machineHostName().toStdString());
  w.engine = std::make_unique<QQmlApplicationEngine>();  // 3
  prepareQmlEngine(*w.engine);
  w.seams.prepareDateFormatting();
  g_appVersion = app.applicationVersion();           // 4
  w.context->startTerminalName();
  // 7 (system overlays) has no counterpart on a desktop; 8: this is window 0.
  w.connectivity = makePlatformConnectivitySource();
  startDetached(startMainWindow(w), "main window start");
  return app.exec();
}

int runCustomerDisplay(QGuiApplication& app, const QStringList& arguments) {
  auto store = openStore();
  if (!store) return 1;
  QString error;
  const auto start = parseCustomerDisplayStart(arguments, &error);
  if (!start) {
    std::fprintf(stderr, "kelth-terminal: %s\n", qPrintable(error));
    return 1;
  }
  const std::unique_ptr<DisplayWindow> w = openDisplayWindow(std::make_shared<LocalStorage>(store), *start, std::nullopt);
  if (!w) return 1;
  if (selfTest()) {
    QObject* page = w->window->findChild<QObject*>("CustomerFacingDisplayPage");
    Json images = Json::array();
    if (page) {
      for (const QString& url : page->property("adImages").toStringList()) images.push_back(url.toStdString());
    }
    reportSelfTest({{"window", "customerDisplay"},
                    {"windowId", start->windowId},
                    {"root", page ? "CustomerFacingDisplayPage" : ""},
                    {"theme", start->theme.toStdString()},
                    {"themePrimary", w->themePrimary.toStdString()},
                    {"adImages", images}});
  }
  return app.exec();
}

// The presentation display in a window of its own, walked through the steps
// of the file named by the argument (the demo's), round and round; with
// KELTH_SELF_TEST once, then it reports the pages it showed and quits.
int runPresentationDisplay(QGuiApplication& app, const QStringList& arguments) {
  QFile file(arguments.value(0));
  if (arguments.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "kelth-terminal: usage: kelth-terminal --presentation-display <walk.json>\n");
    return 2;
  }
  QString error;
  auto steps = parseDisplayWalk(file.readAll(), &error);
  if (!steps) {
    std::fprintf(stderr, "kelth-terminal: %s\n", qPrintable(error));
    return 1;
  }
  WindowContext context;
  context.loadTranslations();
  auto store = openStore();
  if (!store) return 1;
  // One handle on the store in the process, the window's, shared with the display.
  auto storage = std::make_shared<LocalStorage>(store);
  context.storeOpened(storage);
  StartSeams seams = context.seams();
  seams.loadTranslations = nullptr;
  PresentationDisplayDeps deps;
  deps.translator = context.translations();
  PresentationDisplayHost host(std::move(seams), storage, std::move(deps));
  if (!host.secondaryDisplayMain(FlavorUtils::getMode())) {
    std::fprintf(stderr, "kelth-terminal: the presentation display runs only in a staff build\n");
    return 1;
  }
  QObject::connect(host.window(), &QWindow::visibleChanged, qApp, [](bool visible) {
    if (!visible) QCoreApplication::exit(0);
  });
  Json shown = Json::array();
  if (selfTest()) {
    QObject::connect(&host, &PresentationDisplayHost::stepShown, &host, [&host, &shown](const QString& route) {
      // The page the step's route shows, once the loader made it.
      QTimer::singleShot(0, &host, [&host, &shown, route] {
        QString page;
        if (auto* loader = host.window()->findChild<QObject*>("routePage")) {
          if (auto* item = loader->property("item").value<QObject*>()) page = item->objectName();
        }
        shown.push_back({{"route", route.toStdString()}, {"page", page.toStdString()}});
      });
    });
    QObject::connect(&host, &PresentationDisplayHost::walkDone, &host, [&shown] {
      reportSelfTest({{"window", "presentationDisplay"}, {"shown", shown}});
      QCoreApplication::exit(0);
    });
  }
  host.walk(std::move(*steps), !selfTest());
  return app.exec();
}

// The setup step of a settings gate's access code (the gate named by the
// argument, "kiosk" for the kiosk's settings): the four digits come from the
// first line of standard input, never from the command line, and only their
// salted derivation is written, beside the settings store.
int runSetAccessCode(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName("kelth-terminal");
  app.setOrganizationName("KelthPOS");
  const std::string gate = argc >= 3 ? std::string(argv[2]) : std::string();
  const bool named = !gate.empty() && std::all_of(gate.begin(), gate.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (!named) {
    std::fprintf(stderr, "kelth-terminal: usage: kelth-terminal --set-access-code <gate> < code\n");
    return 2;
  }
  std::string line;
  std::getline(std::cin, line);
  QString code = QString::fromStdString(line).trimmed();
  QString error;
  const bool ok = SettingsAccessCode::install(SpUtil::storePath(), gate, code, &error);
  code.fill(QLatin1Char('0'));
  std::fill(line.begin(), line.end(), '0');
  if (!ok) {
    std::fprintf(stderr, "kelth-terminal: access code not set: %s\n", qPrintable(error));
    return 1;
  }
  std::fprintf(stderr, "kelth-terminal: access code of %s set in %s\n", gate.c_str(),
               qPrintable(SettingsAccessCode::codeFilePath(SpUtil::storePath(), gate)));
  return 0;
}

}  // namespace

const QString& appVersion() {
  return g_appVersion;
}

int runTerminal(int argc, char** argv, WebPageHost* web) {
  if (argc >= 2 && std::string_view(argv[1]) == "--set-access-code") return runSetAccessCode(argc, argv);
  QGuiApplication app(argc, argv);
  app.setApplicationName("kelth-terminal");
  app.setOrganizationName("KelthPOS");
  app.setApplicationVersion(QString::fromUtf8(BuildInfo::version().data(), qsizetype(BuildInfo::version().size())));
  const QStringList arguments = app.arguments().mid(1);
  if (arguments.isEmpty()) return runMainWindow(app, web);
  if (arguments.first() == "--presentation-display") return runPresentationDisplay(app, arguments.mid(1));
  return runCustomerDisplay(app, arguments);
}

}  // namespace kelth
