// The staff POS root in a window: the start lands on the home page, a tile
// opens the gate's dialog over it, its keys sign a member in and the order
// page opens; the page on top is the StackView's.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include "app/qml_setup.h"
#include "ui/controls/scale.h"
#include "ui/pos/shell/main_page_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using testing::findItem;

TEST(PosShellRoot, StartTileGateAndOrderPage) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  testing::ShellBed bed;
  bed.make();
  QQmlEngine engine;
  prepareQmlEngine(engine);
  bed.context->exposeToQml(engine);
  Scale scale(Scale::kStaffPosSize);
  scale.attachTo(engine);
  (*bed).attachTo(engine);
  QQuickWindow window;
  window.resize(Scale::kStaffPosSize);
  QQmlComponent component(&engine, QUrl("qrc:/Kelth/Pos/LandscapePOS.qml"));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto* rootItem = qobject_cast<QQuickItem*>(root.get());
  rootItem->setParentItem(window.contentItem());
  rootItem->setSize(Scale::kStaffPosSize);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto* stack = findItem(rootItem, "routeStack");
  ASSERT_NE(stack, nullptr);
  const auto top = [&] {
    auto* item = stack->property("currentItem").value<QQuickItem*>();
    return item ? item->objectName() : QString();
  };
  ASSERT_TRUE(bed.settleUntil([&] { return top() == "MainPage"; }));
  EXPECT_EQ(bed.nav().names(), std::vector<std::string>{"/main"});
  // Nobody was asked for a PIN on the way.
  EXPECT_FALSE(bed.staff().signedIn());

  bed.nav().top<MainPageController>()->tilePressed(6);
  bed.settle();
  QQuickItem* gate = findItem(rootItem, "PosStaffPasscode");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->hasActiveFocus());
  // Two digits from the physical keyboard, two from the keypad.
  QTest::keyClick(&window, Qt::Key_2, Qt::NoModifier);
  QTest::keyClick(&window, Qt::Key_2, Qt::NoModifier);
  EXPECT_EQ((*bed).gate().dialog()->entry(), "22");
  for (const char* key : {"gateKey_2", "gateKey_2"}) {
    QQuickItem* k = findItem(gate, key);
    ASSERT_NE(k, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, k->mapToScene(QPointF(k->width() / 2, k->height() / 2)).toPoint());
  }
  QQuickItem* enter = findItem(gate, "gateEnter");
  QTest::mouseClick(&window, Qt::LeftButton, {}, enter->mapToScene(QPointF(enter->width() / 2, enter->height() / 2)).toPoint());
  bed.settle(std::chrono::milliseconds(300));
  EXPECT_EQ(findItem(rootItem, "PosStaffPasscode"), nullptr);
  ASSERT_TRUE(bed.staff().signedIn());
  EXPECT_EQ(bed.staff().staff()->nickName, "Leo");
  ASSERT_TRUE(bed.settleUntil([&] { return top() == "OrderTakingScreen"; }));
  EXPECT_EQ(bed.nav().currentRoute(), "/taking-order");
  root.reset();
}

}  // namespace
}  // namespace kelth
