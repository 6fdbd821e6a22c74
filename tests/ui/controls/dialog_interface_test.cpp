// The dialog interface: the window's DialogService behind it, and the
// scripted fake the service tests use.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/qml_setup.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedDialogs;

using ::kelth::testing::runTask;

// Answers (or taps beside) the dialog on top once the test waits for it.
void answerSoon(DialogService& service, bool yes) {
  // The zero delay puts the answer into the event loop, which gets its turn once the test waits
  // for the question. The id is read inside the lambda because the dialog does not exist yet when
  // this is called. With the service as context, the timer is dropped if the service goes first.
  QTimer::singleShot(0, &service, [&service, yes] { service.answer(service.topId(), yes); });
}
void tapBesideSoon(DialogService& service) {
  // Deferred in the same way; the tap closes the question without a yes or no.
  QTimer::singleShot(0, &service, [&service] { service.barrierTapped(service.topId()); });
}

// Records each wait and runs none, so a toast stays up until it is replaced or dismissed, however
// long the test takes.
struct Timers : TimerSource {
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    delays.push_back(delay);
    fires.push_back(std::move(fire));
  }
  std::vector<std::chrono::milliseconds> delays;
  std::vector<std::function<void()>> fires;
};

TEST(WindowDialogs, ShowsAlertsToastsAndTheOverlayOfTheWindow) {
  Timers timers;
  // Held by pointer so that the test can destroy the service while the object that forwards to it
  // lives on.
  auto service = std::make_unique<DialogService>(&timers);
  WindowDialogs dialogs(service.get());
  // Calls go through the interface, as in code that knows nothing of the window.
  Dialogs& port = dialogs;

  port.showFailedAlert("Table is in use");
  port.showSuccessAlert("Saved");
  port.showInfoAlert("Batch closed");
  // Alerts stack, and the newest is on top. Accepting the info alert reveals "Saved" with its own
  // colour.
  EXPECT_EQ(service->alertCount(), 3);
  EXPECT_TRUE(service->alertIsInfo());
  EXPECT_EQ(service->alertColor(), DialogService::kInfoColor);
  service->acceptAlert();
  EXPECT_FALSE(service->alertIsInfo());
  EXPECT_EQ(service->alertColor(), DialogService::kSuccessColor);

  port.showLoading("Waiting for card terminal", MaskType::Black);
  EXPECT_TRUE(service->busyVisible());
  EXPECT_TRUE(service->busyMasked());
  EXPECT_EQ(service->busyText(), "Waiting for card terminal");
  port.dismiss();
  EXPECT_FALSE(service->busyVisible());
  // Without arguments the overlay has neither mask nor text, and nothing remains from the masked
  // one before it.
  port.showLoading();
  EXPECT_FALSE(service->busyMasked());
  EXPECT_EQ(service->busyText(), "");

  port.showMessage("noPermission");  // replaces the overlay
  EXPECT_FALSE(service->busyVisible());
  EXPECT_TRUE(service->toastVisible());
  // Without further arguments a toast stands at the top for 3 seconds; the call with 4s and Center
  // below replaces both values.
  EXPECT_EQ(service->toastPosition(), DialogService::Position::Top);
  EXPECT_EQ(timers.delays.back(), 3000ms);
  port.dismiss();  // closes the toast too
  EXPECT_FALSE(service->toastVisible());
  port.showMessage("Insufficient funds", 4s, ToastPosition::Center);
  EXPECT_EQ(service->toastPosition(), DialogService::Position::Center);
  EXPECT_EQ(timers.delays.back(), 4000ms);

  // The questions are on screen until answered; a tap beside them answers none.
  while (service->alertVisible()) service->acceptAlert();
  // The answer has to be scheduled first, because runTask() does not return before the question is
  // answered. "No" gives false, which callers can tell from the nullopt of a tap beside it.
  answerSoon(*service, false);
  EXPECT_EQ(runTask(port.confirm("Void", "Void this order?")), false);
  tapBesideSoon(*service);
  EXPECT_EQ(runTask(port.confirm("Void", "Void this order?")), std::nullopt);
  answerSoon(*service, true);
  EXPECT_EQ(runTask(port.notice("Add to the previous charge?")), true);
  QTimer::singleShot(0, service.get(), [&] {
    EXPECT_EQ(service->topKind(), DialogService::Kind::Passcode);
    // "x" is ignored and "back" removes the 3, so the entry goes 1, 12, 123, 12, 124. Three
    // characters remain, and enter hands over "124".
    for (const char* key : {"1", "2", "x", "3", "back", "4"}) service->passcodeKey(key);
    EXPECT_EQ(service->passcodeLength(), 3);
    service->passcodeEnter();
  });
  EXPECT_EQ(runTask(port.passcode(PasscodeDialogForm::Framed)), "124");
  tapBesideSoon(*service);
  // A passcode left without an entry gives no value, not an empty string.
  EXPECT_EQ(runTask(port.passcode(PasscodeDialogForm::EntryOnly)), std::nullopt);
  EXPECT_FALSE(service->alertVisible());

  service.reset();  // the window closed: calls are dropped, questions answer none
  port.showInfoAlert("late");
  port.showLoading("late", MaskType::None);
  port.dismiss();
  // No answer is scheduled here: the question has to finish by itself once the service is gone, or
  // the test would hang.
  EXPECT_EQ(runTask(port.confirm("Void", "late")), std::nullopt);
}

TEST(WindowDialogs, AQuestionOpenWhenTheWindowClosesAnswersNone) {
  // No toast is shown here, so the service needs no timer source.
  auto service = std::make_unique<DialogService>(nullptr);
  WindowDialogs dialogs(service.get());
  // Runs while notice() is being awaited, so the service is destroyed with the question still
  // open.
  QTimer::singleShot(0, [&] {
    // Puts an alert up as well, so the service goes away with both kinds on screen.
    service->showFailedAlert("behind");
    service.reset();
  });
  EXPECT_EQ(runTask(dialogs.notice("Add to the previous charge?")), std::nullopt);
}

TEST(ScriptedDialogs, RecordsEveryCallAndAnswersItsScript) {
  ScriptedDialogs fake;
  // Each list is a script used up from the front. A call beyond its end gets nullopt, as if the
  // user had tapped beside the question.
  fake.confirms = {true, false};
  fake.notices = {true};
  fake.passcodes = {std::string("1234")};
  Dialogs& port = fake;

  port.showFailedAlert("f");
  port.showSuccessAlert("s");
  port.showInfoAlert("i");
  port.showMessage("t", 4s, ToastPosition::Center);
  port.showLoading("busy", MaskType::Black);
  port.dismiss();
  EXPECT_EQ(runTask(port.confirm("Title", "Text")), true);
  EXPECT_EQ(runTask(port.confirm("Title", "Again")), false);
  // The third confirm finds its list empty, as the second passcode does below.
  EXPECT_EQ(runTask(port.confirm("Title", "Unscripted")), std::nullopt);
  EXPECT_EQ(runTask(port.notice("n")), true);
  EXPECT_EQ(runTask(port.passcode(PasscodeDialogForm::RisingPopup)), "1234");
  EXPECT_EQ(runTask(port.passcode(PasscodeDialogForm::EntryOnly)), std::nullopt);

  // Calls are kept in the order made, including the two that had no scripted answer. The indexes
  // below rely on it: 3 is the toast, 4 the overlay, 6 the first confirm and 10 the first
  // passcode.
  EXPECT_EQ(fake.kinds(), (std::vector<std::string>{"failedAlert", "successAlert", "infoAlert", "toast", "loading",
                                                    "dismiss", "confirm", "confirm", "confirm", "notice", "passcode",
                                                    "passcode"}));
  EXPECT_EQ(fake.calls[3].position, ToastPosition::Center);
  EXPECT_EQ(fake.calls[3].duration, 4s);
  EXPECT_EQ(fake.calls[4].mask, MaskType::Black);
  EXPECT_EQ(fake.calls[4].text, "busy");
  // Title and text are stored in one field, joined by a bar.
  EXPECT_EQ(fake.calls[6].text, "Title|Text");
  EXPECT_EQ(fake.calls[10].form, PasscodeDialogForm::RisingPopup);
  EXPECT_EQ(fake.calls[10].text, "");  // the entry is the test's, never recorded
}

TEST(AlertHostTest, ShowsTheInfoAlertAndTheMaskedOverlay) {
  DialogService dialogs(nullptr);
  QQmlEngine engine;
  prepareQmlEngine(engine);
  // Attached before the component is created, so that AlertHost finds this service when its
  // bindings are first evaluated.
  dialogs.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\nItem { width: 800; height: 600; AlertHost {} }", QUrl());
  std::unique_ptr<QObject> root(component.create());
  // A QML error gives a null root; the component's error text then says why.
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // Searches anew at each call, because an item may not exist before it is shown.
  auto item = [&](const char* name) { return testing::findItem(root.get(), name); };

  dialogs.showInfoAlert("Batch closed");
  EXPECT_EQ(item("alertIcon")->property("color").value<QColor>(), DialogService::kInfoColor);
  dialogs.acceptAlert();

  // The overlay item is there before anything is shown, so one pointer serves for the rest of the
  // test.
  QQuickItem* overlay = item("busyOverlay");
  ASSERT_TRUE(overlay);
  dialogs.showBusy("Waiting for card terminal", true);
  EXPECT_TRUE(overlay->isVisible());
  // The mask is the overlay's own colour: partly or fully opaque when masked, and with alpha 0
  // when not, while the overlay itself remains.
  EXPECT_GT(overlay->property("color").value<QColor>().alpha(), 0);
  dialogs.showBusy({}, false);
  EXPECT_EQ(overlay->property("color").value<QColor>().alpha(), 0);
  dialogs.dismiss();
  EXPECT_FALSE(overlay->isVisible());
}

// A wait on another screen ends here: its overlay's cancel closes it and runs
// the cancel once; anything else that empties or refills the slot drops it.
TEST(AlertHostTest, TheOverlaysCancelEndsTheWaitOnceAndOnlyWhileItShows) {
  DialogService dialogs(nullptr);
  QQmlEngine engine;
  prepareQmlEngine(engine);
  dialogs.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\nItem { width: 800; height: 600; AlertHost {} }", QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // Found while still hidden, and used for all the waits below.
  QQuickItem* cancel = testing::findItem(root.get(), "busyCancel");
  ASSERT_TRUE(cancel);

  int cancels = 0;
  dialogs.showBusy("Please insert, tap or swipe the card", true);
  // A plain busy overlay offers no cancel.
  EXPECT_FALSE(cancel->isVisible());
  dialogs.showBusyWithCancel("Please insert, tap or swipe the card", true, "Cancel", [&] { ++cancels; });
  EXPECT_TRUE(cancel->isVisible());
  EXPECT_EQ(cancel->property("text").toString(), "Cancel");
  EXPECT_GE(cancel->height(), 40);
  // Emits the button's signal by name, which stands in for a tap.
  QMetaObject::invokeMethod(cancel, "pressed");
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(dialogs.busyVisible());
  // The first cancel has emptied the slot, so a second one finds nothing to run and the count
  // stays at 1.
  dialogs.cancelBusy();
  EXPECT_EQ(cancels, 1);

  // Ends the wait once by dismissing it and once by a toast that takes its place. The later cancel
  // must not run the old callback in either case.
  for (const bool byToast : {false, true}) {
    dialogs.showBusyWithCancel("wait", true, "Cancel", [&] { ++cancels; });
    if (byToast) dialogs.showMessage("Sent");
    else dialogs.dismiss();
    dialogs.cancelBusy();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(dialogs.busyCancelText().isEmpty());
  }
  // The last round leaves its toast up; this closes it.
  dialogs.dismiss();
}

// A binding of a translated text follows a switch of the language.
TEST(I18nTest, TranslatedBindingsFollowALanguageSwitch) {
  I18n i18n(std::make_shared<Translations>());
  ASSERT_TRUE(i18n.load("en_US"));
  QQmlEngine engine;
  prepareQmlEngine(engine);
  i18n.attachTo(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\n"
                    "QtObject { property string plain: I18n.tr('confirm')\n"
                    "  property string named: I18n.tr('requirementNotMet', {required: 'Size', item: 'Tea'}) }",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // Read once in English, so the bindings have been evaluated before the language changes.
  EXPECT_EQ(root->property("plain").toString(), i18n.tr(QStringLiteral("confirm")));
  ASSERT_TRUE(i18n.load("es-MX"));
  // A second, separate set of translations supplies the expected texts, so they do not depend on
  // the object under test.
  Translations spanish;
  ASSERT_TRUE(spanish.load("es-MX"));
  EXPECT_EQ(root->property("plain").toString(), QString::fromStdString(spanish.tr("confirm")));
  // The values in the QML object fill the placeholders of the text, and they have to survive the
  // switch as well.
  EXPECT_EQ(root->property("named").toString(),
            QString::fromStdString(spanish.tr("requirementNotMet", {{"required", "Size"}, {"item", "Tea"}})));
  // Rules out that both sides merely returned the key, which would satisfy the comparison above.
  EXPECT_NE(root->property("plain").toString(), "confirm");
}

}  // namespace
}  // namespace kelth
