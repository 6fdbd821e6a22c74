#include "ui/controls/i18n.h"

#include <QQmlEngine>

#include "ui/controls/engine_singleton.h"

namespace kelth {

namespace {
constexpr const char* kI18nProperty = "_kelthI18n";
}

I18n::I18n(std::shared_ptr<Translations> translations, QObject* parent)
    : QObject(parent), m_translations(std::move(translations)) {}

void I18n::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kI18nProperty, this);
}

I18n* I18n::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<I18n>(engine, kI18nProperty, [] { return new I18n(std::make_shared<Translations>()); });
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
