#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A receipt set: names a printer's layout templates by id and gives the
// printers that use it their role (receiptTypeID, see PrinterRole).
struct VirtualReceipt {
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  std::optional<std::string> name;
  std::optional<std::string> salesReceiptID;
  std::optional<std::string> kitchenReceiptID;
  std::optional<std::string> closeOutReportID;
  std::optional<std::string> labelFormatID;
  std::optional<std::string> packerReceiptID;
  std::optional<std::int64_t> receiptTypeID;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(VirtualReceipt, KF("id", id), KF("companyID", companyID), KF("name", name),
               KF("salesReceiptID", salesReceiptID), KF("kitchenReceiptID", kitchenReceiptID),
               KF("closeOutReportID", closeOutReportID), KF("labelFormatID", labelFormatID),
               KF("packerReceiptID", packerReceiptID), KF("receiptTypeID", receiptTypeID),
               KF("orderIndex", orderIndex))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::VirtualReceipt)
