/*
 * Orders a printer's languages for printing and expands the record definition macros for the
 * printer types.
 */
#include "records/receipt/printer.h"

#include <algorithm>
#include "core/record_define.h"

namespace kelth {

std::vector<PrinterLanguage> Printer::languagesByOrderIndex() const {
  // Sorting a copy leaves the printer's own list in its stored order, which matters because
  // printers are shared.
  std::vector<PrinterLanguage> out = languages;
  // The stable sort keeps entries that compare equal in list order, which covers equal indexes and
  // entries without one. Indexes 2, none, 1, none come out as 1, 2, none, none.
  std::stable_sort(out.begin(), out.end(), [](const PrinterLanguage& a, const PrinterLanguage& b) {
    // Must come before the dereferences below. An indexed entry goes before one without an index,
    // and two without an index give false both ways, which keeps the strict weak ordering the sort
    // requires.
    if (!a.orderIndex || !b.orderIndex) return a.orderIndex.has_value() && !b.orderIndex.has_value();
    return *a.orderIndex < *b.orderIndex;
  });
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PrinterLanguage)
KELTH_RECORD_DEFINE(PrinterOrderType)
KELTH_RECORD_DEFINE(Printer)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PrinterLanguage)
KELTH_RECORD_VECTOR_DEFINE(kelth::PrinterOrderType)
