/*
 * Holds the switches, text sizes, spacings and two free texts that describe a sales receipt, as a
 * plain record without logic. ReceiptLists finds it by id through the salesReceiptID of a
 * printer's receipt set, either for a given printer or for the first self-order printer. The
 * members stand alone: nothing here ties a size to its switch, so code that reads the template has
 * to combine the two.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Layout template of a sales receipt (sizes in receipt points; 0 stays 0).
struct SalesReceipt {
  // A plain string, so findById compares it directly, without the presence test it makes for
  // PackerReceipt.
  std::string id;
  std::string companyID;
  // The switches start off and the sizes and spaces start at 0; without these initialisers a
  // default-built template would hold indeterminate values.
  bool showHeader = false;
  std::int64_t headerSpace = 0;
  bool showLogo = false;
  bool showStoreInfo = false;
  bool showOrderType = false;
  std::int64_t storeInfoSize = 0;
  bool showCustomerInfo = false;
  std::int64_t customerInfoSize = 0;
  // Starts empty and has no none state, unlike headerText in PackerReceipt; the same holds for
  // footerText below.
  std::string headerText;
  bool showOrderNumber = false;
  std::int64_t orderNumberSize = 0;
  bool showTable = false;
  std::int64_t tableSize = 0;
  // Has no size of its own, unlike showTable and showOrderTime beside it.
  bool showNumberOfPpl = false;
  bool showOrderTime = false;
  std::int64_t orderTimeSize = 0;
  bool showCashierInfo = false;
  std::int64_t cashierInfoSize = 0;
  bool showOrder = false;
  bool showOneQty = false;
  // Item size has no show switch of its own, and neither has modificationSize below.
  std::int64_t orderItemSize = 0;
  bool showAbbreviate = false;
  bool separateModification = false;
  std::int64_t modificationSize = 0;
  bool dividedLine = false;
  bool splitSameItems = false;
  bool showPaymentInfo = false;
  // Subtotal and total have sizes but no switches of their own, unlike the payment type and
  // payment status that follow.
  std::int64_t subtotalSize = 0;
  std::int64_t totalAmtSize = 0;
  bool showPaymentType = false;
  std::int64_t paymentTypeSize = 0;
  bool showPaymentStatus = false;
  std::int64_t paymentStatusSize = 0;
  bool showFooter = false;
  bool showPONumber = false;
  bool showBarcode = false;
  bool showTips = false;
  // The switch that goes with orderRemarkSize; the text of the remark is not part of the template.
  bool orderRemark = false;
  std::int64_t orderRemarkSize = 0;
  // Goes with showTips, which is declared a few members earlier rather than next to it.
  std::int64_t tipsSize = 0;
  std::int64_t footerTextSize = 0;
  std::string footerText;
  bool showOffers = false;
  std::int64_t footerSpace = 0;
  bool showModGroupName = false;
  // Modifiers, their prices and special requests have one set of switches here and another for
  // combos below, so a change to one set leaves the other as it was. PackerReceipt has only the
  // combo set.
  bool showModifier = false;
  bool showModifierPrice = false;
  bool showSpecialRequest = false;
  bool showComboModifier = false;
  bool showComboModifierPrice = false;
  bool showComboSpecialRequest = false;
  // A switch separate from showBarcode, so the two can differ. PackerReceipt has no such key, and
  // its member for unpaid orders is printQRCodeUnpaidOrder.
  bool unpaidShowBarcode = false;

  // The entries follow the order of the members above. A member added without a KF entry would
  // still compile as a field but would be missing from this list.
  KELTH_RECORD(SalesReceipt, KF("id", id), KF("companyID", companyID), KF("showHeader", showHeader),
               KF("headerSpace", headerSpace), KF("showLogo", showLogo),
               KF("showStoreInfo", showStoreInfo), KF("showOrderType", showOrderType),
               KF("storeInfoSize", storeInfoSize), KF("showCustomerInfo", showCustomerInfo),
               KF("customerInfoSize", customerInfoSize), KF("headerText", headerText),
               KF("showOrderNumber", showOrderNumber), KF("orderNumberSize", orderNumberSize),
               KF("showTable", showTable), KF("tableSize", tableSize),
               KF("showNumberOfPpl", showNumberOfPpl), KF("showOrderTime", showOrderTime),
               KF("orderTimeSize", orderTimeSize), KF("showCashierInfo", showCashierInfo),
               KF("cashierInfoSize", cashierInfoSize), KF("showOrder", showOrder),
               KF("showOneQty", showOneQty), KF("orderItemSize", orderItemSize),
               KF("showAbbreviate", showAbbreviate),
               KF("separateModification", separateModification),
               KF("modificationSize", modificationSize), KF("dividedLine", dividedLine),
               KF("splitSameItems", splitSameItems), KF("showPaymentInfo", showPaymentInfo),
               KF("subtotalSize", subtotalSize), KF("totalAmtSize", totalAmtSize),
               KF("showPaymentType", showPaymentType), KF("paymentTypeSize", paymentTypeSize),
               KF("showPaymentStatus", showPaymentStatus),
               KF("paymentStatusSize", paymentStatusSize), KF("showFooter", showFooter),
               KF("showPONumber", showPONumber), KF("showBarcode", showBarcode),
               KF("showTips", showTips), KF("orderRemark", orderRemark),
               KF("orderRemarkSize", orderRemarkSize), KF("tipsSize", tipsSize),
               KF("footerTextSize", footerTextSize), KF("footerText", footerText),
               KF("showOffers", showOffers), KF("footerSpace", footerSpace),
               KF("showModGroupName", showModGroupName), KF("showModifier", showModifier),
               KF("showModifierPrice", showModifierPrice),
               KF("showSpecialRequest", showSpecialRequest),
               KF("showComboModifier", showComboModifier),
               KF("showComboModifierPrice", showComboModifierPrice),
               KF("showComboSpecialRequest", showComboSpecialRequest),
               KF("unpaidShowBarcode", unpaidShowBarcode))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::SalesReceipt)
