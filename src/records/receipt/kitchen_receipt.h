/*
 * Holds the switches, sizes and spacings that describe how a kitchen ticket is laid out, as a
 * plain record with no logic of its own. ReceiptLists reaches it from a printer by taking the
 * kitchenReceiptID of the printer's receipt set and comparing it with the id here.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Layout template of a kitchen ticket; carried with the store data.
struct KitchenReceipt {
  // A plain string, where LabelFormat and PackerReceipt have an optional; findById chooses its
  // comparison from this type at compile time.
  std::string id;
  std::string companyID;
  // The initialisers start a default-built template with its switches off and its sizes and spaces
  // at 0. Without them these members would hold indeterminate values.
  bool showHeader = false;
  std::int64_t headerSpace = 0;
  // A switch, as is customerPhoneNumber below; neither holds any customer data.
  bool customerName = false;
  bool customerPhoneNumber = false;
  bool showOrderNumber = false;
  std::int64_t orderNumberSize = 0;
  bool showOrderType = false;
  std::int64_t orderTypeSize = 0;
  bool showNumberOfPpl = false;
  bool showTable = false;
  bool showOrderTime = false;
  std::int64_t orderTimeSize = 0;
  bool showCashierInfo = false;
  std::int64_t cashierInfoSize = 0;
  bool showOneQty = false;
  bool showAbbreviate = false;
  // Has no show switch of its own, unlike orderNumberSize, which goes with showOrderNumber.
  std::int64_t orderItemSize = 0;
  bool dividedLine = false;
  std::int64_t footerSpace = 0;
  bool cutOneByOne = false;
  bool separateModification = false;
  std::int64_t modificationSize = 0;
  bool splitSameItems = false;
  bool showPrice = false;
  bool orderRemark = false;
  std::int64_t orderRemarkSize = 0;

  // The quoted key is separate from the member name, so a member can be renamed while its key
  // stays. A new member needs its own KF entry here to be in the record's field list.
  KELTH_RECORD(KitchenReceipt, KF("id", id), KF("companyID", companyID),
               KF("showHeader", showHeader), KF("headerSpace", headerSpace),
               KF("customerName", customerName), KF("customerPhoneNumber", customerPhoneNumber),
               KF("showOrderNumber", showOrderNumber), KF("orderNumberSize", orderNumberSize),
               KF("showOrderType", showOrderType), KF("orderTypeSize", orderTypeSize),
               KF("showNumberOfPpl", showNumberOfPpl), KF("showTable", showTable),
               KF("showOrderTime", showOrderTime), KF("orderTimeSize", orderTimeSize),
               KF("showCashierInfo", showCashierInfo), KF("cashierInfoSize", cashierInfoSize),
               KF("showOneQty", showOneQty), KF("showAbbreviate", showAbbreviate),
               KF("orderItemSize", orderItemSize), KF("dividedLine", dividedLine),
               KF("footerSpace", footerSpace), KF("cutOneByOne", cutOneByOne),
               KF("separateModification", separateModification),
               KF("modificationSize", modificationSize), KF("splitSameItems", splitSameItems),
               KF("showPrice", showPrice), KF("orderRemark", orderRemark),
               KF("orderRemarkSize", orderRemarkSize))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::KitchenReceipt)
