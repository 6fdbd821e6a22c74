#pragma once

// "/terminal", the handheld's own settings: the branch and terminal it is
// bound to, the local server among those the subnet scan finds, the print
// mode and branch printer, the device address of a PAX handheld, and the
// deactivation. Every choice is stored at once; the page asks the local
// server nothing. Its texts are fixed English.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/body_dialogs.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth {
struct Data;
}

namespace kelth::handheld {

// The branch printers that print sales receipts: their receipt set is one of
// the store's and names a sales receipt. In the store's order, {id, name}.
struct PrinterChoice {
  std::string id;
  QString name;
  friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};
std::vector<PrinterChoice> salesReceiptPrinters(const Data& data);

class TerminalPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldTerminalController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool started READ started NOTIFY startedChanged)
  Q_PROPERTY(QString branchName READ branchName CONSTANT)
  Q_PROPERTY(QString terminalName READ terminalName CONSTANT)
  Q_PROPERTY(QStringList servers READ servers NOTIFY serversChanged)
  Q_PROPERTY(int serverIndex READ serverIndex NOTIFY serversChanged)
  Q_PROPERTY(QStringList printerTypeLabels READ printerTypeLabels CONSTANT)
  Q_PROPERTY(int printerTypeIndex READ printerTypeIndex NOTIFY printerTypeChanged)
  Q_PROPERTY(bool showsPrinterName READ showsPrinterName NOTIFY printerTypeChanged)
  Q_PROPERTY(QStringList printerNames READ printerNames NOTIFY printersChanged)
  Q_PROPERTY(int printerIndex READ printerIndex NOTIFY printersChanged)
  Q_PROPERTY(int localPrinterCount READ localPrinterCount CONSTANT)
  Q_PROPERTY(bool paxDevice READ paxDevice CONSTANT)
  Q_PROPERTY(QString deviceIp READ deviceIp CONSTANT)
  Q_PROPERTY(QString wifiText READ wifiText NOTIFY wifiChanged)

 public:
  static constexpr const char* kLocalPrinter = "localPrinter";
  static constexpr const char* kIpPrinter = "ipPrinter";

  explicit TerminalPageController(QObject* parent = nullptr);
  ~TerminalPageController() override;
  // Reads the settings and store data and starts the scan.
  void open(HandheldShell& shell);

  bool started() const { return m_started; }
  QString branchName() const { return m_branchName; }
  QString terminalName() const { return m_terminalName; }
  QStringList servers() const { return m_servers; }
  QString serverAddress() const { return m_serverAddress; }
  // Of the server address among the servers found; -1 for none.
  int serverIndex() const { return int(m_servers.indexOf(m_serverAddress)); }
  // Translation keys of the print modes, in the order of their choice.
  QStringList printerTypeLabels() const;
  QString printerType() const { return m_printerType; }
  // The empty print mode shows as "IP Printer".
  int printerTypeIndex() const { return m_printerType == kLocalPrinter ? 0 : 1; }
  bool showsPrinterName() const { return m_printerType == kIpPrinter; }
  QStringList printerNames() const;
  const std::vector<PrinterChoice>& printers() const { return m_printers; }
  int printerIndex() const;
  int localPrinterCount() const { return m_localPrinters; }
  bool paxDevice() const { return m_pax; }
  QString deviceIp() const { return m_deviceIp; }
  // What "Set Static IP" read: "" before, else the address and gateway (or that there are none).
  QString wifiText() const { return m_wifiText; }
  const std::optional<WifiAddresses>& wifi() const { return m_wifi; }

  Q_INVOKABLE void chooseServer(int index);
  Q_INVOKABLE void choosePrinterType(int index);
  Q_INVOKABLE void choosePrinter(int index);
  // Reads the Wi-Fi address and gateway; changes no setting.
  Q_INVOKABLE void setStaticIp();
  Q_INVOKABLE void deactivate();
  // The question and, on "Deactivate", the cleared binding and "/" alone.
  QCoro::Task<void> deactivateAndWait();
  // The scan, awaitable: ends when every probe has.
  QCoro::Task<void> scan();

 Q_SIGNALS:
  void startedChanged();
  void serversChanged();
  void printerTypeChanged();
  void printersChanged();
  void wifiChanged();

 private:
  QPointer<HandheldShell> m_shell;
  BodyDialogScope m_dialogs;
  bool m_started = false;
  bool m_deactivating = false;
  QString m_branchName;
  QString m_terminalName;
  QString m_serverAddress;
  QStringList m_servers;
  QString m_printerType;
  std::string m_printerId;
  std::vector<PrinterChoice> m_printers;
  bool m_printersAdded = false;
  int m_localPrinters = 0;
  bool m_pax = false;
  QString m_deviceIp;
  std::optional<WifiAddresses> m_wifi;
  QString m_wifiText;
};

}  // namespace kelth::handheld
