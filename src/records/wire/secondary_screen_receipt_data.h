/*
 * Bundles a shared order with the terminal, branch and printer values as one record.
 */
#pragma once

// What the presentation display's receipt page needs to print or send the
// receipt of the paid order.

#include <memory>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/order/order.h"

namespace kelth {

struct SecondaryScreenReceiptData {
  // Shared ownership: copies of this struct point at the same Order, so a change made through one
  // shows in the others.
  std::shared_ptr<Order> order;
  std::optional<std::string> themeColor;
  std::string terminalName;
  std::string posId;
  std::string serverIp;
  std::optional<std::string> versionNumber;
  std::string companyId;
  std::string branchId;
  std::string branchName;
  std::string salesPrinterId;

  // A new member needs its own entry here. Seven strings are kRequired; the two optionals carry no
  // flag.
  KELTH_RECORD(SecondaryScreenReceiptData, KF("order", order, kByValue), KF("themeColor", themeColor),
               KF("terminalName", terminalName, kRequired), KF("posId", posId, kRequired),
               KF("serverIp", serverIp, kRequired), KF("versionNumber", versionNumber),
               KF("companyId", companyId, kRequired), KF("branchId", branchId, kRequired),
               KF("branchName", branchName, kRequired), KF("salesPrinterId", salesPrinterId, kRequired))
};

}  // namespace kelth
