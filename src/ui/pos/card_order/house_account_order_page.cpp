/*
 * Looks up a house account, takes a payoff against it and lists its transactions. The page
 * remembers the chosen account; the details and history controllers are its children and read its
 * deps, so they must go before the deps do. The details controller asks until an account is found,
 * the user gives up or the lookup fails, and passes a found account to the page through a
 * callback. The page uses that copy to build the history and to rebuild the details on a tab
 * switch. Coroutines test a QPointer to their controller after a wait before using its members.
 */
#include "ui/pos/card_order/house_account_order_page.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/format/string_extension.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "records/payment/card_order.h"
#include "services/cloud/cloud_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/money_text.h"
#include "ui/controls/picker_controllers.h"

namespace kelth {

// An empty host selects the service for the environment's flavour; a given host is used for both
// addresses the service takes.
CloudService HouseAccountOrderDeps::cloud() const {
  if (cloudHost.empty()) return CloudService::forFlavour(env);
  return CloudService(env, cloudHost, cloudHost);
}

std::string HouseAccountOrderDeps::tr(const std::string& key) const { return translator ? translator->tr(key) : key; }

// A clock in the deps replaces local time, which moves both the default history window and the
// picker's idea of now.
DateTime HouseAccountOrderDeps::now() const { return clock ? clock() : DateTime::nowLocal(); }

namespace {


QVariantMap row(const QString& label, const QString& value) { return {{"label", label}, {"value", value}}; }

}  // namespace

// ---- details

CardOrderHouseAccountDetailsController::CardOrderHouseAccountDetailsController(
    const HouseAccountOrderDeps& deps, std::optional<HouseAccountDTO> account,
    std::function<void(const HouseAccountDTO&)> chosen, QObject* parent)
    : QObject(parent), m_deps(deps), m_account(std::move(account)), m_chosen(std::move(chosen)) {
  m_guard = new FutureAction(deps.env ? deps.env->reporter : nullptr, this);
}

QString CardOrderHouseAccountDetailsController::accountNumber() const {
  return m_account ? QString::fromStdString(m_account->houseAccountNumber) : QString();
}

// The labels are listed even without an account, with empty values, so the table keeps its shape
// while the lookup runs.
QVariantList CardOrderHouseAccountDetailsController::rows() const {
  const auto label = [this](const char* key) { return QString::fromStdString(m_deps.tr(key)); };
  const bool a = m_account.has_value();
  return {row(label("cardOrderPage.name"), a ? QString::fromStdString(m_account->customerName) : QString()),
          row(label("cardOrderPage.phone"), a ? QString::fromStdString(m_account->getPhoneString()) : QString()),
          row(label("cardOrderPage.email"), a ? QString::fromStdString(m_account->email) : QString()),
          row(label("cardOrderPage.creditLimit"), a ? currencyText(m_account->creditLimit) : QString()),
          row(label("cardOrderPage.currentBalance"), a ? currencyText(m_account->currentBalance) : QString()),
          row(label("cardOrderPage.availableCredit"), a ? currencyText(m_account->currentAvailableCredit) : QString())};
}

// Asks only when no account was handed in. Details rebuilt after a visit to the history already
// have one and stay quiet.
void CardOrderHouseAccountDetailsController::initState() {
  if (!m_account) onChangeAccount();
}

void CardOrderHouseAccountDetailsController::onChangeAccount() {
  m_guard->trigger([this] { return changeHouseAccount(); }, "house account lookup");
}

// The dialogs are the page's: a wait never holds them, so the page going
// closes what it opened and the wait ends with none.
QCoro::Task<void> CardOrderHouseAccountDetailsController::changeHouseAccount() {
  QPointer<CardOrderHouseAccountDetailsController> self(this);
  if (!m_deps.dialogs) co_return;
  const QString title = QString::fromStdString(m_deps.tr("cardOrderPage.houseAccount"));
  const QString message = QString::fromStdString(m_deps.tr("dialog.scanSwipe"));
  // Copied out because leaving may destroy this controller, and the function being called must not
  // go with it.
  const std::function<void()> leave = m_deps.leave;
  // Only an account that was not found leads to another round; a dismissed or empty entry, a
  // failed lookup and a found account all end the loop.
  while (true) {
    const std::optional<QString> typed = co_await m_deps.dialogs->askAccount(title, message);
    if (!self) co_return;
    if (!typed || typed->isEmpty()) {
      // Giving up leaves the page only when there is no account to show. When changing an existing
      // one, that account simply stays.
      if (!m_account && leave) leave();
      co_return;
    }
    const std::string term = StringExtension::toAlphaNumberic(typed->toStdString());
    std::optional<HouseAccountDTO> found;
    // The catch block only records the failure, so success and failure share one path: test self
    // first, then take the overlay down once.
    bool failed = false;
    m_deps.dialogs->showBusy();
    try {
      found = co_await m_deps.cloud().getHouseAccount(term);
    } catch (const std::exception&) {
      failed = true;  // the client reported it
    }
    if (!self) co_return;  // the page's dialogs took the overlay down with them
    m_deps.dialogs->hideBusy();
    if (failed) {
      if (!m_account && leave) leave();
      co_return;
    }
    if (found) {
      setHouseAccount(std::move(*found));
      co_return;
    }
    // The notice is waited for, so the next question does not open until it has been closed.
    co_await m_deps.dialogs->notFound(QString::fromStdString(m_deps.tr("cardOrderPage.houseAccountNotFound")));
    if (!self) co_return;
  }
}

// Stores the account before signalling, so the view reads the new values. The callback then gives
// the page its own copy, which outlives this controller when the tab changes.
void CardOrderHouseAccountDetailsController::setHouseAccount(HouseAccountDTO account) {
  m_account = std::move(account);
  Q_EMIT accountChanged();
  if (m_chosen) m_chosen(*m_account);
}

void CardOrderHouseAccountDetailsController::onPayoff() {
  m_guard->trigger([this] { return payoff_Click(); }, "house account payoff");
}

// Asks for an amount, creates a card order for the account, adds the payoff line and opens payment
// with the result. A null answer at any of these steps stops the rest.
QCoro::Task<void> CardOrderHouseAccountDetailsController::payoff_Click() {
  QPointer<CardOrderHouseAccountDetailsController> self(this);
  CardOrderService* cards = m_deps.cards;
  if (!m_account || !m_deps.dialogs || !cards) co_return;
  // A copy taken before the waits, so the order and its line are built from the same account,
  // whatever happens to the member meanwhile.
  const HouseAccountDTO account = *m_account;
  const std::optional<double> amount = co_await m_deps.dialogs->askAmount(QString::fromStdString(m_deps.tr("dialog.amount")));
  // Tested after conversion to cents. Zero or a negative amount ends here, before any order has
  // been created.
  if (!self || !amount || MathUtils::toCents(*amount) <= 0) co_return;
  const std::string staff = m_deps.staffName;
  const std::function<void(std::shared_ptr<CardOrder>)> openPayment = m_deps.openPayment;
  try {
    // Without its own card order the line would land on another one.
    const std::shared_ptr<CardOrder> created = co_await cards->createHouseAccountOrder(
        staff, account.customerId, account.customerName, account.phones.empty() ? std::string() : account.phones.front());
    if (!self || !created) co_return;
    // The balance and credit limit are those read at the lookup, not fetched again; only the
    // amount comes from the user.
    const std::shared_ptr<CardOrder> order =
        co_await cards->createHouseAccountDetail(account.currentBalance, *amount, account.creditLimit);
    if (!self || !order) co_return;
    if (openPayment) openPayment(order);
  } catch (const std::exception&) {
    co_return;  // the client reported it
  }
}

// ---- history

CardOrderHouseAccountHistoryController::CardOrderHouseAccountHistoryController(const HouseAccountOrderDeps& deps,
                                                                               std::string customerId, QObject* parent)
    : QObject(parent), m_deps(deps), m_customerId(std::move(customerId)) {
  m_picker = new DatePickerController(this);
  // The clock refers to the caller's deps instead of copying them, so they must outlive the
  // picker. The page ensures this by deleting its children in its destructor.
  m_picker->setClock([&deps] { return deps.now().toQDateTime(); });
  m_picker->setMinDate(QDateTime(QDate(2018, 1, 1), QTime(0, 0)));
  m_picker->setPlaceholder(QString());
  connect(m_picker, &DatePickerController::changed, this, &CardOrderHouseAccountHistoryController::dateChanged);
}

QVariantList CardOrderHouseAccountHistoryController::rows() const {
  QVariantList out;
  for (const auto& r : m_rows) {
    QStringList cells;
    for (const QString& c : r) cells << c;
    out.push_back(cells);
  }
  return out;
}

// Unknown codes fall to "None" instead of failing. The labels are fixed words and do not go
// through the translator.
QString CardOrderHouseAccountHistoryController::typeLabel(std::int64_t transactionType) {
  switch (transactionType) {
    case 1: return QStringLiteral("Credit");
    case 2: return QStringLiteral("Payment");
    case 3: return QStringLiteral("Refund");
    default: return QStringLiteral("None");
  }
}

// The order of the cells is type, time, location, amount, balance; rows() passes it on unchanged,
// so the table's headings must match it.
std::vector<QString> CardOrderHouseAccountHistoryController::generateHistoryDataRow(const HouseAccountHistory& h) {
  return {typeLabel(h.transactionType), QString::fromStdString(h.getTransactionTimeString()),
          QString::fromStdString(h.transactionLocation), currencyText(h.transactionAmount), currencyText(h.balance)};
}

void CardOrderHouseAccountHistoryController::sortNewestFirst(std::vector<HouseAccountHistory>& list) {
  // Undated entries go last and equal times keep their arriving order. Times of 100, none and 300
  // microseconds come out as 300, 100, none.
  std::stable_sort(list.begin(), list.end(), [](const HouseAccountHistory& a, const HouseAccountHistory& b) {
    if (!a.transactionTime || !b.transactionTime) return a.transactionTime.has_value() && !b.transactionTime;
    return a.transactionTime->microsSinceEpoch() > b.transactionTime->microsSinceEpoch();
  });
}

void CardOrderHouseAccountHistoryController::initState() { startDetached(loadHistory(), "house account history"); }

void CardOrderHouseAccountHistoryController::dateChanged(const QDateTime& day) {
  // The filter cannot be cleared: a cleared picker keeps the last day.
  if (!day.isValid()) return;
  m_day = day.date();
  startDetached(loadHistory(), "house account history");
}

// Loads the chosen day, or the default window when no day was chosen, and replaces the rows. It is
// started detached and loads can overlap, so it checks for itself whether its answer is still
// wanted.
QCoro::Task<void> CardOrderHouseAccountHistoryController::loadHistory() {
  QPointer<CardOrderHouseAccountHistoryController> self(this);
  // Each load takes the next number. If the first load has 1 and a chosen day starts load 2, a
  // late answer to load 1 finds 1 against 2 and is dropped.
  const quint64 serial = ++m_serial;
  DateTime from, to;
  if (m_day) {
    // A chosen day runs from its midnight to the next: March 5 asks for March 5 00:00 to March 6
    // 00:00.
    from = DateTime::fromQDateTime(QDateTime(*m_day, QTime(0, 0)));
    to = from.addDays(1);
  } else {
    // The clock is read once so both ends share the same moment: kDaysBack days before it and one
    // day after it.
    const DateTime now = m_deps.now();
    from = now.addDays(-kDaysBack);
    to = now.addDays(1);
  }
  std::vector<HouseAccountHistory> list;
  try {
    list = co_await m_deps.cloud().getHouseAccountHistory(m_customerId, from, to);
  } catch (const std::exception&) {
    // A failed load shows an empty table, so rows from an earlier filter are not taken for the new
    // one's.
    list.clear();  // the client reported it
  }
  // Only the newest request's answer is shown.
  if (!self || serial != m_serial) co_return;
  sortNewestFirst(list);
  m_rows.clear();
  for (const auto& h : list) m_rows.push_back(generateHistoryDataRow(h));
  Q_EMIT rowsChanged();
}

// ---- the page

CardOrderPageHouseAccountController::CardOrderPageHouseAccountController(HouseAccountOrderDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
  // Only builds the controller; the account question waits for open().
  buildDetails();
}

CardOrderPageHouseAccountController::~CardOrderPageHouseAccountController() {
  // The children read the deps (those left to a later delete too): they go
  // first, so the waits the deps' dialogs end on find them gone.
  qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
  m_details = nullptr;
  m_history = nullptr;
}

void CardOrderPageHouseAccountController::buildDetails() {
  if (m_details) m_details->deleteLater();  // the view still binds it this turn
  const QPointer<CardOrderPageHouseAccountController> self(this);
  // The page keeps the account for the next tab switch without redrawing.
  m_details = new CardOrderHouseAccountDetailsController(
      m_deps, m_account, [self](const HouseAccountDTO& account) {
        // This copy decides whether the history can be built and what rebuilt details start with.
        if (self) self->m_account = account;
      }, this);
}

// Starts the details through a zero-delay timer, so the popup does not open inside this call. The
// details are held weakly, and the start does nothing if they have gone by then.
void CardOrderPageHouseAccountController::open() {
  const QPointer<CardOrderHouseAccountDetailsController> details(m_details);
  const auto start = [details] {
    if (details) details->initState();
  };
  if (m_deps.timers) {
    m_deps.timers->singleShot(std::chrono::milliseconds(0), start);
  } else {
    // Passing the page as context cancels the call if the page is destroyed first.
    QTimer::singleShot(0, this, start);
  }
}

// Any number but 1 means the details tab, and choosing the tab already shown does nothing.
void CardOrderPageHouseAccountController::chooseTab(int tab) {
  const bool history = tab == 1;
  if (history == m_historyFlag) return;
  m_historyFlag = history;
  // Without an account there is no customer to load for: the flag still changes but no history is
  // built, and going back then keeps the existing details.
  if (history && m_account) {
    m_history = new CardOrderHouseAccountHistoryController(m_deps, m_account->customerId, this);
    m_history->initState();
  } else if (!history && m_history) {
    // Deleted later because the view may still be bound to it until bodyChanged has been handled.
    m_history->deleteLater();
    m_history = nullptr;
    buildDetails();  // anew from the page's account: it does not ask again
  }
  Q_EMIT bodyChanged();
}

}  // namespace kelth
