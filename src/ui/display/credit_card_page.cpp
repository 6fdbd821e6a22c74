/*
 * Runs a guest's card payment in steps: choose a tip (0), sign (1), finished (2). readRecord()
 * starts a flow and numbers it in m_delivery; coroutines compare that number, and a QPointer to
 * the page, after waiting. pay() charges, then either records at once and goes to step 2, or
 * leaves the recording to done() after the signature. An approval sits in the services' held store
 * from the charge until it is recorded, so a repeated pay() for that order does not charge again.
 */
#include "ui/display/credit_card_page.h"

#include <QJsonDocument>
#include <QQmlEngine>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "core/record.h"
#include "payments/notifier/pending_approvals.h"
#include "payments/secondary_screen/secondary_screen_payment_service.h"
#include "records/order/order.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/keyboard_state.h"
#include "ui/controls/swipe_alert.h"
#include "ui/display/display_context.h"
#include "ui/display/display_services.h"
#include "ui/display/number_popup.h"

namespace kelth::display {

namespace {

constexpr const char* kCustomTipTag = "secondaryScreenCustomTip";
constexpr const char* kCancelTag = "secondaryScreenCardCancel";
constexpr const char* kPayTag = "secondaryScreenCardPay";
constexpr const char* kDoneTag = "doneSignature";

QString cardMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// Compares scaled and rounded values, since equal amounts can differ in the last bits of a double.
bool sameAmount(double a, double b) { return MathUtils::roundDouble(a * 100) == MathUtils::roundDouble(b * 100); }

}  // namespace

OpenedDialog CardErrorAlert::open(BodyDialogs& host, const QString& imageName, const QString& message) {
  BodyDialog d;
  d.body = QStringLiteral("Display/SecondaryScreenCreditCardErrorAlert.qml");
  d.properties = {{"imageName", imageName}, {"message", message}};
  // A tap outside does not close the alert, so whoever opens it must; showError() does it by
  // timer.
  d.barrierDismissible = false;
  return host.open(std::move(d));
}

SecondaryScreenCreditCardController::SecondaryScreenCreditCardController(QObject* parent)
    : RecordDelivery(parent), m_strokes(std::make_unique<SignatureStrokes>(QColor::fromRgba(kPenColor), kPenWidth)) {
  m_strokes->setSize({680, 360});
  connect(this, &RecordDelivery::loadedChanged, this, &SecondaryScreenCreditCardController::refreshFooter);
  // The title and the total read the loaded flag and the record too.
  connect(this, &RecordDelivery::loadedChanged, this, &SecondaryScreenCreditCardController::stepChanged);
  connect(this, &RecordDelivery::recordChanged, this, &SecondaryScreenCreditCardController::tipChanged);
}

SecondaryScreenCreditCardController::~SecondaryScreenCreditCardController() {
  // A done still waiting for its quiet time must not leave the overlay up.
  if (m_busyShown && m_deps.dialogs) m_deps.dialogs->dismissBusy();
}

void SecondaryScreenCreditCardController::attach(CreditCardPageDeps deps) {
  m_deps = std::move(deps);
  m_scope.setHost(m_deps.dialogs);
  // Without timers there is no debouncer, and customTap(), cancelTap(), payTap() and doneTap()
  // return without doing anything.
  if (m_deps.timers) m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  if (m_deps.keyboard)
    connect(m_deps.keyboard, &KeyboardState::shownChanged, this, &SecondaryScreenCreditCardController::refreshFooter);
  refreshFooter();
}

void SecondaryScreenCreditCardController::componentComplete() {
  // attach() was already called from C++ with timers, and the engine's context must not replace
  // those.
  if (m_deps.timers) return;
  QQmlEngine* engine = qmlEngine(this);
  DisplayContext* context = DisplayContext::of(engine);
  CreditCardPageDeps deps;
  deps.dialogs = DialogService::create(engine, nullptr);
  deps.timers = &context->timers();
  deps.keyboard = context->keyboard();
  deps.services = context->services();
  deps.clock = [context] { return context->now(); };
  if (I18n* i18n = I18n::create(engine, nullptr)) deps.translate = [i18n](const QString& key) { return i18n->tr(key); };
  attach(std::move(deps));
}

bool SecondaryScreenCreditCardController::readRecord(const QJsonObject& object) {
  try {
    // Parsed before anything else changes: if this throws, the previous payment keeps its data,
    // step and tip.
    m_data = fromJsonText<SecondaryScreenPaymentData>(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
  } catch (const std::exception&) {
    return false;
  }
  // Makes coroutines still waiting on the previous payment stale: they hold a copy of the old
  // number and compare it when they resume.
  ++m_delivery;
  m_response.reset();
  m_strokes->clear();
  setTip(std::nullopt, false);
  setStep(0);
  // A new flow shows its footer afresh.
  m_retries = 0;
  m_footerShown = false;
  // setStep(0) returns early when the step already was 0, so the footer is refreshed here in
  // either case.
  refreshFooter();
  return true;
}

QString SecondaryScreenCreditCardController::titleKey() const {
  if (!loaded()) return {};
  if (m_step == 0) return QStringLiteral("Select Tip");
  if (m_step == 1) return QStringLiteral("Signature");
  return {};
}

QString SecondaryScreenCreditCardController::totalText() const {
  if (!m_data) return {};
  // A missing order, surcharge or tip counts as 0. An order of 20.00 with a surcharge of 0.60 and
  // a tip of 3.00 shows 23.60.
  const double total = (m_data->order ? m_data->order->totalAmount : 0) + m_data->ccSurcharge.value_or(0) +
                       m_tip.value_or(0);
  return cardMoney(total);
}

QVariantList SecondaryScreenCreditCardController::tipTiles() const {
  QVariantList out;
  if (!m_data) return out;
  for (const PaymentDataTipSelection& t : m_data->tipsSetting) {
    QVariantMap tile;
    // Rounded for display only, 17.5 showing as 18%; the amount comes from the record and is not
    // worked out from the percentage.
    tile["percent"] = t.percentage ? QString::number(qRound64(*t.percentage)) + "%" : QString();
    tile["amount"] = cardMoney(t.amount.value_or(0));
    // While a custom tip is in force no tile is marked, even one with the same amount.
    tile["marked"] = !m_customOn && m_tip && sameAmount(*m_tip, t.amount.value_or(0));
    out << tile;
  }
  return out;
}

QString SecondaryScreenCreditCardController::customText() const {
  return m_customTip ? cardMoney(*m_customTip) : tr(QStringLiteral("custom"));
}

bool SecondaryScreenCreditCardController::footerVisible() const {
  const bool keyboard = m_deps.keyboard && m_deps.keyboard->shown();
  return loaded() && (m_step == 0 || m_step == 1) && !keyboard;
}

void SecondaryScreenCreditCardController::refreshFooter() {
  // footerVisible() is also true at the signature step, so the step is tested again here. A
  // keyboard that hides the pay footer and then goes away counts as a new showing and resets the
  // retries.
  const bool shown = footerVisible() && m_step == 0;
  // The pay footer's count starts afresh each time it shows again.
  if (shown && !m_footerShown) m_retries = 0;
  m_footerShown = shown;
  Q_EMIT footerChanged();
}

void SecondaryScreenCreditCardController::setStep(int step) {
  if (step == m_step) return;
  m_step = step;
  Q_EMIT stepChanged();
  refreshFooter();
}

void SecondaryScreenCreditCardController::setTip(std::optional<double> tip, bool customOn) {
  m_tip = tip;
  m_customOn = customOn;
  // m_customTip is what customText() shows; a preset tip or no tip clears it, and the label goes
  // back to the plain word.
  if (!m_customOn) m_customTip.reset();
  else m_customTip = tip;
  Q_EMIT tipChanged();
}

QString SecondaryScreenCreditCardController::tr(const QString& key) const {
  return m_deps.translate ? m_deps.translate(key) : key;
}

DateTime SecondaryScreenCreditCardController::now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }

void SecondaryScreenCreditCardController::chooseTip(int index) {
  if (!m_data || index < 0 || index >= int(m_data->tipsSetting.size())) return;
  setTip(m_data->tipsSetting[std::size_t(index)].amount.value_or(0), false);
}

// Zero is a choice, unlike the empty tip a new flow starts with: pay() hands it on as 0.
void SecondaryScreenCreditCardController::noTip() { setTip(0.0, false); }

void SecondaryScreenCreditCardController::customTap() {
  if (!m_debouncer) return;
  // The page is held only through a QPointer, so a callback that runs after its destruction finds
  // null and does nothing.
  m_debouncer->debounce(kCustomTipTag, kTapQuiet, [self = QPointer(this)] {
    if (self) startDetached(self->enterCustomTip(), "display custom tip");
  });
}

QCoro::Task<> SecondaryScreenCreditCardController::enterCustomTip() {
  QPointer self(this);
  const quint64 delivery = m_delivery;
  const NumberPopupAnswer answer =
      co_await openNumberInputPopup(m_scope, tr(QStringLiteral("tips")), QStringLiteral("money"), 0.0, primary(),
                                    primaryLight());
  // The popup can outlast the page or this payment. In either case, or when it closes without a
  // value, the tip stays as it was; members are reached only after this check.
  if (!self || self->m_delivery != delivery || !answer.value) co_return;
  bool ok = false;
  const double value = answer.value->toDouble(&ok);
  // Text that is no number, zero and negative values leave the current tip in place.
  if (ok && value > 0) self->setTip(value, true);
}

void SecondaryScreenCreditCardController::cancelTap() {
  if (!m_debouncer) return;
  m_debouncer->debounce(kCancelTag, kTapQuiet, [self = QPointer(this)] {
    if (self && self->m_data && self->m_deps.services && self->m_deps.services->payments)
      self->m_deps.services->payments->cancelPayment(*self->m_data);
  });
}

void SecondaryScreenCreditCardController::payTap() {
  if (!m_debouncer) return;
  m_debouncer->debounce(kPayTag, kTapQuiet, [self = QPointer(this)] {
    if (self) startDetached(self->pay(), "display card payment");
  });
}

void SecondaryScreenCreditCardController::showError(const QString& message) {
  if (!m_deps.dialogs || !m_deps.timers) return;
  const OpenedDialog alert = CardErrorAlert::open(m_scope, QStringLiteral("warning"), message);
  // The callback holds this alert's handle and not the page, so it needs no living page and aims
  // at no other dialog.
  m_deps.timers->singleShot(CardErrorAlert::kShownFor, [handle = alert.handle] { handle.close(); });
}

void SecondaryScreenCreditCardController::logNotRecorded(const SecondaryScreenPaymentData& data,
                                                         const PaymentResponse& response) const {
  if (!m_deps.services) return;
  // For the office to reconcile: no card data beyond the last four digits.
  const std::string reference = response.transactionNumber.value_or(response.ecrRefNum.value_or("null"));
  const double amount = response.totalAmount.value_or(response.saleAmount.value_or(0));
  m_deps.services->log.error(data, "card approved but not recorded: order " + (data.order ? data.order->id : "") +
                                       ", amount " + MathUtils::currencyFormat(amount) + ", terminal reference " +
                                       reference + ", card " + lastFourOf(response.cardNum));
}

// Both arguments are taken by value so that the coroutine's own frame keeps them alive across the
// wait.
QCoro::Task<bool> SecondaryScreenCreditCardController::record(SecondaryScreenPaymentData data, PaymentResponse response) {
  const SecondaryScreenPaymentService* payments = m_deps.services ? m_deps.services->payments : nullptr;
  if (!payments) co_return false;
  co_return co_await payments->completeCreditCardPayment(std::move(data), std::move(response), std::nullopt);
}

QCoro::Task<> SecondaryScreenCreditCardController::pay() {
  // m_working is shared with done(), so charging and signing cannot overlap. A new record does not
  // clear it: its payment cannot start until the running one ends.
  if (m_working || !m_data || m_step != 0 || !m_deps.services || !m_deps.services->payments || !m_deps.dialogs) co_return;
  QPointer self(this);
  m_working = true;
  // However this charge ends, the next one may start.
  struct Working {
    QPointer<SecondaryScreenCreditCardController> page;
    ~Working() {
      if (page) page->m_working = false;
    }
  } working{self};
  DisplayServices* services = m_deps.services;
  const SecondaryScreenPaymentService& payments = *services->payments;
  // Copies, because a new record can replace m_data and m_tip during the wait. The services
  // pointer is a local for the same reason: the page itself may be gone by then.
  const SecondaryScreenPaymentData data = *m_data;
  const std::optional<double> tip = m_tip;
  const std::string orderId = data.order ? data.order->id : std::string();
  const quint64 delivery = m_delivery;
  auto current = [&] { return self && self->m_delivery == delivery; };

  m_deps.dialogs->showBusy({}, true);
  const OpenedDialog alert = openCreditCardPageSwipeAlert(m_scope, primary());
  m_deps.dialogs->dismissBusy();
  try {
    payments.logInfo(data, "paying credit card");
    PaymentProcessResult result;
    // A retry after a failed recording comes through here: the page stayed at step 0 and the
    // approval is kept under the order's id, so the terminal is not asked again.
    const std::optional<PaymentResponse> held = services->held.find(orderId);
    if (held) {
      // Charged before: this order's approval waits for its record.
      result.isSuccess = true;
      result.data = std::make_shared<PaymentResponse>(*held);
    } else if (data.terminalName == "none") {
      // No terminal is asked; a response is built here so that the code below can treat it like an
      // approval. An order of 20.00 with a tip of 3.00 gives 23.00 as both sale and total amount.
      auto offline = std::make_shared<PaymentResponse>();
      offline->transactionTime = now().toIso();
      offline->cardType = "Offline Payment";
      const double amount =
          MathUtils::roundDouble((data.order ? data.order->totalAmount : 0) + tip.value_or(0));
      offline->saleAmount = amount;
      offline->totalAmount = amount;
      offline->tipAmount = tip;
      result.isSuccess = true;
      result.data = std::move(offline);
    } else {
      result = co_await payments.makeCreditCardPayment(data, tip);
    }

    if (result.isSuccess && result.data) {
      const PaymentResponse response = *result.data;
      // Held until recorded, whatever becomes of the page.
      services->held.keep(orderId, response);
      // The signature is part of what gets recorded, so recording waits for done(). If the page
      // has moved on meanwhile, the approval stays held and a later pay() for the order picks it
      // up.
      if (data.requiredSignature) {
        alert.handle.close();
        if (!current()) co_return;
        m_response = response;
        setStep(m_step + 1);
      } else {
        const bool recorded = co_await record(data, response);
        alert.handle.close();
        // Settled before the page is checked, because the outcome belongs to the order: the
        // approval is released, or stays held and is logged, even when nobody is looking at this
        // payment any more.
        if (recorded) services->held.clear(orderId);
        else logNotRecorded(data, response);
        if (!current()) co_return;
        m_response = response;
        // From step 0 straight to 2, passing over the signature.
        if (recorded) setStep(m_step + 2);
        else showError(tr(QString::fromLatin1(kNotRecordedKey)));
      }
    } else if (current()) {
      alert.handle.close();
      // Also kept for a charge that failed; done() cannot record it, since it requires step 1,
      // which is reached only with an approval.
      m_response = result.data ? std::optional(*result.data) : std::nullopt;
      // The first two failures raise the count to 1 and 2 and show an alert; the third raises it
      // to 3 and shows none.
      if (m_retries < 2) {
        ++m_retries;
        Q_EMIT footerChanged();
        payments.logInfo(data, "Credit card payment retry " + std::to_string(m_retries));
        showError(result.message ? QString::fromStdString(*result.message) : QString::fromLatin1(kSomethingWrong));
      } else {
        ++m_retries;
        Q_EMIT footerChanged();
        payments.logInfo(data, "Credit card payment exceed retry limit");
      }
    } else {
      alert.handle.close();
    }
  } catch (...) {
    // Only this flow's own alert, never another dialog.
    alert.handle.close();
    payments.cancelPayment(data);
  }
}

void SecondaryScreenCreditCardController::clearPad() { m_strokes->clear(); }

void SecondaryScreenCreditCardController::doneTap() {
  if (!m_debouncer || !m_deps.dialogs) return;
  // Shown at the tap itself, before the quiet time runs; m_busyShown tells the destructor to take
  // it down if the page goes first.
  m_deps.dialogs->showBusy();
  m_busyShown = true;
  m_debouncer->debounce(kDoneTag, kDoneQuiet, [self = QPointer(this)] {
    if (self) startDetached(self->done(), "display signature");
  });
}

QCoro::Task<> SecondaryScreenCreditCardController::done() {
  if (!m_deps.dialogs) co_return;
  QPointer self(this);
  DialogService* dialogs = m_deps.dialogs;
  dialogs->showBusy();
  m_busyShown = true;
  // Tested here and not in doneTap(), because a new record can arrive during the quiet time; it
  // clears m_response and returns the page to step 0.
  if (m_working || !m_data || !m_response || m_step != 1) {
    dialogs->dismissBusy();
    m_busyShown = false;
    co_return;
  }
  if (m_strokes->isEmpty()) {
    dialogs->dismiss();
    m_busyShown = false;
    dialogs->showMessage(tr(QStringLiteral("kiosk.signature.signName")), DialogService::Position::Top);
    co_return;
  }
  m_working = true;
  DisplayServices* services = m_deps.services;
  const SecondaryScreenPaymentData data = *m_data;
  const std::string orderId = data.order ? data.order->id : std::string();
  const quint64 delivery = m_delivery;
  // Encoded before the wait, as a new record or clearPad() would wipe the strokes.
  const std::string signature = m_strokes->toPng().toBase64().toStdString();
  bool recorded = false;
  if (services && services->payments)
    recorded = co_await services->payments->completeCreditCardPayment(data, *m_response, signature);
  // Uses locals only, so a recorded order is released even when the page was destroyed during the
  // wait.
  if (recorded && services) services->held.clear(orderId);
  dialogs->dismissBusy();
  if (!self) co_return;
  m_busyShown = false;
  m_working = false;
  // A failed recording leaves the step, strokes and response in place, so done can be tapped
  // again. If a newer payment has arrived, its own step is left alone.
  if (recorded && m_delivery == delivery) setStep(m_step + 1);
}

}  // namespace kelth::display
