/*
 * Fetches one order, locks it and lets staff act on it through buttons that depend on the lock,
 * the order's status and the party. The controller calls load() after a frame; a successful load
 * replaces the blank starting order and ends the loading state. From then on a tap goes from its
 * name to a button, through run() and its busy guard, to act(), which settles the permission and
 * calls the handler. Discount and tip show the service's reply through setOrder(), while page
 * changes go through replaceWith() or back(), which set m_left so that run() starts nothing more.
 */
#include "ui/handheld/order_preview_controller.h"

#include <QQmlEngine>

#include <algorithm>
#include <chrono>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/request_error.h"
#include "core/navigation/routing_observer.h"
#include "core/record.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/kitchen_service.h"
#include "services/order/lock_service.h"
#include "services/order/order_option_services.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "printing/print_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/money_text.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_input_controller.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/handheld/dine_in_page.h"
#include "ui/handheld/order_detail_view.h"
#include "ui/handheld/taking_order_page.h"
#include "ui/handheld/tip_adjust_view.h"
#include "ui/handheld/split_check_page.h"

namespace kelth::handheld {

namespace {
using B = PreviewButton;
constexpr auto kSentDialogShown = std::chrono::milliseconds(1000);

// Indexed by the enum's value, so the names must keep the order and the number of PreviewButton's
// entries: load is 0 and unlock is 12.
const char* const kButtonNames[] = {"load", "send",   "discount",  "split",        "check",  "pay",   "shareTable",
                                    "clearTable", "tip", "combine", "switchTable", "changeServer", "unlock"};

std::optional<PreviewButton> buttonOf(const QString& name) {
  // unlock is the enum's last value and bounds the search; a button added after it would not be
  // found here. An unknown name gives none, which tap() ignores.
  for (int i = 0; i <= int(B::unlock); ++i)
    if (name == QLatin1String(kButtonNames[i])) return PreviewButton(i);
  return std::nullopt;
}

}  // namespace

const char* previewButtonName(PreviewButton button) { return kButtonNames[int(button)]; }

std::vector<PreviewButton> previewButtons(bool locked, const std::string& orderStatus, bool withParty) {
  // unlock appears in this list alone, so a page that holds the lock does not offer to take it
  // over.
  if (!locked) return {B::check, B::shareTable, B::unlock};
  // The status is tested before the party, so a paid order opened without a party still gets
  // clearTable.
  if (orderStatus == "combined" || orderStatus == "paid" || orderStatus == "void") return {B::check, B::clearTable};
  // clearTable, combine and switchTable are left out here. The handlers of the last two end at
  // once when there is no party.
  if (!withParty)
    return {B::load, B::send, B::discount, B::split, B::check, B::pay, B::shareTable, B::tip, B::changeServer};
  std::vector<PreviewButton> all;
  // The bound leaves unlock out: values 0 to 11 give twelve buttons, load to changeServer.
  for (int i = 0; i < int(B::unlock); ++i) all.push_back(PreviewButton(i));
  return all;
}

PreviewRule previewRule(PreviewButton button, const Order& order, const std::string& staffNickName) {
  using P = StaffPermission;
  switch (button) {
    case B::load:
      // The order's own server edits it without being asked.
      if (order.serverName == staffNickName) return {std::nullopt, true};
      return {P::fullAccessOrder, true};
    case B::send: return {std::nullopt, true};
    case B::discount: return {P::discountAll, true};
    case B::split: return {P::splitOrder, true};
    case B::check:
      // The first print asks nothing: a printCount of 0 passes without a right, while 1 or more
      // needs the reprint right.
      if (order.printCount > 0) return {P::reprint, false};
      return {std::nullopt, false};
    case B::pay: return {P::accessPaymentPage, true};
    case B::shareTable: return {P::shareTable, false};
    case B::clearTable: return {std::nullopt, false};
    case B::tip: return {P::tipAdjust, true};
    case B::combine: return {P::combineOrder, true};
    case B::switchTable: return {P::switchTable, true};
    case B::changeServer: return {P::changeServer, true};
    case B::unlock: return {P::removeLocks, false};
  }
  return {};
}

HandheldPage orderPreviewPage(HandheldShell& shell, OrderPreview preview) {
  HandheldPage p;
  p.name = QStringLiteral("OrderPreview");
  p.page = handheldPage("OrderPreviewPage");
  p.properties = {{"orderId", QString::fromStdString(preview.orderId)},
                  {"name", QString::fromStdString(preview.name)}};
  // The id and the name are read into the properties above before preview is moved into this
  // factory. Each call copies the preview, and a shell that is gone gives no controller. The
  // controller is made without a parent, yet onTop() needs one, so the page changes work only
  // after it has been given its parent.
  p.controller = [shell = QPointer(&shell), preview = std::move(preview)]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<OrderPreviewController>(*shell, preview);
  };
  return p;
}

// m_order starts as a blank Order and setOrder() turns null away, so the getters can dereference
// it even while the load is running. A newer order replaces the pointer and leaves the old object
// unchanged, which lets a coroutine keep the one it started with.
OrderPreviewController::OrderPreviewController(HandheldShell& shell, OrderPreview preview, QObject* parent)
    : QObject(parent),
      m_shell(&shell),
      m_preview(std::move(preview)),
      m_lines(new OrderDetailViewController(shell, false, {}, {}, this)),
      m_order(std::make_shared<Order>()),
      m_dialogs(shell.deps().bodyDialogs) {
  // The lines are a child and are deleted with this object; C++ ownership keeps the QML engine
  // from collecting them earlier.
  QQmlEngine::setObjectOwnership(m_lines, QQmlEngine::CppOwnership);
  connect(&m_guard, &FutureAction::busyChanged, this, &OrderPreviewController::busyChanged);
  // The route observer names the page below only once the push is done.
  shell.afterFrame([self = QPointer(this)] {
    if (self) self->start();
  });
}

OrderPreviewController::~OrderPreviewController() {
  // Closing the dialogs can resume handlers that wait on them, and their QPointer to this object
  // is still set, since Qt clears it only in QObject's own destructor. The flag must therefore be
  // set first: it stops those handlers from navigating or sending a request for a page that is
  // going.
  m_going = true;
  m_dialogs.closeAll();
}

void OrderPreviewController::start() {
  if (!m_shell) return;
  // back() compares this name with "/orders". Without an observer it stays empty, and the back
  // road then leads to "/dine-in".
  if (const RoutingObserver* observer = m_shell->deps().observer) m_openedFrom = observer->previousRouteName().value_or("");
  startDetached(load(), "handheld order preview");
}

QString OrderPreviewController::stamp() const {
  if (m_order->orderStatus == "paid" || m_order->orderStatus == "void") return QString::fromStdString(m_order->orderStatus);
  return {};
}

QVariantList OrderPreviewController::amounts() const {
  const Order& o = *m_order;
  const auto cell = [](const char* key, QString value, bool emphasised = false, bool error = false) {
    return QVariantMap{{"key", QString::fromLatin1(key)}, {"value", value}, {"emphasised", emphasised}, {"error", error}};
  };
  QVariantList out;
  // A missing discount or surcharge counts as 0, and the minus sign is put before the finished
  // text. The tip cell adds two fields: a tipsAmount of 3 and a gratutityAmount of 2 show as 5.
  out << cell("discount", "-" + currencyText(o.totalDiscountAmount.value_or(0)), false, true)
      << cell("surcharge", currencyText(o.totalSurchargeAmount.value_or(0)))
      << cell("serviceFee", currencyText(o.serviceChargeAmount)) << cell("tax", currencyText(o.totalTaxAmount))
      << cell("subTotal", currencyText(o.subtotalAmount)) << cell("tip", currencyText(o.tipsAmount + o.gratutityAmount));
  // With a balance of 0 or less a cell without key and value takes this place, so that the total
  // stays the eighth cell.
  if (o.balanceAmount > 0) out << cell("balance", currencyText(o.balanceAmount), true);
  else out << cell("", QString(), true);
  out << cell("total", currencyText(o.totalAmount), true);
  return out;
}

std::vector<PreviewButton> OrderPreviewController::buttons() const {
  return previewButtons(m_locked, m_order->orderStatus, m_preview.party.has_value());
}

QStringList OrderPreviewController::buttonNames() const {
  QStringList out;
  for (const PreviewButton b : buttons()) out << QString::fromLatin1(previewButtonName(b));
  return out;
}

bool OrderPreviewController::paid() const { return m_order->orderStatus == "paid"; }

void OrderPreviewController::setOrder(std::shared_ptr<const Order> order) {
  // A null reply keeps the order that is already shown.
  if (!order) return;
  // The buttons follow the status, so the list is compared across the change. A locked order that
  // turns "paid" shrinks its list to check and clearTable and signals it; a change of amounts
  // alone does not.
  const std::vector<PreviewButton> before = buttons();
  m_order = std::move(order);
  Q_EMIT orderChanged();
  if (buttons() != before) Q_EMIT buttonsChanged();
}

void OrderPreviewController::setLocked(bool locked) {
  if (m_locked == locked) return;
  m_locked = locked;
  Q_EMIT lockedChanged();
  // No comparison is needed here: the unlocked list holds unlock and no locked list does, so the
  // two always differ.
  Q_EMIT buttonsChanged();
}

void OrderPreviewController::setLoading(bool loading) {
  if (m_loading == loading) return;
  m_loading = loading;
  Q_EMIT loadingChanged();
}

QCoro::Task<void> OrderPreviewController::load() {
  if (!m_shell) co_return;
  const QPointer<OrderPreviewController> self(this);
  const HandheldShellDeps& d = m_shell->deps();
  // What the failure paths need is copied into locals before the first wait. The message can then
  // still be shown when the controller has gone in the meantime.
  const QPointer<DialogService> dialogs = d.dialogs;
  OrderService* orders = d.orders;
  CurrentOrder* current = d.currentOrder;
  PartyIdHolder* partyId = d.partyId;
  const HttpEnvironmentPtr env = d.env;
  const std::string id = m_preview.orderId;
  const auto toast = [dialogs](const char* what) {
    if (dialogs) dialogs->showMessage(QString::fromUtf8(what));
  };
  if (!orders || !current || !env) {
    back();
    co_return;
  }

  std::shared_ptr<const Order> fetched;
  try {
    fetched = co_await orders->getOrderById(id);
  } catch (const RequestError& e) {
    // Shown by the client; the page only leaves.
    if (!e.reported()) toast(e.what());
    if (self) back();
    co_return;
  } catch (const RecordReadError& e) {
    // The fetch stores the order before its own lock: a lock that came
    // without an order leaves that order current, unlocked.
    const std::shared_ptr<const Order> stored = current->value();
    // The id is compared because the current order may be a different one. If "A1" was asked for
    // and "B2" is current, the error is shown and the page leaves; if "A1" is current, the load
    // goes on to the lock below.
    if (stored && stored->id == id) {
      fetched = stored;
    } else {
      toast(e.what());
      if (self) back();
      co_return;
    }
  } catch (const std::exception& e) {
    toast(e.what());
    if (self) back();
    co_return;
  }
  if (!self) co_return;
  if (!fetched) {
    back();
    co_return;
  }

  // A null here after the lock call means the order can be shown but is not held. Other failures
  // leave the page instead of showing it unlocked.
  std::shared_ptr<const Order> held;
  try {
    held = co_await LockService(env).lockOrder(id);
  } catch (const RequestError& e) {
    if (!e.reported()) toast(e.what());
    if (self) back();
    co_return;
  } catch (const RecordReadError&) {
    // Answered without an order: another terminal holds it.
    held = nullptr;
  } catch (const std::exception& e) {
    toast(e.what());
    if (self) back();
    co_return;
  }
  if (!self) co_return;
  // The lock's answer is the later one and is preferred. When it came without an order, the
  // fetched one is shown, the page stays unlocked and the buttons are check, shareTable and
  // unlock.
  const std::shared_ptr<const Order> order = held ? held : fetched;
  // The shared current order and the party id are set before loading ends. As run() refuses every
  // button while loading, no action started here meets the values of an earlier page.
  current->set(order);
  // Without a party an empty id is written, so that the id of an earlier one does not remain.
  if (partyId) partyId->set(m_preview.party ? m_preview.party->id.value_or("") : std::string());
  setOrder(order);
  setLocked(held != nullptr);
  setLoading(false);
}

void OrderPreviewController::tap(const QString& name) {
  const std::optional<PreviewButton> button = buttonOf(name);
  if (!button) return;
  startDetached(run(*button), "handheld order preview action");
}

QCoro::Task<bool> OrderPreviewController::run(PreviewButton button) {
  // Only what is shown, and one action at a time.
  const std::vector<PreviewButton> shown = buttons();
  // The unlocked list already offers three buttons during the load, so m_loading needs its own
  // test. The list is worked out anew for each call, which refuses a late tap on a button that has
  // just gone.
  if (m_loading || m_left || std::find(shown.begin(), shown.end(), button) == shown.end()) co_return false;
  const QPointer<OrderPreviewController> self(this);
  // Taken before the wait, so that a failure can be shown without reading the controller, which
  // the action may have outlived.
  const QPointer<DialogService> dialogs = m_shell ? m_shell->deps().dialogs : nullptr;
  try {
    co_return co_await m_guard.run([self, button]() -> QCoro::Task<void> {
      if (self) co_await self->act(button);
    });
  } catch (const RequestError& e) {
    // Shown by the client; the page keeps its state.
    if (!e.reported() && dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    if (dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  }
  // Reached after a failure that was caught above: the action did start, so the answer is true
  // even though it did not succeed.
  co_return true;
}

QCoro::Task<bool> OrderPreviewController::allowed(StaffPermission permission) {
  StaffService* staff = m_shell ? m_shell->deps().staff : nullptr;
  // Without a staff service the right counts as refused.
  if (!staff) co_return false;
  const Authorisation a = co_await staff->isAllow(permission);
  co_return bool(a);
}

QCoro::Task<void> OrderPreviewController::act(PreviewButton button) {
  const QPointer<OrderPreviewController> self(this);
  // Taken before the first wait: the order may change meanwhile.
  const std::shared_ptr<const Order> order = m_order;
  const StaffService* staff = m_shell ? m_shell->deps().staff : nullptr;
  const std::string nick = staff && staff->staff() ? staff->staff()->nickName : std::string();
  const PreviewRule rule = previewRule(button, *order, nick);
  // previewButtons() already leaves these buttons out for a paid order; this is a second barrier,
  // placed before the permission question so that nobody is asked for a right that leads nowhere.
  if (rule.notPaid && paid()) co_return;
  if (rule.permission) {
    const bool ok = co_await allowed(*rule.permission);
    // self is tested first, because the question may stay open long enough for the page to go.
    if (!self || !ok) co_return;
  }
  switch (button) {
    case B::load:
      replaceWith("/takingOrder", QVariant::fromValue(takingOrderPage(*m_shell, {"stay", "", 1, order})));
      break;
    case B::send: co_await send(); break;
    case B::discount: co_await discount(); break;
    case B::split: replaceWith("/split-check", QVariant::fromValue(splitCheckPage(*m_shell, order))); break;
    case B::check: co_await print(); break;
    case B::pay: replaceWith("/payment"); break;
    case B::shareTable: co_await newParty(); break;
    case B::clearTable: co_await clearTable(); break;
    case B::tip: co_await tip(); break;
    case B::combine: co_await combine(); break;
    case B::switchTable: co_await switchTable(); break;
    case B::changeServer: co_await changeServer(); break;
    case B::unlock: co_await takeOver(); break;
  }
}

QCoro::Task<void> OrderPreviewController::send() {
  const QPointer<OrderPreviewController> self(this);
  KitchenService* kitchen = m_shell ? m_shell->deps().kitchen : nullptr;
  if (!kitchen) co_return;
  const bool sent = co_await kitchen->sendOrder();
  // An order that was not sent leaves the page as it is, with no dialog.
  if (!self || !sent || !m_shell) co_return;
  const CurrentOrder* current = m_shell->deps().currentOrder;
  // Read after the sending and from the shared current order; m_order serves only when there is no
  // such holder.
  const std::shared_ptr<const Order> order = current ? current->value() : m_order;
  BodyDialog d;
  d.body = QStringLiteral("Handheld/OrderSentDialog.qml");
  d.properties = {{"number", order && order->sequenceNumber ? QString::number(*order->sequenceNumber) : QString()}};
  d.horizontalInset = 60;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  // The timer holds the dialog's handle and not the controller, so it can fire after the page has
  // gone. The value it closes with is not read.
  m_shell->timers().singleShot(kSentDialogShown, [handle = opened.handle] { handle.close(true); });
  co_await opened;
  // Closed by its time, or sooner by a tap beside it; not by the page going.
  if (!self || m_going) co_return;
  replaceWith("/dine-in");
}

QCoro::Task<void> OrderPreviewController::print() {
  PrintService* printer = m_shell ? m_shell->deps().print : nullptr;
  if (printer) co_await printer->printOrder(m_order);
}

QCoro::Task<void> OrderPreviewController::newParty() {
  const QPointer<OrderPreviewController> self(this);
  // The controller lives in this coroutine's frame and so lasts until the dialog has been
  // answered. It is also the context of the connection below, which therefore ends with it.
  auto guests = std::make_unique<GuestNumberController>();
  BodyDialog d;
  d.body = QStringLiteral("Handheld/NewPartySheet.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(guests.get())}};
  OpenedDialog opened = m_dialogs.open(std::move(d));
  QObject::connect(guests.get(), &GuestNumberController::finished, guests.get(),
                   [handle = opened.handle](const QString& text) { handle.close(text); });
  const std::optional<QVariant> answer = co_await opened;
  if (!self || m_going || !answer) co_return;
  const std::optional<int> n = guestCount(answer->toString());
  // Text that gives no guest count keeps the page open and opens no order.
  if (!n) co_return;
  // The previewed order stays locked: the new order is another one.
  replaceWith("/takingOrder", QVariant::fromValue(takingOrderPage(*m_shell, {"stay", m_preview.name, *n, nullptr})));
}

QCoro::Task<void> OrderPreviewController::discount() {
  const QPointer<OrderPreviewController> self(this);
  const HandheldShellDeps& deps = m_shell->deps();
  DiscountService* discounts = deps.optionServices ? &deps.optionServices->discounts : nullptr;
  if (!discounts) co_return;
  auto editor = std::make_unique<DiscountSurchargeController>();
  editor->setKind(QStringLiteral("orderDiscount"));
  editor->setPosMode(QStringLiteral("handpos"));
  editor->setOrder(m_order);
  if (deps.staff) editor->setStaff(deps.staff->staff());
  // Only data already in the cache is used, so opening the editor waits for no request. Without it
  // the editor opens with neither suggestion nor presets from the store.
  if (const auto data = deps.store ? deps.store->cachedData() : nullptr) {
    if (data->surchargeSuggestionSettingDiscount) editor->setSuggestion(*data->surchargeSuggestionSettingDiscount);
    editor->setPresets(DiscountSurchargeController::presetsOf(data->discountSetting));
  }
  BodyDialog d;
  d.body = QStringLiteral("Handheld/OrderDiscountDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(editor.get())}};
  d.horizontalInset = 20;
  const std::optional<QVariant> closed = co_await m_dialogs.open(std::move(d));
  // The dialog's value only tells that it was answered; the discount itself comes from the editor.
  // Both must be there, so a dismissed dialog sends nothing.
  if (!self || m_going || !closed || !editor->result()) co_return;
  const std::shared_ptr<const Order> reply = co_await discounts->orderDiscount(*editor->result());
  // The request was a second wait, so the controller is tested again before its order is replaced.
  if (self) setOrder(reply);
}

QCoro::Task<void> OrderPreviewController::tip() {
  const QPointer<OrderPreviewController> self(this);
  const HandheldShellDeps& deps = m_shell->deps();
  OrderService* orders = deps.orders;
  if (!orders) co_return;
  const auto data = deps.store ? deps.store->cachedData() : nullptr;
  const std::shared_ptr<const Order> order = deps.currentOrder ? deps.currentOrder->value() : m_order;
  auto view = std::make_unique<TipAdjustController>(order, data ? data->tipsSetting : std::nullopt);
  view->populateTips();
  BodyDialog d;
  d.body = QStringLiteral("Handheld/TipAdjustView.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(view.get())}};
  d.horizontalInset = 20;
  OpenedDialog opened = m_dialogs.open(std::move(d));
  // The amount closes the dialog, but the request below is built from the view's own result, which
  // must exist as well.
  QObject::connect(view.get(), &TipAdjustController::closed, view.get(),
                   [handle = opened.handle](double amount) { handle.close(amount); });
  const std::optional<QVariant> closed = co_await opened;
  if (!self || m_going || !closed || !view->result()) co_return;
  const std::shared_ptr<const Order> reply = co_await orders->setTip(*view->result());
  if (self) setOrder(reply);
}

TableDialogDeps OrderPreviewController::tableDialogDeps() const {
  TableDialogDeps t;
  // Without a shell the dependencies keep their default values. They are gathered anew for each
  // dialog, so none are stored in the controller.
  if (!m_shell) return t;
  const HandheldShellDeps& d = m_shell->deps();
  t.env = d.env;
  t.store = d.store;
  t.currentOrder = d.currentOrder;
  t.orders = d.orders;
  t.parties = d.parties;
  t.alerts = d.dialogPort;
  t.translator = d.translator;
  return t;
}

QCoro::Task<void> OrderPreviewController::combine() {
  if (!m_preview.party) co_return;
  const QPointer<OrderPreviewController> self(this);
  const std::string partyId = m_preview.party->id.value_or("");
  std::optional<QVariant> closed;
  // The number of orders picks the dialog: 0 or 1 opens showCombineParty(), 2 or more opens
  // showCombineOrder(). It is the number given when the page was opened, as m_preview is not
  // updated afterwards.
  if (m_preview.party->orders.size() < 2)
    closed = co_await showCombineParty(m_dialogs, tableDialogDeps(), partyId, m_order->tableName.value_or(""),
                                       TableDialogFrame{0, 30});
  else
    closed = co_await showCombineOrder(m_dialogs, tableDialogDeps(), partyId, TableDialogFrame{0, 30});
  // Only an answer of true leaves the page, and back() also sends the unlock. A dismissed dialog
  // keeps the page and its lock.
  if (self && !m_going && closed && closed->toBool()) back();
}

QCoro::Task<void> OrderPreviewController::switchTable() {
  if (!m_preview.party) co_return;
  const QPointer<OrderPreviewController> self(this);
  SelectNewTableArgs args;
  // The table name comes from the loaded order and is empty when it has none, while the party id
  // comes from the route's argument.
  args.tableName = m_order->tableName.value_or("");
  args.partyId = m_preview.party->id.value_or("");
  const std::optional<QVariant> closed =
      co_await showSelectNewTable(m_dialogs, tableDialogDeps(), std::move(args), TableDialogFrame{0, 30});
  // It closes with the table the party moved to.
  if (self && !m_going && closed && closed->isValid()) back();
}

QCoro::Task<void> OrderPreviewController::changeServer() {
  const QPointer<OrderPreviewController> self(this);
  const std::optional<QVariant> closed =
      co_await showAssignNewStaff(m_dialogs, tableDialogDeps(), TableDialogFrame{0, 30});
  // As with combine(), only an answer of true leaves by the back road.
  if (self && !m_going && closed && closed->toBool()) back();
}

QCoro::Task<void> OrderPreviewController::takeOver() {
  const QPointer<OrderPreviewController> self(this);
  const HttpEnvironmentPtr env = m_shell ? m_shell->deps().env : nullptr;
  if (!env) co_return;
  const std::string id = m_preview.orderId;
  const bool released = co_await LockService(env).unlockOrderById(id);
  // A refused release ends here, and the page stays unlocked with its three buttons.
  if (!self || !released) co_return;
  setLocked(true);
  startDetached(LockService(env).lockOrder(id), "handheld preview lock after take-over");
}

QCoro::Task<void> OrderPreviewController::clearTable() {
  const QPointer<OrderPreviewController> self(this);
  const PartyService* parties = m_shell ? m_shell->deps().parties : nullptr;
  // Whatever the answer, the table map comes next; a failure was shown by the client.
  try {
    // The button is also shown for a paid, void or combined order opened without a party; the
    // service is then called with no id.
    if (parties) co_await parties->clearTable(m_preview.party ? m_preview.party->id : std::nullopt);
  } catch (const std::exception&) {
  }
  if (self) replaceWith("/dine-in");
}

bool OrderPreviewController::onTop() const {
  // The navigator's top controller is compared with this object's parent, not with the object
  // itself, so a controller without a parent is never on top.
  return m_shell && parent() && m_shell->navigator().topController() == parent();
}

void OrderPreviewController::replaceWith(const std::string& route, const QVariant& argument) {
  if (m_left || !onTop()) return;
  // Set before navigating, so that a further call, even one made during the change, does nothing.
  // Unlike back(), this way out sends no unlock request.
  m_left = true;
  m_shell->navigator().replaceTop(route, argument);
}

void OrderPreviewController::back() {
  if (m_left || !m_shell) return;
  // The unlock is sent before the onTop() test, so a page covered by another one still asks for
  // the release. It runs detached, and the navigation does not wait for its answer.
  if (const HttpEnvironmentPtr env = m_shell->deps().env)
    startDetached(LockService(env).unlockOrder(), "handheld preview unlock");
  if (!onTop()) return;
  m_left = true;
  // Only the order list is returned to by closing this page. From any other route, or an unknown
  // one, this page is replaced, which leaves the pages below it in place.
  if (m_openedFrom == "/orders") m_shell->navigator().back();
  else m_shell->navigator().replaceTop("/dine-in");
}

}  // namespace kelth::handheld
