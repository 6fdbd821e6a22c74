/*
 * Runs the membership page around one customer record: a lookup fills m_member, and the displayed
 * texts, the history tab, the reload and the redemption all read from it. The start and the taps
 * go through m_guard as coroutines, which ask through m_dialogs, call the cloud and then change
 * state or leave through the callbacks in m_deps. The page can go away during a wait, so a step
 * that goes on afterwards tests a QPointer to the page before it touches a member. A new customer
 * is set through setMember, so that the signals and the history follow it.
 */
#include "ui/pos/card_order/membership_card_order.h"

#include <cmath>
#include <exception>

#include "core/detached_task.h"
#include "core/format/string_extension.h"
#include "core/http/dialogs.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "records/customer/terminal_identity.h"
#include "services/cloud/cloud_service.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "ui/pos/shell/pos_route_args.h"

namespace kelth {

// The later initialisers read m_deps, not the moved-from parameter; this works because m_deps is
// declared before them in the class.
CardOrderPageMembershipController::CardOrderPageMembershipController(MembershipCardOrderDeps deps,
                                                                     std::optional<std::string> customerId,
                                                                     QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_customerId(std::move(customerId)), m_scope(m_deps.host),
      m_guard(std::make_unique<FutureAction>(m_deps.reporter)) {
  // The page's own dialogs hold a plain pointer to m_scope, so their questions belong to this
  // page, while the busy overlay goes to alerts.
  m_dialogs = m_deps.dialogs ? m_deps.dialogs : makeBodyMembershipDialogs(&m_scope, m_deps.alerts);
}

CardOrderPageMembershipController::~CardOrderPageMembershipController() { m_scope.closeAll(); }

CloudService CardOrderPageMembershipController::cloud() const {
  if (m_deps.cloudHost.empty()) return CloudService::forFlavour(m_deps.env);
  return CloudService(m_deps.env, m_deps.cloudHost, m_deps.cloudHost);
}

MembershipCardOrderDialogs& CardOrderPageMembershipController::dialogs() { return *m_dialogs; }

std::string CardOrderPageMembershipController::translated(const std::string& key) const {
  return m_deps.translator ? m_deps.translator->tr(key) : key;
}

std::string CardOrderPageMembershipController::staffName() const {
  return m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->nickName : std::string();
}

QString CardOrderPageMembershipController::memberName() const {
  return m_member ? QString::fromStdString(m_member->fName + " " + m_member->lName) : QString();
}

QString CardOrderPageMembershipController::levelName() const {
  if (!m_member || !m_member->customerMembership || !m_member->customerMembership->rewardLv) return {};
  return QString::fromStdString(m_member->customerMembership->rewardLv->name);
}

// A customer without a membership shows as zero credit, not as a blank.
QString CardOrderPageMembershipController::creditText() const {
  const double credit = m_member && m_member->customerMembership ? m_member->customerMembership->prepaidAmt : 0.0;
  return QString::fromStdString(MathUtils::currencyFormat(credit));
}

QString CardOrderPageMembershipController::pointsText() const {
  return QString::number(m_member && m_member->customerMembership ? m_member->customerMembership->points : 0);
}

// The member is stored before the signal because the bound getters read it at once. The history is
// rebuilt even for the same customer, which is how it picks up a redemption just made.
void CardOrderPageMembershipController::setMember(std::shared_ptr<Customer> member) {
  m_member = std::move(member);
  emit memberChanged();
  rebuildHistory();
}

void CardOrderPageMembershipController::closePage() {
  if (m_deps.close) m_deps.close();
}

// Built anew each time the tab shows a member, so it starts from its first state.
void CardOrderPageMembershipController::rebuildHistory() {
  // A customer without an id has nothing to query by, so the tab then stays without a history.
  const bool wanted = m_historyTab && m_member && m_member->id;
  // The view bound to the old history may still read it until it goes.
  std::unique_ptr<CardOrderMembershipHistoryController> old = std::move(m_history);
  if (wanted) {
    MembershipHistoryDeps h;
    h.env = m_deps.env;
    h.cloudHost = m_deps.cloudHost;
    // The clock is captured by copy, so the history does not reach back into this page's m_deps.
    // Without one, h.clock stays empty and the history takes the system time.
    if (m_deps.clock) h.clock = [clock = m_deps.clock] { return clock().toLocal().toQDateTime(); };
    m_history = std::make_unique<CardOrderMembershipHistoryController>(std::move(h), *m_member->id);
    m_history->initState();
  }
  if (!old && !m_history) return;
  emit historyChanged();
  // Deleted from the event loop, after the signal has let the view move to the new pointer.
  // Deleting it before the signal would leave the view bound to a dead object.
  if (old) old.release()->deleteLater();
}

// Index 1 is the history and any other index the summary. Choosing the current tab again returns
// early, so it does not reload the history.
void CardOrderPageMembershipController::selectTab(int index) {
  const bool history = index == 1;
  if (history == m_historyTab) return;
  m_historyTab = history;
  emit tabChanged();
  rebuildHistory();
}

void CardOrderPageMembershipController::start() {
  if (m_started) return;
  m_started = true;
  // The start shares the guard with the taps, so a tap during the first question or lookup is
  // refused too.
  m_guard->trigger([this] { return initState(); }, "membership card order start");
}

void CardOrderPageMembershipController::changeMemberTapped() {
  m_guard->trigger([this] { return showChangeMemberDialog(); }, "membership change");
}

void CardOrderPageMembershipController::reloadTapped() {
  m_guard->trigger([this] { return showTopupDialog(); }, "membership reload");
}

void CardOrderPageMembershipController::redeemTapped() {
  m_guard->trigger([this] { return showRedeemPointsDialog(); }, "membership redeem");
}

// An id from the route is looked up like typed text; a missing or empty one leads to the question
// instead.
QCoro::Task<void> CardOrderPageMembershipController::initState() {
  if (m_customerId && !m_customerId->empty()) {
    co_await changeMember(QString::fromStdString(*m_customerId));
  } else {
    co_await showChangeMemberDialog();
  }
}

QCoro::Task<void> CardOrderPageMembershipController::showChangeMemberDialog() {
  const QPointer<CardOrderPageMembershipController> alive(this);
  const std::optional<QString> text = co_await dialogs().memberNumber(
      QString::fromStdString(translated("cardOrderPage.membership")), QString::fromStdString(translated("dialog.scanSwipe")));
  if (!alive) co_return;
  // Cancelling or confirming an empty text keeps the member already shown; only a page that has
  // none closes.
  if (!text || text->isEmpty()) {
    if (!m_member) closePage();
    co_return;
  }
  co_await changeMember(*text);
}

QCoro::Task<void> CardOrderPageMembershipController::changeMember(QString searchText) {
  const QPointer<CardOrderPageMembershipController> alive(this);
  const std::string term = StringExtension::toAlphaNumberic(searchText.toStdString());
  const CloudService service = cloud();
  // This copy keeps the dialogs alive beyond the page, so the overlay can be taken down below even
  // if the page closed during the lookup. That is why dismiss comes before the alive test.
  std::shared_ptr<MembershipCardOrderDialogs> shown = m_dialogs;
  shown->showLoading();
  std::shared_ptr<Customer> found;
  // Tells a lookup that threw from one that answered with nobody; both leave found null, but only
  // the second may offer to link a customer.
  bool failed = false;
  try {
    found = co_await service.getLoyaltyMember(term);
  } catch (const std::exception&) {
    failed = true;  // reported by the client
  }
  shown->dismiss();
  if (!alive) co_return;
  if (failed) {
    // Nothing to ask about a lookup that never answered; without a member the page has nothing to show.
    if (!m_member) closePage();
    co_return;
  }
  if (found) {
    setMember(std::move(found));
    co_return;
  }
  co_await showLinkCustomerDialog(searchText);
}

// Staff with the right may go on to the customer page. No right, a refusal or a closed notice all
// end at the last line, which closes the page only when it shows no member.
QCoro::Task<void> CardOrderPageMembershipController::showLinkCustomerDialog(QString searchText) {
  const QPointer<CardOrderPageMembershipController> alive(this);
  if (m_deps.staff && m_deps.staff->checkPermission()) {
    const std::string message =
        m_deps.translator ? m_deps.translator->tr("cardOrderPage.linkCustomerDescription", {{"input", searchText.toStdString()}})
                          : "cardOrderPage.linkCustomerDescription";
    const std::optional<bool> link = co_await dialogs().linkCustomer(
        QString::fromStdString(message), QString::fromStdString(translated("cardOrderPage.linkCustomer")));
    if (!alive) co_return;
    if (link && *link) {
      if (m_deps.holders) m_deps.holders->customerPhoneNumber.resetCustomerPhoneNumber();
      if (m_deps.push) m_deps.push("/customer", QVariant());
      if (m_deps.removeRoute) m_deps.removeRoute(kRoute);
      // Returning here skips closePage, since the page leaves by its route entry being dropped.
      co_return;
    }
  }
  if (!m_member) closePage();
}

QCoro::Task<void> CardOrderPageMembershipController::showTopupDialog() {
  const QPointer<CardOrderPageMembershipController> alive(this);
  // The copy keeps this customer alive across the waits, even if m_member is replaced meanwhile.
  const std::shared_ptr<Customer> member = m_member;
  if (!member || !member->id) co_return;
  const std::optional<double> amount = co_await dialogs().amount(QString::fromStdString(translated("dialog.amount")));
  // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
  if (!alive || !amount || !(*amount > 0)) co_return;
  const CloudService service = cloud();
  std::shared_ptr<Customer> fresh;
  try {
    fresh = co_await service.getCustomer(*member->id);
  } catch (const std::exception&) {
    co_return;
  }
  if (!alive || !fresh) co_return;
  // The balance as the cloud holds it now: a reload made elsewhere since the
  // lookup is not lost from the line.
  const auto& held = fresh->customerMembership ? fresh->customerMembership : member->customerMembership;
  // Uses the looked-up membership when the fresh record has none, and 0 when neither has one.
  const double balance = held ? held->prepaidAmt : 0.0;
  CardOrderService* cards = m_deps.cardOrders;
  if (!cards) co_return;
  // Rounded to whole cents: 25.504 becomes 2550.4, then 2550, then 25.50.
  const double reload = std::round(*amount * 100.0) / 100.0;
  std::shared_ptr<CardOrder> order;
  try {
    order = co_await cards->createMembershipOrder(staffName(), fresh->id.value_or(""), fresh->getFullName(),
                                                  fresh->getDefaultPhoneNumber());
    if (!alive) co_return;
    // Without a card order of its own the line would land on whichever card order the terminal holds.
    if (!order) co_return;
    // The call names no order: the line goes to the one the service holds, which is why the order
    // must have been created just before.
    order = co_await cards->createMembershipDetail(balance, reload);
  } catch (const std::exception&) {
    co_return;
  }
  if (!alive || !order) co_return;
  if (m_deps.push) m_deps.push("/card-order-payment", QVariant::fromValue(CardOrderArg{std::move(order)}));
}

// The reward settings are fetched first because the dialog is built from them; if that fails,
// nothing opens.
QCoro::Task<void> CardOrderPageMembershipController::showRedeemPointsDialog() {
  const QPointer<CardOrderPageMembershipController> alive(this);
  const std::shared_ptr<Customer> member = m_member;
  if (!member || !member->id) co_return;
  const CloudService service = cloud();
  RewardSetting setting;
  try {
    setting = co_await service.getRewardSetting();
  } catch (const std::exception&) {
    co_return;
  }
  if (!alive) co_return;
  MembershipRedeemDialogController::Context context;
  if (m_deps.storage) context.terminal = TerminalIdentity::fromStorage(*m_deps.storage);
  context.clock = m_deps.clock;
  const std::int64_t points = member->customerMembership ? member->customerMembership->points : 0;
  std::optional<RewardTransaction> chosen = co_await dialogs().redeem(points, std::move(setting), context);
  if (!alive || !chosen) co_return;
  // Needs at least one point or some credit: 0 points with 5.00 credit goes on, 0 points with no
  // credit stops here.
  if (chosen->points < 1 && !(chosen->prepaidAmt > 0)) co_return;
  // The dialog returns only the selection; the customer, the staff member (0 when nobody is signed
  // in) and the redeem mark are filled in here before sending.
  chosen->customerID = *member->id;
  chosen->staffID = m_deps.staff && m_deps.staff->staff() ? m_deps.staff->staff()->id.value_or(0) : 0;
  chosen->setAsProcessRedeem();
  bool accepted = false;
  try {
    accepted = co_await service.newLoyaltyMemberHistory({std::make_shared<RewardTransaction>(*chosen)});
  } catch (const std::exception&) {
    co_return;
  }
  if (!alive) co_return;
  // A refusal by the cloud gets the failure dialog, while an exception has already ended the step
  // without one.
  if (!accepted) {
    co_await dialogs().redeemResult(false, std::nullopt);
    co_return;
  }
  // Looks the member up again by id before reporting success, so that the page, the history and
  // the result dialog take their figures from the new record.
  co_await changeMember(QString::fromStdString(*member->id));
  if (!alive) co_return;
  std::optional<CustomerMembership> membership = m_member ? m_member->customerMembership : std::nullopt;
  co_await dialogs().redeemResult(true, std::move(membership));
}

}  // namespace kelth
