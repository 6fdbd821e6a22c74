/*
 * Runs the kiosk's settings dialog and its printer tab. The settings controller fixes its tab list
 * when constructed, then makes each tab's controller the first time a slide reaches or crosses
 * that tab, feeding it from the shell's dependencies. The printer controller lists the self-order
 * printers from the cached store data and writes a choice to local storage and to the shared
 * holders; the selection it shows is read back from the holders, whose change signals also refresh
 * the view. Leaving the application passes through a guarded action and a confirmation dialog.
 */
#include "ui/kiosk/kiosk_settings_controller.h"

#include <algorithm>

#include "core/detached_task.h"
#include "core/flavor_utils.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

const std::vector<PrinterViewController::Choice>& PrinterViewController::paperSizes() {
  // The value is what is stored and compared, the label is what is shown. Row order matters:
  // sizeLabels, sizeIndex and chooseSize all count by it, so index 1 means "58mm" in each.
  static const std::vector<Choice> sizes = {
      {"80mm", "80 mm (3 1/8 inches)"},
      {"58mm", "58 mm (2 1/4 inches)"},
      {"48mm", "48 mm"},
  };
  return sizes;
}

PrinterViewController::PrinterViewController(std::shared_ptr<LocalStorage> storage,
                                             std::shared_ptr<const StoreData> store, Holders* holders,
                                             QObject* parent)
    : QObject(parent), m_storage(std::move(storage)), m_store(std::move(store)), m_holders(holders) {
  // A change made to these holders elsewhere also refresh the view. One choice made here may
  // therefore emit changed more than once.
  if (m_holders) {
    connect(&m_holders->selectPrinter, &Holder::changed, this, &PrinterViewController::changed);
    connect(&m_holders->receiptSize, &Holder::changed, this, &PrinterViewController::changed);
  }
}

PrinterViewController::~PrinterViewController() = default;

void PrinterViewController::loadPrinter() {
  m_printers.clear();
  const auto data = m_store ? m_store->cachedData() : nullptr;
  if (data) {
    for (const PrinterPtr& p : data->printers) {
      // A printer without a name keeps its row with an empty label, so label indexes stay equal to
      // m_printers indexes.
      if (p && p->isSelfOrderPrinter()) m_printers.push_back({p->id, p->name.value_or("")});
    }
  }
  // With no printers listed, storage and holder are left alone, so loading before the store data
  // has arrived does not disturb the stored choice.
  if (!m_printers.empty() && m_storage) {
    std::string selected = m_storage->printerId();
    // With printers p1 and p2, an empty stored id becomes p1 and is saved. A stored p9 is kept as
    // it is, and printerIndex then gives -1.
    if (selected.empty()) {
      selected = m_printers.front().value;
      m_storage->setPrinterId(selected);
      m_storage->setPrinterName(m_printers.front().label);
    }
    // Set even when the id came from storage, because selectedPrinter reads only the holder.
    if (m_holders) m_holders->selectPrinter.set(selected);
  }
  Q_EMIT changed();
}

QStringList PrinterViewController::printerLabels() const {
  QStringList out;
  for (const Choice& c : m_printers) out << qs(c.label);
  return out;
}

QString PrinterViewController::selectedPrinter() const {
  return m_holders ? qs(m_holders->selectPrinter.value()) : QString();
}

int PrinterViewController::printerIndex() const {
  const std::string id = selectedPrinter().toStdString();
  // The first match wins, so a repeated id always shows its first row.
  for (std::size_t i = 0; i < m_printers.size(); ++i) {
    if (m_printers[i].value == id) return int(i);
  }
  return -1;
}

QStringList PrinterViewController::sizeLabels() const {
  QStringList out;
  for (const Choice& c : paperSizes()) out << qs(c.label);
  return out;
}

int PrinterViewController::sizeIndex() const {
  if (!m_holders) return -1;
  const std::string& value = m_holders->receiptSize.value();
  const auto& sizes = paperSizes();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].value == value) return int(i);
  }
  return -1;
}

void PrinterViewController::choosePrinter(int index) {
  // Indexes outside the list are ignored, including the -1 that printerIndex gives for no match.
  if (index >= 0 && index < int(m_printers.size())) choosePrinterId(m_printers[std::size_t(index)].value);
}

void PrinterViewController::choosePrinterId(const std::string& id) {
  // Without storage the holder is not touched either, so the screen cannot show a choice that was
  // not stored.
  if (!m_storage) return;
  m_storage->setPrinterId(id);
  // The name of the first self-order printer of the store data with that id.
  std::string name;
  if (const auto data = m_store ? m_store->cachedData() : nullptr) {
    const auto it = std::find_if(data->printers.begin(), data->printers.end(), [&](const PrinterPtr& p) {
      return p && p->isSelfOrderPrinter() && p->id == id;
    });
    if (it != data->printers.end()) name = (*it)->name.value_or("");
  }
  // Written even when no printer matched: an empty name replaces the previous printer's, which
  // would otherwise stay beside the new id.
  m_storage->setPrinterName(name);
  // The holder comes after both storage writes, so whoever reacts to its change finds the new id
  // and name already stored.
  if (m_holders) m_holders->selectPrinter.set(id);
  Q_EMIT changed();
}

void PrinterViewController::chooseSize(int index) {
  const auto& sizes = paperSizes();
  if (index >= 0 && index < int(sizes.size())) choosePaperSize(sizes[std::size_t(index)].value);
}

void PrinterViewController::choosePaperSize(const std::string& value) {
  if (value.empty() || !m_holders) return;
  m_holders->receiptSize.setPaperSize(value);
  Q_EMIT changed();
}

KioskSettingsController::KioskSettingsController(KioskShell& shell, QObject* parent)
    : QObject(parent), m_shell(&shell), m_dialogs(shell.deps().dialogs) {
  const KioskShellDeps& deps = shell.deps();
  std::string branchName;
  if (deps.storage) {
    try {
      if (const std::optional<Branch> branch = StoredRecords(*deps.storage).branch())
        branchName = branch->name.value_or("");
    } catch (const std::exception&) {
      // An unreadable stored branch leaves the name empty.
    }
  }
  // A branch named "Main" gives "System Settings (Main)"; with no storage, branch or name the
  // brackets stay empty.
  m_title = QStringLiteral("System Settings (") + qs(branchName) + QStringLiteral(")");
  const bool sunmi = deps.storage && deps.storage->deviceBrand() == "sunmi";
  m_tabs.push_back({QStringLiteral("Terminal"), QStringLiteral("terminal")});
  // Leaving out this tab moves Payment from index 2 to 1, which is why makePages chooses by page
  // key and not by index.
  if (!sunmi) m_tabs.push_back({QStringLiteral("Printers"), QStringLiteral("printers")});
  m_tabs.push_back({QStringLiteral("Payment"), QStringLiteral("payment")});
  m_tabs.push_back({QStringLiteral("About"), QStringLiteral("about")});
  // One flag per tab, so this has to follow the last push_back; makePages uses the same index for
  // both vectors.
  m_made.assign(m_tabs.size(), false);
  makePages(0, 0);
}

KioskSettingsController::~KioskSettingsController() = default;

QStringList KioskSettingsController::tabs() const {
  QStringList out;
  for (const Tab& t : m_tabs) out << t.title;
  return out;
}

QStringList KioskSettingsController::pages() const {
  QStringList out;
  for (const Tab& t : m_tabs) out << t.page;
  return out;
}

QVariantList KioskSettingsController::madePages() const {
  QVariantList out;
  for (bool made : m_made) out << made;
  return out;
}

// Covers both ends in either direction. Going from tab 0 to 3 makes 1, 2 and 3; sliding back to 1
// makes nothing, as the flags are already set.
void KioskSettingsController::makePages(int from, int to) {
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) {
    if (i < 0 || i >= int(m_tabs.size()) || m_made[std::size_t(i)]) continue;
    // Set even if the shell is gone; the page then counts as made, but its view stays null and is
    // not tried again.
    m_made[std::size_t(i)] = true;
    if (m_tabs[std::size_t(i)].page == QLatin1String("terminal") && m_shell) {
      const KioskShellDeps& deps = m_shell->deps();
      ServerScan scan;
      // Without start-up steps the scan keeps the defaults of ServerScan.
      if (deps.startUpSteps) {
        const StartUpController::Steps steps = deps.startUpSteps();
        scan.address = steps.scanAddress;
        scan.port = steps.scanPort;
        scan.connectTimeoutMs = steps.connectTimeoutMs;
      }
      m_terminalView = std::make_unique<TerminalViewController>(deps.storage, deps.holders, deps.terminal, std::move(scan));
      // Not waited for, so the settings can open while the scan is still looking.
      startDetached(m_terminalView->discoverServer(), "kiosk server scan");
    }
    if (m_tabs[std::size_t(i)].page == QLatin1String("printers") && m_shell) {
      const KioskShellDeps& deps = m_shell->deps();
      m_printerView = std::make_unique<PrinterViewController>(deps.storage, deps.store, deps.holders);
      // Filled before selectTab emits, so the page finds its printers on the first read.
      m_printerView->loadPrinter();
    }
    if (m_tabs[std::size_t(i)].page == QLatin1String("payment") && m_shell) {
      const KioskShellDeps& deps = m_shell->deps();
      m_paymentView = std::make_unique<PaymentViewController>(deps.storage, deps.store, deps.terminalSettings,
                                                              m_shell->timers());
      startDetached(m_paymentView->load(), "kiosk payment view load");
    }
  }
}

void KioskSettingsController::selectTab(int index) {
  if (index < 0 || index >= int(m_tabs.size()) || index == m_selected) return;
  // Pages come before the signal because madePages and the view properties share
  // selectedTabChanged as their notifier; emitting earlier would let QML read views that are still
  // null.
  makePages(m_selected, index);
  m_selected = index;
  Q_EMIT selectedTabChanged();
}

void KioskSettingsController::goHome() {
  m_dialog.close();
  if (m_shell) m_shell->goHome();
}

bool KioskSettingsController::exitClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->exit();
  }, "kiosk settings exit");
}

QCoro::Task<> KioskSettingsController::exit() {
  // The controller may be destroyed while the dialog is open, so after the wait its members are
  // reached only through this pointer, which is tested first.
  QPointer<KioskSettingsController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Controls/ExitWarningView.qml");
  d.barrierDismissible = false;
  const std::optional<QVariant> answer = co_await m_dialogs.open(std::move(d));
  // No answer and a false answer both mean staying.
  if (!self || !answer || !answer->toBool() || !self->m_shell) co_return;
  if (self->m_shell->deps().exit) self->m_shell->deps().exit(0);
}

QString KioskSettingsController::versionText() {
  const std::string_view v = BuildInfo::version();
  return QStringLiteral("Version ") + QString::fromUtf8(v.data(), qsizetype(v.size())) + QStringLiteral(".1");
}

}  // namespace kelth
