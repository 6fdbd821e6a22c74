// The back-office roads in the real window, tapped as staff tap them: the
// sales summary from the more-settings tile (a split order expanded, an
// order previewed, a filter ticked, the payout tab) and the payout page (an
// amount on the keypad, the payout confirmed, a void from the history's
// menu through the passcode and the confirm alert).

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/tables/summary_report.h"
#include "standin/sample_back_office.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

void grant(WindowTestBed& bed, const char* staffType, const char* right) {
  for (auto& staff : bed.shell().bed.server.store().table("data")["staffs"])
    for (auto& entry : staff["permissionsList"])
      if (entry["staffType"]["name"] == staffType) entry["staffType"][right] = true;
}

void enterPin(WindowTestBed& bed, const char* pin) {
  ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
  for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
  ASSERT_TRUE(bed.tap("gateEnter"));
  bed.advance(300ms);
}

void tapOutside(WindowTestBed& bed) { bed.tapAt(QPointF(10, bed.window().height() - 10)); }

class BackOfficeRoads : public ::testing::Test {
 protected:
  BackOfficeRoads() {
    standin::seedBackOffice(bed.shell().bed.server.store(), DateTime::fromQDateTime(bed.shell().now));
    grant(bed, "Manager", "payout");
    grant(bed, "Manager", "modifyPayout");
  }
  // Through the more-settings entry (by its place) and the passcode of its right.
  void openFromMore(const char* entry, const char* page) {
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.tap("appBarAction_more"));
    ASSERT_TRUE(bed.waitFor("moreSettingsPanel"));
    ASSERT_TRUE(bed.tap(QString("moreSetting_") + entry));
    enterPin(bed, "1111");
    ASSERT_TRUE(bed.waitForPage(page));
  }
  std::size_t requestsTo(const char* method, const char* path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }
  WindowTestBed bed;
};

TEST_F(BackOfficeRoads, SummaryExpandsPreviewsFiltersAndShowsPayouts) {
  openFromMore("3", "SummaryPage");
  ASSERT_TRUE(bed.waitFor("summaryOrderRow_7"));
  ASSERT_TRUE(bed.tap("summaryOrderRow_7"));
  ASSERT_TRUE(bed.waitFor("summaryOrderRow_10"));

  // A plain row opens its preview over the page; a tap beside it closes it.
  ASSERT_TRUE(bed.tap("summaryOrderRow_0"));
  ASSERT_TRUE(bed.waitFor("OrderPreview"));
  QQuickItem* card = bed.find("OrderPreview");
  const QRectF frame = WindowTestBed::frameOf(card);
  EXPECT_NEAR(frame.center().x(), bed.window().width() / 2.0, 2);
  EXPECT_NEAR(frame.center().y(), bed.window().height() / 2.0, 2);
  tapOutside(bed);
  ASSERT_TRUE(bed.waitGone("OrderPreview"));
  // The summary's rows come from the order store, so the preview's load
  // finds its order and nothing is alerted.
  bed.settle();
  EXPECT_EQ(bed.find("statusAlert"), nullptr);

  // An employee ticked in the filter bar narrows the list.
  ASSERT_TRUE(bed.tap("filterBox_summaryPage.employee_open"));
  ASSERT_TRUE(bed.waitFor("filterItem_summaryPage.employee_1"));
  bed.shoot("Window_SummaryFilterOpen");
  ASSERT_TRUE(bed.tap("filterItem_summaryPage.employee_1"));  // Leo
  ASSERT_TRUE(bed.tap("filterSave"));
  ASSERT_TRUE(bed.waitGone("filterSave"));
  EXPECT_EQ(bed.shell().context->summaryFilters().server.value(), (std::vector<std::string>{"Leo"}));
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("summaryOrderRow_").size() == 3; }));
  ASSERT_TRUE(bed.waitFor("chipClose_Leo"));

  bed.shoot("Window_SummaryFiltered");
  ASSERT_TRUE(bed.tap("summaryTab_payout"));
  ASSERT_TRUE(bed.waitFor("SummaryPayoutList"));
  EXPECT_EQ(bed.find("SummaryPageFilter"), nullptr);
  EXPECT_EQ(bed.find("summaryPrint"), nullptr);
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
}

TEST_F(BackOfficeRoads, PayoutThenVoidFromTheHistory) {
  openFromMore("2", "PayoutPage");
  ASSERT_TRUE(bed.waitFor("payoutAmountBox"));
  ASSERT_TRUE(bed.tap("payoutAmountBox"));
  ASSERT_TRUE(bed.waitFor("PayoutAmountPopup"));
  // The keypad closes only by its own keys.
  tapOutside(bed);
  bed.settle();
  ASSERT_NE(bed.find("PayoutAmountPopup"), nullptr);
  for (const char* key : {"1", "2", "5", "0"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + key)) << key;
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("PayoutAmountPopup"));
  ASSERT_TRUE(bed.waitFor([&] {
    QQuickItem* text = bed.find("payoutAmountText");
    return text && text->property("text").toString() == "$12.50";
  }));

  ASSERT_TRUE(bed.tap("payoutButton"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  bed.advance(500ms);
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).contains("Payout Complete"));
  ASSERT_TRUE(bed.tap("alertOk"));
  EXPECT_EQ(requestsTo("POST", "/api/payout"), 1u);

  ASSERT_TRUE(bed.tap("payoutTab_history"));
  ASSERT_TRUE(bed.waitFor("payoutHistoryRow_0"));
  // The table is wider than the page: scrolled to its last column.
  QQuickItem* scroller = bed.find("payoutHistoryScroller");
  ASSERT_NE(scroller, nullptr);
  scroller->setProperty("contentX", scroller->property("contentWidth").toReal() - scroller->width());
  bed.settle();
  ASSERT_TRUE(bed.tap("payoutMenu_0"));
  ASSERT_TRUE(bed.waitFor("payoutVoid_0"));
  bed.shoot("Window_PayoutHistoryMenu");
  ASSERT_TRUE(bed.tap("payoutVoid_0"));
  // Mia holds the right: the gate lets her through.
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  bed.advance(500ms);
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo("DELETE", "/api/payout") == 1; }));
  ASSERT_TRUE(bed.waitFor([&] {
    QQuickItem* row = bed.find("payoutHistoryRow_0");
    return row && WindowTestBed::texts(row).contains("Void");
  }));
}

}  // namespace
}  // namespace kelth
