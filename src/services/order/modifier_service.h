#pragma once

// A line's variant and its modifiers. Each change is one request for the
// working line (mode "pos": the line of the first selected part; otherwise
// the first selected line); the answered order is held and the changed line
// selected again, as a whole line.

#include <QCoroTask>

#include <cstdint>
#include <map>
#include <string>

#include "services/order/order_side.h"

namespace kelth {

struct MenuItem;

class VariantService : public OrderSide {
 public:
  using OrderSide::OrderSide;

  // Nothing without a working line.
  QCoro::Task<> setVariant(std::int64_t variantId);
};

class ModifierService : public OrderSide {
 public:
  using OrderSide::OrderSide;

  // The server adds or removes the modifier. False, sending nothing, without
  // a working line.
  QCoro::Task<bool> setModifier(std::int64_t modifierId);
  QCoro::Task<> setModifierQty(std::int64_t modifierId, std::string detailId, std::int64_t quantity,
                               bool isCombo = false);
  // The plus ("add") and minus buttons of a modifier of the first selected
  // line: a quantity above 0 is set, else the modifier is removed. Returns
  // before that request is answered.
  QCoro::Task<> modifyModifierQty(std::int64_t modifierItemId, std::string direction);
  QCoro::Task<bool> deleteModifier(std::int64_t modifierId, std::string detailId);
  // By position in the item's modifier groups: whether the working line's
  // modifiers of the group reach its minimum.
  std::map<int, bool> isModifierMeetRequirement(const MenuItem& item) const;
  // After every modifier reply: hold it and select the working line again.
  // When the reply no longer holds it, no line is selected and the part
  // selection stays as it was.
  void setNewData(std::shared_ptr<const Order> reply);
};

}  // namespace kelth
