/*
 * Matches selected parts to the lines of an answered order by line id, so that a selection carries
 * the reply's records instead of those of the replaced order.
 */
#include "services/order/selection_parts.h"

namespace kelth::selection_parts {

using Parts = std::vector<SelectedDetailItem>;

std::optional<Parts> afterQuantity(const Order& reply, const Parts& selection) {
  const OrderLines lines = allLines(reply);
  // Runs before the type checks, so a part of any type that lost its line clears the selection.
  // With A and B selected, a reply holding only A gives an empty list, a reply holding both gives
  // A alone.
  for (const auto& part : selection)
    if (linesWithId(lines, part.detailId).empty()) return Parts{};
  if (selection.empty()) return std::nullopt;
  const SelectedDetailItem& first = selection.front();
  if (first.type != item_type::kDetail && first.type != item_type::kComboDetail) return std::nullopt;
  // front() is valid because the loop above found a line for each part.
  const auto line = linesWithId(lines, first.detailId).front();
  if (first.type == item_type::kComboDetail && first.comboDetailId) {
    for (const auto& combo : line->comboDetailsList)
      if (combo.id == first.comboDetailId) return Parts{comboPart(line, combo)};
  }
  return Parts{detailPart(line)};
}

Parts refreshedLines(const Order& reply, Parts selection) {
  const OrderLines lines = allLines(reply);
  for (auto& part : selection) {
    if (part.type != item_type::kDetail) continue;
    const OrderLines found = linesWithId(lines, part.detailId);
    // A line missing from the reply keeps its old record.
    if (!found.empty()) part.detail = found.front();
  }
  return selection;
}

std::shared_ptr<OrderDetail> lastLine(const Order& order) {
  for (auto seat = order.seatList.rbegin(); seat != order.seatList.rend(); ++seat) {
    // Null seats and null lines are skipped: seats [A, B] and [] give B.
    if (!*seat) continue;
    for (auto line = (*seat)->detailsList.rbegin(); line != (*seat)->detailsList.rend(); ++line)
      if (*line) return *line;
  }
  return nullptr;
}

}  // namespace kelth::selection_parts
