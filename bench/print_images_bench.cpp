// The handheld's receipt and kitchen ticket of the 40-line order (and the
// ticket of 400 and 880 lines) drawn and encoded to Base64 PNG, and the kiosk
// page of its sales receipt written as a one-page PDF.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "printing/print_utils.h"
#include "printing/printer_queue.h"
#include "printing/sales_receipt_builder.h"
#include "receipt_bench_fixture.h"
#include "support/wait_for.h"

namespace {

using namespace kelth;

struct Fixture : bench::ReceiptFixture {
  std::shared_ptr<const OrderLookup> names{&lookup, [](const OrderLookup*) {}};
  PrintUtils utils{names, nullptr, nullptr};
  explicit Fixture(int lines = 40) : bench::ReceiptFixture(lines) {
    for (auto& line : order->seatList.front()->detailsList) line->sendStatus = "new";
  }
};

void BM_HandheldReceiptToBase64Png(benchmark::State& state) {
  Fixture f;
  HandheldReceiptSources sources{f.data, f.branch, "sunmi", f.tables};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = testing::waitFor(f.utils.generateSunmiReceipt(f.order, f.transaction, sources));
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["base64Bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HandheldReceiptToBase64Png)->Unit(benchmark::kMillisecond);

// 40, 400 and 880 lines.
void BM_KitchenTicketToBase64Png(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const Printer& printer = *f.data->printers.front();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = f.utils.generateKitchenReceipt(*f.order, printer);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["base64Bytes"] = static_cast<double>(bytes);
  state.counters["pngBytes"] = static_cast<double>(bytes) * 3.0 / 4.0;
}
BENCHMARK(BM_KitchenTicketToBase64Png)->Arg(40)->Arg(400)->Arg(880)->Unit(benchmark::kMillisecond);

void BM_KioskPageToPdf(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const SalesReceiptBuilder receipts(f.lookup, SalesReceiptSources{f.data, f.branch, f.tables, "en_US"});
  std::optional<std::string> text;
  try {
    text = receipts.getSalesReceiptImageForWinKiosk(*f.order, &f.transaction);
  } catch (const std::length_error&) {
    // Past the kiosk's bound: the job fails with its message, no page.
    state.counters["tooLarge"] = 1;
    for (auto _ : state) {
    }
    return;
  }
  const QImage receipt = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(text.value_or(""))));
  QTemporaryDir dir;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    benchmark::DoNotOptimize(KioskPage::paint(printer, receipt));
  }
  state.counters["heightPx"] = receipt.height();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// 40 and 880 lines; run one alone to read its own peak memory.
BENCHMARK(BM_KioskPageToPdf)->Arg(40)->Arg(200)->Arg(300)->Arg(400)->Arg(880)->Unit(benchmark::kMillisecond);

}  // namespace

// QPrinter and the fonts want an application object. It lives in main, not
// in a function's static: one destroyed after main returned took the process
// down at exit.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
