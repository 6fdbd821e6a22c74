/*
 * Checks the holders of device-local settings against a settings file in a temporary folder: what
 * they read first, what a change writes back and when they signal it. The bed builds the holders
 * on the first call to holders(), so a test can put stored values and a signed-in staff member in
 * place beforehand. Sign-ins go to a recording function, which lets a test see who would have been
 * signed in. The tests then compare the held value with the stored one and count the change
 * signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"

namespace kelth {
namespace {

// The folder is declared first because the storage opens its file inside it; on destruction the
// holders go first and the folder last.
struct DeviceBed {
  QTemporaryDir dir;
  std::shared_ptr<LocalStorage> storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("s.json")));
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::optional<std::int64_t> signedIn;
  std::vector<std::optional<std::int64_t>> signIns;  // ids handed to setStaff
  std::unique_ptr<Holders> made;

  Holders& holders() {
    if (!made) {
      // Both functions capture the bed itself, so it must stay in place while the holders live.
      // The signed-in id is looked up at each call, so a test may set it after constructing the
      // bed.
      StaffSeam staff{[this] { return signedIn; },
                      [this](std::optional<Staff> s) { signIns.push_back(s ? s->id : std::nullopt); }};
      made = std::make_unique<Holders>(HolderDeps{storage, store, staff, [](const std::string&) {}});
    }
    return *made;
  }
  // The edit works on the JSON before it is parsed, which lets a test create data such as two
  // staff members with the same id.
  void loadSampleStore(const std::function<void(Json&)>& edit = {}) {
    Json json = standin::sampleStoreData();
    if (edit) edit(json);
    DataPtr data = fromJson<DataPtr>(json);
    store->setCachedData(data);
    // The menu tables are derived from the same data object, so the store never holds tables that
    // belong to other data.
    store->setMenuTables(DataService::buildMenuTables(data));
  }
  // The fallback text tells a key that was never written from one that holds an empty string.
  std::string stored(const char* key) const { return storage->store().getString(key, "<absent>"); }
};

TEST(CreditCardTerminalService, SetIpAndTypeStoreTheWholeRecord) {
  struct Case {
    const char* name;
    const char* stored;  // "" : nothing stored
    std::function<void(CreditCardTerminalService&)> act;
    const char* expected;
  };
  // Each setter changes one field and writes the whole record back, with the other field kept or
  // null if there was none. In the last row the stored ip is the number 5, not a string, so the
  // record is treated as missing and setType("pax") starts from an ip of null.
  const Case cases[] = {
      {"type with nothing held", "", [](auto& s) { s.setType("pax"); }, R"({"ip":null,"type":"pax"})"},
      {"ip with nothing held", "", [](auto& s) { s.setIp("127.0.0.9"); }, R"({"ip":"127.0.0.9","type":null})"},
      {"empty ip keeps the type", R"({"ip":"127.0.0.9","type":"dejavoo"})", [](auto& s) { s.setIp(""); },
       R"({"ip":"","type":"dejavoo"})"},
      {"type keeps the ip", R"({"ip":"127.0.0.9","type":"dejavoo"})", [](auto& s) { s.setType("pax"); },
       R"({"ip":"127.0.0.9","type":"pax"})"},
      {"unreadable stored record is none", R"({"ip":5})", [](auto& s) { s.setType("pax"); },
       R"({"ip":null,"type":"pax"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceBed bed;
    // The raw text is written before the holders are built, so the service meets it as its
    // starting state.
    bed.storage->store().putString(LocalStorage::kCreditCardTerminal, c.stored);
    auto& service = bed.holders().creditCardTerminalService;
    QSignalSpy spy(&service, &Holder::changed);
    c.act(service);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bed.stored(LocalStorage::kCreditCardTerminal), c.expected);
    ASSERT_TRUE(service.value());
    // The value in memory and the text in storage must match exactly, or a restart would bring up
    // a different terminal.
    EXPECT_EQ(toJsonText(*service.value()), c.expected);
  }
  DeviceBed bed;
  EXPECT_FALSE(bed.holders().creditCardTerminalService.value());
}

TEST(TabletOrderMode, StartsFromTheStoredSettingWithTheSignedInStaff) {
  struct Case {
    const char* name;
    const char* stored;
    std::optional<std::int64_t> signedIn;
    std::optional<std::int64_t> staffId;
  };
  // A stored staff id wins over the signed-in one: 2 is kept although 3 is signed in. The
  // signed-in id only fills a gap, and with nobody signed in the id stays empty.
  const Case cases[] = {
      {"stored staff kept", R"({"mode":"staffOrder","staffId":2})", 3, 2},
      {"none stored: the signed-in one", R"({"mode":"staffOrder"})", 3, 3},
      {"nobody signed in", R"({"mode":"staffOrder"})", std::nullopt, std::nullopt},
      {"nothing stored", "", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceBed bed;
    bed.storage->store().putString(LocalStorage::kTabletOrderSetting, c.stored);
    bed.signedIn = c.signedIn;
    const TabletOrderSetting& value = bed.holders().tabletOrderMode.value();
    EXPECT_EQ(value.staffId, c.staffId);
    // The pointer test looks at the first character, so an empty text selects the default mode,
    // "selfOrder".
    EXPECT_EQ(value.mode, *c.stored ? "staffOrder" : "selfOrder");
    EXPECT_FALSE(value.lockTable);
    EXPECT_TRUE(value.servicePosIds.empty());
  }
}

TEST(TabletOrderMode, SetSettingSignsInItsStaffOnceTheStoreDataIsLoaded) {
  TabletOrderSetting setting;
  setting.mode = "staffOrder";
  setting.staffId = 2;
  setting.servicePosIds = {"till-1", "till-2"};

  // Not loaded: stored, nothing else.
  DeviceBed before;
  // The old list is there to show that it survives: without store data neither the notifier list
  // nor the sign-in is touched, although the setting itself is stored and signalled.
  before.storage->setNotifierPOSs({"old"});
  QSignalSpy spy(&before.holders().tabletOrderMode, &Holder::changed);
  before.holders().tabletOrderMode.setSetting(setting);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(before.holders().tabletOrderMode.value(), setting);
  EXPECT_EQ(StoredRecords(*before.storage).tabletOrderSetting(), setting);
  EXPECT_TRUE(before.signIns.empty());
  EXPECT_EQ(before.storage->notifierPOSs(), std::vector<std::string>{"old"});

  struct Case {
    const char* name;
    std::optional<std::int64_t> staffId;
    std::function<void(Json&)> edit;
    std::optional<std::int64_t> signedIn;
  };
  // The staff member is signed in only if exactly one matches. Giving the first one id 2 as well
  // makes two matches for id 2, so the choice is ambiguous and nobody is signed in, just as for
  // the unknown id 9.
  const Case cases[] = {
      {"one match", 2, {}, 2},
      {"no such staff", 9, {}, std::nullopt},
      {"two with that id", 2, [](Json& d) { d["staffs"][0]["id"] = 2; }, std::nullopt},
      {"no staff id, a staff without id", std::nullopt, [](Json& d) { d["staffs"][0].erase("id"); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceBed bed;
    bed.loadSampleStore(c.edit);
    TabletOrderSetting s = setting;
    s.staffId = c.staffId;
    bed.holders().tabletOrderMode.setSetting(s);
    // The sign-in function is called once even if nobody matches, then with no staff member. The
    // notifier list is replaced in those cases too.
    ASSERT_EQ(bed.signIns.size(), 1u);
    EXPECT_EQ(bed.signIns[0], c.signedIn);
    EXPECT_EQ(bed.storage->notifierPOSs(), setting.servicePosIds);
  }
}

TEST(DeviceHolders, PaperSizeIsStoredOnEveryChange) {
  DeviceBed absent;
  // With nothing stored the size falls back to 80mm.
  EXPECT_EQ(absent.holders().receiptSize.value(), "80mm");
  DeviceBed bed;
  bed.storage->setReceiptPaperSize("48mm");
  auto& size = bed.holders().receiptSize;
  EXPECT_EQ(size.value(), "48mm");
  QSignalSpy spy(&size, &Holder::changed);
  size.setPaperSize("58mm");
  EXPECT_EQ(size.value(), "58mm");
  EXPECT_EQ(bed.storage->receiptPaperSize(), "58mm");
  EXPECT_EQ(spy.count(), 1);
}

TEST(DeviceHolders, CopiesOfTheStoreStartAtTheirFirstRead) {
  DeviceBed bed;
  // Made before anything is stored, so the reads below show that the values are fetched at first
  // use and not at construction.
  auto& h = bed.holders();
  bed.storage->setServerIp("127.0.0.2");
  bed.storage->setEnableLocalServer(true);
  bed.storage->setCreditCardTestMode(true);
  Branch first;
  first.id = "b-1";
  StoredRecords(*bed.storage).setBranch(first);
  // Read after the holders were made: the store as it is now.
  EXPECT_EQ(h.serverIp.value(), "127.0.0.2");
  // The editable address starts from the same stored setting as the read-only one, but each keeps
  // its own copy afterwards.
  EXPECT_EQ(h.localServerIp.value(), "127.0.0.2");
  EXPECT_TRUE(h.enableLocalServer.value());
  EXPECT_TRUE(h.creditCardTestMode.value());
  ASSERT_TRUE(h.branch.value());
  EXPECT_EQ(h.branch.value()->id, "b-1");

  bed.storage->setServerIp("127.0.0.3");
  Branch second;
  second.id = "b-2";
  StoredRecords(*bed.storage).setBranch(second);
  EXPECT_EQ(h.serverIp.value(), "127.0.0.2");
  EXPECT_EQ(h.localServerIp.value(), "127.0.0.2");
  EXPECT_EQ(h.branch.value()->id, "b-1");  // never refreshed

  QSignalSpy spy(&h.serverIp, &Holder::changed);
  // Invalidating signals by itself, before anyone reads; the next read then fetches the stored
  // address again.
  h.serverIp.invalidate();
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(h.serverIp.value(), "127.0.0.3");

  // Editable copies: changing them writes nothing.
  h.localServerIp.set("127.0.0.4");
  h.enableLocalServer.set(false);
  // The stored values are those from before the edits, so a caller that wants to keep an edited
  // address or flag has to write it to the storage itself.
  EXPECT_EQ(bed.storage->serverIp(), "127.0.0.3");
  EXPECT_TRUE(bed.storage->enableLocalServer());

  DeviceBed empty;
  EXPECT_FALSE(empty.holders().creditCardTestMode.value());
  EXPECT_FALSE(empty.holders().enableLocalServer.value());
  EXPECT_FALSE(empty.holders().branch.value());
}

}  // namespace
}  // namespace kelth
