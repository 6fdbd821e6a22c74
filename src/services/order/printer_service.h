#pragma once

// The terminal's requests to the local server's print service, one new
// printer client per request (so the server address stored at that moment is
// the one used). Print failures reach only the caller: the print client has
// no interceptor, and print jobs do not wait for these.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "core/record.h"

namespace kelth {

struct Order;
struct CcTransactionResponse;

class PrinterService {
 public:
  explicit PrinterService(HttpEnvironmentPtr env) : m_env(std::move(env)) {}

  // True exactly when the print service answered 200.
  QCoro::Task<bool> toServer(bool cashDrawer, std::optional<std::vector<CcTransactionResponse>> transactions,
                             std::shared_ptr<Order> order, std::string printerId) const;
  QCoro::Task<bool> printOrder(std::shared_ptr<Order> order, std::string printerId) const;
  QCoro::Task<bool> printSlip(std::shared_ptr<Order> order) const;
  QCoro::Task<bool> openCashDrawerToServer(std::string printerId) const;
  QCoro::Task<bool> printCardCreditCardTransaction(bool overridePrint, std::string printerId,
                                                   CcTransactionResponse transaction, double subtotal,
                                                   double tax) const;
  QCoro::Task<> printCreditCardTransactionSummary(DateTime from, bool batch, std::string staffName, DateTime to,
                                                  std::vector<CcTransactionResponse> transactions) const;
  // Hands the report to the client and returns at once.
  void printCloseOut(Json report) const;
  // The print service has no card-order receipt: answers false and notes it
  // in the developer log rather than claiming a print that never happens.
  QCoro::Task<bool> printCardOrder() const;

 private:
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth
