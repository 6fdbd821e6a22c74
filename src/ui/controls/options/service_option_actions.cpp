/*
 * Passes option taps on to the services for variants, modifiers, combos and special requests, and
 * adds no rule of its own. The two modifier toggles go through small wrapper coroutines; the other
 * calls return what the service gives them.
 */
#include "service_option_actions.h"

#include "records/catalog/combo_section.h"
#include "services/order/order_option_services.h"

namespace kelth {

namespace {
// The port answers nothing: whether a request went out shows in the order.
QCoro::Task<> toggled(ModifierService& modifiers, std::int64_t id) { co_await modifiers.setModifier(id); }
// Holds the service by reference and the id by value, so the service has to live until the task
// ends.
QCoro::Task<> toggledInCombo(ComboService& combos, std::int64_t id) { co_await combos.updateComboItemModifier(id); }
}  // namespace

// Each hands back the service's own task, so nothing here is touched once it runs.

QCoro::Task<> ServiceOptionActions::setVariant(std::int64_t variantId) {
  return m_services.variants.setVariant(variantId);
}

// The wrapper's task refers to the service and not to this object.
QCoro::Task<> ServiceOptionActions::setModifier(std::int64_t modifierId) {
  return toggled(m_services.modifiers, modifierId);
}

// The item arrives by value and is moved on, so the caller's copy plays no part in the running
// task.
QCoro::Task<> ServiceOptionActions::addComboItem(ComboItem item, std::optional<double> itemValue) {
  return m_services.combos.addComboItem(std::move(item), itemValue);
}

QCoro::Task<> ServiceOptionActions::setComboItemVariant(std::int64_t variantId, ComboItem item) {
  return m_services.combos.setComboItemVariant(variantId, std::move(item));
}

QCoro::Task<> ServiceOptionActions::updateComboItemModifier(std::int64_t modifierId) {
  return toggledInCombo(m_services.combos, modifierId);
}

QCoro::Task<> ServiceOptionActions::setSpecialRequest(std::int64_t requestId, std::string prefix, double price) {
  return m_services.specialRequests.setSpecialRequest(requestId, std::move(prefix), price);
}

// Answers at once, without a task, so done() can use it directly.
std::map<int, bool> ServiceOptionActions::isModifierMeetRequirement(const MenuItem& item) const {
  return m_services.modifiers.isModifierMeetRequirement(item);
}

std::map<int, bool> ServiceOptionActions::isComboMeetRequirement() const {
  return m_services.combos.isComboMeetRequirement();
}

}  // namespace kelth
