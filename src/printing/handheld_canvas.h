#pragma once

// The handheld's drawing surface: texts in the receipt font,
// 2-pixel rules and pictures, laid out from a moving cursor on a white canvas
// of fixed width whose height is known only at the end. Every drawing is kept
// in a display list (what, where, how big) and painted when the canvas is
// finished. One canvas serves one ticket or receipt, so two drawings never
// share a cursor.

#include <QImage>
#include <QSizeF>

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace kelth {

struct HandheldDrawing {
  enum class Kind { text, rule, image };
  Kind kind = Kind::text;
  std::string text;
  double fontSize = 0.0;  // nominal size, before the font scale
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;   // laid-out text or picture; the rule's length
  double height = 0.0;  // laid-out text or picture; the stroke for a rule
};

class HandheldCanvas {
 public:
  // `centreRatio`: the share of the width centred texts are laid out in.
  HandheldCanvas(int width, double fontScale, double centreRatio);
  ~HandheldCanvas();
  HandheldCanvas(const HandheldCanvas&) = delete;
  HandheldCanvas& operator=(const HandheldCanvas&) = delete;

  int width() const { return m_width; }
  double y = 0.0;

  // A rule from (left, y) to (width - rightMargin, y); the cursor stays.
  void drawLine(double left, double rightMargin);
  // The text at most one canvas width wide, its right edge at
  // width - rightMargin and its top at y; the cursor stays.
  QSizeF drawRightItem(const std::string& text, double rightMargin, double fontSize = 25);
  // The text at most width - printWidth - 2x wide, wrapping onto more lines,
  // its top left at (x, atY); the cursor stays.
  QSizeF drawItem(const std::string& text, double x, double atY, double fontSize = 25, double printWidth = 0);
  // Centred line by line in ratio x width - reduction; the cursor moves down
  // by the text's height + 10.
  QSizeF drawCenterText(const std::string& text, double reduction, double fontSize = 30);
  // The picture at its own size, top left at (x, y); the cursor stays.
  void drawImage(const QImage& image, double x);

  const std::vector<HandheldDrawing>& displayList() const { return m_displayList; }
  // The white canvas as tall as the integer part of the cursor, every
  // drawing painted, in 8-bit grey. Both throw PrintTooLargeError
  // (print_bounds.h) past the printable height.
  QImage finish() const;
  // Base64 (standard alphabet) of finish() as PNG, painted and encoded a
  // strip at a time.
  std::string finishBase64() const;

 private:
  struct TextOp;
  int finishedHeight() const;
  // Every drawing that reaches into rows from..to of the canvas.
  void paint(QPainter& painter, double from, double to) const;
  QSizeF placeText(const std::string& text, double fontSize, double maxWidth, double x, double atY,
                   int alignment);

  int m_width;
  double m_fontScale;
  double m_centreRatio;
  std::vector<HandheldDrawing> m_displayList;
  std::vector<std::unique_ptr<TextOp>> m_texts;
  std::vector<QImage> m_images;  // by display-list order of the image entries
  QImage m_metrics;
};

}  // namespace kelth
