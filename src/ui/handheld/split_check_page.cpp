/*
 * Drives the split of one order: a confirm button flips the shown tab's signal, the view's
 * onConfirm runs its split request under the guard, and on success splitDone brings the page to
 * onSplitDone, which opens payment. Changing the tab drops the old view before the new one is
 * made. Whichever of onSplitDone and cancel comes first sets m_left, and after that the page's
 * taps do nothing. The merge and unlock of a cancel run detached with their own share of the
 * services, as the page may be gone by then.
 */
#include "ui/handheld/split_check_page.h"

#include <QQmlEngine>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/order/lock_service.h"
#include "services/order/order_list_services.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "ui/handheld/split_custom_view.h"
#include "ui/handheld/split_dish_view.h"
#include "ui/handheld/split_evenly_view.h"

namespace kelth::handheld {

std::shared_ptr<const SplitCheckServices> SplitCheckServices::of(const HandheldShell& shell) {
  const HandheldShellDeps& d = shell.deps();
  if (!d.env) return nullptr;
  auto s = std::make_shared<SplitCheckServices>();
  s->splits = std::make_shared<SplitOrderService>(d.env);
  s->merge = std::make_shared<MergeItemService>(d.env, d.store);
  s->locks = std::make_shared<LockService>(d.env);
  return s;
}

SplitViewBase::SplitViewBase(HandheldShell& shell, std::shared_ptr<const SplitCheckServices> services,
                             SplitConfirmSignal* confirm, QObject* parent)
    : QObject(parent), m_shell(&shell), m_services(std::move(services)) {
  connect(&m_guard, &FutureAction::busyChanged, this, &SplitViewBase::busyChanged);
  // Heard only while this view lives: the connection ends with it.
  if (confirm) connect(confirm, &SplitConfirmSignal::flipped, this, &SplitViewBase::onConfirm);
}

void SplitViewBase::onConfirm() {
  m_guard.trigger([this] { return runConfirm(); }, "split check");
}

// The view may be deleted while the request runs, so self is tested before the emit. A failed
// request throws past this point and splitDone is not sent.
QCoro::Task<> SplitViewBase::runConfirm() {
  const QPointer<SplitViewBase> self(this);
  const bool split = co_await confirmSplitOnClicked();
  if (self && split) Q_EMIT splitDone();
}

std::string SplitViewBase::textOf(const char* key) const {
  return m_shell && m_shell->deps().translator ? m_shell->deps().translator->tr(key) : std::string(key);
}

void SplitViewBase::refuse(const char* key) const {
  if (m_shell && m_shell->deps().dialogs) m_shell->deps().dialogs->showMessage(QString::fromStdString(textOf(key)));
}

std::int64_t SplitViewBase::language() const {
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  return lookup ? lookup->currentLanguage() : 1;
}

// A null order becomes an empty one, so the views can read it untested. The signals must exist
// before showView, which hands the first tab's signal to its view.
SplitCheckPageController::SplitCheckPageController(HandheldShell& shell, std::shared_ptr<const Order> order,
                                                   QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_order(order ? std::move(order) : std::make_shared<Order>()),
      m_services(SplitCheckServices::of(shell)) {
  for (auto*& s : m_signals) s = new SplitConfirmSignal(this);
  showView();
}

SplitCheckPageController::~SplitCheckPageController() {
  // The by-dish view asks its merge as it goes.
  dropView();
}

void SplitCheckPageController::dropView() {
  SplitViewBase* old = m_view;
  m_view = nullptr;
  if (!old) return;
  old->disconnect(this);
  // It stops listening now, not when it is deleted: a confirm is heard only by the shown view.
  for (SplitConfirmSignal* s : m_signals) s->disconnect(old);
  // After cancel's close(false) this call does nothing, so the merge is not asked twice.
  if (auto* dish = qobject_cast<SplitDishViewController*>(old)) dish->close();
  // QML may still draw it for a frame.
  old->deleteLater();
}

void SplitCheckPageController::showView() {
  if (!m_shell) return;
  SplitConfirmSignal* s = m_signals[m_tab];
  SplitViewBase* v = nullptr;
  switch (m_tab) {
    case evenly: v = new SplitEvenlyViewController(*m_shell, m_services, s, m_order, this); break;
    case dish: v = new SplitDishViewController(*m_shell, m_services, s, this); break;
    default: v = new SplitCustomViewController(*m_shell, m_services, s, m_order, this); break;
  }
  QQmlEngine::setObjectOwnership(v, QQmlEngine::CppOwnership);
  // splitStarted is emitted while flip() is still on the stack, so m_printing still tells which
  // button was pressed. The copy is needed because confirmAndPrint clears m_printing before the
  // server answers.
  connect(v, &SplitViewBase::splitStarted, this, [this] { m_printOnSplit = m_printing; });
  connect(v, &SplitViewBase::splitDone, this, &SplitCheckPageController::onSplitDone);
  m_view = v;
}

void SplitCheckPageController::selectTab(int tab) {
  if (m_left || tab < evenly || tab > custom || tab == m_tab) return;
  dropView();
  m_tab = tab;
  showView();
  Q_EMIT tabChanged();
  // By dish is left out: its view has just asked the unmerge, and a merge sent now would work
  // against it.
  if (m_tab != dish && m_services && m_services->merge)
    startDetached(m_services->merge->mergeItems(), "split check: merge after a tab change");
}

void SplitCheckPageController::confirm() {
  if (m_left) return;
  m_signals[m_tab]->flip();
}

// A press while a split runs is refused by the view's guard, so no splitStarted comes and the
// running split keeps its own print choice.
void SplitCheckPageController::confirmAndPrint() {
  if (m_left) return;
  m_printing = true;
  m_signals[m_tab]->flip();
  m_printing = false;
}

void SplitCheckPageController::onSplitDone() {
  if (m_left || !m_shell) return;
  m_left = true;
  // Listening starts before the navigation, so that the change made by the payment page's loading
  // is not missed.
  if (m_printOnSplit && m_shell->deps().payments)
    printGroupWhenLoaded(*m_shell->deps().payments, m_shell->timers(), kPrintWaitsForGroup);
  m_shell->navigator().replaceTop("/payment");
}

void SplitCheckPageController::cancel() {
  if (m_left || !m_shell) return;
  m_left = true;
  const std::shared_ptr<const SplitCheckServices> services = m_services;
  // The by-dish view leaves its merge to the one below, so that it reaches
  // the server before the unlock ends the current order.
  if (auto* dish = qobject_cast<SplitDishViewController*>(m_view)) dish->close(false);
  dropView();
  m_shell->navigator().replaceTop("/dine-in");
  if (!services) return;
  // The services travel as a parameter, not a capture: a parameter is copied into the coroutine's
  // frame, while captures would be gone once this temporary lambda is destroyed.
  startDetached(
      [](std::shared_ptr<const SplitCheckServices> s) -> QCoro::Task<> {
        // Not awaited by the page; the merge goes before the unlock.
        if (s->merge) {
          try {
            co_await s->merge->mergeItems();
          } catch (const std::exception&) {
            // Shown by the client; the order is still unlocked.
          }
        }
        if (s->locks) co_await s->locks->unlockOrder();
      }(services),
      "split check: merge and unlock on cancel");
}

void printGroupWhenLoaded(PaymentNotifier& notifier, TimerSource& timers, std::chrono::milliseconds wait) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  const QPointer<PaymentNotifier> held(&notifier);
  *connection = QObject::connect(&notifier, &Holder::changed, &notifier, [held, connection] {
    if (!held) return;
    const Payments& p = held->value();
    const bool group = p.order && p.order->orderGroupID && !p.order->orderGroupID->empty() && p.orders &&
                       !p.orders->empty();
    if (!group) return;
    // Done before printing, so that later changes of the same group do not print it again.
    QObject::disconnect(*connection);
    startDetached(held->printAllInvoices(), "split check: print the new checks");
  });
  // Does nothing when the group came first, as the connection is already gone.
  timers.singleShot(wait, [connection] { QObject::disconnect(*connection); });
}

HandheldPage splitCheckPage(HandheldShell& shell, std::shared_ptr<const Order> order) {
  HandheldPage p;
  p.name = QStringLiteral("SplitCheck");
  p.page = handheldPage("SplitCheckPage");
  p.controller = [shell = QPointer(&shell), order = std::move(order)]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<SplitCheckPageController>(*shell, order);
  };
  return p;
}

}  // namespace kelth::handheld
