#pragma once

// What the membership and house-account blocks of the customer form ask
// beyond the page's own dialogs: the yes/no question, the member-card dialog,
// the staff passcode gate and whether the signed-in member holds a right.
// Tests script it; the window's goes to the dialog host and the shell's gate.

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "records/org/staff.h"
#include "records/org/staff_permission.h"

namespace kelth {

class DialogService;
class PosStaffGate;
class StaffService;
class UpdateMemberCardController;

class CustomerBlockDialogs {
 public:
  virtual ~CustomerBlockDialogs() = default;
  // "Yes" true, "NO" false, none when closed otherwise.
  virtual QCoro::Task<std::optional<bool>> confirm(std::string text) = 0;
  // The member-card dialog until it closes: the number confirmed, none when
  // it was closed without one.
  virtual QCoro::Task<std::optional<QString>> memberCard(UpdateMemberCardController& dialog) = 0;
  // The passcode gate for one right; the signed-in member passes at once.
  virtual QCoro::Task<std::optional<Staff>> askStaff(StaffPermission permission) = 0;
  // Whether the signed-in member holds the right, without a dialog.
  virtual bool signedInHolds(StaffPermission permission) const = 0;
};

std::shared_ptr<CustomerBlockDialogs> windowCustomerBlockDialogs(DialogService* window, PosStaffGate* gate,
                                                                 const StaffService* staff);

}  // namespace kelth
