/*
 * Turns order, card and drawer jobs into requests to the local server, which start detached, or
 * into images drawn on a worker. An image job first copies what the worker will read, takes a turn
 * for its order, draws, waits for the turn before its own and only then hands the image on. The
 * jobs share one State, which a coroutine holds by shared_ptr across its awaits. Server and kiosk
 * jobs report nothing back to printOrder, so it goes on without knowing how they ended.
 */
#include "printing/print_service.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QLoggingCategory>
#include <QPromise>

#include <algorithm>
#include <map>

#include "api/api_service.h"
#include "api/credit_card_api.h"
#include "api/order_api.h"
#include "core/detached_task.h"
#include "core/settings/local_storage.h"
#include "printing/off_thread.h"
#include "printing/print_bounds.h"
#include "printing/print_utils.h"
#include "printing/printer_queue.h"
#include "printing/receipt_logo_cache.h"
#include "printing/sales_receipt_builder.h"
#include "printing/snapshot_lookup.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/stored_records.h"
#include "records/wire/batch_summary.h"
#include "records/wire/cc_transaction_response.h"
#include "services/holders/device_holders.h"
#include "services/order/printer_service.h"
#include "services/store/store_data.h"

Q_LOGGING_CATEGORY(lcPrint, "kelth.print")

namespace kelth {

namespace {

constexpr const char* kHandheldPaper = "sunmiHandPos";

// An image shows one card transaction, the first; an absent list and an empty one both give none.
std::optional<CcTransactionResponse> firstOf(const std::optional<std::vector<CcTransactionResponse>>& list) {
  if (!list || list->empty()) return std::nullopt;
  return list->front();
}

// Print jobs draw on workers side by side; the jobs of one order hand their
// result on in the order they started, whichever finished drawing first.
class PrintTurns {
 public:
  // One job's place among the jobs of its order, held for as long as the job runs. The destructor
  // finishes its future, so a job that throws, returns early or draws nothing still lets the next
  // one go on.
  class Turn {
   public:
    Turn(PrintTurns* turns, std::string orderId, std::uint64_t ticket, std::optional<QFuture<void>> before)
        : m_turns(turns), m_orderId(std::move(orderId)), m_ticket(ticket), m_before(std::move(before)) {
      m_mine.start();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
      m_mine.finish();
      m_turns->release(m_orderId, m_ticket);
    }
    QFuture<void> mine() { return m_mine.future(); }
    // Until every earlier job of the order has handed its result on.
    QCoro::Task<> earlierDone() {
      if (m_before) co_await *m_before;
    }

   private:
    PrintTurns* m_turns;
    std::string m_orderId;
    std::uint64_t m_ticket;
    std::optional<QFuture<void>> m_before;
    QPromise<void> m_mine;
  };

  // Taken when a job starts, on the UI thread.
  std::unique_ptr<Turn> take(const std::string& orderId) {
    // An order with no job under way gets a fresh entry with ticket 0, and since tickets start at
    // 1 that means nobody to wait for. With m_next at 6, a first job gets ticket 7 and no
    // predecessor; a second gets 8 and waits on the future of 7. The old tail is read before it is
    // overwritten, or a job would wait for itself.
    Tail& tail = m_tails[orderId];
    std::optional<QFuture<void>> before = tail.ticket ? std::optional<QFuture<void>>(tail.last) : std::nullopt;
    auto turn = std::make_unique<Turn>(this, orderId, ++m_next, std::move(before));
    tail.ticket = m_next;
    tail.last = turn->mine();
    return turn;
  }

 private:
  struct Tail {
    std::uint64_t ticket = 0;
    QFuture<void> last;
  };
  // Drops the entry only when the ending job is still the tail. If 7 ends while 8 is waiting, the
  // entry stays for 8; when 8 ends it goes, so the map does not grow with every order printed.
  void release(const std::string& orderId, std::uint64_t ticket) {
    const auto it = m_tails.find(orderId);
    if (it != m_tails.end() && it->second.ticket == ticket) m_tails.erase(it);
  }

  std::map<std::string, Tail> m_tails;
  // Shared by all orders and never reset, so an old ticket cannot match a newer entry.
  std::uint64_t m_next = 0;
};

}  // namespace

std::shared_ptr<Order> localTimeCopy(const Order& order) {
  auto copy = std::make_shared<Order>(order);
  // Only the copy is converted; the caller's order keeps its times. The lastModified time is left
  // alone here, because the handheld drawing converts that one itself.
  if (copy->created) copy->created = copy->created->toLocal();
  if (copy->timeDue) copy->timeDue = copy->timeDue->toLocal();
  return copy;
}

struct PrintService::State {
  PrintServiceDeps deps;
  // The same object is given to PrintUtils, which is why clearing it here reaches the receipts.
  std::shared_ptr<ReceiptLogoCache> logos = std::make_shared<ReceiptLogoCache>();
  std::shared_ptr<PrintUtils> utils;
  std::shared_ptr<PrinterQueue> queue;

  // Each Turn points back at this table, so a job must keep the State alive for longer than its
  // Turn.
  PrintTurns turns;

  LocalStorage& storage() const { return *deps.env->storage; }
  // Null without a store; PrintUtils then reads names from the live lookup instead of a snapshot.
  std::shared_ptr<const MenuTables> menuTables() const { return deps.store ? deps.store->menuTables() : nullptr; }
  // An order past the print bounds: one log line and one message to staff.
  void tooLarge(const Order& order, const char* what, const std::exception& error) const {
    qCWarning(lcPrint).noquote() << what << "of order" << QString::fromStdString(order.id) << "not printed:"
                                 << error.what();
    if (!deps.env->reporter) return;
    const std::string text = deps.lookup ? deps.lookup->translator().tr("orderTooLargeToPrint",
                                                                         {{"number", order.orderNumber}})
                                         : std::string("orderTooLargeToPrint");
    deps.env->reporter->showFailedAlert(text);
  }
  PrinterService printer() const { return PrinterService(deps.env); }
  void output(const HandheldPrint& image) const {
    if (deps.handheldOutput) {
      deps.handheldOutput(image);
      return;
    }
    qCInfo(lcPrint) << (image.kind == HandheldPrint::Kind::kitchenTicket ? "kitchen ticket" : "handheld receipt")
                    << "of order" << QString::fromStdString(image.orderId) << "drawn,"
                    << image.base64Png.size() << "Base64 characters; no device printer is driven";
  }
};

PrintService::PrintService(PrintServiceDeps deps) : m_state(std::make_shared<State>()) {
  // Stored first, because the lines below build from the stored copy and the parameter is empty
  // after the move. The env must not be null: its storage is read right here.
  m_state->deps = std::move(deps);
  m_state->utils = std::make_shared<PrintUtils>(m_state->deps.lookup, m_state->deps.env->storage, m_state->logos);
  m_state->queue = m_state->deps.printerQueue ? m_state->deps.printerQueue : std::make_shared<SystemPrinterQueue>();
}

PrintService::~PrintService() = default;

PrintUtils& PrintService::printUtils() { return *m_state->utils; }

void PrintService::clearReceiptLogo() { m_state->logos->clear(); }

std::string PrintService::posMode() const { return m_state->storage().posMode(); }

std::string PrintService::salesPrinterId() const {
  if (posMode() == "pos") {
    const auto setting = StoredRecords(m_state->storage()).posTerminalSetting();
    if (setting && setting->printerSetting.salesPrinter) return setting->printerSetting.salesPrinter->id;
  }
  return m_state->storage().printerId();
}

std::optional<std::string> PrintService::reportPrinterId() const {
  const auto setting = StoredRecords(m_state->storage()).posTerminalSetting();
  if (setting && setting->printerSetting.reportPrinter) return setting->printerSetting.reportPrinter->id;
  return std::nullopt;
}

QCoro::Task<> PrintService::printOrder(std::shared_ptr<const Order> order, bool cashDrawer,
                                       std::optional<std::vector<CcTransactionResponse>> creditCardTransactions) {
  const auto state = m_state;
  // Read once, before any await, so a mode changed during the drawing cannot switch this job to
  // another road.
  const std::string mode = posMode();
  const std::string orderId = order->id;
  if (mode == "kiosk") {
    kioskPrint(order, creditCardTransactions);
  } else if (mode == "handpos") {
    LocalStorage& storage = state->storage();
    if (storage.printerType() == "localPrinter") {
      if (storage.deviceBrand() == "sunmi") {
        // Corrected before the drawing starts, because PrintUtils reads the stored size when it
        // builds its context and puts titles over the seats only on this paper.
        if (storage.receiptPaperSize() != kHandheldPaper) {
          if (state->deps.receiptSize)
            state->deps.receiptSize->setPaperSize(kHandheldPaper);
          else
            storage.setReceiptPaperSize(kHandheldPaper);
        }
        // Filled without checks: PrintUtils throws its own error when the branch or the store data
        // is missing.
        HandheldReceiptSources sources;
        sources.cachedData = state->deps.store ? state->deps.store->cachedData() : nullptr;
        sources.branch = StoredRecords(storage).branch();
        sources.deviceBrand = storage.deviceBrand();
        sources.menuTables = state->menuTables();
        const auto utils = state->utils;
        auto copy = localTimeCopy(*order);
        auto transaction = firstOf(creditCardTransactions);
        // Taken before the drawing, so the place in line does not depend on how long the drawing
        // takes. Being declared after state, it is destroyed before it, and its pointer to the
        // turn table stays valid.
        const auto turn = state->turns.take(orderId);
        std::optional<std::string> image;
        try {
          image = co_await utils->generateSunmiReceipt(std::move(copy), std::move(transaction), std::move(sources));
        } catch (const PrintTooLargeError& error) {
          state->tooLarge(*order, "handheld receipt", error);
        }
        // Too large: shown to staff, and not counted as printed.
        if (!image) co_return;
        // A short receipt that was started after a long one is ready early and is held here.
        co_await turn->earlierDone();
        state->output({HandheldPrint::Kind::salesReceipt, {}, orderId, std::move(*image)});
      }
      // Other makes print nothing on their own printer.
    } else {
      printToServer(order, cashDrawer, std::move(creditCardTransactions), storage.printerId());
    }
  } else if (mode == "pos") {
    printToServer(order, cashDrawer, std::move(creditCardTransactions), salesPrinterId());
  } else {
    printToServer(order, cashDrawer, std::move(creditCardTransactions), state->storage().printerId());
  }
  // Server and kiosk jobs have only been started by now, so one that fails later is counted all
  // the same. A handheld receipt that is too large or fails leaves before this line.
  const ApiService api(state->deps.env);
  co_await api.order().incrementPrintCount(orderId);
}

void PrintService::printToServer(std::shared_ptr<const Order> order, bool cashDrawer,
                                 std::optional<std::vector<CcTransactionResponse>> transactions,
                                 std::string printerId) {
  if (!transactions) transactions.emplace();
  startDetached(m_state->printer().toServer(cashDrawer, std::move(transactions), localTimeCopy(*order),
                                            std::move(printerId)),
                "order print");
}

void PrintService::printOrderToServer(std::shared_ptr<const Order> order) {
  startDetached(m_state->printer().printOrder(localTimeCopy(*order), m_state->storage().printerId()), "order print");
}

void PrintService::openCashDrawer() {
  const std::string mode = posMode();
  // These two modes send no request; every other mode, not only pos, goes on to the server.
  if (mode == "kiosk" || mode == "handpos") return;
  startDetached(m_state->printer().openCashDrawerToServer(salesPrinterId()), "cash drawer");
}

void PrintService::printCreditCardTransaction(CcTransactionResponse transaction, bool overridePrint, double subtotal,
                                              double tax) {
  const std::string mode = posMode();
  if (mode == "kiosk" || mode == "handpos") return;
  startDetached(m_state->printer().printCardCreditCardTransaction(overridePrint, salesPrinterId(),
                                                                  std::move(transaction), subtotal, tax),
                "card transaction print");
}

void PrintService::printCreditCardTransactionSummary(std::vector<BatchSummaryDetail> details, DateTime from,
                                                     bool batch, std::string staffName, DateTime to) {
  // Groups that are present but hold no transactions still go on, with an empty list.
  if (details.empty()) return;
  std::vector<CcTransactionResponse> all;
  for (const auto& group : details) all.insert(all.end(), group.transactions.begin(), group.transactions.end());
  // A transaction without a time goes first, as the earliest would.
  std::stable_sort(all.begin(), all.end(), [](const CcTransactionResponse& a, const CcTransactionResponse& b) {
    // Absence is tested first, which also keeps the dereferences below valid. Two transactions
    // without a time compare as equal, and the stable sort leaves them in group order. Times of
    // 10:00, none and 9:00 come out as none, 9:00, 10:00.
    if (!a.transactionTime || !b.transactionTime) return !a.transactionTime && b.transactionTime;
    return *a.transactionTime < *b.transactionTime;
  });
  const std::string mode = posMode();
  if (mode == "kiosk" || mode == "handpos") return;
  // The print client sends it to the report printer itself.
  startDetached(m_state->printer().printCreditCardTransactionSummary(std::move(from), batch, std::move(staffName),
                                                                     std::move(to), std::move(all)),
                "card summary print");
}

void PrintService::printCardOrder() { startDetached(printCurrentCardOrder(), "card order print"); }

QCoro::Task<bool> PrintService::printCurrentCardOrder() {
  const auto state = m_state;
  const ApiService api(state->deps.env);
  co_await api.creditCard().getCurrentCardOrderCreditCardTransactions();
  co_return co_await state->printer().printCardOrder();
}

// Builds a reduced order for the ticket: copied seats that hold only new or modified lines whose
// item has a printer with printToLocal set. The printers are collected along the way, once per id.
// An order whose one line is a new soup, linked to local printers 3 and 4, gives one ticket with
// one soup line, for printer 3.
QCoro::Task<> PrintService::printKitchenReceipt(std::shared_ptr<const Order> order) {
  const auto state = m_state;
  if (!state->deps.store || !state->deps.store->cachedData() || !state->deps.lookup)
    throw std::runtime_error("kitchen ticket: the menu is not loaded");
  const OrderLookup& lookup = *state->deps.lookup;
  std::vector<PrinterPtr> printers;
  auto copy = std::make_shared<Order>(*order);
  copy->seatList.clear();
  for (const auto& seat : order->seatList) {
    if (!seat) continue;
    // Copied because its list is filtered below; clearing the original would empty the order the
    // caller still holds.
    auto kept = std::make_shared<OrderSeat>(*seat);
    kept->detailsList.clear();
    for (const auto& line : seat->detailsList) {
      if (!line) continue;
      const auto item = lookup.menuItem(line->menuItemID);
      if (!item) continue;
      bool printsHere = false;
      for (const auto& link : item->printers) {
        if (!link || !link->printerMulti || !link->printerMulti->printToLocal) continue;
        printsHere = true;
        const auto same = [&](const PrinterPtr& p) { return p->id == link->printerMulti->id; };
        if (std::none_of(printers.begin(), printers.end(), same)) printers.push_back(link->printerMulti);
      }
      // Once per line, however many of its printers print here.
      const std::string status = line->sendStatus.value_or("");
      // A line without a status counts as neither new nor modified and stays off the ticket.
      if (printsHere && (status == "new" || status == "modified")) kept->detailsList.push_back(line);
    }
    // A seat with nothing to cook is left off the ticket rather than stopping it.
    if (!kept->detailsList.empty()) copy->seatList.push_back(std::move(kept));
  }
  // Ends before a turn is taken, so no other job of the order ever waits on an empty ticket.
  if (copy->seatList.empty() || printers.empty()) co_return;
  const auto utils = state->utils;
  const auto turn = state->turns.take(order->id);
  std::optional<std::string> image;
  try {
    // The first printer found decides the item languages for the whole ticket.
    image = co_await utils->kitchenReceiptOffThread(localTimeCopy(*copy), printers.front(), state->menuTables());
  } catch (const PrintTooLargeError& error) {
    state->tooLarge(*order, "kitchen ticket", error);
  }
  if (!image) co_return;
  co_await turn->earlierDone();
  state->output({HandheldPrint::Kind::kitchenTicket, printers.front()->id, order->id, std::move(*image)});
}

void PrintService::kioskPrint(std::shared_ptr<const Order> order,
                              std::optional<std::vector<CcTransactionResponse>> transactions) {
  startDetached(printImageFromServer(std::move(order), firstOf(transactions)), "kiosk print");
}

QCoro::Task<bool> PrintService::printImageFromServer(std::shared_ptr<const Order> order,
                                                     std::optional<CcTransactionResponse> transaction) {
  const auto state = m_state;
  if (!state->deps.lookup) throw std::runtime_error("kiosk print: no names for the order lines");
  SalesReceiptSources sources;
  sources.cachedData = state->deps.store ? state->deps.store->cachedData() : nullptr;
  sources.branch = StoredRecords(state->storage()).branch();
  sources.menuTables = state->deps.store ? state->deps.store->menuTables() : nullptr;
  sources.uiLanguage = state->deps.uiLanguage ? state->deps.uiLanguage() : std::string("en_US");
  // The worker reads the names as they are now, whatever the store does meanwhile.
  auto names = std::make_shared<const SnapshotLookup>(*state->deps.lookup, sources.menuTables, sources.cachedData);
  const std::shared_ptr<const Order> copy = localTimeCopy(*order);
  const auto turn = state->turns.take(order->id);
  std::optional<std::string> image;
  try {
    // Everything is captured by value or by shared_ptr, so the worker reads nothing that the UI
    // thread may be changing. The names snapshot has to be built above, before sources is moved
    // into this lambda.
    image = co_await onWorker([names, sources = std::move(sources), copy, transaction] {
      const SalesReceiptBuilder builder(*names, sources);
      return builder.getSalesReceiptImageForWinKiosk(*copy, transaction ? &*transaction : nullptr);
    });
  } catch (const PrintTooLargeError& error) {
    state->tooLarge(*order, "kiosk receipt", error);
    co_return false;
  }
  if (!image) {
    qCInfo(lcPrint) << "kiosk print skipped: no self-order printer with a sales-receipt template";
    co_return false;
  }
  // The turn lives until the printing below has ended, so a waiting receipt of the same order
  // reaches the printer queue only after this one is through with it.
  co_await turn->earlierDone();
  co_return co_await printToWindowPrinter(*image);
}

QCoro::Task<bool> PrintService::printToWindowPrinter(std::string base64) {
  const auto state = m_state;
  const auto queue = state->queue;
  const std::vector<std::string> names = co_await queue->printerNames();
  // Decoding a long receipt takes longer than a frame.
  QImage receipt = co_await onWorker([base64 = std::move(base64)] {
    // Aborting on a bad character leaves the image null, and the print is skipped below. By
    // default Qt passes over such characters and would decode damaged bytes.
    const auto bytes =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64), QByteArray::AbortOnBase64DecodingErrors);
    QImage image;
    if (bytes) image.loadFromData(*bytes);
    return image;
  });
  if (receipt.isNull()) {
    qCInfo(lcPrint) << "kiosk print skipped: the receipt is not a picture";
    co_return false;
  }
  // Read after the awaits, so a printer chosen while the receipt was being decoded is the one
  // used.
  const std::string wanted = state->storage().printerName();
  const auto found = std::find(names.begin(), names.end(), wanted);
  // The match is exact, case and spaces included, and an empty stored name is refused whatever the
  // list holds.
  if (wanted.empty() || found == names.end()) {
    qCInfo(lcPrint) << "kiosk print skipped: no system printer is named exactly as the stored printer name";
    co_return false;
  }
  // The queue paints on a worker, which also frees the receipt's pixels.
  std::function<bool(QPrinter&)> paint = [receipt = std::move(receipt)](QPrinter& printer) {
    return KioskPage::paint(printer, receipt);
  };
  const bool printed = co_await queue->directPrint(wanted, std::move(paint));
  if (!printed) qCInfo(lcPrint) << "kiosk print: the printer queue reported a failure";
  co_return printed;
}

}  // namespace kelth
