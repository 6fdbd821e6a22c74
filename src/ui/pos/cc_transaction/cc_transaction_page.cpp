/*
 * Runs the card-transaction page: it lists transactions, edits the chosen row's tip and carries
 * out the action buttons. Row, search and action taps go through one guard as coroutines, while
 * keypad taps edit the tip directly and are dropped when the guard is busy. The notifier holds the
 * list, and a selection object shared with it holds the chosen row; a change in either refreshes
 * the rows. The page can be destroyed during a wait, so the coroutines test a QPointer to it
 * before they touch its members again.
 */
#include "ui/pos/cc_transaction/cc_transaction_page.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/cc_transaction/card_refund.h"
#include "services/staff/staff_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/picker_controllers.h"
#include "ui/controls/popups/number_input_popup_controller.h"

namespace kelth {

namespace {

using Action = CcTransactionPageController::ActionButton;

// The order here is the order of the buttons, and tapAction looks names up in the same list. A new
// action needs an entry here, in actionName and in run.
constexpr Action kActions[] = {Action::delete_, Action::refund, Action::summary,
                               Action::print,   Action::tipAdjust, Action::batch};

// A tip typed past this many cents is refused, key by key.
constexpr std::int64_t kMaxTipCents = 99'999'999;

QString ccRowMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// The size test matters because size() is unsigned: for a shorter text the subtraction would wrap
// and substr would throw. Four characters or fewer come back whole.
std::string ccLastFour(const std::string& card) { return card.size() > 4 ? card.substr(card.size() - 4) : card; }

std::string ccMoneyText(double amount) {
  const std::string text = MathUtils::currencyFormat(amount);
  return text;
}

// The coroutine owns the popup until the dialog closes, as the dialog's properties carry just a
// raw pointer. No host, a dismissed dialog and an invalid value all give nullopt, which callers
// read as cancelled.
QCoro::Task<std::optional<QVariant>> openCcNumberPopup(BodyDialogs* host, QString title,
                                                     NumberInputPopupController::Type type) {
  if (!host) co_return std::nullopt;
  auto popup = std::make_shared<NumberInputPopupController>(std::move(title), type);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/cc_transaction/CcTransactionNumberPopup.qml");
  dialog.properties = {{"controller", QVariant::fromValue(popup.get())}};
  dialog.barrierDismissible = false;
  const std::optional<QVariant> value = co_await host->open(std::move(dialog));
  if (!value || !value->isValid()) co_return std::nullopt;
  co_return value;
}

}  // namespace

// ---- the window's dialogs

WindowCcTransactionPageDialogs::WindowCcTransactionPageDialogs(DialogService* window, BodyDialogs* host)
    : m_window(window), m_host(host) {}

QCoro::Task<std::optional<QString>> WindowCcTransactionPageDialogs::searchInvoice() {
  const auto value =
      co_await openCcNumberPopup(m_host, QStringLiteral("Search Invoice #"), NumberInputPopupController::Type::Text);
  if (!value) co_return std::nullopt;
  co_return value->toString();
}

QCoro::Task<std::optional<double>> WindowCcTransactionPageDialogs::refundAmount() {
  const auto value =
      co_await openCcNumberPopup(m_host, QStringLiteral("Refund Amount"), NumberInputPopupController::Type::Money);
  if (!value) co_return std::nullopt;
  bool number = false;
  const double amount = value->toDouble(&number);
  // Cancelled is nullopt, handled above. A value that does not convert to a number becomes 0.0 and
  // still counts as an answer.
  co_return number ? amount : 0.0;
}

QCoro::Task<std::optional<bool>> WindowCcTransactionPageDialogs::confirm(QString title, QString text) {
  const QPointer<DialogService> window = m_window;
  // With no window there is nobody to ask. The callers compare the answer with true, so nullopt
  // counts as not confirmed.
  if (!window) co_return std::nullopt;
  co_return co_await window->confirmDialog(std::move(title), std::move(text), false);
}

QCoro::Task<> WindowCcTransactionPageDialogs::showSummary(BatchSummaryViewController* view, bool batchClose) {
  // The view belongs to the caller, who must keep it alive until this wait ends.
  if (!m_host || !view) co_return;
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/cc_transaction/BatchSummaryDialog.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(view)}};
  dialog.barrierDismissible = !batchClose;
  if (batchClose) dialog.horizontalInset = 400;
  co_await m_host->open(std::move(dialog));
}

// ---- the page

const char* CcTransactionPageController::actionName(ActionButton action) {
  // These names go out through actions() and come back through tapAction, so each must be distinct
  // and match in both directions.
  switch (action) {
    case Action::delete_: return "delete";
    case Action::refund: return "refund";
    case Action::summary: return "summary";
    case Action::print: return "print";
    case Action::tipAdjust: return "tipAdjust";
    case Action::batch: return "batch";
  }
  return "";
}

CcTransactionPageController::CcTransactionPageController(CcTransactionPageDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_scope(m_deps.window) {
  m_dialogs = m_deps.dialogs ? m_deps.dialogs
                             : std::make_shared<WindowCcTransactionPageDialogs>(m_deps.window, &m_scope);
  // The page and the notifier must share this one selection, so it is made before the notifier and
  // put into its dependencies. With two objects, a typed tip would not reach the notifier's side.
  m_selected = std::make_shared<SelectedCcTransaction>();
  CcTransactionDeps n = m_deps.notifier;
  n.selected = m_selected;
  // Just the empty slots are filled from the page's own dependencies; whatever the caller set for
  // the notifier stays.
  if (!n.staff) n.staff = m_deps.staff;
  if (!n.translator) n.translator = m_deps.translator;
  if (!n.dialogs) n.dialogs = m_deps.alerts;
  if (!n.printBatchSummary) n.printBatchSummary = m_deps.printSummary;
  m_notifier = std::make_unique<CcTransaction>(std::move(n));
  m_guard = std::make_unique<FutureAction>(m_deps.reporter);
  m_datePicker = std::make_unique<DatePickerController>();
  if (m_deps.clock) m_datePicker->setClock(m_deps.clock);
  // Without a translator text() would return the bare key, so a plain English label stands in.
  m_datePicker->setPlaceholder(m_deps.translator ? text("labels.openTransactions") : QStringLiteral("Open Transactions"));
  connect(m_datePicker.get(), &DatePickerController::changed, this, [this](const QDateTime& date) {
    // A cleared picker reports an invalid date. It becomes nullopt, which showDay passes on as the
    // request for the open transactions.
    const std::optional<QDate> day = date.isValid() ? std::optional<QDate>(date.date()) : std::nullopt;
    startDetached(showDay(day), "card transactions day", m_deps.reporter);
  });
  connect(m_notifier.get(), &CcTransaction::changed, this, &CcTransactionPageController::rowsChanged);
  connect(m_selected.get(), &SelectedCcTransaction::changed, this, &CcTransactionPageController::rowsChanged);
  if (m_deps.staff) connect(m_deps.staff, &StaffService::staffChanged, this, &CcTransactionPageController::staffChanged);
}

CcTransactionPageController::~CcTransactionPageController() {
  // A tip typed on the keypad is not lost when the page goes.
  // One over the sale is sent only once confirmed, and nothing is left to ask
  // then: it stays as the server holds it.
  if (const auto& t = m_selected->value(); t && !overSale(*t))
    startDetached(m_notifier->setTipAmount(t->tipAmount, false), "card tip save");
}

// Compares whole cents, so a tip equal to the sale is not over it: for a sale of 20.00, a tip of
// 20.00 gives 2000 > 2000, false, and 20.01 gives 2001 > 2000, true.
bool CcTransactionPageController::overSale(const CcTransactionResponse& t) {
  return std::llround(t.tipAmount * 100) > std::llround(t.saleAmount * 100);
}

// Tells whether the selected row's tip may be sent. No selection, or a tip within the sale, passes
// without a question; a dismissed question counts as a no.
QCoro::Task<bool> CcTransactionPageController::confirmTip() {
  QPointer<CcTransactionPageController> self(this);
  const auto& t = m_selected->value();
  if (!t || !overSale(*t)) co_return true;
  // This copy keeps the dialogs object alive through the wait even if the page, which holds the
  // other reference, is destroyed. The other coroutines here do the same.
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  const std::optional<bool> yes =
      co_await dialogs->confirm(text("ccTransactionPage.notice"), text("ccTransactionPage.tipOverSale"));
  if (!self) co_return false;
  // Declined: back to the tip the row had when it was selected.
  if (yes != true) editTip(m_tipAtSelection);
  co_return yes == true;
}

QString CcTransactionPageController::text(const char* key) const {
  // Without a translator the key itself is shown.
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

std::string CcTransactionPageController::dateLanguage() const {
  // Other translators do not expose a language here. The cast gives null for them and for none at
  // all, and the empty text leaves the summary view on its default.
  const auto* translations = dynamic_cast<const Translations*>(m_deps.translator.get());
  return translations ? translations->language() : std::string();
}

std::string CcTransactionPageController::nickName() const {
  // Empty while nobody is signed in.
  return m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->nickName : std::string();
}

QCoro::Task<std::optional<Staff>> CcTransactionPageController::ask(std::vector<StaffPermission> rights) {
  // With no way to ask, nobody can authorise: nullopt makes voiding, refunding, tip adjusting and
  // batch closing stop before they do anything.
  if (!m_deps.askStaff) co_return std::nullopt;
  co_return co_await m_deps.askStaff(std::move(rights));
}

// rows(), selectedRow() and tapRow() all count rows in this order, so it must stay the same for
// the three or a tap would pick the wrong transaction. Invoice numbers are compared as text, so
// "10" comes before "9", and equal ones keep the list's order.
std::vector<CcTransactionResponse> CcTransactionPageController::sortedRows() const {
  std::vector<CcTransactionResponse> rows = m_notifier->value();
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.invoiceNumber < b.invoiceNumber; });
  return rows;
}

QCoro::Task<> CcTransactionPageController::open() {
  QPointer<CcTransactionPageController> self(this);
  co_await m_notifier->getTransactions(std::nullopt);
  if (!self) co_return;
  // Set after the first request has come back, so the page can tell a list still loading from an
  // empty one.
  m_loaded = true;
  Q_EMIT loadedChanged();
}

QCoro::Task<> CcTransactionPageController::select(CcTransactionResponse transaction) {
  QPointer<CcTransactionPageController> self(this);
  const std::optional<CcTransactionResponse> before = m_selected->value();
  // Tapping the selected row again must not reload it, or the tip being typed would be replaced.
  if (before && before->POSReferenceNumber == transaction.POSReferenceNumber) co_return;
  if (before) {
    const bool send = co_await confirmTip();
    if (!self) co_return;
    if (send) {
      // The call names no row, just an amount, so it has to come before the selection moves on.
      co_await m_notifier->setTipAmount(before->tipAmount, true);
      if (!self) co_return;
    }
  }
  // The row as the list holds it now.
  for (const auto& t : m_notifier->value())
    if (t.POSReferenceNumber == transaction.POSReferenceNumber) transaction = t;
  // The amount confirmTip returns to when a tip over the sale is declined. It is taken after the
  // refresh above, since the tapped copy may have aged during the waits.
  m_tipAtSelection = transaction.tipAmount;
  m_selected->set(transaction);
}

QCoro::Task<> CcTransactionPageController::showDay(std::optional<QDate> day) {
  std::optional<DateTime> at;
  // A picked day is passed as its start, 0:00.
  if (day) at = DateTime::fromFields(day->year(), day->month(), day->day(), 0, 0);
  co_await m_notifier->getTransactions(at);
}

QCoro::Task<> CcTransactionPageController::search() {
  QPointer<CcTransactionPageController> self(this);
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  const std::optional<QString> entered = co_await dialogs->searchInvoice();
  if (!self) co_return;
  // Cancelling is not a no-op: it drops the current search and loads the list again. An empty text
  // that was entered still goes to the search below.
  if (!entered) {
    m_search.clear();
    Q_EMIT searchChanged();
    co_await m_notifier->reloadTransactions();
    co_return;
  }
  m_search = *entered;
  Q_EMIT searchChanged();
  m_notifier->searchByInvoiceNumber(m_search.toStdString());
}

// Tells the staff and the log about a card operation whose record failed. The alert shows no more
// than the last four characters of the card; the log line is sent as given, so the caller must
// keep card numbers out of it.
void CcTransactionPageController::reportUnrecorded(const char* key, const std::string& cardNum, double amount,
                                                   std::string logLine) {
  if (m_deps.alerts) {
    const std::string shown = m_deps.translator
                                  ? m_deps.translator->tr(key, {{"cardNum", ccLastFour(cardNum)}, {"amount", ccMoneyText(amount)}})
                                  : std::string(key);
    m_deps.alerts->showFailedAlert(shown);
  }
  // Money moved without a record: one line for the reconciliation, no card data.
  if (m_deps.notifier.env) startDetached(LogService(m_deps.notifier.env).error(std::move(logLine)), "card log line");
}

QCoro::Task<> CcTransactionPageController::voidTransaction() {
  QPointer<CcTransactionPageController> self(this);
  const std::optional<CcTransactionResponse> chosen = m_selected->value();
  // Nothing selected, a closed batch, a transaction already void and a returned one end here
  // without a message, before anyone is asked to authorise.
  if (!chosen || chosen->isBatchClosed || chosen->status == "Void" || chosen->isReturned.value_or(false))
    co_return;
  // The steps below work on this copy, so the transaction that was chosen is the one voided,
  // whatever is selected after the waits.
  const CcTransactionResponse t = *chosen;
  std::vector<StaffPermission> rights{StaffPermission::voidTransactions};
  // A transaction of another server asks with fullAccessOrder as well; one's own asks with
  // voidTransactions alone.
  if (t.serverName != nickName()) rights = {StaffPermission::fullAccessOrder, StaffPermission::voidTransactions};
  const std::optional<Staff> authorisedBy = co_await ask(std::move(rights));
  if (!self || !authorisedBy) co_return;
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  if (t.invoiceNumber == "Card Order") {
    if (alerts) alerts->showInfoAlert(kCardOrderFirst);
    co_return;
  }
  if (t.transactionType.value_or("") == "ebt") co_return;
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  const std::optional<bool> yes =
      co_await dialogs->confirm(text("ccTransactionPage.notice"), text("ccTransactionPage.deleteTransaction"));
  if (!self || yes != true) co_return;
  if (alerts) alerts->showLoading(std::nullopt, MaskType::Black);
  CcVoidOutcome outcome = CcVoidOutcome::refused;
  // The loading mask must go on failure too, so it is dismissed before the exception travels on.
  try {
    outcome = co_await m_notifier->deleteTransaction(t, authorisedBy);
  } catch (...) {
    if (alerts) alerts->dismiss();
    throw;
  }
  // Dismissed before the page is tested: the alerts outlive the page through the local copy, and
  // the mask would otherwise stay up after the page has gone.
  if (alerts) alerts->dismiss();
  if (!self) co_return;
  // Just two outcomes are reported here: a void that went through, with its amount, and one that
  // went through without its record. A refused void shows nothing from this method.
  if (outcome == CcVoidOutcome::voided && alerts) {
    alerts->showSuccessAlert(text("ccTransactionPage.voidSuccess").toStdString() + " : " +
                             MathUtils::currencyFormat(t.totalAmount));
  } else if (outcome == CcVoidOutcome::unrecorded) {
    reportUnrecorded("ccTransactionPage.voidUnrecorded", t.cardNum, t.totalAmount,
                     "card void not recorded: reference " + t.POSReferenceNumber + ", terminal " +
                         t.creditTerminalType.value_or("") + ", amount " + ccMoneyText(t.totalAmount));
  }
}

QCoro::Task<> CcTransactionPageController::refund() {
  QPointer<CcTransactionPageController> self(this);
  const std::optional<Staff> authorisedBy = co_await ask({StaffPermission::tipAdjustRefund});
  if (!self || !authorisedBy) co_return;
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  const std::optional<double> amount = co_await dialogs->refundAmount();
  if (!self || !amount) co_return;
  // The refund, its record, alert and slip outlive the page: leaving it
  // while the terminal refunds loses none of them.
  CardRefundDeps road;
  road.env = m_deps.notifier.env;
  road.terminals = m_deps.terminals;
  road.records = m_deps.creditCards;
  road.alerts = m_deps.alerts;
  road.translator = m_deps.translator;
  road.printTransaction = m_deps.printTransaction;
  const std::optional<CcTransactionResponse> record = co_await refundCard(std::move(road), *amount, authorisedBy);
  // With no record there is no new row to fetch, so the list is left alone.
  if (!self || !record) co_return;
  co_await m_notifier->reloadTransactions();
}

QCoro::Task<> CcTransactionPageController::summary() {
  QPointer<CcTransactionPageController> self(this);
  const std::string nick = nickName();
  // Owned by this coroutine until the dialog ends, because showSummary gets a plain pointer.
  auto view = std::make_unique<BatchSummaryViewController>(m_notifier->getSummary(), nick, m_deps.printSummary,
                                                           dateLanguage());
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  co_await dialogs->showSummary(view.get(), false);
}

void CcTransactionPageController::print() {
  const auto& t = m_selected->value();
  // Does nothing without a selection or a print callback.
  if (t && m_deps.printTransaction) m_deps.printTransaction(*t, true);
}

QCoro::Task<> CcTransactionPageController::tipAdjust() {
  QPointer<CcTransactionPageController> self(this);
  const std::optional<Staff> authorisedBy = co_await ask({StaffPermission::tipAdjustBatchClose});
  if (!self || !authorisedBy) co_return;
  // The adjust sends the selected row's tip too; declined, its old one.
  co_await confirmTip();
  if (!self) co_return;
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  // Both texts are fetched before the wait, because text() reads the page. Afterwards the method
  // uses its own copies alone, so the result is announced even if the page has been left.
  const std::string failedText = text("ccTransactionPage.tipAdjustFailed").toStdString();
  const std::string doneText = text("ccTransactionPage.tipAdjustSuccess").toStdString();
  const std::optional<int> failed = co_await m_notifier->tipAdjust();
  // The count is of failed adjustments: 0 shows the success text, 2 shows "2" before the failure
  // text, and nullopt shows nothing.
  if (!failed || !alerts) co_return;
  if (*failed == 0) alerts->showSuccessAlert(doneText);
  else alerts->showFailedAlert(std::to_string(*failed) + " " + failedText);
}

QCoro::Task<> CcTransactionPageController::batchClose() {
  QPointer<CcTransactionPageController> self(this);
  // The member signed in now names the report, whoever authorises.
  const std::string nick = nickName();
  const std::optional<Staff> authorisedBy = co_await ask({StaffPermission::tipAdjustBatchClose});
  if (!self || !authorisedBy) co_return;
  const std::shared_ptr<CcTransactionPageDialogs> dialogs = m_dialogs;
  const std::optional<bool> yes =
      co_await dialogs->confirm(text("ccTransactionPage.notice"), text("ccTransactionPage.sureBatchClose"));
  if (!self || yes != true) co_return;
  // The holder prints the report itself, so a page left meanwhile loses it not.
  const std::optional<BatchSummary> closed = co_await m_notifier->batchClose();
  if (!self || !closed) co_return;
  auto view = std::make_unique<BatchSummaryViewController>(*closed, nick, m_deps.printSummary, dateLanguage());
  co_await dialogs->showSummary(view.get(), true);
  if (!self) co_return;
  // Back to the open transactions, the date field with them.
  {
    // Clearing the picker would signal a change and start a load through showDay, beside the one
    // below. With its signals blocked there is a single load.
    const QSignalBlocker quiet(m_datePicker.get());
    m_datePicker->clear();
  }
  // The blocker held this signal back too, so it is sent by hand for the date field to show the
  // cleared day.
  Q_EMIT m_datePicker->dateChanged();
  co_await m_notifier->getTransactions(std::nullopt);
}

// Writes the tip to the selection and hands the same row to the notifier, so the selected copy and
// the list agree. Only tipAmount changes here; the row's totalAmount stays as it was. Without a
// selection it does nothing.
void CcTransactionPageController::editTip(double tip) {
  std::optional<CcTransactionResponse> t = m_selected->value();
  if (!t) return;
  t->tipAmount = tip;
  m_selected->set(t);
  m_notifier->setTransaction(*t);
}

// Digits enter from the right, as on a card terminal: with a tip of 1.25, the key "3" gives 125 *
// 10 + 3 = 1253 cents, or 12.53. A key may hold several digits, so "00" turns 1.25 into 125.00.
// Returns false, with the tip untouched, when the key is not taken.
bool CcTransactionPageController::pressKey(const QString& key) {
  const auto& t = m_selected->value();
  if (!showKeypad() || !t || key.isEmpty()) return false;
  for (const QChar c : key)
    if (!c.isDigit()) return false;
  std::int64_t cents = std::llround(t->tipAmount * 100);
  for (const QChar c : key) cents = cents * 10 + c.digitValue();
  // Tested before anything is stored: 12'345'678 cents followed by a 9 would be 123'456'789, so
  // the whole key is refused.
  if (cents > kMaxTipCents) return false;
  editTip(double(cents) / 100);
  return true;
}

bool CcTransactionPageController::backspace() {
  const auto& t = m_selected->value();
  if (!showKeypad() || !t) return false;
  // The integer division drops the last cent digit: 12.53 is 1253, becomes 125 and gives 1.25. A
  // tip of 0.05 becomes 0, and 0 stays 0.
  editTip(double(std::llround(t->tipAmount * 100) / 10) / 100);
  return true;
}

QCoro::Task<> CcTransactionPageController::run(ActionButton action) {
  switch (action) {
    case Action::delete_: co_await voidTransaction(); break;
    case Action::refund: co_await refund(); break;
    case Action::summary: co_await summary(); break;
    case Action::print: print(); break;
    case Action::tipAdjust: co_await tipAdjust(); break;
    case Action::batch: co_await batchClose(); break;
  }
}

void CcTransactionPageController::tapRow(int row) {
  const auto rows = sortedRows();
  if (row < 0 || row >= int(rows.size())) return;
  // The action takes a copy of the transaction, not the row number, because the list can change
  // while select waits and the number would then mean another row.
  const CcTransactionResponse t = rows[std::size_t(row)];
  m_guard->trigger([this, t] { return select(t); }, "card transaction select");
}

void CcTransactionPageController::tapSearch() {
  m_guard->trigger([this] { return search(); }, "card transaction search");
}

void CcTransactionPageController::tapAction(const QString& name) {
  // A name that matches no action is ignored.
  for (const Action a : kActions)
    if (name == QLatin1String(actionName(a))) {
      m_guard->trigger([this, a] { return run(a); }, std::string("card transaction ") + actionName(a));
      return;
    }
}

void CcTransactionPageController::tapKey(const QString& key) {
  // Keys are dropped while an action runs, so the tip cannot change between being confirmed and
  // being sent.
  if (!m_guard->busy()) pressKey(key);
}

void CcTransactionPageController::tapBackspace() {
  if (!m_guard->busy()) backspace();
}

QVariantList CcTransactionPageController::columns() const {
  struct Column {
    const char* key;
    double weight;
    const char* align;
  };
  // These columns and the texts in rows() pair up by position, so a column added, removed or moved
  // here needs the same change there. The titles are translation keys.
  static const Column kColumns[] = {
      {"ccTransactionPage.invoice", 1.2, "left"},  {"ccTransactionPage.cardType", 1.2, "left"},
      {"ccTransactionPage.authCode", 1, "left"},   {"ccTransactionPage.last4", 0.8, "left"},
      {"ccTransactionPage.sale", 1, "right"},      {"ccTransactionPage.tips", 1, "right"},
      {"ccTransactionPage.total", 1, "right"},     {"ccTransactionPage.status", 1.3, "center"},
      {"ccTransactionPage.settlement", 1, "center"}};
  QVariantList out;
  for (const Column& c : kColumns)
    out.push_back(QVariantMap{{"title", c.key}, {"weight", c.weight}, {"align", c.align}, {"sortable", false}});
  return out;
}

QVariantList CcTransactionPageController::rows() const {
  QVariantList out;
  for (const auto& t : sortedRows())
    out.push_back(QStringList{QString::fromStdString(t.invoiceNumber), QString::fromStdString(t.cardType),
                              QString::fromStdString(t.authCode), QString::fromStdString(t.cardNum),
                              ccRowMoney(t.saleAmount), ccRowMoney(t.tipAmount), ccRowMoney(t.totalAmount),
                              QString::fromStdString(t.status),
                              t.isBatchClosed ? QStringLiteral("Closed") : QStringLiteral("Open")});
  return out;
}

// Finds the row by reference number, since its position shifts as the list changes. Gives -1 with
// no selection, and also when the selected transaction is not in the current list, as after a
// search.
int CcTransactionPageController::selectedRow() const {
  const auto& chosen = m_selected->value();
  if (!chosen) return -1;
  const auto rows = sortedRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].POSReferenceNumber == chosen->POSReferenceNumber) return int(i);
  return -1;
}

QVariantList CcTransactionPageController::actions() const {
  QVariantList out;
  for (const Action a : kActions)
    out.push_back(QVariantMap{{"name", actionName(a)},
                              {"label", QStringLiteral("ccTransactionPage.") + actionName(a)},
                              {"dark", a == Action::batch}});
  return out;
}

bool CcTransactionPageController::showKeypad() const {
  // pressKey and backspace test this as well, so without the tipAdjust right the tip cannot be
  // typed even if a key tap arrives.
  return m_deps.staff && StaffService::hasPermission(m_deps.staff->staff(), StaffPermission::tipAdjust);
}

}  // namespace kelth
