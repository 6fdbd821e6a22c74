/*
 * Pins the JSON form of the reward customer and house account records, and the starting state of a
 * reward selection. Full sample texts go to the shared record contract, and the tests after them
 * cover what a full sample can't show: sparse input, equality of nested levels and input of the
 * wrong kind. Reading is strict, so one bad value deep inside a record fails the whole read with
 * RecordReadError. Writing is complete, so absent values come out as null keys.
 */
#include <gtest/gtest.h>

#include "records/wire/house_account_info.h"
#include "records/wire/reward_customer_info.h"
#include "records/wire/reward_selection.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// The reward sample fills all sixteen top-level keys the writer emits, while most of the nested
// rewardLv stays null, so both present and absent values occur in one text.
KELTH_RECORD_CONTRACT(
    RewardCustomerInfo,
    R"({"customerID":"cu1","referralID":"r1","referralReference":"ref","companyID":"c1","branchID":"b1",)"
    R"("points":120.0,"prepaidAmt":25.5,"lifetimePoints":900.0,"lifetimePrepaidAmt":100.0,"giftCardAmt":5.0,)"
    R"("lifetimeGiftCardAmt":15.0,"rewardLvId":"l1","createDate":"2023-01-02T10:00:00.000Z",)"
    R"("lastPurchaseDate":"2024-03-14T12:30:00.000Z","rewardLv":{"id":"l1","companyID":"c1","name":"Gold",)"
    R"("minPoints":100,"color":null,"discount":null,"discountDesc":null,"discountPerc":null,)"
    R"("multiplyPoints":null,"pointMultiplierDesc":null,"pointMultiplier":null,"bdayReward":null,)"
    R"("bdayRewardDesc":null,"bdayRewardItemDisc":null,"bdayRewardItemDiscPerc":null,)"
    R"("bdayRewardItemDiscMax":null,"bdayRewardItemLimit":null,"bdayRewardOrderDisc":null,)"
    R"("bdayRewardOrderDiscPerc":null,"bdayRewardOrderDiscMax":null,"bdayRewardPoint":null,)"
    R"("bdayRewardPointMultiplier":null,"inStoreBenefit":true,"bdayRewardDiscItems":null,)"
    R"("inStoreBenefits":[{"id":"i1","description":"Free drink","limit":2}]},"freeItemOpportunities":3})")
KELTH_RECORD_CONTRACT(
    HouseAccountInfo,
    R"({"customerName":"Ann Lee","email":"a@example.com","phones":["5551234"],"customerId":"cu1",)"
    R"("houseAccountNumber":"HA-1","companyId":"c1","branchId":"b1","creditLimit":500.0,"paymentDueDate":15,)"
    R"("reportDate":1,"previousBalance":20.0,"currentBalance":35.5,"currentAvailableCredit":464.5,)"
    R"("totalConsumptions":800.0,"paymentStatus":true,"accountStatus":true,"overduePaymentCount":0,)"
    R"("totalPurchaseCount":42,"createDate":"2023-01-02T10:00:00.000Z",)"
    R"("lastPurchaseDate":"2024-03-14T12:30:00.000Z"})")

TEST(RewardCustomerInfo, OnlyTheIdWritesSixteenKeys) {
  const auto info = fromJsonText<RewardCustomerInfo>(R"({"customerID":"cu1"})");
  const Json out = toJson(info);
  ASSERT_EQ(out.size(), 16u);
  int nulls = 0;
  // Sixteen keys less the one that was given leaves fifteen nulls.
  for (const auto& v : out) nulls += v.is_null() ? 1 : 0;
  EXPECT_EQ(nulls, 15);
  // Sorted by name, branchID would come first, so this also shows that keys keep the order in
  // which they are written.
  EXPECT_EQ(out.begin().key(), "customerID");
  // A whole number in the JSON is accepted for a field that holds a double.
  EXPECT_EQ(fromJsonText<RewardCustomerInfo>(R"({"points":7})").points, 7.0);
}

TEST(RewardCustomerInfo, LevelsCompareByValueAndBenefitOrder) {
  const char* a = R"({"customerID":"cu1","rewardLv":{"name":"Gold","inStoreBenefits":[{"id":"1"},{"id":"2"}]}})";
  const char* b = R"({"customerID":"cu1","rewardLv":{"name":"Gold","inStoreBenefits":[{"id":"2"},{"id":"1"}]}})";
  // The two sides are separate reads of one text, so they can be equal only if the nested level is
  // compared by content and not by address.
  EXPECT_EQ(fromJsonText<RewardCustomerInfo>(a), fromJsonText<RewardCustomerInfo>(a));
  EXPECT_NE(fromJsonText<RewardCustomerInfo>(a), fromJsonText<RewardCustomerInfo>(b));
}

TEST(CloudAccountRecords, WrongKindsFailTheWholeRead) {
  // This text is not well-formed JSON, while the next one parses but has a number among the phone
  // strings. Both end in the same exception type.
  EXPECT_THROW(fromJsonText<HouseAccountInfo>(R"({"phones":["555",5}]})"), RecordReadError);
  EXPECT_THROW(fromJsonText<HouseAccountInfo>(R"({"phones":["555",5]})"), RecordReadError);
  // Digits in quotes are not converted to a number, even one level down.
  EXPECT_THROW(fromJsonText<RewardCustomerInfo>(R"({"rewardLv":{"minPoints":"100"}})"), RecordReadError);
  EXPECT_THROW(fromJsonText<RewardCustomerInfo>(R"({"createDate":"yesterday"})"), RecordReadError);
  // The items of bdayRewardDiscItems are kept as raw JSON, so mixed kinds pass through unchanged
  // instead of failing the read.
  const auto kept = fromJsonText<RewardCustomerInfo>(R"({"rewardLv":{"bdayRewardDiscItems":[1,"two",{"x":3}]}})");
  EXPECT_EQ(toJson(kept)["rewardLv"]["bdayRewardDiscItems"], Json::parse(R"([1,"two",{"x":3}])"));
}

TEST(RewardSelection, StartsAtZeroForItsCredit) {
  // Only the credit is given here, so count shows its own default.
  RewardSelection s{RewardSettingCredit{"c1", "$5 off", 5.0, 100}};
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.credit.points, 100);
}

}  // namespace
}  // namespace kelth
