/*
 * Lays out texts, rules and pictures at a vertical cursor the caller can move, and paints them
 * only when the receipt is finished. placeText measures a text by laying it out, keeps that layout
 * for painting and records its box in the display list; drawLine and drawImage record theirs at
 * the cursor. The finishing methods fix the height from the cursor and then have the strip helpers
 * call paint for one band of rows after another, so drawings below the final cursor are cut off.
 */
#include "printing/handheld_canvas.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "printing/canvas_support.h"
#include "printing/png_encoder.h"
#include "printing/print_bounds.h"
#include "printing/receipt_fonts.h"

namespace kelth {

namespace {

constexpr double kStroke = 2.0;

}  // namespace

// A text laid out once and kept with its top left corner, so that paint draws the very lines that
// were measured, in as many strips as they cross.
struct HandheldCanvas::TextOp {
  std::unique_ptr<QTextLayout> layout;
  QPointF at;
};

// The one-pixel image is never painted on; it gives text layouts the resolution of the canvas to
// measure fonts against.
HandheldCanvas::HandheldCanvas(int width, double fontScale, double centreRatio)
    : m_width(width), m_fontScale(fontScale), m_centreRatio(centreRatio), m_metrics(blankImage(1, 1)) {}

HandheldCanvas::~HandheldCanvas() = default;

QSizeF HandheldCanvas::placeText(const std::string& text, double fontSize, double maxWidth, double x, double atY,
                                 int alignment) {
  auto op = std::make_unique<TextOp>();
  // The handheld's own face (Roboto, with the bundled Chinese face), so the
  // images look the same whatever this machine's default font is.
  const QFont font = receiptFont(std::max(1.0, fontSize * m_fontScale), 400, false);
  op->layout = std::make_unique<QTextLayout>(layoutText(text), font, &m_metrics);
  QTextOption option(Qt::AlignLeft);
  // A word wider than the line breaks anywhere rather than leave the canvas.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  op->layout->setTextOption(option);
  const double lineWidth = std::max(1.0, maxWidth);
  double height = 0.0;
  double width = 0.0;
  std::vector<QTextLine> lines;
  op->layout->beginLayout();
  for (QTextLine line = op->layout->createLine(); line.isValid(); line = op->layout->createLine()) {
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0.0, height));
    height += line.height();
    width = std::max(width, line.naturalTextWidth());
    lines.push_back(line);
  }
  op->layout->endLayout();
  width = std::min(width, lineWidth);
  // Centred and right texts align each line within the text's own width.
  for (auto& line : lines) {
    const double spare = std::max(0.0, width - line.naturalTextWidth());
    if (alignment == Qt::AlignHCenter) line.setPosition(QPointF(spare / 2.0, line.position().y()));
    if (alignment == Qt::AlignRight) line.setPosition(QPointF(spare, line.position().y()));
  }
  double left = x;
  // Centres the block in the ratio's share of the canvas: 500 pixels at ratio 1 put a 200 wide
  // text at 150.
  if (alignment == Qt::AlignHCenter) left = (m_centreRatio * m_width - width) / 2.0;
  // Here x is the margin from the right edge: a 100 wide text with margin 20 on 500 pixels starts
  // at 380.
  if (alignment == Qt::AlignRight) left = m_width - x - width;
  op->at = QPointF(left, atY);

  HandheldDrawing d;
  d.kind = HandheldDrawing::Kind::text;
  d.text = text;
  d.fontSize = fontSize;
  d.x = left;
  d.y = atY;
  d.width = width;
  d.height = height;
  // Both lists grow together; paint relies on the nth text entry belonging to the nth layout.
  m_displayList.push_back(std::move(d));
  m_texts.push_back(std::move(op));
  return {width, height};
}

void HandheldCanvas::drawLine(double left, double rightMargin) {
  HandheldDrawing d;
  d.kind = HandheldDrawing::Kind::rule;
  d.x = left;
  d.y = y;
  d.width = m_width - rightMargin - left;
  d.height = kStroke;
  m_displayList.push_back(std::move(d));
}

QSizeF HandheldCanvas::drawRightItem(const std::string& text, double rightMargin, double fontSize) {
  return placeText(text, fontSize, m_width, rightMargin, y, Qt::AlignRight);
}

QSizeF HandheldCanvas::drawItem(const std::string& text, double x, double atY, double fontSize,
                                double printWidth) {
  return placeText(text, fontSize, m_width - printWidth - 2 * x, x, atY, Qt::AlignLeft);
}

QSizeF HandheldCanvas::drawCenterText(const std::string& text, double reduction, double fontSize) {
  // The reduction narrows only the wrapping width; placeText still centres in the unreduced share.
  const QSizeF size = placeText(text, fontSize, m_centreRatio * m_width - reduction, 0, y, Qt::AlignHCenter);
  y += size.height() + 10;
  return size;
}

void HandheldCanvas::drawImage(const QImage& image, double x) {
  HandheldDrawing d;
  d.kind = HandheldDrawing::Kind::image;
  d.x = x;
  d.y = y;
  d.width = image.width();
  d.height = image.height();
  m_displayList.push_back(std::move(d));
  m_images.push_back(image);
}

int HandheldCanvas::finishedHeight() const {
  const double height = std::floor(y);
  // Checked while still a double, since converting a value beyond int's range would be undefined;
  // an unmoved cursor still yields one row.
  checkPrintableHeight(height);
  return std::max(1, static_cast<int>(height));
}

void HandheldCanvas::paint(QPainter& painter, double from, double to) const {
  // Glyphs and antialiased edges may reach a little past their boxes.
  constexpr double margin = 4.0;
  painter.fillRect(QRectF(0.0, from, m_width, to - from), Qt::white);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(Qt::black);
  std::size_t text = 0;
  std::size_t picture = 0;
  for (const auto& d : m_displayList) {
    const double extent = d.kind == HandheldDrawing::Kind::rule ? kStroke : d.height;
    // A text at 500 that is 30 high passes for rows 0 to 512 and again for 512 to 1024, and the
    // clip leaves each strip its part.
    const bool seen = d.y + extent + margin >= from && d.y - kStroke - margin <= to;
    switch (d.kind) {
      case HandheldDrawing::Kind::text: {
        // The index advances even for a text out of view, otherwise later entries would pick up
        // the wrong layout.
        const TextOp& op = *m_texts[text++];
        if (seen) op.layout->draw(&painter, op.at);
        break;
      }
      case HandheldDrawing::Kind::rule: {
        if (!seen) break;
        QPen pen(Qt::black);
        pen.setWidthF(kStroke);
        painter.setPen(pen);
        painter.drawLine(QPointF(d.x, d.y), QPointF(d.x + d.width, d.y));
        painter.setPen(Qt::black);
        break;
      }
      case HandheldDrawing::Kind::image: {
        const QImage& image = m_images[picture++];
        if (seen) painter.drawImage(QPointF(d.x, d.y), image);
        break;
      }
    }
  }
}

QImage HandheldCanvas::finish() const {
  const int height = finishedHeight();
  return paintWhole(m_width, height, [this](QPainter& painter, std::int64_t top, int rows) {
    paint(painter, static_cast<double>(top), static_cast<double>(top + rows));
  });
}

std::string HandheldCanvas::finishBase64() const {
  const int height = finishedHeight();
  return encodeStripsPng(m_width, height,
                         [this](QPainter& painter, std::int64_t top, int rows) {
                           paint(painter, static_cast<double>(top), static_cast<double>(top + rows));
                         })
      .toBase64()
      .toStdString();
}

}  // namespace kelth
