#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/party.h"

namespace kelth {

// One row of the combine-orders dialog. A plain changeable value: written to
// JSON, never read, compared by nothing but identity.
struct DineInOrder {
  std::optional<DateTime> seatTime;
  std::optional<DateTime> releaseTime;
  std::string orderNum;
  std::string statffName;  // the server's key, misspelling included
  std::optional<std::int64_t> partySize;
  std::optional<double> amountDue;
  std::optional<std::string> orderStatus;
  std::optional<bool> isCheckRequested;
  std::optional<std::string> origin;
  std::string orderID;
  std::optional<std::string> partyID;
  std::string tableName;

  KELTH_MUTABLE_RECORD(DineInOrder, KF("seatTime", seatTime), KF("releaseTime", releaseTime),
                       KF("orderNum", orderNum), KF("statffName", statffName), KF("partySize", partySize),
                       KF("amountDue", amountDue), KF("orderStatus", orderStatus),
                       KF("isCheckRequested", isCheckRequested), KF("origin", origin), KF("orderID", orderID),
                       KF("partyID", partyID), KF("tableName", tableName))
};

// The rows the combine-orders dialog offers: every order of every party but
// the current one and the paid ones, with the party's tables joined by ",".
std::vector<DineInOrder> dineInOrdersFor(const std::vector<Party>& parties,
                                         const std::optional<std::string>& currentOrderId);

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::DineInOrder)
