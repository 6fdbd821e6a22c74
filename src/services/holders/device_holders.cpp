/*
 * Connects single device settings to the settings store through ValueHolder: a function reads the
 * store at the first read, and the setters replace the held value and then write it back. Setting
 * the tablet mode also reaches further, to the signed-in staff member and the notified terminals.
 */
#include "services/holders/device_holders.h"

#include <QDebug>

#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

// An unreadable stored record is no record.
template <class T, class Read>
std::optional<T> readStored(Read read) {
  try {
    return read();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The base is built before m_storage, so the lambda takes its own copy of the pointer, and the
// parameter is moved from only afterwards.
CreditCardTerminalService::CreditCardTerminalService(std::shared_ptr<LocalStorage> storage, QObject* parent)
    : ValueHolder(
          [storage] {
            return readStored<CreditCardTerminal>([&] { return StoredRecords(*storage).creditCardTerminal(); });
          },
          parent),
      m_storage(std::move(storage)) {}

void CreditCardTerminalService::setIp(std::string ip) {
  // Reading value() first loads the stored record if none is held yet, so the type survives: ip A
  // with type X becomes ip B with type X.
  CreditCardTerminal terminal = value().value_or(CreditCardTerminal{});
  terminal.ip = std::move(ip);
  store(std::move(terminal));
}

void CreditCardTerminalService::setType(std::string type) {
  CreditCardTerminal terminal = value().value_or(CreditCardTerminal{});
  terminal.type = std::move(type);
  store(std::move(terminal));
}

void CreditCardTerminalService::store(CreditCardTerminal terminal) {
  set(terminal);
  // Written even when set() found the value unchanged. Slots called directly by changed() run
  // before this write, so they should read the holder and not the store.
  StoredRecords(*m_storage).setCreditCardTerminal(terminal);
}

TabletOrderMode::TabletOrderMode(std::shared_ptr<LocalStorage> storage, std::shared_ptr<const StoreData> store,
                                 StaffSeam staff, QObject* parent)
    : ValueHolder(
          [storage, signedIn = staff.signedInStaffId] {
            TabletOrderSetting setting =
                readStored<TabletOrderSetting>([&] { return StoredRecords(*storage).tabletOrderSetting(); })
                    .value_or(TabletOrderSetting{});
            // A stored staff id wins; the signed-in one only fills a gap, and this read does not
            // write it back to the store.
            if (!setting.staffId && signedIn) setting.staffId = signedIn();
            return setting;
          },
          parent),
      m_storage(std::move(storage)),
      m_store(std::move(store)),
      m_staff(std::move(staff)) {}

void TabletOrderMode::setSetting(TabletOrderSetting setting) {
  set(setting);
  StoredRecords(*m_storage).setTabletOrderSetting(setting);
  const std::shared_ptr<const Data> data = m_store ? m_store->cachedData() : nullptr;
  // Without store data the setting is already held and stored, but the staff member and the
  // notified terminals stay as they were.
  if (!data) return;
  // Without a staff id nobody is signed in: a staff record without id is no match.
  const Staff* match = nullptr;
  int matches = 0;
  if (setting.staffId)
    for (const Staff& staff : data->staffs)
      if (staff.id == setting.staffId && ++matches == 1) match = &staff;
  // Two staff records with id 7 leave matches at 2, which signs in nobody instead of the first
  // one. The pointer is dereferenced only at exactly 1, when it has been set.
  if (m_staff.setStaff) m_staff.setStaff(matches == 1 ? std::optional<Staff>(*match) : std::nullopt);
  m_storage->setNotifierPOSs(setting.servicePosIds);
}

ReceiptSize::ReceiptSize(std::shared_ptr<LocalStorage> storage, QObject* parent)
    : ValueHolder([storage] { return storage->receiptPaperSize(); }, parent), m_storage(std::move(storage)) {}

void ReceiptSize::setPaperSize(std::string size) {
  set(size);
  m_storage->setReceiptPaperSize(size);
}

// No member keeps the store; the lambda's own pointer does, for a computation after invalidate().
ServerIp::ServerIp(std::shared_ptr<LocalStorage> storage, QObject* parent)
    : ValueHolder(
          [storage] {
            std::string ip = storage->serverIp();
            qInfo().noquote() << "serverIp:" << QString::fromStdString(ip);
            return ip;
          },
          parent) {}

}  // namespace kelth
