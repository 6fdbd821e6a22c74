/*
 * Runs the card payment page of the tablet: the page controller keeps the tip, which the total
 * line, the tiles and the charge all read, and the footer controller takes the payment. A tap on
 * pay is debounced, then a guard starts one charge, which ends in the signature page, a warning
 * dialog or the send-to-cashier dialog. Both dialogs share one body and one runner, and report
 * back through the body's `finished` signal. The coroutines hold the shell, page and footer
 * through QPointer and test them after a wait, because the page can go while a request runs.
 * `open` must be called before the page is used, since it sets the dialog host and makes the
 * footer.
 */
#include "ui/tablet/credit_card_page.h"

#include <QLoggingCategory>

#include <cmath>
#include <exception>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/swipe_alert.h"
#include "ui/tablet/signature_page.h"
#include "ui/tablet/tablet_shell.h"

Q_LOGGING_CATEGORY(lcTabletCard, "kelth.tablet.card")

namespace kelth::tablet {

namespace {
QString cardMoneyText(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// Without a shell or translations the key itself is returned, so the guest sees some text and not
// an empty line.
QString cardText(const TabletShell* shell, const char* key) {
  return shell && shell->deps().i18n ? shell->deps().i18n->text(key) : QString::fromUtf8(key);
}

// Null when there is no shell, no order holder or no held order, so callers test the result and
// never the steps to it.
std::shared_ptr<const Order> cardHeldOrder(const TabletShell* shell) {
  return shell && shell->deps().currentOrder ? shell->deps().currentOrder->value() : nullptr;
}

// Detached, so a slow or failing log request does not hold up the payment.
void cardLogLine(const TabletShell* shell, const std::string& line) {
  if (shell && shell->deps().env) startDetached(LogService(shell->deps().env).info(line), "tablet card log line");
}

// Reads the cached store data only and starts no request; with no data or no settings the answer
// is false and the print button stays hidden.
bool cardPrintsUnpaid(const TabletShell& shell) {
  const auto data = shell.deps().store ? shell.deps().store->cachedData() : nullptr;
  return data && data->selfOrderSetting && data->selfOrderSetting->printUnpaidReceiptOnFail;
}
}  // namespace

QString cardTotalText(const TabletShell* shell, std::optional<double> tip) {
  const auto order = cardHeldOrder(shell);
  const SurchargeDiscountNotifier* notifier = shell ? shell->deps().surchargeDiscount : nullptr;
  // Each part is turned into whole cents before adding, so binary fractions do not build up in the
  // sum. A total of 20.00, a surcharge of 0.60 and a tip of 3.00 give 2000 + 60 + 300 = 2360
  // cents, shown as 23.60. A missing order, notifier or tip adds 0.
  const std::int64_t cents = MathUtils::addCents(
      MathUtils::addCents(MathUtils::toCents(order ? order->totalAmount : 0.0),
                          MathUtils::toCents(notifier ? notifier->value().surcharge : 0.0)),
      MathUtils::toCents(tip.value_or(0.0)));
  const QVariantMap args{{"args", cardMoneyText(MathUtils::fromCents(cents))}};
  I18n* i18n = shell ? shell->deps().i18n : nullptr;
  return i18n ? i18n->tr(QStringLiteral("kiosk.creditCard.total"), args) : QStringLiteral("Total: ") + args["args"].toString();
}

TipTileView tipTileView(const TipSuggestion& tile, bool custom, std::optional<double> chosen) {
  TipTileView v;
  // Rounded to a whole percent, halves away from zero: 12.5 reads "13%". A tile with no percent
  // keeps the text empty.
  if (tile.percent) v.percent = QString::number(std::llround(*tile.percent)) + QLatin1Char('%');
  v.amount = cardMoneyText(tile.amount);
  // Comparing doubles for equality works here because `onTipSelect` copies the tile's amount
  // unrounded. A custom tip of the same amount highlights no tile, since the custom flag is tested
  // first.
  v.highlighted = !custom && chosen && *chosen == tile.amount;
  return v;
}

std::optional<double> customTipValue(const QString& typed) {
  QString plain = typed.trimmed();
  // The signs a guest may type around the number are dropped before parsing: "$1,234.50" becomes
  // "1234.50". A minus stays, so "-3" gives -3 and it is the caller that turns it down.
  plain.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  if (plain.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = plain.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- the failure dialogs

CardFailureDialog::CardFailureDialog(TabletShell& shell, QString icon, QString message, QString orderNumber,
                                     bool showPrint, std::string orderId, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_icon(std::move(icon)),
      m_message(std::move(message)),
      m_orderNumber(std::move(orderNumber)),
      m_showPrint(showPrint),
      m_orderId(std::move(orderId)),
      m_countdown(shell.timers(), shell.debouncer(), shell.deps().i18n) {
  // The count and its OK button end the dialog through the same signal that `printUnpaid` emits,
  // so whoever opened the dialog has one signal to wait for.
  connect(&m_countdown, &Countdown::finished, this, &CardFailureDialog::finished);
}

void CardFailureDialog::printTapped() {
  if (!m_showPrint || !m_shell) return;
  // Two layers: the debounce folds a burst of taps into one call, and the guard refuses a new
  // print while the last one is still running.
  m_shell->debouncer().debounce(QString::fromLatin1(kPrintTag), kPrintQuiet, [self = QPointer(this)] {
    if (!self) return;
    self->m_printGuard.trigger([self]() -> QCoro::Task<> {
      if (self) co_await self->printUnpaid();
    }, "tablet unpaid receipt");
  });
}

// Holds the order, fetches it, prints it and unlocks, in that order. The order service and the id
// are copied to locals first, because the dialog may close on its count while a request is under
// way; the steps after that need only the shell.
QCoro::Task<> CardFailureDialog::printUnpaid() {
  QPointer<CardFailureDialog> self(this);
  QPointer<TabletShell> shell = m_shell;
  if (!shell || !shell->deps().orderService || m_orderId.empty()) co_return;
  OrderService* orders = shell->deps().orderService;
  const std::string id = m_orderId;
  try {
    // A hold that answers false ends the print quietly: nothing is printed or unlocked, and the
    // dialog stays until its count or OK.
    if (!co_await orders->holdOrder()) co_return;
    if (!shell) co_return;
    const auto fetched = co_await orders->getOrderById(id);
    if (!shell) co_return;
    // With no printer callback or no fetched order the print is skipped, but the unlock below
    // still runs.
    if (shell->deps().printOrder && fetched) co_await shell->deps().printOrder(fetched);
    if (!shell) co_return;
    if (shell->deps().env) co_await LockService(shell->deps().env).unlockOrder();
  } catch (const std::exception& e) {
    // Reported by the client; the dialog stays with its OK and its count.
    qCWarning(lcTabletCard).noquote() << "unpaid receipt not printed:" << e.what();
    co_return;
  }
  // If the count or OK ended the dialog during the print, `finished` has already gone out and the
  // count no longer runs. Testing for that, and stopping the count before emitting, keeps the done
  // action to one time.
  if (self && self->m_countdown.running()) {
    self->m_countdown.stop();
    Q_EMIT self->finished();
  }
}

// ---- the footer

CreditCardPageFooterController::CreditCardPageFooterController(TabletShell& shell, CreditCardPageController& page,
                                                               QObject* parent)
    : QObject(parent), m_shell(&shell), m_page(&page) {}

void CreditCardPageFooterController::log(const std::string& line) const { cardLogLine(m_shell, line); }

void CreditCardPageFooterController::cancel() {
  // While a charge runs cancel does nothing, so the guest cannot leave the page before its outcome
  // is known.
  if (!m_shell || !m_page || paying()) return;
  Navigator& nav = m_shell->navigator();
  // The page holds no holder of its own: the footer's parent is the page.
  if (nav.topController() == m_page && nav.canPop()) nav.pop();
}

void CreditCardPageFooterController::payTapped() {
  if (!m_shell) return;
  m_shell->debouncer().debounce(QString::fromLatin1(kPayTag), kPayQuiet, [self = QPointer(this)] {
    if (!self) return;
    // A charge already running refuses the next.
    self->m_guard.trigger([self]() -> QCoro::Task<> {
      if (self) co_await self->pay();
    }, "tablet card payment");
  });
}

// Takes one charge to its end. A result, approved or declined, is handled inside the try block; an
// exception is carried out of it to the counter road below. A decline counts as a retry, while an
// exception goes to the cashier dialog at once and leaves the count alone.
QCoro::Task<> CreditCardPageFooterController::pay() {
  QPointer<CreditCardPageFooterController> self(this);
  QPointer<TabletShell> shell = m_shell;
  QPointer<CreditCardPageController> page = m_page;
  if (!shell || !page) co_return;
  const TabletShellDeps& d = shell->deps();
  QPointer<DialogService> dialogs = d.dialogs;
  // Kept for the counter road.
  const auto order = cardHeldOrder(shell);
  const std::string orderId = order ? order->id : std::string();
  // Read once before the charge, so the amount charged and the amount given to the signature page
  // are the same.
  const std::optional<double> tip = page->tip();
  const OpenedDialog alert = openCreditCardPageSwipeAlert(page->dialogs());
  std::string failure;
  bool threw = false;
  try {
    log("paying credit card");
    if (dialogs) dialogs->showBusy({}, true);
    PaymentProcessResult result;
    if (d.makeCardPayment) result = co_await d.makeCardPayment(tip);
    else result.message = cardText(shell, "ccProcessing.somthingWrong").toStdString();
    if (dialogs) dialogs->dismissBusy();
    // The overlay belongs to the window and is taken down first; after that a page that has gone
    // gets no navigation and no dialog.
    if (!self || !shell || !page) co_return;
    if (result.isSuccess) {
      alert.handle.close();
      shell->navigator().push("/signature", QVariant::fromValue(signaturePage(*shell, tip)));
      co_return;
    }
    // A decline without words of its own, or with empty ones, shows the general failure text.
    const QString message = result.message && !result.message->empty()
                                ? QString::fromStdString(*result.message)
                                : cardText(shell, "ccProcessing.somthingWrong");
    // With `kWarnings` at 2, the first and second declines satisfy 1 <= 2 and 2 <= 2 and show the
    // warning; the third makes 3 <= 2 false and sends the guest to the cashier.
    ++m_retries;
    Q_EMIT retriesChanged();
    if (m_retries <= kWarnings) {
      log("Credit card payment retry " + std::to_string(m_retries));
      alert.handle.close();
      co_await showErrorAlert(message);
    } else {
      alert.handle.close();
      log("Credit card payment exceed retry limit");
      co_await showChange2Cash();
    }
    co_return;
  } catch (const std::exception& e) {
    // C++ does not allow `co_await` inside a catch handler, so the handler only notes the failure
    // and the waiting steps follow after it.
    threw = true;
    failure = e.what();
  }
  if (!threw) co_return;
  if (dialogs) dialogs->dismissBusy();
  if (!shell) co_return;
  // The free function and not `log`: at this point only the shell is known to be alive, and the
  // counter payment needs just the shell and the saved order id.
  cardLogLine(shell, "Credit card payment throw exception");
  // Held, printed and unlocked: the guest pays at the counter.
  if (shell->deps().kioskCashPayment && !orderId.empty()) {
    // Has its own try block, so a counter payment that also fails is logged and the guest still
    // gets the cashier dialog.
    try {
      co_await shell->deps().kioskCashPayment(false, orderId);
    } catch (const std::exception& e) {
      qCWarning(lcTabletCard).noquote() << "counter fallback failed:" << e.what();
    }
  }
  alert.handle.close();
  if (!self || !shell) co_return;
  log("failed to pay credit card: print cash receipt " + failure);
  co_await showChange2Cash();
}

QCoro::Task<> CreditCardPageFooterController::showErrorAlert(QString message) {
  QPointer<TabletShell> shell = m_shell;
  if (!shell || !m_page) co_return;
  QPointer<CardFailureDialog> body = new CardFailureDialog(*shell, QStringLiteral("warning"), message, {}, false, {});
  const bool acknowledged = co_await runCountdownDialog("Tablet/CreditCardPageErrorAlert.qml", body);
  // Closed with the page, or by the window: no action.
  if (!acknowledged || !shell) co_return;
  // The case is recognised by the text that was shown. Other messages end here and leave the guest
  // on the page to try again; this one goes on to void the order and go home.
  if (message != cardText(shell, "ccProcessing.notEnoughMoney")) co_return;
  cardLogLine(shell, "no enough money on credit card");
  OrderService* orders = shell->deps().orderService;
  // Asked before going home and again after it, so the void is sent only if an order is held at
  // both moments. The void is detached because the footer does not outlive the page.
  const bool hasOrder = orders && orders->order();
  // This footer goes with the page.
  shell->goHome();
  if (hasOrder && orders->order()) startDetached(orders->deleteOrder(kVoidReason), "tablet card void");
}

// The last stop of a failed payment: shows the order number and, if the store's setting allows,
// the print button. Without a held order the number and id are empty, and `printUnpaid` then
// returns at once.
QCoro::Task<> CreditCardPageFooterController::showChange2Cash() {
  QPointer<TabletShell> shell = m_shell;
  if (!shell || !m_page) co_return;
  const auto order = cardHeldOrder(shell);
  QPointer<CardFailureDialog> body =
      new CardFailureDialog(*shell, QStringLiteral("warning"), {},
                            QString::fromStdString(order ? order->orderNumber : std::string()),
                            cardPrintsUnpaid(*shell), order ? order->id : std::string());
  if (co_await runCountdownDialog("Tablet/CreditCardPageChange2Cash.qml", body) && shell) shell->goHome();
}

// True only when `finished` closed the dialog. A close from elsewhere, such as the page's
// destructor, gives false, and both callers then take no action.
QCoro::Task<bool> CreditCardPageFooterController::runCountdownDialog(const char* qml, QPointer<CardFailureDialog> body) {
  BodyDialog dlg;
  dlg.body = QString::fromLatin1(qml);
  dlg.properties = {{"controller", QVariant::fromValue<QObject*>(body.data())}};
  dlg.barrierDismissible = false;
  OpenedDialog opened = m_page->dialogs().open(std::move(dlg));
  const DialogHandle handle = opened.handle;
  // Connected before the count starts, so its end cannot be missed.
  connect(body, &CardFailureDialog::finished, body, [handle] { handle.close(true); });
  body->countdown()->start();
  const std::optional<QVariant> answer = co_await opened;
  if (body) {
    // The count is stopped so that a late tick or tap emits nothing. The body was made without a
    // parent and is released here, deferred so that a signal of its own still on the stack can
    // return.
    body->countdown()->stop();
    body->deleteLater();
  }
  co_return answer && answer->toBool();
}

// ---- the page

CreditCardPageController::CreditCardPageController(QObject* parent) : QObject(parent) {}

CreditCardPageController::~CreditCardPageController() {
  // Its dialogs go first: their waiters read the footer.
  m_dialogs.closeAll();
}

void CreditCardPageController::open(TabletShell& shell) {
  m_shell = &shell;
  const TabletShellDeps& d = shell.deps();
  m_dialogs.setHost(d.dialogs);
  if (d.store) {
    // The suggestions are read once, when the page opens. The tile count is a constant property,
    // so the list must not change size later.
    m_tipSelect = std::make_unique<TipSelect>([shell = QPointer(&shell)] { return cardHeldOrder(shell); }, d.store);
    try {
      m_suggestions = m_tipSelect->value();
    } catch (const std::exception& e) {
      // No tips setting: no tiles; custom and "No Tip" still work.
      qCWarning(lcTabletCard).noquote() << "no tip suggestions:" << e.what();
    }
  }
  // An order change goes through `redraw`, which works the surcharge out again. The surcharge's
  // own change below only emits `changed`; routed to `redraw`, it could call itself again through
  // the notifier.
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &CreditCardPageController::redraw);
  if (d.surchargeDiscount) connect(d.surchargeDiscount, &Holder::changed, this, &CreditCardPageController::changed);
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &CreditCardPageController::changed);
  connect(&m_keyboard, &KeyboardState::shownChanged, this, &CreditCardPageController::keyboardChanged);
  m_footer = new CreditCardPageFooterController(shell, *this, this);
  redraw();
}

std::shared_ptr<const Order> CreditCardPageController::order() const { return cardHeldOrder(m_shell); }

// A surcharge that cannot be worked out is logged, and the page is still told to draw its total
// from what the notifier holds.
void CreditCardPageController::redraw() {
  SurchargeDiscountNotifier* notifier = m_shell ? m_shell->deps().surchargeDiscount : nullptr;
  if (const auto current = order(); notifier && current) {
    try {
      notifier->discountOrCharge(*current);
    } catch (const std::exception& e) {
      qCWarning(lcTabletCard).noquote() << "card surcharge not worked out:" << e.what();
    }
  }
  Q_EMIT changed();
}

QString CreditCardPageController::totalText() const { return cardTotalText(m_shell, m_tip); }

QVariantList CreditCardPageController::tiles() const {
  QVariantList out;
  for (const TipSuggestion& s : m_suggestions) {
    const TipTileView v = tipTileView(s, m_custom, m_tip);
    out.push_back(QVariantMap{{"percent", v.percent}, {"amount", v.amount}, {"highlighted", v.highlighted}});
  }
  return out;
}

void CreditCardPageController::setCustom(bool on) {
  m_custom = on;
  // The field empties whenever the tip comes from elsewhere.
  if (!on) m_customText.clear();
}

void CreditCardPageController::onTipSelect(const TipSuggestion& tile) {
  m_tip = tile.amount;
  setCustom(false);
  Q_EMIT changed();
}

// The index comes from QML, so one outside the list is ignored.
void CreditCardPageController::selectTile(int index) {
  if (index < 0 || index >= static_cast<int>(m_suggestions.size())) return;
  onTipSelect(m_suggestions[static_cast<std::size_t>(index)]);
}

// The typed text is kept as it is, so the field does not change under the guest's fingers.
// "$12.50" sets the tip to 12.5 with custom on; "-3" or an empty field leaves the tip and the flag
// as they were.
void CreditCardPageController::customChanged(const QString& typed) {
  m_customText = typed;
  const std::optional<double> value = customTipValue(typed);
  if (value && *value >= 0) {
    m_tip = MathUtils::roundDouble(*value);
    m_custom = true;
  }
  Q_EMIT changed();
}

void CreditCardPageController::noTip() {
  // A tip of 0 is a choice and differs from no tip chosen yet: the total is the same, but the
  // charge receives a value instead of an empty optional.
  m_tip = 0.0;
  setCustom(false);
  Q_EMIT changed();
}

void CreditCardPageController::keyboardChanged() {
  // A footer whose charge runs stays: its alert and overlay cover the page.
  if (!m_keyboard.shown() && m_shell && m_footer && !m_footer->paying()) {
    // Deferred deletion lets a call still running in the old footer finish. The new footer starts
    // with a retry count of 0.
    m_footer->deleteLater();
    m_footer = new CreditCardPageFooterController(*m_shell, *this, this);
  }
  // Emitted even when the footer is kept, because its visibility follows the keyboard and is
  // announced by the same signal.
  Q_EMIT footerChanged();
}

}  // namespace kelth::tablet
