#include "app/terminal_app.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSysInfo>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app/body_controller.h"
#include "app/customer_display_start.h"
#include "app/front_end.h"
#include "app/qml_setup.h"
#include "app/start_seams.h"
#include "app/window_context.h"
#include "core/detached_task.h"
#include "core/flavor_utils.h"
#include "core/settings/local_storage.h"
#include "ui/controls/scale.h"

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
  std::unique_ptr<WindowContext> context;  // outlives everything below
  StartSeams seams;
  std::shared_ptr<LocalStorage> storage;
  std::unique_ptr<ConnectivitySource> connectivity;
  std::unique_ptr<BodyController> body;  // outlives the engine's bindings
  std::unique_ptr<Scale> scale;           // likewise
  std::unique_ptr<QQmlApplicationEngine> engine;
};

QCoro::Task<void> finishMainWindow(MainWindow& w) {
  // 9: the window shows its content only after the first connection attempt.
  co_await w.seams.startEventChannel();
  // 10: the root.
  const QByteArray handheld = qgetenv("KELTH_HANDHELD_TERMINAL");
  if (!handheld.isEmpty()) w.storage->setHandheldTerminal(handheld == "1" || handheld == "true");
  w.body = std::make_unique<BodyController>(*w.storage,
                                            startMode(FlavorUtils::getMode(), w.storage->handheldTerminal()),
                                            w.connectivity.get(), w.seams.showAlert);
  w.seams.exposeToQml(*w.engine);
  w.scale = std::make_unique<Scale>(Scale::designSizeForMode(w.storage->posMode()));
  w.scale->attachTo(*w.engine);
  w.engine->setInitialProperties({{"body", QVariant::fromValue(w.body.get())}});
  w.engine->load(QUrl("qrc:/Kelth/App/Main.qml"));
  if (w.engine->rootObjects().isEmpty()) {
    QCoreApplication::exit(1);
    co_return;
  }
  auto* window = qobject_cast<QQuickWindow*>(w.engine->rootObjects().first());
  w.scale->follow(*window);
  // 6: closing the main window ends the process.
  QObject::connect(window, &QWindow::visibleChanged, qApp, [](bool visible) {
    if (!visible) QCoreApplication::exit(0);
  });
  w.connectivity->start();
  if (selfTest()) {
    const QString rootName = w.body->rootName();
    QObject* root = rootName.isEmpty() ? nullptr : window->findChild<QObject*>(rootName);
    const UdpEventManager* events = w.context->eventManager();
    reportSelfTest({{"window", "main"},
                    {"posMode", w.storage->posMode()},
                    {"root", root ? rootName.toStdString() : ""},
                    {"page", root ? topPageName(*window, rootName).toStdString() : ""},
                    {"language", w.context->translations()->language()},
                    {"eventChannel", events && events->isOpen() ? "open" : "closed"},
                    {"alertHost", window->findChild<QObject*>("alertHost") != nullptr}});
  }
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

int runMainWindow(QGuiApplication& app) {
  MainWindow w;
  w.context = std::make_unique<WindowContext>();
  w.seams = w.context->seams();
  w.seams.loadTranslations();                        // 1
  auto store = openStore();                          // 2
  if (!store) return 1;
  w.storage = std::make_shared<LocalStorage>(store);
  w.seams.storeOpened(w.storage);
  w.engine = std::make_unique<QQmlApplicationEngine>();  // 3
  prepareQmlEngine(*w.engine);
  w.seams.prepareDateFormatting();
  g_appVersion = app.applicationVersion();           // 4
  w.storage->setDeviceId(QSysInfo::machineHostName().toStdString());  // 5
  // 7 (system overlays) has no counterpart on a desktop; 8: this is window 0.
  w.connectivity = makePlatformConnectivitySource();
  startDetached(startMainWindow(w), "main window start");
  return app.exec();
}

int runCustomerDisplay(QGuiApplication& app, const QStringList& arguments) {
  WindowContext context;
  StartSeams seams = context.seams();
  seams.loadTranslations();
  auto store = openStore();
  if (!store) return 1;
  seams.storeOpened(std::make_shared<LocalStorage>(store));
  Scale scale(Scale::kCustomerDisplaySize);  // outlives the engine's bindings
  QQmlApplicationEngine engine;
  prepareQmlEngine(engine);
  seams.prepareDateFormatting();
  QString error;
  const auto start = parseCustomerDisplayStart(arguments, &error);
  if (!start) {
    std::fprintf(stderr, "kelth-terminal: %s\n", qPrintable(error));
    return 1;
  }
  seams.exposeToQml(engine);
  scale.attachTo(engine);
  const QVariant theme = seams.posTheme(start->theme);
  const QString themePrimary = theme.value<ThemeData>().colorScheme.primary.name(QColor::HexArgb).toUpper();
  engine.setInitialProperties({{"windowId", start->windowId},
                               {"theme", theme},
                               {"adImages", start->adImages}});
  engine.load(QUrl("qrc:/Kelth/App/CustomerDisplayWindow.qml"));
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  scale.follow(*window);
  window->setFlags(window->flags() | Qt::FramelessWindowHint);
  window->setColor(Qt::transparent);
  window->show();
  window->requestActivate();
  window->showFullScreen();
  if (selfTest()) {
    QObject* page = window->findChild<QObject*>("CustomerFacingDisplayPage");
    Json images = Json::array();
    if (page) {
      for (const QString& url : page->property("adImages").toStringList()) images.push_back(url.toStdString());
    }
    reportSelfTest({{"window", "customerDisplay"},
                    {"windowId", start->windowId},
                    {"root", page ? "CustomerFacingDisplayPage" : ""},
                    {"theme", start->theme.toStdString()},
                    {"themePrimary", themePrimary.toStdString()},
                    {"adImages", images}});
  }
  return app.exec();
}

}  // namespace

const QString& appVersion() {
  return g_appVersion;
}

int runTerminal(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  app.setApplicationName("kelth-terminal");
  app.setOrganizationName("KelthPOS");
  app.setApplicationVersion(QString::fromUtf8(BuildInfo::version().data(), qsizetype(BuildInfo::version().size())));
  const QStringList arguments = app.arguments().mid(1);
  if (arguments.isEmpty()) return runMainWindow(app);
  return runCustomerDisplay(app, arguments);
}

}  // namespace kelth
