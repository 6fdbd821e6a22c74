/*
 * Finds the layout template for a printer and picks the printers that fit a role or a flag, by
 * scanning the lists of the view in order. A template lookup takes two steps, from the printer's
 * virtualReceiptID to a receipt set and from an id in that set to the template, and gives null
 * when either step fails. Template pointers point into the viewed lists, while printer results are
 * new vectors that share ownership of the same printers.
 */
#include "records/receipt/receipt_lists.h"

namespace kelth {

namespace {

// Linear scan that returns the address of the first match inside the list, so the pointer lasts
// only as long as that element does.
template <class T>
const T* findById(std::span<const T> list, const std::optional<std::string>& id) {
  // Without this exit the dereference below would read an empty optional. It also means a missing
  // id never matches an element whose own id is missing.
  if (!id) return nullptr;
  for (const auto& t : list) {
    // The templates differ in whether id is a string or an optional string. The decltype of a
    // member access gives the declared type without the const of t, so this comparison with plain
    // std::string works on const elements.
    if constexpr (std::is_same_v<decltype(t.id), std::string>) {
      if (t.id == *id) return &t;
    } else {
      if (t.id && *t.id == *id) return &t;
    }
  }
  return nullptr;
}

// Does both lookup steps for the template getters; idField says which id of the set to follow.
// With virtualReceiptID "v1" and a set "v1" whose salesReceiptID is "s9", passing that member
// finds the template with id "s9".
template <class T>
const T* templateOf(const ReceiptLists& lists, std::span<const T> list, const Printer& printer,
                    std::optional<std::string> VirtualReceipt::*idField) {
  const VirtualReceipt* set = lists.receiptSetOf(printer);
  return set ? findById(list, set->*idField) : nullptr;
}

}  // namespace

std::optional<PrinterRole> printerRoleOf(std::optional<std::int64_t> receiptTypeID) {
  if (!receiptTypeID) return std::nullopt;
  switch (*receiptTypeID) {
    case 1:
      return PrinterRole::Sales;
    case 2:
      return PrinterRole::Runner;
    case 3:
      return PrinterRole::Report;
    case 5:
      return PrinterRole::Packer;
    // Covers 4 as well as numbers outside 1 to 5. A plain cast would instead yield a PrinterRole
    // that matches no enumerator.
    default:
      return std::nullopt;
  }
}

const VirtualReceipt* ReceiptLists::receiptSetOf(const Printer& printer) const {
  return findById(virtualReceipts, printer.virtualReceiptID);
}

const SalesReceipt* ReceiptLists::salesReceiptOf(const Printer& printer) const {
  return templateOf(*this, salesReceipts, printer, &VirtualReceipt::salesReceiptID);
}
const KitchenReceipt* ReceiptLists::kitchenReceiptOf(const Printer& printer) const {
  return templateOf(*this, kitchenReceipts, printer, &VirtualReceipt::kitchenReceiptID);
}
const PackerReceipt* ReceiptLists::packerReceiptOf(const Printer& printer) const {
  return templateOf(*this, packerReceipts, printer, &VirtualReceipt::packerReceiptID);
}
const LabelFormat* ReceiptLists::labelFormatOf(const Printer& printer) const {
  return templateOf(*this, labelFormats, printer, &VirtualReceipt::labelFormatID);
}
const CloseOutReportSetting* ReceiptLists::closeOutReportOf(const Printer& printer) const {
  return templateOf(*this, closeOutReportSettings, printer, &VirtualReceipt::closeOutReportID);
}

std::vector<PrinterPtr> ReceiptLists::printersForRole(PrinterRole role) const {
  std::vector<PrinterPtr> out;
  for (const auto& p : printers) {
    // The id must be present before the loop, because two empty optionals compare equal and a set
    // without an id would then match this printer.
    if (!p || !p->virtualReceiptID) continue;
    // Applies to the runner role alone; the other roles ignore printToLocal.
    if (role == PrinterRole::Runner && !p->printToLocal) continue;
    // Any set with the printer's id and the role will do, not only the first.
    for (const auto& set : virtualReceipts) {
      // A set whose type is no role gives none, which never equals a role. With sets ("v1", 1) and
      // ("v1", 3), a printer naming "v1" is listed for Sales by the first and for Report by the
      // second.
      if (set.id == p->virtualReceiptID && printerRoleOf(set.receiptTypeID) == role) {
        out.push_back(p);
        // Stops after one hit, so a printer appears once even when several sets match.
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> ReceiptLists::printerIdsForRole(PrinterRole role) const {
  std::vector<std::string> ids;
  // Null printers were already dropped by printersForRole, so the dereference needs no test; the
  // ids keep its order.
  for (const auto& p : printersForRole(role)) ids.push_back(p->id);
  return ids;
}

std::vector<PrinterPtr> ReceiptLists::selfOrderPrinters() const {
  std::vector<PrinterPtr> out;
  for (const auto& p : printers)
    if (p && p->isSelfOrderPrinter()) out.push_back(p);
  return out;
}

std::vector<PrinterPtr> ReceiptLists::localPrinters() const {
  std::vector<PrinterPtr> out;
  for (const auto& p : printers)
    if (p && p->printToLocal) out.push_back(p);
  return out;
}

std::vector<PrinterPtr> ReceiptLists::salesReceiptPrinters() const {
  std::vector<PrinterPtr> out;
  for (const auto& p : printers) {
    if (!p || !p->virtualReceiptID) continue;
    for (const auto& set : virtualReceipts) {
      // Asks only that the set names a sales receipt, not that the template exists, so
      // salesReceiptOf can still give null for a printer listed here.
      if (set.id == p->virtualReceiptID && set.salesReceiptID) {
        out.push_back(p);
        break;
      }
    }
  }
  return out;
}

// The first self-order printer decides. If its set or template is missing the result is null, and
// later self-order printers are not tried.
const SalesReceipt* ReceiptLists::selfOrderSalesReceipt() const {
  for (const auto& p : printers)
    if (p && p->isSelfOrderPrinter()) return salesReceiptOf(*p);
  return nullptr;
}

}  // namespace kelth
