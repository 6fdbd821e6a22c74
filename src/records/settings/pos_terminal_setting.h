/*
 * Describes one terminal's settings as value records, joined into a single tree by
 * PosTerminalSetting. Each record has a Changes struct with the same field names: a caller fills
 * in the changes it wants, and copyWith returns a new record. KELTH_RECORD ties members to JSON
 * keys, which makes those keys part of the stored format. StoredRecords reads the tree whole or
 * part by part; by parts, a part that is missing or does not read keeps the default its caller
 * passed in.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "records/receipt/printer.h"
#include "records/settings/pos_terminal_general_setting.h"

namespace kelth {

// Ports of devices attached to the terminal ("NONE", "COM1".."COM10", "USB",
// "UDP"; any text is kept).
struct PosTerminalDeviceSetting {
  // An empty optional and the text "NONE" are different values. A new record starts empty, and
  // nothing here turns one into the other, so a test for "no device" has to cover both.
  std::optional<std::string> callerId;
  std::optional<std::string> secondDisplay;
  std::optional<std::string> weightScale;
  std::optional<std::string> lineDisplay;
  std::optional<std::string> lineDisplayCommandSet;
  bool secondDisplaySignature = false;

  // Wrapping an optional in a Change gives three cases: no change keeps the value, a Change
  // holding an empty optional clears it, and a Change holding text sets it.
  struct Changes {
    Change<std::optional<std::string>> callerId{};
    Change<std::optional<std::string>> secondDisplay{};
    Change<std::optional<std::string>> weightScale{};
    Change<std::optional<std::string>> lineDisplay{};
    Change<std::optional<std::string>> lineDisplayCommandSet{};
    Change<bool> secondDisplaySignature{};
  };
  PosTerminalDeviceSetting copyWith(const Changes& changes) const;
  // A plain copy, so a caller with nothing to change need not build a Changes object.
  PosTerminalDeviceSetting copyWith() const { return *this; }

  // KF takes the JSON key first and the member second. Renaming a key cuts the field off from text
  // already stored, while renaming only the member does not.
  KELTH_RECORD(PosTerminalDeviceSetting, KF("callerId", callerId), KF("secondDisplay", secondDisplay),
               KF("weightScale", weightScale), KF("lineDisplay", lineDisplay),
               KF("lineDisplayCommandSet", lineDisplayCommandSet),
               KF("secondDisplaySignature", secondDisplaySignature))
};

// The card terminal: "none" means there is none.
struct PosTerminalPaymentSetting {
  // A plain string has no absent state, so removing the card terminal means setting this back to
  // "none", not to an empty text.
  std::string terminalType = "none";
  std::optional<std::string> ipAddress;
  std::optional<std::string> hardwareSerialNumber;
  bool requestSignature = false;
  bool requestTip = false;
  bool clover2ndDisplay = false;

  // The type and the flags can be replaced but not cleared. The address and the serial number are
  // cleared by a Change holding an empty optional.
  struct Changes {
    Change<std::string> terminalType{};
    Change<std::optional<std::string>> ipAddress{};
    Change<std::optional<std::string>> hardwareSerialNumber{};
    Change<bool> requestSignature{};
    Change<bool> requestTip{};
    Change<bool> clover2ndDisplay{};
  };
  PosTerminalPaymentSetting copyWith(const Changes& changes) const;
  PosTerminalPaymentSetting copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalPaymentSetting, KF("terminalType", terminalType),
               KF("ipAddress", ipAddress), KF("hardwareSerialNumber", hardwareSerialNumber),
               KF("requestSignature", requestSignature), KF("requestTip", requestTip),
               KF("clover2ndDisplay", clover2ndDisplay))
};

struct PosTerminalServerSetting {
  // PosTerminalSetting::defaults fills this from its serverIp argument; it stays empty when none
  // is given.
  std::optional<std::string> localServer;

  struct Changes {
    Change<std::optional<std::string>> localServer{};
  };
  PosTerminalServerSetting copyWith(const Changes& changes) const;
  PosTerminalServerSetting copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalServerSetting, KF("localServer", localServer))
};

// The store printer chosen for each print role. Printers compare by
// identity, so two settings read apart are unequal once a printer is set.
struct PosTerminalPrinterSetting {
  // Null means that no printer is chosen for the role, so test each pointer before use.
  PrinterPtr salesPrinter;
  PrinterPtr runnerPrinter;
  PrinterPtr packerPrinter;
  PrinterPtr reportPrinter;

  struct Changes {
    Change<PrinterPtr> salesPrinter{};
    Change<PrinterPtr> runnerPrinter{};
    Change<PrinterPtr> packerPrinter{};
    Change<PrinterPtr> reportPrinter{};
  };
  // A Change holding a null printer clears the role.
  PosTerminalPrinterSetting copyWith(const Changes& changes) const;
  PosTerminalPrinterSetting copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalPrinterSetting, KF("salesPrinter", salesPrinter),
               KF("runnerPrinter", runnerPrinter), KF("packerPrinter", packerPrinter),
               KF("reportPrinter", reportPrinter))
};

// A printer reached directly by address; carried unchanged.
struct PosTerminalLocalPrinterSettingOption {
  // A default record has empty texts and no sizes. That is the blank option the local printer
  // lists start with.
  std::string id;
  std::string ip;
  // Optional, so that a size never set stays distinct from 0.
  std::optional<double> height;
  std::optional<double> width;

  struct Changes {
    Change<std::string> id{};
    Change<std::string> ip{};
    Change<std::optional<double>> height{};
    Change<std::optional<double>> width{};
  };
  PosTerminalLocalPrinterSettingOption copyWith(const Changes& changes) const;
  PosTerminalLocalPrinterSettingOption copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalLocalPrinterSettingOption, KF("id", id), KF("ip", ip),
               KF("height", height), KF("width", width))
};

// Directly reached printers by role; an absent list holds one blank option.
struct PosTerminalLocalPrinterSetting {
  using Options = std::vector<PosTerminalLocalPrinterSettingOption>;
  // Because of the blank option, a list that is not empty does not prove that a printer is set up:
  // look at the option's ip as well. A Change can also install an empty list, so do not take the
  // first element unchecked.
  Options salesPrinters{PosTerminalLocalPrinterSettingOption{}};
  Options runnerPrinters{PosTerminalLocalPrinterSettingOption{}};
  Options packerPrinters{PosTerminalLocalPrinterSettingOption{}};
  Options reportPrinters{PosTerminalLocalPrinterSettingOption{}};

  struct Changes {
    Change<Options> salesPrinters{};
    Change<Options> runnerPrinters{};
    Change<Options> packerPrinters{};
    Change<Options> reportPrinters{};
  };
  PosTerminalLocalPrinterSetting copyWith(const Changes& changes) const;
  PosTerminalLocalPrinterSetting copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalLocalPrinterSetting, KF("salesPrinters", salesPrinters),
               KF("runnerPrinters", runnerPrinters), KF("packerPrinters", packerPrinters),
               KF("reportPrinters", reportPrinters))
};

// The settings tree of this terminal, kept as JSON text under the settings
// key "posTerminalSetting".
struct PosTerminalSetting {
  // The one part marked kRequired below. When the tree is read by parts, its absence is listed in
  // `unread`, while other missing parts take their defaults without a report.
  PosTerminalGeneralSetting generalSetting;
  PosTerminalDeviceSetting deviceSetting;
  // Its default reads as "no terminal", so a stored part that fails to read must be told apart
  // from it. StoredRecords does this with cardTerminalUnread.
  PosTerminalPaymentSetting paymentSetting;
  PosTerminalServerSetting serverSetting;
  PosTerminalPrinterSetting printerSetting;
  PosTerminalLocalPrinterSetting localPrinterSetting;
  // Unlike the lists in localPrinterSetting, this one starts empty, without a blank option.
  std::vector<PosTerminalLocalPrinterSettingOption> sharedPrinterSetting;

  // To alter one leaf, work from the inside out: for a new ipAddress, call paymentSetting.copyWith
  // with that address, then pass the result here as the paymentSetting Change.
  struct Changes {
    Change<PosTerminalGeneralSetting> generalSetting{};
    Change<PosTerminalDeviceSetting> deviceSetting{};
    Change<PosTerminalPaymentSetting> paymentSetting{};
    Change<PosTerminalServerSetting> serverSetting{};
    Change<PosTerminalPrinterSetting> printerSetting{};
    Change<PosTerminalLocalPrinterSetting> localPrinterSetting{};
    Change<std::vector<PosTerminalLocalPrinterSettingOption>> sharedPrinterSetting{};
  };
  PosTerminalSetting copyWith(const Changes& changes) const;
  PosTerminalSetting copyWith() const { return *this; }

  // The tree of a terminal that has none stored: every part at its default,
  // the names and the local-server address as given.
  static PosTerminalSetting defaults(std::string branchName,
                                     std::optional<std::string> terminalName,
                                     std::optional<std::string> serverIp);

  // A new part needs an entry here and a part() call in StoredRecords::posTerminalSettingByParts.
  // Without that call, reading by parts leaves it at its default even when it is stored.
  KELTH_RECORD(PosTerminalSetting, KF("generalSetting", generalSetting, kRequired),
               KF("deviceSetting", deviceSetting), KF("paymentSetting", paymentSetting),
               KF("serverSetting", serverSetting), KF("printerSetting", printerSetting),
               KF("localPrinterSetting", localPrinterSetting),
               KF("sharedPrinterSetting", sharedPrinterSetting))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PosTerminalLocalPrinterSettingOption)
