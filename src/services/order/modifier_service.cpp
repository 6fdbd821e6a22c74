/*
 * Changes the variant or modifiers of one line and takes over the order the server answers. Each
 * request names the line by id, and the same id finds the line again in the reply, since the reply
 * brings its own line objects. Modifier replies go through setNewData(), while setVariant() does
 * the same steps itself. After each wait a QPointer decides whether the service is still there to
 * store anything.
 */
#include "services/order/modifier_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/modifier_api.h"
#include "api/order_detail_api.h"
#include "core/detached_task.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/order/order.h"
#include "records/wire/modifier_request.h"
#include "services/holders/holders.h"
#include "services/order/order_reply.h"
#include "services/order/selection_parts.h"

namespace kelth {

using selection_parts::detailPart;
using selection_parts::linesWithId;

QCoro::Task<> VariantService::setVariant(std::int64_t variantId) {
  const OrderLines lines = workingLines();
  if (lines.empty() || !lines.front()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  // The id is kept from before the request, so a selection changed while waiting does not alter
  // which line is looked up in the reply.
  const std::string id = lines.front()->id.value_or("");
  auto reply = order_reply::required(co_await api->orderDetail().setVariant(variantId, id));
  if (!self) co_return;
  const OrderLines found = linesWithId(allLines(*reply), id);
  holders().selectedOrderDetails.set(found);
  showOnSecondaryScreen(reply);
  store(reply);
  if (!found.empty()) holders().selectedDetailItems.set({detailPart(found.front())});
}

QCoro::Task<bool> ModifierService::setModifier(std::int64_t modifierId) {
  const OrderLines lines = workingLines();
  if (lines.empty() || !lines.front()) co_return false;
  QPointer<QObject> self(this);
  const auto api = this->api();
  ModifierRequest request;
  request.detailId = lines.front()->id.value_or("");
  request.modifierId = modifierId;
  auto reply = order_reply::required(co_await api->modifier().toggle(std::move(request)));
  // Once the reply has passed the check the change counts as done, so true is returned even if the
  // service is gone and nothing is stored.
  if (self) setNewData(reply);
  co_return true;
}

QCoro::Task<> ModifierService::setModifierQty(std::int64_t modifierId, std::string detailId, std::int64_t quantity,
                                              bool isCombo) {
  QPointer<QObject> self(this);
  const auto api = this->api();
  ModifierQuantityRequest request;
  request.detailId = std::move(detailId);
  request.modifierId = modifierId;
  request.isCombo = isCombo;
  request.quantity = quantity;
  auto reply = order_reply::required(co_await api->modifier().setQuantity(std::move(request)));
  if (self) setNewData(reply);
}

QCoro::Task<> ModifierService::modifyModifierQty(std::int64_t modifierItemId, std::string direction) {
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front()) co_return;
  const auto& line = *lines.front();
  // Stays 0 when the line does not carry the modifier, so "add" then sets 1 and any other
  // direction removes it.
  std::int64_t quantity = 0;
  for (const auto& m : line.modifierList)
    if (m.modifierItemID == modifierItemId) quantity = m.quantity;
  // Any direction but "add" counts down. From 2 the minus gives 1, which is set; from 1 it gives
  // 0, which becomes a removal.
  quantity += direction == "add" ? 1 : -1;
  const std::string id = line.id.value_or("");
  if (quantity > 0)
    startDetached(setModifierQty(modifierItemId, id, quantity), "modifier quantity");
  else
    startDetached(deleteModifier(modifierItemId, id), "modifier removal");
}

QCoro::Task<bool> ModifierService::deleteModifier(std::int64_t modifierId, std::string detailId) {
  QPointer<QObject> self(this);
  const auto api = this->api();
  ModifierRequest request;
  request.detailId = std::move(detailId);
  request.modifierId = modifierId;
  auto reply = order_reply::required(co_await api->modifier().del(std::move(request)));
  if (self) setNewData(reply);
  co_return true;
}

// Adds up quantities, not entries: with a minimum of 2, one modifier of quantity 2 is enough.
// Without a working line the sum is 0, so only groups without a minimum above 0 are met.
std::map<int, bool> ModifierService::isModifierMeetRequirement(const MenuItem& item) const {
  const OrderLines lines = workingLines();
  const OrderDetail* line = lines.empty() ? nullptr : lines.front().get();
  std::map<int, bool> met;
  int position = 0;
  for (const auto& entry : item.modifierGroups) {
    const ModifierGroup* group = entry ? entry->modifierGroup.get() : nullptr;
    std::int64_t chosen = 0;
    if (line && group) {
      for (const auto& m : line->modifierList)
        if (m.modifierGroupID == group->id) chosen += m.quantity;
    }
    // A missing group counts as met and still takes its position, which keeps the keys in step
    // with the item's list.
    met[position++] = !group || chosen >= group->minSelections.value_or(0);
  }
  return met;
}

void ModifierService::setNewData(std::shared_ptr<const Order> reply) {
  const OrderLines lines = workingLines();
  // The id must be read before the reply is stored and the selection replaced, because the working
  // line is found through both the held state and the selection.
  const std::string id = lines.empty() || !lines.front() ? std::string() : lines.front()->id.value_or("");
  const OrderLines found = lines.empty() ? OrderLines{} : linesWithId(allLines(*reply), id);
  showOnSecondaryScreen(reply);
  store(reply);
  holders().selectedOrderDetails.set(found);
  if (!found.empty()) holders().selectedDetailItems.set({detailPart(found.front())});
}

}  // namespace kelth
