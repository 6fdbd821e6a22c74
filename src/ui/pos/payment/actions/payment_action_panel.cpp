/*
 * Runs the payment page's action tiles. A tap is matched against the tiles now shown, passes the
 * guard that admits one action at a time, and reaches a coroutine that works on a snapshot of the
 * payment state. Most actions then go through checkPermission, which runs the rest as a callback
 * once the staff rights are granted. Because dialogs and requests suspend these coroutines,
 * objects used afterwards are watched with QPointer and tested after each such wait.
 */
#include "ui/pos/payment/actions/payment_action_panel.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_service.h"
#include "services/staff/rights_gate.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/i18n.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "ui/pos/shell/pos_shell_platform.h"

namespace kelth {

namespace {

using Button = PaymentActionPanelController::PaymentActionButton;

// One row of the column. The key serves both as the action name that comes back with a tap and as
// the translation key of the label.
struct PaymentTile {
  Button button;
  const char* key;
  int glyph;
};

// The row order is the order on screen, since buttons() walks this table from top to bottom.
constexpr PaymentTile kPaymentTiles[] = {
    {Button::printCheck, "printCheck", 0xF2D5}, {Button::split, "split", 0xF375},
    {Button::undoSplit, "undoSplit", 0xF360},   {Button::discount, "discount", 0xF34E},
    {Button::surcharge, "surcharge", 0xF2BC},   {Button::addTip, "addTip", 0xF2C5},
    {Button::taxExempt, "taxExempt", 0xF34B},   {Button::promoCode, "promoCode", 0xF31F}};

bool isOpenCheck(const Order& check) { return check.orderStatus == "open"; }

// Opens `body` over `controller` and returns once it closed: by `closing`
// (the controller's own end) or with no answer.
template <class Controller, class Signal>
QCoro::Task<void> showActionBody(BodyDialogs* host, const char* body, Controller& controller, Signal closing,
                                 qreal width, bool barrierDismissible) {
  // Without a host the caller continues as if the dialog had been dismissed: its controller holds
  // no result.
  if (!host) co_return;
  BodyDialog d;
  d.body = QString::fromLatin1(body);
  // The body gets a bare pointer to the caller's controller. That holds because the caller awaits
  // this function and keeps the controller in its own frame until the dialog has closed.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(&controller)}};
  d.width = width;
  d.barrierDismissible = barrierDismissible;
  OpenedDialog opened = host->open(std::move(d));
  // Connected before the wait below, or the controller's end signal could not close the dialog and
  // the wait would go on. With the controller as context, the connection ends together with it.
  QObject::connect(&controller, closing, &controller, [handle = opened.handle] { handle.close(true); });
  co_await opened;
}

}  // namespace

QCoro::Task<std::optional<bool>> BodyPaymentActionDialogs::notice(QString message, QString no, QString yes) {
  // No host gives no answer, which printCheck treats like "NO".
  if (!m_host) co_return std::nullopt;
  co_return co_await askNotice(*m_host, std::move(message), std::move(no), std::move(yes), true);
}

QCoro::Task<void> BodyPaymentActionDialogs::discountSurcharge(DiscountSurchargeController& editor) {
  if (!m_host) co_return;
  // The body closes itself with the chosen value; the editor keeps it.
  BodyDialog d;
  d.body = QStringLiteral("Pos/order_column/DiscountDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(&editor)}};
  co_await m_host->open(std::move(d));
}

QCoro::Task<void> BodyPaymentActionDialogs::tip(TipAdjustDialogController& dialog) {
  // Its close control is the way out without a tip.
  co_await showActionBody(m_host, "Pos/payment/TipAdjustDialog.qml", dialog, &TipAdjustDialogController::finished, 0,
                          false);
}

QCoro::Task<void> BodyPaymentActionDialogs::taxExempt(TaxExemptViewController& view) {
  co_await showActionBody(m_host, "Controls/payment/TaxExemptView.qml", view, &TaxExemptViewController::closed,
                          kTaxExemptWidth, true);
}

QCoro::Task<void> BodyPaymentActionDialogs::promoCode(PromoCodeViewController& view) {
  co_await showActionBody(m_host, "Controls/payment/PromoCodeView.qml", view, &PromoCodeViewController::closed,
                          kPromoCodeWidth, true);
}

// The guard takes its reporter from m_deps because deps has been moved from by then. This relies
// on m_deps being declared before m_guard.
PaymentActionPanelController::PaymentActionPanelController(PaymentActionDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_guard(m_deps.reporter) {
  // The payment state decides whether undo split is shown and the language decides the labels, so
  // a change of either has to announce the tiles again.
  if (m_deps.notifier) connect(m_deps.notifier, &Holder::changed, this, &PaymentActionPanelController::tilesChanged);
  if (m_deps.i18n) connect(m_deps.i18n, &I18n::languageChanged, this, &PaymentActionPanelController::tilesChanged);
}

PaymentActionPanelController::~PaymentActionPanelController() = default;

QString PaymentActionPanelController::key(PaymentActionButton button) {
  for (const PaymentTile& t : kPaymentTiles)
    if (t.button == button) return QString::fromLatin1(t.key);
  return {};
}

// Without a translator the key itself is shown, so a tile is never blank.
QString PaymentActionPanelController::text(const char* key) const {
  return m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

std::vector<PaymentActionPanelController::PaymentActionButton> PaymentActionPanelController::buttons() const {
  // The conditional makes a temporary optional, whose life the reference extends to the end of the
  // function. No notifier, no group and a group of one all leave undo split out: seven tiles,
  // against eight for a group of two.
  const auto& orders = m_deps.notifier ? m_deps.notifier->value().orders : std::nullopt;
  const bool group = orders && orders->size() > 1;
  std::vector<PaymentActionButton> out;
  for (const PaymentTile& t : kPaymentTiles)
    if (t.button != Button::undoSplit || group) out.push_back(t.button);
  return out;
}

QVariantList PaymentActionPanelController::tiles() const {
  QVariantList out;
  for (PaymentActionButton b : buttons())
    for (const PaymentTile& t : kPaymentTiles)
      if (t.button == b) out.push_back(QVariantMap{{"action", key(b)}, {"label", text(t.key)}, {"glyph", t.glyph}});
  return out;
}

// The key is looked up among the tiles shown at this moment, so a tap on undo split that arrives
// after its group has gone does nothing. Unknown keys are dropped the same way.
void PaymentActionPanelController::tap(const QString& actionKey) {
  for (PaymentActionButton b : buttons())
    if (key(b) == actionKey) {
      m_guard.trigger([this, b] { return actionButtonOnClicked(b); }, "payment action " + actionKey.toStdString());
      return;
    }
}

// Takes the enum value directly and so, unlike tap, does not look at which tiles are shown.
QCoro::Task<bool> PaymentActionPanelController::press(PaymentActionButton button) {
  co_return co_await m_guard.run([this, button] { return actionButtonOnClicked(button); });
}

// Asks for the rights one after another and stops at the first refusal. The member passed on is
// the one who answered for the last right; an empty list runs the action with no member.
QCoro::Task<void> PaymentActionPanelController::checkPermission(std::vector<StaffPermission> permissions,
                                                                Action action) {
  QPointer<PaymentActionPanelController> self(this);
  RightsGate* gate = m_deps.gate;
  if (!gate) co_return;
  std::optional<Staff> member;
  for (StaffPermission p : permissions) {
    Authorisation answer = co_await gate->allow(p);
    // A right may be answered long after the tap, and the panel can be gone by then; the callbacks
    // capture `this`, so they must not start in that case.
    if (!self || !answer) co_return;
    member = std::move(answer.authorisedBy);
  }
  // Awaited rather than just started: the callback's captures live inside `action`, and this frame
  // keeps them alive until the callback's coroutine has ended.
  co_await action(std::move(member));
}

QCoro::Task<void> PaymentActionPanelController::actionButtonOnClicked(PaymentActionButton button) {
  PaymentNotifier* notifier = m_deps.notifier;
  if (!notifier) co_return;
  // The check as it is at the tap: the tests below read this one.
  const std::shared_ptr<const Order> check = notifier->value().order;
  // Handled before the null test because undo split works on the group and needs no current check.
  if (button == Button::undoSplit) {
    co_await undoSplit();
    co_return;
  }
  if (!check) co_return;
  switch (button) {
    case Button::printCheck: co_await printCheck(check); break;
    case Button::split: co_await split(check); break;
    case Button::discount: co_await discountOrSurcharge(check, false); break;
    case Button::surcharge: co_await discountOrSurcharge(check, true); break;
    case Button::addTip: co_await addTip(check); break;
    case Button::taxExempt: co_await taxExempt(check); break;
    case Button::promoCode: co_await promoCode(check); break;
    case Button::undoSplit: break;
  }
}

QCoro::Task<void> PaymentActionPanelController::printCheck(std::shared_ptr<const Order> check) {
  co_await checkPermission({StaffPermission::reprint}, [this, check](std::optional<Staff>) -> QCoro::Task<void> {
    QPointer<PaymentActionPanelController> self(this);
    PrintService* print = m_deps.print;
    // With all items already sent, the check prints at once, with no question and no reload.
    if (check->areItemsSent()) {
      if (print) co_await print->printOrder(check);
      co_return;
    }
    PaymentActionDialogs* dialogs = m_deps.dialogs;
    if (!dialogs) co_return;
    const std::optional<bool> send =
        co_await dialogs->notice(text("promptCheckParty"), QStringLiteral("NO"), QStringLiteral("Yes"));
    // Closing the notice without an answer counts as "NO": nothing is sent and nothing is printed.
    if (!self || !send.value_or(false)) co_return;
    KitchenService* kitchen = m_deps.kitchen;
    if (!kitchen) co_return;
    const bool sent = co_await kitchen->sendUnsent();
    // A send that did not succeed also stops the print, so no check goes out for lines the kitchen
    // did not get.
    if (!self || !sent) co_return;
    // The check as the send left it, its lines now sent.
    std::shared_ptr<const Order> printed = check;
    // The current order replaces the tapped check only if the ids match. If another order has
    // become current meanwhile, or there is none, the check from the tap is printed.
    if (m_deps.currentOrder) {
      const auto now = m_deps.currentOrder->value();
      if (now && now->id == check->id) printed = now;
    }
    if (print) co_await print->printOrder(printed);
    if (self) co_await m_deps.notifier->reloadOrder();
  });
}

QCoro::Task<void> PaymentActionPanelController::split(std::shared_ptr<const Order> check) {
  co_await checkPermission({StaffPermission::splitOrder}, [this, check](std::optional<Staff>) -> QCoro::Task<void> {
    // Unsent items block the split with an alert, whereas a paid check or a missing opener ends it
    // silently.
    if (!check->areItemsSent()) {
      if (m_deps.alerts) m_deps.alerts->showFailedAlert(text("itemsNotSent").toStdString());
      co_return;
    }
    if (check->orderStatus == "paid" || !m_deps.openSplitCheck) co_return;
    PaymentNotifier* notifier = m_deps.notifier;
    // After the split page only the notifier is used, so its life is watched here and not the
    // panel's.
    const QPointer<PaymentNotifier> state(notifier);
    const SplitCheckOutcome outcome = co_await m_deps.openSplitCheck();
    if (!state) co_return;
    // Reloads whatever the outcome, and before printing, so that the invoices are printed from the
    // reloaded state.
    co_await notifier->reloadOrder();
    // Only a split that completed prints: a flag left by a failed or
    // abandoned split asks for checks nobody split.
    if (state && outcome.split && outcome.print) co_await notifier->printAllInvoices();
  });
}

QCoro::Task<void> PaymentActionPanelController::undoSplit() {
  QPointer<PaymentActionPanelController> self(this);
  const std::vector<SimpleOrder> group = m_deps.notifier->value().orders.value_or(std::vector<SimpleOrder>{});
  // One paid check blocks the whole group: of three checks with one paid, none is combined. The
  // test comes before the right, so nobody is asked for a PIN in vain.
  if (std::any_of(group.begin(), group.end(), [](const SimpleOrder& o) { return o.orderStatus == "paid"; })) {
    if (m_deps.alerts) m_deps.alerts->showInfoAlert(text("reopenOrderToContinue").toStdString());
    co_return;
  }
  // The group is captured by value, so the ids combined are those just tested even if the state
  // changes while the right is asked. This is the one action that uses the authorising member,
  // handing it to the combine request.
  co_await checkPermission({StaffPermission::combineOrder}, [this, group](std::optional<Staff> member) -> QCoro::Task<void> {
    QPointer<PaymentActionPanelController> self(this);
    OrderService* orders = m_deps.orders;
    if (!orders) co_return;
    std::vector<std::string> ids;
    for (const SimpleOrder& o : group) ids.push_back(o.id);
    const bool combined = co_await orders->combineOrder(std::move(ids), std::move(member));
    // A failed combine leaves the payment state as it was.
    if (!self || !combined) co_return;
    // The group afresh as well: the combined order has none, and a reload
    // alone would keep the old checks on the strip.
    co_await m_deps.notifier->loadOrder();
  });
}

// Both tiles share this path; the flag picks the right, the editor's kind, the suggestions and
// presets, and finally the notifier call.
QCoro::Task<void> PaymentActionPanelController::discountOrSurcharge(std::shared_ptr<const Order> check,
                                                                    bool surcharge) {
  const StaffPermission right = surcharge ? StaffPermission::surcharge : StaffPermission::discountAll;
  co_await checkPermission({right}, [this, check, surcharge](std::optional<Staff>) -> QCoro::Task<void> {
    QPointer<PaymentActionPanelController> self(this);
    PaymentActionDialogs* dialogs = m_deps.dialogs;
    if (!isOpenCheck(*check) || !dialogs) co_return;
    // The editor belongs to this coroutine and outlives the dialog, so its result can still be
    // read after closing.
    auto editor = std::make_unique<DiscountSurchargeController>();
    editor->setKind(surcharge ? QStringLiteral("surcharge") : QStringLiteral("orderDiscount"));
    editor->setPosMode(QStringLiteral("pos"));
    editor->setOrder(check);
    editor->setStaff(m_deps.staff ? m_deps.staff->staff() : std::nullopt);
    // Only data already cached is used, with no request made. Without it the editor opens with
    // neither suggestion nor presets.
    if (const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr) {
      const auto& suggestion =
          surcharge ? data->surchargeSuggestionSettingSurcharge : data->surchargeSuggestionSettingDiscount;
      if (suggestion) editor->setSuggestion(*suggestion);
      editor->setPresets(surcharge ? DiscountSurchargeController::presetsOf(data->surchargeSetting)
                                   : DiscountSurchargeController::presetsOf(data->discountSetting));
    }
    co_await dialogs->discountSurcharge(*editor);
    // No result means the dialog was left without a choice, and the check stays unchanged.
    if (!self || !editor->result()) co_return;
    const DiscountSurcharge value = *editor->result();
    PaymentNotifier* notifier = m_deps.notifier;
    if (surcharge) co_await notifier->setSurcharge(value);
    else co_await notifier->setDiscount(value);
  });
}

QCoro::Task<void> PaymentActionPanelController::addTip(std::shared_ptr<const Order> check) {
  co_await checkPermission({StaffPermission::tipAdjust}, [this, check](std::optional<Staff>) -> QCoro::Task<void> {
    QPointer<PaymentActionPanelController> self(this);
    PaymentActionDialogs* dialogs = m_deps.dialogs;
    OrderService* orders = m_deps.orders;
    if (!isOpenCheck(*check) || !dialogs || !orders) co_return;
    const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
    const std::optional<TipsSetting> tips = data ? data->tipsSetting : std::nullopt;
    TipAdjustInputs inputs;
    inputs.title = text("updateTips");
    // The tax is left out only when the settings say so. With a subtotal of 40.00 and tax of 3.20,
    // the base is 40.00 for tips before tax and 43.20 otherwise, including when there are no
    // settings.
    inputs.baseAmount = check->subtotalAmount + (tips && tips->isTipBeforeTax ? 0.0 : check->totalTaxAmount);
    TipAdjustDialogController dialog(std::move(inputs), tips, m_deps.translator);
    co_await dialogs->tip(dialog);
    if (!self || !dialog.result()) co_return;
    const double tip = dialog.result()->tipAmount;
    // The service is watched separately from the panel because its order is read after the wait,
    // for the display.
    const QPointer<OrderService> service(orders);
    co_await orders->setTip(tip);
    if (!self || !service) co_return;
    // Started without waiting, so a slow customer display does not hold up the reload.
    if (m_deps.displayRelay) startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(orders->order()), "tip on the display");
    co_await m_deps.notifier->reloadOrder();
  });
}

QCoro::Task<void> PaymentActionPanelController::taxExempt(std::shared_ptr<const Order> check) {
  co_await checkPermission({StaffPermission::taxExempt}, [this, check](std::optional<Staff>) -> QCoro::Task<void> {
    QPointer<PaymentActionPanelController> self(this);
    if (!isOpenCheck(*check)) co_return;
    PaymentNotifier* notifier = m_deps.notifier;
    // The tile works as a switch: a check that already has an exemption ID loses it at once
    // through an empty ID, without a dialog. Only a check without one goes on to the input view.
    if (!check->taxExemptID.value_or("").empty()) {
      co_await notifier->setTaxExampt(std::string());
      co_return;
    }
    PaymentActionDialogs* dialogs = m_deps.dialogs;
    if (!dialogs) co_return;
    // The view gets the notifier and makes its request itself, so no result is read from it here.
    // It lives in this frame until the dialog has closed.
    TaxExemptViewController view(notifier, m_deps.reporter);
    co_await dialogs->taxExempt(view);
    if (self) reapplySystemUi();
  });
}

QCoro::Task<void> PaymentActionPanelController::promoCode(std::shared_ptr<const Order> check) {
  QPointer<PaymentActionPanelController> self(this);
  PaymentActionDialogs* dialogs = m_deps.dialogs;
  // With no right to wait for, the open test runs straight after the tap; a check in any other
  // status ends here without a message.
  if (!isOpenCheck(*check) || !dialogs) co_return;
  PromoCodeViewController view(m_deps.notifier, m_deps.promotions, m_deps.reporter);
  co_await dialogs->promoCode(view);
  // Reached however the dialog closed, with or without a code, but skipped if the panel went away
  // meanwhile.
  if (self) reapplySystemUi();
}

void PaymentActionPanelController::reapplySystemUi() {
  if (m_deps.systemUi) m_deps.systemUi->reapply();
}

}  // namespace kelth
