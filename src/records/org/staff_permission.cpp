/*
 * Turns permissions into text through a table indexed by the enum's numeric value.
 */
#include "records/org/staff_permission.h"

#include <array>

namespace kelth {

namespace {
// Entry i must be the name of the permission with value i, so voidOrders, value 5, is the sixth
// entry. An entry out of place shifts names without a compile error, and a missing one leaves an
// empty name at the end.
constexpr std::array<std::string_view, kStaffPermissionCount> kNames = {
    "takeOrder",
    "openDrawer",
    "giftCardSell",
    "certificateSell",
    "payout",
    "voidOrders",
    "tipAdjust",
    "tipAdjustBatchClose",
    "customerInfo",
    "accessSummary",
    "discountEmployee",
    "rewardReload",
    "rewardRedeem",
    "priceOverride",
    "reopenOrders",
    "closeOutAccess",
    "closeOutHistory",
    "discountAll",
    "tipAdjustRefund",
    "terminalSetting",
    "viewTransactions",
    "viewAllTransactions",
    "voidTransactions",
    "floorPlanEdit",
    "changeServer",
    "taxExempt",
    "houseComp",
    "approveOT",
    "surcharge",
    "modifyPayout",
    "acceptCash",
    "removeLocks",
    "isForSelfOrderUser",
    "creditCardOnly",
    "voidSide",
    "deleteItem",
    "splitOrder",
    "changeGuestNumber",
    "accessOrderPage",
    "fullAccessOrder",
    "switchTable",
    "comp",
    "combineOrder",
    "accessPaymentPage",
    "allowDoPayment",
    "transferItem",
    "shareTable",
    "reprint",
    "priceReduction",
    "qtyReduction",
    "createHouseAccount",
    "editHouseAccountCreditLimit",
    "editHouseAccountBillingDate",
    "editHouseAccountNumber",
    "enableExistingHouseAccount",
    "disableHouseAccount",
    "employeeDiscount",
    "reward",
    "changeItemInfo",
};
}  // namespace

std::string_view staffPermissionName(StaffPermission permission) {
  const auto i = static_cast<int>(permission);
  // An enum with a fixed underlying type can hold any int, so both ends are checked. The negative
  // test precedes the conversion to size_t.
  if (i < 0 || static_cast<std::size_t>(i) >= kNames.size()) return {};
  return kNames[static_cast<std::size_t>(i)];
}

// A value outside the table gives the bare prefix "StaffPermission.".
std::string toString(StaffPermission permission) {
  return "StaffPermission." + std::string(staffPermissionName(permission));
}

}  // namespace kelth
