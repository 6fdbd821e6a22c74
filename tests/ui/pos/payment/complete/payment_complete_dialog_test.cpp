// The payment-complete dialog's figures and answers. Alone in its folder: it
// reads the screens' enumerations, which the UI's shared headers clash with.

#include <gtest/gtest.h>

#include <deque>

#include "core/constants/enums.h"
#include "support/wait_for.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"

namespace kelth {
namespace {

// Closes each body with what its controller's button gives (none: nothing).
class ButtonDialogs : public BodyDialogs {
 public:
  // Used front to back, one for each opened dialog, so the push order in a test must match the
  // order of its asks.
  std::deque<std::function<QVariant(PaymentCompleteDialogController&)>> buttons;
  std::vector<BodyDialog> opened;
  OpenedDialog open(BodyDialog dialog) override { return {DialogHandle{}, answerOf(std::move(dialog))}; }
  // The dialog is taken by value: the coroutine's frame then owns its copy, whatever happens to
  // the caller's.
  QCoro::Task<std::optional<QVariant>> answerOf(BodyDialog dialog) {
    opened.push_back(dialog);
    auto* c = qobject_cast<PaymentCompleteDialogController*>(dialog.properties.value("controller").value<QObject*>());
    // A controller of another type also ends without an answer, and leaves the queued button for
    // the next dialog.
    if (buttons.empty() || !c) co_return std::nullopt;
    // Moved out before the pop, which destroys the queue's element; a reference to the front would
    // dangle at the call below.
    auto button = std::move(buttons.front());
    buttons.pop_front();
    co_return button(*c);
  }
};

TEST(PaymentCompleteDialog, FreeForNoPaymentTextAndTheChangeOfZero) {
  struct Case {
    std::optional<std::string> paymentText;
    bool free;
  };
  // A missing and an empty text both count as free although 25 is due and paid: the text decides,
  // not the amounts.
  for (const Case& c : std::vector<Case>{{std::nullopt, true}, {"", true}, {"Gift Card", false}}) {
    SCOPED_TRACE(c.paymentText.value_or("<none>"));
    PaymentCompleteDialogController d(25, 25, c.paymentText, 0);
    EXPECT_EQ(d.free(), c.free);
    EXPECT_EQ(d.paymentText(), QString::fromStdString(c.paymentText.value_or("")));
    EXPECT_EQ(d.changeText(), "$0.00");
    EXPECT_EQ(d.totalText(), "$25.00");
  }
  // The change is handed in beside the amounts: 1300 - 1234.5 = 65.5. The paid text also shows the
  // thousands separator.
  PaymentCompleteDialogController d(1234.5, 1300, "Cash", 65.5);
  EXPECT_EQ(d.paidText(), "$1,300.00");
  EXPECT_EQ(d.changeText(), "$65.50");
}

TEST(PaymentCompleteDialog, PrintAndDoneAnswerTheirSelection) {
  ButtonDialogs dialogs;
  dialogs.buttons.push_back([](auto& c) { return QVariant(c.print()); });
  dialogs.buttons.push_back([](auto& c) { return QVariant(c.done()); });
  // A number that neither button gave; the third ask must read it as no selection.
  dialogs.buttons.push_back([](auto&) { return QVariant(7); });
  EXPECT_EQ(testing::waitFor(askPaymentComplete(dialogs, 10, 10, "Cash", 0, false)),
            PaymentCompleteDialogSelection::PRINT);
  EXPECT_EQ(testing::waitFor(askPaymentComplete(dialogs, 10, 10, "Cash", 0, false)),
            PaymentCompleteDialogSelection::DONE);
  EXPECT_EQ(testing::waitFor(askPaymentComplete(dialogs, 10, 10, "Cash", 0, false)), std::nullopt);
  // The three buttons are used up, so this dialog closes without an answer. The last argument is
  // what the barrierDismissible checks below tell apart.
  EXPECT_EQ(testing::waitFor(askPaymentComplete(dialogs, 10, 10, "Cash", 0, true)), std::nullopt);
  // Fatal on a mismatch, since the checks below index up to the fourth dialog.
  ASSERT_EQ(dialogs.opened.size(), 4u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/payment/PaymentCompleteDialog.qml");
  EXPECT_FALSE(dialogs.opened[0].barrierDismissible);
  EXPECT_TRUE(dialogs.opened[3].barrierDismissible);
}

}  // namespace
}  // namespace kelth
