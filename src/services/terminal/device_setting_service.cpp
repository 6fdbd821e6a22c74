/*
 * Gathers the device settings from separate store keys into one record, caches it at the first
 * read, and on a save spreads it back over the keys. Once filled, the cache changes only through a
 * save, not when a key is changed elsewhere. A save also hands on the card terminal and registers
 * this terminal again, and it ends with that registration.
 */
#include "services/terminal/device_setting_service.h"

#include <utility>

#include "records/stored_records.h"
#include "services/store/terminal_service.h"

namespace kelth {

DeviceSettingService::DeviceSettingService(std::shared_ptr<LocalStorage> storage, TerminalService* terminal,
                                           Holders holders, QObject* parent)
    : QObject(parent), m_storage(std::move(storage)), m_terminal(terminal), m_holders(std::move(holders)) {}

const DeviceSetting& DeviceSettingService::value() const {
  if (!m_value) m_value = readDeviceSetting();
  return *m_value;
}

DeviceSetting DeviceSettingService::readDeviceSetting() const {
  const LocalStorage& storage = *m_storage;
  DeviceSetting s;
  const std::string serverIp = storage.serverIp();
  s.localServerIp = serverIp.empty() ? std::string(LocalStorage::kDefaultServerIp) : serverIp;
  s.isTesting = storage.creditCardTestMode();
  s.enableLocalServer = storage.enableLocalServer();
  const std::string printerId = storage.printerId();
  // No id means no printer. A save without a printer writes both keys empty, which reads back here
  // as none.
  if (!printerId.empty()) s.printer = DeviceSettingPrinter{printerId, storage.printerName()};

  std::optional<CreditCardTerminal> terminal;
  try {
    terminal = StoredRecords(*m_storage).creditCardTerminal();
  } catch (const std::exception&) {
    // an unreadable record is no terminal
  }
  DeviceSettingCCTerminal& cc = s.creditCardTerminal;
  const std::string type = terminal ? terminal->type.value_or("") : std::string();
  cc.ccTerminalType = type;
  // isIDTech follows from the type: a save keeps the type and not the flag, so "cardconnect" reads
  // back as true and any other type as false.
  if (type == "cardconnect") {
    cc.isIDTech = true;
    cc.idTechInfo = storage.idTech().value_or(Json());
  } else {
    cc.terminalIp = terminal ? terminal->ip : std::nullopt;
    cc.isIDTech = false;
    cc.hardwareSerialNumber = storage.hardwareSerialNumber();
  }
  cc.requestSignature = true;
  return s;
}

QCoro::Task<> DeviceSettingService::setDeviceSetting(DeviceSetting setting) {
  LocalStorage& storage = *m_storage;
  // Listeners of valueChanged get the new record from value(), while the keys written below still
  // hold the old one.
  m_value = setting;
  Q_EMIT valueChanged();

  // An empty address would send every later request nowhere.
  if (setting.localServerIp && !setting.localServerIp->empty()) storage.setServerIp(*setting.localServerIp);
  storage.setEnableLocalServer(setting.enableLocalServer);
  storage.setCreditCardTestMode(setting.isTesting);
  storage.setPrinterId(setting.printer ? setting.printer->printerId : std::string());
  storage.setPrinterName(setting.printer ? setting.printer->printerName : std::string());
  const DeviceSettingCCTerminal& cc = setting.creditCardTerminal;
  storage.setHardwareSerialNumber(cc.hardwareSerialNumber.value_or(""));

  const std::string type = cc.ccTerminalType.value_or("");
  const std::string ip = cc.terminalIp.value_or("");
  // Both holders are needed; with only one set, type and ip go to the stored record together.
  if (m_holders.setCardTerminalType && m_holders.setCardTerminalIp) {
    m_holders.setCardTerminalType(type);
    m_holders.setCardTerminalIp(ip);
  } else {
    StoredRecords(storage).setCreditCardTerminal(CreditCardTerminal{ip, type});
  }

  std::optional<QCoro::Task<bool>> registration;
  // A QCoro task runs at once up to its first suspension, so the registration starts here and the
  // address reload does not wait for its answer. Its result is dropped: a false answer does not
  // undo the save.
  if (m_terminal) registration.emplace(m_terminal->registerTerminal(false));
  if (m_holders.reloadServerIp) m_holders.reloadServerIp();
  if (registration) (void)co_await std::move(*registration);
}

}  // namespace kelth
