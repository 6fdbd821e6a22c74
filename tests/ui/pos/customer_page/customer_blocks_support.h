/*
 * Stands in for the staff member who answers the blocks' questions. A test fills the answer queues
 * and the set of refused rights, then drives a block, which awaits these methods, and afterwards
 * reads what was recorded. Answers are taken in order, so they must be queued before the action
 * that asks.
 */
#pragma once

// The membership and house-account blocks' questions scripted: answers from
// queues, what was asked recorded.

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/scripted_dialogs.h"
#include "tests/ui/pos/customer_page/customer_page_support.h"
#include "ui/pos/customer_page/customer_block_dialogs.h"
#include "ui/pos/customer_page/customer_membership_block.h"

namespace kelth::testing {

class ScriptedCustomerBlockDialogs : public CustomerBlockDialogs {
 public:
  QCoro::Task<std::optional<bool>> confirm(std::string text) override {
    confirms.push_back(text);
    co_return nextScripted(answers);
  }
  // The number goes through the real controller and is read back from it. No value means the
  // dialog was closed, while an empty string is a number that was confirmed empty.
  QCoro::Task<std::optional<QString>> memberCard(UpdateMemberCardController& dialog) override {
    ++memberCards;
    const std::optional<QString> typed = nextScripted(cardNumbers);
    if (!typed) co_return std::nullopt;
    dialog.setText(*typed);
    co_return dialog.text();
  }
  QCoro::Task<std::optional<Staff>> askStaff(StaffPermission permission) override {
    asked.push_back(permission);
    if (!refused.count(permission)) {
      Staff s;
      s.nickName = "Manager";
      co_return s;
    }
    co_return std::nullopt;
  }
  bool signedInHolds(StaffPermission permission) const override { return !refused.count(permission); }

  std::deque<std::optional<bool>> answers;
  std::deque<std::optional<QString>> cardNumbers;
  std::set<StaffPermission> refused;  // rights nobody grants
  std::vector<std::string> confirms;
  std::vector<StaffPermission> asked;
  int memberCards = 0;
};

}  // namespace kelth::testing
