#pragma once

// Where the staff POS goes once it is done with an order (sent, held or
// paid): a fresh order of the same kind, the home page or the page it came
// from, as the terminal settings say. The decision reads the held order,
// the settings and the previous route as they are at the call; the shell's
// navigator carries it out.

#include <optional>
#include <string>

namespace kelth {

class CurrentOrder;
class PosTerminalSettings;
class RoutingObserver;

// The page a replaced route opens, with the arguments its tile would give.
struct AfterOrderPage {
  std::string route;                     // "/dine-in", "/taking-order" or "/customer-info"
  std::string areaType;                  // dine-in page: "dinein" or "bar"
  std::string orderType;                 // new order's type (taking-order, customer-info)
  std::optional<std::string> tableName;  // none for a new order
  int guests = 1;

  bool operator==(const AfterOrderPage&) const = default;
};

class AfterOrderNavigator {
 public:
  virtual ~AfterOrderNavigator() = default;
  virtual void pop() = 0;
  // Pops the current route and pushes the page in its place.
  virtual void replaceWith(const AfterOrderPage& page) = 0;
  // Pushes the route and removes every other (the home page alone).
  virtual void pushAlone(const std::string& route) = 0;
};

class RoutingSubscribe {
 public:
  RoutingSubscribe(const PosTerminalSettings* settings, const CurrentOrder* currentOrder, RoutingObserver* observer);

  void jumpToAfterOrder(AfterOrderNavigator& navigator) const;

 private:
  const PosTerminalSettings* m_settings;
  const CurrentOrder* m_currentOrder;
  RoutingObserver* m_observer;
};

}  // namespace kelth
