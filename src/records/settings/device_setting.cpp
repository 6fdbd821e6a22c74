/*
 * Builds changed copies of the device settings records and expands their record definitions. A
 * copyWith copies the whole record, hands each member with its change to applyChange, and returns
 * the copy, so the record it was called on stays as it was.
 */
#include "records/settings/device_setting.h"
#include "core/record_define.h"

namespace kelth {

DeviceSettingPrinter DeviceSettingPrinter::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.printerId, c.printerId);
  applyChange(out.printerName, c.printerName);
  return out;
}

DeviceSettingCCTerminal DeviceSettingCCTerminal::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.ccTerminalType, c.ccTerminalType);
  applyChange(out.terminalIp, c.terminalIp);
  applyChange(out.isIDTech, c.isIDTech);
  // Replaces the Json value as one unit; a caller changing a single reader parameter has to supply
  // the complete value.
  applyChange(out.idTechInfo, c.idTechInfo);
  applyChange(out.currency, c.currency);
  applyChange(out.hardwareSerialNumber, c.hardwareSerialNumber);
  applyChange(out.requestSignature, c.requestSignature);
  return out;
}

DeviceSetting DeviceSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.localServerIp, c.localServerIp);
  applyChange(out.isTesting, c.isTesting);
  applyChange(out.enableLocalServer, c.enableLocalServer);
  applyChange(out.printer, c.printer);
  // Takes a whole terminal record. To change one of its members, build that record with the
  // terminal's own copyWith first.
  applyChange(out.creditCardTerminal, c.creditCardTerminal);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(DeviceSettingPrinter)
KELTH_RECORD_DEFINE(DeviceSettingCCTerminal)
KELTH_RECORD_DEFINE(DeviceSetting)
}  // namespace kelth
