#pragma once

// The card-transactions page's holder: the day's or the unbatched card
// transactions as the signed-in member may see them, tip saves, the pending
// tip adjusts on the terminals, the card-type summary, the batch close of
// every terminal and the void. Terminals are driven through the facade, or
// for CardConnect through the local server's print port; the records live on
// the local server.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "payments/terminal/terminal_context.h"
#include "records/org/staff.h"
#include "records/wire/batch_summary.h"
#include "records/wire/cc_transaction_response.h"
#include "services/holders/holder.h"

namespace kelth {

class ApiService;
class Dialogs;
class PaymentTerminalApi;
class StaffService;

// The transaction selected on the card-transactions page; none when nothing is.
using SelectedCcTransaction = ValueHolder<std::optional<CcTransactionResponse>>;

// How a void ended: the terminal refused it (no money moved), or voided it
// and the local server recorded it, or voided it with no record kept (money
// went back on the card; the page must say so).
enum class CcVoidOutcome { refused, voided, unrecorded };

struct CcTransactionDeps {
  HttpEnvironmentPtr env;
  // What the facade is made from (its env is `env` when left empty). Its
  // timers also run this holder's pauses.
  TerminalContext terminals;
  const StaffService* staff = nullptr;  // none: nobody signed in
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<const Translator> translator;  // none: the keys themselves
  std::shared_ptr<SelectedCcTransaction> selected;
  std::function<DateTime()> now;  // none: the local clock
  // The voided record's slip; nothing when empty (the print dispatch sets it).
  std::function<void(const CcTransactionResponse&)> printCreditCardTransaction;
  // The closed batch's report, named by the member signed in when the close
  // began; nothing when empty.
  std::function<void(const BatchSummary&, const std::string& staffName)> printBatchSummary;
};

class CcTransaction : public ValueHolder<std::vector<CcTransactionResponse>> {
 public:
  static constexpr const char* kPendingAdjust = "Pending Adjust";
  static constexpr const char* kWaitingForTerminal = "Waiting for card terminal";
  static constexpr const char* kMarkFailed = "Failed to save tip adjust to database";
  static constexpr const char* kBatchUpdateFailed = "Error Updating Transactions";
  static constexpr std::chrono::milliseconds kAdjustSpacing{100};
  static constexpr std::chrono::milliseconds kBeforeBatches{1000};

  explicit CcTransaction(CcTransactionDeps deps, QObject* parent = nullptr);
  ~CcTransaction() override;

  // None: the unbatched view; a day: that business day. Completes with the
  // shown list.
  QCoro::Task<std::vector<CcTransactionResponse>> getTransactions(std::optional<DateTime> day);
  QCoro::Task<std::vector<CcTransactionResponse>> reloadTransactions();
  // The visible transactions whose invoice number holds the text.
  void searchByInvoiceNumber(const std::string& text);
  // Replaces the entry with the same POS reference number.
  void setTransaction(const CcTransactionResponse& transaction);
  // Saves the tip of the selected transaction.
  QCoro::Task<> setTipAmount(double tip, bool refresh = true);
  BatchSummary getSummary() const;
  // The number of pending adjusts that failed, shown by the caller (nothing
  // shown here on a failed adjust); none when the unbatched list
  // could not be fetched (the failure was shown), so nothing was adjusted.
  QCoro::Task<std::optional<int>> tipAdjust();
  // None when the close-out time or the unbatched list could not be fetched
  // (the failure was shown); no terminal was closed then.
  QCoro::Task<std::optional<BatchSummary>> batchClose();
  // Voids on the terminal, then the record, naming `authorisedBy` (the
  // member the rights gate named; none: the signed-in one) as the staff.
  // The record goes on a client without the failure report, so an unrecorded
  // void is reported once, by the caller.
  QCoro::Task<CcVoidOutcome> deleteTransaction(CcTransactionResponse transaction,
                                      std::optional<Staff> authorisedBy = std::nullopt);

  bool unbatchedView() const { return m_unbatched; }
  const DateTime& day() const { return m_day; }
  bool allStaff() const { return m_allStaff; }
  const std::vector<CcTransactionResponse>& loadedList() const { return m_loaded; }

 private:
  struct BatchOutcome {
    std::string terminalIP;
    bool isSuccessful = false;
  };

  DateTime now() const;
  std::string text(const char* key) const;
  std::string nickName() const;
  std::optional<CcTransactionResponse> selectedTransaction() const;
  std::string selectedReference() const;  // the empty text when none
  std::vector<CcTransactionResponse> visible(const std::vector<CcTransactionResponse>& list) const;
  PaymentTerminalApi terminal(const std::optional<std::string>& type) const;
  QCoro::Task<> pause(std::chrono::milliseconds delay) const;
  // False when the terminal did not adjust; the caller says so once.
  QCoro::Task<bool> processingAdjustTip(CcTransactionResponse transaction);
  QCoro::Task<int> runPendingAdjusts(std::vector<CcTransactionResponse> unbatched);
  // `name` names the terminal to staff (never its address).
  QCoro::Task<BatchOutcome> closeTerminal(std::string type, std::string address, std::string name);

  CcTransactionDeps m_deps;
  std::unique_ptr<ApiService> m_api;    // API port
  std::unique_ptr<ApiService> m_print;  // print port: the CardConnect routes
  bool m_unbatched = true;
  DateTime m_day;
  bool m_allStaff = false;
  std::vector<CcTransactionResponse> m_loaded;
};

}  // namespace kelth
