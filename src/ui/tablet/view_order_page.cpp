/*
 * Drives the tablet's cart and order view: it turns the held order into row and total maps for QML
 * and passes the guest's taps on to the order, kitchen, promotion and navigation code. open
 * connects the holders to rebuild, which recomputes the shown state in one pass and emits changed;
 * the row handlers go through the order service, and the rows follow when the holder reports a
 * change. The free functions hold the rules and take their data as arguments, while the controller
 * adds state and waiting. Coroutines that go on using the page or shell after a wait test a
 * QPointer first.
 */
#include "ui/tablet/view_order_page.h"

#include <QVariant>

#include <algorithm>
#include <exception>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/format/double_extension.h"
#include "core/format/short_list.h"
#include "core/http/log_service.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/variant_group.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/settings/self_order_setting.h"
#include "services/cloud/promo_code_availability.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_keys.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/controls/passcode_controller.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/tablet_header.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {

QString cartQText(const std::string& s) { return QString::fromStdString(s); }

QStringList cartQTexts(const std::vector<std::string>& list) {
  QStringList out;
  for (const auto& s : list) out << cartQText(s);
  return out;
}

// The cart works on the first seat alone. Null stands for no order, no seats or an empty first
// entry, so callers need one test.
const OrderSeat* cartFirstSeat(const Order* order) {
  if (!order || order->seatList.empty()) return nullptr;
  return order->seatList.front().get();
}

// A line without a status is not new, so it lands among the sent lines.
bool isNewLine(const OrderDetail& line) { return line.sendStatus && *line.sendStatus == "new"; }

std::string withoutBrackets(std::string text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return text;
}

// Prefers the item carried by the menu entry and searches the catalogue by id otherwise. The
// result is a borrowed pointer: the caller has to keep placed and data alive while using it.
const MenuItem* editCatalogItem(const MenuMenuItem& placed, const Data* data) {
  if (placed.menuItem) return placed.menuItem.get();
  if (!data || !placed.menuItemId) return nullptr;
  for (const auto& item : data->menuItems)
    if (item && item->id == placed.menuItemId) return item.get();
  return nullptr;
}

// The menu-book item of a line: its item on its menu.
std::shared_ptr<const MenuMenuItem> menuBookItemOf(const MenuTables* tables, const OrderDetail& line) {
  if (!tables) return nullptr;
  // Both ids must match, because one item can stand on several menus with its own prices on each.
  for (const auto& placed : tables->menuBookItems)
    if (placed && placed->menuItemId == line.menuItemID && placed->menuId == line.menuID) return placed;
  return nullptr;
}

}  // namespace

// ---- rules -----------------------------------------------------------------

int getTotalQuantity(const Order* order, const std::optional<std::string>& status,
                     const std::optional<std::string>& excluded) {
  const OrderSeat* seat = cartFirstSeat(order);
  if (!seat) return 0;
  std::int64_t total = 0;
  for (const auto& line : seat->detailsList) {
    if (!line) continue;
    const std::string sendStatus = line->sendStatus.value_or("");
    // status wins over excluded, and with neither the sum stays 0. With 2 of a "new" line, 1 of a
    // "sent" line and 3 of a line without status, status "new" gives 2 and excluded "new" gives 4.
    if (status ? sendStatus == *status : (excluded && sendStatus != *excluded)) total += line->quantity;
  }
  return int(total);
}

// Splits the first seat's lines in two: sent false gives the new ones, sent true the rest. Null
// entries are dropped and the order is kept, so callers may dereference each result.
std::vector<std::shared_ptr<OrderDetail>> firstSeatLines(const Order* order, bool sent) {
  std::vector<std::shared_ptr<OrderDetail>> out;
  const OrderSeat* seat = cartFirstSeat(order);
  if (!seat) return out;
  for (const auto& line : seat->detailsList)
    if (line && isNewLine(*line) != sent) out.push_back(line);
  return out;
}

bool hasUnsentLine(const Order* order) { return !firstSeatLines(order, false).empty(); }

// Counts sent lines too, unlike hasUnsentLine. A true answer also proves that the order is not
// null, which confirmClick relies on.
bool hasFirstSeatLine(const Order* order) {
  const OrderSeat* seat = cartFirstSeat(order);
  return seat && std::any_of(seat->detailsList.begin(), seat->detailsList.end(), [](const auto& l) { return l != nullptr; });
}

ItemInfoText itemInfoText(const OrderDetail& line, const MenuTables* tables, std::int64_t language) {
  ItemInfoText t;
  if (tables) {
    t.name = ItemNameUtil::getItemName(*tables, line.menuItemID, language);
    // The variant follows the item name in brackets; a line without a variant shows the bare name.
    if (line.variantID) t.name += " (" + ItemNameUtil::getVariantName(*tables, *line.variantID, language) + ")";
  }
  for (const auto& p : line.promotionList) t.promotions.push_back("Promo: " + p.name);
  if (!line.modifierList.empty()) {
    // The brackets go from every name, so the length counts what shows.
    std::vector<std::string> names;
    // Without menu tables the modifier names are empty, but the quantities still go through
    // countedLabel.
    for (const auto& m : line.modifierList)
      names.push_back(withoutBrackets(
          countedLabel(tables ? ItemNameUtil::getModifierName(*tables, m.modifierItemID, language) : std::string(),
                       m.quantity)));
    t.modifiers = shortJoinedList(names);
  }
  t.note = line.note.value_or("");
  return t;
}

std::vector<std::string> rowPromotionAmounts(const OrderDetail& line) {
  std::vector<std::string> out;
  // The first promotion decides whether amounts are shown: 2 then 0 gives "- $ 2.00" alone, while
  // a first amount of 0 gives an empty list.
  if (line.promotionList.empty() || !(line.promotionList.front().amount > 0)) return out;
  for (const auto& p : line.promotionList)
    if (p.amount > 0) out.push_back("- $ " + DoubleExtension::toStringAsFixed(p.amount, 2));
  return out;
}

std::string sentRowMoney(double amount) { return "$" + DoubleExtension::toStringAsFixed(amount, 2); }

// Builds the rows from top to bottom of the bill. A row has either a text key or a name taken from
// the order, with the other left empty. Subtotal, tax and total are there even at zero; service
// charge, gratuity and tip need an amount above zero.
std::vector<ViewOrderTotalRow> viewOrderTotals(const Order& order) {
  std::vector<ViewOrderTotalRow> rows;
  rows.push_back({"kiosk.viewOrder.subTotal", {}, MathUtils::currencyFormat(order.subtotalAmount)});
  for (const auto& d : order.discountList) rows.push_back({{}, d.name, "- " + MathUtils::currencyFormat(d.amount)});
  for (const auto& p : order.promotionList) rows.push_back({{}, p.name, "- " + MathUtils::currencyFormat(p.amount)});
  if (order.serviceChargeAmount > 0)
    rows.push_back({"kiosk.viewOrder.serviceCharge", {}, MathUtils::currencyFormat(order.serviceChargeAmount)});
  rows.push_back({"kiosk.viewOrder.tax", {}, MathUtils::currencyFormat(order.totalTaxAmount)});
  if (order.gratutityAmount > 0)
    rows.push_back({"kiosk.viewOrder.gratuity", {}, MathUtils::currencyFormat(order.gratutityAmount)});
  if (order.tipsAmount > 0) rows.push_back({"kiosk.viewOrder.tip", {}, MathUtils::currencyFormat(order.tipsAmount)});
  // The last field marks the total row, so QML can tell it from the others.
  rows.push_back({"kiosk.viewOrder.total", {}, MathUtils::currencyFormat(order.totalAmount), true});
  return rows;
}

// The label has to match what actionClick does: the same three modes are known to both, and in the
// two table modes an unsent line means send rather than check out. Another mode gives an empty
// key, and its tap does nothing.
QString actionButtonKey(const std::string& mode, const Order* order) {
  if (mode == "selfOrder") return QStringLiteral("kiosk.viewOrder.confirmOrder");
  if (mode == "staffOrder" || mode == "useTableSide")
    return hasUnsentLine(order) ? QStringLiteral("kiosk.viewOrder.sendOrder") : QStringLiteral("kiosk.viewOrder.checkOut");
  return {};
}

bool isEditable(const MenuMenuItem* placed, const MenuItem* item) {
  if (!placed) return false;
  // Several prices are enough by themselves, even when no catalogue item was found; otherwise the
  // item must have modifier groups or combo sections to choose from.
  return placed->multiPrice.value_or(false) || (item && (!item->modifierGroups.empty() || !item->comboSections.empty()));
}

std::vector<MenuMenuItemPricePtr> editPriceList(const MenuMenuItem& placed) {
  std::vector<MenuMenuItemPricePtr> out;
  for (const auto& p : placed.prices)
    if (p && p->isActived.value_or(false)) out.push_back(p);
  return out;
}

std::shared_ptr<VariantGroup> editVariantGroup(const std::vector<MenuMenuItemPricePtr>& prices,
                                               const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                               std::optional<std::int64_t> variantId) {
  // With one price or none there is nothing to choose between, and without a variant no group can
  // be looked up.
  if (prices.size() <= 1 || !variantId) return nullptr;
  std::shared_ptr<VariantGroup> found;
  for (const auto& g : groups) {
    if (!g || !g->isActive.value_or(false)) continue;
    const bool holds = std::any_of(g->variantList.begin(), g->variantList.end(),
                                   [&](const auto& v) { return v && v->id == variantId; });
    if (!holds) continue;
    // Two groups holding it name no one group: no variant step.
    if (found) return nullptr;
    // The search goes on after a hit to find a second one. Variant 7 in one active group gives
    // that group, in two active groups null; an inactive group holding it does not count.
    found = g;
  }
  return found;
}

// ---- the sent notice -------------------------------------------------------

QCoro::Task<> showSentNotice(QPointer<TabletShell> shell, BodyDialogs& dialogs, std::chrono::milliseconds after) {
  // dialogs is used before the first wait only. It belongs to the page, which may be gone by the
  // time the notice closes, so nothing after co_await may touch it.
  if (!shell) co_return;
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ViewOrderPageSentNotice.qml");
  OpenedDialog opened = dialogs.open(std::move(d));
  const DialogHandle handle = opened.handle;
  // The timer closes only its own notice, and nothing once it went.
  auto shown = std::make_shared<bool>(true);
  // The timer is not cancelled when the guest closes the notice early; it still fires and finds
  // the shared flag false. The flag lives on the heap because the coroutine's own frame may be
  // gone by then.
  shell->timers().singleShot(after, [handle, shown] {
    if (*shown) handle.close();
  });
  co_await opened;
  *shown = false;
}

// ---- the page --------------------------------------------------------------

TabletPage viewOrderPage(TabletShell& shell, const QString& segment) {
  TabletPage p;
  p.name = QStringLiteral("ViewOrderPage");
  p.page = tabletPage("ViewOrderPage");
  // The factory may run after this function has returned, so it holds the shell weakly. If the
  // shell is gone, the controller is made without open and its methods find no shell.
  p.controller = [shell = QPointer(&shell), segment]() -> std::unique_ptr<QObject> {
    auto c = std::make_unique<ViewOrderPageController>();
    if (shell) c->open(*shell, segment);
    return c;
  };
  return p;
}

ViewOrderPageController::ViewOrderPageController(QObject* parent) : QObject(parent) {}

ViewOrderPageController::~ViewOrderPageController() = default;

void ViewOrderPageController::open(TabletShell& shell, const QString& segment) {
  m_shell = &shell;
  m_segment = segment;
  const TabletShellDeps& d = shell.deps();
  // The dialog host is set before anything can open a dialog through m_dialogs.
  m_dialogs.setHost(d.dialogs);
  // The connections have this controller as receiver, so they end with it.
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &ViewOrderPageController::rebuild);
  if (d.holders) {
    connect(&d.holders->tabletOrderMode, &Holder::changed, this, &ViewOrderPageController::rebuild);
    connect(&d.holders->languageCode, &Holder::changed, this, &ViewOrderPageController::rebuild);
  }
  // The state starts from the order as it is now, then follows apply and remove.
  if (const auto current = order(); current && current->promotionCode) {
    m_promoCode = cartQText(*current->promotionCode);
    // A code on the order counts as applied, so the next promoAction removes it instead of sending
    // it again.
    m_promoResult = true;
    m_promoMessage = QLatin1String(kApplied);
  }
  // The connections report later changes only, so the first state is built here.
  rebuild();
  startDetached(checkIsPromoCodeAvailable(), "tablet promotion availability");
}

std::shared_ptr<const Order> ViewOrderPageController::order() const {
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  // Read from the holder at each call, so code that runs after a wait gets the present order, not
  // the one it started with.
  return current ? current->value() : nullptr;
}

std::string ViewOrderPageController::mode() const {
  // Without holders the page acts as a self-order tablet.
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->tabletOrderMode.value().mode
                                            : std::string("selfOrder");
}

bool ViewOrderPageController::selfOrder() const { return mode() == "selfOrder"; }

QCoro::Task<> ViewOrderPageController::checkIsPromoCodeAvailable() {
  QPointer<ViewOrderPageController> self(this);
  if (!m_shell || m_promoStarted) co_return;
  // Set before the wait, so a second call in the meantime does not ask again.
  m_promoStarted = true;
  const TabletShellDeps& d = m_shell->deps();
  const bool available = co_await kelth::checkIsPromoCodeAvailable(d.env, d.onlineOrderHost);
  if (!self) co_return;
  m_promoAvailable = available;
  Q_EMIT promoChanged();
}

void ViewOrderPageController::rebuild() {
  const TabletShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const auto current = order();
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  const Data* data = d && d->store ? d->store->cachedData().get() : nullptr;
  // Language 1 is the fallback when there are no holders.
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;

  // One map builder serves both lists, so cart and sent rows have the same keys; sent changes the
  // price format alone.
  const auto row = [&](const OrderDetail& line, bool sent) {
    const ItemInfoText t = itemInfoText(line, tables, language);
    const auto placed = menuBookItemOf(tables, line);
    // A line whose item is no longer on its menu has no entry to edit and shows as not editable.
    const bool editable = placed && isEditable(placed.get(), editCatalogItem(*placed, data));
    const std::string image = ItemImageUtils::getMenuItemImageUrl(data, line.menuItemID);
    // "name" carries the variant in brackets, "itemName" is the plain item name.
    return QVariantMap{{"id", cartQText(line.id.value_or(""))},
                       {"name", cartQText(t.name)},
                       {"itemName", cartQText(tables ? ItemNameUtil::getItemName(*tables, line.menuItemID, language)
                                                     : std::string())},
                       {"promotions", cartQTexts(t.promotions)},
                       {"modifiers", cartQText(t.modifiers)},
                       {"note", cartQText(t.note)},
                       {"price", cartQText(sent ? sentRowMoney(line.subtotalAmount)
                                                : MathUtils::currencyFormat(line.subtotalAmount))},
                       {"promotionAmounts", cartQTexts(rowPromotionAmounts(line))},
                       {"quantity", qint64(line.quantity)},
                       {"editable", editable},
                       {"imageUrl", image.empty() ? QString() : cartQText(loadableImageUrl(image))}};
  };
  // m_cart and m_cartLines come from the same list, so a row index from QML finds its line. With
  // lines new, sent, new, the cart rows 0 and 1 are the first and third line. Changing one list
  // without the other would make taps hit the wrong line.
  m_cart = firstSeatLines(current.get(), false);
  m_cartLines.clear();
  for (const auto& line : m_cart) m_cartLines.push_back(row(*line, false));
  m_sentLines.clear();
  for (const auto& line : firstSeatLines(current.get(), true)) m_sentLines.push_back(row(*line, true));
  m_totals.clear();
  if (current) {
    for (const ViewOrderTotalRow& r : viewOrderTotals(*current))
      m_totals.push_back(QVariantMap{
          {"key", cartQText(r.key)}, {"label", cartQText(r.label)}, {"value", cartQText(r.value)}, {"total", r.total}});
  }
  // These are sums of quantities, not numbers of rows: one line of 3 counts as 3.
  m_cartCount = getTotalQuantity(current.get(), std::string("new"));
  m_orderCount = getTotalQuantity(current.get(), std::nullopt, std::string("new"));
  m_actionKey = actionButtonKey(mode(), current.get());
  // Emitted once, after all fields are set, so QML does not read a mix of old and new state.
  Q_EMIT changed();
}

void ViewOrderPageController::setSegment(const QString& segment) {
  if (segment == m_segment) return;
  m_segment = segment;
  Q_EMIT segmentChanged();
}

void ViewOrderPageController::closeClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

void ViewOrderPageController::toast(const QString& key, bool centre) const {
  const TabletShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  // The text needs both the dialog host and the translations; without either the message is
  // dropped.
  if (!d || !d->dialogs || !d->i18n) return;
  d->dialogs->showMessage(d->i18n->tr(key), centre ? DialogService::Position::Center : DialogService::Position::Top);
}

void ViewOrderPageController::log(std::string line) const {
  if (m_shell && m_shell->deps().env)
    startDetached(LogService(m_shell->deps().env).info(std::move(line)), "tablet log line");
}

// ---- rows ------------------------------------------------------------------

std::shared_ptr<OrderDetail> ViewOrderPageController::cartLineAt(int row) const {
  // The index comes from QML and may be older than the last rebuild, so one out of range gives
  // null and the handlers do nothing.
  if (row < 0 || row >= int(m_cart.size())) return nullptr;
  return m_cart[std::size_t(row)];
}

void ViewOrderPageController::select(const std::shared_ptr<OrderDetail>& line) {
  // Publishes the line as the whole selection. setQuantity and deleteItem are given no line by
  // their callers here, so select has to come before them.
  if (m_shell && m_shell->deps().holders) m_shell->deps().holders->selectedOrderDetails.set({line});
}

// The shown quantity plus or minus one, at every tap.
void ViewOrderPageController::onAdd(int row) {
  const auto line = cartLineAt(row);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!line || !orders) return;
  select(line);
  // Sends the resulting quantity, not a difference: a line of 2 sends 3.
  startDetached(orders->setQuantity(line->quantity + 1), "tablet cart quantity up");
}

void ViewOrderPageController::onReduce(int row) {
  const auto line = cartLineAt(row);
  OrderService* orders = m_shell ? m_shell->deps().orderService : nullptr;
  if (!line || !orders) return;
  // The last piece is not set to zero but goes through the delete dialog: 2 becomes 1 at once, 1
  // asks first.
  if (line->quantity <= 1) {
    onDelete(row);
    return;
  }
  select(line);
  startDetached(orders->setQuantity(line->quantity - 1), "tablet cart quantity down");
}

void ViewOrderPageController::onDelete(int row) {
  const auto line = cartLineAt(row);
  if (!line) return;
  // Captures the line, not the row, since a rebuild while the dialog is open can move the rows.
  // Delete, comment and the action button share m_guard, so they do not overlap.
  m_guard.trigger([self = QPointer(this), line]() -> QCoro::Task<> {
    if (self) co_await self->deleteLine(line);
  }, "tablet cart delete");
}

QCoro::Task<> ViewOrderPageController::deleteLine(std::shared_ptr<OrderDetail> line) {
  QPointer<ViewOrderPageController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ViewOrderPageDeleteDialog.qml");
  const std::optional<QVariant> answer = co_await m_dialogs.open(std::move(d));
  // No answer means the dialog was closed without a choice and counts as no.
  if (!self || !m_shell || !answer || !answer->toBool()) co_return;
  // Selected after the answer, because another line may have been selected while the dialog was
  // open.
  select(line);
  if (OrderService* orders = m_shell->deps().orderService) startDetached(orders->deleteItem(), "tablet cart delete");
}

void ViewOrderPageController::commentClick(int row) {
  const auto line = cartLineAt(row);
  if (!line) return;
  m_guard.trigger([self = QPointer(this), line]() -> QCoro::Task<> {
    if (self) co_await self->comment(line);
  }, "tablet cart comment");
}

QCoro::Task<> ViewOrderPageController::comment(std::shared_ptr<OrderDetail> line) {
  QPointer<ViewOrderPageController> self(this);
  // Taken before the wait, so the note goes to the line that was tapped.
  const std::string id = line->id.value_or("");
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ViewOrderPageComment.qml");
  d.properties = {{"note", cartQText(line->note.value_or(""))}};
  const std::optional<QVariant> text = co_await m_dialogs.open(std::move(d));
  // The close control and a tap beside the card save nothing.
  if (!self || !m_shell || !text || !text->canConvert<QString>()) co_return;
  // The note call names its line by id, so unlike quantity and delete it needs no select first. An
  // emptied text is sent as well, which is not the same as no answer.
  if (OrderService* orders = m_shell->deps().orderService)
    startDetached(orders->setNote(id, text->toString().toStdString(), 0), "tablet cart note");
}

void ViewOrderPageController::onEdit(int row) {
  const auto line = cartLineAt(row);
  if (!line || !m_shell) return;
  // Of a burst of taps only the last edits.
  m_shell->debouncer().debounce(QString::fromLatin1(kEditTag), kEditQuiet, [self = QPointer(this), line] {
    if (self) self->edit(line);
  });
}

void ViewOrderPageController::edit(std::shared_ptr<OrderDetail> line) {
  if (!m_shell || !line) return;
  const TabletShellDeps& d = m_shell->deps();
  const auto tables = d.store ? d.store->menuTables() : nullptr;
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const auto placed = menuBookItemOf(tables.get(), *line);
  // Set even when nothing was found, so the holder does not keep the item of an earlier edit.
  if (d.holders) d.holders->selectedMenuItem.set(placed);
  if (!placed) return;
  const MenuItem* item = editCatalogItem(*placed, data.get());
  if (!isEditable(placed.get(), item)) return;
  // Shown after the checks, so a line that cannot be edited does not bring up the busy sign.
  if (d.dialogs) d.dialogs->showBusy();
  select(line);
  OptionsPageArgs args;
  args.placed = placed;
  // The arguments need an owning pointer, while the lookup gave a raw one. The owner is either the
  // menu entry or the catalogue entry with the same address.
  if (item == placed->menuItem.get()) {
    args.item = placed->menuItem;
  } else if (data) {
    for (const auto& candidate : data->menuItems)
      if (candidate.get() == item) args.item = candidate;
  }
  if (!placed->prices.empty()) args.priceList = editPriceList(*placed);
  // Works on the active prices: two prices with one active leave a list of one, so no variant
  // group is passed.
  args.variantGroup = data ? editVariantGroup(args.priceList, data->variantGroups, line->variantID) : nullptr;
  if (data)
    for (const auto& g : data->modificationGroups) args.modificationGroups.push_back(g);
  args.editMode = true;
  // The options page is pushed as a page object, built from the arguments gathered above.
  m_shell->navigator().push(kPageObject, QVariant::fromValue(optionsPage(*m_shell, std::move(args))));
}

// ---- the action button -----------------------------------------------------

bool ViewOrderPageController::actionClick() {
  if (!m_shell) return false;
  // The mode is read at the tap. selfOrder goes to payment, the two table modes send or check out,
  // and for another mode false tells QML that nothing started.
  const std::string m = mode();
  if (m == "selfOrder")
    return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
      if (self) co_await self->confirmClick();
    }, "tablet cart confirm");
  if (m == "staffOrder" || m == "useTableSide")
    return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
      if (self) co_await self->tableOrderConfirmOnClicked();
    }, "tablet cart send or check out");
  return false;
}

QCoro::Task<> ViewOrderPageController::counterRoad(std::string orderId) {
  QPointer<ViewOrderPageController> self(this);
  QPointer<TabletShell> shell = m_shell;
  // A refused send or hold is shown there, and the guest stays on the cart.
  if (!co_await payAtCounter(shell, std::move(orderId))) co_return;
  if (!self || !shell) co_return;
  // Home is reached only after the notice was shown. The shell is tested once more since the
  // notice is a wait too.
  if (co_await showCashNotice(shell, self->m_dialogs) && shell) shell->goHome();
}

QCoro::Task<> ViewOrderPageController::confirmClick() {
  QPointer<ViewOrderPageController> self(this);
  if (!m_shell) co_return;
  log(kConfirmLog);
  const auto current = order();
  // An order without lines cannot be paid. This test also covers a null order, so current may be
  // dereferenced below.
  if (!hasFirstSeatLine(current.get())) co_return;
  const TabletShellDeps& d = m_shell->deps();
  // Without the local server the order goes to the counter, and that is all.
  if (!d.storage || !d.storage->enableLocalServer()) {
    co_await counterRoad(current->id);
    co_return;
  }
  const auto data = d.store ? d.store->cachedData() : nullptr;
  // Points into data, which the local shared pointer keeps alive for the rest of the call.
  const SelfOrderSetting* settings = data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr;
  Navigator& nav = m_shell->navigator();
  // The tracker comes before the payment choice: a "stay" order with the tracker mode on goes to
  // the tracker page, which then makes the same cash and card choice itself.
  if (current->orderType == "stay" && settings && settings->tableTrackerMode.value_or(false)) {
    nav.push("/tracking-number");
    co_return;
  }
  // Cash and card give "/payment", cash alone the counter, and without cash the card page opens
  // whatever the card setting says.
  if (settings && settings->acceptCashPmt.value_or(false)) {
    if (d.holders && d.holders->tabletOrderMode.value().acceptCreditCardPayment) {
      nav.push("/payment");
      co_return;
    }
    log(kCashLog);
    co_await counterRoad(current->id);
    co_return;
  }
  nav.push("/creditcard");
}

QCoro::Task<bool> ViewOrderPageController::sendNew() {
  KitchenService* kitchen = m_shell ? m_shell->deps().kitchen : nullptr;
  if (!kitchen) co_return false;
  try {
    // False covers both a refused send and an exception, so callers need a single test and stay
    // where they are.
    co_return co_await kitchen->sendNew();
  } catch (const std::exception&) {
    co_return false;  // the client reported it
  }
}

QCoro::Task<> ViewOrderPageController::tableOrderConfirmOnClicked() {
  QPointer<ViewOrderPageController> self(this);
  if (!m_shell) co_return;
  QPointer<TabletShell> shell = m_shell;
  const std::string m = mode();
  // A copy, so the choices below do not shift if the holder changes during a wait.
  const TabletOrderSetting setting =
      m_shell->deps().holders ? m_shell->deps().holders->tabletOrderMode.value() : TabletOrderSetting{};
  const auto current = order();
  if (hasUnsentLine(current.get())) {
    // Staff send without a PIN, and so does a guest when direct sending is on. A guest without it
    // gets the passcode page, where a staff member releases the order.
    if (m == "staffOrder" || setting.directSendKitchen) {
      const bool sent = co_await sendNew();
      // The notice is for the guest at the table; in staffOrder mode a send ends without one.
      if (self && shell && sent && m == "useTableSide") co_await showSentNotice(shell, m_dialogs, kSentNotice);
      co_return;
    }
    openPasscode();
    co_return;
  }
  // From here on all lines are sent and the tap means check out. Staff go on to a payment page or
  // the pay-at-counter text, while a guest is asked whether to call a server.
  if (m == "staffOrder") {
    const auto data = m_shell->deps().store ? m_shell->deps().store->cachedData() : nullptr;
    const bool cash = data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false);
    if (!cash) {
      m_shell->navigator().push("/creditcard");
    } else if (setting.acceptCreditCardPayment) {
      m_shell->navigator().push("/payment");
    } else {
      co_await checkOutDialog(QStringLiteral("kiosk.payAtCounter"), false);
    }
    co_return;
  }
  co_await checkOutDialog(QStringLiteral("kiosk.askServer"), true);
}

QCoro::Task<> ViewOrderPageController::checkOutDialog(QString textKey, bool askServer) {
  QPointer<ViewOrderPageController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ViewOrderPageCheckOutDialog.qml");
  d.properties = {{"textKey", textKey}};
  const std::optional<QVariant> ok = co_await m_dialogs.open(std::move(d));
  // With askServer false the dialog is plain information, and its answer leads to nothing.
  if (!askServer || !self || !m_shell || !ok || !ok->toBool()) co_return;
  // Read after the wait, so the message carries the table as it is set now.
  const TabletOrderSetting setting =
      m_shell->deps().holders ? m_shell->deps().holders->tabletOrderMode.value() : TabletOrderSetting{};
  // Without a table of the device the title names none, as the call for service does.
  try {
    co_await NotificationService(m_shell->deps().env)
        .sendNotificationToPOS(CallServiceController::kCheckOut, CallServiceController::tableName(setting));
  } catch (const std::exception&) {
    // Its toast told it.
  }
}

void ViewOrderPageController::openPasscode() {
  if (!m_shell) return;
  TabletPage page;
  page.name = QStringLiteral("PasscodePage");
  page.page = QUrl(QStringLiteral("qrc:/Kelth/Controls/PasscodePage.qml"));
  // The factory and the callbacks run later than this call, so page and shell are both held
  // weakly.
  page.controller = [self = QPointer(this), shell = m_shell]() -> std::unique_ptr<QObject> {
    auto c = std::make_unique<PasscodePageController>();
    c->setTitle(QStringLiteral("kiosk.askServer"));  // the page translates it
    c->setOnEnter([self](NumberEntryField& field) {
      if (self) self->passcodeEntered(field);
    });
    // The passcode controller is also the receiver, so the connection ends with that page.
    QObject::connect(c.get(), &PasscodePageController::closed, c.get(), [shell] {
      if (shell) shell->navigator().pop();
    });
    return c;
  };
  m_shell->navigator().push(kPageObject, QVariant::fromValue(page));
}

bool ViewOrderPageController::passcodeEntered(NumberEntryField& field) {
  // One send at a time: entering a PIN again while the kitchen call runs does nothing.
  if (!m_shell || m_passcodeSending) return false;
  const TabletShellDeps& d = m_shell->deps();
  QString digits = field.text();
  // One member only: a PIN that several share names nobody.
  const std::optional<Staff> member = d.staffService ? d.staffService->staffWithPin(digits.toStdString()) : std::nullopt;
  digits.fill(QLatin1Char('0'));
  // An unknown PIN ends without a message and leaves the field as it is, while a member without
  // the permission below gets a toast and an empty field.
  if (!member) return false;
  if (!StaffService::hasPermission(member, StaffPermission::takeOrder)) {
    toast(QStringLiteral("noPermission"), false);
    field.clear();
    return false;
  }
  // Set before the coroutine starts, because it runs at once up to its first wait and may even
  // finish. Set afterwards, the flag could stay true and block later entries.
  m_passcodeSending = true;
  startDetached(passcodeSend(), "tablet passcode send");
  return true;
}

QCoro::Task<> ViewOrderPageController::passcodeSend() {
  QPointer<ViewOrderPageController> self(this);
  QPointer<TabletShell> shell = m_shell;
  const bool sent = co_await sendNew();
  if (!self || !shell) co_return;
  // Cleared after a failed send too, so the PIN can be entered again.
  m_passcodeSending = false;
  setSegment(QStringLiteral("cart"));
  // On failure the passcode page stays open for another try.
  if (!sent) co_return;
  // The passcode page is the top one unless something went over it.
  if (auto* holder = shell->navigator().top<TabletPageHolder>();
      holder && qobject_cast<PasscodePageController*>(holder->pageController()))
    shell->navigator().pop();
  toast(QStringLiteral("kiosk.tableOrderSentTitle"), true);
}

// ---- the promotion code ----------------------------------------------------

void ViewOrderPageController::setPromoCode(const QString& code) {
  // Stops the loop that a text field bound both ways would cause by writing back an equal text.
  if (code == m_promoCode) return;
  m_promoCode = code;
  Q_EMIT promoChanged();
}

void ViewOrderPageController::promoCodeClick() {
  // A second tap while the dialog is open does not stack another one.
  if (m_promoHandle.isOpen()) return;
  startDetached(promoDialog(), "tablet promotion code dialog");
}

QCoro::Task<> ViewOrderPageController::promoDialog() {
  QPointer<ViewOrderPageController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ViewOrderPagePromoCodeDialog.qml");
  // The dialog body gets this controller, so it can edit the code and call promoAction on it.
  d.properties = {{"controller", QVariant::fromValue<QObject*>(this)}};
  OpenedDialog opened = m_dialogs.open(std::move(d));
  // Stored before the wait, because applyOrRemove closes the dialog through it while this
  // coroutine is still suspended.
  m_promoHandle = opened.handle;
  co_await opened;
  if (self) m_promoHandle = {};
}

bool ViewOrderPageController::promoAction() {
  // Has a guard of its own, apart from the one for cart actions, so repeated taps send a code once
  // while the request runs.
  return m_promoGuard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->applyOrRemove();
  }, "tablet promotion code");
}

QCoro::Task<> ViewOrderPageController::applyOrRemove() {
  QPointer<ViewOrderPageController> self(this);
  PromotionService* promotions = m_shell ? m_shell->deps().promotions : nullptr;
  if (!promotions) co_return;
  try {
    // One button does both jobs: an applied code is removed, otherwise the typed one is sent.
    if (m_promoResult) {
      const bool removed = co_await promotions->removePromoCode();
      if (!self) co_return;
      if (removed) m_promoCode.clear();
      m_promoResult = false;
      m_promoMessage.clear();
    } else {
      const Json result = co_await promotions->setPromoCode(m_promoCode.toStdString());
      if (!self) co_return;
      const auto flag = result.find("result");
      // A missing "result" or one that is not a boolean counts as not applied, and a "message"
      // that is not a string becomes empty. Testing the type first keeps get from throwing on an
      // odd answer.
      m_promoResult = flag != result.end() && flag->is_boolean() && flag->get<bool>();
      const auto message = result.find("message");
      m_promoMessage = message != result.end() && message->is_string() ? cartQText(message->get<std::string>()) : QString();
    }
  } catch (const std::exception&) {
    // Refused: the client showed the server's text; the dialog stays with the code.
    co_return;
  }
  Q_EMIT promoChanged();
  // Closes after any answer, even one with "result" false, whose text stays in m_promoMessage. An
  // exception returns earlier and skips this.
  m_promoHandle.close();
}

}  // namespace kelth::tablet
