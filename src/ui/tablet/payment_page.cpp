/*
 * Drives the tablet's payment choice from the shell's services. open() binds the controller to a
 * shell and subscribes to order and language changes; an order change runs redraw(), which reads
 * the store settings, the device storage and the adjustment state into members, and the text
 * getters format those members together with the current order. A cash tap passes a debounce and
 * the m_guard action before a coroutine pays, shows the notice and resets the page stack, while a
 * card tap only pushes the next page. Deferred steps hold QPointers and check them again, since
 * the page or the shell can go while they wait.
 */
#include "ui/tablet/payment_page.h"

#include <QLoggingCategory>

#include <exception>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "payments/terminal/terminal_context.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/tips_setting.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/tablet_shell.h"

Q_LOGGING_CATEGORY(lcTabletPayment, "kelth.tablet")

namespace kelth::tablet {

namespace {
QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// Adds through cents so that binary fractions do not build up in the shown amounts: 10.10 and
// -0.30 add as 1010 and -30, which comes back as 9.80.
double sum(double a, double b) {
  return MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(a), MathUtils::toCents(b)));
}
}  // namespace

PaymentPageController::PaymentPageController(QObject* parent) : QObject(parent) {}

int PaymentPageController::adjustmentType(const Data* data) {
  return data && data->tipsSetting ? data->tipsSetting->paymentAdjustmentType : kNoAdjustment;
}

bool PaymentPageController::cashAccepted(const Data* data) {
  return data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false);
}

void PaymentPageController::open(TabletShell& shell) {
  // Must be set before redraw(), which returns at once without a shell. A language change only
  // emits changed(), because the texts are built when read and no setting depends on the language.
  m_shell = &shell;
  m_dialogs.setHost(shell.deps().dialogs);
  if (CurrentOrder* current = shell.deps().currentOrder)
    connect(current, &Holder::changed, this, &PaymentPageController::redraw);
  if (shell.deps().i18n) connect(shell.deps().i18n, &I18n::languageChanged, this, &PaymentPageController::changed);
  redraw();
}

std::shared_ptr<const Order> PaymentPageController::order() const {
  return m_shell && m_shell->deps().currentOrder ? m_shell->deps().currentOrder->value() : nullptr;
}

void PaymentPageController::redraw() {
  if (!m_shell) return;
  const TabletShellDeps& d = m_shell->deps();
  const auto data = d.store ? d.store->cachedData() : nullptr;
  m_type = adjustmentType(data.get());
  m_acceptCash = cashAccepted(data.get());
  // Card acceptance comes from this device's own storage, cash acceptance from the store data;
  // without storage the card choice stays greyed.
  m_acceptCard = d.storage && d.storage->acceptCreditCardPayment();
  // Worked out first, because the call also updates the notifier's state, which the next statement
  // copies for cashAmount() and cardAmount().
  if (showAdjustment()) discountCharge();
  if (d.surchargeDiscount) m_amounts = d.surchargeDiscount->value();
  Q_EMIT changed();
}

void PaymentPageController::discountCharge() {
  SurchargeDiscountNotifier* notifier = m_shell ? m_shell->deps().surchargeDiscount : nullptr;
  const auto current = order();
  if (!notifier || !current) return;
  try {
    m_adjustment = notifier->discountOrCharge(*current);
  } catch (const std::exception& e) {
    // No store data yet: the holder keeps its last line.
    qCWarning(lcTabletPayment).noquote() << "payment adjustment not worked out:" << e.what();
  }
}

QString PaymentPageController::totalText() const {
  const auto current = order();
  const QString label = m_shell && m_shell->deps().i18n ? m_shell->deps().i18n->text("kiosk.payment.total")
                                                        : QStringLiteral("Total");
  return label + QStringLiteral(": $") + QString::fromStdString(plainAmount(current ? current->totalAmount : 0.0));
}

QString PaymentPageController::adjustmentText() const {
  return QString::fromStdString(m_adjustment.label) + QStringLiteral(": ") + money(m_adjustment.amount);
}

QString PaymentPageController::cashAmount() const {
  if (!showAdjustment()) return {};
  const auto current = order();
  // The discount is a positive figure subtracted here: a total of 20.00 with a discount of 0.60
  // shows 19.40 for cash. cardAmount() adds its surcharge instead.
  return money(sum(current ? current->totalAmount : 0.0, -m_amounts.discount));
}

QString PaymentPageController::cardAmount() const {
  if (!showAdjustment()) return {};
  const auto current = order();
  return money(sum(current ? current->totalAmount : 0.0, m_amounts.surcharge));
}

bool PaymentPageController::cashPaymentClick() {
  if (!m_shell || !m_acceptCash) return false;
  m_shell->debouncer().debounce(QString::fromLatin1(kCashTag), kCashQuiet, [self = QPointer(this)] {
    if (!self) return;
    // A road already running refuses the next.
    self->m_guard.trigger([self]() -> QCoro::Task<> {
      if (self) co_await self->cashPayment();
    }, "tablet counter payment");
  });
  // True means the tap was accepted and scheduled, not that a payment has started.
  return true;
}

QCoro::Task<> PaymentPageController::cashPayment() {
  QPointer<PaymentPageController> self(this);
  // The shared pointer lives in the coroutine frame, so this order stays valid even if the holder
  // moves on to another one during the wait.
  const auto current = order();
  if (!m_shell || !current) co_return;
  QPointer<TabletShell> shell = m_shell;
  const bool paid = co_await payAtCounter(shell, current->id);
  // The pointers are tested before any member is touched, because the page or the shell may have
  // been destroyed during the wait. An unpaid order leaves the guest on this page.
  if (!self || !shell || !paid) co_return;
  const bool shown = co_await showCashNotice(shell, self->m_dialogs);
  if (self && shell && shown) shell->navigator().replaceAll("/start-order");
}

bool PaymentPageController::creditCardClick() {
  if (!m_shell || !m_acceptCard) return false;
  m_shell->navigator().push("/creditcard");
  return true;
}

void PaymentPageController::cancelClick() {
  if (!m_shell) return;
  // Logged detached, so leaving the page does not wait for the log service.
  if (m_shell->deps().env) startDetached(LogService(m_shell->deps().env).info(kCancelLog), "tablet log line");
  if (m_shell->navigator().canPop()) m_shell->navigator().pop();
}

}  // namespace kelth::tablet
