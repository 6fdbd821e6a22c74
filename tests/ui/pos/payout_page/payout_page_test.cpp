// The payout page against the stand-in with the back-office sample: the new
// payout's defaults, the amount keypad, the typed payout-to, the debounced
// payout and its confirmation, an edit saved in the name of the member who
// allowed it, and the history: its day control, rows, void, print and the
// refusals of a voided payout.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/format/date_time_extension.h"
#include "services/holders/holders.h"
#include "services/terminal/pos_terminal_settings.h"
#include "support/wait_for.h"
#include "tests/ui/pos/back_office/back_office_support.h"
#include "ui/pos/payout_page/payout_page_controller.h"
#include "ui/pos/taking_order/number_input_popup_controller.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::BackOfficeBed;

Staff member(const char* nick) {
  Staff s;
  s.nickName = nick;
  return s;
}

// A granted authorisation whose nickname is what the edit and void tests expect as the request's
// staff value. A default Authorisation{} stands for a refusal.
Authorisation allowedBy(const char* nick) { return Authorisation{true, member(nick)}; }

class PayoutPage : public ::testing::Test {
 protected:
  void open() {
    // Signed in before the page opens, because a new payout names the signed-in member as
    // payoutBy.
    bed.signIn("1111");  // Mia
    PayoutPageDeps d;
    d.env = bed.bed.env();
    d.staff = &bed.staff();
    d.store = bed.context->storeData();
    d.terminalSettings = bed.context->posTerminalSettingsProvider();
    d.storage = bed.bed.storage;
    d.gate = &bed.gate;
    d.refreshKey = &bed.context->holders()->commonRefreshKey;
    d.timers = &bed.timers;
    // Passed as a function, so a test that moves bed.now changes what the page reads from then on.
    d.clock = [this] { return bed.clock(); };
    d.translator = bed.context->translations();
    d.dialogs = bed.dialogMaker();
    page.open(std::move(d));
    bed.settle();
  }
  // Dereferences the current form without a null check, so waits that span a change of form test
  // page.form() first.
  PayoutFormController& form() { return *page.form(); }
  PayoutHistoryController& history() { return *page.history(); }
  void setAmount(double amount) {
    // Queued before the tap, as the keypad dialog takes its answer from here when it opens. The
    // dialog is still counted in dialogs->opened.
    bed.dialogs->bodies.push_back([amount](const BodyDialog&) { return std::optional<QVariant>(amount); });
    form().onTapAmount();
    ASSERT_TRUE(bed.settleUntil([&] { return form().payout()->amount == amount; }));
  }
  // Opens the history and waits for its first list.
  void showHistory() {
    page.selectTab("history");
    // Waits for the rows as well as the request, since rowOf() would find nothing in between.
    ASSERT_TRUE(bed.settleUntil([&] { return bed.requests("GET", "/api/payout") > 0 && history().rows()->count() > 0; }));
  }
  // Gives the row's current index, or -1 when the id is not listed. Look it up again after a
  // reload, as an index may then point at another payout.
  int rowOf(const char* id) {
    const auto& list = history().rows()->payouts();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].id == id) return int(i);
    return -1;
  }
  // Needs at least one history load to have been made, because it reads the last request without
  // checking that there is one.
  std::string lastDateAsked() { return *bed.bed.server.requestsTo("GET", "/api/payout").back().queryValue("date"); }
  // Whether any load asked for `date`: loads in flight together reach the server in no set order.
  bool dateAsked(const std::string& date) {
    for (const auto& r : bed.bed.server.requestsTo("GET", "/api/payout"))
      if (r.queryValue("date") == date) return true;
    return false;
  }

  BackOfficeBed bed;
  // Declared after the bed so it is destroyed first, while the timers, gate and other parts it
  // points to still exist.
  PayoutPageController page;
};

TEST_F(PayoutPage, ANewPayoutTakesTheDefaultsAndTheTimeTheFormWasMade) {
  open();
  ASSERT_TRUE(form().loaded());
  const Payout& p = *form().payout();
  EXPECT_EQ(p.payoutBy, "Mia");
  EXPECT_EQ(p.payoutTime, bed.clock());
  EXPECT_EQ(form().timeText(), "03/14/26 06:05 PM");
  EXPECT_EQ(p.paymentType, "cash");
  EXPECT_EQ(p.payoutCategory, "Supplies");
  EXPECT_EQ(p.payoutTo, "waiters");
  EXPECT_EQ(form().amountText(), "$0.00");
  EXPECT_EQ(p.terminal, "Till 1");
  EXPECT_FALSE(p.isDeleted);
  EXPECT_FALSE(p.id);
  EXPECT_EQ(form().titleKey(), "pos.payoutPage.payout.title");
  // Each category once, in store order; the payment types by their names.
  std::vector<QString> categories;
  for (const QVariant& c : form().categories()) categories.push_back(c.toMap()["label"].toString());
  EXPECT_EQ(categories, (std::vector<QString>{"Supplies", "Tips", "Repairs", "Delivery"}));
  EXPECT_EQ(form().paymentTypes().at(4).toMap()["label"], "Comp");
  EXPECT_EQ(PayoutFormController::getDisplayText("cash"), "Cash");
  // A name that is not a known payment type comes back unchanged.
  EXPECT_EQ(PayoutFormController::getDisplayText("Gas"), "Gas");
  // A later clock does not move the form's time.
  bed.now = bed.now.addSecs(600);
  // The clock has moved on ten minutes, so taking 600 seconds off gives the time at which the form
  // was made.
  EXPECT_EQ(form().payout()->payoutTime, DateTime::fromQDateTime(bed.now.addSecs(-600)));
}

TEST_F(PayoutPage, NoAmountIsRefusedAndRepeatedTapsConfirmOnce) {
  open();
  // With no amount the tap ends in a notice and no confirmation is asked for.
  form().onTapPayout();
  bed.settle(1s);
  EXPECT_EQ(bed.dialogs->calls, (std::vector<std::string>{"info:Please add an amount."}));
  setAmount(12.5);
  bed.dialogs->calls.clear();
  // Taps at 0, 200 and 400 ms each restart the 300 ms wait, so the confirmation is due at 700 ms:
  // silent at 699, open one millisecond later.
  form().onTapPayout();
  bed.settle(200ms);
  form().onTapPayout();
  bed.settle(200ms);
  form().onTapPayout();
  bed.settle(299ms);
  EXPECT_TRUE(bed.dialogs->calls.empty());
  bed.settle(1ms);
  // Declined (closed): nothing is sent.
  EXPECT_EQ(bed.dialogs->calls, (std::vector<std::string>{"confirm:Do you want to make a payout of $12.50?"}));
  // Longer than the 500 ms between a confirmation and its request, so a request that was merely
  // late would show up.
  bed.settle(1s);
  EXPECT_EQ(bed.requests("POST", "/api/payout"), 0u);

  bed.dialogs->confirms.push_back(true);
  form().onTapPayout();
  bed.settle(300ms);
  // The confirmation came at 300 ms; the request must still be held back 499 ms after it and go
  // out at 500.
  bed.settle(499ms);
  EXPECT_EQ(bed.requests("POST", "/api/payout"), 0u);
  bed.settle(1ms);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.dialogs->count("success:") == 1; }));
  EXPECT_EQ(bed.requests("POST", "/api/payout"), 1u);
  const Json sent = bed.bed.server.requestsTo("POST", "/api/payout").back().json();
  EXPECT_EQ(sent["amount"], 12.5);
  EXPECT_EQ(bed.dialogs->calls.back(), "success:Payout Complete");
  // The payout as sent is printed; the form has a new one.
  ASSERT_TRUE(bed.settleUntil([&] { return bed.prints("/api/printv2/payout") == 1; }));
  // The print carries 12.50 although the form has already gone back to zero, so it cannot have
  // been read from the form.
  EXPECT_EQ(Json::parse(bed.bed.printServer.requestsTo("POST", "/api/printv2/payout").back().body)["amount"], 12.5);
  EXPECT_EQ(form().amountText(), "$0.00");
}

// A second tap while the payout is on its way is refused: one payout is
// recorded and printed, never a second one of the emptied form.
TEST_F(PayoutPage, ADoubleTapOnPayoutRecordsOnePayout) {
  open();
  setAmount(12.5);
  bed.dialogs->calls.clear();
  bed.dialogs->confirms.push_back(true);
  // A second yes is queued on purpose: if the second tap got through, it would be confirmed and
  // counted as another payout.
  bed.dialogs->confirms.push_back(true);
  form().onTapPayout();
  bed.settle(300ms);  // confirmed; the request goes half a second later
  // Puts the second tap 100 ms before the first payout is sent, when it has been confirmed but is
  // not yet on its way.
  bed.settle(400ms);
  form().onTapPayout();
  bed.settle(2s);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.dialogs->count("success:") >= 1; }));
  // Gives a wrongly accepted second tap time to run through its own delays before the counts are
  // taken.
  bed.settle(2s);
  EXPECT_EQ(bed.requests("POST", "/api/payout"), 1u);
  EXPECT_EQ(bed.dialogs->count("confirm:"), 1u);
  EXPECT_EQ(bed.dialogs->count("success:"), 1u);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.prints("/api/printv2/payout") >= 1; }));
  bed.settle(1s);
  EXPECT_EQ(bed.prints("/api/printv2/payout"), 1u);
  // The emptied form refuses a payout with no amount at once.
  form().onTapPayout();
  bed.settle(1s);
  EXPECT_EQ(bed.requests("POST", "/api/payout"), 1u);
}

TEST_F(PayoutPage, ARefusedRequestKeepsTheFormAsTyped) {
  open();
  setAmount(9.0);
  form().onPayToChange("Bakery");
  // The stand-in refuses an id it holds, and it would name this one "payout-2".
  bed.bed.server.store().table("payouts") = Json::array({Json{{"id", "payout-2"}}});
  bed.dialogs->confirms.push_back(true);
  form().onTapPayout();
  bed.settle(300ms);
  bed.settle(500ms);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.requests("POST", "/api/payout") == 1; }));
  // The wait above ends when the request arrives; this leaves time for the refusal to come back
  // before the form is checked.
  bed.settle(100ms);
  EXPECT_EQ(bed.dialogs->count("success:"), 0u);
  EXPECT_EQ(form().payout()->payoutTo, "Bakery");
  EXPECT_EQ(form().amountText(), "$9.00");
}

TEST_F(PayoutPage, TheKeypadClosedKeepsTheAmountAndConfirmedEmptySetsZero) {
  open();
  setAmount(7.25);
  // The close icon answers the first value.
  bed.dialogs->bodies.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* popup = d.properties.value("controller").value<NumberInputPopupController*>();
    EXPECT_EQ(popup->title(), "Payout Amount");
    // The spy has to be in place before close(), which emits the result. That first argument
    // becomes the dialog's answer.
    QSignalSpy finished(popup, &NumberInputPopupController::finished);
    popup->close();
    return finished.at(0).at(0);
  });
  form().onTapAmount();
  bed.settle();
  // One of the two is the keypad that setAmount() opened.
  ASSERT_EQ(bed.dialogs->opened.size(), 2u);
  // A tap outside must not close the keypad, so it ends through its own close or confirm and
  // always has a value to answer.
  EXPECT_FALSE(bed.dialogs->opened.back().barrierDismissible);
  EXPECT_EQ(form().amountText(), "$7.25");
  // Confirm after clearing every digit.
  bed.dialogs->bodies.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* popup = d.properties.value("controller").value<NumberInputPopupController*>();
    // $7.25 is three digits, so the fourth press falls on an already empty entry.
    for (int i = 0; i < 4; ++i) popup->press("backspace");
    QSignalSpy finished(popup, &NumberInputPopupController::finished);
    popup->confirm();
    return finished.at(0).at(0);
  });
  form().onTapAmount();
  bed.settle();
  EXPECT_EQ(form().amountText(), "$0.00");
}

TEST_F(PayoutPage, PayoutToFollowsTypingAfterHalfASecondAndTheClearIconEmptiesIt) {
  open();
  form().typePayTo("Bak");
  // The second text comes 300 ms after the first and restarts the half second, so "Bakery" is due
  // at 800 ms. Without the restart "Bak" would have been stored at 500 ms, and the check at 799 ms
  // would find it.
  bed.settle(300ms);
  form().typePayTo("Bakery");
  bed.settle(499ms);
  EXPECT_EQ(form().payout()->payoutTo, "waiters");
  bed.settle(1ms);
  EXPECT_EQ(form().payout()->payoutTo, "Bakery");
  form().typePayTo("Baker");
  // Clearing also drops the pending "Baker", which would otherwise be written back half a second
  // later.
  form().clearPayTo();
  bed.settle(1s);
  EXPECT_EQ(form().payout()->payoutTo, "");
}

TEST_F(PayoutPage, AnEditKeepsAnUnknownCategorySendsTheAuthoriserAndReturnsToANewPayout) {
  Json& stored = bed.bed.server.store().table("payouts");
  // Changed before the page opens. "Gas" is not among the store's categories, so the form has
  // nothing to select for it.
  stored[2]["payoutCategory"] = "Gas";  // payout-3, today
  open();
  showHistory();
  const int row = rowOf("payout-3");
  ASSERT_GE(row, 0);
  bed.gate.answers.push_back(allowedBy("Leo"));
  history().edit(row);
  // The tab changes and a new form is loaded, so the wait covers both and allows for a moment
  // without a form.
  ASSERT_TRUE(bed.settleUntil([&] { return page.tab() == "payout" && page.form() && page.form()->loaded(); }));
  EXPECT_EQ(bed.gate.permissionsAsked, (std::vector<StaffPermission>{StaffPermission::modifyPayout}));
  EXPECT_TRUE(form().editing());
  EXPECT_EQ(form().titleKey(), "pos.payoutPage.payout.editHistory");
  // No category is selected, yet the payout keeps its text; saving must not swap it for a default.
  EXPECT_EQ(form().categoryIndex(), -1);
  EXPECT_EQ(form().payout()->payoutCategory, "Gas");

  bed.dialogs->confirms.push_back(true);
  form().onDone();
  bed.settle(300ms);
  EXPECT_EQ(bed.dialogs->calls.back(), "confirm:Are you sure you want to save?");
  bed.settle(500ms);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.requests("PUT", "/api/payout") == 1; }));
  const auto put = bed.bed.server.requestsTo("PUT", "/api/payout").back();
  EXPECT_EQ(put.json()["payoutCategory"], "Gas");
  EXPECT_EQ(put.queryValue("staff"), "Leo");  // not Mia, who is signed in
  // A saved edit hands over to a fresh form for a new payout, and the edit id is cleared with it.
  ASSERT_TRUE(bed.settleUntil([&] { return page.form() && !page.form()->editing() && page.form()->loaded(); }));
  EXPECT_EQ(page.tab(), "payout");
  EXPECT_EQ(form().titleKey(), "pos.payoutPage.payout.title");
  EXPECT_FALSE(page.editId());
}

TEST_F(PayoutPage, CancelLeavesTheEditWithoutSending) {
  open();
  // Starts the edit directly, without the history row and its rights check, since only leaving it
  // matters here.
  page.setEditId(std::string("payout-3"), "Mia");
  ASSERT_TRUE(bed.settleUntil([&] { return form().loaded(); }));
  form().onCancel();
  bed.settle();
  ASSERT_TRUE(bed.settleUntil([&] { return page.form() && page.form()->loaded() && !page.form()->editing(); }));
  EXPECT_EQ(bed.requests("PUT", "/api/payout"), 0u);
  EXPECT_EQ(bed.prints("/api/printv2/payout"), 0u);
}

TEST_F(PayoutPage, TheDayControlStartsTodayReachesBack180DaysAndKeepsTheTimeOfDay) {
  open();
  showHistory();
  EXPECT_TRUE(history().isMaxDate());
  EXPECT_EQ(history().dateText(), "03/14/2026");
  EXPECT_EQ(lastDateAsked(), "2026-03-14T18:05:00.000");
  // Newest first.
  EXPECT_EQ(history().rows()->payouts().front().id, "payout-5");
  EXPECT_EQ(PayoutHistoryModel::cells(history().rows()->payouts().front()),
            (QStringList{"01:20 PM", "Delivery", "Courier", "Voucher", "$25.00", "Mia", ""}));
  // Taken before forward() so the test can show that an arrow at the last day neither moves the
  // date nor loads the list again.
  const std::size_t asked = bed.requests("GET", "/api/payout");
  history().forward();
  EXPECT_EQ(history().dateText(), "03/14/2026");
  bed.settle();
  EXPECT_EQ(bed.requests("GET", "/api/payout"), asked);

  history().back();
  ASSERT_TRUE(bed.settleUntil([&] { return bed.requests("GET", "/api/payout") == asked + 1; }));
  // The arrows change the day and keep 18:05 from the clock.
  EXPECT_EQ(lastDateAsked(), "2026-03-13T18:05:00.000");
  history().back();
  ASSERT_TRUE(bed.settleUntil([&] { return bed.requests("GET", "/api/payout") == asked + 2; }));
  bed.settle(100ms);
  EXPECT_EQ(history().rows()->count(), 0);  // a day without payouts
  // Two days back plus 200 more goes past the limit, so the date must stop 180 days before March
  // 14, 2026, which is September 15, 2025.
  for (int i = 0; i < 200; ++i) history().back();
  EXPECT_TRUE(history().isMinDate());
  EXPECT_EQ(history().chosenDay(), QDate(2025, 9, 15));
  EXPECT_EQ(history().firstDay(), QDate(2025, 9, 15));
  EXPECT_EQ(history().lastDay(), QDate(2026, 3, 14));

  // A picked day is asked for at midnight, unlike the days reached by the arrows.
  history().pickDay(QDate(2026, 3, 11));
  // Among the two hundred loads the arrows started, which take a while on a busy machine.
  ASSERT_TRUE(bed.settleUntil([&] { return dateAsked("2026-03-11T00:00:00.000"); }, 30000));
  ASSERT_TRUE(bed.settleUntil([&] { return history().rows()->count() == 1; }));
  history().pickDay(QDate(2026, 3, 15));  // after today: not offered
  EXPECT_EQ(history().chosenDay(), QDate(2026, 3, 11));
}

TEST_F(PayoutPage, AVoidedRowRefusesEditAndVoidButPrints) {
  open();
  showHistory();
  const int row = rowOf("payout-4");
  ASSERT_GE(row, 0);
  EXPECT_EQ(PayoutHistoryModel::cells(history().rows()->payouts()[std::size_t(row)]).at(6), "Void");
  // Both attempts are allowed, so the refusals that follow come from the payout being void and not
  // from missing rights.
  bed.gate.answers = {allowedBy("Mia"), allowedBy("Mia")};
  history().edit(row);
  bed.settle();
  history().voidRow(row);
  bed.settle();
  EXPECT_EQ(bed.dialogs->calls,
            (std::vector<std::string>{"failed:Payout has been void", "failed:Payout has been void"}));
  // Opened first so that its closing after the print can be seen.
  history().toggleMenu(row);
  EXPECT_TRUE(history().rows()->menuOpen(row));
  history().printRow(row);
  ASSERT_TRUE(bed.settleUntil([&] { return !history().rows()->menuOpen(row); }));
  EXPECT_EQ(bed.prints("/api/printv2/payout"), 1u);
  EXPECT_EQ(page.tab(), "history");
}

TEST_F(PayoutPage, ADeclinedVoidSendsNothing) {
  open();
  showHistory();
  const int row = rowOf("payout-3");
  // Without an authorisation the void stops before any dialog opens.
  bed.gate.answers = {Authorisation{}};  // the passcode dialog closed
  history().voidRow(row);
  bed.settle(1s);
  EXPECT_TRUE(bed.dialogs->calls.empty());
  bed.gate.answers = {allowedBy("Mia"), allowedBy("Mia")};
  // A no and a closed confirmation count the same: the question is asked both times and nothing is
  // deleted.
  bed.dialogs->confirms = {false, std::nullopt};
  history().voidRow(row);
  bed.settle(1s);
  history().voidRow(row);
  bed.settle(1s);
  EXPECT_EQ(bed.dialogs->count("confirm:Are you sure you want void this?"), 2u);
  EXPECT_EQ(bed.requests("DELETE", "/api/payout"), 0u);
}

// The void's print and refresh come after its replies: the window's settings
// and refresh key may be gone by then (the sanitizers see a read of them).
TEST_F(PayoutPage, AVoidAnsweredAfterTheWindowWentStillPrintsWithoutItsSettings) {
  open();
  showHistory();
  const int row = rowOf("payout-3");
  bed.gate.answers = {allowedBy("Leo")};
  bed.dialogs->confirms = {true};
  // Holds back the reply to the void's read of this payout. It has to be set before the void
  // starts, or the read could be answered too soon.
  bed.bed.server.holdRequestsTo("GET", "/api/payout/payout-3");
  history().voidRow(row);
  bed.settle(500ms);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.bed.server.heldRequests() == 1; }));
  // Destroys the context, and with it the settings and refresh key handed to the page, while the
  // read is still unanswered. The reply is released only afterwards, so the rest of the void runs
  // without them.
  bed.context.reset();
  bed.bed.server.releaseHeldRequests();
  ASSERT_TRUE(bed.settleUntil([&] { return bed.prints("/api/printv2/payout") == 1; }));
  const Json printed = Json::parse(bed.bed.printServer.requestsTo("POST", "/api/printv2/payout").back().body);
  EXPECT_EQ(printed["isDeleted"], true);
}

TEST_F(PayoutPage, AVoidSendsTheAuthoriserRenewsTheKeyAndPrintsTheVoidedPayout) {
  open();
  showHistory();
  const int row = rowOf("payout-3");
  // Saved before the void, because what is checked is that the key changes, not what it becomes.
  const std::string key = bed.context->holders()->commonRefreshKey.value();
  bed.gate.answers = {allowedBy("Leo")};
  bed.dialogs->confirms = {true};
  history().voidRow(row);
  // No time needs to pass before the void's confirmation, unlike the form's buttons; the 500 ms
  // before the request still applies.
  bed.settle();
  bed.settle(499ms);
  EXPECT_EQ(bed.requests("DELETE", "/api/payout"), 0u);
  bed.settle(1ms);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.prints("/api/printv2/payout") == 1; }));
  const auto sent = bed.bed.server.requestsTo("DELETE", "/api/payout").back();
  EXPECT_EQ(sent.queryValue("payout_id"), "payout-3");
  EXPECT_EQ(sent.queryValue("staff"), "Leo");
  EXPECT_NE(bed.context->holders()->commonRefreshKey.value(), key);
  // The list came again and shows the void.
  ASSERT_TRUE(bed.settleUntil([&] {
    // The row is looked up on every try, because the reloaded list may not hold it yet or may have
    // it elsewhere.
    const int r = rowOf("payout-3");
    return r >= 0 && history().rows()->payouts()[std::size_t(r)].isDeleted;
  }));
  const Json printed = Json::parse(bed.bed.printServer.requestsTo("POST", "/api/printv2/payout").back().body);
  EXPECT_EQ(printed["isDeleted"], true);
  // Read back and written in local time.
  const auto time = DateTime::parseIso(printed["payoutTime"].get<std::string>());
  ASSERT_TRUE(time);
  // The printed time carries no UTC mark; with one, a reader would shift the hour.
  EXPECT_FALSE(time->isUtc());
  EXPECT_EQ(time->hour(), 9);
  // The print names the member who allowed the void, not Mia, who is signed in.
  EXPECT_EQ(printed["modifiedBy"], "Leo");
}

}  // namespace
}  // namespace kelth
