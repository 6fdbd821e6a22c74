#pragma once

// The receipt canvas: texts, rules, QR codes and pictures laid out from top to
// bottom on a 572-pixel-wide transparent image, black drawing only. Every
// drawing is kept in a display list (what, where, how big) and painted when
// its part is closed, so a receipt records commands instead of rasterising
// line by line. One builder serves one receipt.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

class QPainter;

#include "printing/alignment.h"
#include "printing/receipt_line.h"

namespace kelth {

// A picture whose Base64 text does not decode.
class ReceiptFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of the display list, in pixels of its part unless said otherwise.
struct ReceiptDrawing {
  enum class Kind { text, rule, qr, image };
  Kind kind = Kind::text;
  std::string text;  // the text, or the QR code's content
  int fontSize = 0;  // points, as the line gave it (12 when it gave none)
  bool bold = false;
  bool lineThrough = false;
  Alignment alignment = Alignment::left;
  double offset = 0.0;          // fraction of the width, as the line gave it
  std::optional<double> width;  // fraction of the width, when the line gave one
  int x = 0;
  std::int64_t y = 0;   // top; the stroke's centre for a rule
  int pixelWidth = 0;   // laid-out text width, picture width, 572 for a rule
  int pixelHeight = 0;  // laid-out text height, picture height, stroke width
  std::size_t part = 0;
};

class ReceiptBuilder {
 public:
  static constexpr int kWidth = 572;
  static constexpr double kPixelsPerPoint = ReceiptLine::kPixelsPerPoint;
  static constexpr std::int64_t kMaxPartHeight = std::numeric_limits<std::int64_t>::max();
  static constexpr int kQrSize = 228;
  static constexpr const char* kBoundsError = "offset and width exceed acceptable bounds";
  // Past PrintBounds::kMaxKioskHeight a receipt fails with PrintTooLargeError
  // (print_bounds.h).

  ReceiptBuilder();
  ~ReceiptBuilder();
  ReceiptBuilder(const ReceiptBuilder&) = delete;
  ReceiptBuilder& operator=(const ReceiptBuilder&) = delete;

  // Each gives the height drawn in whole pixels. Throws std::invalid_argument
  // (kBoundsError) when offset + width is above 1; nothing is drawn then.
  int write1(const ReceiptLine& line, bool advanceY = true);
  int write2(const ReceiptLine& left, const ReceiptLine& right, bool advanceY = true);
  // Always moves down by the tallest of the three.
  int write3(const ReceiptLine& first, const ReceiptLine& second, const ReceiptLine& third);
  // round(points x 2.8) pixels, halves away from zero; never cuts a part.
  void move_Y(double points);
  // A rule across the whole width with `width` pixels of stroke and 4 pixels
  // of space above and below (12 pixels of height by default).
  void draw_solid_line(int width = 4);
  // A 228-pixel QR code (error correction L), centred. Throws the encoder's
  // error when the text does not fit any version.
  void drawQR(const std::string& text);
  // A Base64 picture of any format Qt decodes, centred at its own size.
  // Malformed Base64 throws ReceiptFormatError; bytes that are no picture
  // draw nothing.
  void drawImage(const std::string& base64);

  // Close the current part and give every part: as PNG bytes (8-bit grey on
  // white, painted and encoded a strip at a time), or as images (black on
  // transparent).
  std::vector<QByteArray> getRawReceiptParts();
  std::vector<QImage> getReceiptParts();

  std::int64_t currentY() const { return m_currentY; }
  int width() const { return kWidth; }
  std::int64_t maxPartHeight() const { return kMaxPartHeight; }
  const std::vector<ReceiptDrawing>& displayList() const { return m_displayList; }

 private:
  struct PaintOp;
  struct Part;

  int drawText(const ReceiptLine& line, Alignment alignment, bool advanceY, int xOffset,
               double maxWidth);
  static int getXLocation(int textWidth, Alignment alignment, std::optional<double> maxWidth,
                          int offset = 0);
  void moveYPixels(std::int64_t pixels);  // moves and cuts
  void newCanvas();                       // closes the current part
  void checkHeight() const;
  static void paintPart(QPainter& painter, const Part& part, std::int64_t top, int rows);
  // Puts a rule, QR code or picture at the current y, in the display list and the part.
  void place(ReceiptDrawing d, int stroke, QImage image);

  std::int64_t m_currentY = 0;
  std::int64_t m_closedHeight = 0;  // of the parts closed so far
  std::vector<std::unique_ptr<Part>> m_parts;
  std::vector<ReceiptDrawing> m_displayList;
  std::vector<std::unique_ptr<PaintOp>> m_ops;  // of the current part
  QImage m_metrics;                             // the device texts are laid out for
};

}  // namespace kelth
