/*
 * Checks how a member and its nested address read from and write to JSON, covering full records, a
 * null address and a partly filled one.
 */
#include <gtest/gtest.h>

#include "records/customer/member.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(MemberAddress,
                      R"({"street":"1 Pier Rd","city":"Harbor","state":"WA","postalCode":"98001","address2":"Unit 4"})")
KELTH_RECORD_CONTRACT(Member, R"({"fName":"Ada","lName":"Lo","phone":"5550100","email":"ada@example.com",
    "customerID":"cu-1","companyID":"c-1001","branchID":"b-2001","enableReward":true,
    "address":{"street":"1 Pier Rd","city":"Harbor","state":"WA","postalCode":"98001","address2":null}})")

TEST(Member, AddressOnlyWhenSentAndEveryKeyWritten) {
  const Member none = fromJson<Member>(Json::parse(R"({"fName":"Ada","address":null})"));
  EXPECT_FALSE(none.address);
  // Comparing the text rather than parsed JSON also fixes the key order and shows that unset
  // fields are written as null.
  EXPECT_EQ(toJsonText(none),
            R"({"fName":"Ada","lName":null,"phone":null,"email":null,"customerID":null,"companyID":null,)"
            R"("branchID":null,"enableReward":null,"address":null})");
  // An address object with a single key is enough to create the address; its other parts stay
  // unset.
  const Member withAddress = fromJson<Member>(Json::parse(R"({"address":{"city":"Harbor"}})"));
  // The assertion stops the test here, because the next lines read through the optional address.
  ASSERT_TRUE(withAddress.address);
  EXPECT_EQ(withAddress.address->city, "Harbor");
  EXPECT_FALSE(withAddress.address->street);
}

}  // namespace
}  // namespace kelth
