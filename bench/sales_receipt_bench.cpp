// A sales receipt about 20 cm long (40 lines with modifiers, two tenders,
// tip suggestions, a card signature block and the QR code) drawn and encoded
// to its Base64 PNG text, as the kiosk prints it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "printing/receipt_builder.h"
#include "printing/sales_receipt_builder.h"
#include "receipt_bench_fixture.h"

namespace {

using namespace kelth;

using Fixture = bench::ReceiptFixture;

void BM_SalesReceiptToBase64Png(benchmark::State& state) {
  Fixture f;
  SalesReceiptBuilder receipts(f.lookup, SalesReceiptSources{f.data, f.branch, f.tables, "en_US"});
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto text = receipts.getSalesReceiptImageForWinKiosk(*f.order, &f.transaction);
    bytes = text ? text->size() : 0;
    benchmark::DoNotOptimize(text);
  }
  ReceiptBuilder builder;
  receipts.getSalesReceiptImage(builder, *f.data->printers.front(), f.data->salesReceipt.front(),
                                *f.order, &f.transaction);
  state.counters["heightPx"] = static_cast<double>(builder.currentY());
  state.counters["base64Bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SalesReceiptToBase64Png)->Unit(benchmark::kMillisecond);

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
