/*
 * Keeps the member record of the form's customer in step with the cloud and runs the three actions
 * of its block. A refresh pairs the customer id with the enrolment switch, and a pair not seen
 * last time starts a numbered fetch whose answer fills the rows. Button presses pass through the
 * guard, two of them through the debouncer first, into coroutines that ask, call the cloud and
 * then change the switch or the form. The block can be destroyed while a coroutine waits, so each
 * one holds a QPointer and tests it before touching members again.
 */
#include "ui/pos/customer_page/customer_membership_block.h"

#include <QPointer>

#include <chrono>
#include <cmath>

#include "core/detached_task.h"
#include "core/http/custom_response.h"
#include "core/math_utils.h"
#include "records/customer/customer.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/reward_customer_service.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/pos/customer_page/customer_block_dialogs.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_page_rules.h"

namespace kelth {

UpdateMemberCardController::UpdateMemberCardController(Debouncer& debouncer, QObject* parent)
    : QObject(parent), m_debouncer(debouncer) {}

// The waiting callback captures this controller, which is a local of editMemberCard and goes away
// before the debouncer does.
UpdateMemberCardController::~UpdateMemberCardController() { m_debouncer.cancel("updateCardNumber"); }

void UpdateMemberCardController::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
}

void UpdateMemberCardController::onUpdateCardNumber() {
  // The text is read when the wait ends, not at the press, so characters typed within those 300 ms
  // are handed on too.
  m_debouncer.debounce("updateCardNumber", std::chrono::milliseconds(kConfirmMs),
                       [this] { Q_EMIT finished(m_text); });
}

CustomerMembershipBlock::CustomerMembershipBlock(const CustomerPageDeps& deps, Debouncer& debouncer,
                                                 CustomerFormController& form, QObject* parent)
    : QObject(parent), m_deps(deps), m_debouncer(debouncer), m_form(form) {
  // The guard is a child of the block and is deleted with it. The reporter may be null, as a page
  // without an environment has none.
  m_guard = new FutureAction(deps.env ? deps.env->reporter : nullptr, this);
}

// Both waits capture the block, so neither may fire once it is gone.
CustomerMembershipBlock::~CustomerMembershipBlock() {
  m_debouncer.cancel("onReload");
  m_debouncer.cancel("editMemberCard");
}

std::string CustomerMembershipBlock::customerId() const {
  // Only a customer stored in the cloud has a member record to ask for.
  if (!m_form.existed() || !m_form.working()) return {};
  // An empty id stands for "no member record to ask for": refresh clears the block on it, and
  // enrol and reload stop.
  return m_form.working()->id.value_or("");
}

std::string CustomerMembershipBlock::maskCard(const std::optional<std::string>& number) {
  if (!number || number->empty()) return {};
  // The size test also protects the subtraction below, which is unsigned and would wrap for a
  // short number. "1234" gives "****1234" and "12345678" gives "****5678".
  if (number->size() <= 4) return "****" + *number;
  return "****" + number->substr(number->size() - 4);
}

QString CustomerMembershipBlock::level() const {
  if (!m_info || !m_info->rewardLv) return {};
  return QString::fromStdString(m_info->rewardLv->name);
}

QString CustomerMembershipBlock::balance() const {
  return QString::fromStdString(MathUtils::currencyFormat(m_info ? m_info->prepaidAmt.value_or(0.0) : 0.0));
}

QString CustomerMembershipBlock::points() const {
  const double p = m_info ? m_info->points.value_or(0.0) : 0.0;
  // Rounds halves away from zero, so 12.5 points show as 13. No record, or one without points,
  // shows 0.
  return QString::number(static_cast<qlonglong>(std::llround(p)));
}

QString CustomerMembershipBlock::card() const {
  return QString::fromStdString(maskCard(m_form.working() ? m_form.working()->vipCardID : std::nullopt));
}

// ---- the member fetch

void CustomerMembershipBlock::refresh() {
  const std::pair<std::string, bool> key{customerId(), m_switch};
  if (m_key && *m_key == key) {
    Q_EMIT changed();  // the card number may have changed
    return;
  }
  // Stored before the answer arrives, so further calls with the same pair don't start a second
  // fetch while one is under way.
  m_key = key;
  // Counted up even when the id is empty: that outdates a fetch still on its way, which would
  // otherwise refill the record cleared below.
  const quint64 serial = ++m_serial;
  if (key.first.empty()) {
    m_loading = false;
    m_info.reset();
    Q_EMIT changed();
    return;
  }
  // The former record stays in m_info during the fetch. member() is false while loading, and fetch
  // needs the old record to see whether one was lost.
  m_loading = true;
  Q_EMIT changed();
  startDetached(fetch(key.first, serial), "member fetch");
}

// The id is taken by value because the coroutine outlives the local pair in refresh that it came
// from.
QCoro::Task<void> CustomerMembershipBlock::fetch(std::string customerId, quint64 serial) {
  QPointer<CustomerMembershipBlock> self(this);
  const RewardCustomerService service = m_deps.cloudHost.empty() ? RewardCustomerService(m_deps.env)
                                                                 : RewardCustomerService(m_deps.env, m_deps.cloudHost);
  std::optional<RewardCustomerInfo> found = co_await service.getRewardCustomerById(customerId);
  // An older pair's answer is not kept.
  if (!self || serial != m_serial) co_return;
  // Must be read before the new answer overwrites the record.
  const bool had = m_info.has_value();
  m_info = std::move(found);
  m_loading = false;
  Q_EMIT changed();
  // A record that was there and is now missing turns the switch off. If it was on, the pair
  // changes and one more fetch runs; by then had is false, so it ends there.
  if (had && !m_info) setSwitch(false);
}

void CustomerMembershipBlock::setSwitch(bool on) {
  if (on == m_switch) return;
  // Set before refresh, which builds its pair from this value.
  m_switch = on;
  refresh();
}

// ---- enrolment

void CustomerMembershipBlock::onToggle() {
  m_guard->trigger([this] { return enrol(); }, "member enrolment");
}

QCoro::Task<void> CustomerMembershipBlock::enrol() {
  QPointer<CustomerMembershipBlock> self(this);
  const std::shared_ptr<CustomerBlockDialogs> dialogs = m_deps.blockDialogs;
  // Taken before the question, so the request goes to the customer the question was asked about.
  const std::string id = customerId();
  if (!dialogs || id.empty()) co_return;
  const std::optional<bool> yes = co_await dialogs->confirm(m_deps.tr("pos.customerPage.membership.toggleAlert"));
  // A "no" and a question closed without an answer both stop here.
  if (!self || yes != std::optional<bool>(true)) co_return;
  const RewardCustomerService service = m_deps.cloudHost.empty() ? RewardCustomerService(m_deps.env)
                                                                 : RewardCustomerService(m_deps.env, m_deps.cloudHost);
  const CustomResponse reply = co_await service.createRewardCustomer(id);
  if (!self) co_return;
  if (reply.code == 200) {
    // Moves the pair from, say, ("17", false) to ("17", true), which makes refresh fetch the new
    // record. With an unchanged pair it would keep the earlier answer of no member.
    setSwitch(true);
  } else if (m_deps.dialogs) {
    m_deps.dialogs->infoAlert(reply.message.value_or(""));
  }
}

// ---- reload or redeem

void CustomerMembershipBlock::onReload() {
  // Taps less than 200 ms apart count as one: taps at 0 and 150 ms start a single run at 350 ms.
  m_debouncer.debounce("onReload", std::chrono::milliseconds(kTapMs), [this] {
    m_guard->trigger([this] { return reload(); }, "membership card order");
  });
}

QCoro::Task<void> CustomerMembershipBlock::reload() {
  QPointer<CustomerMembershipBlock> self(this);
  const std::shared_ptr<CustomerBlockDialogs> dialogs = m_deps.blockDialogs;
  const std::string id = customerId();
  if (!dialogs || id.empty()) co_return;
  // That page reloads credit and redeems points: the hub's own right.
  if (!dialogs->signedInHolds(StaffPermission::rewardReload)) {
    if (m_deps.dialogs) m_deps.dialogs->infoAlert(m_deps.tr("noPermission"));
    co_return;
  }
  // Copied, like the id, so that the success alert's callback needs nothing from the block, which
  // may be gone by then.
  const std::function<void(std::string)> open = m_deps.openMembership;
  const std::optional<bool> yes = co_await dialogs->confirm(m_deps.tr("pos.customerPage.leavePageAlert"));
  if (!self) co_return;
  // Anything but a yes opens the membership page without saving. A yes saves first and opens it
  // from the success alert, and a refused save stays on the form.
  if (yes != std::optional<bool>(true)) {
    if (open) open(id);
    co_return;
  }
  // What the form shows is what is saved.
  m_form.flushEdits();
  const CustomResponse reply = co_await m_deps.cloud().updateCustomer(customer_page::sentCustomer(*m_form.working()));
  if (!self) co_return;
  if (!m_deps.dialogs) co_return;
  if (reply.code != 200) {
    m_deps.dialogs->infoAlert(reply.message.value_or(""));
    co_return;
  }
  m_deps.dialogs->successAlert(kSaved, [open, id] {
    if (open) open(id);
  });
}

// ---- member card

void CustomerMembershipBlock::onEditMemberCard() {
  m_debouncer.debounce("editMemberCard", std::chrono::milliseconds(kTapMs), [this] {
    m_guard->trigger([this] { return editMemberCard(); }, "member card dialog");
  });
}

QCoro::Task<void> CustomerMembershipBlock::editMemberCard() {
  QPointer<CustomerMembershipBlock> self(this);
  const std::shared_ptr<CustomerBlockDialogs> dialogs = m_deps.blockDialogs;
  if (!dialogs) co_return;
  const int generation = m_form.generation();
  // Lives in this coroutine's frame, so it lasts as long as the dialog is awaited, and its
  // destructor drops a Confirm still waiting.
  UpdateMemberCardController dialog(m_debouncer);
  const std::optional<QString> number = co_await dialogs->memberCard(dialog);
  // Meant for the customer the dialog was opened over.
  if (!self || !number || generation != m_form.generation()) co_return;
  Customer::Changes c;
  // An empty entry is stored as an empty string, which maskCard shows as nothing.
  c.vipCardID = std::optional<std::string>(number->toStdString());
  m_form.setWorking(m_form.working()->copyWith(c));
}

}  // namespace kelth
