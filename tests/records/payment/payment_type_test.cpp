/*
 * Checks how payment records turn into and out of JSON text, feeding one sample of each to the
 * shared contract macro and then testing what an empty object and a decimal number read as.
 */
#include <gtest/gtest.h>

#include "records/payment/payment_type_sort.h"
#include "records/payment/payout_category.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(PaymentTypeSort,
                      R"({"branchID":"b1","companyID":"c1","name":"Cash","icon":"cash",)"
                      R"("unicode":"e900","typeID":1,"index":2})")
KELTH_RECORD_CONTRACT(CustomPaymentType, R"({"name":"Acme","icon":"i","unicode":"e901","index":1})")
KELTH_RECORD_CONTRACT(PayoutCategory,
                      R"({"branchId":"b1","companyId":"c1","id":7,"isDeleted":false,"name":"Tips",)"
                      R"("isSystemRequired":true,"isTips":true,"isParent":false,"parentId":3})")

TEST(PaymentTypeSort, EmptyReadsTheDefaults) {
  auto p = fromJsonText<std::shared_ptr<PaymentTypeSort>>("{}");
  EXPECT_EQ(p->unicode, "0030");
  EXPECT_EQ(p->typeID, 0);
  // Comparing whole text pins the key order as well as the defaults: the two IDs and the icon
  // write null, while name writes an empty string.
  EXPECT_EQ(toJsonText(p),
            R"({"branchID":null,"companyID":null,"name":"","icon":null,"unicode":"0030",)"
            R"("typeID":0,"index":0})");
}

TEST(PayoutCategory, EmptyValuesAreEqualAndIdsTakeAnyNumber) {
  EXPECT_EQ(fromJsonText<PayoutCategory>("{}"), PayoutCategory{});
  EXPECT_EQ(fromJsonText<CustomPaymentType>("{}"), CustomPaymentType{});
  // A decimal number without a fraction, 7.0, must fit the integer id as 7.
  EXPECT_EQ(fromJsonText<PayoutCategory>(R"({"id":7.0})").id, 7);
}

}  // namespace
}  // namespace kelth
