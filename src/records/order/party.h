#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// One order of a party as the floor plan sees it.
struct PartyOrder {
  std::optional<DateTime> seatTime;
  std::optional<DateTime> releaseTime;
  std::optional<std::string> orderNum;
  std::optional<std::string> staffName;
  std::optional<std::int64_t> partySize;
  std::optional<double> amountDue;
  std::optional<std::string> orderStatus;
  std::optional<bool> isCheckRequested;
  std::optional<std::string> origin;
  std::optional<std::string> orderID;
  std::optional<std::string> partyID;

  // Hours and minutes seated as of `now` ("1:15"); "" without a seat time,
  // "0:00" when the seat time lies ahead of the clock.
  std::string getDuration(const DateTime& now) const;

  KELTH_RECORD(PartyOrder, KF("seatTime", seatTime), KF("releaseTime", releaseTime),
               KF("orderNum", orderNum), KF("staffName", staffName), KF("partySize", partySize),
               KF("amountDue", amountDue), KF("orderStatus", orderStatus),
               KF("isCheckRequested", isCheckRequested), KF("origin", origin),
               KF("orderID", orderID), KF("partyID", partyID))
};

// A party seated at one or more tables or at the bar.
struct Party {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<DateTime> seatTime;
  std::optional<DateTime> releaseTime;
  std::optional<double> seatDuration;
  std::optional<double> amountDue;
  std::optional<std::int64_t> partySize;
  std::optional<bool> hasQROrder;
  std::vector<std::optional<std::string>> tables;
  std::optional<std::string> tableType;
  std::optional<std::string> createdBy;
  std::vector<PartyOrder> orders;

  // "seated" > "sent" > "check" > "paid" over all orders, else "share".
  std::string getStatus() const;
  // First word of the first order's number and the party size: "A12 (4)".
  std::string getOrderNumber() const;

  KELTH_RECORD(Party, KF("id", id), KF("name", name), KF("seatTime", seatTime),
               KF("releaseTime", releaseTime), KF("seatDuration", seatDuration),
               KF("amountDue", amountDue), KF("partySize", partySize), KF("hasQROrder", hasQROrder),
               KF("tables", tables), KF("tableType", tableType), KF("createdBy", createdBy),
               KF("orders", orders))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PartyOrder)
KELTH_RECORD_VECTOR(kelth::Party)
