/*
 * Checks the receipt builder at two levels: the display list, which tells where each text, rule,
 * picture or QR code was placed, and the finished images, whose pixels show what was really
 * painted. Positions are whole pixels on a receipt 572 wide, and one point is 2.8 pixels. Each
 * write places its drawing at the current y and, unless told not to, moves y down by the height
 * used. Asking for the parts ends the receipt at that y, so the tests write first and read images
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <qrcodegen/qrcodegen.hpp>

#include "printing/png_base64.h"
#include "printing/print_bounds.h"
#include "printing/receipt_builder.h"

namespace kelth {
namespace {

// Needs at least one drawing in the list. Use the reference before the next write, since a growing
// list may move its entries.
const ReceiptDrawing& last(const ReceiptBuilder& b) { return b.displayList().back(); }

using testing::pngBase64;

QImage solid(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::black);
  return image;
}

// Looks at opacity and not at colour, because the images from getReceiptParts are black on
// transparent. It would not work on the grey encoded parts.
int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) ++n;
  return n;
}

TEST(ReceiptLine, StyleAndDefaults) {
  ReceiptLine plain("Total");
  // The default equals 12 points: 12 times 2.8 is 33.6, just as the 10 points below become 28.
  EXPECT_DOUBLE_EQ(plain.style().fontSizePixels, 33.6);
  EXPECT_EQ(plain.style().fontWeight, 400);
  EXPECT_FALSE(plain.style().decoration);
  EXPECT_FALSE(plain.alignment());

  ReceiptLine styled("Total");
  styled.setFontSize(10).setFontWeight().setDecoration(TextDecoration::lineThrough);
  EXPECT_DOUBLE_EQ(styled.style().fontSizePixels, 28.0);
  // setFontWeight without an argument means bold, while a line that never calls it keeps 400.
  EXPECT_EQ(styled.style().fontWeight, 700);
  EXPECT_EQ(styled.style().decoration, TextDecoration::lineThrough);
  styled.setDecoration(std::nullopt);
  EXPECT_FALSE(styled.style().decoration);

  EXPECT_EQ(toString(Alignment::left), "Alignment.left");
  EXPECT_EQ(toString(Alignment::right), "Alignment.right");
  EXPECT_EQ(toString(Alignment::center), "Alignment.center");
}

TEST(ReceiptBuilder, HorizontalPlaces) {
  ReceiptBuilder b;
  b.write1(ReceiptLine("Subtotal").setAlignment(Alignment::right).setWidth(0.65));
  // The box is 0.65 of 572, which is 371.8 and is cut to 371. The text's right edge is checked
  // rather than x, because its width depends on the font.
  EXPECT_EQ(last(b).x + last(b).pixelWidth, 371);

  b.write1(ReceiptLine("$12.00").setAlignment(Alignment::right));
  EXPECT_EQ(last(b).x + last(b).pixelWidth, 572);

  // The offset of 0.05 is 28.6 pixels, cut to 28, which leaves 572 - 28 = 544 pixels to centre in.
  b.write1(ReceiptLine("F").setOffset(0.05).setAlignment(Alignment::center));
  const auto& centred = last(b);
  EXPECT_GT(centred.pixelWidth, 0);
  // Centred in the span from 28 to 572, not across the whole receipt.
  EXPECT_EQ(centred.x, 28 + static_cast<int>(std::lround((544.0 - centred.pixelWidth) / 2)));

  b.write1(ReceiptLine("Name").setOffset(0.1).setWidth(0.55));
  EXPECT_EQ(last(b).x, 57);
  EXPECT_DOUBLE_EQ(last(b).offset, 0.1);
  EXPECT_EQ(last(b).width, 0.55);

  // A right-aligned text inside an offset box ends at the box's right edge.
  b.write1(ReceiptLine("x2").setOffset(0.14).setWidth(0.66).setAlignment(Alignment::right));
  // The box starts at 0.14 * 572 = 80.08, so 80, and is 377.52 wide, so 377. Its right edge is
  // 457; the two values are cut separately, not as a sum.
  EXPECT_EQ(last(b).x + last(b).pixelWidth, 80 + static_cast<int>(0.66 * 572));
}

TEST(ReceiptBuilder, OffsetAndWidthMayNotExceedTheReceipt) {
  ReceiptBuilder b;
  // The sum of exactly 1 is still allowed; only going past it is an error.
  EXPECT_NO_THROW(b.write1(ReceiptLine("ok").setOffset(0.4).setWidth(0.6)));
  const auto before = b.displayList().size();
  const auto y = b.currentY();
  try {
    b.write1(ReceiptLine("too wide").setOffset(0.5).setWidth(0.6));
    FAIL() << "no bounds error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "offset and width exceed acceptable bounds");
  }
  // A refused line must leave no trace: neither an entry in the list nor a moved y.
  EXPECT_EQ(b.displayList().size(), before);
  EXPECT_EQ(b.currentY(), y);
  // The second text of a row is checked as well, and an offset beyond 1 fails even without a
  // width.
  EXPECT_THROW(b.write2(ReceiptLine("a"), ReceiptLine("b").setOffset(1.2)), std::invalid_argument);
}

TEST(ReceiptBuilder, MoveByPointsRoundsToPixels) {
  // Each pair uses a new builder, so no remainder carries over. Eight points are 22.4 pixels and
  // move y by 22.
  for (const auto& [points, pixels] : {std::pair{10.0, 28}, {5.0, 14}, {8.0, 22}, {0.0, 0}, {30.0, 84}}) {
    ReceiptBuilder b;
    b.move_Y(points);
    EXPECT_EQ(b.currentY(), pixels) << points;
  }
}

TEST(ReceiptBuilder, RulesTakeTheirStrokeAndEightPixels) {
  ReceiptBuilder b;
  b.draw_solid_line();
  EXPECT_EQ(b.currentY(), 12);
  EXPECT_EQ(last(b).kind, ReceiptDrawing::Kind::rule);
  // The rule is noted 4 pixels below the start and y moves by stroke plus 8: 4 + 8 = 12. The
  // second rule starts at 12, so it lies at 16 and ends at 12 + 2 + 8 = 22.
  EXPECT_EQ(last(b).y, 4);
  EXPECT_EQ(last(b).pixelHeight, 4);
  b.draw_solid_line(2);
  EXPECT_EQ(b.currentY(), 22);
  EXPECT_EQ(last(b).y, 16);

  const QImage part = b.getReceiptParts().front();
  ASSERT_EQ(part.height(), 22);
  // The 4-pixel stroke is centred on y 4: rows 2 to 5, full width.
  for (int y : {2, 3, 4, 5}) EXPECT_EQ(qAlpha(part.pixel(0, y)), 255) << y;
  EXPECT_EQ(qAlpha(part.pixel(571, 3)), 255);
  EXPECT_EQ(qAlpha(part.pixel(300, 1)), 0);
  EXPECT_EQ(qAlpha(part.pixel(300, 6)), 0);
}

TEST(ReceiptBuilder, TextsWrapWithinTheirBox) {
  ReceiptBuilder b;
  // Height of a single line, the measure for the checks below. Comparing with it keeps the test
  // free of exact font heights.
  const int one = b.write1(ReceiptLine("Noodles").setOffset(0.1).setWidth(0.55));
  const int wrapped = b.write1(
      ReceiptLine("Beef noodle soup with extra beef, egg, onion and a side of greens")
          .setOffset(0.1)
          .setWidth(0.55));
  // The text needs at least three lines in this box. The 2 pixels of slack allow for rounding,
  // since three lines together need not equal three rounded single heights.
  EXPECT_GE(wrapped, 3 * one - 2);
  EXPECT_LE(last(b).pixelWidth, static_cast<int>(0.55 * 572));
  EXPECT_EQ(b.currentY(), one + wrapped);

  // A word longer than its span breaks anywhere, never past the span.
  const int word = b.write1(ReceiptLine(std::string(60, 'W')).setOffset(0.5));
  // With the offset of 0.5 the word has 286 pixels left and no space to break at, so it has to
  // break inside.
  EXPECT_GT(word, one);
  EXPECT_LE(last(b).x + last(b).pixelWidth, 572);

  // Line breaks of the text start new lines.
  const int rows = b.write1(ReceiptLine("a\nb\nc"));
  EXPECT_GE(rows, 3 * one - 2);
}

// An empty text keeps its row, so a blank value does not pull up what follows. Only a font size of
// zero takes no height.
TEST(ReceiptBuilder, EmptyTextTakesOneLine) {
  ReceiptBuilder b;
  const int empty = b.write1(ReceiptLine("").setFontSize(9));
  const int text = b.write1(ReceiptLine("Tip").setFontSize(9));
  EXPECT_GT(empty, 0);
  EXPECT_EQ(empty, text);
  EXPECT_EQ(b.write1(ReceiptLine("nothing").setFontSize(0)), 0);
}

TEST(ReceiptBuilder, RowsAdvanceByTheirTallestText) {
  ReceiptBuilder b;
  // With false the height is still returned but y stays, so the next row is drawn at the same
  // place.
  const int one = b.write1(ReceiptLine("x"), false);
  EXPECT_EQ(b.currentY(), 0);
  const int row = b.write2(ReceiptLine("one line"), ReceiptLine("one\ntwo\nthree").setAlignment(Alignment::right));
  EXPECT_GE(row, 3 * one - 2);
  EXPECT_EQ(b.currentY(), row);
  // Entry 0 is the "x" written before; entries 1 and 2 are the row, and both texts start at its
  // top whatever their heights.
  EXPECT_EQ(b.displayList()[1].y, 0);
  EXPECT_EQ(b.displayList()[2].y, 0);

  const int three = b.write3(ReceiptLine("Items: 3"), ReceiptLine("Subtotal").setWidth(0.65).setAlignment(Alignment::right),
                             ReceiptLine("$1.00\n$2.00").setAlignment(Alignment::right));
  EXPECT_EQ(b.currentY(), row + three);
  EXPECT_GE(three, 2 * one - 1);
  EXPECT_EQ(b.write2(ReceiptLine("a"), ReceiptLine("b"), false), one);
  EXPECT_EQ(b.currentY(), row + three);
}

TEST(ReceiptBuilder, QrCodeIsCentredAt228Pixels) {
  ReceiptBuilder b;
  b.move_Y(10);
  b.drawQR("ord-1,Kelth Noodle House");
  EXPECT_EQ(last(b).kind, ReceiptDrawing::Kind::qr);
  // Centred: (572 - 228) / 2 = 172. The y of 28 comes from the 10 points moved before.
  EXPECT_EQ(last(b).x, 172);
  EXPECT_EQ(last(b).y, 28);
  EXPECT_EQ(last(b).pixelWidth, 228);
  EXPECT_EQ(last(b).pixelHeight, 228);
  EXPECT_EQ(b.currentY(), 28 + 228);
  const QImage part = b.getReceiptParts().front();
  // Finder pattern at the top-left corner; nothing outside the symbol.
  EXPECT_EQ(qAlpha(part.pixel(173, 29)), 255);
  // Columns 171 and 400 are the first ones outside the symbol, which covers 172 to 399.
  EXPECT_EQ(qAlpha(part.pixel(171, 100)), 0);
  EXPECT_EQ(qAlpha(part.pixel(400, 100)), 0);

  ReceiptBuilder tooLong;
  // A QR code holds at most 2,953 bytes, so 3,000 cannot fit and the library's exception passes
  // through to the caller.
  EXPECT_THROW(tooLong.drawQR(std::string(3000, 'x')), qrcodegen::data_too_long);
}

TEST(ReceiptBuilder, PicturesAreCentredAndCut) {
  ReceiptBuilder b;
  b.drawImage(pngBase64(solid(100, 40)));
  EXPECT_EQ(last(b).kind, ReceiptDrawing::Kind::image);
  // (572 - 100) / 2 = 236. The 700-pixel picture below would start at -64, so it is placed at 0
  // and loses its right side.
  EXPECT_EQ(last(b).x, 236);
  EXPECT_EQ(b.currentY(), 40);

  b.drawImage(pngBase64(solid(700, 10)));
  EXPECT_EQ(last(b).x, 0);
  EXPECT_EQ(b.currentY(), 50);

  const auto size = b.displayList().size();
  // Valid base64 that holds no picture is skipped without a trace, whereas text that is not base64
  // at all throws.
  b.drawImage(QByteArray("not a picture").toBase64().toStdString());
  EXPECT_EQ(b.displayList().size(), size);
  EXPECT_EQ(b.currentY(), 50);

  EXPECT_THROW(b.drawImage("@@not base64@@"), ReceiptFormatError);

  const QImage part = b.getReceiptParts().front();
  EXPECT_EQ(part.width(), 572);
  EXPECT_EQ(qAlpha(part.pixel(235, 20)), 0);
  EXPECT_EQ(qAlpha(part.pixel(236, 20)), 255);
  EXPECT_EQ(qAlpha(part.pixel(571, 45)), 255);  // the wide one is cut at the edge
}

TEST(ReceiptBuilder, PartsEndAtCurrentY) {
  ReceiptBuilder empty;
  EXPECT_TRUE(empty.getRawReceiptParts().empty());
  // No limit is set by default, so a receipt stays in one part.
  EXPECT_EQ(empty.maxPartHeight(), std::numeric_limits<std::int64_t>::max());

  ReceiptBuilder b;
  const int h = b.write1(ReceiptLine("Thank you").setAlignment(Alignment::center));
  // Drawn at y = h without moving y, so it lies wholly below the end of the part and must not add
  // to its height.
  b.write1(ReceiptLine("below the cut"), false);
  const auto raw = b.getRawReceiptParts();
  ASSERT_EQ(raw.size(), 1u);
  QImage part;
  ASSERT_TRUE(part.loadFromData(raw.front(), "PNG"));
  EXPECT_EQ(part.width(), 572);
  EXPECT_EQ(part.height(), h);
  // Finishing closes the part and starts y again at 0.
  EXPECT_EQ(b.currentY(), 0);
  // As paper shows it: shades of grey on white, no background drawn.
  EXPECT_EQ(part.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(qGray(part.pixel(0, 0)), 255);
  EXPECT_EQ(qGray(part.pixel(571, h - 1)), 255);
  int inked = 0;
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) inked += qGray(part.pixel(x, y)) < 128 ? 1 : 0;
  // A blank white image would pass the checks above, so some dark pixels are required as proof
  // that the text was painted.
  EXPECT_GT(inked, 50);
  // As images: black drawing on a transparent image.
  const QImage image = b.getReceiptParts().front();
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Only fully opaque pixels are compared; the softened rims of the letters are left out.
      if (qAlpha(p) == 255) {
        ASSERT_EQ(qRed(p) + qGreen(p) + qBlue(p), 0) << x << "," << y;
      }
    }
  // Finishing again gives the same part and no new one.
  EXPECT_EQ(b.getReceiptParts().size(), 1u);
}

TEST(ReceiptBuilder, StruckTextIsCrossedOut) {
  ReceiptBuilder plain;
  plain.write1(ReceiptLine("MMMM"));
  ReceiptBuilder struck;
  struck.write1(ReceiptLine("MMMM").setDecoration(TextDecoration::lineThrough));
  EXPECT_TRUE(struck.displayList().front().lineThrough);
  // Same text and size in both, so the extra dark pixels can come only from the stroke.
  EXPECT_GT(darkPixels(struck.getReceiptParts().front()), darkPixels(plain.getReceiptParts().front()));
}

// The encoded part is painted a strip at a time; what crosses a strip's edge
// (a rule, a text, a QR code) comes out as the whole painting shows it.
TEST(ReceiptBuilder, StripsAddUpToTheWholePainting) {
  ReceiptBuilder b;
  while (b.currentY() < 500) b.write1(ReceiptLine("Beef Noodle Soup $12.50 Bánh mì 牛肉麵").setFontSize(11));
  // The filling stops at the first line end at or past row 500. The rule and the large text follow
  // directly, and the 420 pixels moved after them put the QR code much further down.
  b.draw_solid_line(6);
  b.write1(ReceiptLine("Across the edge").setFontSize(30).setAlignment(Alignment::center));
  b.move_Y(150);
  b.drawQR("ord-1,Kelth Noodle House");
  b.write1(ReceiptLine("Thank you"));
  const QImage whole = b.getReceiptParts().front();
  QImage encoded;
  ASSERT_TRUE(encoded.loadFromData(b.getRawReceiptParts().front(), "PNG"));
  ASSERT_EQ(encoded.size(), whole.size());
  // Guards the test itself: a shorter painting might not cross enough strip edges to prove
  // anything.
  ASSERT_GT(whole.height(), 2 * 512);
  // A glyph cut by a strip's edge may shade its antialiased rim a little
  // differently; a drawing missed or cut off differs by far more.
  int worst = 0;
  // Black of opacity a on white paper gives grey 255 - a, so opacity 200 should meet grey 55. The
  // largest gap over all pixels is kept.
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      worst = std::max(worst, std::abs(qAlpha(whole.pixel(x, y)) - (255 - qGray(encoded.pixel(x, y)))));
  EXPECT_LE(worst, 48);
}

// A receipt past the printable height stops with the bounds error, before
// any image is made.
TEST(ReceiptBuilder, AReceiptPastThePrintableHeightFails) {
  ReceiptBuilder b;
  b.move_Y(15000);  // 42,000 pixels
  // Another 5,600 pixels would reach 47,600. As the 44,800 of the next builder are accepted, the
  // limit lies between the two.
  EXPECT_THROW(b.move_Y(2000), PrintTooLargeError);
  ReceiptBuilder lines;
  lines.move_Y(16000);
  // Only the exception ends this loop, so without the height check the test would never finish.
  EXPECT_THROW(while (true) lines.write1(ReceiptLine("x")), PrintTooLargeError);
  ReceiptBuilder spacing;
  EXPECT_THROW(spacing.move_Y(1e300), PrintTooLargeError);
  // NaN compares false with every number, so a plain "greater than the limit" check would let it
  // through.
  EXPECT_THROW(spacing.move_Y(std::nan("")), PrintTooLargeError);
}

}  // namespace
}  // namespace kelth
