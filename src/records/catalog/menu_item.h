/*
 * Describes the sellable item and the records that tie it to prices, taxes, promotions, printers,
 * modifier groups and variant groups. MenuItem is the root: it keeps names, prices, taxes and
 * promotions by value, and its printer, modifier and variant links through shared pointers.
 * Copying an item therefore duplicates the first kind and shares the second, so a change made
 * through a shared link shows in every copy. MenuItem and Promotion refer to each other, which is
 * why Promotion is declared first and its header included after the records.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/record_box.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/image.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/tax.h"
#include "records/catalog/variant_group.h"
#include "records/receipt/printer.h"

namespace kelth {

struct Promotion;

struct MenuItemName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> menuItemID;
  // Not optional: a row without a language stays at 0, which hasMatchingEnglishName does not take
  // for English.
  std::int64_t languageID = 0;
  // getName returns this when a short name is not asked for or not present, so it is a plain
  // string that can be empty but never unset.
  std::string localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> parentId;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(MenuItemName, KF("id", id), KF("menuItemID", menuItemID), KF("languageID", languageID),
               KF("localName", localName), KF("onlineName", onlineName), KF("shortName", shortName),
               KF("parentId", parentId), KF("orderIndex", orderIndex))
};

// A price of the item for an order type and variants.
struct MenuItemPrice {
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> orderTypeID;
  // Text here, while MenuMenuItemPrice names a single variant by number.
  std::optional<std::string> variantIds;
  std::optional<double> designFee;
  // An unset price stays distinct from a price of 0.0, so test it before use.
  std::optional<double> price;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> parentOrderTypeId;
  std::optional<std::string> parentVariantIds;
  std::optional<bool> isDefault;

  KELTH_RECORD(MenuItemPrice, KF("menuItemID", menuItemID), KF("orderTypeID", orderTypeID),
               KF("variantIds", variantIds), KF("designFee", designFee), KF("price", price),
               KF("parentMenuItemId", parentMenuItemId), KF("parentOrderTypeId", parentOrderTypeId),
               KF("parentVariantIds", parentVariantIds), KF("isDefault", isDefault))
};

// Ties an item to a tax by id and carries the tax itself by value, so a copy of this link has its
// own Tax.
struct MenuItemTax {
  std::optional<std::int64_t> menuItemId;
  std::optional<std::int64_t> taxId;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> parentTaxId;
  std::optional<Tax> tax;

  KELTH_RECORD(MenuItemTax, KF("menuItemId", menuItemId), KF("taxId", taxId),
               KF("parentMenuItemId", parentMenuItemId), KF("parentTaxId", parentTaxId), KF("tax", tax))
};

// A promotion that names the item; the same form as a promotion's item link.
struct MenuItemPromotion {
  std::optional<std::int64_t> promotionID;
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> parentPromotionId;
  std::optional<std::int64_t> parentMenuItemId;
  // Boxed because Promotion is merely declared at this point, so it cannot be an ordinary member
  // or a std::optional.
  Box<Promotion> promotion;
  // A shared pointer can be declared while MenuItem is still incomplete; once set, it also keeps
  // the item alive.
  std::shared_ptr<MenuItem> menuItem;

  KELTH_RECORD(MenuItemPromotion, KF("promotionID", promotionID), KF("menuItemID", menuItemID),
               KF("parentPromotionId", parentPromotionId), KF("parentMenuItemId", parentMenuItemId),
               KF("promotion", promotion), KF("menuItem", menuItem))
};

// A kitchen printer of the item; printerMulti is linked by the menu load.
struct MenuItemPrinter {
  std::optional<std::int64_t> menuItemID;
  // The printer id is text while parentPrinterId is a number, so the two cannot be compared
  // directly.
  std::optional<std::string> printerID;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> parentPrinterId;
  PrinterPtr printerMulti;

  KELTH_MUTABLE_RECORD(MenuItemPrinter, KF("menuItemID", menuItemID), KF("printerID", printerID),
                       KF("parentMenuItemId", parentMenuItemId), KF("parentPrinterId", parentPrinterId),
                       KF("printerMulti", printerMulti))
};

// Places a modifier group on an item. MenuItem::modifierGroups holds these by shared pointer, so
// copies of an item share the same link objects.
struct MenuItemModifierGroup {
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> modifierGroupID;
  // Belongs to the link and not to the group, so one ModifierGroup can stand at different
  // positions on different items.
  std::optional<std::int64_t> orderIndex;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> parentModifierGroupId;
  // An owning pointer: setting it to the item whose modifierGroups holds this link would close a
  // cycle that reference counting cannot free.
  std::shared_ptr<MenuItem> menuItem;
  ModifierGroupPtr modifierGroup;

  KELTH_MUTABLE_RECORD(MenuItemModifierGroup, KF("menuItemID", menuItemID),
                       KF("modifierGroupID", modifierGroupID), KF("orderIndex", orderIndex),
                       KF("parentMenuItemId", parentMenuItemId),
                       KF("parentModifierGroupId", parentModifierGroupId), KF("menuItem", menuItem),
                       KF("modifierGroup", modifierGroup))
};

// The variant counterpart of MenuItemModifierGroup, with the same shape and the same ownership
// rule for menuItem.
struct MenuItemVariantGroup {
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> variantGroupID;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> parentVariantGroupId;
  std::shared_ptr<MenuItem> menuItem;
  VariantGroupPtr variantGroup;

  KELTH_MUTABLE_RECORD(MenuItemVariantGroup, KF("menuItemID", menuItemID),
                       KF("variantGroupID", variantGroupID), KF("orderIndex", orderIndex),
                       KF("parentMenuItemId", parentMenuItemId),
                       KF("parentVariantGroupId", parentVariantGroupId), KF("menuItem", menuItem),
                       KF("variantGroup", variantGroup))
};

// The sellable item of the catalog. Mutable: the menu load links image,
// groups and printers and sorts modifierGroups in place.
struct MenuItem {
  static constexpr std::int64_t kComboType = 2;

  std::optional<std::int64_t> id;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::optional<bool> isParent;
  std::optional<std::int64_t> parentId;
  std::optional<std::string> notes;
  std::optional<std::string> description;
  std::optional<bool> onlineVisible;
  std::optional<bool> localVisible;
  // Defaults to false, as does askForQuantity; the item's other flags are optional and can be
  // unset.
  bool isOpenItem = false;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::int64_t> menuCategoryID;
  std::optional<std::int64_t> salesCategoryID;
  std::optional<std::int64_t> imageID;
  std::optional<std::string> colorCode;
  std::optional<double> defaultPrice;
  std::optional<bool> isUsingNote;
  std::optional<bool> isUsingPickUpDate;
  std::optional<bool> isMultiPrice;
  std::optional<bool> isUsingDesignFee;
  std::optional<std::string> barcode;
  std::optional<std::string> sku;
  std::optional<bool> active;
  std::optional<bool> isDeleted;
  std::optional<std::string> inventoryType;
  // The key text in the record list has this same spelling; correcting it there would change the
  // record's key.
  std::optional<bool> isLinkedToCompostion;
  std::optional<bool> isForSelfOrder;
  std::optional<bool> useScale;
  std::optional<std::string> unitType;
  std::optional<bool> isFullScreenModifiers;
  std::optional<bool> isSoldOut;
  // Order matters: both name lookups take the first row in the wanted language.
  std::vector<MenuItemName> nameList;
  // Sorting this vector reorders this item's pointers alone, whereas editing a link through one of
  // them changes it for every holder.
  std::vector<std::shared_ptr<MenuItemModifierGroup>> modifierGroups;
  std::vector<std::shared_ptr<MenuItemPrinter>> printers;
  // Held by value beside imageID, so each copy of the item carries its own Image record.
  std::optional<Image> image;
  std::vector<std::shared_ptr<MenuItemVariantGroup>> variantGroups;
  std::vector<MenuItemPromotion> promotionList;
  std::vector<MenuItemPrice> priceList;
  std::vector<MenuItemTax> taxes;
  std::vector<ComboSectionPtr> comboSections;
  // Can be compared with kComboType without dereferencing: an unset type is simply unequal.
  std::optional<std::int64_t> type;
  std::optional<bool> isFoodStampItem;
  bool askForQuantity = false;

  // The item's name in a printer's language; "Misc Item" when it has none.
  std::string getName(const PrinterLanguage& language, bool useShortName) const;
  // Whether the English name equals the text exactly.
  bool hasMatchingEnglishName(const std::string& text) const;

  // Lists every data member of the struct; kComboType is static and has no entry.
  KELTH_MUTABLE_RECORD(
      MenuItem, KF("id", id), KF("companyID", companyID), KF("branchID", branchID),
      KF("isParent", isParent), KF("parentId", parentId), KF("notes", notes),
      KF("description", description), KF("onlineVisible", onlineVisible),
      KF("localVisible", localVisible), KF("isOpenItem", isOpenItem), KF("orderIndex", orderIndex),
      KF("menuCategoryID", menuCategoryID), KF("salesCategoryID", salesCategoryID),
      KF("imageID", imageID), KF("colorCode", colorCode), KF("defaultPrice", defaultPrice),
      KF("isUsingNote", isUsingNote), KF("isUsingPickUpDate", isUsingPickUpDate),
      KF("isMultiPrice", isMultiPrice), KF("isUsingDesignFee", isUsingDesignFee),
      KF("barcode", barcode), KF("sku", sku), KF("active", active), KF("isDeleted", isDeleted),
      KF("inventoryType", inventoryType), KF("isLinkedToCompostion", isLinkedToCompostion),
      KF("isForSelfOrder", isForSelfOrder), KF("useScale", useScale), KF("unitType", unitType),
      KF("isFullScreenModifiers", isFullScreenModifiers), KF("isSoldOut", isSoldOut),
      KF("nameList", nameList), KF("modifierGroups", modifierGroups), KF("printers", printers),
      KF("image", image), KF("variantGroups", variantGroups), KF("promotionList", promotionList),
      KF("priceList", priceList), KF("taxes", taxes), KF("comboSections", comboSections),
      KF("type", type), KF("isFoodStampItem", isFoodStampItem), KF("askForQuantity", askForQuantity))
};

using MenuItemPtr = std::shared_ptr<MenuItem>;

// One variant's price of an item on one menu. Mutable: option screens set isActived.
struct MenuMenuItemPrice {
  std::optional<std::int64_t> menuId;
  std::optional<std::int64_t> menuCategoryId;
  std::optional<std::int64_t> menuItemId;
  // One variant per record, so an item with three priced variants on a menu needs three of these.
  std::optional<std::int64_t> variantId;
  std::optional<double> price;
  MenuItemPtr menuItem;
  std::optional<bool> isDefault;
  // Records are shared through MenuMenuItemPricePtr, so setting this is seen by everyone holding
  // the same one. Being optional, it has three states, and isActived == true is false while it is
  // unset.
  std::optional<bool> isActived;
  std::optional<bool> enabled;

  KELTH_MUTABLE_RECORD(MenuMenuItemPrice, KF("menuId", menuId), KF("menuCategoryId", menuCategoryId),
                       KF("menuItemId", menuItemId), KF("variantId", variantId), KF("price", price),
                       KF("menuItem", menuItem), KF("isDefault", isDefault), KF("isActived", isActived),
                       KF("enabled", enabled))
};

using MenuMenuItemPricePtr = std::shared_ptr<MenuMenuItemPrice>;

}  // namespace kelth

// Promotions nest menu items and menu items nest promotions: complete both.
#include "records/catalog/promotion.h"

// Covers the records this header keeps by value in vectors; the printer, modifier and variant
// links are held as shared pointers and have no line here.
KELTH_RECORD_VECTOR(kelth::MenuItemName)
KELTH_RECORD_VECTOR(kelth::MenuItemPrice)
KELTH_RECORD_VECTOR(kelth::MenuItemTax)
KELTH_RECORD_VECTOR(kelth::MenuItemPromotion)
