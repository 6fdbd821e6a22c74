// The split by item and by amount in the real window, tapped as staff would:
// lines selected and placed, shared, taken out, a check added and deleted,
// the remainder question on its real layer; amounts keyed, refused aloud,
// the remainder, the not-covered alert, and both splits confirmed.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/split_check/split_check_route.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/split_check/split_check_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class SplitMethodsWindow : public ::testing::Test {
 protected:
  void openSplit(const char* tab) {
    ASSERT_TRUE(bed.open());
    testing::ShellBed& shell = bed.shell();
    shell.bed.server.store().table("orders")["order-900"] = testing::splitDishOrder();
    ASSERT_TRUE(testing::waitFor(shell.context->orderServiceProvider()->getOrderById("order-900")));
    shell.bed.server.clearRequests();
    opener.emplace(testing::awaitSplitCheck(&shell.nav(), &shell.context->splitPrintProvider(), &outcome));
    ASSERT_TRUE(bed.waitForPage("SplitCheckPage"));
    ASSERT_TRUE(bed.tap(QString("splitTab_") + tab));
  }
  void TearDown() override {
    if (!outcome) bed.shell().nav().back();
    bed.waitFor([&] { return outcome.has_value(); });
    EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
  }
  bool shows(const QString& name, const QString& text) {
    QQuickItem* item = bed.find(name);
    return item && WindowTestBed::texts(item).contains(text);
  }
  // A tap on the check column below its lines: places the selection. Every
  // change lays the rows out anew on the next frame; staff tap no faster.
  bool tapCheck(int position) {
    bed.settle();
    QQuickItem* column = bed.find(QString("splitDishCheck_%1").arg(position));
    return column && bed.tap(column, QPointF(column->width() / 2, column->height() - 20));
  }
  bool tapNow(const QString& name) {
    bed.settle();
    return bed.tap(name);
  }
  bool key(const QString& text) {
    bed.settle();
    for (QQuickItem* k : bed.findAll("pinpadNumber"))
      if (WindowTestBed::texts(k).contains(text)) return bed.tap(k);
    return false;
  }
  std::vector<Json> bodies(const char* kind) {
    std::vector<Json> out;
    for (const auto& r : bed.shell().bed.server.requestsTo("POST", std::string("/v2/order/split/") + kind))
      out.push_back(Json::parse(r.body));
    return out;
  }
  std::string tr(const char* key) { return bed.shell().context->translations()->tr(key); }

  WindowTestBed bed;
  std::optional<SplitCheckOutcome> outcome;
  std::optional<QCoro::Task<>> opener;
};

TEST_F(SplitMethodsWindow, ByItemPlaceShareRemoveAndConfirmTheRemainder) {
  openSplit("item");
  ASSERT_TRUE(bed.waitFor("SplitDishView"));
  ASSERT_TRUE(bed.waitFor("splitDishRow_l-a"));
  EXPECT_EQ(bed.findAll("splitDishCheck_").size(), 2);
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/order/unmerge-items").size(), 1u);

  // Into check 1, then shared with check 2.
  ASSERT_TRUE(tapNow("splitDishRow_l-a"));
  ASSERT_TRUE(tapCheck(0));
  ASSERT_TRUE(bed.waitFor("splitDishCheckLine_1_l-a"));
  ASSERT_TRUE(tapNow("splitDishRow_l-a"));
  ASSERT_TRUE(tapCheck(1));
  ASSERT_TRUE(bed.waitFor("splitDishCheckLine_2_l-a"));
  EXPECT_TRUE(shows("splitDishRow_l-a", "Split: 2"));
  EXPECT_TRUE(shows("splitDishCheckLine_1_l-a", "1/2"));
  ASSERT_TRUE(tapNow("splitDishRow_l-c"));
  bed.shoot("Window_SplitDishView");

  // A tap on a placed line takes it out of that check only.
  ASSERT_TRUE(tapNow("splitDishCheckLine_2_l-a"));
  ASSERT_TRUE(bed.waitGone("splitDishCheckLine_2_l-a"));
  EXPECT_TRUE(shows("splitDishRow_l-a", "Split: 1"));
  EXPECT_TRUE(shows("splitDishCheckLine_1_l-a", "1"));

  // A third check, jumped to and deleted.
  ASSERT_TRUE(tapNow("splitDishAdd"));
  ASSERT_TRUE(bed.waitFor("splitDishJump_2"));
  ASSERT_TRUE(tapNow("splitDishJump_2"));
  QQuickItem* strip = bed.find("splitDishStrip");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(bed.waitFor([&] { return strip->property("contentX").toReal() > 0; }));
  bed.settle(150);  // the 100 ms scroll
  ASSERT_TRUE(tapNow("splitDishDelete_2"));
  ASSERT_TRUE(bed.waitGone("splitDishJump_2"));

  // Confirm: the lines in no check are asked about on the real layer.
  ASSERT_TRUE(tapNow("confirmSplit"));
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  EXPECT_TRUE(shows("confirmAlertText", QString::fromStdString(tr("splitRemainingItems"))));
  bed.shoot("Window_SplitRemainderQuestion");
  ASSERT_TRUE(tapNow("confirmAlertNo"));
  ASSERT_TRUE(bed.waitGone("confirmAlert"));
  bed.settle();
  EXPECT_TRUE(bodies("item").empty());
  ASSERT_TRUE(tapNow("confirmSplit"));
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  ASSERT_TRUE(tapNow("confirmAlertYes"));
  ASSERT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
  EXPECT_TRUE(outcome->split);
  const std::vector<Json> sent = bodies("item");
  ASSERT_EQ(sent.size(), 1u);
  const Json splits = sent[0]["splits"];
  ASSERT_EQ(splits.size(), 2u);  // check 2 was empty
  EXPECT_EQ(splits[0], Json::array({"l-a"}));
  EXPECT_EQ(splits[1].size(), 3u);  // both dumplings and the coke
  EXPECT_EQ(splits[1].back(), "l-c");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/split-check"; }));
  EXPECT_EQ(bed.shell().context->dialogs().alertCount(), 0);
}

TEST_F(SplitMethodsWindow, ByAmountKeysAlertsRemainderAndConfirm) {
  openSplit("custom");
  ASSERT_TRUE(bed.waitFor("SplitCustomView"));
  const QString total = bed.find("splitRemaining")->property("text").toString();
  EXPECT_TRUE(shows("splitCustomTotal", QString::fromStdString(tr("total")) + ":  " + total));

  // Too much: the information alert, nothing added.
  for (const char* k : {"9", "9", "9", "9", "9"}) ASSERT_TRUE(key(k));
  EXPECT_TRUE(shows("splitAmountField", "$ 999.99"));
  ASSERT_TRUE(tapNow("splitAdd"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(shows("alertText", "The split amount you entered exceeds the amount available"));
  ASSERT_TRUE(tapNow("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_TRUE(bed.findAll("splitCustomCard_").isEmpty());

  // Backspace, then 10.00 as a check.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(tapNow("backSpaceButton"));
  EXPECT_TRUE(shows("splitAmountField", "$ 0.00"));
  for (const char* k : {"1", "0", "00"}) ASSERT_TRUE(key(k));
  ASSERT_TRUE(tapNow("splitAdd"));
  ASSERT_TRUE(bed.waitFor("splitCustomCard_0"));
  EXPECT_TRUE(shows("splitCustomCard_0", "Check # 1"));
  EXPECT_TRUE(shows("splitCustomCard_0", "$10.00"));

  // Short of the total: refused with the alert, nothing sent.
  ASSERT_TRUE(tapNow("confirmSplit"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(shows("alertText", QString::fromStdString(tr("splitAmountsNotCovered"))));
  bed.shoot("Window_SplitAmountsNotCovered");
  ASSERT_TRUE(tapNow("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_TRUE(bodies("custom").empty());

  ASSERT_TRUE(tapNow("splitRemainder"));
  ASSERT_TRUE(bed.waitFor("splitCustomCard_1"));
  EXPECT_TRUE(shows("splitRemaining", "$0.00"));
  bed.shoot("Window_SplitCustomView");
  ASSERT_TRUE(tapNow("splitCustomDelete_0"));
  ASSERT_TRUE(bed.waitGone("splitCustomCard_1"));
  EXPECT_TRUE(shows("splitCustomCard_0", "Check # 1"));
  EXPECT_TRUE(shows("splitRemaining", "$10.00"));
  for (const char* k : {"1", "0", "00"}) ASSERT_TRUE(key(k));
  ASSERT_TRUE(tapNow("splitAdd"));
  ASSERT_TRUE(bed.waitFor("splitCustomCard_1"));

  ASSERT_TRUE(tapNow("confirmSplit"));
  ASSERT_TRUE(bed.waitFor([&] { return outcome.has_value(); }));
  EXPECT_TRUE(outcome->split);
  const std::vector<Json> sent = bodies("custom");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u);
  EXPECT_EQ(sent[0][1].get<double>(), 10.0);
}

TEST_F(SplitMethodsWindow, LeavingTheItemTabAndComingBackStartsAfresh) {
  openSplit("item");
  ASSERT_TRUE(bed.waitFor("splitDishRow_l-a"));
  ASSERT_TRUE(tapNow("splitDishRow_l-a"));
  ASSERT_TRUE(tapCheck(0));
  ASSERT_TRUE(bed.waitFor("splitDishCheckLine_1_l-a"));
  ASSERT_TRUE(tapNow("splitTab_custom"));
  ASSERT_TRUE(bed.waitFor("SplitCustomView"));
  ASSERT_TRUE(tapNow("splitTab_item"));
  ASSERT_TRUE(bed.waitFor("splitDishRow_l-a"));
  EXPECT_EQ(bed.find("splitDishCheckLine_1_l-a"), nullptr);
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/order/unmerge-items").size(), 2u);
  // The sample store does not group like products: no merge.
  EXPECT_TRUE(bed.shell().bed.server.requestsTo("POST", "/v2/order/merge-items").empty());
}

}  // namespace
}  // namespace kelth
