/*
 * Checks the device, tablet order and self-order settings as JSON records, and the copyWith calls
 * that derive a changed record from an existing one. In copyWith, a field left out keeps its
 * value, an empty value clears it and any other value replaces it. Floor tables are held by
 * pointer and compared by identity, so a copy equals its source while a record read back from JSON
 * doesn't. Tests that go through JSON with a table set therefore compare the written JSON instead.
 */
#include <gtest/gtest.h>

#include "records/settings/device_setting.h"
#include "records/settings/self_order_setting.h"
#include "records/settings/tablet_order_setting.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Tables compare by identity, so the contract runs with none set.
KELTH_RECORD_CONTRACT(TabletOrderSetting,
                      R"({"mode":"staffOrder","staffId":12,"lockTable":true,)"
                      R"("selectedTableSection":null,"lockedTableSection":null,)"
                      R"("userLockedTableSection":null,"acceptCreditCardPayment":true,)"
                      R"("directSendKitchen":true,"servicePosIds":["pos-1","pos-2"]})")
KELTH_RECORD_CONTRACT(DeviceSettingPrinter, R"({"printerId":"p1","printerName":"Front"})")
KELTH_RECORD_CONTRACT(DeviceSettingCCTerminal,
                      R"({"ccTerminalType":"pax","terminalIp":"127.0.0.8","isIDTech":true,)"
                      R"("idTechInfo":{"key":"v"},"currency":null,"hardwareSerialNumber":"SN",)"
                      R"("requestSignature":true})",
                      {"idTechInfo"})
KELTH_RECORD_CONTRACT(DeviceSetting,
                      R"({"localServerIp":"127.0.0.1","isTesting":true,"enableLocalServer":true,)"
                      R"("printer":{"printerId":"p1","printerName":"Front"},)"
                      R"("creditCardTerminal":{"ccTerminalType":"","terminalIp":null,)"
                      R"("isIDTech":false,"idTechInfo":null,"currency":null,)"
                      R"("hardwareSerialNumber":null,"requestSignature":true}})")
KELTH_RECORD_CONTRACT(KioskADImage,
                      R"({"id":1,"uid":"u","url":"http://127.0.0.1/a.png","name":"a","status":"s",)"
                      R"("message":"m","oriImageName":"a.png","type":2})")
KELTH_RECORD_CONTRACT(
    SelfOrderSetting,
    R"({"companyID":"c","imageID":4,"showStayToGo":true,"enableRewards":false,"acceptCashPmt":true,)"
    R"("acceptCitconPmt":false,"receiptAfterPay":true,"kioskADImagesList":[{"id":1,"uid":null,)"
    R"("url":null,"name":null,"status":null,"message":null,"oriImageName":null,"type":1}],)"
    R"("receiptOptions":[{"receiptOption":0},"text",3,null],"printUnpaidReceiptOnFail":true,)"
    R"("directSendKitchen":false,"displayCustomerName":true,"tableTrackerMode":false})")
KELTH_RECORD_CONTRACT(TableOrderSetting, R"({"enabled":true,"id":"t"})")

FloorSectionTablePtr table(const char* id) {
  // Makes a new object on each call, so two tables with the same id are still unequal as pointers.
  // Keep the returned pointer if a test needs to compare against it.
  auto t = std::make_shared<FloorSectionTable>();
  t->id = id;
  return t;
}

TEST(TabletOrderSetting, EmptyObjectIsTheDefaultRecord) {
  const auto s = fromJsonText<TabletOrderSetting>("{}");
  EXPECT_EQ(s, TabletOrderSetting{});
  // Unset values are written as null and the empty list as [], so no key disappears from the
  // output.
  EXPECT_EQ(toJsonText(s),
            R"({"mode":"selfOrder","staffId":null,"lockTable":false,"selectedTableSection":null,)"
            R"("lockedTableSection":null,"userLockedTableSection":null,)"
            R"("acceptCreditCardPayment":false,"directSendKitchen":false,"servicePosIds":[]})");
  EXPECT_EQ(fromJsonText<TabletOrderSetting>(R"({"staffId":12.0})").staffId, 12);
  // One element of the wrong type rejects the whole record; it isn't skipped or converted to text.
  EXPECT_THROW(fromJsonText<TabletOrderSetting>(R"({"servicePosIds":["a",3]})"), RecordReadError);
  EXPECT_THROW(fromJsonText<TabletOrderSetting>(R"({"lockedTableSection":"T1"})"), RecordReadError);
}

TEST(TabletOrderSetting, CopyWithKeepsClearsOrSetsByField) {
  TabletOrderSetting s;
  s.staffId = 7;
  s.lockedTableSection = table("T1");
  s.servicePosIds = {"pos-1"};

  // Equality holds even with a table set because the copy shares the pointer to T1.
  EXPECT_EQ(s.copyWith(), s);
  // Left out keeps the same table object, so the copy is still equal.
  const auto kept = s.copyWith({.mode = "staffOrder"});
  EXPECT_EQ(kept.mode, "staffOrder");
  EXPECT_EQ(kept.lockedTableSection, s.lockedTableSection);
  EXPECT_EQ(kept.staffId, 7);
  // copyWith works on a copy, so the source keeps its mode.
  EXPECT_EQ(s.mode, "selfOrder");

  // The empty optional and the null pointer count as given values, so they clear the fields.
  // Leaving them out, as above, would have kept 7 and T1.
  const auto cleared = s.copyWith({.staffId = std::optional<std::int64_t>{},
                                   .lockedTableSection = FloorSectionTablePtr{}});
  EXPECT_FALSE(cleared.staffId);
  EXPECT_FALSE(cleared.lockedTableSection);
  EXPECT_EQ(cleared.servicePosIds, s.servicePosIds);

  const auto other = table("T2");
  // Setting one table role leaves the others alone: T2 goes to the user-locked role while the
  // locked role still holds T1.
  const auto set = s.copyWith({.staffId = std::optional<std::int64_t>(9), .userLockedTableSection = other});
  EXPECT_EQ(set.staffId, 9);
  EXPECT_EQ(set.userLockedTableSection, other);
  EXPECT_EQ(set.lockedTableSection, s.lockedTableSection);
}

TEST(TabletOrderSetting, TablesReadBackAreNewObjects) {
  TabletOrderSetting s;
  s.selectedTableSection = table("T1");
  s.selectedTableSection->sectionId = "S1";
  const auto back = fromJsonText<TabletOrderSetting>(toJsonText(s));
  // The contents match, but reading created a new table object, so the records differ. The JSON
  // comparison at the end confirms that no data was lost.
  EXPECT_NE(back, s);
  ASSERT_TRUE(back.selectedTableSection);
  EXPECT_EQ(back.selectedTableSection->id, "T1");
  EXPECT_EQ(toJson(back), toJson(s));
}

TEST(DeviceSetting, WritesWithoutPrinterAndMasksCardReaderParameters) {
  DeviceSetting d;
  d.creditCardTerminal.ccTerminalType = "cardconnect";
  d.creditCardTerminal.isIDTech = true;
  d.creditCardTerminal.idTechInfo = Json::parse(R"({"merchantKey":"m-42"})");
  // Every key in its order, the printer as null, the card terminal always an
  // object that asks for a signature.
  EXPECT_EQ(toJsonText(d),
            R"({"localServerIp":null,"isTesting":false,"enableLocalServer":false,"printer":null,)"
            R"("creditCardTerminal":{"ccTerminalType":"cardconnect","terminalIp":null,"isIDTech":true,)"
            R"("idTechInfo":{"merchantKey":"m-42"},"currency":null,"hardwareSerialNumber":null,)"
            R"("requestSignature":true}})");
  // The text form hides the reader parameters that the JSON above writes in full, so stored data
  // stays complete while printed text doesn't show them. Checking for the mask as well proves that
  // the field is still printed, not just dropped.
  const std::string text = toText(d);
  EXPECT_EQ(text.find("m-42"), std::string::npos);
  EXPECT_NE(text.find("idTechInfo: ***"), std::string::npos);
}

TEST(DeviceSetting, CopyWithSetsAndClearsThePrinter) {
  DeviceSetting d;
  // The inner braces build the printer from its id and name, and the optional around it marks the
  // field as given.
  const auto withPrinter = d.copyWith({.printer = std::optional<DeviceSettingPrinter>({"p1", "Front"})});
  ASSERT_TRUE(withPrinter.printer);
  EXPECT_EQ(withPrinter.printer->printerId, "p1");
  // An empty optional removes the printer, whereas the next line changes another field and must
  // keep it.
  EXPECT_FALSE(withPrinter.copyWith({.printer = std::optional<DeviceSettingPrinter>{}}).printer);
  EXPECT_EQ(withPrinter.copyWith({.isTesting = true}).printer, withPrinter.printer);
}

TEST(SelfOrderSetting, EmptyObjectKeepsNullableFlagsNone) {
  const auto s = fromJsonText<SelfOrderSetting>("{}");
  EXPECT_FALSE(s.showStayToGo);
  EXPECT_FALSE(s.printUnpaidReceiptOnFail);
  EXPECT_TRUE(s.kioskADImagesList.empty());
  // The two flags look alike when tested for false, but showStayToGo has a third, unset state and
  // writes null, while printUnpaidReceiptOnFail is a plain false. Comparing the written JSON is
  // what tells them apart.
  EXPECT_TRUE(toJson(s)["showStayToGo"].is_null());
  EXPECT_EQ(toJson(s)["printUnpaidReceiptOnFail"], false);
  // Image entries must be objects. The receiptOptions list in the contract sample is looser and
  // holds an object, a text, a number and a null.
  EXPECT_THROW(fromJsonText<SelfOrderSetting>(R"({"kioskADImagesList":[3]})"), RecordReadError);
  EXPECT_EQ(fromJsonText<KioskADImage>(R"({"type":2.0})").type, 2);
}

}  // namespace
}  // namespace kelth
