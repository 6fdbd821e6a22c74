#pragma once

// The kiosk's sales receipt of one order, drawn on a ReceiptBuilder after
// the branch's sales-receipt template and handed out as Base64 PNG text.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "records/org/branch.h"

namespace kelth {

struct CcTransactionResponse;
struct Data;
struct MenuTables;
struct Order;
struct Printer;
struct SalesReceipt;
class OrderLookup;
class ReceiptBuilder;

// Store data, tips or printer setting, or the stored branch missing.
class SalesReceiptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first self-order printer of the store data and its sales-receipt
// template; none when there is no such printer, receipt set or template.
struct SelfOrderTemplate {
  const Printer* printer = nullptr;
  const SalesReceipt* receiptTemplate = nullptr;
};
std::optional<SelfOrderTemplate> selfOrderTemplate(const Data& data);

struct SalesReceiptSources {
  std::shared_ptr<const Data> cachedData;       // none before the first store load
  std::optional<Branch> branch;                 // the stored branch
  std::shared_ptr<const MenuTables> menuTables;  // the categories of the last menu load
  std::string uiLanguage;                       // translations' language, for the date texts
};

class SalesReceiptBuilder {
 public:
  // `lookup` gives menu items and names; it must outlive the builder.
  SalesReceiptBuilder(const OrderLookup& lookup, SalesReceiptSources sources);

  // Base64 of the receipt's PNG parts, for the first self-order printer's
  // template; none when there is no such printer, receipt set or template.
  // Throws SalesReceiptError for missing store data, settings or branch,
  // PrintTooLargeError past the print bounds, and whatever a drawing step
  // throws (a malformed signature picture ...). Reads only what it is given,
  // so it may run on a worker.
  std::optional<std::string> getSalesReceiptImageForWinKiosk(
      const Order& order, const CcTransactionResponse* transaction) const;

  // Draws every block of the receipt on `builder`.
  void getSalesReceiptImage(ReceiptBuilder& builder, const Printer& printer,
                            const SalesReceipt& receiptTemplate, const Order& order,
                            const CcTransactionResponse* transaction) const;

 private:
  const OrderLookup& m_lookup;
  SalesReceiptSources m_sources;
};

}  // namespace kelth
