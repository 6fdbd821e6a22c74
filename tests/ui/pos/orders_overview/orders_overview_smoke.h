/*
 * Maps the path of a QML file to the properties it needs before it can be created. The folder in
 * the path picks the controller, and the base name then picks the exceptions. A path in neither
 * folder gives nullopt, so the caller can look elsewhere. The maps hold plain pointers to the
 * members, so this object must outlive the items made from them.
 */
#pragma once

// Required properties of the orders overview's and the order history's QML
// files for the smoke test: controllers without services.

#include <QVariantMap>

#include <memory>
#include <optional>

#include "records/customer/customer.h"
#include "ui/pos/order_history/order_history_page.h"
#include "ui/pos/order_history/order_history_preview.h"
#include "ui/pos/orders_overview/custom_date_picker.h"
#include "ui/pos/orders_overview/orders_overview_page.h"

namespace kelth::testing {

class OrdersOverviewSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    auto as = [](QObject* o) { return QVariant::fromValue(o); };
    // The last path part up to its first dot: ".../order_history/OrderHistoryPage.qml" gives
    // "OrderHistoryPage".
    const QString name = file.section('/', -1).section('.', 0, 0);
    if (file.contains("/orders_overview/")) {
      if (name == "CustomDatePicker") return QVariantMap{{"controller", as(&m_dates)}};
      return QVariantMap{{"controller", as(&m_overview)}};
    }
    if (file.contains("/order_history/")) {
      if (name == "OrderHistoryPageOrderHistory")
        return QVariantMap{{"controller", as(&m_history)}, {"orderId", "o-1"}, {"statusColor", QColor(Qt::gray)},
                           {"typeLabel", "Pickup"},        {"orderNumber", "12"}, {"created", "03/01/2027"},
                           {"total", "$1.00"}};
      // The bare name takes the controller below; names that merely begin with it take the
      // preview.
      if (name.startsWith("OrderHistoryPageOrderPreview") && name != "OrderHistoryPageOrderPreview")
        return QVariantMap{{"preview", as(m_history.preview())}};
      return QVariantMap{{"controller", as(&m_history)}};
    }
    return std::nullopt;
  }

 private:
  OrdersOverviewPageController m_overview;
  CustomDatePickerController m_dates;
  OrderHistoryPageController m_history{OrderHistoryDeps{}, std::make_shared<Customer>()};
};

}  // namespace kelth::testing
