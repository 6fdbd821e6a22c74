#pragma once

// Our stand-in for a platform presentation-display service: runs the second
// engine (its own QML engine and settings handle) in a window on an external
// screen and switches its pages by route name.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/start_seams.h"

class QQmlApplicationEngine;
class QQuickWindow;
class QScreen;

namespace kelth {

class SecondaryDisplayRouter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the presentation-display host")
  Q_PROPERTY(QString routeName READ routeName NOTIFY routeChanged)
  Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY routeChanged)
  Q_PROPERTY(bool known READ known NOTIFY routeChanged)
  Q_PROPERTY(QString missingText READ missingText NOTIFY routeChanged)
  Q_PROPERTY(QVariant data READ data NOTIFY dataChanged)

 public:
  explicit SecondaryDisplayRouter(QObject* parent = nullptr);

  QString routeName() const { return m_routeName; }
  QUrl pageUrl() const { return m_pageUrl; }
  bool known() const { return m_known; }
  QString missingText() const;
  QVariant data() const { return m_data; }

  Q_INVOKABLE void navigate(const QString& routeName);
  void setData(const QVariant& data);

 Q_SIGNALS:
  void routeChanged();
  void dataChanged();

 private:
  QString m_routeName;
  QUrl m_pageUrl;
  bool m_known = false;
  QVariant m_data;
};

class PresentationDisplayHost : public QObject {
  Q_OBJECT
 public:
  PresentationDisplayHost(StartSeams seams, QObject* parent = nullptr);
  ~PresentationDisplayHost() override;

  // The second engine's entry: runs only in mode "pos" (the flavour's);
  // false when it ran nothing.
  bool secondaryDisplayMain(const std::string& flavorMode, QScreen* screen = nullptr);

  SecondaryDisplayRouter& router() { return m_router; }
  QQuickWindow* window() const;

 private:
  StartSeams m_seams;
  SecondaryDisplayRouter m_router;
  std::shared_ptr<LocalStorage> m_storage;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
};

}  // namespace kelth
