/*
 * Lets a guest join as a member, sign in with a phone number or skip, then starts the order and
 * opens the menu. One flag switches the page between join and sign-in, and decides its texts, the
 * fields that are checked and the request that is sent. Typing a phone number schedules a lookup,
 * whose answer `validate` later uses to refuse a number already known. Joining, signing in and
 * skipping share one guard, so one runs at a time, and they meet in `createOrderAndGo`. The
 * coroutines watch the page through a QPointer, since it can close while a request is out.
 */
#include "ui/tablet/member_join_page.h"

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "records/customer/customer.h"
#include "records/customer/member.h"
#include "records/order/order.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/cloud_support.h"
#include "services/cloud/self_order_members.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/guest_contact.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
constexpr const char* kPhoneVerifyTag = "phoneVerify";

std::string text(const QString& s) { return s.toStdString(); }
}  // namespace

MemberJoinCreateController::MemberJoinCreateController(TabletShell& shell, QString orderType, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_orderType(std::move(orderType)),
      m_debouncer(std::make_unique<Debouncer>(shell.timers())) {}

MemberJoinCreateController::~MemberJoinCreateController() = default;

TabletPage MemberJoinCreateController::page(TabletShell& shell, const QString& orderType) {
  TabletPage p;
  p.name = QStringLiteral("MemberJoinCreate");
  p.page = tabletPage("MemberJoinCreate");
  p.properties = {{"orderType", orderType}};
  // The controller is made when the factory is called, not here; if the shell has gone by then,
  // the factory returns null.
  p.controller = [shell = QPointer(&shell), orderType]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<MemberJoinCreateController>(*shell, orderType);
  };
  return p;
}

void MemberJoinCreateController::setFirstName(const QString& v) {
  // An unchanged value emits nothing, which keeps a two-way binding with the field from going
  // round again.
  if (v == m_first) return;
  m_first = v;
  Q_EMIT changed();
}
void MemberJoinCreateController::setLastName(const QString& v) {
  if (v == m_last) return;
  m_last = v;
  Q_EMIT changed();
}
void MemberJoinCreateController::setEmail(const QString& v) {
  if (v == m_email) return;
  m_email = v;
  Q_EMIT changed();
}

void MemberJoinCreateController::typePhone(const QString& typed) {
  // The kept text is the masked form, so what the guest typed and what is stored may differ;
  // `digits` takes the mask off again for the requests.
  const QString shaped = maskedPhone(typed);
  if (shaped == m_phone) {
    // A refused character: the field shows the kept text again.
    Q_EMIT changed();
    return;
  }
  m_phone = shaped;
  Q_EMIT changed();
  // Each accepted change restarts the wait, so the lookup goes out once the typing pauses and not
  // for every digit.
  m_debouncer->debounce(QString::fromLatin1(kPhoneVerifyTag), kPhoneVerify, [self = QPointer(this)] {
    if (self) self->verifyPhone();
  });
}

QString MemberJoinCreateController::titleKey() const {
  return m_signIn ? "kiosk.memberJoin.title" : "kiosk.memberJoinCreate.title";
}
QString MemberJoinCreateController::subtitleKey() const {
  return m_signIn ? "kiosk.memberJoin.enter" : "kiosk.memberJoinCreate.join";
}
QString MemberJoinCreateController::actionKey() const {
  return m_signIn ? "kiosk.memberJoin.confirm" : "kiosk.memberJoinCreate.joinNow";
}
QString MemberJoinCreateController::modeKey() const {
  return m_signIn ? "kiosk.memberJoin.tapToJoin" : "kiosk.memberJoinCreate.haveMember";
}

std::string MemberJoinCreateController::digits() const { return text(phoneDigits(m_phone)); }

// A host set for the shell wins; an empty one, or no shell, falls back to the back office address.
std::string MemberJoinCreateController::host() const {
  const std::string own = m_shell ? m_shell->deps().cloudHost : std::string();
  return own.empty() ? backOfficeBaseUrl() : own;
}

void MemberJoinCreateController::verifyPhone() {
  if (m_phone.isEmpty()) return;
  startDetached(checkPhone(digits()), "tablet member phone check");
}

// The number is taken by value: it lives in the coroutine's frame and still holds what was asked
// when the answer comes, while the field may have moved on.
QCoro::Task<> MemberJoinCreateController::checkPhone(std::string phone) {
  QPointer<MemberJoinCreateController> self(this);
  const HttpEnvironmentPtr env = m_shell ? m_shell->deps().env : nullptr;
  if (!env) co_return;
  const std::string h = host();
  std::string found;
  try {
    found = co_await CloudService(env, h, h).findCustomerByPhoneNumber(phone);
  } catch (const std::exception&) {
    // The previous answer stays.
    co_return;
  }
  // An answer for a number no longer in the field says nothing about it.
  if (!self || self->digits() != phone) co_return;
  // The lookup answers with a text that is empty when no customer has the number, so a text that
  // isn't empty means it is taken.
  self->m_phoneExists = !found.empty();
}

// Starts from cleared messages, fills in one for each failing field and emits once at the end, so
// the page shows all the problems together. True means that no message was set.
bool MemberJoinCreateController::validate() {
  for (QString& e : m_errors) e.clear();
  if (m_phone.isEmpty()) m_errors[Phone] = "kiosk.memberJoinCreate.phoneNumberNotNull";
  else if (m_phoneExists == true) m_errors[Phone] = "kiosk.memberJoinCreate.phoneNumberExisted";
  // Names and email are checked only when joining, as sign-in needs just the phone. The email may
  // be left empty, but once typed it must match.
  if (!m_signIn) {
    if (m_first.isEmpty()) m_errors[FirstName] = "kiosk.memberJoinCreate.firstNameNotNull";
    if (m_last.isEmpty()) m_errors[LastName] = "kiosk.memberJoinCreate.lastNameNotNull";
    if (!m_email.isEmpty() && !emailMatches(m_email)) m_errors[Email] = "kiosk.receiptEmail.emailCheck";
  }
  Q_EMIT changed();
  for (const QString& e : m_errors) {
    if (!e.isEmpty()) return false;
  }
  return true;
}

// The mode is read when the task starts. `modeTap` does nothing while the guard is busy, so the
// mode cannot turn over in the middle of a request.
bool MemberJoinCreateController::mainTap() {
  return m_guard.trigger(
      [self = QPointer(this)]() -> QCoro::Task<> {
        if (!self) co_return;
        if (self->m_signIn) co_await self->signIn();
        else co_await self->join();
      },
      "tablet member action");
}

void MemberJoinCreateController::modeTap() {
  if (m_guard.busy()) return;
  m_signIn = !m_signIn;
  // The hidden fields' messages go with them.
  for (QString& e : m_errors) e.clear();
  Q_EMIT changed();
}

// Uses the same guard as the main button, so a skip cannot start a second order while a join or
// sign-in is running.
bool MemberJoinCreateController::skipTap() {
  return m_guard.trigger(
      [self = QPointer(this)]() -> QCoro::Task<> {
        if (self) co_await self->skip();
      },
      "tablet member skip");
}

void MemberJoinCreateController::homeTap() {
  if (m_shell) m_shell->goHome();
}

void MemberJoinCreateController::toast(const QString& message) {
  if (m_shell && m_shell->deps().dialogs)
    m_shell->deps().dialogs->showMessage(message, DialogService::Position::Center);
}

void MemberJoinCreateController::log(std::string line) {
  if (m_shell && m_shell->deps().env)
    startDetached(LogService(m_shell->deps().env).info(std::move(line)), "tablet log line");
}

// The shared last step of the three roads. False means there is no order service, the order was
// not made, or the page went during the request; the menu opens only for an order that was made.
QCoro::Task<bool> MemberJoinCreateController::createOrderAndGo(SelfOrderGuest guest) {
  QPointer<MemberJoinCreateController> self(this);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!orders) co_return false;
  const bool made = co_await startSelfOrder(*orders, text(m_orderType), std::move(guest));
  if (!self || !self->m_shell || !made) co_return false;
  self->m_shell->navigator().push("/menu");
  co_return true;
}

QCoro::Task<> MemberJoinCreateController::join() {
  QPointer<MemberJoinCreateController> self(this);
  if (!validate() || !m_shell) co_return;
  // The fields are copied before the first wait, so typing during the request does not change what
  // is sent.
  const SelfOrderJoinRequest request{text(m_first), text(m_last), text(m_email), digits()};
  log("create customer");
  DialogService* dialogs = m_shell->deps().dialogs;
  if (dialogs) dialogs->showBusy();
  // Stays empty when the request throws, which tells a failed call apart from an answer that
  // refuses.
  std::optional<SelfOrderJoinAnswer> answer;
  QString failure;
  try {
    answer = co_await SelfOrderMembers(m_shell->deps().env, host()).signUp(request);
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  if (!self || !self->m_shell) co_return;
  // Three ways to fail, each with its own message: the call threw (the exception's text), the
  // service refused (its message), or it accepted but sent no member (the translated text, or the
  // key without translations). The guest stays on the page and can try again.
  if (!answer || !answer->accepted || !answer->member) {
    if (dialogs) dialogs->dismissBusy();
    if (!answer) toast(failure);
    else if (!answer->accepted) toast(QString::fromStdString(answer->message));
    else toast(m_shell->deps().i18n ? m_shell->deps().i18n->text("kiosk.memberJoinCreate.serviceUnreachable")
                                    : QStringLiteral("kiosk.memberJoinCreate.serviceUnreachable"));
    co_return;
  }
  const Member member = *answer->member;
  // Set before the order is started and the menu opened, so code that reads the holder from then
  // on finds the new member.
  if (Holders* holders = m_shell->deps().holders) holders->member.set(member);
  // The busy overlay stays up while the order is made and comes down afterwards, whether or not
  // the menu opened.
  co_await createOrderAndGo(selfOrderGuestOfMember(member));
  if (!self) co_return;
  if (dialogs) dialogs->dismissBusy();
}

// Clears the known-number flag before calling `validate`, which would otherwise refuse exactly the
// guests who can sign in. Unlike `join`, it takes the overlay down as soon as the service has
// answered, before the order is started.
QCoro::Task<> MemberJoinCreateController::signIn() {
  QPointer<MemberJoinCreateController> self(this);
  // A member's phone passes here; only the join refuses it.
  m_phoneExists = false;
  if (!validate() || !m_shell) co_return;
  const std::string phone = digits();
  // A log line never holds a whole phone number.
  log("customer phone number validate: " + cloud::maskedCardNumber(phone));
  DialogService* dialogs = m_shell->deps().dialogs;
  if (dialogs) dialogs->showBusy();
  std::optional<SelfOrderSignInAnswer> answer;
  QString failure;
  try {
    answer = co_await SelfOrderMembers(m_shell->deps().env, host()).signIn(phone);
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  if (!self || !self->m_shell) co_return;
  if (dialogs) dialogs->dismissBusy();
  if (!answer) {
    toast(failure);
    co_return;
  }
  if (!answer->accepted) {
    toast(QString::fromStdString(answer->message));
    co_return;
  }
  const std::optional<Customer> customer = answer->customer;
  log("customer phone number validate: " + (customer && customer->id ? *customer->id : std::string("null")));
  // An accepted answer without a customer means that the number is unknown; the guest is told so
  // and no order is started.
  if (!customer) {
    toast(QString::fromLatin1(kNotFound));
    co_return;
  }
  // Builds the guest from the customer record; the member holder is left as it was, unlike after a
  // join.
  co_await createOrderAndGo(selfOrderGuestOfCustomer(*customer, {}));
}

// An empty guest starts the order: nothing is validated, and what was typed in the fields is not
// used.
QCoro::Task<> MemberJoinCreateController::skip() {
  co_await createOrderAndGo({});
}

}  // namespace kelth::tablet
