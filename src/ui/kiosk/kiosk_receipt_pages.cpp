/*
 * Leads a guest from a paid order's receipt choice to a completion page and then back to the
 * start. The receipt page either prints and moves on, or opens the text-or-e-mail page, which
 * validates the contact, sends, and moves on once the send has succeeded. The shell's current
 * order supplies the ids, contacts and totals. Prints, sends, log lines and unlocks run detached,
 * so none of them holds up the navigation, and timer callbacks check that their page still exists.
 * On the completion pages m_left lets only the first way out act.
 */
#include "ui/kiosk/kiosk_receipt_pages.h"


#include <cctype>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/format/string_extension.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/store/store_data.h"
#include "ui/controls/guest_contact.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_entry.h"
#include "ui/controls/number_keys.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {
// Null when the shell, its order holder or the order itself is absent. The returned pointer keeps
// that order alive even if the holder moves on to another.
std::shared_ptr<const Order> currentOrderOf(const KioskShell* shell) {
  return shell && shell->deps().currentOrder ? shell->deps().currentOrder->value() : nullptr;
}

// Exactly one character, so a "00" key is refused. The cast is needed because isdigit is undefined
// for negative char values.
bool isDigitKey(const VirtualNumberKey& k) {
  return k.isCharacter() && k.text->size() == 1 && std::isdigit(static_cast<unsigned char>((*k.text)[0]));
}

// Every road back to the start in English ("done" of both completion pages).
void homeInEnglish(KioskShell& shell) {
  // Fetched before going home, so the shell is not touched again after goHome.
  I18n* i18n = shell.deps().i18n;
  shell.goHome();
  if (i18n) i18n->load(QString::fromStdString(Translations::kFallbackLanguage));
}
}  // namespace

// ---- the receipt choice

QStringList kioskReceiptKinds(const SelfOrderSetting* settings) { return offeredReceiptKinds(settings); }

ReceiptPageController::ReceiptPageController(QObject* parent) : QObject(parent) {}

void ReceiptPageController::open(KioskShell& shell) {
  m_shell = &shell;
  if (shell.deps().currentOrder) connect(shell.deps().currentOrder, &Holder::changed, this, &ReceiptPageController::redraw);
  // The signal reports later changes only, so the first state is worked out here.
  redraw();
}

void ReceiptPageController::redraw() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const auto data = d && d->store ? d->store->cachedData() : nullptr;
  // No settings are passed on as null. The resulting list also decides which clicks
  // receiptSelectClick accepts.
  m_kinds = kioskReceiptKinds(data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr);
  const auto order = currentOrderOf(m_shell);
  m_member = order && order->customerID && !order->customerID->empty();
  Q_EMIT changed();
}

void ReceiptPageController::receiptSelectClick(const QString& kind) {
  // Only while this page is on top: a second tap as the next page slides in does nothing.
  if (!m_shell || m_shell->navigator().topController() != this || !m_kinds.contains(kind)) return;
  const KioskShellDeps& d = m_shell->deps();
  if (kind == QLatin1String("print")) {
    // Without an order nothing is printed, but the guest still reaches the completion page.
    if (const auto order = currentOrderOf(m_shell); order && d.printOrder)
      startDetached(d.printOrder(order), "kiosk receipt of a paid order");
    m_shell->navigator().push("/order-complete");
    return;
  }
  // Every offered kind other than "print" lands here and becomes the page's channel.
  m_shell->navigator().push("/textOrEmail", QVariant::fromValue(textOrEmailScreen(*m_shell, kind)));
}

// ---- the receipt by text or e-mail

void KioskTextField::setText(const QString& text) {
  // Unchanged text emits nothing, which stops a two-way binding from echoing back and forth.
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
}

TextOrEmailPageController::TextOrEmailPageController(KioskShell& shell, QString channel, QObject* parent)
    : QObject(parent), m_shell(&shell), m_channel(std::move(channel)), m_email(new KioskTextField(this)) {
  const auto order = currentOrderOf(&shell);
  if (order) {
    // Id and contacts are copied once, so the receipt still belongs to this order if the current
    // order changes while the guest types.
    m_orderId = order->id;
    m_phone = QString::fromStdString(StringUtils::formatPhoneNumber(order->customerPhone.value_or("")));
    m_email->setText(QString::fromStdString(order->customerEmail.value_or("")));
  }
}

// The whole text goes through the mask again, dashes included. A full number is 12 characters
// long, as in "555-123-4567".
QString TextOrEmailPageController::masked(const QString& text) {
  NumberEntry entry = NumberEntry::mask(kPhoneMask);
  entry.setText(text.toStdString());
  return QString::fromStdString(entry.text());
}

bool TextOrEmailPageController::validEmail(const QString& text) { return emailMatches(text); }

void TextOrEmailPageController::numberKey(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  // Backspace is an action without a digit, so it is tested first; keys that are neither backspace
  // nor a digit are ignored.
  if (k.isAction(VirtualNumberKey::Action::Backspace)) return backSpaceClick();
  if (isDigitKey(k)) numberClick(QString::fromStdString(*k.text));
}

void TextOrEmailPageController::numberClick(const QString& digit) {
  m_phone = masked(m_phone + digit);
  Q_EMIT changed();
}

void TextOrEmailPageController::backSpaceClick() {
  if (m_phone.isEmpty()) return;
  // From "555-1" one press leaves "555-" and the next "555"; the mask is applied again with the
  // next digit.
  m_phone.chop(1);
  Q_EMIT changed();
}

void TextOrEmailPageController::confirmClick(const QString& channel) {
  // After a success m_sent stays true, so the receipt cannot be sent twice while the "sent"
  // message shows.
  if (!m_shell || m_sending || m_sent) return;
  const bool text = channel == QLatin1String("text");
  const QString contact = text ? m_phone : m_email->text();
  // The checks run from empty to malformed, so an empty field asks for input rather than reporting
  // a bad format. For phones, 12 is the length of the filled mask: "555-123-456" has 11 characters
  // and is refused.
  if (contact.isEmpty()) m_error = text ? "kiosk.textEmail.enterYourNumber" : "kiosk.textEmail.enterYourEmail";
  else if (text && contact.size() < 12) m_error = "kiosk.textEmail.validateYourNumber";
  else if (!text && !validEmail(contact)) m_error = "kiosk.textEmail.validateYourEmail";
  else m_error.clear();
  Q_EMIT changed();
  if (!m_error.isEmpty()) return;
  const KioskShellDeps& d = m_shell->deps();
  // With no sender configured the guest sees the same "not sent" outcome as after a failed send.
  if (!d.sendEReceipt) return sendEnded(false);
  // Set before the send starts, because its callback may run before startDetached returns and must
  // find the flag already raised to lower it. Clearing the outcome removes the message of an
  // earlier failed try.
  m_sending = true;
  m_outcome.clear();
  Q_EMIT changed();
  // The send outlives the page; the task's failure line names the road, never the contact.
  startDetached(d.sendEReceipt(contact.toStdString(), text ? "text" : "email", m_orderId,
                               [self = QPointer(this)](bool sent) {
                                 if (self) self->sendEnded(sent);
                               }),
                "kiosk e-receipt");
}

// Ends the sending state on both outcomes. After a failure m_sent stays false, so confirmClick
// accepts another try; after a success the page only waits to move on.
void TextOrEmailPageController::sendEnded(bool sent) {
  m_sending = false;
  m_sent = sent;
  m_outcome = sent ? kSent : kNotSent;
  Q_EMIT changed();
  if (!sent || !m_shell) return;
  m_shell->timers().singleShot(kSentShown, [self = QPointer(this)] {
    // The guest or the idle may have left the page meanwhile.
    if (!self || !self->m_shell) return;
    // This page comes from a KioskScreen, so the navigator's top is a holder and this controller
    // sits inside it. Comparing the top with this object directly, as the receipt page does, would
    // not match.
    const auto* holder = qobject_cast<KioskScreenHolder*>(self->m_shell->navigator().topController());
    if (holder && holder->screenController() == self.data()) self->m_shell->navigator().push("/order-complete");
  });
}

void TextOrEmailPageController::backClick() {
  if (m_shell) m_shell->navigator().replaceTop("/receipt");
}

KioskScreen textOrEmailScreen(KioskShell& shell, const QString& channel) {
  KioskScreen s;
  s.name = QStringLiteral("TextOrEmailPage");
  s.page = kioskPage("TextOrEmailPage");
  s.properties = {{"channel", channel}};
  // The controller is built when the factory is called, not when the screen is described, so it
  // reads the order current at that moment. A shell gone by then yields no controller.
  s.controller = [shell = QPointer(&shell), channel]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<TextOrEmailPageController>(*shell, channel);
  };
  return s;
}

// ---- order complete

OrderCompletePageController::OrderCompletePageController(QObject* parent) : QObject(parent) {}

void OrderCompletePageController::open(KioskShell& shell) {
  m_shell = &shell;
  // Copied once for a property declared CONSTANT; a later change of the current order does not
  // show.
  if (const auto order = currentOrderOf(&shell)) m_orderNumber = QString::fromStdString(order->orderNumber);
  shell.timers().singleShot(kReturn, [self = QPointer(this)] {
    if (self) self->expired();
  });
}

void OrderCompletePageController::expired() {
  // A page on its way out (its closing slide keeps it a moment) is closed already.
  if (m_left || !m_shell || m_shell->navigator().topController() != this) return;
  // Set before leaving, so a "done" tap and the timer cannot both send the kiosk home.
  m_left = true;
  KioskShell& shell = *m_shell;
  if (shell.deps().env) startDetached(LogService(shell.deps().env).info(kReturnLog), "kiosk log line");
  // Only goes home; loading the English texts belongs to doneClick.
  shell.goHome();
}

void OrderCompletePageController::doneClick() {
  if (m_left || !m_shell) return;
  m_left = true;
  homeInEnglish(*m_shell);
}

// ---- cash complete

CashOrderCompletePageController::CashOrderCompletePageController(QObject* parent) : QObject(parent) {}

void CashOrderCompletePageController::open(KioskShell& shell) {
  m_shell = &shell;
  const KioskShellDeps& d = shell.deps();
  // Total and order number are computed on each read, so passing both holders' signals on is
  // enough to keep the page current.
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &CashOrderCompletePageController::changed);
  if (d.surchargeDiscount)
    connect(d.surchargeDiscount, &Holder::changed, this, &CashOrderCompletePageController::changed);
}

std::shared_ptr<const Order> CashOrderCompletePageController::order() const { return currentOrderOf(m_shell); }

double CashOrderCompletePageController::total() const {
  const auto held = order();
  const double discount =
      m_shell && m_shell->deps().surchargeDiscount ? m_shell->deps().surchargeDiscount->value().discount : 0.0;
  return MathUtils::fromCents(
      MathUtils::addCents(MathUtils::toCents(held ? held->totalAmount : 0.0), -MathUtils::toCents(discount)));
}

QString CashOrderCompletePageController::orderNumber() const {
  const auto held = order();
  return held ? QString::fromStdString(held->orderNumber) : QString();
}

void CashOrderCompletePageController::doneClick() {
  if (m_left || !m_shell) return;
  m_left = true;
  KioskShell& shell = *m_shell;
  // Environment and order id are taken into locals first, so nothing after homeInEnglish depends
  // on this page or the shell.
  const HttpEnvironmentPtr env = shell.deps().env;
  // This guest's order by id: once home, the terminal may hold the next one.
  const auto held = order();
  const std::string id = held ? held->id : std::string();
  homeInEnglish(shell);
  // The counter road unlocked it already; the answer is not used.
  if (env && !id.empty()) startDetached(LockService(env).unlockOrderById(id), "kiosk unlock after the counter");
}

}  // namespace kelth
