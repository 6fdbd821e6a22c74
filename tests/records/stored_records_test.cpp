/*
 * Checks how StoredRecords, and the LocalStorage beneath it, turn settings text into records and
 * back, including when a text is empty, missing or damaged. The fixture opens a settings file in a
 * temporary directory, and records go in through the setters and come back through the matching
 * getters. Damaged texts are instead written straight into a second file, which is then read
 * through StoredRecords, LocalStorage and TerminalIdentity alike. Those readers must answer as if
 * nothing were stored, while the log names the affected key.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "records/customer/terminal_identity.h"
#include "records/stored_records.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

class StoredRecordsTest : public ::testing::Test {
 protected:
  // The member order matters: storage takes its path from m_dir and records is built on storage.
  // Members are destroyed in reverse, so the directory is removed last.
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

TEST_F(StoredRecordsTest, UnreadableStoredTextsReadAsNothingStoredThroughEveryReader) {
  // Truncated, not an object, or no text at all (a text of another layout is
  // each record's own test).
  const std::vector<Json> damaged = {Json(R"({"id":"b-4711",)"), Json("[4711]"), Json(4711)};
  const std::vector<std::string> keys = {LocalStorage::kBranch,         LocalStorage::kPosTerminalSetting,
                                         LocalStorage::kTabletOrderSetting, LocalStorage::kCreditCardTerminal,
                                         LocalStorage::kFloorPlanSetting, LocalStorage::kIdTech};
  for (const Json& value : damaged) {
    SCOPED_TRACE(value.dump());
    // The two ids stay readable, so the identity read below must still give branch b1 although its
    // name comes out empty.
    Json file = {{LocalStorage::kCompanyId, "c1"}, {LocalStorage::kBranchId, "b1"}};
    for (const auto& key : keys) file[key] = value;
    const QString path = m_dir.filePath("damaged.json");
    {
      // The inner block ends the life of the QFile, which flushes and closes it before SpUtil
      // opens the same path.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(QByteArray::fromStdString(file.dump()));
    }
    LocalStorage damagedStorage(SpUtil::open(path));
    StoredRecords damagedRecords(damagedStorage);
    testing::LogCapture log;
    // The line count below covers both passes, so a reader that logged on every read would leave
    // two lines for a key instead of one.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_FALSE(damagedRecords.branch());
      EXPECT_FALSE(damagedRecords.posTerminalSetting());
      EXPECT_FALSE(damagedRecords.creditCardTerminal());
      EXPECT_EQ(damagedRecords.tabletOrderSetting(), TabletOrderSetting{});
      const auto floor = damagedStorage.floorPlanSetting();
      ASSERT_TRUE(floor);
      // The fields are dereferenced, so the fallback setting has to hold real values that are
      // false, not absent ones.
      EXPECT_FALSE(*floor->duration || *floor->seqNum || *floor->time || *floor->waiter || *floor->amountDue);
      EXPECT_FALSE(damagedStorage.idTech());
      const auto identity = TerminalIdentity::fromStorage(damagedStorage);
      EXPECT_EQ(identity.branchId, "b1");
      EXPECT_EQ(identity.branchName, "");
    }
    // One line per key, naming it and never the stored text.
    const auto& lines = testing::LogCapture::lines();
    EXPECT_EQ(lines.size(), keys.size());
    for (const auto& key : keys) {
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find("setting " + key + " ") != std::string::npos; }),
                1)
          << key;
    }
    // Each damaged value contains 4711, so finding those digits in a line would mean that stored
    // text was copied into the log.
    for (const auto& line : lines) EXPECT_EQ(line.find("4711"), std::string::npos) << line;
  }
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
