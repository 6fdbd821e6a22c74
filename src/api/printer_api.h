#pragma once

// The local server's printer service on the print port: the server lays out
// and prints what it is sent on the printer named by "printer_id". The client
// is built with each PrinterApi, so the server address in effect is the one
// stored at that moment; it sends no default headers, takes only 2xx statuses
// as replies and reports nothing: every other status and every transport
// failure reaches the caller as a RequestError.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "core/record.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/wire/cc_transaction_response.h"
#include "records/wire/payout.h"
#include "records/wire/print_order_summary_req.h"
#include "records/wire/shift_response.h"

namespace kelth {

// One printer role of the terminal as the local server maps it.
struct PrinterMapping {
  std::string printerID;
  std::string description;  // "Sales printer", "Report printer" ...

  KELTH_RECORD(PrinterMapping, KF("printerID", printerID), KF("description", description))
};

// The mapping list of the terminal's printer roles, in the order sales,
// report, packer, runner; a role without a printer gives no entry.
std::vector<PrinterMapping> printerMappingsOf(const PosTerminalPrinterSetting& setting);

class PrinterApi {
 public:
  static constexpr const char* kPrintPath = "/api/print";
  static constexpr const char* kPrintV2Path = "/api/printv2";
  static constexpr const char* kMappingPath = "/v2/printer/mapping";

  // A printer client of its own on the address stored now.
  explicit PrinterApi(HttpEnvironmentPtr env);
  PrinterApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  const std::shared_ptr<HttpClient>& client() const { return m_client; }

  // Yes/no printouts: true exactly when the status is 200.
  QCoro::Task<bool> orderCC(std::string printerId, std::shared_ptr<Order> order, bool cashDrawer,
                            std::optional<std::vector<CcTransactionResponse>> creditCardTransactions) const;
  QCoro::Task<bool> printOrder(std::string printerId, std::shared_ptr<Order> order) const;
  QCoro::Task<bool> printSlip(std::shared_ptr<Order> order) const;
  QCoro::Task<bool> openDrawer(std::string printerId) const;
  QCoro::Task<bool> printCardCreditCardTransaction(std::string printerId, CcTransactionResponse transaction,
                                                   bool overridePrint, double orderSubtotal,
                                                   double orderTax) const;

  // Report printouts: nothing comes back but a failure. Those without a
  // printer argument go to the report printer of the stored terminal
  // settings ("printer_id" bare when there is none).
  QCoro::Task<> printCreditCardTransactionSummary(DateTime from, bool batch, std::string staffName, DateTime to,
                                                  std::vector<CcTransactionResponse> transactions) const;
  QCoro::Task<> printPayout(Payout payout, std::string printerId) const;
  QCoro::Task<> printSummary(PrintOrderSummaryReq request, std::string printerId) const;
  QCoro::Task<> printAttendance(ShiftResponse shiftResponse) const;

  // Sends the close-out report exactly as the report route gave it and
  // returns at once; the request runs to its end on its own and a failure
  // only reaches the developer log.
  void printCloseOut(Json report) const;
  // The report rendered by the server: the Base64 image under "data" of the
  // reply ("" when there is none).
  QCoro::Task<std::string> closeoutImage(Json report) const;

  // Saves the terminal's printer roles on the local server (port 5000, only
  // the "pos_id" header) and returns at once, as printCloseOut.
  void savePrintersMapping(std::vector<PrinterMapping> mappings) const;

 private:
  std::optional<std::string> reportPrinterId() const;

  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PrinterMapping)
