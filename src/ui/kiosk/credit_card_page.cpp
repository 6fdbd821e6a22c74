/*
 * Runs a card payment from the first charge to the receipt, the signature or the cashier. open()
 * schedules swipeCreditCard(), which waits for the terminal and then either moves on or counts a
 * failure and shows a box; a retry enters the same method again. m_processing bars retry and back
 * while a charge runs, and m_failures decides between a warning and the switch to cash. The
 * coroutines hold QPointers to the page and the shell and test them after waiting, since either
 * can go away meanwhile. The free functions serve other payment pages as well.
 */
#include "ui/kiosk/credit_card_page.h"

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "records/wire/payment_result.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/signature_page.h"

namespace kelth {

namespace {
// The shared pointer keeps this order alive for a caller that waits, even if the current order is
// replaced.
std::shared_ptr<const Order> cardOrder(const KioskShellDeps& d) {
  return d.currentOrder ? d.currentOrder->value() : nullptr;
}

QString cardText(const KioskShellDeps& d, const char* key) {
  return d.i18n ? d.i18n->text(key) : QString::fromUtf8(key);
}

// The result points into `keep`, so the caller must hold `keep` for as long as it reads the
// settings.
const SelfOrderSetting* cardSettings(const KioskShellDeps& d, std::shared_ptr<const Data>& keep) {
  keep = d.store ? d.store->cachedData() : nullptr;
  return keep && keep->selfOrderSetting ? &*keep->selfOrderSetting : nullptr;
}

void cardLog(const KioskShellDeps& d, const std::string& line) {
  if (d.env) startDetached(LogService(d.env).info(line), "kiosk card log line");
}
}  // namespace

BodyDialog kioskPaymentFailedDialog(std::optional<QString> numberLine, QString message, QVariantList buttons,
                                    QObject* controller) {
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/PaymentFailedDialog.qml");
  d.properties = {{"showNumber", numberLine.has_value()},
                  {"numberLine", numberLine.value_or(QString())},
                  {"message", message},
                  {"buttons", buttons}};
  // Without a controller the property is left out, not set to null.
  if (controller) d.properties["controller"] = QVariant::fromValue(controller);
  d.barrierDismissible = false;
  return d;
}

QVariantMap kioskDialogButton(const QString& id, const QString& label, int width, bool primary) {
  return {{"id", id}, {"label", label}, {"width", width}, {"primary", primary}};
}

// A missing order counts as one without a name, so with the setting on the guest is asked.
bool kioskAsksName(const KioskShellDeps& deps, const Order* order) {
  std::shared_ptr<const Data> keep;
  const SelfOrderSetting* s = cardSettings(deps, keep);
  if (!s || !s->displayCustomerName.value_or(false)) return false;
  return !order || !order->customerName || order->customerName->empty();
}

QCoro::Task<bool> kioskAskName(KioskShell& shell, std::optional<std::chrono::milliseconds> limit) {
  QPointer<DialogService> dialogs = shell.deps().dialogs;
  if (!dialogs) co_return true;
  // Shared with the timer, which can fire after the dialog has closed. Without the flag it would
  // then close whatever keyed dialog is open at that time.
  const auto open = std::make_shared<bool>(true);
  if (limit) {
    shell.timers().singleShot(*limit, [dialogs, open] {
      if (*open && dialogs) dialogs->closeKeyed(QVariant(false));
    });
  }
  // The dialog's own close passes an invalid QVariant, which keeps it apart from the false sent by
  // the timer.
  auto* dialog = new SignatureNameDialogController([dialogs] {
    if (dialogs) dialogs->closeKeyed(QVariant());
  });
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/SignaturePageInputNameDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(dialog)}};
  d.barrierDismissible = false;
  d.width = 1080;
  const std::optional<QVariant> answer = co_await dialogs->openKeyed(std::move(d));
  *open = false;
  dialog->deleteLater();
  // Only a valid value that reads as false gives false; an invalid one or no answer at all counts
  // as true.
  co_return !(answer && answer->isValid() && !answer->toBool());
}

QCoro::Task<> kioskCompletionFailed(KioskShell& shell, int okWidth) {
  QPointer<KioskShell> self(&shell);
  const KioskShellDeps& d = shell.deps();
  const auto order = cardOrder(d);
  // Started before the question and not waited for, so the receipt does not depend on the guest
  // answering.
  if (d.printOrder && order) startDetached(d.printOrder(order), "kiosk receipt of an unrecorded card payment");
  if (!d.dialogs) co_return;
  const QString number = QStringLiteral("# ") + QString::fromStdString(order ? order->orderNumber : std::string());
  const std::optional<QVariant> answer = co_await d.dialogs->openKeyed(kioskPaymentFailedDialog(
      number, cardText(d, "kiosk.creditCard.proceedToCashier"),
      {kioskDialogButton(QStringLiteral("ok"), QStringLiteral("ok"), okWidth)}));
  // Closed by the idle (false) as by "ok": the order is the cashier's, the
  // kiosk starts over.
  if (!self || !answer) co_return;
  // The shell is read again through `self`, because it may have gone while the box was open. The
  // unlock runs on its own and does not hold up the way home.
  if (self->deps().env) startDetached(LockService(self->deps().env).unlockOrder(), "kiosk unlock after a card payment");
  self->goHome();
}

CreditCardPageController::CreditCardPageController(QObject* parent) : QObject(parent) {}

CreditCardPageController::~CreditCardPageController() = default;

void CreditCardPageController::open(KioskShell& shell) {
  m_shell = &shell;
  // Needs the shell's timers, so it exists only after open(); buttonClick() tests for that.
  m_debouncer = std::make_unique<Debouncer>(shell.timers());
  const KioskShellDeps& d = shell.deps();
  // total() and testMode() are computed on each read, so every holder they read from must pass its
  // change on.
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &CreditCardPageController::changed);
  if (d.surchargeDiscount) connect(d.surchargeDiscount, &Holder::changed, this, &CreditCardPageController::changed);
  if (d.holders) connect(&d.holders->creditCardTestMode, &Holder::changed, this, &CreditCardPageController::changed);
  m_failures = 0;
  // Set before the deferred charge starts, so that retry and back already do nothing in the gap
  // and no second charge can slip in.
  m_processing = true;
  // Once the page is in place, so that an approval can open the next one.
  shell.afterFrame([self = QPointer(this)] {
    if (self) startDetached(self->swipeCreditCard(), "kiosk card charge");
  });
}

// Adds in whole cents to avoid binary rounding: 10.10 and 0.30 become 1010 + 30 = 1040, which is
// 10.40. A missing order or surcharge counts as 0.
double CreditCardPageController::total() const {
  if (!m_shell) return 0.0;
  const KioskShellDeps& d = m_shell->deps();
  const auto order = cardOrder(d);
  const double surcharge = d.surchargeDiscount ? d.surchargeDiscount->value().surcharge : 0.0;
  const double base = order ? order->totalAmount : 0.0;
  return MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(base), MathUtils::toCents(surcharge)));
}

bool CreditCardPageController::testMode() const {
  return m_shell && m_shell->deps().holders && m_shell->deps().holders->creditCardTestMode.value();
}

void CreditCardPageController::setProcessing(bool on) {
  if (m_processing == on) return;
  m_processing = on;
  Q_EMIT changed();
}

QCoro::Task<> CreditCardPageController::swipeCreditCard() {
  QPointer<CreditCardPageController> self(this);
  if (!m_shell) co_return;
  QPointer<KioskShell> shell = m_shell;
  setProcessing(true);
  PaymentProcessResult result;
  if (m_shell->deps().makeCardPayment) {
    try {
      result = co_await m_shell->deps().makeCardPayment();
    } catch (const std::exception&) {
      // Reported where it failed; the guest sees the retry warning.
      result = PaymentProcessResult{};
    }
  }
  if (!self || !shell) co_return;
  setProcessing(false);
  const KioskShellDeps& d = shell->deps();
  if (result.isSuccess) {
    // Without storage the signature is asked for. The charge is not completed here in that case;
    // the signature page takes over.
    if (!d.storage || d.storage->requestSignature()) {
      shell->navigator().push("/signature");
      co_return;
    }
    // The approved charge is recorded first: a guest who walks away from the
    // name leaves a recorded order. The name is kept nowhere, and the dialog
    // ends with the idle's figures, since this page runs no idle of its own.
    const bool asksName = kioskAsksName(d, cardOrder(d).get());
    const bool done = co_await shell->completeCardPayment("");
    if (!self || !shell) co_return;
    // The card is already charged at this point, so this must not fall through to the retry path
    // below, which would charge again.
    if (!done) {
      co_await kioskCompletionFailed(*shell, 300);
      co_return;
    }
    if (asksName) {
      co_await kioskAskName(*shell, KioskIdle::kIdle + KioskIdle::kQuestion);
      if (!self || !shell) co_return;
    }
    shell->navigator().push("/receipt");
    co_return;
  }
  // Retries count as well as failures. The first failure sees 0 and leaves 1, a retry makes it 2,
  // the second failure sees 2 and leaves 3, a retry makes it 4, and the third failure sees 4,
  // which is past kWarnings, and goes to cash.
  const int seen = m_failures++;
  Q_EMIT changed();
  if (seen < kWarnings) {
    const QString message = result.message && !result.message->empty() ? QString::fromStdString(*result.message)
                                                                        : cardText(d, "ccProcessing.somthingWrong");
    co_await showWarning(message);
  } else {
    co_await switchToCashPayment();
  }
}

// Normally just waits for the box to close and leaves the page open for a retry. Only the "not
// enough money" text goes further: it sends the kiosk home and voids the order.
QCoro::Task<> CreditCardPageController::showWarning(QString message) {
  QPointer<CreditCardPageController> self(this);
  if (!m_shell || !m_shell->deps().dialogs) co_return;
  QPointer<KioskShell> shell = m_shell;
  co_await m_shell->deps().dialogs->openKeyed(kioskPaymentFailedDialog(
      std::nullopt, message, {kioskDialogButton(QStringLiteral("ok"), QStringLiteral("ok"), 250)}));
  if (!shell) co_return;
  const KioskShellDeps& d = shell->deps();
  // Compares the translated wording, so it has to run before the language is changed below.
  if (message != cardText(d, "ccProcessing.notEnoughMoney")) co_return;
  cardLog(d, "no enough money on credit card");
  OrderService* orders = d.orderService;
  // The void reads the order as it starts: it is taken before the start page can replace it.
  const bool hasOrder = orders && orders->order();
  shell->goHome();
  if (d.i18n) d.i18n->load(QStringLiteral("en_US"));
  // Tested again because goHome() may have cleared the order; the void starts only if there was
  // one before and there still is.
  if (hasOrder && orders->order()) startDetached(orders->deleteOrder("No enough money on credit card"), "kiosk card void");
}

// Holds the order, reads it back for its number, then shows the cashier box. A failed hold or
// reload does not stop the box, which then uses the order as it was known before.
QCoro::Task<> CreditCardPageController::switchToCashPayment() {
  QPointer<CreditCardPageController> self(this);
  if (!m_shell) co_return;
  QPointer<KioskShell> shell = m_shell;
  const KioskShellDeps& d = m_shell->deps();
  OrderService* orders = d.orderService;
  auto order = cardOrder(d);
  if (orders) {
    const std::string id = order ? order->id : std::string();
    try {
      co_await orders->holdOrder();
      if (!self || !shell) co_return;
      // An order without an id cannot be looked up, and an empty reply keeps the earlier copy.
      if (!id.empty()) {
        if (auto reloaded = co_await orders->getOrderById(id)) order = reloaded;
      }
    } catch (const std::exception&) {
      // Reported by the client; the guest still goes to the cashier.
    }
    // Repeated after the try block, since an exception skips the check inside it and the reload is
    // a second wait.
    if (!self || !shell) co_return;
  }
  cardLog(shell->deps(), "Credit card payment failed change to cash payment automatically");
  std::shared_ptr<const Data> keep;
  const SelfOrderSetting* settings = cardSettings(shell->deps(), keep);
  QVariantList buttons{kioskDialogButton(QStringLiteral("ok"), QStringLiteral("ok"), 250)};
  if (settings && settings->printUnpaidReceiptOnFail)
    buttons << kioskDialogButton(QStringLiteral("print"), QStringLiteral("kiosk.creditCard.printOrder"), 250, true);
  const std::string number = order ? order->orderNumber : std::string();
  // An empty line still counts as given, so the box keeps the number's place blank.
  const QString line = number.empty() ? QString() : QStringLiteral("# ") + QString::fromStdString(number);
  if (!shell->deps().dialogs) co_return;
  // Passing `this` lets the box's print button reach buttonClick().
  const std::optional<QVariant> answer = co_await shell->deps().dialogs->openKeyed(kioskPaymentFailedDialog(
      line, cardText(shell->deps(), "kiosk.creditCard.proceedToCashier"), buttons, this));
  // printAndClose() closes the box with true and so leads here too; a false or missing answer
  // leaves navigation to others.
  if (shell && answer && answer->toBool()) shell->goHome();
}

// Clicks are debounced under one key with kPrintQuiet, so a run of quick taps does not print a
// receipt for each. Other button ids are ignored here.
void CreditCardPageController::buttonClick(const QString& id) {
  if (id != QLatin1String("print") || !m_debouncer) return;
  m_debouncer->debounce(QStringLiteral("printCashReceipt"), kPrintQuiet, [self = QPointer(this)] {
    if (self) startDetached(self->printAndClose(), "kiosk unpaid receipt");
  });
}

// The print is waited for before the box closes. Without a print function or an order it closes at
// once, and true tells switchToCashPayment() to go home.
QCoro::Task<> CreditCardPageController::printAndClose() {
  QPointer<CreditCardPageController> self(this);
  if (!m_shell) co_return;
  QPointer<KioskShell> shell = m_shell;
  const KioskShellDeps& d = m_shell->deps();
  if (d.printOrder) {
    if (auto order = cardOrder(d)) co_await d.printOrder(order);
  }
  if (shell && shell->deps().dialogs) shell->deps().dialogs->closeKeyed(QVariant(true));
}

void CreditCardPageController::tryAgainClick() {
  if (m_processing || !m_shell) return;
  // Counted here as well as on failure; the limit in swipeCreditCard() relies on both.
  ++m_failures;
  Q_EMIT changed();
  startDetached(swipeCreditCard(), "kiosk card charge");
}

// Refused during a charge: swipeCreditCard() stops once this controller is gone, so an approval
// arriving after that would not be completed.
void CreditCardPageController::backClick() {
  if (m_processing || !m_shell) return;
  if (m_shell->navigator().canPop()) m_shell->navigator().pop();
}

}  // namespace kelth
