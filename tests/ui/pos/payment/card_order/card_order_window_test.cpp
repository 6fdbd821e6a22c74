// The card-order preview dialog and the card-order completion in the real
// window, on the window's dialog layer against the stand-ins: the preview's
// stamp, print and void by taps, and a completion whose cloud call fails,
// is retried from the notice and ends on the payment-complete dialog's print
// with "/main" on top.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/card_order_wiring.h"
#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "standin/cloud_standin.h"
#include "support/log_capture.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class CardOrderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    bed.shell().bed.storage->setCompanyId("c-1001");
  }
  WindowContext& context() { return *bed.shell().context; }
  CardOrderService& cards() { return context().cardOrderServices()->cardOrders; }
  // Counts the unlock posts so far. A locked operation has let go of the order once this count
  // rises, so the tests wait on it.
  std::size_t unlocks() { return bed.shell().bed.server.requestsTo("POST", "/api/cardorder/unlock").size(); }
  // Taps 10 pixels in from the window's bottom left corner, outside the dialog, and lets the
  // events settle so that a following check sees the tap's effect.
  void tapBeside() {
    bed.tapAt(QPointF(10, bed.window().height() - 10));
    bed.settle();
  }

  standin::CloudStandin cloud;
  testing::LogCapture log;
  WindowTestBed bed;
};

TEST_F(CardOrderWindow, ThePreviewShowsItsStampPrintsInPlaceAndAnswersVoid) {
  auto paid = testing::payInCash(cards(), testing::giftCardOrder(cards(), {{"6000111122223333", 25}}));
  ASSERT_NE(paid, nullptr);
  ASSERT_EQ(paid->orderStatus, "paid");
  const std::size_t before = unlocks();

  // Two levels: the outer optional is empty while the dialog is open, the inner one is empty when
  // it was closed without a choice.
  std::optional<std::optional<OrderPreviewDialogSelection>> answer;
  // The coroutine reaches its captures through this lambda object, so the lambda, the order and
  // the answer must all outlive the task.
  auto show = [&]() -> QCoro::Task<> {
    answer = co_await showCardOrderPreview(context().bodyDialogs(), cardOrderPreviewDeps(context()), *paid);
  };
  // A QCoro task starts at once and runs to its first suspension, so the test gets control back
  // with the dialog on its way up.
  auto showing = show();
  ASSERT_TRUE(bed.waitFor("cardOrderPreviewDialog"));
  QQuickItem* stamp = bed.find("cardOrderPaidStamp");
  ASSERT_NE(stamp, nullptr);
  EXPECT_DOUBLE_EQ(stamp->opacity(), 0.9);
  EXPECT_EQ(bed.find("cardOrderVoidStamp"), nullptr);
  // The card number 6000111122223333 must appear only as its last four digits.
  const QStringList texts = WindowTestBed::texts(bed.find("cardOrderPreviewDialog"));
  for (const QString& shown : {QString("****3333"), QString("$25.00"), QString("Manager"), QString("Void"),
                               QString("Print"), QString("Tip Adj.")})
    EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << " in " << texts.join("|").toStdString();
  EXPECT_EQ(bed.find("cardOrderTotal_tips"), nullptr);
  bed.shoot("Window_CardOrderPreviewDialog");

  // Print runs under the lock and leaves the dialog open.
  ASSERT_TRUE(bed.tap("cardOrderPreviewAction_print"));
  // Waiting for exactly one more unlock than before the tap shows that the print gave the lock
  // back.
  ASSERT_TRUE(bed.waitFor([&] { return unlocks() == before + 1; }));
  ASSERT_TRUE(bed.waitFor([&] { return log.contains("card-order print skipped"); }));
  // Settling first gives a dialog that closes after the print time to vanish; without it the next
  // two checks could pass too early.
  bed.settle();
  EXPECT_NE(bed.find("cardOrderPreviewDialog"), nullptr);
  EXPECT_FALSE(answer.has_value());

  ASSERT_TRUE(bed.tap("cardOrderPreviewAction_void"));
  ASSERT_TRUE(bed.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, OrderPreviewDialogSelection::VOID);
  ASSERT_TRUE(bed.waitGone("cardOrderPreviewDialog"));

  // A tap beside it closes it without an answer.
  answer.reset();
  // The outer optional was emptied just before, because the VOID left from the first run would end
  // the wait below at once.
  auto again = show();
  ASSERT_TRUE(bed.waitFor("cardOrderPreviewDialog"));
  tapBeside();
  ASSERT_TRUE(bed.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(CardOrderWindow, AFailedCloudCallIsRetriedFromTheNoticeAndPrintEndsOnMain) {
  // The cloud card starts at 0, so the balance at the end tells how often the 40 was added.
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "6000444455556666"}, {"balance", 0}});
  auto paid = testing::payInCash(cards(), testing::giftCardOrder(cards(), {{"6000444455556666", 40}}));
  ASSERT_NE(paid, nullptr);
  CardOrderCompletion completion(cardOrderCompletionDeps(context(), &context().bodyDialogs(),
                                                         cloud.baseUrl().toStdString(),
                                                         [this] { bed.shell().nav().push("/main"); }));
  // The fault must be in place before the completion starts, since the coroutine begins its work
  // as soon as it is called.
  cloud.failWith(503, R"({"code":"9","message":"Service unavailable"})");
  std::optional<bool> done;
  auto run = [&]() -> QCoro::Task<> { done = co_await completion.complete(*paid); };
  auto running = run();

  // The client's one alert for the failed call, and the question over it.
  ASSERT_TRUE(bed.waitFor("noticeDialog"));
  EXPECT_NE(bed.find("statusAlert"), nullptr);
  const QString retry = QString::fromStdString(context().translations()->tr("cardOrderPayment.retry"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("noticeDialog")).contains(retry));
  EXPECT_EQ(bed.find("paymentCompleteDialog"), nullptr);
  bed.shoot("Window_CardOrderRetryNotice");
  // Unlike the preview, the notice stays when tapped beside: the order is paid and the question
  // needs an answer.
  tapBeside();
  EXPECT_NE(bed.find("noticeDialog"), nullptr);
  // The fault has to go before the retry is tapped, or the second call would fail like the first.
  cloud.clearFault();
  ASSERT_TRUE(bed.tap("noticeSecond"));

  ASSERT_TRUE(bed.waitFor("paymentCompleteDialog"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("paymentCompleteDialog")).contains("$40.00"));
  bed.shoot("Window_CardOrderPaymentComplete");
  // The payment-complete dialog does not close on a tap beside it either; the print button is what
  // ends it here.
  tapBeside();
  EXPECT_NE(bed.find("paymentCompleteDialog"), nullptr);
  ASSERT_TRUE(bed.tap("paymentCompletePrint"));
  ASSERT_TRUE(bed.waitFor([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/main"; }));
  ASSERT_TRUE(bed.waitFor([&] { return unlocks() == 1; }));
  // 0 plus one load of 40 gives 40. Had both the failed and the retried call counted, this would
  // read 80.
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "6000444455556666")->value("balance", 0.0), 40);
  // The alert from the failed call is still up after the completion has ended, and goes by its own
  // button.
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
}

}  // namespace
}  // namespace kelth
