// The kiosk menu's own work on the large store (5,000 items in 50
// categories, every menu, category, item and modifier group marked for self
// order): preparing the menu, the first narrowing of the modifier groups,
// and a category switch with its tiles. Reported, not asserted; the aim is
// one 16 ms frame each.

#include <benchmark/benchmark.h>

#include "large_store.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/store/data_service.h"
#include "ui/kiosk/kiosk_menu_rules.h"
#include "ui/kiosk/menu_page_state.h"

namespace kelth {
namespace {

struct KioskStore {
  KioskStore() {
    Json d = Json::parse(bench::storeText());
    for (Json& menu : d["menus"]) {
      menu["isForSelfOrder"] = true;
      // The kiosk lists a placed item under its own category id.
      for (Json& placement : menu["menuCategories"])
        for (Json& item : placement["items"]) item["menuCategoryId"] = placement["menuCategoryID"];
    }
    for (Json& category : d["menuCategories"]) category["isForSelfOrder"] = true;
    for (Json& item : d["menuItems"]) item["isForSelfOrder"] = true;
    for (Json& group : d["modificationGroups"]) {
      group["isSelfOrder"] = true;
      bool self = false;
      for (Json& m : group["modifierItems"]) m["isSelfOrder"] = (self = !self);
    }
    auto mutableData = fromJson<DataPtr>(d);
    tables = DataService::buildMenuTables(mutableData);
    data = mutableData;
  }
  std::shared_ptr<const Data> data;
  std::shared_ptr<MenuTables> tables;
};

KioskStore& store() {
  static KioskStore s;
  return s;
}

void BM_KioskMenuPrepares(benchmark::State& state) {
  KioskStore& s = store();
  const DateTime now = DateTime::nowLocal();
  for (auto _ : state) {
    const KioskMenu menu = prepareKioskMenu(s.data, now);
    benchmark::DoNotOptimize(menu.items.size());
  }
}
BENCHMARK(BM_KioskMenuPrepares)->Unit(benchmark::kMillisecond);

// Once per store load: the copy with narrowed groups and the tables beside it.
void BM_KioskModifierNarrowing(benchmark::State& state) {
  KioskStore& s = store();
  for (auto _ : state) {
    auto narrowed = narrowSelfOrderModifiers(s.data);
    benchmark::DoNotOptimize(tablesWithGroupsOf(s.tables, narrowed));
  }
}
BENCHMARK(BM_KioskModifierNarrowing)->Unit(benchmark::kMillisecond);

void BM_KioskCategorySwitch(benchmark::State& state) {
  KioskStore& s = store();
  const KioskMenu menu = prepareKioskMenu(s.data, DateTime::nowLocal());
  const Order order;
  KioskItemModel model;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& positions = menu.itemsByCategory[next++ % menu.itemsByCategory.size()];
    std::vector<KioskMenuItem> shown;
    shown.reserve(positions.size());
    for (std::size_t p : positions) shown.push_back(menu.items[p]);
    model.reset(std::move(shown), 1, &order);
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_KioskCategorySwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth
