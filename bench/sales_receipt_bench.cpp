// The kiosk's sales receipt drawn and encoded to its Base64 PNG text: the
// 40-line receipt (40 lines with modifiers, two tenders, tip suggestions, a
// card signature block and the QR code; 5,514 pixels), the golden fixture's
// receipt, and orders of 100, 400 and 880 lines. Each reports its height,
// its PNG bytes and the process's peak memory; run a long order alone
// (--benchmark_filter) to read its own peak. BM_ReceiptPngSettings measures
// the PNG filter and deflate level on the 100-line receipt, and
// BM_UiThreadBlockWhilePrinting the longest stretch the UI thread is busy
// while a print job of the 400-line order runs.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include "core/settings/sp_util.h"
#include "printing/png_encoder.h"
#include "printing/print_service.h"
#include "printing/print_utils.h"
#include "printing/printer_queue.h"
#include "printing/receipt_builder.h"
#include "printing/receipt_fixture.h"
#include "printing/sales_receipt_builder.h"
#include "receipt_bench_fixture.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "support/wait_for.h"

namespace {

using namespace kelth;

using Fixture = bench::ReceiptFixture;

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, const std::optional<std::string>& text, std::int64_t heightPx) {
  const double base64 = text ? static_cast<double>(text->size()) : 0.0;
  state.counters["heightPx"] = static_cast<double>(heightPx);
  state.counters["pngBytes"] = base64 * 3.0 / 4.0;
  state.counters["base64Bytes"] = base64;
  state.counters["peakRssMB"] = peakMegabytes();
}

void receiptOfLines(benchmark::State& state, int lines) {
  Fixture f(lines);
  SalesReceiptBuilder receipts(f.lookup, SalesReceiptSources{f.data, f.branch, f.tables, "en_US"});
  std::optional<std::string> text;
  for (auto _ : state) {
    try {
      text = receipts.getSalesReceiptImageForWinKiosk(*f.order, &f.transaction);
    } catch (const std::length_error&) {
      // Past the print bounds: the job fails with its message.
      text.reset();
      state.counters["tooLarge"] = 1;
    }
    benchmark::DoNotOptimize(text);
  }
  std::int64_t height = 0;
  try {
    ReceiptBuilder builder;
    receipts.getSalesReceiptImage(builder, *f.data->printers.front(), f.data->salesReceipt.front(), *f.order,
                                  &f.transaction);
    height = builder.currentY();
  } catch (const std::length_error&) {
    height = -1;
  }
  report(state, text, height);
}

// The 40-line receipt; target 25 ms.
void BM_SalesReceiptToBase64Png(benchmark::State& state) { receiptOfLines(state, 40); }
BENCHMARK(BM_SalesReceiptToBase64Png)->Unit(benchmark::kMillisecond);

// 100, 400 (target 1 s) and 880 lines (within its bound, or refused).
void BM_SalesReceiptOfLines(benchmark::State& state) { receiptOfLines(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_SalesReceiptOfLines)->Arg(100)->Arg(400)->Arg(880)->Unit(benchmark::kMillisecond);

// The 40-line receipt laid out only (its display list), not painted or encoded.
void BM_SalesReceiptLayoutOnly(benchmark::State& state) {
  Fixture f(40);
  SalesReceiptBuilder receipts(f.lookup, SalesReceiptSources{f.data, f.branch, f.tables, "en_US"});
  for (auto _ : state) {
    ReceiptBuilder builder;
    receipts.getSalesReceiptImage(builder, *f.data->printers.front(), f.data->salesReceipt.front(), *f.order,
                                  &f.transaction);
    benchmark::DoNotOptimize(builder.currentY());
  }
}
BENCHMARK(BM_SalesReceiptLayoutOnly)->Unit(benchmark::kMillisecond);

// The golden test's fixture receipt.
void BM_GoldenFixtureReceipt(benchmark::State& state) {
  testing::ReceiptStore store;
  const auto order = testing::fixtureOrder();
  std::optional<std::string> text;
  for (auto _ : state) {
    text = store.receipts().getSalesReceiptImageForWinKiosk(*order, nullptr);
    benchmark::DoNotOptimize(text);
  }
  const QImage image = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(text.value_or(""))));
  report(state, text, image.height());
}
BENCHMARK(BM_GoldenFixtureReceipt)->Unit(benchmark::kMillisecond);

// Filter (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth), deflate level (-1: the
// encoder's own run-length coder) and zlib's strategy (1: run lengths) on the painted 100-line receipt, encoding only.
void BM_ReceiptPngSettings(benchmark::State& state) {
  Fixture f(100);
  SalesReceiptBuilder receipts(f.lookup, SalesReceiptSources{f.data, f.branch, f.tables, "en_US"});
  ReceiptBuilder builder;
  receipts.getSalesReceiptImage(builder, *f.data->printers.front(), f.data->salesReceipt.front(), *f.order,
                                &f.transaction);
  const QImage part = builder.getReceiptParts().front();
  QImage grey(part.size(), QImage::Format_RGB32);
  grey.fill(Qt::white);
  {
    QPainter painter(&grey);
    painter.drawImage(0, 0, part);
  }
  grey = grey.convertToFormat(QImage::Format_Grayscale8);
  QByteArray png;
  for (auto _ : state) {
    GrayPngWriter writer(grey.width(), grey.height(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         state.range(2) != 0);
    writer.addRows(grey);
    png = writer.finish();
    benchmark::DoNotOptimize(png);
  }
  state.counters["pngBytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_ReceiptPngSettings)
    ->ArgsProduct({{0, 1, 2, 4}, {-1, 1, 3, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A printer queue whose one printer writes its page as a PDF file, on a
// worker as the system's queue does.
class PdfQueue : public PrinterQueue {
 public:
  explicit PdfQueue(QString file) : m_file(std::move(file)) {}
  QCoro::Task<std::vector<std::string>> printerNames() override { co_return std::vector<std::string>{"Kiosk"}; }
  QCoro::Task<bool> directPrint(std::string, std::function<bool(QPrinter&)> paint) override {
    co_return co_await paintOnWorker(
        [file = m_file] {
          auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
          printer->setOutputFormat(QPrinter::PdfFormat);
          printer->setOutputFileName(file);
          return printer;
        },
        std::move(paint));
  }

 private:
  QString m_file;
};

// The kiosk receipt, the handheld receipt and the kitchen ticket of the
// 400-line order, all started at once; the UI thread's longest busy stretch
// between two turns of its event loop (target 16 ms). The kiosk's page is
// painted as a PDF file.
void BM_UiThreadBlockWhilePrinting(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  auto local = std::make_shared<Printer>();
  local->id = "handheld";
  local->printToLocal = true;
  local->languages = f.data->printers.front()->languages;
  for (auto& [id, item] : f.tables->menuItemMap) {
    auto link = std::make_shared<MenuItemPrinter>();
    link->printerMulti = local;
    std::const_pointer_cast<MenuItem>(item)->printers = {link};
  }
  for (auto& line : f.order->seatList.front()->detailsList) line->sendStatus = "new";
  QTemporaryDir dir;
  auto env = std::make_shared<HttpEnvironment>();
  env->storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  env->storage->setPrinterName("Kiosk");
  StoredRecords(*env->storage).setBranch(f.branch);
  auto store = std::make_shared<StoreData>();
  store->setCachedData(f.data);
  store->setMenuTables(f.tables);
  PrintServiceDeps deps;
  deps.env = env;
  deps.store = store;
  deps.lookup = std::shared_ptr<const OrderLookup>(&f.lookup, [](const OrderLookup*) {});
  deps.printerQueue = std::make_shared<PdfQueue>(dir.filePath("kiosk.pdf"));
  int images = 0;
  deps.handheldOutput = [&](const HandheldPrint&) { ++images; };
  PrintService print(std::move(deps));
  HandheldReceiptSources sources{f.data, f.branch, "sunmi", f.tables};

  double longest = 0.0;
  double first = -1.0;
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 busiest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      busiest = std::max(busiest, now - last);
      last = now;
    });
    clock.start();
    tick.start();
    const auto jobs = state.range(1);
    if (jobs == 0) {
      // No job: the machine's own gaps over half a second, for comparison.
      QEventLoop idle;
      QTimer::singleShot(500, &idle, &QEventLoop::quit);
      idle.exec();
    }
    if (jobs & 1) testing::waitFor(print.printImageFromServer(f.order, f.transaction));
    if (jobs & 2) testing::waitFor(print.printKitchenReceipt(f.order));
    if (jobs & 4) benchmark::DoNotOptimize(testing::waitFor(print.printUtils().generateSunmiReceipt(f.order, f.transaction, sources)));
    if (jobs == 7) {
      // All three at once.
      auto kiosk = print.printImageFromServer(f.order, f.transaction);
      auto ticket = print.printKitchenReceipt(f.order);
      auto receipt = print.printUtils().generateSunmiReceipt(f.order, f.transaction, sources);
      testing::waitFor(std::move(kiosk));
      testing::waitFor(std::move(ticket));
      benchmark::DoNotOptimize(testing::waitFor(std::move(receipt)));
    }
    tick.stop();
    const double ms = static_cast<double>(busiest) / 1e6;
    if (first < 0) first = ms;
    else longest = std::max(longest, ms);
  }
  // The first run also starts the worker threads and loads the image plugins.
  state.counters["firstRunBlockMs"] = first;
  state.counters["longestBlockMs"] = longest;
  state.counters["handheldImages"] = images;
}
// Second argument: 1 the kiosk receipt, 2 the kitchen ticket, 4 the handheld
// receipt, each alone; 7 each alone and then all three at once; 0 no job.
BENCHMARK(BM_UiThreadBlockWhilePrinting)
    ->Args({400, 0})
    ->Args({400, 1})
    ->Args({400, 2})
    ->Args({400, 4})
    ->Args({400, 7})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  // The receipt fonts need a GUI application; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
