/*
 * Backs the handheld's terminal page with stored settings, the sales receipt printers and the
 * servers found on the network. open has to come first: it keeps the shell that the choose methods
 * and the deactivation check for, copies the settings into members and starts a detached scan that
 * adds servers as they report. A choice arrives as an index into a list shown, goes to storage at
 * once and is announced by the signal its properties listen to. Deactivation asks first, then
 * clears the binding and goes home.
 */
#include "ui/handheld/terminal_page_controller.h"

#include "core/detached_task.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"

namespace kelth::handheld {

namespace {
// Absent text and empty text both count as not set.
bool set(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

std::vector<PrinterChoice> salesReceiptPrinters(const Data& data) {
  std::vector<PrinterChoice> out;
  for (const auto& printer : data.printers) {
    // From here on the printer's receipt id is known to be non-empty, so a receipt without an id
    // cannot match it.
    if (!printer || !set(printer->virtualReceiptID)) continue;
    bool sales = false;
    for (const VirtualReceipt& receipt : data.virtualReceipts) {
      if (receipt.id == printer->virtualReceiptID && set(receipt.salesReceiptID)) sales = true;
    }
    // Pushed after the inner loop, so a printer appears once however many receipts match. One
    // without a name is still listed, with empty text.
    if (sales) out.push_back({printer->id, QString::fromStdString(printer->name.value_or(""))});
  }
  return out;
}

TerminalPageController::TerminalPageController(QObject* parent) : QObject(parent) {}

TerminalPageController::~TerminalPageController() = default;

void TerminalPageController::open(HandheldShell& shell) {
  m_shell = &shell;
  const HandheldShellDeps& d = shell.deps();
  m_dialogs.setHost(d.dialogs);
  if (d.storage) {
    const LocalStorage& s = *d.storage;
    std::optional<Branch> branch;
    // A branch record that cannot be read leaves the name empty instead of stopping the page from
    // opening.
    try {
      branch = StoredRecords(*d.storage).branch();
    } catch (const std::exception&) {
      branch.reset();
    }
    m_branchName = QString::fromStdString(branch ? branch->name.value_or("") : std::string());
    m_terminalName = QString::fromStdString(s.terminalName());
    m_serverAddress = QString::fromStdString(s.serverIp());
    m_printerType = QString::fromStdString(s.printerType());
    m_printerId = s.printerId();
    m_pax = s.deviceBrand() == "pax";
    m_deviceIp = QString::fromStdString(s.deviceIP());
  }
  if (const auto data = d.store ? d.store->cachedData() : nullptr) {
    for (const auto& printer : data->printers)
      if (printer && printer->printToLocal) ++m_localPrinters;
    // A filled list is kept. An empty result leaves the flag false, so another open would try
    // again.
    if (!m_printersAdded) {
      m_printers = salesReceiptPrinters(*data);
      m_printersAdded = !m_printers.empty();
    }
  }
  startDetached(scan(), "handheld server scan");
}

QCoro::Task<void> TerminalPageController::scan() {
  // The scan runs detached and can outlive the page, so the callback holds this pointer instead of
  // this. After the co_await no member is touched.
  const QPointer<TerminalPageController> self(this);
  DiscoverOptions options;
  options.addressSource = m_shell ? m_shell->deps().scanAddress : AddressSource();
  if (!options.addressSource) options.addressSource = [] { return QString(); };
  // The two fallbacks read alike but differ in kind: 5000 milliseconds here, port 5000 below.
  options.connectTimeoutMs = m_shell ? m_shell->deps().connectTimeoutMs : 5000;
  const int port = m_shell ? m_shell->deps().scanPort : 5000;
  // Results that come after the page has gone are dropped.
  options.onReport = [self](const DiscoveredAddress& found) {
    // Closed ports are skipped, and an address reported twice is listed once.
    if (!self || !found.open || self->m_servers.contains(found.address)) return;
    self->m_servers << found.address;
    // This also refreshes serverIndex: a stored address found third gives -1 until then and 2
    // afterwards.
    Q_EMIT self->serversChanged();
  };
  // Set before the wait, so it means the scan has begun, not that it has ended.
  m_started = true;
  Q_EMIT startedChanged();
  try {
    co_await discoverIpService(port, std::move(options));
  } catch (const std::exception& e) {
    qInfo("handheld server scan: %s", e.what());
  }
}

QStringList TerminalPageController::printerTypeLabels() const {
  return {QStringLiteral("handheldTerminal.localPrinter"), QStringLiteral("handheldTerminal.ipPrinter")};
}

QStringList TerminalPageController::printerNames() const {
  QStringList out;
  for (const PrinterChoice& p : m_printers) out << p.name;
  return out;
}

int TerminalPageController::printerIndex() const {
  // An empty stored id selects nothing, even if a printer's own id is empty.
  for (std::size_t i = 0; i < m_printers.size(); ++i)
    if (!m_printerId.empty() && m_printers[i].id == m_printerId) return int(i);
  return -1;
}

void TerminalPageController::chooseServer(int index) {
  // Everything is checked before the first write, so a refused index changes neither the member
  // nor the storage.
  if (index < 0 || index >= m_servers.size() || !m_shell || !m_shell->deps().storage) return;
  m_serverAddress = m_servers[index];
  m_shell->deps().storage->setServerIp(m_serverAddress.toStdString());
  Q_EMIT serversChanged();
}

void TerminalPageController::choosePrinterType(int index) {
  if ((index != 0 && index != 1) || !m_shell || !m_shell->deps().storage) return;
  // Index 0 and 1 must keep the order of printerTypeLabels and printerTypeIndex.
  m_printerType = QLatin1String(index == 0 ? kLocalPrinter : kIpPrinter);
  m_shell->deps().storage->setPrinterType(m_printerType.toStdString());
  Q_EMIT printerTypeChanged();
}

void TerminalPageController::choosePrinter(int index) {
  if (index < 0 || index >= int(m_printers.size()) || !m_shell || !m_shell->deps().storage) return;
  m_printerId = m_printers[std::size_t(index)].id;
  m_shell->deps().storage->setPrinterId(m_printerId);
  Q_EMIT printersChanged();
}

void TerminalPageController::setStaticIp() {
  m_wifi = m_shell && m_shell->deps().wifi ? m_shell->deps().wifi() : std::nullopt;
  m_wifiText = m_wifi ? QStringLiteral("Wi-Fi IP: %1, Gateway: %2").arg(m_wifi->address, m_wifi->gateway)
                      : QStringLiteral("No Wi-Fi address on this device");
  Q_EMIT wifiChanged();
}

void TerminalPageController::deactivate() { startDetached(deactivateAndWait(), "handheld deactivation"); }

QCoro::Task<void> TerminalPageController::deactivateAndWait() {
  // A second press while the question is open ends here.
  if (m_deactivating || !m_shell) co_return;
  const QPointer<TerminalPageController> self(this);
  m_deactivating = true;
  BodyDialog d;
  d.body = QStringLiteral("Handheld/DeactivateDialog.qml");
  d.barrierDismissible = true;
  const std::optional<QVariant> answer = co_await m_dialogs.open(std::move(d));
  // The page may have gone during the wait, so this comes before any member is used.
  if (!self) co_return;
  // Reset before the answer is read, so a declined question can be asked again.
  m_deactivating = false;
  if (!answer || !answer->toBool() || !m_shell) co_return;
  const HandheldShellDeps& deps = m_shell->deps();
  if (deps.storage) {
    deps.storage->setCompanyId("");
    deps.storage->setBranchId("");
    deps.storage->setPrinterId("");
    StoredRecords(*deps.storage).setBranch(std::nullopt);
  }
  // Outside the storage check: a confirmed deactivation leaves the page even when there is no
  // storage to clear.
  m_shell->navigator().replaceAll(PageRouteTable::kHome);
}

}  // namespace kelth::handheld
