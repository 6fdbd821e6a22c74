#pragma once

// The window's translations as QML sees them: I18n.tr("key", {name: value}).
// `tr` is a property holding the lookup function, announced with every
// switch of the language, so every binding that calls it is evaluated again.

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/translations.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class I18n : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(QJSValue tr READ trFunction NOTIFY languageChanged)

 public:
  explicit I18n(std::shared_ptr<Translations> translations, QObject* parent = nullptr);

  // QML's I18n in `engine` is this one from now on.
  void attachTo(QQmlEngine& engine);
  // The attached one, else one of the engine's own in the fallback language.
  static I18n* create(QQmlEngine* engine, QJSEngine*);

  QString language() const { return QString::fromStdString(m_translations->language()); }
  QString tr(const QString& key, const QVariantMap& values = {}) const;
  // What QML's I18n.tr calls.
  Q_INVOKABLE QString translate(const QString& key, const QVariantMap& values = {}) const { return tr(key, values); }
  // I18n.tr: a function of the engine that reads this object.
  QJSValue trFunction() const;
  // C++ callers holding a key as `const char*` use text(): for them Q_OBJECT's
  // static QObject::tr(const char*) wins the overload and answers the key
  // untranslated. Deleted, such a call is ambiguous and does not compile.
  QString tr(const char* key, const QVariantMap& values = {}) const = delete;
  QString text(const char* key) const { return tr(QString::fromUtf8(key)); }
  // False (and no change) for an unsupported language.
  Q_INVOKABLE bool load(const QString& language);

  const std::shared_ptr<Translations>& translations() const { return m_translations; }

 Q_SIGNALS:
  void languageChanged();

 private:
  std::shared_ptr<Translations> m_translations;
};

}  // namespace kelth
