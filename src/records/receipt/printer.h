#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/receipt/virtual_receipt.h"

namespace kelth {

// One language a printer prints in (1 English, 2 Traditional Chinese,
// 3 Spanish, 4 Simplified Chinese).
struct PrinterLanguage {
  std::optional<std::string> printerID;
  std::int64_t languageID = 0;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(PrinterLanguage, KF("printerID", printerID), KF("languageID", languageID),
               KF("orderIndex", orderIndex))
};

struct PrinterOrderType {
  std::optional<std::string> printerID;
  std::optional<std::int64_t> orderTypeID;

  KELTH_RECORD(PrinterOrderType, KF("printerID", printerID), KF("orderTypeID", orderTypeID))
};

// A printer of the branch. Mutable and shared: code that must recognise a
// printer compares `id`, never the records.
struct Printer {
  std::string id;
  std::optional<std::string> branchID;
  std::optional<std::string> name;
  std::optional<std::string> virtualReceiptID;
  std::optional<std::int64_t> copies;
  std::optional<bool> selfOrderPrinter;
  bool printToLocal = false;
  // Carried only: lookups go through virtualReceiptID.
  std::optional<VirtualReceipt> virtualReceipt;
  std::vector<PrinterLanguage> languages;
  std::vector<PrinterOrderType> orderTypes;

  bool isSelfOrderPrinter() const { return selfOrderPrinter.value_or(false); }
  // The languages sorted by orderIndex, as the handheld prints them; entries
  // without an index keep their list order after the indexed ones.
  std::vector<PrinterLanguage> languagesByOrderIndex() const;

  KELTH_MUTABLE_RECORD(Printer, KF("id", id), KF("branchID", branchID), KF("name", name),
                       KF("virtualReceiptID", virtualReceiptID), KF("copies", copies),
                       KF("selfOrderPrinter", selfOrderPrinter), KF("printToLocal", printToLocal),
                       KF("virtualReceipt", virtualReceipt), KF("languages", languages),
                       KF("orderTypes", orderTypes))
};

using PrinterPtr = std::shared_ptr<Printer>;

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PrinterLanguage)
KELTH_RECORD_VECTOR(kelth::PrinterOrderType)
