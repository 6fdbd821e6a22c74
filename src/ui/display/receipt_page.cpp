/*
 * Drives the receipt page of the external display as a small state machine over m_step: 0 offers
 * the choice, 1 takes a phone number or e-mail address, 2 is the thank-you. readRecord takes in a
 * delivered JSON record, and choose, sendText and showChoice then move the step through setStep.
 * The properties share one changed signal, so whatever alters a value they read has to emit it.
 * Taps on the phone and on done need the debouncer that attach creates from the timers.
 */
#include "ui/display/receipt_page.h"

#include <QJsonDocument>
#include <QQmlEngine>
#include <QRegularExpression>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/record.h"
#include "payments/secondary_screen/secondary_screen_print_service.h"
#include "records/order/order.h"
#include "services/print/send_e_receipt.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/guest_contact.h"
#include "ui/controls/i18n.h"
#include "ui/controls/keyboard_state.h"
#include "ui/controls/number_entry.h"
#include "ui/display/display_context.h"
#include "ui/display/display_services.h"
#include "ui/display/number_popup.h"

namespace kelth::display {

namespace {

// Keeps ASCII digits and drops the rest, so "626-555-1234" becomes "6265551234". QChar::isDigit
// would also let through digits of other scripts.
QString digitsOf(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.unicode() >= u'0' && c.unicode() <= u'9') out += c;
  return out;
}

}  // namespace

SecondaryScreenReceiptController::SecondaryScreenReceiptController(QObject* parent) : RecordDelivery(parent) {
  // footerVisible reads loaded(), so a change there has to reach the bindings through changed as
  // well.
  connect(this, &RecordDelivery::loadedChanged, this, &SecondaryScreenReceiptController::changed);
}

SecondaryScreenReceiptController::~SecondaryScreenReceiptController() = default;

// Takes the services the page works with. Without timers no debouncer is made, and phoneTap and
// doneTap then return at once.
void SecondaryScreenReceiptController::attach(ReceiptPageDeps deps) {
  m_deps = std::move(deps);
  m_scope.setHost(m_deps.dialogs);
  if (m_deps.timers) m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  if (m_deps.keyboard)
    connect(m_deps.keyboard, &KeyboardState::shownChanged, this, &SecondaryScreenReceiptController::changed);
}

// Collects the dependencies from the QML engine, unless attach has already supplied timers; those
// given by the caller then stay in force.
void SecondaryScreenReceiptController::componentComplete() {
  if (m_deps.timers) return;
  QQmlEngine* engine = qmlEngine(this);
  DisplayContext* context = DisplayContext::of(engine);
  ReceiptPageDeps deps;
  deps.dialogs = DialogService::create(engine, nullptr);
  deps.timers = &context->timers();
  deps.keyboard = context->keyboard();
  deps.services = context->services();
  if (I18n* i18n = I18n::create(engine, nullptr)) deps.translate = [i18n](const QString& key) { return i18n->tr(key); };
  attach(std::move(deps));
}

// A record that fails to parse throws before the assignment, so the previous record and step stay
// as they were.
bool SecondaryScreenReceiptController::readRecord(const QJsonObject& object) {
  try {
    m_record =
        fromJsonText<SecondaryScreenReceiptData>(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
  } catch (const std::exception&) {
    return false;
  }
  m_step = 2;
  m_receiptType.clear();
  Q_EMIT changed();
  return true;
}

QString SecondaryScreenReceiptController::titleKey() const {
  return m_step == 2 ? QStringLiteral("kiosk.orderComplete.title") : QStringLiteral("kiosk.receipt.title");
}

QString SecondaryScreenReceiptController::orderNumber() const {
  if (!m_record || !m_record->order) return {};
  return QString::fromStdString(m_record->order->orderNumber);
}

QString SecondaryScreenReceiptController::billAmount() const {
  const double total = m_record && m_record->order ? m_record->order->totalAmount : 0;
  return QString::number(total, 'f', 2);
}

QString SecondaryScreenReceiptController::masked(const QString& digits) {
  NumberEntry entry = NumberEntry::mask(kPhoneMask);
  entry.setText(digits.toStdString());
  return QString::fromStdString(entry.text());
}

QString SecondaryScreenReceiptController::phoneDisplay() const {
  return m_phone.isEmpty() ? tr(QStringLiteral("Tap to enter phone number")) : masked(m_phone);
}

// Stays silent until enterPhone has taken an answer. After that an empty number asks for one, 5
// digits ask for a check, and 9 or more pass.
QString SecondaryScreenReceiptController::phoneMessageKey() const {
  if (!m_touched) return {};
  if (m_phone.isEmpty()) return QStringLiteral("kiosk.receiptText.phoneNull");
  if (m_phone.size() < kPhoneDigitsNeeded) return QStringLiteral("kiosk.receiptText.phoneCheck");
  return {};
}

void SecondaryScreenReceiptController::setEmail(const QString& email) {
  if (email == m_email) return;
  m_email = email;
  Q_EMIT changed();
}

// Step 1 is reached with "text" or "email", so this leaves the text entry, and there too a shown
// keyboard hides the footer.
bool SecondaryScreenReceiptController::footerVisible() const {
  const bool keyboard = m_deps.keyboard && m_deps.keyboard->shown();
  return loaded() && m_step == 1 && m_receiptType != "email" && !keyboard;
}

QString SecondaryScreenReceiptController::emailCheck(const QString& text) { return receiptEmailCheck(text); }

QString SecondaryScreenReceiptController::tr(const QString& key) const {
  return m_deps.translate ? m_deps.translate(key) : key;
}

void SecondaryScreenReceiptController::logInfo(const std::string& message) const {
  if (!m_record || !m_deps.services) return;
  m_deps.services->log.info(m_record->serverIp, m_record->terminalName, m_record->versionNumber.value_or(""), message);
}

void SecondaryScreenReceiptController::setStep(int step, QString receiptType) {
  m_step = step;
  m_receiptType = std::move(receiptType);
  Q_EMIT changed();
}

// An unknown choice changes nothing. Print moves on to the thank-you even when there is no print
// service or order.
void SecondaryScreenReceiptController::choose(const QString& choice) {
  if (!m_record) return;
  if (choice == "text") {
    logInfo("go to text receipt page");
    setStep(1, QStringLiteral("text"));
  } else if (choice == "email") {
    logInfo("go to email receipt page");
    setStep(1, QStringLiteral("email"));
  } else if (choice == "print") {
    if (m_deps.services && m_deps.services->print && m_record->order)
      m_deps.services->print->printOrder(m_record->serverIp, m_record->salesPrinterId, *m_record->order);
    logInfo("go to thank you page");
    setStep(2);
  } else if (choice == "none") {
    logInfo("no print receipt and go to thank you page");
    setStep(2);
  }
}

void SecondaryScreenReceiptController::phoneTap() {
  if (!m_debouncer) return;
  m_debouncer->debounce(QStringLiteral("phoneNumber"), kTapQuiet, [self = QPointer(this)] {
    if (self) startDetached(self->enterPhone(), "display phone entry");
  });
}

// The page can go while the popup is open, hence the check after the wait. An error keeps the old
// number; an answer without a value empties it and makes phoneMessageKey ask for one.
QCoro::Task<> SecondaryScreenReceiptController::enterPhone() {
  QPointer self(this);
  const NumberPopupAnswer answer = co_await openNumberInputPopup(
      m_scope, tr(QStringLiteral("Phone Number")), QStringLiteral("phone"), QVariant(), primary(), primaryLight());
  if (!self || !answer.error.isEmpty()) co_return;
  m_touched = true;
  m_phone = answer.value ? digitsOf(answer.value->toString()) : QString();
  Q_EMIT changed();
}

void SecondaryScreenReceiptController::clearPhone() {
  m_phone.clear();
  Q_EMIT changed();
}

void SecondaryScreenReceiptController::doneTap() {
  if (!m_debouncer || m_phone.size() < kPhoneDigitsNeeded) return;
  m_debouncer->debounce(QStringLiteral("sendText"), kTapQuiet, [self = QPointer(this)] {
    if (self) self->sendText();
  });
}

// Repeats the checks of doneTap because the number or the step can change before the debounced
// call runs; a new record, for instance, sets step 2 and so drops the send.
void SecondaryScreenReceiptController::sendText() {
  if (!m_record || m_step != 1 || m_phone.size() < kPhoneDigitsNeeded) return;
  // The send is not awaited, so the thank-you follows whatever its outcome.
  if (m_deps.services && m_deps.services->eReceipt && m_record->order)
    startDetached(m_deps.services->eReceipt->send(m_phone.toStdString(), "text", m_record->order->id),
                  "display text receipt");
  setStep(2);
  logInfo("go to thank you page after input phone");
}

void SecondaryScreenReceiptController::showChoice() {
  if (loaded()) setStep(0);
}

void SecondaryScreenReceiptController::cancel() { Q_EMIT closeRequested(); }

}  // namespace kelth::display
