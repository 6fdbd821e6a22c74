/*
 * Checks the typed settings accessors on top of a JSON file store: the defaults when nothing is
 * stored, the keys the setters write, and the floor plan setting, a record kept as JSON text under
 * a single key. Each test gets its own temporary folder and so starts with no settings file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/settings/local_storage.h"

namespace kelth {
namespace {

class LocalStorageTest : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  // Needs m_dir declared before it, since the file path comes from that folder.
  LocalStorage storage{SpUtil::open(m_dir.filePath("settings.json"))};
};

TEST_F(LocalStorageTest, EveryKeyReadsItsDefaultWhenNothingIsStored) {
  struct Text {
    std::string (LocalStorage::*get)() const;
    const char* value;
  };
  const Text texts[] = {
      {&LocalStorage::posMode, ""},         {&LocalStorage::serverIp, "127.0.0.1"},
      {&LocalStorage::deviceId, ""},        {&LocalStorage::companyId, ""},
      {&LocalStorage::branchId, ""},        {&LocalStorage::terminalName, ""},
      {&LocalStorage::printerId, ""},       {&LocalStorage::printerName, ""},
      {&LocalStorage::printerType, "localPrinter"}, {&LocalStorage::receiptPaperSize, "80mm"},
      {&LocalStorage::hardwareSerialNumber, ""}, {&LocalStorage::deviceBrand, ""},
      {&LocalStorage::deviceIP, ""},        {&LocalStorage::printerIP, ""},
      {&LocalStorage::logoUrl, ""},
  };
  for (const auto& t : texts) EXPECT_EQ((storage.*t.get)(), t.value);
  EXPECT_FALSE(storage.creditCardTestMode());
  EXPECT_TRUE(storage.acceptCreditCardPayment());
  EXPECT_TRUE(storage.requestSignature());
  EXPECT_FALSE(storage.enableLocalServer());
  EXPECT_EQ(storage.currentLanguage(), 1);
  EXPECT_FALSE(storage.idTech());
  EXPECT_FALSE(storage.handheldTerminal());
  EXPECT_TRUE(storage.notifierPOSs().empty());
  // With nothing stored the flags are false, not absent. Once a record is stored, flags missing
  // from it read as absent.
  const auto floor = storage.floorPlanSetting();
  for (auto flag : {floor->duration, floor->seqNum, floor->time, floor->waiter, floor->amountDue}) {
    EXPECT_EQ(flag, std::optional<bool>(false));
  }
}

TEST_F(LocalStorageTest, SettersWriteUnderTheirKeys) {
  storage.setPosMode("kiosk");
  storage.setServerIp("127.0.0.5");
  storage.setAcceptCreditCardPayment(false);
  storage.setCurrentLanguage(2);
  storage.setIdTech(Json{{"a", 1}});
  // Opened again from the file, so the values must have reached the disk. The keys are spelled
  // out, so a renamed key fails here.
  auto reopened = SpUtil::open(storage.store().filePath());
  EXPECT_EQ(reopened->getString("posMode"), "kiosk");
  EXPECT_EQ(reopened->getString("serverIp"), "127.0.0.5");
  // The fallback is true, so a key that was never written would fail this check.
  EXPECT_FALSE(reopened->getBool("acceptCreditCardPayment", true));
  EXPECT_EQ(reopened->getInt("currentLanguage"), 2);
  EXPECT_EQ(*LocalStorage(reopened).idTech(), (Json{{"a", 1}}));
}

TEST_F(LocalStorageTest, FloorPlanSettingKeepsUnstoredFlagsAbsent) {
  storage.store().putString("floorPlanSetting", R"({"waiter":true})");
  const auto floor = storage.floorPlanSetting();
  EXPECT_EQ(floor->waiter, std::optional<bool>(true));
  EXPECT_FALSE(floor->duration);
  EXPECT_FALSE(floor->seqNum);
  EXPECT_FALSE(floor->time);
  EXPECT_FALSE(floor->amountDue);

  // The const covers the pointer and not the record behind it, so the flag can be set.
  floor->amountDue = true;
  storage.setFloorPlanSetting(floor);
  EXPECT_EQ(storage.store().getString("floorPlanSetting"),
            R"({"duration":null,"seqNum":null,"time":null,"waiter":true,"amountDue":true})");
}

}  // namespace
}  // namespace kelth
