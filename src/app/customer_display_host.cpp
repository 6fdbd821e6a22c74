#include "app/customer_display_host.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include "app/qml_setup.h"
#include "app/start_seams.h"
#include "app/window_bus.h"
#include "app/window_context.h"
#include "core/theme/theme_data.h"
#include "ui/controls/scale.h"

namespace kelth {

DisplayWindow::DisplayWindow() = default;
DisplayWindow::~DisplayWindow() {
  engine.reset();  // before the objects its bindings read
}

std::unique_ptr<DisplayWindow> openDisplayWindow(std::shared_ptr<LocalStorage> storage, CustomerDisplayStart start,
                                                 std::optional<QRect> frame, Endpoint endpoint) {
  auto w = std::make_unique<DisplayWindow>();
  w->start = std::move(start);
  w->context = std::make_unique<WindowContext>(std::move(endpoint));
  StartSeams seams = w->context->seams();
  seams.loadTranslations();
  seams.storeOpened(std::move(storage));
  w->scale = std::make_unique<Scale>(Scale::kCustomerDisplaySize);
  w->engine = std::make_unique<QQmlApplicationEngine>();
  prepareQmlEngine(*w->engine);
  seams.prepareDateFormatting();
  seams.exposeToQml(*w->engine);
  w->scale->attachTo(*w->engine);
  const QVariant theme = seams.posTheme(w->start.theme);
  w->themePrimary = theme.value<ThemeData>().colorScheme.primary.name(QColor::HexArgb).toUpper();
  w->engine->setInitialProperties(
      {{"windowId", w->start.windowId}, {"theme", theme}, {"adImages", w->start.adImages}});
  w->engine->load(QUrl("qrc:/Kelth/App/CustomerDisplayWindow.qml"));
  if (w->engine->rootObjects().isEmpty()) return nullptr;
  w->window = qobject_cast<QQuickWindow*>(w->engine->rootObjects().first());
  if (!w->window) return nullptr;
  w->scale->follow(*w->window);
  w->window->setFlags(w->window->flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  w->window->setColor(Qt::transparent);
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

std::vector<QRect> CustomerDisplayWindows::screens() const {
  if (m_screens) return m_screens();
  std::vector<QRect> out;
  for (const QScreen* s : QGuiApplication::screens()) out.push_back(s->geometry());
  return out;
}

std::optional<int> CustomerDisplayWindows::createWindow(const std::string& argument, const QRect& frame) {
  const int id = m_nextId;
  const auto start = parseCustomerDisplayStart({QString::number(id), QString::fromStdString(argument)});
  if (!start) return std::nullopt;
  // The frame's size is the distance between its edges.
  const QRect target(frame.topLeft(), QSize(std::abs(frame.width()), std::abs(frame.height())));
  std::unique_ptr<DisplayWindow> w = openDisplayWindow(m_storage, *start, target, m_endpoint);
  if (!w) return std::nullopt;
  ++m_nextId;
  w->bus = m_hub.open(id);
  DisplayWindow* raw = w.get();
  QObject::connect(w->bus.get(), &WindowMessageBus::messageReceived, w->bus.get(),
                   [raw](int, const std::string& method, const std::optional<std::string>&) {
                     raw->received.push_back(method);
                   });
  m_windows.push_back(std::move(w));
  return id;
}

}  // namespace kelth
