/*
 * Changes the parts of a combo line on the server and rebuilds the local selection from the
 * answer. An operation finds its target through workingLines or selectedComboPart, and the replies
 * received here end in setNewData, which stores the order and selects the changed part again. The
 * next operation relies on that selection. Modifier quantities are the exception, being handed to
 * the modifier and order services. A QPointer taken before each request tells afterwards whether
 * this service still exists.
 */
#include "services/order/combo_service.h"

#include <QPointer>

#include <algorithm>

#include "api/api_service.h"
#include "api/combo_detail_api.h"
#include "api/modifier_api.h"
#include "core/detached_task.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/order/order.h"
#include "records/wire/add_combo_item_request.h"
#include "records/wire/modifier_request.h"
#include "services/holders/holders.h"
#include "services/order/modifier_service.h"
#include "services/order/order_reply.h"
#include "services/order/selection_parts.h"

namespace kelth {

namespace {

// The section has to agree too, because the same menu item may be offered in two sections. An item
// without a menuItemId matches nothing.
bool matches(const OrderComboDetail& part, const ComboItem& item) {
  return part.comboSectionID == item.sectionId && item.menuItemId && part.menuItemID == *item.menuItemId;
}

}  // namespace

ComboService::ComboService(OrderServiceDeps deps, ModifierService& modifiers, OrderService& orders, QObject* parent)
    : OrderSide(std::move(deps), parent), m_modifiers(modifiers), m_orders(orders) {}

// A selected part without an id counts as no selection; setNewData selects such a blank part when
// nothing matches its item. The result is a copy, so it stays valid if the selection changes
// during an await.
std::optional<OrderComboDetail> ComboService::selectedComboPart() const {
  const auto& parts = holders().selectedComboDetails.value();
  if (parts.empty() || !parts.front().id) return std::nullopt;
  return parts.front();
}

// `item` is taken by value because setNewData needs it after the await, when a caller's reference
// could be gone.
QCoro::Task<> ComboService::addComboItem(ComboItem item, std::optional<double> itemValue) {
  const OrderLines lines = workingLines();
  if (lines.empty() || !lines.back()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  auto request = AddComboItemRequest::of(lines.back()->id.value_or(""), item, itemValue);
  auto reply = order_reply::required(co_await api->comboDetail().addItem(std::move(request)));
  if (self) setNewData(reply, item);
}

QCoro::Task<> ComboService::toggleComboItem(ComboItem item, bool allowSameOption) {
  const OrderLines lines = workingLines();
  if (lines.empty() || !lines.front()) co_return;
  const auto& parts = lines.front()->comboDetailsList;
  const bool chosen = std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return matches(p, item); });
  if (!chosen || allowSameOption) {
    co_await addComboItem(std::move(item));
    co_return;
  }
  // Not awaited, so a failed removal does not reach the caller, whereas a failed add above does.
  startDetached(deleteComboItem(std::move(item)), "combo item removal");
}

QCoro::Task<> ComboService::deleteComboItem(ComboItem item) {
  const OrderLines lines = workingLines();
  if (lines.empty() || !lines.front()) co_return;
  std::optional<std::string> last;
  // There is no break, so the last match wins: with matching parts of ids 5 and 7, 7 is deleted.
  for (const auto& part : lines.front()->comboDetailsList)
    if (matches(part, item)) last = part.id.value_or("");
  if (!last) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string lineId = lines.front()->id.value_or("");
  auto reply = order_reply::required(co_await api->comboDetail().deleteItem(lineId, *last));
  if (self) setNewData(reply, item);
}

QCoro::Task<> ComboService::setComboItemVariant(std::int64_t variantId, ComboItem item) {
  const OrderLines lines = workingLines();
  const auto part = selectedComboPart();
  if (lines.empty() || !lines.back() || !part) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  ComboItemVariantRequest request;
  request.detailId = lines.back()->id.value_or("");
  // selectedComboPart returns only parts that have an id, hence the dereference without a test.
  request.comboDetailId = *part->id;
  request.variantId = variantId;
  auto reply = order_reply::required(co_await api->comboDetail().setVariant(std::move(request)));
  if (!self) co_return;
  showOnSecondaryScreen(reply);
  setNewData(reply, item);
}

QCoro::Task<bool> ComboService::updateComboItemModifier(std::int64_t modifierId) {
  const auto part = selectedComboPart();
  if (!part) co_return false;
  QPointer<QObject> self(this);
  const auto api = this->api();
  ModifierRequest request;
  // detailId carries the combo part's id here, not the line's; isCombo marks the request as such.
  request.detailId = *part->id;
  request.modifierId = modifierId;
  request.isCombo = true;
  auto reply = order_reply::required(co_await api->modifier().toggle(std::move(request)));
  // The server has already answered, so the result is true even though there is no service left to
  // show it.
  if (!self) co_return true;
  showOnSecondaryScreen(reply);
  // The two ids are enough, since setNewData uses the item only through matches.
  ComboItem item;
  item.sectionId = part->comboSectionID;
  item.menuItemId = part->menuItemID;
  setNewData(reply, item);
  co_return true;
}

QCoro::Task<> ComboService::setComboItemModifierQty(std::int64_t modifierItemId, std::string direction) {
  const auto part = selectedComboPart();
  if (!part) co_return;
  const OrderModifierDetail* modifier = nullptr;
  for (const auto& m : part->modifierList)
    if (m.modifierItemID == modifierItemId) modifier = &m;
  // Any direction other than "add" counts as minus. Adding an absent modifier gives 0 + 1 = 1 and
  // sets it; minus at quantity 1 gives 0 and removes it; minus on an absent one gives -1 and does
  // nothing.
  const std::int64_t quantity = (modifier ? modifier->quantity : 0) + (direction == "add" ? 1 : -1);
  if (quantity > 0)
    startDetached(m_modifiers.setModifierQty(modifierItemId, *part->id, quantity, true), "combo modifier quantity");
  else if (modifier)
    startDetached(m_orders.deleteComboModifierItem(*modifier), "combo modifier removal");
}

std::map<int, bool> ComboService::isComboMeetRequirement() const {
  std::map<int, bool> met;
  const auto& entry = holders().selectedMenuItem.value();
  if (!entry || !entry->menuItem) return met;
  const OrderLines lines = workingLines();
  const OrderDetail* line = lines.empty() ? nullptr : lines.front().get();
  int position = 0;
  for (const auto& section : entry->menuItem->comboSections) {
    std::int64_t chosen = 0;
    if (line && section) {
      // Quantities are summed rather than parts counted, so a single part of quantity 2 meets a
      // minimum of 2.
      for (const auto& part : line->comboDetailsList)
        if (part.comboSectionID == section->id) chosen += part.quantity;
    }
    // A null section counts as met but still takes a position, which keeps the keys aligned with
    // the section list. Without a working line, only sections with no minimum above 0 are met.
    met[position++] = !section || chosen >= section->minSelections.value_or(0);
  }
  return met;
}

void ComboService::setNewData(std::shared_ptr<Order> reply, const ComboItem& item) {
  const std::int64_t position = holders().seatNumber.value();
  OrderLines found;
  // The seat number serves directly as an index into seatList. The sign is tested first because -1
  // cast to size_t would become a huge number.
  if (position >= 0 && std::size_t(position) < reply->seatList.size() && reply->seatList[std::size_t(position)]) {
    auto& lines = reply->seatList[std::size_t(position)]->detailsList;
    // Sorts inside the reply itself, so the order stored below has its lines in this sequence.
    // Lines with equal times keep the server's order, and a missing time compares as a default
    // DateTime.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
      return a && b && a->addedTime.value_or(DateTime()) < b->addedTime.value_or(DateTime());
    });
    // The id must be read from the old selection before that is replaced below; the reply holds
    // new line objects, so only the id links the two.
    std::optional<std::string> id;
    if (staffPos()) {
      const auto& parts = holders().selectedDetailItems.value();
      if (!parts.empty()) id = parts.front().detailId;
    } else {
      const auto& selected = holders().selectedOrderDetails.value();
      if (!selected.empty() && selected.front()) id = selected.front()->id;
    }
    if (id) found = selection_parts::linesWithId(lines, *id);
  }
  store(reply);
  showOnCustomerDisplay(reply);
  holders().selectedOrderDetails.set(found);
  // Stays blank when no part matches the item, and is selected all the same, so an earlier part
  // does not remain selected.
  OrderComboDetail part;
  if (!found.empty()) {
    for (const auto& combo : found.front()->comboDetailsList)
      if (matches(combo, item)) part = combo;
    holders().selectedDetailItems.set({selection_parts::comboPart(found.front(), part)});
  }
  holders().selectedComboDetails.set({part});
}

}  // namespace kelth
