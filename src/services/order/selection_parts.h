#pragma once

// The selections the order services rebuild from an answered order.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/wire/selected_detail_item.h"
#include "records/wire/update_detail_request.h"

namespace kelth::selection_parts {

// A whole line selected as a part.
inline SelectedDetailItem detailPart(const std::shared_ptr<OrderDetail>& line) {
  SelectedDetailItem part;
  part.detailId = line->id.value_or("");
  part.detail = line;
  part.type = item_type::kDetail;
  return part;
}

// A combo part of that line selected as a part (its record is not kept).
inline SelectedDetailItem comboPart(const std::shared_ptr<OrderDetail>& line, const OrderComboDetail& combo) {
  SelectedDetailItem part = detailPart(line);
  part.type = item_type::kComboDetail;
  part.comboDetailId = combo.id;
  part.itemId = combo.menuItemID;
  return part;
}

// The lines of the seat at that position; none when the order has no such seat.
inline OrderLines linesAtSeat(const Order& order, std::int64_t position) {
  if (position < 0 || std::size_t(position) >= order.seatList.size() || !order.seatList[std::size_t(position)])
    return {};
  return order.seatList[std::size_t(position)]->detailsList;
}

// The lines with that id, in the order given.
inline OrderLines linesWithId(const OrderLines& lines, const std::string& id) {
  OrderLines out;
  for (const auto& line : lines)
    if (line && line->id == id) out.push_back(line);
  return out;
}

// The part selection after a quantity batch, none when it stays as it is:
// empty once a selected part's line is gone, else the first part alone with
// the reply's records when it is a line or a combo part (its line when that
// combo part is gone).
std::optional<std::vector<SelectedDetailItem>> afterQuantity(const Order& reply,
                                                             const std::vector<SelectedDetailItem>& selection);
// The same parts, the lines among them with the reply's records.
std::vector<SelectedDetailItem> refreshedLines(const Order& reply, std::vector<SelectedDetailItem> selection);
// The last line of the last seat that has lines, deleted ones included.
std::shared_ptr<OrderDetail> lastLine(const Order& order);

}  // namespace kelth::selection_parts
