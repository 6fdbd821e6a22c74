/*
 * Runs the tablet's settings screen. SettingsPageController shows one section at a time and builds
 * the General or Device controller when its label is selected. A section works on a copy of the
 * stored settings: edits change the copy, and save() writes it back through the holders and
 * services. After an edit a short timer compares copy and store and reports the result to the
 * screen, which asks before a section switch while something is unsaved. Dialogs and permission
 * checks are coroutines that test a QPointer after waiting, because a section or the page can be
 * destroyed meanwhile.
 */
#include "ui/tablet/settings_page.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/flavor_utils.h"
#include "core/settings/local_storage.h"
#include "core/terminal_type_utils.h"
#include "payments/terminal/terminal_transport.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "services/terminal/device_setting_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/tablet/tables_thumbnail_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
QString settingsText(const std::string& s) { return QString::fromStdString(s); }

std::shared_ptr<const Data> settingsData(const TabletShell* shell) {
  return shell && shell->deps().store ? shell->deps().store->cachedData() : nullptr;
}

QString settingsTableName(const FloorSectionTablePtr& table) { return table ? settingsText(table->name.value_or("")) : QString(); }

// Without translations the raw key is shown; without a dialog service the message is dropped.
void settingsToast(const TabletShell* shell, const char* key) {
  if (!shell || !shell->deps().dialogs) return;
  const QString text = shell->deps().i18n ? shell->deps().i18n->text(key) : QString::fromLatin1(key);
  shell->deps().dialogs->showMessage(text, DialogService::Position::Center);
}

const char* kSaved = "tabletSettings.saved";

// A free function taking the pointer by value: parameters are copied into the coroutine frame,
// whereas the captures of a coroutine lambda would die with the lambda. A page that has gone
// grants nothing.
QCoro::Task<bool> askRightOf(QPointer<SettingsPageController> page) {
  if (!page) co_return false;
  co_return co_await page->askTestModeRight();
}
}  // namespace

bool isPlainHost(const std::string& text) {
  if (text.empty() || text.size() > 253) return false;
  // Text of digits and dots alone is judged as an address and does not fall through to the label
  // rules, which would accept "12345" as a name.
  const bool dotted = std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  if (dotted) {
    // Every label digits only: an address, or nothing.
    QHostAddress address;
    // The dot count insists on all four parts, so "10.5" is refused whatever setAddress() makes of
    // a shortened form.
    return address.setAddress(settingsText(text)) && address.protocol() == QAbstractSocket::IPv4Protocol &&
           std::count(text.begin(), text.end(), '.') == 3;
  }
  std::size_t start = 0;
  // Runs while start equals the size as well, so that a trailing dot is seen as an empty label:
  // for "ab." the second pass has start 3 and end 3, length 0, and fails. For "ab.c" start goes 0,
  // 3, 5 and the loop ends.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('.', start), text.size());
    const std::size_t length = end - start;
    if (length == 0 || length > 63) return false;
    for (std::size_t i = start; i < end; ++i) {
      const char c = text[i];
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
      if (!ok) return false;
    }
    // The length check above guarantees at least one character, so both indexes are inside the
    // text.
    if (text[start] == '-' || text[end - 1] == '-') return false;
    start = end + 1;
  }
  return true;
}

// ---- General ----

const std::vector<SettingsPageGeneralController::Mode>& SettingsPageGeneralController::modes() {
  // The position in this table is the index the page works with, and the second string is the
  // value kept in the settings. modeLabels(), modeIndex() and selectMode() all depend on the same
  // order.
  static const std::vector<Mode> all = {{"tabletSettings.userTogoMode", "selfOrder"},
                                        {"tabletSettings.userDineInMode", "useTableSide"},
                                        {"tabletSettings.staffOrderingMode", "staffOrder"},
                                        {"tabletSettings.digitalMenuMode", "digitalMenu"}};
  return all;
}

SettingsPageGeneralController::SettingsPageGeneralController(TabletShell& shell, std::function<void(bool)> report,
                                                             QObject* parent)
    : QObject(parent), m_shell(&shell), m_report(std::move(report)) {
  m_dialogs.setHost(shell.deps().dialogs);
  connect(&m_terminals, &MultiSelectList::ticksChanged, this, &SettingsPageGeneralController::ticksChanged);
  // Opening takes the same road as choosing a mode: it fills the working copy and, for
  // "useTableSide", starts loading the terminals.
  selectModeValue(stored().mode);
}

SettingsPageGeneralController::~SettingsPageGeneralController() = default;

TabletOrderSetting SettingsPageGeneralController::stored() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->tabletOrderMode.value() : TabletOrderSetting{};
}

QStringList SettingsPageGeneralController::modeLabels() const {
  QStringList out;
  for (const Mode& m : modes()) out << QString::fromLatin1(m.label);
  return out;
}

int SettingsPageGeneralController::modeIndex() const {
  const auto& all = modes();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (m_copy.mode == all[i].value) return int(i);
  // A stored mode that is not in the table selects no entry.
  return -1;
}

QString SettingsPageGeneralController::lockedTableName() const { return settingsTableName(m_copy.lockedTableSection); }

QString SettingsPageGeneralController::userLockedTableName() const {
  return settingsTableName(m_copy.userLockedTableSection);
}

bool SettingsPageGeneralController::staffReady() const { return settingsData(m_shell) != nullptr; }

QStringList SettingsPageGeneralController::staffLabels() const {
  QStringList out;
  if (const auto data = settingsData(m_shell))
    for (const Staff& s : data->staffs) out << settingsText(s.nickName);
  return out;
}

int SettingsPageGeneralController::staffIndex() const {
  const auto data = settingsData(m_shell);
  if (!data || !m_copy.staffId) return -1;
  int found = -1;
  for (std::size_t i = 0; i < data->staffs.size(); ++i) {
    if (data->staffs[i].id != m_copy.staffId) continue;
    // Two staff with the same id make the choice ambiguous, so none is shown. With ids 7, 9, 7 a
    // staffId of 7 gives -1, while 9 gives 1.
    if (found >= 0) return -1;
    found = int(i);
  }
  return found;
}

// Two modes depend on a table: "staffOrder" only while lockTable is on, "useTableSide" in every
// case. save() tests this again, so it holds even if the button is pressed by other means.
bool SettingsPageGeneralController::saveEnabled() const {
  if (m_copy.mode == "staffOrder" && m_copy.lockTable && !m_copy.lockedTableSection) return false;
  if (m_copy.mode == "useTableSide" && !m_copy.userLockedTableSection) return false;
  return true;
}

// The only place that assigns m_copy. Edits have to go through here so that the page redraws and
// the unsaved state is worked out again.
void SettingsPageGeneralController::setCopy(TabletOrderSetting copy) {
  m_copy = std::move(copy);
  Q_EMIT changed();
  scheduleReport();
}

void SettingsPageGeneralController::scheduleReport() {
  if (!m_shell) return;
  // Earlier timers are not cancelled. Each compares the copy and the store as they are when it
  // fires, so several pending ones report the current state rather than the state at the edit that
  // started them.
  m_shell->timers().singleShot(std::chrono::milliseconds(kReportMs), [self = QPointer(this)] {
    if (self && self->m_report) self->m_report(!(self->m_copy == self->stored()));
  });
}

void SettingsPageGeneralController::selectMode(int index) {
  const auto& all = modes();
  if (index >= 0 && index < int(all.size())) selectModeValue(all[std::size_t(index)].value);
}

void SettingsPageGeneralController::selectModeValue(const std::string& mode) {
  // Gives this selection a new number. A terminal load or preselection started under an older
  // number sees the difference and stops.
  const quint64 showing = ++m_showing;
  m_terminalsReady = false;
  m_options.clear();
  m_terminals.setItems({});
  // Starts again from the stored settings, so edits made under the previous mode are dropped. It
  // comes after the list is emptied: should that signal ticksChanged(), the emptied ids are
  // replaced here by the stored ones.
  setCopy(stored().copyWith({.mode = mode}));
  if (mode == "useTableSide") startDetached(loadTerminals(showing), "tablet settings terminal list");
}

void SettingsPageGeneralController::setAcceptCreditCardPayment(bool on) {
  setCopy(m_copy.copyWith({.acceptCreditCardPayment = on}));
}

void SettingsPageGeneralController::setLockTable(bool on) { setCopy(m_copy.copyWith({.lockTable = on})); }

void SettingsPageGeneralController::setDirectSendKitchen(bool on) {
  setCopy(m_copy.copyWith({.directSendKitchen = on}));
}

void SettingsPageGeneralController::chooseStaff(int index) {
  const auto data = settingsData(m_shell);
  // The store data may have changed since the labels were built, so the index is checked against
  // the list as it is now.
  if (!data || index < 0 || index >= int(data->staffs.size())) return;
  setCopy(m_copy.copyWith({.staffId = data->staffs[std::size_t(index)].id}));
}

// Shares m_guard with pickUserLockedTable(), so that one table sheet can be open at a time. The
// result says whether this tap was taken up.
bool SettingsPageGeneralController::pickLockedTable() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->pickTable(false);
  }, "tablet settings table choice");
}

bool SettingsPageGeneralController::pickUserLockedTable() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->pickTable(true);
  }, "tablet settings table choice");
}

QCoro::Task<> SettingsPageGeneralController::pickTable(bool userLocked) {
  QPointer<SettingsPageGeneralController> self(this);
  if (!m_shell) co_return;
  const TabletShellDeps& deps = m_shell->deps();
  // The callbacks are made before the dialog exists, so they capture shared boxes: handle is
  // filled in once the dialog is open, and chosen carries the picked table past the closing of the
  // sheet.
  auto chosen = std::make_shared<FloorSectionTablePtr>();
  auto handle = std::make_shared<DialogHandle>();
  TablesThumbnailController::Deps plan;
  plan.store = deps.store;
  plan.env = deps.env;
  plan.highlighted = userLocked ? m_copy.userLockedTableSection : m_copy.lockedTableSection;
  plan.onTableSelected = [chosen, handle](FloorSectionTablePtr table) {
    *chosen = std::move(table);
    handle->close(true);
  };
  plan.onBack = [handle] { handle->close(false); };
  // Owned by the coroutine frame, which keeps the controller alive for as long as the sheet uses
  // the raw pointer handed to it below.
  auto controller = std::make_unique<TablesThumbnailController>(std::move(plan));
  BodyDialog d;
  d.body = QStringLiteral("Tablet/TablePickerSheet.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  d.barrierDismissible = false;
  d.width = 2048;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  *handle = opened.handle;
  // Started only after the handle has been filled in, so that a selection or Back has a real
  // dialog to close.
  controller->open();
  const std::optional<QVariant> answer = co_await opened;
  // Going back closes with false and a dismissed dialog may carry no answer; in both cases the
  // copy stays as it was. self is tested first because the section may have been left while the
  // sheet was open.
  if (!self || !answer || !answer->toBool() || !*chosen) co_return;
  // A table of its own: a choice differs from the stored one, the same table too.
  auto table = std::make_shared<FloorSectionTable>(**chosen);
  if (userLocked) {
    self->setCopy(self->m_copy.copyWith({.userLockedTableSection = std::move(table)}));
  } else {
    self->setCopy(self->m_copy.copyWith({.lockedTableSection = std::move(table)}));
  }
}

QCoro::Task<> SettingsPageGeneralController::loadTerminals(quint64 showing) {
  QPointer<SettingsPageGeneralController> self(this);
  TerminalService* terminals = m_shell ? m_shell->deps().terminalService : nullptr;
  if (!terminals) co_return;
  Json list;
  try {
    list = co_await terminals->getPosIds();
  } catch (const std::exception&) {
    // Reported by the client; the row stays away and the ids stay.
    co_return;
  }
  // Drops an answer that arrives too late: if the load began as number 3 and another mode was
  // chosen since, m_showing is 4 and the list no longer belongs on screen.
  if (!self || !self->m_shell || showing != self->m_showing || !list.is_array()) co_return;
  std::vector<std::pair<std::string, std::string>> options;
  QStringList labels;
  for (const Json& t : list) {
    if (!t.is_object()) continue;
    const Json& name = t.value("terminalName", Json());
    const Json& computer = t.value("computerName", Json());
    // A missing or non-string name becomes an empty string instead of dropping the row. m_options
    // and labels grow together, so a ticked index finds the right computer name later.
    options.emplace_back(name.is_string() ? name.get<std::string>() : std::string(),
                         computer.is_string() ? computer.get<std::string>() : std::string());
    labels << settingsText(options.back().first);
  }
  self->m_options = std::move(options);
  self->m_terminals.setItems(labels);
  self->m_terminalsReady = true;
  Q_EMIT self->changed();
  // The number travels with the timer, so a mode chosen during the delay also cancels the
  // preselection.
  self->m_shell->timers().singleShot(std::chrono::milliseconds(kPreselectMs), [self, showing] {
    if (self) self->preselect(showing);
  });
}

void SettingsPageGeneralController::preselect(quint64 showing) {
  if (showing != m_showing || !m_terminalsReady) return;
  std::vector<bool> ticked;
  QStringList labels;
  for (const auto& [name, computer] : m_options) {
    labels << settingsText(name);
    // Terminals are matched by computer name; the terminal name is only for display. With
    // computers A, B, C and stored ids C, X the ticks are false, false, true.
    ticked.push_back(std::find(m_copy.servicePosIds.begin(), m_copy.servicePosIds.end(), computer) !=
                     m_copy.servicePosIds.end());
  }
  m_terminals.setItems(labels, ticked);
  // Called directly, so the copy follows the ticks whether or not setItems() signals. In the
  // example above X drops out of the copy and only C remains.
  ticksChanged();
}

void SettingsPageGeneralController::ticksChanged() {
  // The listed order; ids no longer listed drop out.
  std::vector<std::string> ids;
  // The list and m_options are replaced in separate steps, so an index may briefly point past the
  // options. The bound check skips it.
  for (const int i : m_terminals.tickedIndexes())
    if (i >= 0 && i < int(m_options.size())) ids.push_back(m_options[std::size_t(i)].second);
  setCopy(m_copy.copyWith({.servicePosIds = std::move(ids)}));
}

void SettingsPageGeneralController::save() {
  if (!saveEnabled() || !m_shell) return;
  if (Holders* holders = m_shell->deps().holders) holders->tabletOrderMode.setSetting(m_copy);
  // Reported at once instead of after the delay. A timer still pending compares with the settings
  // just written.
  if (m_report) m_report(false);
  settingsToast(m_shell, kSaved);
}

// ---- Device ----

SettingsPageDeviceController::SettingsPageDeviceController(TabletShell& shell, std::function<void(bool)> report,
                                                           std::function<QCoro::Task<bool>()> askRight,
                                                           QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_report(std::move(report)),
      m_askRight(std::move(askRight)),
      m_debouncer(std::make_unique<Debouncer>(shell.timers())) {
  const TabletShellDeps& deps = shell.deps();
  if (deps.deviceSettings) {
    m_device = deps.deviceSettings->value();
  } else {
    m_device.localServerIp = std::string(LocalStorage::kDefaultServerIp);
  }
  if (deps.terminalSettings) m_payment = deps.terminalSettings->value().paymentSetting;
  // The field texts are kept apart from the records: the texts follow each keystroke, while the
  // records take them over after the quiet time or on save.
  m_localServerText = settingsText(m_device.localServerIp.value_or(""));
  m_terminalIpText = settingsText(m_payment.ipAddress.value_or(""));
  // The printer list, once: the self-order printers; a stored printer none
  // of them is goes.
  if (const auto data = settingsData(m_shell)) {
    for (const PrinterPtr& p : data->printers)
      if (p && p->isSelfOrderPrinter()) m_printers.emplace_back(p->id, p->name.value_or(""));
    // The stored printer is dropped only when there are self-order printers to compare with; an
    // empty list leaves it alone. Dropping it changes the copy, which is one reason the
    // constructor ends by scheduling a report.
    if (!m_printers.empty() && m_device.printer) {
      const std::string id = m_device.printer->printerId;
      if (std::none_of(m_printers.begin(), m_printers.end(), [&](const auto& p) { return p.first == id; }))
        m_device.printer.reset();
    }
    m_printersReady = true;
  }
  // The terminal types need an asynchronous check, so they arrive later. Until then m_types is
  // empty and typeIndex() gives -1.
  startDetached(load(), "tablet settings terminal types");
  scheduleReport();
}

SettingsPageDeviceController::~SettingsPageDeviceController() = default;

QCoro::Task<> SettingsPageDeviceController::load() {
  QPointer<SettingsPageDeviceController> self(this);
  const bool reader = co_await TerminalTypeUtils::supportAdyenCardReader();
  if (!self) co_return;
  self->m_types = {{"pax", QStringLiteral("Pax")}, {"dejavoo", QStringLiteral("Dejavoo")}};
  // The optional reader sits before the Adyen terminal, so positions shift: "adyenTerminal" has
  // index 3 with the reader and 2 without. Types are therefore stored by value and not by index.
  if (reader) self->m_types.push_back({"adyenCardReader", QStringLiteral("Adyen Card Reader")});
  self->m_types.push_back({"adyenTerminal", QStringLiteral("Adyen Terminal")});
  self->m_typesReady = true;
  Q_EMIT self->changed();
}

QStringList SettingsPageDeviceController::printerLabels() const {
  QStringList out;
  for (const auto& p : m_printers) out << settingsText(p.second);
  return out;
}

int SettingsPageDeviceController::printerIndex() const {
  if (!m_device.printer) return -1;
  for (std::size_t i = 0; i < m_printers.size(); ++i)
    if (m_printers[i].first == m_device.printer->printerId) return int(i);
  return -1;
}

QStringList SettingsPageDeviceController::typeLabels() const {
  QStringList out;
  for (const Type& t : m_types) out << t.label;
  return out;
}

int SettingsPageDeviceController::typeIndex() const {
  for (std::size_t i = 0; i < m_types.size(); ++i)
    if (m_types[i].value == m_payment.terminalType) return int(i);
  return -1;
}

// Only these types are given an address field; the card reader and an unknown type get none.
bool SettingsPageDeviceController::showIp() const {
  const std::string& t = m_payment.terminalType;
  return t == "pax" || t == "dejavoo" || t == "adyenTerminal";
}

bool SettingsPageDeviceController::differs() const {
  if (!m_shell) return false;
  const TabletShellDeps& deps = m_shell->deps();
  // Without a service the copy is compared with a default record, the same fallback as for the
  // payment settings below.
  const DeviceSetting device = deps.deviceSettings ? deps.deviceSettings->value() : DeviceSetting{};
  const PosTerminalPaymentSetting payment =
      deps.terminalSettings ? deps.terminalSettings->value().paymentSetting : PosTerminalPaymentSetting{};
  // The card terminal counts too: a section switch would drop it unasked.
  return !(m_device == device) || !(m_payment == payment);
}

void SettingsPageDeviceController::scheduleReport() {
  if (!m_shell) return;
  m_shell->timers().singleShot(std::chrono::milliseconds(kReportMs), [self = QPointer(this)] {
    if (self && self->m_report) self->m_report(self->differs());
  });
}

void SettingsPageDeviceController::editLocalServer(const QString& text) {
  m_localServerText = text;
  // Each field has its own tag, so typing in one does not put off the other. The callback takes
  // the text as it stands when it runs, not as it was at the first keystroke.
  m_debouncer->debounce(QStringLiteral("localServerIp"), std::chrono::milliseconds(kTextQuietMs),
                        [self = QPointer(this)] {
                          if (!self) return;
                          self->m_device = self->m_device.copyWith({.localServerIp = self->m_localServerText.toStdString()});
                          Q_EMIT self->changed();
                          self->scheduleReport();
                        });
}

void SettingsPageDeviceController::editTerminalIp(const QString& text) {
  m_terminalIpText = text;
  m_debouncer->debounce(QStringLiteral("terminalIp"), std::chrono::milliseconds(kTextQuietMs),
                        [self = QPointer(this)] {
                          if (!self) return;
                          // An emptied address is stored as no value, which save() accepts. The
                          // local server address differs: it stays an empty string, and save()
                          // refuses that.
                          const std::string ip = self->m_terminalIpText.toStdString();
                          self->m_payment = self->m_payment.copyWith(
                              {.ipAddress = ip.empty() ? std::nullopt : std::optional<std::string>(ip)});
                          Q_EMIT self->changed();
                          self->scheduleReport();
                        });
}

bool SettingsPageDeviceController::setTesting(bool on) {
  return m_guard.trigger([self = QPointer(this), on]() -> QCoro::Task<> {
    if (self) co_await self->changeTesting(on);
  }, "tablet settings card test mode");
}

QCoro::Task<> SettingsPageDeviceController::changeTesting(bool on) {
  QPointer<SettingsPageDeviceController> self(this);
  // Setting the value it already has asks for no permission.
  if (on == m_device.isTesting) co_return;
  // Without a way to ask, the change is refused rather than allowed. The copy is touched only
  // after a grant, and only if the section is still there.
  const bool allowed = m_askRight ? co_await m_askRight() : false;
  if (!self || !allowed) co_return;
  self->m_device = self->m_device.copyWith({.isTesting = on});
  Q_EMIT self->changed();
  self->scheduleReport();
}

void SettingsPageDeviceController::setEnableLocalServer(bool on) {
  m_device = m_device.copyWith({.enableLocalServer = on});
  Q_EMIT changed();
  scheduleReport();
}

void SettingsPageDeviceController::choosePrinter(int index) {
  if (index < 0 || index >= int(m_printers.size())) return;
  // The id comes from the list built when the section opened, the name from the store data as it
  // is now. If the printer has gone from that data since, the name stays empty.
  const std::string id = m_printers[std::size_t(index)].first;
  // The name of the first self-order printer of the store data with that id.
  std::string name;
  if (const auto data = settingsData(m_shell)) {
    const auto it = std::find_if(data->printers.begin(), data->printers.end(),
                                 [&](const PrinterPtr& p) { return p && p->isSelfOrderPrinter() && p->id == id; });
    if (it != data->printers.end()) name = (*it)->name.value_or("");
  }
  m_device = m_device.copyWith({.printer = DeviceSettingPrinter{id, name}});
  Q_EMIT changed();
  scheduleReport();
}

void SettingsPageDeviceController::chooseType(int index) {
  if (index < 0 || index >= int(m_types.size())) return;
  m_payment = m_payment.copyWith({.terminalType = m_types[std::size_t(index)].value});
  Q_EMIT changed();
  scheduleReport();
}

void SettingsPageDeviceController::applyTexts() {
  // What is on screen is what is saved, quiet time or not.
  m_debouncer->cancel(QStringLiteral("localServerIp"));
  m_debouncer->cancel(QStringLiteral("terminalIp"));
  // Follows the same rules as the delayed edits, so that saving early or late gives the same
  // records: an empty terminal address again becomes no value.
  m_device = m_device.copyWith({.localServerIp = m_localServerText.toStdString()});
  const std::string ip = m_terminalIpText.toStdString();
  m_payment = m_payment.copyWith({.ipAddress = ip.empty() ? std::nullopt : std::optional<std::string>(ip)});
}

// Takes over the texts, checks both addresses, and only then writes the device record, the holders
// and the terminal record. A refused address returns before the first write, so the stored
// settings stay whole.
bool SettingsPageDeviceController::save() {
  if (!m_shell) return false;
  const TabletShellDeps& deps = m_shell->deps();
  applyTexts();
  Q_EMIT changed();
  // The texts become the host of every request to the server and the card
  // terminal: a "/", "?" or "@" would send them elsewhere.
  const char* refused = nullptr;
  // The server address is required, since an empty one is not a plain host. The terminal address
  // is checked only when there is one.
  if (!isPlainHost(m_device.localServerIp.value_or(""))) {
    refused = "tabletSettings.badLocalServerIp";
  } else if (m_payment.ipAddress && !isPlainHost(*m_payment.ipAddress)) {
    refused = "tabletSettings.badTerminalIp";
  }
  if (refused) {
    if (deps.dialogs) deps.dialogs->showFailedAlert(deps.i18n ? deps.i18n->text(refused) : QString::fromLatin1(refused));
    // The texts have already gone into the copy, so it may differ from the store now. The screen
    // must hear of it although nothing was saved.
    scheduleReport();
    return false;
  }
  // One value serves both the holder and the terminal record below, so the two cannot name
  // different servers.
  const std::string server = m_device.localServerIp.value_or("");
  if (deps.deviceSettings) startDetached(deps.deviceSettings->setDeviceSetting(m_device), "tablet device settings save");
  if (Holders* holders = deps.holders) {
    holders->creditCardTestMode.set(m_device.isTesting);
    holders->enableLocalServer.set(m_device.enableLocalServer);
    holders->localServerIp.set(server);
  }
  if (PosTerminalSettings* settings = deps.terminalSettings) {
    // Copied before setPaymentSetting() replaces it, because the old address is needed to find the
    // old pin.
    const PosTerminalPaymentSetting before = settings->value().paymentSetting;
    // The next sale pins the terminal now named, whichever address it had.
    if (before.ipAddress != m_payment.ipAddress || before.terminalType != m_payment.terminalType) {
      if (!before.ipAddress.value_or("").empty()) clearTerminalPin(deps.storage, *before.ipAddress);
      if (!m_payment.ipAddress.value_or("").empty() && m_payment.ipAddress != before.ipAddress)
        clearTerminalPin(deps.storage, *m_payment.ipAddress);
    }
    settings->setPaymentSetting(m_payment);
    // The record's own server address is written to serverIp on store: it
    // must be the one just typed.
    settings->setServerSetting(settings->value().serverSetting.copyWith({.localServer = server}));
    // Stored last and from value(), so the written record holds both the payment and the server
    // settings just set.
    startDetached(settings->setPosTerminalSetting(settings->value()), "tablet terminal settings save");
  }
  if (m_report) m_report(false);
  settingsToast(m_shell, kSaved);
  return true;
}

// ---- The screen ----

SettingsPageController::SettingsPageController(TabletShell& shell, bool memberRight, QObject* parent)
    : QObject(parent), m_shell(&shell), m_testModeRight(memberRight) {
  // The dialog host has to be in place before the unsaved alert or the exit warning can open.
  m_dialogs.setHost(shell.deps().dialogs);
  std::string branchName;
  bool stored = false;
  if (shell.deps().storage) {
    try {
      if (const std::optional<Branch> branch = StoredRecords(*shell.deps().storage).branch()) {
        branchName = branch->name.value_or("");
        stored = true;
      }
    } catch (const std::exception&) {
      // An unreadable stored branch is no branch.
    }
  }
  const QString word = shell.deps().i18n ? shell.deps().i18n->text("tabletSettings.title") : QStringLiteral("Settings");
  // Reads "Settings (Harbour)" with a stored branch of that name and plain "Settings" without a
  // branch. The flag, not an empty name, tells whether there is one.
  m_title = stored ? word + QStringLiteral(" (") + settingsText(branchName) + QStringLiteral(")") : word;
  select(QStringLiteral("General"));
}

SettingsPageController::~SettingsPageController() = default;

TabletPage SettingsPageController::page(TabletShell& shell, bool memberRight) {
  TabletPage p;
  p.name = QStringLiteral("SettingsPage");
  p.page = tabletPage("SettingsPage");
  // Runs when the page is built, possibly after this call has long returned, so the shell is held
  // weakly and the right is copied.
  p.controller = [shell = QPointer(&shell), memberRight]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<SettingsPageController>(*shell, memberRight);
  };
  return p;
}

QStringList SettingsPageController::labels() const {
  return {QStringLiteral("General"), QStringLiteral("Device"), QStringLiteral("About")};
}

QString SettingsPageController::versionText() const {
  const std::string_view v = BuildInfo::version();
  const QString word = m_shell && m_shell->deps().i18n ? m_shell->deps().i18n->text("tabletSettings.version")
                                                       : QStringLiteral("Version");
  // A string_view need not end in a null character, so the size is passed along.
  return word + QLatin1Char(' ') + QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QString SettingsPageController::tintedIcon(const QString& file, const QColor& colour) const {
  // Only a bare file name of the pictures: never a path from elsewhere.
  if (file.contains(QLatin1Char('/')) || file.contains(QLatin1String(".."))) return {};
  QFile svg(QStringLiteral(":/assets/images/") + file);
  if (!svg.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(svg.readAll());
  // Matches only stroke and fill attributes with a hex colour, so fill="none" stays transparent.
  // With red, fill="#1A2B3C" becomes fill="#ff0000"; the captured group keeps the attribute name.
  static const QRegularExpression painted(QStringLiteral("(stroke|fill)=\"#[0-9A-Fa-f]{3,8}\""));
  text.replace(painted, QStringLiteral("\\1=\"") + colour.name(QColor::HexRgb) + QStringLiteral("\""));
  // Returned as a data URI, so the tinted picture can be used as an image source without writing a
  // file.
  return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(text.toUtf8().toBase64());
}

void SettingsPageController::setHasUnsaved(bool unsaved) {
  // Sections report after each edit, often with the same answer; only a real change is signalled.
  if (unsaved == m_hasUnsaved) return;
  m_hasUnsaved = unsaved;
  Q_EMIT hasUnsavedChanged();
}

// Switches without asking, and unsaved edits go with the old section. Users come through
// onLabelChange(), which asks first. This leaves m_hasUnsaved alone, so it must be false already
// or be cleared by the caller.
void SettingsPageController::select(const QString& label) {
  // The section left takes its working copy with it.
  m_general.reset();
  m_device.reset();
  m_selected = label;
  if (!m_shell) return;
  // Handed to the section as its way back to the screen; held weakly because the section calls it
  // from timers.
  auto report = [self = QPointer(this)](bool unsaved) {
    if (self) self->setHasUnsaved(unsaved);
  };
  // "About" matches neither branch and has no controller, so both pointers stay null for it.
  if (label == QLatin1String("General")) {
    m_general = std::make_unique<SettingsPageGeneralController>(*m_shell, report);
  } else if (label == QLatin1String("Device")) {
    m_device = std::make_unique<SettingsPageDeviceController>(
        *m_shell, report, [self = QPointer(this)]() { return askRightOf(self); });
  }
  Q_EMIT sectionChanged();
}

bool SettingsPageController::onLabelChange(const QString& label) {
  // The current label and an unknown one count as handled: true, with nothing changed.
  if (label == m_selected || !labels().contains(label)) return true;
  if (!m_hasUnsaved) {
    select(label);
    return true;
  }
  // With unsaved edits the result only says whether the question was started; the switch itself
  // waits for the answer.
  return m_guard.trigger([self = QPointer(this), label]() -> QCoro::Task<> {
    if (self) co_await self->labelChange(label);
  }, "tablet settings section switch");
}

QCoro::Task<> SettingsPageController::labelChange(QString label) {
  QPointer<SettingsPageController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/SettingsPageUnsavedAlert.qml");
  d.width = 776;
  const std::optional<QVariant> answer = co_await m_dialogs.open(std::move(d));
  if (!self || !answer || !answer->toBool()) co_return;
  // Cleared before switching because the new section reports only after a delay, and "About" does
  // not report at all, which would leave the flag set.
  self->setHasUnsaved(false);
  self->select(label);
}

void SettingsPageController::back() {
  if (m_shell) m_shell->goHome();
}

bool SettingsPageController::exitClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->exit();
  }, "tablet settings exit");
}

QCoro::Task<> SettingsPageController::exit() {
  QPointer<SettingsPageController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Controls/ExitWarningView.qml");
  d.barrierDismissible = false;
  const std::optional<QVariant> answer = co_await m_dialogs.open(std::move(d));
  // Only an explicit true goes on. The shell is tested again because it may have gone while the
  // warning was open.
  if (!self || !answer || !answer->toBool() || !self->m_shell) co_return;
  if (self->m_shell->deps().exit) self->m_shell->deps().exit(0);
}

QCoro::Task<bool> SettingsPageController::askTestModeRight() {
  QPointer<SettingsPageController> self(this);
  // The right is kept on the screen and not in the Device section, so it survives a section switch
  // and is not asked for again while this page lives.
  if (m_testModeRight) co_return true;
  StaffService* staff = m_shell ? m_shell->deps().staffService : nullptr;
  // Without a staff service nobody can be checked, so the right is refused.
  if (!staff) co_return false;
  // Always a PIN: the member the tablet signs in by itself proves nothing
  // about who holds it.
  const Authorisation granted = co_await staff->passcodeDialog(StaffPermission::terminalSetting);
  if (!self || !granted) co_return false;
  // Only a grant is remembered; after a refusal the next attempt asks again.
  self->m_testModeRight = true;
  co_return true;
}

}  // namespace kelth::tablet
