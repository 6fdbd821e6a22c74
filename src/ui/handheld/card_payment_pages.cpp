/*
 * Runs the tip and receipt steps of a card payment on the handheld. The tip page takes a tile, a
 * skip or a value from the custom keypad and reports it through a debounced onConfirm. The receipt
 * page ends at once for no receipt or print, and opens a text or e-mail dialog for the rest,
 * finishing when that dialog answers "confirm". Receipts are sent and printed by detached tasks,
 * so the pages finish without waiting for the result.
 */
#include "ui/handheld/card_payment_pages.h"

#include <cmath>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "payments/notifier/payment_notifier.h"
#include "ui/controls/guest_contact.h"
#include "ui/handheld/payment_action_panel.h"

namespace kelth::handheld {

namespace {

QString tipMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// The typed cents of a value that a tile may have left with fractions of a cent.
std::int64_t typedCents(double value) { return std::llround(value * 100.0); }

// Ten digits plus the two dashes make the 12 characters that check asks for.
constexpr int kPhoneDigits = 10;

int phoneDigitCount(const QString& text) {
  int n = 0;
  for (const QChar c : text) n += c.isDigit();
  return n;
}

}  // namespace

// ---- custom tip keypad

CreditCardTipsController::CreditCardTipsController(double subtotal, std::optional<double> start, QObject* parent)
    : QObject(parent), m_subtotal(subtotal), m_value(start.value_or(0.0)) {}

QString CreditCardTipsController::valueText() const { return tipMoney(m_value); }

QVariantList CreditCardTipsController::percents() const {
  QVariantList out;
  for (const int p : kPercents)
    out.push_back(QVariantMap{{"label", QStringLiteral("%1%").arg(p)}, {"amount", tipMoney(m_subtotal * p / 100.0)}});
  return out;
}

// The value is not rounded here, so something like 4.9995 may stand behind the text; the next key
// rounds it to 500 cents before shifting.
void CreditCardTipsController::pickPercent(int index) {
  if (index < 0 || index >= int(std::size(kPercents))) return;
  m_value = m_subtotal * kPercents[index] / 100.0;
  Q_EMIT valueChanged();
}

// Digits enter from the right as cents: from 0.00 the keys 1, 2 and "00" give 0.01, 0.12 and
// 12.00, and backspace then gives 1.20. An unknown key returns without a signal.
void CreditCardTipsController::pressKey(const QString& key) {
  std::int64_t cents = typedCents(m_value);
  if (key == QLatin1String("backspace")) {
    cents /= 10;
  } else if (key == QLatin1String("00")) {
    cents *= 100;
  } else if (key.size() == 1 && key[0].isDigit()) {
    cents = cents * 10 + key[0].digitValue();
  } else {
    return;
  }
  // Past what a double holds in whole cents the keypad stops growing.
  if (cents > MathUtils::kMaxCents) return;
  m_value = MathUtils::fromCents(cents);
  Q_EMIT valueChanged();
}

void CreditCardTipsController::add() { Q_EMIT added(m_value); }
void CreditCardTipsController::cancel() { Q_EMIT cancelled(); }

// Without a translator the English text is shown, not the key.
QString cardRoadText(const std::shared_ptr<const Translator>& translator, const char* key, const char* english) {
  return translator ? QString::fromStdString(translator->tr(key)) : QString::fromUtf8(english);
}

// ---- tip page

CreditCardPaymentPageController::CreditCardPaymentPageController(Deps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_ownTimers(m_deps.timers ? nullptr : std::make_unique<QtTimerSource>(this)),
      m_debouncer(m_deps.timers ? *m_deps.timers : *m_ownTimers),
      m_scope(m_deps.dialogs) {}

QString CreditCardPaymentPageController::amountText() const { return tipMoney(m_deps.amount); }

// Shows an unset tip as zero, although proceed still tells the two apart.
QString CreditCardPaymentPageController::tipText() const {
  return cardRoadText(m_deps.translator, "handpos.card.tip", "TIP ") + tipMoney(m_tip.value_or(0.0));
}

// Highlighting compares whole cents, so tiles with equal amounts light up together, and a custom
// tip in force turns it off. A suggestion without a positive percent gets an empty label.
QVariantList CreditCardPaymentPageController::tiles() const {
  QVariantList out;
  for (const TipSuggestion& s : m_deps.suggestions) {
    const bool percent = s.percent && *s.percent > 0;
    out.push_back(QVariantMap{
        {"label", percent ? QStringLiteral("%1%").arg(std::llround(*s.percent)) : QString()},
        {"amount", tipMoney(s.amount)},
        {"highlighted", !m_customSelected && m_tip && typedCents(*m_tip) == typedCents(s.amount)}});
  }
  return out;
}

QString CreditCardPaymentPageController::customText() const {
  return m_customSelected && m_tip ? tipMoney(*m_tip) : cardRoadText(m_deps.translator, "dtw.custom", "Custom");
}

// Forgetting the custom tip makes the keypad start at zero the next time it opens.
void CreditCardPaymentPageController::pickTile(int index) {
  if (index < 0 || index >= int(m_deps.suggestions.size())) return;
  m_customSelected = false;
  m_customTip.reset();
  m_tip = m_deps.suggestions[size_t(index)].amount;
  Q_EMIT changed();
}

std::unique_ptr<CreditCardTipsController> CreditCardPaymentPageController::makeCustomKeypad() const {
  return std::make_unique<CreditCardTipsController>(m_deps.subtotal, m_customTip);
}

// Opens the keypad and waits for its answer in a detached coroutine. Closing without a value, as
// cancel does, leaves the tip as it was.
void CreditCardPaymentPageController::openCustom() {
  if (!m_scope.host()) return;
  startDetached(
      [](QPointer<CreditCardPaymentPageController> self) -> QCoro::Task<> {
        if (!self) co_return;
        // The coroutine keeps the keypad alive until the dialog has answered; the dialog's
        // properties hold a bare pointer to it.
        auto keypad = std::shared_ptr<CreditCardTipsController>(self->makeCustomKeypad());
        BodyDialog d;
        d.body = QStringLiteral("Handheld/CreditCardTips.qml");
        d.properties = {{"controller", QVariant::fromValue<QObject*>(keypad.get())}};
        d.horizontalInset = 10;
        OpenedDialog opened = self->m_scope.open(std::move(d));
        const DialogHandle handle = opened.handle;
        QObject::connect(keypad.get(), &CreditCardTipsController::added, keypad.get(),
                         [handle](double v) { handle.close(v); });
        QObject::connect(keypad.get(), &CreditCardTipsController::cancelled, keypad.get(),
                         [handle] { handle.close(); });
        const std::optional<QVariant> value = co_await opened;
        if (!self || !value || !value->isValid()) co_return;
        self->setCustomTip(value->toDouble());
      }(this),
      "handheld custom tip");
}

// A custom zero counts as a chosen tip, so proceed works, but customText returns to its label and
// a tile of zero may light up.
void CreditCardPaymentPageController::setCustomTip(std::optional<double> value) {
  if (!value) return;
  m_customTip = value;
  m_tip = *value;
  m_customSelected = *value != 0;
  Q_EMIT changed();
}

void CreditCardPaymentPageController::skip() {
  m_customTip = 0.0;
  m_tip = 0.0;
  m_customSelected = false;
  Q_EMIT changed();
  confirm();
}

// Needs a choice first; a tip of zero is one.
void CreditCardPaymentPageController::proceed() {
  if (!m_tip) return;
  confirm();
}

// The tip is read when the debounced call runs, not when it is asked for, so a change in between
// is the amount confirmed. skip and proceed share the tag, and back cancels by it.
void CreditCardPaymentPageController::confirm() {
  m_debouncer.debounce(QString::fromLatin1(kConfirmTag), kConfirmQuiet, [self = QPointer(this)] {
    if (self && self->m_tip && self->m_deps.onConfirm) self->m_deps.onConfirm(*self->m_tip);
  });
}

void CreditCardPaymentPageController::back() {
  // Cancelled first, so that a pending confirmation cannot fire after the page has been left.
  m_debouncer.cancel(QString::fromLatin1(kConfirmTag));
  if (m_deps.onBack) m_deps.onBack();
}

// ---- text or e-mail

TextOrEmailPageController::TextOrEmailPageController(QString receiptChannel, Deps deps, QObject* parent)
    : QObject(parent), m_channel(std::move(receiptChannel)), m_deps(std::move(deps)) {}

void TextOrEmailPageController::setEmail(const QString& email) {
  if (email == m_email) return;
  m_email = email;
  Q_EMIT emailChanged();
}

// A dash is added when the next digit arrives: "626" stays as it is, and 5 then makes "626-5". An
// eleventh digit is ignored.
void TextOrEmailPageController::numberClick(const QString& digit) {
  if (digit.size() != 1 || !digit[0].isDigit()) return;
  if (phoneDigitCount(m_phone) >= kPhoneDigits) return;
  // The mask's dashes come before the fourth and the seventh digit.
  if ((m_phone.size() == 3 || m_phone.size() == 7) && !m_phone.endsWith(QLatin1Char('-')))
    m_phone += QLatin1Char('-');
  m_phone += digit;
  Q_EMIT phoneChanged();
}

// Removes one character, dashes included: "626-5" becomes "626-", then "626".
void TextOrEmailPageController::backSpaceClick() {
  if (m_phone.isEmpty()) return;
  m_phone.chop(1);
  Q_EMIT phoneChanged();
}

// A channel other than "text" is checked as e-mail.
QString TextOrEmailPageController::check() const {
  if (m_channel == QLatin1String("text")) {
    if (m_phone.isEmpty()) return cardRoadText(m_deps.translator, "handpos.receipt.inputPhone", "Please input your cell phone number");
    if (m_phone.size() < 12) return cardRoadText(m_deps.translator, "handpos.receipt.checkPhone", "Please validate your cell phone number");
    return {};
  }
  if (m_email.isEmpty()) return cardRoadText(m_deps.translator, "handpos.receipt.inputEmail", "Please input email");
  if (!emailMatches(m_email)) return cardRoadText(m_deps.translator, "handpos.receipt.checkEmail", "Please validate email");
  return {};
}

// m_finished keeps a second tap from sending again. The error is stored even when empty, which
// clears an earlier message once the entry is valid.
void TextOrEmailPageController::confirmClick() {
  if (m_finished) return;
  const QString error = check();
  if (error != m_error) {
    m_error = error;
    Q_EMIT errorChanged();
  }
  if (!error.isEmpty()) return;
  const bool text = m_channel == QLatin1String("text");
  if (!text && m_deps.overlays) m_deps.overlays->showTopOnly();
  const std::string contact = (text ? m_phone : m_email).toStdString();
  const std::string orderId = m_deps.orderId ? m_deps.orderId() : std::string();
  if (m_deps.send) startDetached(m_deps.send(contact, m_channel.toStdString(), orderId), "receipt by " + m_channel.toStdString());
  // Set before the signal, because its handler closes the dialog and may lead back here.
  m_finished = true;
  Q_EMIT finished(QStringLiteral("confirm"));
}

// An invalid QVariant marks leaving without a receipt, which showTextOrEmail tells from "confirm".
void TextOrEmailPageController::backClick() {
  if (m_finished) return;
  if (m_channel != QLatin1String("text") && m_deps.overlays) m_deps.overlays->showTopOnly();
  m_finished = true;
  Q_EMIT finished(QVariant());
}

// ---- receipt choice

CreditCardReceiptPageController::CreditCardReceiptPageController(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_scope(m_deps.dialogs) {}

QString CreditCardReceiptPageController::amountText() const { return tipMoney(m_deps.amount); }

QVariantList CreditCardReceiptPageController::options() const {
  // A blocked sign, a printer, a message bubble and an envelope.
  return {QVariantMap{{"option", int(ReceiptOption::noReceipt)}, {"label", "NoReceipt"}, {"glyph", 0xF313}},
          QVariantMap{{"option", int(ReceiptOption::print)}, {"label", "Print"}, {"glyph", 0xF2D5}},
          QVariantMap{{"option", int(ReceiptOption::text)}, {"label", "Text"}, {"glyph", 0xF3AD}},
          QVariantMap{{"option", int(ReceiptOption::email)}, {"label", "Email"}, {"glyph", 0xF4F0}}};
}

// The range check counts on email being the last ReceiptOption.
void CreditCardReceiptPageController::select(int option) {
  if (option < 0 || option > int(ReceiptOption::email)) return;
  m_guard.trigger(
      [self = QPointer(this), option]() -> QCoro::Task<void> {
        if (self) co_await self->receiptOptionOnSelected(ReceiptOption(option));
      },
      "handheld receipt choice");
}

// No receipt and print finish the page themselves; text and e-mail leave that to the dialog's
// answer.
QCoro::Task<void> CreditCardReceiptPageController::receiptOptionOnSelected(ReceiptOption option) {
  switch (option) {
    case ReceiptOption::noReceipt:
      Q_EMIT finished();
      co_return;
    case ReceiptOption::print:
      if (m_deps.notifier) startDetached(m_deps.notifier->printInvoice(), "handheld card receipt print");
      Q_EMIT finished();
      co_return;
    case ReceiptOption::text:
      co_await showTextOrEmail(QStringLiteral("text"));
      co_return;
    case ReceiptOption::email:
      co_await showTextOrEmail(QStringLiteral("email"));
      co_return;
  }
}

QCoro::Task<void> CreditCardReceiptPageController::showTextOrEmail(QString type) {
  const QPointer<CreditCardReceiptPageController> self(this);
  // Shared ownership in the coroutine frame keeps the page's controller alive across the wait
  // below.
  auto page = std::make_shared<TextOrEmailPageController>(type, m_deps.textOrEmail);
  BodyDialog d;
  d.body = QStringLiteral("Handheld/TextOrEmailPage.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(page.get())}};
  d.barrierDismissible = false;
  d.width = 720;
  OpenedDialog opened = m_scope.open(std::move(d));
  const DialogHandle handle = opened.handle;
  QObject::connect(page.get(), &TextOrEmailPageController::finished, page.get(),
                   [handle](const QVariant& result) { handle.close(result); });
  std::optional<QVariant> value;
  // A dialog that fails counts as finished, so the receipt step is not held up by it.
  try {
    value = co_await opened;
  } catch (const std::exception&) {
    if (self) Q_EMIT self->finished();
    co_return;
  }
  if (!self) co_return;
  // Back leaves an invalid value, which reads as an empty string, so finished is not emitted and
  // the guest can choose again.
  if (value && value->toString() == QLatin1String("confirm")) Q_EMIT finished();
}

}  // namespace kelth::handheld
