#pragma once

#include <QFont>

namespace kelth {

// The receipt font at a pixel size and weight: Roboto, with a bundled
// Chinese face for the glyphs Roboto lacks, both loaded from the printing
// library's resources so a receipt looks the same on every machine.
QFont receiptFont(double pixelSize, int weight, bool lineThrough);

// Dots per metre (72 dpi) of the images receipts are laid out for and painted on.
constexpr int kReceiptDotsPerMeter = 2835;

}  // namespace kelth
