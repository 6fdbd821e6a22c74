// The controllers of the passcode control and page, the number input page,
// the guest-number entry, the on-screen keyboard and the pickers.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/qml_setup.h"
#include "core/event/event_test_support.h"
#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/wait_for.h"
#include "ui/controls/number_input_controller.h"
#include "ui/controls/passcode_controller.h"
#include "ui/controls/picker_controllers.h"
#include "ui/controls/virtual_keyboard_controller.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using testing::ScriptedDialogs;

// Drives the entry controllers directly and checks the texts, signals and results they answer
// with; one case loads the keyboard's QML into a real window instead. Keys for the passcode,
// number and guest pads travel as QVariantMaps built by KeyPads, while the on-screen keyboard is
// addressed by row and column and writes into a target object through its properties. Signals are
// read through QSignalSpy or connected lambdas. Where time matters the test supplies it: a fake
// timer source for the repeating Backspace, a fixed clock for the date picker. A picker that
// starts from a given value gets it before componentComplete, the order QML itself keeps.
QVariantMap digit(const char* text) { return KeyPads::digitKey(text); }

// Sends one press per character, so "11110" is five presses. A "00" key cannot be sent this way,
// because its two characters would become two keys; digit("00") is for that. Taking the press as a
// function lets one helper serve controllers of different types.
void typeDigits(const std::function<void(const QVariantMap&)>& press, const std::string& digits) {
  for (char c : digits) press(KeyPads::digitKey(QString(QChar(c))));
}

// Gives the refusal a fixed wording and hands other keys back unchanged, so the expected toast
// does not depend on a language file. The arguments map is ignored.
struct NamedTranslator : Translator {
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override {
    return key == StaffService::kNoPermission ? "No permission" : key;
  }
};

// The sample restaurant's staff: Mia 1111, Leo 2222, Ana 3333.
struct SignInBed {
  // Declared first because the storage below opens its file in this directory. Members are
  // destroyed in reverse, so the directory is removed after the bed's other members are gone.
  QTemporaryDir dir;
  std::shared_ptr<LocalStorage> storage = std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("s.json")));
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  // Has to stay below store, storage and dialogs: members are initialised in declaration order,
  // and this one takes those three pointers.
  StaffService staff{store, storage, dialogs, std::make_shared<NamedTranslator>()};
  // Declared after staff because it is given a raw pointer to it. Being destroyed first, it cannot
  // outlive the service it points at.
  PasscodeController controller;

  // The staff service already holds the same shared storage and store, so the mode and data set
  // here reach it without rebuilding it. Both must be in place before a PIN is entered, since the
  // members it is matched against come from the sample data.
  SignInBed() {
    storage->setPosMode("handpos");
    store->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
    controller.bindSignIn(&staff, dialogs, std::make_shared<NamedTranslator>());
  }
  void type(const std::string& digits) {
    typeDigits([this](const QVariantMap& k) { controller.press(k); }, digits);
  }
  // Blocks until the sign-in has finished, so the checks that follow can read the signal count,
  // the member and the toasts without polling.
  void enter() { testing::waitFor(controller.enterAndWait()); }
  // Keeps the order of the calls and drops the other kinds, so a dialog of another sort does not
  // upset the comparison.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& c : dialogs->calls)
      if (c.kind == "toast") out.push_back(c.text);
    return out;
  }
};

TEST(PasscodeControl, SignsInTheMemberOfThePinAndRefusesTheRestWithAClearedEntry) {
  struct Case {
    const char* typed;
    bool signedIn;
    const char* member;
  };
  // "11110" begins with Mia's complete PIN and is still refused, which shows that the whole entry
  // is compared and not its first four digits. The empty entry is refused in the same way as a
  // wrong one.
  for (const Case& c : {Case{"2222", true, "Leo"}, Case{"9999", false, ""}, Case{"", false, ""},
                        Case{"11110", false, ""}}) {
    SCOPED_TRACE(c.typed);
    // A new bed for each case, so that neither a signed-in member nor leftover digits carry over
    // to the next.
    SignInBed bed;
    QSignalSpy signedIn(&bed.controller, &PasscodeController::signedIn);
    bed.type(c.typed);
    EXPECT_EQ(bed.controller.length(), static_cast<int>(std::strlen(c.typed)));  // no length limit
    bed.enter();
    EXPECT_EQ(signedIn.count(), c.signedIn ? 1 : 0);
    // staff() can be null when nobody is signed in, hence the test before nickName is read; the
    // empty name then stands for nobody.
    EXPECT_EQ(bed.staff.staff() ? bed.staff.staff()->nickName : "", c.member);
    if (!c.signedIn) {
      EXPECT_EQ(bed.toasts(), std::vector<std::string>{"No permission"});
      EXPECT_EQ(bed.controller.dots(), "");
    }
  }
}

// With popOnEnter set, Enter emits the typed text, even an empty one, in place of signing in.
// "1111" is a valid PIN here and the controller is bound to the staff service, so finding nobody
// signed in at the end shows that this mode does no check of its own.
TEST(PasscodeControl, InADialogEnterHandsOverTheTextAndTheDotsHideIt) {
  SignInBed bed;
  bed.controller.setPopOnEnter(true);
  QSignalSpy entered(&bed.controller, &PasscodeController::entered);
  bed.controller.press(KeyPads::backspaceKey());  // on an empty entry: nothing
  bed.controller.enter();
  ASSERT_EQ(entered.count(), 1);
  EXPECT_EQ(entered[0][0].toString(), "");
  bed.type("1111");
  // The first cell of the bottom row. Pressed after four digits it must leave four dots, not five.
  bed.controller.press(KeyPads::rows(KeyPads::PasscodeWidget)[3].toList()[0].toMap());  // the blank cell
  EXPECT_EQ(bed.controller.dots(), QString(4, QChar(0x25CF)));
  bed.controller.enter();
  EXPECT_EQ(entered[1][0].toString(), "1111");
  EXPECT_FALSE(bed.staff.signedIn());  // the opener checks the PIN
}

// The handler receives the page's own field, and its clear() is what lets the second entry start
// empty. Without it "12" would still stand there, and "98765" would make "1298". As it is, the
// four-digit limit drops the last 5 and leaves "9876".
TEST(PasscodePage, TakesFourDigitsAndHandsTheFieldToItsOpener) {
  PasscodePageController page;
  std::vector<std::string> handed;
  page.setOnEnter([&](NumberEntryField& field) {
    handed.push_back(field.entry().text());
    field.clear();
  });
  QSignalSpy closed(&page, &PasscodePageController::closed);
  page.press(KeyPads::backspaceKey());
  typeDigits([&](const QVariantMap& k) { page.press(k); }, "12");
  page.press(KeyPads::enterKey());  // fewer than four digits go as well
  typeDigits([&](const QVariantMap& k) { page.press(k); }, "98765");
  EXPECT_EQ(page.field()->text(), "9876");
  page.press(KeyPads::enterKey());
  EXPECT_EQ(handed, (std::vector<std::string>{"12", "9876"}));
  EXPECT_EQ(page.title(), "passcode");
  page.setTitle("kiosk.askServer");
  EXPECT_EQ(page.title(), "kiosk.askServer");
  page.back();
  // Enter was pressed twice before this, so a count of one shows that handing the field over does
  // not close the page; back does.
  EXPECT_EQ(closed.count(), 1);
}

TEST(NumberInputPage, TheTypeIsChosenOnceAndConfirmLeavesTheFieldReadable) {
  auto controller = std::make_unique<NumberInputController>();
  controller->setNumberType(NumberInputController::Phone);
  controller->shown();
  controller->setNumberType(NumberInputController::Price);  // too late: still a phone field
  // Eleven digits for a number of ten: the last 9 is dropped, and the dashes are put in by the
  // field.
  typeDigits([&](const QVariantMap& k) { controller->press(k); }, "60355501489");
  EXPECT_EQ(controller->field()->text(), "603-555-0148");

  NumberInputController price;
  QSignalSpy confirmed(&price, &NumberInputController::confirmed);
  // Confirming an untouched field still gives a result, worth 0, and still emits the signal. That
  // is why the checks further down read the second emission, at index 1.
  price.confirm();
  ASSERT_TRUE(price.result());
  EXPECT_EQ(price.result()->value(), 0);
  // The digits shift in as cents: 0.01, 0.12, 1.25, then 125.00 after "00". Backspace takes back
  // one digit and not the whole "00" key, which leaves 12.50.
  for (const char* k : {"1", "2", "5", "00"}) price.press(digit(k));
  price.press(KeyPads::backspaceKey());
  price.confirm();
  EXPECT_EQ(confirmed[1][0].toString(), "$ 12.50");
  EXPECT_DOUBLE_EQ(confirmed[1][1].toDouble(), 12.5);

  EXPECT_EQ(price.keySize(), 180);
  price.setPosMode("handpos");
  EXPECT_EQ(price.keySize(), 150);
  EXPECT_EQ(price.keyFontSize(), 20);
  EXPECT_EQ(price.padHeight(), 1300);
}

// The answer is text, so the leading zero of "04" survives. Confirming with nothing typed answers
// an empty string while close answers "0" whatever was typed before, so an opener can tell the two
// apart.
TEST(GuestNumber, ConfirmAnswersTheDigitsAsTypedAndCloseAnswersZero) {
  GuestNumberController guests;
  QSignalSpy finished(&guests, &GuestNumberController::finished);
  guests.confirm();
  guests.press(KeyPads::backspaceKey());
  guests.press(digit("0"));
  guests.press(digit("4"));
  guests.confirm();
  guests.close();
  ASSERT_EQ(finished.count(), 3);
  EXPECT_EQ(finished[0][0].toString(), "");
  EXPECT_EQ(finished[1][0].toString(), "04");
  EXPECT_EQ(finished[2][0].toString(), "0");
}

// A stand-in for the owner's text field: its text and cursor.
struct Field : QObject {
  // The class declares no Qt properties, so text and cursorPosition are dynamic ones that exist
  // once set. The keyboard can reach them by name alone, just as it would on a QML text field.
  Field() { setCursor(0); }
  QString text() const { return property("text").toString(); }
  void setText(const QString& t) { setProperty("text", t); }
  int cursor() const { return property("cursorPosition").toInt(); }
  void setCursor(int c) { setProperty("cursorPosition", c); }
};

// Finds the key of that kind or label in the layout.
std::pair<int, int> keyAt(const VirtualKeyboardController& keyboard, const QString& labelOrKind) {
  // Read again on each search because the labels change with Shift. The comparison below is
  // case-sensitive, so "M" is looked for while Shift is on and "q" while it is off.
  const QVariantList rows = keyboard.rows();
  for (int r = 0; r < rows.size(); ++r) {
    const QVariantList keys = rows[r].toList();
    for (int c = 0; c < keys.size(); ++c) {
      const QVariantMap key = keys[c].toMap();
      if (key["label"].toString() == labelOrKind || key["kind"].toString() == labelOrKind) return {r, c};
    }
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a position must still
  // be returned.
  ADD_FAILURE() << "no key " << labelOrKind.toStdString();
  return {0, 0};
}

TEST(VirtualKeyboard, AppendsAtTheEndWithStickyShiftAndReturnTypesNothing) {
  VirtualKeyboardController keyboard;
  Field field;
  field.setText("ab");
  field.setCursor(1);  // wherever the cursor was, typing appends
  keyboard.setTarget(&field);
  // Looks the key up at the moment of the tap; a position found by label earlier could be out of
  // date in a test that presses Shift midway.
  auto tap = [&](const QString& key) {
    const auto [r, c] = keyAt(keyboard, key);
    keyboard.press(r, c);
  };
  tap("q");
  EXPECT_EQ(field.text(), "abq");
  EXPECT_EQ(field.cursor(), 3);
  tap("shift");
  for (const char* key : {"M", ".COM", "@", "7", ";", "'", ".", "-", "_"}) tap(key);  // labels follow Shift
  EXPECT_EQ(field.text(), "abqM.COM@7;'.-_");
  EXPECT_TRUE(keyboard.shift());  // not reset by typing
  tap("shift");
  tap("space");
  // Leaves no trace in the text: the space typed before it is followed directly by ".com".
  tap("return");
  tap(".com");
  EXPECT_EQ(field.text(), "abqM.COM@7;'.-_ .com");

  Field other;
  // From here on keys go to the new field. The last check on the old one makes sure that nothing
  // still reaches it.
  keyboard.setTarget(&other);
  tap("backspace");  // empty: nothing, the cursor stays
  EXPECT_EQ(other.text(), "");
  other.setCursor(0);
  tap("x");
  EXPECT_EQ(other.text(), "x");
  EXPECT_EQ(field.text(), "abqM.COM@7;'.-_ .com");

  const auto rows = VirtualKeyboardController::keys(VirtualKeyboardController::Alphanumeric);
  std::vector<size_t> counts;
  for (const auto& row : rows) counts.push_back(row.size());
  // Keys are addressed by row and column, so these lengths are part of the contract. The window
  // test relies on the second row having eleven keys: it finds Backspace at virtualKey_1_10, the
  // last of them.
  EXPECT_EQ(counts, (std::vector<size_t>{10, 11, 12, 12, 3}));
  EXPECT_EQ(VirtualKeyboardController::keys(VirtualKeyboardController::Numeric)[3][0].text, ".");
}

TEST(VirtualKeyboard, HeldBackspaceRepeatsEvery250msUntilReleased) {
  VirtualKeyboardController keyboard;
  auto timers = std::make_shared<testing::FakeTimerSource>();
  // The fake source keeps scheduled ticks in pending and runs one per fireNext, so the test needs
  // no real waiting.
  keyboard.setTimers(timers);
  Field field;
  field.setText("abcde");
  keyboard.setTarget(&field);
  keyboard.startRepeat();
  ASSERT_EQ(timers->pending.size(), 1u);
  EXPECT_EQ(timers->pending[0].delay, std::chrono::milliseconds(250));
  for (int i = 0; i < 4; ++i) timers->fireNext();  // one second
  // Four ticks took four of the five letters, so startRepeat itself removes none; the first
  // deletion comes with the first tick.
  EXPECT_EQ(field.text(), "a");
  for (int i = 0; i < 3; ++i) timers->fireNext();  // emptied: the repeat goes on silently
  EXPECT_EQ(field.text(), "");
  keyboard.stopRepeat();
  timers->fireNext();  // the first tick after the release stops it
  EXPECT_TRUE(timers->pending.empty());
  field.setText("xy");
  keyboard.startRepeat();  // a new hold starts a new repeat
  // One pending tick and not two: the old repeat did not come back beside the new one, which would
  // delete at twice the pace.
  EXPECT_EQ(timers->pending.size(), 1u);
}

// In the window: a letter held past the long-press time still types once, a
// short tap on Backspace removes one character.
TEST(VirtualKeyboard, AHeldLetterKeyTypesItInTheWindow) {
  // Software rendering lets the test run without a GPU. Qt wants the graphics API chosen before
  // the first QQuickWindow is built.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Kelth.Controls\n"
                    "Item { width: 1000; height: 400\n"
                    "  TextInput { id: input; objectName: 'field'; text: 'ab' }\n"
                    "  VirtualKeyboard { anchors.fill: parent; controller.target: input } }",
                    QUrl());
  // create() leaves ownership with the caller. The setParentItem below is visual parenting and
  // does not take it over, so the root has to be deleted here.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  QQuickWindow window;
  window.resize(1000, 400);
  auto* rootItem = qobject_cast<QQuickItem*>(root.get());
  rootItem->setParentItem(window.contentItem());
  window.show();
  // The key positions and mouse events below need a window that is really showing, so the test
  // ends here if it is not exposed in time.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QQuickItem* field = testing::findItem(rootItem, "field");
  // The mouse functions take window coordinates, which is what mapToScene gives. A missing key is
  // recorded as a failure and answered with a null point, since ASSERT cannot be used in a lambda
  // that returns a value.
  const auto centre = [&](const char* name) {
    QQuickItem* key = testing::findItem(rootItem, name);
    EXPECT_NE(key, nullptr) << name;
    return key ? key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint() : QPoint();
  };
  const QPoint q = centre("virtualKey_1_0");
  QTest::mousePress(&window, Qt::LeftButton, {}, q);
  // Unlike a plain sleep, qWait keeps the event loop running, so a long-press timer can fire while
  // the button is down.
  QTest::qWait(1000);  // past the long press
  QTest::mouseRelease(&window, Qt::LeftButton, {}, q);
  EXPECT_EQ(field->property("text").toString(), "abq");
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre("virtualKey_1_10"));
  EXPECT_EQ(field->property("text").toString(), "ab");
}

// A long touch is still a tap, but for Backspace, whose hold repeats and
// whose lift after that types nothing more; a lift outside the key is none.
TEST(VirtualKeyboard, AHoldTapsALetterAndRepeatsBackspaceOnly) {
  VirtualKeyboardController keyboard;
  auto timers = std::make_shared<testing::FakeTimerSource>();
  keyboard.setTimers(timers);
  Field field;
  field.setText("ab");
  keyboard.setTarget(&field);
  const auto [qr, qc] = keyAt(keyboard, "q");
  keyboard.hold(qr, qc);
  EXPECT_TRUE(timers->pending.empty());
  keyboard.release(qr, qc, true);
  EXPECT_EQ(field.text(), "abq");
  keyboard.release(qr, qc, false);  // slid off the key
  EXPECT_EQ(field.text(), "abq");
  const auto [br, bc] = keyAt(keyboard, "backspace");
  keyboard.hold(br, bc);
  timers->fireNext();
  EXPECT_EQ(field.text(), "ab");
  // The hold's single tick already took the q, "abq" to "ab". If the lift counted as a tap as
  // well, "a" would be left.
  keyboard.release(br, bc, true);
  EXPECT_EQ(field.text(), "ab");
  // The release before this one used up the hold. If it still counted, taps on Backspace would
  // stay without effect.
  keyboard.release(br, bc, true);  // a plain tap again
  EXPECT_EQ(field.text(), "a");
}

TEST(DatePicker, ArrowsStepADayWithinTheBoundsAndClearAnswersNone) {
  const QDateTime now(QDate(2026, 3, 14), QTime(15, 30));
  DatePickerController picker;
  // A fixed clock makes the upper bound and the expected texts independent of the day the test
  // runs.
  picker.setClock([now] { return now; });
  picker.componentComplete();
  std::vector<QDateTime> reports;
  QObject::connect(&picker, &DatePickerController::changed, [&](const QDateTime& d) { reports.push_back(d); });
  EXPECT_EQ(picker.text(), "Select Date");
  // With no date chosen the step starts from now. The clamped result is still a change from no
  // date, so it is reported.
  picker.stepDays(1);  // a day ahead of now is clamped to now
  picker.stepDays(1);  // and again: no change, no report
  picker.stepDays(-1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], now);
  EXPECT_EQ(reports[1], now.addSecs(-24 * 3600));
  EXPECT_EQ(picker.text(), "3/13/2026");
  picker.clear();
  // Clearing is reported too, as an invalid QDateTime, so listeners have to check isValid before
  // using the date.
  EXPECT_FALSE(reports.back().isValid());
  EXPECT_EQ(picker.text(), "Select Date");

  DatePickerController early;
  early.setInitialDate(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  early.componentComplete();
  early.setInitialDate(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));  // taken only when first shown
  QSignalSpy changed(&early, &DatePickerController::changed);
  // The start date is already the lower bound. A day less is clamped back to 1 January 2000, which
  // is no change and so gives no report.
  early.stepDays(-1);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(early.text(), "1/1/2000");
}

TEST(TimePicker, DialHoursAndHalvesGiveTheHourOfTheDay) {
  TimePickerController picker;
  std::vector<std::pair<int, int>> reports;
  // Both pickers below report into this one list, so the final comparison also covers the order of
  // their calls.
  QObject::connect(&picker, &TimePickerController::reported, [&](int h, int m) { reports.push_back({h, m}); });
  picker.setInitialTime(QDateTime(QDate(2026, 1, 1), QTime(12, 30)));
  picker.componentComplete();
  EXPECT_EQ(picker.dialHour(), 12);
  EXPECT_EQ(picker.halfText(), "PM");
  picker.chooseMinute(45);
  // Keeps the dial hour and the minute: 12:45 PM becomes 12:45 AM, reported as hour 0.
  picker.toggleHalf();
  EXPECT_EQ(picker.halfText(), "AM");

  TimePickerController late;
  QObject::connect(&late, &TimePickerController::reported, [&](int h, int m) { reports.push_back({h, m}); });
  late.setInitialTime(QDateTime(QDate(2026, 1, 1), QTime(23, 59)));
  late.componentComplete();
  EXPECT_EQ(late.dialHour(), 11);
  // 23:59 shows as 11 PM. Choosing 12 keeps the half and the minute, and 12 PM is noon, so the
  // report is 12:59 and not 24:59.
  late.chooseHour(12);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{12, 45}, {0, 45}, {12, 59}}));

  TimePickerController unset;  // no minute yet: the hour sets minute 0
  QSignalSpy spy(&unset, &TimePickerController::reported);
  unset.toggleHalf();
  EXPECT_EQ(spy.count(), 0);
  unset.chooseHour(1);
  // The half in force is PM, so dial hour 1 is reported as 1 + 12 = 13.
  EXPECT_EQ(spy[0][0].toInt(), 13);
  EXPECT_EQ(spy[0][1].toInt(), 0);
  EXPECT_EQ(TimePickerController::minuteLabels().front(), "00");
  EXPECT_EQ(TimePickerController::minuteLabels().size(), 60);
}

TEST(NumberPicker, SevenPagesOfSixteenFromTwoToAHundred) {
  NumberPickerController picker;
  // 2 to 100 makes 99 numbers. Six pages of sixteen hold 96 of them, and the remaining three, 98
  // to 100, need a seventh.
  EXPECT_EQ(picker.pageCount(), 7);
  EXPECT_EQ(NumberPickerController::numbersOn(0).front(), 2);
  EXPECT_EQ(NumberPickerController::numbersOn(0).back(), 17);
  EXPECT_EQ(NumberPickerController::numbersOn(6), (QList<int>{98, 99, 100}));
  picker.previous();
  EXPECT_EQ(picker.page(), 0);
  for (int i = 0; i < 3; ++i) picker.next();
  // A page starts at 2 + 16 × its index, so index 3 starts at 50. Five more steps would lead to
  // index 8, but next stops at the last page, 6.
  EXPECT_EQ(NumberPickerController::numbersOn(picker.page()).front(), 50);
  for (int i = 0; i < 5; ++i) picker.next();
  EXPECT_EQ(picker.page(), 6);
  QSignalSpy picked(&picker, &NumberPickerController::picked);
  // pick takes the number itself and not a place on the page: 7 is not among the 98 to 100 shown
  // at this point.
  picker.pick(7);
  EXPECT_EQ(picked[0][0].toInt(), 7);
}

}  // namespace
}  // namespace kelth

