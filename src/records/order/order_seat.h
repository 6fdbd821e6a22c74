#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/order_detail.h"

namespace kelth {

// One seat of an order with its lines; seat numbers below 1 are the shared seat.
// Held as std::shared_ptr<OrderSeat> and changed in place.
struct OrderSeat {
  std::int64_t seat = 0;
  std::optional<std::string> name;
  std::optional<DateTime> updateTime;
  std::vector<std::shared_ptr<OrderDetail>> detailsList;

  // The seat heading: "Shared", "Seat 2" or "Seat 2 - Window".
  std::string textForm() const;

  struct Changes {
    Change<std::int64_t> seat{};
    Change<std::optional<std::string>> name{};
    Change<std::optional<DateTime>> updateTime{};
    Change<std::vector<std::shared_ptr<OrderDetail>>> detailsList{};
  };
  // A new seat with the given fields changed; its lines are shared.
  std::shared_ptr<OrderSeat> copyWith(const Changes& changes) const;
  std::shared_ptr<OrderSeat> copyWith() const { return copyWith(Changes{}); }

  KELTH_MUTABLE_RECORD(OrderSeat, KF("seat", seat), KF("name", name),
                       KF("updateTime", updateTime), KF("detailsList", detailsList))
};

}  // namespace kelth
