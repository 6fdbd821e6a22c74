#pragma once

// The controllers the order-taking page's QML files require, for the QML
// smoke test: each made with no services, which every page must survive.

#include <QString>
#include <QVariantMap>

#include "ui/pos/taking_order/taking_order_controller.h"

namespace kelth::testing {

struct TakingOrderFixtures {
  TakingOrderController page{TakingOrderDeps{}, TakingOrderParams{}};

  // Initial properties of a file under :/Kelth/Pos/taking_order/; empty for others.
  QVariantMap propsFor(const QString& file) {
    if (!file.startsWith(":/Kelth/Pos/taking_order/")) return {};
    if (file.endsWith("/TakingOrderPage.qml")) return {{"controller", QVariant::fromValue(&page)}};
    return {};
  }
};

}  // namespace kelth::testing
