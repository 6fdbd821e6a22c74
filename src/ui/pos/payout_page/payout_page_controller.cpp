/*
 * Drives a page with two tabs: a form that creates or edits one payout, and a history of one day's
 * payouts that can be edited, voided or printed. PayoutPageController holds one tab's controller
 * at a time and builds it anew on a switch; both kinds share one PayoutPageContext with the
 * services, clock and dialogs. A row's edit request carries the payout id and the allowing
 * member's nick to the page, which opens the form with them, and the form's editEnded clears them
 * again. Requests and dialogs run as coroutines that check a QPointer after waiting, since a
 * switch can delete their controller meanwhile. open() has to come first, as it makes the context.
 */
#include "ui/pos/payout_page/payout_page_controller.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <map>

#include "api/api_service.h"
#include "api/payout_api.h"
#include "api/printer_api.h"
#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/format/date_time_extension.h"
#include "core/constants/payment_constants.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/org/staff_permission.h"
#include "services/holders/selection_holders.h"
#include "services/staff/rights_gate.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/pos/taking_order/number_input_popup_controller.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcPayout, "kelth.pos")

namespace {

using namespace std::chrono_literals;

QString payoutText(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// A missing amount is shown as 0.0 rather than as blank.
QString payoutMoney(const std::optional<double>& amount) {
  return QString::fromStdString(MathUtils::currencyFormat(amount.value_or(0.0)));
}

// A fixed text in the window's language; the English one without translations.
QString shownText(const PayoutPageContext& context, const char* key, const char* english,
                  const std::map<std::string, std::string>& values = {}) {
  // The fallback fills the placeholders itself: with amount given as a value, "a payout of
  // {amount}?" gets the formatted money in place of {amount}.
  if (!context.deps.translator) {
    QString text = QString::fromUtf8(english);
    for (const auto& [name, value] : values)
      text.replace(QString::fromStdString("{" + name + "}"), QString::fromStdString(value));
    return text;
  }
  return QString::fromStdString(context.deps.translator->tr(key, values));
}

QString voidedText(const PayoutPageContext& context) {
  return shownText(context, "labels.payoutVoided", "Payout has been void");
}

// An object that may be running one of its own slots: deleted once that ends.
template <class T>
void dropLater(std::unique_ptr<T>& holder) {
  // The holder is empty at once, so a successor can be put in it while the old object lives on
  // until the event loop deletes it.
  if (holder) holder.release()->deleteLater();
}

}  // namespace

// A new payout's time and the history's date limits both come from here, so a supplied clock moves
// them together.
DateTime PayoutPageContext::now() const {
  return deps.clock ? deps.clock() : DateTime::nowLocal();
}

// Empty when there is no staff service or nobody is signed in.
std::string PayoutPageContext::signedInNick() const {
  return deps.staff && deps.staff->staff() ? deps.staff->staff()->nickName : std::string();
}

// Empty without terminal settings or without a report printer in them; the print request is then
// sent with the empty id.
std::string PayoutPageContext::reportPrinterId() const {
  if (!deps.terminalSettings) return {};
  const auto& printer = deps.terminalSettings->value().printerSetting.reportPrinter;
  return printer ? printer->id : std::string();
}

// Not waited for: the caller goes on while the print runs. The payout is taken by value, so later
// changes in the form don't reach the printed copy.
void PayoutPageContext::print(Payout payout) const {
  if (!deps.env) return;
  const PrinterApi printer = ApiService(deps.env).printer();
  startDetached(printer.printPayout(std::move(payout), reportPrinterId()), "payout print");
}

// ---- the form ----

PayoutFormController::PayoutFormController(std::shared_ptr<PayoutPageContext> context,
                                           std::optional<std::string> editId, std::string editor, QObject* parent)
    : QObject(parent),
      m_context(std::move(context)),
      m_editId(std::move(editId)),
      m_editor(std::move(editor)),
      m_categories(categoryList(m_context->deps.store.get())),
      m_debouncer(std::make_unique<Debouncer>(*m_context->deps.timers)),
      m_guard(std::make_unique<FutureAction>(m_context->deps.env ? m_context->deps.env->reporter : nullptr)),
      m_amountGuard(std::make_unique<FutureAction>(m_context->deps.env ? m_context->deps.env->reporter : nullptr)) {
  // Only the guard for confirming and sending drives the form's busy state. The amount popup has a
  // guard of its own, so entering an amount doesn't mark the form busy.
  connect(m_guard.get(), &FutureAction::busyChanged, this, &PayoutFormController::busyChanged);
}

// Defined here, where Debouncer and FutureAction are complete types, which deleting them needs.
PayoutFormController::~PayoutFormController() = default;

// Keeps the store's order, skips categories without a name and keeps the first of equal names: A,
// unnamed, B, A gives A, B. The form takes the list once, when it is built, so a later change in
// the store shows only in the next form.
std::vector<std::string> PayoutFormController::categoryList(const StoreData* store) {
  std::vector<std::string> names;
  const auto data = store ? store->cachedData() : nullptr;
  if (!data) return names;
  for (const PayoutCategory& c : data->payoutCategories) {
    if (!c.name) continue;
    if (std::find(names.begin(), names.end(), *c.name) == names.end()) names.push_back(*c.name);
  }
  return names;
}

// The position in this list is the index paymentTypeIndex returns, so "cash" is 0 and "credit" is
// 1. The strings are the values written into the payout; the labels are derived from them
// separately.
const std::vector<std::string>& PayoutFormController::paymentTypeList() {
  static const std::vector<std::string> types{"cash", "credit", "gift card", "coupon", "house comp", "voucher",
                                              "certificate"};
  return types;
}

QString PayoutFormController::getDisplayText(const std::string& item) {
  return QString::fromStdString(PaymentTypeUtils::getPaymentType(item));
}

// The starting state of an empty form, used on load and again after each successful send. The
// amount of 0.0 can't be sent as it is: refuseWithoutAmount turns it down until one is entered.
Payout PayoutFormController::newPayout() const {
  Payout p;
  if (m_context->deps.staff && m_context->deps.staff->staff()) p.payoutBy = m_context->deps.staff->staff()->nickName;
  p.payoutTime = m_context->now();
  p.paymentType = "cash";
  // A store without categories gives none.
  if (!m_categories.empty()) p.payoutCategory = m_categories.front();
  p.payoutTo = "waiters";
  p.amount = 0.0;
  if (m_context->deps.storage) p.terminal = m_context->deps.storage->terminalName();
  p.isDeleted = false;
  return p;
}

// An edit fetches its payout by id; a new one is filled in from a timer callback, not inside this
// call. The QPointer covers a form dropped before the timer fires.
void PayoutFormController::load() {
  if (m_editId) {
    startDetached(loadEdited(*m_editId), "payout load", m_context->deps.env ? m_context->deps.env->reporter : nullptr);
    return;
  }
  m_context->deps.timers->singleShot(0ms, [self = QPointer(this)] {
    if (self) self->setPayout(self->newPayout());
  });
}

QCoro::Task<> PayoutFormController::loadEdited(std::string id) {
  QPointer<PayoutFormController> self(this);
  if (!m_context->deps.env) co_return;
  const PayoutApi api = ApiService(m_context->deps.env).payout();
  const std::optional<Payout> payout = co_await api.getPayoutById(std::move(id));
  // With no answer m_payout stays empty: the getters then return blank text or -1, and the change
  // and send methods do nothing.
  if (!self || !payout) co_return;
  setPayout(*payout);
}

// Changes arrive as a whole payout, so one signal is enough to refresh every text and index read
// from it.
void PayoutFormController::setPayout(Payout payout) {
  m_payout = std::move(payout);
  Q_EMIT payoutChanged();
}

QString PayoutFormController::titleKey() const {
  return editing() ? QStringLiteral("pos.payoutPage.payout.editHistory") : QStringLiteral("pos.payoutPage.payout.title");
}

QString PayoutFormController::payoutBy() const { return m_payout ? payoutText(m_payout->payoutBy) : QString(); }

QString PayoutFormController::timeText() const {
  if (!m_payout || !m_payout->payoutTime) return {};
  // As held: a new payout's local time, an edited one's as the server sent it.
  return QString::fromStdString(DateTimeExtension::format(*m_payout->payoutTime, "MM/dd/yy hh:mm a"));
}

// The value is the name as stored and goes back unchanged through onPayoutCategoryChange; the
// label is for display only.
QVariantList PayoutFormController::categories() const {
  QVariantList out;
  for (const auto& c : m_categories)
    out.push_back(QVariantMap{{"value", QString::fromStdString(c)}, {"label", getDisplayText(c)}});
  return out;
}

// Returns -1 without a payout or category, and also for a category the store no longer lists. An
// edited payout keeps such a category and sends it back unless another is chosen.
int PayoutFormController::categoryIndex() const {
  if (!m_payout || !m_payout->payoutCategory) return -1;
  const auto it = std::find(m_categories.begin(), m_categories.end(), *m_payout->payoutCategory);
  return it == m_categories.end() ? -1 : int(it - m_categories.begin());
}

QVariantList PayoutFormController::paymentTypes() const {
  QVariantList out;
  for (const auto& t : paymentTypeList())
    out.push_back(QVariantMap{{"value", QString::fromStdString(t)}, {"label", getDisplayText(t)}});
  return out;
}

int PayoutFormController::paymentTypeIndex() const {
  if (!m_payout || !m_payout->paymentType) return -1;
  const auto& types = paymentTypeList();
  const auto it = std::find(types.begin(), types.end(), *m_payout->paymentType);
  return it == types.end() ? -1 : int(it - types.begin());
}

QString PayoutFormController::payoutTo() const { return m_payout ? payoutText(m_payout->payoutTo) : QString(); }

QString PayoutFormController::amountText() const { return m_payout ? payoutMoney(m_payout->amount) : QString(); }

bool PayoutFormController::busy() const { return m_guard->busy(); }

// This and the next two change a copy and hand it to setPayout, so the signal is not forgotten.
// Before a payout is loaded there is nothing to change, and the input is dropped.
void PayoutFormController::onPayoutCategoryChange(const QString& value) {
  if (!m_payout) return;
  Payout p = *m_payout;
  p.payoutCategory = value.toStdString();
  setPayout(std::move(p));
}

void PayoutFormController::onPaymentTypeChange(const QString& value) {
  if (!m_payout) return;
  Payout p = *m_payout;
  p.paymentType = value.toStdString();
  setPayout(std::move(p));
}

void PayoutFormController::onPayToChange(const QString& value) {
  if (!m_payout) return;
  Payout p = *m_payout;
  p.payoutTo = value.toStdString();
  setPayout(std::move(p));
}

// The text reaches the payout only after typing has paused for kTypingQuietMs, which spares a
// payoutChanged for each key.
void PayoutFormController::typePayTo(const QString& text) {
  m_debouncer->debounce(kPayToLabel, std::chrono::milliseconds(kTypingQuietMs), [this, text] { onPayToChange(text); });
}

void PayoutFormController::clearPayTo() {
  // The cancel has to come first: a text still waiting from typePayTo would otherwise fire after
  // the clearing and bring the old name back.
  m_debouncer->cancel(kPayToLabel);
  onPayToChange(QString());
}

void PayoutFormController::onTapAmount() {
  if (!m_payout) return;
  m_amountGuard->trigger([this] { return askAmount(); }, "payout amount");
}

QCoro::Task<> PayoutFormController::askAmount() {
  QPointer<PayoutFormController> self(this);
  const std::shared_ptr<BackOfficeDialogs> dialogs = m_context->dialogs;
  if (!dialogs || !m_payout) co_return;
  // The popup controller is held by this coroutine, while the dialog gets only a raw pointer to
  // it. It must therefore live until the wait below has ended.
  auto popup = std::make_shared<NumberInputPopupController>(shownText(*m_context, "labels.payoutAmount", "Payout Amount"),
                                                            NumberInputPopupController::Type::Money,
                                                            QVariant(m_payout->amount.value_or(0.0)));
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/payout_page/PayoutAmountPopup.qml");
  dialog.properties = {{"controller", QVariant::fromValue(popup.get())}};
  dialog.barrierDismissible = false;
  const std::optional<QVariant> value = co_await dialogs->open(std::move(dialog));
  // A dismissed popup gives no value and leaves the amount alone. The payout is checked again
  // because it is read after the wait.
  if (!self || !value || !m_payout) co_return;
  bool number = false;
  const double amount = value->toDouble(&number);
  Payout p = *m_payout;
  // A value that can't be read as a number becomes 0.0, which the send methods then refuse.
  p.amount = number ? amount : 0.0;
  setPayout(std::move(p));
}

// Returns true when the send must stop, after telling the user. A missing, zero or negative amount
// is refused, while 0.01 passes.
bool PayoutFormController::refuseWithoutAmount() {
  if (m_payout && m_payout->amount.value_or(0.0) > 0) return false;
  if (m_context->dialogs) m_context->dialogs->showInfoAlert(shownText(*m_context, "labels.payoutAddAmount", "Please add an amount."));
  return true;
}

// The checks run twice: at the tap, so that a missing amount is reported at once, and after the
// quiet time, because the payout may have changed in between.
void PayoutFormController::onTapPayout() {
  if (m_sending || !m_payout || refuseWithoutAmount()) return;
  m_debouncer->debounce(kPayoutTag, std::chrono::milliseconds(kButtonQuietMs), [this] {
    if (m_sending || !m_payout || refuseWithoutAmount()) return;
    // Built after the quiet time, so the question names the amount held at that moment.
    const QString question = shownText(*m_context, "labels.payoutConfirm", "Do you want to make a payout of {amount}?",
                                       {{"amount", payoutMoney(m_payout->amount).toStdString()}});
    m_guard->trigger([this, question] { return confirmThenSend(question, kSendTag, false); }, "payout confirm");
  });
}

void PayoutFormController::onDone() {
  if (m_sending || !m_payout || refuseWithoutAmount()) return;
  // Shares kPayoutTag with onTapPayout, so both buttons go through the same debounce slot and
  // quick taps lead to one question.
  m_debouncer->debounce(kPayoutTag, std::chrono::milliseconds(kButtonQuietMs), [this] {
    if (m_sending || !m_payout || refuseWithoutAmount()) return;
    m_guard->trigger([this] { return confirmThenSend(shownText(*m_context, "labels.payoutSaveConfirm", "Are you sure you want to save?"), kUpdateTag, true); },
                     "payout confirm");
  });
}

// Runs under m_guard and ends before the request starts. The request needs the same guard, so it
// is put off through the debouncer instead of being started from in here.
QCoro::Task<> PayoutFormController::confirmThenSend(QString question, const char* tag, bool isUpdate) {
  QPointer<PayoutFormController> self(this);
  const std::shared_ptr<BackOfficeDialogs> dialogs = m_context->dialogs;
  if (!dialogs) co_return;
  const std::optional<bool> yes = co_await dialogs->confirmAlert(std::move(question));
  // The comparison covers both a "no" and a dialog closed without an answer.
  if (!self || yes != true || m_sending) co_return;
  // Set before the quiet time starts, so a tap between the answer and the request finds the form
  // already sending.
  m_sending = true;
  m_debouncer->debounce(tag, std::chrono::milliseconds(kSendQuietMs), [this, isUpdate] {
    // If the guard is taken, sendRequest never runs and can't reset the flag, so it is reset here;
    // otherwise the form would refuse further taps.
    if (!m_guard->trigger([this, isUpdate] { return sendRequest(isUpdate); }, "payout send")) m_sending = false;
  });
}

// Only announces the end; the page then drops the edited id and builds a new form. When no payout
// is being edited, the page finds the id unchanged and leaves the form as it is.
void PayoutFormController::onCancel() {
  Q_EMIT editEnded();
}

QCoro::Task<> PayoutFormController::sendRequest(bool isUpdate) {
  QPointer<PayoutFormController> self(this);
  // Whatever the end, the form takes taps again.
  struct Sent {
    QPointer<PayoutFormController> form;
    // Runs on every way out, an exception included. The QPointer is needed because the form may
    // have been deleted while the request was pending.
    ~Sent() {
      if (form) form->m_sending = false;
    }
  } sent{self};
  // The amount as it is now, not as it was at the tap.
  if (!m_payout || refuseWithoutAmount()) co_return;
  // Context and payout are copied to locals so that the print and the success alert still happen
  // when the form is gone by the time the answer comes.
  const std::shared_ptr<PayoutPageContext> context = m_context;
  const Payout payout = *m_payout;
  // An update names the member who allowed the edit, else the one signed in.
  const std::string staff = !m_editor.empty() ? m_editor : context->signedInNick();
  const PayoutApi api = ApiService(context->deps.env).payout();
  CustomResponse result;
  if (isUpdate) {
    result = co_await api.updatePayout(payout, staff);
  } else {
    result = co_await api.createPayout(payout);
  }
  if (result.code != 200) co_return;  // the client has shown why; the form stays as typed
  // Prints the payout that was sent, not the form's present content, which may have been changed
  // during the wait.
  context->print(payout);
  if (context->dialogs) context->dialogs->showSuccessAlert(shownText(*context, "labels.payoutComplete", "Payout Complete"));
  if (!self) co_return;
  setPayout(newPayout());
  // The page answers this signal by replacing this very form. That works because dropLater leaves
  // the object alive until control is back in the event loop.
  if (editing()) Q_EMIT editEnded();
}

// ---- the history's rows ----

void PayoutHistoryModel::setPayouts(std::vector<Payout> payouts) {
  // m_menus runs parallel to m_payouts, one flag per row, so both change inside the same reset and
  // every menu starts closed. The selection is a payout, not a row number, and so survives a
  // reload.
  beginResetModel();
  m_payouts = std::move(payouts);
  m_menus.assign(m_payouts.size(), false);
  endResetModel();
  Q_EMIT countChanged();
}

// The seven texts follow the order of the first seven columns in getTableHeader; the eighth column
// there has an empty title and gets no text. Change both together.
QStringList PayoutHistoryModel::cells(const Payout& p) {
  const QString time = p.payoutTime
                           ? QString::fromStdString(DateTimeExtension::format(p.payoutTime->toLocal(), "hh:mm a"))
                           : QString();
  return {time,
          payoutText(p.payoutCategory),
          payoutText(p.payoutTo),
          QString::fromStdString(PaymentTypeUtils::getPaymentType(p.paymentType.value_or(""))),
          payoutMoney(p.amount),
          payoutText(p.payoutBy),
          p.isDeleted ? QStringLiteral("Void") : QString()};
}

void PayoutHistoryModel::select(const Payout& payout) {
  m_selected = payout;
  // All rows are announced because the old selection's row must be redrawn too. In an empty model
  // count() - 1 would be -1, which is no valid index.
  if (count() > 0) Q_EMIT dataChanged(index(0), index(count() - 1), {SelectedRole});
}

// Rows out of range and unchanged states are ignored without a signal. Opening one row's menu
// doesn't close another's.
void PayoutHistoryModel::setMenuOpen(int row, bool open) {
  if (row < 0 || row >= count() || m_menus[std::size_t(row)] == open) return;
  m_menus[std::size_t(row)] = open;
  Q_EMIT dataChanged(index(row), index(row), {MenuOpenRole});
}

bool PayoutHistoryModel::menuOpen(int row) const {
  return row >= 0 && row < count() && m_menus[std::size_t(row)];
}

int PayoutHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant PayoutHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Payout& p = m_payouts[std::size_t(index.row())];
  switch (role) {
    case CellsRole: return cells(p);
    // Compared by value, so the highlight follows the payout if it moves to another row, and equal
    // payouts are highlighted together.
    case SelectedRole: return m_selected && *m_selected == p;
    case MenuOpenRole: return bool(m_menus[std::size_t(index.row())]);
    case VoidRole: return p.isDeleted;
    default: return {};
  }
}

QHash<int, QByteArray> PayoutHistoryModel::roleNames() const {
  return {{CellsRole, "cells"}, {SelectedRole, "selected"}, {MenuOpenRole, "menuOpen"}, {VoidRole, "voided"}};
}

// ---- the history ----

PayoutHistoryController::PayoutHistoryController(std::shared_ptr<PayoutPageContext> context, QObject* parent)
    : QObject(parent),
      m_context(std::move(context)),
      m_date(m_context->now().toLocal()),
      m_rows(std::make_unique<PayoutHistoryModel>()),
      m_debouncer(std::make_unique<Debouncer>(*m_context->deps.timers)),
      m_guard(std::make_unique<FutureAction>(m_context->deps.env ? m_context->deps.env->reporter : nullptr)) {
  // A renewed key reloads the day on show; voidPayout relies on this connection to refresh the
  // table.
  if (m_context->deps.refreshKey) {
    connect(m_context->deps.refreshKey, &Holder::changed, this, [this] {
      startDetached(reload(), "payout history", m_context->deps.env ? m_context->deps.env->reporter : nullptr);
    });
  }
  startDetached(reload(), "payout history", m_context->deps.env ? m_context->deps.env->reporter : nullptr);
}

PayoutHistoryController::~PayoutHistoryController() = default;

QString PayoutHistoryController::dateText() const {
  return QString::fromStdString(DateTimeExtension::format(m_date, "MM/dd/yyyy"));
}

namespace {
// Compares the fields as they stand, so both times must be in the same zone; the callers pass
// local times.
bool sameLocalDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}
QDate calendarDayOf(const DateTime& d) { return QDate(d.year(), d.month(), d.day()); }
}  // namespace

// The limits are worked out from the clock on each call. A page left open past midnight can
// therefore step forward to the new day.
bool PayoutHistoryController::isMinDate() const {
  return sameLocalDay(m_date, m_context->now().toLocal().addSeconds(-kReachSeconds));
}

bool PayoutHistoryController::isMaxDate() const { return sameLocalDay(m_date, m_context->now().toLocal()); }

QDate PayoutHistoryController::chosenDay() const { return calendarDayOf(m_date); }

QDate PayoutHistoryController::firstDay() const {
  return calendarDayOf(m_context->now().toLocal().addSeconds(-kReachSeconds));
}

QDate PayoutHistoryController::lastDay() const { return calendarDayOf(m_context->now().toLocal()); }

QVariantList PayoutHistoryController::getTableHeader() {
  static const std::pair<const char*, int> columns[] = {
      {"pos.payoutPage.history.payoutTime", 200}, {"pos.payoutPage.history.payoutCategory", 800},
      {"pos.payoutPage.history.payoutTo", 200},   {"pos.payoutPage.history.paymentType", 300},
      {"pos.payoutPage.history.amount", 200},     {"pos.payoutPage.history.payoutBy", 200},
      {"pos.payoutPage.history.status", 200},     {"", 200}};
  QVariantList out;
  for (const auto& [title, width] : columns) out.push_back(QVariantMap{{"title", title}, {"width", width}});
  return out;
}

// The date is stored before the reload starts, because reload reads m_date for its request.
void PayoutHistoryController::setDate(DateTime date) {
  m_date = date;
  Q_EMIT dateChanged();
  startDetached(reload(), "payout history", m_context->deps.env ? m_context->deps.env->reporter : nullptr);
}

void PayoutHistoryController::back() {
  if (isMinDate()) return;
  setDate(m_date.addSeconds(-DateTime::kDaySeconds));
}

void PayoutHistoryController::forward() {
  if (isMaxDate()) return;
  setDate(m_date.addSeconds(DateTime::kDaySeconds));
}

// Both end days are allowed; an invalid day or one outside them changes nothing.
void PayoutHistoryController::pickDay(const QDate& day) {
  if (!day.isValid() || day < firstDay() || day > lastDay()) return;
  setDate(DateTime::fromFields(day.year(), day.month(), day.day()));
}

QCoro::Task<> PayoutHistoryController::reload() {
  QPointer<PayoutHistoryController> self(this);
  // Marks this load as the latest. If day A is loading as 1 and the user steps to day B, which
  // loads as 2, A's late answer finds 1 against 2 and is dropped instead of filling B's table.
  const quint64 serial = ++m_loadSerial;
  if (!m_context->deps.env) co_return;
  const PayoutApi api = ApiService(m_context->deps.env).payout();
  // The header alone while the load is pending.
  m_rows->setPayouts({});
  std::vector<Payout> payouts;
  try {
    payouts = co_await api.payouts(m_date.toLocal().toIso());
  } catch (...) {
    // The client reported it; the table keeps its header alone.
    if (self && serial == m_loadSerial) m_rows->setPayouts({});
    // Passed on so that the detached task ends as failed rather than as an empty day.
    throw;
  }
  if (!self || serial != m_loadSerial) co_return;
  m_rows->setPayouts(std::move(payouts));
}

// Returns a copy, so an edit, void or print keeps the payout that was tapped even if the table is
// reloaded meanwhile.
std::optional<Payout> PayoutHistoryController::payoutAt(int row) const {
  if (row < 0 || row >= m_rows->count()) return std::nullopt;
  return m_rows->payouts()[std::size_t(row)];
}

void PayoutHistoryController::tapRow(int row) {
  if (const auto p = payoutAt(row)) m_rows->select(*p);
}

void PayoutHistoryController::toggleMenu(int row) {
  m_rows->setMenuOpen(row, !m_rows->menuOpen(row));
}

void PayoutHistoryController::edit(int row) {
  const auto payout = payoutAt(row);
  if (!payout || !m_context->deps.gate) return;
  m_guard->trigger(
      [this, payout = *payout]() -> QCoro::Task<> {
        QPointer<PayoutHistoryController> self(this);
        RightsGate* gate = m_context->deps.gate;
        const Authorisation a = co_await gate->allow(StaffPermission::modifyPayout);
        if (!self || !a) co_return;
        // When the answer names no authorising member, the signed-in one is recorded. The nick
        // travels with the edit and is sent as the staff name on update.
        co_await onEdit(payout, a.authorisedBy ? a.authorisedBy->nickName : m_context->signedInNick());
      },
      "payout edit");
}

// A payout already voided can't be edited; the user is told instead, after the permission has been
// given.
QCoro::Task<> PayoutHistoryController::onEdit(Payout payout, std::string editor) {
  if (payout.isDeleted) {
    if (m_context->dialogs) m_context->dialogs->showFailedAlert(voidedText(*m_context));
    co_return;
  }
  Q_EMIT editRequested(payoutText(payout.id), QString::fromStdString(editor));
}

void PayoutHistoryController::voidRow(int row) {
  const auto payout = payoutAt(row);
  if (!payout || !m_context->deps.gate) return;
  m_guard->trigger(
      [this, payout = *payout]() -> QCoro::Task<> {
        QPointer<PayoutHistoryController> self(this);
        RightsGate* gate = m_context->deps.gate;
        const Authorisation a = co_await gate->allow(StaffPermission::modifyPayout);
        if (!self || !a) co_return;
        // The record names who allowed the void.
        co_await onVoid(payout, a.authorisedBy ? a.authorisedBy->nickName : m_context->signedInNick());
      },
      "payout void");
}

QCoro::Task<> PayoutHistoryController::onVoid(Payout payout, std::string staff) {
  QPointer<PayoutHistoryController> self(this);
  const std::shared_ptr<BackOfficeDialogs> dialogs = m_context->dialogs;
  // The void needs a confirmation, so without dialogs it can't go ahead.
  if (!dialogs) co_return;
  if (payout.isDeleted) {
    dialogs->showFailedAlert(voidedText(*m_context));
    co_return;
  }
  const std::optional<bool> yes = co_await dialogs->confirmAlert(shownText(*m_context, "labels.payoutVoidConfirm", "Are you sure you want void this?"));
  if (!self || yes != true) co_return;
  // The request starts detached after the quiet time, not under m_guard, so the guard is free
  // again as soon as the question is answered.
  m_debouncer->debounce(kVoidTag, std::chrono::milliseconds(kVoidQuietMs), [this, payout, staff] {
    startDetached(voidPayout(payout, staff), "payout void",
                  m_context->deps.env ? m_context->deps.env->reporter : nullptr);
  });
}

QCoro::Task<> PayoutHistoryController::voidPayout(Payout payout, std::string staff) {
  QPointer<PayoutHistoryController> self(this);
  // Held locally so that the refresh and the print still take place if the history tab is closed
  // during the request.
  const std::shared_ptr<PayoutPageContext> context = m_context;
  const PayoutApi api = ApiService(context->deps.env).payout();
  const std::string id = payout.id.value_or("");
  const CustomResponse result = co_await api.voidPayout(id, std::move(staff));
  if (result.code != 200) co_return;
  if (context->deps.refreshKey) {
    // The constructor's connection turns this into a reload, so the direct reload below is only
    // for a page without a key; doing both would load the day twice.
    context->deps.refreshKey->renew();
  } else if (self) {
    startDetached(reload(), "payout history", context->deps.env ? context->deps.env->reporter : nullptr);
  }
  // Fetched again so that the print shows the record as the server holds it after the void, not
  // the copy taken from the row.
  std::optional<Payout> back = co_await api.getPayoutById(id);
  if (!back) co_return;
  if (back->payoutTime) back->payoutTime = back->payoutTime->toLocal();
  // Without a modification time from the server, the present local time is printed.
  back->lastModified = back->lastModified ? back->lastModified->toLocal() : context->now().toLocal();
  context->print(std::move(*back));
}

void PayoutHistoryController::printRow(int row) {
  const auto payout = payoutAt(row);
  if (!payout) return;
  m_guard->trigger([this, payout = *payout, row] { return onPrint(payout, row); }, "payout print");
}

QCoro::Task<> PayoutHistoryController::onPrint(Payout payout, int row) {
  QPointer<PayoutHistoryController> self(this);
  const std::shared_ptr<PayoutPageContext> context = m_context;
  const PrinterApi printer = ApiService(context->deps.env).printer();
  // Taken before the payout is moved into the print call, as the id is needed afterwards to
  // recognise the row.
  const std::optional<std::string> id = payout.id;
  try {
    co_await printer.printPayout(std::move(payout), context->reportPrinterId());
  } catch (const std::exception& e) {
    // A failed print is not shown.
    qCInfo(lcPayout).noquote() << "payout print failed:" << e.what();
  }
  if (!self) co_return;
  const auto listed = payoutAt(row);
  // The table may have been reloaded during the print. If row 2 now holds a payout with another
  // id, its menu is left as it is.
  if (listed && listed->id == id) m_rows->setMenuOpen(row, false);
}

// ---- the page ----

PayoutPageController::PayoutPageController(QObject* parent)
    : QObject(parent), m_host(std::make_unique<BodyDialogScope>()) {}

PayoutPageController::~PayoutPageController() {
  // Closes the dialogs opened through this page's scope before the page's members are destroyed.
  m_host->closeAll();
}

void PayoutPageController::open(PayoutPageDeps deps) {
  m_context = std::make_shared<PayoutPageContext>();
  m_context->deps = std::move(deps);
  // Both tab controllers build a Debouncer on the timers, so without them no tab is shown.
  if (!m_context->deps.timers) return;
  if (m_context->deps.dialogs) m_context->dialogs = m_context->deps.dialogs(*m_host);
  showTab(QStringLiteral("payout"));
}

void PayoutPageController::selectTab(const QString& tab) {
  // Tapping the tab already on show does nothing; rebuilding the form would throw away what was
  // typed.
  if (!m_context || tab == m_tab) return;
  showTab(tab);
}

void PayoutPageController::showTab(const QString& tab) {
  // Any name but "history" means the form. From setEditId the argument is a reference to m_tab
  // itself, so the lines below read m_tab.
  m_tab = tab == QLatin1String("history") ? QStringLiteral("history") : QStringLiteral("payout");
  dropLater(m_form);
  dropLater(m_history);
  if (m_tab == QLatin1String("payout")) {
    // The edited id outlives a tab switch: going to the history and back opens the same payout
    // again, fetched anew and without unsaved changes.
    m_form = std::make_unique<PayoutFormController>(m_context, m_editId, m_editor);
    connect(m_form.get(), &PayoutFormController::editEnded, this, [this] { setEditId(std::nullopt); });
    m_form->load();
  } else {
    m_history = std::make_unique<PayoutHistoryController>(m_context);
    connect(m_history.get(), &PayoutHistoryController::editRequested, this,
            [this](const QString& id, const QString& editor) {
              // Set directly, not through setEditId, which ignores an id equal to the current one
              // and doesn't leave the history tab. Choosing the same payout twice must still open
              // the form, with the new editor.
              m_editId = id.toStdString();
              m_editor = editor.toStdString();
              showTab(QStringLiteral("payout"));
            });
  }
  Q_EMIT tabChanged();
}

void PayoutPageController::setEditId(std::optional<std::string> id, std::string editor) {
  if (id == m_editId) return;
  m_editId = std::move(id);
  // The editor is cleared along with the id, so the nick from one edit can't sign a later one.
  m_editor = m_editId ? std::move(editor) : std::string();
  // While the history is on show the id is only stored; the form picks it up when it is next
  // built.
  if (m_tab == QLatin1String("payout")) showTab(m_tab);
}

}  // namespace kelth
