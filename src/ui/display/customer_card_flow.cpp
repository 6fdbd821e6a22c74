/*
 * Drives a card payment on the customer display through steps held in one pointer: tip choice or
 * immediate charge, optional signature, record, thank-you. Taps start detached coroutines that can
 * outlive the page, so each watches it through a QPointer and checks that before touching members
 * after a wait. m_working marks a run in progress and turns away a second one. The charge and the
 * approvals awaiting a record belong to the payments object, looked up by order id, which is how a
 * failed record can be tried again without another charge.
 */
#include "ui/display/customer_card_flow.h"

#include <QMetaType>
#include <QVariantMap>

#include <algorithm>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "payments/terminal/terminal_context.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/swipe_alert.h"
#include "ui/display/credit_card_page.h"
#include "ui/display/customer_card_payments.h"

namespace kelth::display {

namespace {

QString flowMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
  }
}

}  // namespace

// A subtotal equal to the threshold gets the fixed amounts. With subtotal 40, tax 4 and 15
// percent, the tip is 6.00 before tax and 6.60 after it. Skipped percentages leave no gap, so an
// index counts the returned entries and not the settings' slots.
std::vector<TipSuggestion> getTipSuggestions(double subtotal, double tax, const TipsSetting& s) {
  std::vector<TipSuggestion> out;
  if (subtotal > s.tipsThreshold) {
    for (const double p : {s.tip1Perc, s.tip2Perc, s.tip3Perc, s.tip4Perc}) {
      if (p <= 0) continue;
      const double amount = s.isTipBeforeTax ? p / 100 * subtotal : (subtotal + tax) * p / 100;
      out.push_back({amount, p});
    }
    return out;
  }
  for (const double a : {s.tip1Amt, s.tip2Amt, s.tip3Amt, s.tip4Amt}) out.push_back({a, std::nullopt});
  return out;
}

// A successful result that gets here lacks its response, so its message is not shown even when it
// has one.
QString cardErrorMessage(const PaymentResult& result) {
  if (result.success || result.message.empty())
    return QString::fromLatin1(CustomerFacingDisplaySecondaryController::kErrorKey);
  return QString::fromStdString(result.message);
}

// With type 0, value 3 and total 50, a zero flag gives 3 percent, 1.50; any other flag gives a
// flat 3.00.
double cardSurcharge(double totalAmount, const TipsSetting& s) {
  if (s.paymentAdjustmentType != 0) return 0;
  return s.ccSurchargeFlag != 0 ? s.ccSurchargeValue : totalAmount * (s.ccSurchargeValue / 100);
}

// m_scope reads m_deps.dialogs, not the moved-from parameter, so m_deps must stay declared before
// m_scope.
CustomerFacingDisplaySecondaryController::CustomerFacingDisplaySecondaryController(
    CardFlowDeps deps, Order order, std::optional<TipsSetting> tips, PosTerminalPaymentSetting payment, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_scope(m_deps.dialogs),
      m_order(std::move(order)),
      m_payment(std::move(payment)),
      m_strokes(std::make_unique<SignatureStrokes>(QColor::fromRgba(kPenColor), kPenWidth)) {
  // Without store data every tip value reads 0, and so does the surcharge.
  if (tips) m_tips = *tips;
  m_surcharge = cardSurcharge(m_order.totalAmount, m_tips);
  m_strokes->setSize({900, 300});
}

CustomerFacingDisplaySecondaryController::~CustomerFacingDisplaySecondaryController() {
  // Left on the signature step: the approval is recorded without one rather than kept unrecorded.
  CustomerCardPayments* payments = m_deps.payments;
  // While m_working is set, a running coroutine already has the record in hand, so a second one is
  // not started here.
  if (payments && m_step == kSignature && !m_working && payments->held(m_order.id))
    startDetached(payments->recordHeld(m_order.id, std::nullopt), "customer display record of a left signature");
}

void CustomerFacingDisplaySecondaryController::start() {
  setStep(m_payment.requestTip ? kTips : kSwipeCard);
  // On the tip step nothing is charged until pay().
  if (m_step == kSwipeCard) startDetached(runCharge(false), "customer display card charge");
}

void CustomerFacingDisplaySecondaryController::takeOrder(Order order) {
  m_order = std::move(order);
  // The surcharge follows the order's total, as the amount due does.
  m_surcharge = cardSurcharge(m_order.totalAmount, m_tips);
  Q_EMIT orderChanged();
  // The total and the tiles are computed from the order, so they change even though the chosen tip
  // is kept.
  Q_EMIT tipChanged();
  // The payments object may be busy with a charge this page did not start, which m_working alone
  // would not show.
  const bool idle = !m_working && !(m_deps.payments && m_deps.payments->busy());
  if (m_step == kSwipeCard && idle) startDetached(runCharge(false), "customer display card charge");
}

QString CustomerFacingDisplaySecondaryController::titleKey() const {
  if (m_step == kSwipeCard) return QStringLiteral("secondaryScreen.creditCard");
  if (m_step == kSignature) return QStringLiteral("Signature");
  if (m_step == kThankYou) return QStringLiteral("customerDisplay.confirmation");
  return QStringLiteral("Select Tip");
}

std::vector<TipSuggestion> CustomerFacingDisplaySecondaryController::suggestions() const {
  return getTipSuggestions(m_order.subtotalAmount, m_order.totalTaxAmount, m_tips);
}

// Total 50, surcharge 1.50 and tip 6 show as 57.50; amountDue() leaves the tip out.
QString CustomerFacingDisplaySecondaryController::totalText() const { return flowMoney(amountDue() + m_tip); }

QVariantList CustomerFacingDisplaySecondaryController::tipTiles() const {
  QVariantList out;
  for (const TipSuggestion& s : suggestions()) {
    QVariantMap tile;
    tile["amount"] = flowMoney(s.amount);
    // Only the label is rounded: 12.5 shows as 13% while the amount still uses 12.5.
    tile["percent"] = s.percentage ? QString::number(qRound64(*s.percentage)) + "%" : QString();
    // Exact comparison works because chooseTip() stores the amount from this same calculation. A
    // custom tip equal to a tile's amount selects that tile.
    tile["selected"] = s.amount == m_tip;
    out << tile;
  }
  return out;
}

// Compares with the current suggestions, so a kept tip can turn custom after a new order: 15
// percent of 40 is 6, but a subtotal of 60 suggests 9.
bool CustomerFacingDisplaySecondaryController::customShowsTip() const {
  if (m_tip <= 0) return false;
  for (const TipSuggestion& s : suggestions())
    if (s.amount == m_tip) return false;
  return true;
}

QString CustomerFacingDisplaySecondaryController::customText() const {
  return customShowsTip() ? flowMoney(m_tip) : tr(QStringLiteral("custom"));
}

// Shows the total the approval reported, not one computed from the order.
QString CustomerFacingDisplaySecondaryController::signatureTotalText() const {
  return flowMoney(m_response ? m_response->totalAmount.value_or(0) : 0);
}

void CustomerFacingDisplaySecondaryController::setStep(const char* step) {
  // Compares addresses, not text, so callers must pass the class's own step constants.
  if (m_step == step) return;
  m_step = step;
  Q_EMIT stepChanged();
}

void CustomerFacingDisplaySecondaryController::setTip(double tip) {
  m_tip = tip;
  Q_EMIT tipChanged();
}

QString CustomerFacingDisplaySecondaryController::tr(const QString& key) const {
  return m_deps.translate ? m_deps.translate(key) : key;
}

void CustomerFacingDisplaySecondaryController::chooseTip(int index) {
  const std::vector<TipSuggestion> all = suggestions();
  if (m_step != kTips || index < 0 || index >= int(all.size())) return;
  setTip(all[std::size_t(index)].amount);
}

void CustomerFacingDisplaySecondaryController::noTip() {
  if (m_step == kTips) setTip(0);
}

void CustomerFacingDisplaySecondaryController::customTap() {
  startDetached(enterCustomTip(), "customer display custom tip");
}

QCoro::Task<> CustomerFacingDisplaySecondaryController::enterCustomTip() {
  if (m_step != kTips || m_working) co_return;
  QPointer self(this);
  // Owned by the coroutine, so the controller the popup's QML uses lives until the dialog has
  // closed.
  auto popup = std::make_unique<NumberInputPopupController>(tr(QStringLiteral("tips")),
                                                            NumberInputPopupController::Type::Money);
  BodyDialog d;
  d.body = QStringLiteral("Controls/popups/NumberInputPopup.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = m_scope.open(std::move(d));
  QObject::connect(popup.get(), &NumberInputPopupController::finished, popup.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> value = co_await opened;
  // Closing without a number keeps the earlier tip.
  if (!self || !value || !isNumber(*value)) co_return;
  self->setTip(std::max(0.0, value->toDouble()));
}

void CustomerFacingDisplaySecondaryController::pay() {
  if (m_step != kTips || m_working) return;
  startDetached(runCharge(true), "customer display card charge");
}

void CustomerFacingDisplaySecondaryController::cancel() {
  if (m_step == kTips && m_deps.sendCancel) m_deps.sendCancel();
}

QCoro::Task<> CustomerFacingDisplaySecondaryController::runCharge(bool withDialog) {
  CustomerCardPayments* payments = m_deps.payments;
  if (m_working || (payments && payments->busy())) co_return;
  QPointer self(this);
  m_working = true;
  // Copied because takeOrder() can replace m_order during the wait.
  const std::string orderId = m_order.id;

  // An approval of this order still waits for its record: recorded, never charged again.
  if (payments) {
    if (std::optional<HeldCardApproval> held = payments->held(orderId)) {
      m_response = held->response;
      co_await afterApproval();
      if (self) self->m_working = false;
      co_return;
    }
  }

  std::optional<OpenedDialog> alert;
  DialogService* dialogs = m_deps.dialogs;
  if (withDialog && dialogs) {
    dialogs->showBusy({}, true);
    std::optional<QColor> glyph;
    if (m_deps.primary.isValid()) glyph = m_deps.primary;
    alert.emplace(openCreditCardPageSwipeAlert(m_scope, glyph));
    dialogs->dismissBusy();
  }
  PaymentResult result;
  if (payments) {
    // The tip travels beside the amount due, not inside it.
    CustomerCardPayments::Charge charge{orderId, amountDue(), m_tip, m_surcharge, m_payment.terminalType};
    result = co_await payments->charge(std::move(charge), QPointer<QObject>(this));
  } else {
    result = failedResult(CustomerCardPayments::kNoTerminal);
  }
  // Closed before the page check, since the handle is the coroutine's own and the alert must go
  // even if the page has.
  if (alert) alert->handle.close();
  if (!self) co_return;

  if (result.success && result.response) {
    m_response = *result.response;
    co_await afterApproval();
  } else {
    if (m_step == kSwipeCard && m_deps.sendCancel) m_deps.sendCancel();
    co_await showError(cardErrorMessage(result));
  }
  // After an approval that needs a signature, this release is what lets sign() run.
  if (self) self->m_working = false;
}

QCoro::Task<> CustomerFacingDisplaySecondaryController::afterApproval() {
  if (m_payment.requestSignature) {
    // A held approval can bring the page here again, so old strokes are wiped first.
    m_strokes->clear();
    setStep(kSignature);
    co_return;
  }
  co_await record(std::nullopt);
}

QCoro::Task<> CustomerFacingDisplaySecondaryController::record(std::optional<std::string> signature) {
  QPointer self(this);
  CustomerCardPayments* payments = m_deps.payments;
  DialogService* dialogs = m_deps.dialogs;
  const std::string orderId = m_order.id;
  if (dialogs) dialogs->showBusy();
  std::shared_ptr<Order> order;
  if (payments) order = co_await payments->recordHeld(orderId, std::move(signature));
  // Comes before the page check so that the busy overlay does not outlast a page that closed
  // meanwhile.
  if (dialogs) dialogs->dismissBusy();
  if (!self) co_return;
  // A null order means not recorded, which is also the outcome without a payments object.
  if (order) {
    setStep(kThankYou);
    co_return;
  }
  // The approval stays held for this order; the next attempt records it.
  co_await showError(QString::fromLatin1(kNotRecordedKey));
}

QCoro::Task<> CustomerFacingDisplaySecondaryController::showError(QString message) {
  // The alert has no buttons and ignores taps beside it, so without a timer to close it none is
  // opened.
  if (!m_deps.dialogs || !m_deps.timers) co_return;
  const OpenedDialog alert = CardErrorAlert::open(m_scope, QStringLiteral("warning"), message);
  m_deps.timers->singleShot(CardErrorAlert::kShownFor, [handle = alert.handle] { handle.close(); });
  // Waiting for the close keeps the caller's m_working set, so no new attempt starts under the
  // alert.
  co_await alert;
}

void CustomerFacingDisplaySecondaryController::clearPad() { m_strokes->clear(); }

void CustomerFacingDisplaySecondaryController::done() { startDetached(sign(), "customer display signature"); }

QCoro::Task<> CustomerFacingDisplaySecondaryController::sign() {
  if (m_working || m_step != kSignature || !m_response) co_return;
  // An empty pad only prompts for a name; the step and the approval stay as they are.
  if (m_strokes->isEmpty()) {
    if (m_deps.dialogs) m_deps.dialogs->showMessage(tr(QString::fromLatin1(kSignNameKey)), DialogService::Position::Top);
    co_return;
  }
  QPointer self(this);
  m_working = true;
  co_await record(m_strokes->toPng().toBase64().toStdString());
  if (self) self->m_working = false;
}

}  // namespace kelth::display
