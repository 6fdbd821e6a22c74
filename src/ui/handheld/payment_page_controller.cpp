/*
 * Wires the handheld payment page: an action panel and a payment method view, both built from the
 * shell's services and both given this page's overlays. open() has to run first, since it stores
 * the shell, notifier and lock service that the other methods read; until then they return early
 * or fall back to defaults. It then starts load(), which syncs the panel to the current order and
 * announces the result. Title and paid state aren't cached but read from the notifier on each
 * call, so paymentsChanged is the cue to read them again.
 */
#include "ui/handheld/payment_page_controller.h"

#include "core/detached_task.h"
#include "core/navigation/routing_observer.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_option_services.h"
#include "services/staff/staff_service.h"
#include "ui/controls/navigator.h"

namespace kelth::handheld {

PaymentPageController::PaymentPageController(QObject* parent) : QObject(parent) {}

PaymentPageController::~PaymentPageController() {
  // Both parts hold raw pointers to members of this page, such as m_overlays, so they go first,
  // whatever order the members are declared in.
  m_methodView.reset();
  m_panel.reset();
}

void PaymentPageController::open(HandheldShell& shell) {
  m_shell = &shell;
  const HandheldShellDeps& d = shell.deps();
  m_notifier = d.payments;
  // Shared with the method view; without an env it stays null and back() skips the unlock.
  if (d.env) m_locks = std::make_shared<LockService>(d.env);
  m_dialogs = std::make_unique<BodyPaymentPanelDialogs>(d.bodyDialogs);
  PaymentPanelDeps p;
  p.notifier = d.payments;
  p.gate = d.staff;
  p.dialogs = m_dialogs.get();
  p.store = d.store;
  p.staff = d.staff;
  p.promotions = d.optionServices ? &d.optionServices->promotions : nullptr;
  p.reads = d.orderReads;
  p.lookup = d.lookup;
  p.translator = d.translator;
  p.overlays = &m_overlays;
  m_panel = std::make_unique<PaymentActionPanelController>(std::move(p), &m_carousel);
  PaymentMethodViewDeps m;
  m.notifier = d.payments;
  m.gate = d.staff;
  m.orders = d.orders;
  m.parties = d.parties;
  m.partyId = d.partyId;
  m.cards = d.cardPayments;
  m.inputs = d.tenderInputs;
  m.surcharge = d.surchargeDiscount;
  m.store = d.store;
  m.port = d.dialogPort;
  m.dialogs = d.bodyDialogs;
  m.translator = d.translator;
  m.overlays = &m_overlays;
  m.locks = m_locks;
  m.navigator = &shell.navigator();
  m.timers = &shell.timers();
  // The callback is handed to another object, so it holds the page weakly and does nothing once
  // the page is gone.
  m.onNextPayment = [self = QPointer(this)] {
    if (self) self->nextPayment();
  };
  m.sendEReceipt = d.sendEReceipt;
  m_methodView = std::make_unique<PaymentMethodViewController>(std::move(m));
  if (m_notifier) connect(m_notifier, &Holder::changed, this, &PaymentPageController::paymentsChanged);
  // The route under the page is known once the push that made it is done.
  shell.afterFrame([self = QPointer(this)] {
    if (self) self->takePreviousRoute();
  });
  // The pointer is passed as a parameter, not captured: the lambda is a temporary, and its
  // captures would dangle once the coroutine suspends.
  startDetached(
      [](QPointer<PaymentPageController> self) -> QCoro::Task<> {
        if (self) co_await self->load();
      }(this),
      "handheld payment load");
}

// Replaces the whole panel, as its dependencies are passed in at construction. Does nothing before
// open(). The dialogs stay the caller's and must outlive the panel.
void PaymentPageController::setPanelDialogs(PaymentPanelDialogs* dialogs) {
  if (!m_panel || !m_shell) return;
  const HandheldShellDeps& d = m_shell->deps();
  PaymentPanelDeps p;
  p.notifier = d.payments;
  p.gate = d.staff;
  p.dialogs = dialogs;
  p.store = d.store;
  p.staff = d.staff;
  p.promotions = d.optionServices ? &d.optionServices->promotions : nullptr;
  p.reads = d.orderReads;
  p.lookup = d.lookup;
  p.translator = d.translator;
  p.overlays = &m_overlays;
  m_panel = std::make_unique<PaymentActionPanelController>(std::move(p), &m_carousel);
  // A panel built after the load has missed the sync done there; one built earlier gets it from
  // load().
  if (m_loaded) m_panel->syncToCurrentOrder();
}

void PaymentPageController::takePreviousRoute() {
  // The first read is kept, even when it finds no observer, so routes pushed later can't change
  // where back() leads.
  if (m_previousTaken) return;
  m_previousTaken = true;
  if (m_shell && m_shell->deps().observer) m_previousRoute = m_shell->deps().observer->previousRouteName();
}

std::optional<std::string> PaymentPageController::previousRoute() {
  takePreviousRoute();
  return m_previousRoute;
}

// With parent "12" and sequence 2 the label is followed by "12 - 2"; outside a group by the order
// number, or "0000" when there is none.
QString PaymentPageController::title() const {
  const Translator* t = m_shell && m_shell->deps().translator ? m_shell->deps().translator.get() : nullptr;
  std::string text = t ? t->tr("orderNum") : std::string("orderNum");
  const std::shared_ptr<const Order> o = m_notifier ? m_notifier->value().order : nullptr;
  if (o && o->orderGroupID && !o->orderGroupID->empty()) {
    text += o->orderGroupParent.value_or("") + " - " +
            (o->orderGroupSequenceNumber ? std::to_string(*o->orderGroupSequenceNumber) : std::string());
  } else {
    text += o && !o->orderNumber.empty() ? o->orderNumber : std::string("0000");
  }
  return QString::fromStdString(text);
}

bool PaymentPageController::paid() const {
  const std::shared_ptr<const Order> o = m_notifier ? m_notifier->value().order : nullptr;
  return o && o->orderStatus == "paid";
}

// True only when an order arrived and the page still exists.
QCoro::Task<bool> PaymentPageController::load() {
  const QPointer<PaymentPageController> self(this);
  PaymentNotifier* notifier = m_notifier;
  if (!notifier) co_return false;
  // Nothing to pay without a current order: the spinner stays, back works.
  CurrentOrder* held = m_shell ? m_shell->deps().currentOrder : nullptr;
  if (!held || !held->value()) co_return false;
  std::shared_ptr<const Order> order;
  try {
    order = co_await notifier->loadOrder();
  } catch (const std::exception&) {
    // Shown once by the client; the spinner stays and back still works.
    co_return false;
  }
  // The page may have closed during the wait, so self is tested before any member is touched.
  if (!self || !order) co_return false;
  if (m_panel) m_panel->syncToCurrentOrder();
  // loadedChanged fires once, while paymentsChanged follows every successful load.
  if (!m_loaded) {
    m_loaded = true;
    Q_EMIT loadedChanged();
  }
  Q_EMIT paymentsChanged();
  co_return true;
}

void PaymentPageController::back() {
  if (!m_shell) return;
  // An unknown previous route matches neither name, so the page then simply closes with an empty
  // result.
  const std::optional<std::string> previous = previousRoute();
  Navigator& nav = m_shell->navigator();
  if (previous == "/main" || previous == "/payment") {
    // The page goes with the replacement; the unlock keeps its service.
    const std::shared_ptr<LockService> locks = m_locks;
    nav.replaceTop("/dine-in");
    if (locks)
      startDetached([](std::shared_ptr<LockService> l) -> QCoro::Task<> { co_await l->unlockOrder(); }(locks),
                    "unlock after payment");
    return;
  }
  nav.closeWithResult(this, {});
}

void PaymentPageController::nextPayment() {
  if (!m_notifier) return;
  const auto group = m_notifier->value().orders.value_or(std::vector<SimpleOrder>{});
  // Searches from the start of the group, not from the current page: with paid, open, open it
  // moves to page 1. With no open order the carousel stays put. Page indexes must match the order
  // of this list.
  for (size_t i = 0; i < group.size(); ++i)
    if (group[i].orderStatus == "open") {
      m_carousel.animateToPage(int(i), kNextPaymentMs);
      return;
    }
}

}  // namespace kelth::handheld
