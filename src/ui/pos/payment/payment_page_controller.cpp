/*
 * Builds the payment page's child controllers around one payment state and one dialog scope, and
 * turns the state's current order into the texts and rows of the order panel. The constructor
 * fills gaps in each child's dependencies from the page's own; `open` then starts `load`, which
 * fetches the order through the notifier. Until that succeeds `order()` answers null, so the order
 * texts and the check list stay empty. After it, a change of the notifier runs `follow`, which
 * hands the order to the line and total views and signals the other properties to be read again.
 */
#include "ui/pos/payment/payment_page_controller.h"

#include "core/constants/order_constants.h"
#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/holders/holder.h"
#include "ui/controls/i18n.h"
#include "services/display/secondary_screen_service.h"
#include "ui/pos/payment/method/payment_completion_dialogs.h"
#include "ui/pos/payment/method/payment_method_dialogs.h"

namespace kelth {

namespace {
// A service already set in `page.method` wins and the page's own only fills a gap. The notifier is
// the exception: it is overwritten with the page's, so that the method view and the order panel
// work on one state.
PaymentMethodDeps methodDeps(const PaymentPageDeps& page, PaymentMethodDialogs* dialogs,
                              PaymentCompletionDialogs* completionDialogs) {
  PaymentMethodDeps d = page.method;
  if (!d.completion.dialogs) d.completion.dialogs = completionDialogs;
  if (!d.completion.alerts) d.completion.alerts = page.alerts;
  d.notifier = page.notifier;
  if (!d.translator) d.translator = page.translator;
  if (!d.i18n) d.i18n = page.i18n;
  if (!d.reporter) d.reporter = page.reporter;
  if (!d.dialogs) d.dialogs = dialogs;
  if (!d.tenderViews.lookup) d.tenderViews.lookup = page.lookup;
  if (!d.tenderViews.alerts) d.tenderViews.alerts = page.alerts;
  return d;
}

// The constructor calls this before `methodDeps`, so the fallbacks that one would fill in are not
// there yet and are worked out here again: the method's translator and alerts first, then the
// page's.
BodyPaymentCompletionDialogs::Deps completionDialogDeps(const PaymentPageDeps& page, BodyDialogs* host) {
  BodyPaymentCompletionDialogs::Deps d;
  d.host = host;
  d.translator = page.method.translator ? page.method.translator : page.translator;
  d.timers = page.method.completion.timers;
  d.alerts = page.method.completion.alerts ? page.method.completion.alerts : page.alerts;
  // The callback holds the screen weakly because it may be called after the service is gone.
  // Without a screen it stays unset.
  if (SecondaryScreenService* screen = page.method.completion.secondaryScreen)
    d.resetRequestCancelPayment = [screen = QPointer<SecondaryScreenService>(screen)] {
      if (screen) screen->resetRequestCancelPayment();
    };
  return d;
}

PaymentSplitDeps splitDeps(const PaymentPageDeps& page, BodyDialogs* host) {
  PaymentSplitDeps d;
  d.notifier = page.notifier;
  d.dialogs = host;
  d.translator = page.translator;
  d.i18n = page.i18n;
  d.reporter = page.reporter;
  return d;
}

// Follows the same rule as `methodDeps`. The store and the gate fall back to the method view's,
// since the page has none of its own.
PaymentActionDeps actionDeps(const PaymentPageDeps& page, PaymentActionDialogs* dialogs) {
  PaymentActionDeps d = page.actions;
  d.notifier = page.notifier;
  if (!d.dialogs) d.dialogs = dialogs;
  if (!d.alerts) d.alerts = page.alerts;
  if (!d.translator) d.translator = page.translator;
  if (!d.i18n) d.i18n = page.i18n;
  if (!d.reporter) d.reporter = page.reporter;
  if (!d.store) d.store = page.method.store;
  if (!d.gate) d.gate = page.method.gate;
  return d;
}

PreviewOptions paymentPreviewOptions(bool showSendTime) {
  PreviewOptions o;
  o.showNote = false;
  o.highlightSent = false;
  o.showSendTime = showSendTime;
  return o;
}
}  // namespace

// Members are built in their declaration order, and later ones take raw pointers to earlier ones:
// the dialog scope comes before the dialog adapters, and those before the controllers that ask
// through them. Moving a declaration in the header would hand out a pointer to something not yet
// built, or leave one dangling during destruction.
PaymentPageController::PaymentPageController(PaymentPageDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_lines(std::make_unique<OrderDetailPreview>(m_deps.lookup, paymentPreviewOptions(m_deps.showSendTime))),
      m_totals(std::make_unique<PaymentInfoView>(m_deps.translator, true, m_deps.i18n)),
      m_dialogs(m_deps.dialogs),
      m_methodDialogs(std::make_unique<BodyPaymentMethodDialogs>(&m_dialogs, m_deps.alerts)),
      m_completionDialogs(std::make_unique<BodyPaymentCompletionDialogs>(completionDialogDeps(m_deps, &m_dialogs))),
      m_method(std::make_unique<PaymentMethodController>(
          methodDeps(m_deps, m_methodDialogs.get(), m_completionDialogs.get()))),
      m_split(std::make_unique<PaymentSplitController>(splitDeps(m_deps, &m_dialogs))),
      m_actionDialogs(std::make_unique<BodyPaymentActionDialogs>(&m_dialogs)),
      m_actions(std::make_unique<PaymentActionPanelController>(actionDeps(m_deps, m_actionDialogs.get()))) {
  // Changes that arrive before the load has succeeded run `follow` too, but `order()` then still
  // answers null and the views get no order.
  if (m_deps.notifier) connect(m_deps.notifier, &Holder::changed, this, &PaymentPageController::follow);
  if (m_deps.i18n) connect(m_deps.i18n, &I18n::languageChanged, this, &PaymentPageController::paymentsChanged);
}

PaymentPageController::~PaymentPageController() {
  // Open questions answer none while the page is still whole; the payment
  // flow waiting on them stops there.
  m_method->completion()->dispose();
  m_dialogs.closeAll();
}

void PaymentPageController::open() {
  // The flag is set inside `load`, whose coroutine runs at once up to its first suspension, so a
  // second call already finds it set.
  if (m_opened) return;
  startDetached(load(), "payment page load", m_deps.reporter);
}

QCoro::Task<bool> PaymentPageController::load() {
  m_opened = true;
  // The page can be closed while the order is being fetched, so this is tested before a member is
  // touched again.
  QPointer<PaymentPageController> self(this);
  PaymentNotifier* notifier = m_deps.notifier;
  if (!notifier) co_return false;
  std::shared_ptr<const Order> loaded;
  try {
    loaded = co_await notifier->loadOrder();
  } catch (const RequestError&) {
    co_return false;  // the interceptor showed it; the indicator stays
  }
  if (!self || !loaded) co_return false;
  // Must come before `follow`: `order()` depends on this flag and would otherwise hand null to the
  // views.
  m_loaded = true;
  follow();
  emit loadingChanged();
  co_return true;
}

void PaymentPageController::follow() {
  const std::shared_ptr<const Order> current = order();
  m_lines->setOrder(current);
  m_totals->setOrder(current);
  emit paymentsChanged();
}

std::shared_ptr<const Order> PaymentPageController::order() const {
  if (!m_loaded || !m_deps.notifier) return nullptr;
  return m_deps.notifier->value().order;
}

bool PaymentPageController::hasTable() const {
  const auto o = order();
  // An empty table name counts as no table, which also hides the guest count and changes how the
  // order type is translated.
  return o && o->tableName && !o->tableName->empty();
}

QString PaymentPageController::orderTypeText() const {
  const auto o = order();
  if (!o) return {};
  if (!m_deps.translator) return QString::fromStdString(o->orderType);
  return QString::fromStdString(OrderConstants::translateOrderType(o->orderType, hasTable(), *m_deps.translator));
}

QString PaymentPageController::customerName() const {
  const auto o = order();
  return o ? QString::fromStdString(o->customerName.value_or("")) : QString();
}

QString PaymentPageController::orderNumberText() const {
  const auto o = order();
  return o ? QStringLiteral("#") + QString::fromStdString(o->getOrderNumber()) : QString();
}

QString PaymentPageController::tableText() const {
  return hasTable() ? QStringLiteral("Table: ") + QString::fromStdString(*order()->tableName) : QString();
}

QString PaymentPageController::guestsText() const {
  return hasTable() ? QStringLiteral("Guests: ") + QString::number(order()->numOfGuest) : QString();
}

QVariant PaymentPageController::currentCheck() const { return toQml(order()); }

QVariantList PaymentPageController::checks() const {
  if (!m_loaded || !m_deps.notifier) return {};
  const auto& orders = m_deps.notifier->value().orders;
  return orders ? toQml(*orders).toList() : QVariantList();
}

bool PaymentPageController::showSplitStrip() const {
  if (!m_loaded || !m_deps.notifier) return false;
  const auto& orders = m_deps.notifier->value().orders;
  // A group of one check is not split, so the strip needs at least two.
  return orders && orders->size() >= 2;
}

}  // namespace kelth
