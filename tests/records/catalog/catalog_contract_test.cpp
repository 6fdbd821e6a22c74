#include "support/record_contract.h"

#include "records/catalog/composition.h"
#include "records/catalog/discount_surcharge.h"
#include "records/catalog/image.h"
#include "records/catalog/inventory_item.h"
#include "records/catalog/menu.h"
#include "records/catalog/sales_category.h"
#include "records/catalog/special_request_prefix.h"
#include "records/catalog/suggestion.h"
#include "records/org/discount_setting.h"
#include "records/org/surcharge_setting.h"

namespace kelth {

// Taxes
KELTH_RECORD_CONTRACT(TaxOrderType, R"({"taxId":1,"orderTypeId":2,"parentTaxId":3,"parentOrderTypeId":4,)"
                                    R"("orderType":{"id":2,"name":"To Go","color":"#fff"}})")
KELTH_RECORD_CONTRACT(Tax, R"({"id":1,"taxSectionId":2,"name":"VAT","description":"d","taxNumber":"T1",)"
                           R"("branchId":"b","companyId":"c","rate":8.25,"isParent":false,"parentId":3,)"
                           R"("isEnabled":true,"orderIndex":4,"inclusiveTax":false,"excludedOrderTypes":[)"
                           R"({"taxId":1,"orderTypeId":2,"parentTaxId":null,"parentOrderTypeId":null,"orderType":null}]})")
KELTH_RECORD_CONTRACT(TaxSection, R"({"id":1,"serviceTaxPerc":3.5})")

// Small catalog records
KELTH_RECORD_CONTRACT(SalesCategory, R"({"id":1,"branchID":"b","companyID":"c","name":"Food",)"
                                     R"("isDeleted":false,"isParent":true,"parentId":2})")
KELTH_RECORD_CONTRACT(Image, R"({"id":3,"imageUrl":"a\\b.png","imageName":"b.png","oriImageName":"B.png",)"
                             R"("companyID":"c","type":1})")
KELTH_RECORD_CONTRACT(Suggestion, R"({"iD2":7,"branchID":"b","companyID":"c","amt1":1.0,"amt2":2.0,"amt3":3.0,)"
                                  R"("amt4":4.0,"amt5":5.5,"perc1":5.0,"perc2":10.0,"perc3":15.0,"perc4":20.0,)"
                                  R"("perc5":25.0,"isDiscount":true})")
KELTH_RECORD_CONTRACT(DiscountSurcharge, R"({"type":"percent","rate":0.1,"name":"Order Discount"})")
KELTH_RECORD_CONTRACT(DiscountSettingOrderType, R"({"discountSettingId":"d1","orderTypeId":2})")
KELTH_RECORD_CONTRACT(DiscountSettingPaymentType, R"({"discountSettingId":"d1","paymentTypeId":3})")
KELTH_RECORD_CONTRACT(DiscountSetting, R"({"id":"d1","companyId":"c","branchId":"b","name":"Lunch","rate":10.0,)"
                                       R"("rateType":1,"auto":false,"index":2,)"
                                       R"("orderTypes":[{"discountSettingId":"d1","orderTypeId":2}],)"
                                       R"("paymentTypes":[{"discountSettingId":"d1","paymentTypeId":3}]})")
KELTH_RECORD_CONTRACT(SurchargeSettingOrderType, R"({"surchargeSettingId":"s1","orderTypeId":2})")
KELTH_RECORD_CONTRACT(SurchargeSettingPaymentType, R"({"surchargeSettingId":"s1","paymentTypeId":3})")
KELTH_RECORD_CONTRACT(SurchargeSetting, R"({"id":"s1","companyId":"c","branchId":"b","name":"Late","rate":2.5,)"
                                        R"("rateType":2,"auto":true,"index":1,)"
                                        R"("orderTypes":[{"surchargeSettingId":"s1","orderTypeId":2}],)"
                                        R"("paymentTypes":[]})")

// Modifiers and variants
KELTH_RECORD_CONTRACT(ModifierGroupName, R"({"id":1,"modifierGroupID":2,"languageID":1,"localName":"Sauces",)"
                                         R"("onlineName":"o","shortName":"s","orderIndex":0})")
KELTH_RECORD_CONTRACT(ModifierItemName, R"({"id":1,"modifierItemID":2,"languageID":1,"localName":"Mayo",)"
                                        R"("onlineName":"o","shortName":"s","orderIndex":0})")
KELTH_RECORD_CONTRACT(ModifierItem, R"({"id":5,"branchId":"b","modifierGroupID":2,"price":0.5,"price2":1.0,)"
                                    R"("isMandatory":false,"isDefault":true,"isSelfOrder":true,"enabled":true,)"
                                    R"("isDeleted":false,"orderIndex":1,"isParent":false,"parentId":4,)"
                                    R"("noteRequired":false,"imageID":3,"image":{"id":3,"imageUrl":"u",)"
                                    R"("imageName":null,"oriImageName":null,"companyID":null,"type":null},)"
                                    R"("nameList":[{"id":1,"modifierItemID":5,"languageID":1,"localName":"Mayo",)"
                                    R"("onlineName":null,"shortName":null,"orderIndex":null}]})")
KELTH_RECORD_CONTRACT(ModifierGroup, R"({"id":2,"parentId":1,"branchId":"b","companyID":"c","minSelections":0,)"
                                     R"("maxSelections":2,"icon":"i","color":"#ff0000","isDisplayAmt":true,)"
                                     R"("allowSameOption":false,"unicode":"f0","isSelfOrder":true,"isDeleted":false,)"
                                     R"("isParent":false,"isActive":true,"orderIndex":3,"type":"1","nameList":[],)"
                                     R"("modifierItems":[{"id":5,"branchId":null,"modifierGroupID":2,"price":0.5,)"
                                     R"("price2":null,"isMandatory":null,"isDefault":null,"isSelfOrder":false,)"
                                     R"("enabled":null,"isDeleted":null,"orderIndex":null,"isParent":null,)"
                                     R"("parentId":null,"noteRequired":null,"imageID":null,"image":null,"nameList":[]}]})")
KELTH_RECORD_CONTRACT(VariantGroupName, R"({"id":1,"variantGroupID":2,"languageID":1,"fullName":"Size",)"
                                        R"("shortName":"Sz","orderIndex":0})")
KELTH_RECORD_CONTRACT(VariantItemName, R"({"id":1,"variantID":2,"languageID":1,"fullName":"Large",)"
                                       R"("shortName":"L","orderIndex":0})")
KELTH_RECORD_CONTRACT(VariantItem, R"({"id":9,"isParent":false,"parentId":1,"branchId":"b","variantGroupID":2,)"
                                   R"("isEnabled":true,"companyID":"c","isDeleted":false,"orderIndex":1,"nameList":[]})")
KELTH_RECORD_CONTRACT(VariantGroup, R"({"id":2,"parentId":1,"branchId":"b","companyID":"c","isDeleted":false,)"
                                    R"("icon":"i","unicode":"u","isParent":false,"isActive":true,"orderIndex":0,)"
                                    R"("variantList":[{"id":9,"isParent":null,"parentId":null,"branchId":null,)"
                                    R"("variantGroupID":2,"isEnabled":true,"companyID":null,"isDeleted":null,)"
                                    R"("orderIndex":null,"nameList":[]}],"nameList":[]})")

// Special-request prefixes
KELTH_RECORD_CONTRACT(SpecialRequestPrefixName, R"({"id":1,"specialRequestPrefixID":2,"languageID":1,)"
                                                R"("localName":"No","onlineName":"o","shortName":"s","orderIndex":0})")
KELTH_RECORD_CONTRACT(SpecialRequestPrefix, R"({"id":2,"companyID":"c","branchID":"b","type":"NO","enabled":true,)"
                                            R"("orderIndex":1,"nameList":[{"id":1,"specialRequestPrefixID":2,)"
                                            R"("languageID":null,"localName":"No","onlineName":null,"shortName":null,)"
                                            R"("orderIndex":null}]})")

// Menu items and combos
KELTH_RECORD_CONTRACT(MenuItemName, R"({"id":1,"menuItemID":2,"languageID":1,"localName":"Burger",)"
                                    R"("onlineName":"o","shortName":"Bgr","parentId":3,"orderIndex":0})")
KELTH_RECORD_CONTRACT(MenuItemPrice, R"({"menuItemID":2,"orderTypeID":1,"variantIds":"9,10","designFee":0.5,)"
                                     R"("price":9.99,"parentMenuItemId":3,"parentOrderTypeId":4,)"
                                     R"("parentVariantIds":"1","isDefault":true})")
KELTH_RECORD_CONTRACT(MenuItemTax, R"({"menuItemId":2,"taxId":1,"parentMenuItemId":3,"parentTaxId":4,"tax":{"id":1,)"
                                   R"("taxSectionId":null,"name":"VAT","description":null,"taxNumber":null,)"
                                   R"("branchId":null,"companyId":null,"rate":8.0,"isParent":null,"parentId":null,)"
                                   R"("isEnabled":null,"orderIndex":null,"inclusiveTax":null,"excludedOrderTypes":[]}})")
KELTH_RECORD_CONTRACT(MenuItemPromotion, R"({"promotionID":1,"menuItemID":2,"parentPromotionId":3,)"
                                         R"("parentMenuItemId":4,"promotion":null,"menuItem":null})")
KELTH_RECORD_CONTRACT(MenuItemPrinter, R"({"menuItemID":2,"printerID":"p1","parentMenuItemId":3,)"
                                       R"("parentPrinterId":4,"printerMulti":null})")
KELTH_RECORD_CONTRACT(MenuItemModifierGroup, R"({"menuItemID":2,"modifierGroupID":5,"orderIndex":1,)"
                                             R"("parentMenuItemId":3,"parentModifierGroupId":4,"menuItem":null,)"
                                             R"("modifierGroup":null})")
KELTH_RECORD_CONTRACT(MenuItemVariantGroup, R"({"menuItemID":2,"variantGroupID":5,"orderIndex":1,)"
                                            R"("parentMenuItemId":3,"parentVariantGroupId":4,"menuItem":null,)"
                                            R"("variantGroup":null})")
KELTH_RECORD_CONTRACT(MenuMenuItemPrice, R"({"menuId":1,"menuCategoryId":2,"menuItemId":3,"variantId":9,)"
                                         R"("price":4.5,"menuItem":null,"isDefault":true,"isActived":true,)"
                                         R"("enabled":false})")
KELTH_RECORD_CONTRACT(
    MenuItem,
    R"({"id":2,"companyID":"c","branchID":"b","isParent":false,"parentId":1,"notes":"n","description":"d",)"
    R"("onlineVisible":true,"localVisible":true,"isOpenItem":false,"orderIndex":3,"menuCategoryID":4,)"
    R"("salesCategoryID":5,"imageID":6,"colorCode":"#00ff00","defaultPrice":9.99,"isUsingNote":false,)"
    R"("isUsingPickUpDate":false,"isMultiPrice":true,"isUsingDesignFee":false,"barcode":"123","sku":"S1",)"
    R"("active":true,"isDeleted":false,"inventoryType":"none","isLinkedToCompostion":false,"isForSelfOrder":true,)"
    R"("useScale":false,"unitType":"lb","isFullScreenModifiers":false,"isSoldOut":false,)"
    R"("nameList":[{"id":1,"menuItemID":2,"languageID":1,"localName":"Burger","onlineName":null,)"
    R"("shortName":null,"parentId":null,"orderIndex":null}],)"
    R"("modifierGroups":[{"menuItemID":2,"modifierGroupID":5,"orderIndex":1,"parentMenuItemId":null,)"
    R"("parentModifierGroupId":null,"menuItem":null,"modifierGroup":null}],"printers":[],)"
    R"("image":{"id":6,"imageUrl":"u","imageName":null,"oriImageName":null,"companyID":null,"type":null},)"
    R"("variantGroups":[],"promotionList":[],"priceList":[],"taxes":[],)"
    R"("comboSections":[{"id":"s1","$id":"7","menuItemId":2,"sectionName":"Side","sectionDescription":null,)"
    R"("minSelections":1,"maxSelections":1,"allowSameOption":false,"orderIndex":0,"items":[]}],)"
    R"("type":2,"isFoodStampItem":false,"askForQuantity":true})")
KELTH_RECORD_CONTRACT(ComboItemPrice, R"({"menuItemId":3,"sectionId":"s1","variantName":"Large","variantId":9,)"
                                      R"("price":1.5,"orderIndex":0,"enabled":true})")
KELTH_RECORD_CONTRACT(ComboItem, R"({"sectionId":"s1","menuItemId":3,"price":2.0,"prices":[{"menuItemId":3,)"
                                 R"("sectionId":"s1","variantName":null,"variantId":9,"price":1.5,"orderIndex":null,)"
                                 R"("enabled":true}],"orderIndex":1,"menuItem":null,"isOpenItem":false,)"
                                 R"("useScale":false})")
KELTH_RECORD_CONTRACT(ComboSection, R"({"id":"s1","$id":"7","menuItemId":2,"sectionName":"Side",)"
                                    R"("sectionDescription":"pick one","minSelections":1,"maxSelections":2,)"
                                    R"("allowSameOption":true,"orderIndex":0,"items":[{"sectionId":"s1",)"
                                    R"("menuItemId":3,"price":null,"prices":[],"orderIndex":null,"menuItem":null,)"
                                    R"("isOpenItem":null,"useScale":null}]})")

// Menus, categories and schedules
KELTH_RECORD_CONTRACT(MenuName, R"({"id":1,"menuID":2,"languageID":1,"localName":"Lunch","onlineName":"o",)"
                                R"("shortName":"L","orderIndex":0})")
KELTH_RECORD_CONTRACT(TimePeriod, R"({"startTime":"09:00","endTime":"17:00"})")
KELTH_RECORD_CONTRACT(MenuSchedule, R"({"menuId":2,"dayOfWeek":"monday",)"
                                    R"("timePeriods":[{"startTime":"09:00","endTime":"17:00"}]})")
KELTH_RECORD_CONTRACT(MenuCategoryName, R"({"id":1,"parentId":2,"menuCategoryID":3,"languageID":1,)"
                                        R"("localName":"Drinks","onlineName":"o","shortName":"D","orderIndex":0})")
KELTH_RECORD_CONTRACT(
    MenuCategory,
    R"({"id":3,"parentId":1,"isParent":false,"companyID":"c","branchID":"b","salesCategoryID":4,"icon":"i",)"
    R"("colorCode":"#0000ff","menuItemSorting":1,"active":true,"isUsingSchedule":false,"onlineVisible":true,)"
    R"("localVisible":true,"isNoPrinter":false,"isInventoryCategory":false,"isUsingNote":false,)"
    R"("isUsingPickUpDate":false,"unicode":"f0f5","isDeleted":false,"orderIndex":2,"isForSelfOrder":true,)"
    R"("showOnSalesReceipt":true,"nameList":[{"id":1,"parentId":null,"menuCategoryID":3,"languageID":1,)"
    R"("localName":"Drinks","onlineName":null,"shortName":null,"orderIndex":null}],"menuItems":[]})")
KELTH_RECORD_CONTRACT(MenuMenuItem, R"({"menuId":1,"menuItemId":2,"orderIndex":0,"parentMenuId":3,)"
                                    R"("parentMenuItemId":4,"menuCategoryId":5,"defaultPrice":9.5,"multiPrice":true,)"
                                    R"("menuItem":null,"prices":[{"menuId":1,"menuCategoryId":5,"menuItemId":2,)"
                                    R"("variantId":9,"price":1.0,"menuItem":null,"isDefault":null,"isActived":null,)"
                                    R"("enabled":null}]})")
KELTH_RECORD_CONTRACT(MenuMenuCategory, R"({"menuID":1,"menuCategoryID":5,"orderIndex":0,"parentMenuId":3,)"
                                        R"("parentMenuCategoryId":4,"menuCategory":null,"items":[]})")
KELTH_RECORD_CONTRACT(Menu, R"({"id":1,"parentId":2,"isParent":false,"onlineVisible":true,"localVisible":true,)"
                            R"("active":true,"isDeleted":false,"isForSelfOrder":false,"branchID":"b","companyID":"c",)"
                            R"("orderIndex":0,"colorCode":"#123456","icon":"i","isUsingSchedule":true,)"
                            R"("is3LevelMenu":false,"unicode":"u","nameList":[],"schedules":[{"menuId":1,)"
                            R"("dayOfWeek":"friday","timePeriods":null}],"menuCategories":[],"menuItems":[]})")

// Promotions
KELTH_RECORD_CONTRACT(PromotionName, R"({"id":1,"promotionID":2,"languageID":1,"name":"Happy Hour","orderIndex":0})")
KELTH_RECORD_CONTRACT(PromotionDay, R"({"id":1,"promotionID":2,"day":5,"startTime":"2024-01-05T16:00:00.000",)"
                                    R"("endTime":"2024-01-05T18:00:00.000Z","enabled":true})")
KELTH_RECORD_CONTRACT(PromotionMenuCategory, R"({"promotionID":2,"menuCategoryID":3,"parentPromotionId":4,)"
                                             R"("parentMenuCategoryId":5,"promotion":null,"menuCategory":null})")
KELTH_RECORD_CONTRACT(PromotionMenuItem, R"({"promotionID":2,"menuItemID":3,"parentPromotionId":4,)"
                                         R"("parentMenuItemId":5,"promotion":{"id":2,"companyID":null,"type":null,)"
                                         R"("startDate":null,"endDate":null,"isSchedule":null,"buyAmt":null,)"
                                         R"("getAmt":null,"isDollar":null,"pValue":null,"isDeleted":null,)"
                                         R"("description":null,"nameList":[],"dayList":[],"menuCategories":[],)"
                                         R"("menuItems":[]},"menuItem":null})")
KELTH_RECORD_CONTRACT(Promotion, R"({"id":2,"companyID":"c","type":1,"startDate":"2024-01-01T00:00:00.000",)"
                                 R"("endDate":"2024-12-31T23:59:59.000Z","isSchedule":true,"buyAmt":2,"getAmt":1,)"
                                 R"("isDollar":false,"pValue":10.0,"isDeleted":false,"description":"d",)"
                                 R"("nameList":[],"dayList":[],"menuCategories":[],"menuItems":[]})")

// Inventory and recipes
KELTH_RECORD_CONTRACT(InventoryItemCostPrice, R"({"id":1,"stockUnitCost":2.5,"saleUnitCost":0.25,)"
                                              R"("currentStockQty":10.0,"currentSaleQty":100.0,"branchID":"b",)"
                                              R"("inventoryItemID":2,"lowStockQty":1.0,"maxStockQty":20.0,)"
                                              R"("targetStockQty":15.0,"actualStockQty":9.5,"isAlert":false,)"
                                              R"("lastReportedDamaged":0.5})")
KELTH_RECORD_CONTRACT(InventoryItem, R"({"id":2,"barcode":"b","itemCode":"I2","saleToStockUnitRatio":10.0,)"
                                     R"("stockUnitType":"kg","saleUnitType":"g","isDeleted":false,"companyID":"c",)"
                                     R"("branchID":"b","vendorID":7,"inventoryGroupID":8,"menuItemID":9,)"
                                     R"("orderIndex":0,"costPriceList":[]})")
KELTH_RECORD_CONTRACT(CompositionName, R"({"languageID":1,"compositionID":2,"name":"Bun"})")
KELTH_RECORD_CONTRACT(ComponentCostUnit, R"({"componentId":1,"variantId":9,"costUnit":2.0})")
KELTH_RECORD_CONTRACT(Component, R"({"id":1,"compositionID":2,"inventoryItemID":3,"costUnits":[{"componentId":1,)"
                                 R"("variantId":9,"costUnit":2.0}],"inventoryItem":{"id":3,"barcode":null,)"
                                 R"("itemCode":null,"saleToStockUnitRatio":null,"stockUnitType":null,)"
                                 R"("saleUnitType":null,"isDeleted":null,"companyID":null,"branchID":null,)"
                                 R"("vendorID":null,"inventoryGroupID":null,"menuItemID":null,"orderIndex":null,)"
                                 R"("costPriceList":[]}})")
KELTH_RECORD_CONTRACT(Composition, R"({"id":2,"companyId":"c","compositionGroupID":3,"orderIndex":0,)"
                                   R"("description":"d","menuItemID":4,"menuCategoryID":5,"isDeleted":false,)"
                                   R"("nameList":[{"languageID":1,"compositionID":2,"name":"Burger"}],)"
                                   R"("componentList":[]})")

}  // namespace kelth
