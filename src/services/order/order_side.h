#pragma once

// What the option services (variants, modifiers, combos, special requests,
// discounts, promotions) share: the window's order side, one ApiService made
// when the service is, and the mode and signed-in member read at each call.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "records/wire/update_detail_request.h"
#include "services/order/order_service.h"

namespace kelth {

class OrderSide : public QObject {
 public:
  explicit OrderSide(OrderServiceDeps deps, QObject* parent = nullptr);
  ~OrderSide() override;

 protected:
  const std::shared_ptr<const ApiService>& api() const { return m_api; }
  Holders& holders() const { return *m_deps.holders; }
  bool staffPos() const;
  std::optional<std::string> staffName() const;
  std::shared_ptr<const Order> order() const;
  void store(std::shared_ptr<const Order> reply) const;
  // The staff POS's second-screen state only.
  void showOnSecondaryScreen(const std::shared_ptr<const Order>& order) const;
  // That and the customer display window.
  void showOnCustomerDisplay(const std::shared_ptr<const Order>& order) const;
  // Mode "pos": the line of the first selected part, none when it carries
  // none; other modes: the selected lines.
  OrderLines workingLines() const;
  // The whole-line selection: the lines of the reply's current seat with that id.
  void reselectLinesAtSeat(const Order& reply, const std::string& id) const;

 private:
  OrderServiceDeps m_deps;
  std::shared_ptr<const ApiService> m_api;
};

}  // namespace kelth
