// The floors of the shared controls: a text never smaller than the readable
// size whatever its font binding gives (and following that binding again
// above the floor), and a tap area over a small item reaching a finger's
// size around its centre.

#include <gtest/gtest.h>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

#include "app/qml_setup.h"
#include "ui/controls/scale.h"

namespace kelth {
namespace {

TEST(ReadableFloor, TextsKeepTheFloorAndFollowTheirBindingAboveIt) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  Scale scale(Scale::kStaffPosSize);
  scale.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import Kelth.Controls
Item {
    property alias label: label
    property alias icon: icon
    property alias fit: fit
    KelthText { id: label; text: "Total"; font.pixelSize: 20 * DesignScale.fontFactor }
    KelthIcon { id: icon; codePoint: 0xF2BA; font.pixelSize: 8 }
    KelthText {
        id: fit; width: 10; text: "Shrinks to fit"
        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 6; font.pixelSize: 30
    }
}
)",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  const auto item = [&](const char* name) { return root->property(name).value<QObject*>(); };
  const auto pixels = [&](const char* name) { return item(name)->property("font").value<QFont>().pixelSize(); };

  struct Case {
    QSize window;
    int label;
  } cases[] = {
      {{2048, 1536}, 20}, {{1024, 768}, 12}, {{800, 600}, 12}, {{2048, 1536}, 20}, {{4096, 3072}, 40},
  };
  for (const Case& c : cases) {
    scale.setWindowSize(c.window);
    EXPECT_EQ(pixels("label"), c.label) << c.window.width();
  }
  EXPECT_EQ(pixels("icon"), 12);  // a fixed size under the floor too
  EXPECT_EQ(item("fit")->property("minimumPixelSize").toInt(), 12);  // shrinking stops at the floor
}

TEST(ReadableFloor, ATapAreaReachesAFingersSizeAroundASmallItem) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import Kelth.Controls
Item {
    property alias small: small
    property alias large: large
    property alias reaching: reaching
    Item { width: 20; height: 30; TapArea { id: small } }
    Item { width: 120; height: 60; TapArea { id: large } }
    Item { width: 120; height: 30; TapArea { id: reaching; reach: 10 } }
}
)",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  struct Case {
    const char* name;
    QRectF frame;  // in its parent
  } cases[] = {
      {"small", {-12, -7, 44, 44}},
      {"large", {0, 0, 120, 60}},
      {"reaching", {-10, -10, 140, 50}},
  };
  for (const Case& c : cases) {
    auto* area = qobject_cast<QQuickItem*>(root->property(c.name).value<QObject*>());
    ASSERT_TRUE(area) << c.name;
    EXPECT_EQ(QRectF(area->x(), area->y(), area->width(), area->height()), c.frame) << c.name;
  }
}

}  // namespace
}  // namespace kelth
