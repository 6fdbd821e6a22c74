#pragma once

// The card-transaction page against the stand-in local server and the PAX
// stand-in: the sample store with the card rights granted, transactions
// seeded, the page's questions and the rights gate scripted, prints
// recorded.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/card_transaction_wiring.h"
#include "payments/card_order/card_order_services.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/stored_records.h"
#include "standin/pax_terminal.h"
#include "support/scripted_dialogs.h"
#include "ui/pos/cc_transaction/cc_transaction_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/terminal_standin_support.h"

namespace kelth::testing {

// The card and certificate rights of a staff type of the sample store (set
// before the store loads): 1 Manager, 2 Server, 3 Cashier.
inline void grantCardRights(ShellBed& shell, int staffTypeId, std::initializer_list<const char*> rights) {
  Json& data = shell.bed.server.store().table("data");
  // Sets the named rights to true and leaves the others as they are, so repeated calls add up.
  auto grant = [&](Json& type) {
    for (const char* r : rights) type[r] = true;
  };
  // The sample store holds a staff type twice: in its own list and as a copy inside the
  // permissions of each staff member who has it. Both are changed, or the type list and the
  // signed-in member's rights would disagree.
  for (Json& type : data["staffTypes"])
    if (type["id"] == staffTypeId) grant(type);
  for (Json& staff : data["staffs"])
    for (Json& p : staff["permissionsList"])
      if (p["staffTypeID"] == staffTypeId) grant(p["staffType"]);
}

inline void grantAllCardRights(ShellBed& shell) {
  grantCardRights(shell, 1,
                  {"viewTransactions", "viewAllTransactions", "voidTransactions", "fullAccessOrder", "tipAdjust",
                   "tipAdjustRefund", "tipAdjustBatchClose", "certificateSell", "giftCardSell"});
}

// An approved sale whose total is derived, so a sale of 10 with a tip of 2 totals 12. RefNum stays
// unset: a test that needs the record tied to a real charge on the terminal has to fill it in, as
// charged() does.
inline CcTransactionResponse cardTxn(const std::string& reference, const std::string& invoice,
                                     const std::string& server = "Mia", double sale = 10, double tip = 0,
                                     const std::string& cardType = "Visa") {
  CcTransactionResponse t;
  t.POSReferenceNumber = reference;
  t.invoiceNumber = invoice;
  t.serverName = server;
  t.cardType = cardType;
  t.cardNum = "4242";
  t.authCode = "A" + reference;
  t.status = "Approved";
  t.saleAmount = sale;
  t.tipAmount = tip;
  t.totalAmount = sale + tip;
  t.transactionType = "credit";
  t.transactionTime = DateTime::fromFields(2026, 3, 14, 12, 0);
  t.terminalIP = "127.0.0.1";
  t.creditTerminalType = "pax";
  return t;
}

// Replaces the whole table, so earlier seeds are gone and an empty list leaves no transactions.
inline void seedTransactions(ShellBed& shell, const std::vector<CcTransactionResponse>& list) {
  Json rows = Json::array();
  for (const auto& t : list) rows.push_back(toJson(t));
  shell.bed.server.store().table("ccTransactions") = rows;
}

// Returns a copy of the first match, a snapshot that later requests don't change, or a null Json
// when the reference is not stored.
inline Json storedTransaction(ShellBed& shell, const std::string& reference) {
  for (const auto& t : shell.bed.server.store().table("ccTransactions"))
    if (t["POSReferenceNumber"] == reference) return t;
  return Json();
}

// Reads the window's cached store data, so the store must be loaded first. An unknown name gives a
// default Staff and no failure.
inline Staff staffNamed(ShellBed& shell, const std::string& nick) {
  for (const Staff& s : shell.context->storeData()->cachedData()->staffs)
    if (s.nickName == nick) return s;
  return Staff{};
}

// Each question is logged in `asked` before its answer is taken from the queue for its kind, so
// the log keeps the order across kinds while the answers are scripted separately.
class ScriptedCcPageDialogs : public CcTransactionPageDialogs {
 public:
  QCoro::Task<std::optional<QString>> searchInvoice() override {
    asked.push_back("search");
    co_return nextScripted(searches);
  }
  QCoro::Task<std::optional<double>> refundAmount() override {
    asked.push_back("refund");
    co_return nextScripted(amounts);
  }
  QCoro::Task<std::optional<bool>> confirm(QString title, QString text) override {
    asked.push_back("confirm:" + title + "|" + text);
    co_return nextScripted(confirms);
  }
  // Copies the summary and the name before the hook runs, then finishes at once, as if the dialog
  // had been closed. `onSummary` is the place to act on the view while the page still waits.
  QCoro::Task<> showSummary(BatchSummaryViewController* view, bool batchClose) override {
    asked.push_back(batchClose ? "batchSummary" : "summary");
    summaries.push_back(view->summary());
    staffNames.push_back(view->staffName());
    if (onSummary) onSummary(view);
    co_return;
  }

  std::deque<std::optional<QString>> searches;
  std::deque<std::optional<double>> amounts;
  std::deque<std::optional<bool>> confirms;
  std::vector<BatchSummary> summaries;
  std::vector<std::string> staffNames;
  std::function<void(BatchSummaryViewController*)> onSummary;
  std::vector<QString> asked;
};

class InstantPause : public TimerSource {
 public:
  // Drops the requested delay but still goes through the event loop, so the callback runs after
  // the caller has returned, as with a real timer.
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { QTimer::singleShot(0, std::move(fire)); }
};

// The page's bed: the sample store signed in as Mia (manager, every card
// right), a PAX stand-in as the stored terminal, the page's services from the
// window with the questions, the gate and the prints scripted.
class CcPageBed {
 public:
  CcPageBed() : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    // The terminal must listen first, because terminalContext() reads its port.
    pax.listen();
    terminals = std::make_unique<PaymentTerminalService>(terminalContext());
    // Rights go into the server's tables before the load; granted later, they would be missing
    // from the store data the window has cached.
    grantAllCardRights(shell);
    shell.loadStore();
    shell.signIn("1111");
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = "pax";
    setting.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*shell.bed.storage).setPosTerminalSetting(setting);
  }

  TerminalContext terminalContext() {
    return standInTerminals(shell.bed.env(), pax.port(), &pause);
  }

  // Starts from the window's own wiring and replaces what a test scripts or records. The lambdas
  // hold `this`, so moving `now` also takes effect on a page that is already open.
  CcTransactionPageDeps deps() {
    CcTransactionPageDeps d = ccTransactionPageDeps(*shell.context);
    d.notifier.terminals = terminalContext();
    d.notifier.now = [this] { return now; };
    d.notifier.printCreditCardTransaction = [this](const CcTransactionResponse& t) { voidSlips.push_back(t); };
    d.terminals = terminals.get();
    // The page and its notifier share one alert script, so alerts from both end up in the same
    // record.
    d.alerts = alerts;
    d.notifier.dialogs = alerts;
    d.dialogs = dialogs;
    // Fills two lists in step: overrides[i] belongs to slips[i]. The notifier's own slips go to
    // `voidSlips`.
    d.printTransaction = [this](const CcTransactionResponse& t, bool override) {
      slips.push_back(t);
      overrides.push_back(override);
    };
    d.printSummary = [this](const BatchSummary& s, const std::string& staff) {
      printedSummaries.push_back(s);
      printedBy.push_back(staff);
    };
    d.askStaff = [this](std::vector<StaffPermission> rights) -> QCoro::Task<std::optional<Staff>> {
      return answer(std::move(rights));
    };
    d.clock = [this] { return now.toQDateTime(); };
    return d;
  }

  // A charge on the PAX stand-in, as its record.
  CcTransactionResponse charged(const std::string& reference, const std::string& invoice, double sale,
                                const std::string& server = "Mia") {
    const PaymentResult paid = ::kelth::testing::waitFor(PaymentTerminalApi("pax", terminalContext()).payCC(reference, false, sale, 0));
    EXPECT_TRUE(paid.success) << paid.message;
    CcTransactionResponse t = cardTxn(reference, invoice, server, sale);
    t.RefNum = paid.response ? paid.response->transactionNumber : std::nullopt;
    return t;
  }

  std::unique_ptr<CcTransactionPageController> open() {
    auto page = std::make_unique<CcTransactionPageController>(deps());
    ::kelth::testing::waitFor(page->open());
    return page;
  }

  std::vector<standin::RecordedRequest> requests(const std::string& method, const std::string& path) {
    return shell.bed.server.requestsTo(method, path);
  }

  // Logs the rights asked for, then uses up one queued answer. With an empty queue the gate
  // refuses, so a test that forgets to script it sees a refusal and doesn't hang.
  QCoro::Task<std::optional<Staff>> answer(std::vector<StaffPermission> rights) {
    asked.push_back(rights);
    if (gateAnswers.empty()) co_return std::nullopt;
    auto a = gateAnswers.front();
    gateAnswers.pop_front();
    co_return a;
  }
  // The signed-in member passes.
  void allowAs(const std::string& nick) { gateAnswers.push_back(staffNamed(shell, nick)); }

  ShellBed shell;
  // Declaration order matters: the certificate is made in `dir` and `pax` is built from the
  // certificate. `terminals` comes after `pax` and `pause`, so it is destroyed before them.
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  InstantPause pause;
  std::unique_ptr<PaymentTerminalService> terminals;
  std::shared_ptr<ScriptedDialogs> alerts = std::make_shared<ScriptedDialogs>();
  std::shared_ptr<ScriptedCcPageDialogs> dialogs = std::make_shared<ScriptedCcPageDialogs>();
  std::deque<std::optional<Staff>> gateAnswers;
  std::vector<std::vector<StaffPermission>> asked;
  std::vector<CcTransactionResponse> slips;
  std::vector<bool> overrides;
  std::vector<CcTransactionResponse> voidSlips;
  std::vector<BatchSummary> printedSummaries;
  std::vector<std::string> printedBy;
  DateTime now = DateTime::fromFields(2026, 3, 14, 18, 5);
};

}  // namespace kelth::testing
