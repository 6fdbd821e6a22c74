#pragma once

// The one entry of the terminal's order, card and drawer print jobs. Each job
// reads the front-end mode (and on the handheld the printer type and make)
// from the settings store when it runs and takes one road: the local
// server's print service, the kiosk's system printer chosen by name, or the
// handheld's own images. Orders leave as a copy in local time; every order
// print counts on the local server. A job nobody waits for ends quietly when
// it fails: one developer-log line, nothing shown, no retry. Images are drawn
// and encoded on a worker, so a long order never holds up a frame; the jobs
// of one order hand their images on in the order they started. An order past
// the print bounds (print_bounds.h) is not printed: one log line and a
// message to staff.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
// The card-transaction list of printOrder has a default value.
#include "records/wire/cc_transaction_response.h"

namespace kelth {

class OrderLookup;
class PrinterQueue;
class PrintUtils;
class ReceiptLogoCache;
class ReceiptSize;
class StoreData;
struct BatchSummaryDetail;
struct Order;
struct Printer;

// An image the handheld drew for its own printer.
struct HandheldPrint {
  enum class Kind { kitchenTicket, salesReceipt };
  Kind kind = Kind::salesReceipt;
  std::string printerId;  // the ticket's printer; empty for a receipt
  std::string orderId;
  std::string base64Png;
};

struct PrintServiceDeps {
  HttpEnvironmentPtr env;
  std::shared_ptr<const StoreData> store;
  std::shared_ptr<const OrderLookup> lookup;
  // The paper-size holder, so screens see the handheld's paper; none: the
  // settings store is written directly.
  ReceiptSize* receiptSize = nullptr;
  // The kiosk's printers; none: the system's.
  std::shared_ptr<PrinterQueue> printerQueue;
  // Where the handheld's images go (this system drives no device printer);
  // none: one developer-log line per image.
  std::function<void(const HandheldPrint&)> handheldOutput;
  // The translations' language, for the kiosk receipt's dates; none: en_US.
  std::function<std::string()> uiLanguage;
};

class PrintService {
 public:
  explicit PrintService(PrintServiceDeps deps);
  ~PrintService();
  PrintService(const PrintService&) = delete;
  PrintService& operator=(const PrintService&) = delete;

  // Routes the order by mode, then counts the print on the local server.
  // Only the handheld's own receipt is waited for; its failure (store data,
  // template or branch missing) ends the call with that error, uncounted; an
  // order too large to print ends it uncounted after its message.
  QCoro::Task<> printOrder(std::shared_ptr<const Order> order, bool cashDrawer = false,
                           std::optional<std::vector<CcTransactionResponse>> creditCardTransactions = std::nullopt);
  void openCashDrawer();
  void printCreditCardTransaction(CcTransactionResponse transaction, bool overridePrint = false, double subtotal = 0,
                                  double tax = 0);
  void printCreditCardTransactionSummary(std::vector<BatchSummaryDetail> details, DateTime from, bool batch,
                                         std::string staffName, DateTime to);
  // The card order's transactions are fetched; the print service has no
  // card-order receipt, so nothing is printed.
  void printCardOrder();
  // The same, awaited: it ends once the terminal's current card order was
  // read, so a caller may release that card order afterwards. False when
  // nothing printed (always, for now); a failed request ends it with its error.
  QCoro::Task<bool> printCurrentCardOrder();
  // Straight to the print service on the stored printer id, in every mode.
  void printOrderToServer(std::shared_ptr<const Order> order);
  // The handheld's kitchen ticket of the order's unsent lines that print on
  // the handheld; completes when it is drawn (or found to have no lines).
  QCoro::Task<> printKitchenReceipt(std::shared_ptr<const Order> order);
  // Drops the handheld receipt's logo; the next receipt fetches it again.
  void clearReceiptLogo();

  // Road of the kiosk: the sales receipt as a one-page document on the
  // system printer of exactly the stored name. False when nothing printed.
  QCoro::Task<bool> printImageFromServer(std::shared_ptr<const Order> order,
                                         std::optional<CcTransactionResponse> transaction);
  QCoro::Task<bool> printToWindowPrinter(std::string base64);

  // The sales printer id (mode "pos": the terminal settings' sales printer,
  // else "printerId") and the report printer id (no fallback).
  std::string salesPrinterId() const;
  std::optional<std::string> reportPrinterId() const;

  PrintUtils& printUtils();

 private:
  struct State;
  std::string posMode() const;
  void printToServer(std::shared_ptr<const Order> order, bool cashDrawer,
                     std::optional<std::vector<CcTransactionResponse>> transactions, std::string printerId);
  void kioskPrint(std::shared_ptr<const Order> order, std::optional<std::vector<CcTransactionResponse>> transactions);

  std::shared_ptr<State> m_state;
};

// A copy of the order whose creation and due times are the same instants in
// local time; an absent time stays absent.
std::shared_ptr<Order> localTimeCopy(const Order& order);

}  // namespace kelth
