/*
 * Builds a seat's heading and makes changed copies of a seat.
 */
#include "records/order/order_seat.h"
#include "core/record_define.h"

namespace kelth {

std::string OrderSeat::textForm() const {
  if (seat < 1) return "Shared";
  std::string text = "Seat " + std::to_string(seat);
  if (name && !name->empty()) text += " - " + *name;
  return text;
}

// Copying the struct copies the vector of pointers, not the lines behind them, so a line edited
// through the copy also changes in this seat. Changes land on the copy only.
std::shared_ptr<OrderSeat> OrderSeat::copyWith(const Changes& changes) const {
  auto out = std::make_shared<OrderSeat>(*this);
  applyChange(out->seat, changes.seat);
  applyChange(out->name, changes.name);
  applyChange(out->updateTime, changes.updateTime);
  applyChange(out->detailsList, changes.detailsList);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderSeat)
}  // namespace kelth
