/*
 * Shows and edits the house account of the form's customer. Balance, number and billing day are
 * read from the working customer, while whether an account exists is fetched from the cloud once
 * for each new pair of customer id and switch. Edits go through a staff right first and then into
 * the working customer, so they reach the cloud with the form's Save; only opening an account
 * sends the customer at once. One guard covers the opening and all edits, so just one of them runs
 * at a time.
 */
#include "ui/pos/customer_page/customer_house_account_block.h"

#include <QPointer>

#include <array>

#include "core/detached_task.h"
#include "core/http/custom_response.h"
#include "core/math_utils.h"
#include "records/customer/customer.h"
#include "records/wire/house_account_info.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/house_account_service.h"
#include "ui/controls/future_action.h"
#include "ui/pos/customer_page/customer_block_dialogs.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_page_rules.h"

namespace kelth {

namespace {

constexpr std::array<const char*, CustomerHouseAccountBlock::kLastBillingDay> kDayLabels = {
    "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
    "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21th"};

// An empty text is what the popup gives back when it was opened with none.
bool emptyEntry(const std::optional<QVariant>& value) {
  return !value || !value->isValid() || (value->typeId() == QMetaType::QString && value->toString().isEmpty());
}

}  // namespace

CustomerHouseAccountBlock::CustomerHouseAccountBlock(const CustomerPageDeps& deps, CustomerFormController& form,
                                                     QObject* parent)
    : QObject(parent), m_deps(deps), m_form(form) {
  m_guard = new FutureAction(deps.env ? deps.env->reporter : nullptr, this);
}

CustomerHouseAccountBlock::~CustomerHouseAccountBlock() = default;

// Empty for a customer not stored yet, although the form has given it an id; refresh then fetches
// nothing and openAccount stops.
std::string CustomerHouseAccountBlock::customerId() const {
  if (!m_form.existed() || !m_form.working()) return {};
  return m_form.working()->id.value_or("");
}

// Days count from 1 and the table from 0; a day outside the table gives an empty text.
std::string CustomerHouseAccountBlock::dayLabel(std::int64_t day) {
  if (day < 1 || day > kLastBillingDay) return {};
  return kDayLabels[std::size_t(day - 1)];
}

// Turns the stored day into one the drop-down can show: 0 becomes 1, 15 stays 15, while 25 or a
// negative day gives none.
std::optional<std::int64_t> CustomerHouseAccountBlock::shownDay(std::optional<std::int64_t> stored) {
  if (!stored || *stored > kLastBillingDay || *stored < 0) return std::nullopt;
  return *stored == 0 ? 1 : *stored;
}

QString CustomerHouseAccountBlock::balance() const {
  const auto& c = m_form.working();
  return QString::fromStdString(MathUtils::currencyFormat(c ? c->houseAccountCurrentBalance.value_or(0.0) : 0.0));
}

// Comes from the block's own value, not from the working customer: refresh sets it for each
// customer and editCreditLimit replaces it.
QString CustomerHouseAccountBlock::creditLimit() const {
  return QString::fromStdString(MathUtils::currencyFormat(m_shownCreditLimit));
}

QString CustomerHouseAccountBlock::accountNumber() const {
  const auto& c = m_form.working();
  return QString::fromStdString(c ? c->houseAccountNumber.value_or("") : "");
}

// Position in billingDays: day 15 gives 14, a stored 0 gives 0, and no day that can be shown gives
// -1.
int CustomerHouseAccountBlock::billingIndex() const {
  const auto& c = m_form.working();
  const auto day = shownDay(c ? c->houseAccountReportDate : std::nullopt);
  return day ? int(*day - 1) : -1;
}

QStringList CustomerHouseAccountBlock::billingDays() const {
  QStringList out;
  for (const char* label : kDayLabels) out << QString::fromLatin1(label);
  return out;
}

// ---- the account fetch

void CustomerHouseAccountBlock::refresh() {
  const std::string id = customerId();
  // The shown limit starts from the stored total for each customer.
  if (m_creditLimitFor != id) {
    // Remembering the id keeps an amount just entered: setWorking leads back here for the same
    // customer, and the stored total must not replace it.
    m_creditLimitFor = id;
    const auto& c = m_form.working();
    m_shownCreditLimit = c ? c->houseAccountTotalCreditLimit.value_or(0.0) : 0.0;
  }
  const std::pair<std::string, bool> key{id, m_switch};
  // Same customer and switch: no new request, but number, balance or day may have changed in the
  // working customer, so the view reads them again.
  if (m_key && *m_key == key) {
    Q_EMIT changed();
    return;
  }
  m_key = key;
  // Raised before the check for an empty id, so going to an unsaved customer also makes a running
  // fetch stale.
  const quint64 serial = ++m_serial;
  if (id.empty()) {
    m_loading = false;
    m_hasAccount = false;
    Q_EMIT changed();
    return;
  }
  m_loading = true;
  Q_EMIT changed();
  startDetached(fetch(id, serial), "house account fetch");
}

// The id is taken by value because the coroutine goes on after refresh has returned.
QCoro::Task<void> CustomerHouseAccountBlock::fetch(std::string customerId, quint64 serial) {
  QPointer<CustomerHouseAccountBlock> self(this);
  const HouseAccountService service = m_deps.cloudHost.empty() ? HouseAccountService(m_deps.env)
                                                               : HouseAccountService(m_deps.env, m_deps.cloudHost);
  const std::optional<HouseAccountInfo> found = co_await service.getHouseAccountById(customerId);
  // A later refresh has taken over; its own fetch or its empty id decides what is shown.
  if (!self || serial != m_serial) co_return;
  const bool had = m_hasAccount;
  m_hasAccount = found.has_value();
  m_loading = false;
  Q_EMIT changed();
  // The account shown before is gone, so the switch goes off. That changes the key and fetches
  // once more; m_hasAccount is already false by then, so it does not come back here.
  if (had && !m_hasAccount) setSwitch(false);
}

// The switch is part of the fetch key, so each real change asks for the account again.
void CustomerHouseAccountBlock::setSwitch(bool on) {
  if (on == m_switch) return;
  m_switch = on;
  refresh();
}

// True only when the gate gives back a staff member; a closed gate or missing dialogs count as no.
QCoro::Task<bool> CustomerHouseAccountBlock::checkPermission(StaffPermission permission) {
  const std::shared_ptr<CustomerBlockDialogs> dialogs = m_deps.blockDialogs;
  if (!dialogs) co_return false;
  const std::optional<Staff> staff = co_await dialogs->askStaff(permission);
  co_return staff.has_value();
}

// ---- opening an account

void CustomerHouseAccountBlock::onToggle() {
  m_guard->trigger([this] { return openAccount(); }, "house account opening");
}

// Asks for the right, then for a yes, and only then sends the customer with the account status on.
// The form takes the status over after the cloud has accepted it.
QCoro::Task<void> CustomerHouseAccountBlock::openAccount() {
  QPointer<CustomerHouseAccountBlock> self(this);
  const std::shared_ptr<CustomerBlockDialogs> dialogs = m_deps.blockDialogs;
  if (!dialogs || customerId().empty()) co_return;
  const bool granted = co_await checkPermission(StaffPermission::createHouseAccount);
  if (!self || !granted) co_return;
  const std::optional<bool> yes = co_await dialogs->confirm(m_deps.tr("pos.customerPage.houseAccount.toggleAlert"));
  // Both "NO" and a dialog closed without an answer stop here.
  if (!self || yes != std::optional<bool>(true)) co_return;
  // The whole customer is sent, so edits still waiting must be in the working copy first.
  m_form.flushEdits();
  const int generation = m_form.generation();
  Customer::Changes c;
  c.houseAccountStatus = std::optional<bool>(true);
  // The status is set on a copy; a refusal leaves the working customer untouched.
  const std::shared_ptr<Customer> opened = m_form.working()->copyWith(c);
  const CustomResponse reply = co_await m_deps.cloud().updateCustomer(customer_page::sentCustomer(*opened));
  if (!self) co_return;
  // A switch shown on over no account would tell staff there is one.
  if (reply.code != 200) {
    if (m_deps.dialogs) m_deps.dialogs->infoAlert(reply.message.value_or(""));
    co_return;
  }
  // The account is open in the cloud all the same; only the form now shows someone else and must
  // not get this record.
  if (generation != m_form.generation()) co_return;  // another customer meanwhile
  m_form.setWorking(opened);
  // Moves the key from (id, off) to (id, on), so refresh fetches the account just opened.
  setSwitch(true);
}

// ---- the edits on the form

void CustomerHouseAccountBlock::onEditCreditLimit() {
  m_guard->trigger([this] { return editCreditLimit(); }, "house account credit limit");
}

QCoro::Task<void> CustomerHouseAccountBlock::editCreditLimit() {
  QPointer<CustomerHouseAccountBlock> self(this);
  if (!m_deps.dialogs) co_return;
  const bool granted = co_await checkPermission(StaffPermission::editHouseAccountCreditLimit);
  if (!self || !granted || !m_deps.dialogs) co_return;
  const int generation = m_form.generation();
  const std::optional<double> start = m_form.working()->creditLimit;
  // A limit of 250 opens the dialog with "250.00", no limit with an empty text.
  const std::optional<QVariant> value = co_await m_deps.dialogs->numberInput(
      QString::fromStdString(m_deps.tr("pos.customerPage.houseAccount.creditLimit")), "money",
      start ? QString::number(*start, 'f', 2) : QString());
  // An empty entry is no amount; going on would turn it into a limit of 0.
  if (!self || emptyEntry(value) || generation != m_form.generation()) co_return;
  const double amount = value->toDouble();
  // Set before setWorking, whose signal makes the view read the shown limit again.
  m_shownCreditLimit = amount;
  Customer::Changes c;
  c.creditLimit = std::optional<double>(amount);
  m_form.setWorking(m_form.working()->copyWith(c));
}

void CustomerHouseAccountBlock::onBillingDateChange(int day) {
  const bool started = m_guard->trigger([this, day] { return changeBillingDate(day); }, "house account billing day");
  if (!started) Q_EMIT changed();  // the drop-down goes back to the stored day
}

// Each way out that stores nothing still emits changed while the block lives, so the drop-down
// returns to the stored day. A stored day needs no signal of its own, since setWorking leads to
// refresh.
QCoro::Task<void> CustomerHouseAccountBlock::changeBillingDate(int day) {
  QPointer<CustomerHouseAccountBlock> self(this);
  if (day < 1 || day > kLastBillingDay) {
    Q_EMIT changed();
    co_return;
  }
  // Taken before the right is asked for, as the day was picked for the customer shown at that
  // moment.
  const int generation = m_form.generation();
  const bool granted = co_await checkPermission(StaffPermission::editHouseAccountBillingDate);
  if (!self) co_return;
  if (!granted || generation != m_form.generation()) {
    Q_EMIT changed();
    co_return;
  }
  Customer::Changes c;
  // The day goes into both date fields, so the two stay equal.
  c.houseAccountReportDate = std::optional<std::int64_t>(day);
  c.reportDate = std::optional<std::int64_t>(day);
  m_form.setWorking(m_form.working()->copyWith(c));
}

void CustomerHouseAccountBlock::onEditAccountNumber() {
  m_guard->trigger([this] { return editAccountNumber(); }, "house account number");
}

QCoro::Task<void> CustomerHouseAccountBlock::editAccountNumber() {
  QPointer<CustomerHouseAccountBlock> self(this);
  if (!m_deps.dialogs) co_return;
  const bool granted = co_await checkPermission(StaffPermission::editHouseAccountNumber);
  if (!self || !granted || !m_deps.dialogs) co_return;
  const int generation = m_form.generation();
  const std::optional<QVariant> value = co_await m_deps.dialogs->numberInput(
      QString::fromStdString(m_deps.tr("pos.customerPage.houseAccount.editHouseAccount")), "text",
      QString::fromStdString(m_form.working()->houseAccountNumber.value_or("")));
  // Unlike the credit limit, an empty text is accepted here and stored as the number; only a
  // closed dialog or an invalid value is dropped.
  if (!self || !value || !value->isValid() || generation != m_form.generation()) co_return;
  Customer::Changes c;
  c.houseAccountNumber = std::optional<std::string>(value->toString().toStdString());
  m_form.setWorking(m_form.working()->copyWith(c));
}

}  // namespace kelth
