/*
 * Checks how reward levels and their in-store benefits are read, written and compared. The full
 * RewardLv sample mixes a number, a text, an object and a null in bdayRewardDiscItems, so that
 * list can't be narrowed to one element type.
 */
#include <gtest/gtest.h>

#include "records/wire/reward_lv.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(InStoreBenefit, R"({"id":"i1","description":"Free drink","limit":2})")
KELTH_RECORD_CONTRACT(
    RewardLv,
    R"({"id":"l1","companyID":"c1","name":"Gold","minPoints":100,"color":"#fc0","discount":true,)"
    R"("discountDesc":"5%","discountPerc":5.0,"multiplyPoints":true,"pointMultiplierDesc":"x2",)"
    R"("pointMultiplier":2.0,"bdayReward":true,"bdayRewardDesc":"cake","bdayRewardItemDisc":true,)"
    R"("bdayRewardItemDiscPerc":50.0,"bdayRewardItemDiscMax":10.0,"bdayRewardItemLimit":1,)"
    R"("bdayRewardOrderDisc":false,"bdayRewardOrderDiscPerc":0.0,"bdayRewardOrderDiscMax":0.0,)"
    R"("bdayRewardPoint":false,"bdayRewardPointMultiplier":1.0,"inStoreBenefit":true,)"
    R"("bdayRewardDiscItems":[1,"two",{"three":3},null],)"
    R"("inStoreBenefits":[{"id":"i1","description":"Free drink","limit":2}]})")

TEST(RewardLv, NameDefaultsToEmptyAndMinPointsCutsFraction) {
  // 99.9 points are cut to 99, not rounded up to 100. An absent name becomes an empty text and is
  // written as one, not as null, while an absent benefit list stays absent.
  auto lv = fromJsonText<RewardLv>(R"({"minPoints":99.9})");
  EXPECT_EQ(lv.name, "");
  EXPECT_EQ(lv.minPoints, 99);
  EXPECT_FALSE(lv.inStoreBenefits);
  EXPECT_EQ(toJson(lv)["name"], "");
}

TEST(RewardLv, BenefitOrderMatters) {
  // Both levels hold the same two benefits, so only their positions can make them unequal.
  auto a = fromJsonText<RewardLv>(
      R"({"inStoreBenefits":[{"id":"1"},{"id":"2"}]})");
  auto b = fromJsonText<RewardLv>(
      R"({"inStoreBenefits":[{"id":"2"},{"id":"1"}]})");
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kelth
