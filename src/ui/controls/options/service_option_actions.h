#pragma once

// The option taps of the order page handed to the window's option services
// (variants, modifiers, combo parts, special requests).

#include "ui/controls/options/taking_order_ports.h"

namespace kelth {

struct OrderOptionServices;

class ServiceOptionActions : public OptionActions {
 public:
  // The services belong to the window and outlive every page.
  explicit ServiceOptionActions(OrderOptionServices& services) : m_services(services) {}

  QCoro::Task<> setVariant(std::int64_t variantId) override;
  QCoro::Task<> setModifier(std::int64_t modifierId) override;
  QCoro::Task<> addComboItem(ComboItem item, std::optional<double> itemValue) override;
  QCoro::Task<> setComboItemVariant(std::int64_t variantId, ComboItem item) override;
  QCoro::Task<> updateComboItemModifier(std::int64_t modifierId) override;
  QCoro::Task<> setSpecialRequest(std::int64_t requestId, std::string prefix, double price) override;
  std::map<int, bool> isModifierMeetRequirement(const MenuItem& item) const override;
  std::map<int, bool> isComboMeetRequirement() const override;

 private:
  OrderOptionServices& m_services;
};

}  // namespace kelth
