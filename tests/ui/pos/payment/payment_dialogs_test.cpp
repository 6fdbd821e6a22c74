// The payment screens' question dialogs: each controller's answers, and the
// openers' answers as the dialog closes (by its buttons, its close control
// or a tap beside it), with no answer kept apart from false, 0 and "".

#include <gtest/gtest.h>

#include <QTimer>

#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {
namespace {

using testing::ScriptedBodyDialogs;

// The scripted presenter answers with what the body's controller gives.
template <class C>
void answerWith(ScriptedBodyDialogs& dialogs, std::function<QVariant(C&)> run) {
  // The handler is queued, not run here, so it holds its own copy of run. A body whose controller
  // is not a C, or a run that gives an invalid QVariant, becomes nullopt, the same value these
  // tests script for a dialog closed without an answer.
  dialogs.answers.push_back([run](const BodyDialog& d) -> std::optional<QVariant> {
    C* c = ScriptedBodyDialogs::controllerOf<C>(d);
    if (!c) return std::nullopt;
    const QVariant v = run(*c);
    return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
  });
}

TEST(SelectionDialog, TheLastChoiceWinsAndOkWaitsForOne) {
  SelectionDialogController c("Account", {"House", "Staff meal", "Uber"});
  EXPECT_FALSE(c.accept().isValid());
  EXPECT_FALSE(c.canAccept());
  // Three options make 0 to 2 the valid indexes. 0 is replaced by 2, and the out-of-range 7 and -1
  // leave 2 standing instead of clearing it.
  c.choose(0);
  c.choose(2);
  c.choose(7);   // no such option
  c.choose(-1);
  EXPECT_EQ(c.accept(), QVariant(2));
  EXPECT_EQ(c.chosen(), 2);

  ScriptedBodyDialogs dialogs;
  // Ending on index 0 proves that the first option comes back as a real answer and is not mistaken
  // for no choice.
  answerWith<SelectionDialogController>(dialogs, [](auto& s) {
    s.choose(1);
    s.choose(0);
    return s.accept();
  });
  EXPECT_EQ(testing::waitFor(askSelection(dialogs, "Account", {"House", "Uber"}, true)), 0);
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/payment/SelectionDialog.qml");
  EXPECT_TRUE(dialogs.opened[0].barrierDismissible);
}

TEST(SelectionDialog, WithNoOptionsOnlyTheCloseControlEndsIt) {
  SelectionDialogController empty("Account", {});
  // An empty list has no valid index, so even 0 is ignored and accept() still gives an invalid
  // QVariant.
  empty.choose(0);
  EXPECT_FALSE(empty.accept().isValid());  // "OK" stays inert

  // Closed without a choice: no answer, not index 0.
  ScriptedBodyDialogs dialogs;
  dialogs.answer(std::nullopt);
  EXPECT_EQ(testing::waitFor(askSelection(dialogs, "Account", {}, false)), std::nullopt);
  EXPECT_FALSE(dialogs.opened[0].barrierDismissible);
  // A body closing with something that is no index of the list is no answer.
  dialogs.answer(QVariant(5));
  EXPECT_EQ(testing::waitFor(askSelection(dialogs, "Account", {"House"}, false)), std::nullopt);
}

TEST(TextInputDialog, ConfirmAnswersTheTextEvenEmptyAndCancelNothing) {
  ScriptedBodyDialogs dialogs;
  // Nothing is typed before confirm(). A QVariant holding an empty string is still valid, so
  // answerWith passes it on as an answer.
  answerWith<TextInputDialogController>(dialogs, [](auto& t) { return QVariant(t.confirm()); });
  const std::optional<QString> empty = testing::waitFor(askText(dialogs, "Membership", "Scan or swipe", "Card number", true));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, "");

  answerWith<TextInputDialogController>(dialogs, [](auto& t) {
    t.setText("  0042 ");
    return QVariant(t.confirm());
  });
  EXPECT_EQ(testing::waitFor(askText(dialogs, "Membership", "", "", true)), QString("  0042 "));  // as typed

  // Enter submits the field's own text.
  answerWith<TextInputDialogController>(dialogs, [](auto& t) {
    // The controller's text is left one character behind the field on purpose: the answer must be
    // submit()'s argument "123", not the stored "12".
    t.setText("12");
    return QVariant(t.submit("123"));
  });
  EXPECT_EQ(testing::waitFor(askText(dialogs, "House account", "", "", true)), QString("123"));

  dialogs.answer(std::nullopt);  // "Cancel"
  EXPECT_EQ(testing::waitFor(askText(dialogs, "House account", "", "", true)), std::nullopt);
  // opened keeps each dialog of this test in order, so index 0 is the first question, the one
  // confirmed empty.
  EXPECT_EQ(dialogs.opened[0].properties.value("controller").value<QObject*>() != nullptr, true);
}

TEST(NoticeDialog, FirstButtonFalseSecondTrueElseNothing) {
  NoticeDialogController c("Check the party?", "NO", "Yes");
  EXPECT_FALSE(c.answer(false));
  EXPECT_TRUE(c.answer(true));
  ScriptedBodyDialogs dialogs;
  answerWith<NoticeDialogController>(dialogs, [](auto& n) {
    EXPECT_EQ(n.firstText(), "Cancel");
    EXPECT_EQ(n.secondText(), "Confirm");
    return QVariant(n.answer(false));
  });
  // The expected value is an optional holding false: the first button is an answer, distinct from
  // the nullopt of a dialog closed without one.
  EXPECT_EQ(testing::waitFor(askNotice(dialogs, "Reject?", "Cancel", "Confirm", false)), std::optional<bool>(false));
  answerWith<NoticeDialogController>(dialogs, [](auto& n) { return QVariant(n.answer(true)); });
  EXPECT_EQ(testing::waitFor(askNotice(dialogs, "Reject?", "Cancel", "Confirm", false)), std::optional<bool>(true));
  dialogs.answer(std::nullopt);
  EXPECT_EQ(testing::waitFor(askNotice(dialogs, "Reject?", "Cancel", "Confirm", true)), std::nullopt);
}

TEST(AmountKeypadDialog, KeysQuickAmountsAndTheCap) {
  struct Step {
    std::string key;  // a key's text, "<" backspace, "q<cents>" a quick amount
    std::int64_t cents;
    // Expected freshEntry() after the key: true once a quick amount is set, false after a digit or
    // a backspace.
    bool fresh;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double confirmed;
  };
  // Digits shift in from the right, so 12 then "5" gives 125, and a backspace drops the last one,
  // 300 to 30. After a quick amount the entry is fresh: the next digit replaces it, 2000 to 5 and
  // not 20005, and a backspace clears it to 0 and not 200. A key that would pass the cap changes
  // nothing.
  const std::vector<Case> cases = {
      {"at once", {}, 0.0},
      {"1 2 5", {{"1", 1, false}, {"2", 12, false}, {"5", 125, false}}, 1.25},
      {"quick then a digit", {{"q2000", 2000, true}, {"5", 5, false}}, 0.05},
      {"quick then backspace", {{"q2000", 2000, true}, {"<", 0, false}}, 0.0},
      {"double zero and backspace", {{"3", 3, false}, {"00", 300, false}, {"<", 30, false}, {"<", 3, false}}, 0.03},
      {"a key's digits before a point", {{"4.5", 4, false}}, 0.04},
      {"up to the cap and no further",
       {{"99999999", 99999999, false}, {"9", 999999999, false}, {"9", 999999999, false}, {"00", 999999999, false}},
       9999999.99},
      {"a quick amount after typing", {{"7", 7, false}, {"q10000", 10000, true}}, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own controller, so neither cents nor the fresh flag carries over from the
    // case before.
    AmountKeypadDialogController d("Amount");
    EXPECT_TRUE(d.freshEntry());
    EXPECT_EQ(d.amountText(), "$0.00");
    for (const Step& s : c.steps) {
      // "<" and the "q" prefix are tested before the digits; "q2000" loses its first character and
      // becomes setInput(2000).
      if (s.key == "<") d.deleteNumber();
      else if (s.key[0] == 'q') d.setInput(std::stoll(s.key.substr(1)));
      else d.inputNumber(QString::fromStdString(s.key));
      EXPECT_EQ(d.cents(), s.cents) << s.key;
      EXPECT_EQ(d.freshEntry(), s.fresh) << s.key;
    }
    // confirm() answers in whole currency units, not cents: 125 cents gives 1.25.
    EXPECT_DOUBLE_EQ(d.confirm(), c.confirmed);
  }
  AmountKeypadDialogController d("Amount");
  for (const char* key : {"1", "2", "5"}) d.inputNumber(key);
  EXPECT_EQ(d.amountText(), "$1.25");
  // An amount over the cap is dropped, not cut down to it, so the 125 typed before stays.
  d.setInput(NumberEntry::kMaxCents + 1);  // past the cap: refused
  EXPECT_EQ(d.cents(), 125);

  QStringList quick;
  for (const QVariant& s : d.getSuggestions()) quick << s.toMap().value("text").toString();
  EXPECT_EQ(quick, (QStringList{"$5.00", "$10.00", "$20.00", "$50.00", "$100.00"}));

  ScriptedBodyDialogs dialogs;
  answerWith<AmountKeypadDialogController>(dialogs, [](auto& a) { return QVariant(a.confirm()); });
  EXPECT_EQ(testing::waitFor(askAmount(dialogs, "Amount", true)), std::optional<double>(0.0));  // not nothing
  dialogs.answer(std::nullopt);
  EXPECT_EQ(testing::waitFor(askAmount(dialogs, "Amount", true)), std::nullopt);
}

// Through the window's real host: a tap beside closes only a dialog whose
// caller allowed it.
TEST(PaymentDialogsOnTheHost, ATapBesideClosesOnlyWhenTheCallerAllowsIt) {
  DialogService host(nullptr);
  // The outer optional is empty until the question has ended; the inner one is empty when it ended
  // without an answer. A single optional could not tell a dialog still open from one dismissed.
  std::optional<std::optional<double>> amount;
  auto ask = [](DialogService& host, std::optional<std::optional<double>>& out, bool dismissible) -> QCoro::Task<> {
    out = co_await askAmount(host, "Amount", dismissible);
  };
  // A QCoro task runs at once up to its first suspension, so the dialog is already open on the
  // next line.
  auto kept = ask(host, amount, false);
  ASSERT_EQ(host.alertCount(), 1);
  host.barrierTapped(host.topId());
  // Lets any close queued by the tap take effect first; otherwise the two checks below could pass
  // too early.
  QCoreApplication::processEvents();
  EXPECT_FALSE(amount.has_value());
  EXPECT_EQ(host.alertCount(), 1);
  host.answer(host.topId(), QVariant(12.5));
  testing::waitFor(std::move(kept));
  EXPECT_EQ(amount, std::optional<std::optional<double>>(12.5));

  // Without the reset, the 12.5 of the first question would satisfy the has_value() check below.
  amount.reset();
  auto closed = ask(host, amount, true);
  host.barrierTapped(host.topId());
  testing::waitFor(std::move(closed));
  ASSERT_TRUE(amount.has_value());
  EXPECT_EQ(*amount, std::nullopt);
}

// The window's notice is not closed by a tap beside it; its buttons answer.
TEST(WindowNotice, ATapBesideDoesNothing) {
  DialogService dialogs(nullptr);
  // waitFor blocks until the notice is answered, so the tap and the answer are scheduled
  // beforehand and run once the event loop turns, with the notice already open.
  QTimer::singleShot(0, [&] {
    dialogs.barrierTapped(dialogs.topId());
    EXPECT_TRUE(dialogs.alertVisible());
    // The notice is still on top after the tap, so topId() names it again, and this answer is what
    // ends the wait.
    dialogs.answer(dialogs.topId(), false);
  });
  EXPECT_EQ(testing::waitFor(dialogs.notice("Add to the previous charge?")), std::optional<bool>(false));
  EXPECT_FALSE(dialogs.alertVisible());
}

}  // namespace
}  // namespace kelth
