// A front end other than the staff POS, built with its own module and the
// shared controls only (this program links no Kelth.Pos): its root loads,
// a dialog with a body of its own opens on the window's host and answers,
// and a route pushed for its result hands the value back. Compiled once per
// front end with KELTH_FRONTEND_URI, _PLUGIN and _ROOT set.

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QtGui/qtestsupport_gui.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/qtestmouse.h>

#include <memory>
#include <optional>

#include "core/detached_task.h"
#include "core/navigation/routing_observer.h"
#include "core/navigation/touch_keyboard.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "support/quick_taps.h"

// Pulls in the plugin class of a statically linked QML module; without a reference the linker may
// drop it and the import fails. The macro has to stand at global scope.
Q_IMPORT_QML_PLUGIN(Kelth_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(KELTH_FRONTEND_PLUGIN)

namespace kelth {
namespace {

// RoutingObserver needs a keyboard to refer to; this one has nothing to close.
struct NoKeyboard : TouchKeyboard {
  void close() override {}
};

// Separates a task that has not ended from one that ended without a value: both have an empty
// `value`, but `ended` differs.
struct Outcome {
  bool ended = false;
  std::optional<QVariant> value;
};

// Both parameters are taken by value, so the coroutine owns the task and a share of the outcome
// even if the test returns early. `ended` is set last: once a poll sees it, `value` is ready to
// read.
QCoro::Task<> record(QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<Outcome> out) {
  out->value = co_await std::move(task);
  out->ended = true;
}

using testing::clickCentre;
using testing::findVisibleItem;

// Returns a file URL, not a path, because the engine and the route table take URLs. The file is
// closed on return, before anything loads it.
QString writeFile(QTemporaryDir& dir, const char* name, const QByteArray& text) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return QUrl::fromLocalFile(dir.filePath(name)).toString();
}

const QByteArray kImports = "import QtQuick\nimport QtQuick.Controls\nimport Kelth.Controls\nimport " KELTH_FRONTEND_URI "\n";

// The engine is declared after the dialogs and the observer, so it is destroyed before them.
// `window` is a plain pointer to the engine's root object and is not owned here.
struct FrontEndBed : ::testing::Test {
  QTemporaryDir dir;
  NoKeyboard keyboard;
  RoutingObserver observer{keyboard};
  DialogService dialogs{nullptr};
  std::unique_ptr<Navigator> navigator;
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;

  void SetUp() override {
    engine.addImportPath("qrc:/");
    dialogs.attachTo(engine);
    // The front end's root under its own route stack, and the window's host over both.
    const QString home = writeFile(dir, "Home.qml", kImports + KELTH_FRONTEND_ROOT " { objectName: \"frontEndRoot\" }\n");
    const QString pick = writeFile(dir, "Pick.qml", kImports + R"(
Rectangle {
    objectName: "pickPage"
    property var controller
    color: "white"
    MouseArea { objectName: "pickSeven"; width: 120; height: 80; onClicked: navigator.popWithResult(7) }
}
)");
    PageRouteTable table;
    table.add({PageRouteTable::kHome, QUrl(home), {}, false, false, {}});
    // The route takes an int argument; its factory ignores the argument and makes a bare QObject,
    // as the page's controller property is never used.
    table.add({"/pick", QUrl(pick), argumentOf<int>(), true, false,
               [](const QVariant&) { return std::make_unique<QObject>(); }});
    navigator = std::make_unique<Navigator>(std::move(table), &observer);
    // Set before Main.qml is loaded, because its Connections and the pick page look up `navigator`
    // by name.
    engine.rootContext()->setContextProperty("navigator", navigator.get());
    // The navigator does not touch the stack itself: its signals tell this window what to push,
    // pop or replace, and attach() hands the created item back under the same id. Immediate skips
    // the transitions, so no test waits for an animation. AlertHost comes after the StackView and
    // so is drawn over it.
    const QString main = writeFile(dir, "Main.qml", kImports + R"(
Window {
    width: 800; height: 600; visible: true
    StackView { id: stack; anchors.fill: parent }
    Connections {
        target: navigator
        function onPushed(id, page, properties, animated) {
            navigator.attach(id, stack.push(page, properties, StackView.Immediate))
        }
        function onPopped(count) { for (let i = 0; i < count; ++i) stack.pop(StackView.Immediate) }
        function onReplacedAll(id, page, properties, animated) {
            navigator.attach(id, stack.replace(null, page, properties, StackView.Immediate))
        }
    }
    AlertHost {}
}
)");
    engine.load(QUrl(main));
    // load() reports no result; a QML error shows as an empty list of root objects.
    ASSERT_EQ(engine.rootObjects().size(), 1);
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The stack starts empty, so the home page is pushed once the window can show it.
    ASSERT_TRUE(navigator->push("/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findVisibleItem(window->contentItem(), "frontEndRoot") != nullptr; }));
  }
  // The navigator goes first, while the engine and the observer still exist.
  void TearDown() override { navigator.reset(); }
};

TEST_F(FrontEndBed, OpensADialogWithItsOwnBody) {
  // The body takes `title` from the dialog's properties and answers by emitting done(value), here
  // "ok".
  const QString body = writeFile(dir, "Body.qml", kImports + R"(
Rectangle {
    objectName: "frontEndBody"
    property string title
    signal done(var value)
    implicitWidth: 300; implicitHeight: 200
    KelthText { objectName: "frontEndBodyTitle"; text: parent.title }
    MouseArea { objectName: "frontEndBodyOk"; anchors.fill: parent; onClicked: parent.done("ok") }
}
)");
  BodyDialog d;
  d.body = body;
  d.properties = {{"title", "Pick a size"}};
  auto out = std::make_shared<Outcome>();
  OpenedDialog opened = dialogs.open(d);
  startDetached(record(std::move(opened.value), out), "front-end dialog");
  QQuickItem* card = nullptr;
  // An item can be found before it has been laid out, so its width must be positive before the
  // geometry is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    card = findVisibleItem(window->contentItem(), "frontEndBody");
    return card && card->width() > 0;
  }));
  EXPECT_EQ(findVisibleItem(window->contentItem(), "frontEndBodyTitle")->property("text").toString(), "Pick a size");
  const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
  // The window is 800 x 600, so a centred card has its middle at (400, 300); one pixel is allowed
  // for rounding.
  EXPECT_NEAR(centre.x(), 400, 1);
  EXPECT_NEAR(centre.y(), 300, 1);
  EXPECT_EQ(card->width(), 300);
  clickCentre(window, card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return out->ended; }));
  EXPECT_EQ(out->value, QVariant("ok"));
  EXPECT_EQ(dialogs.alertCount(), 0);
}

TEST_F(FrontEndBed, PushesARouteThatReturnsAResult) {
  auto out = std::make_shared<Outcome>();
  // The argument is an int, as the route's argumentOf<int>() asks. The result arrives through
  // `out` after the page calls popWithResult(7).
  startDetached(record(navigator->pushForResult("/pick", QVariant(1)), out), "front-end route");
  QQuickItem* seven = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (seven = findVisibleItem(window->contentItem(), "pickSeven")) != nullptr; }));
  EXPECT_EQ(observer.currentRouteName(), "/pick");
  clickCentre(window, seven);
  ASSERT_TRUE(QTest::qWaitFor([&] { return out->ended; }));
  EXPECT_EQ(out->value, QVariant(7));
  EXPECT_EQ(navigator->currentRoute(), "/");
  EXPECT_EQ(observer.currentRouteName(), "/");
}

TEST_F(FrontEndBed, TheStaffPosModuleIsNotInThisProgram) {
  // Uses the same engine and import path as the front end, so the front end's modules resolve here
  // while Kelth.Pos must not.
  QQmlComponent component(&engine);
  component.setData("import Kelth.Pos\nimport QtQuick\nItem {}", QUrl());
  EXPECT_TRUE(component.isError());
}

}  // namespace
}  // namespace kelth
