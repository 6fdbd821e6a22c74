/*
 * Builds changed copies of the terminal's setting records, and the tree of a terminal that has
 * none stored. Each copyWith copies the whole record, then hands every field and its Change to
 * applyChange, so the source stays as it was and a field without a change keeps its value. The
 * macros at the end supply the out-of-line half of the record support declared in the header.
 */
#include "records/settings/pos_terminal_setting.h"
#include "core/record_define.h"

namespace kelth {

// A new field needs an applyChange line here as well as its place in the struct, in Changes and in
// the KELTH_RECORD list. Without the line a requested change is silently dropped.
PosTerminalDeviceSetting PosTerminalDeviceSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.callerId, c.callerId);
  applyChange(out.secondDisplay, c.secondDisplay);
  applyChange(out.weightScale, c.weightScale);
  applyChange(out.lineDisplay, c.lineDisplay);
  applyChange(out.lineDisplayCommandSet, c.lineDisplayCommandSet);
  applyChange(out.secondDisplaySignature, c.secondDisplaySignature);
  return out;
}

PosTerminalPaymentSetting PosTerminalPaymentSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.terminalType, c.terminalType);
  applyChange(out.ipAddress, c.ipAddress);
  applyChange(out.hardwareSerialNumber, c.hardwareSerialNumber);
  applyChange(out.requestSignature, c.requestSignature);
  applyChange(out.requestTip, c.requestTip);
  applyChange(out.clover2ndDisplay, c.clover2ndDisplay);
  return out;
}

PosTerminalServerSetting PosTerminalServerSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.localServer, c.localServer);
  return out;
}

// A role without a change keeps the same printer object. As printers compare by identity, reading
// the printer again instead would make the copy unequal to its source.
PosTerminalPrinterSetting PosTerminalPrinterSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.salesPrinter, c.salesPrinter);
  applyChange(out.runnerPrinter, c.runnerPrinter);
  applyChange(out.packerPrinter, c.packerPrinter);
  applyChange(out.reportPrinter, c.reportPrinter);
  return out;
}

PosTerminalLocalPrinterSettingOption PosTerminalLocalPrinterSettingOption::copyWith(
    const Changes& c) const {
  auto out = *this;
  applyChange(out.id, c.id);
  applyChange(out.ip, c.ip);
  applyChange(out.height, c.height);
  applyChange(out.width, c.width);
  return out;
}

// A Change replaces a role's whole list and merges nothing: to alter one of three sales printers,
// pass all three again.
PosTerminalLocalPrinterSetting PosTerminalLocalPrinterSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.salesPrinters, c.salesPrinters);
  applyChange(out.runnerPrinters, c.runnerPrinters);
  applyChange(out.packerPrinters, c.packerPrinters);
  applyChange(out.reportPrinters, c.reportPrinters);
  return out;
}

// Parts are replaced whole. A fresh PosTerminalDeviceSetting with only callerId set would reset
// the other device fields, so derive the new part from the current one.
PosTerminalSetting PosTerminalSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.generalSetting, c.generalSetting);
  applyChange(out.deviceSetting, c.deviceSetting);
  applyChange(out.paymentSetting, c.paymentSetting);
  applyChange(out.serverSetting, c.serverSetting);
  applyChange(out.printerSetting, c.printerSetting);
  applyChange(out.localPrinterSetting, c.localPrinterSetting);
  applyChange(out.sharedPrinterSetting, c.sharedPrinterSetting);
  return out;
}

PosTerminalSetting PosTerminalSetting::defaults(std::string branchName,
                                                std::optional<std::string> terminalName,
                                                std::optional<std::string> serverIp) {
  // The member initialisers supply what is not set below: terminal type "none", one blank option
  // in each local printer list and an empty shared list.
  PosTerminalSetting s;
  s.generalSetting.general.branchName = std::move(branchName);
  s.generalSetting.general.terminalName = std::move(terminalName);
  s.serverSetting.localServer = std::move(serverIp);
  return s;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PosTerminalDeviceSetting)
KELTH_RECORD_DEFINE(PosTerminalPaymentSetting)
KELTH_RECORD_DEFINE(PosTerminalServerSetting)
KELTH_RECORD_DEFINE(PosTerminalPrinterSetting)
KELTH_RECORD_DEFINE(PosTerminalLocalPrinterSettingOption)
KELTH_RECORD_DEFINE(PosTerminalLocalPrinterSetting)
KELTH_RECORD_DEFINE(PosTerminalSetting)
}  // namespace kelth

// Pairs with KELTH_RECORD_VECTOR in the header. It stands outside the namespace, hence the
// qualified name.
KELTH_RECORD_VECTOR_DEFINE(kelth::PosTerminalLocalPrinterSettingOption)
