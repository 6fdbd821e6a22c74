#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/receipt/close_out_report_setting.h"
#include "records/receipt/kitchen_receipt.h"
#include "records/receipt/label_format.h"
#include "records/receipt/packer_receipt.h"
#include "records/receipt/printer.h"
#include "records/receipt/sales_receipt.h"
#include "records/receipt/virtual_receipt.h"

namespace kelth {

// The print role a receipt set gives its printers (VirtualReceipt.receiptTypeID).
enum class PrinterRole : std::int64_t { Sales = 1, Runner = 2, Report = 3, Packer = 5 };

// The role of a receiptTypeID; none for any number that is not a role.
std::optional<PrinterRole> printerRoleOf(std::optional<std::int64_t> receiptTypeID);

// A view over the store data's printer and template lists. Every lookup goes
// by id and takes the first match; the printers' embedded receipt sets play
// no part. The lists must outlive the view.
struct ReceiptLists {
  std::span<const PrinterPtr> printers;
  std::span<const VirtualReceipt> virtualReceipts;
  std::span<const SalesReceipt> salesReceipts;
  std::span<const KitchenReceipt> kitchenReceipts;
  std::span<const PackerReceipt> packerReceipts;
  std::span<const LabelFormat> labelFormats;
  std::span<const CloseOutReportSetting> closeOutReportSettings;

  // The receipt set named by the printer's virtualReceiptID, or null.
  const VirtualReceipt* receiptSetOf(const Printer& printer) const;

  // A printer's templates through its receipt set; null when the set or the
  // template is missing.
  const SalesReceipt* salesReceiptOf(const Printer& printer) const;
  const KitchenReceipt* kitchenReceiptOf(const Printer& printer) const;
  const PackerReceipt* packerReceiptOf(const Printer& printer) const;
  const LabelFormat* labelFormatOf(const Printer& printer) const;
  const CloseOutReportSetting* closeOutReportOf(const Printer& printer) const;

  // The printers offered for a role, in list order: those whose receipt set
  // has the role; a runner printer must also print locally.
  std::vector<PrinterPtr> printersForRole(PrinterRole role) const;
  std::vector<std::string> printerIdsForRole(PrinterRole role) const;

  std::vector<PrinterPtr> selfOrderPrinters() const;
  std::vector<PrinterPtr> localPrinters() const;
  // Printers whose receipt set names a sales receipt (the handheld's list).
  std::vector<PrinterPtr> salesReceiptPrinters() const;

  // The sales receipt template of the first self-order printer: the one the
  // receipts drawn by the terminal itself honour.
  const SalesReceipt* selfOrderSalesReceipt() const;
};

}  // namespace kelth
