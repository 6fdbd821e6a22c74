/*
 * Checks what the holders of screen state answer and signal: which menu entry or combo item a
 * selection resolves to, how resets and released watches bring back start values, and in what
 * order change signals come. The selection tests load the sample store data once and push one
 * selection after another through the same holder, so every case relies on set() replacing the
 * list before it. The tests of the other holders each build a fresh set over a settings file in a
 * temporary folder. The last test turns an order line into a request body and compares it as JSON
 * text.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/local_storage.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"

namespace kelth {
namespace {

// The sample restaurant's store data, loaded as the load publishes it.
std::shared_ptr<StoreData> sampleStore() {
  auto store = std::make_shared<StoreData>();
  DataPtr data = fromJson<DataPtr>(standin::sampleStoreData());
  // The tables are derived from the same parsed record that is cached, so an entry found through
  // the tables and a record found through the data describe one menu.
  auto tables = DataService::buildMenuTables(data);
  store->setCachedData(data);
  store->setMenuTables(tables);
  return store;
}

// Builds a selected whole line. The id stands on the entry and on the record it carries, so both
// agree; menuId is optional because a line without a menu is one of the cases.
SelectedDetailItem line(std::optional<std::int64_t> menuId, std::int64_t menuItemId) {
  SelectedDetailItem entry;
  entry.detailId = "d-1";
  entry.type = item_type::kDetail;
  entry.detail = std::make_shared<OrderDetail>();
  entry.detail->id = "d-1";
  entry.detail->menuID = menuId;
  entry.detail->menuItemID = menuItemId;
  return entry;
}

// A part of the sample combo 1007 (sections cs-1: 1003, 1004; cs-2: 1005, 1006).
SelectedDetailItem comboPart(const std::string& section, std::int64_t partItem, std::int64_t comboItem = 1007) {
  // Starts as a plain line of menu 11 and is then retyped: the combo's own menu item id sits on
  // the line, the chosen part's item id on the combo detail.
  SelectedDetailItem entry = line(11, comboItem);
  entry.type = item_type::kComboDetail;
  entry.comboDetailId = "cd-2";
  OrderComboDetail other;
  other.id = "cd-1";
  other.comboSectionID = "cs-1";
  other.menuItemID = 1003;
  OrderComboDetail part;
  part.id = "cd-2";
  part.comboSectionID = section;
  part.menuItemID = partItem;
  // The selected part cd-2 stands second on purpose of the match: a lookup that took the first
  // part, instead of going by comboDetailId, would answer 1003 where the cases expect 1006 or
  // 1004.
  entry.detail->comboDetailsList = {other, part};
  return entry;
}

// Only the first entry counts: a modifier in front hides the valid line behind it, and of two
// lines in menus 11 and 12 the first one's entry comes back. Menu and item have to match together,
// so 1003 resolves in either menu while 1001 in menu 12 gives nothing.
TEST(SelectedDetailItems, MenuBookItemOfTheFirstSelectedLine) {
  auto store = sampleStore();
  SelectedDetailItems selection(store, [](const std::string&) {});
  SelectedDetailItem modifier;
  modifier.detailId = "d-1";
  modifier.type = item_type::kModifier;
  modifier.modifierDetailId = "m-1";

  struct Case {
    const char* name;
    std::vector<SelectedDetailItem> items;
    std::optional<std::int64_t> menu, item;  // the entry expected; none: no entry
  };
  const Case cases[] = {
      {"empty", {}, {}, {}},
      {"modifier first", {modifier, line(11, 1003)}, {}, {}},
      {"placed in menu 11", {line(11, 1003), line(12, 1005)}, 11, 1003},
      {"placed in menu 12", {line(12, 1003)}, 12, 1003},
      {"item not on that menu", {line(12, 1001)}, {}, {}},
      {"no such item", {line(11, 4242)}, {}, {}},
      {"line without menu", {line(std::nullopt, 1003)}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    selection.set(c.items);
    const auto found = selection.getMenuBookItem();
    // An expected miss must come back empty, and the continue keeps the lines below from reading
    // through it.
    if (!c.item) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->menuId, c.menu);
    EXPECT_EQ(found->menuItemId, c.item);
    // The entry of the published menu book itself, not a copy.
    const auto& book = store->menuTables()->menuBookItems;
    EXPECT_NE(std::find(book.begin(), book.end(), found), book.end());
  }

  // A store that was given neither data nor tables. The line itself is valid, so the empty answer
  // comes from the unloaded store, and the call has to cope with that.
  SelectedDetailItems unloaded(std::make_shared<StoreData>(), [](const std::string&) {});
  unloaded.set({line(11, 1003)});
  EXPECT_FALSE(unloaded.getMenuBookItem());
}

// Each failing case breaks one link of the chain from the first entry to the combo item: the
// entry's type, the part on the line, the line's item in the store, the section of that item, or
// the item within the section. For example, section cs-2 and item 1003 both exist, but 1003
// belongs to cs-1, so nothing is found.
TEST(SelectedDetailItems, ComboItemOfTheFirstSelectedComboPart) {
  auto store = sampleStore();
  std::vector<std::string> log;
  SelectedDetailItems selection(store, [&](const std::string& l) { log.push_back(l); });

  SelectedDetailItem gonePart = comboPart("cs-2", 1006);
  // The line holds cd-1 and cd-2, so cd-9 matches neither, although section and item would be
  // valid.
  gonePart.comboDetailId = "cd-9";
  SelectedDetailItem comboModifier;  // names its combo part but carries no line
  comboModifier.detailId = "d-1";
  comboModifier.type = item_type::kComboModifier;
  comboModifier.modifierDetailId = "m-1";
  comboModifier.comboDetailId = "cd-2";

  struct Case {
    const char* name;
    std::vector<SelectedDetailItem> items;
    std::optional<std::int64_t> item;  // the combo item's menu item; none: no combo item
  };
  const Case cases[] = {
      {"second section", {comboPart("cs-2", 1006), line(11, 1003)}, 1006},
      {"first section", {comboPart("cs-1", 1004)}, 1004},
      {"empty", {}, {}},
      {"a line, no combo part", {line(11, 1007)}, {}},
      {"part gone from the line", {gonePart}, {}},
      {"line's item not in the store", {comboPart("cs-2", 1006, 4242)}, {}},
      {"no section of that id", {comboPart("cs-9", 1006)}, {}},
      {"section without that item", {comboPart("cs-2", 1003)}, {}},
      {"combo modifier without its line", {comboModifier}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    selection.set(c.items);
    // Cleared after set() and before the lookup, so the single entry counted below was written by
    // getComboItem itself. It is expected also when nothing is found.
    log.clear();
    const auto found = selection.getComboItem();
    ASSERT_EQ(log.size(), 1u);
    // rfind from position 0 can match only at the start of the text, which makes this a prefix
    // check.
    EXPECT_EQ(log[0].rfind("selectedDetailItems: [", 0), 0u) << log[0];
    if (!c.item) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->menuItemId, c.item);
    ASSERT_TRUE(found->menuItem);  // the linked record of the store data
    EXPECT_EQ(found->menuItem->id, c.item);
  }
  // Pins the whole log text for one part. Fields this entry leaves unset, such as
  // modifierDetailId, do not appear in it, and neither does the line record it carries.
  selection.set({comboPart("cs-2", 1006)});
  log.clear();
  (void)selection.getComboItem();
  EXPECT_EQ(log.at(0), "selectedDetailItems: [{type: combo_detail, detailId: d-1, comboDetailId: cd-2}]");

  SelectedDetailItems unloaded(std::make_shared<StoreData>(), [](const std::string&) {});
  unloaded.set({comboPart("cs-2", 1006)});
  EXPECT_FALSE(unloaded.getComboItem());
}

// One holder set for the tests below, on a settings store in a temporary folder.
struct HolderBed {
  // The order of the members matters: the folder must exist before a file path is formed in it,
  // and the storage before the holders receive it. Destruction runs backwards, so the folder is
  // removed last.
  QTemporaryDir dir;
  std::shared_ptr<LocalStorage> storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("s.json")));
  Holders holders{HolderDeps{storage, std::make_shared<StoreData>(), {}, [](const std::string&) {}}};
};

// Resetting the menu view reaches beyond its own value: both toggles return to false as well, and
// the view's signal comes before theirs.
TEST(ScreenHolders, MenuViewResetClosesBothPanels) {
  HolderBed bed;
  auto& h = bed.holders;
  EXPECT_EQ(h.menuView.value(), EMenuView::menuBook);
  EXPECT_EQ(toString(EMenuView::comboSections), "EMenuView.comboSections");
  h.menuView.set(EMenuView::fullModifier);
  h.toggleSpecialRequestView.set(true);
  h.toggleMiniModifierView.set(true);
  QSignalSpy view(&h.menuView, &Holder::changed), special(&h.toggleSpecialRequestView, &Holder::changed),
      mini(&h.toggleMiniModifierView, &Holder::changed);
  std::vector<std::string> order;
  // The spies count signals for each holder separately and cannot tell which came first. Writing
  // every object name into one list gives the order across the three.
  for (Holder* holder : {static_cast<Holder*>(&h.menuView), static_cast<Holder*>(&h.toggleSpecialRequestView),
                         static_cast<Holder*>(&h.toggleMiniModifierView)})
    QObject::connect(holder, &Holder::changed, [&order, holder] { order.push_back(holder->objectName().toStdString()); });
  h.menuView.reset();
  EXPECT_EQ(h.menuView.value(), EMenuView::menuBook);
  EXPECT_FALSE(h.toggleSpecialRequestView.value());
  EXPECT_FALSE(h.toggleMiniModifierView.value());
  EXPECT_EQ(order, (std::vector<std::string>{"menuView", "toggleSpecialRequestView", "toggleMiniModifierView"}));
  // Nothing left to change: no signal.
  h.menuView.reset();
  EXPECT_EQ(view.count(), 1);
  EXPECT_EQ(special.count(), 1);
  EXPECT_EQ(mini.count(), 1);
  EXPECT_EQ(h.menuView.qmlValue().toString(), "menuBook");
}

// A watch lasts as long as its handle. Releasing the first handle leaves the second in force and
// the value stays at comboSections; releasing the last one puts the view back to menuBook.
TEST(ScreenHolders, MenuViewStartsAgainOnceNobodyWatches) {
  HolderBed bed;
  auto& view = bed.holders.menuView;
  auto first = view.watch();
  auto second = view.watch();
  view.set(EMenuView::comboSections);
  first.reset();
  EXPECT_EQ(view.value(), EMenuView::comboSections);  // still watched
  second.reset();
  EXPECT_EQ(view.value(), EMenuView::menuBook);
}

// Listeners of the key hear of a change before listeners of the code. The key's content does not
// matter here: it must be non-empty and differ after each call, even when the code stays at 2.
TEST(ScreenHolders, LanguageCodeRenewsTheRefreshKeyFirst) {
  HolderBed bed;
  auto& h = bed.holders;
  EXPECT_EQ(h.languageCode.value(), 1);
  // Kept as a copy, because the comparison further down needs the key as it was before the change.
  const std::string firstKey = h.languageRefreshKey.value();
  EXPECT_FALSE(firstKey.empty());
  std::vector<std::string> order;
  QObject::connect(&h.languageRefreshKey, &Holder::changed, [&] { order.push_back("key"); });
  QObject::connect(&h.languageCode, &Holder::changed, [&] { order.push_back("code"); });
  h.languageCode.setLanguageCode(2);
  EXPECT_EQ(h.languageCode.value(), 2);
  const std::string secondKey = h.languageRefreshKey.value();
  EXPECT_NE(secondKey, firstKey);
  EXPECT_EQ(order, (std::vector<std::string>{"key", "code"}));
  // The same language again still asks the watchers to rebuild.
  h.languageCode.setLanguageCode(2);
  EXPECT_EQ(order, (std::vector<std::string>{"key", "code", "key"}));
  EXPECT_NE(h.languageRefreshKey.value(), secondKey);
  EXPECT_EQ(bed.storage->currentLanguage(), 1);  // not stored
}

// Runs one sequence over holders of different value types: start value, a change with one signal,
// the same change again without a signal, then the reset. The holder is reached through its base
// class, while the three functions of a case know the concrete type.
TEST(ScreenHolders, EachChangeSignalsOnceAndResetsGiveTheirStartValue) {
  HolderBed bed;
  auto& h = bed.holders;
  struct Case {
    const char* name;
    Holder& holder;
    std::function<void()> change;
    std::function<void()> reset;
    std::function<bool()> isInitial;
  };
  // Created once outside the cases, so that repeating the change passes the same pointer and the
  // second list equals the first.
  auto detail = std::make_shared<OrderDetail>();
  CustomerAddressMapDto shown;
  shown.toggleMap = true;
  shown.lat = 1.5;
  const Case cases[] = {
      {"seat", h.seatNumber, [&] { h.seatNumber.set(3); }, [&] { h.seatNumber.resetSeatNumber(); },
       [&] { return h.seatNumber.value() == 0; }},
      {"selected lines", h.selectedOrderDetails, [&] { h.selectedOrderDetails.set({detail}); },
       [&] { h.selectedOrderDetails.resetOrderDetails(); }, [&] { return h.selectedOrderDetails.value().empty(); }},
      {"selected parts", h.selectedDetailItems, [&] { h.selectedDetailItems.set({line(11, 1003)}); },
       [&] { h.selectedDetailItems.reset(); }, [&] { return h.selectedDetailItems.value().empty(); }},
      {"phone", h.customerPhoneNumber, [&] { h.customerPhoneNumber.set("5550100"); },
       [&] { h.customerPhoneNumber.resetCustomerPhoneNumber(); }, [&] { return !h.customerPhoneNumber.value(); }},
      {"address map", h.customerAddressMap, [&] { h.customerAddressMap.set(shown); },
       [&] { h.customerAddressMap.resetCustomerAddressMap(); },
       [&] { return h.customerAddressMap.value() == CustomerAddressMapDto{}; }},
      {"multi select", h.isMultiSelect, [&] { h.isMultiSelect.set(true); }, [&] { h.isMultiSelect.set(false); },
       [&] { return !h.isMultiSelect.value(); }},
      {"invalid line", h.inValidOrderDetail, [&] { h.inValidOrderDetail.set("d-7"); },
       [&] { h.inValidOrderDetail.set(""); }, [&] { return h.inValidOrderDetail.value().empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.isInitial());
    QSignalSpy spy(&c.holder, &Holder::changed);
    c.change();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(c.isInitial());
    if (c.holder.objectName() != "selectedDetailItems") {  // lists of parts have no equality
      c.change();
      EXPECT_EQ(spy.count(), 1);
    }
    c.reset();
    EXPECT_TRUE(c.isInitial());
    // A lower bound: one signal for the change and at least one for the reset. How many a reset
    // may send is left open.
    EXPECT_GE(spy.count(), 2);
  }
  // The member holder has a record from the start and only its name is unset, so the field is
  // tested; the three below it hold no value at all.
  EXPECT_FALSE(h.member.value().fName);
  EXPECT_FALSE(h.selectedMenuItem.value());
  EXPECT_FALSE(h.currentCustomer.value());
  EXPECT_FALSE(h.orderDetailRequest.value());
}

TEST(ScreenHolders, TableStatusSettingIsTheStoredOneAtFirstUse) {
  HolderBed bed;
  auto stored = std::make_shared<FloorPlanSetting>();
  stored->waiter = true;
  bed.storage->setFloorPlanSetting(stored);
  EXPECT_EQ(bed.holders.tableStatusSetting.value()->waiter, true);
  // The very record stored before is altered and stored again. As the holder still answers true,
  // what it read the first time is neither this object nor fetched anew.
  stored->waiter = false;
  bed.storage->setFloorPlanSetting(stored);
  EXPECT_EQ(bed.holders.tableStatusSetting.value()->waiter, true);  // read once
}

// The body takes over only part of the line. Variant, quantity and note are carried along, price
// becomes basePrice and subtotalAmount becomes total, while the line's seat 3 turns into 0 and its
// order type, weight and price override into null. In the same way the second modifier's
// priceOverride of 0.5 is sent as null.
TEST(OrderDetailRequest, BodyOfALine) {
  auto lineJson = [](const char* modifiers) {
    return Json::parse(std::string(R"({"id":"d-1","seat":3,"menuItemID":1003,"variantID":312,"quantity":2,
        "price":12.5,"subtotalAmount":27.0,"note":"no onion","orderType":"ToGo","weight":1.5,
        "priceOverride":9.0,"modifierList":)") + modifiers + "}");
  };
  struct Case {
    const char* name;
    const char* modifiers;
    const char* body;
  };
  const Case cases[] = {
      {"with modifiers",
       R"([{"id":"m-1","modifierItemID":211,"quantity":1,"price":1.0,"subtotalAmount":1.0},
           {"id":"m-2","modifierItemID":213,"quantity":2,"subtotalAmount":2.5,"priceOverride":0.5}])",
       R"({"seat":0,"modifiedBy":null,"orderType":null,"variantId":312,"quantity":2,"weight":null,)"
       R"("priceOverride":null,"basePrice":12.5,"total":27.0,"note":"no onion","specialRequestList":[],)"
       R"("modifierList":[{"modifierId":211,"quantity":1,"priceOverride":null,"total":1.0},)"
       R"({"modifierId":213,"quantity":2,"priceOverride":null,"total":2.5}],"comboDetailsList":[],"discountList":[]})"},
      {"without modifiers", "[]",
       R"({"seat":0,"modifiedBy":null,"orderType":null,"variantId":312,"quantity":2,"weight":null,)"
       R"("priceOverride":null,"basePrice":12.5,"total":27.0,"note":"no onion","specialRequestList":[],)"
       R"("modifierList":[],"comboDetailsList":[],"discountList":[]})"},
  };
  // One request object serves both cases. The second body must show an empty modifierList, so
  // nothing of the first case's two modifiers may linger.
  OrderDetailRequest request;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto detail = fromJson<std::shared_ptr<OrderDetail>>(lineJson(c.modifiers));
    QSignalSpy spy(&request, &Holder::changed);
    request.setReqBodyWithOrderDetail(*detail);
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(request.value());
    // Compared as text, so the sequence of keys and the printed form of numbers such as 27.0 are
    // part of the check.
    EXPECT_EQ(toJsonText(*request.value()), c.body);
  }
}

}  // namespace
}  // namespace kelth
