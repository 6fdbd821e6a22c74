/*
 * Opens the payment page's two dialogs on a given host. The caller awaits the completed-payment
 * summary, while the cancel-payment question runs on its own: its buttons reach the dialog through
 * a shared handle filled in after opening, and a detached coroutine keeps its controller until it
 * has closed.
 */
#include "ui/pos/payment/method/payment_completion_dialogs.h"

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "ui/pos/taking_order/small_dialogs.h"

namespace kelth {

namespace {

// The popup's controller lives until its dialog closed.
QCoro::Task<void> keepCancelPopup(OpenedDialog opened, std::unique_ptr<CancelPaymentPopupController> popup) {
  co_await opened;
  popup.reset();
}

}  // namespace

BodyPaymentCompletionDialogs::BodyPaymentCompletionDialogs(Deps deps)
    : m_deps(std::move(deps)), m_ownTimers(m_deps.timers ? nullptr : std::make_unique<QtTimerSource>()) {}

// The popup may run on m_ownTimers, which go with this object, so an open question is closed
// first.
BodyPaymentCompletionDialogs::~BodyPaymentCompletionDialogs() { m_cancel.closeNow(); }

QCoro::Task<void> BodyPaymentCompletionDialogs::completed(CompletedPaymentController::Deps deps) {
  BodyDialogs* host = m_deps.host;
  // Without a host this ends at once, and the caller moves on as after a closed summary.
  if (!host) co_return;
  co_await showCompletedPayment(*host, std::move(deps));
}

void BodyPaymentCompletionDialogs::cancelPayment(std::function<void()> showWait) {
  BodyDialogs* host = m_deps.host;
  if (!host || m_cancel.isOpen()) return;
  // The buttons close the dialog through a handle that exists only once it is open.
  auto handle = std::make_shared<DialogHandle>();
  CancelPaymentPopupController::Actions actions;
  actions.close = [handle] { handle->close(); };
  actions.dialogs = m_deps.alerts;
  actions.resetRequestCancelPayment = m_deps.resetRequestCancelPayment;
  actions.showWait = std::move(showWait);
  TimerSource& timers = m_deps.timers ? *m_deps.timers : *m_ownTimers;
  auto popup = std::make_unique<CancelPaymentPopupController>(m_deps.translator.get(), timers, std::move(actions));
  BodyDialog d;
  d.body = QStringLiteral("Pos/taking_order/CancelPaymentPopup.qml");
  // The dialog gets a bare pointer; `popup` keeps the ownership and moves into keepCancelPopup()
  // below.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = host->open(std::move(d));
  *handle = opened.handle;
  m_cancel = opened.handle;
  startDetached(keepCancelPopup(std::move(opened), std::move(popup)), "cancel-payment question");
}

}  // namespace kelth
