// The tip dialog's entry, modes, presets, tabs and results: it changes
// nothing and closes with the tip rounded to cents and, for a card tip, the
// chosen tender's reference.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <map>

#include "core/translations.h"
#include "records/org/tips_setting.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"

namespace kelth {
namespace {

// Texts as their keys.
class TipKeyTranslator : public Translator {
 public:
  // The parameters are ignored too. Expected texts such as "paid $20.00" therefore hold the bare
  // key followed by the formatted money.
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

// Short lists are filled up with zeros to four slots, and the dialog leaves a zero preset out, so
// {15} with {} means one percent preset and no amount presets. The lists are taken by value, so
// the resizing stays in here.
TipsSetting tipSettingOf(double threshold, std::vector<double> percents, std::vector<double> amounts) {
  TipsSetting t;
  t.tipsThreshold = threshold;
  percents.resize(4);
  amounts.resize(4);
  t.tip1Perc = percents[0];
  t.tip2Perc = percents[1];
  t.tip3Perc = percents[2];
  t.tip4Perc = percents[3];
  t.tip1Amt = amounts[0];
  t.tip2Amt = amounts[1];
  t.tip3Amt = amounts[2];
  t.tip4Amt = amounts[3];
  return t;
}

PaymentDetail tipCardTender(const char* reference, const char* number, double paid, double tips) {
  PaymentDetail p;
  p.paymentType = "credit";
  p.posReferenceNumber = reference;
  p.cardNumber = number;
  p.paidAmount = paid;
  p.tipsAmount = tips;
  return p;
}

// Builds one controller from just the inputs a test cares about. What is left out stays nullopt:
// no setting means no presets, no amountEntry leaves the mode to the controller, and no tenders
// means no tabs.
struct TipDialogBed {
  explicit TipDialogBed(double base, std::optional<TipsSetting> tips = std::nullopt, std::optional<bool> amountEntry = std::nullopt,
                  std::optional<std::vector<PaymentDetail>> tenders = std::nullopt) {
    TipAdjustInputs in;
    in.title = "Update Tips";
    in.baseAmount = base;
    in.amountEntry = amountEntry;
    in.cardTenders = std::move(tenders);
    dialog = std::make_unique<TipAdjustDialogController>(std::move(in), std::move(tips), std::make_shared<TipKeyTranslator>());
  }
  // One string is one key press, so "00" counts as a single key that adds two digits.
  void type(std::initializer_list<const char*> keys) {
    for (const char* k : keys) dialog->inputNumber(k);
  }
  std::unique_ptr<TipAdjustDialogController> dialog;
};

TEST(TipAdjustDialog, WithoutTendersItIsNarrowHasNoTabsAndEveryResultIsACashTip) {
  // The threshold of 0 is below the base, so the percent presets apply: 15% of 40.00 is the 6.00
  // expected below.
  TipDialogBed t(40.0, tipSettingOf(0, {15}, {}), false);
  EXPECT_FALSE(t.dialog->hasTabs());
  EXPECT_TRUE(t.dialog->cashTab());
  EXPECT_EQ(t.dialog->dialogWidth(), 404);
  EXPECT_TRUE(t.dialog->cards().isEmpty());
  t.dialog->chooseCardTab();  // no tab to choose
  EXPECT_TRUE(t.dialog->cashTab());
  // The spy must be attached before the pick, because the signal is counted right after that call
  // without running an event loop.
  QSignalSpy finished(t.dialog.get(), &TipAdjustDialogController::finished);
  t.dialog->pickSuggestion(0);
  ASSERT_TRUE(t.dialog->result());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_DOUBLE_EQ(t.dialog->result()->tipAmount, 6.0);
  EXPECT_EQ(t.dialog->result()->posReferenceNumber, std::nullopt);
}

TEST(TipAdjustDialog, WithTendersItOpensOnTheCardTabWithTheFirstChosenAndCashTakesTheReferenceAway) {
  TipDialogBed t(40.0, std::nullopt, true,
           std::vector<PaymentDetail>{tipCardTender("REF-A", "4242", 20, 1), tipCardTender("REF-B", "1881", 20, 0)});
  EXPECT_TRUE(t.dialog->hasTabs());
  EXPECT_FALSE(t.dialog->cashTab());
  EXPECT_EQ(t.dialog->dialogWidth(), 556);
  EXPECT_EQ(t.dialog->chosenReference(), std::optional<std::string>("REF-A"));
  const QVariantList cards = t.dialog->cards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[0].toMap()["numberText"], "XXXX4242");
  EXPECT_EQ(cards[0].toMap()["paidText"], "paid $20.00");
  EXPECT_EQ(cards[0].toMap()["tipsText"], "tips $1.00");
  EXPECT_TRUE(cards[0].toMap()["chosen"].toBool());
  EXPECT_FALSE(cards[1].toMap()["chosen"].toBool());

  t.dialog->chooseCard(1);
  EXPECT_EQ(t.dialog->chosenReference(), std::optional<std::string>("REF-B"));
  // Moving to the cash tab both narrows the dialog and clears the chosen tender. REF-B is not
  // remembered: coming back to the card tab starts at REF-A again.
  t.dialog->chooseCashTab();
  EXPECT_TRUE(t.dialog->cashTab());
  EXPECT_EQ(t.dialog->dialogWidth(), 404);
  EXPECT_EQ(t.dialog->chosenReference(), std::nullopt);
  t.dialog->chooseCard(1);  // no card list on the cash tab
  EXPECT_EQ(t.dialog->chosenReference(), std::nullopt);
  t.dialog->chooseCardTab();  // back to the first tender
  EXPECT_EQ(t.dialog->chosenReference(), std::optional<std::string>("REF-A"));
  t.dialog->chooseCashTab();
  // In amount mode the digits are cents, so "2" and "5" give $0.25, whatever the base is.
  t.type({"2", "5"});
  t.dialog->confirm();
  ASSERT_TRUE(t.dialog->result());
  EXPECT_DOUBLE_EQ(t.dialog->result()->tipAmount, 0.25);
  EXPECT_EQ(t.dialog->result()->posReferenceNumber, std::nullopt);

  // The first dialog has already ended, so a new one is needed. It shows that the tender chosen on
  // opening is enough for a card tip, without a tap on the card.
  TipDialogBed card(40.0, std::nullopt, true, std::vector<PaymentDetail>{tipCardTender("REF-A", "4242", 20, 1)});
  card.type({"3"});
  card.dialog->confirm();
  ASSERT_TRUE(card.dialog->result());
  EXPECT_EQ(card.dialog->result()->posReferenceNumber, std::optional<std::string>("REF-A"));
}

TEST(TipAdjustDialog, KeypadEntryInBothModes) {
  struct Case {
    bool amountMode;
    std::vector<const char*> keys;
    double base;
    // A whole number in either mode: percent points up to 100, or cents up to 999,999,999. The tip
    // is worked out from it on confirm; 7% of 12.34 is 0.8638, which becomes 0.86.
    std::int64_t entry;
    QString shown;
    double tip;
  } cases[] = {
      {false, {"1", "5", "0"}, 40.0, 100, "100%", 40.0},  // 150 is capped at 100
      {false, {"1", "5"}, 40.0, 15, "15%", 6.0},
      {false, {"1", "5", "0", "7"}, 10.0, 100, "100%", 10.0},  // typing goes on from 100
      {false, {"3"}, 33.33, 3, "3%", 1.0},                     // 0.9999 comes back in cents
      {false, {"7"}, 12.34, 7, "7%", 0.86},                    // 0.8638
      {true, {"1", "2", "5"}, 40.0, 125, "$1.25", 1.25},
      {true, {"1", "00"}, 0, 100, "$1.00", 1.0},
      {true, {"7.5"}, 0, 7, "$0.07", 0.07},  // digits before the point only
      {true, {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"}, 0, 999'999'999, "$9,999,999.99", 9'999'999.99},
      {true, {"99999999", "00"}, 0, 999'999'999, "$9,999,999.99", 9'999'999.99},  // the rest of the key is dropped
  };
  // A result ends the dialog, so a new one is built for each case. In the third case the entry
  // runs 1, 15, then 100 in place of 150, and the 7 leaves it at the cap.
  for (const Case& c : cases) {
    TipDialogBed t(c.base, std::nullopt, c.amountMode);
    for (const char* k : c.keys) t.dialog->inputNumber(k);
    EXPECT_EQ(t.dialog->entry(), c.entry) << c.shown.toStdString();
    EXPECT_EQ(t.dialog->entryText(), c.shown);
    t.dialog->confirm();
    ASSERT_TRUE(t.dialog->result());
    EXPECT_DOUBLE_EQ(t.dialog->result()->tipAmount, c.tip) << c.shown.toStdString();
  }

  TipDialogBed t(0, std::nullopt, true);
  t.type({"1", "2", "5"});
  // Deleting drops the last digit: 125, 12, 1, 0. The fourth delete finds nothing left and the
  // entry stays at 0 rather than going negative.
  t.dialog->deleteNumber();
  EXPECT_EQ(t.dialog->entry(), 12);
  t.dialog->deleteNumber();
  t.dialog->deleteNumber();
  t.dialog->deleteNumber();
  EXPECT_EQ(t.dialog->entry(), 0);
}

// The entry value alone can't decide this, as it is 0 both for an untouched dialog and for a typed
// zero. What counts is whether digits are still there: "5" then delete leaves none, while "5", "0"
// then delete leaves the 5.
TEST(TipAdjustDialog, ConfirmWithNothingTypedEndsNothingATypedZeroDoes) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;
    int deletes;
    bool flip;
    bool ends;
  } cases[] = {
      {"untouched", {}, 0, false, false},
      {"typed then deleted", {"5"}, 1, false, false},
      {"typed then the mode flipped", {"5"}, 0, true, false},
      {"a typed zero", {"0"}, 0, false, true},
      {"typed, one digit deleted", {"5", "0"}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TipDialogBed t(40.0, std::nullopt, true);
    QSignalSpy finished(t.dialog.get(), &TipAdjustDialogController::finished);
    for (const char* k : c.keys) t.dialog->inputNumber(k);
    for (int i = 0; i < c.deletes; ++i) t.dialog->deleteNumber();
    if (c.flip) t.dialog->flipMode();
    // canConfirm and confirm have to agree: where the first is false, the second must neither emit
    // finished nor set a result, so the dialog stays open.
    EXPECT_EQ(t.dialog->canConfirm(), c.ends);
    t.dialog->confirm();
    EXPECT_EQ(finished.count(), c.ends ? 1 : 0);
    EXPECT_EQ(t.dialog->result().has_value(), c.ends);
  }
}

TEST(TipAdjustDialog, TheModeButtonFlipsAndZeroes) {
  TipDialogBed t(40.0, std::nullopt, true);
  EXPECT_EQ(t.dialog->modeText(), QString::fromUtf8("amount \u25BC"));
  t.type({"5", "0"});
  // The entry is dropped, not converted, since the same digits mean something else in the other
  // mode: 50 cents must not turn into 50%.
  t.dialog->flipMode();
  EXPECT_FALSE(t.dialog->amountMode());
  EXPECT_EQ(t.dialog->entry(), 0);
  EXPECT_EQ(t.dialog->entryText(), "0%");
  EXPECT_EQ(t.dialog->modeText(), QString::fromUtf8("percent \u25BC"));
  t.type({"1", "0"});
  t.dialog->flipMode();
  EXPECT_TRUE(t.dialog->amountMode());
  EXPECT_EQ(t.dialog->entryText(), "$0.00");
}

TEST(TipAdjustDialog, TheThresholdChoosesThePresetsAndTheModeUnlessTheCallerGivesOne) {
  // A base below 30.00 gets the fixed amounts; from 30.00 upwards, the threshold included, it gets
  // the percents. Slot 3 is zero in both lists and is left out, but the others keep their numbers,
  // so "Tip 4" follows "Tip 2".
  const TipsSetting tips = tipSettingOf(30.0, {15, 12.5, 0, 20}, {2, 3, 0, 5});
  struct Case {
    double base;
    // Overrides the entry mode only. The presets still follow the threshold: a base of 20.00 with
    // false given types percents yet offers the fixed amounts.
    std::optional<bool> given;
    bool amountMode;
    QStringList labels;
    QStringList values;
  } cases[] = {
      {20.0, std::nullopt, true, {"Tip 1", "Tip 2", "Tip 4"}, {"$2.00", "$3.00", "$5.00"}},
      {30.0, std::nullopt, false, {"15.0%", "12.5%", "20.0%"}, {"$4.50", "$3.75", "$6.00"}},
      {40.0, std::nullopt, false, {"15.0%", "12.5%", "20.0%"}, {"$6.00", "$5.00", "$8.00"}},
      {20.0, false, false, {"Tip 1", "Tip 2", "Tip 4"}, {"$2.00", "$3.00", "$5.00"}},
      {40.0, true, true, {"15.0%", "12.5%", "20.0%"}, {"$6.00", "$5.00", "$8.00"}},
  };
  for (const Case& c : cases) {
    TipDialogBed t(c.base, tips, c.given);
    EXPECT_EQ(t.dialog->amountMode(), c.amountMode) << c.base;
    QStringList labels, values;
    // The value text is the money a preset would give, for percents worked out from the base:
    // 12.5% of 30.00 shows as $3.75.
    for (const QVariant& s : t.dialog->getSuggestions()) {
      labels << s.toMap()["label"].toString();
      values << s.toMap()["valueText"].toString();
    }
    EXPECT_EQ(labels, c.labels) << c.base;
    EXPECT_EQ(values, c.values) << c.base;
  }

  // A preset answers its value at once, whatever was typed.
  TipDialogBed t(33.33, tipSettingOf(0, {15}, {}));
  t.type({"9"});
  t.dialog->pickSuggestion(0);
  ASSERT_TRUE(t.dialog->result());
  EXPECT_DOUBLE_EQ(t.dialog->result()->tipAmount, 5.0);  // 4.9995 in cents
  t.dialog->pickSuggestion(0);                            // closed already
  // Once there is a result, keys are ignored: the entry stays 9, where an open dialog in percent
  // mode would have gone to 91.
  t.dialog->inputNumber("1");
  EXPECT_EQ(t.dialog->entry(), 9);
}

TEST(TipAdjustDialog, WithoutATipsSettingThereAreNoPresetsAndPercentEntry) {
  TipDialogBed none(10.0);
  EXPECT_TRUE(none.dialog->getSuggestions().isEmpty());
  EXPECT_FALSE(none.dialog->amountMode());
  // With no presets, index 0 is already out of range; the pick is ignored and the dialog stays
  // open without a result.
  none.dialog->pickSuggestion(0);
  EXPECT_FALSE(none.dialog->result());
  TipDialogBed given(10.0, std::nullopt, true);
  EXPECT_TRUE(given.dialog->amountMode());

  // The base of 10.00 is under the threshold of 50.00, so the amounts apply. Only the second slot
  // is set, and it comes first in the list while still being labelled "Tip 2".
  TipDialogBed lone(10.0, tipSettingOf(50.0, {}, {0, 4}));
  const QVariantList presets = lone.dialog->getSuggestions();
  ASSERT_EQ(presets.size(), 1);
  EXPECT_EQ(presets[0].toMap()["label"], "Tip 2");
  EXPECT_EQ(presets[0].toMap()["valueText"], "$4.00");
}

}  // namespace
}  // namespace kelth
