// The shared controls' decisions: the one overlay slot on virtual time, the
// stacked alerts and the answers of the questions, Scale, Debouncer,
// FutureAction, the toggle grid, the dashed line and the icon font.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/qml_setup.h"
#include "core/constants/order_constants.h"
#include "core/event/event_test_support.h"
#include "core/translations.h"
#include "support/wait_for.h"
#include "ui/controls/control_rules.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/future_action.h"
#include "ui/controls/gradient_icon.h"
#include "ui/controls/scale.h"
#include "ui/controls/toggle_grid.h"
#include "ui/qml_engine_setup.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::FakeTimerSource;
using Slot = DialogService::Slot;
using Kind = DialogService::Kind;

using ::kelth::testing::runTask;

// Runs `step` once the test waits on the event loop.
template <class F>
void soon(DialogService& service, F step) {
  // A zero timer fires only once an event loop runs. The step can thus be queued before the
  // question is opened and still find it on top, since runTask starts its loop after the question
  // exists. The service is the context object, so the step is dropped if the service goes first.
  QTimer::singleShot(0, &service, step);
}

TEST(OverlaySlot, AShowReplacesWhatTheSlotHoldsAndVoidsItsToastTimer) {
  // Time moves only when the test calls fireNext(), which fires the oldest wait. A replaced or
  // dismissed toast leaves its wait in the queue, so the test can fire it late and check that it
  // does nothing.
  FakeTimerSource timers;
  DialogService dialogs(&timers);
  QSignalSpy changes(&dialogs, &DialogService::slotChanged);

  dialogs.dismiss();  // empty: nothing to do
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(dialogs.slot(), Slot::Empty);

  dialogs.showBusy();  // spinner alone, screen stays usable
  EXPECT_EQ(dialogs.slot(), Slot::Busy);
  EXPECT_FALSE(dialogs.busyMasked());
  // Replaces the plain spinner in the same slot, turning the mask on and setting a text.
  dialogs.showBusy("Waiting for card terminal", true);
  EXPECT_TRUE(dialogs.busyMasked());
  EXPECT_EQ(dialogs.busyText(), "Waiting for card terminal");

  // A toast while the masked overlay shows takes its place, mask and all.
  dialogs.showMessage("noPermission");
  EXPECT_EQ(dialogs.slot(), Slot::Toast);
  EXPECT_FALSE(dialogs.busyVisible());
  EXPECT_FALSE(dialogs.busyMasked());
  EXPECT_EQ(dialogs.toastPosition(), DialogService::Position::Top);
  // Exactly one wait is pending: the two busy overlays started none, and the toast started its
  // default of three seconds.
  ASSERT_EQ(timers.pending.size(), 1u);
  EXPECT_EQ(timers.pending[0].delay, 3000ms);

  // A second toast replaces it; its own full duration counts.
  dialogs.showMessage("Max 2 selections", DialogService::Position::Center, 4s);
  timers.fireNext();  // the first toast's timer
  EXPECT_EQ(dialogs.toastText(), "Max 2 selections");
  // With the first toast's wait used up, the front of the queue is the second toast's own four
  // seconds.
  EXPECT_EQ(timers.pending[0].delay, 4000ms);
  timers.fireNext();
  EXPECT_EQ(dialogs.slot(), Slot::Empty);

  // Dismiss cancels the timer: a busy overlay shown next stays.
  dialogs.showMessage("Saved");
  dialogs.dismiss();
  EXPECT_EQ(dialogs.slot(), Slot::Empty);
  dialogs.showBusy("Loading");
  // Fires the wait left by "Saved" while "Loading" holds the slot. If the dismissal had not voided
  // it, the overlay would vanish here.
  timers.fireNext();
  EXPECT_EQ(dialogs.slot(), Slot::Busy);

  // A busy overlay shown over a toast is not closed by the toast's timer either.
  dialogs.showMessage("Sent");
  dialogs.showBusy("Printing", true);
  timers.fireNext();
  EXPECT_TRUE(dialogs.busyVisible());
  // Clears the slot only when a busy overlay holds it, as the toast below shows.
  dialogs.dismissBusy();
  EXPECT_EQ(dialogs.slot(), Slot::Empty);
  dialogs.showMessage("Sent");
  dialogs.dismissBusy();  // leaves a toast alone
  EXPECT_TRUE(dialogs.toastVisible());
}

TEST(OverlaySlot, ReloadPosIsTheMaskedOverlayWithItsTranslatedText) {
  auto translations = std::make_shared<Translations>();
  ASSERT_TRUE(translations->load("es-MX"));
  DialogService dialogs(nullptr, translations);
  dialogs.showReloadPOS();
  EXPECT_TRUE(dialogs.busyMasked());
  EXPECT_EQ(dialogs.busyText().toStdString(), translations->tr("reloadingPOS"));
  // Guards the line above: if tr() fell back to the key, both sides would be equal and the missing
  // translation would pass unseen.
  EXPECT_NE(dialogs.busyText(), "reloadingPOS");
  // With no translations given, the key itself is the text.
  DialogService bare(nullptr);
  bare.showReloadPOS();
  EXPECT_EQ(bare.busyText(), "reloadingPOS");
}

TEST(StatusAlerts, StackAndCloseLastOpenedFirstNeverByATapBeside) {
  DialogService dialogs(nullptr);
  dialogs.showFailedAlert("Table is in use");
  dialogs.showFailedAlert("Order is locked");
  // An empty message still opens an alert, so the count reaches 3.
  dialogs.showInfoAlert("");
  ASSERT_EQ(dialogs.alertCount(), 3);
  // The list runs from the first opened to the last, so index 0 is the bottom of the stack and
  // back() is the one on top.
  const QVariantList shown = dialogs.dialogs();
  EXPECT_EQ(shown[0].toMap()["statusColor"].value<QColor>(), QColor(0xE9, 0x58, 0x52));
  EXPECT_EQ(shown[0].toMap()["cardColor"].value<QColor>(), QColor(0xFE, 0xE4, 0xE6));
  EXPECT_EQ(shown[2].toMap()["statusColor"].value<QColor>(), QColor(0xFC, 0xD2, 0x3E));
  EXPECT_EQ(shown[2].toMap()["iconAtTop"], true);
  EXPECT_EQ(shown[2].toMap()["message"], "");

  dialogs.barrierTapped(dialogs.topId());
  EXPECT_EQ(dialogs.alertCount(), 3);
  // Two accepts take away the info alert and "Order is locked", leaving the first one opened.
  dialogs.acceptAlert();
  dialogs.acceptAlert();
  EXPECT_EQ(dialogs.alertText(), "Table is in use");
  dialogs.showSuccessAlert("Saved");
  EXPECT_EQ(dialogs.dialogs().back().toMap()["cardColor"].value<QColor>(), QColor(0xE0, 0xF4, 0xDE));
  EXPECT_EQ(dialogs.dialogs().back().toMap()["icon"], DialogService::kCheckGlyph);
}

TEST(Questions, ConfirmAlertAnswersTrueOnlyForYes) {
  DialogService dialogs(nullptr);
  soon(dialogs, [&] {
    // "Yes" of the alert on top; the one below waits.
    EXPECT_EQ(dialogs.topKind(), Kind::ConfirmAlert);
    // A tap beside must neither close nor answer this question. Had it done so, the answer on the
    // next line would come too late and the result would not be true.
    dialogs.barrierTapped(dialogs.topId());  // stays open
    dialogs.answer(dialogs.topId(), true);
  });
  EXPECT_EQ(runTask(dialogs.confirmAlert("Void this order?")), true);
  soon(dialogs, [&] { dialogs.answer(dialogs.topId(), QVariant()); });  // "NO" or the close glyph
  EXPECT_EQ(runTask(dialogs.confirmAlert("Void this order?")), std::nullopt);
  soon(dialogs, [&] { dialogs.answer(dialogs.topId(), false); });
  // An explicit false comes back as none here, unlike confirmDialog, which keeps false apart from
  // none.
  EXPECT_EQ(runTask(dialogs.confirmAlert("Void this order?")), std::nullopt);
  EXPECT_FALSE(dialogs.alertVisible());
}

TEST(Questions, ConfirmDialogTellsNoFromClosedBeside) {
  DialogService dialogs(nullptr);
  soon(dialogs, [&] { dialogs.answer(dialogs.topId(), false); });
  // The last argument says whether a tap beside may close the dialog. A "no" gives false, while
  // the tap below gives none, so a caller can tell a refusal from no answer.
  EXPECT_EQ(runTask(dialogs.confirmDialog("Notice", "Sold out?", true)), false);
  soon(dialogs, [&] { dialogs.barrierTapped(dialogs.topId()); });
  EXPECT_EQ(runTask(dialogs.confirmDialog("Notice", "Sold out?", true)), std::nullopt);
  soon(dialogs, [&] {
    dialogs.barrierTapped(dialogs.topId());  // not dismissible: stays
    EXPECT_TRUE(dialogs.alertVisible());
    // Also ends the wait: the tap was ignored, so without this answer runTask would sit until its
    // timeout.
    dialogs.answer(dialogs.topId(), true);
  });
  EXPECT_EQ(runTask(dialogs.confirmDialog("Notice", "Sold out?", false)), true);
}

TEST(Questions, TheTopQuestionAnswersFirstAndTheOneBelowWaits) {
  DialogService dialogs(nullptr);
  std::optional<bool> first;
  bool firstDone = false;
  // Passed as parameters, not captured: the coroutine outlives this lambda,
  // which is gone at the end of the statement that calls it.
  auto ask = [](DialogService& dialogs, std::optional<bool>& first, bool& firstDone) -> QCoro::Task<void> {
    first = co_await dialogs.confirmAlert("below");
    firstDone = true;
  };
  // A QCoro task starts running when it is called, so "below" is already open when notice() opens
  // "on top".
  auto below = ask(dialogs, first, firstDone);
  soon(dialogs, [&] {
    EXPECT_EQ(dialogs.alertText(), "on top");
    dialogs.answer(dialogs.topId(), true);
    // Answering the top question does not resume the waiter of the one below, though that one
    // becomes the top at once, as the next check shows.
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(dialogs.alertText(), "below");
    // Answers the lower question in the same step, so that both waiters are done when runTask
    // returns.
    dialogs.answer(dialogs.topId(), QVariant());
  });
  EXPECT_EQ(runTask(dialogs.notice("on top")), true);
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(first, std::nullopt);
}

TEST(ScaleTest, FactorsFollowTheDesignAndTheWindowSize) {
  struct Case {
    std::string mode;
    QSize window;
    qreal width, height, font;
  };
  // Each factor is the window's side divided by the design's, and the font takes the smaller one.
  // For tablet_order that is 1920 / 2048 = 0.9375 and 1080 / 1536 = 0.703125, so the font gets
  // 0.703125. For handpos the width factor is 1.5 but the font stays at 1.
  const std::vector<Case> cases = {
      {"pos", {2048, 1536}, 1, 1, 1},
      {"pos", {1024, 768}, 0.5, 0.5, 0.5},
      {"tablet_order", {1920, 1080}, 0.9375, 0.703125, 0.703125},
      {"kiosk", {540, 960}, 0.5, 0.5, 0.5},
      {"handpos", {1080, 1280}, 1.5, 1, 1},
      {"display", {1920, 1080}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Scale scale(Scale::designSizeForMode(c.mode));
    scale.setWindowSize(c.window);
    EXPECT_DOUBLE_EQ(scale.widthFactor(), c.width);
    EXPECT_DOUBLE_EQ(scale.heightFactor(), c.height);
    EXPECT_DOUBLE_EQ(scale.fontFactor(), c.font);
  }
  Scale scale(Scale::kStaffPosSize);
  QSignalSpy changes(&scale, &Scale::changed);
  scale.setWindowSize({0, 0});  // a window not laid out yet changes nothing
  // An empty design size is ignored too. Dividing by its zero sides would give no usable factor,
  // so the old sizes stay and no signal is sent.
  scale.setDesignSize({});
  EXPECT_EQ(changes.count(), 0);
  EXPECT_DOUBLE_EQ(scale.fontFactor(), 1);
}

TEST(DebouncerTest, RunsOnceTheTagWasQuietAndTagsAreIndependent) {
  // Declared outside the block below so that it outlives the debouncer and can fire a wait whose
  // owner is gone.
  FakeTimerSource timers;
  std::vector<std::string> ran;
  {
    Debouncer debouncer(timers);
    debouncer.debounce("enter", 300ms, [&] { ran.push_back("enter 1"); });
    debouncer.debounce("enter", 300ms, [&] { ran.push_back("enter 2"); });
    debouncer.debounce("cancelPayment", 500ms, [&] { ran.push_back("cancel"); });
    // Every call starts a wait of its own, including the one that replaces "enter 1"; replacing
    // voids the earlier wait without removing it from the queue.
    EXPECT_EQ(timers.delays, (std::vector<std::chrono::milliseconds>{300ms, 300ms, 500ms}));
    timers.fireNext();  // the replaced call's wait
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(debouncer.isPending("enter"));
    // The second "enter" wait was the current one, so its call runs, and the tag is no longer
    // pending afterwards.
    timers.fireNext();
    EXPECT_EQ(ran, (std::vector<std::string>{"enter 2"}));
    EXPECT_FALSE(debouncer.isPending("enter"));
    debouncer.cancel("cancelPayment");
    // This is the wait of the cancelled tag. It still fires but runs nothing, so the list keeps
    // its single entry.
    timers.fireNext();
    EXPECT_EQ(ran.size(), 1u);
    debouncer.debounce("enter", 300ms, [&] { ran.push_back("late"); });
  }
  timers.fireNext();  // the debouncer is gone
  EXPECT_EQ(ran.size(), 1u);
}

// An action that ends when the test says so.
struct Gate {
  // When set, run() throws it after the wait; it stays set for later runs until the test changes
  // it.
  std::optional<std::string> failure;
  // Counted on entry, so a refused tap leaves it unchanged.
  int started = 0;
  QCoro::Task<void> run() {
    ++started;
    // The timer lives in the coroutine's frame across the wait. Its 5 ms make run() suspend, which
    // gives the test time to see the action busy.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5);
    co_await timer;
    if (failure) throw std::runtime_error(*failure);
  }
};

TEST(FutureActionTest, RefusesASecondTapWhileBusyAndIsIdleAfterAFailure) {
  Gate gate;
  // The action refers to the gate, which is declared first and so is destroyed after it.
  FutureAction action([&gate] { return gate.run(); });
  EXPECT_TRUE(action.trigger());
  EXPECT_TRUE(action.busy());
  EXPECT_FALSE(action.trigger());
  EXPECT_EQ(gate.started, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !action.busy(); }));

  gate.failure = "card declined";
  // run() lets the failure through to whoever awaits it, and runTask rethrows it here. The action
  // must be idle again even so, or the button would stay dead after one error.
  EXPECT_THROW(runTask(action.run()), std::runtime_error);
  EXPECT_FALSE(action.busy());
  EXPECT_TRUE(action.trigger());  // can be retried
  // One accepted tap, one run() and one retry make 3; the refused tap is not among them.
  EXPECT_EQ(gate.started, 3);
  // Waits for the retry to finish, because its coroutine still uses the gate, which goes at the
  // end of the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !action.busy(); }));
}

TEST(ToggleGridTest, LaysOutRowsAndSelectsByTap) {
  ToggleGrid grid;
  // The QML engine makes this call and componentComplete() around setting the properties; without
  // an engine the test makes them itself.
  grid.classBegin();
  grid.setCount(8);
  grid.setButtonsPerRow(4);
  grid.componentComplete();
  EXPECT_EQ(grid.columns(), 4);
  EXPECT_EQ(grid.rows(), 2);
  // Each button takes 70 plus a gap of 8, so the box is 4 * 78 = 312 wide and 2 * 78 = 156 high.
  EXPECT_DOUBLE_EQ(grid.boxWidth(), 4 * (70 + 8));
  EXPECT_DOUBLE_EQ(grid.boxHeight(), 2 * (70 + 8));
  // Two rows have one gap of 8 between them, not one per row.
  EXPECT_DOUBLE_EQ(grid.contentHeight(), 2 * grid.cellHeight() + 8);
  EXPECT_LE(grid.contentHeight(), grid.boxHeight());
  // Index 5 in rows of 4 is column 1 of row 1, so it lies one cell and one gap from both the left
  // and the top.
  EXPECT_DOUBLE_EQ(grid.cellX(5), grid.cellWidth() + 8);
  EXPECT_DOUBLE_EQ(grid.cellY(5), grid.cellHeight() + 8);
  EXPECT_EQ(grid.selectedIndex(), -1);

  QSignalSpy pressed(&grid, &ToggleGrid::pressed);
  grid.tap(6);
  grid.tap(6);  // again: stays selected, reported again
  grid.tap(8);  // no such cell
  EXPECT_EQ(grid.selectedIndex(), 6);
  // Two reports for three taps: the repeated tap on 6 counts, while index 8 is past the last of 8
  // cells and is ignored.
  ASSERT_EQ(pressed.count(), 2);
  EXPECT_EQ(pressed[1][0].toInt(), 6);
  grid.setInitialIndex(1);  // after the first showing: no effect
  EXPECT_EQ(grid.selectedIndex(), 6);

  ToggleGrid oneRow;
  // No buttonsPerRow is set here, and the two buttons share one row of 70 + 8 = 78.
  oneRow.classBegin();
  oneRow.setCount(2);  // "By Percentage" / "By Amount"
  oneRow.setInitialIndex(0);
  oneRow.componentComplete();
  EXPECT_EQ(oneRow.columns(), 2);
  EXPECT_DOUBLE_EQ(oneRow.boxHeight(), 78);
  EXPECT_EQ(oneRow.selectedIndex(), 0);

  // A grid with no cells has no width but keeps the height of a row.
  ToggleGrid empty;
  EXPECT_DOUBLE_EQ(empty.boxHeight(), 78);  // one row's height
  EXPECT_DOUBLE_EQ(empty.boxWidth(), 0);
}

TEST(ControlRulesTest, DashesSizesAndDisabledFill) {
  // One dash for each full 20 of width: 95 / 20 = 4.75 gives 4, and anything under 20, negatives
  // included, gives 0.
  EXPECT_EQ(ControlRules::dashCount(95), 4);
  EXPECT_EQ(ControlRules::dashCount(19.9), 0);
  EXPECT_EQ(ControlRules::dashCount(20), 1);
  EXPECT_EQ(ControlRules::dashCount(-5), 0);
  EXPECT_DOUBLE_EQ(ControlRules::dashX(0, 95), 0);
  // The four dashes are spread over the whole width: the last starts at 85 and is 10 wide, which
  // ends at 95.
  EXPECT_DOUBLE_EQ(ControlRules::dashX(3, 95), 85);  // the last dash ends at the right edge

  // A size of -1 means none was given, and 14 or 18 is used depending on the flag. With a given
  // size the flag adds 5 times the scale, so 20 becomes 20 + 5 * 0.5 = 22.5; without the flag it
  // stays 20.
  EXPECT_DOUBLE_EQ(ControlRules::paymentInfoFontSize(-1, false, 0.5), 14);
  EXPECT_DOUBLE_EQ(ControlRules::paymentInfoFontSize(-1, true, 0.5), 18);
  EXPECT_DOUBLE_EQ(ControlRules::paymentInfoFontSize(20, true, 1), 25);
  EXPECT_DOUBLE_EQ(ControlRules::paymentInfoFontSize(20, true, 0.5), 22.5);
  EXPECT_DOUBLE_EQ(ControlRules::paymentInfoFontSize(20, false, 0.5), 20);

  // A disabled button fades its fill to 0.6, but a transparent fill has to stay transparent or a
  // tinted box would appear.
  EXPECT_EQ(ControlRules::iconButtonBackground(QColor(Qt::transparent), false).alpha(), 0);
  EXPECT_NEAR(ControlRules::iconButtonBackground(QColor("#056584"), false).alphaF(), 0.6, 0.01);
  EXPECT_EQ(ControlRules::iconButtonBackground(QColor("#056584"), true), QColor("#056584"));
  EXPECT_FALSE(ControlRules::showsBadge(""));
  EXPECT_TRUE(ControlRules::showsBadge("C"));
}

TEST(IconFont, KelthIconsHoldsEveryCodePointTheScreensName) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  EXPECT_TRUE(QFontDatabase::families().contains(OrderConstants::kIconFontFamily));
  QRawFont raw = QRawFont::fromFont(QFont(OrderConstants::kIconFontFamily));
  ASSERT_TRUE(raw.isValid());
  // Font lookup may substitute another family when the wanted one is missing. Without this check
  // the code points could be tested against the wrong font.
  EXPECT_EQ(raw.familyName(), OrderConstants::kIconFontFamily);
  std::vector<std::uint32_t> codePoints = {
      0xF2BA, DialogService::kExclamationGlyph, DialogService::kCheckGlyph, 0xF021 /* refresh */,
      0xF36C /* scale */, 0xF355 /* Powered By */, 0xF307, 0xF358, 0xF37A, 0xF351, 0xF2D5, 0xF2C5, 0xF313};
  for (const char* platform : {"KELTHPOS", "QR ORDER", "UBER_EATS", "POSTMATES", "UBER_POSTMATES", "CATERING",
                               "GRUBHUB", "SEAMLESS", "DOORDASH", "FANTUAN", "HUNGRY_PANDA", "other"}) {
    // Each platform's icon comes from the same lookup that the code under test offers, so a
    // changed icon value is checked here without editing the list.
    codePoints.push_back(OrderConstants::getPlatformIconValue(std::string(platform)));
  }
  for (std::uint32_t cp : codePoints) EXPECT_TRUE(raw.supportsCharacter(cp)) << std::hex << cp;
  EXPECT_FALSE(raw.supportsCharacter(0xF000u));  // only what the screens name
}

// A glyph missing from the font draws as a box: every code point a QML file
// of the modules names must be in it.
TEST(IconFont, HoldsEveryCodePointOfTheQmlFiles) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QRawFont raw = QRawFont::fromFont(QFont(OrderConstants::kIconFontFamily));
  ASSERT_TRUE(raw.isValid());
  // Matches 0x, an F and exactly three more hex digits, as in 0xF32B, and captures "F32B". The
  // closing word boundary keeps longer literals such as 0xFF00AA out.
  const QRegularExpression literal("\\b0x([Ff][0-9A-Fa-f]{3})\\b");
  int files = 0;
  int named = 0;
  for (QDirIterator it(kQmlResourceRoot, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ++files;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto m = literal.globalMatch(text); m.hasNext();) {
      const uint cp = m.next().captured(1).toUInt(nullptr, 16);
      ++named;
      EXPECT_TRUE(raw.supportsCharacter(cp)) << file.fileName().toStdString() << " 0x" << std::hex << cp;
    }
  }
  // Lower bounds on what was scanned: a wrong resource root or a pattern that matches nothing
  // would otherwise pass without checking a single glyph.
  EXPECT_GT(files, 50);
  EXPECT_GT(named, 20);
}

// The glyph's top row takes the first colour and its bottom row the last.
TEST(GradientIcon, FillsTheGlyphFromTopToBottom) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  GradientIcon icon;
  icon.setSize(QSizeF(120, 120));
  icon.setProperty("codePoint", 0xF32B);  // a filled circle
  icon.setProperty("pixelSize", 100);
  icon.setProperty("topColor", QColor("#038FF4"));
  icon.setProperty("bottomColor", QColor("#0564C8"));
  QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
  // Starting from a transparent image, any opaque pixel later on must belong to the glyph.
  image.fill(Qt::transparent);
  {
    // The painter ends with this block, so drawing is finished before the pixels are read.
    QPainter painter(&image);
    icon.paint(&painter);
  }
  std::vector<QColor> column;
  // Reads the middle column from top to bottom and keeps only fully opaque pixels. The
  // half-covered ones at the circle's edge would blur the first and last colour.
  for (int y = 0; y < image.height(); ++y)
    if (qAlpha(image.pixel(60, y)) == 255) column.push_back(image.pixelColor(60, y));
  ASSERT_GT(column.size(), 60u);  // drawn, centred
  // Allows a summed difference below 24 over the three channels, since the end rows lie slightly
  // inside the gradient. The two colours themselves differ by 2 + 43 + 44 = 89, so one cannot pass
  // for the other.
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
  };
  EXPECT_TRUE(near(column.front(), QColor("#038FF4"))) << column.front().name().toStdString();
  EXPECT_TRUE(near(column.back(), QColor("#0564C8"))) << column.back().name().toStdString();
}

}  // namespace
}  // namespace kelth
