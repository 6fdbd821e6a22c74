#pragma once

// The record-typed keys of the settings store. Each reads with the record's
// own JSON reader; an absent record is stored as "" and reads back absent.

#include <optional>

#include "core/settings/local_storage.h"
#include "records/org/branch.h"
#include "records/payment/credit_card_terminal.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/settings/tablet_order_setting.h"

namespace kelth {

class StoredRecords {
 public:
  explicit StoredRecords(LocalStorage& storage) : m_storage(storage) {}

  std::optional<Branch> branch() const { return m_storage.getObj<Branch>(LocalStorage::kBranch); }
  bool setBranch(const std::optional<Branch>& v) { return m_storage.putObject(LocalStorage::kBranch, v); }

  std::optional<PosTerminalSetting> posTerminalSetting() const {
    return m_storage.getObj<PosTerminalSetting>(LocalStorage::kPosTerminalSetting);
  }
  bool setPosTerminalSetting(const std::optional<PosTerminalSetting>& v) {
    return m_storage.putObject(LocalStorage::kPosTerminalSetting, v);
  }

  // Mode "selfOrder" and the record's other defaults when nothing is stored.
  TabletOrderSetting tabletOrderSetting() const {
    return m_storage.getObj<TabletOrderSetting>(LocalStorage::kTabletOrderSetting).value_or(TabletOrderSetting{});
  }
  bool setTabletOrderSetting(const std::optional<TabletOrderSetting>& v) {
    return m_storage.putObject(LocalStorage::kTabletOrderSetting, v);
  }

  std::optional<CreditCardTerminal> creditCardTerminal() const {
    return m_storage.getObj<CreditCardTerminal>(LocalStorage::kCreditCardTerminal);
  }
  bool setCreditCardTerminal(const std::optional<CreditCardTerminal>& v) {
    return m_storage.putObject(LocalStorage::kCreditCardTerminal, v);
  }

 private:
  LocalStorage& m_storage;
};

}  // namespace kelth
