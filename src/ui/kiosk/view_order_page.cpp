/*
 * Turns the current order into the cart the guest sees, and turns taps on it into order changes,
 * dialogs and page pushes. Data flows one way: an order or language change triggers rebuild(),
 * which rewrites the lines, the totals and the promotion state, while the buttons ask a service
 * for the change and do not edit the order themselves. Services that act on a line learn which one
 * from a shared selection holder, so it is set before they are called. Delete, comment, check-out
 * and the promotion code share one guard, so they do not overlap.
 */
#include "ui/kiosk/view_order_page.h"

#include <algorithm>

#include "core/detached_task.h"
#include "core/format/short_list.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "payments/notifier/payment_service.h"
#include "records/catalog/data.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/settings/self_order_setting.h"
#include "services/cloud/promo_code_availability.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/kiosk/kiosk_menu_rules.h"
#include "ui/kiosk/kiosk_pages.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/modifications_page.h"

namespace kelth {

namespace {

QString cartText(const std::string& s) { return QString::fromStdString(s); }

QStringList cartTexts(const std::vector<std::string>& list) {
  QStringList out;
  for (const auto& s : list) out << cartText(s);
  return out;
}

std::string cartItemName(const MenuTables* tables, std::int64_t id, std::int64_t language) {
  return tables ? ItemNameUtil::getItemName(*tables, id, language) : std::string();
}

std::shared_ptr<const Order> cartOrder(const KioskShell* shell) {
  const CurrentOrder* current = shell ? shell->deps().currentOrder : nullptr;
  return current ? current->value() : nullptr;
}

// Takes the lines of the first seat alone and leaves out null entries. Positions in the result can
// therefore differ from those in the seat's own list.
std::vector<std::shared_ptr<OrderDetail>> cartSeatLines(const Order* order) {
  if (!order || order->seatList.empty() || !order->seatList.front()) return {};
  std::vector<std::shared_ptr<OrderDetail>> out;
  for (const auto& line : order->seatList.front()->detailsList)
    if (line) out.push_back(line);
  return out;
}

// Prefers the item linked to the placement and searches the store data by id otherwise. The
// returned pointer is owned by one of the two arguments and must not outlive them.
const MenuItem* cartCatalogItem(const MenuMenuItem& placed, const Data* data) {
  if (placed.menuItem) return placed.menuItem.get();
  if (!data || !placed.menuItemId) return nullptr;
  for (const auto& item : data->menuItems)
    if (item && item->id == placed.menuItemId) return item.get();
  return nullptr;
}

}  // namespace

// Gathers the texts of one cart line in the given language. Without tables the names of items,
// modifiers and combo parts come out empty, while the note, the price and the promotions are still
// filled because they come from the order itself.
CartLineText cartLineText(const OrderDetail& line, const MenuTables* tables, std::int64_t language) {
  CartLineText t;
  t.name = cartItemName(tables, line.menuItemID, language);
  if (line.variantID && tables) t.name += " (" + ItemNameUtil::getVariantName(*tables, *line.variantID, language) + ")";
  for (const auto& p : line.promotionList) t.promotions.push_back("Promo: " + p.name);
  if (!line.modifierList.empty()) {
    std::vector<std::string> names;
    for (const auto& m : line.modifierList)
      names.push_back(countedLabel(tables ? ItemNameUtil::getModifierName(*tables, m.modifierItemID, language) : "",
                                   m.quantity));
    t.modifiers = countedShortList(names);
    // Runs on the joined text, so parentheses inside a modifier's own name are removed along with
    // the others.
    std::erase_if(t.modifiers, [](char c) { return c == '(' || c == ')'; });
  }
  for (const auto& c : line.comboDetailsList) t.combos.push_back(countedLabel(cartItemName(tables, c.menuItemID, language), c.quantity));
  t.note = line.note.value_or("");
  t.price = MathUtils::currencyFormat(line.subtotalAmount);
  if (!line.promotionList.empty() && line.promotionList.front().amount > 0) {
    for (const auto& p : line.promotionList)
      if (p.amount > 0) t.promotionAmounts.push_back("- $" + twoDecimals(p.amount));
  }
  return t;
}

// Builds the rows from top to bottom, leaving out those that do not apply. The first promotion has
// a row of its own, so its amount is taken out of the discount row to avoid showing it twice: a
// total discount of 5.00 with a first promotion of 2.00 gives "$3.00" and "$2.00". If the
// promotion makes up the whole discount, the difference is 0 and the discount row is dropped.
std::vector<CartTotalRow> cartTotals(const Order& order) {
  std::vector<CartTotalRow> rows;
  rows.push_back({"kiosk.viewOrder.subTotal", {}, MathUtils::currencyFormat(order.subtotalAmount)});
  const double firstPromotion = order.promotionList.empty() ? 0.0 : order.promotionList.front().amount;
  const double discount = MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(order.totalDiscountAmount.value_or(0)),
                                                                   -MathUtils::toCents(firstPromotion)));
  if (discount > 0) rows.push_back({"kiosk.viewOrder.discount", {}, "$" + twoDecimals(discount), true});
  if (!order.promotionList.empty())
    rows.push_back({{}, order.promotionList.front().name, "$" + twoDecimals(firstPromotion), true});
  // Depends on the tax list and not on the amount, so an order whose taxes come to zero still
  // shows the row.
  if (!order.taxList.empty()) rows.push_back({"kiosk.viewOrder.tax", {}, MathUtils::currencyFormat(order.totalTaxAmount)});
  rows.push_back({"kiosk.viewOrder.total", {}, MathUtils::currencyFormat(order.totalAmount), false, true});
  return rows;
}

// The order of the tests matters. The table tracker comes first because its page makes the card or
// cash choice itself after the number is confirmed. Missing settings mean neither a tracker nor
// cash. With cards off the result is the counter, whatever the cash setting says.
CheckOutRoad checkOutRoad(const Order& order, const SelfOrderSetting* settings, bool acceptCreditCard) {
  if (order.orderType == "stay" && settings && settings->tableTrackerMode.value_or(false))
    return CheckOutRoad::TrackingNumber;
  const bool cash = settings && settings->acceptCashPmt.value_or(false);
  if (acceptCreditCard) return cash ? CheckOutRoad::Payment : CheckOutRoad::CardTip;
  return CheckOutRoad::Counter;
}

// ---- the comment dialog

CommentDialogController::CommentDialogController(KioskShell* shell, std::string detailId, QString note,
                                                 std::function<void()> close, QObject* parent)
    : QObject(parent), m_shell(shell), m_detailId(std::move(detailId)), m_close(std::move(close)) {
  setText(note);
}

void CommentDialogController::setText(const QString& text) {
  QString cut = text;
  // Counted in characters: a pair of surrogates is one.
  const QList<uint> chars = cut.toUcs4();
  // Cutting by code points keeps an emoji at the limit whole, where cutting the QString by its own
  // units could leave half a surrogate pair.
  if (chars.size() > kMaxLength) cut = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), kMaxLength);
  // The text that came is refused in part: say so, so the field takes it back.
  if (cut == m_text && cut == text) return;
  // When the text is already at the limit and one more character arrives, cut equals m_text but
  // not the incoming text, so changed is still emitted and the field drops the extra character.
  m_text = cut;
  Q_EMIT changed();
}

void CommentDialogController::fieldTapped() {
  if (m_keyboardOpen) return;
  m_keyboardOpen = true;
  Q_EMIT changed();
}

void CommentDialogController::cancel() {
  if (m_close) m_close();
}

void CommentDialogController::confirm() {
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  // Runs detached, so the dialog closes without waiting for the note to be stored. The cart shows
  // the new text once the order changes and the page rebuilds.
  if (orders) startDetached(orders->setNote(m_detailId, m_text.toStdString(), 0), "kiosk line note");
  if (m_close) m_close();
}

// ---- the page

ViewOrderPageController::ViewOrderPageController(QObject* parent) : QObject(parent) {}

ViewOrderPageController::~ViewOrderPageController() = default;

// Must run before the page is used: it sets the shell that the actions need and the debouncer
// without which check-out does nothing. The first rebuild fills the page from the order already
// held, since the connections report later changes only. The promotion check runs detached so that
// the cart does not wait for the network.
void ViewOrderPageController::open(KioskShell& shell) {
  m_shell = &shell;
  m_debouncer = std::make_unique<Debouncer>(shell.timers());
  const KioskShellDeps& d = shell.deps();
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &ViewOrderPageController::rebuild);
  if (d.holders) connect(&d.holders->languageCode, &Holder::changed, this, &ViewOrderPageController::rebuild);
  rebuild();
  startDetached(checkIsPromoCodeAvailable(), "kiosk promotion availability");
}

QCoro::Task<> ViewOrderPageController::checkIsPromoCodeAvailable() {
  QPointer<ViewOrderPageController> self(this);
  if (!m_shell) co_return;
  const KioskShellDeps& d = m_shell->deps();
  const bool available = co_await kelth::checkIsPromoCodeAvailable(d.env, d.onlineOrderHost);
  if (!self) co_return;
  // Both flags are set before the signal, so a listener cannot see the check as ended while still
  // reading the old answer.
  m_promotionAvailable = available;
  m_checking = false;
  Q_EMIT checkingChanged();
}

// Rewrites the whole view from the held order instead of patching it, so one function serves an
// order change, a language change and the first showing. Without an order the lines, the count and
// the totals end up empty, and the signal is still sent.
void ViewOrderPageController::rebuild() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const auto order = cartOrder(m_shell);
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  const Data* data = d && d->store ? d->store->cachedData().get() : nullptr;
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;
  const std::string logo = d && d->storage ? d->storage->logoUrl() : std::string();

  // m_details and m_lines must stay in step, entry for entry: the screen sends back a position in
  // m_lines, and lineAt() looks it up in m_details. Skipping or sorting lines in one of them alone
  // would make a tap act on the wrong line.
  m_details = cartSeatLines(order.get());
  m_lines.clear();
  m_itemCount = 0;
  for (const auto& line : m_details) {
    const CartLineText t = cartLineText(*line, tables, language);
    std::string image = ItemImageUtils::getMenuItemImageUrl(data, line->menuItemID);
    // An item without a picture of its own shows the store's logo.
    if (image.empty()) image = logo;
    // Counts pieces and not lines: quantities of 2 and 3 add up to 5.
    m_itemCount += int(line->quantity);
    m_lines.push_back(QVariantMap{{"id", cartText(line->id.value_or(""))},
                                  {"name", cartText(t.name)},
                                  {"promotions", cartTexts(t.promotions)},
                                  {"modifiers", cartText(t.modifiers)},
                                  {"combos", cartTexts(t.combos)},
                                  {"note", cartText(t.note)},
                                  {"price", cartText(t.price)},
                                  {"promotionAmounts", cartTexts(t.promotionAmounts)},
                                  {"quantity", qint64(line->quantity)},
                                  {"canReduce", line->quantity > 1},
                                  {"imageUrl", cartText(loadableImageUrl(image))}});
  }
  m_totals.clear();
  if (order) {
    for (const CartTotalRow& r : cartTotals(*order))
      m_totals.push_back(QVariantMap{{"key", cartText(r.key)}, {"label", cartText(r.label)}, {"value", cartText(r.value)},
                                     {"error", r.error}, {"total", r.total}});
  }
  // A code on the order shows as applied, whichever page applied it.
  if (order && order->promotionCode) {
    // The comparison below keeps promotionChanged quiet when a rebuild brings nothing new. An
    // order without a code leaves this state alone, so a code the guest is still typing survives a
    // rebuild caused by something else.
    const QString code = cartText(*order->promotionCode);
    if (code != m_promoCode || !m_promoApplied || m_promoMessage != QLatin1String(kApplied)) {
      m_promoCode = code;
      m_promoApplied = true;
      m_promoMessage = QLatin1String(kApplied);
      Q_EMIT promotionChanged();
    }
  }
  Q_EMIT orderChanged();
}

// Returns null for a position outside the list, which callers treat as nothing to do. The shared
// pointer keeps the line alive for coroutines that hold it while a rebuild replaces m_details.
std::shared_ptr<OrderDetail> ViewOrderPageController::lineAt(int index) const {
  if (index < 0 || index >= int(m_details.size())) return nullptr;
  return m_details[std::size_t(index)];
}

// setQuantity and deleteItem are given no line, so the choice has to be in the holder before
// either is called.
void ViewOrderPageController::select(const std::shared_ptr<OrderDetail>& line) {
  if (m_shell && m_shell->deps().holders) m_shell->deps().holders->selectedOrderDetails.set({line});
}

void ViewOrderPageController::addQty(int index) {
  const auto line = lineAt(index);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!line || !orders) return;
  select(line);
  startDetached(orders->setQuantity(line->quantity + 1), "kiosk cart quantity up");
}

void ViewOrderPageController::reduceQty(int index) {
  const auto line = lineAt(index);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  // A quantity of 2 can go down to 1 but no further. Taking the last piece off goes through
  // delete, which asks the guest first.
  if (!line || !orders || line->quantity <= 1) return;
  select(line);
  startDetached(orders->setQuantity(line->quantity - 1), "kiosk cart quantity down");
}

bool ViewOrderPageController::deleteClick(int index) {
  const auto line = lineAt(index);
  if (!line) return false;
  // Captures the line and not its index, because a rebuild while the question is open can shift
  // the positions.
  return m_guard.trigger([self = QPointer(this), line]() -> QCoro::Task<> {
    if (self) co_await self->deleteLine(line);
  }, "kiosk cart delete");
}

QCoro::Task<> ViewOrderPageController::deleteLine(std::shared_ptr<OrderDetail> line) {
  QPointer<ViewOrderPageController> self(this);
  if (!m_shell) co_return;
  const bool yes = co_await kioskConfirm(*m_shell, QStringLiteral("kiosk.viewOrder.deleteItem"), true);
  if (!yes || !self || !m_shell) co_return;
  // Selected after the answer and not before: a declined delete leaves the selection untouched,
  // and a selection made elsewhere while the question was open cannot redirect the delete.
  select(line);
  if (OrderService* orders = m_shell->deps().orderService) startDetached(orders->deleteItem(), "kiosk cart delete");
}

bool ViewOrderPageController::commentClick(int index) {
  const auto line = lineAt(index);
  if (!line) return false;
  return m_guard.trigger([self = QPointer(this), line]() -> QCoro::Task<> {
    if (self) co_await self->comment(line);
  }, "kiosk cart comment");
}

QCoro::Task<> ViewOrderPageController::comment(std::shared_ptr<OrderDetail> line) {
  QPointer<ViewOrderPageController> self(this);
  DialogService* dialogs = m_shell ? m_shell->deps().dialogs : nullptr;
  if (!dialogs) co_return;
  select(line);
  QPointer<DialogService> host = dialogs;
  // The page is the parent, so Qt deletes the dialog's controller with it if the page goes first.
  // The close callback holds the dialog service weakly for the same reason, as it may be called
  // late.
  auto* dialog = new CommentDialogController(m_shell, line->id.value_or(""), cartText(line->note.value_or("")), [host] {
    if (host) host->closeKeyed(QVariant());
  }, this);
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/ViewOrderPageDetailCommentDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(dialog)}};
  d.barrierDismissible = false;
  d.width = 1080;
  co_await dialogs->openKeyed(std::move(d));
  // If the page is gone its child is gone too, and the raw pointer must not be touched. Otherwise
  // the controller is freed here, so that repeated comments do not pile up on a page that stays
  // open.
  if (self) dialog->deleteLater();
}

void ViewOrderPageController::editClick(int index) {
  const auto line = lineAt(index);
  if (!line || !m_shell) return;
  select(line);
  const KioskShellDeps& d = m_shell->deps();
  const auto tables = d.store ? d.store->menuTables() : nullptr;
  if (!tables || !d.holders) return;
  // Matches both the item and the menu, because one item can be placed on several menus and the
  // placement carries details of its own, such as multiPrice.
  const auto found = std::find_if(tables->menuBookItems.begin(), tables->menuBookItems.end(), [&](const auto& placed) {
    return placed && placed->menuItemId == line->menuItemID && placed->menuId == line->menuID;
  });
  // An item on none of the loaded menus has nothing to edit.
  if (found == tables->menuBookItems.end()) return;
  const auto& placed = *found;
  d.holders->selectedMenuItem.set(placed);
  const MenuItem* item = cartCatalogItem(*placed, d.store->cachedData().get());
  // The modifications page opens for several prices, modifier groups or combo sections. For a
  // plain item the tap merely updates the selections. If the catalogue item is not found,
  // multiPrice alone decides.
  const bool options = placed->multiPrice.value_or(false) ||
                       (item && (!item->modifierGroups.empty() || !item->comboSections.empty()));
  if (options) m_shell->navigator().push("/modifications", QVariant::fromValue(modificationsScreen(*m_shell, true)));
}

void ViewOrderPageController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

void ViewOrderPageController::checkOutClick() {
  if (!m_debouncer || !canCheckOut()) return;
  // The quiet time folds a burst of taps into one check-out, and the guard then refuses another
  // while that one is still awaiting its payment.
  m_debouncer->debounce(QStringLiteral("checkout"), kCheckOutQuiet, [self = QPointer(this)] {
    if (!self) return;
    self->m_guard.trigger([self]() -> QCoro::Task<> {
      if (self) co_await self->checkOut();
    }, "kiosk check-out");
  });
}

QCoro::Task<> ViewOrderPageController::checkOut() {
  QPointer<ViewOrderPageController> self(this);
  const auto order = cartOrder(m_shell);
  // Looked up again here because the order or the shell may have gone during the quiet time after
  // the tap.
  if (!m_shell || !order) co_return;
  const KioskShellDeps& d = m_shell->deps();
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const SelfOrderSetting* settings = data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr;
  const bool card = d.storage ? d.storage->acceptCreditCardPayment() : true;
  Navigator& nav = m_shell->navigator();
  // Three of the roads end with a page push. The counter alone leaves the switch and goes on to
  // the cash payment callback, which has to be installed for anything to happen.
  switch (checkOutRoad(*order, settings, card)) {
    case CheckOutRoad::TrackingNumber:
      nav.push("/tracking-number");
      co_return;
    case CheckOutRoad::Payment:
      nav.push("/payment");
      co_return;
    case CheckOutRoad::CardTip:
      nav.push("/tip-input", QVariant::fromValue(tipInputScreen(*m_shell, QStringLiteral("creditCard"))));
      co_return;
    case CheckOutRoad::Counter:
      break;
  }
  if (!d.kioskCashPayment) co_return;
  const bool directSend = settings && settings->directSendKitchen.value_or(false);
  const bool done = co_await d.kioskCashPayment(directSend, order->id);
  // The payment may outlast the page, so page and shell are tested again before the push.
  if (done && self && m_shell) m_shell->navigator().push("/cash-complete");
}

void ViewOrderPageController::setPromoCode(const QString& code) {
  // Returning on equal text ends the round trip between the input field and the property, which
  // could otherwise keep notifying each other.
  if (code == m_promoCode) return;
  m_promoCode = code;
  Q_EMIT promotionChanged();
}

void ViewOrderPageController::setKeyboard(bool open) {
  if (open == m_keyboardOpen) return;
  m_keyboardOpen = open;
  Q_EMIT keyboardChanged();
}

void ViewOrderPageController::promoFieldTapped() { setKeyboard(!m_keyboardOpen); }

void ViewOrderPageController::promoFocusChanged(bool focused) {
  m_promoFocused = focused;
  if (!m_debouncer) return;
  // The focus is read when the wait ends, not when it starts. If the field loses the focus and
  // regains it within the quiet time, the keyboard stays open.
  m_debouncer->debounce(QStringLiteral("closeKeyboard"), kKeyboardQuiet, [self = QPointer(this)] {
    if (self && !self->m_promoFocused && self->m_keyboardOpen) self->setKeyboard(false);
  });
}

bool ViewOrderPageController::promoAction() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->applyOrRemove();
  }, "kiosk promotion code");
}

// One button serves both directions, and m_promoApplied decides which. The service's answer is
// awaited before any state changes, so a request that throws leaves the code, the flag and the
// message as they were and sends no signal.
QCoro::Task<> ViewOrderPageController::applyOrRemove() {
  QPointer<ViewOrderPageController> self(this);
  PromotionService* promotions = m_shell ? m_shell->deps().promotions : nullptr;
  if (!promotions) co_return;
  try {
    if (m_promoApplied) {
      const bool removed = co_await promotions->removePromoCode();
      if (!self) co_return;
      if (removed) m_promoCode.clear();
      m_promoApplied = false;
      m_promoMessage.clear();
    } else {
      const Json result = co_await promotions->setPromoCode(m_promoCode.toStdString());
      if (!self) co_return;
      // An answer without "result" counts as refused, and one without "message" shows an empty
      // text.
      m_promoApplied = result.value("result", false);
      m_promoMessage = cartText(result.value("message", ""));
    }
    Q_EMIT promotionChanged();
  } catch (const RequestError&) {
    // The centred toast told it; the panel keeps its result.
  }
}

}  // namespace kelth
