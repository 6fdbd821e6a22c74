/*
 * Probes the hosts of one subnet for an open TCP port. discoverIpService takes the prefix from the
 * address source and builds a SubnetScan, whose constructor starts the connection attempts and one
 * shared timer. Success, error and timeout all lead to end, which records the result and counts
 * down; the last one emits finished and wakes the waiting coroutine, which moves the reports out.
 */
#include "core/discover_ip_service.h"

#include <QCoro/QCoroSignal>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace kelth {

QString firstUpIpv4Address() {
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const auto flags = iface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      // A link-local address (169.254.x.x, no DHCP answer) has no local server on its subnet.
      if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback() && !ip.isLinkLocal()) return ip.toString();
    }
  }
  return {};
}

namespace {

// Holds the attempts of one scan and tells when the last one has ended.
class SubnetScan : public QObject {
  Q_OBJECT
 public:
  SubnetScan(const QString& prefix, quint16 port, int timeoutMs,
             std::function<void(const DiscoveredAddress&)> onReport)
      : m_onReport(std::move(onReport)) {
    // Set to the full count before the first connect, so an attempt that ends at once cannot bring
    // it to zero early.
    m_pending = 255;
    for (int host = 1; host <= 255; ++host) {
      auto* socket = new QTcpSocket(this);
      const QString address = prefix + "." + QString::number(host);
      socket->setProperty("address", address);
      connect(socket, &QTcpSocket::connected, this, [this, socket, address] { end(socket, address, true); });
      connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, address] { end(socket, address, false); });
      socket->connectToHost(address, port);
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        // Ended sockets stay children until deleteLater takes effect, so they are skipped here.
        if (!socket->property("ended").toBool()) end(socket, socket->property("address").toString(), false);
      }
    });
    m_timer.start(timeoutMs);
  }

  bool done() const { return m_pending == 0; }
  std::vector<DiscoveredAddress> reports;

 Q_SIGNALS:
  void finished();

 private:
  void end(QTcpSocket* socket, const QString& address, bool open) {
    if (socket->property("ended").toBool()) return;
    socket->setProperty("ended", true);
    // Disconnected before abort so that closing the socket calls nothing here again; deletion is
    // deferred because this can run inside the socket's own signal.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    reports.push_back({address, open});
    if (m_onReport) m_onReport(reports.back());
    if (--m_pending == 0) {
      m_timer.stop();
      Q_EMIT finished();
    }
  }

  std::function<void(const DiscoveredAddress&)> m_onReport;
  QTimer m_timer;
  int m_pending = 0;
};

}  // namespace

QCoro::Task<std::vector<DiscoveredAddress>> discoverIpService(int port, DiscoverOptions options) {
  if (port < 1 || port > 65535) throw DiscoverError("Incorrect port");
  const QString address = options.addressSource ? options.addressSource() : QString();
  const qsizetype dot = address.lastIndexOf('.');
  if (dot <= 0) co_return {};
  auto scan = std::make_unique<SubnetScan>(address.left(dot), quint16(port), options.connectTimeoutMs,
                                           std::move(options.onReport));
  // If the attempts all ended inside the constructor, finished has already been emitted and
  // waiting for it would never return.
  if (!scan->done()) co_await qCoro(scan.get(), &SubnetScan::finished);
  co_return std::move(scan->reports);
}

}  // namespace kelth

#include "discover_ip_service.moc"
