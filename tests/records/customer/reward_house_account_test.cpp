/*
 * Checks house-account and reward records, above all how a transaction is completed before it is
 * sent. Each completion takes the terminal's identity and the current time as arguments, so the
 * tests can fix both. House-account transactions are dated in local time, while the reward
 * creation date is written in UTC. A reward fill first requires a customer ID and otherwise
 * refuses without changing the record.
 */
#include <gtest/gtest.h>

#include <set>

#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "support/record_contract.h"
#include "support/scoped_zone.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(HouseAccountDTO,
                      R"({"customerId":"cu1","houseAccountNumber":"HA-1","creditLimit":100.0,)"
                      R"("currentBalance":20.0,"currentAvailableCredit":80.0,"customerName":"Ann Lee",)"
                      R"("email":"a@example.com","phones":["5551234","5559999"]})")
KELTH_RECORD_CONTRACT(HouseAccountHistory,
                      R"({"transactionType":2,"transactionTime":"2024-03-05T14:30:00.000Z",)"
                      R"("transactionLocation":"Main St","transactionAmount":12.5,"balance":7.5})")
KELTH_RECORD_CONTRACT(HouseAccountTransaction,
                      R"({"purchaseDate":"2024-03-05T14:30:00.000","year":2024,"month":3,"day":5,)"
                      R"("customerID":"cu1","companyID":"c1","branchID":"b1","branchName":"Main",)"
                      R"("activity":1,"orderID":"o1","invoiceNumber":"1001","creditAdjustment":25.0})")
KELTH_RECORD_CONTRACT(RewardTransaction,
                      R"({"id":"t1","customerID":"cu1","companyID":"c1","branchID":"b1",)"
                      R"("branchName":"Main","activityTypeID":4,"deviceTypeID":1,"points":10,)"
                      R"("pointsSnapshot":110,"prepaidAmt":25.0,"prepaidAmtSnapshot":40.0,)"
                      R"("creationDate":"2024-03-05T14:30:00.000Z",)"
                      R"("creationDateTime":"2024-03-05T14:30:00.000Z","staffID":7,"orderID":"o1"})")
// Its transactions compare by identity, so the contract runs on an empty page.
KELTH_RECORD_CONTRACT(RewardTransactionHistory, R"({"Count":3,"rewardTransactions":[]})")

const TerminalIdentity kTerminal{"c1", "b1", "Main"};

TEST(HouseAccountRecords, LocationDefaultsAndPhoneLines) {
  // A missing and a null location both read as "N/A", and that text is also what gets written
  // back. An empty location is kept as it is.
  EXPECT_EQ(fromJsonText<HouseAccountHistory>("{}").transactionLocation, "N/A");
  EXPECT_EQ(toJson(fromJsonText<HouseAccountHistory>(R"({"transactionLocation":null})"))["transactionLocation"],
            "N/A");
  EXPECT_EQ(fromJsonText<HouseAccountHistory>(R"({"transactionLocation":""})").transactionLocation, "");

  HouseAccountDTO dto;
  // Phones are joined by line breaks placed only between entries, so none or one gives no break.
  EXPECT_EQ(dto.getPhoneString(), "");
  dto.phones = {"5551234"};
  EXPECT_EQ(dto.getPhoneString(), "5551234");
  dto.phones.push_back("5559999");
  EXPECT_EQ(dto.getPhoneString(), "5551234\n5559999");
}

TEST(HouseAccountHistory, TimeTextInLocalTime) {
  EXPECT_EQ(HouseAccountHistory{}.getTransactionTimeString(), "");
  HouseAccountHistory h;
  // This time is built without the UTC flag and is shown as it stands, on a twelve-hour clock.
  h.transactionTime = DateTime::fromFields(2024, 3, 5, 14, 30);
  EXPECT_EQ(h.getTransactionTimeString(), "03/05/2024 02:30 PM");
  // A UTC time is shown at the terminal's wall-clock time, here the next day.
  testing::ScopedZone zone("Asia/Kolkata");  // +05:30
  // 23:05 UTC plus 5:30 is 04:35 on the following day, so the date has to be converted along with
  // the hour.
  h.transactionTime = DateTime::fromFields(2024, 3, 5, 23, 5, 0, 0, 0, true);
  EXPECT_EQ(h.getTransactionTimeString(), "03/06/2024 04:35 AM");
}

TEST(HouseAccountTransaction, RefundIsCompleteAndDatedInLocalTime) {
  // Just before midnight at the end of a month: the date fields follow the written date.
  auto now = DateTime::fromFields(2024, 1, 31, 23, 59, 59, 999, 0, false);
  // The refund is made in one call. Year, month and day must agree with the purchase date, which a
  // second clock reading could push into February.
  auto r = HouseAccountTransaction::refundTransaction("cu1", "o1", "1001", 12.5, kTerminal, now);
  Json j = toJson(r);
  EXPECT_EQ(j["purchaseDate"], "2024-01-31T23:59:59.999");
  EXPECT_EQ(j["year"], 2024);
  EXPECT_EQ(j["month"], 1);
  EXPECT_EQ(j["day"], 31);
  EXPECT_EQ(j["customerID"], "cu1");
  EXPECT_EQ(j["orderID"], "o1");
  EXPECT_EQ(j["invoiceNumber"], "1001");
  EXPECT_EQ(j["creditAdjustment"], 12.5);
  EXPECT_EQ(j["companyID"], "c1");
  EXPECT_EQ(j["branchID"], "b1");
  EXPECT_EQ(j["branchName"], "Main");
  // A refund is activity 3, while paying off, tested below, is activity 1.
  EXPECT_EQ(j["activity"], 3);

  // A clock reading in UTC is still written as the local wall-clock date.
  auto utcNow = DateTime::fromFields(2024, 6, 30, 12, 0, 0, 0, 0, false).toUtc();
  auto u = HouseAccountTransaction::refundTransaction("cu1", "o1", "1", 1, TerminalIdentity{}, utcNow);
  // The fill turns the UTC reading back into local time before taking the day. Local noon thirteen
  // hours ahead of UTC is still the 29th in UTC, so using the UTC day would fail in such a zone.
  EXPECT_FALSE(u->purchaseDate->isUtc());
  EXPECT_EQ(u->day, 30);
  EXPECT_EQ(u->branchName, "");
  EXPECT_EQ(u->companyID, "");
}

TEST(HouseAccountTransaction, PayOffKeepsWhatItWasBuiltWith) {
  auto t = std::make_shared<HouseAccountTransaction>();
  t->customerID = "cu1";
  t->orderID = "co1";
  t->creditAdjustment = 40;
  EXPECT_EQ(toJson(t)["activity"], 0);
  // Unlike a refund, paying off completes an existing object. It sets the activity, the terminal
  // and the dates and leaves the customer, order and amount alone.
  t->payOffTransaction(TerminalIdentity{}, DateTime::fromFields(2024, 3, 5, 9, 0));
  EXPECT_EQ(t->activity, 1);
  EXPECT_EQ(t->customerID, "cu1");
  EXPECT_EQ(t->orderID, "co1");
  EXPECT_EQ(t->invoiceNumber, "");
  EXPECT_EQ(t->creditAdjustment, 40.0);
  EXPECT_EQ(t->branchName, "");
  EXPECT_EQ((std::tuple{t->year, t->month, t->day}), (std::tuple{2024, 3, 5}));
}

TEST(RewardTransaction, EmptyReadWritesFourteenKeys) {
  auto t = fromJsonText<std::shared_ptr<RewardTransaction>>("{}");
  Json j = toJson(t);
  // The creation date-time is a further key that is left out when unset, whereas an unset ID or
  // order ID is written as null. The plain creation date is text, so it is written as empty.
  EXPECT_EQ(j.size(), 14u);
  EXPECT_FALSE(j.contains("creationDateTime"));
  EXPECT_TRUE(j["id"].is_null());
  EXPECT_TRUE(j["orderID"].is_null());
  EXPECT_EQ(j["creationDate"], "");

  // The offset is resolved on reading: 14:30 at +01:00 becomes 13:30 UTC, with all six fractional
  // digits kept.
  auto d = fromJsonText<std::shared_ptr<RewardTransaction>>(
      R"({"creationDateTime":"2024-03-05T14:30:00.123456+01:00"})");
  EXPECT_EQ(toJson(d)["creationDateTime"], "2024-03-05T13:30:00.123456Z");
}

TEST(RewardTransaction, FillsRefuseWithoutCustomer) {
  // No customer ID is set. The other two values differ from what a fill or an empty record would
  // hold, so even a partial change shows when the JSON is compared.
  auto t = std::make_shared<RewardTransaction>();
  t->activityTypeID = 9;
  t->points = 3;
  const Json before = toJson(t);
  EXPECT_FALSE(t->setAsProcessFill2(kTerminal, DateTime::nowLocal()));
  EXPECT_FALSE(t->setAsProcessRedeem());
  EXPECT_EQ(toJson(t), before);
}

TEST(RewardTransaction, Fill2MakesAReloadRequest) {
  auto t = std::make_shared<RewardTransaction>();
  t->customerID = "cu1";
  t->prepaidAmt = 25;
  t->orderID = "co1";
  t->staffID = 7;
  auto now = DateTime::fromFields(2024, 3, 5, 14, 30, 0, 0, 0, true);
  // The time is passed as local but expected back in UTC with a "Z", so the fill has to convert
  // it.
  ASSERT_TRUE(t->setAsProcessFill2(kTerminal, now.toLocal()));
  ASSERT_TRUE(t->id);
  // An ID has 36 characters with its hyphens. Index 14 follows the groups of eight and four digits
  // and their two hyphens, which is where the version digit stands.
  EXPECT_EQ(t->id->size(), 36u);
  EXPECT_EQ((*t->id)[14], '4');  // version 4
  EXPECT_EQ(t->creationDate, "2024-03-05T14:30:00.000Z");
  EXPECT_EQ(t->activityTypeID, 4);
  EXPECT_EQ(t->deviceTypeID, 1);
  EXPECT_EQ(t->branchName, "Main");
  EXPECT_EQ(t->companyID, "c1");
  EXPECT_EQ(t->branchID, "b1");
  EXPECT_EQ(t->prepaidAmt, 25.0);
  EXPECT_EQ(t->orderID, "co1");
  EXPECT_EQ(t->staffID, 7);
  // The fill sets only the text date, so this separate field stays unset and is not written.
  EXPECT_FALSE(t->creationDateTime);

  const std::string first = *t->id;
  // Filling the same record again gives it a new ID and overwrites the branch name, so a repeated
  // fill yields a different request.
  ASSERT_TRUE(t->setAsProcessFill2(TerminalIdentity{}, now));
  EXPECT_NE(*t->id, first);
  EXPECT_EQ(t->branchName, "");  // no stored branch: an empty name

  // A caller can pass its own ID source, which makes the otherwise random ID predictable.
  int calls = 0;
  t->setAsProcessFill2(kTerminal, now, [&] { return "id-" + std::to_string(++calls); });
  EXPECT_EQ(t->id, "id-1");
}

TEST(RewardTransaction, RedeemOnlySetsTheActivity) {
  auto t = std::make_shared<RewardTransaction>();
  t->customerID = "cu1";
  t->points = 50;
  t->prepaidAmt = 5;
  t->creationDate = "2024-03-05T14:30:00.000";
  // Redeeming needs the customer ID, but it adds no ID, terminal or date; the caller's points and
  // creation date stay as set.
  ASSERT_TRUE(t->setAsProcessRedeem());
  EXPECT_EQ(t->activityTypeID, 1);
  EXPECT_EQ(t->points, 50);
  EXPECT_EQ(t->creationDate, "2024-03-05T14:30:00.000");
  EXPECT_FALSE(t->id);
}

TEST(RewardTransactionHistory, CountKeyAndNullList) {
  // The key is matched with case, so lower-case "count" is ignored and the count stays 0. A null
  // list reads as empty and is written as an empty array.
  auto h = fromJsonText<RewardTransactionHistory>(R"({"count":4,"rewardTransactions":null})");
  EXPECT_EQ(h.count, 0);
  EXPECT_EQ(toJsonText(h), R"({"Count":0,"rewardTransactions":[]})");
  EXPECT_EQ(h, RewardTransactionHistory{});
  // This text uses the exact key order and default values of the output, so it can be compared
  // whole after one read and write.
  const char* one =
      R"({"Count":1,"rewardTransactions":[{"id":null,"customerID":"cu1","companyID":"",)"
      R"("branchID":"","branchName":"","activityTypeID":1,"deviceTypeID":1,"points":5,)"
      R"("pointsSnapshot":0,"prepaidAmt":0.0,"prepaidAmtSnapshot":0.0,"creationDate":"",)"
      R"("staffID":0,"orderID":null}]})";
  auto a = fromJsonText<RewardTransactionHistory>(one);
  EXPECT_EQ(toJsonText(a), one);
  // The page compares its transactions by identity, so two reads of the same text are unequal
  // although they write the same JSON. Compare the JSON to test for equal content.
  EXPECT_NE(a, fromJsonText<RewardTransactionHistory>(one));
  EXPECT_EQ(a, a);
}

}  // namespace
}  // namespace kelth
