/*
 * Completes reward requests in place; both methods test for a customer before their first write,
 * so a refused request keeps its old fields.
 */
#include "records/customer/reward_transaction.h"

#include <QUuid>
#include "core/record_define.h"

namespace kelth {

std::string newUuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

bool RewardTransaction::setAsProcessFill2(const TerminalIdentity& terminal, const DateTime& now,
                                          const std::function<std::string()>& newId) {
  if (customerID.empty()) return false;
  id = newId();
  companyID = terminal.companyId;
  branchID = terminal.branchId;
  branchName = terminal.branchName;
  deviceTypeID = 1;
  // Converted to UTC before it becomes text, so the terminal's time zone does not shift the
  // recorded instant.
  creationDate = now.toUtc().toIso();
  activityTypeID = 4;
  return true;
}

// Sets only the activity; the id, terminal fields and date stay as built.
bool RewardTransaction::setAsProcessRedeem() {
  if (customerID.empty()) return false;
  activityTypeID = 1;
  return true;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(RewardTransaction)
KELTH_RECORD_DEFINE(RewardTransactionHistory)
}  // namespace kelth
