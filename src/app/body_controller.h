#pragma once

// The mode switch under the main window: stores the start mode, names the
// root that the stored mode builds, and raises the connectivity alerts.

#include <QObject>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/connectivity.h"
#include "core/settings/local_storage.h"
#include "ui/controls/focus_keyboard.h"

namespace kelth {

class BodyController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the start-up")
  Q_PROPERTY(QString posMode READ posMode NOTIFY rootChanged)
  Q_PROPERTY(QUrl rootUrl READ rootUrl NOTIFY rootChanged)
  Q_PROPERTY(QString rootName READ rootName NOTIFY rootChanged)
  Q_PROPERTY(FocusKeyboard* keyboard READ keyboard CONSTANT)

 public:
  // Stores `startMode` as posMode (every start, over what was stored) and
  // listens to `connectivity` when given.
  BodyController(LocalStorage& storage, const std::string& startMode, ConnectivitySource* connectivity,
                 AlertSink showAlert, std::shared_ptr<const Translator> texts = nullptr, QObject* parent = nullptr);
  ~BodyController() override;

  QString posMode() const;
  QUrl rootUrl() const;
  QString rootName() const;

  Q_INVOKABLE QSize designSizeFor(int width, int height) const;
  // Builds again from the stored mode (after another writer changed it).
  Q_INVOKABLE void rebuild() { Q_EMIT rootChanged(); }

  const ConnectivityAlerts& alerts() const { return *m_alerts; }

  // The window's on-screen keyboard; none where the front end or the platform
  // has its own. Set before the window is made.
  FocusKeyboard* keyboard() const { return m_keyboard; }
  void setKeyboard(FocusKeyboard* keyboard) { m_keyboard = keyboard; }

 Q_SIGNALS:
  void rootChanged();

 private:
  LocalStorage& m_storage;
  std::unique_ptr<ConnectivityAlerts> m_alerts;
  FocusKeyboard* m_keyboard = nullptr;
};

}  // namespace kelth
