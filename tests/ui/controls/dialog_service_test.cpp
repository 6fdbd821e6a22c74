// The window's alerts and toasts: stacking, "OK", toast replacement and
// time-out, the HTTP failure reporter and the connectivity alerts, and what
// AlertHost.qml shows of them.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/qml_setup.h"
#include "core/connectivity.h"
#include "core/translations.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;

// Checks the window's dialog service with a hand-driven timer source and, in the last test,
// through the QML that displays it. Failures reach the service through the reporter and connection
// changes through the connectivity alerts, so both are judged by the alerts and toasts they leave
// behind. Time-outs are collected in call order and run when a test fires them, which lets an
// outdated one fire after its toast was replaced. Services that have to go away in mid-test are
// held by pointer.
struct FakeTimers : TimerSource {
  struct Wait {
    std::chrono::milliseconds delay;
    std::function<void()> fire;
  };
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    // Kept and not run; the index in the list tells a test which toast the time-out belongs to.
    waits.push_back({delay, std::move(fire)});
  }
  std::vector<Wait> waits;
};

TEST(DialogServiceTest, AlertsStackAndOkRevealsTheOneBelow) {
  DialogService dialogs(nullptr);
  EXPECT_FALSE(dialogs.alertVisible());
  dialogs.acceptAlert();  // nothing to close
  dialogs.showFailedAlert("Order is locked");
  dialogs.showSuccessAlert("Saved");
  // The newest alert is on top, and the text, the failure flag and the colour all describe that
  // one.
  EXPECT_EQ(dialogs.alertCount(), 2);
  EXPECT_EQ(dialogs.alertText(), "Saved");
  EXPECT_FALSE(dialogs.alertIsFailure());
  EXPECT_EQ(dialogs.alertColor(), DialogService::kSuccessColor);
  dialogs.acceptAlert();
  EXPECT_EQ(dialogs.alertText(), "Order is locked");
  EXPECT_TRUE(dialogs.alertIsFailure());
  EXPECT_EQ(dialogs.alertColor(), DialogService::kFailureColor);
  dialogs.acceptAlert();
  EXPECT_FALSE(dialogs.alertVisible());
  EXPECT_EQ(dialogs.alertText(), "");
}

TEST(DialogServiceTest, ToastTakesThePlaceOfTheBusyOverlayAndTimesOut) {
  FakeTimers timers;
  DialogService dialogs(&timers);
  dialogs.showBusy("Loading");
  dialogs.showMessage("Set terminal successful");
  EXPECT_FALSE(dialogs.busyVisible());
  EXPECT_TRUE(dialogs.toastVisible());
  EXPECT_EQ(dialogs.toastPosition(), DialogService::Position::Top);
  // One wait for two calls: the busy overlay has no time-out, the toast has.
  ASSERT_EQ(timers.waits.size(), 1u);
  EXPECT_EQ(timers.waits[0].delay, 3000ms);

  // A second toast replaces the first; the first one's time-out leaves it alone.
  dialogs.showMessage("Second", DialogService::Position::Bottom, 500ms);
  // Each time-out has to know its own toast. Closing whatever is on screen would take "Second"
  // away too early.
  timers.waits[0].fire();
  EXPECT_TRUE(dialogs.toastVisible());
  EXPECT_EQ(dialogs.toastText(), "Second");
  timers.waits[1].fire();
  EXPECT_FALSE(dialogs.toastVisible());
}

TEST(DialogServiceTest, FailureReporterShowsAlertsAndCentredToasts) {
  FakeTimers timers;
  auto dialogs = std::make_unique<DialogService>(&timers);
  // The reporter refers to a service it does not own and may outlive it, as the end of this test
  // does.
  DialogFailureReporter reporter(dialogs.get());
  reporter.showFailedAlert("Table is in use");
  EXPECT_EQ(dialogs->alertText(), "Table is in use");
  EXPECT_TRUE(dialogs->alertIsFailure());
  // Position and duration pass through unchanged: 3s arrives as a wait of 3000 ms.
  reporter.showToast("Connection refused", ToastPosition::Center, 3s);
  EXPECT_EQ(dialogs->toastText(), "Connection refused");
  EXPECT_EQ(dialogs->toastPosition(), DialogService::Position::Center);
  EXPECT_EQ(timers.waits.back().delay, 3000ms);
  // A failure whose reason is for developers reads in the window's language.
  auto translations = std::make_shared<Translations>();
  ASSERT_TRUE(translations->load("es-MX"));
  // A second service with its own alerts; the first one has no translations and falls back to the
  // fixed English text.
  DialogService spanish(&timers, translations);
  // The reporter is a temporary, gone after this line, while its alert stays with the service.
  DialogFailureReporter(&spanish).showUnexpectedFailure();
  EXPECT_EQ(spanish.alertText(), "Algo salió mal, inténtelo de nuevo");
  EXPECT_TRUE(spanish.alertIsFailure());
  DialogFailureReporter(dialogs.get()).showUnexpectedFailure();
  EXPECT_EQ(dialogs->alertText(), FailureReporter::kUnexpectedFailureText);  // no translations: en_US
  // Reports after the window closed are dropped.
  dialogs.reset();
  // The three calls have no result to check; the point is that they return without touching the
  // destroyed service.
  reporter.showFailedAlert("late");
  reporter.showToast("late", ToastPosition::Top, 1s);
  reporter.showUnexpectedFailure();
}

struct ManualSource : ConnectivitySource {
  // Does nothing, so no state is known until a test reports one.
  void start() override {}
  void report(const QStringList& kinds) { Q_EMIT changed(kinds); }
};

TEST(DialogServiceTest, ConnectivityAlertsGoThroughTheDialogs) {
  DialogService dialogs(nullptr);
  ManualSource source;
  // The alerts call back into the dialogs by reference, so they are declared last and destroyed
  // first.
  ConnectivityAlerts alerts(&source, [&](AlertKind kind, const QString& text) { dialogs.showAlert(kind, text); });
  source.report({"wifi"});
  // A first report of a working connection raises no alert, since nothing was lost before it.
  EXPECT_FALSE(dialogs.alertVisible());
  source.report({"none"});
  source.report({"ethernet"});
  source.report({"wifi"});
  // Losing the connection gives one alert and regaining it another; moving from ethernet to wifi
  // gives the third. Accepting them goes back through the stack to the loss.
  ASSERT_EQ(dialogs.alertCount(), 3);
  EXPECT_EQ(dialogs.alertText(), "Internet Connected");
  EXPECT_FALSE(dialogs.alertIsFailure());
  dialogs.acceptAlert();
  EXPECT_EQ(dialogs.alertText(), "Internet Connected");
  dialogs.acceptAlert();
  EXPECT_EQ(dialogs.alertText(), "No Internet Connection");
  EXPECT_TRUE(dialogs.alertIsFailure());
}

TEST(AlertHostTest, ShowsTheAttachedServicesAlertAndToast) {
  FakeTimers timers;
  DialogService dialogs(&timers);
  QQmlEngine engine;
  prepareQmlEngine(engine);
  dialogs.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\nItem { width: 800; height: 600; AlertHost {} }", QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto item = [&](const char* name) { return testing::findItem(root.get(), name); };
  // The alert's items do not exist while no alert is up, so the lookup finds nothing.
  EXPECT_FALSE(item("alertMask"));

  dialogs.showFailedAlert("No Internet Connection");
  EXPECT_TRUE(item("alertMask")->isVisible());
  EXPECT_EQ(item("alertText")->property("text").toString(), "No Internet Connection");
  EXPECT_EQ(item("alertIcon")->property("color").value<QColor>(), DialogService::kFailureColor);
  EXPECT_EQ(item("alertOk")->property("text").toString(), "OK");
  QMetaObject::invokeMethod(item("alertOk"), "pressed");
  EXPECT_FALSE(dialogs.alertVisible());
  // The removed items wait for a deferred delete, which this test has to run itself because it
  // does not return to an event loop. Without it the mask would still be found.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(item("alertMask"));

  dialogs.showMessage("Server not reachable", DialogService::Position::Center, 3s);
  QQuickItem* toast = item("toast");
  ASSERT_TRUE(toast);
  EXPECT_TRUE(toast->isVisible());
  EXPECT_EQ(item("toastText")->property("text").toString(), "Server not reachable");
  // The host is 600 high, so a centred toast has its middle at 300; one pixel is left for
  // rounding.
  EXPECT_NEAR(toast->y() + toast->height() / 2, 300, 1);
  timers.waits.back().fire();
  // The same pointer is used after the time-out: the toast item is hidden and, unlike the alert,
  // not destroyed.
  EXPECT_FALSE(toast->isVisible());
}

}  // namespace
}  // namespace kelth
