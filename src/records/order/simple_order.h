#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// The light row of an order that the order lists and split-check screens show.
struct SimpleOrder {
  std::string id;
  std::optional<std::string> orderGroupID;
  std::optional<std::string> orderGroupParent;
  std::string orderStatus;
  std::string orderType;
  std::int64_t sequenceNumber = 0;
  std::int64_t orderGroupSequenceNumber = 0;
  std::string orderNumber;
  DateTime createdTimeForDisplay;
  std::string serverName;
  std::string customerName;
  std::string customerPhone;
  std::string customerAddress;
  double totalAmount = 0.0;
  double paidAmount = 0.0;
  std::string origin;
  std::optional<std::string> originPlatform;
  std::optional<std::string> tableName;
  DateTime created;
  std::optional<DateTime> timeDue;

  // The number the row is shown, sorted and searched by: "parent - n" in a
  // group, and " - MM/dd" of the creation day when due on another day.
  std::string getAdjustedOrderNumber() const;
  // A delivery address (it holds a digit) of another company's platform.
  bool showCar() const;

  KELTH_RECORD(SimpleOrder, KF("id", id), KF("orderGroupID", orderGroupID),
               KF("orderGroupParent", orderGroupParent), KF("orderStatus", orderStatus),
               KF("orderType", orderType), KF("sequenceNumber", sequenceNumber),
               KF("orderGroupSequenceNumber", orderGroupSequenceNumber),
               KF("orderNumber", orderNumber),
               KF("createdTimeForDisplay", createdTimeForDisplay, kRequired),
               KF("serverName", serverName), KF("customerName", customerName),
               KF("customerPhone", customerPhone), KF("customerAddress", customerAddress),
               KF("totalAmount", totalAmount), KF("paidAmount", paidAmount), KF("origin", origin),
               KF("originPlatform", originPlatform), KF("tableName", tableName),
               KF("created", created, kRequired), KF("timeDue", timeDue))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::SimpleOrder)
