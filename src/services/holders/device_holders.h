#pragma once

// The single device settings of the settings store as holders: each starts
// from the stored value at its first read. The notifier holders
// (card terminal, tablet setting, paper size) write the store on every
// change; the simple holders are editable copies that write nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/org/branch.h"
#include "records/org/staff.h"
#include "records/payment/credit_card_terminal.h"
#include "records/settings/tablet_order_setting.h"
#include "services/holders/holder.h"

namespace kelth {

class LocalStorage;
class StoreData;

class CreditCardTerminalService : public ValueHolder<std::optional<CreditCardTerminal>> {
 public:
  explicit CreditCardTerminalService(std::shared_ptr<LocalStorage> storage, QObject* parent = nullptr);

  // The held record with this ip (type kept; none held: no type), then stored.
  void setIp(std::string ip);
  // The same for the type.
  void setType(std::string type);

 private:
  void store(CreditCardTerminal terminal);
  std::shared_ptr<LocalStorage> m_storage;
};

// How the tablet reaches the signed-in staff member; empty functions: nobody
// is signed in and nothing is changed.
struct StaffSeam {
  std::function<std::optional<std::int64_t>()> signedInStaffId;
  std::function<void(std::optional<Staff>)> setStaff;
};

class TabletOrderMode : public ValueHolder<TabletOrderSetting> {
 public:
  TabletOrderMode(std::shared_ptr<LocalStorage> storage, std::shared_ptr<const StoreData> store, StaffSeam staff,
                  QObject* parent = nullptr);

  // Holds and stores `setting`; with the store data loaded, signs in its
  // staff member (none unless exactly one has its id) and makes its service
  // terminals the notified ones.
  void setSetting(TabletOrderSetting setting);

 private:
  std::shared_ptr<LocalStorage> m_storage;
  std::shared_ptr<const StoreData> m_store;
  StaffSeam m_staff;
};

class ReceiptSize : public ValueHolder<std::string> {
 public:
  explicit ReceiptSize(std::shared_ptr<LocalStorage> storage, QObject* parent = nullptr);
  void setPaperSize(std::string size);

 private:
  std::shared_ptr<LocalStorage> m_storage;
};

// The server address, computed at its first read and again after
// invalidate(); each computation prints it on the console.
class ServerIp : public ValueHolder<std::string> {
 public:
  explicit ServerIp(std::shared_ptr<LocalStorage> storage, QObject* parent = nullptr);
};

// The stored branch at its first read, never refreshed.
using BranchHolder = ValueHolder<std::optional<Branch>>;

}  // namespace kelth
