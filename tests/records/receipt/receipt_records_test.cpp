#include <gtest/gtest.h>

#include "records/receipt/receipt_lists.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(VirtualReceipt,
                      R"({"id":"v1","companyID":"c","name":"Bar set","salesReceiptID":"s1",)"
                      R"("kitchenReceiptID":"k1","closeOutReportID":"r1","labelFormatID":"l1",)"
                      R"("packerReceiptID":"p1","receiptTypeID":1,"orderIndex":2})")
KELTH_RECORD_CONTRACT(PrinterLanguage, R"({"printerID":"p","languageID":2,"orderIndex":5})")
KELTH_RECORD_CONTRACT(PrinterOrderType, R"({"printerID":"p","orderTypeID":3})")
KELTH_RECORD_CONTRACT(
    Printer,
    R"({"id":"p1","branchID":"b","name":"Kitchen","virtualReceiptID":"v1","copies":2,)"
    R"("selfOrderPrinter":true,"printToLocal":true,"virtualReceipt":{"id":"v1","companyID":null,)"
    R"("name":null,"salesReceiptID":"s1","kitchenReceiptID":null,"closeOutReportID":null,)"
    R"("labelFormatID":null,"packerReceiptID":null,"receiptTypeID":2,"orderIndex":null},)"
    R"("languages":[{"printerID":"p1","languageID":1,"orderIndex":null}],)"
    R"("orderTypes":[{"printerID":"p1","orderTypeID":4}]})")

}  // namespace
}  // namespace kelth
