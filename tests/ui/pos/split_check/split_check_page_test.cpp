// The split-check page on "/split-check": its tab set from the current
// order, the route's result and the print flag handed to the opener, one
// request per tap, and a refused split that keeps the page as it was.

#include <gtest/gtest.h>

#include "payments/notifier/payment_notifier.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/future_action.h"
#include "ui/pos/split_check/amount/split_custom_controller.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::SplitBed;
using testing::splitLine;
using testing::splitOrder;
using testing::splitSeat;

std::shared_ptr<Order> orderOf(const Json& json) { return fromJson<std::shared_ptr<Order>>(json); }

TEST(SplitCheckTabs, FollowTheOrderKindGroupAndSeats) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    int seats;
    QStringList tabs;
  };
  const std::vector<Case> cases = {
      {"a plain order", {}, 2, {"evenly", "item", "custom"}},
      {"two seat entries give no seat tab", {}, 2, {"evenly", "item", "custom"}},
      {"three entries put seat after evenly", {}, 3, {"evenly", "seat", "item", "custom"}},
      {"a split group", [](Json& o) { o["orderGroupID"] = "g-1"; }, 3, {"evenly", "seat", "item"}},
      {"an empty group id counts as none", [](Json& o) { o["orderGroupID"] = ""; }, 2, {"evenly", "item", "custom"}},
      {"a null group id counts as none", [](Json& o) { o["orderGroupID"] = nullptr; }, 1, {"evenly", "item", "custom"}},
      {"a custom split", [](Json& o) { o["isCustom"] = true; }, 2, {"custom"}},
      {"custom wins over group and seats",
       [](Json& o) {
         o["isCustom"] = true;
         o["orderGroupID"] = "g-1";
       },
       6,
       {"custom"}},
      {"isCustom false", [](Json& o) { o["isCustom"] = false; }, 4, {"evenly", "seat", "item", "custom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json seats = Json::array();
    for (int s = 0; s < c.seats; ++s) seats.push_back(splitSeat(s, Json::array()));
    EXPECT_EQ(SplitCheckPageController::tabMethods(*orderOf(splitOrder(seats, c.edit))), c.tabs);
  }
  EXPECT_EQ(SplitCheckPageController::methodText("seat"), "ESplitMethod.seat");
  EXPECT_EQ(SplitCheckPageController::methodText("custom"), "ESplitMethod.custom");
}

TEST(SplitCheckPage, OpensOnTheEvenSplitWhateverTheTabsAndSwitchesViewsAfresh) {
  SplitBed t;
  t.lock(splitOrder(Json::array({splitSeat(0, Json::array()), splitSeat(1, Json::array()), splitSeat(2, Json::array())}),
                    [](Json& o) {
                      o["isCustom"] = true;
                      o["orderGroupID"] = "g-1";
                    }));
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabNames(), QStringList{"custom"});
  // The only tab is not the selected one: the even split shows under it.
  EXPECT_EQ(page->selected(), "evenly");
  ASSERT_NE(qobject_cast<SplitEvenlyController*>(page->view()), nullptr);
  const QVariantList tabs = page->tabs();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_EQ(tabs[0].toMap().value("key").toString(), "splitCustom");
  page->tabHeader("seat");  // not offered
  EXPECT_EQ(page->selected(), "evenly");
  page->tabHeader("custom");
  EXPECT_EQ(page->selected(), "custom");
  EXPECT_NE(qobject_cast<SplitCustomController*>(page->view()), nullptr);

  SplitBed u;
  u.lock();  // seats 2, 0 and 1: the seat tab is offered
  page = u.open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabNames(), (QStringList{"evenly", "seat", "item", "custom"}));
  auto* even = qobject_cast<SplitEvenlyController*>(page->view());
  ASSERT_NE(even, nullptr);
  even->setCount(7);
  page->tabHeader("seat");
  EXPECT_NE(qobject_cast<SplitSeatController*>(page->view()), nullptr);
  page->tabHeader("evenly");
  even = qobject_cast<SplitEvenlyController*>(page->view());
  ASSERT_NE(even, nullptr);
  EXPECT_EQ(even->count(), 2);  // from the guest count again
}

TEST(SplitCheckPage, BackGivesNoResultAndACompletedSplitGivesTrue) {
  struct Case {
    const char* name;
    bool confirm;
    bool print;
  };
  for (const Case& c : {Case{"back", false, false}, Case{"confirm", true, false}, Case{"confirm and print", true, true}}) {
    SCOPED_TRACE(c.name);
    SplitBed t;
    t.lock();
    SplitCheckPageController* page = t.open();
    ASSERT_NE(page, nullptr);
    if (!c.confirm) {
      t.nav().back();
    } else if (c.print) {
      page->confirmSplitAndPrintOnClicked();
    } else {
      page->confirmSplitOnClicked();
    }
    ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
    EXPECT_EQ(t.outcome->split, c.confirm);
    EXPECT_EQ(t.outcome->print, c.print);
    EXPECT_FALSE(t.flag().value());
    EXPECT_EQ(t.nav().currentRoute(), "/main");
    EXPECT_EQ(t.splitRequests("evenly"), c.confirm ? 1u : 0u);
    EXPECT_EQ(t.context->dialogs().alertCount(), 0);
  }
}

TEST(SplitCheckPage, ConfirmAndPrintSetsTheFlagBeforeTheRequestCompletes) {
  SplitBed t;
  t.lock();
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  page->confirmSplitAndPrintOnClicked();
  // No turn of the event loop yet: the request is on its way, not answered.
  EXPECT_TRUE(t.flag().value());
  EXPECT_TRUE(page->guard()->busy());
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_TRUE(t.outcome->split);
  EXPECT_TRUE(t.outcome->print);
  EXPECT_FALSE(t.flag().value());
}

TEST(SplitCheckPage, ADoublePressSendsOneRequest) {
  SplitBed t;
  t.lock();
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  page->confirmSplitOnClicked();
  page->confirmSplitAndPrintOnClicked();  // refused while the first runs
  page->confirmSplitOnClicked();
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_EQ(t.splitRequests("evenly"), 1u);
  EXPECT_TRUE(t.outcome->split);
  EXPECT_FALSE(t.outcome->print);
}

TEST(SplitCheckPage, ARefusedSplitKeepsThePageAndBackThenClearsTheFlag) {
  SplitBed t;
  t.lock();
  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  auto* even = qobject_cast<SplitEvenlyController*>(page->view());
  ASSERT_NE(even, nullptr);
  even->setCount(3);
  t.bed.server.replyOnce("POST", "/v2/order/split/evenly", StandinReply::text("The order is being paid", 500));
  page->confirmSplitAndPrintOnClicked();
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  t.settle();
  // Shown once, by the interceptor; the page and its view stay as they were.
  EXPECT_EQ(t.context->dialogs().alertCount(), 1);
  EXPECT_EQ(t.page(), page);
  EXPECT_EQ(page->view(), even);
  EXPECT_EQ(even->count(), 3);
  EXPECT_FALSE(t.outcome.has_value());
  EXPECT_TRUE(t.flag().value());  // until the page closes
  EXPECT_EQ(t.splitRequests("evenly"), 1u);
  // Nothing of the order was split.
  EXPECT_FALSE(t.bed.server.store().table("orders")["order-900"].contains("orderGroupID") &&
               !t.bed.server.store().table("orders")["order-900"]["orderGroupID"].is_null());

  t.nav().back();
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_FALSE(t.outcome->split);
  EXPECT_TRUE(t.outcome->print);  // the value it had, for the opener to ignore
  EXPECT_FALSE(t.flag().value());
  EXPECT_EQ(t.splitRequests("evenly"), 1u);
}

TEST(SplitCheckPage, ThePageClearsTheFlagWhenItClosesWhoeverOpenedIt) {
  // A plain push, as a page that does not await the route.
  SplitBed t;
  t.lock();
  ASSERT_TRUE(t.nav().push(kSplitCheckRoute));
  SplitCheckPageController* page = t.page();
  ASSERT_NE(page, nullptr);
  t.bed.server.replyOnce("POST", "/v2/order/split/evenly", StandinReply::text("No", 500));
  page->confirmSplitAndPrintOnClicked();
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_TRUE(t.flag().value());
  t.nav().back();
  t.settle();
  // The page goes with its controller (here at once, in the window after its slide).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(t.flag().value());
  // A later page left by back hands its opener no print of the earlier one.
  t.open();
  t.nav().back();
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  EXPECT_FALSE(t.outcome->print);
}

TEST(SplitCheckPage, AfterAnEvenSplitThePaymentPageShowsTheNewGroup) {
  SplitBed t;
  t.lock();
  ASSERT_TRUE(t.nav().push("/payment"));
  PaymentPageController* payment = t.nav().top<PaymentPageController>();
  ASSERT_NE(payment, nullptr);
  payment->open();
  ASSERT_TRUE(t.settleUntil([&] { return !payment->loading(); }));
  EXPECT_EQ(payment->checks().size(), 1);

  SplitCheckPageController* page = t.open();
  ASSERT_NE(page, nullptr);
  qobject_cast<SplitEvenlyController*>(page->view())->setCount(3);
  page->confirmSplitOnClicked();
  ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
  ASSERT_TRUE(t.outcome->split);
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/evenly");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Json::parse(requests[0].body), Json({{"splitCount", 3}}));
  // What the payment page does when the route returns: reload its state.
  ASSERT_TRUE(testing::waitFor(t.context->paymentNotifierProvider()->reloadOrder()));
  t.settle();
  EXPECT_EQ(payment->checks().size(), 3);
  EXPECT_TRUE(payment->showSplitStrip());
}

}  // namespace
}  // namespace kelth
