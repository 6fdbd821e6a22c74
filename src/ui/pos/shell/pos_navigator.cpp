#include "ui/pos/shell/pos_navigator.h"

#include "ui/pos/shell/pos_route_args.h"

namespace kelth {

void PosNavigator::replaceWith(const AfterOrderPage& page) {
  QVariant argument;
  if (page.route == "/dine-in") {
    argument = QVariant::fromValue(DineInArgs{page.areaType.empty() ? std::string("dinein") : page.areaType});
  } else if (page.route == "/taking-order") {
    TakingOrderParams a;
    a.orderType = page.orderType;
    a.tableName = page.tableName;
    a.guests = page.guests;
    argument = QVariant::fromValue(a);
  } else if (page.route == "/customer-info") {
    CustomerInfoArgs a;
    a.entree = page.orderType == "pickup" ? CustomerInfoEntree::pickup : CustomerInfoEntree::delivery;
    a.createNewOrder = true;
    a.orderType = page.orderType;
    argument = QVariant::fromValue(a);
  }
  // The same route below the top (a fresh order after a payment) is the one
  // replaced: the stack never holds it twice in a row, so back leaves it.
  const std::vector<std::string> stack = names();
  if (stack.size() >= 2 && stack[stack.size() - 2] == page.route) pop();
  replaceTop(page.route, argument);
}

void PosNavigator::pushAlone(const std::string& route) {
  replaceAll(route);
}

}  // namespace kelth
