/*
 * Turns orders, card transactions, payouts and reports into JSON and posts them to the local
 * server's print routes. Where a printer is named, its id goes into the query: the caller gives
 * it, or reportPrinterId takes it from the stored terminal settings. The awaited methods hold
 * their own copy of m_client, so a request under way does not depend on the PrinterApi still being
 * there. printCloseOut and savePrintersMapping hand their request to startDetached instead and
 * return without a result.
 */
#include "api/printer_api.h"

#include <QLoggingCategory>

#include "core/detached_task.h"
#include "core/query.h"
#include "records/stored_records.h"
#include "core/record_define.h"

Q_LOGGING_CATEGORY(lcPrinter, "kelth.printer")

namespace kelth {

namespace {

// A plain std::string passed here becomes a filled optional, so an empty id counts as a value and
// not as none.
std::string query(const std::optional<std::string>& printerId) {
  return Query().add("printer_id", printerId).toString();
}

}  // namespace

// Two roles on one printer give two entries with the same id. With only a sales and a runner
// printer set, the result is "Sales printer" followed by "Runner printer".
std::vector<PrinterMapping> printerMappingsOf(const PosTerminalPrinterSetting& setting) {
  std::vector<PrinterMapping> out;
  const auto add = [&](const PrinterPtr& printer, const char* description) {
    if (printer) out.push_back({printer->id, description});
  };
  add(setting.salesPrinter, "Sales printer");
  add(setting.reportPrinter, "Report printer");
  add(setting.packerPrinter, "Packer printer");
  add(setting.runnerPrinter, "Runner printer");
  return out;
}

// m_client is declared before m_env and so is initialised first, while env still holds its
// pointer. Swapping the two members in the class would pass makeClient a moved-from env.
PrinterApi::PrinterApi(HttpEnvironmentPtr env)
    : m_client(makeClient(env, ClientProfile::Printer)), m_env(std::move(env)) {}

// Reads the stored settings on each call, so a newly chosen report printer applies to the next
// report. No environment, no storage, no settings and no report printer all end in none.
std::optional<std::string> PrinterApi::reportPrinterId() const {
  if (!m_env || !m_env->storage) return std::nullopt;
  const auto setting = StoredRecords(*m_env->storage).posTerminalSetting();
  if (!setting || !setting->printerSetting.reportPrinter) return std::nullopt;
  return setting->printerSetting.reportPrinter->id;
}

QCoro::Task<bool> PrinterApi::orderCC(std::string printerId, std::shared_ptr<Order> order, bool cashDrawer,
                                      std::optional<std::vector<CcTransactionResponse>> creditCardTransactions) const {
  const auto client = m_client;
  // A missing list becomes an empty one, so the log line and the body treat both cases alike.
  const auto transactions = creditCardTransactions.value_or(std::vector<CcTransactionResponse>{});
  // The text form masks the card data; nothing else of the list is logged.
  qCInfo(lcPrinter).noquote() << QString::fromStdString(toText(transactions));
  Json body = Json::object();
  body["order"] = toJson(order);
  body["creditCardTransactions"] = toJson(transactions);
  body["cashDrawer"] = cashDrawer;
  const HttpReply reply =
      co_await client->post(std::string(kPrintV2Path) + "/order-cc", std::move(body), query(printerId));
  // A 204 gives false here. With the client built by makeClient a status outside 2xx does not get
  // this far: the co_await throws, so the caller has to handle both false and an exception.
  co_return reply.status == 200;
}

QCoro::Task<bool> PrinterApi::printOrder(std::string printerId, std::shared_ptr<Order> order) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(std::string(kPrintV2Path) + "/order", toJson(order), query(printerId));
  co_return reply.status == 200;
}

QCoro::Task<bool> PrinterApi::printSlip(std::shared_ptr<Order> order) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(std::string(kPrintV2Path) + "/slip", toJson(order));
  co_return reply.status == 200;
}

QCoro::Task<bool> PrinterApi::openDrawer(std::string printerId) const {
  const auto client = m_client;
  const HttpReply reply =
      co_await client->post(std::string(kPrintV2Path) + "/open-drawer", std::nullopt, query(printerId));
  co_return reply.status == 200;
}

QCoro::Task<bool> PrinterApi::printCardCreditCardTransaction(std::string printerId, CcTransactionResponse transaction,
                                                             bool overridePrint, double orderSubtotal,
                                                             double orderTax) const {
  const auto client = m_client;
  Json body = Json::object();
  body["transaction"] = toJson(transaction);
  body["orderSubtotalAmount"] = orderSubtotal;
  body["orderTaxAmount"] = orderTax;
  body["overridePrint"] = overridePrint;
  const HttpReply reply =
      co_await client->post(std::string(kPrintV2Path) + "/credit/transaction", std::move(body), query(printerId));
  co_return reply.status == 200;
}

// The reply is dropped unread, so a failure shows only as an exception from the co_await.
QCoro::Task<> PrinterApi::printCreditCardTransactionSummary(DateTime from, bool batch, std::string staffName,
                                                            DateTime to,
                                                            std::vector<CcTransactionResponse> transactions) const {
  const auto client = m_client;
  // Looked up before the wait, as reportPrinterId needs m_env and this object may be gone
  // afterwards.
  const std::string printer = query(reportPrinterId());
  Json body = Json::object();
  body["To"] = to.toLocal().toIso();
  body["From"] = from.toLocal().toIso();
  body["StaffName"] = staffName;
  body["Transactions"] = toJson(transactions);
  // The flag picks only the route; the body is the same for both.
  const std::string path = std::string(kPrintV2Path) + (batch ? "/credit/batch" : "/credit/summary");
  co_await client->post(path, std::move(body), printer);
}

QCoro::Task<> PrinterApi::printPayout(Payout payout, std::string printerId) const {
  const auto client = m_client;
  co_await client->post(std::string(kPrintV2Path) + "/payout", toJson(payout), query(printerId));
}

QCoro::Task<> PrinterApi::printSummary(PrintOrderSummaryReq request, std::string printerId) const {
  const auto client = m_client;
  co_await client->post(std::string(kPrintV2Path) + "/summary", toJson(request), query(printerId));
}

QCoro::Task<> PrinterApi::printAttendance(ShiftResponse shiftResponse) const {
  const auto client = m_client;
  const std::string printer = query(reportPrinterId());
  co_await client->post(std::string(kPrintV2Path) + "/attendance", toJson(shiftResponse), printer);
}

void PrinterApi::printCloseOut(Json report) const {
  // The caller has long gone when it ends, so a failure can only be written down.
  startDetached(m_client->post(std::string(kPrintPath) + "/closeout", std::move(report)), "close-out print");
}

QCoro::Task<std::string> PrinterApi::closeoutImage(Json report) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->post(std::string(kPrintPath) + "/closeout/image", std::move(report));
  // Checked step by step because get would throw on a value that is not text: a list as the reply,
  // an object without "data" and {"data": null} each give "".
  if (!reply.data.is_object()) co_return std::string();
  const auto it = reply.data.find("data");
  if (it == reply.data.end() || !it->is_string()) co_return std::string();
  co_return it->get<std::string>();
}

void PrinterApi::savePrintersMapping(std::vector<PrinterMapping> mappings) const {
  // Not the printer client: the local-server port, no base options, the
  // terminal id as the one header.
  const std::string host = m_env ? m_env->host() : std::string(LocalStorage::kDefaultServerIp);
  const int port = m_env ? m_env->endpoint.resolve(kLocalServerPort) : kLocalServerPort;
  auto client = HttpClient::create({"http://" + host + ":" + std::to_string(port), {}, AcceptRule::Success2xx});
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.path = kMappingPath;
  request.body = toJson(mappings);
  // The header stays in the request with an empty value when there is no storage to ask for the
  // device id.
  request.headers = {{"pos_id", m_env && m_env->storage ? m_env->storage->deviceId() : std::string()}};
  startDetached(client->send(std::move(request)), "printer mapping save");
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PrinterMapping)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PrinterMapping)
