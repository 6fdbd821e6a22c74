/*
 * Feeds the order lists and the order preview to QML and carries staff taps to the order services.
 * loadOrders fetches the queue through the holder, rebuild filters it into one card model per
 * section, and listsChanged makes QML read the page again. Taps that change an order go through
 * m_guard to handleAction or showQuickMarkDialog, which lock the order, change it and, except on
 * the way to payment, release it. open has to run first, since it supplies the dependencies the
 * other methods read. The coroutines hold a QPointer to the page and test it after a wait before
 * touching members, because the page can be destroyed while they are suspended.
 */
#include "ui/pos/online_order/online_order_page.h"

#include <exception>

#include "api/api_service.h"
#include "api/order_detail_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "services/order/order_list_services.h"
#include "services/store/store_data.h"
#include "services/tables/online_order_holder.h"
#include "services/tables/table_services.h"
#include "core/event/udp_event_manager.h"
#include "ui/controls/future_action.h"
#include "ui/controls/order/order_rows.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "core/http/request_error.h"

namespace kelth {

namespace {

QString qstr(const std::string& s) { return QString::fromStdString(s); }

// Labels and values are read as Latin-1 and shown untranslated, so a choice with other characters
// would come out garbled.
QVariantList choiceList(const std::vector<FilterChoice>& choices) {
  QVariantList out;
  for (const FilterChoice& c : choices)
    out.push_back(QVariantMap{{"label", QString::fromLatin1(c.label)}, {"value", QString::fromLatin1(c.value)}});
  return out;
}

// QML hands sections over as plain ints; a number outside the enum gives nullopt here, and the tap
// handlers then ignore the tap.
std::optional<OnlineSection> sectionAt(int section) {
  if (section < 0 || section >= kOnlineSectionCount) return std::nullopt;
  return OnlineSection(section);
}

// The void reason of the bulk marking; a tap beside the dialog does not close it.
QCoro::Task<std::optional<std::string>> askVoidReason(BodyDialogs& dialogs, std::shared_ptr<const StoreData> store) {
  // The coroutine frame owns the controller and QML gets only a raw pointer, so it has to stay
  // alive until the awaited dialog has closed.
  auto reasons = std::make_unique<DeleteReasonController>(std::move(store));
  BodyDialog dialog;
  dialog.body = "Pos/order_column/DeleteReasonView.qml";
  dialog.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(reasons.get()))}};
  dialog.horizontalInset = 680;
  dialog.barrierDismissible = false;
  const std::optional<QVariant> reason = co_await dialogs.open(dialog);
  // A dialog closed without an answer gives nullopt, which the bulk marking takes as no voiding at
  // all.
  if (!reason) co_return std::nullopt;
  co_return reason->toString().toStdString();
}

// The locked order; none when the server refused the lock (the interceptor
// showed it).
QCoro::Task<std::shared_ptr<Order>> lockOrNone(const OrderService2& orders, std::string orderId) {
  // Only RequestError becomes an empty result; another exception type passes through to the
  // caller.
  try {
    co_return co_await orders.subscribeToOrder(std::move(orderId));
  } catch (const RequestError&) {
  }
  co_return std::shared_ptr<Order>();
}

// A payment counts as card money by its type or by a non-empty reference number, so one of another
// type that carries a reference also returns true. An order without payments returns false.
bool hasCardPayment(const Order& order) {
  for (const PaymentDetail& p : order.paymentList)
    if (p.paymentType == "credit" || !p.posReferenceNumber.empty()) return true;
  return false;
}

}  // namespace

// The whole model is reset because a reload may change, add or drop rows anywhere. countChanged is
// compared before the move, as m_rows already holds the new rows afterwards. The count includes
// heading rows: two due dates with 2 and 1 orders make 5 rows.
void OnlineOrderCardList::setRows(std::vector<Row> rows) {
  const bool countChanges = rows.size() != m_rows.size();
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
  if (countChanges) emit countChanged();
}

// A valid parent means a row of this flat list, which has no children, hence 0.
int OnlineOrderCardList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

// A heading row has only its heading text filled in, so its card roles answer with the defaults of
// an empty row. Delegates tell the two apart by KindRole.
QVariant OnlineOrderCardList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case KindRole: return r.heading ? QStringLiteral("heading") : QStringLiteral("card");
    case HeadingRole: return qstr(r.headingText);
    case OrderIdRole: return qstr(r.orderId);
    case GlyphRole: return int(r.text.glyph);
    case NameRole: return qstr(r.text.name);
    case NumberRole: return qstr(r.text.number);
    case TypeRole: return qstr(r.text.typeAndItems);
    case DueRole: return qstr(r.text.due);
    case TotalRole: return qstr(r.text.total);
    case PaymentStateRole: return qstr(r.text.paymentState);
    case QuickActionRole: return qstr(r.text.quickAction);
    default: return {};
  }
}

// QML delegates bind to these strings, so renaming one here means renaming it there too.
QHash<int, QByteArray> OnlineOrderCardList::roleNames() const {
  return {{KindRole, "kind"},         {HeadingRole, "heading"},   {OrderIdRole, "orderId"},
          {GlyphRole, "glyph"},       {NameRole, "name"},         {NumberRole, "number"},
          {TypeRole, "typeAndItems"}, {DueRole, "due"},           {TotalRole, "total"},
          {PaymentStateRole, "paymentState"}, {QuickActionRole, "quickAction"}};
}

OnlineOrderPageController::OnlineOrderPageController(QObject* parent)
    : QObject(parent), m_guard(new FutureAction({}, this)) {
  // One model per section, placed at the index equal to the section's enum value, which cardsOf
  // relies on. The models live as long as the page and are only refilled, so the pointers handed
  // to QML stay valid across reloads.
  for (int i = 0; i < kOnlineSectionCount; ++i) m_cards.push_back(new OnlineOrderCardList(this));
}

OnlineOrderPageController::~OnlineOrderPageController() {
  // The handler was added only if open ran with an event manager. It is removed with the same
  // object and method pair that open registered, so no later event reaches a destroyed page.
  if (m_open && m_deps.events)
    m_deps.events->RemoveUpdateOnlineOrderEventHandler({this, &OnlineOrderPageController::onOnlineOrderEvent});
  m_scope.closeAll();
}

void OnlineOrderPageController::open(OnlineOrderPageDeps deps, std::optional<std::string> orderId) {
  // A second call is ignored; it would otherwise replace the dependencies under running coroutines
  // and connect the holder and the event handler twice.
  if (m_open) return;
  m_open = true;
  m_deps = std::move(deps);
  m_scope.setHost(m_deps.bodyDialogs);
  // Set before the load starts, because loadOrders reads it as soon as the fetch is done.
  m_pendingId = std::move(orderId);
  PreviewOptions options;
  options.showNote = true;  // no shading of sent lines, no delay texts
  m_rows = new OrderDetailPreview(m_deps.lookup, options, this);
  if (m_deps.holder) connect(m_deps.holder, &OnlineOrderHolder::changed, this, &OnlineOrderPageController::rebuild);
  // Shows what the holder already has while the fetch is still running.
  rebuild();
  startDetached(loadOrders(), "online order load", m_deps.dialogs);
  if (m_deps.events)
    m_deps.events->AddUpdateOnlineOrderEventHandler2({this, &OnlineOrderPageController::onOnlineOrderEvent});
  // previewRows has just turned from null into a model, and its property notifies through
  // previewChanged.
  emit previewChanged();
}

void OnlineOrderPageController::onOnlineOrderEvent() {
  startDetached(loadOrders(), "online order reload", m_deps.dialogs);
}

// Without a translator the key itself is shown, so the page still has visible texts.
QString OnlineOrderPageController::textOf(const char* key) const {
  return m_deps.translator ? qstr(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

DateTime OnlineOrderPageController::now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }

// With nobody signed in the name is empty, and the action still goes on with that empty name.
std::string OnlineOrderPageController::staffName() const {
  const std::optional<Staff> member = m_deps.signedIn ? m_deps.signedIn() : std::nullopt;
  return member ? member->nickName : "";
}

// Null without a store or without cached data; defaultPrepMinutes and printsOnAccept both accept
// that null.
const Data* OnlineOrderPageController::storeData() const {
  return m_deps.store ? m_deps.store->cachedData().get() : nullptr;
}

void OnlineOrderPageController::rebuild() {
  static const OnlineOrders kEmpty;
  const OnlineOrders& lists = m_deps.holder ? m_deps.holder->value() : kEmpty;
  // Each section is filled, not just those of the chosen group, so selectGroup can switch the view
  // at once without a rebuild.
  for (int i = 0; i < kOnlineSectionCount; ++i) {
    const auto section = OnlineSection(i);
    const std::vector<OnlineOrder> shown = filterOnlineOrders(ordersOfSection(lists, section), m_filters);
    std::vector<OnlineOrderCardList::Row> rows;
    auto card = [&](const OnlineOrder& o) {
      OnlineOrderCardList::Row r;
      r.orderId = o.id;
      // Without a translator the card keeps its order id but has no texts.
      if (m_deps.translator) r.text = onlineCardText(o, *m_deps.translator);
      rows.push_back(std::move(r));
    };
    if (sectionGroupsByDueDate(section)) {
      for (const DueDateGroup& g : groupByDueDate(shown)) {
        OnlineOrderCardList::Row heading;
        heading.heading = true;
        heading.headingText = g.key;
        rows.push_back(std::move(heading));
        for (const OnlineOrder& o : g.orders) card(o);
      }
    } else {
      for (const OnlineOrder& o : shown) card(o);
    }
    m_cards[std::size_t(i)]->setRows(std::move(rows));
  }
  emit listsChanged();
}

QVariantList OnlineOrderPageController::sidebarRows() const {
  static const OnlineOrders kEmpty;
  QVariantList out;
  // The counts come from the unfiltered lists, so the filter bar and the keyword change the cards
  // but not these numbers.
  for (const OnlineGroupRow& r : onlineGroupRows(m_deps.holder ? m_deps.holder->value() : kEmpty)) {
    // The group number travels with the row because onlineGroupRows may leave a group out, so a
    // row's position does not tell its group.
    out.push_back(QVariantMap{{"group", r.group},
                              {"label", textOf(r.labelKey)},
                              {"count", qint64(r.count)},
                              {"red", r.red},
                              {"marked", r.group == m_group}});
  }
  return out;
}

QVariantList OnlineOrderPageController::sections() const {
  QVariantList out;
  for (OnlineSection s : sectionsOfGroup(m_group)) {
    out.push_back(QVariantMap{{"section", int(s)},
                              {"title", textOf(sectionTitleKey(s))},
                              {"quickMark", s == OnlineSection::Ready},
                              {"cards", QVariant::fromValue(static_cast<QObject*>(cardsOf(s)))}});
  }
  return out;
}

QVariantList OnlineOrderPageController::orderTypeChoiceList() { return choiceList(orderTypeChoices()); }
QVariantList OnlineOrderPageController::platformChoiceList() { return choiceList(platformChoices()); }

int OnlineOrderPageController::previewGlyph() const {
  return m_previewed && m_deps.translator ? int(previewHeader(*m_previewed, *m_deps.translator).glyph) : 0;
}

QString OnlineOrderPageController::previewTitle() const {
  return m_previewed && m_deps.translator ? qstr(previewHeader(*m_previewed, *m_deps.translator).title) : QString();
}

QString OnlineOrderPageController::previewStatus() const {
  return m_previewed && m_deps.translator ? qstr(previewHeader(*m_previewed, *m_deps.translator).status) : QString();
}

QVariantList OnlineOrderPageController::previewDetails() const {
  QVariantList out;
  if (!m_previewed || !m_deps.translator) return out;
  for (const PreviewDetailLine& l : previewCustomerDetails(*m_previewed, *m_deps.translator))
    out.push_back(QVariantMap{{"label", qstr(l.label)}, {"value", qstr(l.value)}});
  return out;
}

// Needs no translator, unlike the details and totals: textOf falls back to the key, so the buttons
// stay usable.
QVariantList OnlineOrderPageController::previewButtonList() const {
  QVariantList out;
  if (!m_previewed) return out;
  for (const PreviewButton& b : previewButtons(*m_previewed))
    out.push_back(QVariantMap{{"kind", qstr(b.kind)}, {"text", textOf(b.textKey.c_str())}, {"filled", b.filled}});
  return out;
}

QVariantList OnlineOrderPageController::previewTotalList() const {
  QVariantList out;
  if (!m_previewed || !m_deps.translator) return out;
  for (const PreviewTotalRow& r : previewTotals(*m_previewed, *m_deps.translator))
    out.push_back(QVariantMap{{"label", qstr(r.label)}, {"amount", qstr(r.amount)}, {"total", r.total}});
  return out;
}

void OnlineOrderPageController::selectGroup(int group) {
  if (group < 0 || group >= kOnlineGroupCount) return;
  m_group = group;
  // Emitted before the reload so that the mark and the sections switch at once with the rows at
  // hand; the fetched rows follow.
  emit listsChanged();
  startDetached(loadOrders(), "online order reload", m_deps.dialogs);
}

void OnlineOrderPageController::setOrderTypeFilter(const QString& value) {
  m_filters.orderType = value.toStdString();
  rebuild();
}

void OnlineOrderPageController::setPlatformFilter(const QString& value) {
  m_filters.platform = value.toStdString();
  rebuild();
}

void OnlineOrderPageController::setKeyword(const QString& text) {
  // Unchanged text returns early, which spares refiltering each section and resetting its model.
  if (text.toStdString() == m_filters.keyword) return;
  m_filters.keyword = text.toStdString();
  rebuild();
}

void OnlineOrderPageController::tapCard(int section, const QString& orderId) {
  const auto s = sectionAt(section);
  // The card's main area does nothing in a section whose rule is not Preview, which is catering.
  if (!s || cardTapIn(*s) != CardTap::Preview) return;
  startDetached(orderSelected(orderId.toStdString()), "online order preview", m_deps.dialogs);
}

void OnlineOrderPageController::tapQuickAction(int section, const QString& orderId) {
  const auto s = sectionAt(section);
  if (!s) return;
  const std::string id = orderId.toStdString();
  if (quickActionIn(*s) == CardTap::Action) {
    // No shown status is passed along, so handleAction follows whatever status the locked order
    // has. The id is captured by value because the QString reference ends with this call.
    m_guard->trigger([this, id] { return handleAction(id, false); }, "online order action");
  } else {
    startDetached(orderSelected(id), "online order preview", m_deps.dialogs);
  }
}

void OnlineOrderPageController::startQuickMark() {
  m_guard->trigger([this] { return showQuickMarkDialog(); }, "online order bulk marking");
}

void OnlineOrderPageController::previewAction(bool accept) {
  if (!m_previewed) return;
  // Id and status are copied now, since a reload or another tap may replace m_previewed before the
  // action compares them. The status is the one the staff member saw on the button.
  const std::string id = m_previewed->id;
  const std::string shown = actionStatusOf(*m_previewed);
  m_guard->trigger([this, id, accept, shown] { return handleAction(id, accept, shown); }, "online order action");
}

void OnlineOrderPageController::printPreviewed() {
  if (!m_previewed || !m_deps.print) return;
  // Not awaited and not locked: the panel stays open.
  m_deps.print(m_previewed);
}

void OnlineOrderPageController::closePreview() { setPreviewed(nullptr); }

void OnlineOrderPageController::setPreviewed(std::shared_ptr<Order> order) {
  m_previewed = std::move(order);
  // m_rows is null until open has run. A null order is passed on as well, which is how closing the
  // preview drops its order.
  if (m_rows) m_rows->setOrder(m_previewed);
  emit previewChanged();
}

QCoro::Task<void> OnlineOrderPageController::loadOrders() {
  QPointer<OnlineOrderPageController> self(this);
  OnlineOrderHolder* holder = m_deps.holder;
  if (!holder) co_return;
  co_await holder->fetchOrders();
  // The page may have been destroyed during the fetch; from here on members are used.
  if (!self) co_return;
  rebuild();
  if (m_pendingId) {
    const std::string id = *m_pendingId;
    // Cleared before the preview starts, so only the first load that succeeds opens it and later
    // reloads leave the staff's own choice alone. If the fetch throws, the id is still there for
    // the next load.
    m_pendingId.reset();
    if (!id.empty()) startDetached(orderSelected(id), "online order preview", m_deps.dialogs);
  }
}

// Reads the order without locking it, so a preview does not hold it. If the service returns no
// order, the preview shown before stays as it is.
QCoro::Task<void> OnlineOrderPageController::orderSelected(std::string orderId) {
  QPointer<OnlineOrderPageController> self(this);
  const OrderService2 orders(m_deps.env);
  std::shared_ptr<Order> order = co_await orders.getOrder(std::move(orderId));
  if (!self || !order) co_return;
  setPreviewed(std::move(order));
}

// Only "ready" depends on payment: "ready" with "paid" gives "ready/paid", with "open" it gives
// "ready/unpaid". A missing online status becomes an empty string, for which handleAction has no
// step.
std::string OnlineOrderPageController::actionStatusOf(const Order& order) {
  const std::string status = order.originStatus.value_or("");
  if (status != "ready") return status;
  return order.orderStatus == "paid" ? "ready/paid" : "ready/unpaid";
}

QCoro::Task<void> OnlineOrderPageController::handleAction(std::string orderId, bool accept,
                                                          std::optional<std::string> shownFor) {
  QPointer<OnlineOrderPageController> self(this);
  const OrderService2 orders(m_deps.env);
  const ExternalOrderService external(m_deps.env);
  // The services and the overlay are held in locals so that the cleanup after the action still
  // works when the page is gone.
  const std::shared_ptr<Dialogs> dialogs = m_deps.dialogs;
  std::shared_ptr<Order> locked = co_await lockOrNone(orders, std::move(orderId));
  if (!self || !locked) co_return;
  // For example, Pay was shown at "ready/unpaid" and the order has been paid elsewhere: the lock
  // returns "ready/paid", so the staff get an alert and fresh lists instead of the order being
  // completed unseen.
  if (shownFor && actionStatusOf(*locked) != *shownFor) {
    // A button shown for another step (an Accept whose send failed, seen
    // again) must not take the order's next one.
    co_await orders.unsubscribeFromOrder();
    if (!self) co_return;
    if (dialogs) dialogs->showFailedAlert(textOf("onlineOrderPage.statusChanged").toStdString());
    setPreviewed(nullptr);
    co_await loadOrders();
    co_return;
  }
  const std::string staff = staffName();
  if (dialogs) dialogs->showLoading(std::nullopt, MaskType::Black);

  bool keepLock = false;
  std::exception_ptr failure;
  try {
    const std::string status = locked->originStatus.value_or("");
    if (status == "new") {
      if (accept) {
        co_await acceptOrder(staff, locked);
      } else {
        co_await rejectOrder(staff, locked);
      }
    } else if (status == "inprogress") {
      co_await external.markReady();
    } else if (status == "ready" && locked->orderStatus == "paid") {
      co_await external.markCompleted();
    } else if (status == "ready") {
      // The payment page takes the locked order and releases it itself.
      keepLock = true;
      if (m_deps.openPayment) m_deps.openPayment(locked);
    } else if (status == "scheduled" || status == "catering") {
      co_await rescheduleOrder(locked);
    }
  } catch (...) {
    // C++ forbids co_await inside a catch handler, so the exception is kept and the release and
    // the reload run below it.
    failure = std::current_exception();
  }

  // The overlay goes down and the lock is released before the page is tested, so a page closed in
  // the middle leaves neither behind.
  if (dialogs) dialogs->dismiss();
  if (!keepLock) co_await orders.unsubscribeFromOrder();
  if (!self) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  // Failed or not, the preview goes and the lists show what the server holds:
  // an action may have moved the order before a later step failed.
  setPreviewed(nullptr);
  // On the payment road the order now belongs to the payment page, so no reload is made here.
  if (!keepLock) co_await loadOrders();
  // Rethrown last, so the caller learns of the failure only after the preview is closed and the
  // lists are reloaded.
  if (failure) std::rethrow_exception(failure);
}

// Returns false when the staff cancel or the change is not made. handleAction does not read the
// result; it releases and reloads either way.
QCoro::Task<bool> OnlineOrderPageController::acceptOrder(std::string staff, std::shared_ptr<Order> order) {
  QPointer<OnlineOrderPageController> self(this);
  const ExternalOrderService external(m_deps.env);
  const std::shared_ptr<Dialogs> dialogs = m_deps.dialogs;
  if (!m_deps.bodyDialogs) co_return false;
  // The overlay gives way to the dialog and comes back for the request.
  if (dialogs) dialogs->dismiss();
  const std::optional<std::int64_t> minutes = co_await askPrepTime(m_scope, defaultPrepMinutes(*order, storeData()));
  if (!self || !minutes) co_return false;
  if (dialogs) dialogs->showLoading(std::nullopt, MaskType::Black);
  // The road is chosen after the dialog, with the time at that moment. An order due at 18:00 and
  // accepted at 17:30 has 30 minutes left and is scheduled; one due at 17:00 goes straight to in
  // progress. Catering ignores the minutes that were asked for.
  switch (acceptRoadOf(*order, now())) {
    case AcceptRoad::Catering: co_return co_await external.markCatering(staff);
    case AcceptRoad::Scheduled: co_return co_await external.markScheduled(staff, *minutes);
    case AcceptRoad::InProgress: break;
  }
  // Whatever is needed after the request is copied first, so nothing below touches the page and it
  // may close while the server works.
  const bool prints = printsOnAccept(*order, storeData());
  const auto print = m_deps.print;
  const HttpEnvironmentPtr env = m_deps.env;
  if (!co_await external.markInprogress(staff, *minutes)) co_return false;
  // Unsent lines go out only once the order is in progress, and the print follows them. If sending
  // throws, nothing prints although the order has already moved, which is why handleAction reloads
  // after failures too.
  co_await ApiService(env).orderDetail().sendUnsent();
  if (prints && print) print(order);
  co_return true;
}

QCoro::Task<bool> OnlineOrderPageController::rejectOrder(std::string staff, std::shared_ptr<Order> order) {
  QPointer<OnlineOrderPageController> self(this);
  const ExternalOrderService external(m_deps.env);
  const std::shared_ptr<Dialogs> dialogs = m_deps.dialogs;
  std::optional<std::string> reason;
  std::optional<std::string> explanation;
  if (dialogs) dialogs->dismiss();
  // Third-party platforms are rejected with a reason and an explanation; for other orders a plain
  // confirmation is enough and both stay empty.
  if (order->isThirdPartyOnlineOrderPlatform()) {
    if (!m_deps.bodyDialogs) co_return false;
    const Order& shown = m_previewed ? *m_previewed : *order;
    const std::optional<RejectOrderEventArgs> answer = co_await askReject(m_scope, shown);
    if (!self || !answer || !answer->isConfirmed) co_return false;
    reason = answer->reason;
    explanation = answer->explanation;
  } else {
    if (!m_deps.bodyDialogs) co_return false;
    const std::optional<bool> yes = co_await askNotice(m_scope, textOf("onlineOrderPage.rejectOrderConfirm"),
                                                       textOf("onlineOrderPage.cancel"), textOf("onlineOrderPage.confirm"),
                                                       false);
    // Covers both ways of not confirming: a dialog closed without an answer (nullopt) and the
    // cancel button (false).
    if (!self || yes != true) co_return false;
  }
  if (dialogs) dialogs->showLoading(std::nullopt, MaskType::Black);
  co_return co_await external.markRejected(staff, reason, explanation);
}

QCoro::Task<bool> OnlineOrderPageController::rescheduleOrder(std::shared_ptr<Order> order) {
  QPointer<OnlineOrderPageController> self(this);
  const OrderService2 orders(m_deps.env);
  const std::shared_ptr<Dialogs> dialogs = m_deps.dialogs;
  const DateTime at = now();
  // An order without a due time starts the editor at the current time.
  const DateTime due = order->timeDue ? order->timeDue->toLocal() : at.toLocal();
  if (dialogs) dialogs->dismiss();
  const std::optional<TimeEditEventArgs> answer =
      co_await askEditTime(m_scope, due, defaultPrepMinutes(*order, storeData()), at);
  if (!self || !answer) co_return false;
  if (dialogs) dialogs->showLoading(std::nullopt, MaskType::Black);
  co_return co_await orders.updateDueTime(answer->dueTime.toLocal(), answer->prepMinutes);
}

QCoro::Task<void> OnlineOrderPageController::showQuickMarkDialog() {
  QPointer<OnlineOrderPageController> self(this);
  if (!m_deps.holder) co_return;
  // The lists as they are now; reloads while the dialog is open do not change the pass.
  const OnlineOrders lists = m_deps.holder->value();
  const std::optional<Staff> member = m_deps.signedIn ? m_deps.signedIn() : std::nullopt;
  const std::string staff = member ? member->nickName : "";
  // Name and permission come from the same Staff record, so they cannot belong to two members if
  // the sign-in changes while a dialog is open.
  const bool voidAllowed = member && member->hasPermission(StaffPermission::voidOrders);
  const std::optional<OnlineOrderQuickMark> choice = co_await askQuickMark(m_scope, voidAllowed);
  if (!self || !choice) co_return;
  std::optional<std::string> reason;
  // The permission is tested again on the answer rather than left to the dialog. Cancelling the
  // reason dialog leaves reason empty, which skips the voiding only; paid orders are still
  // completed.
  if (choice->markUnpaidVoid && voidAllowed) {
    reason = co_await askVoidReason(m_scope, m_deps.store);
    if (!self) co_return;
  }
  // From here to the reload only locals are used, so the pass does not depend on the page staying
  // open.
  const OrderService2 orders(m_deps.env);
  const ExternalOrderService external(m_deps.env);
  const std::shared_ptr<Dialogs> dialogs = m_deps.dialogs;
  if (dialogs) dialogs->showLoading(std::nullopt, MaskType::Black);
  std::exception_ptr failure;
  // With ready orders A (paid), B (open, no card) and C (open, paid in part by card) and both
  // choices made, A is completed, B is voided and C is locked, looked at and released unchanged.
  try {
    // An order whose lock gave nothing is skipped: the completion carries no
    // order id and would act on whatever order this terminal still holds.
    // A failed change (the interceptor showed it) does not stop the pass.
    if (choice->markPaidComplete) {
      for (const OnlineOrder& o : lists.readyOrders) {
        if (o.orderStatus != "paid") continue;
        if (!co_await lockOrNone(orders, o.id)) continue;
        try {
          co_await external.markCompleted();
        } catch (const RequestError&) {
        }
        // Runs after a refused change as well, so this order is let go before the next one is
        // locked.
        co_await orders.unsubscribeFromOrder();
      }
    }
    if (reason) {
      for (const OnlineOrder& o : lists.readyOrders) {
        // The first pass takes "paid" and this one "open", so no order is in both, and other
        // payment states are left alone.
        if (o.orderStatus != "open") continue;
        const std::shared_ptr<Order> locked = co_await lockOrNone(orders, o.id);
        // The payments are judged on the locked order, not on the list entry, which may be older.
        if (!locked) continue;
        // Money taken on a card goes back only through the order's own void,
        // card by card on its terminal: the bulk void leaves such an order.
        if (hasCardPayment(*locked)) {
          co_await orders.unsubscribeFromOrder();
          continue;
        }
        try {
          co_await orders.voidOrder(o.id, staff, *reason, staff);
        } catch (const RequestError&) {
        }
        co_await orders.unsubscribeFromOrder();
      }
    }
  } catch (...) {
    // Refusals of a single order are caught inside the loops; what arrives here ends the whole
    // pass and is rethrown once the overlay is down.
    failure = std::current_exception();
  }
  if (dialogs) dialogs->dismiss();
  if (failure) std::rethrow_exception(failure);
  if (!self) co_return;
  co_await loadOrders();
}

}  // namespace kelth
