// Typed read of a large catalog (5,000 items, each with names, prices, taxes
// and two modifier groups of four modifiers) against the bare JSON parse of
// the same bytes: the codec's share of a store-data load.

#include <benchmark/benchmark.h>

#include <string>

#include "core/record.h"
#include "records/catalog/menu_item.h"

namespace kelth {
namespace {

// Fills typed records with a fixed catalog, writes them out once as JSON text and times three
// readings: text to JSON, text to records, and parsed JSON to records. The text is built on the
// first call of catalogText and shared by the benchmarks, which fetch it before their timed loops
// start. The last one also parses before its loop, so its time is the record step alone.
constexpr int kItems = 5000;
constexpr int kGroupsPerItem = 2;
constexpr int kModifiersPerGroup = 4;

// Modifier ids are the group id times 100 plus the position, so group 7 gets 700 to 703. They stay
// unique while a group has at most 100 modifiers.
ModifierGroupPtr makeGroup(std::int64_t id) {
  auto g = std::make_shared<ModifierGroup>();
  g->id = id;
  g->branchId = "b-1";
  g->minSelections = 0;
  g->maxSelections = 3;
  g->color = "#6CBEBF";
  g->isActive = true;
  g->type = "0";
  g->nameList = {ModifierGroupName{}, ModifierGroupName{}};
  g->nameList[0].languageID = 1;
  g->nameList[0].localName = "Sauces " + std::to_string(id);
  g->nameList[1].languageID = 2;
  g->nameList[1].localName = "酱料 " + std::to_string(id);
  for (int m = 0; m < kModifiersPerGroup; ++m) {
    ModifierItem item;
    item.id = id * 100 + m;
    item.modifierGroupID = id;
    item.price = 0.5 * m;
    item.enabled = true;
    item.orderIndex = m;
    item.nameList = {ModifierItemName{}, ModifierItemName{}};
    item.nameList[0].languageID = 1;
    item.nameList[0].localName = "Extra sauce " + std::to_string(m);
    item.nameList[1].languageID = 2;
    item.nameList[1].localName = "加酱 " + std::to_string(m);
    g->modifierItems.push_back(std::move(item));
  }
  return g;
}

// Item ids start at 1, but group ids start at 0 because they come from the zero-based index: the
// item with id 3 has i = 2 and gets groups 4 and 5. No two items share a group, so the text
// carries 10,000 full groups and 40,000 modifiers.
std::string makeCatalogText() {
  std::vector<MenuItemPtr> items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_shared<MenuItem>();
    item->id = i + 1;
    item->companyID = "c-1";
    item->branchID = "b-1";
    item->menuCategoryID = i % 40;
    item->colorCode = "#FF6B00";
    item->defaultPrice = 9.95 + i % 7;
    item->active = true;
    item->orderIndex = i;
    item->nameList = {MenuItemName{}, MenuItemName{}};
    item->nameList[0].languageID = 1;
    item->nameList[0].localName = "Beef Noodle Soup " + std::to_string(i);
    item->nameList[1].languageID = 2;
    item->nameList[1].localName = "牛肉面 " + std::to_string(i);
    item->priceList = {MenuItemPrice{}, MenuItemPrice{}};
    item->priceList[0].orderTypeID = 1;
    item->priceList[0].price = 12.5;
    item->priceList[1].orderTypeID = 2;
    item->priceList[1].price = 13.0;
    item->taxes = {MenuItemTax{}};
    item->taxes[0].taxId = 1;
    for (int g = 0; g < kGroupsPerItem; ++g) {
      auto link = std::make_shared<MenuItemModifierGroup>();
      link->menuItemID = item->id;
      link->modifierGroupID = i * kGroupsPerItem + g;
      link->orderIndex = g;
      link->modifierGroup = makeGroup(i * kGroupsPerItem + g);
      item->modifierGroups.push_back(std::move(link));
    }
    items.push_back(std::move(item));
  }
  return toJsonText(items);
}

// The static is filled once and lives until exit, so the returned reference stays valid.
const std::string& catalogText() {
  static const std::string text = makeCatalogText();
  return text;
}

void BM_BareParse(benchmark::State& state) {
  const auto& text = catalogText();
  for (auto _ : state) {
    auto j = Json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The records are destroyed at the end of each pass, so freeing them is part of the measured time,
// just as freeing the parsed JSON is in the bare parse.
void BM_TypedRead(benchmark::State& state) {
  const auto& text = catalogText();
  for (auto _ : state) {
    auto items = fromJsonText<std::vector<MenuItemPtr>>(text);
    benchmark::DoNotOptimize(items);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// No byte rate is reported, since the loop reads no text.
void BM_TypedReadOfParsed(benchmark::State& state) {
  const auto j = Json::parse(catalogText());
  for (auto _ : state) {
    auto items = fromJson<std::vector<MenuItemPtr>>(j);
    benchmark::DoNotOptimize(items);
  }
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedReadOfParsed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelth
