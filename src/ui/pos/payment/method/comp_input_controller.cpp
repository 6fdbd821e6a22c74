/*
 * Runs two dialogs whose controllers end them by emitting `finished`: one takes the reason for a
 * comp, the other sums up a paid order and offers to print or clear the table. A shared helper
 * opens the body, ties that signal to the dialog's handle and waits for the close. The asking
 * functions own their controller until then. No answer is returned, so the comp reason has to be
 * in the shared inputs before the signal goes out.
 */
#include "ui/pos/payment/method/comp_input_controller.h"

#include <QPointer>

#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/tender_inputs.h"
#include "printing/print_service.h"
#include "records/order/order.h"
#include "services/tables/table_services.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {

QString summaryMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// Closes the dialog when its body's controller finishes, and waits for it.
template <class Controller>
QCoro::Task<void> openUntilFinished(BodyDialogs& dialogs, Controller* controller, BodyDialog dialog) {
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(controller)}};
  OpenedDialog opened = dialogs.open(std::move(dialog));
  // Connected after the open, which yields the handle, and before the wait, so that a finish
  // during the wait closes the dialog. The lambda keeps its own copy of the handle.
  QObject::connect(controller, &Controller::finished, controller, [handle = opened.handle] { handle.close(); });
  co_await opened;
}

}  // namespace

CompInputController::CompInputController(double amount, TenderInputs* inputs, QObject* parent)
    : QObject(parent), m_amountText(summaryMoney(amount)), m_inputs(inputs) {}

void CompInputController::confirm(const QString& note) {
  // Trimming serves the test only: "   " is refused, while " spill " is stored with its blanks. A
  // second refusal finds the same key in place and emits nothing.
  if (note.trimmed().isEmpty()) {
    const QString key = QStringLiteral("kiosk.memberJoinCreate.reuiredField");
    if (key != m_error) {
      m_error = key;
      emit errorChanged();
    }
    return;
  }
  // Stored before `finished`, because that signal closes the dialog and lets the code awaiting
  // askCompReason go on to read the note.
  if (m_inputs) m_inputs->compNote.set(note.toStdString());
  emit finished();
}

void CompInputController::close() { emit finished(); }

CompletedPaymentController::CompletedPaymentController(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {}

QString CompletedPaymentController::orderNumberText() const {
  return m_deps.order ? QStringLiteral("#") + QString::fromStdString(m_deps.order->orderNumber) : QString();
}
QString CompletedPaymentController::totalText() const {
  return summaryMoney(m_deps.order ? m_deps.order->totalAmount : 0.0);
}
QString CompletedPaymentController::paidText() const {
  return summaryMoney(m_deps.order ? m_deps.order->paidAmount : 0.0);
}
QString CompletedPaymentController::changeText() const {
  return summaryMoney(m_deps.order ? m_deps.order->changeAmount : 0.0);
}

QString CompletedPaymentController::tenderName() const {
  // No payments reads as "Free", one shows that payment's name, and two or more show
  // "Multi-Payment" even when they are of the same kind.
  if (!m_deps.order || m_deps.order->paymentList.empty()) return QStringLiteral("Free");
  if (m_deps.order->paymentList.size() >= 2) return QStringLiteral("Multi-Payment");
  return QString::fromStdString(m_deps.order->paymentList.front().getPaymentName());
}

// Offered for a table order when the branch doesn't clean tables itself and the whole group is
// paid: "paid" and "paid" gives true, "paid" and "open" gives false. An empty group counts as
// paid.
bool CompletedPaymentController::showClearTable() const {
  if (!m_deps.order || !m_deps.order->isTableOrder() || m_deps.autoCleanTable) return false;
  for (const SimpleOrder& o : m_deps.orders)
    if (o.orderStatus != "paid") return false;
  return true;
}

// For a table order without automatic cleaning, one "open" check in the group is enough: "paid"
// and "open" gives true, "paid" and "paid" gives false, leaving the choice about the table
// instead. Other orders get it regardless of the group.
bool CompletedPaymentController::showDone() const {
  if (!m_deps.order || !m_deps.order->isTableOrder() || m_deps.autoCleanTable) return true;
  for (const SimpleOrder& o : m_deps.orders)
    if (o.orderStatus == "open") return true;
  return false;
}

void CompletedPaymentController::print() {
  if (m_deps.printer && m_deps.order) m_deps.printer->printOrderToServer(m_deps.order);
  _dismiss();
}

void CompletedPaymentController::clearTable() {
  m_clearing.trigger([this] { return clearTableNow(); }, "clear table");
}

QCoro::Task<void> CompletedPaymentController::clearTableNow() {
  // The dialog may close and destroy this controller while the request is under way, so the
  // pointer is checked before members are touched again.
  QPointer<CompletedPaymentController> self(this);
  const PartyService* party = m_deps.party;
  if (party) {
    try {
      co_await party->clearTable();
    } catch (const RequestError&) {
      // Reported by the interceptor; the dialog closes all the same.
    }
  }
  if (self) _dismiss();
}

void CompletedPaymentController::_dismiss() {
  // Several buttons and the end of a clearing all lead here; the flag lets `finished` go out once,
  // however many of them arrive.
  if (m_dismissed) return;
  m_dismissed = true;
  emit finished();
}

QCoro::Task<void> askCompReason(BodyDialogs& dialogs, double amount, TenderInputs& inputs) {
  auto controller = std::make_unique<CompInputController>(amount, &inputs);
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/CompInputView.qml");
  d.horizontalInset = 500;
  co_await openUntilFinished(dialogs, controller.get(), std::move(d));
}

QCoro::Task<void> showCompletedPayment(BodyDialogs& dialogs, CompletedPaymentController::Deps deps) {
  // Takes over the deps, so the shared order stays alive for as long as the summary is open.
  auto controller = std::make_unique<CompletedPaymentController>(std::move(deps));
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/CompletedPaymentView.qml");
  d.barrierDismissible = false;
  co_await openUntilFinished(dialogs, controller.get(), std::move(d));
}

}  // namespace kelth
