#pragma once

// The parts of a combo line: adding and removing the items chosen for its
// sections, a part's variant and modifiers, and whether each section has its
// minimum. After each reply the changed combo part stays selected.

#include <QCoroTask>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "services/order/order_side.h"

namespace kelth {

class ModifierService;
struct ComboItem;

class ComboService : public OrderSide {
 public:
  // A part's modifier quantity goes through `modifiers`, its removal through `orders`.
  ComboService(OrderServiceDeps deps, ModifierService& modifiers, OrderService& orders, QObject* parent = nullptr);

  // `itemValue`: a weight or a typed price instead of the item's price.
  QCoro::Task<> addComboItem(ComboItem item, std::optional<double> itemValue = std::nullopt);
  // Adds the item unless the line has it already and the section does not
  // allow the same option twice; then its last part is removed, and this
  // returns before that request is answered.
  QCoro::Task<> toggleComboItem(ComboItem item, bool allowSameOption);
  // The last part of the line that matches the item; nothing without one.
  QCoro::Task<> deleteComboItem(ComboItem item);
  // For the selected combo part; nothing without one.
  QCoro::Task<> setComboItemVariant(std::int64_t variantId, ComboItem item);
  // The server adds or removes the modifier of the selected combo part.
  // False, sending nothing, without one.
  QCoro::Task<bool> updateComboItemModifier(std::int64_t modifierId);
  // The plus ("add") and minus buttons of a modifier of the selected combo
  // part. Returns before the request it starts is answered.
  QCoro::Task<> setComboItemModifierQty(std::int64_t modifierItemId, std::string direction);
  // By position in the edited combo's sections: whether the working line's
  // parts of the section reach its minimum.
  std::map<int, bool> isComboMeetRequirement() const;
  // After every combo reply: the current seat's lines in the order they were
  // added, the reply held and shown, the working line and its last part of
  // the item selected (the empty part when none matches). When the reply
  // names no such seat or line, no line is selected and the part selection
  // stays as it was.
  void setNewData(std::shared_ptr<Order> reply, const ComboItem& item);

 private:
  // The first selected combo part when it is one of the order's.
  std::optional<OrderComboDetail> selectedComboPart() const;

  ModifierService& m_modifiers;
  OrderService& m_orders;
};

}  // namespace kelth
