#pragma once

// The kiosk settings' Terminal tab: the local server chosen among the hosts
// of the subnet that answer on its port, the card terminal's test mode, the
// local-server switch and the terminal's name asked of the server again.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/discover_ip_service.h"
#include "ui/controls/future_action.h"

namespace kelth {

class LocalStorage;
class TerminalService;
struct Holders;

// Where the server scan looks: the address whose /24 is scanned and the port.
struct ServerScan {
  AddressSource address;
  int port = 5000;
  int connectTimeoutMs = 5000;
};

class TerminalViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the settings dialog")
  Q_PROPERTY(bool showServerRow READ showServerRow CONSTANT)
  Q_PROPERTY(QStringList servers READ servers NOTIFY changed)
  Q_PROPERTY(int serverIndex READ serverIndex NOTIFY changed)
  Q_PROPERTY(bool testMode READ testMode NOTIFY changed)
  Q_PROPERTY(bool localServer READ localServer NOTIFY changed)
  Q_PROPERTY(FutureAction* setTerminal READ setTerminalAction CONSTANT)

 public:
  TerminalViewController(std::shared_ptr<LocalStorage> storage, Holders* holders, TerminalService* terminal,
                         ServerScan scan, QObject* parent = nullptr);
  ~TerminalViewController() override;

  // The scan of the opening: the list becomes the hosts that answered, in
  // the order they did, once every attempt has ended.
  QCoro::Task<> discoverServer();

  // Whether "enableLocalServer" was on in the store at opening.
  bool showServerRow() const { return m_showServerRow; }
  // At first the chosen server alone; after the scan the hosts found.
  QStringList servers() const { return m_servers; }
  // -1 when the chosen server is none of the listed ones.
  int serverIndex() const;
  bool testMode() const;
  bool localServer() const;
  FutureAction* setTerminalAction() { return &m_setTerminal; }

  Q_INVOKABLE void chooseServer(int index);
  Q_INVOKABLE void toggleTestMode();
  // The server row follows at the next opening.
  Q_INVOKABLE void toggleLocalServer();
  // Asks the server for this machine's name again; its toast tells success.
  QCoro::Task<> registerTerminal();

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<LocalStorage> m_storage;
  Holders* m_holders;
  QPointer<TerminalService> m_terminal;
  ServerScan m_scan;
  bool m_showServerRow = false;
  QStringList m_servers;
  FutureAction m_setTerminal;
};

}  // namespace kelth
