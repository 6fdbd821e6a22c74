/*
 * Feeds the payment page's invoice carousel and action buttons from the payment notifier's state.
 * A tap or press goes through m_guard to actionButtonOnClicked(), which makes the checks an action
 * needs, opens its dialog and leaves the outcome with the notifier. A swipe or a pick in the
 * invoice overview ends in invoicePageOnChanged(), which moves the index and starts the notifier's
 * change of invoice. The coroutines hold a QPointer to the panel and test it after a wait before
 * they use its members again.
 */
#include "ui/handheld/payment_action_panel.h"

#include <QPointer>

#include "core/detached_task.h"
#include "payments/notifier/payment_notifier.h"
#include "records/catalog/data.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "services/staff/rights_gate.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/payment/promo_tax_views.h"
#include "ui/handheld/all_invoice_view.h"
#include "ui/handheld/page_carousel.h"
#include "ui/handheld/payment_info_view.h"

namespace kelth::handheld {

namespace {

using Action = PaymentActionPanelController::ActionType;

// The row order is the order of the buttons, and the keys are what the view sends back to tap().
// An action without a row here has an empty key and gets no button.
constexpr struct {
  Action action;
  const char* key;
} kPanelActions[] = {{Action::viewAll, "viewAll"},     {Action::print, "print"},
                     {Action::discount, "discount"},   {Action::surcharge, "surcharge"},
                     {Action::taxExempt, "taxExempt"}, {Action::promoCode, "promoCode"}};

bool isOpenInvoice(const Order& o) { return o.orderStatus == "open"; }

// Opens `body` over `controller`; `wire` ties the controller's own end to
// the dialog's handle. Returns once it closed, with what it closed with.
QCoro::Task<std::optional<QVariant>> showPanelBody(BodyDialogs& host, const char* body, QObject& controller,
                                                   qreal horizontalInset,
                                                   std::function<void(const DialogHandle&)> wire) {
  BodyDialog d;
  d.body = QString::fromLatin1(body);
  d.properties = {{"controller", QVariant::fromValue<QObject*>(&controller)}};
  d.horizontalInset = horizontalInset;
  OpenedDialog opened = host.open(std::move(d));
  // The handle exists only once the dialog is open, and the connection must be in place before the
  // wait below, or the controller's end could not close the dialog.
  wire(opened.handle);
  co_return co_await opened;
}

}  // namespace

// Unlike the other three, this ties no signal of the controller to the dialog's handle. It waits
// for the dialog to close, and the caller then reads the editor's result.
QCoro::Task<void> BodyPaymentPanelDialogs::discountSurcharge(DiscountSurchargeController& editor) {
  BodyDialog d;
  d.body = QStringLiteral("Handheld/HandheldDiscountDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(&editor)}};
  d.horizontalInset = 20;
  co_await m_scope.open(std::move(d));
}

QCoro::Task<void> BodyPaymentPanelDialogs::taxExempt(TaxExemptViewController& view) {
  co_await showPanelBody(m_scope, "Controls/payment/TaxExemptView.qml", view, 40, [&view](const DialogHandle& h) {
    // The view is sender and context at once, so the connection ends with it; the lambda keeps its
    // own copy of the handle.
    QObject::connect(&view, &TaxExemptViewController::closed, &view, [h] { h.close(true); });
  });
}

QCoro::Task<void> BodyPaymentPanelDialogs::promoCode(PromoCodeViewController& view) {
  co_await showPanelBody(m_scope, "Controls/payment/PromoCodeView.qml", view, 40, [&view](const DialogHandle& h) {
    QObject::connect(&view, &PromoCodeViewController::closed, &view, [h] { h.close(true); });
  });
}

QCoro::Task<QString> BodyPaymentPanelDialogs::allInvoices(AllInvoiceViewController& view) {
  const std::optional<QVariant> value =
      co_await showPanelBody(m_scope, "Handheld/AllInvoiceView.qml", view, 0, [&view](const DialogHandle& h) {
        // An empty id closes with an invalid QVariant, which becomes "" below, so finishing
        // without a choice and closing without a value look the same to the caller.
        QObject::connect(&view, &AllInvoiceViewController::finished, &view,
                         [h](const QString& id) { h.close(id.isEmpty() ? QVariant() : QVariant(id)); });
      });
  co_return value ? value->toString() : QString();
}

DiscountSurcharge surchargeToSend(const DiscountSurcharge& chosen, const Order& order) {
  DiscountSurcharge copy = chosen;
  // The match is by name alone: a chosen "Patio" at rate 5 goes out with rate 0 if the order's
  // list holds a "Patio" at whatever rate. The other fields stay as chosen.
  if (copy.name != "Order Surcharge")
    for (const auto& applied : order.surchargeList)
      if (applied.name == copy.name) {
        copy.rate = 0;
        break;
      }
  return copy;
}

// m_guard is built from m_deps.reporter, because `deps` has been moved from by then. m_deps must
// therefore stay declared before m_guard.
PaymentActionPanelController::PaymentActionPanelController(PaymentPanelDeps deps, PageCarouselController* carousel,
                                                           QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_carousel(carousel), m_guard(m_deps.reporter) {
  if (m_deps.notifier)
    connect(m_deps.notifier, &Holder::changed, this, [this] {
      // The count goes first, so the carousel has already pulled its page back into range when the
      // view hears pagesChanged and reads the new pages.
      if (m_carousel) m_carousel->setCount(int(pages().size()));
      Q_EMIT pagesChanged();
    });
  if (m_carousel) {
    m_carousel->setCount(int(pages().size()));
    m_carousel->setOnPageChanged([self = QPointer(this)](int page) {
      if (self) self->invoicePageOnChanged(page);
    });
  }
}

PaymentActionPanelController::~PaymentActionPanelController() {
  // The carousel is not owned here and may live on, so the callback is taken back. As a plain
  // pointer it must still exist at this point.
  if (m_carousel) m_carousel->setOnPageChanged({});
}

QString PaymentActionPanelController::key(ActionType action) {
  for (const auto& a : kPanelActions)
    if (a.action == action) return QString::fromLatin1(a.key);
  return {};
}

std::vector<PaymentActionPanelController::ActionType> PaymentActionPanelController::actionTypes() const {
  const bool group = showsDots();
  std::vector<ActionType> out;
  for (const auto& a : kPanelActions)
    if (a.action != Action::viewAll || group) out.push_back(a.action);
  return out;
}

QStringList PaymentActionPanelController::actionKeys() const {
  QStringList out;
  for (ActionType a : actionTypes()) out << key(a);
  return out;
}

QVariantList PaymentActionPanelController::pages() const {
  QVariantList out;
  // Without a notifier or a group there are no pages, which also makes the carousel's count 0.
  if (!m_deps.notifier) return out;
  for (const SimpleOrder& s : m_deps.notifier->value().orders.value_or(std::vector<SimpleOrder>{}))
    out << QVariant(PaymentInfoView::totalOnly(s.totalAmount).cells());
  return out;
}

bool PaymentActionPanelController::showsDots() const {
  return m_deps.notifier && m_deps.notifier->value().orders && m_deps.notifier->value().orders->size() > 1;
}

void PaymentActionPanelController::setIndex(int index) {
  if (index == m_index) return;
  m_index = index;
  Q_EMIT invoiceIndexChanged();
}

void PaymentActionPanelController::syncToCurrentOrder() {
  if (!m_deps.notifier) return;
  const Payments& p = m_deps.notifier->value();
  int index = -1;
  if (p.order && p.orders)
    for (size_t i = 0; i < p.orders->size(); ++i)
      if ((*p.orders)[i].id == p.order->id) index = int(i);
  setIndex(index);
  if (m_carousel) {
    m_carousel->setCount(int(pages().size()));
    // With no match the carousel opens on page 0 while the index stays -1. setInitialPage() runs
    // no callback, so syncing does not start a change of invoice in the notifier.
    m_carousel->setInitialPage(index < 0 ? 0 : index);
  }
}

void PaymentActionPanelController::invoicePageOnChanged(int index) {
  setIndex(index);
  // Started on its own rather than through m_guard, so a swipe is not refused while an action
  // runs.
  if (PaymentNotifier* notifier = m_deps.notifier)
    startDetached(notifier->invoiceOnChanged(index), "handheld invoice change");
}

void PaymentActionPanelController::tap(const QString& actionKey) {
  // Only the actions on offer are searched: "viewAll" does nothing for a single invoice, and
  // neither does an unknown key.
  for (ActionType a : actionTypes())
    if (key(a) == actionKey) {
      m_guard.trigger([this, a] { return actionButtonOnClicked(a); }, "handheld payment action " + actionKey.toStdString());
      return;
    }
}

// Takes the same guard as tap() but can be awaited, and does not test whether the action is on
// offer.
QCoro::Task<bool> PaymentActionPanelController::press(ActionType action) {
  co_return co_await m_guard.run([this, action] { return actionButtonOnClicked(action); });
}

QCoro::Task<bool> PaymentActionPanelController::allowed(StaffPermission permission) {
  RightsGate* gate = m_deps.gate;
  if (!gate) co_return false;
  const Authorisation answer = co_await gate->allow(permission);
  co_return bool(answer);
}

QCoro::Task<void> PaymentActionPanelController::actionButtonOnClicked(ActionType action) {
  const QPointer<PaymentActionPanelController> self(this);
  PaymentNotifier* notifier = m_deps.notifier;
  if (!notifier) co_return;
  // Handled before the invoice test because the overview works without a current order. The case
  // at the end of the switch only completes the list.
  if (action == Action::viewAll) {
    co_await viewAll();
    co_return;
  }
  // The shared pointer keeps this invoice alive through the waits below, even if the notifier
  // moves to another one meanwhile.
  const std::shared_ptr<const Order> invoice = notifier->value().order;
  if (!invoice) co_return;
  switch (action) {
    case Action::print: {
      // The first print asks no right; from a print count of 1 on, the reprint right is needed.
      if (invoice->printCount > 0) {
        const bool ok = co_await allowed(StaffPermission::reprint);
        if (!self || !ok) co_return;
      }
      co_await notifier->printInvoice();
      break;
    }
    case Action::discount: co_await discountOrSurcharge(invoice, false); break;
    case Action::surcharge: co_await discountOrSurcharge(invoice, true); break;
    case Action::taxExempt: {
      const bool ok = co_await allowed(StaffPermission::taxExempt);
      if (!self || !ok || !isOpenInvoice(*invoice) || !m_deps.dialogs) co_return;
      // The view lives in this coroutine's frame while the dialog holds a plain pointer to it, so
      // the dialog call must not return before the dialog has closed.
      TaxExemptViewController view(notifier, m_deps.reporter);
      co_await m_deps.dialogs->taxExempt(view);
      if (self) reapplySystemUi();
      break;
    }
    case Action::promoCode: {
      // No staff right is asked for a promotion code; the invoice being open is the only condition
      // on it.
      if (!isOpenInvoice(*invoice) || !m_deps.dialogs) co_return;
      PromoCodeViewController view(notifier, m_deps.promotions, m_deps.reporter);
      co_await m_deps.dialogs->promoCode(view);
      if (self) reapplySystemUi();
      break;
    }
    case Action::viewAll: break;
  }
}

QCoro::Task<void> PaymentActionPanelController::viewAll() {
  const QPointer<PaymentActionPanelController> self(this);
  PaymentPanelDialogs* dialogs = m_deps.dialogs;
  if (!dialogs) co_return;
  AllInvoiceDeps d;
  d.notifier = m_deps.notifier;
  d.reads = m_deps.reads;
  d.lookup = m_deps.lookup;
  d.translator = m_deps.translator;
  AllInvoiceViewController view(std::move(d));
  view.start();
  const QString id = co_await dialogs->allInvoices(view);
  if (!self || id.isEmpty() || !m_deps.notifier) co_return;
  // Read after the dialog, since the group may have changed while it was open. An id that is no
  // longer in it changes nothing.
  const auto group = m_deps.notifier->value().orders.value_or(std::vector<SimpleOrder>{});
  for (size_t i = 0; i < group.size(); ++i)
    if (QString::fromStdString(group[i].id) == id) {
      // Through the carousel, so that it shows the invoice it turns to.
      if (m_carousel && m_carousel->animateToPage(int(i), 0)) co_return;
      // Reached without a carousel or when it refuses the move, for instance because it already
      // shows that page. After an accepted move the carousel's callback has made this call, hence
      // the return above.
      invoicePageOnChanged(int(i));
      co_return;
    }
}

QCoro::Task<void> PaymentActionPanelController::discountOrSurcharge(std::shared_ptr<const Order> invoice,
                                                                    bool surcharge) {
  const QPointer<PaymentActionPanelController> self(this);
  const bool ok = co_await allowed(surcharge ? StaffPermission::surcharge : StaffPermission::discountAll);
  if (!self || !ok || !isOpenInvoice(*invoice) || !m_deps.dialogs) co_return;
  auto editor = std::make_unique<DiscountSurchargeController>();
  editor->setKind(surcharge ? QStringLiteral("surcharge") : QStringLiteral("orderDiscount"));
  editor->setPosMode(QStringLiteral("handpos"));
  editor->setOrder(invoice);
  editor->setStaff(m_deps.staff ? m_deps.staff->staff() : std::nullopt);
  // Without cached store data the editor still opens, with no suggestion and no presets set here.
  if (const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr) {
    const auto& suggestion =
        surcharge ? data->surchargeSuggestionSettingSurcharge : data->surchargeSuggestionSettingDiscount;
    if (suggestion) editor->setSuggestion(*suggestion);
    editor->setPresets(surcharge ? DiscountSurchargeController::presetsOf(data->surchargeSetting)
                                 : DiscountSurchargeController::presetsOf(data->discountSetting));
  }
  co_await m_deps.dialogs->discountSurcharge(*editor);
  // An empty result means that nothing was chosen, so nothing is sent.
  if (!self || !editor->result()) co_return;
  PaymentNotifier* notifier = m_deps.notifier;
  // A surcharge is compared with the invoice as it was at the tap; a discount goes out as the
  // editor gives it.
  if (surcharge) co_await notifier->setSurcharge(surchargeToSend(*editor->result(), *invoice));
  else co_await notifier->setDiscount(*editor->result());
}

void PaymentActionPanelController::reapplySystemUi() {
  if (m_deps.overlays) m_deps.overlays->showTopOnly();
}

}  // namespace kelth::handheld
