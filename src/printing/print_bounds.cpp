/*
 * Two guards that throw PrintTooLargeError past a bound; a value exactly at the bound passes.
 */
#include "printing/print_bounds.h"

#include "records/order/order.h"

namespace kelth {

void checkPrintableLines(const Order& order) {
  std::size_t lines = 0;
  // Null seats are skipped, but null lines and break lines inside a seat still count.
  for (const auto& seat : order.seatList)
    if (seat) lines += seat->detailsList.size();
  if (lines > PrintBounds::kMaxLines)
    throw PrintTooLargeError("order of " + std::to_string(lines) + " lines, more than " +
                             std::to_string(PrintBounds::kMaxLines) + " print");
}

void checkPrintableHeight(double pixels, std::int64_t bound) {
  // NaN is no height either.
  if (!(pixels <= static_cast<double>(bound)))
    throw PrintTooLargeError("image taller than " + std::to_string(bound) + " pixels");
}

}  // namespace kelth
