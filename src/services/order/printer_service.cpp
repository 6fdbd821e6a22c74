/*
 * Forwards print and cash drawer requests to the print client. Each coroutine that sends something
 * builds a PrinterApi from m_env, moves its arguments in and awaits the answer. Nothing is kept
 * between calls, so they need no particular order.
 */
#include "services/order/printer_service.h"

#include <QLoggingCategory>

#include "api/printer_api.h"

Q_LOGGING_CATEGORY(lcPrinterService, "kelth.printer")

namespace kelth {

QCoro::Task<bool> PrinterService::toServer(bool cashDrawer,
                                           std::optional<std::vector<CcTransactionResponse>> transactions,
                                           std::shared_ptr<Order> order, std::string printerId) const {
  const PrinterApi api(m_env);
  // Awaiting here keeps api alive in the coroutine frame until the answer is in; handing back the
  // client's task unawaited would destroy api first. The client takes the printer id first, this
  // method takes it last.
  co_return co_await api.orderCC(std::move(printerId), std::move(order), cashDrawer, std::move(transactions));
}

QCoro::Task<bool> PrinterService::printOrder(std::shared_ptr<Order> order, std::string printerId) const {
  const PrinterApi api(m_env);
  co_return co_await api.printOrder(std::move(printerId), std::move(order));
}

QCoro::Task<bool> PrinterService::printSlip(std::shared_ptr<Order> order) const {
  const PrinterApi api(m_env);
  // No printer id is passed, so the caller has no say in which printer is used.
  co_return co_await api.printSlip(std::move(order));
}

QCoro::Task<bool> PrinterService::openCashDrawerToServer(std::string printerId) const {
  const PrinterApi api(m_env);
  co_return co_await api.openDrawer(std::move(printerId));
}

QCoro::Task<bool> PrinterService::printCardCreditCardTransaction(bool overridePrint, std::string printerId,
                                                                 CcTransactionResponse transaction, double subtotal,
                                                                 double tax) const {
  const PrinterApi api(m_env);
  // subtotal and tax are neighbouring doubles: swapping them would still compile.
  co_return co_await api.printCardCreditCardTransaction(std::move(printerId), std::move(transaction), overridePrint,
                                                        subtotal, tax);
}

QCoro::Task<> PrinterService::printCreditCardTransactionSummary(DateTime from, bool batch, std::string staffName,
                                                                DateTime to,
                                                                std::vector<CcTransactionResponse> transactions) const {
  const PrinterApi api(m_env);
  // Gives no bool, unlike the other awaited requests: the caller learns that the call ended, not
  // whether it printed.
  co_await api.printCreditCardTransactionSummary(std::move(from), batch, std::move(staffName), std::move(to),
                                                 std::move(transactions));
}

// There is no task to await, so the caller gets no print result.
void PrinterService::printCloseOut(Json report) const { PrinterApi(m_env).printCloseOut(std::move(report)); }

QCoro::Task<bool> PrinterService::printCardOrder() const {
  qCInfo(lcPrinterService) << "card-order print skipped: the print service has no card-order receipt";
  // Ends without suspending or sending a request, yet can be awaited like the other prints.
  co_return false;
}

}  // namespace kelth
