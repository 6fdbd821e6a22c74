/*
 * Drives a form with two modes, sign-up and sign-in, plus a skip, all of which end in
 * createOrderAndGo(). Signing in validates the phone number first and then looks it up. Signing up
 * looks the number up first, because validate() turns the result into a field error. The confirm
 * action and the skip share one guard, so one cannot start while the other is running. The
 * requests are coroutines that can outlive the page, so they hold a QPointer to it and check it
 * after waiting.
 */
#include "ui/kiosk/member_join_controller.h"


#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/customer/member.h"
#include "records/order/order.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/cloud/cloud_support.h"
#include "services/cloud/self_order_members.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/order/self_order_start.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/guest_contact.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// What a remote log line may show of a phone number: its last four digits.
std::string masked(const std::string& phone) { return cloud::maskedCardNumber(phone); }

}  // namespace

MemberJoinController::MemberJoinController(KioskShell& shell, QString orderType, std::string cloudHost, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_orderType(std::move(orderType)),
      m_cloudHost(std::move(cloudHost)),
      m_debouncer(std::make_unique<Debouncer>(shell.timers())) {}

MemberJoinController::~MemberJoinController() = default;

// An unchanged value emits nothing, which keeps a two-way QML binding from looping. The other
// setters do the same.
void MemberJoinController::setFirstName(const QString& v) {
  if (v == m_first) return;
  m_first = v;
  Q_EMIT changed();
}
void MemberJoinController::setLastName(const QString& v) {
  if (v == m_last) return;
  m_last = v;
  Q_EMIT changed();
}
void MemberJoinController::setPhone(const QString& v) {
  if (v == m_phone) return;
  m_phone = v;
  Q_EMIT changed();
}
void MemberJoinController::setEmail(const QString& v) {
  if (v == m_email) return;
  m_email = v;
  Q_EMIT changed();
}

QString MemberJoinController::titleKey() const {
  return m_signUp ? "kiosk.memberJoinCreate.title" : "kiosk.memberJoinCreate.welcomeBack";
}
QString MemberJoinController::subtitleKey() const {
  return m_signUp ? "kiosk.memberJoinCreate.join" : "kiosk.memberJoinCreate.enterPhone";
}
QString MemberJoinController::toggleKey() const {
  return m_signUp ? "kiosk.memberJoinCreate.haveMember" : "kiosk.memberJoinCreate.notAMember";
}
QString MemberJoinController::actionKey() const { return m_signUp ? "kiosk.memberJoinCreate.joinNow" : "confirm"; }

QString MemberJoinController::formatTypedPhone(const QString& typed) { return maskedPhone(typed); }

bool MemberJoinController::emailMatches(const QString& email) { return kelth::emailMatches(email); }

void MemberJoinController::numberClick(const QVariantMap& key) {
  const QString type = key.value("keyType").toString();
  if (type == "string") {
    const QString t = key.value("text").toString();
    // Just a single digit is taken: "7" is appended, while "00" or "." is ignored. No dash is
    // inserted here; strippedPhone() removes dashes anyway, so typed and tapped numbers reach the
    // cloud in the same form.
    if (t.size() == 1 && t[0].isDigit()) setPhone(m_phone + t);
  } else if (type == "action" && key.value("action").toString() == "backspace") {
    if (!m_phone.isEmpty()) setPhone(m_phone.chopped(1));
  }
}

void MemberJoinController::inputOnTap(int field) {
  // Relies on the order of the Field enum, with FirstName first and Email last.
  if (field < FirstName || field > Email) return;
  m_inputOpen = true;
  // Together with the mode this picks the input panel: sign-up shows the number pad for the phone
  // field and the keyboard for the others, while sign-in shows the number pad for whichever field
  // is active.
  m_phoneActive = field == Phone;
  m_active = field;
  Q_EMIT changed();
}

void MemberJoinController::alreadyMemberClick() {
  // The mode alone flips. Typed text, field errors and the open input panel stay as they are.
  m_signUp = !m_signUp;
  Q_EMIT changed();
}

void MemberJoinController::actionClick() {
  // Each tap restarts the quiet time: taps at 0 ms and 150 ms lead to one run, at about 350 ms.
  // The page may be gone by then, hence the weak pointer here and again inside the task.
  m_debouncer->debounce(QStringLiteral("confirm"), std::chrono::milliseconds(kConfirmQuietMs),
                        [self = QPointer(this)] {
                          if (!self) return;
                          self->m_guard.trigger(
                              [self]() -> QCoro::Task<> {
                                if (!self) co_return;
                                if (self->m_signUp) co_await self->signUp();
                                else co_await self->signIn();
                              },
                              "kiosk member action");
                        });
}

bool MemberJoinController::skipClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->skip();
  }, "kiosk member skip");
}

void MemberJoinController::backClick() {
  if (!m_shell) return;
  const auto& store = m_shell->deps().store;
  const auto data = store ? store->cachedData() : nullptr;
  // Missing store data or a missing setting counts as off and leads back to "/".
  const bool stayToGo = data && data->selfOrderSetting && data->selfOrderSetting->showStayToGo.value_or(false);
  m_shell->navigator().replaceAll(stayToGo ? "/stay-togo" : "/");
}

// Refreshes the errors of all fields and returns whether none is left. It reads m_phoneExists, so
// the caller has to set that beforehand; an unset value counts as not existing.
bool MemberJoinController::validate() {
  for (QString& e : m_errors) e.clear();
  if (m_phone.isEmpty()) m_errors[Phone] = kRequiredKey;
  else if (m_phoneExists == true) m_errors[Phone] = kExistedKey;
  if (m_signUp) {
    if (m_first.isEmpty()) m_errors[FirstName] = kRequiredKey;
    if (m_last.isEmpty()) m_errors[LastName] = kRequiredKey;
    // The e-mail address is optional: it is checked when something was typed, and an empty one
    // passes.
    if (!m_email.isEmpty() && !emailMatches(m_email)) m_errors[Email] = kEmailKey;
  }
  // Emitted on success too, so that errors from an earlier attempt disappear from the screen.
  Q_EMIT changed();
  for (const QString& e : m_errors) {
    if (!e.isEmpty()) return false;
  }
  return true;
}

// Works on a copy, since remove() changes the string in place: "555-123-4567" becomes "5551234567"
// while the field keeps its dashes.
std::string MemberJoinController::strippedPhone() const { return text(QString(m_phone).remove('-')); }

std::string MemberJoinController::host() const { return m_cloudHost.empty() ? backOfficeBaseUrl() : m_cloudHost; }

void MemberJoinController::showToast(const QString& message) {
  if (m_shell && m_shell->deps().dialogs)
    m_shell->deps().dialogs->showMessage(message, DialogService::Position::Center);
}

void MemberJoinController::showNotice() {
  I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  // Without a translator the guest sees the key itself.
  showToast(i18n ? i18n->tr(QString::fromLatin1(kUnreachableKey)) : QString::fromLatin1(kUnreachableKey));
}

void MemberJoinController::log(std::string line) {
  if (m_shell && m_shell->deps().env) startDetached(LogService(m_shell->deps().env).info(std::move(line)), "kiosk log line");
}

QCoro::Task<bool> MemberJoinController::createOrderAndGo(SelfOrderGuest guest) {
  QPointer<MemberJoinController> self(this);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!orders) co_return false;
  const bool made = co_await startSelfOrder(*orders, text(m_orderType), std::move(guest));
  // Both the page and the shell may have gone while the order was being created. The menu is
  // opened only when the order exists.
  if (!self || !self->m_shell || !made) co_return false;
  self->m_shell->navigator().push("/menu");
  co_return true;
}

QCoro::Task<> MemberJoinController::signIn() {
  QPointer<MemberJoinController> self(this);
  // An earlier sign-up attempt may have left this true, and validate() would then reject a known
  // number, which is just what signing in needs.
  m_phoneExists = false;
  if (!validate() || !m_shell) co_return;
  const std::string phone = strippedPhone();
  log("customer phone number validate: " + masked(phone));
  const HttpEnvironmentPtr env = m_shell->deps().env;
  DialogService* dialogs = m_shell->deps().dialogs;
  if (dialogs) dialogs->showBusy();
  // Stays empty when the request throws. That separates a cloud that could not be reached, which
  // shows the notice, from an answer that refuses, which shows its own message.
  std::optional<SelfOrderSignInAnswer> answer;
  try {
    answer = co_await SelfOrderMembers(env, host()).signIn(phone);
  } catch (const std::exception&) {
  }
  if (!self) co_return;
  if (dialogs) dialogs->dismissBusy();
  if (!answer) {
    showNotice();
    co_return;
  }
  if (!answer->accepted) {
    showToast(QString::fromStdString(answer->message));
    co_return;
  }
  const std::optional<Customer>& customer = answer->customer;
  log("customer phone number validate: " + (customer && customer->id ? *customer->id : std::string("null")));
  // An accepted answer without a customer means the number is unknown, so no order is created and
  // the guest stays on the page.
  if (!customer) {
    showToast(QString::fromLatin1(kNotFound));
    co_return;
  }
  co_await createOrderAndGo(selfOrderGuestOfCustomer(*customer, phone));
}

QCoro::Task<> MemberJoinController::signUp() {
  QPointer<MemberJoinController> self(this);
  if (!m_shell) co_return;
  const HttpEnvironmentPtr env = m_shell->deps().env;
  const std::string phone = strippedPhone();
  try {
    if (!env) co_return;
    const std::string h = host();
    const std::string found = co_await CloudService(env, h, h).findCustomerByPhoneNumber(phone);
    if (!self) co_return;
    // A match makes validate() below put the "existed" error on the phone field, which ends the
    // sign-up before anything is created.
    m_phoneExists = !found.empty();
  } catch (const std::exception&) {
    // The guest may tap again; nothing is shown.
    co_return;
  }
  // Runs before the busy overlay is shown, so a rejected form leaves no overlay to close.
  if (!validate()) co_return;
  log("create customer");
  DialogService* dialogs = m_shell->deps().dialogs;
  if (dialogs) dialogs->showBusy();
  std::optional<SelfOrderJoinAnswer> answer;
  try {
    answer = co_await SelfOrderMembers(env, host()).signUp({text(m_first), text(m_last), text(m_email), phone});
  } catch (const std::exception&) {
  }
  if (!self) co_return;
  // An answer that claims success but carries no member is handled like no answer at all, because
  // there is nobody to put on the order.
  if (!answer || (answer->accepted && !answer->member)) {
    if (dialogs) dialogs->dismissBusy();
    showNotice();
    co_return;
  }
  // Past the check above, a missing member means the cloud refused, and its message tells the
  // guest why.
  if (!answer->member) {
    if (dialogs) dialogs->dismissBusy();
    showToast(QString::fromStdString(answer->message));
    co_return;
  }
  const Member member = *answer->member;
  // Published before the order is created, so the member is already in the holder when the menu
  // opens.
  if (Holders* holders = m_shell->deps().holders) holders->member.set(member);
  const bool went = co_await createOrderAndGo(selfOrderGuestOfMember(member));
  if (!self) co_return;
  // The menu was pushed over this page; the overlay goes either way.
  (void)went;
  if (dialogs) dialogs->dismissBusy();
}

QCoro::Task<> MemberJoinController::skip() {
  m_inputOpen = false;
  Q_EMIT changed();
  // An empty guest gives an order without a customer. A failed creation leaves the guest on this
  // page.
  co_await createOrderAndGo({});
}

}  // namespace kelth
