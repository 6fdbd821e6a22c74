/*
 * Defines a staff role as a set of rights, plus the tenders it may take and its close-out scope.
 * The rights sit in separate members, and grants turns a StaffPermission into an answer from them,
 * so callers need not know which member or level backs a permission. A new permission touches
 * several places together: the enum and its count, the name table, a member with its entry in the
 * field list, and a case in grants.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/org/staff_permission.h"

namespace kelth {

// A tender (TenderTypeId) a staff type may take.
struct PaymentPermissions {
  // Id of the role the entry belongs to; the entry also sits in that role's paymentPermissions.
  std::optional<std::int64_t> staffTypeId;
  // None names no tender, so check for a value before comparing.
  std::optional<std::int64_t> paymentTypeId;

  KELTH_RECORD(PaymentPermissions, KF("staffTypeId", staffTypeId),
               KF("paymentTypeId", paymentTypeId))
};

// A role: its rights in StaffPermission order (accessOrdersPage is a level:
// above 0 the orders page, 2 also other members' orders), the tenders it may
// take and its close-out scope ("own" limits it to one's own shift).
struct StaffType {
  std::optional<std::int64_t> id;
  std::optional<std::string> companyID;
  std::optional<std::string> name;
  // Besides being an amount, this backs the employeeDiscount permission, which is held when the
  // value is present and above 0. Clearing it or setting it to 0 therefore takes the right away.
  std::optional<double> employeeDiscount;
  std::optional<std::string> colorCode;
  std::optional<std::string> description;
  std::optional<bool> isDeleted;
  std::optional<std::int64_t> timeInterval;
  // The rights start as false, and the optional level and discount start as none, so a
  // default-built role grants no permission at all. Code that fills a role must switch on each
  // right it wants.
  bool takeOrder = false;
  bool openDrawer = false;
  bool giftCardSell = false;
  bool certificateSell = false;
  bool payout = false;
  bool voidOrders = false;
  bool tipAdjust = false;
  bool tipAdjustBatchClose = false;
  bool customerInfo = false;
  bool accessSummary = false;
  // Backs the discountEmployee permission and is independent of the employeeDiscount amount above:
  // either can be held without the other.
  bool discountEmployee = false;
  // This flag and rewardRedeem each back their own permission, and together they back the combined
  // reward permission, which holds when at least one is true.
  bool rewardReload = false;
  bool rewardRedeem = false;
  bool priceOverride = false;
  bool reopenOrders = false;
  // Backs the permission named closeOutAccess, so a search for the permission's name does not lead
  // to this member. Its key in the field list is closeOut as well.
  bool closeOut = false;
  bool closeOutHistory = false;
  bool discountAll = false;
  bool tipAdjustRefund = false;
  bool terminalSetting = false;
  bool viewTransactions = false;
  bool viewAllTransactions = false;
  bool voidTransactions = false;
  bool floorPlanEdit = false;
  bool changeServer = false;
  bool taxExempt = false;
  bool houseComp = false;
  bool approveOT = false;
  bool surcharge = false;
  bool modifyPayout = false;
  bool acceptCash = false;
  bool removeLocks = false;
  bool isForSelfOrderUser = false;
  bool creditCardOnly = false;
  bool voidSide = false;
  bool deleteItem = false;
  bool splitOrder = false;
  bool changeGuestNumber = false;
  // A level rather than a flag, since it answers for two permissions, accessOrderPage and
  // fullAccessOrder. With 1 the role opens the orders page, and with 2 it also has full access.
  // None counts as no access, the same as 0.
  std::optional<std::int64_t> accessOrdersPage;
  bool switchTable = false;
  bool comp = false;
  bool combineOrder = false;
  bool accessPaymentPage = false;
  bool allowDoPayment = false;
  bool transferItem = false;
  bool shareTable = false;
  bool reprint = false;
  bool priceReduction = false;
  bool qtyReduction = false;
  bool createHouseAccount = false;
  bool editHouseAccountCreditLimit = false;
  bool editHouseAccountBillingDate = false;
  bool editHouseAccountNumber = false;
  bool enableExistingHouseAccount = false;
  bool disableHouseAccount = false;
  // Declared after the house account rights but numbered 58, because employeeDiscount (56) and
  // reward (57) are worked out from members above and have no flag of their own.
  bool changeItemInfo = false;
  // Not consulted by grants, so holding allowDoPayment says nothing about which tenders are listed
  // here; the two need separate checks.
  std::vector<PaymentPermissions> paymentPermissions;
  // Narrows the close-out right but does not give it: grants looks at closeOut alone.
  std::optional<std::string> closeOutAccessOption;

  // Whether the role grants the permission. Fails closed: a position that is
  // not a permission, or an access level that is not set, answers false.
  bool grants(StaffPermission permission) const;

  // Lists the stored members by key. Derived permissions such as fullAccessOrder and reward have
  // no entry, as they are computed in grants from members that do.
  KELTH_RECORD(StaffType, KF("id", id), KF("companyID", companyID), KF("name", name),
               KF("employeeDiscount", employeeDiscount), KF("colorCode", colorCode),
               KF("description", description), KF("isDeleted", isDeleted),
               KF("timeInterval", timeInterval), KF("takeOrder", takeOrder),
               KF("openDrawer", openDrawer), KF("giftCardSell", giftCardSell),
               KF("certificateSell", certificateSell), KF("payout", payout),
               KF("voidOrders", voidOrders), KF("tipAdjust", tipAdjust),
               KF("tipAdjustBatchClose", tipAdjustBatchClose), KF("customerInfo", customerInfo),
               KF("accessSummary", accessSummary), KF("discountEmployee", discountEmployee),
               KF("rewardReload", rewardReload), KF("rewardRedeem", rewardRedeem),
               KF("priceOverride", priceOverride), KF("reopenOrders", reopenOrders),
               KF("closeOut", closeOut), KF("closeOutHistory", closeOutHistory),
               KF("discountAll", discountAll), KF("tipAdjustRefund", tipAdjustRefund),
               KF("terminalSetting", terminalSetting), KF("viewTransactions", viewTransactions),
               KF("viewAllTransactions", viewAllTransactions),
               KF("voidTransactions", voidTransactions), KF("floorPlanEdit", floorPlanEdit),
               KF("changeServer", changeServer), KF("taxExempt", taxExempt),
               KF("houseComp", houseComp), KF("approveOT", approveOT), KF("surcharge", surcharge),
               KF("modifyPayout", modifyPayout), KF("acceptCash", acceptCash),
               KF("removeLocks", removeLocks), KF("isForSelfOrderUser", isForSelfOrderUser),
               KF("creditCardOnly", creditCardOnly), KF("voidSide", voidSide),
               KF("deleteItem", deleteItem), KF("splitOrder", splitOrder),
               KF("changeGuestNumber", changeGuestNumber), KF("accessOrdersPage", accessOrdersPage),
               KF("switchTable", switchTable), KF("comp", comp), KF("combineOrder", combineOrder),
               KF("accessPaymentPage", accessPaymentPage), KF("allowDoPayment", allowDoPayment),
               KF("transferItem", transferItem), KF("shareTable", shareTable),
               KF("reprint", reprint), KF("priceReduction", priceReduction),
               KF("qtyReduction", qtyReduction), KF("createHouseAccount", createHouseAccount),
               KF("editHouseAccountCreditLimit", editHouseAccountCreditLimit),
               KF("editHouseAccountBillingDate", editHouseAccountBillingDate),
               KF("editHouseAccountNumber", editHouseAccountNumber),
               KF("enableExistingHouseAccount", enableExistingHouseAccount),
               KF("disableHouseAccount", disableHouseAccount), KF("changeItemInfo", changeItemInfo),
               KF("paymentPermissions", paymentPermissions),
               KF("closeOutAccessOption", closeOutAccessOption))
};

}  // namespace kelth

// Both vector macros stand outside the namespace with qualified type names, matching their DEFINE
// counterparts in the .cpp.
KELTH_RECORD_VECTOR(kelth::PaymentPermissions)
KELTH_RECORD_VECTOR(kelth::StaffType)
