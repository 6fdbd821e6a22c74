/*
 * Picks the initial properties for an online-order QML file by its base name, handing out pointers
 * to controllers that one object keeps as members, so a single page controller serves the sidebar,
 * filter, preview and section list.
 */
#pragma once

// Required properties of the online-order page's QML files for the smoke
// test: a page controller with an empty queue and the four dialogs'
// controllers.

#include <QVariantMap>

#include <memory>
#include <optional>

#include "records/order/order.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/online_order/online_order_page.h"

namespace kelth::testing {

// The maps hold plain pointers to the members below, so this object must outlive whatever is
// loaded with them.
class OnlineOrderSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    // No value means the file belongs to another page; the empty map at the end means it belongs
    // here but needs no properties.
    if (!file.contains("/online_order/")) return std::nullopt;
    auto as = [](QObject* o) { return QVariant::fromValue(o); };
    // Takes the last path part up to its first dot, so ".../online_order/OnlineOrderFilter.qml"
    // becomes "OnlineOrderFilter".
    const QString name = file.section('/', -1).section('.', 0, 0);
    if (name == "OnlineOrderSidebar" || name == "OnlineOrderFilter" || name == "OnlineOrderPreview")
      return QVariantMap{{"controller", as(&m_page)}};
    if (name == "OnlineOrderOrderContainer") {
      return QVariantMap{{"controller", as(&m_page)},
                         {"section", int(OnlineSection::Ready)},
                         {"title", "Ready"},
                         {"quickMark", true},
                         {"cards", as(m_page.cardsOf(OnlineSection::Ready))}};
    }
    if (name == "OnlineOrderPrepTimeDialog") return QVariantMap{{"controller", as(&m_prep)}};
    if (name == "OnlineOrderRejectDialog") return QVariantMap{{"controller", as(&m_reject)}};
    if (name == "OnlineOrderEditTimeDialog") return QVariantMap{{"controller", as(&m_edit)}};
    if (name == "OnlineOrderQuickMarkDialog") return QVariantMap{{"controller", as(&m_quickMark)}};
    return QVariantMap{};
  }

 private:
  OnlineOrderPageController m_page;
  OnlineOrderPrepTimeController m_prep{15};
  OnlineOrderRejectController m_reject{Order{}};
  OnlineOrderEditTimeController m_edit{DateTime::nowLocal(), 10, DateTime::nowLocal()};
  OnlineOrderQuickMarkController m_quickMark{true};
};

}  // namespace kelth::testing
