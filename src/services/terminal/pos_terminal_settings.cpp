/*
 * Holds one settings record in memory, lets the screens edit it section by section, and reads or
 * writes it as a whole in the settings store. The first value() loads it, with defaults for the
 * parts that do not read; the section setters then replace the held record and emit valueChanged
 * without storing. setPosTerminalSetting also carries a record to the customer display, the
 * printer roles, serverIp and the terminal name. A read sets the flag for an unreadable card
 * terminal, and a successful store clears it.
 */
#include "services/terminal/pos_terminal_settings.h"

#include <QLoggingCategory>

#include <exception>
#include <string>
#include <utility>

#include "api/printer_api.h"
#include "core/settings/sp_util.h"
#include "records/stored_records.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/store/terminal_service.h"

Q_LOGGING_CATEGORY(lcTerminalSettings, "kelth.settings")

namespace kelth {

namespace {

// A key another build left holding something else must not stop the terminal.
std::string textOr(const LocalStorage& storage, const char* key, const std::string& fallback) {
  try {
    return storage.store().getString(key, fallback);
  } catch (const SettingsError&) {
    return fallback;
  }
}

}  // namespace

PosTerminalSettings::PosTerminalSettings(HttpEnvironmentPtr env, CustomerFacingDisplayRelay* relay,
                                         TerminalService* terminal, QObject* parent)
    : QObject(parent), m_env(std::move(env)), m_relay(relay), m_terminal(terminal) {}

const PosTerminalSetting& PosTerminalSettings::value() const {
  if (!m_value) m_value = getPosTerminalSetting();
  return *m_value;
}

// Supplies the fallback for parts that do not read, so it has to cope with unreadable keys itself:
// a bad branch record or terminal name becomes empty text.
PosTerminalSetting PosTerminalSettings::defaultRecord() const {
  LocalStorage& storage = *m_env->storage;
  std::string branchName;
  try {
    if (const auto branch = StoredRecords(storage).branch()) branchName = branch->name.value_or("");
  } catch (const std::exception&) {
    // an unreadable branch names no branch
  }
  return PosTerminalSetting::defaults(std::move(branchName), textOr(storage, LocalStorage::kTerminalName, ""),
                                      storage.serverIp());
}

PosTerminalSetting PosTerminalSettings::initPosTerminalSetting() const {
  PosTerminalSetting defaults = defaultRecord();
  store(defaults);
  return defaults;
}

PosTerminalSetting PosTerminalSettings::getPosTerminalSetting() const {
  LocalStorage& storage = *m_env->storage;
  std::optional<PosTerminalSettingRead> read = StoredRecords(storage).posTerminalSettingByParts(defaultRecord());
  if (!read) return initPosTerminalSetting();
  PosTerminalSetting stored = std::move(read->setting);
  m_cardTerminalUnread = read->cardTerminalUnread;
  if (!read->unread.empty()) {
    // Only the part names are logged: the stored text can hold the map key.
    std::string parts;
    // Names are joined as "a, b"; an empty name stands for a text of which nothing could be read.
    for (const std::string& p : read->unread) parts += (parts.empty() ? "" : ", ") + (p.empty() ? "the whole text" : p);
    if (read->cardTerminalUnread) {
      // Kept as stored until staff save the settings: written back, the card
      // terminal would read as none and every card tender go offline.
      qCWarning(lcTerminalSettings).noquote()
          << QString::fromStdString("stored terminal settings: the card terminal does not read, kept as stored: " + parts);
    } else {
      // Written back, so that every direct reader of the key finds a record.
      qCWarning(lcTerminalSettings).noquote()
          << QString::fromStdString("stored terminal settings: defaults stored for the parts that do not read: " + parts);
      store(stored);
    }
  }
  const std::string serverIp = storage.serverIp();
  // serverIp wins over the address in the record, and a record without an address differs too and
  // gets it. This comes after the store above, so the correction stays in memory.
  if (stored.serverSetting.localServer != serverIp)
    stored = stored.copyWith({.serverSetting = stored.serverSetting.copyWith({.localServer = serverIp})});
  return stored;
}

void PosTerminalSettings::store(const PosTerminalSetting& setting) const {
  // The flag falls only when the write is answered with true; otherwise the unreadable text may
  // still be stored.
  if (StoredRecords(*m_env->storage).setPosTerminalSetting(setting)) m_cardTerminalUnread = false;
}

// The flag says nothing before the first read, so value() is called to force one; a record already
// held is not read again.
bool PosTerminalSettings::cardTerminalUnreadable() const {
  (void)value();
  return m_cardTerminalUnread;
}

// Stores the held record, section edits included, and nothing more: no relay, no printer roles, no
// serverIp, no rename.
void PosTerminalSettings::savePosTerminalSetting() {
  store(value());
}

// Reading again can itself store defaults, and it sets the card terminal flag anew from what is
// stored.
void PosTerminalSettings::resetPosTerminalSetting() {
  setValue(getPosTerminalSetting());
}

void PosTerminalSettings::setValue(PosTerminalSetting value) {
  m_value = std::move(value);
  Q_EMIT valueChanged();
}

QCoro::Task<> PosTerminalSettings::setPosTerminalSetting(PosTerminalSetting setting) {
  LocalStorage& storage = *m_env->storage;
  // Read before store(setting) below, since afterwards the stored name would match the new one and
  // no rename would go out. The held record cannot serve, as a section setter may already have
  // changed its name.
  std::optional<std::string> storedName;
  try {
    if (const auto stored = StoredRecords(storage).posTerminalSetting())
      storedName = stored->generalSetting.general.terminalName;
  } catch (const std::exception&) {
    // unreadable: compared as absent
  }
  const std::optional<std::string> newName = setting.generalSetting.general.terminalName;

  setValue(setting);
  store(setting);
  // Started here and awaited at the end, so a slow display does not hold back the steps in
  // between.
  std::optional<QCoro::Task<>> relayed;
  if (m_relay) relayed.emplace(m_relay->updateSettings(setting));
  // Still addressed to the server in force before this save.
  savePrintersMapping(setting.printerSetting);
  const std::optional<std::string>& localServer = setting.serverSetting.localServer;
  // An empty address leaves serverIp as it was, and the next read of the store puts that value
  // back into the record.
  if (localServer && !localServer->empty()) storage.setServerIp(*localServer);
  std::optional<QCoro::Task<CustomResponse>> renamed;
  // With "Front" stored, saving "Front" sends nothing and "Bar" sends a rename. An unreadable
  // stored name counts as absent, so any name given is sent.
  if (newName && newName != storedName && m_terminal) renamed.emplace(m_terminal->setTerminalName(*newName));

  // Both tasks are already running, so awaiting them in turn does not delay the start of the
  // rename.
  if (relayed) co_await std::move(*relayed);
  if (renamed) (void)co_await std::move(*renamed);
}

// Like the other section setters, this builds the whole new record from value() before setValue
// replaces it, so earlier edits to other sections are kept. If nothing is held yet, value() loads
// the stored record first.
void PosTerminalSettings::setGeneralSettingGeneral(PosTerminalGeneralSettingGeneral general) {
  setValue(value().copyWith({.generalSetting = value().generalSetting.copyWith({.general = std::move(general)})}));
}

void PosTerminalSettings::setGeneralSettingMenu(PosTerminalGeneralSettingMenu menu) {
  setValue(value().copyWith({.generalSetting = value().generalSetting.copyWith({.menu = std::move(menu)})}));
}

void PosTerminalSettings::setGeneralSettingOrder(PosTerminalGeneralSettingOrder order) {
  setValue(value().copyWith({.generalSetting = value().generalSetting.copyWith({.order = std::move(order)})}));
}

void PosTerminalSettings::setGeneralSettingNotification(PosTerminalGeneralSettingNotification notification) {
  setValue(value().copyWith(
      {.generalSetting = value().generalSetting.copyWith({.notification = std::move(notification)})}));
}

void PosTerminalSettings::setGeneralSettingOther(PosTerminalGeneralSettingOther other) {
  setValue(value().copyWith({.generalSetting = value().generalSetting.copyWith({.other = std::move(other)})}));
}

void PosTerminalSettings::setGeneralSettingHome(PosTerminalGeneralSettingHome home) {
  setValue(value().copyWith({.generalSetting = value().generalSetting.copyWith({.home = std::move(home)})}));
}

void PosTerminalSettings::setDeviceSetting(PosTerminalDeviceSetting setting) {
  setValue(value().copyWith({.deviceSetting = std::move(setting)}));
}

void PosTerminalSettings::setPaymentSetting(PosTerminalPaymentSetting setting) {
  setValue(value().copyWith({.paymentSetting = std::move(setting)}));
}

// Edits the held record only; the roles reach the local server when setPosTerminalSetting calls
// savePrintersMapping.
void PosTerminalSettings::setPrinterSetting(PosTerminalPrinterSetting setting) {
  setValue(value().copyWith({.printerSetting = std::move(setting)}));
}

// The serverIp key stays as it is until setPosTerminalSetting moves it, so a reset before that
// drops the new address.
void PosTerminalSettings::setServerSetting(PosTerminalServerSetting setting) {
  setValue(value().copyWith({.serverSetting = std::move(setting)}));
}

// The mapping comes from the section passed in, not from the held record.
void PosTerminalSettings::savePrintersMapping(const PosTerminalPrinterSetting& printerSetting) const {
  PrinterApi(m_env).savePrintersMapping(printerMappingsOf(printerSetting));
}

QString PosTerminalSettings::terminalNameText() const {
  return QString::fromStdString(value().generalSetting.general.terminalName.value_or(""));
}

QString PosTerminalSettings::branchNameText() const {
  return QString::fromStdString(value().generalSetting.general.branchName);
}

}  // namespace kelth
