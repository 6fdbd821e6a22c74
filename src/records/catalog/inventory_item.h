/*
 * Describes stock items and their costs and stock levels as plain records. An item holds its cost
 * entries by value in costPriceList, so copying an item copies them too. Scalar fields are
 * optional, which keeps a missing value distinct from 0, false or an empty text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Costs and stock levels of an inventory item in one branch.
struct InventoryItemCostPrice {
  std::optional<std::int64_t> id;
  std::optional<double> stockUnitCost;
  std::optional<double> saleUnitCost;
  std::optional<double> currentStockQty;
  std::optional<double> currentSaleQty;
  std::optional<std::string> branchID;
  // Has the type of InventoryItem::id, and is carried by the entry itself even when the entry is
  // nested in an item.
  std::optional<std::int64_t> inventoryItemID;
  std::optional<double> lowStockQty;
  std::optional<double> maxStockQty;
  std::optional<double> targetStockQty;
  std::optional<double> actualStockQty;
  std::optional<bool> isAlert;
  std::optional<double> lastReportedDamaged;

  // Each KF pairs a key text with a member, so a new member also needs an entry here to be part of
  // the record. The keys keep the capital "ID" ending of the members.
  KELTH_RECORD(InventoryItemCostPrice, KF("id", id), KF("stockUnitCost", stockUnitCost),
               KF("saleUnitCost", saleUnitCost), KF("currentStockQty", currentStockQty),
               KF("currentSaleQty", currentSaleQty), KF("branchID", branchID),
               KF("inventoryItemID", inventoryItemID), KF("lowStockQty", lowStockQty),
               KF("maxStockQty", maxStockQty), KF("targetStockQty", targetStockQty),
               KF("actualStockQty", actualStockQty), KF("isAlert", isAlert),
               KF("lastReportedDamaged", lastReportedDamaged))
};

// A stock item; carried with the store data, read by nothing on the terminal.
struct InventoryItem {
  std::optional<std::int64_t> id;
  std::optional<std::string> barcode;
  std::optional<std::string> itemCode;
  std::optional<double> saleToStockUnitRatio;
  std::optional<std::string> stockUnitType;
  std::optional<std::string> saleUnitType;
  std::optional<bool> isDeleted;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::optional<std::int64_t> vendorID;
  std::optional<std::int64_t> inventoryGroupID;
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> orderIndex;
  // Not optional, unlike the other fields: an item without cost entries has an empty list.
  std::vector<InventoryItemCostPrice> costPriceList;

  KELTH_RECORD(InventoryItem, KF("id", id), KF("barcode", barcode), KF("itemCode", itemCode),
               KF("saleToStockUnitRatio", saleToStockUnitRatio), KF("stockUnitType", stockUnitType),
               KF("saleUnitType", saleUnitType), KF("isDeleted", isDeleted), KF("companyID", companyID),
               KF("branchID", branchID), KF("vendorID", vendorID), KF("inventoryGroupID", inventoryGroupID),
               KF("menuItemID", menuItemID), KF("orderIndex", orderIndex), KF("costPriceList", costPriceList))
};

}  // namespace kelth

// These stand outside the namespace and name the types in full; each one has its matching DEFINE
// line in the source file.
KELTH_RECORD_VECTOR(kelth::InventoryItemCostPrice)
KELTH_RECORD_VECTOR(kelth::InventoryItem)
