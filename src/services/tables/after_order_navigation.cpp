/*
 * Turns the configured destination and the held order's type into calls on the navigator.
 * Settings, order and previous route are all read before the first navigator call, so the choice
 * rests on the state at entry. Each of the three sources may be null and then has a fallback.
 */
#include "services/tables/after_order_navigation.h"

#include "core/navigation/routing_observer.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/order/current_order.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {

RoutingSubscribe::RoutingSubscribe(const PosTerminalSettings* settings, const CurrentOrder* currentOrder,
                                   RoutingObserver* observer)
    : m_settings(settings), m_currentOrder(currentOrder), m_observer(observer) {}

void RoutingSubscribe::jumpToAfterOrder(AfterOrderNavigator& navigator) const {
  const std::string destination =
      m_settings ? m_settings->value().generalSetting.other.destinationAfterOrder : std::string("New Order");
  const auto held = m_currentOrder ? m_currentOrder->value() : std::make_shared<const Order>();
  const std::optional<std::string> previous = m_observer ? m_observer->previousRouteName() : std::nullopt;
  // Used after a replacement to take pages of the finished order out of the observer's record;
  // without an observer it does nothing.
  const auto forget = [this](const char* route) {
    if (m_observer) m_observer->removeRoute(std::string(route));
  };

  if (destination == "Home") {
    navigator.pushAlone("/main");
    return;
  }
  if (destination == "Previous Page") {
    navigator.pop();
    // The order page lies beneath the current one, so a second pop is needed to reach the page
    // before it.
    if (previous == "/taking-order") navigator.pop();
    return;
  }
  // An unknown destination leaves the navigation untouched.
  if (destination != "New Order") return;

  const std::string type = held->getOrderType();
  if (type == "dinein" || type == "bar") {
    // The table page is already underneath, so going back avoids opening it a second time.
    if (previous == "/dine-in") {
      navigator.pop();
      return;
    }
    navigator.replaceWith({"/dine-in", type, {}, std::nullopt, 1});
    forget("/taking-order");
    forget("/payment");
  } else if (type == "to go" || type == "retail" || type == "stay") {
    // Here the type goes in the third field, orderType, while the dine-in page gets it in
    // areaType. /taking-order is not forgotten because it is the page just opened.
    navigator.replaceWith({"/taking-order", {}, held->orderType, std::nullopt, 1});
    forget("/payment");
  } else if (type == "delivery" || type == "pickup") {
    navigator.replaceWith({"/customer-info", {}, type, std::nullopt, 1});
    forget("/taking-order");
    forget("/payment");
  }
}

}  // namespace kelth
