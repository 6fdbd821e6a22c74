// The customer form's writes, loyalty enrolment and the reward and
// house-account look-ups of the customer page.

#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "records/customer/house_account.h"
#include "records/wire/house_account_info.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/customer_service.h"
#include "services/cloud/house_account_service.h"
#include "services/cloud/reward_customer_service.h"

namespace kelth {
namespace {

using testing::CloudTest;
using testing::run;

// A form whose counters, channel and identity say otherwise.
std::shared_ptr<Customer> filledForm() {
  // The values are picked to clash with what a create sends: visits 9 against 0, "kiosk" against
  // "pos", br-other against the stored br-1. A field copied straight from the form then shows up
  // as a mismatch in the create test.
  auto form = std::make_shared<Customer>();
  form->id = "cu-form";
  form->fName = "Ana";
  form->lName = "Lima";
  form->email = "ana@example.invalid";
  form->branchID = "br-other";
  form->companyID = "co-other";
  form->orderChannel = "kiosk";
  form->visits = 9;
  form->isMember = true;
  form->spending = 120.5;
  form->spendingCount = 4;
  form->houseAccountStatus = true;
  form->creditLimit = 300.0;
  form->gender = "f";
  auto phone = std::make_shared<PhoneNumber>();
  phone->phone = "5550101";
  form->phoneNumbers = {phone};
  return form;
}

TEST_F(CloudTest, ANewCustomerGoesOutAsAFreshRecordOfThisBranch) {
  const CustomerService customers(bed.env(), service(), testing::fixedNow);
  // A default CustomResponse stands for success; a refusal carries a code and a message instead.
  EXPECT_EQ(run(customers.createCustomer(filledForm())), CustomResponse{});
  const Json sent = onlyRequest().json();
  // The ids come from the stored branch record, neither from the form nor from the single keys.
  // Names, email and phone numbers are taken from the form, while counters, flags and the credit
  // limit start at zero or false, and gender goes out as null although the form says "f".
  const Json expected = {{"id", "cu-form"},
                         {"companyID", "co-1"},
                         {"branchID", "br-1"},
                         {"fName", "Ana"},
                         {"lName", "Lima"},
                         {"email", "ana@example.invalid"},
                         {"notes", ""},
                         {"orderChannel", "pos"},
                         {"visits", 0},
                         {"isMember", false},
                         {"spending", 0.0},
                         {"spendingCount", 0},
                         {"isDeleted", false},
                         {"createDate", "2026-03-14T15:09:26.000"},
                         {"reportDate", 0},
                         {"paymentDueDate", 0},
                         {"creditLimit", 0.0},
                         {"isHouseAccount", false},
                         {"usingHouseAccount", false},
                         {"houseAccountStatus", false},
                         {"syncMongoStatus", 0},
                         {"smsMarketingSubcription", false},
                         {"emailMarketingSubcription", false},
                         {"gender", nullptr}};
  // The loop walks the expected keys, so an additional field in the body passes, while a missing
  // one makes at() throw. The phone numbers are not in the table and are checked separately below.
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent.at(key), value) << key;
  ASSERT_EQ(sent.at("phoneNumbers").size(), 1u);
  EXPECT_EQ(sent.at("phoneNumbers")[0].at("phone"), "5550101");
  ASSERT_TRUE(cloud.customer("cu-form"));

  // Notes given are kept; without a branch both ids go out as null.
  forgetBranch();
  auto form = filledForm();
  form->id = "cu-form-2";
  form->notes = "window seat";
  EXPECT_EQ(run(customers.createCustomer(form)), CustomResponse{});
  const Json second = onlyRequest().json();
  EXPECT_EQ(second.at("notes"), "window seat");
  // The single keys still hold co-key and br-key at this point, so null shows that a create does
  // not fall back to them.
  EXPECT_TRUE(second.at("companyID").is_null());
  EXPECT_TRUE(second.at("branchID").is_null());
}

TEST_F(CloudTest, ACreateTheCloudRefusesCarriesItsMessage) {
  const CustomerService customers(bed.env(), service(), testing::fixedNow);
  auto nameless = filledForm();
  // An empty first name comes back as a returned value, code 500 with a message, whereas the
  // forced failure below leaves createCustomer as a RequestError. A caller has to handle both.
  nameless->fName = "";
  EXPECT_EQ(run(customers.createCustomer(nameless)), (CustomResponse{500, "fName is required", std::nullopt}));
  cloud.failWith(500, "down");
  EXPECT_THROW(run(customers.createCustomer(filledForm())), RequestError);
  // The count covers both calls above: one report in total.
  EXPECT_EQ(bed.reporter->reports(), 1u);
}

TEST_F(CloudTest, UpdateIsStartedAndItsOutcomeKeptFromTheCaller) {
  cloud.addCustomer({{"id", "cu-form"}, {"fName", "Old"}});
  const CustomerService customers(bed.env(), service(), testing::fixedNow);
  run(customers.updateCustomer(filledForm()));
  const auto r = onlyRequest();
  EXPECT_EQ(r.method, "PUT");
  EXPECT_EQ(r.queryValue("update_houseaccount"), "true");
  EXPECT_EQ(cloud.customer("cu-form")->at("fName"), "Ana");
  cloud.failWith(500, "down");
  // The same forced failure that makes a create throw is held back here, so a caller cannot learn
  // from this call that the update failed.
  EXPECT_NO_THROW(run(customers.updateCustomer(filledForm())));
}

TEST_F(CloudTest, EnrolmentSucceedsOnlyWith204) {
  cloud.addCustomer({{"id", "cu-5"}, {"fName", "Ana"}});
  const RewardCustomerService reward(bed.env(), base());
  EXPECT_EQ(run(reward.createRewardCustomer("cu-5")), CustomResponse{});
  const auto info = cloud.rewardCustomer("cu-5");
  ASSERT_TRUE(info);
  // Enrolment sends the single keys, unlike a create, which takes co-1 and br-1 from the stored
  // branch.
  EXPECT_EQ(info->at("companyID"), "co-key");
  EXPECT_EQ(info->at("branchID"), "br-key");
  // A second enrolment is answered 200 with the reason: a failure.
  EXPECT_EQ(run(reward.createRewardCustomer("cu-5")),
            (CustomResponse{500, "Customer is already a member", std::nullopt}));
  const auto member = run(reward.getRewardCustomerById("cu-5"));
  ASSERT_TRUE(member);
  EXPECT_EQ(member->customerID, "cu-5");
  // An unknown customer is an empty result, not an error. Neither this nor the refused second
  // enrolment reaches the failure reporter.
  EXPECT_FALSE(run(reward.getRewardCustomerById("cu-unknown")));
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST_F(CloudTest, HouseAccountLookupAnswersTheAccountOrNone) {
  cloud.addHouseAccount({{"customerId", "cu-5"}, {"houseAccountNumber", "HA-9"}, {"creditLimit", 500.0},
                         {"currentBalance", 42.5}, {"phones", {"5550101"}}, {"paymentDueDate", 15}});
  const HouseAccountService house(bed.env(), base());
  const auto account = run(house.getHouseAccountById("cu-5"));
  ASSERT_TRUE(account);
  EXPECT_EQ(account->houseAccountNumber, "HA-9");
  EXPECT_EQ(account->currentBalance, 42.5);
  // This has to come before the next look-up, because onlyRequest() expects exactly one request
  // since the log was last cleared.
  EXPECT_EQ(onlyRequest().companyId, "co-key");
  EXPECT_FALSE(run(house.getHouseAccountById("cu-6")));
  // The same account reads as the summary of the cloud client's look-up.
  const auto summary = run(service().getHouseAccount("HA-9"));
  // This look-up goes by the account number HA-9, whereas the one above goes by the customer id
  // cu-5.
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->creditLimit, 500.0);
  EXPECT_EQ(summary->phones, std::vector<std::string>{"5550101"});
}

}  // namespace
}  // namespace kelth
