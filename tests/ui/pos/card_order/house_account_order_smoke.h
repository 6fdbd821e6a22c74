#pragma once

// The house-account card order's parts for the QML smoke test, each given
// the part of an inert page it shows.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/pos/card_order/house_account_order_page.h"

namespace kelth::testing {

class HouseAccountOrderSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/card_order/") || file.contains("/payment/")) return std::nullopt;
    const QString name = file.section('/', -1).section('.', 0, 0);
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    if (name == "CardOrderPageHouseAccount") return QVariantMap{{"controller", as(&m_page)}};
    if (name == "CardOrderHouseAccountDetails") return QVariantMap{{"controller", as(m_page.details())}};
    if (name == "CardOrderHouseAccountHistory") return QVariantMap{{"controller", as(&m_history)}};
    return std::nullopt;
  }

 private:
  HouseAccountOrderDeps m_deps;
  CardOrderPageHouseAccountController m_page{HouseAccountOrderDeps{}};
  CardOrderHouseAccountHistoryController m_history{m_deps, "cu-smoke"};
};

}  // namespace kelth::testing
