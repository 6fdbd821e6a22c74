// The load of a large store (5,000 items with modifier groups, variants and
// combos): the typed read plus the menu tables, against the bare JSON parse
// of the same bytes. Counters give the heap the loaded store keeps and the
// peak heap of one load, both over what was allocated before it.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/record.h"
#include "large_store.h"
#include "records/catalog/data.h"
#include "services/store/data_service.h"

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void noteAlloc(void* p) {
  if (!p) return;
  const long long now = g_live.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

void* allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  noteAlloc(p);
  return p;
}

void release(void* p) {
  if (!p) return;
  g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace kelth {
namespace {

const std::string& text() { return bench::largeStoreText(); }

void BM_BareJsonParse(benchmark::State& state) {
  text();  // built outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_StoreRead(benchmark::State& state) {
  text();
  for (auto _ : state) benchmark::DoNotOptimize(fromJson<DataPtr>(Json::parse(text())));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMillisecond);

void BM_StoreReadAndMenuTables(benchmark::State& state) {
  text();
  long long retained = 0, peak = 0;
  for (auto _ : state) {
    const long long before = g_live.load();
    g_peak.store(before);
    auto data = fromJson<DataPtr>(Json::parse(text()));
    auto tables = DataService::buildMenuTables(data);
    benchmark::DoNotOptimize(tables);
    retained = g_live.load() - before;
    peak = g_peak.load() - before;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
  state.counters["store_bytes"] = static_cast<double>(retained);
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["json_bytes"] = static_cast<double>(text().size());
}
BENCHMARK(BM_StoreReadAndMenuTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelth
