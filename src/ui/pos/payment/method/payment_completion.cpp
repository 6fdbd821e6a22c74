/*
 * Takes one tender from the tap to a paid check. It asks the server whether the check is already
 * paid, then either lets the customer display run the card payment or charges through the
 * notifier, and hands a check that became paid to PaymentEnd. The display road ends separately: an
 * order-saved event reloads the order and, after a quiet second, finalizes the payment. m_running
 * bars a second tender and releases idle() through stepEnded; m_displayWait notes that the
 * insert-card overlay is up. The page can go during a wait, so code after one tests the guarded
 * pointer or uses locals taken beforehand.
 */
#include "ui/pos/payment/method/payment_completion.h"

#include <QCoroSignal>
#include <QDebug>

#include <algorithm>
#include <exception>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/event/udp_event_manager.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/notifier/payment_notifier.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/pos/payment/method/payment_end.h"
#include "ui/pos/payment/method/payment_method_controller.h"

namespace kelth {

namespace {

// Both ids show the insert-card text while they are charged; only kCardTender can go to the
// customer display.
constexpr int kCardTender = 3;
constexpr int kEbtTender = 12;

// Clears the running flag and tells the waiting taps, however the step ends.
struct StepScope {
  QPointer<PaymentCompletion> owner;
  bool& running;
  ~StepScope() {
    // `running` refers to a member of the owner, so a destroyed owner must be noticed before the
    // write. Its destructor has sent stepEnded by then.
    if (!owner) return;
    running = false;
    Q_EMIT owner->stepEnded();
  }
};

}  // namespace

// The debouncer is built on the timer source, so m_ownTimers has to stay declared before
// m_debouncer in the class.
PaymentCompletion::PaymentCompletion(PaymentCompletionDeps deps, PaymentMethodController& view,
                                     PaymentNotifier* notifier, std::shared_ptr<const StoreData> store,
                                     std::shared_ptr<const Translator> translator)
    : QObject(&view),
      m_deps(std::move(deps)),
      m_view(view),
      m_notifier(notifier),
      m_store(std::move(store)),
      m_translator(std::move(translator)),
      m_ownTimers(m_deps.timers ? nullptr : std::make_unique<QtTimerSource>(this)),
      m_debouncer(m_deps.timers ? *m_deps.timers : *m_ownTimers) {
  m_end = m_deps.end;
  // An end made here is a child of this object; dispose() tells it from the window's end by that
  // parent.
  if (!m_end && hasServices()) {
    PaymentEndDeps d;
    d.notifier = m_notifier;
    d.store = m_store;
    d.currentOrder = m_deps.currentOrder;
    d.alerts = m_deps.alerts;
    d.printer = m_deps.printer;
    d.cards = m_deps.cards;
    d.party = m_deps.party;
    d.displayRelay = m_deps.displayRelay;
    d.env = m_deps.env;
    d.dialogs = m_deps.dialogs;
    d.afterOrder = m_deps.afterOrder;
    m_end = new PaymentEnd(std::move(d), this);
  }
  if (m_end) connect(m_end, &PaymentEnd::settled, this, &PaymentCompletion::settled);
  if (m_deps.events) {
    m_deps.events->AddAnOrderSomewhereUpdatedEventHandler({this, &PaymentCompletion::orderChangedEvent});
    m_deps.events->AddReturnHomeEventHandler({this, &PaymentCompletion::returnHomeEvent});
    // Remembers that the order handler is still registered, because settled() may remove it long
    // before the destructor runs. The return-home handler stays until destruction and needs no
    // flag.
    m_orderHandler = true;
  }
  if (m_deps.secondaryScreen)
    connect(m_deps.secondaryScreen, &SecondaryScreenService::valueChanged, this,
            &PaymentCompletion::showRequestCancelPayment);
}

PaymentCompletion::~PaymentCompletion() {
  // A tap waiting for the step ends with the view.
  if (m_running) {
    // Cleared before the signal: a woken idle() reads the flag again and would go back to waiting
    // if it were still set.
    m_running = false;
    Q_EMIT stepEnded();
  }
  if (!m_deps.events) return;
  if (m_orderHandler)
    m_deps.events->RemoveAnOrderSomewhereUpdatedEventHandler({this, &PaymentCompletion::orderChangedEvent});
  m_deps.events->RemoveReturnHomeEventHandler({this, &PaymentCompletion::returnHomeEvent});
}

std::string PaymentCompletion::cancelText() const {
  static const char* key = "cancel";
  return m_translator ? m_translator->tr(key) : std::string("Cancel");
}

void PaymentCompletion::showDisplayWait() {
  if (!m_deps.alerts) return;
  // The overlay's cancel may be tapped after the page has gone, so the callback holds a guarded
  // pointer instead of a bare `this`.
  QPointer<PaymentCompletion> self(this);
  m_displayWait = true;
  m_deps.alerts->showLoadingWithCancel(insertCardText().toStdString(), MaskType::Black, cancelText(), [self] {
    if (live(self)) self->cancelDisplayPayment();
  });
}

void PaymentCompletion::cancelDisplayPayment() {
  // The display-payment flag stays: a paid event still ends the payment the
  // display may have taken meanwhile.
  m_displayWait = false;
  if (CustomerFacingDisplayRelay* relay = m_deps.displayRelay)
    startDetached(relay->resetSecondDisplay(), "display card payment cancelled here");
}

QString PaymentCompletion::insertCardText() const {
  static const char* key = "kiosk.creditCard.insertCard";
  return m_translator ? QString::fromStdString(m_translator->tr(key)) : QString::fromLatin1(key);
}

QCoro::Task<void> PaymentCompletion::idle() {
  QPointer<PaymentCompletion> self(this);
  // A loop, because a new step may have begun by the time the waiter resumes. `self` is tested
  // first, since m_running is a member of an object that may be gone.
  while (self && m_running) {
    StepWake wake;
    connect(this, &PaymentCompletion::stepEnded, &wake, &StepWake::woken);
    co_await qCoro(&wake, &StepWake::woken);
  }
}

QCoro::Task<void> PaymentCompletion::paymentOnClicked(int typeID, std::optional<std::string> ebtType) {
  // A second tender must not start while one is being charged.
  if (m_running || !hasServices() || (m_end && m_end->running())) co_return;
  QPointer<PaymentCompletion> self(this);
  m_running = true;
  // From here on each way out, a throw included, resets the flag through this scope. The refusals
  // above must stay ahead of it, or a refused tap would clear the flag of the step that is
  // running.
  StepScope scope{self, m_running};
  PaymentNotifier* notifier = m_notifier;
  OrderService* orders = m_deps.orders;
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  const auto check = notifier->value().order;
  if (!check) co_return;

  bool paid = false;
  try {
    paid = co_await orders->isOrderPaid(check->id);
  } catch (const std::exception& e) {
    // The client showed why. Whether the check is paid is not known, so
    // nothing is tendered: a server that did not answer this would leave
    // the tender's outcome unknown too.
    qInfo("payment: paid test of %s failed: %s", check->id.c_str(), e.what());
    co_return;
  }
  if (!live(self)) co_return;
  if (paid) {
    if (alerts) alerts->showInfoAlert(m_translator ? m_translator->tr("labels.orderPaid") : std::string("Order has been paid!"));
    co_return;
  }

  const double amount = MathUtils::roundDouble(m_view.tenderAmount());
  const QString insertCard = insertCardText();
  CustomerFacingDisplayRelay* relay = m_deps.displayRelay;
  if (typeID == kCardTender && m_deps.terminalSettings &&
      m_deps.terminalSettings->value().deviceSetting.secondDisplaySignature) {
    // The display takes only a whole check without a tip, compared in cents. A tender of 42.10 on
    // a total of 42.10 qualifies; 20.00 of it, or a check that already carries a tip of 1.00, is
    // charged on this terminal.
    const auto held = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
    // Only a display window that is there can run the payment; else this
    // terminal charges the card as on the swipe-card road.
    const bool onDisplay = relay && relay->displayWindowOpen() && m_deps.secondaryScreen &&
                           m_deps.secondaryScreen->doPaymentOnSecondaryScreen() && held &&
                           MathUtils::toCents(held->tipsAmount) == 0 &&
                           MathUtils::toCents(amount) == MathUtils::toCents(held->totalAmount);
    if (onDisplay) {
      // Set before the display is told, because onOrderChanged() ignores a paid event while this
      // is off, and that event may arrive before the call below returns.
      m_view.setDisplayPayment(true);
      if (relay) co_await relay->initCCPaymentOnSecondDisplay(check);
      if (!live(self)) co_return;
      // The display charges; the order-saved event ends the wait, or the
      // cashier's cancel here.
      showDisplayWait();
      co_return;
    }
    if (relay) co_await relay->showSwipeCardOnSecondDisplay();
    if (!live(self)) co_return;
  }

  if (alerts) {
    const bool card = typeID == kCardTender || typeID == kEbtTender;
    alerts->showLoading(card ? std::optional<std::string>(insertCard.toStdString()) : std::nullopt, MaskType::Black);
  }
  // The tender outlives the page: what follows it uses none of the page.
  const QPointer<PaymentEnd> end(m_end);
  bool done = false;
  try {
    done = co_await notifier->completePayment(typeID, std::nullopt, amount, std::move(ebtType));
  } catch (const RequestError&) {
    done = false;  // the interceptor showed it
  } catch (...) {
    if (live(self)) m_view.setTenderView(QString());
    // Other failures are passed on to the caller, but the overlay has to go first or it would stay
    // over the page.
    if (alerts) alerts->dismiss();
    throw;
  }
  if (live(self)) {
    m_view.setTenderView(QString());
    // A failed tender leaves the typed amount in the field.
    if (done) m_view.clearAmount();
  }
  // Read again, since `check` dates from before the charge. A tender of 20.00 towards 50.00 is
  // done but leaves the check unpaid, so only the overlay goes and the page stays for the rest.
  const auto after = notifier->value().order;
  const bool paidNow = done && after && after->orderStatus == "paid";
  // A check paid now keeps the overlay until its summary shows: nothing
  // can be tapped between the tender and the end of its payment.
  if (paidNow && end) {
    // Awaited inside the step, so m_running stays set, and further tenders are refused, until the
    // summary and the move to the next check are over.
    co_await end->paid(alerts != nullptr);
    co_return;
  }
  if (alerts) alerts->dismiss();
}

void PaymentCompletion::settled() {
  if (m_deps.events && m_orderHandler) {
    m_deps.events->RemoveAnOrderSomewhereUpdatedEventHandler({this, &PaymentCompletion::orderChangedEvent});
    m_orderHandler = false;
  }
}

// False from dispose() on, which can come while the object itself still exists.
bool PaymentCompletion::live(const QPointer<PaymentCompletion>& self) { return self && !self->m_disposed; }

void PaymentCompletion::dispose() {
  // Set before the teardown below, so that whatever the deletion or the dismissal resumes finds
  // live() false.
  m_disposed = true;
  // An end of its own stops with the page; the window's goes on.
  if (m_end && m_end->parent() == this) delete m_end.data();
  // The window's overlay of a display payment ends with the page.
  if (m_displayWait && m_deps.alerts) m_deps.alerts->dismiss();
  m_displayWait = false;
  m_debouncer.cancel(QString::fromLatin1(kDisplayPaymentTag));
}

void PaymentCompletion::orderChangedEvent(const std::string& orderId) {
  if (m_disposed) return;
  startDetached(onOrderChanged(orderId), "order saved elsewhere");
}

// The id is taken by value: the event's own string may be gone while this coroutine waits.
QCoro::Task<void> PaymentCompletion::onOrderChanged(std::string orderId) {
  QPointer<PaymentCompletion> self(this);
  const auto held = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
  if (!held || held->id.empty() || orderId != held->id || !m_deps.env) co_return;
  const OrderService2 orders(m_deps.env);
  std::shared_ptr<Order> saved;
  try {
    saved = co_await orders.getOrder();
  } catch (const std::exception& e) {
    qInfo("payment: the saved order could not be fetched: %s", e.what());
    co_return;
  }
  // displayPayment() separates the display's road from a check paid through paymentOnClicked(),
  // which runs its own end.
  if (!live(self) || !saved || saved->orderStatus != "paid" || !m_view.displayPayment() || !m_notifier) co_return;
  PaymentNotifier* notifier = m_notifier;
  co_await notifier->reloadOrder();
  if (!live(self)) co_return;
  // Calls under this one tag merge into a single finish after 1000 ms of quiet: calls at 0, 300
  // and 700 ms finish once, at about 1700 ms.
  m_debouncer.debounce(QString::fromLatin1(kDisplayPaymentTag), kDisplayPaymentQuiet,
                       [self] {
                         if (live(self)) self->finishDisplayPayment();
                       });
}

void PaymentCompletion::finishDisplayPayment() {
  QPointer<PaymentCompletion> self(this);
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures belong to the lambda object, which is gone once this function returns.
  auto finish = [](QPointer<PaymentCompletion> self) -> QCoro::Task<void> {
    PaymentNotifier* notifier = self->m_notifier;
    co_await notifier->finalizePayment();
    if (!live(self)) co_return;
    // The cashier may have cancelled the wait already; then there is no overlay of this payment to
    // dismiss.
    if (self->m_deps.alerts && self->m_displayWait) self->m_deps.alerts->dismiss();
    self->m_displayWait = false;
    // Switched off so that a later order-saved event for the same check stops in onOrderChanged().
    self->m_view.setDisplayPayment(false);
    self->m_view.clearAmount();
    if (const QPointer<PaymentEnd> end = self->m_end) co_await end->paid(false);
  };
  startDetached(finish(self), "card payment on the customer display", m_deps.alerts);
}

void PaymentCompletion::returnHomeEvent() {
  if (!m_disposed && m_deps.returnHome) m_deps.returnHome();
}

void PaymentCompletion::showRequestCancelPayment() {
  SecondaryScreenService* screen = m_deps.secondaryScreen;
  if (m_disposed || !screen || !screen->requestCancelPayment() || !m_deps.dialogs) return;
  // One question per request: a further change of the state while it is open asks nothing.
  if (m_deps.dialogs->cancelPaymentOpen()) return;
  if (m_deps.alerts) m_deps.alerts->dismiss();
  // Cleared with the overlay, so that dispose() does not dismiss one that is no longer up. Going
  // on with the wait sets both again through showDisplayWait().
  m_displayWait = false;
  QPointer<PaymentCompletion> self(this);
  m_deps.dialogs->cancelPayment([self] {
    if (live(self)) self->showDisplayWait();
  });
}

}  // namespace kelth
