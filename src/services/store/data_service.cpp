#include "services/store/data_service.h"

#include <QCoroFuture>
#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "api/api_service.h"
#include "api/data_api.h"
#include "records/org/branch.h"

namespace kelth {

namespace {

// The one element with the id, or none when there is none or several.
template <class Ptr, class Id>
class UniqueIndex {
 public:
  template <class List, class GetId>
  UniqueIndex(const List& list, GetId getId) {
    for (const auto& e : list) {
      auto id = getId(e);
      if (!id) continue;
      auto [it, fresh] = m_map.try_emplace(*id, toPtr(e));
      if (!fresh) it->second = Ptr{};
    }
  }
  template <class E>
  static Ptr toPtr(const E& e) {
    if constexpr (std::is_pointer_v<Ptr>)
      return &e;
    else
      return e;
  }
  Ptr find(const std::optional<Id>& id) const {
    if (!id) return Ptr{};
    auto it = m_map.find(*id);
    return it == m_map.end() ? Ptr{} : it->second;
  }

 private:
  std::unordered_map<Id, Ptr> m_map;
};

template <class T>
std::optional<T> opt(const T& v) {
  return v;
}
template <class T>
std::optional<T> opt(const std::optional<T>& v) {
  return v;
}

template <class R>
const std::optional<std::int64_t>& orderIndexOf(const R& r) {
  if constexpr (IsSharedPtr<R>::value)
    return r->orderIndex;
  else
    return r.orderIndex;
}

template <class List>
void sortByOrderIndex(List& list, const char* what) {
  for (const auto& e : list)
    if (!orderIndexOf(e)) throw MenuDataError(std::string(what) + " without orderIndex");
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return *orderIndexOf(a) < *orderIndexOf(b); });
}

// Combo sections and their items in the order the combo page shows them, so
// the page and the line check count positions alike. A missing index counts
// as 0 there, so it does here; it does not fail the load.
template <class List>
void sortComboByOrderIndex(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return (a ? a->orderIndex.value_or(0) : 0) < (b ? b->orderIndex.value_or(0) : 0);
  });
}

// A later entry of the same language replaces an earlier one; an entry
// without a name leaves the language without one.
template <class Names, class GetName>
std::map<std::int64_t, std::string> namesByLanguage(const Names& names, GetName getName) {
  std::map<std::int64_t, std::string> out;
  for (const auto& n : names) {
    const auto language = opt(n.languageID);
    if (!language) continue;
    const auto name = opt(getName(n));
    if (name)
      out[*language] = *name;
    else
      out.erase(*language);
  }
  return out;
}

void note(std::vector<std::string>* notes, std::string line) {
  if (notes) notes->push_back(std::move(line));
}

std::string idText(const std::optional<std::int64_t>& id) {
  return id ? std::to_string(*id) : std::string("none");
}

// Whether following combo parts from `from` reaches `target`.
bool comboReaches(const MenuItem* from, const MenuItem* target) {
  std::vector<const MenuItem*> pending{from};
  std::unordered_set<const MenuItem*> seen;
  while (!pending.empty()) {
    const MenuItem* item = pending.back();
    pending.pop_back();
    if (item == target) return true;
    if (!seen.insert(item).second) continue;
    for (const auto& section : item->comboSections) {
      if (!section) continue;
      for (const auto& part : section->items)
        if (part && part->menuItem) pending.push_back(part->menuItem.get());
    }
  }
  return false;
}

// Everything one load builds off the UI thread, handed over whole.
struct BuiltStore {
  DataPtr data;
  std::shared_ptr<MenuTables> tables;
  std::exception_ptr readError;    // the reply is not store data
  std::exception_ptr tablesError;  // the data breaks what the tables rely on
  std::vector<std::string> notes;
};

BuiltStore buildStore(const QByteArray& body) {
  BuiltStore out;
  try {
    out.data = DataApi::readData(body);
  } catch (...) {
    out.readError = std::current_exception();
    return out;
  }
  try {
    out.tables = DataService::buildMenuTables(out.data, &out.notes);
  } catch (...) {
    out.tablesError = std::current_exception();
  }
  return out;
}

// What a publish replaced; dropped on a worker, since freeing a large store
// takes as long as a frame or more.
struct Retired {
  std::shared_ptr<const Data> data;
  std::shared_ptr<const MenuTables> tables;
  ~Retired() {
    if (!data && !tables) return;
    (void)QtConcurrent::run([data = std::move(data), tables = std::move(tables)]() mutable {
      tables.reset();
      data.reset();
    });
  }
};

void developerLog(const DataService::Hooks& hooks, const std::string& line) {
  if (hooks.developerLog)
    hooks.developerLog(line);
  else
    qInfo().noquote() << QString::fromStdString(line);
}

}  // namespace

DataService::DataService(HttpEnvironmentPtr env, std::shared_ptr<StoreData> store, Hooks hooks)
    : m_env(std::move(env)), m_store(std::move(store)), m_hooks(std::move(hooks)) {}

std::shared_ptr<MenuTables> DataService::buildMenuTables(const DataPtr& data, std::vector<std::string>* notes) {
  if (!data) throw MenuDataError("no store data");
  auto tables = std::make_shared<MenuTables>();
  tables->source = data;

  for (const auto& category : data->menuCategories)
    if (category.id) tables->menuCategories[*category.id] = category;

  // Placed categories link to the one active category of their id.
  std::unordered_map<std::int64_t, std::vector<const MenuCategory*>> categoriesById;
  for (const auto& category : data->menuCategories)
    if (category.id) categoriesById[*category.id].push_back(&category);

  for (const auto& item : data->menuItems)
    if (!item->id) throw MenuDataError("menu item without id");
  const UniqueIndex<MenuItemPtr, std::int64_t> itemsById(data->menuItems, [](const MenuItemPtr& i) { return i->id; });
  const UniqueIndex<VariantGroupPtr, std::int64_t> variantGroupsById(
      data->variantGroups, [](const VariantGroupPtr& g) { return g->id; });
  const UniqueIndex<ModifierGroupPtr, std::int64_t> modifierGroupsById(
      data->modificationGroups, [](const ModifierGroupPtr& g) { return std::optional<std::int64_t>(g->id); });
  const UniqueIndex<PrinterPtr, std::string> printersById(
      data->printers, [](const PrinterPtr& p) { return std::optional<std::string>(p->id); });
  const UniqueIndex<const Image*, std::int64_t> imagesById(data->images, [](const Image& i) { return i.id; });

  if (!data->menus) throw MenuDataError("store data without menus");
  tables->menuList.emplace(data->menus->begin(), data->menus->end());

  // Linking is the same for every placement of an item, so each item and
  // each modifier group is handled once.
  std::unordered_set<const MenuItem*> linkedItems;
  std::unordered_set<const ModifierGroup*> sortedGroups;
  auto linkItem = [&](MenuItem& item) {
    for (const auto& link : item.variantGroups) link->variantGroup = variantGroupsById.find(link->variantGroupID);
    if (!item.modifierGroups.empty()) {
      sortByOrderIndex(item.modifierGroups, "item modifier group");
      for (const auto& link : item.modifierGroups) {
        link->modifierGroup = modifierGroupsById.find(link->modifierGroupID);
        if (link->modifierGroup && sortedGroups.insert(link->modifierGroup.get()).second)
          sortByOrderIndex(link->modifierGroup->modifierItems, "modifier item");
      }
    }
    for (const auto& link : item.printers) link->printerMulti = printersById.find(link->printerID);
    if (item.imageID) {
      const Image* image = imagesById.find(item.imageID);
      item.image = image ? std::optional<Image>(*image) : std::nullopt;
    }
    sortComboByOrderIndex(item.comboSections);
    for (const auto& section : item.comboSections) {
      sortComboByOrderIndex(section->items);
      for (const auto& comboItem : section->items) {
        MenuItemPtr target = itemsById.find(comboItem->menuItemId);
        // A part that leads back to its own item would nest the item in itself.
        if (target && comboReaches(target.get(), &item)) {
          note(notes, "Combo part " + idText(comboItem->menuItemId) + " of menu item " + idText(item.id) +
                          " leads back to the item: not linked");
          target.reset();
        }
        comboItem->menuItem = std::move(target);
      }
    }
  };

  for (const auto& menu : *data->menus) {
    sortByOrderIndex(menu->menuCategories, "placed category");
    for (const auto& placed : menu->menuCategories) {
      const MenuCategory* active = nullptr;
      if (placed->menuCategoryID) {
        auto found = categoriesById.find(*placed->menuCategoryID);
        if (found != categoriesById.end()) {
          for (const MenuCategory* candidate : found->second) {
            if (!candidate->active) throw MenuDataError("placed category without active flag");
            if (!*candidate->active) continue;
            if (active) throw MenuDataError("two active categories share a placed id");
            active = candidate;
          }
        }
      }
      placed->menuCategory = active ? *active : MenuCategory{};

      sortByOrderIndex(placed->items, "placed item");
      for (const auto& placedItem : placed->items) {
        placedItem->menuItem = itemsById.find(placedItem->menuItemId);
        if (const auto& item = placedItem->menuItem) {
          if (linkedItems.insert(item.get()).second) {
            linkItem(*item);
            tables->menuItems.push_back(item);
            tables->menuItemMap[*item->id] = item;
          }
        }
        tables->menuBookItems.push_back(placedItem);
      }
    }
  }

  for (const auto& group : data->modificationGroups) {
    tables->modifierGroupNameList[group->id] =
        namesByLanguage(group->nameList, [](const ModifierGroupName& n) { return n.localName; });
    for (const auto& modifier : group->modifierItems)
      tables->modifierItemNameList[modifier.id] =
          namesByLanguage(modifier.nameList, [](const ModifierItemName& n) { return n.localName; });
  }
  for (const auto& group : data->variantGroups)
    for (const auto& variant : group->variantList)
      tables->variantsNameList[variant->id] =
          namesByLanguage(variant->nameList, [](const VariantItemName& n) { return n.fullName; });
  for (const auto& item : data->menuItems)
    tables->menuItemNameList[*item->id] =
        namesByLanguage(item->nameList, [](const MenuItemName& n) { return n.localName; });

  // Without its flag a prefix or group is not offered; one such record never
  // takes the whole menu down.
  for (const auto& prefix : data->specialRequestPrefixes) {
    if (!prefix.enabled) {
      note(notes, "Special-request prefix " + idText(prefix.id) + " without enabled: not offered");
      continue;
    }
    if (*prefix.enabled) tables->specialRequestPrefixes.push_back(prefix);
  }
  for (const auto& group : data->modificationGroups) {
    if (group->type != ModifierGroup::kSpecialRequests) continue;
    if (!group->isActive) {
      note(notes, "Special-request group " + std::to_string(group->id) + " without isActive: not offered");
      continue;
    }
    if (*group->isActive) tables->specialRequestGroups.push_back(group);
  }
  return tables;
}

bool DataService::saveMenu(const DataPtr& data) {
  // Built whole before anything is published.
  std::vector<std::string> notes;
  auto tables = buildMenuTables(data, &notes);
  for (const auto& line : notes) developerLog(m_hooks, line);
  Retired retired{nullptr, m_store->menuTables()};
  m_store->setMenuTables(std::move(tables));
  return true;
}

QCoro::Task<bool> DataService::getDataFromPos() {
  // Everything used after the request is taken now: the service may go away
  // while the request runs.
  const auto env = m_env;
  const auto store = m_store;
  const auto hooks = m_hooks;
  const auto storage = env ? env->storage : nullptr;
  if (!storage) co_return false;

  std::optional<Branch> branch;
  try {
    branch = storage->getObj<Branch>(LocalStorage::kBranch);
  } catch (const std::exception&) {
    branch.reset();
  }
  if (!branch || !branch->id) co_return false;
  const std::string branchId = *branch->id;
  const std::uint64_t ticket = store->beginLoad();

  try {
    ApiService api(env);
    QByteArray body = co_await DataApi(api.client(), env).getDataBody(*branch);
    BuiltStore built = co_await QtConcurrent::run(buildStore, std::move(body));
    if (built.readError) std::rethrow_exception(built.readError);
    for (const auto& line : built.notes) developerLog(hooks, line);

    // From here on every step runs without a suspension, so a load that
    // overlaps this one publishes wholly before or after it. A later load
    // that published first holds newer data than this answer.
    if (!store->mayPublish(ticket)) co_return true;
    Retired retired{store->cachedData(), store->menuTables()};
    store->setCachedData(built.data);

    const std::string storedBranchId = storage->branchId();
    auto match = std::find_if(built.data->branches.begin(), built.data->branches.end(),
                              [&](const Branch& b) { return b.id == storedBranchId; });
    if (match == built.data->branches.end()) throw MenuDataError("no branch " + storedBranchId + " in the store data");
    storage->putObject<Branch>(LocalStorage::kBranch, *match);

    if (hooks.clearReceiptLogo) hooks.clearReceiptLogo();

    if (built.tablesError) std::rethrow_exception(built.tablesError);
    store->setMenuTables(std::move(built.tables));
    co_return true;
  } catch (...) {
    developerLog(hooks, kLoadFailed + branchId);
  }
  co_return false;
}

QCoro::Task<bool> DataService::reloadData() {
  const auto env = m_env;
  ApiService api(env);
  co_return co_await DataApi(api.client(), env).dataInvalidate();
}

QCoro::Task<int> DataService::reloadDataStatus() {
  const auto env = m_env;
  ApiService api(env);
  co_return co_await DataApi(api.client(), env).dataInvalidateStatus();
}

}  // namespace kelth
