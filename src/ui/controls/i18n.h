#pragma once

// The window's translations as QML sees them: I18n.tr("key", {name: value}).
// A binding that should follow a language switch reads I18n.language too.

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

 public:
  explicit I18n(std::shared_ptr<Translations> translations, QObject* parent = nullptr);

  // QML's I18n in `engine` is this one from now on.
  void attachTo(QQmlEngine& engine);
  // The attached one, else one of the engine's own in the fallback language.
  static I18n* create(QQmlEngine* engine, QJSEngine*);

  QString language() const { return QString::fromStdString(m_translations->language()); }
  Q_INVOKABLE QString tr(const QString& key, const QVariantMap& values = {}) const;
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
