/*
 * Serves translation lookups to QML and C++ from a Translations it shares. create() returns the
 * object attached under kI18nProperty, or makes one and attaches it. QML reads `tr`, gets a
 * JavaScript function that calls back into translate(), and languageChanged makes those bindings
 * run again.
 */
#include "ui/controls/i18n.h"

#include <QJSEngine>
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
  return attachedOr<I18n>(engine, kI18nProperty, [engine] {
    auto* own = new I18n(std::make_shared<Translations>());
    // A bare engine's own: later callers, C++ or QML, share it and the engine keeps it.
    if (engine) {
      own->setParent(engine);
      // The engine deletes it as its child, so QML's garbage collector must not own it as well.
      QQmlEngine::setObjectOwnership(own, QQmlEngine::CppOwnership);
      own->attachTo(*engine);
    }
    return own;
  });
}

QString I18n::tr(const QString& key, const QVariantMap& values) const {
  std::map<std::string, std::string> named;
  for (auto it = values.begin(); it != values.end(); ++it) named[it.key().toStdString()] = it.value().toString().toStdString();
  return QString::fromStdString(m_translations->tr(key.toStdString(), named));
}

QJSValue I18n::trFunction() const {
  // The engine that reads the property; one function per engine, kept by it.
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  // The object's address is part of the key, so two I18n objects read by one engine keep separate
  // functions.
  const QByteArray key = QByteArray("_kelthTr") + QByteArray::number(quintptr(this), 16);
  const QVariant kept = engine->property(key.constData());
  if (kept.canConvert<QJSValue>()) return kept.value<QJSValue>();
  // The function calls translate() because `tr` seen from QML is this very property; a missing
  // `values` becomes an empty map.
  QJSValue make = engine->evaluate(QStringLiteral(
      "(function (i18n) { return function (key, values) { return i18n.translate(key, values || {}); }; })"));
  QJSValue fn = make.call({engine->toScriptValue(const_cast<I18n*>(this))});
  engine->setProperty(key.constData(), QVariant::fromValue(fn));
  return fn;
}

bool I18n::load(const QString& language) {
  if (!m_translations->load(language.toStdString())) return false;
  Q_EMIT languageChanged();
  return true;
}

}  // namespace kelth
