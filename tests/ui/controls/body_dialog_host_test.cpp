// Dialogs with a QML body of their own on the window's one host: they stack
// with the alerts, answer their waiter a turn after they close, close by
// their handle or a tap beside them only where allowed, and close with the
// scope of whoever opened them. And routes pushed for their result.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <memory>
#include <optional>

#include "app/qml_setup.h"
#include "core/detached_task.h"
#include "core/navigation/routing_observer.h"
#include "core/navigation/touch_keyboard.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

// Records what a task ended with, so a test can see when it resumed.
struct Outcome {
  // Set after value, so a test that finds it true may read value. Check it first: an empty value
  // means either "not ended yet" or "ended with none".
  bool ended = false;
  std::optional<QVariant> value;
};

// Both parameters are taken by value and so live in the coroutine's frame, which keeps the outcome
// alive however long the task waits. If the task throws, ended stays false.
QCoro::Task<> record(QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<Outcome> out) {
  out->value = co_await std::move(task);
  out->ended = true;
}

// Moves the task out of opened, so a dialog can be watched once only. The handle stays in opened
// and still works afterwards.
std::shared_ptr<Outcome> watch(OpenedDialog& opened) {
  auto out = std::make_shared<Outcome>();
  startDetached(record(std::move(opened.value), out), "dialog under test");
  return out;
}

// The body is given as a path without a scheme; the first test below sees it come out as a full
// qrc URL.
BodyDialog plain(bool dismissible = true) {
  BodyDialog d;
  d.body = "Controls/PlaceholderPage.qml";
  d.barrierDismissible = dismissible;
  return d;
}

TEST(BodyDialogHost, StacksWithTheAlertsAndAnswersATurnAfterItCloses) {
  DialogService dialogs(nullptr);
  OpenedDialog opened = dialogs.open(plain());
  auto out = watch(opened);
  dialogs.showFailedAlert("over it");
  ASSERT_EQ(dialogs.alertCount(), 2);
  EXPECT_EQ(dialogs.dialogs()[0].toMap().value("kind"), "body");
  EXPECT_EQ(dialogs.dialogs()[0].toMap().value("url"), "qrc:/Kelth/Controls/PlaceholderPage.qml");
  // Closes the alert on top, 2 down to 1, so that topId() on the next step names the body dialog.
  dialogs.acceptAlert();

  dialogs.answer(dialogs.topId(), 7);
  EXPECT_EQ(dialogs.alertCount(), 0);
  // Not inside the call that closed it: the body that asked is still on the stack.
  EXPECT_FALSE(out->ended);
  // Runs the queued turn in which the waiter resumes. Without it ended would still be false here.
  QCoreApplication::processEvents();
  ASSERT_TRUE(out->ended);
  EXPECT_EQ(out->value, QVariant(7));
}

TEST(BodyDialogHost, ClosesByHandleAndByATapBesideItOnlyWhereAllowed) {
  DialogService dialogs(nullptr);
  struct Case {
    bool dismissible;
    bool byHandle;
    QVariant value;
    std::optional<QVariant> expected;
    bool closed;
  };
  const Case cases[] = {
      {true, false, {}, std::nullopt, true},        // a tap beside a dismissible card
      {false, false, {}, std::nullopt, false},      // a tap beside one that is not
      {false, true, QVariant("x"), QVariant("x"), true},  // its handle, with a value
      {true, true, {}, std::nullopt, true},         // its handle, without one
  };
  // One service serves all rows, so each row has to leave it empty or topId() could name a dialog
  // of an earlier row.
  for (const Case& c : cases) {
    OpenedDialog opened = dialogs.open(plain(c.dismissible));
    auto out = watch(opened);
    if (c.byHandle) {
      opened.handle.close(c.value);
    } else {
      dialogs.barrierTapped(dialogs.topId());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(out->ended, c.closed);
    EXPECT_EQ(opened.handle.isOpen(), !c.closed);
    // Compared only for closed rows: a waiter that has not ended also holds nullopt and would
    // match by accident.
    if (c.closed) EXPECT_EQ(out->value, c.expected);
    // The second row's dialog survived the tap, so its handle takes it down before the next row
    // starts.
    if (!c.closed) opened.handle.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.alertCount(), 0);
  }
}

TEST(BodyDialogHost, AScopeClosesWhatItOpenedAtOnceWhenItGoes) {
  DialogService dialogs(nullptr);
  auto scope = std::make_unique<BodyDialogScope>(&dialogs);
  OpenedDialog mine = scope->open(plain());
  auto mineOut = watch(mine);
  OpenedDialog other = dialogs.open(plain());
  auto otherOut = watch(other);
  // Only the dialog opened through the scope closes. The other one was opened on the service
  // itself, so the count goes from 2 to 1. No events are processed before the checks, which proves
  // the answer came inside reset().
  scope.reset();
  // Its waiter answers before the page's objects go, not a turn later.
  EXPECT_TRUE(mineOut->ended);
  EXPECT_EQ(mineOut->value, std::nullopt);
  EXPECT_EQ(dialogs.alertCount(), 1);
  EXPECT_FALSE(otherOut->ended);
  other.handle.close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(otherOut->ended);
}

TEST(BodyDialogHost, TheWindowGoingAnswersNoneAndLaterOpensAnswerNone) {
  auto dialogs = std::make_unique<DialogService>(nullptr);
  BodyDialogScope scope(dialogs.get());
  OpenedDialog opened = scope.open(plain());
  auto out = watch(opened);
  // The service goes first while the scope, the handle and the waiter remain. The scope's
  // destructor therefore runs at the end of the test with its service already gone.
  dialogs.reset();
  EXPECT_TRUE(out->ended);
  EXPECT_EQ(out->value, std::nullopt);
  EXPECT_FALSE(opened.handle.isOpen());
  BodyDialogScope none;
  // A scope without a service still returns a task that ends, with none. If it never ended,
  // waitFor would terminate the process once its timeout had passed.
  EXPECT_EQ(testing::waitFor(none.open(plain()).value), std::nullopt);
}

TEST(BodyDialogHost, AlertHostDrawsTheBodyCentredAndItsDoneClosesIt) {
  QTemporaryDir dir;
  const QString bodyPath = dir.filePath("Body.qml");
  QFile file(bodyPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The body brings the two things this test relies on: a property filled from
  // BodyDialog::properties and a done signal whose argument becomes the answer.
  file.write("import QtQuick\nRectangle { objectName: \"testBody\"; property string label; signal done(var value);"
             " implicitWidth: 200; implicitHeight: 100 }\n");
  // Closing flushes the text to disk, so the engine reads the whole file when the dialog opens.
  file.close();

  DialogService dialogs(nullptr);
  QQmlEngine engine;
  prepareQmlEngine(engine);
  // Attached before the component is created, so the AlertHost in it finds this service.
  dialogs.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\nItem { width: 800; height: 600; AlertHost {} }", QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();

  BodyDialog d;
  d.body = QUrl::fromLocalFile(bodyPath).toString();
  d.properties = {{"label", "typed"}};
  OpenedDialog opened = dialogs.open(d);
  auto out = watch(opened);
  QQuickItem* body = testing::findItem(root.get(), "testBody");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->property("label").toString(), "typed");
  // Mapped to the scene because the body's own x and y are relative to its parent. The window item
  // is 800 by 600, so the centre must be 400, 300.
  const QPointF centre = body->mapToScene(QPointF(body->width() / 2, body->height() / 2));
  EXPECT_NEAR(centre.x(), 400, 1);
  EXPECT_NEAR(centre.y(), 300, 1);

  // An alert over it leaves the body as it is.
  dialogs.showInfoAlert("over the body");
  // The same pointer means the item was kept, not built anew, when the stack changed; a rebuilt
  // body would lose what the user had typed.
  EXPECT_EQ(testing::findItem(root.get(), "testBody"), body);
  dialogs.acceptAlert();

  // Emits the signal by name, as the QML body would. The argument is a QVariant because the signal
  // declares it as var.
  QMetaObject::invokeMethod(body, "done", Q_ARG(QVariant, QVariant(3)));
  QCoreApplication::processEvents();
  // processEvents() does not deliver deferred deletes posted at this level, so they are sent
  // explicitly; otherwise the closed body could still be found below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(out->ended);
  EXPECT_EQ(out->value, QVariant(3));
  EXPECT_FALSE(testing::findItem(root.get(), "testBody"));
}

// The observer needs a keyboard to close; this one does nothing.
struct NoKeyboard : TouchKeyboard {
  void close() override {}
};

// "/pick" demands an int argument, which lets a later test have a push refused by passing a
// string. Its factory makes a plain QObject as the route's controller.
PageRouteTable resultTable() {
  PageRouteTable t;
  t.add({PageRouteTable::kHome, QUrl("qrc:/home.qml"), {}, false, true, {}});
  t.add({"/pick", QUrl("qrc:/pick.qml"), argumentOf<int>(), true, true,
         [](const QVariant&) { return std::make_unique<QObject>(); }});
  return t;
}

TEST(NavigatorResults, APushedRouteHandsItsCallerTheValueItIsPoppedWith) {
  NoKeyboard keyboard;
  RoutingObserver observer{keyboard};
  Navigator nav(resultTable(), &observer);
  nav.push("/");

  struct Case {
    const char* how;
    std::optional<QVariant> expected;
  };
  for (const Case& c : {Case{"popWithResult", QVariant(5)}, Case{"closeWithResult", QVariant("done")},
                        Case{"back", std::nullopt}, Case{"replaceAll", std::nullopt}}) {
    // Every case starts from the home route. After the first push and after each case that ends
    // well this is already so, and nothing is replaced.
    if (nav.depth() == 0 || nav.currentRoute() != "/") nav.replaceAll("/");
    auto out = std::make_shared<Outcome>();
    startDetached(record(nav.pushForResult("/pick", QVariant(1)), out), "route under test");
    ASSERT_EQ(nav.currentRoute(), "/pick") << c.how;
    const std::string how = c.how;
    if (how == "popWithResult") nav.popWithResult(5);
    if (how == "closeWithResult") {
      // Only the controller of the top route may close it. The stranger gets false and the route
      // stays up, so the next call can still close it with "done".
      QObject stranger;
      EXPECT_FALSE(nav.closeWithResult(&stranger, "no"));
      EXPECT_TRUE(nav.closeWithResult(nav.topController(), "done"));
    }
    if (how == "back") nav.back();
    if (how == "replaceAll") nav.replaceAll("/");
    EXPECT_EQ(nav.currentRoute(), "/") << c.how;
    // As with dialogs, the caller resumes a turn after the route has gone.
    QCoreApplication::processEvents();
    EXPECT_TRUE(out->ended) << c.how;
    EXPECT_EQ(out->value, c.expected) << c.how;
    EXPECT_EQ(observer.currentRouteName(), "/") << c.how;
  }
}

TEST(NavigatorResults, ARefusedPushAnswersNoneAndTheEndOfTheNavigatorAnswersAtOnce) {
  auto nav = std::make_unique<Navigator>(resultTable(), nullptr);
  nav->push("/");
  // "/pick" needs its int.
  EXPECT_EQ(testing::waitFor(nav->pushForResult("/pick", QVariant("one"))), std::nullopt);
  // The refused push left the stack as it was, with the home route alone.
  EXPECT_EQ(nav->depth(), 1);
  // The bottom route cannot be popped, so it keeps no result.
  nav->popWithResult(1);
  EXPECT_EQ(nav->depth(), 1);

  auto out = std::make_shared<Outcome>();
  startDetached(record(nav->pushForResult("/pick", QVariant(2)), out), "route under test");
  // No events are processed after this, so the pending caller must have been answered by the
  // destructor itself.
  nav.reset();
  EXPECT_TRUE(out->ended);
  EXPECT_EQ(out->value, std::nullopt);
}

}  // namespace
}  // namespace kelth
