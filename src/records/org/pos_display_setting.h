/*
 * Describes how a branch's terminals display and take orders, together with the card lines enabled
 * for each order type. A PosDisplaySetting owns its formats by value in one flat list, where each
 * entry names its order type. getMaxDisplayFormatLines groups that list by type when called and
 * stores no result, so it follows later changes to the list.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// One line of an order card enabled for one order type (1 delivery,
// 2 pickup, 3 to go, 4 bar, 5 stay, 6 sale).
struct BranchOrderDetailDisplayFormat {
  std::int64_t orderDetailDisplayFormatId = 0;
  std::int64_t posDisplaySettingId = 0;
  // Stays 0 when nothing sets it, which lies outside 1..6, so such an entry is kept in the list
  // but adds to no count.
  std::int64_t orderTypeId = 0;

  KELTH_RECORD(BranchOrderDetailDisplayFormat,
               KF("orderDetailDisplayFormatId", orderDetailDisplayFormatId),
               KF("posDisplaySettingId", posDisplaySettingId), KF("orderTypeId", orderTypeId))
};

// The branch's display and order-taking switches; a flag that is none is off.
struct PosDisplaySetting {
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  // Not optional, so a record that was given 16 and one that was given nothing look the same.
  double displayFontSize = 16.0;
  // Three states: none, false and true. Testing the optional itself asks whether a value is
  // present, so a stored false would pass as on; value_or(false) reads none as off. The same holds
  // for the other optional flags below.
  std::optional<bool> groupSameProduct;
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> orderNumbers;
  std::optional<bool> payByGiftCard;
  std::optional<bool> payByOthers;
  std::optional<bool> payByVoucher;
  std::optional<std::int64_t> slideshowSpeed;
  std::optional<bool> orderBySeat;
  std::optional<bool> skipTablePin;
  std::optional<bool> editFloorPlan;
  std::optional<bool> delaySend;
  std::optional<std::int64_t> customerDisplayType;
  std::optional<std::int64_t> signatureType;
  std::optional<bool> dineIn;
  std::optional<bool> stay;
  std::optional<bool> toGo;
  std::optional<bool> noSale;
  std::optional<bool> clockIn;
  std::optional<bool> pickUp;
  std::optional<bool> delivery;
  std::optional<bool> driveThru;
  std::optional<bool> bar;
  std::optional<bool> creditCardTypes;
  std::optional<bool> amex;
  std::optional<bool> discover;
  std::optional<bool> mastercard;
  std::optional<bool> visa;
  std::optional<bool> wechat;
  std::optional<bool> venmo;
  std::optional<bool> alipay;
  std::optional<bool> googlePay;
  std::optional<bool> applePay;
  std::optional<bool> showItemPrice;
  std::optional<bool> showItemImage;
  // Holds the formats of the different order types mixed together. For example, entries with types
  // 1, 1, 2 and 9 give counts of 2 and 1, the 9 is skipped, and getMaxDisplayFormatLines returns
  // 2.
  std::vector<BranchOrderDetailDisplayFormat> orderDetailDisplayFormats;
  std::vector<std::string> branchIds;
  std::optional<std::string> secondLanguage;

  // The most card lines any one order type (1..6) shows; formats of another
  // order type are skipped.
  std::int64_t getMaxDisplayFormatLines() const;

  // Pairs each key with its member; a new member needs its own entry here to be part of the field
  // list.
  KELTH_RECORD(PosDisplaySetting, KF("branchId", branchId), KF("companyId", companyId),
               KF("displayFontSize", displayFontSize), KF("groupSameProduct", groupSameProduct),
               KF("id", id), KF("orderNumbers", orderNumbers), KF("payByGiftCard", payByGiftCard),
               KF("payByOthers", payByOthers), KF("payByVoucher", payByVoucher),
               KF("slideshowSpeed", slideshowSpeed), KF("orderBySeat", orderBySeat),
               KF("skipTablePin", skipTablePin), KF("editFloorPlan", editFloorPlan),
               KF("delaySend", delaySend), KF("customerDisplayType", customerDisplayType),
               KF("signatureType", signatureType), KF("dineIn", dineIn), KF("stay", stay),
               KF("toGo", toGo), KF("noSale", noSale), KF("clockIn", clockIn),
               KF("pickUp", pickUp), KF("delivery", delivery), KF("driveThru", driveThru),
               KF("bar", bar), KF("creditCardTypes", creditCardTypes), KF("amex", amex),
               KF("discover", discover), KF("mastercard", mastercard), KF("visa", visa),
               KF("wechat", wechat), KF("venmo", venmo), KF("alipay", alipay),
               KF("googlePay", googlePay), KF("applePay", applePay),
               KF("showItemPrice", showItemPrice), KF("showItemImage", showItemImage),
               KF("orderDetailDisplayFormats", orderDetailDisplayFormats),
               KF("branchIds", branchIds), KF("secondLanguage", secondLanguage))
};

}  // namespace kelth

// Stands outside the namespace, so the type is written qualified; its counterpart is
// KELTH_RECORD_VECTOR_DEFINE in the .cpp.
KELTH_RECORD_VECTOR(kelth::BranchOrderDetailDisplayFormat)
