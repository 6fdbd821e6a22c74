/*
 * Turns the platform's network state into a one-item list of connection kinds and turns changes of
 * that list into alerts. The source emits a list at start and on each reachability or transport
 * signal; ConnectivityAlerts drops repeats and passes the rest to its sink. Because start() can
 * emit before it returns, the alerts object must be connected to the source first.
 */
#include "core/connectivity.h"

#include <QNetworkInformation>

#include "core/translations.h"

namespace kelth {

namespace {

class PlatformConnectivitySource : public ConnectivitySource {
 public:
  using ConnectivitySource::ConnectivitySource;

  void start() override {
    // The backend has to be loaded before instance() is asked for, which returns null otherwise;
    // in both cases no signal is connected and nothing is ever reported.
    if (!QNetworkInformation::loadDefaultBackend()) return;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { report(); });
    connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { report(); });
    report();
  }

 private:
  void report() {
    // Used without a null check because report() runs only after start() has found the instance.
    QNetworkInformation* info = QNetworkInformation::instance();
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) {
      Q_EMIT changed({"none"});
      return;
    }
    switch (info->transportMedium()) {
      case QNetworkInformation::TransportMedium::Ethernet: Q_EMIT changed({"ethernet"}); break;
      case QNetworkInformation::TransportMedium::WiFi: Q_EMIT changed({"wifi"}); break;
      case QNetworkInformation::TransportMedium::Cellular: Q_EMIT changed({"mobile"}); break;
      case QNetworkInformation::TransportMedium::Bluetooth: Q_EMIT changed({"bluetooth"}); break;
      default: Q_EMIT changed({"other"}); break;
    }
  }
};

}  // namespace

std::unique_ptr<ConnectivitySource> makePlatformConnectivitySource(QObject* parent) {
  return std::make_unique<PlatformConnectivitySource>(parent);
}

ConnectivityAlerts::ConnectivityAlerts(ConnectivitySource* source, AlertSink sink,
                                       std::shared_ptr<const Translator> texts, QObject* parent)
    : QObject(parent), m_sink(std::move(sink)), m_texts(std::move(texts)) {
  if (source) connect(source, &ConnectivitySource::changed, this, &ConnectivityAlerts::update);
}

QString ConnectivityAlerts::text(const char* key, const char* english) const {
  return m_texts ? QString::fromStdString(m_texts->tr(key)) : QString::fromLatin1(english);
}

void ConnectivityAlerts::update(const QStringList& kinds) {
  // One network change can fire both platform signals, giving two equal lists. The flag lets the
  // very first report through even if it is an empty list, which would equal the initial
  // m_previous.
  if (m_hasPrevious && kinds == m_previous) return;
  m_previous = kinds;
  m_hasPrevious = true;
  const bool none = kinds.contains("none");
  if (none) {
    m_connectionLost = true;
    if (m_sink) m_sink(AlertKind::Failure, text(kLostKey, "No Internet Connection"));
  }
  // A first report of "wifi" is silent; "none", then "wifi", gives Failure, then Success.
  if (m_connectionLost && !none) {
    if (m_sink) m_sink(AlertKind::Success, text(kBackKey, "Internet Connected"));
  }
}

}  // namespace kelth
