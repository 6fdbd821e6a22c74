/*
 * Opens the customer display as a second window with its own context and QML engine, sharing the
 * caller's settings store, and keeps the windows opened so far. A request enters at createWindow,
 * which parses the start argument, opens a bus endpoint under the new id and hands both to
 * openDisplayWindow. That function builds the services first, then the controller that points at
 * them, then the engine, and loads the QML last. A failed load returns null and destroys all that
 * was built.
 */
#include "app/customer_display_host.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include "app/qml_setup.h"
#include "app/start_seams.h"
#include "app/window_bus.h"
#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "core/theme/theme_data.h"
#include "services/store/data_service.h"
#include "ui/controls/scale.h"
#include "ui/display/customer_card_payments.h"
#include "ui/display/customer_display_controller.h"
#include "ui/display/display_context.h"

namespace kelth {

// Constructor and destructor are defined here because the unique_ptr members need the complete
// types, which the header only forward-declares.
DisplayWindow::DisplayWindow() = default;
// Members go in reverse order of declaration, so those declared after the engine would otherwise
// be destroyed before it. The explicit reset puts the engine first.
DisplayWindow::~DisplayWindow() {
  engine.reset();  // before the objects its bindings read
}

QString displayWindowText(qint64 windowId) { return "DisplayWindow(id: " + QString::number(windowId) + ")"; }

std::unique_ptr<DisplayWindow> openDisplayWindow(std::shared_ptr<LocalStorage> storage, CustomerDisplayStart start,
                                                 std::optional<QRect> frame, Endpoint endpoint,
                                                 std::unique_ptr<WindowBusEndpoint> bus) {
  auto w = std::make_unique<DisplayWindow>();
  w->start = std::move(start);
  w->context = std::make_unique<WindowContext>(std::move(endpoint));
  StartSeams seams = w->context->seams();
  seams.loadTranslations();
  // The staff POS's own handle: one store behind both windows.
  seams.storeOpened(storage);
  w->bus = std::move(bus);
  if (w->bus) {
    // The raw pointer stays valid when the unique_ptr is returned, as only the owner changes and
    // not the object's address. The bus is also the connection's context object, so the connection
    // ends with it.
    DisplayWindow* raw = w.get();
    QObject::connect(w->bus.get(), &WindowMessageBus::messageReceived, w->bus.get(),
                     [raw](int, const std::string& method, const std::optional<std::string>&) {
                       raw->received.push_back(method);
                     });
  }
  // Read only: the display writes nothing through its page context.
  w->displayContext = std::make_unique<display::DisplayContext>(nullptr, nullptr);
  w->displayContext->setSupportPhone(QString::fromStdString(storage->supportPhone()));
  CardOrderServices* cardServices = w->context->cardOrderServices();
  w->cardPayments = std::make_unique<display::CustomerCardPayments>(display::cardPaymentsDeps(
      w->context->httpEnvironment(), cardServices ? &cardServices->terminals : nullptr));
  // The controller gets plain pointers to members declared before it in DisplayWindow, so it is
  // destroyed before they are. A new dependency owned by the window must be declared above the
  // controller too.
  display::CustomerDisplayDeps deps;
  deps.bus = w->bus.get();
  deps.cardPayments = w->cardPayments.get();
  deps.dialogs = &w->context->dialogs();
  deps.timers = &w->displayContext->timers();
  deps.storage = storage;
  deps.store = w->context->storeData();
  deps.lookup = &w->context->orderLookup();
  deps.translator = w->context->translations();
  deps.windowText = displayWindowText(w->start.windowId);
  // With no data service the loader stays unset.
  if (DataService* data = w->context->dataService()) deps.loadStoreData = [data] { return data->getDataFromPos(); };
  deps.developerLog = [context = w->context.get()](const std::string& line) { context->reportError(line); };
  w->controller = std::make_unique<display::CustomerDisplayController>(std::move(deps));
  w->scale = std::make_unique<Scale>(Scale::kCustomerDisplaySize);
  w->engine = std::make_unique<QQmlApplicationEngine>();
  prepareQmlEngine(*w->engine);
  seams.prepareDateFormatting();
  // The seams, scale and display context are attached before the load, because the page's bindings
  // are first evaluated while it loads.
  seams.exposeToQml(*w->engine);
  w->scale->attachTo(*w->engine);
  w->displayContext->attachTo(*w->engine);
  const QVariant theme = seams.posTheme(w->start.theme);
  // HexArgb puts the alpha first, so an opaque #1a2b3c is kept as "#FF1A2B3C".
  w->themePrimary = theme.value<ThemeData>().colorScheme.primary.name(QColor::HexArgb).toUpper();
  // Initial properties reach only objects created by a later load, so this must stay ahead of it.
  w->engine->setInitialProperties(
      {{"windowId", w->start.windowId},
       {"theme", theme},
       {"adImages", w->start.adImages},
       {"controller", QVariant::fromValue(w->controller.get())}});
  w->engine->load(QUrl("qrc:/Kelth/App/CustomerDisplayWindow.qml"));
  // The engine reports a QML failure by having no root object, not by throwing. A root that is not
  // a window is refused just below.
  if (w->engine->rootObjects().isEmpty()) return nullptr;
  w->window = qobject_cast<QQuickWindow*>(w->engine->rootObjects().first());
  if (!w->window) return nullptr;
  w->scale->follow(*w->window);
  // The new flags are added to those the QML set, which a plain assignment would drop.
  w->window->setFlags(w->window->flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  w->window->setColor(Qt::transparent);
  // The store data loads once the page shows, not before.
  QObject::connect(w->window, &QQuickWindow::frameSwapped, w->controller.get(),
                   &display::CustomerDisplayController::firstFrameShown, Qt::SingleShotConnection);
  if (frame) {
    w->window->setGeometry(*frame);
    w->window->show();
  } else {
    w->window->show();
    w->window->requestActivate();
    w->window->showFullScreen();
  }
  return w;
}

CustomerDisplayWindows::CustomerDisplayWindows(WindowBusHub& hub, std::shared_ptr<LocalStorage> storage,
                                               Endpoint endpoint, ScreenList screens)
    : m_hub(hub), m_storage(std::move(storage)), m_endpoint(std::move(endpoint)), m_screens(std::move(screens)) {}

CustomerDisplayWindows::~CustomerDisplayWindows() = default;

namespace {

std::vector<QRect> platformScreens() {
  std::vector<QRect> out;
  for (const QScreen* s : QGuiApplication::screens()) out.push_back(s->geometry());
  return out;
}

}  // namespace

std::optional<QRect> parseDisplayFrame(const QString& text) {
  const QStringList parts = text.split(',');
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  // Spaces around a number are accepted, and a negative position is too. "1920, 0, 1280, 800"
  // gives a 1280x800 rectangle at (1920, 0). "1,,2,3" has four parts but fails on the empty one,
  // and a number too large for int fails as well.
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return QRect(v[0], v[1], v[2], v[3]);
}

// The screens are asked for at each call, so one plugged in later is seen. The frame is appended
// only when fewer than two are found.
CustomerDisplayWindows::ScreenList CustomerDisplayWindows::platformScreensOr(QRect frame) {
  return [frame] {
    std::vector<QRect> out = platformScreens();
    if (out.size() < 2) out.push_back(frame);
    return out;
  };
}

std::vector<QRect> CustomerDisplayWindows::screens() const { return m_screens ? m_screens() : platformScreens(); }

// The id is consumed only on success. If the first argument is malformed or its window fails to
// load, the next call tries id 1 again.
std::optional<int> CustomerDisplayWindows::createWindow(const std::string& argument, const QRect& frame) {
  const int id = m_nextId;
  const auto start = parseCustomerDisplayStart({QString::number(id), QString::fromStdString(argument)});
  if (!start) return std::nullopt;
  // The frame's size is the distance between its edges.
  const QRect target(frame.topLeft(), QSize(std::abs(frame.width()), std::abs(frame.height())));
  std::unique_ptr<DisplayWindow> w = openDisplayWindow(m_storage, *start, target, m_endpoint, m_hub.open(id));
  if (!w) return std::nullopt;
  ++m_nextId;
  // Nothing removes an entry, so a window object lives as long as this manager.
  m_windows.push_back(std::move(w));
  return id;
}

}  // namespace kelth
