/*
 * Groups the device settings into one record with an optional printer and a credit card terminal
 * that is always present. The records are edited by value: a caller fills in a Changes, passes it
 * to copyWith and gets a new record back. A new member has to be added in four places, namely the
 * struct, its Changes, the copyWith body and the KF list.
 */
#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// The device settings page's view of single settings-store keys; built from
// them and written back to them, never stored whole.
struct DeviceSettingPrinter {
  std::string printerId;
  std::string printerName;

  // An aggregate, so designated initialisers must name its members in this order.
  struct Changes {
    Change<std::string> printerId{};
    Change<std::string> printerName{};
  };
  DeviceSettingPrinter copyWith(const Changes& changes) const;
  // A separate overload, because a default argument of {} would need the member initialisers of
  // Changes before the enclosing struct is complete, which GCC and Clang reject.
  DeviceSettingPrinter copyWith() const { return *this; }

  KELTH_RECORD(DeviceSettingPrinter, KF("printerId", printerId), KF("printerName", printerName))
};

struct DeviceSettingCCTerminal {
  std::optional<std::string> ccTerminalType;
  std::optional<std::string> terminalIp;
  // Separate from ccTerminalType: nothing in this record keeps the two in step, so a caller
  // changing one must decide about the other.
  bool isIDTech = false;
  // Card-reader parameters of the "idTech" key.
  Json idTechInfo;
  // Nothing fills it: always none.
  std::optional<std::string> currency;
  std::optional<std::string> hardwareSerialNumber;
  // The table-side device always asks for a signature.
  bool requestSignature = true;

  struct Changes {
    // The optional sits inside the Change because none is itself a value the member can take.
    Change<std::optional<std::string>> ccTerminalType{};
    Change<std::optional<std::string>> terminalIp{};
    Change<bool> isIDTech{};
    Change<Json> idTechInfo{};
    Change<std::optional<std::string>> currency{};
    Change<std::optional<std::string>> hardwareSerialNumber{};
    Change<bool> requestSignature{};
  };
  DeviceSettingCCTerminal copyWith(const Changes& changes) const;
  DeviceSettingCCTerminal copyWith() const { return *this; }

  // The reader parameters are the one entry marked kSecret; keep the mark when editing the list.
  KELTH_RECORD(DeviceSettingCCTerminal, KF("ccTerminalType", ccTerminalType),
               KF("terminalIp", terminalIp), KF("isIDTech", isIDTech),
               KF("idTechInfo", idTechInfo, kSecret), KF("currency", currency),
               KF("hardwareSerialNumber", hardwareSerialNumber),
               KF("requestSignature", requestSignature))
};

struct DeviceSetting {
  std::optional<std::string> localServerIp;
  bool isTesting = false;
  bool enableLocalServer = false;
  // None means there is no printer record at all, which differs from a record with empty texts.
  std::optional<DeviceSettingPrinter> printer;
  DeviceSettingCCTerminal creditCardTerminal;

  struct Changes {
    Change<std::optional<std::string>> localServerIp{};
    Change<bool> isTesting{};
    Change<bool> enableLocalServer{};
    // Carries the optional as a whole, so the value supplied can be a printer record or none.
    Change<std::optional<DeviceSettingPrinter>> printer{};
    Change<DeviceSettingCCTerminal> creditCardTerminal{};
  };
  DeviceSetting copyWith(const Changes& changes) const;
  DeviceSetting copyWith() const { return *this; }

  KELTH_RECORD(DeviceSetting, KF("localServerIp", localServerIp), KF("isTesting", isTesting),
               KF("enableLocalServer", enableLocalServer), KF("printer", printer),
               KF("creditCardTerminal", creditCardTerminal))
};

}  // namespace kelth
