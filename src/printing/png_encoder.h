#pragma once

// Receipt images as PNG. Thermal paper prints shades of black on white, so
// images are encoded as 8-bit grayscale: a quarter of the RGBA bytes, and the
// white margins deflate to almost nothing. The rows are painted and encoded a
// strip at a time, so a long receipt never exists as one image in memory.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace kelth {

// Streams the rows of one grayscale image into PNG bytes.
class GrayPngWriter {
 public:
  // Every row filtered with Up (a white row under a white row, the most
  // common row of a receipt, becomes all zeros) and deflated by the
  // encoder's own run-length coder (level -1): fixed codes, runs of a byte
  // and rows as the row before. Measured on the 100-line receipt
  // (BM_ReceiptPngSettings): 8 ms and 666 KB, against 17 ms and 499 KB for
  // zlib at level 1 with Z_RLE, the best of zlib's filters, levels and
  // strategies; the whole 5,514-pixel receipt went from 34 to 14 ms.
  static constexpr int kFilter = 2;  // Up
  static constexpr int kLevel = -1;
  static constexpr bool kRunLengths = true;  // with zlib: deflate's Z_RLE strategy

  // `filter` (0 None ... 4 Paeth), `level` (0 to 9: zlib's) and `runLengths` are for measuring others.
  GrayPngWriter(int width, int height, int filter = kFilter, int level = kLevel, bool runLengths = kRunLengths);
  ~GrayPngWriter();
  GrayPngWriter(const GrayPngWriter&) = delete;
  GrayPngWriter& operator=(const GrayPngWriter&) = delete;

  // The next rows of the image, top first; any format, flattened as paper
  // would show it (transparent is white). Throws std::length_error past the
  // height given.
  void addRows(const QImage& rows);
  // The PNG bytes; every row must have been added.
  QByteArray finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Paints a canvas strip by strip: `paint` draws the whole canvas on a painter
// already moved so that the strip's top is at 0 and clipped to the strip,
// given that top and the strip's height; strips are transparent before, and
// what stays transparent is white paper.
using StripPainter = std::function<void(QPainter& painter, std::int64_t top, int height)>;
inline constexpr int kStripHeight = 512;

// The canvas of `width` x `height` pixels as grayscale PNG bytes.
QByteArray encodeStripsPng(int width, int height, const StripPainter& paint);
// The whole canvas as one image (white paper, black ink), for callers that
// want pixels.
QImage paintWhole(int width, int height, const StripPainter& paint);

// PNG bytes of an image, as GrayPngWriter encodes it. Throws
// std::runtime_error for a null image.
QByteArray encodeReceiptPng(const QImage& image);

}  // namespace kelth
