#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "core/translations.h"

namespace kelth {

// One summary row of the online-order queue; the full order is loaded by `id`.
struct OnlineOrder {
  std::string id;
  std::string platform;
  std::string orderNumber;
  std::string orderType;
  std::string orderStatus;
  std::string originStatus;
  std::string serverName;
  std::string customerName;
  std::string customerPhone;
  bool restaurantDelivery = false;
  std::int64_t itemCount = 0;
  double totalAmount = 0.0;
  std::optional<DateTime> created;
  std::optional<DateTime> timeDue;

  // The three list filters; an empty argument lets every row through.
  bool hasPlatform(std::string_view platformFilter) const;
  bool hasOrderType(std::string_view orderTypeFilter) const;
  bool hasKeyword(std::string_view keyword) const;

  // "ASAP" without a due time; else "MMM dd - hh:mm a", or "MM-dd-yyyy" with omitTime.
  std::string getFormattedDuetime(bool omitTime = false) const;
  // Caption of the row's quick action button, by queue state.
  std::string getQuickActionString(const Translator& tr) const;
  // "<order type> - <n> Item(s)".
  std::string getOrderTypeAndItemsString(const Translator& tr) const;

  KELTH_RECORD(OnlineOrder, KF("id", id), KF("platform", platform), KF("orderNumber", orderNumber),
               KF("orderType", orderType), KF("orderStatus", orderStatus),
               KF("originStatus", originStatus), KF("serverName", serverName),
               KF("customerName", customerName), KF("customerPhone", customerPhone),
               KF("restaurantDelivery", restaurantDelivery), KF("itemCount", itemCount),
               KF("totalAmount", totalAmount), KF("created", created), KF("timeDue", timeDue))
};

// The local server's online-order queue in nine lists by state.
struct OnlineOrders {
  std::vector<OnlineOrder> newOrders;
  std::vector<OnlineOrder> inprogressOrders;
  std::vector<OnlineOrder> readyOrders;
  std::vector<OnlineOrder> scheduledOrders;
  std::vector<OnlineOrder> cateringOrders;
  std::vector<OnlineOrder> completedOrders;
  std::vector<OnlineOrder> rejectedOrders;
  std::vector<OnlineOrder> missedOrders;
  std::vector<OnlineOrder> voidOrders;

  KELTH_RECORD(OnlineOrders, KF("newOrders", newOrders), KF("inprogressOrders", inprogressOrders),
               KF("readyOrders", readyOrders), KF("scheduledOrders", scheduledOrders),
               KF("cateringOrders", cateringOrders), KF("completedOrders", completedOrders),
               KF("rejectedOrders", rejectedOrders), KF("missedOrders", missedOrders),
               KF("voidOrders", voidOrders))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OnlineOrder)
