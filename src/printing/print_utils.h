#pragma once

// The handheld's own images: the kitchen ticket and the sales receipt, drawn
// on a HandheldCanvas and handed out as Base64 PNG text. One per window; the
// only thing kept between drawings is the centre width ratio (the receipt
// sets it for its paper and later tickets use it) and the logo cache.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/handheld_canvas.h"
#include "records/org/branch.h"

namespace kelth {

class LocalStorage;
class OrderLookup;
class ReceiptLogoCache;
struct CcTransactionResponse;
struct Data;
struct MenuTables;
struct Order;
struct OrderSeat;
struct Printer;
struct TipsSetting;

// Store data, template or branch missing for the handheld receipt.
class HandheldReceiptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One tip suggestion: a percentage (none for a fixed amount) and the tip.
struct TipSelection {
  std::optional<double> percentage;
  double amount = 0.0;
};

struct HandheldReceiptSources {
  std::shared_ptr<const Data> cachedData;  // none before the first store load
  std::optional<Branch> branch;            // the stored branch
  std::string deviceBrand;                 // the stored device make
  // The menu tables the names are read from on the worker; none: the
  // lookup given to PrintUtils is read there (a fixed lookup, as in tests).
  std::shared_ptr<const MenuTables> menuTables;
};

class PrintUtils {
 public:
  static constexpr int kTicketWidth = 370;
  static constexpr int kReceiptWidth = 420;

  // `lookup` gives names and the translations; `logos` keeps the receipt logo.
  // Both must outlive every drawing. `storage` gives the paper size.
  PrintUtils(std::shared_ptr<const OrderLookup> lookup, std::shared_ptr<const LocalStorage> storage,
             std::shared_ptr<ReceiptLogoCache> logos);
  ~PrintUtils();

  // The kitchen ticket of the order's seats for `printer`, drawn here.
  std::string generateKitchenReceipt(const Order& order, const Printer& printer);
  // The same, drawn and encoded on a worker; resumes on the caller's thread.
  // `tables` as HandheldReceiptSources::menuTables.
  QCoro::Task<std::string> kitchenReceiptOffThread(std::shared_ptr<const Order> order,
                                                   std::shared_ptr<const Printer> printer,
                                                   std::shared_ptr<const MenuTables> tables);
  // The handheld sales receipt, drawn and encoded on a worker once its logo
  // is fetched; throws HandheldReceiptError when the store data, the
  // self-order template or the branch is missing, PrintTooLargeError past
  // the print bounds.
  QCoro::Task<std::string> generateSunmiReceipt(std::shared_ptr<const Order> order,
                                                std::optional<CcTransactionResponse> transaction,
                                                HandheldReceiptSources sources);

  // The display list of the last drawing that ended.
  const std::vector<HandheldDrawing>& lastDisplayList() const { return m_lastDisplayList; }
  double centreRatio() const { return m_centreRatio; }

  static std::vector<TipSelection> populateTips(const Order& order, const TipsSetting& tips);

 private:
  struct Drawn;
  // What a drawing reads besides its order, taken on the caller's thread.
  struct Context;
  Context context(std::shared_ptr<const MenuTables> tables, std::shared_ptr<const Data> data) const;
  std::string keep(Drawn drawn);
  // The drawings themselves: they read only what they are given.
  static Drawn drawKitchen(const Context& c, const Order& order, const Printer& printer);
  static Drawn drawSunmi(const Context& c, const Order& order, const std::optional<CcTransactionResponse>& transaction,
                         const HandheldReceiptSources& sources, const std::optional<QImage>& logo);

  std::shared_ptr<const OrderLookup> m_lookup;
  std::shared_ptr<const LocalStorage> m_storage;
  std::shared_ptr<ReceiptLogoCache> m_logos;
  double m_centreRatio = 1.0;
  std::vector<HandheldDrawing> m_lastDisplayList;
};

}  // namespace kelth
