/*
 * Filters online-order rows and words their captions. Platform and order type must match exactly,
 * while the keyword search ignores case. The captions read the row's stored state and change
 * nothing.
 */
#include "records/order/online_order.h"

#include <QString>

#include "core/constants/order_constants.h"
#include "core/format/date_time_extension.h"
#include "core/record_define.h"

namespace kelth {

namespace {

// Uses Qt's Unicode lowering, so accented letters in names fold too, not just ASCII.
std::string lowered(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())).toLower().toStdString(); }

}  // namespace

bool OnlineOrder::hasPlatform(std::string_view platformFilter) const {
  return platformFilter.empty() || platform == platformFilter;
}

bool OnlineOrder::hasOrderType(std::string_view orderTypeFilter) const {
  return orderTypeFilter.empty() || orderType == orderTypeFilter;
}

bool OnlineOrder::hasKeyword(std::string_view keyword) const {
  const std::string needle = lowered(keyword);
  if (needle.empty()) return true;
  // The keyword must lie within one field; it is not matched across two, such as a name followed
  // by a phone.
  for (const std::string* field : {&orderNumber, &orderStatus, &serverName, &customerName, &customerPhone}) {
    if (field->empty()) continue;
    if (lowered(*field).find(needle) != std::string::npos) return true;
  }
  return false;
}

std::string OnlineOrder::getFormattedDuetime(bool omitTime) const {
  if (!timeDue) return "ASAP";
  const DateTime local = timeDue->toLocal();
  return DateTimeExtension::format(local, omitTime ? "MM-dd-yyyy" : "MMM dd - hh:mm a");
}

// The queue state decides first. Payment matters only for a ready order: paid offers completion,
// any other status offers payment. An order in progress can be marked ready while unpaid.
std::string OnlineOrder::getQuickActionString(const Translator& tr) const {
  if (originStatus == "inprogress") return tr.tr("onlineOrderPage.markReady");
  if (originStatus == "ready")
    return tr.tr(orderStatus == "paid" ? "onlineOrderPage.markComplete" : "onlineOrderPage.pay");
  return tr.tr("onlineOrderPage.viewOrder");
}

std::string OnlineOrder::getOrderTypeAndItemsString(const Translator& tr) const {
  // The delivery flag wins over the stored order type.
  const std::string type = restaurantDelivery ? tr.tr("restaurantDelivery")
                                              : OrderConstants::translateOrderType(orderType, false, tr);
  return type + " - " + std::to_string(itemCount) + " Item(s)";
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OnlineOrder)
KELTH_RECORD_DEFINE(OnlineOrders)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OnlineOrder)
