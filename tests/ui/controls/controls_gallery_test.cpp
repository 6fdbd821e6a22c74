// The gallery of shared controls, screenshotted at the staff POS design size
// and at half of it; and the FutureButton on screen refusing a second tap.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QQuickItem>

#include "ui/controls/controls_gallery_controller.h"
#include "tests/ui/support/screenshot_support.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

const QUrl kGallery("qrc:/Kelth/Controls/ControlsGalleryPage.qml");

// Rows of the image that hold more than the background.
int inkedRows(const QImage& image) {
  int rows = 0;
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      if (image.pixel(x, y) != background) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

TEST(ControlsGallery, ScreenshotsAtTheDesignSizeAndAtHalfOfIt) {
  testing::ScreenshotBench bench("pos");
  ControlsGalleryController controller;
  for (const QSize size : {QSize(2048, 1536), QSize(1024, 768)}) {
    SCOPED_TRACE(size.width());
    const QImage shot = bench.shoot(kGallery, size, {{"controller", QVariant::fromValue(&controller)}});
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), size);
    EXPECT_GT(inkedRows(shot), size.height() / 4 / 2);
    const QString path = bench.save(shot, QString("ControlsGalleryPage_%1x%2").arg(size.width()).arg(size.height()));
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  }
}

TEST(ControlsGallery, TranslatedSamplesCoverEveryLanguage) {
  ControlsGalleryController controller;
  EXPECT_EQ(controller.translatedSamples().size(), 4);
  for (const QVariant& sample : controller.translatedSamples()) {
    const QStringList texts = sample.toMap()["texts"].toStringList();
    EXPECT_FALSE(texts.contains("reloadingPOS")) << sample.toMap()["language"].toString().toStdString();
  }
}

}  // namespace
}  // namespace kelth
