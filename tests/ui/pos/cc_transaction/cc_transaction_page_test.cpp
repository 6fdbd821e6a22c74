// The card-transaction page against the stand-in local server and the PAX
// stand-in: the list order, the selection and its tip saves, the keypad,
// the void with its guards, rights and records, the refund, the search and
// the tip adjust.

#include <gtest/gtest.h>

#include <QPointer>

#include "tests/ui/pos/cc_transaction/cc_transaction_support.h"

namespace kelth {
namespace {

using testing::CcPageBed;
using testing::cardTxn;
using testing::seedTransactions;
using testing::storedTransaction;

// Keeps the order of the rows, so one comparison checks both which rows are listed and how they
// are sorted.
std::vector<std::string> invoices(const CcTransactionPageController& page) {
  std::vector<std::string> out;
  for (const auto& t : page.sortedRows()) out.push_back(t.invoiceNumber);
  return out;
}

// Position of the row in the sorted list, or -1 when the reference is not listed. Rows are found
// by reference because their index changes with the view and the sorting.
int rowOf(const CcTransactionPageController& page, const std::string& reference) {
  const auto rows = page.sortedRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].POSReferenceNumber == reference) return int(i);
  return -1;
}

// Waits for the whole selection, including the save of the previous row's tip that it may start.
// An unlisted reference turns -1 into the largest size_t, so at() throws instead of picking a
// wrong row.
void select(CcTransactionPageController& page, const std::string& reference) {
  testing::waitFor(page.select(page.sortedRows().at(std::size_t(rowOf(page, reference)))));
}

// Invoice numbers sort as text: "100" comes before "9" because '1' is less than '9', and "Card
// Order" follows the digits. The closed "10" joins them only in the day view, ahead of "100", of
// which it is a prefix.
TEST(CcTransactionPage, RowsInInvoiceTextOrderAndNothingSelectedDoesNothing) {
  CcPageBed bed;
  auto closed = cardTxn("C", "10");
  closed.isBatchClosed = true;
  seedTransactions(bed.shell, {cardTxn("A", "9"), closed, cardTxn("B", "100"), cardTxn("D", "Card Order")});
  auto page = bed.open();
  EXPECT_TRUE(page->loaded());
  // The open view: the closed batch's row is not among them.
  EXPECT_EQ(invoices(*page), (std::vector<std::string>{"100", "9", "Card Order"}));
  testing::waitFor(page->showDay(QDate(2026, 3, 14)));
  EXPECT_EQ(invoices(*page), (std::vector<std::string>{"10", "100", "9", "Card Order"}));
  const QVariantList rows = page->rows();
  // Row 0 is now the closed transaction, so this pins every column at once, the batch state in the
  // last one.
  EXPECT_EQ(rows.at(0).toStringList(), (QStringList{"10", "Visa", "AC", "4242", "$10.00", "$0.00", "$10.00",
                                                    "Approved", "Closed"}));
  EXPECT_EQ(rows.at(1).toStringList().last(), "Open");
  EXPECT_EQ(page->selectedRow(), -1);

  // Nothing selected: void, print and keys do nothing.
  testing::waitFor(page->voidTransaction());
  page->print();
  EXPECT_FALSE(page->pressKey("5"));
  EXPECT_FALSE(page->backspace());
  // None of the calls got as far as the gate, the slip printer or an alert, so the missing
  // selection is checked before anything else.
  EXPECT_TRUE(bed.asked.empty());
  EXPECT_TRUE(bed.slips.empty());
  EXPECT_TRUE(bed.alerts->calls.empty());

  select(*page, "A");
  page->print();
  ASSERT_EQ(bed.slips.size(), 1u);
  EXPECT_EQ(bed.slips[0].POSReferenceNumber, "A");
  // A print from the page passes true here, while the slip of a new refund is expected with false
  // further down.
  EXPECT_TRUE(bed.overrides[0]);
  EXPECT_EQ(page->selectedRow(), rowOf(*page, "A"));
  EXPECT_EQ(page->actions().size(), 6);
  EXPECT_EQ(page->actions().at(0).toMap()["label"], "ccTransactionPage.delete");
  EXPECT_TRUE(page->actions().at(5).toMap()["dark"].toBool());
}

TEST(CcTransactionPage, TheKeypadEditsTheSelectedTipInCents) {
  CcPageBed bed;
  // B's sale above the tip typed, so leaving sends it unasked.
  seedTransactions(bed.shell, {cardTxn("A", "1", "Mia", 10, 1.23), cardTxn("B", "2", "Mia", 20)});
  auto page = bed.open();
  ASSERT_TRUE(page->showKeypad());
  select(*page, "B");
  // Works on whole cents: a digit multiplies by ten and adds, "00" multiplies by a hundred, back
  // drops the last digit. So 1 becomes 100, and then 1002, shown as 10.02. Back on an empty tip is
  // accepted and leaves 0.00.
  const struct {
    const char* key;
    double tip;
  } steps[] = {{"5", 0.05}, {"back", 0.00}, {"back", 0.00}, {"1", 0.01}, {"00", 1.00}, {"2", 10.02}};
  for (const auto& s : steps) {
    if (std::string(s.key) == "back") EXPECT_TRUE(page->backspace());
    else EXPECT_TRUE(page->pressKey(s.key));
    EXPECT_DOUBLE_EQ(page->selected()->tipAmount, s.tip) << s.key;
    // The list shows the new tip at once; nothing is sent yet.
    EXPECT_DOUBLE_EQ(page->sortedRows().at(std::size_t(rowOf(*page, "B"))).tipAmount, s.tip);
  }
  EXPECT_TRUE(bed.requests("POST", "/api/creditcard/tip/adjust").empty());
  EXPECT_EQ(page->rows().at(1).toStringList().at(5), "$10.02");

  // Destroying the page sends the selected row's tip, with nobody left to await it. The test waits
  // for the request before it opens the next page, so the two do not mix.
  page.reset();
  ASSERT_TRUE(bed.shell.settleUntil([&] { return !bed.requests("POST", "/api/creditcard/tip/adjust").empty(); }));
  auto again = bed.open();
  select(*again, "A");
  // Typing continues from the stored tip instead of starting over: 1.23 is 123 cents, 4 makes
  // 1234, "00" makes 123400, and back leaves 12340, which is 123.40.
  EXPECT_TRUE(again->pressKey("4"));
  EXPECT_DOUBLE_EQ(again->selected()->tipAmount, 12.34);
  EXPECT_TRUE(again->pressKey("00"));
  EXPECT_DOUBLE_EQ(again->selected()->tipAmount, 1234.00);
  EXPECT_TRUE(again->backspace());
  EXPECT_DOUBLE_EQ(again->selected()->tipAmount, 123.40);
}

// The row is Leo's own, so it is the role that refuses the keys and not the question of who served
// the sale.
TEST(CcTransactionPage, KeysAreRefusedForARoleWithoutTheTipAdjustFlag) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1", "Leo", 10, 2)});
  bed.shell.signIn("2222");  // Leo, a server without the flag
  auto page = bed.open();
  select(*page, "A");
  EXPECT_FALSE(page->showKeypad());
  // The tap returns nothing, so only the unchanged tip at the end shows that it was refused as
  // well.
  page->tapKey("5");
  EXPECT_FALSE(page->pressKey("5"));
  EXPECT_FALSE(page->backspace());
  EXPECT_DOUBLE_EQ(page->selected()->tipAmount, 2);
}

// Follows a typed tip on its two ways to the server: choosing another row, where the selection
// waits for the save, and destroying the page, where the save finishes on its own.
TEST(CcTransactionPage, AnotherRowSendsThePreviousTipOnceWithItsReferenceAndLeavingSendsTheSelectedOne) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1"), cardTxn("B", "2")});
  auto page = bed.open();
  select(*page, "A");
  // The first selection has no previous row, so there is nothing to send.
  EXPECT_TRUE(bed.requests("POST", "/api/creditcard/tip/adjust").empty());
  // 2 gives 0.02 and 5 makes it 0.25. Both stay on the page until another row is chosen.
  page->pressKey("2");
  page->pressKey("5");
  select(*page, "B");
  auto saves = bed.requests("POST", "/api/creditcard/tip/adjust");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].queryValue("transaction_id"), "A");
  EXPECT_EQ(saves[0].queryValue("tip"), "0.25");
  // A's row is the server's answer now.
  EXPECT_EQ(page->sortedRows().at(0).status, "Pending Adjust");
  EXPECT_EQ(page->selected()->POSReferenceNumber, "B");
  // Choosing the row already selected is no change of row and must not send anything.
  select(*page, "B");
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/tip/adjust").size(), 1u);

  page->pressKey("7");
  // A QPointer turns null when its object is destroyed, which proves below that the notifier went
  // with the page. The save that still arrives therefore cannot depend on it.
  const QPointer<CcTransaction> notifier(&page->notifier());
  page.reset();
  EXPECT_TRUE(notifier.isNull());
  ASSERT_TRUE(bed.shell.settleUntil([&] { return bed.requests("POST", "/api/creditcard/tip/adjust").size() == 2; }));
  saves = bed.requests("POST", "/api/creditcard/tip/adjust");
  EXPECT_EQ(saves[1].queryValue("transaction_id"), "B");
  EXPECT_EQ(saves[1].queryValue("tip"), "0.07");
  EXPECT_DOUBLE_EQ(storedTransaction(bed.shell, "B")["tipAmount"].get<double>(), 0.07);
}

// A tip over the sale amount is sent only once confirmed; declined, the row
// keeps the tip the server holds.
TEST(CcTransactionPage, ATipOverTheSaleIsAskedBeforeItIsSent) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1", "Mia", 10), cardTxn("B", "2")});
  auto page = bed.open();
  select(*page, "A");
  for (const char* k : {"1", "5", "0", "0"}) page->pressKey(k);  // 15.00 on a sale of 10.00
  // The answer is queued before the selection, because the question is asked while the selection
  // runs.
  bed.dialogs->confirms.push_back(false);
  select(*page, "B");
  EXPECT_TRUE(bed.requests("POST", "/api/creditcard/tip/adjust").empty());
  ASSERT_FALSE(bed.dialogs->asked.empty());
  // Only the kind of dialog is pinned, eight characters, so the wording can change without
  // breaking this test.
  EXPECT_EQ(bed.dialogs->asked.back().left(8), "confirm:");
  EXPECT_DOUBLE_EQ(page->sortedRows().at(0).tipAmount, 0);
  // Declining drops the tip, not the move: the selection still goes to B.
  EXPECT_EQ(page->selected()->POSReferenceNumber, "B");

  select(*page, "A");
  for (const char* k : {"1", "5", "0", "0"}) page->pressKey(k);
  bed.dialogs->confirms.push_back(true);
  select(*page, "B");
  const auto saves = bed.requests("POST", "/api/creditcard/tip/adjust");
  // Checks the last save and not the number of them; what matters is that A's confirmed 15.00 was
  // sent.
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back().queryValue("transaction_id"), "A");
  EXPECT_DOUBLE_EQ(std::stod(saves.back().queryValue("tip").value_or("0")), 15.0);
}

// The other roads that send a typed tip: leaving the page sends none over
// the sale (nobody is left to confirm it), the tip adjust asks first and,
// declined, sends the row's old tip.
TEST(CcTransactionPage, LeavingOrAdjustingSendsNoTipOverTheSaleUnconfirmed) {
  CcPageBed bed;
  seedTransactions(bed.shell, {bed.charged("A", "1", 10), cardTxn("B", "2", "Mia", 10)});
  // Counts only the tips above the sale. A save that carries the old tip is allowed and must not
  // fail the test.
  const auto overSale = [&] {
    std::size_t n = 0;
    for (const auto& r : bed.requests("POST", "/api/creditcard/tip/adjust"))
      if (std::stod(r.queryValue("tip").value_or("0")) > 10) ++n;
    return n;
  };
  const auto confirms = [&] {
    std::size_t n = 0;
    for (const QString& a : bed.dialogs->asked) n += a.startsWith("confirm:");
    return n;
  };
  auto page = bed.open();
  select(*page, "B");
  for (const char* k : {"1", "5", "0", "0"}) page->pressKey(k);
  // A typed 15.00 is dropped here, unlike a tip within the sale, which leaving the page does send.
  page.reset();
  // The next page's load is answered after anything the old one sent.
  page = bed.open();
  EXPECT_EQ(overSale(), 0u);
  EXPECT_DOUBLE_EQ(storedTransaction(bed.shell, "B")["tipAmount"].get<double>(), 0);

  select(*page, "A");
  for (const char* k : {"1", "5", "0", "0"}) page->pressKey(k);
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(false);
  testing::waitFor(page->tipAdjust());
  EXPECT_EQ(confirms(), 1u);
  EXPECT_EQ(overSale(), 0u);
  // The row is back at its old tip of 0, which the next typing relies on. Had 15.00 stayed, the
  // same four keys would have made 150015.00 of it.
  EXPECT_DOUBLE_EQ(page->selected()->tipAmount, 0);

  for (const char* k : {"1", "5", "0", "0"}) page->pressKey(k);
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(true);
  testing::waitFor(page->tipAdjust());
  // Both counters run over the whole test: the declined question and this one make two, but only
  // the confirmed tip was sent.
  EXPECT_EQ(confirms(), 2u);
  EXPECT_EQ(overSale(), 1u);
  EXPECT_DOUBLE_EQ(storedTransaction(bed.shell, "A")["tipAmount"].get<double>(), 15);
}

// Walks through the guards in their order. The row's state is checked before the gate is asked;
// the gate depends on who served the sale; the card order and EBT cases are decided only after the
// gate has agreed.
TEST(CcTransactionPage, TheVoidIsGuardedByTheRowsStateAndByTheRightsOfWhoServedIt) {
  CcPageBed bed;
  auto closed = cardTxn("C", "3");
  closed.isBatchClosed = true;
  auto voided = cardTxn("V", "4");
  voided.status = "Void";
  auto returned = cardTxn("R", "5");
  returned.isReturned = true;
  auto ebt = cardTxn("E", "6");
  ebt.transactionType = "ebt";
  seedTransactions(bed.shell, {cardTxn("M", "1", "Mia"), cardTxn("L", "2", "Leo"), closed, voided, returned, ebt,
                               cardTxn("O", "Card Order")});
  auto page = bed.open();
  testing::waitFor(page->showDay(QDate(2026, 3, 14)));
  // Closed, voided and returned rows end at once. No permission is asked for, so nobody types a
  // passcode for a void that cannot happen.
  for (const char* reference : {"C", "V", "R"}) {
    select(*page, reference);
    testing::waitFor(page->voidTransaction());
  }
  EXPECT_TRUE(bed.asked.empty());

  using P = StaffPermission;
  select(*page, "M");
  testing::waitFor(page->voidTransaction());  // the gate refuses
  select(*page, "L");
  testing::waitFor(page->voidTransaction());
  ASSERT_EQ(bed.asked.size(), 2u);
  // Mia is signed in. Her own sale needs the void right alone, while Leo's sale also needs the
  // right to work on other people's orders.
  EXPECT_EQ(bed.asked[0], std::vector<P>{P::voidTransactions});
  EXPECT_EQ(bed.asked[1], (std::vector<P>{P::fullAccessOrder, P::voidTransactions}));
  EXPECT_TRUE(bed.dialogs->asked.empty());

  // A card order's payment: only once authorised; an EBT sale: not a word.
  select(*page, "O");
  // The gate still refuses at this point, so the reason stays unsaid and there is no alert yet.
  testing::waitFor(page->voidTransaction());
  EXPECT_TRUE(bed.alerts->calls.empty());
  bed.allowAs("Mia");
  testing::waitFor(page->voidTransaction());
  ASSERT_EQ(bed.alerts->calls.size(), 1u);
  EXPECT_EQ(bed.alerts->calls[0].kind, "infoAlert");
  EXPECT_EQ(bed.alerts->calls[0].text, "Card order must be voided first");
  select(*page, "E");
  bed.allowAs("Mia");
  testing::waitFor(page->voidTransaction());
  // The count is still 1, the card order's notice. The EBT void passed the gate and then ended
  // without an alert, a confirmation or a request.
  EXPECT_EQ(bed.alerts->calls.size(), 1u);
  EXPECT_TRUE(bed.dialogs->asked.empty());
  EXPECT_TRUE(bed.requests("POST", "/v2/creditcard/void").empty());
}

// Three things are kept apart here: Leo served and authorises, Mia is signed in, and the record
// must carry the one who authorised.
TEST(CcTransactionPage, AConfirmedVoidRunsOnTheTerminalAndItsRecordNamesTheAuthorisingMember) {
  CcPageBed bed;
  auto sale = bed.charged("P1", "1", 48.5, "Leo");
  seedTransactions(bed.shell, {sale});
  auto page = bed.open();
  select(*page, "P1");

  // Declined: no terminal is asked.
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(false);
  testing::waitFor(page->voidTransaction());
  EXPECT_EQ(bed.dialogs->asked.back(), "confirm:Notice|Void this card transaction on its terminal?");
  // The sale is still in force after the declined confirmation, so the void seen further down
  // comes from the second attempt.
  EXPECT_FALSE(bed.pax.transactions().at(0).voided);

  // Leo authorised it by passcode while Mia stays signed in.
  bed.gateAnswers.push_back(testing::staffNamed(bed.shell, "Leo"));
  bed.dialogs->confirms.push_back(true);
  testing::waitFor(page->voidTransaction());
  EXPECT_TRUE(bed.pax.transactions().at(0).voided);
  const auto voids = bed.requests("POST", "/v2/creditcard/void");
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0].json()["staff"], "Leo");
  // The list covers both attempts, so the declined one raised no alert. The loading notice must be
  // dismissed before the result is shown, or it would stay over the page.
  EXPECT_EQ(bed.alerts->kinds(), (std::vector<std::string>{"loading", "dismiss", "successAlert"}));
  EXPECT_EQ(bed.alerts->calls[0].mask, MaskType::Black);
  EXPECT_EQ(bed.alerts->calls.back().text, "Transaction voided : $48.50");
  EXPECT_EQ(page->sortedRows().at(0).status, "Void");
  ASSERT_EQ(bed.voidSlips.size(), 1u);
  // Authorising by passcode lends the right for this one action and does not change who is signed
  // in.
  EXPECT_EQ(bed.shell.staff().staff()->nickName, "Mia");
  // The selection stays.
  EXPECT_EQ(page->selected()->POSReferenceNumber, "P1");
}

// In both halves the terminal has already moved the money when the server fails. It cannot be
// treated as a plain failure: staff must be told what happened, and the log must identify it
// without card data.
TEST(CcTransactionPage, AVoidOrRefundTheServerDoesNotRecordIsReportedWithoutCardDataInTheLog) {
  CcPageBed bed;
  auto sale = bed.charged("P1", "1", 30, "Mia");
  // A full number is put on the sale so that the log check has something to find. The alert may
  // show only its last four digits.
  sale.cardNum = "4111111111114242";
  seedTransactions(bed.shell, {sale});
  auto page = bed.open();
  select(*page, "P1");
  bed.allowAs("Mia");
  bed.dialogs->confirms.push_back(true);
  // Replaces just the next reply on this path, so it has to be queued before the void starts.
  bed.shell.bed.server.replyOnce("POST", "/v2/creditcard/void", standin::StandinReply::text("down", 500));
  testing::waitFor(page->voidTransaction());
  EXPECT_TRUE(bed.pax.transactions().at(0).voided);
  ASSERT_EQ(bed.alerts->calls.back().kind, "failedAlert");
  EXPECT_EQ(bed.alerts->calls.back().text,
            "Card 4242 was voided for $30.00 on the terminal, but the server did not record it. Note it and tell a "
            "manager.");
  // One message only: the failed record must not bring a second, general failure alert with it.
  EXPECT_EQ(std::count_if(bed.alerts->calls.begin(), bed.alerts->calls.end(),
                          [](const auto& c) { return c.kind == "failedAlert"; }),
            1);
  // The log request is not part of what voidTransaction() awaits, so the test lets the bed run
  // until it arrives.
  ASSERT_TRUE(bed.shell.settleUntil([&] { return !bed.requests("POST", "/api/log/error").empty(); }));
  const std::string line = bed.requests("POST", "/api/log/error").back().json().get<std::string>();
  EXPECT_NE(line.find("card void not recorded: reference P1"), std::string::npos) << line;
  EXPECT_EQ(line.find("4111111111114242"), std::string::npos) << line;

  // The refund: the terminal returned the money, the server kept nothing.
  bed.alerts->calls.clear();
  bed.allowAs("Mia");
  bed.dialogs->amounts.push_back(12.5);
  bed.shell.bed.server.replyOnce("POST", "/api/creditcard/refund", standin::StandinReply::text("no", 400));
  testing::waitFor(page->refund());
  ASSERT_EQ(bed.alerts->kinds(), std::vector<std::string>{"failedAlert"});
  EXPECT_NE(bed.alerts->calls[0].text.find("refunded $12.50"), std::string::npos) << bed.alerts->calls[0].text;
  EXPECT_NE(bed.alerts->calls[0].text.find("4242"), std::string::npos);
  // The requests are not cleared, so the void's line still counts and the refund's makes two.
  ASSERT_TRUE(bed.shell.settleUntil([&] { return bed.requests("POST", "/api/log/error").size() >= 2; }));
  bool refundLine = false;
  // Goes through all lines instead of taking the last one, so the order of arrival does not
  // matter. The flag below catches the case where no line matched and the loop checked nothing.
  for (const auto& r : bed.requests("POST", "/api/log/error")) {
    const std::string l = r.json().get<std::string>();
    if (l.find("card refund not recorded") == std::string::npos) continue;
    refundLine = true;
    EXPECT_EQ(l.find("KELTH TEST"), std::string::npos) << l;  // no name on the card
  }
  EXPECT_TRUE(refundLine);
  // The slip comes after the server's record; without the record none is printed.
  EXPECT_TRUE(bed.slips.empty());
}

// One page goes through every outcome in turn. The lists of the bed keep growing, so the counts
// below cover all attempts up to that line.
TEST(CcTransactionPage, TheRefundReturnsTheTypedAmountOnTheConfiguredTerminal) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1")});
  auto page = bed.open();
  // Refused by the gate, or closed without an amount: nothing.
  testing::waitFor(page->refund());
  bed.allowAs("Mia");
  // The gate agrees but no amount is queued, which stands for a dialog closed without confirming.
  // That differs from a confirmed 0.00, which goes to the terminal below.
  testing::waitFor(page->refund());
  EXPECT_EQ(bed.asked.at(0), std::vector<StaffPermission>{StaffPermission::tipAdjustRefund});
  // One entry for two calls: the first ended at the gate and opened no dialog.
  EXPECT_EQ(bed.dialogs->asked, std::vector<QString>{"refund"});
  EXPECT_TRUE(bed.pax.transactions().empty());

  // Confirmed without typing: the terminal is asked for 0.00.
  bed.gateAnswers.push_back(testing::staffNamed(bed.shell, "Leo"));
  bed.dialogs->amounts.push_back(0.0);
  testing::waitFor(page->refund());
  ASSERT_EQ(bed.pax.transactions().size(), 1u);
  EXPECT_EQ(bed.pax.transactions()[0].transactionType, "02");
  EXPECT_EQ(bed.pax.transactions()[0].amountCents, 0);
  const auto refunds = bed.requests("POST", "/api/creditcard/refund");
  ASSERT_EQ(refunds.size(), 1u);
  EXPECT_EQ(refunds[0].queryValue("staff"), "Leo");
  ASSERT_EQ(bed.alerts->calls.back().kind, "successAlert");
  EXPECT_EQ(bed.alerts->calls.back().text, "Refund done : $0.00");
  ASSERT_EQ(bed.slips.size(), 1u);
  EXPECT_FALSE(bed.overrides[0]);

  // A declined return shows the terminal's message.
  bed.pax.setMode(standin::TerminalMode::Decline);
  bed.allowAs("Mia");
  bed.dialogs->amounts.push_back(5.0);
  testing::waitFor(page->refund());
  EXPECT_EQ(bed.alerts->calls.back().kind, "failedAlert");
  // Still the one record from before: a return the terminal declined is not reported to the
  // server.
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/refund").size(), 1u);

  // A kind no driver serves: the service's message.
  PosTerminalSetting none;
  // The page is not opened again, so the setting has to be read from storage at the time of the
  // refund and not kept from the start.
  StoredRecords(*bed.shell.bed.storage).setPosTerminalSetting(none);
  bed.allowAs("Mia");
  bed.dialogs->amounts.push_back(5.0);
  testing::waitFor(page->refund());
  EXPECT_EQ(bed.alerts->calls.back().text, "Credit card terminal have not setup in terminal setting");

  // No terminal kind stored: ends without a word.
  none.paymentSetting.terminalType = "";
  StoredRecords(*bed.shell.bed.storage).setPosTerminalSetting(none);
  // Counted just before the call, because alerts from the earlier attempts are still in the list.
  const auto before = bed.alerts->calls.size();
  bed.allowAs("Mia");
  bed.dialogs->amounts.push_back(5.0);
  testing::waitFor(page->refund());
  EXPECT_EQ(bed.alerts->calls.size(), before);
}

// The page left while the terminal refunds: the refund is still recorded,
// its slip printed and its alert shown.
TEST(CcTransactionPage, ARefundOutlivesThePageLeftWhileTheTerminalWorks) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1")});
  auto page = bed.open();
  bed.allowAs("Mia");
  bed.dialogs->amounts.push_back(7.25);
  // A QCoro task starts when it is called and runs to its first suspension, so the refund is
  // already under way before anything awaits it.
  QCoro::Task<> road = page->refund();  // sent to the terminal, not answered yet
  // Destroys the page while the refund is suspended. Whatever the rest of the road uses must
  // therefore be held by the road itself or by something that outlives the page.
  page.reset();
  testing::waitFor(std::move(road));
  ASSERT_TRUE(bed.shell.settleUntil([&] { return !bed.slips.empty(); }));
  ASSERT_EQ(bed.pax.transactions().size(), 1u);
  // The terminal is asked in cents: 7.25 becomes 725.
  EXPECT_EQ(bed.pax.transactions()[0].amountCents, 725);
  EXPECT_EQ(bed.requests("POST", "/api/creditcard/refund").size(), 1u);
  ASSERT_EQ(bed.slips.size(), 1u);
  EXPECT_DOUBLE_EQ(bed.slips[0].totalAmount, 7.25);
  ASSERT_FALSE(bed.alerts->calls.empty());
  EXPECT_EQ(bed.alerts->calls.back().kind, "successAlert");
  EXPECT_EQ(bed.alerts->calls.back().text, "Refund done : $7.25");
}

// Three ways to leave a search box: with text, with empty text and by closing it. Only closing
// asks the server again, which the count of loads shows.
TEST(CcTransactionPage, CancellingTheSearchReloadsAndAnEmptySearchShowsTheWholeList) {
  CcPageBed bed;
  seedTransactions(bed.shell, {cardTxn("A", "1001"), cardTxn("B", "2001"), cardTxn("C", "1002")});
  auto page = bed.open();
  const auto loads = [&] { return bed.requests("GET", "/api/creditcard/transactions/unbatched").size(); };
  ASSERT_EQ(loads(), 1u);
  // "100" is found in 1001 and 1002 but not in 2001.
  bed.dialogs->searches.push_back(QString("100"));
  testing::waitFor(page->search());
  EXPECT_EQ(page->searchText(), "100");
  EXPECT_EQ(invoices(*page), (std::vector<std::string>{"1001", "1002"}));
  // A queued empty string is a confirmed search for nothing. It clears the filter over the rows
  // already loaded, so the count stays at 1.
  bed.dialogs->searches.push_back(QString());
  testing::waitFor(page->search());
  EXPECT_EQ(page->searchText(), "");
  EXPECT_EQ(invoices(*page).size(), 3u);
  EXPECT_EQ(loads(), 1u);
  bed.dialogs->searches.push_back(QString("2001"));
  testing::waitFor(page->search());
  // No answer is queued for this call, so the box counts as closed: the filter "2001" is dropped
  // and the list is loaded a second time.
  testing::waitFor(page->search());  // closed
  EXPECT_EQ(page->searchText(), "");
  EXPECT_EQ(invoices(*page).size(), 3u);
  EXPECT_EQ(loads(), 2u);
}

// Two pending tips, of which the terminal declines one. The run must not stop at a failure, and a
// second run must be able to finish the rest.
TEST(CcTransactionPage, TheTipAdjustTellsHowManyFailed) {
  CcPageBed bed;
  auto good = bed.charged("P1", "1", 10);
  good.status = "Pending Adjust";
  good.tipAmount = 2;
  auto bad = bed.charged("P2", "2", 10);
  bad.status = "Pending Adjust";
  bad.tipAmount = 3;
  seedTransactions(bed.shell, {good, bad});
  auto page = bed.open();
  testing::waitFor(page->tipAdjust());  // refused by the gate
  EXPECT_TRUE(bed.alerts->calls.empty());
  // Set after both sales were charged, and for P2 only, so P1's adjust goes through in the same
  // run.
  bed.pax.setModeFor("P2", standin::TerminalMode::Decline);
  bed.allowAs("Mia");
  testing::waitFor(page->tipAdjust());
  EXPECT_EQ(bed.asked.back(), std::vector<StaffPermission>{StaffPermission::tipAdjustBatchClose});
  ASSERT_EQ(bed.alerts->calls.back().kind, "failedAlert");
  EXPECT_EQ(bed.alerts->calls.back().text, "1 tip adjusts failed");
  // The good sale got its tip despite the other's failure: 2.00 is held as 200 cents.
  EXPECT_EQ(bed.pax.transactions().at(0).tipCents, 200);

  // With the terminal accepting P2 again, the same call ends in success, so the failed tip was
  // left open for another try.
  bed.pax.clearModesFor();
  bed.allowAs("Mia");
  testing::waitFor(page->tipAdjust());
  EXPECT_EQ(bed.alerts->calls.back().kind, "successAlert");
  EXPECT_EQ(bed.alerts->calls.back().text, "Tip adjust done");
}

}  // namespace
}  // namespace kelth
