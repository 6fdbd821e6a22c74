/*
 * Keeps the list of card transactions that a page shows and drives the terminals behind it. A
 * fetch fills the loaded list, a rights filter derives the shown list from it, and a search
 * filters the loaded list again without another fetch. Tip adjusts and the batch close start from
 * a freshly fetched unbatched list, not from the shown one, and the pending adjusts run before any
 * terminal is settled. The holder may be destroyed while a terminal or the server answers, so
 * coroutines test a QPointer before they touch members after a wait, or use only locals from there
 * on.
 */
#include "payments/cc_transaction/cc_transaction.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "api/api_service.h"
#include "api/cc_transaction_api.h"
#include "api/credit_card_api.h"
#include "api/report_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/terminal/cardconnect_terminal_api.h"
#include "payments/terminal/payment_terminal_api.h"
#include "payments/terminal/terminal_transport.h"
#include "services/staff/staff_service.h"

namespace kelth {

namespace {

using Transactions = std::vector<CcTransactionResponse>;

// Groups in order of first appearance, each in list order.
template <class Key>
auto groupedBy(const Transactions& list, Key key) {
  using K = std::decay_t<decltype(key(std::declval<const CcTransactionResponse&>()))>;
  // A linear search needs nothing of the key but equality, so optional keys work as well, and
  // transactions without a value form a group of their own.
  std::vector<std::pair<K, Transactions>> groups;
  for (const auto& t : list) {
    const K k = key(t);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == k; });
    if (it == groups.end()) {
      groups.push_back({k, {}});
      // The push_back may have moved the storage, so the iterator is taken anew.
      it = groups.end() - 1;
    }
    it->second.push_back(t);
  }
  return groups;
}

std::vector<BatchSummaryDetail> byCardType(const Transactions& list) {
  std::vector<BatchSummaryDetail> details;
  for (const auto& [type, group] : groupedBy(list, [](const auto& t) { return t.cardType; }))
    details.emplace_back(group);
  return details;
}

// Staff see a card terminal by the name of the station its sales came from,
// else by its kind; never by its address.
std::string terminalName(const std::string& type, const Transactions& group) {
  for (const auto& t : group)
    if (t.posName && !t.posName->empty()) return *t.posName;
  if (type == "pax") return "PAX";
  if (type == "dejavoo") return "Dejavoo";
  return type;
}

// Replaces every entry with the reference, not just the first, and tells whether there was one.
bool replaceIn(Transactions& list, const CcTransactionResponse& transaction) {
  bool found = false;
  for (auto& t : list)
    if (t.POSReferenceNumber == transaction.POSReferenceNumber) {
      t = transaction;
      found = true;
    }
  return found;
}

// The product is 3,600,000,000, which is past the range of a 32-bit int, so it is formed in long
// long.
constexpr std::int64_t kMicrosPerHour = 3600LL * 1000000;

}  // namespace

// m_deps is declared before the two services and so is filled when they read its env; the
// parameter itself has been moved from by then. The terminal context takes over the environment
// and the translator where the caller left them empty, so that the facade can be made from it as
// it stands.
CcTransaction::CcTransaction(CcTransactionDeps deps, QObject* parent)
    : ValueHolder({}, parent),
      m_deps(std::move(deps)),
      m_api(std::make_unique<ApiService>(m_deps.env)),
      m_print(std::make_unique<ApiService>(m_deps.env, kPrintServerPort)) {
  if (!m_deps.terminals.env) m_deps.terminals.env = m_deps.env;
  if (!m_deps.terminals.translator) m_deps.terminals.translator = m_deps.translator;
  m_day = now();
}

CcTransaction::~CcTransaction() = default;

DateTime CcTransaction::now() const { return m_deps.now ? m_deps.now() : DateTime::nowLocal(); }

std::string CcTransaction::text(const char* key) const { return m_deps.translator ? m_deps.translator->tr(key) : key; }

// Empty when nobody is signed in; visible() then compares the server names with that empty text.
std::string CcTransaction::nickName() const {
  return m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->nickName : std::string();
}

// Plain functions, not conditional expressions inside the coroutines: GCC
// mishandles the temporaries of those.
std::optional<CcTransactionResponse> CcTransaction::selectedTransaction() const {
  if (!m_deps.selected) return std::nullopt;
  return m_deps.selected->value();
}

std::string CcTransaction::selectedReference() const {
  const auto selected = selectedTransaction();
  return selected ? selected->POSReferenceNumber : std::string();
}

// The rights flag is the one read by the last getTransactions, while the nickname is read anew on
// each call. A change of rights therefore shows only after the next getTransactions.
Transactions CcTransaction::visible(const Transactions& list) const {
  if (m_allStaff) return list;
  const std::string nick = nickName();
  Transactions mine;
  for (const auto& t : list)
    if (t.serverName == nick) mine.push_back(t);
  return mine;
}

PaymentTerminalApi CcTransaction::terminal(const std::optional<std::string>& type) const {
  return PaymentTerminalApi(type.value_or(""), m_deps.terminals);
}

QCoro::Task<> CcTransaction::pause(std::chrono::milliseconds delay) const {
  return terminalPause(m_deps.terminals.timers, delay);
}

// Mode, day and rights are stored before the fetch, so a later reload repeats the same view. In
// the unbatched view m_day keeps its former value, which neither the fetch nor the summary reads
// then.
QCoro::Task<Transactions> CcTransaction::getTransactions(std::optional<DateTime> day) {
  m_unbatched = !day;
  if (day) m_day = *day;
  m_allStaff = m_deps.staff && StaffService::hasPermission(m_deps.staff->staff(), StaffPermission::viewAllTransactions);
  return reloadTransactions();
}

QCoro::Task<Transactions> CcTransaction::reloadTransactions() {
  QPointer<CcTransaction> self(this);
  const auto api = m_api->ccTransaction();
  Transactions list;
  try {
    // No co_await inside a conditional expression: GCC mishandles its temporaries.
    if (m_unbatched) list = co_await api.getUnbatched();
    else list = co_await api.getTransactions(m_day);
  } catch (const std::exception&) {
    // The interceptor showed it; the view stays as it was.
    if (self) co_return value();
    co_return {};
  }
  if (!self) co_return {};
  // The unfiltered list is kept beside the shown one, because searches and record updates work on
  // it later.
  m_loaded = list;
  set(visible(m_loaded));
  co_return value();
}

// Starts from the loaded list and not from the shown one, so searches don't narrow each other:
// after a search for 12, a search for 3 still finds invoice 345. An empty text is found in every
// number and brings back all visible transactions.
void CcTransaction::searchByInvoiceNumber(const std::string& text) {
  Transactions found;
  for (const auto& t : visible(m_loaded))
    if (t.invoiceNumber.find(text) != std::string::npos) found.push_back(t);
  set(std::move(found));
}

void CcTransaction::setTransaction(const CcTransactionResponse& transaction) {
  // The loaded list follows too, so that a later search shows the new record.
  replaceIn(m_loaded, transaction);
  // The change is made on a copy, and the holder's value is set only when an entry matched, so a
  // transaction outside the current search leaves the view alone.
  Transactions shown = value();
  if (replaceIn(shown, transaction)) set(std::move(shown));
}

// The reference is read before the request goes out, so selecting another row while the server
// answers does not redirect the tip. With refresh false the tip is saved and both lists stay as
// they were.
QCoro::Task<> CcTransaction::setTipAmount(double tip, bool refresh) {
  QPointer<CcTransaction> self(this);
  const std::string id = selectedReference();
  const auto api = m_api->ccTransaction();
  CcTransactionResponse updated;
  try {
    updated = co_await api.tipAdjust(id, tip);
  } catch (const std::exception&) {
    co_return;  // shown by the interceptor
  }
  if (self && refresh) setTransaction(updated);
}

// Works on the shown list, so an active search narrows the figures as well.
BatchSummary CcTransaction::getSummary() const {
  const Transactions& shown = value();
  BatchSummary summary;
  summary.details = byCardType(shown);
  if (m_unbatched) {
    summary.to = now();
    summary.from = summary.to;
    // The flag lets the first timed transaction set the start even when its time lies after now;
    // without it such a time would be passed over. When no transaction has a time, both ends of
    // the period stay at now.
    bool first = true;
    for (const auto& t : shown) {
      if (!t.transactionTime) continue;  // no time: no bearing on the period
      const DateTime time = t.transactionTime->toLocal();
      if (first || time.microsSinceEpoch() < summary.from.microsSinceEpoch()) summary.from = time;
      first = false;
    }
  } else {
    // 30 hours of elapsed time, so a day whose clock changes still ends then.
    summary.to = m_day.toLocal().date().addMicros(30 * kMicrosPerHour);
    // With date() at midnight, 30 hours less 24 leaves 6: without a clock change, the business day
    // of 1 March runs from 06:00 that day to 06:00 on 2 March.
    summary.from = summary.to.addMicros(-24 * kMicrosPerHour);
  }
  summary.batchClosed = false;
  return summary;
}

// A status other than the pending one counts as done, so callers can pass a whole list unfiltered.
// The answer tells about the terminal alone: when the adjust worked but the server could not mark
// it, an alert is shown and the answer is still true, so the batch close is not held up by it.
QCoro::Task<bool> CcTransaction::processingAdjustTip(CcTransactionResponse transaction) {
  if (transaction.status != kPendingAdjust) co_return true;
  QPointer<CcTransaction> self(this);
  const auto dialogs = m_deps.dialogs;
  const auto api = m_api->ccTransaction();
  bool adjusted = false;
  try {
    if (transaction.creditTerminalType == "cardconnect") {
      CardconnectRequest capture;
      // The capture carries the record's whole total, whereas the facade below is given the tip by
      // itself.
      capture.amount = transaction.totalAmount;
      capture.transactionID = transaction.RefNum.value_or("0");
      const auto bridge = m_print->cardconnectTerminal();
      adjusted = co_await bridge.capture(capture);
    } else {
      const auto facade = terminal(transaction.creditTerminalType);
      adjusted = co_await facade.tipAdjustCC(transaction.terminalIP, transaction.POSReferenceNumber,
                                             transaction.RefNum, transaction.tipAmount);
    }
  } catch (const std::exception&) {
    // A time-out, or a bridge call the interceptor showed: not adjusted.
    adjusted = false;
  }
  // The server is told only after the terminal has adjusted, so a refused adjust is not marked as
  // done.
  if (!adjusted) co_return false;
  bool marked = false;
  try {
    marked = co_await api.markTipAdjusted(transaction.POSReferenceNumber);
  } catch (const std::exception&) {
    marked = false;
  }
  if (!marked && dialogs) dialogs->showFailedAlert(kMarkFailed);
  co_return true;
}

// Awaits each adjust before it starts the next, terminal by terminal. The pause follows each
// transaction, also one that needed no adjust, so a list of 50 takes at least 5 seconds. When the
// holder goes away, the remaining transactions are left and the count so far is returned.
QCoro::Task<int> CcTransaction::runPendingAdjusts(Transactions unbatched) {
  QPointer<CcTransaction> self(this);
  int failed = 0;
  const auto groups = groupedBy(unbatched, [](const auto& t) { return t.terminalIP; });
  for (const auto& [address, group] : groups) {
    for (const auto& t : group) {
      if (!self) co_return failed;
      if (!co_await processingAdjustTip(t)) ++failed;
      // Tested again because the adjust may have outlasted the holder, and pause() reads its
      // members.
      if (!self) co_return failed;
      co_await pause(kAdjustSpacing);
    }
  }
  co_return failed;
}

QCoro::Task<std::optional<int>> CcTransaction::tipAdjust() {
  QPointer<CcTransaction> self(this);
  const auto dialogs = m_deps.dialogs;
  const std::optional<CcTransactionResponse> selected = selectedTransaction();
  // A tip on the selected row is saved before the unbatched list is fetched. Rows that are void,
  // already pending or without a tip have nothing to save and are passed over.
  if (selected && selected->status != kPendingAdjust && selected->status != "Void" && selected->tipAmount > 0) {
    co_await setTipAmount(selected->tipAmount, true);
    if (!self) co_return std::nullopt;
  }
  if (dialogs) dialogs->showLoading(std::string(kWaitingForTerminal), MaskType::Black);
  const auto api = m_api->ccTransaction();
  Transactions unbatched;
  try {
    unbatched = co_await api.getUnbatched();
  } catch (const std::exception&) {
    if (dialogs) dialogs->dismiss();
    co_return std::nullopt;
  }
  if (!self) co_return std::nullopt;
  const int failed = co_await runPendingAdjusts(std::move(unbatched));
  if (dialogs) dialogs->dismiss();
  // The caller shows the one alert with the count: none here, none per transaction.
  if (self) startDetached(reloadTransactions(), "card transactions reload");
  // The reload started above runs on its own, so the count is returned without waiting for the new
  // list.
  co_return failed;
}

// The strings are taken by value because batchClose starts several of these before it awaits the
// first, and the temporaries it passes would be gone while a coroutine is suspended.
QCoro::Task<CcTransaction::BatchOutcome> CcTransaction::closeTerminal(std::string type, std::string address,
                                                                       std::string name) {
  // Other kinds are sent no settle from here and count as closed, so their address still goes to
  // the server with the closed ones.
  if (type != "pax" && type != "dejavoo") co_return BatchOutcome{address, true};
  const auto dialogs = m_deps.dialogs;
  // The texts and the facade are prepared before the wait, so nothing after it needs the holder.
  const std::string succeeded = text("ccTransactionPage.batchSuccess");
  const std::string failed = text("ccTransactionPage.batchFailed");
  const auto facade = terminal(type);
  bool closed = false;
  try {
    closed = co_await facade.doBatch(address);
  } catch (const std::exception&) {
    closed = false;  // a time-out: not closed
  }
  if (dialogs) {
    if (closed) dialogs->showSuccessAlert(succeeded + " " + name);
    else dialogs->showFailedAlert(failed + " " + name);
  }
  co_return BatchOutcome{address, closed};
}

QCoro::Task<std::optional<BatchSummary>> CcTransaction::batchClose() {
  QPointer<CcTransaction> self(this);
  const auto dialogs = m_deps.dialogs;
  const auto api = m_api->ccTransaction();
  const auto report = m_api->report();
  // Once the terminals are asked the close outlives the page: it is
  // recorded and its report printed whether or not the page is still open.
  const TerminalContext terminals = m_deps.terminals;
  // Taken once at the start, so the record and the report name the same member even if someone
  // else signs in meanwhile.
  const std::string staff = nickName();
  const std::function<DateTime()> clock = m_deps.now;
  const auto printSummary = m_deps.printBatchSummary;
  std::string lastCloseOut;
  Transactions unbatched;
  try {
    lastCloseOut = co_await report.lastCloseOutTime();
    unbatched = co_await api.getUnbatched();
  } catch (const std::exception&) {
    co_return std::nullopt;  // shown by the interceptor; nothing closed
  }
  if (!self) co_return std::nullopt;

  int failedAdjusts = co_await runPendingAdjusts(unbatched);
  if (!self) co_return std::nullopt;
  // Failed adjusts hold back the settles until staff agree to go on, which sets the count to 0 and
  // opens the branch below. Without dialogs nobody can agree, so the count stays and no terminal
  // is settled.
  if (failedAdjusts > 0 && dialogs) {
    const auto goOn = co_await dialogs->confirm(text("notice"), text("continueBatchClose"));
    if (!self) co_return std::nullopt;
    if (goOn == true) failedAdjusts = 0;
  }

  std::vector<std::string> closed;
  if (failedAdjusts == 0) {
    co_await pause(kBeforeBatches);
    if (!self) co_return std::nullopt;
    // Every terminal at once; each shows its alert when it answers.
    std::vector<QCoro::Task<BatchOutcome>> batches;
    // Makes one settle for each pair of kind and address. A QCoro task runs as soon as it is
    // called, so filling the vector already sends the requests.
    for (const auto& [type, ofType] : groupedBy(unbatched, [](const auto& t) { return t.creditTerminalType; }))
      for (const auto& [address, group] : groupedBy(ofType, [](const auto& t) { return t.terminalIP; }))
        batches.push_back(closeTerminal(type.value_or(""), address.value_or(""), terminalName(type.value_or(""), group)));
    // Only collects the answers, in the order of starting. The others go on meanwhile, so the wait
    // is about as long as the slowest terminal and not the sum of all.
    std::vector<BatchOutcome> outcomes;
    for (auto& batch : batches) outcomes.push_back(co_await std::move(batch));

    for (const auto& o : outcomes)
      if (o.isSuccessful) closed.push_back(o.terminalIP);
    // A failed settle of a terminal whose open batch is empty closed all the same.
    for (const auto& o : outcomes) {
      if (o.isSuccessful) continue;
      // An outcome carries only the address, so the kind needed for the facade is looked up in the
      // first transaction from that address.
      const auto first = std::find_if(unbatched.begin(), unbatched.end(),
                                      [&](const auto& t) { return t.terminalIP.value_or("") == o.terminalIP; });
      if (first == unbatched.end()) continue;
      std::optional<CreditCardSummary> open;
      try {
        const PaymentTerminalApi facade(first->creditTerminalType.value_or(""), terminals);
        open = co_await facade.getSummary(o.terminalIP);
      } catch (const std::exception&) {
        open = std::nullopt;
      }
      // It takes a summary that was read and counts no transactions; a query that failed proves
      // nothing and leaves the terminal out of the closed ones.
      if (open && open->count < 1) closed.push_back(o.terminalIP);
    }
  }

  bool recorded = false;
  try {
    recorded = co_await api.batchClose(closed, staff);
  } catch (const std::exception&) {
    recorded = false;
  }
  BatchSummary summary;
  if (recorded) {
    // Transactions of terminals that did not close stay out of the report, matched by the same
    // address text that was sent to the server.
    Transactions ofClosed;
    for (const auto& t : unbatched)
      if (std::find(closed.begin(), closed.end(), t.terminalIP.value_or("")) != closed.end()) ofClosed.push_back(t);
    summary.details = byCardType(ofClosed);
  } else if (dialogs) {
    dialogs->showMessage(kBatchUpdateFailed);
  }
  // An unreadable close-out time gives a default start instead of an error, because the terminals
  // have been dealt with by now and the report is still wanted.
  summary.from = DateTime::parseIso(lastCloseOut).value_or(DateTime());
  summary.to = clock ? clock() : DateTime::nowLocal();
  summary.batchClosed = true;
  if (printSummary) printSummary(summary, staff);
  co_return summary;
}

// The terminal comes first and the record second, so no void is recorded that the terminal
// refused. Once the terminal has voided, a later failure must not be returned as refused, since
// the caller would take it that no money moved.
QCoro::Task<CcVoidOutcome> CcTransaction::deleteTransaction(CcTransactionResponse transaction,
                                                           std::optional<Staff> authorisedBy) {
  QPointer<CcTransaction> self(this);
  const auto dialogs = m_deps.dialogs;
  // The record's client has no failure report: an unrecorded void is said once, by the caller.
  const auto records = m_api->creditCard().client();
  bool voided = false;
  try {
    if (transaction.creditTerminalType == "cardconnect") {
      CardconnectRequest request;
      request.transactionID = transaction.POSReferenceNumber;
      const auto bridge = m_print->cardconnectTerminal();
      voided = co_await bridge.del(request);
    } else {
      const auto facade = terminal(transaction.creditTerminalType);
      voided = co_await facade.voidCC(transaction.terminalIP, transaction.POSReferenceNumber, transaction.RefNum);
    }
  } catch (const TerminalTimeout& e) {
    if (dialogs) dialogs->showFailedAlert(e.what());
    co_return CcVoidOutcome::refused;
  } catch (const std::exception&) {
    co_return CcVoidOutcome::refused;  // the bridge's failure was shown by the interceptor
  }
  // A refused void stays silent here; the page says so from the answer.
  if (!voided) co_return CcVoidOutcome::refused;
  // The void itself stands, but without the holder the record is not attempted, and the answer
  // says so.
  if (!self) co_return CcVoidOutcome::unrecorded;

  std::string staff = nickName();
  if (authorisedBy) staff = authorisedBy->nickName;
  std::optional<CcTransactionResponse> record;
  try {
    // The record voided on the terminal, whichever row is selected now.
    record = co_await CcTransactionApi(records).deleteTransaction(staff, transaction.POSReferenceNumber);
  } catch (const std::exception&) {
    record = std::nullopt;
  }
  if (!record) co_return CcVoidOutcome::unrecorded;
  // The record is stored, so the answer stays voided even when the holder is gone and neither the
  // slip nor the row can follow.
  if (!self) co_return CcVoidOutcome::voided;
  if (m_deps.printCreditCardTransaction) m_deps.printCreditCardTransaction(*record);
  setTransaction(*record);
  co_return CcVoidOutcome::voided;
}

}  // namespace kelth
