/*
 * Maps a QML file's path to the initial properties that file requires, so a smoke test can load it
 * with real controllers behind it. The file name picks the controller; those that belong to the
 * order column come from one OrderColumn built on first need, the others are plain members.
 * Storage, store data, lookup, holders and the current order are shared by the column and the
 * transfer controllers. The returned maps hold raw pointers into this object, so it must outlive
 * whatever is loaded with them.
 */
#pragma once

// The objects the order column's QML files need as their required
// properties, for the smoke test: an empty order over an empty store.

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "core/event/timer_source.h"
#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "core/translations.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "services/store/store_order_lookup.h"
#include "ui/pos/order_column/choice_controller.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/order_column/item_transfer_controller.h"
#include "ui/pos/order_column/order_column.h"
#include "ui/pos/order_column/order_footer_controller.h"
#include "ui/pos/order_column/order_preview_controller.h"
#include "ui/pos/order_column/seat_panel_controller.h"

namespace kelth::testing {

class OrderColumnSmoke {
 public:
  // The initial properties of that resource; none when it needs none of
  // these. `page`: the order-taking page's own, for the whole screen.
  std::optional<QVariantMap> propertiesFor(const QString& file, const QVariantMap& page = {}) {
    // Keeps the last path segment up to its first dot: "a/order_column/OrderPreview.qml" gives
    // "OrderPreview".
    const QString name = file.section('/', -1).section('.', 0, 0);
    // The action panel is shared; the column's own serves it.
    if (!file.contains("/order_column/") && !file.endsWith("/TakingOrderActionPanel.qml")) return std::nullopt;
    // The column is built for each file that passes the folder check, even when the name then
    // matches a standalone controller or nothing.
    OrderColumn& c = column();
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    if (name == "OrderSeatPanel") return QVariantMap{{"controller", as(c.seatPanel())}};
    if (name == "OrderDetailHeader") return QVariantMap{{"controller", as(c.header())}};
    if (name == "OrderDetailFooter") return QVariantMap{{"controller", as(c.footer())}};
    if (name == "TakingOrderActionPanel") return QVariantMap{{"controller", as(c.actionPanel())}};
    if (name == "OrderDetailList") return QVariantMap{{"model", as(c.lines())}};
    if (name == "OrderColumnView") return QVariantMap{{"orderColumn", as(&c)}};
    if (name == "OrderTakingScreen") {
      // Works on a copy of the caller's properties; an "orderColumn" already in them is replaced
      // by the one built here.
      QVariantMap props = page;
      props["orderColumn"] = as(&c);
      return props;
    }
    if (name == "SeatPreview") return QVariantMap{{"controller", as(&m_seatPreview)}};
    if (name == "OrderTypesView" || name == "TableTypesView") return QVariantMap{{"controller", as(&m_choices)}};
    if (name == "DeleteReasonView") return QVariantMap{{"controller", as(&m_reasons)}};
    if (name == "TransferItemView") return QVariantMap{{"controller", as(&m_transferOrders)}};
    if (name == "SelectTransferItems") return QVariantMap{{"controller", as(&m_transferLines)}};
    if (name == "OrderSentDialog") return QVariantMap{{"controller", as(&m_sent)}};
    if (name == "OrderPreview") return QVariantMap{{"controller", as(&m_preview)}};
    return std::nullopt;
  }

 private:
  // Answers each key with itself, so lookups need no translation data.
  struct Keys : Translator {
    std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
  };
  // Drops the callback, so nothing scheduled through this source ever fires during a test.
  struct NoTimers : TimerSource {
    void singleShot(std::chrono::milliseconds, std::function<void()>) override {}
  };
  // Also runs inside the initialisers of m_transferOrders and m_transferLines, so the members it
  // reads must stay declared above those two.
  OrderColumnDeps deps() {
    OrderColumnDeps d;
    d.currentOrder = &m_order;
    d.holders = &m_holders;
    d.lookup = &m_lookup;
    d.store = m_store;
    d.storage = m_storage;
    d.timers = &m_timers;
    return d;
  }
  OrderColumn& column() {
    if (!m_column) m_column = std::make_unique<OrderColumn>(deps(), LineActions{});
    return *m_column;
  }

  // Declared first because m_storage opens a file inside it; members are destroyed in reverse, so
  // the directory outlasts this object's own hold on the storage.
  QTemporaryDir m_dir;
  std::shared_ptr<LocalStorage> m_storage = std::make_shared<LocalStorage>(SpUtil::open(m_dir.filePath("settings.json")));
  std::shared_ptr<StoreData> m_store = std::make_shared<StoreData>();
  StoreOrderLookup m_lookup{m_store, m_storage, std::make_shared<Keys>()};
  Holders m_holders{HolderDeps{m_storage, m_store, {}, {}}};
  CurrentOrder m_order;
  NoTimers m_timers;
  // Sits below the members whose addresses deps() hands out, so the column is destroyed before
  // they are.
  std::unique_ptr<OrderColumn> m_column;
  SeatPreviewController m_seatPreview{"T1", 2};
  ChoiceController m_choices{ChoiceController::Kind::OrderTypes, {"to go", "stay"}, nullptr};
  DeleteReasonController m_reasons{m_store};
  TransferOrdersController m_transferOrders{deps()};
  SelectTransferController m_transferLines{deps(), "order-1"};
  SentDialogController m_sent{"Order Sent", "Order Number", "1", m_timers};
  OrderPreviewController m_preview{OrderPreviewDeps{}, OrderPreviewArgs{}};
};

}  // namespace kelth::testing
