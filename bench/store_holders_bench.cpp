// The selection's look-ups on the large store, each for the worst case: the
// menu-book entry of the item placed last in walk order, and the last part
// of the last section of a combo near the end of the item list. A tap runs
// them; a frame is 16 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "large_store.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/data.h"
#include "services/holders/selection_holders.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"

namespace kelth {
namespace {

struct LoadedStore {
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  LoadedStore() {
    DataPtr data = fromJson<DataPtr>(Json::parse(bench::largeStoreText()));
    auto tables = DataService::buildMenuTables(data);
    store->setCachedData(data);
    store->setMenuTables(tables);
  }
};

const LoadedStore& loaded() {
  static const LoadedStore s;
  return s;
}

SelectedDetailItem lineOf(std::int64_t menuItemId) {
  SelectedDetailItem entry;
  entry.detailId = "d-1";
  entry.type = item_type::kDetail;
  entry.detail = std::make_shared<OrderDetail>();
  entry.detail->id = "d-1";
  entry.detail->menuID = 1;
  entry.detail->menuItemID = menuItemId;
  return entry;
}

void BM_GetMenuBookItem(benchmark::State& state) {
  const auto& tables = *loaded().store->menuTables();
  SelectedDetailItems selection(loaded().store, [](const std::string&) {});
  selection.set({lineOf(*tables.menuBookItems.back()->menuItemId)});
  for (auto _ : state) benchmark::DoNotOptimize(selection.getMenuBookItem());
  if (!selection.getMenuBookItem()) state.SkipWithError("no match");
}
BENCHMARK(BM_GetMenuBookItem)->Unit(benchmark::kMicrosecond);

void BM_GetComboItem(benchmark::State& state) {
  const std::int64_t combo = 100000 + bench::kItems - bench::kComboEvery;
  SelectedDetailItem entry = lineOf(combo);
  entry.type = item_type::kComboDetail;
  entry.comboDetailId = "cd-1";
  OrderComboDetail part;
  part.id = "cd-1";
  part.comboSectionID = "cs-" + std::to_string(combo) + "-1";
  part.menuItemID = 100000 + (combo - 100000 + 4) % bench::kItems;
  entry.detail->comboDetailsList.push_back(part);
  SelectedDetailItems selection(loaded().store, [](const std::string&) {});
  selection.set({entry});
  for (auto _ : state) benchmark::DoNotOptimize(selection.getComboItem());
  if (!selection.getComboItem()) state.SkipWithError("no match");
}
BENCHMARK(BM_GetComboItem)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth
