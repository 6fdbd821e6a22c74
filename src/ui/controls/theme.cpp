/*
 * Resolves the colours QML reads: each getter goes through data(), which looks up the source again
 * on every call, so a new theme only needs the changed signal to reach the bindings. create()
 * settles once which source a Theme listens to.
 */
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

namespace {
constexpr const char* kFeedProperty = "kelthThemeFeed";
}  // namespace

void ThemeFeed::attachTo(QQmlEngine& engine) {
  engine.setProperty(kFeedProperty, QVariant::fromValue<QObject*>(this));
}

ThemeFeed* ThemeFeed::of(QQmlEngine* engine) {
  return engine ? qobject_cast<ThemeFeed*>(engine->property(kFeedProperty).value<QObject*>()) : nullptr;
}

Theme::Theme(ThemeFeed* feed, QObject* parent) : QObject(parent), m_feed(feed), m_base(themeData()) {
  if (m_feed) connect(m_feed, &ThemeFeed::themeChanged, this, &Theme::changed);
}

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
  if (ThemeFeed* feed = ThemeFeed::of(engine)) return new Theme(feed);
  PosThemeService* service = nullptr;
  // When the context property is missing, the cast yields null and the Theme stays on m_base.
  if (engine) service = qobject_cast<PosThemeService*>(engine->rootContext()->contextProperty("posThemeService").value<QObject*>());
  return new Theme(service);  // the engine owns it
}

ThemeData Theme::data() const {
  // The QPointers turn null when the feed or service is destroyed, so later reads fall back to
  // m_base.
  if (m_feed) return m_feed->theme();
  return m_service ? m_service->theme() : m_base;
}

}  // namespace kelth
