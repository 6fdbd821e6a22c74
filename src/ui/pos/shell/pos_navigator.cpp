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
  // The same route further down (the order's own panel, list or page) is the
  // one replaced, with the pages over it: the stack never holds it twice, so
  // an old panel no longer searches beside the new one and back leaves it.
  if (contains(page.route)) popUntil(page.route);
  replaceTop(page.route, argument);
}

void PosNavigator::pushAlone(const std::string& route) {
  replaceAll(route);
}

}  // namespace kelth
