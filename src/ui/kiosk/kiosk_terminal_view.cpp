/*
 * Backs the kiosk settings' terminal tab with values read from the holders, falling back to the
 * storage for the chosen server. A scan replaces the server list, and the choice is looked up in
 * that list by address whenever it is read, so list and choice may change independently. Changes
 * made by the guest are written to the storage first and then to the holders, whose change signals
 * are passed on to QML. Without a storage the setters do nothing.
 */
#include "ui/kiosk/kiosk_terminal_view.h"

#include <QDebug>

#include "core/settings/local_storage.h"
#include "services/holders/holders.h"
#include "services/store/terminal_service.h"

namespace kelth {

TerminalViewController::TerminalViewController(std::shared_ptr<LocalStorage> storage, Holders* holders,
                                               TerminalService* terminal, ServerScan scan, QObject* parent)
    : QObject(parent),
      m_storage(std::move(storage)),
      m_holders(holders),
      m_terminal(terminal),
      m_scan(std::move(scan)),
      m_setTerminal([this] { return registerTerminal(); }) {
  m_showServerRow = m_storage && m_storage->enableLocalServer();
  // With holders, their changes are relayed as this object's own signal. With the storage alone
  // nothing is connected, so the setters must emit for themselves.
  if (m_holders) {
    m_servers << QString::fromStdString(m_holders->localServerIp.value());
    for (Holder* h : std::initializer_list<Holder*>{&m_holders->localServerIp, &m_holders->creditCardTestMode,
                                                    &m_holders->enableLocalServer})
      connect(h, &Holder::changed, this, &TerminalViewController::changed);
  } else if (m_storage) {
    m_servers << QString::fromStdString(m_storage->serverIp());
  }
}

TerminalViewController::~TerminalViewController() = default;

QCoro::Task<> TerminalViewController::discoverServer() {
  QPointer<TerminalViewController> self(this);
  DiscoverOptions options;
  options.addressSource = m_scan.address;
  options.connectTimeoutMs = m_scan.connectTimeoutMs;
  std::vector<DiscoveredAddress> reports;
  try {
    reports = co_await discoverIpService(m_scan.port, std::move(options));
  } catch (const std::exception& e) {
    qInfo().noquote() << "kiosk server scan:" << e.what();
    co_return;
  }
  // The tab may have been closed during the scan, so members may be touched only after this check.
  // The exception path above returns without touching any, which leaves the old list in place.
  if (!self) co_return;
  QStringList found;
  for (const DiscoveredAddress& r : reports) {
    // Closed ports are dropped and a repeated address is kept once, at its first position: open
    // reports A, B, A give A, B.
    if (r.open && !found.contains(r.address)) found << r.address;
  }
  m_servers = found;
  Q_EMIT changed();
}

// A scan that misses the chosen address gives -1 here but leaves the stored choice unchanged.
int TerminalViewController::serverIndex() const {
  const QString chosen =
      QString::fromStdString(m_holders ? m_holders->localServerIp.value() : m_storage ? m_storage->serverIp() : "");
  return int(m_servers.indexOf(chosen));
}

bool TerminalViewController::testMode() const { return m_holders && m_holders->creditCardTestMode.value(); }

bool TerminalViewController::localServer() const { return m_holders && m_holders->enableLocalServer.value(); }

void TerminalViewController::chooseServer(int index) {
  if (index < 0 || index >= m_servers.size() || !m_storage) return;
  const std::string address = m_servers[index].toStdString();
  m_storage->setServerIp(address);
  if (m_holders) m_holders->localServerIp.set(address);
  // Needed when there are no holders, as no relayed signal would then refresh the index.
  Q_EMIT changed();
}

void TerminalViewController::toggleTestMode() {
  if (!m_storage || !m_holders) return;
  const bool on = !m_holders->creditCardTestMode.value();
  m_storage->setCreditCardTestMode(on);
  // No signal is emitted here: QML learns of the new value through the holder's signal connected
  // in the constructor.
  m_holders->creditCardTestMode.set(on);
}

void TerminalViewController::toggleLocalServer() {
  if (!m_storage || !m_holders) return;
  const bool on = !m_holders->enableLocalServer.value();
  m_storage->setEnableLocalServer(on);
  m_holders->enableLocalServer.set(on);
}

QCoro::Task<> TerminalViewController::registerTerminal() {
  // A failure shows nothing: the service has logged it and kept the name.
  if (TerminalService* terminal = m_terminal) co_await terminal->registerTerminal(true);
}

}  // namespace kelth
