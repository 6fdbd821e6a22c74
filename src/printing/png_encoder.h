#pragma once

#include <QByteArray>
#include <QImage>

namespace kelth {

// PNG bytes of an image: 8-bit RGBA, every row filtered with Paeth,
// compression level 6. Throws std::runtime_error when the encoder fails.
QByteArray encodeReceiptPng(const QImage& image);

}  // namespace kelth
