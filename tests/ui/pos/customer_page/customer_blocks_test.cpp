// The membership and house-account blocks of the customer form against the
// cloud stand-in on virtual time, with their questions and the page's
// dialogs scripted: the member rows, enrolment, the reload road with its
// right, the member card; the account rows, opening an account and the three
// guarded edits.

#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "ui/controls/debouncer.h"
#include "tests/ui/pos/customer_page/customer_blocks_support.h"
#include "ui/pos/customer_page/customer_house_account_block.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::PageBed;
using testing::panelCustomer;

// Builds a reward record with the two ids filled in. The given fields are written last, so one
// with the same name replaces the default.
Json member(const std::string& id, Json fields) {
  Json info{{"customerID", id}, {"companyID", "c-1001"}};
  for (auto& [k, v] : fields.items()) info[k] = v;
  return info;
}

class CustomerBlocks : public ::testing::Test {
 protected:
  // The page does not exist until openOn() or the test itself makes it, so this and the accessors
  // below must not be used earlier.
  CustomerFormController& form() { return *page->form(); }
  CustomerMembershipBlock& membership() { return *form().membership(); }
  CustomerHouseAccountBlock& account() { return *form().houseAccount(); }
  const Customer& working() { return *form().working(); }

  // The page on `id`, loaded and both fetches answered.
  void openOn(const std::string& id) {
    // The customer has to be on the cloud before this runs, because it is looked up by id in the
    // loaded list. The ASSERTs leave only this helper, so after a failed open the test body still
    // runs on.
    CustomerPageDeps d = bed.deps();
    d.blockDialogs = blocks;
    // Records the customer id instead of opening the membership page, so a test can tell whether
    // and for whom it would have opened.
    d.openMembership = [this](std::string customerId) { opened.push_back(customerId); };
    page = std::make_unique<CustomerPageController>(d);
    page->open();
    // Moves the clock by nothing, which only lets timers that are already due run.
    bed.advance(0ms);
    ASSERT_TRUE(testing::waitUntil([&] { return page->loaded(); }));
    bed.settle();
    for (std::size_t i = 0; i < page->customerList().size(); ++i)
      if (page->customerList()[i]->id == id) page->selectCustomer(int(i));
    // The page starts on a new customer, so both conditions are needed to know that the form now
    // holds the chosen one.
    ASSERT_TRUE(testing::waitUntil([&] { return form().existed() && working().id == id; }));
    settleBlocks();
  }
  // The two blocks load independently, so both have to be done before a test reads either of them.
  void settleBlocks() {
    ASSERT_TRUE(testing::waitUntil([&] { return !membership().loading() && !account().loading(); }));
    bed.settle();
  }
  // Counts attempts to save a customer, including those the cloud refuses.
  std::size_t puts() { return bed.requests("PUT", "/api/v1/customers/").size(); }

  PageBed bed;
  std::shared_ptr<testing::ScriptedCustomerBlockDialogs> blocks = std::make_shared<testing::ScriptedCustomerBlockDialogs>();
  std::vector<std::string> opened;
  // Declared last so that it is destroyed first, while the bed, the dialogs and the list its
  // callback writes to still exist.
  std::unique_ptr<CustomerPageController> page;
};

// Numbers of up to four characters appear whole after the stars, so "123" gives "****123". An
// empty or missing number gives no stars at all.
TEST(CustomerMembershipCard, MasksAllButTheLastFourCharacters) {
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
      {"6000123456", "****3456"}, {"123", "****123"}, {"1234", "****1234"}, {"", ""}, {std::nullopt, ""}};
  for (const auto& [number, shown] : cases) EXPECT_EQ(CustomerMembershipBlock::maskCard(number), shown);
}

// 12.6 points round to 13. The card number comes from the customer record and the rest from the
// reward record. The switch stays off for someone who was already a member: it follows an
// enrolment made here, not the fetched membership.
TEST_F(CustomerBlocks, AMemberShowsLevelCreditRoundedPointsAndTheMaskedCard) {
  Json c = panelCustomer("c-1", "Ann", "6035550100");
  c["vipCardID"] = "6000123456";
  bed.cloud().addCustomer(c);
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 12.6}, {"prepaidAmt", 1234.5},
                                                {"rewardLv", {{"id", "lv-2"}, {"name", "Gold"}}}}));
  openOn("c-1");
  EXPECT_TRUE(membership().member());
  EXPECT_EQ(membership().level(), "Gold");
  EXPECT_EQ(membership().balance(), "$1,234.50");
  EXPECT_EQ(membership().points(), "13");
  EXPECT_EQ(membership().card(), "****3456");
  EXPECT_FALSE(membership().switchOn());
}

// The reward record holds nothing but its ids. Amounts then fall back to zero, while level and
// card stay empty.
TEST_F(CustomerBlocks, AMemberWithoutPointsLevelOrCreditShowsTheirEmptyForms) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().addRewardCustomer(member("c-1", Json::object()));
  openOn("c-1");
  ASSERT_TRUE(membership().member());
  EXPECT_EQ(membership().level(), "");
  EXPECT_EQ(membership().balance(), "$0.00");
  EXPECT_EQ(membership().points(), "0");
  EXPECT_EQ(membership().card(), "");
}

TEST_F(CustomerBlocks, EnrolmentAfterYesTurnsTheSwitchOnAndShowsTheNewMember) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  openOn("c-1");
  ASSERT_FALSE(membership().member());
  // "NO" enrols nobody.
  blocks->answers = {false};
  // The declined question must leave no trace, neither a request nor a switch that is on, because
  // the same block is toggled again below.
  membership().onToggle();
  bed.settle();
  EXPECT_EQ(bed.requests("POST", "/api/v1/reward-customer").size(), 0u);
  EXPECT_FALSE(membership().switchOn());

  blocks->answers = {true};
  membership().onToggle();
  // member() turns true only once the new member has been fetched, so this wait covers both the
  // enrolment and the fetch after it.
  ASSERT_TRUE(testing::waitUntil([&] { return membership().member(); }));
  EXPECT_EQ(blocks->confirms.back(), "Enroll this customer in the membership program?");
  const auto posts = bed.requests("POST", "/api/v1/reward-customer");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].queryValue("customer_id"), "c-1");
  EXPECT_TRUE(membership().switchOn());
  EXPECT_EQ(membership().points(), "0");
  EXPECT_TRUE(blocks->asked.empty());  // no right is asked
}

TEST_F(CustomerBlocks, AnEnrolmentWhoseFetchFindsNoMemberKeepsTheSwitchOn) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  openOn("c-1");
  // Set after openOn() so that the first fetch is not affected. Only the path with the customer's
  // id is replaced, so the enrolment itself succeeds and the fetch that follows gets a good reply
  // with no member in it.
  bed.cloud().failPathWith("/api/v1/reward-customer/c-1", 200, R"({"code":0,"message":"","data":null})");
  blocks->answers = {true};
  membership().onToggle();
  // Waiting for member() would never end here, so the end of loading is awaited with the switch
  // already on.
  ASSERT_TRUE(testing::waitUntil([&] { return membership().switchOn() && !membership().loading(); }));
  bed.settle();
  EXPECT_FALSE(membership().member());
  EXPECT_TRUE(membership().switchOn());
}

TEST_F(CustomerBlocks, ARefusedEnrolmentShowsTheCloudsMessageAndLeavesTheSwitchOff) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  openOn("c-1");
  // Added after the page has fetched, so the block still offers enrolment while the cloud already
  // has the member and refuses.
  bed.cloud().addRewardCustomer(member("c-1", Json::object()));  // enrolled meanwhile elsewhere
  blocks->answers = {true};
  membership().onToggle();
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.dialogs->infos.empty(); }));
  EXPECT_EQ(bed.dialogs->infos.back(), "Customer is already a member");
  EXPECT_FALSE(membership().switchOn());
}

TEST_F(CustomerBlocks, ReloadWithoutTheReloadRightShowsNoPermissionAndStays) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 5}}));
  openOn("c-1");
  // The right is checked before the question about unsaved changes, which is why no confirm is
  // recorded below.
  blocks->refused = {StaffPermission::rewardReload};
  membership().onReload();
  // Reload acts 200 ms after the press, so the clock has to pass that before anything can be
  // checked.
  bed.advance(200ms);
  ASSERT_EQ(bed.dialogs->infos.size(), 1u);
  EXPECT_EQ(bed.dialogs->infos[0], "You do not have permission");
  EXPECT_TRUE(blocks->confirms.empty());
  EXPECT_TRUE(opened.empty());
}

// "No" to saving does not cancel the reload. The membership page opens all the same, no PUT is
// sent and the cloud keeps the old name.
TEST_F(CustomerBlocks, TwoReloadTapsAskOnceAndDecliningOpensThePageUnsaved) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 5}}));
  openOn("c-1");
  form().setFName("Anna");
  blocks->answers = {false};
  membership().onReload();
  bed.advance(150ms);
  // The second press starts the 200 ms again. At 300 ms only 150 have passed since it, so nothing
  // is asked yet, and the single question comes at 350 ms.
  membership().onReload();
  bed.advance(150ms);
  EXPECT_TRUE(blocks->confirms.empty());
  bed.advance(50ms);
  ASSERT_EQ(blocks->confirms.size(), 1u);
  EXPECT_EQ(blocks->confirms[0], "Save the changes to this customer before leaving the page?");
  EXPECT_EQ(opened, std::vector<std::string>{"c-1"});
  EXPECT_EQ(puts(), 0u);
  EXPECT_EQ(bed.cloud().customer("c-1").value()["fName"], "Ann");
}

TEST_F(CustomerBlocks, ReloadAfterYesSavesTheFormThenOpensThePageOnceTheAlertCloses) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 5}}));
  openOn("c-1");
  // Unlike setFName(), edit() waits before it reaches the form. The saved name below proves that
  // the pending text is not lost when reload is pressed straight after typing.
  form().edit("fName", "Anna");  // still waiting for its debounce
  blocks->answers = {true};
  membership().onReload();
  bed.advance(200ms);
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.dialogs->successes.empty(); }));
  EXPECT_EQ(bed.dialogs->successes.back(), "Save");
  EXPECT_EQ(bed.cloud().customer("c-1").value()["fName"], "Anna");
  // The save is done, but the page is opened only when the success alert closes, so closeSuccess()
  // has to come before the next check.
  EXPECT_TRUE(opened.empty());
  bed.dialogs->closeSuccess();
  EXPECT_EQ(opened, std::vector<std::string>{"c-1"});
}

// After a refused save the page stays and the form keeps the typed email, so the user can correct
// it and try again.
TEST_F(CustomerBlocks, AReloadSaveTheCloudRefusesShowsItsMessageAndStays) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 5}}));
  openOn("c-1");
  bed.cloud().refuseCustomerSaves("Email is taken");
  form().setEmail("ann@example.invalid");
  blocks->answers = {true};
  membership().onReload();
  bed.advance(200ms);
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.dialogs->infos.empty(); }));
  EXPECT_EQ(bed.dialogs->infos.back(), "Email is taken");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(working().email, "ann@example.invalid");
}

TEST_F(CustomerBlocks, TheMemberCardDialogSetsTheNumberOnTheFormOnly) {
  Json c = panelCustomer("c-1", "Ann", "6035550100");
  c["vipCardID"] = "6000123456";
  bed.cloud().addCustomer(c);
  bed.cloud().addRewardCustomer(member("c-1", {{"points", 5}}));
  openOn("c-1");
  // Counted after opening, which already fetched the member, so that the last check sees only
  // fetches caused by the card edits.
  const std::size_t fetches = bed.requestsTo("/api/v1/reward-customer/c-1");
  blocks->cardNumbers = {QString("ABC")};
  membership().onEditMemberCard();
  bed.advance(200ms);
  bed.settle();
  EXPECT_EQ(working().vipCardID, "ABC");
  // "ABC" has fewer than four characters, so all of it shows after the stars.
  EXPECT_EQ(membership().card(), "****ABC");
  // An empty field gives an empty number; the box then shows nothing.
  blocks->cardNumbers = {QString()};
  // The queued empty QString is a confirmed answer and clears the number. The nullopt further down
  // means no answer and leaves the form alone.
  membership().onEditMemberCard();
  bed.advance(200ms);
  bed.settle();
  EXPECT_EQ(working().vipCardID, "");
  EXPECT_EQ(membership().card(), "");
  // Closed without a number: nothing changes.
  blocks->cardNumbers = {std::nullopt};
  membership().onEditMemberCard();
  bed.advance(200ms);
  bed.settle();
  EXPECT_EQ(working().vipCardID, "");
  // Shows that the dialog did open the third time too, so the unchanged number comes from closing
  // it and not from a press that was ignored.
  EXPECT_EQ(blocks->memberCards, 3);
  EXPECT_EQ(puts(), 0u);
  EXPECT_EQ(bed.requestsTo("/api/v1/reward-customer/c-1"), fetches);  // other edits fetch nothing
}

TEST(CustomerMemberCardDialog, ConfirmHandsTheTextOn300MsAfterTheLastPress) {
  testing::VirtualTimers timers;
  Debouncer debouncer(timers);
  UpdateMemberCardController dialog(debouncer);
  std::vector<QString> finished;
  QObject::connect(&dialog, &UpdateMemberCardController::finished, [&](const QString& n) { finished.push_back(n); });
  dialog.setText("12");
  dialog.onUpdateCardNumber();
  timers.advance(200ms);
  dialog.setText("1234 ");
  // This press comes at 200 ms and starts the 300 ms again, so the text is due at 500 ms and not
  // at 300. Checking at 499 and at 500 pins the exact delay.
  dialog.onUpdateCardNumber();
  timers.advance(299ms);
  EXPECT_TRUE(finished.empty());
  timers.advance(1ms);
  // Sent once, with the later text and its trailing space: the dialog does not trim.
  EXPECT_EQ(finished, std::vector<QString>{"1234 "});
}

// ---- house account

Json accountCustomer(const std::string& id, Json fields) {
  // Starts from the same customer each time and writes the given fields over it, so a test names
  // only the account fields it is about.
  Json c = panelCustomer(id, "Ann", "6035550100");
  for (auto& [k, v] : fields.items()) c[k] = v;
  return c;
}

// A stored 0 counts as the 1st. Days past 21, such as 22 and 25, are not among the choices and
// have no label, just like a missing day.
TEST(CustomerHouseAccountDays, StoredDaysShowTheirLabelOrNone) {
  const std::vector<std::pair<std::optional<std::int64_t>, std::string>> cases = {
      {25, ""}, {0, "1st"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {11, "11th"}, {21, "21th"}, {22, ""}, {std::nullopt, ""}};
  for (const auto& [stored, label] : cases) {
    const auto day = CustomerHouseAccountBlock::shownDay(stored);
    // The -1 only marks a missing day in the failure message.
    EXPECT_EQ(day ? CustomerHouseAccountBlock::dayLabel(*day) : std::string(), label) << stored.value_or(-1);
  }
}

// Balance, limit and billing day are on the customer record, while the separate account record
// makes hasAccount() true. The choices start at day 1, so a day's index is one less than the day:
// 21 is at index 20, the last of 21.
TEST_F(CustomerBlocks, AnAccountShowsBalanceLimitDayAndNumber) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountCurrentBalance", 1200.5},
                                                  {"houseAccountTotalCreditLimit", 500},
                                                  {"houseAccountReportDate", 21},
                                                  {"houseAccountNumber", "HA-77"}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}, {"houseAccountNumber", "HA-77"}});
  openOn("c-1");
  ASSERT_TRUE(account().hasAccount());
  EXPECT_EQ(account().balance(), "$1,200.50");
  EXPECT_EQ(account().creditLimit(), "$500.00");
  EXPECT_EQ(account().billingIndex(), 20);
  EXPECT_EQ(account().billingDays().at(20), "21th");
  EXPECT_EQ(account().billingDays().size(), 21);
  EXPECT_EQ(account().accountNumber(), "HA-77");
}

// Day 25 is not one of the choices, so the index is -1, meaning none is selected. The missing
// balance and limit are shown as zero amounts.
TEST_F(CustomerBlocks, AnAccountWithoutABalanceOrADayShowsZeroAndNoChoice) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountReportDate", 25}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}});
  openOn("c-1");
  ASSERT_TRUE(account().hasAccount());
  EXPECT_EQ(account().balance(), "$0.00");
  EXPECT_EQ(account().billingIndex(), -1);
  EXPECT_EQ(account().creditLimit(), "$0.00");
}

// The entry writes creditLimit, and the box then shows 250 although the stored total stays at 100.
// Nothing is sent to the cloud, as the edit changes only the form's working copy.
TEST_F(CustomerBlocks, TheCreditLimitEntryIsShownAndStoredButNotTheTotal) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountTotalCreditLimit", 100}, {"creditLimit", 100}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}});
  openOn("c-1");
  bed.dialogs->numbers = {QVariant(250.0)};
  account().onEditCreditLimit();
  bed.settle();
  EXPECT_EQ(blocks->asked, std::vector<StaffPermission>{StaffPermission::editHouseAccountCreditLimit});
  ASSERT_EQ(bed.dialogs->entries.size(), 1u);
  EXPECT_EQ(bed.dialogs->entries[0].type, "money");
  EXPECT_EQ(bed.dialogs->entries[0].title, "Credit Limit");
  EXPECT_EQ(account().creditLimit(), "$250.00");
  EXPECT_EQ(working().creditLimit, 250.0);
  EXPECT_EQ(working().houseAccountTotalCreditLimit, 100.0);
  EXPECT_EQ(puts(), 0u);
}

// The record has a total but no creditLimit, so the entry has no value to start from. Closing it
// must leave the field missing, not set it to 0, and the box goes on showing the total.
TEST_F(CustomerBlocks, ClosingTheCreditLimitEntryWithoutAStartValueChangesNothing) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountTotalCreditLimit", 100}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}});
  openOn("c-1");
  bed.dialogs->numbers = {QVariant(testing::ScriptedCustomerPageDialogs::kClose)};
  account().onEditCreditLimit();
  bed.settle();
  EXPECT_EQ(working().creditLimit, std::nullopt);
  EXPECT_EQ(account().creditLimit(), "$100.00");
}

TEST_F(CustomerBlocks, ARefusedBillingDayRightLeavesBothDaysUnchanged) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountReportDate", 5}, {"reportDate", 5}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}});
  openOn("c-1");
  blocks->refused = {StaffPermission::editHouseAccountBillingDate};
  // The argument is the day itself, not its index. Refused, the day stays 5 at index 4. Once the
  // right is granted, both stored fields become 9 and the index 8.
  account().onBillingDateChange(9);
  bed.settle();
  EXPECT_EQ(working().houseAccountReportDate, 5);
  EXPECT_EQ(working().reportDate, 5);
  EXPECT_EQ(account().billingIndex(), 4);

  blocks->refused.clear();
  account().onBillingDateChange(9);
  bed.settle();
  EXPECT_EQ(working().houseAccountReportDate, 9);
  EXPECT_EQ(working().reportDate, 9);
  EXPECT_EQ(account().billingIndex(), 8);
}

// The entry is of type text, not money, and opens with the current number so that it can be
// corrected.
TEST_F(CustomerBlocks, TheAccountNumberEntryStartsFromTheNumberAndSetsIt) {
  bed.cloud().addCustomer(accountCustomer("c-1", {{"houseAccountNumber", "HA-1"}}));
  bed.cloud().addHouseAccount({{"customerId", "c-1"}});
  openOn("c-1");
  bed.dialogs->numbers = {QVariant("HA-2")};
  account().onEditAccountNumber();
  bed.settle();
  EXPECT_EQ(blocks->asked, std::vector<StaffPermission>{StaffPermission::editHouseAccountNumber});
  EXPECT_EQ(bed.dialogs->entries.at(0).initial, "HA-1");
  EXPECT_EQ(bed.dialogs->entries.at(0).type, "text");
  EXPECT_EQ(working().houseAccountNumber, "HA-2");
  // Without the right no entry opens.
  blocks->refused = {StaffPermission::editHouseAccountNumber};
  account().onEditAccountNumber();
  bed.settle();
  // Still the one entry from before, so the refused right stopped the second.
  EXPECT_EQ(bed.dialogs->entries.size(), 1u);
}

// The steps run in a fixed order: the right, the question, then one save that carries the flag in
// its body and update_houseaccount in its query. The account shows once it has been fetched after
// that save.
TEST_F(CustomerBlocks, OpeningAnAccountSavesTheFlagAndShowsTheNewAccount) {
  bed.cloud().addCustomer(accountCustomer("c-1", Json::object()));
  openOn("c-1");
  ASSERT_FALSE(account().hasAccount());
  blocks->answers = {true};
  account().onToggle();
  ASSERT_TRUE(testing::waitUntil([&] { return account().hasAccount(); }));
  EXPECT_EQ(blocks->asked, std::vector<StaffPermission>{StaffPermission::createHouseAccount});
  EXPECT_EQ(blocks->confirms.back(), "Open a house account for this customer?");
  const auto saves = bed.requests("PUT", "/api/v1/customers/c-1");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].queryValue("update_houseaccount"), "true");
  EXPECT_EQ(saves[0].json()["houseAccountStatus"], true);
  EXPECT_EQ(working().houseAccountStatus, true);
  EXPECT_TRUE(account().switchOn());
}

// A refused save must not leave the account flag on the working copy, or a later save of the form
// would send it.
TEST_F(CustomerBlocks, ARefusedOpeningSaveLeavesTheSwitchOffWithTheRepliesMessage) {
  bed.cloud().addCustomer(accountCustomer("c-1", Json::object()));
  openOn("c-1");
  bed.cloud().refuseCustomerSaves("House accounts are closed");
  blocks->answers = {true};
  account().onToggle();
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.dialogs->infos.empty(); }));
  bed.settle();
  EXPECT_EQ(bed.dialogs->infos.back(), "House accounts are closed");
  EXPECT_FALSE(account().switchOn());
  EXPECT_FALSE(account().hasAccount());
  EXPECT_EQ(working().houseAccountStatus, std::nullopt);
  // Without the right nothing is asked or saved.
  blocks->refused = {StaffPermission::createHouseAccount};
  account().onToggle();
  bed.settle();
  // The count is still one from the first try, as the right is asked before the question.
  EXPECT_EQ(blocks->confirms.size(), 1u);
  // The one PUT is the refused save of the first try, so the second sent nothing.
  EXPECT_EQ(puts(), 1u);
}

TEST_F(CustomerBlocks, ANewCustomerFetchesNeitherBlock) {
  // Built by hand instead of with openOn(), which would select an existing customer. Left alone,
  // the page stays on a new one.
  CustomerPageDeps d = bed.deps();
  d.blockDialogs = blocks;
  page = std::make_unique<CustomerPageController>(d);
  page->open();
  bed.advance(0ms);
  ASSERT_TRUE(testing::waitUntil([&] { return page->loaded() && form().ready(); }));
  bed.settle();
  EXPECT_FALSE(form().existed());
  EXPECT_FALSE(membership().loading() || membership().member() || account().loading() || account().hasAccount());
  // A new customer may have no id yet, in which case the path ends at the slash.
  EXPECT_EQ(bed.requestsTo("/api/v1/reward-customer/" + working().id.value_or("")), 0u);
  EXPECT_EQ(bed.requestsTo("/api/v1/house-account/pos"), 0u);
}

}  // namespace
}  // namespace kelth
