#pragma once

// The record-typed keys of the settings store. Each reads with the record's
// own JSON reader; an absent record is stored as "" and reads back absent.

#include <optional>
#include <string>
#include <vector>

#include "core/settings/local_storage.h"
#include "records/org/branch.h"
#include "records/payment/credit_card_terminal.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/settings/tablet_order_setting.h"

namespace kelth {

// The stored terminal settings read part by part: a part that reads is kept,
// a missing part or one that does not read is the default's.
struct PosTerminalSettingRead {
  PosTerminalSetting setting;
  // The stored parts that do not read ("" when the whole text does not), and
  // the required ones not stored.
  std::vector<std::string> unread;
  // A card terminal part was stored but does not read: it must not pass for
  // "no terminal".
  bool cardTerminalUnread = false;
};

class StoredRecords {
 public:
  explicit StoredRecords(LocalStorage& storage) : m_storage(storage) {}

  std::optional<Branch> branch() const { return m_storage.getObj<Branch>(LocalStorage::kBranch); }
  bool setBranch(const std::optional<Branch>& v) { return m_storage.putObject(LocalStorage::kBranch, v); }

  std::optional<PosTerminalSetting> posTerminalSetting() const {
    return m_storage.getObj<PosTerminalSetting>(LocalStorage::kPosTerminalSetting);
  }
  // None when nothing is stored.
  std::optional<PosTerminalSettingRead> posTerminalSettingByParts(PosTerminalSetting defaults = {}) const {
    PosTerminalSettingRead read{std::move(defaults), {}, false};
    const std::string text = m_storage.store().getString(LocalStorage::kPosTerminalSetting);
    if (text.empty()) return std::nullopt;
    const std::optional<Json> stored = parseJsonText(text);
    if (!stored || !stored->is_object()) {
      read.unread.push_back("");
      read.cardTerminalUnread = true;
      return read;
    }
    PosTerminalSetting& s = read.setting;
    if (!stored->contains("generalSetting")) read.unread.emplace_back("generalSetting");
    part(*stored, "generalSetting", s.generalSetting, read.unread);
    part(*stored, "deviceSetting", s.deviceSetting, read.unread);
    read.cardTerminalUnread = !part(*stored, "paymentSetting", s.paymentSetting, read.unread);
    part(*stored, "serverSetting", s.serverSetting, read.unread);
    part(*stored, "printerSetting", s.printerSetting, read.unread);
    part(*stored, "localPrinterSetting", s.localPrinterSetting, read.unread);
    part(*stored, "sharedPrinterSetting", s.sharedPrinterSetting, read.unread);
    return read;
  }
  // The card terminal's part alone, so that a card road needs no other part
  // to read: none when nothing is stored or the part does not read
  // (`unreadable`: stored, and must not pass for "no terminal").
  struct PaymentSettingRead {
    std::optional<PosTerminalPaymentSetting> setting;
    bool unreadable = false;
  };
  PaymentSettingRead paymentSetting() const {
    std::optional<PosTerminalSettingRead> read = posTerminalSettingByParts();
    if (!read) return {};
    if (read->cardTerminalUnread) return {std::nullopt, true};
    return {std::move(read->setting.paymentSetting), false};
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
  // False when the part is stored and does not read.
  template <class T>
  static bool part(const Json& stored, const char* key, T& into, std::vector<std::string>& unread) {
    const auto it = stored.find(key);
    if (it == stored.end() || it->is_null()) return true;
    try {
      into = fromJson<T>(*it);
      return true;
    } catch (const RecordReadError&) {
      unread.emplace_back(key);
      return false;
    }
  }

  LocalStorage& m_storage;
};

}  // namespace kelth
