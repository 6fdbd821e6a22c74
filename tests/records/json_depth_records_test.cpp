#include <gtest/gtest.h>

#include <string>

#include "core/json_depth.h"
#include "core/record.h"
#include "records/catalog/menu_item.h"
#include "records/customer/customer.h"

namespace kelth {
namespace {

// A menu item whose combo offers a menu item whose combo offers ... `steps`
// times: five nested objects and lists per step.
std::string comboChain(int steps) {
  std::string text;
  for (int i = 0; i < steps; ++i) text += R"({"id":1,"comboSections":[{"items":[{"menuItem":)";
  text += "{}";
  for (int i = 0; i < steps; ++i) text += "}]}]}";
  return text;
}

std::string nestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(DeepJson, MenuItemComboChainFailsTheReadInsteadOfTheStack) {
  const std::string chain = comboChain(2000);  // about 92 KB
  ASSERT_GT(chain.size(), 90'000u);
  for (const auto& read : {+[](const std::string& t) { (void)fromJsonText<MenuItemPtr>(t); },
                           +[](const std::string& t) { (void)fromJson<MenuItemPtr>(Json::parse(t)); }}) {
    try {
      read(chain);
      FAIL() << "read a chain of 2000 combos";
    } catch (const RecordReadError& e) {
      EXPECT_EQ(e.message(), jsonTooDeepMessage());
    }
  }
}

TEST(DeepJson, ChainWithinTheLimitStillReads) {
  // 5 levels per step: 51 steps and the innermost item are 256 levels.
  const auto item = fromJsonText<MenuItemPtr>(comboChain(51));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->comboSections.size(), 1u);
  EXPECT_THROW(fromJsonText<MenuItemPtr>(comboChain(52)), RecordReadError);
}

TEST(DeepJson, JsonTypedFieldIsRefusedBeforeItIsCopied) {
  const std::string notes = nestedLists(75'000);
  const std::string customer = R"({"fName":"A","lName":"B","notes":)" + notes + "}";
  EXPECT_THROW(fromJsonText<Customer>(customer), RecordReadError);
  EXPECT_THROW(fromJson<Customer>(Json::parse(customer)), RecordReadError);
  // The same field within the limit is kept as it came.
  const auto kept = fromJsonText<Customer>(R"({"fName":"A","lName":"B","notes":)" + nestedLists(200) + "}");
  EXPECT_EQ(kept.notes.dump(), nestedLists(200));
}

}  // namespace
}  // namespace kelth
