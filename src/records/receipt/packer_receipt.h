/*
 * Holds the switches, text sizes, spacings and two free texts that describe a packer receipt, as a
 * plain record without logic. ReceiptLists finds it by id through the packerReceiptID of a
 * printer's receipt set. Much of it has the same members as SalesReceipt, but the two are separate
 * types with their own key lists, so a member added to one does not appear in the other.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Layout template of the packer receipt; its texts stay none when absent.
struct PackerReceipt {
  // Optional, so findById tests that it is present before comparing; a template without an id is
  // never found.
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  // The switches start off and the sizes and spaces start at 0, so a default-built template has
  // defined values before anything is filled in.
  bool showHeader = false;
  std::int64_t headerSpace = 0;
  bool showLogo = false;
  bool showStoreInfo = false;
  std::int64_t storeInfoSize = 0;
  bool showCustomerInfo = false;
  std::int64_t customerInfoSize = 0;
  // None and an empty text are different states here, whereas SalesReceipt has a plain string for
  // the same key. Code moved from one type to the other must test for presence before reading it.
  std::optional<std::string> headerText;
  bool showOrderNumber = false;
  std::int64_t orderNumberSize = 0;
  bool showTable = false;
  std::int64_t tableSize = 0;
  // Has no size beside it, unlike showTable and showOrderTime around it.
  bool showNumberOfPpl = false;
  bool showOrderTime = false;
  std::int64_t orderTimeSize = 0;
  bool showCashierInfo = false;
  std::int64_t cashierInfoSize = 0;
  bool showOrder = false;
  // The switch that goes with orderRemarkSize; it does not hold the remark itself.
  bool orderRemark = false;
  std::int64_t orderRemarkSize = 0;
  bool showOneQty = false;
  std::int64_t orderItemSize = 0;
  bool showAbbreviate = false;
  // Item and side prices have a switch each in this template; SalesReceipt has neither of the two.
  bool showItemPrice = false;
  bool showSidesPrice = false;
  bool showModGroupName = false;
  bool separateModification = false;
  std::int64_t modificationSize = 0;
  bool dividedLine = false;
  bool splitSameItems = false;
  bool showPaymentInfo = false;
  bool showPaymentType = false;
  std::int64_t paymentTypeSize = 0;
  // This size and totalAmtSize have no switches of their own, while the payment type and payment
  // status each have a switch and a size.
  std::int64_t subtotalSize = 0;
  std::int64_t totalAmtSize = 0;
  bool showPaymentStatus = false;
  std::int64_t paymentStatusSize = 0;
  bool showFooter = false;
  bool showPONumber = false;
  std::int64_t footerTextSize = 0;
  // Optional like headerText, so check that it is present before reading it; showFooter is a
  // separate member and can be on while this is none.
  std::optional<std::string> footerText;
  bool showOffers = false;
  std::int64_t footerSpace = 0;
  bool showTips = false;
  std::int64_t tipsSize = 0;
  bool showComboModifier = false;
  bool showComboModifierPrice = false;
  bool showComboSpecialRequest = false;
  bool showBarcode = false;
  bool printQRCodeUnpaidOrder = false;

  // The entries follow the order of the members above, which makes a forgotten one easy to spot.
  // Each key is written out as text, so renaming a member does not by itself change its key.
  KELTH_RECORD(PackerReceipt, KF("id", id), KF("companyID", companyID),
               KF("showHeader", showHeader), KF("headerSpace", headerSpace),
               KF("showLogo", showLogo), KF("showStoreInfo", showStoreInfo),
               KF("storeInfoSize", storeInfoSize), KF("showCustomerInfo", showCustomerInfo),
               KF("customerInfoSize", customerInfoSize), KF("headerText", headerText),
               KF("showOrderNumber", showOrderNumber), KF("orderNumberSize", orderNumberSize),
               KF("showTable", showTable), KF("tableSize", tableSize),
               KF("showNumberOfPpl", showNumberOfPpl), KF("showOrderTime", showOrderTime),
               KF("orderTimeSize", orderTimeSize), KF("showCashierInfo", showCashierInfo),
               KF("cashierInfoSize", cashierInfoSize), KF("showOrder", showOrder),
               KF("orderRemark", orderRemark), KF("orderRemarkSize", orderRemarkSize),
               KF("showOneQty", showOneQty), KF("orderItemSize", orderItemSize),
               KF("showAbbreviate", showAbbreviate), KF("showItemPrice", showItemPrice),
               KF("showSidesPrice", showSidesPrice), KF("showModGroupName", showModGroupName),
               KF("separateModification", separateModification),
               KF("modificationSize", modificationSize), KF("dividedLine", dividedLine),
               KF("splitSameItems", splitSameItems), KF("showPaymentInfo", showPaymentInfo),
               KF("showPaymentType", showPaymentType), KF("paymentTypeSize", paymentTypeSize),
               KF("subtotalSize", subtotalSize), KF("totalAmtSize", totalAmtSize),
               KF("showPaymentStatus", showPaymentStatus),
               KF("paymentStatusSize", paymentStatusSize), KF("showFooter", showFooter),
               KF("showPONumber", showPONumber), KF("footerTextSize", footerTextSize),
               KF("footerText", footerText), KF("showOffers", showOffers),
               KF("footerSpace", footerSpace), KF("showTips", showTips), KF("tipsSize", tipsSize),
               KF("showComboModifier", showComboModifier),
               KF("showComboModifierPrice", showComboModifierPrice),
               KF("showComboSpecialRequest", showComboSpecialRequest),
               KF("showBarcode", showBarcode), KF("printQRCodeUnpaidOrder", printQRCodeUnpaidOrder))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PackerReceipt)
