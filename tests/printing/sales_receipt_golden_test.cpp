// The pixels of one fixture receipt against a stored PNG. The receipt is
// also written where a reviewer can look at it: $KELTH_SCREENSHOT_DIR, else
// the test's temporary folder. KELTH_UPDATE_GOLDEN=1 rewrites the stored PNG.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <functional>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdlib>

#include "printing/png_encoder.h"
#include "printing/receipt_builder.h"
#include "printing/receipt_fixture.h"
#include "printing/sales_receipt_builder.h"

namespace kelth {
namespace {

const QString kGolden = QStringLiteral(KELTH_SOURCE_DIR "/tests/printing/golden/sales_receipt.png");

QString screenshotDir() {
  const QByteArray dir = qgetenv("KELTH_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QString::fromLocal8Bit(dir);
  }
  static QTemporaryDir temp;
  temp.setAutoRemove(false);
  return temp.path();
}

QImage fixtureReceipt() {
  testing::ReceiptStore store;
  const auto base64 = store.receipts().getSalesReceiptImageForWinKiosk(*testing::fixtureOrder(), nullptr);
  if (!base64) return {};
  QImage image;
  image.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(*base64)), "PNG");
  return image.convertToFormat(QImage::Format_ARGB32);
}

// How dark the paper is under a pixel: 0 white ... 255 black.
int ink(QRgb pixel) { return qAlpha(pixel) * (255 - qGray(pixel)) / 255; }

TEST(SalesReceiptGolden, FixtureReceiptMatchesItsPicture) {
  const QImage receipt = fixtureReceipt();
  ASSERT_FALSE(receipt.isNull());
  const QString shot = screenshotDir() + "/sales_receipt.png";
  ASSERT_TRUE(receipt.save(shot, "PNG")) << shot.toStdString();
  std::cout << "sales receipt written to " << shot.toStdString() << "\n";

  if (qEnvironmentVariableIntValue("KELTH_UPDATE_GOLDEN") == 1) {
    QDir().mkpath(QFileInfo(kGolden).path());
    ASSERT_TRUE(receipt.save(kGolden, "PNG"));
  }
  QImage golden(kGolden);
  ASSERT_FALSE(golden.isNull()) << "missing " << kGolden.toStdString();
  golden = golden.convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(receipt.size(), golden.size());
  // Glyph edges may move by a shade between font-engine builds; a changed
  // layout moves whole glyphs. Compared as ink on paper, so black on
  // transparent and grey on white are the same receipt.
  long differing = 0;
  for (int y = 0; y < receipt.height(); ++y)
    for (int x = 0; x < receipt.width(); ++x)
      if (std::abs(ink(receipt.pixel(x, y)) - ink(golden.pixel(x, y))) > 64) ++differing;
  EXPECT_LE(differing, receipt.width() * receipt.height() / 2000) << differing << " pixels differ";
}

// The encoded PNG is 8-bit grey, every row filtered as the encoder says,
// and decodes to the picture that was encoded.
TEST(ReceiptPng, RowsAreGreyAndFilteredAlike) {
  ReceiptBuilder b;
  b.write1(ReceiptLine("Filtered").setAlignment(Alignment::center));
  b.draw_solid_line();
  const QImage part = b.getReceiptParts().front();
  const QByteArray png = encodeReceiptPng(part);
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(png[8 + 8 + 8], 8);  // bit depth
  EXPECT_EQ(png[8 + 8 + 9], 0);  // colour type: grey
  QByteArray idat;
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + at);
    const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IDAT") idat += png.mid(at + 8, length);
    at += 12 + length;
  }
  const int stride = 1 + part.width();
  QByteArray raw(stride * part.height(), '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(idat.constData()), static_cast<uLong>(idat.size())),
            Z_OK);
  ASSERT_EQ(size, static_cast<uLongf>(raw.size()));
  for (int y = 0; y < part.height(); ++y) ASSERT_EQ(raw[y * stride], GrayPngWriter::kFilter) << "row " << y;
  QImage back;
  ASSERT_TRUE(back.loadFromData(png, "PNG"));
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) ASSERT_LE(std::abs(ink(back.pixel(x, y)) - ink(part.pixel(x, y))), 2);
}

// Every filter the encoder may be given writes a PNG that decodes to the
// same pixels.
TEST(ReceiptPng, EveryFilterDecodesToTheSamePixels) {
  QImage picture(37, 29, QImage::Format_Grayscale8);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.scanLine(y)[x] = static_cast<uchar>((x * 37 + y * 91) % 256);
  for (int filter = 0; filter <= 4; ++filter) {
    GrayPngWriter writer(picture.width(), picture.height(), filter, 6);
    writer.addRows(picture.copy(0, 0, 37, 10));
    writer.addRows(picture.copy(0, 10, 37, 19));
    QImage back;
    ASSERT_TRUE(back.loadFromData(writer.finish(), "PNG")) << filter;
    EXPECT_EQ(back.convertToFormat(QImage::Format_Grayscale8), picture) << filter;
  }
  // The encoder's own run-length coder, at the edges of its codes: rows
  // shorter than a match, runs about the longest match, a row as the one
  // before, and rows too long to be matched a row back.
  struct Case {
    const char* name;
    int width;
    int height;
    std::function<int(int, int)> shade;
  };
  const Case cases[] = {
      {"one pixel wide", 1, 9, [](int, int y) { return y % 3 == 0 ? 0 : 255; }},
      {"two pixels wide", 2, 7, [](int x, int y) { return (x + y) % 2 * 200; }},
      {"noise", 37, 29, [](int x, int y) { return (x * 37 + y * 91) % 256; }},
      {"runs about 258", 1100, 12,
       [](int x, int y) { return x < 258 + y || (x > 600 && x < 600 + 255 + 2 * y) ? 255 : (x % 7) * 30; }},
      {"bare paper with a line", 572, 300, [](int x, int y) { return y >= 140 && y < 143 && x > 20 ? 0 : 255; }},
      {"past a row-back match", 33000, 4, [](int x, int y) { return y == 2 && x % 5000 == 0 ? 10 : 255; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage grey(c.width, c.height, QImage::Format_Grayscale8);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) grey.scanLine(y)[x] = static_cast<uchar>(c.shade(x, y));
    for (int filter = 0; filter <= 4; ++filter) {
      GrayPngWriter writer(c.width, c.height, filter, -1);
      writer.addRows(grey);
      QImage back;
      ASSERT_TRUE(back.loadFromData(writer.finish(), "PNG")) << filter;
      EXPECT_EQ(back.convertToFormat(QImage::Format_Grayscale8), grey) << filter;
    }
  }
  GrayPngWriter short_(4, 4);
  short_.addRows(picture.copy(0, 0, 4, 3));
  EXPECT_THROW(short_.finish(), std::length_error);
  EXPECT_THROW(short_.addRows(picture.copy(0, 0, 4, 2)), std::length_error);
}

}  // namespace
}  // namespace kelth
