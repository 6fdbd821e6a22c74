// The order-taking page's own work on the large store (5,000 items in 50
// categories): the menu side opening (visible menus and the first category's
// tiles), a category switch, and what a tap on an item without options does
// before its request goes out (the order check over a full order and the
// tile's lookups). Reported, not asserted; the aim is one 16 ms frame each.

#include <benchmark/benchmark.h>

#include "large_store.h"
#include "records/catalog/data.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "services/store/data_service.h"
#include "support/tables_lookup.h"
#include "ui/controls/options/menu_item_model.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {
namespace {

struct Store {
  DataPtr data = fromJson<DataPtr>(Json::parse(bench::storeText()));
  std::shared_ptr<MenuTables> tables = DataService::buildMenuTables(data);
};

Store& store() {
  static Store s;
  return s;
}

void BM_MenuSideOpens(benchmark::State& state) {
  Store& s = store();
  const DateTime now = DateTime::nowLocal();
  for (auto _ : state) {
    // The large store marks no menu shown on this terminal: the rules run,
    // and the first menu's categories stand in for the visible ones.
    const auto menus = visibleMenus(*s.tables->menus(), now);
    benchmark::DoNotOptimize(menus.size());
    const Menu& menu = *s.tables->menus()->front();
    MenuItemModel model;
    model.setItems(visibleItems(*menu.menuCategories.front()), s.data.get(), TileSettings{});
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_MenuSideOpens)->Unit(benchmark::kMillisecond);

void BM_CategorySwitch(benchmark::State& state) {
  Store& s = store();
  const auto& categories = s.tables->menus()->front()->menuCategories;
  MenuItemModel model;
  size_t next = 0;
  for (auto _ : state) {
    model.setItems(visibleItems(*categories[next++ % categories.size()]), s.data.get(), TileSettings{});
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_CategorySwitch)->Unit(benchmark::kMicrosecond);

// The road of a tap on an item without options: the check of every line of
// a 200-line order, then the item's own flags.
void BM_ItemTapBeforeTheRequest(benchmark::State& state) {
  Store& s = store();
  testing::TablesLookup lookup(s.tables);
  Order order;
  auto seat = std::make_shared<OrderSeat>();
  for (int i = 0; i < 200; ++i) {
    auto line = std::make_shared<OrderDetail>();
    line->id = "l" + std::to_string(i);
    line->menuItemID = s.tables->menuBookItems[size_t(i * 7 % 5000)]->menuItemId.value_or(0);
    line->quantity = 1;
    seat->detailsList.push_back(line);
  }
  order.seatList.push_back(seat);
  const auto placed = s.tables->menuBookItems[1];
  for (auto _ : state) {
    std::optional<std::string> message;
    for (const auto& line : seat->detailsList) {
      message = line->verifyOrderDetails(lookup);
      if (message) break;
    }
    const MenuItem& item = *placed->menuItem;
    const bool asks = item.isSoldOut.value_or(false) || item.askForQuantity || item.useScale.value_or(false) || item.isOpenItem;
    benchmark::DoNotOptimize(message);
    benchmark::DoNotOptimize(asks);
  }
}
BENCHMARK(BM_ItemTapBeforeTheRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelth
