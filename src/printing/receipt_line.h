/*
 * Holds one text with its optional size, decoration, weight, alignment, offset and width, filled
 * in by setters that can be chained. A setting that was left out stays empty in its getter, so a
 * reader can tell "not set" from a value. Only style() puts defaults in place of what is missing
 * and turns points into pixels.
 */
#pragma once

// One styled text of a receipt. Sizes are receipt points (2.8 pixels each);
// offset and width are fractions of the receipt's width.

#include <optional>
#include <string>

#include "printing/alignment.h"

namespace kelth {

enum class TextDecoration { lineThrough };

struct ReceiptTextStyle {
  static constexpr const char* kFontFamily = "Roboto";
  double fontSizePixels = 0.0;
  int fontWeight = 400;  // 400 or 700
  std::optional<TextDecoration> decoration;
};

class ReceiptLine {
 public:
  static constexpr int kDefaultFontSize = 12;
  static constexpr double kPixelsPerPoint = 2.8;

  explicit ReceiptLine(std::string text) : m_text(std::move(text)) {}

  // Like the other setters, returns this same object and not a copy. A chain started on a
  // temporary must therefore be copied or used up within the same statement.
  ReceiptLine& setFontSize(int size) {
    m_fontSize = size;
    return *this;
  }
  ReceiptLine& setDecoration(std::optional<TextDecoration> decoration) {
    m_decoration = decoration;
    return *this;
  }
  // Bold; a line never goes back to normal weight.
  ReceiptLine& setFontWeight() {
    m_bold = true;
    return *this;
  }
  ReceiptLine& setAlignment(Alignment alignment) {
    m_alignment = alignment;
    return *this;
  }
  ReceiptLine& setOffset(double fraction) {
    m_offset = fraction;
    return *this;
  }
  ReceiptLine& setWidth(double fraction) {
    m_width = fraction;
    return *this;
  }

  const std::string& text() const { return m_text; }
  std::optional<int> fontSize() const { return m_fontSize; }
  std::optional<TextDecoration> decoration() const { return m_decoration; }
  bool isBold() const { return m_bold; }
  std::optional<Alignment> alignment() const { return m_alignment; }
  std::optional<double> offset() const { return m_offset; }
  std::optional<double> width() const { return m_width; }

  // An unset size becomes 12 points here, so 12 * 2.8 = 33.6 pixels; a size of 8 gives 22.4. The
  // result is left fractional.
  ReceiptTextStyle style() const {
    ReceiptTextStyle s;
    s.fontSizePixels = m_fontSize.value_or(kDefaultFontSize) * kPixelsPerPoint;
    s.fontWeight = m_bold ? 700 : 400;
    s.decoration = m_decoration;
    return s;
  }

 private:
  std::string m_text;
  std::optional<int> m_fontSize;
  std::optional<TextDecoration> m_decoration;
  bool m_bold = false;
  std::optional<Alignment> m_alignment;
  std::optional<double> m_offset;
  std::optional<double> m_width;
};

}  // namespace kelth
