// The batch summary and the batch close of the card-transaction page against
// the stand-in local server and the PAX stand-in: the group totals, the
// periods, the confirmation, the print at once, the reload to the open view
// and the member named.

#include <gtest/gtest.h>

#include "tests/ui/pos/cc_transaction/cc_transaction_support.h"

namespace kelth {
namespace {

using testing::CcPageBed;
using testing::cardTxn;
using testing::seedTransactions;

// Two card types and four states, so each figure can be checked by hand. A "Return" and a "Refund"
// both count as returns and as transactions; the "Void" enters neither the sums nor the count.
TEST(BatchSummary, AGroupTotalIsSalesAndTipsLessReturnsAndAVoidAddsNothing) {
  CcPageBed bed;
  auto sale = cardTxn("A", "1", "Mia", 20, 3);
  auto back = cardTxn("B", "2", "Mia", 5);
  back.status = "Return";
  auto voided = cardTxn("V", "3", "Mia", 40, 4);
  voided.status = "Void";
  auto refund = cardTxn("R", "4", "Mia", 2, 0, "Amex");
  refund.status = "Refund";
  seedTransactions(bed.shell, {sale, back, voided, refund});
  auto page = bed.open();
  testing::waitFor(page->summary());
  ASSERT_EQ(bed.dialogs->asked, std::vector<QString>{"summary"});
  ASSERT_EQ(bed.dialogs->summaries.size(), 1u);
  // The view is built from the summary the dialog was handed, so the checks below read the very
  // strings it would show.
  BatchSummaryViewController view(bed.dialogs->summaries[0], "Mia", {});
  const QVariantList groups = view.groups();
  ASSERT_EQ(groups.size(), 2);
  // The Visa group: sale 20.00 plus tip 3.00 less return 5.00 gives 18.00. The void's 40.00 and
  // its tip of 4.00 are in no figure, and the count is 2 of its 3 rows.
  const QVariantMap visa = groups[0].toMap();
  EXPECT_EQ(visa["cardType"], "Visa");
  EXPECT_EQ(visa["count"], "2");
  EXPECT_EQ(visa["sales"], "$20.00");
  EXPECT_EQ(visa["tips"], "$3.00");
  EXPECT_EQ(visa["returns"], "$5.00");
  EXPECT_EQ(visa["total"], "$18.00");
  const QVariantMap amex = groups[1].toMap();
  EXPECT_EQ(amex["count"], "1");
  EXPECT_EQ(amex["sales"], "$0.00");
  EXPECT_EQ(amex["returns"], "$2.00");
  // Visa's 2 and Amex's 1 make 3. Amex has only its refund, so it stands at -2.00, and 18.00 less
  // 2.00 leaves 16.00.
  EXPECT_EQ(view.totals()["count"], "3");
  EXPECT_EQ(view.totals()["total"], "$16.00");
  // The period of the open view: the oldest listed transaction to now.
  EXPECT_EQ(view.period(), "March 14, 12:00 PM - March 14, 6:05 PM");
  // Nothing printed unless asked.
  EXPECT_TRUE(bed.printedSummaries.empty());
  EXPECT_EQ(bed.dialogs->staffNames[0], "Mia");
  // The gate was not consulted: looking at the summary needs no permission, unlike the batch
  // close.
  EXPECT_TRUE(bed.asked.empty());
}

TEST(BatchSummary, TheDayViewSpansSixToSixAndItsPrintIsASummaryReport) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1")});
  auto page = bed.open();
  testing::waitFor(page->showDay(QDate(2026, 3, 14)));
  // Must be set before summary() runs, because the hook is called while the dialog is open and
  // summary() is awaited to its end.
  bed.dialogs->onSummary = [](BatchSummaryViewController* view) { view->print(); };
  testing::waitFor(page->summary());
  ASSERT_EQ(bed.printedSummaries.size(), 1u);
  const BatchSummary& s = bed.printedSummaries[0];
  EXPECT_EQ(s.from.microsSinceEpoch(), DateTime::fromFields(2026, 3, 14, 6).microsSinceEpoch());
  EXPECT_EQ(s.to.microsSinceEpoch(), DateTime::fromFields(2026, 3, 15, 6).microsSinceEpoch());
  // The same report type serves the summary and the close; this flag tells them apart.
  EXPECT_FALSE(s.batchClosed);
  EXPECT_EQ(bed.printedBy[0], "Mia");
}

TEST(BatchSummary, DecliningTheConfirmationAsksNoTerminal) {
  CcPageBed bed;
  seedTransactions(bed.shell, {bed.charged("P1", "1", 10)});
  auto page = bed.open();
  testing::waitFor(page->batchClose());  // the gate refuses
  // The gate comes first: when it refuses, the confirmation is not even asked.
  EXPECT_TRUE(bed.dialogs->asked.empty());
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(false);
  testing::waitFor(page->batchClose());
  EXPECT_EQ(bed.asked.back(), std::vector<StaffPermission>{StaffPermission::tipAdjustBatchClose});
  EXPECT_EQ(bed.dialogs->asked.back(), "confirm:Notice|Close the card batch on every terminal now?");
  // The gate let this one through, so what stops the request, the print and the terminal is the
  // declined confirmation alone.
  EXPECT_TRUE(bed.requests("POST", "/api/creditcard/batch").empty());
  EXPECT_TRUE(bed.printedSummaries.empty());
  EXPECT_EQ(bed.pax.frames().size(), 1u);  // the sale only
}

TEST(BatchSummary, TheCloseIsPrintedAtOnceNamesTheSignedInMemberAndReturnsToTheOpenView) {
  CcPageBed bed;
  auto sale = bed.charged("P1", "1", 10);
  // Tip and total are set by hand on the charged sale, 10 + 2 = 12, the total the printed detail
  // must show.
  sale.tipAmount = 2;
  sale.totalAmount = 12;
  seedTransactions(bed.shell, {sale});
  auto page = bed.open();
  // Moves away from the open view first; otherwise the return to it at the end would prove
  // nothing.
  testing::waitFor(page->showDay(QDate(2026, 3, 14)));
  ASSERT_FALSE(page->notifier().unbatchedView());
  const auto loads = [&] { return bed.requests("GET", "/api/creditcard/transactions/unbatched").size(); };
  const std::size_t before = loads();
  // Leo authorises; Mia stays signed in and names the report.
  bed.gateAnswers.push_back(testing::staffNamed(bed.shell, "Leo"));
  bed.dialogs->confirms.push_back(true);
  std::size_t loadsWhileShown = 0;
  // Samples the number of loads while the dialog is up. Compared with the count after the close,
  // it shows on which side of the dialog the reload falls.
  bed.dialogs->onSummary = [&](BatchSummaryViewController*) { loadsWhileShown = loads(); };
  testing::waitFor(page->batchClose());
  ASSERT_EQ(bed.requests("POST", "/api/creditcard/batch").size(), 1u);
  ASSERT_EQ(bed.printedSummaries.size(), 1u);
  EXPECT_TRUE(bed.printedSummaries[0].batchClosed);
  ASSERT_EQ(bed.printedSummaries[0].details.size(), 1u);
  EXPECT_DOUBLE_EQ(bed.printedSummaries[0].details[0].total(), 12);
  EXPECT_EQ(bed.printedBy[0], "Mia");
  EXPECT_EQ(bed.dialogs->asked.back(), "batchSummary");
  EXPECT_EQ(bed.dialogs->staffNames.back(), "Mia");
  // Reloaded only once the dialog closed, into the open view.
  EXPECT_EQ(loadsWhileShown, before + 1);  // the close's own read
  EXPECT_EQ(loads(), before + 2);
  EXPECT_TRUE(page->notifier().unbatchedView());
  EXPECT_FALSE(page->datePicker()->hasDate());
  // The only sale was settled by the close, so the open view comes back empty.
  EXPECT_TRUE(page->sortedRows().empty());
}

// One pending tip fails on the terminal, and the question whether to go on is answered with no.
// Both sales must then stay open, although P2 had nothing wrong with it.
TEST(BatchSummary, DecliningToGoOnAfterFailedTipAdjustsSettlesNothing) {
  CcPageBed bed;
  auto pending = bed.charged("P1", "1", 10);
  pending.status = "Pending Adjust";
  pending.tipAmount = 1;
  seedTransactions(bed.shell, {pending, bed.charged("P2", "2", 10)});
  // Set after both sales were charged, so the terminal declines only what is sent for P1 from now
  // on, the tip adjust.
  bed.pax.setModeFor("P1", standin::TerminalMode::Decline);
  auto page = bed.open();
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(true);
  // The second question goes through the alerts, not the dialogs, so its answer is queued there.
  bed.alerts->confirms.push_back(false);  // "continueBatchClose"
  testing::waitFor(page->batchClose());
  ASSERT_EQ(bed.dialogs->summaries.size(), 1u);
  EXPECT_TRUE(bed.dialogs->summaries[0].details.empty());
  // Printed at once, but an empty summary prints nothing (the print service's rule).
  ASSERT_EQ(bed.printedSummaries.size(), 1u);
  EXPECT_TRUE(bed.printedSummaries[0].details.empty());
  const auto batch = bed.requests("POST", "/api/creditcard/batch");
  ASSERT_EQ(batch.size(), 1u);
  // The request is still sent, but with an empty array: no transaction is named for settling.
  EXPECT_EQ(batch[0].json(), Json::array());
  EXPECT_EQ(page->sortedRows().size(), 2u);
}

}  // namespace
}  // namespace kelth
