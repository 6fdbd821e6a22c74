/*
 * Records a receipt as positioned drawing operations and paints them only when the output is asked
 * for. Each text, rule, QR code or picture is measured, entered in the display list at the running
 * y and, if it has something to paint, queued as an operation; y then moves down. Closing a part
 * hands it the queued operations and restarts y at 0, so positions are relative to their part. The
 * total height over closed and open parts is checked on every move. Both output calls close the
 * open part first, then replay the operations of each part.
 */
#include "printing/receipt_builder.h"

#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "printing/canvas_support.h"
#include "printing/png_encoder.h"
#include "printing/print_bounds.h"
#include "printing/receipt_fonts.h"

namespace kelth {

// One queued drawing; only the fields of its kind are filled. `top` and `bottom` are generous
// bounds in part coordinates, which paintPart uses to skip operations outside the rows it is
// painting.
struct ReceiptBuilder::PaintOp {
  ReceiptDrawing::Kind kind = ReceiptDrawing::Kind::text;
  QPointF at;
  std::unique_ptr<QTextLayout> layout;  // text
  int stroke = 0;                       // rule
  QImage image;                         // QR code, picture
  double top = 0.0;                     // what it paints, vertically
  double bottom = 0.0;
};

// A closed stretch of the receipt, owning its operations. `height` is the y reached when it was
// closed and becomes the height of its image.
struct ReceiptBuilder::Part {
  int height = 0;
  std::vector<std::unique_ptr<PaintOp>> ops;
};

namespace {

// Glyphs and antialiased edges may reach a little past their boxes.
constexpr double kInkMargin = 4.0;

}  // namespace


// The 1 x 1 image is never painted on; layouts take their font metrics from it, so text is
// measured for an image and not for a screen.
ReceiptBuilder::ReceiptBuilder() : m_metrics(blankImage(1, 1)) {}

// Defined here because the unique_ptr members need PaintOp and Part to be complete when they are
// destroyed.
ReceiptBuilder::~ReceiptBuilder() = default;

int ReceiptBuilder::write1(const ReceiptLine& line, bool advanceY) {
  const double offset = line.offset().value_or(0.0);
  // Checked before anything is recorded. A missing width counts as 0, so an offset above 1 fails
  // by itself.
  if (offset + line.width().value_or(0.0) > 1.0) throw std::invalid_argument(kBoundsError);
  const double maxWidth =
      (line.width() ? std::min(1.0 - offset, *line.width()) : 1.0 - offset) * kWidth;
  // Fractions become pixels of the 572: offset 0.5 with width 0.25 starts at 286 and may use 143.
  // With no width the text gets all that is left of the offset's right.
  const int xOffset = static_cast<int>(offset * kWidth);
  return drawText(line, line.alignment().value_or(Alignment::left), advanceY, xOffset, maxWidth);
}

int ReceiptBuilder::write2(const ReceiptLine& left, const ReceiptLine& right, bool advanceY) {
  // Neither column advances y, so both start on the same row. Moving between them would put the
  // second one lower and could even close the part in between.
  const int a = write1(left, false);
  const int b = write1(right, false);
  const int height = std::max(a, b);
  if (advanceY) moveYPixels(height);
  return height;
}

int ReceiptBuilder::write3(const ReceiptLine& first, const ReceiptLine& second,
                           const ReceiptLine& third) {
  const int a = write2(first, second, false);
  const int b = write1(third, false);
  const int height = std::max(a, b);
  moveYPixels(height);
  return height;
}

int ReceiptBuilder::drawText(const ReceiptLine& line, Alignment alignment, bool advanceY,
                             int xOffset, double maxWidth) {
  const ReceiptTextStyle style = line.style();
  const bool lineThrough = style.decoration == TextDecoration::lineThrough;
  auto op = std::make_unique<PaintOp>();
  op->kind = ReceiptDrawing::Kind::text;

  double laidWidth = 0.0;
  double laidHeight = 0.0;
  // A size of 0 or less (a template field left at 0) lays out nothing.
  if (style.fontSizePixels > 0.0) {
    op->layout = std::make_unique<QTextLayout>(
        layoutText(line.text()), receiptFont(style.fontSizePixels, style.fontWeight, lineThrough),
        &m_metrics);
    QTextOption option(Qt::AlignLeft);
    // A word longer than the column is broken inside instead of running past its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    op->layout->setTextOption(option);
    // Keeps the shaped text after endLayout, since drawing happens later and may be repeated for
    // several strips.
    op->layout->setCacheEnabled(true);
    op->layout->beginLayout();
    const double lineWidth = std::max(0.0, maxWidth);
    // createLine gives an invalid line once the text is used up. Lines are stacked by their own
    // heights, and the widest natural width is kept because alignment needs the text's width, not
    // the column's.
    for (QTextLine l = op->layout->createLine(); l.isValid(); l = op->layout->createLine()) {
      l.setLineWidth(lineWidth);
      l.setPosition(QPointF(0.0, laidHeight));
      laidHeight += l.height();
      laidWidth = std::max(laidWidth, l.naturalTextWidth());
    }
    op->layout->endLayout();
  }
  // Both sizes lose their fraction: a text laid out 33.6 pixels high moves y by 33.
  const int textWidth = static_cast<int>(std::min(laidWidth, std::max(0.0, maxWidth)));
  const int height = static_cast<int>(laidHeight);
  const int x = getXLocation(textWidth, alignment, maxWidth, xOffset);

  ReceiptDrawing d;
  d.kind = ReceiptDrawing::Kind::text;
  d.text = line.text();
  d.fontSize = line.fontSize().value_or(ReceiptLine::kDefaultFontSize);
  d.bold = line.isBold();
  d.lineThrough = lineThrough;
  d.alignment = alignment;
  d.offset = line.offset().value_or(0.0);
  d.width = line.width();
  d.x = x;
  d.y = m_currentY;
  d.pixelWidth = textWidth;
  d.pixelHeight = height;
  d.part = m_parts.size();
  m_displayList.push_back(d);

  op->at = QPointF(x, static_cast<double>(m_currentY));
  // Text without a layout still has its display list entry, with zero size, but queues nothing to
  // paint.
  if (op->layout) {
    const QRectF box = op->layout->boundingRect();
    op->top = op->at.y() + std::min(0.0, box.top()) - kInkMargin;
    op->bottom = op->at.y() + std::max(box.bottom(), laidHeight) + kInkMargin;
    m_ops.push_back(std::move(op));
  }
  if (advanceY) moveYPixels(height);
  return height;
}

// Right alignment ends the text at offset + maxWidth: offset 286, span 143 and a 43-pixel text
// give x = 386. Centring ignores maxWidth: a 228-pixel QR code lands at (572 - 228) / 2 = 172.
// Anything wider than the room left starts at the offset and runs over the right edge.
int ReceiptBuilder::getXLocation(int textWidth, Alignment alignment,
                                 std::optional<double> maxWidth, int offset) {
  switch (alignment) {
    case Alignment::left:
      return offset;
    case Alignment::right: {
      const double span = maxWidth ? *maxWidth : static_cast<double>(kWidth - offset);
      return static_cast<int>(span) + offset - textWidth;
    }
    case Alignment::center: {
      // Centred in the span from the offset to the receipt's right edge.
      const double half = static_cast<double>(kWidth - offset - textWidth) / 2.0;
      return offset + std::max(0, static_cast<int>(std::lround(half)));
    }
  }
  return offset;
}

void ReceiptBuilder::move_Y(double points) {
  // Ten points become 28 pixels, and negative points move up. The bound is tested before the cast
  // because converting a double too large for a 64-bit integer is undefined; abs covers both
  // directions.
  const double pixels = std::round(points * kPixelsPerPoint);
  // A template's spacing may be anything; past the bound it is no receipt.
  checkPrintableHeight(std::abs(pixels), PrintBounds::kMaxKioskHeight);
  m_currentY += static_cast<std::int64_t>(pixels);
  checkHeight();
}

void ReceiptBuilder::moveYPixels(std::int64_t pixels) {
  m_currentY += pixels;
  checkHeight();
  // Runs after the move, so a cut falls below the drawing just placed and never through it.
  if (static_cast<double>(m_currentY) > static_cast<double>(kMaxPartHeight) * 0.8) newCanvas();
}

void ReceiptBuilder::checkHeight() const {
  // Its receipts are the kiosk's.
  checkPrintableHeight(static_cast<double>(m_closedHeight) + static_cast<double>(m_currentY),
                       PrintBounds::kMaxKioskHeight);
}

// Starting at y 100 with the default width, the stroke is centred on 104 and y ends at 112.
void ReceiptBuilder::draw_solid_line(int width) {
  moveYPixels(4);
  ReceiptDrawing d;
  d.kind = ReceiptDrawing::Kind::rule;
  d.pixelWidth = kWidth;
  d.pixelHeight = width;
  place(std::move(d), width, QImage());
  moveYPixels(width + 4);
}

void ReceiptBuilder::drawQR(const std::string& text) {
  // Encoded before anything is recorded, so a text that does not fit leaves the display list and y
  // as they were.
  QImage image = qrImage(text, kQrSize);
  const int x = getXLocation(kQrSize, Alignment::center, std::nullopt);
  ReceiptDrawing d;
  d.kind = ReceiptDrawing::Kind::qr;
  d.text = text;
  d.alignment = Alignment::center;
  d.x = x;
  d.pixelWidth = kQrSize;
  d.pixelHeight = kQrSize;
  place(std::move(d), 0, std::move(image));
  moveYPixels(kQrSize);
}

void ReceiptBuilder::drawImage(const std::string& base64) {
  auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw ReceiptFormatError("Invalid Base64 picture");
  QImage image;
  if (!image.loadFromData(*decoded) || image.isNull()) return;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int x = getXLocation(image.width(), Alignment::center, std::nullopt);
  ReceiptDrawing d;
  d.kind = ReceiptDrawing::Kind::image;
  d.alignment = Alignment::center;
  d.x = x;
  d.pixelWidth = image.width();
  d.pixelHeight = image.height();
  // Read now, because the next statement moves the image away.
  const int height = image.height();
  place(std::move(d), 0, std::move(image));
  moveYPixels(height);
}

void ReceiptBuilder::place(ReceiptDrawing d, int stroke, QImage image) {
  d.y = m_currentY;
  // The open part is not in m_parts yet, so the count of closed parts is its index.
  d.part = m_parts.size();
  auto op = std::make_unique<PaintOp>();
  op->kind = d.kind;
  op->at = QPointF(d.x, static_cast<double>(m_currentY));
  op->stroke = stroke;
  op->image = std::move(image);
  // A rule's y is its centre, so its ink reaches half the stroke both ways: 4 pixels at y 104
  // cover 102 to 106, and the margin widens that to 98 to 110. Other kinds start at y and reach
  // down by their height.
  const double extent = d.kind == ReceiptDrawing::Kind::rule ? stroke / 2.0 : 0.0;
  op->top = op->at.y() - extent - kInkMargin;
  op->bottom = op->at.y() + (d.kind == ReceiptDrawing::Kind::rule ? extent : d.pixelHeight) + kInkMargin;
  m_displayList.push_back(std::move(d));
  m_ops.push_back(std::move(op));
}

void ReceiptBuilder::newCanvas() {
  // With y at 0 no part is made and whatever was queued is dropped. This also lets the output
  // calls be repeated: a second one finds nothing to close and paints the same parts again.
  if (m_currentY > 0) {
    // Must come before m_closedHeight grows, or this part would be counted twice.
    checkHeight();
    auto part = std::make_unique<Part>();
    part->height = static_cast<int>(m_currentY);
    part->ops = std::move(m_ops);
    m_closedHeight += m_currentY;
    m_parts.push_back(std::move(part));
  }
  m_ops.clear();
  m_currentY = 0;
}

void ReceiptBuilder::paintPart(QPainter& painter, const Part& part, std::int64_t top, int rows) {
  const double from = static_cast<double>(top);
  const double to = from + rows;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(Qt::black);
  for (const auto& op : part.ops) {
    // An operation crossing a strip border is painted in both strips: one spanning 290 to 340 is
    // drawn for rows 200 to 300 and again for 300 to 400.
    if (op->bottom < from || op->top > to) continue;
    switch (op->kind) {
      case ReceiptDrawing::Kind::text:
        op->layout->draw(&painter, op->at);
        break;
      case ReceiptDrawing::Kind::rule: {
        QPen pen(Qt::black);
        pen.setWidth(op->stroke);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(0.0, op->at.y()), QPointF(kWidth, op->at.y()));
        // Text is drawn with the painter's current pen, so the rule's pen must not stay set.
        painter.setPen(Qt::black);
        break;
      }
      case ReceiptDrawing::Kind::qr:
      case ReceiptDrawing::Kind::image:
        painter.drawImage(op->at, op->image);
        break;
    }
  }
}

std::vector<QByteArray> ReceiptBuilder::getRawReceiptParts() {
  newCanvas();
  std::vector<QByteArray> out;
  out.reserve(m_parts.size());
  for (const auto& part : m_parts)
    out.push_back(encodeStripsPng(kWidth, part->height, [&](QPainter& painter, std::int64_t top, int rows) {
      paintPart(painter, *part, top, rows);
    }));
  return out;
}

std::vector<QImage> ReceiptBuilder::getReceiptParts() {
  newCanvas();
  std::vector<QImage> out;
  for (const auto& part : m_parts) {
    QImage image = blankImage(kWidth, part->height);
    // A failed allocation yields a null image, on which painting would silently draw nothing.
    if (image.isNull()) throw PrintTooLargeError("receipt part could not be allocated");
    QPainter painter(&image);
    paintPart(painter, *part, 0, part->height);
    // The painter has to let go of the image before it is moved into the result.
    painter.end();
    out.push_back(std::move(image));
  }
  return out;
}

}  // namespace kelth
