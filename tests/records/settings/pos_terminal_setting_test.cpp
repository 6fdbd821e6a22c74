/*
 * Checks the POS terminal settings, a tree of parts that are read from JSON, changed through
 * copyWith and kept in local storage. Reading fills in defaults for missing or null parts, but a
 * branch name is required and its absence rejects the whole record. Parts are replaced by nesting
 * copyWith calls, the inner one changing a field and the outer one putting the new part into the
 * tree. The last test goes through real storage and shows that unreadable settings count as absent
 * while the separately set server address survives.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// A macro and not a constant, because the compiler joins adjacent string literals and so lets this
// text be spliced into the larger samples below. It has to stay a complete JSON object without a
// trailing comma.
#define GENERAL_JSON                                                                   \
  R"({"general":{"branchName":"Main","terminalName":"T1","googleAPIKey":"k-123"},)"    \
  R"("menu":{"showCategoryIcons":false,"showItemImages":true,"showItemPrices":false},)" \
  R"("order":{"showSendTime":true,"showCombinedSplits":false},)"                        \
  R"("notification":{"notificationSound":false,"notificationPlayCount":5},)"            \
  R"("other":{"destinationAfterOrder":"Home"},"home":{"autoLogout":true}})"

// Used as a list element too, so any comma between two options has to come from the sample that
// uses it.
#define OPTION_JSON R"({"id":"lp1","ip":"127.0.0.5","height":80.0,"width":null})"

KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingGeneral,
                      R"({"branchName":"Main","terminalName":"T1","googleAPIKey":"k"})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingMenu,
                      R"({"showCategoryIcons":false,"showItemImages":true,"showItemPrices":false})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingOrder,
                      R"({"showSendTime":true,"showCombinedSplits":true})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingNotification,
                      R"({"notificationSound":false,"notificationPlayCount":1})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingOther, R"({"destinationAfterOrder":"Home"})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSettingHome, R"({"autoLogout":true})")
KELTH_RECORD_CONTRACT(PosTerminalGeneralSetting, GENERAL_JSON)
KELTH_RECORD_CONTRACT(PosTerminalDeviceSetting,
                      R"({"callerId":"COM1","secondDisplay":"USB","weightScale":"NONE",)"
                      R"("lineDisplay":"COM2","lineDisplayCommandSet":"CD5220",)"
                      R"("secondDisplaySignature":true})")
KELTH_RECORD_CONTRACT(PosTerminalPaymentSetting,
                      R"({"terminalType":"pax","ipAddress":"127.0.0.9","hardwareSerialNumber":"SN",)"
                      R"("requestSignature":true,"requestTip":true,"clover2ndDisplay":false})")
KELTH_RECORD_CONTRACT(PosTerminalServerSetting, R"({"localServer":"127.0.0.1"})")
// Printers compare by identity, so the contract runs with the roles empty.
KELTH_RECORD_CONTRACT(PosTerminalPrinterSetting,
                      R"({"salesPrinter":null,"runnerPrinter":null,"packerPrinter":null,)"
                      R"("reportPrinter":null})")
KELTH_RECORD_CONTRACT(PosTerminalLocalPrinterSettingOption, OPTION_JSON)
KELTH_RECORD_CONTRACT(PosTerminalLocalPrinterSetting,
                      R"({"salesPrinters":[)" OPTION_JSON R"(],"runnerPrinters":[],)"
                      R"("packerPrinters":[)" OPTION_JSON "," OPTION_JSON R"(],"reportPrinters":[]})")
KELTH_RECORD_CONTRACT(
    PosTerminalSetting,
    R"({"generalSetting":)" GENERAL_JSON
    R"(,"deviceSetting":{"callerId":null,"secondDisplay":null,"weightScale":"COM3",)"
    R"("lineDisplay":null,"lineDisplayCommandSet":null,"secondDisplaySignature":false},)"
    R"("paymentSetting":{"terminalType":"dejavoo","ipAddress":null,"hardwareSerialNumber":null,)"
    R"("requestSignature":false,"requestTip":true,"clover2ndDisplay":false},)"
    R"("serverSetting":{"localServer":"127.0.0.1"},)"
    R"("printerSetting":{"salesPrinter":null,"runnerPrinter":null,"packerPrinter":null,)"
    R"("reportPrinter":null},)"
    R"("localPrinterSetting":{"salesPrinters":[],"runnerPrinters":[],"packerPrinters":[],)"
    R"("reportPrinters":[)" OPTION_JSON R"(]},"sharedPrinterSetting":[)" OPTION_JSON R"(]})")

constexpr const char* kMinimal = R"({"generalSetting":{"general":{"branchName":"Main"}}})";

// The input holds just the branch name, the smallest text that can be read, so the remaining
// values checked here are defaults.
TEST(PosTerminalSetting, OnlyGeneralSettingReadsTheWholeDefaultTree) {
  const auto s = fromJsonText<PosTerminalSetting>(kMinimal);
  const auto& g = s.generalSetting;
  EXPECT_EQ(g.general.branchName, "Main");
  EXPECT_FALSE(g.general.terminalName);
  EXPECT_TRUE(g.menu.showCategoryIcons && g.menu.showItemImages && g.menu.showItemPrices);
  EXPECT_TRUE(g.notification.notificationSound);
  EXPECT_EQ(g.notification.notificationPlayCount, 3);
  EXPECT_EQ(g.other.destinationAfterOrder, "New Order");
  EXPECT_EQ(s.paymentSetting.terminalType, "none");
  EXPECT_FALSE(s.serverSetting.localServer);
  // A missing printer list doesn't read as empty: each of the four roles starts with one default
  // option. The shared printer list checked below does start empty.
  for (const auto* list : {&s.localPrinterSetting.salesPrinters, &s.localPrinterSetting.runnerPrinters,
                           &s.localPrinterSetting.packerPrinters, &s.localPrinterSetting.reportPrinters}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front(), PosTerminalLocalPrinterSettingOption{});
  }
  EXPECT_TRUE(s.sharedPrinterSetting.empty());
  // Reading the minimal text and calling defaults() must build the same tree. Changing a default
  // in one place but not the other breaks this line.
  EXPECT_EQ(s, PosTerminalSetting::defaults("Main", std::nullopt, std::nullopt));

  const Json written = toJson(s);
  EXPECT_EQ(written["deviceSetting"].dump(),
            R"({"callerId":null,"secondDisplay":null,"weightScale":null,"lineDisplay":null,)"
            R"("lineDisplayCommandSet":null,"secondDisplaySignature":false})");
  // Writing spells out the defaults, and reading that longer text has to give the same record as
  // the minimal one.
  EXPECT_EQ(fromJson<PosTerminalSetting>(written), s);
}

TEST(PosTerminalSetting, NullOrEmptyPartsAndListsReadAsTheirDefaults) {
  auto s = fromJsonText<PosTerminalSetting>(
      R"({"generalSetting":{"general":{"branchName":"B"},"menu":{"showItemImages":false},)"
      R"("notification":{"notificationPlayCount":2.9}},"deviceSetting":null,)"
      R"("paymentSetting":{"terminalType":null},"localPrinterSetting":{"salesPrinters":[]}})");
  // A part given as null reads like one that is missing, with its defaults.
  EXPECT_EQ(s.deviceSetting, PosTerminalDeviceSetting{});
  EXPECT_EQ(s.paymentSetting.terminalType, "none");
  // An explicitly empty list stays empty, while runnerPrinters, which is missing from the same
  // part, gets its one default option. A user's cleared list is thus kept apart from one that was
  // never written.
  EXPECT_TRUE(s.localPrinterSetting.salesPrinters.empty());
  EXPECT_EQ(s.localPrinterSetting.runnerPrinters.size(), 1u);
  EXPECT_FALSE(s.generalSetting.menu.showItemImages);
  // Defaults apply field by field: the menu part is present with just showItemImages, and its
  // other flags still read as true.
  EXPECT_TRUE(s.generalSetting.menu.showItemPrices);
  // The fraction is cut off, so 2.9 plays becomes 2 and not 3.
  EXPECT_EQ(s.generalSetting.notification.notificationPlayCount, 2);

  // The branch name has no default. Without it reading throws, and the same goes for a missing
  // general object in the next check.
  EXPECT_THROW(fromJsonText<PosTerminalSetting>(R"({"generalSetting":{"general":{}}})"),
               RecordReadError);
  EXPECT_THROW(fromJsonText<PosTerminalSetting>(R"({"generalSetting":{}})"), RecordReadError);
}

TEST(PosTerminalSetting, ChosenPrintersAreNewObjectsWhenReadBack) {
  auto s = PosTerminalSetting::defaults("Main", "T1", "127.0.0.1");
  auto printer = std::make_shared<Printer>();
  printer->id = "p1";
  // The inner copyWith sets one printer role and the outer one puts the changed part into a new
  // settings tree. Printer is held by pointer, so the tree shares the object created above.
  s = s.copyWith({.printerSetting = s.printerSetting.copyWith({.salesPrinter = printer})});
  EXPECT_EQ(s.printerSetting.salesPrinter, printer);

  const auto back = fromJsonText<PosTerminalSetting>(toJsonText(s));
  // Reading creates a new Printer, and printers compare by identity, so the trees differ although
  // their JSON is the same.
  EXPECT_NE(back, s);
  ASSERT_TRUE(back.printerSetting.salesPrinter);
  EXPECT_EQ(back.printerSetting.salesPrinter->id, "p1");
  EXPECT_EQ(toJson(back), toJson(s));
  // A copy shares the printer object and so stays equal.
  EXPECT_EQ(s.copyWith(), s);
  // A null printer given clears the role.
  EXPECT_FALSE(s.printerSetting.copyWith({.salesPrinter = PrinterPtr{}}).salesPrinter);
}

TEST(PosTerminalSetting, CopyWithReplacesOnePartAndKeepsTheRest) {
  const auto s = fromJsonText<PosTerminalSetting>(kMinimal);
  // The payment part is derived from the current one, so its fields that aren't named here carry
  // over. Building a new part from scratch would reset them to their defaults.
  const auto changed = s.copyWith(
      {.paymentSetting = s.paymentSetting.copyWith({.terminalType = "pax", .ipAddress = "127.0.0.7"})});
  EXPECT_EQ(changed.paymentSetting.terminalType, "pax");
  EXPECT_EQ(changed.paymentSetting.ipAddress, "127.0.0.7");
  EXPECT_EQ(changed.generalSetting, s.generalSetting);
  EXPECT_EQ(changed.localPrinterSetting, s.localPrinterSetting);
  // The source tree must be untouched by the change made to its copy.
  EXPECT_EQ(s.paymentSetting.terminalType, "none");

  // Both fields are given, one empty and one with a value, to show that clearing and setting work
  // in the same call.
  const auto general = s.generalSetting.general.copyWith(
      {.terminalName = std::optional<std::string>{}, .googleAPIKey = std::optional<std::string>("k")});
  EXPECT_FALSE(general.terminalName);
  EXPECT_EQ(general.googleAPIKey, "k");
  // The key is set at this point, so this checks a real change from "k" to unset.
  const auto cleared = general.copyWith({.googleAPIKey = std::optional<std::string>{}});
  EXPECT_FALSE(cleared.googleAPIKey);
}

TEST(PosTerminalSetting, MapKeyIsMaskedInTheTextForm) {
  auto s = PosTerminalSetting::defaults("Main", "T1", std::nullopt);
  s.generalSetting.general.googleAPIKey = "AIza-secret";
  const std::string text = toText(s);
  // Both checks are needed: the first alone would also pass if the field were missing from the
  // text, and the second alone if the key were printed somewhere else.
  EXPECT_EQ(text.find("AIza-secret"), std::string::npos);
  EXPECT_NE(text.find("googleAPIKey: ***"), std::string::npos);
}

TEST(PosTerminalSetting, UnreadableStoredTextReadsAbsentKeepingTheServerAddress) {
  // Declared first so that it is destroyed last: the directory and the settings file in it are
  // removed only after the storage object is gone.
  QTemporaryDir dir;
  LocalStorage storage(SpUtil::open(dir.filePath("settings.json")));
  // The address is stored on its own here, besides being part of the settings record below. That
  // is what lets it be read when the record can't be.
  storage.setServerIp("127.0.0.20");
  auto stored = PosTerminalSetting::defaults("Main", "T1", "127.0.0.20");
  stored.paymentSetting.terminalType = "pax";
  // A new StoredRecords is made for each call, so the value read on the next line has to come from
  // the storage and not from the object that wrote it.
  StoredRecords(storage).setPosTerminalSetting(stored);
  EXPECT_EQ(StoredRecords(storage).posTerminalSetting(), stored);
  const std::string text = toJsonText(stored);

  // Truncated, of another layout, or missing its required part.
  for (const std::string& bad : {text.substr(0, text.size() / 2),
                                std::string(R"({"generalSetting":{"general":{"branchName":7}}})"),
                                std::string(R"({"serverSetting":{"localServer":"127.0.0.1"}})")}) {
    // Writes the raw text straight under the settings key, since the typed setter takes a record
    // and couldn't produce such text. The value stored before is replaced, so an absent result
    // can't come from an old copy.
    storage.store().putString(LocalStorage::kPosTerminalSetting, bad);
    EXPECT_FALSE(StoredRecords(storage).posTerminalSetting()) << bad;
    // Checked after each bad text, because a failed read must not clear or change the address.
    EXPECT_EQ(storage.serverIp(), "127.0.0.20");
  }
}

}  // namespace
}  // namespace kelth
