#pragma once

// What the blocks of one sales receipt share while it is drawn. Internal to
// the printing library.

#include <cstdint>
#include <string>
#include <vector>

#include "printing/receipt_builder.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/org/branch.h"
#include "records/org/printer_setting.h"
#include "records/org/tips_setting.h"
#include "records/receipt/printer.h"
#include "records/receipt/sales_receipt.h"
#include "records/wire/cc_transaction_response.h"

namespace kelth::sales_receipt {

struct Drawing {
  ReceiptBuilder& builder;
  const Printer& printer;
  const SalesReceipt& t;
  const Order& order;
  const CcTransactionResponse* transaction;
  const TipsSetting& tips;
  const PrinterSetting& printerSetting;
  const Branch& branch;
  const OrderLookup& lookup;
  const MenuTables* tables;
  std::string uiLanguage;

  // Blocks 1 to 10.
  void header();
  // Block 11; gives the item count.
  std::int64_t orderLines();
  // Blocks 12 to 19.
  void totalsAndFooter(std::int64_t itemCount);

 private:
  // Block 11 pieces.
  std::int64_t createOrderDetails(const std::vector<const OrderDetail*>& lines);
  void createOrderDetail(const OrderDetail& line);
  void createComboDetail(const OrderComboDetail& combo);
  bool shouldPrintOnSalesReceipt(const OrderDetail& line) const;
  template <class Request>
  std::string requestWords(const Request& request) const;
  std::string variantName(std::int64_t variantId, std::int64_t languageId) const;
  // Blocks 12 to 19 pieces.
  void createTipSuggestion(bool showBoxes, double subtotal, double tax, double totalWithoutTips);
  bool cardBlockApplies() const;
  // A row of the totals: label right-aligned in 0.65 of the width, amount at the right edge.
  void amountRow(const std::string& label, const std::string& amount, int size, bool bold = false);
  void cardRow(const std::string& label, const std::string& value);
};

// The parts joined by one blank.
std::string joined(const std::vector<std::string>& parts, const char* separator = " ");
bool isNullOrEmpty(const std::optional<std::string>& text);
// An amount as the receipt prints it.
std::string money(double amount);

}  // namespace kelth::sales_receipt
