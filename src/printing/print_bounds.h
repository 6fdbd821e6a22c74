#pragma once

// How large one printed order may be. A receipt or ticket past these fails
// with PrintTooLargeError, which the print jobs turn into one message to
// staff and one log line, rather than take the memory of a receipt metres
// long.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kelth {

struct Order;

struct PrintBounds {
  static constexpr std::size_t kMaxLines = 4000;        // order lines, over every seat
  static constexpr std::int64_t kMaxHeight = 200'000;   // pixels of one handheld image, about 25 metres
  // The kiosk's receipt is decoded whole and painted on its page on the
  // printer: at 37,000 pixels (400 lines) that takes about 250 MB, and an
  // image past about 56,000 pixels no longer decodes within Qt's image
  // allocation limit. About 5.6 metres of paper.
  static constexpr std::int64_t kMaxKioskHeight = 45'000;
};

class PrintTooLargeError : public std::length_error {
 public:
  using std::length_error::length_error;
};

// Throws PrintTooLargeError when the order has more lines than a print holds.
void checkPrintableLines(const Order& order);
// Throws PrintTooLargeError when an image would be taller than `bound`.
void checkPrintableHeight(double pixels, std::int64_t bound = PrintBounds::kMaxHeight);

}  // namespace kelth
