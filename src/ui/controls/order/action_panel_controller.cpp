/*
 * Drives the row of action buttons for an order: it decides which buttons show and are enabled,
 * and turns a tap into a call on the order service or a host action. tap() hands run() to the
 * guard, and run() awaits one coroutine per action; off the handheld, a delete passes the
 * debouncer first. The handheld mostly works on whole lines (selectedOrderDetails), the other
 * modes on parts (selectedDetailItems). An action that needs a right asks for it before it changes
 * anything. Coroutines that use the panel again after a wait check a QPointer first, as the panel
 * may be gone by then.
 */
#include "ui/controls/order/action_panel_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/event/timer_source.h"
#include "core/http/custom_response.h"
#include "core/http/dialogs.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/org/pos_display_setting.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/order_service.h"
#include "services/staff/rights_gate.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/delay_send/delay_send_controller.h"

namespace kelth {

namespace {

using Action = ActionPanelController::TakingOrderActionButton;

// The key serves twice: as the translation key of the label and as the name QML hands back to
// tap().
struct ActionInfo {
  const char* key;
  int glyph;
};

// Read by int(action), so the entries have to stand in the order of the TakingOrderActionButton
// enum. An entry out of place would give a button the label and key of another action.
constexpr ActionInfo kActions[ActionPanelController::kActionCount] = {
    {"specialRequest", 0xF31C}, {"add", 0xF370},      {"minus", 0xF36F},  {"delete", 0xF2C6},
    {"delaySend", 0xF378},      {"assignSeat", 0xF3E9}, {"discount", 0xF34E}, {"comp", 0xF3A1},
    {"breakline", 0xF3C4},      {"note", 0xF352},     {"priceOverride", 0xF31F}, {"transferItem", 0xF34C},
    {"togo", 0xF316}};

bool isOneOf(Action a, std::initializer_list<Action> list) { return std::find(list.begin(), list.end(), a) != list.end(); }

// Turns the pointer into a plain QObject*, so that QVariant::fromValue stores that type and not
// the derived controller's.
QObject* asObject(QObject* o) { return o; }

// Seat 0 and below is the shared one; seat 3 without a translator reads "Seat 3".
std::string seatLabel(std::int64_t seat, const Translator* translator) {
  if (!translator) return seat <= 0 ? "Share" : "Seat " + std::to_string(seat);
  return seat <= 0 ? translator->tr("labels.share") : translator->tr("labels.seatN", {{"n", std::to_string(seat)}});
}

}  // namespace

ActionPanelController::ActionPanelController(ActionPanelDeps deps, LineActions actions, ActionPanelCallbacks callbacks,
                                             QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_actions(std::move(actions)), m_callbacks(std::move(callbacks)) {
  if (!m_deps.guard) m_deps.guard = std::make_shared<FutureAction>(m_deps.alerts);
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  connect(m_deps.currentOrder, &Holder::changed, this, &ActionPanelController::cellsChanged);
  connect(&m_deps.holders->selectedDetailItems, &Holder::changed, this, &ActionPanelController::cellsChanged);
  // The labels are translated each time cells() is read, so a language change has to trigger a new
  // read as well.
  connect(&m_deps.holders->languageRefreshKey, &Holder::changed, this, &ActionPanelController::cellsChanged);
}

// Defined here, where Debouncer and QtTimerSource are complete types, as the unique_ptr members
// need in order to delete them.
ActionPanelController::~ActionPanelController() = default;

QString ActionPanelController::key(TakingOrderActionButton action) { return kActions[int(action)].key; }

QString ActionPanelController::text(const std::string& key) const {
  return QString::fromStdString(m_deps.lookup->translator().tr(key));
}

std::string ActionPanelController::posMode() const { return m_deps.storage ? m_deps.storage->posMode() : "pos"; }

bool ActionPanelController::handheld() const { return posMode() == "handpos"; }

QString ActionPanelController::subtotalText() const {
  return text("subTotal") + ": " + QString::fromStdString(MathUtils::currencyFormat(m_deps.currentOrder->value()->subtotalAmount));
}

// A table order of type "bar" does not count as dine-in, which hides delaySend, assignSeat,
// transferItem and togo outside the handheld.
bool ActionPanelController::dineIn() const {
  const auto order = m_deps.currentOrder->value();
  return order->isTableOrder() && order->orderType != "bar";
}

bool ActionPanelController::shown(TakingOrderActionButton action) const {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  // Reads one optional flag of the display settings through a member pointer. Missing store data,
  // missing settings and an unset flag all count as false, so the button stays hidden until the
  // setting is switched on.
  const auto setting = [&](auto member) {
    return data && data->posDisplaySetting && ((*data->posDisplaySetting).*member).value_or(false);
  };
  switch (action) {
    case Action::delaySend: return dineIn() && setting(&PosDisplaySetting::delaySend);
    case Action::assignSeat: return dineIn() && setting(&PosDisplaySetting::orderBySeat);
    case Action::transferItem:
    case Action::togo: return dineIn();
    default: return true;
  }
}

// A single part of a restricted type is enough to switch a button off for the whole selection.
// With a line and one of its modifiers selected, discount is off because of the modifier, while
// specialRequest stays on.
bool ActionPanelController::enabled(TakingOrderActionButton a) const {
  const auto& parts = m_deps.holders->selectedDetailItems.value();
  // With no part selected, the buttons that need a line are off. Those such as discount, comp and
  // note stay on, because they can then act on the whole order.
  if (parts.empty())
    return !isOneOf(a, {Action::specialRequest, Action::add, Action::minus, Action::deleteItem, Action::priceOverride,
                        Action::togo});
  // Offered only while no part is selected.
  if (a == Action::transferItem) return false;
  const auto has = [&](std::initializer_list<const char*> types) {
    return std::any_of(parts.begin(), parts.end(), [&](const SelectedDetailItem& p) {
      return std::any_of(types.begin(), types.end(), [&](const char* t) { return p.type == t; });
    });
  };
  if (has({item_type::kSpecialRequest, item_type::kComboSpecialRequest}) &&
      isOneOf(a, {Action::specialRequest, Action::discount, Action::comp, Action::breakline, Action::note,
                  Action::delaySend, Action::togo}))
    return false;
  if (has({item_type::kModifier}) &&
      isOneOf(a, {Action::discount, Action::comp, Action::breakline, Action::note, Action::delaySend, Action::togo}))
    return false;
  if (has({item_type::kComboDetail}) && isOneOf(a, {Action::discount, Action::comp, Action::breakline})) return false;
  // The part's line as the held order has it now.
  const auto order = m_deps.currentOrder->value();
  // A part counts as on a break line if either its own copy of the line or the line in the held
  // order says so. One such part leaves delete as the only enabled button.
  const auto onBreakLine = std::any_of(parts.begin(), parts.end(), [&](const SelectedDetailItem& p) {
    if (p.detail && p.detail->breakLine) return true;
    for (const auto& seat : order->seatList)
      if (seat)
        for (const auto& line : seat->detailsList)
          if (line && line->id == p.detailId && line->breakLine) return true;
    return false;
  });
  if (onBreakLine && a != Action::deleteItem) return false;
  return true;
}

QVariantList ActionPanelController::cells() const {
  // The handheld shows all actions and keeps them enabled, so each action has to cope with an
  // empty or unfit selection itself.
  const bool allButtons = handheld();
  QVariantList out;
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = Action(i);
    if (!allButtons && !shown(a)) continue;
    out.push_back(QVariantMap{{"action", key(a)},
                              {"label", text(kActions[i].key)},
                              {"glyph", kActions[i].glyph},
                              {"enabled", allButtons || enabled(a)}});
  }
  return out;
}

// Either selection counts, in every mode. Actions that go on to read just one of the two still
// have to check that one.
bool ActionPanelController::somethingChosen() const {
  const Holders& h = *m_deps.holders;
  return !h.selectedDetailItems.value().empty() || !h.selectedOrderDetails.value().empty();
}

namespace {
// The held order's line of that id.
std::shared_ptr<const OrderDetail> lineOf(const Order& order, const std::string& id) {
  for (const auto& seat : order.seatList)
    if (seat)
      for (const auto& line : seat->detailsList)
        if (line && line->id.value_or("") == id) return line;
  return nullptr;
}
// A missing line or an unset status counts as not sent, and then no right is asked for.
bool sent(const std::shared_ptr<const OrderDetail>& line) { return line && line->sendStatus.value_or("") == "sent"; }
}  // namespace

// Decides whether minus() and deleteItem() need a right. The handheld looks at its first selected
// line; elsewhere one sent line among the selected parts is enough.
bool ActionPanelController::chosenLineSent() const {
  const Holders& h = *m_deps.holders;
  if (handheld()) {
    const auto& lines = h.selectedOrderDetails.value();
    return !lines.empty() && sent(lines.front());
  }
  const auto order = m_deps.currentOrder->value();
  for (const auto& part : h.selectedDetailItems.value()) {
    auto line = lineOf(*order, part.detailId);
    // The held order goes first because it has the present send status. The copy kept in the part
    // steps in when the order no longer has a line of that id.
    if (!line) line = part.detail;
    if (sent(line)) return true;
  }
  return false;
}

void ActionPanelController::call(const std::function<void(bool)>& callback) const {
  if (callback) callback(false);
}

// An unknown key does nothing. Off the handheld the button's state is checked again at the tap,
// because the order or the selection may have changed since the cells were drawn.
void ActionPanelController::tap(const QString& actionKey) {
  for (int i = 0; i < kActionCount; ++i) {
    if (actionKey != kActions[i].key) continue;
    const auto a = Action(i);
    if (!handheld() && (!shown(a) || !enabled(a))) return;
    if (a == Action::deleteItem && !handheld()) {
      deleteTapped();
      return;
    }
    m_deps.guard->trigger([this, a] { return run(a); }, "order action " + actionKey.toStdString());
    return;
  }
}

// The check sits here and not in tap(), so that it runs when the action starts and also covers a
// delete that went through the debouncer.
QCoro::Task<> ActionPanelController::run(TakingOrderActionButton action) {
  // A paid check takes no change, whatever put it back on this page.
  if (const auto order = m_deps.currentOrder ? m_deps.currentOrder->value() : nullptr;
      order && order->orderStatus == "paid") {
    if (m_deps.alerts) m_deps.alerts->showInfoAlert(text("labels.orderPaid").toStdString());
    co_return;
  }
  // Each action is awaited, so the task the guard was given lasts as long as the action does,
  // dialogs included.
  switch (action) {
    case Action::specialRequest: co_await specialRequest(); break;
    case Action::add: co_await add(); break;
    case Action::minus: co_await minus(); break;
    case Action::deleteItem: co_await deleteItem(); break;
    case Action::delaySend: co_await delaySend(); break;
    case Action::assignSeat: co_await assignSeat(); break;
    case Action::discount: co_await discountDialog(); break;
    case Action::comp: co_await comp(); break;
    case Action::breakline: co_await breakLine(); break;
    case Action::note: co_await noteDialog(); break;
    case Action::priceOverride: co_await priceOverride(); break;
    case Action::transferItem: co_await transferItem(); break;
    case Action::togo: co_await togo(); break;
  }
}

// Reduces the gate's answer to yes or no. The wait may outlast the panel, so callers check their
// own QPointer before they act on the result.
QCoro::Task<bool> ActionPanelController::granted(StaffPermission permission) {
  const Authorisation answer = co_await m_deps.gate->allow(permission);
  co_return bool(answer);
}

QCoro::Task<> ActionPanelController::specialRequest() {
  if (!somethingChosen()) co_return;
  if (handheld()) {
    if (m_deps.openSpecialRequest) co_await m_deps.openSpecialRequest();
    co_return;
  }
  // Elsewhere there is no page to open: the tap flips a shared flag, so a second tap closes the
  // view again.
  FlagHolder& view = m_deps.holders->toggleSpecialRequestView;
  view.set(!view.value());
}

QCoro::Task<> ActionPanelController::add() {
  if (!handheld()) {
    if (m_actions.updatePosQuantity) co_await m_actions.updatePosQuantity("add");
    co_return;
  }
  const auto& lines = m_deps.holders->selectedOrderDetails.value();
  if (lines.empty()) co_return;
  // The new total is sent, not a step: a line with quantity 2 is set to 3. Only the first selected
  // line is used for the sum.
  const std::int64_t quantity = lines.front()->quantity + 1;
  co_await m_deps.orders->setQuantity(quantity);
}

QCoro::Task<> ActionPanelController::minus() {
  QPointer<ActionPanelController> self(this);
  // These pointers are copied so that the steps after a wait can use the services without reading
  // them from a panel that may be gone.
  Holders* h = m_deps.holders;
  OrderService* orders = m_deps.orders;
  if (!handheld()) {
    // Taking away from a line already sent needs the qtyReduction right; a refusal leaves the
    // quantity alone.
    if (chosenLineSent()) {
      const bool ok = co_await granted(StaffPermission::qtyReduction);
      if (!self || !ok) co_return;
    }
    if (m_actions.updatePosQuantity) co_await m_actions.updatePosQuantity("minus");
    // An empty selection after the change means that nothing is left to show options for, so the
    // menu view goes back to its start.
    if (self && h->selectedDetailItems.value().empty()) h->menuView.reset();
    co_return;
  }
  // Copied, because the selection can change during the question for the right. The new quantity
  // is then still worked out from the line the question was about.
  const auto lines = h->selectedOrderDetails.value();
  if (lines.empty()) co_return;
  const auto first = lines.front();
  if (sent(first)) {
    const bool ok = co_await granted(StaffPermission::qtyReduction);
    if (!self || !ok) co_return;
  }
  // The last piece removes the line instead of setting its quantity to 0: from 3 the line goes to
  // 2, from 1 it is deleted and the host is told.
  if (first->quantity == 1) {
    co_await orders->deleteItem();
    if (self) call(m_callbacks.onLineRemoved);
    co_return;
  }
  const std::int64_t quantity = first->quantity - 1;
  co_await orders->setQuantity(quantity);
}

void ActionPanelController::deleteTapped() {
  // The callback runs later from the debouncer, so it has to check that the panel still exists
  // before it reaches for the guard.
  QPointer<ActionPanelController> self(this);
  // Further taps within the window replace the pending one.
  m_debouncer->debounce("deleteItem", std::chrono::milliseconds(0), [self] {
    if (self) self->m_deps.guard->trigger([self] { return self->run(Action::deleteItem); }, "order action delete");
  });
}

// A sent line needs the deleteItem right and then a reason, which deleteWithReason() asks for. An
// unsent one is removed straight away without either.
QCoro::Task<> ActionPanelController::deleteItem() {
  QPointer<ActionPanelController> self(this);
  Holders* h = m_deps.holders;
  OrderService* orders = m_deps.orders;
  // The handheld stops here without a selected line. In the other modes the host's deletePosItems
  // is called in any case.
  if (handheld() && h->selectedOrderDetails.value().empty()) co_return;
  if (chosenLineSent()) {
    const bool ok = co_await granted(StaffPermission::deleteItem);
    if (!self || !ok) co_return;
    co_await deleteWithReason();
    co_return;
  }
  if (handheld()) {
    co_await orders->deleteItem();
    if (!self) co_return;
    call(m_callbacks.onDeleteFirst);
    call(m_callbacks.onDeleteSecond);
    co_return;
  }
  // No reason is passed, as none was asked for on this path.
  if (m_actions.deletePosItems) co_await m_actions.deletePosItems(std::nullopt);
  if (self && h->selectedDetailItems.value().empty()) h->menuView.reset();
}

QCoro::Task<> ActionPanelController::deleteWithReason() {
  QPointer<ActionPanelController> self(this);
  Holders* h = m_deps.holders;
  OrderService* orders = m_deps.orders;
  // Without a way to ask for the reason a sent line is not deleted at all.
  if (!m_deps.askDeleteReason) co_return;
  const std::optional<std::string> reason = co_await m_deps.askDeleteReason();
  // "OK" with no reason chosen goes on with the empty reason.
  if (!self || !reason) co_return;
  const std::string text = *reason;
  if (handheld()) {
    co_await orders->deleteItem(text);
    if (self) call(m_callbacks.onLineRemoved);
    co_return;
  }
  if (m_actions.deletePosItems) co_await m_actions.deletePosItems(text);
  // Resets the menu view whatever is still selected, while the path for unsent lines does so only
  // when the selection is empty.
  if (self) h->menuView.reset();
}

QCoro::Task<> ActionPanelController::delaySend() {
  QPointer<ActionPanelController> self(this);
  // The order is validated before the popup opens. A code other than 200 shows the service's
  // message and ends the action.
  const CustomResponse valid = co_await m_deps.orders->isValidOrder();
  if (!self) co_return;
  if (valid.code != 200) {
    if (m_deps.alerts) m_deps.alerts->showFailedAlert(valid.message.value_or(""));
    co_return;
  }
  DelaySendDeps popup;
  popup.order = m_deps.currentOrder->value();
  popup.clock = m_deps.clock;
  // Captures the lookup pointer and not the panel, so the popup can go on naming lines without it.
  // The lookup has to outlive the popup.
  if (const OrderLookup* lookup = m_deps.lookup)
    popup.nameOf = [lookup](const OrderDetail& line) { return line.getName(*lookup); };
  popup.service = m_deps.delaySend;
  popup.dialogs = m_deps.dialogs;
  popup.askNumber = m_deps.askNumber;
  popup.reporter = m_deps.alerts;
  co_await showDelaySend(*m_deps.dialogs, std::move(popup));
}

QCoro::Task<> ActionPanelController::assignSeat() {
  QPointer<ActionPanelController> self(this);
  OrderService* orders = m_deps.orders;
  // Both no value and an empty text mean that the order is in order; anything else is shown as the
  // reason to stop.
  const auto problem = orders->verifyOrder();
  if (problem && !problem->empty()) {
    if (m_deps.alerts) m_deps.alerts->showFailedAlert(*problem);
    co_return;
  }
  const auto order = m_deps.currentOrder->value();
  // With two seats or more, the user picks one and the selected items move there, which needs a
  // selection. With one seat or none there is nothing to pick, and setSeats() is called for the
  // order without looking at the selection.
  if (order->seatList.size() > 1) {
    if (!somethingChosen()) co_return;
    QVariantList seats;
    for (const auto& seat : order->seatList)
      if (seat) seats.push_back(QVariantMap{{"seat", qint64(seat->seat)}, {"label", QString::fromStdString(seatLabel(seat->seat, m_deps.lookup ? &m_deps.lookup->translator() : nullptr))}});
    if (m_deps.seatDialog.isEmpty()) co_return;
    BodyDialog dialog;
    dialog.body = m_deps.seatDialog;
    dialog.properties = {{"seats", seats}};
    dialog.width = 400;
    const std::optional<QVariant> seat = co_await m_deps.dialogs->open(dialog);
    // Closing the dialog without an answer leaves the items at their seats. Otherwise the answer
    // is read as the seat number, the "seat" value offered in the list and not its label.
    if (!self || !seat || !seat->isValid()) co_return;
    const std::int64_t number = seat->toLongLong();
    co_await orders->setItemToSeat(number);
    co_return;
  }
  co_await orders->setSeats();
}

QCoro::Task<> ActionPanelController::discountDialog() {
  QPointer<ActionPanelController> self(this);
  const bool ok = co_await granted(StaffPermission::discountAll);
  if (!self || !ok) co_return;
  const bool pos = !handheld();
  const Holders& h = *m_deps.holders;
  // Each mode looks at its own selection. An empty one makes this a discount on the whole order,
  // otherwise one on the chosen items.
  const bool none = pos ? h.selectedDetailItems.value().empty() : h.selectedOrderDetails.value().empty();
  // This coroutine owns the editor while the dialog works with a plain pointer to it. It therefore
  // has to live across the wait below, and its result is read only after the dialog has closed.
  auto editor = std::make_unique<DiscountSurchargeController>();
  editor->setKind(none ? "orderDiscount" : "itemDiscount");
  editor->setPosMode(QString::fromStdString(posMode()));
  editor->setOrder(m_deps.currentOrder->value());
  editor->setStaff(m_deps.staff ? m_deps.staff->staff() : std::nullopt);
  if (const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr) {
    if (data->surchargeSuggestionSettingDiscount) editor->setSuggestion(*data->surchargeSuggestionSettingDiscount);
    editor->setPresets(DiscountSurchargeController::presetsOf(data->discountSetting));
  }
  if (m_deps.discountDialog.isEmpty()) co_return;
  BodyDialog dialog;
  dialog.body = m_deps.discountDialog;
  dialog.properties = {{"controller", QVariant::fromValue(asObject(editor.get()))}};
  const std::optional<QVariant> closed = co_await m_deps.dialogs->open(dialog);
  // A dialog closed without a result in the editor changes nothing.
  if (!self || !closed || !editor->result()) co_return;
  const DiscountSurcharge value = *editor->result();
  if (pos) {
    if (m_actions.updatePosDiscounts) co_await m_actions.updatePosDiscounts(value);
  } else if (m_actions.discount) {
    co_await m_actions.discount(value);
  }
}

QCoro::Task<> ActionPanelController::comp() {
  QPointer<ActionPanelController> self(this);
  // The selection is read after this wait, so what counts is what is selected once the right has
  // been given.
  const bool ok = co_await granted(StaffPermission::comp);
  if (!self || !ok) co_return;
  // The part selection alone decides, in every mode.
  if (!m_deps.holders->selectedDetailItems.value().empty()) {
    if (m_actions.setItemComp) co_await m_actions.setItemComp();
  } else if (m_actions.setOrderComp) {
    co_await m_actions.setOrderComp();
  }
}

QCoro::Task<> ActionPanelController::breakLine() {
  if (!somethingChosen()) co_return;
  const Holders& h = *m_deps.holders;
  std::optional<std::string> id;
  // An id is passed only for a part selected outside multi-select, and then it is the line of the
  // first part. In multi-select, or with just whole lines selected, the service is called without
  // an id.
  if (!h.selectedDetailItems.value().empty() && !h.isMultiSelect.value()) id = h.selectedDetailItems.value().front().detailId;
  co_await m_deps.orders->setBreakLine(id);
}

QCoro::Task<> ActionPanelController::noteDialog() {
  QPointer<ActionPanelController> self(this);
  OrderService* orders = m_deps.orders;
  const Holders& h = *m_deps.holders;
  const auto order = m_deps.currentOrder->value();
  QString title = "customItem.itemRemark";
  QString note;
  double amount = 0;
  std::string lineId;
  // Fixed before the dialog opens, so the answer goes to the order or to the line as the title
  // announced, even if the selection changes in the meantime.
  const bool chosen = somethingChosen();
  if (!handheld() && !h.selectedDetailItems.value().empty()) {
    std::vector<SelectedDetailItem> lines;
    for (const auto& p : h.selectedDetailItems.value())
      if (p.type == item_type::kDetail) lines.push_back(p);
    // Only whole-line parts are counted. One line with a modifier selected beside it still fills
    // in that line's note and price; two lines open the dialog with a blank note and leave lineId
    // empty.
    if (lines.size() == 1) {
      auto line = lineOf(*order, lines.front().detailId);
      if (!line) line = lines.front().detail;
      if (line) {
        note = QString::fromStdString(line->note.value_or(""));
        amount = line->notePrice;
      }
      lineId = lines.front().detailId;
    }
  } else if (handheld() && !h.selectedOrderDetails.value().empty()) {
    // Takes the last of the selected lines, where add() and minus() take the first. The price is
    // filled in only together with a note.
    const auto& last = h.selectedOrderDetails.value().back();
    lineId = last->id.value_or("");
    if (!last->note.value_or("").empty()) {
      note = QString::fromStdString(*last->note);
      amount = last->notePrice;
    }
  } else if (!chosen) {
    // With nothing selected the dialog edits the order's own note. The order note has no price, so
    // the amount in the answer is not used.
    title = "customItem.orderNote";
    note = QString::fromStdString(order->note);
    amount = -1;
  }
  // Copied into the coroutine, so the function object stays alive through the wait even if the
  // panel does not.
  const AskNote ask = m_deps.askNote;
  if (!ask) co_return;
  const std::optional<NoteEntry> entry = co_await ask(title.toStdString(), note.toStdString(), amount);
  if (!self || !entry) co_return;
  const std::string text = entry->name;
  if (!chosen) {
    co_await orders->setOrderNote(text);
    co_return;
  }
  const double price = entry->amount;
  co_await orders->setNote(lineId, text, price);
}

QCoro::Task<> ActionPanelController::priceOverride() {
  QPointer<ActionPanelController> self(this);
  OrderService* orders = m_deps.orders;
  const bool ok = co_await granted(StaffPermission::priceOverride);
  // The selection is checked after the right, so the question for the right comes even when
  // nothing is selected.
  if (!self || !ok || !somethingChosen()) co_return;
  const AskNumber ask = m_deps.askNumber;
  if (!ask) co_return;
  // Closing the popup without a number leaves the price as it is. On the handheld the answer goes
  // to the order service, elsewhere to the host's updatePosPrice.
  const std::optional<double> price = co_await ask(text("enterNewPrice"), handheld() ? "price" : "money");
  if (!self || !price) co_return;
  if (!handheld()) {
    if (m_actions.updatePosPrice) co_await m_actions.updatePosPrice(*price);
    co_return;
  }
  co_await orders->setPriceOverride(*price);
}

QCoro::Task<> ActionPanelController::transferItem() {
  QPointer<ActionPanelController> self(this);
  // The order is checked before the right is asked for, so nobody is asked to approve a transfer
  // that can't go ahead.
  const auto problem = m_deps.orders->verifyOrder();
  if (problem && !problem->empty()) {
    if (m_deps.alerts) m_deps.alerts->showFailedAlert(*problem);
    co_return;
  }
  const bool ok = co_await granted(StaffPermission::transferItem);
  if (!self || !ok) co_return;
  if (m_deps.transferItems) co_await m_deps.transferItems();
}

QCoro::Task<> ActionPanelController::togo() {
  if (!somethingChosen()) co_return;
  co_await m_deps.orders->toggleTogo();
}

// Each hands back the service's own task: nothing of the lambda is touched once it runs.
LineActions serviceLineActions(OrderService& orders, DiscountService& discounts) {
  // The lambdas keep plain references, so both services have to outlive the LineActions made here.
  // updatePosDiscounts and discount both take the value of the discount dialog: the handheld uses
  // discount, the other modes updatePosDiscounts.
  LineActions a;
  a.updatePosQuantity = [&orders](std::string type) { return orders.updatePosQuantity(-1, std::move(type)); };
  a.updatePosPrice = [&orders](double price) { return orders.updatePosPrice(price); };
  a.deletePosItems = [&orders](std::optional<std::string> reason) { return orders.deletePosItems(std::move(reason)); };
  a.setItemComp = [&discounts] { return discounts.setItemComp(); };
  a.setOrderComp = [&discounts] { return discounts.setOrderComp(); };
  a.updatePosDiscounts = [&discounts](DiscountSurcharge value) { return discounts.updatePosDiscounts(std::move(value)); };
  a.discount = [&discounts](DiscountSurcharge value) { return discounts.discount(std::move(value)); };
  return a;
}

}  // namespace kelth
