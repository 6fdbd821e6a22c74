// What the operations answer from the stand-in's records: the cloud's data
// read into the terminal's records, and the writes changing what it holds.

#include <gtest/gtest.h>

#include "records/catalog/floor_section.h"
#include "records/customer/customer.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "services/cloud/cloud_test_support.h"

namespace kelth {
namespace {

using testing::run;

// The sample company's records, with the terminal set up for it.
class CloudSampleTest : public testing::CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    cloud.seedSample();
    Branch branch;
    branch.id = "b-2001";
    branch.companyID = "c-1001";
    StoredRecords(*bed.storage).setBranch(branch);
    // Both the stored branch and this key name the seeded company. The gift card route takes its
    // path company from the key and its company_id header from the branch, so setting only one
    // would leave the two disagreeing.
    bed.storage->setCompanyId("c-1001");
    bed.storage->setBranchId("b-2001");
  }
};

// Follows one card through its whole life. A sale of 40.0 creates it, a reload of 10.0 brings it
// to 50.0 with two history entries, and deletion ends it. Each refused step answers false instead
// of throwing.
TEST_F(CloudSampleTest, GiftCardsAreReadSoldAdjustedAndDeleted) {
  const CloudService s = service();
  const auto card = run(s.getGiftCard("6000111122223333"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->balance, 25.0);
  EXPECT_EQ(run(s.getGiftCardTransactionHistory("6000111122223333")).size(), 1u);
  EXPECT_FALSE(run(s.getGiftCard("6000999999999999")));

  auto sold = std::make_shared<GiftCardTransaction>();
  sold->companyId = "c-1001";
  sold->cardNumber = "7000111122223333";
  sold->amt = 40.0;
  EXPECT_TRUE(run(s.createGiftCard({sold})));
  EXPECT_FALSE(run(s.createGiftCard({sold})));  // already sold
  // Copies the record itself, not the shared pointer, so changing the type and amount below leaves
  // the sale entry as it was sent.
  auto reload = std::make_shared<GiftCardTransaction>(*sold);
  reload->tranType = 2;
  reload->amt = 10.0;
  EXPECT_TRUE(run(s.adjustGiftCard({reload})));
  EXPECT_EQ(run(s.getGiftCard("7000111122223333"))->balance, 50.0);
  EXPECT_EQ(run(s.getGiftCardTransactionHistory("7000111122223333")).size(), 2u);
  EXPECT_TRUE(run(s.deleteGiftCard("7000111122223333")));
  EXPECT_FALSE(run(s.deleteGiftCard("7000111122223333")));
  // The same reload that succeeded above is refused once the card is gone, so an adjustment does
  // not bring a deleted card back.
  EXPECT_FALSE(run(s.adjustGiftCard({reload})));
  // The unknown card, the repeated sale and the writes to a deleted card are all ordinary answers,
  // so none of them may reach the reporter.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST_F(CloudSampleTest, LoyaltyMembersTheirLedgerAndTheRewardSetting) {
  const CloudService s = service();
  const auto member = run(s.getLoyaltyMember("5551230001"));
  ASSERT_TRUE(member);
  ASSERT_TRUE(member->customerMembership);
  EXPECT_EQ(member->customerMembership->points, 120);
  EXPECT_FALSE(run(s.getLoyaltyMember("5559999999")));

  auto earned = std::make_shared<RewardTransaction>();
  earned->customerID = "cu-sample-1";
  earned->points = 12;
  earned->creationDate = "2026-03-14T12:00:00.000";
  EXPECT_TRUE(run(s.newLoyaltyMemberHistory({earned})));
  // A count of 1 right after one write also shows that the sample member starts with an empty
  // ledger.
  const auto ledger = run(s.getLoyaltyMemberHistory("cu-sample-1", 1, true, std::nullopt));
  ASSERT_EQ(ledger.count, 1);
  EXPECT_EQ(ledger.rewardTransactions.at(0)->points, 12);
  // The filter covers a whole day, from its midnight to the next one. The entry of 14 March at
  // 12:00 is therefore found for the 14th and not for the 15th.
  EXPECT_EQ(run(s.getLoyaltyMemberHistory("cu-sample-1", 1, true, DateTime::fromFields(2026, 3, 14))).count, 1);
  EXPECT_EQ(run(s.getLoyaltyMemberHistory("cu-sample-1", 1, true, DateTime::fromFields(2026, 3, 15))).count, 0);

  const RewardSetting setting = run(s.getRewardSetting());
  ASSERT_EQ(setting.rewardCredits.size(), 1u);
  EXPECT_EQ(setting.rewardCredits[0].points, 100);
}

TEST_F(CloudSampleTest, HouseAccountsAndTheirHistory) {
  const CloudService s = service();
  const auto account = run(s.getHouseAccount("HA-0001"));
  ASSERT_TRUE(account);
  EXPECT_EQ(account->customerId, "cu-sample-1");
  EXPECT_EQ(account->currentAvailableCredit, 457.5);
  auto payOff = std::make_shared<HouseAccountTransaction>();
  payOff->customerID = "cu-sample-1";
  payOff->activity = 1;
  payOff->creditAdjustment = 20.0;
  EXPECT_TRUE(run(s.newHouseAccountHistory({payOff})));
  ASSERT_EQ(cloud.houseAccountTransactions().size(), 1u);
  EXPECT_EQ(cloud.houseAccountTransactions()[0].at("creditAdjustment"), 20.0);
  // A range without entries answers an empty list and does not count as a failure.
  EXPECT_TRUE(run(s.getHouseAccountHistory("cu-sample-1", DateTime::fromFields(2026, 1, 1),
                                           DateTime::fromFields(2026, 1, 31)))
                  .empty());
}

TEST_F(CloudSampleTest, CustomersAreFoundListedAndSaved) {
  const CloudService s = service();
  const auto found = run(s.findCustomer("5551230001"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->getFullName(), "Dana Sample");
  // This search answers only the customer's id, and it matches an email address as well as a phone
  // number.
  EXPECT_EQ(run(s.getCustomerBySearchTerm("dana@example.invalid")), "cu-sample-1");
  EXPECT_FALSE(run(s.getCustomerBySearchTerm("nobody")));
  EXPECT_EQ(run(s.getCustomersBySearchTerm("555")).size(), 3u);
  // The empty term is a valid search here, and the second argument caps the result at one
  // customer.
  EXPECT_EQ(run(s.getCustomersBySearchTerm("", 1)).size(), 1u);
  EXPECT_EQ(run(s.getCustomersBySearchTerm("lee")).size(), 1u);
  EXPECT_EQ(run(s.findCustomerByPhoneNumber("5551230002")), "cu-sample-2");
  // The phone lookup answers an empty string for no match, whereas getCustomerBySearchTerm answers
  // an empty optional. Callers have to test the two differently.
  EXPECT_EQ(run(s.findCustomerByPhoneNumber("5550000000")), "");
  ASSERT_TRUE(run(s.getCustomer("cu-sample-2")));
  EXPECT_FALSE(run(s.getCustomer("cu-nobody")));

  auto changed = run(s.getCustomerById("cu-sample-2"));
  ASSERT_TRUE(changed);
  changed->lName = "Changed";
  // A default CustomResponse stands for success, so comparing with it checks the code and the
  // absence of a message together.
  EXPECT_EQ(run(s.updateCustomer(changed)), CustomResponse{});
  EXPECT_EQ(run(s.getCustomer("cu-sample-2"))->lName, "Changed");
  changed->id = "cu-nobody";
  EXPECT_EQ(run(s.updateCustomer(changed)), (CustomResponse{500, "Customer not found", std::nullopt}));
}

TEST_F(CloudSampleTest, CertificatesAndTheFloorPlanSave) {
  const CloudService s = service();
  const auto certificates = run(s.getCertificates());
  ASSERT_EQ(certificates.size(), 2u);
  // Certificates stay JSON objects, so their fields are read by key and not through a record type.
  EXPECT_EQ(certificates[0].at("amt"), 60.0);
  auto section = std::make_shared<FloorSection>();
  section->id = "fs-1";
  section->name = "Patio";
  EXPECT_TRUE(run(s.saveFloorPlan(section)));
  ASSERT_EQ(cloud.floorSections().count("fs-1"), 1u);
  EXPECT_EQ(cloud.floorSections().at("fs-1").at("name"), "Patio");
}

}  // namespace
}  // namespace kelth
