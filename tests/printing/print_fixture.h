#pragma once

// A print service against the stand-in local server and its print service,
// over the receipt fixture's store, with a queue of PDF-file printers for the
// kiosk and the handheld's images collected.

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <memory>
#include <string>
#include <vector>

#include "core/http_test_support.h"
#include "printing/handheld_canvas.h"
#include "printing/pdf_printer_queue.h"
#include "printing/print_service.h"
#include "printing/receipt_fixture.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"

namespace kelth::testing {

struct PrintBed {
  HttpTestBed bed{"pos"};
  ReceiptStore receipts;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::shared_ptr<TablesLookup> lookup = std::make_shared<TablesLookup>(receipts.tables);
  QTemporaryDir folder;
  std::shared_ptr<PdfPrinterQueue> queue =
      std::make_shared<PdfPrinterQueue>(std::vector<std::string>{"Kitchen", "Kiosk Printer", "Kiosk Printer"},
                                        folder.path());
  std::vector<HandheldPrint> handheld;
  std::unique_ptr<PrintService> print;

  PrintBed() {
    store->setCachedData(receipts.data);
    store->setMenuTables(receipts.tables);
    StoredRecords(*bed.storage).setBranch(receipts.branch);
    PrintServiceDeps deps;
    deps.env = bed.env();
    deps.store = store;
    deps.lookup = lookup;
    deps.printerQueue = queue;
    deps.handheldOutput = [this](const HandheldPrint& image) { handheld.push_back(image); };
    print = std::make_unique<PrintService>(std::move(deps));
  }

  // The order as the local server keeps it, so its print count can go up.
  std::shared_ptr<Order> storedOrder(std::shared_ptr<Order> order = fixtureOrder()) {
    bed.server.store().table("orders")[order->id] = toJson(*order);
    return order;
  }
  std::int64_t printCount(const std::string& orderId) {
    return bed.server.store().table("orders")[orderId].value("printCount", std::int64_t(0));
  }

  std::vector<Json> jobs() {
    const Json& table = bed.printServer.store().table("printJobs");
    return table.is_array() ? std::vector<Json>(table.begin(), table.end()) : std::vector<Json>();
  }
  // Lets requests that were started but not awaited arrive.
  static void settle(int ms = 150) { QTest::qWait(ms); }
};

// Where the images a reviewer looks at go: KELTH_SCREENSHOT_DIR, else a
// folder in the system's temporary folder.
inline QString imageFolder() {
  QString dir = qEnvironmentVariable("KELTH_SCREENSHOT_DIR");
  if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("kelth-print-images"));
  QDir().mkpath(dir);
  return dir;
}

// The texts of a handheld drawing list, in order.
inline std::vector<std::string> drawnTexts(const std::vector<HandheldDrawing>& list) {
  std::vector<std::string> out;
  for (const auto& d : list)
    if (d.kind == HandheldDrawing::Kind::text) out.push_back(d.text);
  return out;
}

}  // namespace kelth::testing
