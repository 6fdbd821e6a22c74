/*
 * Narrows the self-order modifier groups by copying what changes and sharing the rest. The data is
 * narrowed first, then the menu tables swap in the new groups by id, and last both are stored. A
 * step that changes nothing answers null, which tells the caller to store nothing.
 */
#include "ui/controls/options/self_order_menu.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "records/catalog/data.h"
#include "records/catalog/menu_tables.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {
// An unset flag counts as false, so such a group is left whole.
bool selfOrderFlag(const std::optional<bool>& flag) { return flag.value_or(false); }
}  // namespace

std::shared_ptr<const Data> narrowSelfOrderModifiers(const std::shared_ptr<const Data>& data) {
  if (!data) return nullptr;
  std::vector<ModifierGroupPtr> groups;
  bool changed = false;
  groups.reserve(data->modificationGroups.size());
  for (const auto& group : data->modificationGroups) {
    // Cloning is needed only when an item would drop out. A group with items A (self-order) and B
    // (not) becomes a clone with A; one with no self-order items stays in the list, emptied.
    const bool narrows = group && selfOrderFlag(group->isSelfOrder) &&
                         std::any_of(group->modifierItems.begin(), group->modifierItems.end(),
                                     [](const ModifierItem& m) { return !m.isSelfOrder; });
    if (!narrows) {
      groups.push_back(group);
      continue;
    }
    auto narrowed = std::make_shared<ModifierGroup>(*group);
    std::erase_if(narrowed->modifierItems, [](const ModifierItem& m) { return !m.isSelfOrder; });
    groups.push_back(std::move(narrowed));
    changed = true;
  }
  if (!changed) return nullptr;
  auto copy = std::make_shared<Data>(*data);
  copy->modificationGroups = std::move(groups);
  return copy;
}

std::shared_ptr<const MenuTables> tablesWithGroupsOf(const std::shared_ptr<const MenuTables>& tables,
                                                     const std::shared_ptr<const Data>& narrowed) {
  if (!tables || !narrowed) return nullptr;
  std::unordered_map<std::int64_t, std::shared_ptr<const ModifierGroup>> byId;
  for (const auto& g : narrowed->modificationGroups)
    if (g) byId.try_emplace(g->id, g);
  std::vector<std::shared_ptr<const ModifierGroup>> groups;
  bool changed = false;
  for (const auto& g : tables->specialRequestGroups) {
    const auto found = g ? byId.find(g->id) : byId.end();
    // Compares pointers, not contents: groups that did not narrow are shared.
    if (found != byId.end() && found->second != g) {
      groups.push_back(found->second);
      changed = true;
    } else {
      groups.push_back(g);
    }
  }
  if (!changed) return nullptr;
  auto copy = std::make_shared<MenuTables>(*tables);
  // Keeps the tables pointing at the data their groups came from.
  copy->source = narrowed;
  copy->specialRequestGroups = std::move(groups);
  return copy;
}

void publishSelfOrderNarrowing(StoreData& store) {
  auto narrowed = narrowSelfOrderModifiers(store.cachedData());
  if (!narrowed) return;
  // Has to come before setCachedData(), which moves narrowed away.
  auto tables = tablesWithGroupsOf(store.menuTables(), narrowed);
  store.setCachedData(std::move(narrowed));
  if (tables) store.setMenuTables(std::move(tables));
}

}  // namespace kelth
