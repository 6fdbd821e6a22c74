#pragma once

#include <array>
#include <string>

namespace kelth {

// What the reject dialog for orders of outside platforms answers.
struct RejectOrderEventArgs {
  static constexpr const char* kItemAvailability = "ITEM_AVAILABILITY";
  static constexpr const char* kCapacity = "CAPACITY";
  static constexpr const char* kStoreClosed = "STORE_CLOSED";
  static constexpr const char* kSpecialInstructions = "SPECIAL_INSTRUCTIONS";
  static constexpr const char* kOther = "OTHER";

  struct Reason {
    const char* reason;
    const char* labelKey;  // translation key of the choice
  };
  // The choices in the order the dialog offers them.
  static constexpr std::array<Reason, 5> kReasons{{
      {kItemAvailability, "onlineOrderPage.86"},
      {kCapacity, "onlineOrderPage.busy"},
      {kStoreClosed, "onlineOrderPage.closed"},
      {kSpecialInstructions, "onlineOrderPage.badInstructions"},
      {kOther, "onlineOrderPage.other"},
  }};

  bool isConfirmed = false;  // false: the dialog was cancelled
  std::string reason;
  std::string explanation;
};

}  // namespace kelth
