#include "app/presentation_display_host.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include "app/front_end.h"
#include "app/qml_setup.h"

namespace kelth {

SecondaryDisplayRouter::SecondaryDisplayRouter(QObject* parent) : QObject(parent) {
  navigate("blank");
}

QString SecondaryDisplayRouter::missingText() const {
  return m_known ? QString() : "No route defined for " + m_routeName;
}

void SecondaryDisplayRouter::navigate(const QString& routeName) {
  const SecondaryRoute route = generateSecondaryScreenRoute(routeName);
  m_routeName = routeName;
  m_pageUrl = route.page.url;
  m_known = route.known;
  Q_EMIT routeChanged();
}

void SecondaryDisplayRouter::setData(const QVariant& data) {
  m_data = data;
  Q_EMIT dataChanged();
}

PresentationDisplayHost::PresentationDisplayHost(StartSeams seams, QObject* parent)
    : QObject(parent), m_seams(std::move(seams)) {}

PresentationDisplayHost::~PresentationDisplayHost() = default;

bool PresentationDisplayHost::secondaryDisplayMain(const std::string& flavorMode, QScreen* screen) {
  if (m_seams.loadTranslations) m_seams.loadTranslations();
  // Its own handle on the shared store file, loaded once now.
  m_storage = std::make_shared<LocalStorage>(SpUtil::open(SpUtil::storePath()));
  if (m_seams.storeOpened) m_seams.storeOpened(m_storage);
  if (flavorMode != "pos") return false;
  m_engine = std::make_unique<QQmlApplicationEngine>();
  prepareQmlEngine(*m_engine);
  if (m_seams.exposeToQml) m_seams.exposeToQml(*m_engine);
  m_engine->setInitialProperties({{"router", QVariant::fromValue(&m_router)}});
  m_engine->load(QUrl("qrc:/Kelth/App/SecondaryDisplayWindow.qml"));
  QQuickWindow* win = window();
  if (!win) return false;
  if (screen) {
    win->setScreen(screen);
    win->setGeometry(screen->geometry());
  }
  win->showFullScreen();
  return true;
}

QQuickWindow* PresentationDisplayHost::window() const {
  if (!m_engine || m_engine->rootObjects().isEmpty()) return nullptr;
  return qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
}

}  // namespace kelth
