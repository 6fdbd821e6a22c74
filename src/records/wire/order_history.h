/*
 * Declares a value record for one row of the order list, with a key list that ties each member to
 * its wire key. Every field is optional, so a value that is absent stays apart from an empty text
 * or a zero amount. The vector declaration at the end pairs with the vector definition in the
 * .cpp.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// One row of a customer's order history as the local server lists it.
struct OrderHistory {
  std::optional<std::string> id;
  std::optional<std::string> orderGroupID;
  std::optional<std::string> orderGroupParent;
  std::optional<std::int64_t> orderGroupSequenceNumber;
  std::optional<std::string> orderStatus;
  std::optional<std::string> orderType;
  std::optional<std::int64_t> sequenceNumber;
  std::optional<std::string> orderNumber;
  std::optional<DateTime> created;
  std::optional<DateTime> createdTimeForDisplay;
  std::optional<std::string> serverName;
  std::optional<std::string> customerID;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  std::optional<std::string> customerAddress;
  // Check that both amounts are present before working out a balance: an absent paidAmount is not
  // the same as 0.0.
  std::optional<double> totalAmount;
  std::optional<double> paidAmount;
  std::optional<std::string> origin;
  std::optional<std::string> originPlatform;
  std::optional<std::string> tableName;
  std::optional<DateTime> timeDue;

  // Each KF pairs a wire key with its member. A new field needs both the member and an entry here,
  // or the record code does not know of it.
  KELTH_RECORD(OrderHistory, KF("id", id), KF("orderGroupID", orderGroupID),
               KF("orderGroupParent", orderGroupParent),
               KF("orderGroupSequenceNumber", orderGroupSequenceNumber),
               KF("orderStatus", orderStatus), KF("orderType", orderType),
               KF("sequenceNumber", sequenceNumber), KF("orderNumber", orderNumber),
               KF("created", created), KF("createdTimeForDisplay", createdTimeForDisplay),
               KF("serverName", serverName), KF("customerID", customerID),
               KF("customerName", customerName), KF("customerPhone", customerPhone),
               KF("customerAddress", customerAddress), KF("totalAmount", totalAmount),
               KF("paidAmount", paidAmount), KF("origin", origin),
               KF("originPlatform", originPlatform), KF("tableName", tableName),
               KF("timeDue", timeDue))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderHistory)
