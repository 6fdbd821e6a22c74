#pragma once

// A rights gate for tests of guarded actions: answers what the test scripted
// (refused once the script runs out) and records what was asked.

#include <deque>
#include <vector>

#include "services/staff/rights_gate.h"

namespace kelth::testing {

class ScriptedRightsGate : public RightsGate {
 public:
  QCoro::Task<Authorisation> allow(StaffPermission permission) override {
    permissionsAsked.push_back(permission);
    co_return next();
  }
  QCoro::Task<Authorisation> allowPayment(int tenderTypeId) override {
    tendersAsked.push_back(tenderTypeId);
    co_return next();
  }

  std::deque<Authorisation> answers;
  std::vector<StaffPermission> permissionsAsked;
  std::vector<int> tendersAsked;

 private:
  Authorisation next() {
    if (answers.empty()) return {};
    Authorisation a = std::move(answers.front());
    answers.pop_front();
    return a;
  }
};

}  // namespace kelth::testing
