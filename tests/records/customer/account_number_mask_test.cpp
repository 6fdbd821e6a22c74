/*
 * Reads three kinds of records from JSON that holds the same sixteen-digit number, then compares
 * the text form and the JSON form of each. Both forms come from the same object, so masking the
 * text must not alter the stored value.
 */
#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "records/customer/house_account.h"
#include "records/wire/house_account_info.h"

namespace kelth {
namespace {

// Member-card and house-account numbers show only their last four in text
// forms, as gift-card numbers do; the wire keeps them whole.
TEST(AccountNumbers, TextFormsShowOnlyTheLastFour) {
  const std::string number = "7002555512349876";
  struct Case {
    std::string text;
    Json wire;
    const char* key;
  };
  auto customer = fromJsonText<std::shared_ptr<Customer>>(
      R"({"vipCardID":"7002555512349876","houseAccountNumber":"7002555512349876"})");
  const auto dto = fromJsonText<HouseAccountDTO>(R"({"houseAccountNumber":"7002555512349876"})");
  const auto info = fromJsonText<HouseAccountInfo>(R"({"houseAccountNumber":"7002555512349876"})");
  // The customer appears twice because it carries two such numbers, each under its own key.
  for (const auto& c : {Case{toText(customer), toJson(customer), "vipCardID"},
                        Case{toText(customer), toJson(customer), "houseAccountNumber"},
                        Case{toText(dto), toJson(dto), "houseAccountNumber"},
                        Case{toText(info), toJson(info), "houseAccountNumber"}}) {
    EXPECT_NE(c.text.find(std::string(c.key) + ": ***9876"), std::string::npos) << c.text;
    // Searching the whole text for the leading digits also catches a number that leaks through
    // some other field.
    EXPECT_EQ(c.text.find("70025555"), std::string::npos) << c.text;
    EXPECT_EQ(c.wire[c.key], number);
  }
}

}  // namespace
}  // namespace kelth
