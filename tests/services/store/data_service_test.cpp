#include <gtest/gtest.h>

#include <QSignalSpy>

#include <set>
#include <type_traits>

#include "core/http_test_support.h"
#include "support/wait_for.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/item_name_util.h"
#include "services/store/data_service.h"
#include "standin/sample_store_data.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
// Qualified, so the lookup never meets QCoro's own waitFor.
using ::kelth::testing::runTask;

// Has to be the id of a branch in the sample data: a load whose answer lacks the stored branch
// fails.
constexpr const char* kBranchId = "b-2001";

// A terminal context against the stand-in serving the sample restaurant.
struct StoreBed {
  // Declared first because the initializer of service calls http.env(). The hooks of service write
  // to log and logoClears through this, so those come before service as well and outlive it.
  HttpTestBed http;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::vector<std::string> log;
  int logoClears = 0;
  DataService service{http.env(), store,
                      DataService::Hooks{[this](const std::string& line) { log.push_back(line); },
                                         [this] { ++logoClears; }}};

  StoreBed() { storeBranch(kBranchId, "c-1001"); }

  // A null id leaves Branch::id unset and stores an empty branch id. The name differs from the
  // served one, so a test can tell whether the load has overwritten the stored record.
  void storeBranch(const char* id, const char* company) {
    Branch b;
    if (id) b.id = id;
    b.companyID = company;
    b.name = "stale name";
    http.storage->putObject<Branch>(LocalStorage::kBranch, b);
    http.storage->setBranchId(id ? id : "");
  }
  std::optional<Branch> storedBranch() const { return http.storage->getObj<Branch>(LocalStorage::kBranch); }
  // Returns the table by reference, so an edit changes what the server answers from then on. It is
  // filled with the sample only while still null; later calls keep the edits made before.
  Json& serverData() {
    Json& data = http.server.store().table("data");
    if (data.is_null()) data = standin::sampleStoreData();
    return data;
  }
  bool load() { return runTask(service.getDataFromPos()); }
};

template <class Placed>
std::vector<std::int64_t> ids(const std::vector<Placed>& items) {
  // A placement without an item id becomes -1, so it shows up as a mismatch in the compared list
  // instead of reading an empty optional.
  std::vector<std::int64_t> out;
  for (const auto& i : items) out.push_back(i->menuItemId.value_or(-1));
  return out;
}

// Walks through one successful load from the request to the name and image lookups. The expected
// numbers all belong to the sample store data and change with it.
TEST(DataService, LoadsTheSampleStoreAndBuildsLinkedTables) {
  StoreBed bed;
  ASSERT_TRUE(bed.load());
  EXPECT_TRUE(bed.log.empty());
  EXPECT_EQ(bed.logoClears, 1);
  // Gives the event loop time to deliver a report that was only queued; without the wait the zero
  // below could be read too early.
  QTest::qWait(20);
  EXPECT_EQ(bed.http.reporter->reports(), 0u);
  const auto sent = bed.http.server.requestsTo("GET", "/api/data");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("company_id"), "c-1001");
  EXPECT_EQ(sent[0].queryValue("branch_id"), kBranchId);

  const std::shared_ptr<const Data> data = bed.store->cachedData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(bed.store->loaded());
  // The load has replaced the stored "stale name" with the branch record the server sent.
  EXPECT_EQ(bed.storedBranch()->name, "Harbor Lantern Downtown");

  const auto& tables = *bed.store->menuTables();
  ASSERT_TRUE(tables.menus());
  ASSERT_EQ(tables.menus()->size(), data->menus->size());  // the store data's own menus
  // The elements are pointers, so equality means the same menu object and not merely equal
  // content.
  for (size_t i = 0; i < data->menus->size(); ++i) EXPECT_EQ(tables.menus()->at(i), data->menus->at(i));
  const auto& main = *data->menus->at(0);
  std::vector<std::int64_t> categoryOrder;
  for (const auto& c : main.menuCategories) categoryOrder.push_back(*c->menuCategoryID);
  EXPECT_EQ(categoryOrder, (std::vector<std::int64_t>{101, 102, 103, 104, 106}));
  EXPECT_EQ(main.menuCategories[0]->menuCategory->nameList.at(0).localName, "Appetizers");
  EXPECT_EQ(ids(main.menuCategories[1]->items), (std::vector<std::int64_t>{1003, 1004}));

  // Placed items hold the very objects of Data.menuItems.
  std::map<std::int64_t, std::shared_ptr<const MenuItem>> byId;
  for (const auto& item : data->menuItems) byId[*item->id] = item;
  for (const auto& placed : tables.menuBookItems) EXPECT_EQ(placed->menuItem, byId.at(*placed->menuItemId));
  // One entry per placement: 1003 and 1005 are placed twice, so the 14 placements come down to 12
  // distinct items, listed in the order of their first placement.
  EXPECT_EQ(ids(tables.menuBookItems),
            (std::vector<std::int64_t>{1002, 1001, 1003, 1004, 1005, 1006, 1007, 1009, 1010, 1011, 1012, 1003, 1005, 1013}));
  std::vector<std::int64_t> distinct;
  for (const auto& item : tables.menuItems) distinct.push_back(*item->id);
  EXPECT_EQ(distinct, (std::vector<std::int64_t>{1002, 1001, 1003, 1004, 1005, 1006, 1007, 1009, 1010, 1011, 1012, 1013}));
  EXPECT_EQ(tables.menuItemMap.size(), 12u);
  EXPECT_EQ(tables.menuItemMap.at(1003), byId.at(1003));
  // The name table covers the 13 items of the store, the item map only the 12 placed ones. Item
  // 1008 makes the difference, and its name is looked up further down.
  EXPECT_EQ(tables.menuItemNameList.size(), 13u);  // the unplaced item too
  EXPECT_EQ(tables.menuCategories.size(), 7u);

  // Options, printers, image and combo parts are linked on the shared records.
  const auto& soup = *byId.at(1003);
  std::vector<std::int64_t> groupOrder;
  for (const auto& g : soup.modifierGroups) {
    groupOrder.push_back(*g->modifierGroupID);
    // Compares pointers again: the link must lead to the group record held by the data, not to a
    // copy of it.
    EXPECT_EQ(g->modifierGroup, *std::find_if(data->modificationGroups.begin(), data->modificationGroups.end(),
                                              [&](const auto& m) { return m->id == *g->modifierGroupID; }));
  }
  EXPECT_EQ(groupOrder, (std::vector<std::int64_t>{202, 201, 203}));
  std::vector<std::int64_t> modifierOrder;
  for (const auto& m : soup.modifierGroups[1]->modifierGroup->modifierItems) modifierOrder.push_back(m.id);
  EXPECT_EQ(modifierOrder, (std::vector<std::int64_t>{211, 212, 213}));
  EXPECT_EQ(soup.variantGroups.at(0)->variantGroup, data->variantGroups.at(0));
  EXPECT_EQ(soup.printers.at(0)->printerMulti, data->printers.at(0));
  ASSERT_TRUE(soup.image);
  EXPECT_EQ(soup.image->id, 502);
  const auto& combo = *byId.at(1007);
  EXPECT_EQ(combo.comboSections.at(0)->items.at(1)->menuItem, byId.at(1004));
  EXPECT_EQ(byId.at(1005)->printers.at(0)->printerMulti, data->printers.at(1));

  std::vector<std::string> prefixes;
  for (const auto& p : tables.specialRequestPrefixes) prefixes.push_back(*p.type);
  EXPECT_EQ(prefixes, (std::vector<std::string>{"Add", "No", "Less"}));
  ASSERT_EQ(tables.specialRequestGroups.size(), 1u);
  EXPECT_EQ(tables.specialRequestGroups[0]->id, 203);

  // Names and pictures come from the published tables and copy.
  EXPECT_EQ(ItemNameUtil::getItemName(tables, 1003, 2), "牛肉面");
  EXPECT_EQ(ItemNameUtil::getItemName(tables, 1008, 1), "Seasonal Special");
  EXPECT_EQ(ItemNameUtil::getModifierName(tables, 213, 1), " Tofu ");
  EXPECT_EQ(ItemNameUtil::getModifierGroupName(tables, 202, 2), "Unknown Group");
  EXPECT_EQ(ItemNameUtil::getVariantName(tables, 312, 2), "大");
  EXPECT_EQ(ItemNameUtil::getPrefixName(tables, "No", 2), "不要");
  EXPECT_EQ(ItemNameUtil::getPrefixName(tables, "Extra", 1), "Not found Item");
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 1001), "images\\items\\spring_rolls.png");
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 1004), "");
  EXPECT_EQ(FloorSectionTable::getTypeName(data.get(), "tt-4"), "Four-top");
}

// Without a usable branch id there is nothing to ask for, so the load returns false before sending
// a request. It also logs nothing, unlike a load that fails after asking.
TEST(DataService, NoStoredBranchSendsNothing) {
  // The first round stores an empty string in place of the record, the second a record that parses
  // but has no id.
  for (bool withRecord : {false, true}) {
    StoreBed bed;
    if (withRecord)
      bed.storeBranch(nullptr, "c-1001");  // a branch without id
    else
      bed.http.storage->store().putString(LocalStorage::kBranch, "");
    EXPECT_FALSE(bed.load());
    EXPECT_TRUE(bed.http.server.requests().empty());
    EXPECT_FALSE(bed.store->cachedData());
    EXPECT_TRUE(bed.log.empty());
  }
}

TEST(DataService, AnUnreadableStoredBranchIsNoBranch) {
  // Three ways to be unreadable: JSON cut off in the middle, an id of the wrong type, and an array
  // where an object is expected. The load must end as if no branch were stored, without an
  // exception reaching the caller.
  for (const char* bad : {R"({"id":"b-2001",)", R"({"id":["b-2001"]})", "[1]"}) {
    SCOPED_TRACE(bad);
    StoreBed bed;
    bed.http.storage->store().putString(LocalStorage::kBranch, bad);
    EXPECT_FALSE(bed.load());
    EXPECT_TRUE(bed.http.server.requests().empty());
    EXPECT_FALSE(bed.store->cachedData());
  }
}

// The answer itself is readable here and only lacks the stored branch. The copy is replaced before
// the branch is looked up, which is why it is new while the stored branch and the tables stay as
// they were.
TEST(DataService, NoMatchingBranchKeepsTheNewCopyButNotTheBranchOrTables) {
  StoreBed bed;
  ASSERT_TRUE(bed.load());
  const auto first = bed.store->cachedData();
  const auto firstTables = bed.store->menuTables();
  // Taken as JSON so that the whole record is compared by content later, not just its name.
  const Json branchBefore = toJson(*bed.storedBranch());

  bed.serverData()["branches"] = Json::parse(R"([{"id":"b-2002","companyID":"c-1001","name":"Airport"}])");
  EXPECT_FALSE(bed.load());
  EXPECT_EQ(bed.log, std::vector<std::string>{"Get Data From Pos Failed - branchId: b-2001"});
  ASSERT_TRUE(bed.store->cachedData());
  // A different pointer proves the replacement. Until the next successful load, cachedData() and
  // the source of menuTables() are therefore two different objects.
  EXPECT_NE(bed.store->cachedData(), first);
  EXPECT_EQ(bed.store->cachedData()->branches.size(), 1u);
  EXPECT_EQ(toJson(*bed.storedBranch()), branchBefore);
  EXPECT_EQ(bed.store->menuTables(), firstTables);
  // Still 1 from the first load: a failed load does not run the logo hook.
  EXPECT_EQ(bed.logoClears, 1);
  QTest::qWait(20);
  EXPECT_EQ(bed.http.reporter->reports(), 0u);
}

TEST(DataService, FailedRequestOrReadKeepsEverything) {
  // The replies fail at different points: the status, the JSON syntax, the top-level type, the
  // type of a field, and a status whose body would parse. All of them have to be noticed before
  // the cached copy is replaced.
  const StandinReply replies[] = {StandinReply::text("down", 500), StandinReply::text("<html>"),
                                  StandinReply::json(Json::array()),
                                  StandinReply::json(Json::parse(R"({"menuItems":[{"id":"x"}]})")),
                                  // A refusal's JSON object would read as an empty store: no staff, no items.
                                  StandinReply::json(Json{{"message", "No such branch"}}, 404)};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.body);
    // A fresh bed per reply, loaded once successfully, so that there is an older copy and older
    // tables to keep and the log holds only the line of the failure.
    StoreBed bed;
    ASSERT_TRUE(bed.load());
    const auto first = bed.store->cachedData();
    const auto firstTables = bed.store->menuTables();
    bed.http.server.replyWith("GET", "/api/data", reply);
    EXPECT_FALSE(bed.load());
    EXPECT_EQ(bed.log, std::vector<std::string>{"Get Data From Pos Failed - branchId: b-2001"});
    EXPECT_EQ(bed.store->cachedData(), first);
    EXPECT_EQ(bed.store->menuTables(), firstTables);
    QTest::qWait(20);
    EXPECT_EQ(bed.http.reporter->reports(), 0u);
  }
  StoreBed refused;
  auto env = refused.http.refusedEnv();
  // A second service on the same store and log, whose environment makes the request itself fail.
  // The logo hook is left empty, since a failed load does not need it.
  DataService service(env, refused.store, {[&](const std::string& l) { refused.log.push_back(l); }, {}});
  EXPECT_FALSE(runTask(service.getDataFromPos()));
  EXPECT_EQ(refused.log.size(), 1u);
}

// Unlike a failed request, this failure comes after the copy was replaced: the answer is readable,
// but building the tables from it fails. The tables are published whole or not at all, so readers
// keep the earlier ones.
TEST(DataService, BrokenMenuDataPublishesNoTables) {
  // Each breaks one thing the tables rely on, after earlier tables were built.
  const std::vector<std::function<void(Json&)>> breaks = {
      [](Json& d) { d.erase("menus"); },
      [](Json& d) { d["menus"][0]["menuCategories"][1]["items"][0].erase("orderIndex"); },
      [](Json& d) { d["modificationGroups"][0]["modifierItems"][1].erase("orderIndex"); },
      [](Json& d) { d["menuItems"][7].erase("id"); },
      [](Json& d) { d["menuCategories"][0].erase("active"); },
      [](Json& d) { d["menuCategories"].push_back(d["menuCategories"][0]); },
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    SCOPED_TRACE(i);
    StoreBed bed;
    ASSERT_TRUE(bed.load());
    const auto firstTables = bed.store->menuTables();
    // Edited between the two loads: the first must succeed to leave tables behind, the second must
    // meet the broken data.
    breaks[i](bed.serverData());
    EXPECT_FALSE(bed.load());
    EXPECT_EQ(bed.log, std::vector<std::string>{"Get Data From Pos Failed - branchId: b-2001"});
    EXPECT_EQ(bed.store->menuTables(), firstTables);
    // source is the copy the tables were built from, so a mismatch shows that the load got past
    // storing the new copy before it failed.
    EXPECT_NE(bed.store->cachedData(), firstTables->source);  // the copy is already new
  }
}

// The milder counterpart of the test above: a missing flag on a special-request record costs that
// one record and a log line, while the load still succeeds and the menu stays complete.
TEST(DataService, UnflaggedSpecialRequestRecordsAreLeftOutNotFatal) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    const char* line;
    std::vector<std::string> prefixes;
    std::vector<std::int64_t> groups;
  };
  // The indices count from 0 while the log names ids: prefix [2] has id 3 and group [2] has id
  // 203. In the first case "Less" goes and group 203 stays; in the second the prefixes stay and no
  // group is left.
  const Case cases[] = {
      {"prefix without enabled", [](Json& d) { d["specialRequestPrefixes"][2].erase("enabled"); },
       "Special-request prefix 3 without enabled: not offered", {"Add", "No"}, {203}},
      {"group without isActive", [](Json& d) { d["modificationGroups"][2].erase("isActive"); },
       "Special-request group 203 without isActive: not offered", {"Add", "No", "Less"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreBed bed;
    c.edit(bed.serverData());
    ASSERT_TRUE(bed.load());
    EXPECT_EQ(bed.log, std::vector<std::string>{c.line});
    const auto& tables = *bed.store->menuTables();
    std::vector<std::string> prefixes;
    for (const auto& p : tables.specialRequestPrefixes) prefixes.push_back(*p.type);
    EXPECT_EQ(prefixes, c.prefixes);
    std::vector<std::int64_t> groups;
    for (const auto& g : tables.specialRequestGroups) groups.push_back(g->id);
    EXPECT_EQ(groups, c.groups);
    EXPECT_EQ(tables.menuItems.size(), 12u);  // the rest of the menu is there
    // The group is missing only from the special-request list; its name can still be looked up.
    EXPECT_EQ(tables.modifierGroupNameList.count(203), 1u);
  }
}

// The combo page shows sections and items by orderIndex and the line check
// counts sections by position: both read the order the load leaves.
TEST(DataService, CombosAreSortedOnceAtTheLoad) {
  StoreBed bed;
  Json& combo = bed.serverData()["menuItems"][6];  // 1007: cs-1 (index 1) offers 1003, 1004; cs-2 (index 2)
  // The sections are now served as cs-2, cs-1, so cs-1 with items 1003 and 1004 is found at index
  // 1 below.
  std::swap(combo["comboSections"][0], combo["comboSections"][1]);
  Json& items = combo["comboSections"][1]["items"];
  std::swap(items[0], items[1]);
  // Appended last and without an orderIndex, which counts as 0. Served as cs-2, cs-1, cs-0 with
  // indices 2, 1, 0, the sections must come out as cs-0, cs-1, cs-2.
  combo["comboSections"].push_back(Json::parse(R"({"id":"cs-0","menuItemId":1007,"items":[]})"));  // no index: 0
  ASSERT_TRUE(bed.load());
  const auto& sections = bed.store->menuTables()->menuItemMap.at(1007)->comboSections;
  std::vector<std::string> ids;
  for (const auto& section : sections) ids.push_back(section->id.value_or(""));
  EXPECT_EQ(ids, (std::vector<std::string>{"cs-0", "cs-1", "cs-2"}));
  EXPECT_EQ(sections[1]->items[0]->menuItemId, 1003);
  EXPECT_EQ(sections[1]->items[1]->menuItemId, 1004);
  // Both ways lead to the same section objects in the same order, so a reader of the copy and a
  // reader of the tables see one sorted list.
  EXPECT_EQ(sections, bed.store->cachedData()->menuItems[6]->comboSections);
}

// Linking such a part would make the item contain itself, and writing it as JSON would not end.
// The load leaves out just the link that closes the circle, logs it and still succeeds.
TEST(DataService, ComboPartLeadingBackToItsItemIsNotLinked) {
  // Item 1007 is the sample combo: cs-1 offers 1003 and 1004, cs-2 1005 and 1006.
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::string line;
    std::size_t unlinkedPart;  // in 1007's first section
  };
  // In the first case part 1 of cs-1, formerly 1004, becomes 1007 itself. In the second, item 1003
  // comes earlier in the list and gets its link to 1007; when 1007 is linked in turn, its part 0,
  // which is 1003, would close the circle and stays unlinked.
  const Case cases[] = {
      {"offers itself", [](Json& d) { d["menuItems"][6]["comboSections"][0]["items"][1]["menuItemId"] = 1007; },
       "Combo part 1007 of menu item 1007 leads back to the item: not linked", 1},
      {"through another combo",
       [](Json& d) {
         // 1003, linked first, offers 1007, which offers 1003.
         d["menuItems"][2]["comboSections"] =
             Json::parse(R"([{"id":"cs-9","menuItemId":1003,"items":[{"menuItemId":1007}]}])");
       },
       "Combo part 1003 of menu item 1007 leads back to the item: not linked", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreBed bed;
    c.edit(bed.serverData());
    ASSERT_TRUE(bed.load());
    EXPECT_EQ(bed.log, std::vector<std::string>{c.line});
    const auto& tables = *bed.store->menuTables();
    const auto& parts = tables.menuItemMap.at(1007)->comboSections.at(0)->items;
    // True only if the expected part has no item and its neighbours do, so a load that drops more
    // links than needed fails here too.
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(!parts[i]->menuItem, i == c.unlinkedPart) << i;
    // Written whole: no item nests itself.
    const Json written = toJson(*bed.store->cachedData());
    // Only a link is dropped, not a record: the 13 items of the sample are still written.
    EXPECT_EQ(written["menuItems"].size(), 13u);
  }
}

// The records are shared by the copy, the tables and their readers, so a change made through one
// pointer would show everywhere. Handing them out as const turns such a change into a compile
// error.
TEST(DataService, StoreDataReachesReadersAsConst) {
  using Cached = std::remove_reference_t<decltype(*std::declval<StoreData>().cachedData())>;
  static_assert(std::is_const_v<Cached>);
  using Tables = MenuTables;
  // The element is dereferenced before the check, because a const container or smart pointer says
  // nothing about the object it points to.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*std::declval<Tables>().menuItems[0])>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*std::declval<Tables>().menuBookItems[0])>>);
  static_assert(
      std::is_const_v<std::remove_reference_t<decltype(*std::declval<Tables>().menuItemMap.begin()->second)>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*std::declval<Tables>().specialRequestGroups[0])>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*std::declval<Tables>().menus()->at(0))>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*std::declval<StoreData>().storeMenuItems()[0])>>);
  StoreBed bed;
  ASSERT_TRUE(bed.load());
  const auto& items = bed.store->storeMenuItems();
  ASSERT_EQ(items.size(), bed.store->cachedData()->menuItems.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], bed.store->cachedData()->menuItems[i]);
}

// Two loads run at the same time in two arrangements: answers in the order of the requests, then
// the older answer last. In both the load started last decides what is shown.
TEST(DataService, OverlappingLoadsPublishWholeAndTheLastStartedWins) {
  StoreBed bed;
  Json second = standin::sampleStoreData();
  // Item 1001 in language 1, the very name that shownName reads back.
  second["menuItems"][0]["nameList"][0]["localName"] = "Second Spring Rolls";
  const auto shownName = [&] {
    // The copy and the tables are always of the same load.
    EXPECT_EQ(bed.store->menuTables()->source, bed.store->cachedData());
    EXPECT_EQ(ItemNameUtil::getItemName(*bed.store->menuTables(), 1001, 1),
              bed.store->cachedData()->menuItems.at(0)->nameList.at(0).localName);
    return bed.store->cachedData()->menuItems.at(0)->nameList.at(0).localName;
  };
  // In order, whichever worker ends first.
  bed.http.server.replyOnce("GET", "/api/data", StandinReply::json(standin::sampleStoreData()));
  bed.http.server.replyOnce("GET", "/api/data", StandinReply::json(second));
  const auto asked = [&] { return bed.http.server.requestsTo("GET", "/api/data").size(); };
  auto first = bed.service.getDataFromPos();
  // The queued replies are handed out in turn, so the first request must have arrived before the
  // second load starts; otherwise either load could get either answer.
  ASSERT_TRUE(testing::waitUntil([&] { return asked() == 1; }));
  auto other = bed.service.getDataFromPos();
  EXPECT_TRUE(runTask(std::move(first)));
  EXPECT_TRUE(runTask(std::move(other)));
  EXPECT_EQ(shownName(), "Second Spring Rolls");

  // The older answer arrives last: it never replaces the newer data.
  bed.http.server.holdRequestsTo("GET", "/api/data");
  // Replies are taken when a request is released, not when it arrives. The newer load is released
  // first and gets this one, the older load gets the sample that follows.
  bed.http.server.replyOnce("GET", "/api/data", StandinReply::json(second));
  bed.http.server.replyOnce("GET", "/api/data", StandinReply::json(standin::sampleStoreData()));
  // Created after the first pair of loads, so it counts only what the next two publish.
  QSignalSpy published(bed.store.get(), &StoreData::menuTablesChanged);
  auto older = bed.service.getDataFromPos();
  ASSERT_TRUE(testing::waitUntil([&] { return bed.http.server.heldRequests() == 1; }));
  auto newer = bed.service.getDataFromPos();
  ASSERT_TRUE(testing::waitUntil([&] { return bed.http.server.heldRequests() == 2; }));
  // Held requests count from 0 in order of arrival, so 1 is the newer load while the older one
  // keeps waiting.
  bed.http.server.releaseHeldRequest(1);
  EXPECT_TRUE(runTask(std::move(newer)));
  bed.http.server.releaseHeldRequests();
  // The overtaken load still reports success, although its data is dropped: one publication for
  // two loads, and no failure in the log.
  EXPECT_TRUE(runTask(std::move(older)));
  EXPECT_EQ(published.count(), 1);
  EXPECT_EQ(shownName(), "Second Spring Rolls");
  EXPECT_TRUE(bed.log.empty());
}

// Calls buildMenuTables directly on small hand-written data, without server or storage, for cases
// the sample does not contain.
TEST(DataService, PlacementEdgeCases) {
  // Category 1 is inactive and comes first in the text but second by orderIndex. Item 10 is placed
  // in both categories and has two names in one language; item 99 is placed but has no record.
  auto data = fromJson<DataPtr>(Json::parse(R"({
      "menuCategories":[{"id":1,"active":false,"showOnSalesReceipt":true},{"id":2,"active":true}],
      "menuItems":[{"id":10,"nameList":[{"languageID":1,"localName":"A"},{"languageID":1,"localName":"B"}]},
                   {"id":11,"nameList":[{"languageID":2,"localName":"x"}]}],
      "menus":[{"menuCategories":[
          {"menuCategoryID":1,"orderIndex":2,"items":[{"menuItemId":10,"orderIndex":1},{"menuItemId":99,"orderIndex":2}]},
          {"menuCategoryID":2,"orderIndex":1,"items":[{"menuItemId":10,"orderIndex":1}]}]}]})"));
  auto tables = DataService::buildMenuTables(data);
  const auto& placed = data->menus->at(0)->menuCategories;
  // The build sorts the categories within the data it was given, so category 2 with orderIndex 1
  // now stands before category 1 with orderIndex 2.
  EXPECT_EQ(placed[0]->menuCategoryID, 2);
  ASSERT_TRUE(placed[1]->menuCategory);
  EXPECT_FALSE(placed[1]->menuCategory->id);  // inactive: an empty category
  // The record says true, but the empty category that replaces an inactive one carries none of its
  // values.
  EXPECT_FALSE(placed[1]->menuCategory->showOnSalesReceipt);
  EXPECT_EQ(ids(tables->menuBookItems), (std::vector<std::int64_t>{10, 10, 99}));
  // A placement without a record stays in the placement list with a null item, so readers of
  // menuBookItems must check for it. It does not reach menuItems or the item map, which hold item
  // 10 once.
  EXPECT_FALSE(tables->menuBookItems[2]->menuItem);
  ASSERT_EQ(tables->menuItems.size(), 1u);
  EXPECT_EQ(tables->menuItemMap.size(), 1u);
  EXPECT_EQ(ItemNameUtil::getItemName(*tables, 10, 1), "B");  // the later entry wins
  EXPECT_EQ(ItemNameUtil::getItemName(*tables, 11, 2), "x");

  // Nothing placed: no items, but every item still has its names.
  auto unplaced = fromJson<DataPtr>(Json::parse(R"({"menus":[],"menuItems":[{"id":10},{"id":11}]})"));
  auto empty = DataService::buildMenuTables(unplaced);
  EXPECT_TRUE(empty->menuItems.empty());
  EXPECT_TRUE(empty->menuItemMap.empty());
  EXPECT_TRUE(empty->menuBookItems.empty());
  EXPECT_EQ(empty->menuItemNameList.size(), 2u);

  // Before any load menuTables() already gives an empty set of tables, so readers may dereference
  // it; only menus() is null.
  StoreData fresh;
  EXPECT_FALSE(fresh.menuTables()->menus());
  EXPECT_TRUE(fresh.menuTables()->menuItemNameList.empty());
  EXPECT_TRUE(fresh.menuTables()->modifierItemNameList.empty());
}

// reloadData succeeds when the server accepts the invalidate request and gives false when it
// refuses, here with a 409.
TEST(DataService, ReloadAsksTheServerToRebuild) {
  StoreBed bed;
  EXPECT_TRUE(runTask(bed.service.reloadData()));
  EXPECT_EQ(bed.http.server.requestsTo("GET", "/api/data/invalidate").size(), 1u);
  bed.http.server.replyOnce("GET", "/api/data/invalidate", StandinReply::text("busy", 409));
  EXPECT_FALSE(runTask(bed.service.reloadData()));
}

}  // namespace
}  // namespace kelth
