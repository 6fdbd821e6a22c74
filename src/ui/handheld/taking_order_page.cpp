/*
 * Opens an order for taking and lets the user send, hold or pay it. The page makes its dialogs,
 * sheet and header in the constructor, then open() fetches or creates the order and build() makes
 * the line list, menu and action panel from it. Header actions other than the multi-select toggle
 * run through one guard, so they cannot overlap. The actions are coroutines that may outlast the
 * page, so they check a QPointer after waiting and navigate only while this page is on top.
 * Dragging or animating the sheet changes the order panel's height.
 */
#include "ui/handheld/taking_order_page.h"

#include <QVariant>

#include <algorithm>
#include <exception>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/language_utils.h"
#include "records/org/staff_permission.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_option_services.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/handheld/order_dialogs.h"
#include "ui/handheld/special_request_page.h"

namespace kelth::handheld {

namespace {
constexpr int kStepMs = 16;
constexpr int kMultiSelectMs = 100;

// Falls back to the key itself when there is no shell or translator, so a label is never blank for
// want of one.
QString text(const HandheldShell* shell, const char* key) {
  if (!shell || !shell->deps().translator) return key;
  return QString::fromStdString(shell->deps().translator->tr(key));
}
}  // namespace

// The arguments are kept in the factory and copied into each controller it makes, so the caller's
// may go. A shell that is gone by then gives no controller.
HandheldPage takingOrderPage(HandheldShell& shell, TakingOrderArgs args) {
  HandheldPage p;
  p.name = QStringLiteral("TakingOrderPage");
  p.page = handheldPage("TakingOrderPage");
  p.controller = [shell = QPointer(&shell), args = std::move(args)]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<TakingOrderPageController>(*shell, args);
  };
  return p;
}

// --- the sheet ---

SheetController::SheetController(TimerSource& timers, QObject* parent) : QObject(parent), m_timers(timers) {}

// An extent that is unchanged after clamping sends no signal, so dragging on past a bound causes
// no further layout.
void SheetController::set(double extent) {
  extent = std::clamp(extent, kMin, kMax);
  if (extent == m_extent) return;
  m_extent = extent;
  Q_EMIT extentChanged();
}

// Raising the run number first makes the steps still waiting on timers do nothing, so they cannot
// pull the sheet away from the finger.
void SheetController::dragTo(double extent) {
  ++m_run;
  set(extent);
}

// Puts every step on a timer at once, each carrying this run's number. For 100 ms there are 100 /
// 16 = 6 steps, at 16, 33, 50, 66, 83 and 100 ms; going from 0.495 to 0.11, the third sets 0.3025.
void SheetController::animateTo(double extent, int ms) {
  const int run = ++m_run;
  const double from = m_extent;
  // At least one step, so a time under 16 ms still reaches the target and the divisions below
  // never divide by zero.
  const int steps = std::max(1, ms / kStepMs);
  for (int i = 1; i <= steps; ++i) {
    const double at = i == steps ? extent : from + (extent - from) * i / steps;
    m_timers.singleShot(std::chrono::milliseconds(i * ms / steps), [self = QPointer(this), run, at] {
      if (self && self->m_run == run) self->set(at);
    });
  }
}

// --- the header ---

TakingOrderPageHeaderController::TakingOrderPageHeaderController(HandheldShell& shell, SheetController& sheet,
                                                                 BodyDialogs& dialogs,
                                                                 std::function<QString()> previousRoute,
                                                                 std::function<QObject*()> page, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_sheet(sheet),
      m_dialogs(dialogs),
      m_previousRoute(std::move(previousRoute)),
      m_page(std::move(page)),
      m_guard(std::make_shared<FutureAction>(shell.deps().dialogPort)) {
  if (Holders* h = shell.deps().holders)
    connect(&h->isMultiSelect, &Holder::changed, this, &TakingOrderPageHeaderController::multiSelectChanged);
  if (I18n* i18n = shell.deps().i18n) {
    connect(i18n, &I18n::languageChanged, this, &TakingOrderPageHeaderController::languageChanged);
    // The multi-select label is translated text, so a new language must refresh it although the
    // flag is unchanged.
    connect(i18n, &I18n::languageChanged, this, &TakingOrderPageHeaderController::multiSelectChanged);
  }
  connect(m_guard.get(), &FutureAction::busyChanged, this, &TakingOrderPageHeaderController::busyChanged);
}

TakingOrderPageHeaderController::~TakingOrderPageHeaderController() = default;

bool TakingOrderPageHeaderController::multiSelect() const {
  return m_shell && m_shell->deps().holders && m_shell->deps().holders->isMultiSelect.value();
}

// Names the mode a tap would switch to, not the one in force.
QString TakingOrderPageHeaderController::multiSelectLabel() const {
  return text(m_shell.data(), multiSelect() ? "singleSelect" : "multiSelect");
}

int TakingOrderPageHeaderController::getFontSize() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  if (!i18n || !i18n->translations()) return kDefaultFontSize;
  return LanguageUtils::getCurrentLanguageCode(*i18n->translations()) == "es-MX" ? 20 : kDefaultFontSize;
}

bool TakingOrderPageHeaderController::busy() const { return m_guard->busy(); }

void TakingOrderPageHeaderController::back() {
  m_guard->trigger([this] { return goBack(); }, "order-taking back");
}

void TakingOrderPageHeaderController::tap(const QString& action) {
  // The toggle answers at once; it starts no request.
  if (action == QLatin1String("multiSelect")) {
    // Runs beside the guard, so busy does not flicker for it, yet it is refused while another
    // action runs.
    if (!m_guard->busy()) startDetached(actionButtonOnClicked(action), "order-taking multi-select");
    return;
  }
  m_guard->trigger([this, action] { return actionButtonOnClicked(action); }, "order-taking " + action.toStdString());
}

// Compares controller objects rather than route names, so another page opened under the same route
// does not pass for this one.
bool TakingOrderPageHeaderController::onTop() const {
  if (!m_shell) return false;
  const auto* holder = m_shell->navigator().top<HandheldPageHolder>();
  return holder && m_page && holder->pageController() == m_page();
}

void TakingOrderPageHeaderController::toTables() {
  if (onTop()) m_shell->navigator().replaceTop("/dine-in");
}

QCoro::Task<> TakingOrderPageHeaderController::goBack() {
  // The shell and the order service are fetched before navigating, since leaving may destroy this
  // header and its members with it.
  const QPointer<HandheldShell> shell = m_shell;
  if (!shell) co_return;
  OrderService* orders = shell->deps().orders;
  // Only the navigation depends on being on top; the order data is cleared either way. Opened from
  // "/orders" the page is popped to show that list again, otherwise the table map takes its place.
  if (onTop()) {
    if (m_previousRoute && m_previousRoute() == QLatin1String("/orders"))
      shell->navigator().pop();
    else
      shell->navigator().replaceTop("/dine-in");
  }
  // The page may be gone: only what the window owns from here on.
  if (orders) co_await orders->clearData();
}

// The action is taken by value because the coroutine may still need it after the caller's string
// has gone. An unknown action does nothing.
QCoro::Task<> TakingOrderPageHeaderController::actionButtonOnClicked(QString action) {
  if (action == QLatin1String("multiSelect")) {
    if (!m_shell || !m_shell->deps().holders) co_return;
    FlagHolder& flag = m_shell->deps().holders->isMultiSelect;
    flag.set(!flag.value());
    setMultiSelectMode(flag.value());
  } else if (action == QLatin1String("send")) {
    co_await send();
  } else if (action == QLatin1String("hold")) {
    co_await hold();
  } else if (action == QLatin1String("pay")) {
    co_await pay();
  }
}

void TakingOrderPageHeaderController::setMultiSelectMode(bool on) {
  // Turning the mode on shrinks the menu sheet to its minimum, which leaves the order panel the
  // most room; turning it off restores the opening extent, not the one the user had dragged to.
  m_sheet.animateTo(on ? SheetController::kMin : SheetController::kInitial, kMultiSelectMs);
}

QCoro::Task<> TakingOrderPageHeaderController::send() {
  const QPointer<TakingOrderPageHeaderController> self(this);
  KitchenService* kitchen = m_shell ? m_shell->deps().kitchen : nullptr;
  if (!kitchen) co_return;
  const bool sent = co_await kitchen->sendOrder();
  // An order that was not sent leaves the page and the mode as they are, with no notice.
  if (!self || !sent) co_return;
  co_await showSentDialog();
  if (!self || !m_shell) co_return;
  Holders* h = m_shell->deps().holders;
  // Sending in multi-select mode only ends the mode and stays on the page; outside it the page
  // gives way to the table map.
  if (h && h->isMultiSelect.value()) {
    h->isMultiSelect.set(false);
    setMultiSelectMode(false);
    co_return;
  }
  toTables();
}

QCoro::Task<> TakingOrderPageHeaderController::hold() {
  const QPointer<TakingOrderPageHeaderController> self(this);
  OrderService* orders = m_shell ? m_shell->deps().orders : nullptr;
  if (!orders) co_return;
  // Unlike going back, this clears the data before it navigates, and it sends nothing to the
  // kitchen itself.
  co_await orders->clearData();
  if (self) toTables();
}

QCoro::Task<> TakingOrderPageHeaderController::pay() {
  const QPointer<TakingOrderPageHeaderController> self(this);
  // Payment is not offered while lines are being multi-selected.
  if (!m_shell || multiSelect()) co_return;
  StaffService* staff = m_shell->deps().staff;
  if (!staff) co_return;
  const Authorisation allowed = co_await staff->isAllow(StaffPermission::accessPaymentPage);
  // The permission check can take a while, so the page must still be there and on top. The payment
  // page is pushed, which keeps this one below it to return to.
  if (!self || !allowed || !onTop()) co_return;
  m_shell->navigator().push("/payment");
}

QCoro::Task<> TakingOrderPageHeaderController::showSentDialog() {
  if (!m_shell) co_return;
  // Stays an invalid QVariant when there is no current order or it has no sequence number, and the
  // notice is opened all the same.
  QVariant number;
  if (const CurrentOrder* current = m_shell->deps().currentOrder)
    if (const auto order = current->value(); order && order->sequenceNumber) number = qint64(*order->sequenceNumber);
  BodyDialog notice;
  notice.body = QStringLiteral("Handheld/OrderSentNotice.qml");
  notice.properties = {{"sequenceNumber", number}};
  OpenedDialog opened = m_dialogs.open(std::move(notice));
  // The notice closes itself after a second, if a tap beside it has not.
  m_shell->timers().singleShot(std::chrono::milliseconds(kSentNoticeMs),
                               [handle = opened.handle] { if (handle.isOpen()) handle.close(); });
  // Waits until the notice is closed, so send() does not leave the page under it. The timer has to
  // be set before this wait, or it could not end it.
  co_await opened;
}

// --- the page ---

TakingOrderPageController::TakingOrderPageController(HandheldShell& shell, TakingOrderArgs args, QObject* parent)
    : QObject(parent), m_shell(&shell), m_args(std::move(args)), m_dialogs(shell.deps().bodyDialogs) {
  // The order matters: the asks and the header use m_dialogs, and the header keeps a reference to
  // the sheet. The members are declared in the same order, so they are destroyed in reverse and no
  // reference outlives its target.
  m_asks = std::make_unique<HandheldOrderDialogs>(shell.deps().dialogPort, &m_dialogs, shell.deps().translator);
  m_sheet = std::make_unique<SheetController>(shell.timers());
  // The previous route is passed as a function because it is still empty here and is filled in
  // only after the frame.
  m_header = std::make_unique<TakingOrderPageHeaderController>(
      shell, *m_sheet, m_dialogs, [this] { return m_previousRoute; }, [this] { return static_cast<QObject*>(this); });
  connect(m_sheet.get(), &SheetController::extentChanged, this, &TakingOrderPageController::orderPanelHeightChanged);
  connect(&m_showOptions, &Holder::changed, this, &TakingOrderPageController::showOptionsChanged);
  // The route below, once the page is on the stack.
  shell.afterFrame([self = QPointer(this)] {
    // If another page is on top by now, the entry below it is not this page's predecessor, so the
    // route stays empty and back leads to the table map. With "/orders" directly below this page
    // as the first entry, the index is 2 - 2 = 0.
    if (!self || !self->m_shell) return;
    const std::vector<std::string> names = self->m_shell->navigator().names();
    const auto* holder = self->m_shell->navigator().top<HandheldPageHolder>();
    if (names.size() >= 2 && holder && holder->pageController() == self)
      self->m_previousRoute = QString::fromStdString(names[names.size() - 2]);
  });
  startDetached(open(), "order-taking page");
}

TakingOrderPageController::~TakingOrderPageController() {
  // Open dialogs answer none before the controllers they show go.
  m_dialogs.closeAll();
}

double TakingOrderPageController::orderPanelHeight() const {
  // A thirteenth of the height is left out, and the sheet's share comes off the rest. At 1280 that
  // leaves about 1181.5: the panel gets about 597 at the opening extent 0.495 and about 1052 at
  // the minimum 0.11.
  return (m_screenHeight - m_screenHeight / 13.0) * (1.0 - m_sheet->extent());
}

void TakingOrderPageController::setScreenHeight(double height) {
  // A height of zero or less is ignored, so the last usable one, at first the default, stays in
  // force.
  if (height <= 0 || height == m_screenHeight) return;
  m_screenHeight = height;
  Q_EMIT orderPanelHeightChanged();
}

QCoro::Task<std::shared_ptr<const Order>> TakingOrderPageController::initOrder() {
  // A copy: QCoro's co_return of a plain member moves it out, and the page keeps what it was opened with.
  if (m_args.order) co_return std::shared_ptr<const Order>(m_args.order);
  OrderService* orders = m_shell ? m_shell->deps().orders : nullptr;
  // Caught in open(), which treats it like a refused create.
  if (!orders) throw std::runtime_error("no order service");
  CreateOrderRequest request;
  request.orderType = m_args.orderType;
  request.guests = std::to_string(m_args.guestNumber);
  request.tableName = m_args.tableName;
  request.deliveryFee = "0";
  auto created = co_await orders->createOrder(std::move(request));
  co_return created;
}

QCoro::Task<> TakingOrderPageController::open() {
  const QPointer<TakingOrderPageController> self(this);
  std::shared_ptr<const Order> order;
  try {
    order = co_await initOrder();
  } catch (const std::exception&) {
    // The client has shown the server's text; the page says why it is empty.
    order = nullptr;
  }
  if (!self) co_return;
  if (!order) {
    // A failure text also ends loading(), which holds only while there is neither an order nor a
    // failure.
    m_failure = text(m_shell.data(), "orderNotCreated");
    Q_EMIT stateChanged();
    co_return;
  }
  build(std::move(order));
}

ActionPanelDeps TakingOrderPageController::panelDeps() {
  const HandheldShellDeps& s = m_shell->deps();
  ActionPanelDeps d;
  d.orders = s.orders;
  d.currentOrder = s.currentOrder;
  d.holders = s.holders;
  d.lookup = s.lookup;
  d.store = s.store;
  d.storage = s.storage;
  d.alerts = s.dialogPort;
  // The panel gets plain pointers to the page's dialogs and asks. Both are declared before m_panel
  // and so outlive it; keep that order.
  d.dialogs = &m_dialogs;
  d.gate = s.staff;
  d.staff = s.staff;
  d.timers = &m_shell->timers();
  HandheldOrderDialogs* asks = m_asks.get();
  d.askNumber = [asks](QString title, QString type) -> QCoro::Task<std::optional<double>> {
    // The coroutine is an inner lambda without captures that gets its values as parameters, which
    // are copied into the coroutine's frame. Captures live in the lambda object instead and would
    // dangle if it went while the dialog is open.
    return [](HandheldOrderDialogs* asks, QString title, QString type) -> QCoro::Task<std::optional<double>> {
      // A price is typed as money.
      const std::string kind = type == QLatin1String("price") ? "money" : type.toStdString();
      const std::optional<QVariant> v = co_await asks->numberInput({title.toStdString(), kind, {}, false});
      // A closed dialog and an answer without a value both count as no number, so neither is taken
      // for 0.
      if (!v || !v->isValid()) co_return std::nullopt;
      co_return v->toDouble();
    }(asks, std::move(title), std::move(type));
  };
  d.askNote = [asks, texts = s.translator](std::string titleKey, std::string note, double amount) {
    return [](HandheldOrderDialogs* asks, std::shared_ptr<const Translator> texts, std::string titleKey, std::string note,
              double amount) -> QCoro::Task<std::optional<NoteEntry>> {
      CustomItemRequest request;
      request.title = texts ? texts->tr(titleKey) : titleKey;
      request.label = request.title;
      request.note = note;
      // A negative amount means there is none to prefill; 0 is passed on as a real amount.
      if (amount >= 0) request.amount = amount;
      const std::optional<CustomItemResult> r = co_await asks->customItem(std::move(request));
      if (!r) co_return std::nullopt;
      co_return NoteEntry{r->name, r->amount};
    }(asks, texts, std::move(titleKey), std::move(note), amount);
  };
  d.openSpecialRequest = [shell = m_shell, dialogs = &m_dialogs] { return openSpecialRequestPage(shell, dialogs); };
  d.discountDialog = QStringLiteral("Handheld/HandheldDiscountDialog.qml");
  d.seatDialog = QStringLiteral("Controls/order/AssignSeatDialog.qml");
  // The handheld has no void-reason or item-transfer page: a sent line's
  // delete and the transfer stop after their right, with nothing sent.
  return d;
}

void TakingOrderPageController::build(std::shared_ptr<const Order> order) {
  HandheldShell& shell = *m_shell;
  m_order = std::move(order);
  // Shared by the line list and the panel's callbacks; a call that comes after the page has gone
  // does nothing.
  auto showOptions = [self = QPointer(this)](bool on) {
    if (self) self->m_showOptions.set(on);
  };
  m_lines = std::make_unique<OrderDetailViewController>(
      shell, true, showOptions, [self = QPointer(this)](std::vector<std::shared_ptr<const ComboSection>> sections) {
        if (self) self->showComboSections(std::move(sections));
      });
  m_menu = std::make_unique<MenuDetailViewController>(shell, &m_showOptions);
  // Without the order or option services the panel is still built, with default line actions.
  LineActions actions;
  if (shell.deps().orders && shell.deps().optionServices)
    actions = serviceLineActions(*shell.deps().orders, shell.deps().optionServices->discounts);
  ActionPanelCallbacks callbacks;
  callbacks.onLineRemoved = showOptions;
  callbacks.onDeleteFirst = showOptions;
  m_panel = std::make_unique<ActionPanelController>(panelDeps(), std::move(actions), std::move(callbacks));
  // Sent once, after all three controllers exist, so QML never sees the order loaded with a part
  // still null.
  Q_EMIT stateChanged();
}

void TakingOrderPageController::showComboSections(std::vector<std::shared_ptr<const ComboSection>> sections) {
  if (sections.empty() || !m_shell) return;
  // Qualified because the member function of the same name hides the free one.
  handheld::showComboSections(*m_shell, m_dialogs, std::move(sections));
}

QCoro::Task<> openSpecialRequestPage(QPointer<HandheldShell> shell, BodyDialogs* dialogs) {
  if (!shell || !dialogs) co_return;
  // The coroutine owns the controller, and the sheet is given only a plain pointer to it. The wait
  // at the end keeps it alive until the sheet has closed.
  auto page = std::make_unique<SpecialRequestPageController>(*shell, dialogs);
  BodyDialog sheet;
  sheet.body = QStringLiteral("Handheld/SpecialRequestPage.qml");
  sheet.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(page.get()))}};
  // A tap beside the sheet does not close it, so a half-entered request is not lost that way.
  sheet.barrierDismissible = false;
  co_await dialogs->open(std::move(sheet));
}

}  // namespace kelth::handheld
