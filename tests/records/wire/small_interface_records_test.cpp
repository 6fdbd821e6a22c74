/*
 * Checks two small records, mainly the states of the address map: closed without a position, open
 * without one, and open with one.
 */
#include <gtest/gtest.h>

#include "records/wire/customer_address_map_dto.h"
#include "records/wire/registry_key_value_pair.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(CustomerAddressMapDto, R"({"toggleMap":true,"lng":-73.9857,"lat":40.7484})")
KELTH_RECORD_CONTRACT(RegistryKeyValuePair, R"({"name":"ID","value":"123 456 789"})")

TEST(CustomerAddressMapDto, StatesAndEquality) {
  CustomerAddressMapDto start;
  EXPECT_EQ(toJsonText(start), R"({"toggleMap":false,"lng":null,"lat":null})");
  CustomerAddressMapDto notFound{true, std::nullopt, std::nullopt};
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(notFound, (CustomerAddressMapDto{true, std::nullopt, std::nullopt}));
  EXPECT_NE(notFound, start);
  EXPECT_FALSE(notFound.hasPosition());
  // One coordinate alone is not a position; both must be set.
  EXPECT_FALSE((CustomerAddressMapDto{true, 1.0, std::nullopt}).hasPosition());
  EXPECT_TRUE((CustomerAddressMapDto{true, 1.0, 2.0}).hasPosition());
}

}  // namespace
}  // namespace kelth
