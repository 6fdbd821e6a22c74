#pragma once

// The staff POS navigator: the shared Navigator over the staff POS route
// table, and the after-order moves of the table-side services.

#include <QtQml/qqmlregistration.h>

#include "services/tables/after_order_navigation.h"
#include "ui/controls/navigator.h"
#include "ui/pos/shell/pos_routes.h"

namespace kelth {

class PosNavigator : public Navigator, public AfterOrderNavigator {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the staff POS shell")

 public:
  using Navigator::Navigator;

  // AfterOrderNavigator.
  void pop() override { Navigator::pop(); }
  void replaceWith(const AfterOrderPage& page) override;
  void pushAlone(const std::string& route) override;
};

}  // namespace kelth
