/*
 * Stores the start mode and answers, from the storage on each call, which root it builds, so
 * bindings see a later change of mode only once rebuild emits rootChanged.
 */
#include "app/body_controller.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMetaEnum>

#include "app/front_end.h"

namespace kelth {

BodyController::BodyController(LocalStorage& storage, const std::string& startMode,
                               ConnectivitySource* connectivity, AlertSink showAlert,
                               std::shared_ptr<const Translator> texts, QObject* parent)
    : QObject(parent),
      m_storage(storage),
      m_alerts(std::make_unique<ConnectivityAlerts>(connectivity, std::move(showAlert), std::move(texts))) {
  // With this as the context object the connection ends when the controller is destroyed.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    qDebug().noquote() << "APP_STATE: " + QString(QMetaEnum::fromType<Qt::ApplicationState>().valueToKey(state));
  });
  m_storage.setPosMode(startMode);
}

BodyController::~BodyController() = default;

QString BodyController::posMode() const {
  return QString::fromStdString(m_storage.posMode());
}

QUrl BodyController::rootUrl() const {
  return rootForMode(m_storage.posMode()).url;
}

QString BodyController::rootName() const {
  return rootForMode(m_storage.posMode()).name;
}

QSize BodyController::designSizeFor(int width, int height) const {
  // The kelth:: is needed: without it the name finds this member, which takes two ints, and the
  // call does not compile.
  return kelth::designSizeFor(QSize(width, height));
}

}  // namespace kelth
