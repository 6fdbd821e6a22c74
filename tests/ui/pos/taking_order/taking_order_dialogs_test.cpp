// The order page's dialogs and option pages on their own: the number popup's
// key sequences per type, the scale's byte cases over a scripted link, the
// limit texts, the full-screen and combo done steps, the special-request
// page, and the small dialogs.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

#include "core/event/timer_source.h"
#include "records/catalog/menu.h"
#include "records/wire/create_order_request.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/options/option_controllers.h"
#include "ui/pos/taking_order/read_scale_controller.h"
#include "ui/pos/taking_order/small_dialogs.h"
#include "support/log_capture.h"
#include "support/scripted_dialogs.h"
#include "tests/ui/pos/taking_order/taking_order_fakes.h"
#include "tests/ui/pos/taking_order/taking_order_test_support.h"

namespace kelth {
namespace {

using testing::RecordingOptionActions;
using testing::runTask;
using testing::ScriptedPageDialogs;
using testing::TakingOrderBed;
using Type = NumberInputPopupController::Type;

// Closes or confirms the popup and hands back what it answered. The spy is attached first so the
// emission is caught, and the result is an invalid QVariant unless finished fired exactly once, so
// a missing or doubled signal fails a comparison with a real value.
QVariant finish(NumberInputPopupController& popup, bool viaClose = false) {
  QSignalSpy done(&popup, &NumberInputPopupController::finished);
  viaClose ? popup.close() : popup.confirm();
  return done.count() == 1 ? done[0][0] : QVariant();
}

TEST(NumberInputPopup, KeySequencesPerType) {
  struct Case {
    Type type;
    QVariant init;
    std::vector<const char*> keys;
    const char* text;
    QVariant result;
  };
  // Money and Double keys shift digits in from the cents end: 1, 2, 5 make 125 cents, "00" turns
  // that into 12500, shown as $125.00, and backspace drops one digit to 1250, shown as $12.50. Int
  // keeps the typed "007" on screen but answers 7, and an empty Int answers 0. Phone ignores an
  // eleventh digit and answers with the dashes in place.
  const std::vector<Case> cases = {
      {Type::Money, {}, {}, "$0.00", 0.0},
      {Type::Money, {}, {"1", "2", "5"}, "$1.25", 1.25},
      {Type::Money, {}, {"1", "2", "5", "00"}, "$125.00", 125.0},
      {Type::Money, {}, {"1", "2", "5", "00", "backspace"}, "$12.50", 12.5},
      {Type::Money, {}, {"1", "backspace"}, "$0.00", 0.0},
      {Type::Money, 1234.5, {}, "$1,234.50", 1234.5},
      {Type::Double, 0.0, {"5"}, "0.05", 0.05},
      {Type::Int, {}, {"00", "7"}, "007", qlonglong(7)},
      {Type::Int, {}, {}, "", qlonglong(0)},
      {Type::Phone, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, "123-456-7890", "123-456-7890"},
      {Type::Phone, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"}, "123-456-7890", "123-456-7890"},
      {Type::Phone, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "backspace"}, "123-456-789", "123-456-789"},
      {Type::Text, "A", {"1", "00"}, "A100", "A100"},
  };
  for (const auto& c : cases) {
    NumberInputPopupController popup("t", c.type, c.init);
    for (const char* k : c.keys) popup.press(k);
    // The text is read before finish() ends the popup, so the display and the answer are checked
    // separately.
    EXPECT_EQ(popup.text().toStdString(), c.text) << c.text;
    EXPECT_EQ(finish(popup), c.result) << c.text;
  }
}

TEST(NumberInputPopup, CapsAndTheCloseIcon) {
  NumberInputPopupController money("t", Type::Money);
  // 14 nines fill the 12 whole digits and 2 cents exactly, so the "00" that follows has no room
  // and must change nothing.
  for (int i = 0; i < 14; ++i) money.press("9");  // 12 whole digits and 2 cents at most
  EXPECT_EQ(money.text(), "$999,999,999,999.99");
  money.press("00");
  EXPECT_EQ(money.text(), "$999,999,999,999.99");
  NumberInputPopupController whole("t", Type::Int);
  // 18 nines still fit a qlonglong, whose largest value is 9223372036854775807; a nineteenth nine
  // would pass it, so the other 7 presses are dropped.
  for (int i = 0; i < 25; ++i) whole.press("9");
  EXPECT_EQ(whole.text().size(), 18);  // the next 9 would overflow
  EXPECT_EQ(finish(whole), QVariant(qlonglong(999999999999999999)));

  // The close icon throws away the typed 7 and answers the value the popup was opened with. With
  // no starting value there is nothing to give back, so the answer is invalid.
  NumberInputPopupController closed("t", Type::Money, 4.5);
  closed.press("7");
  EXPECT_EQ(finish(closed, true), QVariant(4.5));
  NumberInputPopupController none("t", Type::Text);
  EXPECT_FALSE(finish(none, true).isValid());
}

TEST(NumberInputPopup, PhysicalKeysOnlyWhenListeningAndConsumed) {
  // The fourth argument turns listening for physical keys on; the popup named deaf below leaves it
  // out.
  NumberInputPopupController text("t", Type::Text, {}, true);
  // The explicit std::pair in the first element fixes the list's type, which is why the later
  // entries can be plain braces and why the key codes are cast to int.
  for (auto [key, t] : {std::pair{int(Qt::Key_A), "A"}, {int(Qt::Key_B), "B"}, {int(Qt::Key_1), "1"}, {int(Qt::Key_2), "2"}})
    EXPECT_TRUE(text.keyDown(key, t));
  // Attached after the letters are typed, so the single count belongs to Return, which acts as
  // confirm.
  QSignalSpy done(&text, &NumberInputPopupController::finished);
  EXPECT_TRUE(text.keyDown(Qt::Key_Return, ""));
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done[0][0], QVariant("AB12"));

  NumberInputPopupController money("t", Type::Money, {}, true);
  money.keyDown(Qt::Key_3, "3");
  // A letter means nothing to a money popup, so the amount stays at the 3 cents typed before it.
  money.keyDown(Qt::Key_X, "x");
  EXPECT_EQ(money.text(), "$0.03");
  money.keyDown(Qt::Key_Backspace, "");
  EXPECT_EQ(money.text(), "$0.00");
  NumberInputPopupController deaf("t", Type::Text);
  // A popup that is not listening reports the key as not consumed and leaves its text alone.
  EXPECT_FALSE(deaf.keyDown(Qt::Key_A, "A"));
  EXPECT_EQ(deaf.text(), "");
}

// A scale link without hardware. It never answers by itself: a test pushes bytes through send(),
// which runs the dialog's handler at once on the same call stack, so results can be checked on the
// next line without an event loop.
class ScriptedScale : public ScaleLink {
 public:
  // Opens only when the port exists and is COM3. The attempt is counted even if it fails, which
  // lets a test tell a fresh open from a link that was merely left open.
  bool open(const std::string& port) override {
    opened = exists && port == "COM3";
    ++opens;
    return opened;
  }
  bool isOpen() const override { return opened; }
  // Drops the handler too, so bytes sent after the dialog has closed the link go nowhere.
  void close() override {
    opened = false;
    handler = nullptr;
  }
  // Keeps the bytes so a test can check the request the dialog sends when it polls.
  std::optional<std::string> write(const QByteArray& bytes) override {
    writes.push_back(bytes);
    return std::nullopt;
  }
  std::optional<std::string> startListening(BytesHandler h) override {
    handler = std::move(h);
    return std::nullopt;
  }
  void stopListening() override { handler = nullptr; }
  bool listening() const override { return bool(handler); }
  void send(const QByteArray& bytes) {
    if (handler) handler(bytes);
  }
  bool exists = true;
  bool opened = false;
  int opens = 0;
  BytesHandler handler;
  std::vector<QByteArray> writes;
};

// LC_NUMERIC of de_DE (a decimal comma) for the life of the object: the
// installed de_DE.UTF-8, else the same category compiled into a folder of
// its own (the locale sources are there without compiled locales). Not
// `active()` when neither can be had.
class CommaDecimalLocale {
 public:
  // Tries the installed locale first and builds one only if setlocale answers null. Each failing
  // step just returns, leaving the numeric locale unchanged, and active() tells the caller how it
  // ended. The setting applies to the whole process, not just this object.
  CommaDecimalLocale() {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
    if (!m_dir.isValid()) return;
    QFile source(m_dir.filePath("de_DE.src"));
    if (!source.open(QIODevice::WriteOnly)) return;
    // Only the numeric category is defined, copied from the system's de_DE source, since nothing
    // else about the locale is wanted.
    source.write("LC_NUMERIC\ncopy \"de_DE\"\nEND LC_NUMERIC\n");
    source.close();
    // The -c option makes localedef write its output despite warnings, which a source holding a
    // single category gives rise to. The exit code is not looked at, because active() checks the
    // outcome.
    QProcess::execute("localedef", {"-c", "-i", source.fileName(), "-f", "ANSI_X3.4-1968", m_dir.filePath("de_DE")});
    // The C library looks for compiled locales under LOCPATH, so it has to be set before the
    // setlocale call below can find de_DE in the temporary folder.
    setenv("LOCPATH", m_dir.path().toLocal8Bit().constData(), 1);
    m_ownPath = true;
    std::setlocale(LC_NUMERIC, "de_DE");
  }
  // Puts back the "C" numeric locale, whatever was set before. The temporary folder is a member,
  // so it is removed only after this body has left the locale compiled into it.
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, "C");
    if (m_ownPath) unsetenv("LOCPATH");
  }
  // Asks for the decimal point in force instead of remembering which step succeeded, so one test
  // covers every way out of the constructor.
  bool active() const { return std::localeconv()->decimal_point[0] == ','; }

 private:
  QTemporaryDir m_dir;
  // Set only when this object wrote LOCPATH, so the destructor does not remove a value that came
  // from the environment.
  bool m_ownPath = false;
};

// One scripted answer and what the dialog must show for it. The chunks arrive one after another,
// unit is the item's own unit, and good and canConfirm are separate because a reading can be
// confirmable without counting as good.
struct ScaleCase {
  std::vector<QByteArray> chunks;
  std::string unit;
  const char* status;
  bool good;
  const char* box;
  bool canConfirm;
};

// Declared ahead so that the table of cases can be read before the code that runs it.
void expectScaleCases(const std::vector<ScaleCase>& cases);

TEST(ReadScale, ByteCases) {
  const QByteArray lf("\n"), etx("\x03", 1);
  // A full answer is the weight with its unit, a carriage return, a two-digit status, another
  // carriage return and the ETX byte that ends it. The line feeds are optional, as the cases
  // without them show.
  const QByteArray answer = lf + "  1.25lb\r" + lf + "00\r" + etx;
  // Every case is priced at $4.00 per unit, so 1.25 lb totals $5.00. Status 10 shows In Motion yet
  // can still be confirmed, while 01 and 02 block Confirm. A number that cannot be read, such as
  // 1.2.5, counts as 0 with a good status, but a weight of 0 is never confirmable. An answer
  // lacking the weight or status field is a parse failure.
  const std::vector<ScaleCase> cases = {
      {{answer}, "lb", "Total: $5.00", true, "1.25 lb", true},
      {{lf + "  1.2", "5lb\r\n0", "0\r" + etx}, "lb", "Total: $5.00", true, "1.25 lb", true},  // chunked
      {{"  1.25lb\r10\r" + etx}, "lb", "In Motion", false, "1.25 lb", true},
      {{"  1.25lb\r01\r" + etx}, "lb", "Under Capacity", false, "1.25 lb", false},
      {{"  1.25lb\r02\r" + etx}, "lb", "Over Capacity", false, "1.25 lb", false},
      {{"  0.50kg\r00\r" + etx}, "lb", "Check Units!", false, "0.5 kg", false},
      {{"  0.00lb\r00\r" + etx}, "lb", "Total: $0.00", true, "0.0 lb", false},
      {{"garbage" + etx}, "lb", "Failed to parse weight", false, "0.0 ", false},
      {{"1.25lb\r" + etx}, "lb", "Failed to parse weight", false, "0.0 ", false},
      {{"\r00\r" + etx}, "lb", "Error", false, "0.0 ", false},
      {{"  1.2.5lb\r00\r" + etx}, "lb", "Total: $0.00", true, "0.0 lb", false},
      // No scale shows 309 digits: no reading rather than a number out of range.
      {{"  " + QByteArray(309, '9') + "lb\r00\r" + etx}, "lb", "Total: $0.00", true, "0.0 lb", false},
      {{"  " + QByteArray(33, '1') + "lb\r00\r" + etx}, "lb", "Total: $0.00", true, "0.0 lb", false},
  };
  // Runs before the locale is changed, so these checks still count on a machine where the second
  // pass is skipped.
  expectScaleCases(cases);
  // A decimal-comma locale (LC_NUMERIC=de_DE.UTF-8) reads the scale's point alike.
  CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no de_DE numeric locale (scripts/setup.sh installs one)";
  // Marks failures of the second pass, which otherwise would look the same as those of the first.
  SCOPED_TRACE("LC_NUMERIC de_DE");
  expectScaleCases(cases);
}

void expectScaleCases(const std::vector<ScaleCase>& cases) {
  for (const auto& c : cases) {
    auto link = std::make_unique<ScriptedScale>();
    // The dialog takes ownership of the link, so a plain pointer is kept for scripting it. It is
    // valid only as long as the dialog lives.
    ScriptedScale* scale = link.get();
    ReadScaleController dialog("Scale Item", 4.0, c.unit, std::move(link), "COM3", 0);
    dialog.open();
    dialog.poll();
    // One write in total shows that the request came from poll() and that open() sent nothing. A
    // failure here returns from this helper only, dropping the remaining cases while the calling
    // test goes on.
    ASSERT_EQ(scale->writes.size(), 1u);
    EXPECT_EQ(scale->writes[0], QByteArray("W\r"));
    for (const auto& chunk : c.chunks) scale->send(chunk);
    SCOPED_TRACE(c.status);
    EXPECT_EQ(dialog.statusText().toStdString(), c.status);
    EXPECT_EQ(dialog.readingGood(), c.good);
    EXPECT_EQ(dialog.weightText().toStdString(), c.box);
    EXPECT_EQ(dialog.canConfirm(), c.canConfirm);
  }
}

TEST(ReadScale, ConfirmCancelAndAPortThatIsNotThere) {
  auto link = std::make_unique<ScriptedScale>();
  ScriptedScale* scale = link.get();
  ReadScaleController dialog("Scale Item", 4.0, "LB", std::move(link), "COM3", 0);
  dialog.open();
  EXPECT_EQ(dialog.unitPriceText(), "@ $4.00 /LB");
  QSignalSpy done(&dialog, &ReadScaleController::finished);
  // Without a reading, Confirm is ignored and the dialog stays open, so no finished signal is
  // seen.
  dialog.confirm();  // nothing read yet
  EXPECT_EQ(done.count(), 0);
  // The length covers 2 spaces, 4 characters of number, 2 of unit, the 2 status digits, 2 carriage
  // returns and the ETX byte, 13 in all.
  scale->send(QByteArray("  1.25lb\r00\r\x03", 13));
  EXPECT_EQ(dialog.statusText(), "Check Units!");  // the status compares the unit as given
  EXPECT_TRUE(dialog.canConfirm());                // Confirm compares both lower-cased
  dialog.confirm();
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done[0][0], QVariant(1.25));
  // Confirming gives the port back while the dialog object still exists, and that object still
  // owns the link being asked here.
  EXPECT_FALSE(scale->isOpen());

  auto missing = std::make_unique<ScriptedScale>();
  missing->exists = false;
  ReadScaleController absent("Scale Item", 4.0, "lb", std::move(missing), "COM9", 0);
  absent.open();
  EXPECT_EQ(absent.statusText(), "Not Connected");
  EXPECT_FALSE(absent.canConfirm());
  QSignalSpy cancelled(&absent, &ReadScaleController::finished);
  // Cancelling also emits finished, once, with an invalid value, which is how a caller tells it
  // from a weight.
  absent.cancel();
  ASSERT_EQ(cancelled.count(), 1);
  EXPECT_FALSE(cancelled[0][0].isValid());

  // The terminal's own link on a port that does not exist.
  ReadScaleController serial("Scale Item", 4.0, "lb", std::make_unique<SerialScaleLink>(), "/dev/kelth-no-such-port", 0);
  serial.open();
  EXPECT_EQ(serial.statusText(), "Not Connected");

  // A port an earlier dialog left open is closed and opened afresh.
  auto reused = std::make_unique<ScriptedScale>();
  // Starts the link as already open. The count of 1 further down shows that the dialog called
  // open() itself instead of accepting the existing state.
  reused->opened = true;
  ScriptedScale* again = reused.get();
  ReadScaleController second("Scale Item", 4.0, "lb", std::move(reused), "COM3", 0);
  second.open();
  EXPECT_EQ(again->opens, 1);
  EXPECT_TRUE(second.status().isOpen);
}

TEST(LimitTexts, ByMinimumAndMaximum) {
  // Gives each key back unchanged, so the expected texts contain translation keys and do not
  // depend on a language.
  auto tr = [](const char* key) { return std::string(key); };
  // A minimum and maximum give a range, a minimum of 0 gives "up to", and equal limits give one
  // number. The last argument matters only for 0 and 0, where it decides whether "optional" is
  // shown. A minimum above a maximum of 0 yields no text.
  EXPECT_EQ(limitText(1, 2, tr, true), " (choose 1 - 2)");
  EXPECT_EQ(limitText(0, 1, tr, true), " (chooseUpTo 1)");
  EXPECT_EQ(limitText(2, 2, tr, true), " (choose 2)");
  EXPECT_EQ(limitText(0, 0, tr, true), " (optional)");
  EXPECT_EQ(limitText(0, 0, tr, false), "");
  EXPECT_EQ(limitText(2, 0, tr, true), "");
  EXPECT_EQ(limitText(1, 3, tr, false), " (choose 1 - 3)");
  // Six hex digits are accepted with or without the leading #, and their letter case is kept.
  // Anything else becomes an empty string.
  EXPECT_EQ(catalogColor("#A1b2C3"), "#A1b2C3");
  EXPECT_EQ(catalogColor("A1b2C3"), "#A1b2C3");
  EXPECT_EQ(catalogColor("nope"), "");
}

// Adds scripted dialogs and recorded actions to the order bed. They are shared with the context
// handed to a page, so a test can set answers before a step and read the calls after it.
struct OptionsBed : TakingOrderBed {
  std::shared_ptr<ScriptedPageDialogs> dialogs = std::make_shared<ScriptedPageDialogs>();
  std::shared_ptr<RecordingOptionActions> actions = std::make_shared<RecordingOptionActions>();
  OptionsContext context() { return optionsContext(dialogs, actions); }
  std::shared_ptr<const MenuItem> item(std::int64_t id) { return ctx.storeData()->menuTables()->menuItemMap.at(id); }
};

TEST(FullScreenModifier, DoneMarksShortGroupsScrollsAndAlwaysCallsOnDone) {
  OptionsBed t;
  int done = 0;
  FullScreenModifierController page(t.context(), t.item(1012), {}, [] { return FullScreenModifierController::LineChoice{}; },
                                    nullptr, nullptr, [&] { ++done; });
  const QVariantList groups = page.groups();
  ASSERT_EQ(groups.size(), 2);
  EXPECT_TRUE(page.variants().isEmpty());
  // Keyed by group index: group 0 has enough modifiers chosen and group 1 is short.
  t.actions->modifiersMet = {{0, true}, {1, false}};
  QSignalSpy scroll(&page, &FullScreenModifierController::scrollToGroup);
  // The short group is marked and scrolled to, but the page's callback runs all the same, unlike
  // the combo page, which refuses to leave.
  page.done();
  EXPECT_EQ(done, 1);
  ASSERT_EQ(scroll.count(), 1);
  EXPECT_EQ(scroll[0][0], 1);
  EXPECT_FALSE(page.groups()[1].toMap()["met"].toBool());
  EXPECT_TRUE(page.groups()[0].toMap()["met"].toBool());
  // A new order (the line changed) counts every group as met again.
  t.ctx.currentOrder()->set(std::make_shared<Order>());
  EXPECT_TRUE(page.groups()[1].toMap()["met"].toBool());
  // A combo's done checks nothing.
  t.actions->modifiersMet.clear();
  // The line-choice callback may be null here because a combo's done does not check groups. The
  // shared counter goes from 1 to 2.
  FullScreenModifierController combo(t.context(), t.item(1007), {}, nullptr, nullptr, nullptr, [&] { ++done; });
  combo.done();
  EXPECT_EQ(done, 2);
}

TEST(ComboSections, LimitsDoneRefusesWhileShortAndScrolls) {
  OptionsBed t;
  // An order must exist first, since a line is added to it later and done() checks the order's
  // lines as well as the sections.
  runTask(t.ctx.orderServiceProvider()->createOrder(CreateOrderRequest{}));
  // Both calls return the same catalog item, so the two iterators belong to one list.
  std::vector<std::shared_ptr<const ComboSection>> sections(t.item(1007)->comboSections.begin(),
                                                            t.item(1007)->comboSections.end());
  int left = 0;
  ComboSectionController page(t.context(), sections, t.ctx.orderServiceProvider(), [] { return std::string("NONE"); },
                              [&] { ++left; });
  const QVariantList shown = page.sections();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].toMap()["limitText"].toString(), " (Choose 1)");
  EXPECT_EQ(shown[1].toMap()["limitText"].toString(), " (Choose up to 1)");
  EXPECT_EQ(shown[1].toMap()["items"].toList().size(), 2);

  // Every section met and no other line failing: the page is left.
  t.actions->comboMet = {{0, true}, {1, true}};
  EXPECT_TRUE(runTask(page.done()));
  EXPECT_EQ(left, 1);

  // A combo line short of its main: the check's message, the scroll, no leaving.
  runTask(t.ctx.orderServiceProvider()->addItem(t.ctx.storeData()->menuTables()->menuBookItems[6]));
  t.actions->comboMet = {{0, false}, {1, true}};
  QSignalSpy scroll(&page, &ComboSectionController::scrollToSection);
  // Being refused leaves the callback count at 1, scrolls to the first short section, index 0, and
  // shows a single alert.
  EXPECT_FALSE(runTask(page.done()));
  EXPECT_EQ(left, 1);
  ASSERT_EQ(scroll.count(), 1);
  EXPECT_EQ(scroll[0][0], 0);
  EXPECT_FALSE(page.sections()[0].toMap()["met"].toBool());
  ASSERT_EQ(t.dialogs->kinds(), std::vector<std::string>{"infoAlert"});
  EXPECT_EQ(t.dialogs->calls[0].text, "Main is required for Lunch Combo");
}

TEST(ComboSections, ItemTapAsksForAWeighedItemsWeightAndAddsWithTheValue) {
  OptionsBed t;
  // A section whose item is the weighed prawns, another with the sold-out pudding.
  auto section = std::make_shared<ComboSection>();
  section->id = "cs-x";
  section->sectionName = "Extra";
  for (std::int64_t id : {1010, 1011}) {
    auto item = std::make_shared<ComboItem>();
    item->sectionId = "cs-x";
    item->menuItemId = id;
    item->price = 1.5;
    // The bed hands out pointers to const items while a combo item holds a non-const one, hence
    // the cast. Nothing is modified through it here.
    item->menuItem = std::const_pointer_cast<MenuItem>(t.item(id));
    section->items.push_back(item);
  }
  ComboSectionController page(t.context(), {section}, t.ctx.orderServiceProvider(), [] { return std::string("NONE"); },
                              nullptr);
  // Scripted answers are used up in order: the first tap gets 0 and adds nothing, the second gets
  // 0.75 and adds the item.
  t.dialogs->numbers = {QVariant(0.0), QVariant(0.75)};
  EXPECT_FALSE(runTask(page.itemTap(0, 0)));  // 0 is no weight
  EXPECT_TRUE(runTask(page.itemTap(0, 0)));
  EXPECT_EQ(t.dialogs->numberRequests.back().title, "Enter Weight (lb)");
  // The sold-out item asks for confirmation first, and a question closed without an answer counts
  // as no.
  t.dialogs->confirms = {std::nullopt};
  EXPECT_FALSE(runTask(page.itemTap(0, 1)));
  // A single recorded call shows that neither the zero weight nor the unconfirmed item reached the
  // actions.
  EXPECT_EQ(t.actions->calls, std::vector<std::string>{"combo cs-x:1010 value 0.750000"});
  EXPECT_TRUE(t.ctx.holders()->isAddingItem.value());
}

TEST(SpecialRequests, PriceRulesLettersAndTheOrderCheck) {
  OptionsBed t;
  runTask(t.ctx.orderServiceProvider()->createOrder(CreateOrderRequest{}));
  bool closed = false;
  SpecialRequestController page(t.context(), t.ctx.orderServiceProvider(), [&] { closed = true; });
  ASSERT_EQ(page.prefixes().size(), 3);
  ASSERT_EQ(page.requests().size(), 3);
  std::vector<std::string> letters;
  for (const auto& l : page.letters()) letters.push_back(l.toMap()["letter"].toString().toStdString());
  EXPECT_EQ(letters, (std::vector<std::string>{"C", "I", "O"}));
  // Choosing a letter filters the requests and choosing the same letter again lifts the filter, so
  // the count goes from 3 to 1 and back to 3.
  page.chooseLetter("O");
  ASSERT_EQ(page.requests().size(), 1);
  page.chooseLetter("O");
  EXPECT_EQ(page.requests().size(), 3);

  runTask(page.choosePriceAndWait(2));  // $1.00
  page.choosePrefix(1);                 // "No"
  EXPECT_TRUE(runTask(page.addRequest(0)));
  // Price rule 4 is the custom one and asks for an amount. Only one answer is scripted, so the
  // second time it is chosen the dialog returns nothing.
  t.dialogs->numbers = {QVariant(3.25)};
  runTask(page.choosePriceAndWait(4));
  EXPECT_EQ(page.priceRules()[4].toMap()["second"], "($3.25)");
  // Moves the choice off the custom rule, so that the next line chooses it anew and asks again.
  runTask(page.choosePriceAndWait(3));
  runTask(page.choosePriceAndWait(4));  // closed without an amount: custom at 0
  EXPECT_EQ(page.customPrice(), 0);
  EXPECT_EQ(page.priceRule(), 4);
  runTask(page.choosePriceAndWait(0));
  // The prefix was chosen once, before the first request, and still applies to this one.
  EXPECT_TRUE(runTask(page.addRequest(0)));
  ASSERT_EQ(t.actions->calls.size(), 2u);
  // Only the start of each call is compared: 17 characters reach just past the "1." of the price,
  // and 20 characters cover "0.000" in the next.
  EXPECT_EQ(t.actions->calls[0].substr(0, 17), "request 231 No 1.");  // Onion at $1.00
  EXPECT_EQ(t.actions->calls[1].substr(0, 20), "request 231 No 0.000");

  // A line missing its requirement blocks the request.
  runTask(t.ctx.orderServiceProvider()->addItem(t.ctx.storeData()->menuTables()->menuBookItems[6]));
  EXPECT_FALSE(runTask(page.addRequest(1)));
  EXPECT_EQ(t.actions->calls.size(), 2u);
  // Two number dialogs in total, both from rule 4, show that the fixed price rules never ask. The
  // alert belongs to the blocked request.
  EXPECT_EQ(t.dialogs->kinds(), (std::vector<std::string>{"number", "number", "infoAlert"}));
  EXPECT_FALSE(runTask(page.addRequest(9)));  // past the end
  page.done();
  EXPECT_TRUE(closed);
}

TEST(SpecialRequests, AnEmptyCatalogShowsEmptyGrids) {
  TakingOrderBed t;
  // The store holds no menu data, and the order service and callback are null, since the page is
  // only read. The five price rules are there even so, because they do not come from the catalog.
  OptionsContext bare;
  bare.store = std::make_shared<StoreData>();
  SpecialRequestController page(bare, nullptr, nullptr);
  EXPECT_TRUE(page.prefixes().isEmpty());
  EXPECT_TRUE(page.groups().isEmpty());
  EXPECT_TRUE(page.requests().isEmpty());
  EXPECT_TRUE(page.letters().isEmpty());
  EXPECT_EQ(page.priceRules().size(), 5);
}

// An open-price item at $0.00 is refused in the dialog, which says why and
// keeps what was typed.
TEST(SmallDialogs, CustomItemViewRefusesNoPriceWhereAPriceIsNeeded) {
  TakingOrderBed t;
  CustomItemViewController open(t.ctx.translations().get(), "Market Fish", "customItem.enterItemName", std::nullopt,
                                0.0);
  open.setPriceRequired(true);
  open.setText("Snapper");
  QSignalSpy done(&open, &CustomItemViewController::finished);
  open.confirm();
  EXPECT_EQ(done.count(), 0);
  EXPECT_EQ(open.refusal(), QString::fromStdString(t.ctx.translations()->tr("customItem.priceRequired")));
  // Rules out both sides of the line above being the bare key, which would make them equal without
  // any translated text being shown.
  EXPECT_NE(open.refusal(), "customItem.priceRequired");
  EXPECT_EQ(open.text(), "Snapper");
  // The currency sign and the space after it are dropped when the amount is read, giving 21.5.
  open.setAmountText("$ 21.50");
  open.confirm();
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done[0][0].toMap(), (QVariantMap{{"name", "Snapper"}, {"amount", 21.5}}));
}

TEST(SmallDialogs, CustomItemViewAnswersNameAndAmount) {
  TakingOrderBed t;
  // Passing no amount hides the amount field, and the answer then carries 0.0. The priced dialog
  // below passes 0.0, which is a real amount and shows the field.
  CustomItemViewController plain(t.ctx.translations().get(), "Market Fish", "customItem.enterItemName", std::nullopt,
                                 std::nullopt);
  EXPECT_FALSE(plain.showAmount());
  EXPECT_EQ(plain.label(), "Item Name");
  QSignalSpy done(&plain, &CustomItemViewController::finished);
  // An empty name and a zero amount are accepted here because a price was not made compulsory.
  plain.confirm();
  EXPECT_EQ(done[0][0].toMap(), (QVariantMap{{"name", ""}, {"amount", 0.0}}));
  CustomItemViewController priced(nullptr, "t", "l", std::string("note"), 0.0);
  EXPECT_TRUE(priced.showAmount());
  EXPECT_EQ(priced.text(), "note");
  priced.setAmountText("$ 12.50");
  QSignalSpy pricedDone(&priced, &CustomItemViewController::finished);
  priced.confirm();
  EXPECT_EQ(pricedDone[0][0].toMap()["amount"], 12.5);
}

// Collects timer callbacks and ignores their delays, so a test decides when time passes.
class ManualTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds, std::function<void()> fire) override { pending.push_back(std::move(fire)); }
  void fireAll() {
    // The list is moved out before it is run, since a callback may start another timer and grow
    // the list during the loop. Such a timer waits for the next fireAll().
    auto now = std::move(pending);
    pending.clear();
    for (auto& f : now) f();
  }
  std::vector<std::function<void()>> pending;
};

TEST(SmallDialogs, CancelPaymentButtonsAreDebounced) {
  ManualTimers timers;
  int closes = 0, resets = 0;
  auto dialogs = std::make_shared<testing::ScriptedDialogs>();
  CancelPaymentPopupController popup(nullptr, timers, {[&] { ++closes; }, dialogs, [&] { ++resets; }});
  popup.confirm();
  // The second press comes before any timer has fired, so it is swallowed: one close, one reset
  // and one dialog call.
  popup.confirm();
  timers.fireAll();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(dialogs->kinds(), std::vector<std::string>{"dismiss"});
  // Works again because the timers have fired. This button also closes the popup, but ends with a
  // loading dialog instead of a dismiss.
  popup.returnToPayment();
  timers.fireAll();
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(dialogs->kinds().back(), "loading");
}

class FakePage : public WebPage {
 public:
  void initialise() override { ++initialised; }
  // Keeps the requested address apart from the current one, so a test can move the page elsewhere
  // through at and still check what was loaded.
  void load(const QUrl& url) override {
    loaded = url;
    at = url;
  }
  QUrl url() const override { return at; }
  QUrl view() const override { return {}; }
  // Posted from a page of `origin`; by default the one the page is on.
  void post(const QString& text, QString origin = {}) {
    // The sender's origin travels separately from the page's address, which lets a test imitate a
    // frame of another site inside the right page.
    Q_EMIT messagePosted(origin.isEmpty() ? originOf(at) : origin, text);
  }
  int initialised = 0;
  QUrl loaded, at;
};

class FakePages : public WebPageHost {
 public:
  std::unique_ptr<WebPage> makePage(const WebPageOptions& asked) override {
    options = asked;
    auto page = std::make_unique<FakePage>();
    made = page.get();
    return page;
  }
  WebPageOptions options;
  // A QPointer turns null when the page is destroyed, which matters because the popup owns the
  // page and this host only watches it.
  QPointer<FakePage> made;
};

TEST(SmallDialogs, BackOfficePopupTakesMessagesOnlyFromItsHostOverHttps) {
  MenuMenuItem item;
  item.menuId = 11;
  item.menuItemId = 1003;
  FakePages pages;
  MenuItemBoController popup("bo.kelth.test", "c 1/2", "b-2001", item, &pages);
  // The page is made in the constructor, before open() is called; open() then initialises and
  // loads it.
  ASSERT_TRUE(pages.made);
  FakePage* page = pages.made;
  EXPECT_TRUE(pages.options.javaScript);
  EXPECT_TRUE(pages.options.messages);
  EXPECT_EQ(pages.options.keepTo, QUrl("https://bo.kelth.test"));
  popup.open();
  EXPECT_EQ(page->initialised, 1);
  // The space and slash of "c 1/2" are encoded as %20 and %2F, so the id stays a single path
  // segment.
  EXPECT_EQ(page->loaded.toString(QUrl::FullyEncoded),
            "https://bo.kelth.test/short-cut-operation-item/c%201%2F2/b-2001/11/1003");
  EXPECT_FALSE(popup.loading());
  EXPECT_EQ(popup.page(), page);
  QSignalSpy done(&popup, &MenuItemBoController::finished);
  // A page on another host is ignored, and so is the right host over plain http two lines further
  // on.
  page->at = QUrl("https://evil.test/x");
  page->post(R"({"success": true})");
  page->at = QUrl("http://bo.kelth.test/x");
  page->post(R"({"success": true})");
  page->at = QUrl("https://bo.kelth.test/done");
  // Posted into the page by a frame of another origin, or of another port;
  // the log names the origin, never what it sent.
  testing::LogCapture log;
  page->post(R"({"success": true, "secret": "s3cr3t"})", "https://evil.test");
  EXPECT_TRUE(log.contains("kelth.backoffice: a message from https://evil.test ignored"));
  EXPECT_FALSE(log.contains("s3cr3t"));
  // The port is part of an origin, so the same host on 8443 counts as a stranger.
  page->post(R"({"success": true})", "https://bo.kelth.test:8443");
  // Text that is not JSON, and JSON that is not an object, are passed over without closing the
  // popup.
  page->post("not json");
  page->post("[1, 2]");
  EXPECT_EQ(done.count(), 0);
  // A failure report also ends the popup, and its error message becomes the answer.
  page->post(R"({"success": false, "errorMessage": "Price too high"})");
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done[0][0], QVariant("Price too high"));
  page->post(R"({"success": true})");  // already closed
  EXPECT_EQ(done.count(), 1);
  EXPECT_EQ(MenuItemBoController::side(0.1), 280);
  EXPECT_EQ(MenuItemBoController::side(1.0), 770);
}

TEST(SmallDialogs, BackOfficePopupOriginIsHttpsOrLoopback) {
  struct Case {
    std::string backOffice;
    QString origin;  // empty: none, no page
  };
  // A bare host gets https, a trailing slash is dropped and a port is kept. Plain http is accepted
  // for the loopback address only; other schemes, a path with a query, and an empty setting give
  // no origin.
  for (const Case& c : std::vector<Case>{{"bo.kelth.test", "https://bo.kelth.test"},
                                         {"https://bo.kelth.test:8443/", "https://bo.kelth.test:8443"},
                                         {"http://127.0.0.1:5123", "http://127.0.0.1:5123"},
                                         {"http://bo.kelth.test", ""},
                                         {"file:///etc", ""},
                                         {"bo.kelth.test/x?y", ""},
                                         {"", ""}}) {
    EXPECT_EQ(MenuItemBoController::originFor(c.backOffice), c.origin) << c.backOffice;
    FakePages pages;
    MenuItemBoController popup(c.backOffice, "c", "b", MenuMenuItem{}, &pages);
    // With no origin the popup does not make a page at all, even though a page host was supplied.
    EXPECT_EQ(bool(pages.made), !c.origin.isEmpty()) << c.backOffice;
  }
}

TEST(SmallDialogs, BackOfficePopupAlwaysEndsItsLoading) {
  // Without a web view the spinner does not stay.
  MenuItemBoController bare("bo.kelth.test", "c", "b", MenuMenuItem{}, nullptr);
  // With no page host there is nothing that could report the end of loading, so opening has to end
  // it itself.
  bare.open();
  EXPECT_FALSE(bare.loading());
  // Closed before it opened: loading ends, one answer, none.
  FakePages pages;
  MenuItemBoController popup("bo.kelth.test", "c", "b", MenuMenuItem{}, &pages);
  QSignalSpy done(&popup, &MenuItemBoController::finished);
  popup.close();
  // The second close must not answer again: a caller waiting on finished gets exactly one invalid
  // value.
  popup.close();
  EXPECT_FALSE(popup.loading());
  ASSERT_EQ(done.count(), 1);
  EXPECT_FALSE(done[0][0].isValid());
}

}  // namespace
}  // namespace kelth
