// How each operation judges the cloud's {code, message, data} reply: the
// code rules, the data rule's fallbacks and the writes of an empty list.

#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "records/wire/house_account_info.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/house_account_service.h"
#include "services/cloud/reward_customer_service.h"

namespace kelth {
namespace {

using testing::CloudTest;
using testing::named;
using testing::one;
using testing::run;


using Call = std::function<QCoro::Task<bool>(const CloudService&)>;

// Sends a set of reply bodies through both groups of writes and compares each result with the rule
// for that group.
TEST_F(CloudTest, TextZeroSucceedsForTheAccountWritesNumberZeroForBoth) {
  const std::vector<std::pair<const char*, Call>> textWrites = {
      {"createGiftCard", [](const CloudService& s) { return s.createGiftCard(one<GiftCardTransaction>()); }},
      {"adjustGiftCard", [](const CloudService& s) { return s.adjustGiftCard(one<GiftCardTransaction>()); }},
      {"deleteGiftCard", [](const CloudService& s) { return s.deleteGiftCard("6000"); }},
      {"newLoyaltyMemberHistory",
       [](const CloudService& s) { return s.newLoyaltyMemberHistory(one<RewardTransaction>()); }},
      {"newHouseAccountHistory",
       [](const CloudService& s) { return s.newHouseAccountHistory(one<HouseAccountTransaction>()); }},
  };
  // Brings the customer writes to the same true or false form as the others. They answer a
  // CustomResponse, whose code is 200 on success.
  const auto customerWrite = [](const char* name) -> Call {
    if (std::string(name) == "createCustomer")
      return [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.createCustomer(named())).code == 200; };
    return [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.updateCustomer(named())).code == 200; };
  };
  // One reply body and whether each rule accepts it as success.
  struct Body {
    const char* body;
    bool textRule;
    bool numberRule;
  };
  // The account writes accept the text "0" and the number 0 but not 0.0. The customer writes
  // accept the numbers 0 and 0.0 but not the text. A missing or null code is refused by both, and
  // so is a reply that is an array and not an object.
  const std::vector<Body> bodies = {
      {R"({"code":"0","message":"ok"})", true, false},
      {R"({"code":0,"message":"ok"})", true, true},
      {R"({"code":0.0})", false, true},
      {R"({"code":"1","message":"no"})", false, false},
      {R"({"code":1})", false, false},
      {R"({"message":"ok"})", false, false},
      {R"({"code":null})", false, false},
      {R"(["code",0])", false, false},
  };
  const CloudService s = service();
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.body);
    // Despite its name, failWith() sets whatever reply comes next, and here that is a status 200
    // with the body under test. It stays in force for all seven writes of this pass.
    cloud.failWith(200, b.body);
    for (const auto& [name, call] : textWrites) {
      SCOPED_TRACE(name);
      EXPECT_EQ(run(call(s)), b.textRule);
    }
    for (const char* name : {"createCustomer", "updateCustomer"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(run(customerWrite(name)(s)), b.numberRule);
    }
  }
  // The status must be 200 as well: 201 is an answer, reported and refused.
  cloud.failWith(201, R"({"code":"0"})");
  for (const auto& [name, call] : textWrites) EXPECT_FALSE(run(call(s))) << name;
  // Five account writes met the 201 and each was reported once. The equality also shows that the
  // bodies refused above caused no report, because they arrived with status 200.
  EXPECT_EQ(bed.reporter->reports(), textWrites.size());
}

TEST_F(CloudTest, ALoyaltyWriteAnswered204IsJudgedByItsMissingCode) {
  // The body is empty, so there is no code to read. A 204 gets no exemption from the code rule,
  // unlike createRewardCustomer, which takes it as success.
  cloud.failWith(204, "");
  EXPECT_FALSE(run(service().newLoyaltyMemberHistory(one<RewardTransaction>())));
  EXPECT_EQ(bed.reporter->reports(), 0u);  // 204 passes the interceptor silently
}

TEST_F(CloudTest, CustomerWritesCarryTheCloudsReasonOrTheirOwn) {
  const CloudService s = service();
  // The cloud's code 1 is not passed on. The caller gets 500 as the code and the cloud's message
  // as the reason.
  cloud.failWith(200, R"({"code":1,"message":"email is required"})");
  EXPECT_EQ(run(s.createCustomer(named())), (CustomResponse{500, "email is required", std::nullopt}));
  EXPECT_EQ(run(s.updateCustomer(named())), (CustomResponse{500, "email is required", std::nullopt}));
  cloud.failWith(200, R"({"code":1})");
  // Without a message from the cloud the two writes part ways: createCustomer leaves the message
  // empty, while updateCustomer fills in its own text.
  EXPECT_EQ(run(s.createCustomer(named())), (CustomResponse{500, std::nullopt, std::nullopt}));
  EXPECT_EQ(run(s.updateCustomer(named())), (CustomResponse{500, "Sorry, something wrong", std::nullopt}));
  cloud.failWith(200, R"({"code":0})");
  EXPECT_EQ(run(s.createCustomer(named())), CustomResponse{});
}

TEST_F(CloudTest, WritesOfAnEmptyListSucceedWithoutARequest) {
  forgetBranch();  // nothing is needed for a request that is not sent
  const CloudService s = service();
  // The list is tested for emptiness before the identity is looked up. In the other order, these
  // calls would throw CloudSetupError because the branch has been removed.
  EXPECT_TRUE(run(s.createGiftCard({})));
  EXPECT_TRUE(run(s.adjustGiftCard({})));
  EXPECT_TRUE(run(s.newLoyaltyMemberHistory({})));
  EXPECT_TRUE(run(s.newHouseAccountHistory({})));
  EXPECT_TRUE(cloud.requests().empty());
}

// Each read answers its fallback for every reply that does not satisfy its rule.
TEST_F(CloudTest, RepliesWithoutReadableDataGiveEachFallback) {
  // Each entry calls one read and answers true when the result is that read's fallback: an empty
  // optional, list or string, a default history, or a reward setting without credits.
  const std::vector<std::pair<const char*, Call>> reads = {
      {"getGiftCard", [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getGiftCard("6000")); }},
      {"getGiftCardTransactionHistory",
       [](const CloudService& s) -> QCoro::Task<bool> {
         co_return (co_await s.getGiftCardTransactionHistory("6000")).empty();
       }},
      {"getLoyaltyMember",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getLoyaltyMember("555")); }},
      {"getLoyaltyMemberHistory",
       [](const CloudService& s) -> QCoro::Task<bool> {
         co_return co_await s.getLoyaltyMemberHistory("cu-1", 1, true, std::nullopt) == RewardTransactionHistory{};
       }},
      {"getRewardSetting",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.getRewardSetting()).rewardCredits.empty(); }},
      {"getHouseAccount",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getHouseAccount("HA-1")); }},
      {"getHouseAccountHistory",
       [](const CloudService& s) -> QCoro::Task<bool> {
         co_return (co_await s.getHouseAccountHistory("cu-1", testing::fixedNow(), testing::fixedNow())).empty();
       }},
      {"findCustomer", [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.findCustomer("555")); }},
      {"getCustomerBySearchTerm",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getCustomerBySearchTerm("555")); }},
      {"getCustomersBySearchTerm",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.getCustomersBySearchTerm("555")).empty(); }},
      {"getCustomer", [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getCustomer("cu-1")); }},
      {"getCustomerById",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return !(co_await s.getCustomerById("cu-1")); }},
      {"getCertificates",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.getCertificates()).empty(); }},
      {"findCustomerByPhoneNumber",
       [](const CloudService& s) -> QCoro::Task<bool> { co_return (co_await s.findCustomerByPhoneNumber("555")).empty(); }},
  };
  // The content type is part of the case, because a reply may claim to be JSON and still fail to
  // parse.
  struct Reply {
    const char* name;
    const char* body;
    const char* contentType;
  };
  // One body has to spoil every read at once, so the bad record carries a wrongly typed field for
  // each kind of record. The last body shows that a list holding an unreadable element is answered
  // as empty, not cut down to the elements that could be read.
  const std::vector<Reply> replies = {
      {"not JSON", "<html>busy</html>", "text/html"},
      {"JSON-typed but not JSON", "{code: 0", "application/json"},
      {"no data", R"({"code":0,"message":"ok"})", "application/json"},
      {"null data", R"({"code":0,"data":null})", "application/json"},
      {"data of the wrong kind", R"({"code":0,"data":"nothing"})", "application/json"},
      {"a record with a field of the wrong kind",
       R"({"code":0,"data":{"fName":5,"balance":"x","rewardCredits":7,"customerId":3,"id":9}})", "application/json"},
      {"a list with one bad element", R"({"code":0,"data":[{"id":5,"fName":"Ana"},3]})",
       "application/json"},
  };
  const CloudService s = service();
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.name);
    cloud.failWith(200, reply.body, reply.contentType);
    // A read that threw would also fail the test here, so these replies must lead to the fallback
    // itself and not to an error.
    for (const auto& [name, call] : reads) EXPECT_TRUE(run(call(s))) << name;
  }
  // All these replies arrive with status 200. Readability is judged by the operation afterwards,
  // so the reporter hears nothing.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST_F(CloudTest, TheDataRuleWantsStatus200WhereThePartSaysSo) {
  // 203 is a success the own set-ups accept: only the rules without a status
  // test still read its data.
  cloud.failWith(203, R"({"code":0,"data":[{"id":"cu-3","fName":"Ana"}]})");
  const CloudService s = service();
  // The list is read although the status is 203, because this search applies no test for 200. The
  // phone lookup in the next line does and gives its empty string.
  EXPECT_EQ(run(s.getCustomersBySearchTerm("555")).size(), 1u);
  EXPECT_EQ(run(s.findCustomerByPhoneNumber("555")), "");
  // Changes from a list to a single record, since the reads below expect one object as data.
  cloud.failWith(203, R"({"code":0,"data":{"id":"cu-3","fName":"Ana"}})");
  EXPECT_EQ(run(s.getCustomerBySearchTerm("555")), "cu-3");
  // getCustomerById and getCustomer request the same route, yet only the first accepts the 203.
  // Replacing one by the other would change which replies are read.
  ASSERT_TRUE(run(s.getCustomerById("cu-3")));
  EXPECT_FALSE(run(s.getCustomer("cu-3")));
  EXPECT_FALSE(run(s.findCustomer("cu-3")));
}

TEST_F(CloudTest, DirectCallsJudgeEnrolmentBy204AndReadTheirRecords) {
  const RewardCustomerService reward(bed.env(), base());
  const HouseAccountService house(bed.env(), base());
  cloud.failWith(204, "");
  // Enrolment is judged by the status alone here: a 204 with an empty body is success.
  EXPECT_EQ(run(reward.createRewardCustomer("cu-1")), CustomResponse{});
  // Code 0 does not make this a success. Any enrolment reply with status 200 is tested here as a
  // refusal, and its message becomes the reason under code 500.
  cloud.failWith(200, R"({"code":0,"message":"Customer is already a member"})");
  EXPECT_EQ(run(reward.createRewardCustomer("cu-1")),
            (CustomResponse{500, "Customer is already a member", std::nullopt}));
  cloud.failWith(200, R"({"code":0,"data":{"customerID":"cu-1","points":12}})");
  const auto info = run(reward.getRewardCustomerById("cu-1"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->points, 12.0);
  // The number 5 is no valid phone entry, and that single bad element makes the whole account
  // unreadable, although its customerId is fine.
  cloud.failWith(200, R"({"code":0,"data":{"customerId":"cu-1","phones":[5]}})");
  EXPECT_FALSE(run(house.getHouseAccountById("cu-1")));
  // Null data gives both lookups an empty result, the same as a record that cannot be read.
  cloud.failWith(200, R"({"code":0,"data":null})");
  EXPECT_FALSE(run(reward.getRewardCustomerById("cu-1")));
  EXPECT_FALSE(run(house.getHouseAccountById("cu-1")));
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

}  // namespace
}  // namespace kelth
