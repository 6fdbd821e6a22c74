/*
 * Describes a row as a record that can hold further rows of its own type, so one order and its
 * parts share a single shape. Each member is optional.
 */
#pragma once

// One order row of the sales summary as the report route lists it. An order
// made of several orders holds its parts under "orders".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

struct SummaryOrder {
  std::optional<std::string> orderNumber;
  std::optional<std::string> server;
  std::optional<std::string> orderType;
  std::optional<std::string> orderStatus;
  std::optional<std::vector<std::string>> payments;
  std::optional<std::string> tableName;
  std::optional<std::string> terminal;
  std::optional<DateTime> orderTime;
  std::optional<double> subtotal;
  std::optional<double> tax;
  std::optional<double> tip;
  std::optional<double> discount;
  std::optional<double> total;
  std::optional<double> paid;
  std::optional<double> amountDue;
  // A std::vector may name the still incomplete SummaryOrder here; a member of type SummaryOrder
  // itself would not compile. An absent list differs from an empty one.
  std::optional<std::vector<SummaryOrder>> orders;
  std::optional<std::int64_t> guestNum;
  std::optional<std::string> id;

  KELTH_RECORD(SummaryOrder, KF("orderNumber", orderNumber), KF("server", server), KF("orderType", orderType),
               KF("orderStatus", orderStatus), KF("payments", payments), KF("tableName", tableName),
               KF("terminal", terminal), KF("orderTime", orderTime), KF("subtotal", subtotal), KF("tax", tax),
               KF("tip", tip), KF("discount", discount), KF("total", total), KF("paid", paid),
               KF("amountDue", amountDue), KF("orders", orders), KF("guestNum", guestNum), KF("id", id))
};

}  // namespace kelth

// Stands outside the namespace, hence the qualified name, and pairs with the DEFINE macro in the
// .cpp.
KELTH_RECORD_VECTOR(kelth::SummaryOrder)
