// The split by amount: keys into the cent entry, amounts added against what
// remains (in whole cents), the remainder, deleted cards, and a confirm that
// sends the amounts only once they cover the order's total.

#include <gtest/gtest.h>

#include "core/http/request_error.h"
#include "ui/pos/split_check/amount/split_custom_controller.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::SplitBed;
using testing::splitOrder;

// Checks how keyed cents become split amounts and when those amounts are sent. Most tests drive a
// SplitCustomController directly: key maps build the entry, an add turns it into a card, and what
// remains is the total less the cards. The bed supplies the order and the services and records
// each alert instead of showing it. The last two tests go on to the server, the final one through
// the whole split page. The bed must outlive the controller, since the alert callback captures it.
struct AmountBed : SplitBed {
  // The current order with this total, as the server would answer it.
  void total(double amount) {
    // Puts the order straight into the context with no request; the tests do this before they
    // build the controller, so the total is there from the start.
    context->currentOrder()->set(
        fromJson<std::shared_ptr<Order>>(splitOrder(Json(), [&](Json& o) { o["totalAmount"] = amount; })));
  }
  SplitViewDeps viewDeps() {
    SplitViewDeps d;
    d.currentOrder = context->currentOrder();
    d.splits = &context->splitOrderService();
    d.translator = context->translations();
    d.infoAlert = [this](const std::string& text) { alerts.push_back(text); };
    return d;
  }
  std::vector<std::string> alerts;
};

// Types "12.50" as the keys 1, 2, 5, 0.
void keyIn(SplitCustomController& view, const std::string& digits) {
  // One call for each character, as from the pad. Digits shift in from the right: "400" reads
  // 0.04, then 0.40, then 4.00.
  for (char c : digits)
    view.numberPadOnClicked(QVariantMap{{"text", QString(QChar(c))}, {"keyType", "string"}, {"action", ""}});
}

void backspaceKey(SplitCustomController& view) {
  view.numberPadOnClicked(QVariantMap{{"text", QVariant()}, {"keyType", "action"}, {"action", "backspace"}});
}

QStringList cardTexts(const SplitCustomController& view, const char* key) {
  QStringList out;
  // A key the card lacks gives an empty string, not a failure, so a misspelt key shows up only in
  // the comparison.
  for (const QVariant& card : view.cards()) out << card.toMap().value(key).toString();
  return out;
}

TEST(SplitCustom, AmountsAddUpToTheTotalAndAFurtherAddDoesNothing) {
  AmountBed t;
  t.total(10.0);
  SplitCustomController view(t.viewDeps());
  EXPECT_EQ(view.totalText().toStdString(), t.context->translations()->tr("total") + ":  $10.00");
  EXPECT_EQ(view.remainingText(), "$10.00");
  EXPECT_EQ(view.fieldText(), "$ 0.00");
  keyIn(view, "400");
  EXPECT_EQ(view.fieldText(), "$ 4.00");
  view.addOnClicked();
  EXPECT_EQ(view.remainingText(), "$6.00");
  EXPECT_EQ(view.fieldText(), "$ 0.00");
  keyIn(view, "600");
  view.addOnClicked();
  EXPECT_EQ(view.remainingCents(), 0);
  EXPECT_EQ(cardTexts(view, "amount"), (QStringList{"$4.00", "$6.00"}));
  // Nothing keyed, or nothing left: no card.
  view.addOnClicked();
  view.amountRemainingOnClicked();
  EXPECT_EQ(view.cards().size(), 2);
  EXPECT_TRUE(t.alerts.empty());
  // A keyed amount above the nothing that remains is refused aloud.
  keyIn(view, "1");
  // One cent against zero remaining. Unlike the empty entry above, which is passed over in
  // silence, this raises the alert.
  view.addOnClicked();
  EXPECT_EQ(t.alerts, std::vector<std::string>{SplitCustomController::kExceedsText});
  EXPECT_EQ(view.cards().size(), 2);
  EXPECT_EQ(view.fieldText(), "$ 0.01");  // kept for a correction
}

TEST(SplitCustom, AnAmountEqualToTheRemainingShownIsTakenAndTheRemainderTakesTheRest) {
  // 10.00 - 6.66 in floating point lies just below 3.34.
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "remainder");
    AmountBed t;
    t.total(10.0);
    SplitCustomController view(t.viewDeps());
    for (int i = 0; i < 2; ++i) {
      keyIn(view, "333");
      view.addOnClicked();
    }
    // In cents this is 1000 - 666 = 334 exactly, so a typed 334 equals the remainder and must not
    // be refused as too much.
    EXPECT_EQ(view.remainingText(), "$3.34");
    if (typed) {
      keyIn(view, "334");
      view.addOnClicked();
    } else {
      keyIn(view, "1");  // the keyed amount gives way
      view.amountRemainingOnClicked();
      EXPECT_EQ(view.fieldText(), "$ 0.00");
    }
    EXPECT_TRUE(t.alerts.empty());
    // Both ways must end in the same cards; the keyed cent of the second way is neither added to
    // the remainder nor taken from it.
    EXPECT_EQ(view.amountCents(), (std::vector<std::int64_t>{333, 333, 334}));
    EXPECT_EQ(view.remainingCents(), 0);
    EXPECT_EQ(view.remainingText(), "$0.00");
  }
}

TEST(SplitCustom, TooMuchIsRefusedDeletingRenumbersAndBackspaceDropsADigit) {
  AmountBed t;
  t.total(20.0);
  SplitCustomController view(t.viewDeps());
  // One cent more than the 2000 available.
  keyIn(view, "2001");
  view.addOnClicked();
  EXPECT_EQ(t.alerts, std::vector<std::string>{"The split amount you entered exceeds the amount available"});
  EXPECT_TRUE(view.cards().isEmpty());
  EXPECT_EQ(view.remainingText(), "$20.00");

  // The refused entry is still in the field: 2001 drops to 200, then to 20, which reads $ 0.20.
  backspaceKey(view);
  backspaceKey(view);
  EXPECT_EQ(view.fieldText(), "$ 0.20");
  backspaceKey(view);
  backspaceKey(view);
  backspaceKey(view);  // nothing left to drop
  EXPECT_EQ(view.fieldText(), "$ 0.00");
  keyIn(view, "1250");
  EXPECT_EQ(view.fieldText(), "$ 12.50");
  backspaceKey(view);
  EXPECT_EQ(view.fieldText(), "$ 1.25");
  // "00" types two zeros; a key of no kind types nothing.
  view.numberPadOnClicked(QVariantMap{{"text", "00"}, {"keyType", "string"}, {"action", ""}});
  view.numberPadOnClicked(QVariantMap{{"text", QVariant()}, {"keyType", "action"}, {"action", "enter"}});
  // 125 with two zeros is 12500 cents. That is far above the $20.00 remaining, yet no alert comes
  // while keying; the limit is checked on add.
  EXPECT_EQ(view.fieldText(), "$ 125.00");

  // 12500 has five digits, so five backspaces empty the entry; otherwise the next amounts would be
  // typed behind what was left.
  for (int i = 0; i < 5; ++i) backspaceKey(view);
  view.deleteOnClicked(0);  // no card yet
  for (const char* amount : {"100", "200", "300"}) {
    keyIn(view, amount);
    view.addOnClicked();
  }
  ASSERT_EQ(cardTexts(view, "title"), (QStringList{"Check # 1", "Check # 2", "Check # 3"}));
  // The deleted $1.00 goes back to the remainder, 20.00 - 6.00 + 1.00 = 15.00, and titles follow
  // position, so the $2.00 card becomes Check # 1.
  view.deleteOnClicked(0);
  EXPECT_EQ(cardTexts(view, "title"), (QStringList{"Check # 1", "Check # 2"}));
  EXPECT_EQ(cardTexts(view, "amount"), (QStringList{"$2.00", "$3.00"}));
  EXPECT_EQ(view.remainingText(), "$15.00");
}

TEST(SplitCustom, ConfirmSendsTheAmountsOnlyWhenTheyCoverTheTotal) {
  AmountBed t;
  t.lock();
  SplitCustomController view(t.viewDeps());
  const std::int64_t total = view.totalCents();
  // The total comes from the bed's order, not from this test; it must exceed 12.50 for the first
  // amount to fall short.
  ASSERT_GT(total, 1250);
  const std::string notCovered = t.context->translations()->tr(SplitCustomController::kNotCoveredKey);
  // Makes sure a real translation is compared below, not the bare key.
  ASSERT_NE(notCovered, SplitCustomController::kNotCoveredKey);

  // No amount, then amounts short of the total: the alert, nothing sent.
  EXPECT_FALSE(testing::runTask(view.confirmSplitOnClicked()));
  keyIn(view, "1250");
  view.addOnClicked();
  EXPECT_FALSE(testing::runTask(view.confirmSplitOnClicked()));
  EXPECT_EQ(t.alerts, (std::vector<std::string>{notCovered, notCovered}));
  EXPECT_EQ(t.splitRequests("custom"), 0u);

  view.amountRemainingOnClicked();
  t.bed.server.replyOnce("POST", "/v2/order/split/custom", StandinReply::text("The order is being paid", 500));
  EXPECT_THROW(testing::runTask(view.confirmSplitOnClicked()), RequestError);
  EXPECT_EQ(view.cards().size(), 2);  // as they were
  EXPECT_TRUE(testing::runTask(view.confirmSplitOnClicked()));
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/custom");
  // The failed confirm and its repeat; the two refused earlier never reached the server.
  ASSERT_EQ(requests.size(), 2u);
  const Json body = Json::parse(requests[1].body);
  ASSERT_TRUE(body.is_array());
  ASSERT_EQ(body.size(), 2u);
  // The body is a plain array in card order, in dollars: 1250 cents are sent as 12.5.
  EXPECT_EQ(body[0].get<double>(), 12.5);
  EXPECT_EQ(body[1].get<double>(), double(total - 1250) / 100.0);
  // Still the two from the uncovered confirms; neither the failed request nor the successful one
  // raised another.
  EXPECT_EQ(t.alerts.size(), 2u);
}

TEST(SplitCustom, OneAmountOfTheWholeTotalIsASplit) {
  AmountBed t;
  t.lock();
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  page->tabHeader("custom");
  // Fetched after the tab is chosen, and the cast gives null if the page holds another kind of
  // view.
  auto* view = qobject_cast<SplitCustomController*>(page->view());
  ASSERT_NE(view, nullptr);
  view->amountRemainingOnClicked();
  page->confirmSplitOnClicked();
  // The page's confirm hands back no result here, so the test waits for the outcome to reach the
  // bed.
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_TRUE(t.outcome->split);
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/custom");
  ASSERT_EQ(requests.size(), 1u);
  // A single amount is enough: the rule is that the cards cover the total, not that there are two
  // of them.
  EXPECT_EQ(Json::parse(requests[0].body).size(), 1u);
}

}  // namespace
}  // namespace kelth
