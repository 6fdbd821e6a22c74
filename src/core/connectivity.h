#pragma once

// Connectivity reports and the alerts they raise. The platform monitor sits
// behind ConnectivitySource so tests feed reports by hand.

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace kelth {

// Reports the list of current connection kinds ("none", "wifi", "ethernet",
// "mobile", "other" ...) on every change.
class ConnectivitySource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Starts reporting; a source may report the current state at once.
  virtual void start() = 0;
 Q_SIGNALS:
  void changed(const QStringList& kinds);
};

// The platform's monitor (QNetworkInformation); reports nothing where the
// platform has no backend.
std::unique_ptr<ConnectivitySource> makePlatformConnectivitySource(QObject* parent = nullptr);

enum class AlertKind { Failure, Success };
using AlertSink = std::function<void(AlertKind, const QString& text)>;

class Translator;

// Loss of connectivity shows "No Internet Connection"; every later report
// without "none" shows "Internet Connected" (the lost flag is never cleared).
// A report equal to the previous one is dropped. The texts are read through
// `texts` in the window's language (none: English).
class ConnectivityAlerts : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kLostKey = "connectivity.lost";
  static constexpr const char* kBackKey = "connectivity.back";

  ConnectivityAlerts(ConnectivitySource* source, AlertSink sink, std::shared_ptr<const Translator> texts = nullptr,
                     QObject* parent = nullptr);

  void update(const QStringList& kinds);
  bool connectionLost() const { return m_connectionLost; }

 private:
  QString text(const char* key, const char* english) const;

  AlertSink m_sink;
  std::shared_ptr<const Translator> m_texts;
  QStringList m_previous;
  bool m_hasPrevious = false;
  bool m_connectionLost = false;
};

}  // namespace kelth
