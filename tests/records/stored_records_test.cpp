#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "records/stored_records.h"

namespace kelth {
namespace {

class StoredRecordsTest : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  LocalStorage storage{SpUtil::open(m_dir.filePath("settings.json"))};
  StoredRecords records{storage};
};

TEST_F(StoredRecordsTest, AbsentRecordIsStoredAsEmptyTextAndReadsBackAbsent) {
  Branch branch;
  branch.id = "b1";
  branch.companyID = "c1";
  ASSERT_TRUE(records.setBranch(branch));
  EXPECT_EQ(records.branch(), branch);
  ASSERT_TRUE(records.setBranch(std::nullopt));
  EXPECT_EQ(storage.store().getString(LocalStorage::kBranch), "");
  EXPECT_FALSE(records.branch());
  // And so after the store is opened again.
  LocalStorage again(SpUtil::open(storage.store().filePath()));
  EXPECT_FALSE(StoredRecords(again).branch());
}

TEST_F(StoredRecordsTest, NothingStoredGivesTheDefaults) {
  EXPECT_FALSE(records.branch());
  EXPECT_FALSE(records.posTerminalSetting());
  EXPECT_FALSE(records.creditCardTerminal());
  const TabletOrderSetting tablet = records.tabletOrderSetting();
  EXPECT_EQ(tablet.mode, "selfOrder");
  EXPECT_FALSE(tablet.lockTable);
  EXPECT_FALSE(tablet.acceptCreditCardPayment);
  EXPECT_FALSE(tablet.directSendKitchen);
  EXPECT_TRUE(tablet.servicePosIds.empty());
  EXPECT_FALSE(tablet.staffId);
}

TEST_F(StoredRecordsTest, RecordsRoundTrip) {
  CreditCardTerminal terminal;
  terminal.type = "pax";
  terminal.ip = "127.0.0.8";
  records.setCreditCardTerminal(terminal);
  EXPECT_EQ(records.creditCardTerminal(), terminal);
  TabletOrderSetting tablet;
  tablet.mode = "digitalMenu";
  tablet.servicePosIds = {"POS-1"};
  records.setTabletOrderSetting(tablet);
  EXPECT_EQ(records.tabletOrderSetting(), tablet);
}

}  // namespace
}  // namespace kelth
