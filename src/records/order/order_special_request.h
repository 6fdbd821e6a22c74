#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/order/order_lookup.h"

namespace kelth {

// A special request on an order line or a combo item: a store prefix applied
// to a modifier item ("Add Onion").
struct OrderSpecialRequest {
  std::optional<std::string> orderDetailsID;
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::int64_t quantity = 1;
  std::optional<double> totalAmount;
  double price = 0.0;
  std::string prefix;
  std::int64_t requestID = 0;
  std::optional<std::string> displayName;

  // Prefix text and modifier name, in the given or the stored language.
  std::string getName(const OrderLookup& lookup,
                      std::optional<std::int64_t> language = std::nullopt) const;
  // The name, " (price)" when priced, " xN" when more than one.
  std::string getDetailString(const OrderLookup& lookup,
                              std::optional<std::int64_t> language = std::nullopt) const;

  KELTH_RECORD(OrderSpecialRequest, KF("orderDetailsID", orderDetailsID), KF("id", id),
               KF("name", name), KF("quantity", quantity), KF("totalAmount", totalAmount),
               KF("price", price), KF("prefix", prefix), KF("requestID", requestID),
               KF("displayName", displayName))
};

// A special request attached to a modifier.
struct OrderModifierSpecialRequest {
  std::optional<std::int64_t> modifierID;
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::int64_t quantity = 1;
  std::optional<double> totalAmt;
  double price = 0.0;
  std::string prefix;
  std::int64_t requestID = 0;
  std::optional<std::string> displayName;

  std::string getDetailString(const OrderLookup& lookup,
                              std::optional<std::int64_t> language = std::nullopt) const;

  KELTH_RECORD(OrderModifierSpecialRequest, KF("modifierID", modifierID), KF("id", id),
               KF("name", name), KF("quantity", quantity), KF("totalAmt", totalAmt),
               KF("price", price), KF("prefix", prefix), KF("requestID", requestID),
               KF("displayName", displayName))
};

namespace order_text {
// " (money)" when the amount is above 0 (a NaN never is), else "".
std::string moneySuffix(double amount);
// " xN" when the quantity is above 1, else "".
std::string quantitySuffix(std::int64_t quantity);
// "prefix modifier" as the special requests name themselves.
std::string requestName(const OrderLookup& lookup, const std::string& prefix,
                        std::int64_t requestId, std::int64_t language);
// A note and " (+money)" when its price is above 0.
std::string noteString(const std::optional<std::string>& note, double notePrice);
// " (1.5lb)" for a weight above 0, else "".
std::string weightSuffix(double weight);
}  // namespace order_text

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderSpecialRequest)
KELTH_RECORD_VECTOR(kelth::OrderModifierSpecialRequest)
