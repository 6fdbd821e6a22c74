// The tablet's start page against the stand-in's sample store: the opening
// load by working mode, the start roads, the table's order, the settings
// gate behind the tablet's access code or a member's PIN, the pictures and
// the language choice; the floor plan's live tables and tiles.

#include <gtest/gtest.h>

#include "core/detached_task.h"
#include "core/settings/settings_access_code.h"
#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "standin/routes/party_store.h"
#include "ui/controls/number_keys.h"
#include "ui/controls/number_input_controller.h"
#include "ui/tablet/start_order_page.h"
#include "ui/tablet/tables_thumbnail_page.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_start_tests {
namespace {

using testing::TabletBed;
using tablet::StartOrderPageController;
using tablet::TablesThumbnailController;
using tablet::TabletPageHolder;

const QString kPicker = "qrc:/Kelth/Tablet/TablePickerSheet.qml";
const QString kGuests = "qrc:/Kelth/Tablet/GuestCountDialog.qml";
const QString kOccupied = "qrc:/Kelth/Tablet/HomePageTableOccupiedDialog.qml";

struct TabletStart : ::testing::Test {
  // The start page of `mode`, opened and loaded.
  StartOrderPageController& open(const char* mode, const std::function<void(TabletOrderSetting&)>& setup = {}) {
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    s.mode = mode;
    // The callback runs after the mode is set and before the setting is stored, so it may change
    // any field. The test for emptiness is needed because calling an empty std::function throws.
    if (setup) setup(s);
    t.holders().tabletOrderMode.set(s);
    t.start();
    EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
    auto* page = qobject_cast<StartOrderPageController*>(t.nav().topController());
    EXPECT_TRUE(page);
    EXPECT_TRUE(t.settleUntil([&] { return !page->loading(); }));
    return *page;
  }
  void tapStart(StartOrderPageController& page) {
    ASSERT_TRUE(page.startClick());
    // A start can end in two ways: the guard is released, or a dialog opens and keeps the guard
    // busy until it is answered. Waiting for the guard alone would never finish in the second
    // case.
    ASSERT_TRUE(t.settleUntil([&] { return !page.guard()->busy() || !t.openDialogs().isEmpty(); }));
  }
  // A reference into the server's live table, not a copy. Changes must be made before open(),
  // whose load is what brings them to the page.
  Json& data() { return t.bed.server.store().table("data"); }
  std::size_t creates() { return t.requestCount("POST", "/api/order"); }
  QObject* topDialogController() {
    // The host lists dialogs from bottom to top, so the last is the visible one. The controller
    // comes back as a plain QObject, or null when nothing is open; callers cast it and assert,
    // which also catches a dialog of another kind.
    const QVariantList all = t.dialogs().dialogs();
    if (all.isEmpty()) return nullptr;
    return all.back().toMap().value("properties").toMap().value("controller").value<QObject*>();
  }
  Json& orderRecord(const std::string& id) {
    standin::parties(t.bed.server.store());  // seeds the sample parties and their orders
    Json* o = t.storedOrder(id);
    EXPECT_TRUE(o);
    return *o;
  }

  TabletBed t;
};

TEST_F(TabletStart, TheOpeningLoadSignsInTheModesStaffMember) {
  struct Case {
    const char* mode;
    std::optional<std::int64_t> stored;
    const char* nickName;
    std::optional<std::int64_t> storedAfter;
  };
  // Sample staff: 1 Mia (takes orders), 2 Leo (takes orders), 4 "Self order".
  const std::vector<Case> cases = {
      {"selfOrder", std::nullopt, "Self order", 4},   {"useTableSide", 2, "Self order", 4},
      {"digitalMenu", std::nullopt, "Self order", 4}, {"staffOrder", 2, "Leo", 2},
      {"staffOrder", std::nullopt, "Mia", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + (c.stored ? std::to_string(*c.stored) : "none"));
    TabletBed bed;
    TabletOrderSetting s = bed.holders().tabletOrderMode.value();
    s.mode = c.mode;
    s.staffId = c.stored;
    bed.holders().tabletOrderMode.set(s);
    bed.start();
    auto* page = qobject_cast<StartOrderPageController*>(bed.nav().topController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(bed.settleUntil([&] { return !page->loading(); }));
    EXPECT_EQ(bed.bed.storage->posMode(), "tablet_order");
    const auto& staff = bed.context->staffServiceProvider()->staff();
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->nickName, c.nickName);
    EXPECT_EQ(bed.holders().tabletOrderMode.value().staffId, c.storedAfter);
    // The probe asked the branch's own logo once, on the picture stand-in.
    EXPECT_EQ(bed.images.logoPaths, QStringList{"/c-1001/b-2001/homepage-logo.png"});
    EXPECT_TRUE(page->logoAvailable());
    EXPECT_EQ(page->logo().toString(),
              QString("http://127.0.0.1:%1/c-1001/b-2001/homepage-logo.png").arg(bed.images.port));
  }
}

TEST_F(TabletStart, ALogoAnsweredWithARefusalLeavesTheFallback) {
  for (const int status : {403, 404}) {
    TabletBed bed;
    bed.images.logoStatus = status;
    bed.start();
    auto* page = qobject_cast<StartOrderPageController*>(bed.nav().topController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(bed.settleUntil([&] { return !page->loading(); }));
    EXPECT_FALSE(page->logoAvailable());
    EXPECT_EQ(page->logo().toString(), StartOrderPageController::kLogoFallback);
    // A missing logo is an ordinary state for a store, so the refusal is not reported to the
    // guest.
    EXPECT_FALSE(bed.dialogs().toastVisible());
  }
}

TEST_F(TabletStart, WithoutALocalServerNothingLoadsAndStartAsksForTheNetwork) {
  // Switched off before open(), since the opening load looks at it. Loading must still come to an
  // end, or open() would wait in vain; the network message is held back until someone taps start.
  t.bed.storage->setEnableLocalServer(false);
  StartOrderPageController& page = open("selfOrder");
  EXPECT_EQ(t.requestCount("GET", "/api/data"), 0u);
  EXPECT_FALSE(t.dialogs().toastVisible());
  EXPECT_FALSE(t.context->staffServiceProvider()->signedIn());
  tapStart(page);
  EXPECT_EQ(t.dialogs().toastText(), StartOrderPageController::kCheckNetwork);
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
  EXPECT_EQ(creates(), 0u);
}

TEST_F(TabletStart, SelfOrderStartsByTheStoresSelfOrderSetting) {
  struct Case {
    std::optional<bool> stayToGo, rewards;
    bool settings;
    const char* route;
    bool creates;
  };
  // The rows show the order of precedence: stay-or-to-go comes first even when rewards are on too,
  // then the member page, then the menu. Only the last road creates the order at once. An absent
  // key and an absent settings record both count as off.
  const std::vector<Case> cases = {
      {true, true, true, "/stay-togo", false},
      {false, true, true, "/member-join", false},
      {false, false, true, "/menu", true},
      {std::nullopt, std::nullopt, true, "/menu", true},
      {std::nullopt, std::nullopt, false, "/menu", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    TabletBed bed;
    Json& d = bed.bed.server.store().table("data");
    if (!c.settings) {
      d.erase("selfOrderSetting");
    } else {
      // Both keys are removed first so that a row without a value leaves the key truly absent,
      // whatever the sample store holds. Writing false instead would not test the missing case.
      d["selfOrderSetting"].erase("showStayToGo");
      d["selfOrderSetting"].erase("enableRewards");
      if (c.stayToGo) d["selfOrderSetting"]["showStayToGo"] = *c.stayToGo;
      if (c.rewards) d["selfOrderSetting"]["enableRewards"] = *c.rewards;
    }
    bed.setMode("selfOrder");
    bed.start();
    auto* page = qobject_cast<StartOrderPageController*>(bed.nav().topController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(bed.settleUntil([&] { return !page->loading(); }));
    ASSERT_TRUE(page->startClick());
    ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().names().size() == 2; }));
    EXPECT_EQ(bed.nav().names().back(), c.route);
    const auto posts = bed.bed.server.requestsTo("POST", "/api/order");
    ASSERT_EQ(posts.size(), c.creates ? 1u : 0u);
    if (c.creates) {
      const auto order = bed.orders().order();
      ASSERT_TRUE(order);
      EXPECT_EQ(order->orderType, "to go");
      EXPECT_EQ(posts.front().queryValue("guests").value_or(""), "1");
      EXPECT_EQ(posts.front().queryValue("delivery_fee").value_or(""), "0");
    }
  }
}

TEST_F(TabletStart, StaffOrderGoesStraightToTheLockedTablesOrder) {
  orderRecord("o-101")["orderStatus"] = "open";
  // Built by hand with only an id and a name, so the lock does not depend on the record being the
  // same object as the one in the loaded floor plan. With it the page skips the picker and
  // continues the order already open at T1.
  auto locked = std::make_shared<FloorSectionTable>();
  locked->id = "t-1";
  locked->name = "T1";
  StartOrderPageController& page = open("staffOrder", [&](TabletOrderSetting& s) {
    s.lockTable = true;
    s.lockedTableSection = locked;
  });
  tapStart(page);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().names().size() == 2; }));
  EXPECT_EQ(t.nav().names().back(), "/menu");
  EXPECT_FALSE(t.openDialogs().contains(kPicker));
  ASSERT_TRUE(t.orders().order());
  EXPECT_EQ(t.orders().order()->id, "o-101");
  EXPECT_EQ(creates(), 0u);
}

TEST_F(TabletStart, TheLockWithoutAStoredTableShowsThePickerAndLeavingItCreatesNothing) {
  StartOrderPageController& page = open("staffOrder", [](TabletOrderSetting& s) { s.lockTable = true; });
  ASSERT_TRUE(page.startClick());
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kPicker; }));
  auto* plan = qobject_cast<TablesThumbnailController*>(topDialogController());
  ASSERT_TRUE(plan);
  plan->back();
  // Leaving the picker must release the guard, otherwise the start button would stay dead. Nothing
  // may have been asked about a table by then, since none was chosen.
  ASSERT_TRUE(t.settleUntil([&] { return !page.guard()->busy(); }));
  EXPECT_TRUE(t.openDialogs().isEmpty());
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
  EXPECT_EQ(creates(), 0u);
  EXPECT_EQ(t.requestCount("GET", "/v2/party/table/T1"), 0u);
}

TEST_F(TabletStart, APickedTableIsStoredAndAskedForItsOrder) {
  StartOrderPageController& page = open("staffOrder");
  ASSERT_TRUE(page.startClick());
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kPicker; }));
  auto* plan = qobject_cast<TablesThumbnailController*>(topDialogController());
  ASSERT_TRUE(plan);
  // T2 of "Main Hall" has nobody: the guest count.
  plan->tapTable(0, 1);
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kGuests; }));
  const FloorSectionTablePtr chosen = t.holders().tabletOrderMode.value().selectedTableSection;
  ASSERT_TRUE(chosen);
  // This compares pointers: the stored choice has to be the very record held in the cached store
  // data, not a copy with the same fields.
  EXPECT_EQ(chosen, t.context->storeData()->cachedData()->floorSections[0]->tableList[1]);
  EXPECT_EQ(t.requestCount("GET", "/v2/party/table/T2"), 1u);
}

TEST_F(TabletStart, UseTableSideWithoutATableDoesNothingAndTheDigitalMenuCreatesNoOrder) {
  {
    StartOrderPageController& page = open("useTableSide");
    // In this mode no dialog opens, so the wait inside ends when the guard is free again. That
    // also shows that a start which leads nowhere does not leave the page locked.
    tapStart(page);
    EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
    EXPECT_TRUE(t.openDialogs().isEmpty());
    EXPECT_EQ(creates(), 0u);
  }
  TabletBed bed;
  bed.setMode("digitalMenu");
  bed.start();
  auto* page = qobject_cast<StartOrderPageController*>(bed.nav().topController());
  ASSERT_TRUE(page);
  ASSERT_TRUE(bed.settleUntil([&] { return !page->loading(); }));
  ASSERT_TRUE(page->startClick());
  ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().names().size() == 2; }));
  EXPECT_EQ(bed.nav().names().back(), "/menu");
  EXPECT_EQ(bed.bed.server.requestsTo("POST", "/api/order").size(), 0u);
}

// The table's order by what the server holds at the table.
TEST_F(TabletStart, TheTablesOrderContinuesOrTheOccupiedDialogShowsAndUnlocks) {
  StartOrderPageController& page = open("useTableSide");
  // T1: one party, one order.
  orderRecord("o-101")["orderStatus"] = "open";
  // runTask can be used here because neither road waits for an answer: the order opens the menu,
  // and the occupied dialog is shown without holding up the task.
  testing::runTask(page.orderByTableName("T1"));
  t.settle();
  EXPECT_EQ(t.nav().names().back(), "/menu");
  EXPECT_TRUE(t.openDialogs().isEmpty());
  ASSERT_TRUE(t.orders().order());
  EXPECT_EQ(t.orders().order()->id, "o-101");

  t.nav().pop();
  t.settle();
  orderRecord("o-101")["orderStatus"] = "paid";
  // The first visit may have sent unlocks of its own, so the wait below looks for a rise over this
  // count and not for a fixed number.
  const std::size_t unlocksBefore = t.requestCount("GET", "/api/order/unlock/o-101");
  testing::runTask(page.orderByTableName("T1"));
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("GET", "/api/order/unlock/o-101") > unlocksBefore; }));
  EXPECT_EQ(t.topDialog(), kOccupied);
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
  EXPECT_EQ(creates(), 0u);
  // A tap beside it does not close it; its button does.
  t.dialogs().barrierTapped(t.dialogs().topId());
  t.settle();
  EXPECT_EQ(t.topDialog(), kOccupied);
  t.dialogs().answer(t.dialogs().topId(), true);
  t.settle();
  EXPECT_TRUE(t.openDialogs().isEmpty());
}

TEST_F(TabletStart, TheGuestCountOpensANewStayOrderOnlyForAPositiveCount) {
  struct Case {
    const char* table;  // T4: two orders of one party; T2: nobody
    QString answer;
    bool creates;
  };
  // Counts are judged by value but sent as typed: "007" is above zero, creates the order and
  // reaches the server as "007". An empty entry and "000" are treated like the close button and
  // create nothing. T4 reaches the same dialog although it has orders, because two of them leave
  // no single one to continue.
  const std::vector<Case> cases = {
      {"T4", "3", true}, {"T2", "007", true}, {"T2", "0", false}, {"T2", "", false}, {"T2", "000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " '" + c.answer.toStdString() + "'");
    TabletBed bed;
    bed.setMode("useTableSide");
    bed.start();
    auto* page = qobject_cast<StartOrderPageController*>(bed.nav().topController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(bed.settleUntil([&] { return !page->loading(); }));
    // Started detached because the task stays suspended until the guest dialog is answered, and
    // the answer is given further down in this same function. Waiting for it here would block the
    // test.
    startDetached(page->orderByTableName(c.table), "test");
    ASSERT_TRUE(bed.settleUntil([&] { return bed.topDialog() == kGuests; }));
    // The close symbol answers "0"; confirm answers the digits typed.
    auto* guests = qobject_cast<GuestNumberController*>(
        bed.dialogs().dialogs().back().toMap().value("properties").toMap().value("controller").value<QObject*>());
    ASSERT_TRUE(guests);
    bed.dialogs().barrierTapped(bed.dialogs().topId());
    bed.settle();
    ASSERT_EQ(bed.topDialog(), kGuests);
    if (c.answer == "0") {
      guests->close();
    } else {
      // Digits go in one key at a time through the dialog's own field, as from the keypad, so the
      // leading zeros pass through its input rules. The "0" row uses close() instead, which gives
      // that same answer.
      for (const QChar ch : c.answer) guests->field()->typeKey(QString(ch));
      guests->confirm();
    }
    ASSERT_TRUE(bed.settleUntil([&] { return bed.openDialogs().isEmpty(); }));
    if (c.creates) {
      ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().names().size() == 2; }));
    } else {
      // With nothing created there is no event to wait for, so a short fixed time passes before
      // the request count is read.
      bed.settle(std::chrono::milliseconds(100));
    }
    const auto posts = bed.bed.server.requestsTo("POST", "/api/order");
    ASSERT_EQ(posts.size(), c.creates ? 1u : 0u);
    if (!c.creates) {
      EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/start-order"});
      continue;
    }
    EXPECT_EQ(posts.front().queryValue("order_type").value_or(""), "stay");
    EXPECT_EQ(posts.front().queryValue("guests").value_or(""), c.answer.toStdString());
    EXPECT_EQ(posts.front().queryValue("table_name").value_or(""), c.table);
    EXPECT_EQ(posts.front().queryValue("delivery_fee").value_or(""), "0");
    ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().names().size() == 2; }));
    EXPECT_EQ(bed.nav().names().back(), "/menu");
  }
}

// The settings gate: the tablet's installed code, else one member's PIN
// with the terminal-settings right; wrong entries back off on the clock.
TEST_F(TabletStart, TheSettingsOpenForTheCodeOrOneEntitledMembersPin) {
  // Installed into the storage file before the page opens. The page, the direct checks and the
  // probe each read the code through that storage, so they share one failure count, and they take
  // their time from t.nowMs, which the test can move.
  ASSERT_TRUE(SettingsAccessCode::install(t.bed.storage->store().filePath(), "tablet", "9371"));
  {
    SettingsAccessCode direct("tablet", t.bed.storage->storeHandle(), [&] { return t.nowMs; });
    ASSERT_EQ(direct.check("9371"), SettingsAccessCode::Check::Accepted);
  }
  // Leo shares Mia's PIN and holds the right too; Ana's PIN is her own, without it.
  for (Json& s : data()["staffs"]) {
    if (s["id"] == 2) {
      // Gives member 2 the PIN another member already has, together with the right. The entry must
      // then be refused although a holder of the right knows it: a PIN that fits more than one
      // member does not say who is at the tablet.
      s["posPin"] = "1111";
      s["permissionsList"][0]["staffType"]["terminalSetting"] = true;
    }
    if (s["id"] == 5) {
      s["posPin"] = "5555";
      s["permissionsList"][0]["staffType"]["terminalSetting"] = true;
    }
  }
  StartOrderPageController& page = open("selfOrder");
  {
    SettingsAccessCode direct("tablet", t.bed.storage->storeHandle(), [&] { return t.nowMs; });
    ASSERT_EQ(direct.failures(), 0);
  }
  SettingsAccessCode probe("tablet", t.bed.storage->storeHandle(), [&] { return t.nowMs; });
  ASSERT_TRUE(probe.installed());
  struct Case {
    const char* entry;
    bool opens;
  };
  // Sam's PIN opens them without counting against the code.
  const std::vector<Case> cases = {{"5555", true}, {"5555", true}, {"5555", true}, {"9371", true},
                                   {"1111", false}, {"3333", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    page.settingsClick();
    t.settle();
    auto* holder = qobject_cast<TabletPageHolder*>(t.nav().topController());
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->name(), "PasscodePage");
    NumberEntryField field;
    for (const char* p = c.entry; *p; ++p) field.typeKey(QString(QChar(*p)));
    t.dialogs().dismiss();
    EXPECT_EQ(field.text().toStdString(), c.entry);
    // Takes the field itself, not its text, because it empties the field whether the entry opens
    // the settings or not. The text is therefore compared before this call and found empty after
    // it.
    EXPECT_EQ(page.passcodeEntered(field), c.opens) << probe.failures();
    t.settle();
    const auto* top = qobject_cast<TabletPageHolder*>(t.nav().topController());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name(), c.opens ? "SettingsPage" : "PasscodePage");
    if (!c.opens) EXPECT_EQ(t.dialogs().toastText(), t.context->i18n().text("noPermission"));
    EXPECT_TRUE(field.text().isEmpty());
    // Clears the passcode or settings page away so that each entry starts from the same stack.
    // Failures are kept in the storage and survive this, which the check after the loop relies on.
    t.nav().replaceAll("/start-order");
    t.settle();
  }
  // Those three wrong entries in a row shut the gate for 30 s, the right
  // code and a right PIN included.
  ASSERT_EQ(probe.failures(), SettingsAccessCode::kFreeTries);
  ASSERT_TRUE(probe.waitingUntil());
  // During the wait even correct entries are refused, the installed code as well as a member's
  // PIN. Otherwise the waiting time could be got round by switching from one kind of entry to the
  // other.
  for (const char* entry : {"9371", "5555"}) {
    NumberEntryField right;
    right.typeKey(entry);
    EXPECT_FALSE(page.passcodeEntered(right)) << entry;
  }
  // One millisecond past the end of the wait, by the clock that the page also reads. The accepted
  // code then brings the failure count back to zero.
  t.nowMs = *probe.waitingUntil() + 1;
  NumberEntryField right;
  right.typeKey("9371");
  EXPECT_TRUE(page.passcodeEntered(right));
  EXPECT_EQ(probe.failures(), 0);
  // No log line holds a code or a PIN.
  const std::string log = t.bed.server.store().table("log").dump();
  for (const char* secret : {"9371", "1111", "3333", "5555"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST(TabletStartPictures, TheBackgroundIsTheSelfOrderImageWithForwardSlashesElseTheStarter) {
  Data data;
  data.selfOrderSetting.emplace();
  Image a;
  a.id = 7;
  // In the source each backslash is doubled, so the stored text has two after "http:" and one
  // between the parts. Every one of them turns into a forward slash, which makes a valid address
  // of it.
  a.imageUrl = "http:\\\\pics\\bg\\hall.png";
  data.images = {a};
  const QString starter = StartOrderPageController::kStarterPicture;
  EXPECT_EQ(StartOrderPageController::backgroundAddress(nullptr), starter);
  EXPECT_EQ(StartOrderPageController::backgroundAddress(&data), starter);  // no image id
  // The setting names image 8 while the list holds only image 7. An id without a matching image
  // gives the starter picture, the same as no id or no data at all.
  data.selfOrderSetting->imageID = 8;
  EXPECT_EQ(StartOrderPageController::backgroundAddress(&data), starter);
  data.selfOrderSetting->imageID = 7;
  EXPECT_EQ(StartOrderPageController::backgroundAddress(&data), "http://pics/bg/hall.png");
  // The ids are escaped before they go into the path: the space becomes %20 and the slash %2F, so
  // an id that contains a slash stays one path segment.
  EXPECT_EQ(StartOrderPageController::logoAddress("http://h", "c 1", "b/2"), "http://h/c%201/b%2F2/homepage-logo.png");
}

TEST_F(TabletStart, TheLanguageChoiceSetsTranslationAndMenuLanguage) {
  StartOrderPageController& page = open("selfOrder");
  EXPECT_EQ(page.languageLabel(), "English");
  // The sample's second language is Simplified Chinese.
  EXPECT_EQ(page.languages(), (QStringList{"English", "简体"}));
  struct Case {
    const char* label;
    const char* language;
    std::int64_t menu;
  };
  // English maps to menu language 1 and each of the others to 2, since the menu has just a first
  // and a second language. The last two rows are not among the languages this store offers, yet
  // chooseLanguage accepts their labels too.
  for (const Case& c : std::vector<Case>{
           {"简体", "zh-Hans", 2}, {"English", "en_US", 1}, {"繁體", "zh-Hant", 2}, {"Español", "es-MX", 2}}) {
    SCOPED_TRACE(c.label);
    const std::string key = t.holders().languageRefreshKey.value();
    page.chooseLanguage(QString::fromUtf8(c.label));
    EXPECT_EQ(t.context->i18n().language(), c.language);
    EXPECT_EQ(t.holders().languageCode.value(), c.menu);
    // The key has to change with each choice, even between two languages that share menu code 2.
    // Whoever watches only the code would miss the step from one to the other.
    EXPECT_NE(t.holders().languageRefreshKey.value(), key);
    EXPECT_EQ(page.languageLabel(), QString::fromUtf8(c.label));
  }
  // The bare "en" also gets the English label, although choosing English stores "en_US". A code
  // without a label gives an empty text.
  EXPECT_EQ(StartOrderPageController::labelOf("en"), "English");
  EXPECT_EQ(StartOrderPageController::labelOf("fr"), "");
}

// The floor plan: the dine-in sections, the live tables of the tab tapped,
// the tiles' colours and places.
TEST_F(TabletStart, TheFloorPlanLoadsPerTabAndColoursByHighlightThenStatus) {
  open("staffOrder");
  auto highlighted = t.context->storeData()->cachedData()->floorSections[0]->tableList[2];  // T3
  TablesThumbnailController::Deps deps;
  deps.store = t.context->storeData();
  deps.env = t.context->httpEnvironment();
  deps.highlighted = highlighted;
  TablesThumbnailController plan(deps);
  EXPECT_EQ(plan.tabs(), (QStringList{"Main Hall", "Patio"}));
  plan.open();
  // The revision counts successful loads: 1 after opening, 2 after the second tab. It is the sign
  // to wait for, because the tiles can be read at any time and simply show no status before the
  // load.
  ASSERT_TRUE(t.settleUntil([&] { return plan.revision() == 1; }));
  EXPECT_EQ(t.requestCount("GET", "/api/floor/fs-1"), 1u);
  EXPECT_EQ(plan.statusOf(std::string("t-1")), "seated");
  EXPECT_EQ(plan.statusOf(std::string("t-4")), "sent");
  const QVariantList tiles = plan.tables(0, 1366);
  ASSERT_GE(tiles.size(), 6);
  auto kind = [&](int i) { return tiles[i].toMap().value("colourKind").toString(); };
  EXPECT_EQ(kind(0), "status");  // T1 seated
  // Colours come as text with alpha first, so "#ffffe600" is the opaque colour ffe600.
  EXPECT_EQ(tiles[0].toMap().value("colour").toString(), "#ffffe600");
  EXPECT_EQ(kind(1), "primary");      // T2: no live entry
  // The highlight is decided before the status is looked at, so the chosen table stays
  // recognisable whatever is going on at it.
  EXPECT_EQ(kind(2), "primaryDark");  // T3 highlighted
  EXPECT_EQ(tiles[2].toMap().value("picture").toString(), "qrc:/assets/floorPlan/table3.png");
  EXPECT_EQ(tiles[3].toMap().value("colour").toString(), "#ffff6b00");  // T4 sent
  // The second tab loads its own; the first section's tiles lose their status.
  plan.selectTab(1);
  ASSERT_TRUE(t.settleUntil([&] { return plan.revision() == 2; }));
  // The second tab asks for section fs-3, not fs-2: tabs are numbered among the sections shown, so
  // a tab's position must not be used to work out a section's id.
  EXPECT_EQ(t.requestCount("GET", "/api/floor/fs-3"), 1u);
  // There is one list of live tables, replaced by each load. Once the second section has arrived,
  // T1 of the first has no entry any more and falls back to the primary colour.
  EXPECT_EQ(plan.tables(0, 1366)[0].toMap().value("colourKind").toString(), "primary");
  // A failed load keeps the list it had.
  t.bed.server.replyWith("GET", "/api/floor/fs-1", standin::StandinReply::empty(500));
  plan.selectTab(0);
  t.settle();
  // The 500 leaves the revision at 2, which shows that the earlier list was neither replaced nor
  // emptied.
  EXPECT_EQ(plan.revision(), 2);
}

TEST(TabletFloorTiles, PlacesColoursPicturesAndFills) {
  // A factor of 0.25 takes a quarter off position and size alike: 400 becomes 300, 200 becomes
  // 150, 120 becomes 90 and 80 becomes 60. Scaling all four together keeps the tables in their
  // places relative to each other.
  EXPECT_EQ(tablet::planPlace(400, 200, 120, 80, 0.25), (tablet::PlanPlace{300, 150, 90, 60}));
  EXPECT_DOUBLE_EQ(tablet::planShrinkFactor(1500, 1000), 0.5);
  EXPECT_DOUBLE_EQ(tablet::planShrinkFactor(std::nullopt, 1000), 0);
  using K = tablet::TableTileColour::Kind;
  struct Case {
    const char* status;
    bool highlighted;
    tablet::TableTileColour colour;
  };
  // A highlight wins over any status. Without one, a status that has its own colour yields that
  // colour, while "available", an empty status and an unknown word share the primary one, so a new
  // status from the server still draws a normal tile.
  for (const Case& c : std::vector<Case>{{"sent", false, {K::Status, 0xFFFF6B00}},
                                         {"sent", true, {K::PrimaryDark, 0}},
                                         {"available", false, {K::Primary, 0}},
                                         {"", false, {K::Primary, 0}},
                                         {"unheard-of", false, {K::Primary, 0}},
                                         {"reserved", false, {K::Status, 0xFFDA144F}}}) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(tablet::tableTileColour(c.status, c.highlighted), c.colour);
  }
  FloorSectionDecoration d;
  d.sectionObjectId = 12;
  d.color = "#123456";
  // For kind 12 a six-digit colour is read and made opaque. An unreadable text gives no fill, and
  // kind 17 gives none even with a good colour, so the kind and the text must both allow it.
  EXPECT_EQ(tablet::decorationFill(d), 0xFF123456u);
  d.color = "teal";
  EXPECT_EQ(tablet::decorationFill(d), std::nullopt);
  d.sectionObjectId = 17;
  d.color = "#123456";
  EXPECT_EQ(tablet::decorationFill(d), std::nullopt);
  EXPECT_EQ(tablet::floorPictureUrl(12), "qrc:/assets/floorPlan/door3.png");
  // Kinds without a picture of their own, and a missing kind, get the empty picture, so the caller
  // always has an address to load.
  for (const std::int64_t kind : {6, 9, 16, 19, 0})
    EXPECT_EQ(tablet::floorPictureUrl(kind), "qrc:/assets/floorPlan/empty.png") << kind;
  EXPECT_EQ(tablet::floorPictureUrl(std::nullopt), "qrc:/assets/floorPlan/empty.png");
}

}  // namespace
}  // namespace kelth::tablet_start_tests
