#include "ui/controls/i18n.h"

#include <QQmlEngine>

namespace kelth {

namespace {
constexpr const char* kEngineProperty = "_kelthI18n";
}

I18n::I18n(std::shared_ptr<Translations> translations, QObject* parent)
    : QObject(parent), m_translations(std::move(translations)) {}

void I18n::attachTo(QQmlEngine& engine) {
  engine.setProperty(kEngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

I18n* I18n::create(QQmlEngine* engine, QJSEngine*) {
  if (engine) {
    if (auto* attached = qobject_cast<I18n*>(engine->property(kEngineProperty).value<QObject*>())) {
      QQmlEngine::setObjectOwnership(attached, QQmlEngine::CppOwnership);
      return attached;
    }
  }
  return new I18n(std::make_shared<Translations>());
}

QString I18n::tr(const QString& key, const QVariantMap& values) const {
  std::map<std::string, std::string> named;
  for (auto it = values.begin(); it != values.end(); ++it) named[it.key().toStdString()] = it.value().toString().toStdString();
  return QString::fromStdString(m_translations->tr(key.toStdString(), named));
}

bool I18n::load(const QString& language) {
  if (!m_translations->load(language.toStdString())) return false;
  Q_EMIT languageChanged();
  return true;
}

}  // namespace kelth
