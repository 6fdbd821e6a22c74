/*
 * Takes a snapshot of the terminal's ids and branch name from local storage; later changes to the
 * stored settings do not reach it.
 */
#include "records/customer/terminal_identity.h"

#include "core/settings/local_storage.h"
#include "records/org/branch.h"

namespace kelth {

TerminalIdentity TerminalIdentity::fromStorage(const LocalStorage& storage) {
  TerminalIdentity out;
  out.companyId = storage.companyId();
  out.branchId = storage.branchId();
  if (auto branch = storage.getObj<Branch>(LocalStorage::kBranch)) out.branchName = branch->name.value_or("");
  return out;
}

}  // namespace kelth
