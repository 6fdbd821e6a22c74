#include "ui/controls/theme.h"

#include <QQmlContext>
#include <QQmlEngine>

#include "core/theme/theme_service.h"
#include "core/theme/theme_utils.h"

namespace kelth {

Theme::Theme(PosThemeService* service, QObject* parent)
    : QObject(parent), m_service(service), m_base(ThemeUtils::posTheme(std::nullopt, {})) {
  if (m_service) connect(m_service, &PosThemeService::themeChanged, this, &Theme::changed);
}

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
  PosThemeService* service = nullptr;
  if (engine) service = qobject_cast<PosThemeService*>(engine->rootContext()->contextProperty("posThemeService").value<QObject*>());
  return new Theme(service);  // the engine owns it
}

ThemeData Theme::data() const {
  return m_service ? m_service->theme() : m_base;
}

}  // namespace kelth
