/*
 * Shows the shared order list as cards and runs what a tap on a card leads to. Each change signal
 * of the list makes all cards anew and emits one signal, on which the other properties are read
 * again from the list's current value. A card tap, the search dialog and the custom range run as
 * coroutines through one guard. Coroutines that use the page after a wait hold a QPointer to it
 * and test that first, since the page can go while a dialog or a request is pending. open() comes
 * first, as it supplies the services.
 */
#include "ui/pos/orders_overview/orders_overview_page.h"

#include "api/api_service.h"
#include "api/cc_transaction_api.h"
#include "api/order_api.h"
#include "core/detached_task.h"
#include "core/event/udp_event_manager.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/tenders/tender_payment_service.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/pos_display_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_lock.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/all_order_provider.h"
#include "ui/controls/future_action.h"
#include "ui/controls/qstring_of.h"
#include "ui/controls/popups/custom_item_controller.h"
#include "ui/pos/dine_in/void_workflow.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/order_column/order_preview_controller.h"
#include "ui/pos/orders_overview/custom_date_picker.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

namespace {

// A colour such as 0x2196F3 has an alpha byte of zero; filling it gives 0xFF2196F3, an opaque
// QRgb.
QColor rgb(std::uint32_t c) { return QColor::fromRgb(QRgb(0xFF000000u | c)); }

// actionOf() casts a position in this array straight to Action, so the order must match that enum.
// A name put in the middle here alone would make the later names run the wrong action.
const char* const kActionNames[] = {"load", "void_order", "reopen", "print", "pay", "tip"};
constexpr const char* kSearchTitle = "Name/Phone#/Order#";
constexpr const char* kSendBeforePrint =
    "Not all items have been sent. Would you like to send items and print check?";

}  // namespace

void OrdersOverviewCardList::setCards(std::vector<Card> cards) {
  // Compared before the move empties the argument. Three cards replaced by three others reset the
  // model, but do not emit countChanged.
  const bool counted = cards.size() != m_cards.size();
  beginResetModel();
  m_cards = std::move(cards);
  endResetModel();
  if (counted) emit countChanged();
}

int OrdersOverviewCardList::rowCount(const QModelIndex& parent) const {
  // Cards have no children, so a valid parent has zero rows, as Qt expects of a list model.
  return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant OrdersOverviewCardList::data(const QModelIndex& index, int role) const {
  // isValid() also rules out negative rows, so the cast to size_t below stays in range.
  if (!index.isValid() || index.row() >= int(m_cards.size())) return {};
  const Card& c = m_cards[std::size_t(index.row())];
  switch (role) {
    case OrderIdRole: return qs(c.orderId);
    case ColorRole: return rgb(c.color);
    case TypeLabelRole: return qs(c.header.typeLabel);
    case TableRole: return qs(c.header.table);
    case CarRole: return c.header.car;
    case PlatformGlyphRole: return int(c.header.platformGlyph);
    case LinesRole: {
      QVariantList lines;
      // The lines go out as one list of plain maps, so a card needs no model of its own for them;
      // the glyph enum becomes an int for QML.
      for (const OverviewCardLine& l : c.lines) lines.push_back(QVariantMap{{"glyph", int(l.glyph)}, {"text", qs(l.text)}});
      return lines;
    }
    default: return {};
  }
}

QHash<int, QByteArray> OrdersOverviewCardList::roleNames() const {
  return {{OrderIdRole, "orderId"}, {ColorRole, "statusColor"},     {TypeLabelRole, "typeLabel"}, {TableRole, "tableName"},
          {CarRole, "showCar"},     {PlatformGlyphRole, "platformGlyph"}, {LinesRole, "lines"}};
}

OrdersOverviewPageController::OrdersOverviewPageController(QObject* parent)
    : QObject(parent), m_guard(new FutureAction({}, this)), m_cards(new OrdersOverviewCardList(this)) {}

OrdersOverviewPageController::~OrdersOverviewPageController() {
  // The handler is an object and method pair, not a QObject connection, so Qt does not drop it
  // with the page. It has to be removed with the same pair, and only if open() added it.
  if (m_open && m_deps.events)
    m_deps.events->RemoveAnOrderSomewhereUpdatedEventHandler({this, &OrdersOverviewPageController::onOrderSaved});
  m_scope.closeAll();
}

void OrdersOverviewPageController::open(OrdersOverviewDeps deps) {
  // A second call is ignored together with its deps: it would connect and register the handlers
  // twice, and change the services under coroutines already running.
  if (m_open) return;
  m_open = true;
  m_deps = std::move(deps);
  m_scope.setHost(m_deps.bodyDialogs);
  if (m_deps.orders) {
    // Connected before the reset starts, so that no change the reset makes is missed.
    connect(m_deps.orders, &Holder::changed, this, &OrdersOverviewPageController::rebuild);
    startDetached(m_deps.orders->reset(), "orders overview load", m_deps.services.dialogs);
  }
  if (m_deps.events)
    m_deps.events->AddAnOrderSomewhereUpdatedEventHandler({this, &OrdersOverviewPageController::onOrderSaved});
  // The load runs detached, so this first build shows what the list holds at this moment. It also
  // emits changed(), which makes QML read the properties again now that the services are set.
  rebuild();
}

void OrdersOverviewPageController::onOrderSaved(const std::string& orderId) {
  if (m_deps.orders) startDetached(m_deps.orders->reloadOrder(orderId), "orders overview row reload");
}

// Null without a store, without cached data or when that data has no display setting; each caller
// has its own fallback.
const PosDisplaySetting* OrdersOverviewPageController::displaySetting() const {
  const auto data = m_deps.services.store ? m_deps.services.store->cachedData() : nullptr;
  return data && data->posDisplaySetting ? &*data->posDisplaySetting : nullptr;
}

std::string OrdersOverviewPageController::textOf(const std::string& key) const {
  // Without a translator the key itself becomes the text.
  return m_deps.services.translator ? m_deps.services.translator->tr(key) : key;
}

std::string OrdersOverviewPageController::languageTag() const {
  return dateLanguageOf(m_deps.services.translator.get());
}

void OrdersOverviewPageController::rebuild() {
  OrderCardFormats* formats = m_deps.formats ? m_deps.formats : &m_ownFormats;
  const OrderCardFormatMap& map = formats->of(displaySetting());
  // The format for order types missing from the map. Being a static const set, it lets the choice
  // below yield a reference either way, with no set copied for a card.
  static const std::set<std::int64_t> kNone;
  std::vector<OrdersOverviewCardList::Card> cards;
  // Without a list or a translator the model is emptied, not left with its former cards.
  if (m_deps.orders && m_deps.services.translator) {
    const Translator& tr = *m_deps.services.translator;
    const std::string lang = languageTag();
    for (const SimpleOrder& o : m_deps.orders->value().orders) {
      const auto it = map.find(o.orderType);
      cards.push_back({o.id, overviewStatusColor(o.orderStatus), overviewCardHeader(o, tr),
                       overviewCardLines(o, it == map.end() ? kNone : it->second, lang)});
    }
  }
  // The cards are replaced before the signal, so whoever reads the page on changed() finds cards
  // and properties of the same state.
  m_cards->setCards(std::move(cards));
  emit changed();
}

double OrdersOverviewPageController::fontSize() const {
  const PosDisplaySetting* s = displaySetting();
  // A default-constructed setting supplies the size, so the default is kept in the record alone.
  return s ? s->displayFontSize : PosDisplaySetting{}.displayFontSize;
}

int OrdersOverviewPageController::maxLines() const {
  const PosDisplaySetting* s = displaySetting();
  return s ? int(s->getMaxDisplayFormatLines()) : 0;
}

// Depends on the line limit and the font size, not on an order, so cards with few and many lines
// are equally high.
double OrdersOverviewPageController::cardHeight() const { return overviewCardHeight(maxLines(), fontSize()); }

QVariantList OrdersOverviewPageController::typeChoices() const {
  // A std::string, so that the comparison below is by text. Without a list the "all" choice is
  // marked.
  const std::string chosen = m_deps.orders ? m_deps.orders->value().typeFilter : "all";
  QVariantList out;
  for (const OverviewChoice& c : overviewTypeChoices())
    out.push_back(QVariantMap{{"value", c.value}, {"label", qs(textOf(c.labelKey))}, {"selected", chosen == c.value}});
  return out;
}

QVariantList OrdersOverviewPageController::statusChoices() const {
  const std::string chosen = m_deps.orders ? m_deps.orders->value().statusFilter : "all";
  QVariantList out;
  for (const OverviewChoice& c : overviewStatusChoices()) {
    // "all" stands for no single status, so it goes out with an invalid colour and ownColor false.
    // The other choices take their colour from the function the cards use, so a choice and its
    // cards match.
    const bool all = std::string(c.value) == "all";
    out.push_back(QVariantMap{{"value", c.value},
                              {"label", qs(textOf(c.labelKey))},
                              {"selected", chosen == c.value},
                              {"ownColor", !all},
                              {"color", all ? QColor() : rgb(overviewStatusColor(c.value))}});
  }
  return out;
}

QVariantList OrdersOverviewPageController::rangeChoices() const {
  const std::string chosen = m_deps.orders ? m_deps.orders->value().dateRange : "now";
  QVariantList out;
  for (const OverviewChoice& c : overviewRangeChoices())
    out.push_back(QVariantMap{{"value", c.value}, {"label", qs(textOf(c.labelKey))}, {"selected", chosen == c.value}});
  return out;
}

bool OrdersOverviewPageController::descending() const { return !m_deps.orders || m_deps.orders->value().sortDescending; }

QString OrdersOverviewPageController::searchText() const {
  return m_deps.orders ? qs(m_deps.orders->value().searchText) : QString();
}

QString OrdersOverviewPageController::rangeLabel() const {
  const std::string range = m_deps.orders ? m_deps.orders->value().dateRange : "now";
  // The custom range has no fixed text; its label is made from the chosen dates in customRange().
  if (range == "custom") return qs(m_customLabel);
  for (const OverviewChoice& c : overviewRangeChoices())
    if (range == c.value) return qs(textOf(c.labelKey));
  // A range that is not among the choices has an empty label.
  return {};
}

void OrdersOverviewPageController::setTypeFilter(const QString& value) {
  // No signal is emitted here: the selected marks follow when the list reports its change and
  // rebuild() runs.
  if (m_deps.orders) m_deps.orders->setOrderTypeFilter(value.toStdString());
}

void OrdersOverviewPageController::setStatusFilter(const QString& value) {
  if (m_deps.orders) m_deps.orders->setOrderStatusFilter(value.toStdString());
}

void OrdersOverviewPageController::toggleSort() {
  if (m_deps.orders) m_deps.orders->toggleSortOrder();
}

void OrdersOverviewPageController::showSearch() {
  if (m_searchShown) return;
  // The range control is made anew with the panel: its custom label goes.
  m_customLabel.clear();
  m_searchShown = true;
  emit changed();
}

void OrdersOverviewPageController::hideSearch() {
  if (!m_searchShown) return;
  m_searchShown = false;
  emit changed();
}

void OrdersOverviewPageController::tapCard(const QString& orderId) {
  // Comes before the guard, so the search panel closes whether or not the guard starts the
  // preview.
  hideSearch();
  const QPointer<OrdersOverviewPageController> self(this);
  // Copied, because the coroutine outlives the caller's reference. showPreviewDialog() takes its
  // id by value too, so it does not depend on the lambda's captures while it waits.
  const std::string id = orderId.toStdString();
  m_guard->trigger(
      [self, id]() -> QCoro::Task<> {
        if (self) co_await self->showPreviewDialog(id);
      },
      "order card tap");
}

void OrdersOverviewPageController::openSearchDialog() {
  const QPointer<OrdersOverviewPageController> self(this);
  m_guard->trigger(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->searchDialog();
      },
      "order search");
}

void OrdersOverviewPageController::chooseRange(const QString& name) {
  if (name == QLatin1String("custom")) {
    const QPointer<OrdersOverviewPageController> self(this);
    m_guard->trigger(
        [self]() -> QCoro::Task<> {
          if (self) co_await self->customRange();
        },
        "custom order range");
    return;
  }
  // A preset range opens no dialog, so it bypasses the guard.
  if (m_deps.orders)
    startDetached(m_deps.orders->loadOrdersByDateRange(name.toStdString()), "orders overview range",
                  m_deps.services.dialogs);
}

void OrdersOverviewPageController::openOnlineOrders() {
  if (m_deps.push) m_deps.push("/online-order", QVariant());
}

// The match is exact and case-sensitive: "pay" is at position 4 and gives Action(4), while "Pay"
// gives none.
std::optional<OrdersOverviewPageController::Action> OrdersOverviewPageController::actionOf(const QString& name) {
  int i = 0;
  for (const char* a : kActionNames) {
    if (name == QLatin1String(a)) return Action(i);
    ++i;
  }
  return std::nullopt;
}

QCoro::Task<> OrdersOverviewPageController::searchDialog() {
  const QPointer<OrdersOverviewPageController> self(this);
  const std::string current = m_deps.orders ? m_deps.orders->value().searchText : std::string();
  // The coroutine owns the editor and QML gets a bare pointer, so the editor has to live until the
  // wait for the dialog is over.
  auto editor = std::make_unique<CustomItemViewController>(m_deps.services.translator.get(), kSearchTitle, kSearchTitle,
                                                           current, std::nullopt);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Controls/popups/CustomItemView.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(editor.get())}};
  OpenedDialog opened = m_scope.open(std::move(dialog));
  // Can be connected only after opening, since the slot needs the dialog's handle. The handle is
  // captured by value because the signal comes later.
  connect(editor.get(), &CustomItemViewController::finished, this,
          [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> result = co_await opened;
  // The page is tested first, as m_deps belongs to it. A missing or invalid result leaves the
  // search as it was, while an empty name is passed on to the list.
  if (!self || !result || !result->isValid() || !m_deps.orders) co_return;
  m_deps.orders->searchOrders(result->toMap().value("name").toString().toStdString());
}

QCoro::Task<> OrdersOverviewPageController::customRange() {
  const QPointer<OrdersOverviewPageController> self(this);
  auto picker = std::make_unique<CustomDatePickerController>();
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/orders_overview/CustomDatePicker.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(picker.get())}};
  OpenedDialog opened = m_scope.open(std::move(dialog));
  connect(picker.get(), &CustomDatePickerController::finished, this, [handle = opened.handle] { handle.close(true); });
  co_await opened;
  // The picker decides, not the value the dialog closed with: closing it with just one date chosen
  // loads nothing.
  if (!self || !picker->complete() || !m_deps.orders) co_return;
  const DateTime from = picker->fromDate();
  const DateTime last = picker->toDate();
  // The To day counts in full, so the range ends a day after its midnight: 05/01 to 05/03 loads
  // from 05/01 00:00 to 05/04 00:00. The label below is given the chosen day, so it does not name
  // 05/04.
  const DateTime end = last.addSeconds(DateTime::kDaySeconds);
  m_customLabel = customRangeLabel(from, last, languageTag());
  // Emitted before the load, so the range control shows the dates while the orders are still
  // coming.
  emit changed();
  co_await m_deps.orders->loadOrdersByDate(from, end);
}

void OrdersOverviewPageController::restDisplays() {
  if (m_deps.secondary) m_deps.secondary->showSecondaryScreenMainPage();
  // Not awaited, so the roads that end here do not wait for the customer display.
  if (m_deps.relay) startDetached(m_deps.relay->resetSecondDisplay(), "customer display rest");
}

QCoro::Task<std::optional<Staff>> OrdersOverviewPageController::askMember(std::vector<StaffPermission> permissions) {
  if (!m_deps.askStaff) co_return std::nullopt;
  // Copied into the coroutine's frame: the page and its deps can go while the passcode dialog is
  // open, and the function must outlive the coroutine it started.
  const auto ask = m_deps.askStaff;
  co_return co_await ask(std::move(permissions), true);
}

QCoro::Task<bool> OrdersOverviewPageController::checkPermission(std::vector<StaffPermission> permissions) {
  const std::optional<Staff> member = co_await askMember(std::move(permissions));
  // Who agreed is dropped here; a road that has to record the member calls askMember() itself.
  co_return member.has_value();
}

QCoro::Task<> OrdersOverviewPageController::showPreviewDialog(std::string orderId) {
  const QPointer<OrdersOverviewPageController> self(this);
  if (!m_deps.services.preview || orderId.empty()) co_return;
  OrderPreviewArgs args;
  args.orderId = orderId;
  args.source = "all_order";
  args.showActions = true;
  // Held by this coroutine until it ends, so the controller outlives the dialog that shows it.
  auto preview = std::make_shared<OrderPreviewController>(m_deps.services.preview(), std::move(args));
  preview->start();
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/OrderPreview.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(preview.get())}};
  dialog.width = kPreviewWidth;
  const std::optional<QVariant> closed = co_await m_scope.open(std::move(dialog));
  if (!self) co_return;
  // Only a string can name an action; closing with nothing, or with a value of another type,
  // counts as a plain close.
  const std::optional<Action> action =
      closed && closed->typeId() == QMetaType::QString ? actionOf(closed->toString()) : std::nullopt;
  // What the preview showed may have changed meanwhile: the road works on a fresh copy.
  std::shared_ptr<const Order> fresh;
  try {
    // If this throws, fresh stays null and the chosen action is dropped below, not run on the
    // order as it was before.
    fresh = co_await ApiService(m_deps.services.env).order().getOrderById(orderId);
  } catch (const std::exception&) {
    // Reported by the client.
  }
  if (!self) co_return;
  if (!action || !fresh) {
    restDisplays();
    co_return;
  }
  co_await handleAction(*action, std::move(fresh));
}

QCoro::Task<> OrdersOverviewPageController::handleAction(Action action, std::shared_ptr<const Order> order) {
  const QPointer<OrdersOverviewPageController> self(this);
  if (!order) co_return;
  // Refers into the page, so after a wait it may be used only once self has been tested.
  const DineInServices& s = m_deps.services;
  switch (action) {
    case Action::load: {
      const std::optional<Staff> signedIn = s.staff ? s.staff->staff() : std::nullopt;
      // Ownership goes by nickname. Ana opening an order served by Ana is asked for takeOrder
      // alone; for Ben's order, or with nobody signed in, fullAccessOrder is asked as well.
      const bool own = signedIn && order->serverName == signedIn->nickName;
      const std::vector<StaffPermission> rights =
          own ? std::vector<StaffPermission>{StaffPermission::takeOrder}
              : std::vector<StaffPermission>{StaffPermission::fullAccessOrder, StaffPermission::takeOrder};
      const bool allowed = co_await checkPermission(rights);
      // A paid order is not opened for order taking, whatever the member's rights.
      if (!self || !allowed || order->orderStatus == "paid") co_return;
      TakingOrderParams params;
      params.order = order;
      params.tableName = std::string();
      params.guests = 1;
      params.deliveryFee = "0";
      if (m_deps.push) m_deps.push("/taking-order", QVariant::fromValue(params));
      co_return;
    }
    case Action::void_order:
    case Action::reopen: co_await voidOrReopen(action, std::move(order)); co_return;
    case Action::print: {
      // The first print needs no right: a count of 0 goes straight on, a count of 1 asks for the
      // reprint right.
      if (order->printCount > 0) {
        const bool allowed = co_await checkPermission({StaffPermission::reprint});
        if (!self || !allowed) co_return;
      }
      co_await printCheck(order);
      if (self) restDisplays();
      co_return;
    }
    case Action::pay: {
      const bool allowed = co_await checkPermission({StaffPermission::accessPaymentPage});
      if (!self || !allowed) co_return;
      // The payment page pays the locked order: it stays locked for it.
      const auto held = co_await OrderLock(s.env).lock(order->id);
      // Without the lock the payment page is not opened.
      if (!self || !held) co_return;
      if (m_deps.push) m_deps.push("/payment", QVariant());
      co_return;
    }
    case Action::tip: co_await tip(std::move(order)); co_return;
  }
}

QCoro::Task<> OrdersOverviewPageController::voidOrReopen(Action action, std::shared_ptr<const Order> order) {
  const QPointer<OrdersOverviewPageController> self(this);
  const DineInServices& s = m_deps.services;
  const bool voiding = action == Action::void_order;
  // The member is kept, not just a yes or no, because the request below names who authorised it.
  const std::optional<Staff> member =
      co_await askMember({voiding ? StaffPermission::voidOrders : StaffPermission::reopenOrders});
  if (!self || !member) co_return;
  // Stays empty when there is no way to ask, which counts as a no below, so nothing is voided or
  // reopened unconfirmed.
  std::optional<bool> yes;
  const std::string title = textOf("notice");
  const std::string text = textOf(voiding ? "voidOrder.content" : "reopenOrder.content");
  if (s.confirmDialog) {
    // The injected dialog goes before the general one; like askStaff, it is copied so that it
    // lasts through the wait.
    const auto ask = s.confirmDialog;
    yes = co_await ask(title, text);
  } else if (const auto dialogs = s.dialogs) {
    yes = co_await dialogs->confirm(title, text);
  }
  if (!self) co_return;
  if (!yes.value_or(false)) {
    // A declined void still sets the displays to rest; a declined reopen stops.
    if (voiding) restDisplays();
    co_return;
  }
  VoidRequest request;
  request.orderId = order->id;
  request.authorisedBy = member;
  if (voiding) {
    auto reasons = std::make_unique<DeleteReasonController>(s.store);
    BodyDialog dialog;
    dialog.body = QStringLiteral("Pos/order_column/DeleteReasonView.qml");
    dialog.properties = {{"controller", QVariant::fromValue<QObject*>(reasons.get())}};
    dialog.horizontalInset = 680;
    const std::optional<QVariant> reason = co_await m_scope.open(std::move(dialog));
    if (!self) co_return;
    // Closing the reason dialog without a reason calls off the void, even though it was confirmed
    // before.
    if (!reason || !reason->isValid()) {
      restDisplays();
      co_return;
    }
    request.reason = reason->toString().toStdString();
  } else {
    // A reopening runs through the same workflow and differs in its end; it asks for no reason.
    request.end = VoidRequest::End::Reopen;
  }
  const bool done = co_await runVoidWorkflow(voidWorkflowDeps(s), std::move(request));
  if (!self) co_return;
  // Only a reopening announces its success here; the displays go to rest below whether or not the
  // workflow succeeded.
  if (done && !voiding && s.dialogs) s.dialogs->showSuccessAlert(textOf("reopenSuccess"));
  restDisplays();
}

QCoro::Task<> OrdersOverviewPageController::tip(std::shared_ptr<const Order> order) {
  const QPointer<OrdersOverviewPageController> self(this);
  const DineInServices& s = m_deps.services;
  const bool allowed = co_await checkPermission({StaffPermission::tipAdjust});
  if (!self || !allowed) co_return;
  std::optional<TipAdjustDialogResult> result;
  if (s.tipDialog) {
    const auto data = s.store ? s.store->cachedData() : nullptr;
    // False without cached data or a tips setting, so tax then counts towards the base. A subtotal
    // of 40.00 with 3.30 tax gives a base of 43.30, or 40.00 when tips are before tax.
    const bool beforeTax = data && data->tipsSetting && data->tipsSetting->isTipBeforeTax;
    TipAdjustRequest request;
    request.title = "Update Tips";
    request.baseAmount = order->subtotalAmount + (beforeTax ? 0 : order->totalTaxAmount);
    for (const PaymentDetail& p : order->paymentList)
      if (p.paymentType == "credit") request.cardPayments.push_back(p);
    const auto ask = s.tipDialog;
    result = co_await ask(std::move(request));
    if (!self) co_return;
  }
  // Reached both when the dialog was dismissed and when there is no tip dialog at all.
  if (!result) {
    restDisplays();
    co_return;
  }
  // The environment, the result and the tender service are copied, so that an adjustment under way
  // does not reach into a page that has gone.
  const HttpEnvironmentPtr env = s.env;
  const TipAdjustDialogResult r = *result;
  // A reference number names one card transaction, which is adjusted directly. Without one, the
  // tender service makes the change, and the order is locked around it.
  if (r.posReferenceNumber && !r.posReferenceNumber->empty()) {
    co_await ApiService(env).ccTransaction().tipAdjust(*r.posReferenceNumber, r.tipAmount);
  } else {
    const std::shared_ptr<TenderPaymentService> tenders = s.tenders;
    co_await OrderLock(env).run(order->id, [tenders, r]() -> QCoro::Task<> {
      if (tenders) co_await tenders->adjustTip(r.tipAmount);
    });
  }
  if (!self) co_return;
  // The road leads back to a new preview of the same order, from which another action can be
  // chosen.
  co_await showPreviewDialog(order->id);
}

QCoro::Task<> OrdersOverviewPageController::printCheck(std::shared_ptr<const Order> order) {
  const QPointer<OrdersOverviewPageController> self(this);
  const DineInServices& s = m_deps.services;
  PrintService* print = s.print;
  // With everything sent, the order passed in is printed as it is, without a question or a lock.
  if (order->areItemsSent()) {
    if (print) co_await print->printOrder(order);
    co_return;
  }
  std::optional<bool> yes;
  if (s.confirmAlert) {
    const auto ask = s.confirmAlert;
    yes = co_await ask(kSendBeforePrint);
  } else if (const auto dialogs = s.dialogs) {
    yes = co_await dialogs->confirm(textOf("notice"), kSendBeforePrint);
  }
  // A refusal also cancels the print, so no check goes out with items the kitchen has not
  // received.
  if (!self || !yes.value_or(false)) co_return;
  // Copied out of the page so that the locked part below uses neither self nor s and can finish
  // after the page has gone.
  KitchenService* kitchen = s.kitchen;
  CurrentOrder* current = s.currentOrder;
  const std::string id = order->id;
  co_await OrderLock(s.env).run(id, [kitchen, current, print, id]() -> QCoro::Task<> {
    if (!kitchen) co_return;
    const bool sent = co_await kitchen->sendUnsent();
    // A failed send prints nothing.
    if (!sent) co_return;
    // The order passed in still has its items unsent, so the check is printed from the current
    // order as it stands after sending. The id is compared so that another order that has become
    // current is not printed instead.
    const std::shared_ptr<const Order> now = current ? current->value() : nullptr;
    if (print && now && now->id == id) co_await print->printOrder(now);
  });
}

}  // namespace kelth
