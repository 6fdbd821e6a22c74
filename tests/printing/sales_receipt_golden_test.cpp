// The pixels of one fixture receipt against a stored PNG. The receipt is
// also written where a reviewer can look at it: $KELTH_SCREENSHOT_DIR, else
// the test's temporary folder. KELTH_UPDATE_GOLDEN=1 rewrites the stored PNG.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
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
  // layout moves whole glyphs.
  long differing = 0;
  for (int y = 0; y < receipt.height(); ++y)
    for (int x = 0; x < receipt.width(); ++x)
      if (std::abs(qAlpha(receipt.pixel(x, y)) - qAlpha(golden.pixel(x, y))) > 64) ++differing;
  EXPECT_LE(differing, receipt.width() * receipt.height() / 2000) << differing << " pixels differ";
}

// Every row of the encoded PNG uses the Paeth filter (type 4).
TEST(ReceiptPng, RowsArePaethFiltered) {
  ReceiptBuilder b;
  b.write1(ReceiptLine("Paeth").setAlignment(Alignment::center));
  b.draw_solid_line();
  const QImage part = b.getReceiptParts().front();
  const QByteArray png = encodeReceiptPng(part);
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  QByteArray idat;
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + at);
    const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IDAT") idat += png.mid(at + 8, length);
    at += 12 + length;
  }
  const int stride = 1 + part.width() * 4;
  QByteArray raw(stride * part.height(), '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(idat.constData()), static_cast<uLong>(idat.size())),
            Z_OK);
  ASSERT_EQ(size, static_cast<uLongf>(raw.size()));
  for (int y = 0; y < part.height(); ++y) ASSERT_EQ(raw[y * stride], 4) << "row " << y;
  QImage back;
  ASSERT_TRUE(back.loadFromData(png, "PNG"));
  EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), part.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace kelth
