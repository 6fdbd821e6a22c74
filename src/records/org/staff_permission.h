#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelth {

// The guarded actions, in their fixed order: 0 to 55 follow the rights of
// StaffType in key order (the access level taking 38 and 39), then the
// employee discount, either reward right and changeItemInfo.
enum class StaffPermission : int {
  takeOrder = 0,
  openDrawer = 1,
  giftCardSell = 2,
  certificateSell = 3,
  payout = 4,
  voidOrders = 5,
  tipAdjust = 6,
  tipAdjustBatchClose = 7,
  customerInfo = 8,
  accessSummary = 9,
  discountEmployee = 10,
  rewardReload = 11,
  rewardRedeem = 12,
  priceOverride = 13,
  reopenOrders = 14,
  closeOutAccess = 15,
  closeOutHistory = 16,
  discountAll = 17,
  tipAdjustRefund = 18,
  terminalSetting = 19,
  viewTransactions = 20,
  viewAllTransactions = 21,
  voidTransactions = 22,
  floorPlanEdit = 23,
  changeServer = 24,
  taxExempt = 25,
  houseComp = 26,
  approveOT = 27,
  surcharge = 28,
  modifyPayout = 29,
  acceptCash = 30,
  removeLocks = 31,
  isForSelfOrderUser = 32,
  creditCardOnly = 33,
  voidSide = 34,
  deleteItem = 35,
  splitOrder = 36,
  changeGuestNumber = 37,
  accessOrderPage = 38,
  fullAccessOrder = 39,
  switchTable = 40,
  comp = 41,
  combineOrder = 42,
  accessPaymentPage = 43,
  allowDoPayment = 44,
  transferItem = 45,
  shareTable = 46,
  reprint = 47,
  priceReduction = 48,
  qtyReduction = 49,
  createHouseAccount = 50,
  editHouseAccountCreditLimit = 51,
  editHouseAccountBillingDate = 52,
  editHouseAccountNumber = 53,
  enableExistingHouseAccount = 54,
  disableHouseAccount = 55,
  employeeDiscount = 56,
  reward = 57,
  changeItemInfo = 58,
};

inline constexpr std::size_t kStaffPermissionCount = 59;

// The value's name ("voidOrders"); the empty text for a position that is no
// permission.
std::string_view staffPermissionName(StaffPermission permission);

// "StaffPermission." followed by the name.
std::string toString(StaffPermission permission);

}  // namespace kelth
