/*
 * Gathers the dine-in page's services from one window's context and adapts its dialogs to the
 * callbacks the page expects. Most fields are borrowed from the context, while the tender service
 * is made new here. The dialog and preview callbacks hold QPointers, so a call made after the
 * window's objects are gone gives an empty result instead of reaching a dead object.
 */
#include "app/dine_in_wiring.h"

#include <QPointer>

#include "app/pos_shell_wiring.h"
#include "app/window_alerts.h"
#include "app/window_context.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "payments/card_order/card_order_services.h"
#include "payments/tenders/tender_payment_service.h"
#include "services/order/order_option_services.h"
#include "ui/controls/dialog_service.h"

namespace kelth {

namespace {

// The parameters are taken by value because a coroutine keeps its own copies while suspended;
// references could dangle. No value means the dialog could not be asked, which differs from an
// answer of false.
QCoro::Task<std::optional<bool>> askWindowDialog(QPointer<DialogService> dialogs, std::string title, std::string text) {
  if (!dialogs) co_return std::nullopt;
  co_return co_await dialogs->confirmDialog(QString::fromStdString(title), QString::fromStdString(text), false);
}

// The tip dialog on the window's layer, with the branch's tips setting as it is now.
QCoro::Task<std::optional<TipAdjustDialogResult>> askWindowTip(QPointer<WindowContext> c, TipAdjustRequest request) {
  if (!c) co_return std::nullopt;
  // Without store data or a cached copy the tips setting is passed on as absent, and the dialog is
  // still shown.
  const auto data = c->storeData() ? c->storeData()->cachedData() : nullptr;
  TipAdjustInputs inputs;
  inputs.title = QString::fromStdString(request.title);
  inputs.baseAmount = request.baseAmount;
  inputs.amountEntry = request.amountEntry;
  inputs.cardTenders = std::move(request.cardPayments);
  co_return co_await askTipAdjust(c->bodyDialogs(), std::move(inputs), data ? data->tipsSetting : std::nullopt,
                                  c->translations());
}

}  // namespace

DineInServices dineInServices(WindowContext& c) {
  DineInServices s;
  s.env = c.httpEnvironment();
  s.store = c.storeData();
  s.storage = c.storage();
  s.holders = c.holders();
  s.currentOrder = c.currentOrder();
  s.staff = c.staffServiceProvider();
  s.orders = c.orderServiceProvider();
  s.kitchen = c.kitchenServiceProvider();
  s.discounts = c.orderOptionServices() ? &c.orderOptionServices()->discounts : nullptr;
  s.parties = &c.partyServiceProvider();
  s.print = c.printService();
  if (CardOrderServices* cards = c.cardOrderServices()) {
    s.creditCards = &cards->creditCards;
    s.terminals = &cards->terminals;
  }
  // Each call to this function makes its own tender service. Copies of the returned struct share
  // it, and the last one frees it.
  s.tenders = std::make_shared<TenderPaymentService>(c.httpEnvironment(), c.currentOrder(), c.staffServiceProvider());
  // The preview's services are gathered afresh at each call, not fixed when the page is wired.
  s.preview = [c = QPointer(&c)] { return c ? orderPreviewDeps(*c) : OrderPreviewDeps{}; };
  s.dialogs = c.dialogPort();
  s.translator = c.translations();
  const QPointer<DialogService> dialogs(&c.dialogs());
  // The lambda only passes its captured pointer by value into the coroutine, so a waiting dialog
  // does not depend on the lambda staying alive.
  s.confirmDialog = [dialogs](std::string title, std::string text) {
    return askWindowDialog(dialogs, std::move(title), std::move(text));
  };
  s.confirmAlert = confirmAlertPort(c.dialogs());
  s.tipDialog = [c = QPointer(&c)](TipAdjustRequest request) { return askWindowTip(c, std::move(request)); };
  return s;
}

}  // namespace kelth
