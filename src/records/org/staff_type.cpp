/*
 * Decides whether a role holds a permission by mapping each StaffPermission value to the StaffType
 * data behind it. Most cases return the flag of the same name, while a few derive their answer
 * from a level, an amount or two flags. Staff::hasPermission calls this with the staff type of the
 * member's first link.
 */
#include "records/org/staff_type.h"
#include "core/record_define.h"

namespace kelth {

bool StaffType::grants(StaffPermission permission) const {
  using P = StaffPermission;
  // There is no default label, which lets compilers that check enum switches report an enumerator
  // without a case. Cases match by name, so the order of the StaffType members does not matter
  // here.
  switch (permission) {
    case P::takeOrder:
      return takeOrder;
    case P::openDrawer:
      return openDrawer;
    case P::giftCardSell:
      return giftCardSell;
    case P::certificateSell:
      return certificateSell;
    case P::payout:
      return payout;
    case P::voidOrders:
      return voidOrders;
    case P::tipAdjust:
      return tipAdjust;
    case P::tipAdjustBatchClose:
      return tipAdjustBatchClose;
    case P::customerInfo:
      return customerInfo;
    case P::accessSummary:
      return accessSummary;
    // A plain flag, separate from employeeDiscount below, which looks at an amount.
    case P::discountEmployee:
      return discountEmployee;
    case P::rewardReload:
      return rewardReload;
    case P::rewardRedeem:
      return rewardRedeem;
    case P::priceOverride:
      return priceOverride;
    case P::reopenOrders:
      return reopenOrders;
    // The permission and the member differ in name: closeOutAccess reads closeOut.
    case P::closeOutAccess:
      return closeOut;
    case P::closeOutHistory:
      return closeOutHistory;
    case P::discountAll:
      return discountAll;
    case P::tipAdjustRefund:
      return tipAdjustRefund;
    case P::terminalSetting:
      return terminalSetting;
    case P::viewTransactions:
      return viewTransactions;
    case P::viewAllTransactions:
      return viewAllTransactions;
    case P::voidTransactions:
      return voidTransactions;
    case P::floorPlanEdit:
      return floorPlanEdit;
    case P::changeServer:
      return changeServer;
    case P::taxExempt:
      return taxExempt;
    case P::houseComp:
      return houseComp;
    case P::approveOT:
      return approveOT;
    case P::surcharge:
      return surcharge;
    case P::modifyPayout:
      return modifyPayout;
    case P::acceptCash:
      return acceptCash;
    case P::removeLocks:
      return removeLocks;
    case P::isForSelfOrderUser:
      return isForSelfOrderUser;
    case P::creditCardOnly:
      return creditCardOnly;
    case P::voidSide:
      return voidSide;
    case P::deleteItem:
      return deleteItem;
    case P::splitOrder:
      return splitOrder;
    case P::changeGuestNumber:
      return changeGuestNumber;
    case P::accessOrderPage:
      // Two permissions share this one level. Level 1 grants accessOrderPage alone and level 2
      // grants both; none, 0 or a negative level grants neither.
      return accessOrdersPage.has_value() && *accessOrdersPage > 0;
    case P::fullAccessOrder:
      // Tests for exactly 2, not at least 2, so a level of 3 would open the orders page without
      // full access.
      return accessOrdersPage.has_value() && *accessOrdersPage == 2;
    case P::switchTable:
      return switchTable;
    case P::comp:
      return comp;
    case P::combineOrder:
      return combineOrder;
    case P::accessPaymentPage:
      return accessPaymentPage;
    case P::allowDoPayment:
      return allowDoPayment;
    case P::transferItem:
      return transferItem;
    case P::shareTable:
      return shareTable;
    case P::reprint:
      return reprint;
    case P::priceReduction:
      return priceReduction;
    case P::qtyReduction:
      return qtyReduction;
    case P::createHouseAccount:
      return createHouseAccount;
    case P::editHouseAccountCreditLimit:
      return editHouseAccountCreditLimit;
    case P::editHouseAccountBillingDate:
      return editHouseAccountBillingDate;
    case P::editHouseAccountNumber:
      return editHouseAccountNumber;
    case P::enableExistingHouseAccount:
      return enableExistingHouseAccount;
    case P::disableHouseAccount:
      return disableHouseAccount;
    case P::employeeDiscount:
      // The amount doubles as the right: 10.0 grants it, while none and 0.0 do not.
      return employeeDiscount.has_value() && *employeeDiscount > 0;
    case P::reward:
      // Either right is enough; code that needs a particular one must ask for rewardReload or
      // rewardRedeem.
      return rewardReload || rewardRedeem;
    case P::changeItemInfo:
      return changeItemInfo;
  }
  // Reached by a value that matches no enumerator, such as one cast from an int of 59 or more, and
  // denies it.
  return false;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PaymentPermissions)
KELTH_RECORD_DEFINE(StaffType)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PaymentPermissions)
KELTH_RECORD_VECTOR_DEFINE(kelth::StaffType)
