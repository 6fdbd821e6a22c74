/*
 * Groups the switches that decide what a terminal prints around a sale, as plain data with no
 * logic of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// When the terminal prints sales receipts, number slips and signature blocks.
struct PrinterSetting {
  std::optional<std::string> branchID;
  // The plain flags from here on start as false, so a value that was not supplied cannot be told
  // from one that is off, unlike branchID.
  bool printerNumSlip = false;
  bool reqGiftCardSignature = false;
  bool autoSalesReceipt = false;
  bool ccInSalesReceipt = false;
  bool ccInCustomerSalesReceipt = false;
  bool ccInMerchantSalesReceipt = false;
  std::int64_t ccReceiptPrintAction = 0;

  KELTH_RECORD(PrinterSetting, KF("branchID", branchID), KF("printerNumSlip", printerNumSlip),
               KF("reqGiftCardSignature", reqGiftCardSignature),
               KF("autoSalesReceipt", autoSalesReceipt), KF("ccInSalesReceipt", ccInSalesReceipt),
               KF("ccInCustomerSalesReceipt", ccInCustomerSalesReceipt),
               KF("ccInMerchantSalesReceipt", ccInMerchantSalesReceipt),
               KF("ccReceiptPrintAction", ccReceiptPrintAction))
};

}  // namespace kelth
