// Sign-in by PIN, the two passcode dialogs and the tender test, against the
// sample restaurant's staff: Mia (manager, 1111), Leo (server, 2222) and
// Ana (trainee without rights, 3333).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "tests/api/back_office_support.h"

namespace kelth {
namespace {

using testing::ScriptedDialogs;

using ::kelth::testing::runTask;

// Gives the refusal message a text of its own, so a toast can be told from an untranslated key.
struct NamedTranslator : Translator {
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override {
    return key == StaffService::kNoPermission ? "No permission" : key;
  }
};

// A staff service on real storage and store data with scripted dialogs. Members are built in the
// order written, and the service comes last because it is handed the store, storage and dialogs
// above it.
struct StaffBed {
  // Declared before the storage, so the folder is removed only after the bed has let go of the
  // storage that uses it.
  QTemporaryDir dir;
  std::shared_ptr<LocalStorage> storage =
      std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  StaffService service{store, storage, dialogs, std::make_shared<NamedTranslator>()};

  // The edit changes the sample JSON before it is parsed, which lets a case remove a field or give
  // two members the same PIN without building staff by hand.
  explicit StaffBed(const std::string& mode = "pos", const std::function<void(Json&)>& edit = {}) {
    storage->setPosMode(mode);
    Json data = standin::sampleStoreData();
    if (edit) edit(data);
    store->setCachedData(fromJson<DataPtr>(data));
  }
  // The reference points into the cached store data; copy the member if that data is about to be
  // replaced.
  const Staff& member(const std::string& nick) const {
    for (const Staff& s : store->cachedData()->staffs)
      if (s.nickName == nick) return s;
    throw std::runtime_error("no member " + nick);
  }
  std::string signedIn() const { return service.staff() ? service.staff()->nickName : "nobody"; }
  // Keeps only toasts, because the passcode dialog is recorded in the same list of calls.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& c : dialogs->calls)
      if (c.kind == "toast") out.push_back(c.text);
    return out;
  }
};

// Returns the entry itself, so an edit changes the data in place. An unknown name throws rather
// than letting a case run on unedited data.
Json& staffNamed(Json& data, const std::string& nick) {
  for (Json& s : data["staffs"])
    if (s["nickName"] == nick) return s;
  throw std::runtime_error("no member " + nick);
}

TEST(StaffService, SampleRolesReachTheRightsTest) {
  StaffBed bed;
  EXPECT_TRUE(bed.member("Mia").hasPermission(StaffPermission::voidOrders));
  EXPECT_TRUE(bed.member("Leo").hasPermission(StaffPermission::takeOrder));
  EXPECT_FALSE(bed.member("Leo").hasPermission(StaffPermission::voidOrders));
  EXPECT_FALSE(bed.member("Ana").hasPermission(StaffPermission::takeOrder));
  // No staff member means no rights, and the test needs no service object.
  EXPECT_FALSE(StaffService::hasPermission(std::nullopt, StaffPermission::takeOrder));

  // Without an argument the check asks about the signed-in member, so it fails until Mia is set.
  EXPECT_FALSE(bed.service.checkPermission());
  bed.service.setStaff(bed.member("Mia"));
  EXPECT_TRUE(bed.service.checkPermission());  // customerInfo
}

// The PIN must match exactly one member. When Ana is given Mia's 1111, the entry is refused
// instead of picking the first match, and an empty entry is refused even if a member's PIN is
// empty.
TEST(StaffService, LoginSignsInTheOneMemberWithThePin) {
  struct Case {
    std::string name;
    std::string pin;
    std::function<void(Json&)> edit;
    std::string signedIn;  // "Leo" (signed in before) when refused
  };
  const std::vector<Case> cases = {
      {"manager", "1111", {}, "Mia"},
      {"trainee signs in without rights", "3333", {}, "Ana"},
      {"empty entry", "", {}, "Leo"},
      {"unknown", "9999", {}, "Leo"},
      {"not trimmed", "1111 ", {}, "Leo"},
      {"shared pin", "1111", [](Json& d) { staffNamed(d, "Ana")["posPin"] = "1111"; }, "Leo"},
      {"empty entry never meets an empty pin", "", [](Json& d) { staffNamed(d, "Ana")["posPin"] = ""; }, "Leo"},
      {"absent pin", "3333", [](Json& d) { staffNamed(d, "Ana").erase("posPin"); }, "Leo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StaffBed bed("pos", c.edit);
    // Leo is signed in first, so a refused entry shows as Leo still being there, not as nobody.
    bed.service.setStaff(bed.member("Leo"));
    // The expected result follows from the name: "Mia" or "Ana" means true, "Leo" means refused. A
    // case using Leo's own PIN would not fit this table.
    EXPECT_EQ(runTask(bed.service.loginStaff(c.pin)), c.signedIn != "Leo");
    EXPECT_EQ(bed.signedIn(), c.signedIn);
    // Login reports a refusal only through its result, never with a dialog or toast.
    EXPECT_TRUE(bed.dialogs->calls.empty());
  }

  StaffBed empty;
  // With no store data there is nobody to match, and login answers false instead of failing.
  empty.store->setCachedData(nullptr);
  EXPECT_FALSE(runTask(empty.service.loginStaff("1111")));
  EXPECT_EQ(empty.signedIn(), "nobody");
}

// Leo lacks the right to void orders, so each case opens the dialog. Only in mode "pos" does the
// authorising member replace Leo; in the other modes Mia authorises and Leo stays signed in. An
// empty entry is refused silently, whereas a dismissed dialog gets the toast.
TEST(StaffService, PasscodeDialogAuthorisesAMemberWithTheRight) {
  struct Case {
    std::string name;
    std::string mode;
    std::optional<std::string> entry;  // none: dismissed
    std::function<void(Json&)> edit;
    bool allowed;
    std::string signedInAfter;
    std::vector<std::string> toasts;
    // Framed unless a case says otherwise; the handheld mode shows the entry alone.
    PasscodeDialogForm form = PasscodeDialogForm::Framed;
  };
  const std::vector<std::string> refused = {"No permission"};
  const std::vector<Case> cases = {
      {"supervisor in pos signs in", "pos", "1111", {}, true, "Mia", {}},
      {"handheld keeps the server", "handpos", "1111", {}, true, "Leo", {}, PasscodeDialogForm::EntryOnly},
      {"kiosk keeps the server", "kiosk", "1111", {}, true, "Leo", {}},
      {"tablet keeps the server", "tablet_order", "1111", {}, true, "Leo", {}},
      {"empty entry: no message", "pos", "", {}, false, "Leo", {}},
      {"dismissed", "pos", std::nullopt, {}, false, "Leo", refused},
      {"member without the right", "pos", "2222", {}, false, "Leo", refused},
      {"unknown pin", "pos", "4444", {}, false, "Leo", refused},
      {"shared pin", "pos", "1111", [](Json& d) { staffNamed(d, "Ana")["posPin"] = "1111"; }, false, "Leo", refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StaffBed bed(c.mode, c.edit);
    bed.service.setStaff(bed.member("Leo"));
    // The answer must be queued before the call, as the dialog takes it while the task runs.
    bed.dialogs->passcodes.push_back(c.entry);
    // Called through the interface, the way code that knows only the gate would ask.
    RightsGate& gate = bed.service;
    const Authorisation got = runTask(gate.allow(StaffPermission::voidOrders));
    EXPECT_EQ(got.allowed, c.allowed);
    // A refusal names no one, even when the PIN belonged to a known member, as with Leo's 2222.
    EXPECT_EQ(got.authorisedBy ? got.authorisedBy->nickName : "nobody", c.allowed ? "Mia" : "nobody");
    EXPECT_EQ(bed.signedIn(), c.signedInAfter);
    EXPECT_EQ(bed.toasts(), c.toasts);
    // Stops here if no dialog was opened, since the next lines read the first call.
    ASSERT_FALSE(bed.dialogs->calls.empty());
    EXPECT_EQ(bed.dialogs->calls[0].kind, "passcode");
    EXPECT_EQ(bed.dialogs->calls[0].form, c.form);
  }
}

// The dialog is a fallback: a signed-in member who has the right is returned as the authoriser at
// once.
TEST(StaffService, SignedInMemberWithTheRightOpensNoDialog) {
  StaffBed bed;
  bed.service.setStaff(bed.member("Mia"));
  const Authorisation got = runTask(bed.service.isAllow(StaffPermission::terminalSetting));
  EXPECT_TRUE(got);
  EXPECT_EQ(got.authorisedBy->nickName, "Mia");
  EXPECT_TRUE(runTask(bed.service.isAllowDoPayment(1)));
  EXPECT_TRUE(bed.dialogs->calls.empty());

  // Nobody signed in: the dialog is the only way.
  bed.service.setStaff(std::nullopt);
  EXPECT_FALSE(runTask(bed.service.isAllow(StaffPermission::takeOrder)));
  // With no entry queued, the dialog still opens first and the refusal toast follows it.
  EXPECT_EQ(bed.dialogs->kinds(), (std::vector<std::string>{"passcode", "toast"}));
}

// The tender is judged by the member's role, not by who is signed in. Tender 11 passes for Leo,
// who may not take tender 3, but not for Ana, whose list of roles is empty.
TEST(StaffService, TenderTest) {
  struct Case {
    std::string name;
    std::optional<std::string> member;  // none: no staff member
    int tender;
    bool allowed;
    std::function<void(Json&)> edit = {};
  };
  // Both edits touch Leo's first role. He may take tender 1 in the unedited data, so the refusal
  // comes from the edit alone.
  const auto dropNestedType = [](Json& d) { staffNamed(d, "Leo")["permissionsList"][0].erase("staffType"); };
  // No staff type in the store data has this id, so the role leads to no tender rights.
  const auto unknownType = [](Json& d) { staffNamed(d, "Leo")["permissionsList"][0]["staffType"]["id"] = 77; };
  const std::vector<Case> cases = {
      {"manager card", "Mia", 3, true},
      {"manager gift card", "Mia", 4, true},  // the sample manager takes every tender
      {"server cash", "Leo", 1, true},
      {"server card", "Leo", 3, false},
      {"11 with any entry", "Leo", 11, true},
      {"11 with an empty list", "Ana", 11, false},
      {"empty list", "Ana", 1, false},
      {"no staff member", std::nullopt, 1, false},
      {"first role without a staff type", "Leo", 1, false, dropNestedType},
      {"staff type missing from the store data", "Leo", 1, false, unknownType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StaffBed bed("pos", c.edit);
    // The type is spelled out because the two branches of the conditional need a common one.
    const std::optional<Staff> staff = c.member ? std::optional<Staff>(bed.member(*c.member)) : std::nullopt;
    EXPECT_EQ(bed.service.hasPaymentPermission(staff, c.tender), c.allowed);
  }

  StaffBed noData;
  // A copy, not a reference, because the next line drops the data the member lives in. Mia may
  // take tender 3 while the data is there, so the refusal below is due to its absence.
  const Staff mia = noData.member("Mia");
  noData.store->setCachedData(nullptr);
  EXPECT_FALSE(noData.service.hasPaymentPermission(mia, 3));
}

// Leo may not take tender 3, so the dialog opens in each case. Unlike the dialog for other rights,
// this one leaves Leo signed in even when Mia authorises.
TEST(StaffService, PaymentDialogAuthorisesWithoutSigningIn) {
  struct Case {
    std::string name;
    std::optional<std::string> entry;
    int tender;
    bool allowed;
    std::vector<std::string> toasts;
  };
  const std::vector<std::string> refused = {"No permission"};
  const std::vector<Case> cases = {
      {"manager takes card", "1111", 3, true, {}},
      {"trainee may not take card", "3333", 3, false, refused},
      {"empty entry", "", 3, false, {}},
      {"dismissed", std::nullopt, 3, false, refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StaffBed bed("pos");
    bed.service.setStaff(bed.member("Leo"));
    bed.dialogs->passcodes.push_back(c.entry);
    const Authorisation got = runTask(bed.service.isAllowDoPayment(c.tender));
    EXPECT_EQ(got.allowed, c.allowed);
    // The authoriser is read only when allowed; on a refusal there may be none to dereference.
    if (c.allowed) {
      EXPECT_EQ(got.authorisedBy->nickName, "Mia");
    }
    EXPECT_EQ(bed.signedIn(), "Leo");  // even in mode "pos"
    EXPECT_EQ(bed.toasts(), c.toasts);
    EXPECT_EQ(bed.dialogs->calls.at(0).form, PasscodeDialogForm::RisingPopup);
  }
}

TEST(StaffService, NoPinReachesALogLineOrATextForm) {
  // Capturing starts before the service is built, so lines from the first login are included.
  testing::LogCapture log;
  StaffBed bed;
  runTask(bed.service.loginStaff("2222"));
  runTask(bed.service.loginStaff("9876"));
  // Leo is signed in from the login above and cannot void orders, so 1111 is entered in the
  // dialog. In mode "pos" that also makes Mia the signed-in member.
  bed.dialogs->passcodes = {std::string("1111"), std::string("5555")};
  const Authorisation got = runTask(bed.service.isAllow(StaffPermission::voidOrders));
  runTask(bed.service.isAllowDoPayment(4));
  // Guards the dereference below.
  ASSERT_TRUE(got.authorisedBy);

  std::vector<std::string> seen = testing::LogCapture::lines();
  // The text forms of staff records are searched along with the log, as each record was loaded
  // with its PIN.
  seen.push_back(toText(*got.authorisedBy));
  seen.push_back(toText(*bed.service.staff()));
  for (const auto& c : bed.dialogs->calls) seen.push_back(c.text);
  for (const std::string& line : seen)
    for (const char* pin : {"1111", "2222", "5555", "9876"}) EXPECT_EQ(line.find(pin), std::string::npos) << line;
}

}  // namespace
}  // namespace kelth
