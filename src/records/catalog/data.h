/*
 * Gathers catalog, staff, payment, receipt and settings records into one aggregate, with the
 * record macro tying each member to its key. Lists are mostly plain vectors that start empty,
 * while single settings are optionals to be tested before use. Some records are held through
 * shared pointers, so they keep their address and may be shared with other holders; the rest are
 * stored by value inside their vectors. DataPtr passes the whole aggregate around without copying
 * it.
 */
#pragma once

// The whole configuration and catalog of one branch as the local server
// delivers it in one piece. Mutable and compared by identity: the menu load
// links and sorts the records it holds in place, and pages narrow its lists.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/catalog/composition.h"
#include "records/catalog/floor_section.h"
#include "records/catalog/image.h"
#include "records/catalog/inventory_item.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_category.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/promotion.h"
#include "records/catalog/sales_category.h"
#include "records/catalog/special_request_prefix.h"
#include "records/catalog/suggestion.h"
#include "records/catalog/tax.h"
#include "records/catalog/variant_group.h"
#include "records/org/attendance_setting.h"
#include "records/org/branch.h"
#include "records/org/company.h"
#include "records/org/discount_setting.h"
#include "records/org/kelth_online_order_setting.h"
#include "records/org/pos_delivery_setting.h"
#include "records/org/pos_display_setting.h"
#include "records/org/pos_home_setting.h"
#include "records/org/pos_other_setting.h"
#include "records/org/printer_setting.h"
#include "records/org/shift.h"
#include "records/org/staff.h"
#include "records/org/staff_type.h"
#include "records/org/surcharge_setting.h"
#include "records/org/third_party_order_setting.h"
#include "records/org/time_range.h"
#include "records/org/tips_setting.h"
#include "records/org/void_reason.h"
#include "records/payment/certificate.h"
#include "records/payment/payment_type_sort.h"
#include "records/payment/payout_category.h"
#include "records/receipt/close_out_report_setting.h"
#include "records/receipt/kitchen_receipt.h"
#include "records/receipt/label_format.h"
#include "records/receipt/packer_receipt.h"
#include "records/receipt/printer.h"
#include "records/receipt/sales_receipt.h"
#include "records/receipt/virtual_receipt.h"
#include "records/settings/self_order_setting.h"

namespace kelth {

struct Data {
  std::optional<std::vector<MenuPtr>> menus;  // none, not empty, when absent
  // Held by value, so a pointer or reference to a category does not survive growth of the vector,
  // and after a sort it may show a different category.
  std::vector<MenuCategory> menuCategories;
  // Sorting or narrowing this list moves only pointers. SnapshotLookup copies them, so its items
  // stay alive after they leave this list, yet a change made to an item in place is visible
  // through both.
  std::vector<MenuItemPtr> menuItems;
  std::vector<ModifierGroupPtr> modificationGroups;
  std::vector<VariantGroupPtr> variantGroups;
  std::vector<SalesCategory> salesCategories;
  std::vector<SpecialRequestPrefix> specialRequestPrefixes;
  std::vector<StaffType> staffTypes;
  std::vector<Staff> staffs;
  std::vector<Shift> shifts;
  // Each entry holds its full tree of names, components and cost units, so copying this list is a
  // deep copy.
  std::vector<Composition> compositions;
  std::vector<InventoryItem> inventoryItems;
  // No value here is different from a setting whose own fields are unset. Dereference only after
  // testing.
  std::optional<PosDisplaySetting> posDisplaySetting;
  std::optional<PosOtherSetting> posOtherSetting;
  // A list, despite the singular name and the optional settings around it. It may be empty, so
  // check before taking the first entry.
  std::vector<PosHomeSetting> posHomeSetting;
  std::optional<PosDeliverySetting> posDeliverySetting;
  std::optional<TipsSetting> tipsSetting;
  std::optional<PrinterSetting> printerSetting;
  std::optional<SelfOrderSetting> selfOrderSetting;
  std::optional<TableOrderSetting> tableOrderSetting;
  // This and discountSetting are lists too, and so are the receipt and label members further down
  // with singular names.
  std::vector<SurchargeSetting> surchargeSetting;
  std::vector<DiscountSetting> discountSetting;
  std::optional<AttendanceSetting> clockInOutSettings;
  std::vector<VirtualReceipt> virtualReceipts;
  std::vector<SalesReceipt> salesReceipt;
  std::vector<PackerReceipt> packerReceipt;
  std::vector<KitchenReceipt> kitchenReceipt;
  std::vector<LabelFormat> labelFormat;
  std::vector<CloseOutReportSetting> closeOutReportSetting;
  std::vector<VoidReason> voidReasons;
  std::vector<PayoutCategory> payoutCategories;
  // The three payment type lists have different element types and are not merged here. Only the
  // branch list holds its entries through shared pointers.
  std::vector<CompanyPaymentType> paymentTypes;
  std::vector<std::shared_ptr<PaymentTypeSort>> paymentTypesBranch;
  std::vector<CustomPaymentType> paymentTypesCustom;
  std::vector<CompanyOrderType> orderTypes;
  std::vector<Image> images;
  std::optional<Company> company;
  std::vector<Branch> branches;
  std::vector<Promotion> promotions;
  std::vector<Tax> taxes;
  std::optional<TaxSection> taxSection;
  std::vector<PrinterPtr> printers;
  // These are TimeRange records, separate from the Shift records in shifts.
  std::vector<TimeRange> shiftSlots;
  std::vector<Certificate> certificates;
  std::vector<FloorSectionPtr> floorSections;
  std::vector<FloorSectionTableType> floorSectionTableTypes;
  // This member and the next have the same type, so exchanging them would compile without
  // complaint; only the names and keys keep surcharge and discount apart.
  std::optional<Suggestion> surchargeSuggestionSettingSurcharge;
  std::optional<Suggestion> surchargeSuggestionSettingDiscount;
  // This member and deliverectSetting share the third-party type. The similarly named
  // onlineOrderSettings has a different type, so go by the type when choosing between them.
  std::optional<ThirdPartyOrderSetting> kelthOnlineOrderSettings;
  std::optional<ThirdPartyOrderSetting> deliverectSetting;
  std::optional<KelthOnlineOrderSetting> onlineOrderSettings;
  // Three states are possible: unset, false and true. A bare test of the optional tells only
  // whether a value is present, so false would pass it; read the value as well.
  std::optional<bool> isRewardCompany;
  std::optional<bool> isOnlineOrderBranch;
  // The one member whose macro entry carries kSecret. Keep that mark when editing the entry.
  std::optional<std::string> googleMapKey;
  // Has the element type of voidReasons but is a list of its own, so a reason added to one does
  // not appear in the other.
  std::vector<VoidReason> deleteItemReasons;

  // The key strings are independent of the member names: when a member is renamed, its key must
  // stay as it is for existing data to match. A member added above is unknown to the record until
  // it has an entry here.
  KELTH_MUTABLE_RECORD(
      Data, KF("menus", menus), KF("menuCategories", menuCategories), KF("menuItems", menuItems),
      KF("modificationGroups", modificationGroups), KF("variantGroups", variantGroups),
      KF("salesCategories", salesCategories), KF("specialRequestPrefixes", specialRequestPrefixes),
      KF("staffTypes", staffTypes), KF("staffs", staffs), KF("shifts", shifts),
      KF("compositions", compositions), KF("inventoryItems", inventoryItems),
      KF("posDisplaySetting", posDisplaySetting), KF("posOtherSetting", posOtherSetting),
      KF("posHomeSetting", posHomeSetting), KF("posDeliverySetting", posDeliverySetting),
      KF("tipsSetting", tipsSetting), KF("printerSetting", printerSetting),
      KF("selfOrderSetting", selfOrderSetting), KF("tableOrderSetting", tableOrderSetting),
      KF("surchargeSetting", surchargeSetting), KF("discountSetting", discountSetting),
      KF("clockInOutSettings", clockInOutSettings), KF("virtualReceipts", virtualReceipts),
      KF("salesReceipt", salesReceipt), KF("packerReceipt", packerReceipt),
      KF("kitchenReceipt", kitchenReceipt), KF("labelFormat", labelFormat),
      KF("closeOutReportSetting", closeOutReportSetting), KF("voidReasons", voidReasons),
      KF("payoutCategories", payoutCategories), KF("paymentTypes", paymentTypes),
      KF("paymentTypesBranch", paymentTypesBranch), KF("paymentTypesCustom", paymentTypesCustom),
      KF("orderTypes", orderTypes), KF("images", images), KF("company", company), KF("branches", branches),
      KF("promotions", promotions), KF("taxes", taxes), KF("taxSection", taxSection),
      KF("printers", printers), KF("shiftSlots", shiftSlots), KF("certificates", certificates),
      KF("floorSections", floorSections), KF("floorSectionTableTypes", floorSectionTableTypes),
      KF("surchargeSuggestionSettingSurcharge", surchargeSuggestionSettingSurcharge),
      KF("surchargeSuggestionSettingDiscount", surchargeSuggestionSettingDiscount),
      KF("kelthOnlineOrderSettings", kelthOnlineOrderSettings), KF("deliverectSetting", deliverectSetting),
      KF("onlineOrderSettings", onlineOrderSettings), KF("isRewardCompany", isRewardCompany),
      KF("isOnlineOrderBranch", isOnlineOrderBranch), KF("googleMapKey", googleMapKey, kSecret),
      KF("deleteItemReasons", deleteItemReasons))
};

using DataPtr = std::shared_ptr<Data>;

}  // namespace kelth
