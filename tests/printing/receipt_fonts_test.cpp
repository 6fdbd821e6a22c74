// The bundled receipt faces reach the font database from the library's own
// resources, whatever the machine has installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>

#include "printing/receipt_fonts.h"

namespace kelth {
namespace {

TEST(ReceiptFonts, BundledFacesLoadFromTheLibrary) {
  const QFont font = receiptFont(24, 400, false);
  for (const char* path : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Bold.ttf", ":/fonts/wqy-microhei.ttc"})
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(path))) << path;
  EXPECT_EQ(font.families().value(0), "Roboto");
  EXPECT_TRUE(font.families().contains("WenQuanYi Micro Hei")) << font.families().join(", ").toStdString();
  EXPECT_EQ(QFontInfo(font).family(), "Roboto");
}

}  // namespace
}  // namespace kelth
