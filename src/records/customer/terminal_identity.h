#pragma once

#include <string>

namespace kelth {

class LocalStorage;

// Who this terminal is, as the cloud requests carry it: the stored company and
// branch ids and the stored branch's name, each empty when nothing is stored.
struct TerminalIdentity {
  std::string companyId;
  std::string branchId;
  std::string branchName;

  // From the settings keys "companyId", "branchId" and "branch"; a stored
  // branch that does not read counts as none.
  static TerminalIdentity fromStorage(const LocalStorage& storage);
};

}  // namespace kelth
