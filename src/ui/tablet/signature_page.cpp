/*
 * Takes a customer's signature for a card payment and turns a tap on done into a finished order.
 * The tap raises a busy overlay at once, then passes through the shell's debouncer and the guard
 * into a coroutine that sends the drawing with the payment. A paid order leads to the receipt
 * page; otherwise the order is printed as it stood and the cash notice comes up. The busy flag
 * ties the overlay to this page, so each way out of the coroutine, or the page's destruction,
 * takes it down.
 */
#include "ui/tablet/signature_page.h"

#include <exception>

#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/credit_card_page.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

SignaturePageController::SignaturePageController(TabletShell& shell, std::optional<double> tip, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_tip(tip),
      m_strokes(std::make_unique<SignatureStrokes>(QColor(Qt::black), kPenWidth)) {
  const TabletShellDeps& d = shell.deps();
  m_dialogs.setHost(d.dialogs);
  // The total is computed on each read, so a new order, surcharge or language has to be announced
  // for the screen to read it again.
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &SignaturePageController::changed);
  if (d.surchargeDiscount) connect(d.surchargeDiscount, &Holder::changed, this, &SignaturePageController::changed);
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &SignaturePageController::changed);
  connect(&m_keyboard, &KeyboardState::shownChanged, this, &SignaturePageController::changed);
}

SignaturePageController::~SignaturePageController() {
  m_dialogs.closeAll();
  // Left (the idle) between the tap and its run: the overlay goes too.
  endBusy();
}

QString SignaturePageController::totalText() const { return cardTotalText(m_shell, m_tip); }

void SignaturePageController::clear() {
  if (m_strokes) m_strokes->clear();
}

// Harmless when repeated: the flag drops first, so one showBusy gets at most one dismissBusy and
// an overlay raised elsewhere is left alone.
void SignaturePageController::endBusy() {
  if (!m_busy) return;
  m_busy = false;
  if (m_shell && m_shell->deps().dialogs) m_shell->deps().dialogs->dismissBusy();
}

void SignaturePageController::doneTapped() {
  if (!m_shell) return;
  // A second tap during the quiet time finds the flag set and does not stack another overlay.
  if (m_shell->deps().dialogs && !m_busy) {
    m_shell->deps().dialogs->showBusy({}, true);
    m_busy = true;
  }
  m_shell->debouncer().debounce(QString::fromLatin1(kDoneTag), kDoneQuiet, [self = QPointer(this)] {
    if (!self) return;
    self->m_guard.trigger([self]() -> QCoro::Task<> {
      if (self) co_await self->onDone();
    }, "tablet signature done");
  });
}

QCoro::Task<> SignaturePageController::onDone() {
  // The page or the shell may be destroyed while the payment is awaited, so both are held weakly
  // and checked again afterwards.
  QPointer<SignaturePageController> self(this);
  QPointer<TabletShell> shell = m_shell;
  if (!shell) co_return;
  if (!m_strokes || m_strokes->isEmpty()) {
    endBusy();
    if (DialogService* dialogs = shell->deps().dialogs) {
      const QString text = shell->deps().i18n ? shell->deps().i18n->text("kiosk.signature.signName")
                                              : QStringLiteral("kiosk.signature.signName");
      dialogs->showMessage(text, DialogService::Position::Top);
    }
    co_return;
  }
  // Printed as it stood should the record not make it paid.
  const auto before = shell->deps().currentOrder ? shell->deps().currentOrder->value() : nullptr;
  const std::string signature = m_strokes->toPng().toBase64().toStdString();
  bool paid = false;
  try {
    paid = co_await shell->completeCardPayment(signature);
  } catch (const std::exception&) {
    paid = false;  // reported where it failed
  }
  // With the page gone, its destructor has already ended the overlay.
  if (!self || !shell) co_return;
  if (paid) {
    shell->navigator().push("/receipt");
    endBusy();
    co_return;
  }
  // Detached, so the cash notice does not wait for the printer.
  if (shell->deps().printOrder && before)
    startDetached(shell->deps().printOrder(before), "tablet receipt of an unpaid card order");
  endBusy();
  const bool shown = co_await showCashNotice(shell, m_dialogs);
  if (self && shell && shown) shell->goHome();
}

TabletPage signaturePage(TabletShell& shell, std::optional<double> tip) {
  TabletPage p;
  p.name = QStringLiteral("SignaturePage");
  p.page = tabletPage("SignaturePage");
  // The shell is held weakly because the page object may outlive it; the result is then null.
  p.controller = [shell = QPointer(&shell), tip]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<SignaturePageController>(*shell, tip);
  };
  return p;
}

}  // namespace kelth::tablet
