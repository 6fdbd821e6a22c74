// The customer page's controllers against the cloud and map stand-ins on
// virtual time with a scripted presenter and a fixed clock: the list's
// searches, the form's loads and saves, its fields and its addresses.

#include <gtest/gtest.h>

#include "tests/ui/pos/customer_page/customer_page_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::pageAddress;
using testing::PageBed;
using testing::panelCustomer;

class CustomerPage : public ::testing::Test {
 protected:
  // These shortcuts dereference the page, so they may be used only once a test has opened it.
  CustomerFormController& form() { return *page->form(); }
  CustomerAddressBlock& block() { return *page->form()->addressBlock(); }
  const Customer& working() { return *form().working(); }
  // Waits until the cloud got `n` requests to `path` and their answers ran.
  void waitRequests(const std::string& path, std::size_t n) {
    // The count runs from the start of the test, so callers pass an earlier count plus the
    // requests they expect.
    ASSERT_TRUE(testing::waitUntil([&] { return bed.requestsTo(path) >= n; })) << path;
    QTest::qWait(60);
    bed.settle();
  }
  void save() {
    // Creates go out as POST and updates as PUT. Counting both lets one helper serve new and
    // stored customers.
    const std::size_t before = bed.requests("POST", "/api/v1/customers").size() + bed.requests("PUT", "/api/v1/customers/").size();
    form().onSave();
    // A press on Save acts after 300 ms, so the virtual clock must move before a request can be
    // seen.
    bed.advance(300ms);
    ASSERT_TRUE(testing::waitUntil([&] {
      return bed.requests("POST", "/api/v1/customers").size() + bed.requests("PUT", "/api/v1/customers/").size() > before;
    }));
    bed.settle();
  }
  void openWith(std::vector<Json> customers) {
    // The customers go in before the page opens, since opening already searches the list.
    for (auto& c : customers) bed.cloud().addCustomer(std::move(c));
    page = bed.open();
  }

  PageBed bed;
  std::unique_ptr<CustomerPageController> page;
};

TEST_F(CustomerPage, OpeningListsTheFirstTwentyResetsTheMapAndMakesANewCustomer) {
  // The shared holder starts with an open map, as if left over from an earlier visit, so that the
  // reset on opening can be seen.
  CustomerAddressMapDto open;
  open.toggleMap = true;
  open.lat = 1.0;
  open.lng = 2.0;
  bed.holders().customerAddressMap.set(open);
  // Two stored customers matter here and in most tests below: a single one would be selected on
  // opening, and the form would not start with a new customer.
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "60355")});
  const auto searches = bed.requests("GET", "/api/v1/customers/pos");
  ASSERT_GE(searches.size(), 2u);
  for (const auto& r : searches) {
    EXPECT_EQ(r.queryValue("phone"), "");
    EXPECT_EQ(r.queryValue("limit"), "20");
  }
  EXPECT_FALSE(bed.holders().customerAddressMap.value().toggleMap);
  ASSERT_EQ(page->customerList().size(), 2u);
  // A phone under six characters is shown as it is.
  EXPECT_EQ(page->customers()[0].toMap()["phone"].toString(), "603-555-0100");
  EXPECT_EQ(page->customers()[1].toMap()["phone"].toString(), "60355");
  EXPECT_FALSE(page->selected());
  EXPECT_TRUE(form().ready());
  EXPECT_FALSE(form().existed());
  // The id follows from the bed's fixed clock and the company c-1001, the same pair the rules test
  // uses.
  EXPECT_EQ(working().id, "6da21cdeb4b55b01");
  ASSERT_EQ(working().phoneNumbers.size(), 1u);
  EXPECT_EQ(working().phoneNumbers[0]->companyID, "c-1001");
}

TEST_F(CustomerPage, ASingleStoredCustomerIsSelectedAndLoadedOnOpening) {
  // The addresses are stored in the order 2, 0, 1, so the order checked below can only come from
  // sorting.
  Json ann = panelCustomer("c-1", "Ann", "6035550100", Json::array({pageAddress("2 B St", 2), pageAddress("0 A St", 0),
                                                                    pageAddress("1 A St", 1)}));
  ann["phoneNumbers"] = Json::array();
  openWith({ann});
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_TRUE(page->selected());
  EXPECT_EQ(page->selectedIndex(), 0);
  EXPECT_TRUE(form().existed());
  EXPECT_EQ(working().fName, "Ann");
  EXPECT_EQ(working().isDeleted, false);
  // No phone: one empty row; addresses in their index order.
  ASSERT_EQ(form().phoneCount(), 1);
  EXPECT_FALSE(working().phoneNumbers[0]->phone);
  ASSERT_EQ(block().count(), 3);
  EXPECT_EQ(block().addresses()[0].toMap()["street"], "0 A St");
  EXPECT_EQ(block().addresses()[2].toMap()["street"], "2 B St");
  // The same record picked again loads nothing.
  page->selectCustomer(0);
  // Settling gives an unwanted second load time to arrive before the count is checked.
  bed.settle();
  EXPECT_EQ(bed.requestsTo("/api/v1/customers/find"), 1u);
}

TEST_F(CustomerPage, TypedSearchesWaitHalfASecondAndDropTheDashes) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6035550199")});
  const std::size_t before = bed.requestsTo("/api/v1/customers/pos");
  page->editSearch("603-555");
  bed.advance(300ms);
  // The second edit restarts the wait. At 799 ms after the first edit nothing has been sent; one
  // millisecond later the half second since the second edit is over and a single search goes out.
  page->editSearch("603-555-0100");
  bed.advance(499ms);
  EXPECT_EQ(bed.requestsTo("/api/v1/customers/pos"), before);
  bed.advance(1ms);
  waitRequests("/api/v1/customers/pos", before + 1);
  const auto typed = bed.requests("GET", "/api/v1/customers/pos").back();
  EXPECT_EQ(typed.queryValue("phone"), "6035550100");
  // Only the search for the empty text carries the limit of twenty; a typed one has none.
  EXPECT_FALSE(typed.queryValue("limit"));
  EXPECT_EQ(page->searchTerm(), "6035550100");
  // One customer found by typing is listed, not selected.
  ASSERT_EQ(page->customerList().size(), 1u);
  EXPECT_FALSE(page->selected());

  // After a save the refresh key searches the term again and selects the one.
  bed.holders().commonRefreshKey.renew();
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_TRUE(page->selected());
  EXPECT_EQ(page->selected()->id, "c-1");
  EXPECT_EQ(bed.requests("GET", "/api/v1/customers/pos").back().queryValue("phone"), "6035550100");

  // The cross lists the first twenty again.
  page->clearSearch();
  // The three searches since the count was taken are the typed one, the repeated one and this one.
  waitRequests("/api/v1/customers/pos", before + 3);
  EXPECT_EQ(bed.requests("GET", "/api/v1/customers/pos").back().queryValue("limit"), "20");
  EXPECT_EQ(page->searchText(), "");
  EXPECT_EQ(page->customerList().size(), 2u);

  // An emptied field searches the empty text with the limit.
  page->editSearch("x");
  page->editSearch("");
  bed.advance(500ms);
  EXPECT_EQ(page->customerList().size(), 2u);
}

TEST_F(CustomerPage, PhoneHolderSearchesFromFourCharactersAndAFailedSearchKeepsTheList) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  const std::size_t before = bed.requestsTo("/api/v1/customers/pos");
  // Three characters are one short of the limit, so no request may follow.
  bed.holders().customerPhoneNumber.set(std::string("603"));
  bed.settle();
  EXPECT_EQ(bed.requestsTo("/api/v1/customers/pos"), before);
  bed.holders().customerPhoneNumber.set(std::string("6035"));
  waitRequests("/api/v1/customers/pos", before + 1);
  EXPECT_EQ(bed.requests("GET", "/api/v1/customers/pos").back().queryValue("phone"), "6035");
  ASSERT_EQ(page->customerList().size(), 1u);

  // The list holds one customer from the search before. A failed search must leave that one in
  // place, not empty the list.
  bed.cloud().failWith(500, R"({"message":"down"})");
  page->editSearch("Bo");
  bed.advance(500ms);
  waitRequests("/api/v1/customers/pos", before + 2);
  EXPECT_EQ(page->customerList().size(), 1u);
  EXPECT_EQ(page->customerList()[0]->id, "c-1");
}

TEST_F(CustomerPage, NewCustomerSavesItsEmptyPhoneRowAsNoPhoneThenUpdatesTheSameId) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  form().edit("fName", "Cleo");
  bed.advance(500ms);
  // The presses come at 0, 100 and 200 ms, each within the 300 ms wait of the one before, so
  // together they make one create.
  for (int i = 0; i < 3; ++i) {
    form().onSave();
    bed.advance(100ms);
  }
  bed.advance(300ms);
  // The alert is awaited, not just the request, because the form counts as stored only after the
  // answer.
  ASSERT_TRUE(testing::waitUntil([&] { return !bed.dialogs->successes.empty(); }));
  EXPECT_EQ(bed.requests("POST", "/api/v1/customers").size(), 1u);
  const Json created = bed.lastSaved();
  EXPECT_EQ(created["id"], "6da21cdeb4b55b01");
  // The empty row is left out of the copy that is sent, so the cloud gets an empty list.
  EXPECT_EQ(created["phoneNumbers"], Json::array());
  EXPECT_EQ(working().phoneNumbers.size(), 1u);  // the form keeps its row
  EXPECT_EQ(bed.dialogs->successes.back(), "Save");
  EXPECT_TRUE(form().existed());

  // Once the alert is closed the list searches again.
  const std::size_t before = bed.requestsTo("/api/v1/customers/pos");
  // The scripted dialog holds back the callback until now, which shows that the new search waits
  // for staff to close the alert.
  bed.dialogs->closeSuccess();
  waitRequests("/api/v1/customers/pos", before + 1);

  form().setLName("Ray");
  // The customer now exists, so the same button sends an update under the id it was created with.
  save();
  const auto updates = bed.requests("PUT", "/api/v1/customers/");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].path, "/api/v1/customers/6da21cdeb4b55b01");
  EXPECT_EQ(bed.cloud().customer("6da21cdeb4b55b01").value()["lName"], "Ray");
}

TEST_F(CustomerPage, ASavePressedWhileOneRunsSavesAfterIt) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  // The setters write to the working customer at once, whereas edit() waits for half a second of
  // quiet.
  form().setFName("Cleo");
  form().onSave();
  // The timers are moved directly because the bed's own advance() would also let the reply in, and
  // the first save would be over before the second press.
  bed.timers.advance(300ms);  // the first save is under way
  form().setLName("Ray");
  form().onSave();
  bed.timers.advance(300ms);
  // The second save runs after the first has made the customer a stored one, so it is an update
  // and not a second create.
  ASSERT_TRUE(testing::waitUntil([&] { return bed.requests("PUT", "/api/v1/customers/").size() == 1; }));
  bed.settle();
  EXPECT_EQ(bed.requests("POST", "/api/v1/customers").size(), 1u);
  EXPECT_EQ(bed.lastSaved()["lName"], "Ray");
  EXPECT_EQ(bed.cloud().customer(*working().id).value()["lName"], "Ray");
}

TEST_F(CustomerPage, AFailedFirstLoadStillShowsTheListForTheNextSearch) {
  bed.cloud().addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  bed.cloud().failPathWith("/api/v1/customers/pos", 500, R"({"message":"down"})");
  // The page is built by hand because the bed's open() expects at least two searches, while here
  // the first one fails.
  page = std::make_unique<CustomerPageController>(bed.deps());
  page->open();
  bed.advance(0ms);
  ASSERT_TRUE(testing::waitUntil([&] { return bed.requestsTo("/api/v1/customers/pos") >= 1; }));
  // The page counts as loaded even after a failure. Otherwise the results of the next search would
  // stay out of view.
  ASSERT_TRUE(testing::waitUntil([&] { return page->loaded(); }));
  EXPECT_TRUE(page->customerList().empty());
  bed.cloud().clearFault();
  page->editSearch("Ann");
  bed.advance(500ms);
  ASSERT_TRUE(testing::waitUntil([&] { return page->customerList().size() == 1; }));
  EXPECT_TRUE(page->loaded());
}

TEST_F(CustomerPage, RefusedSavesShowTheirTextAndKeepTheEdits) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  form().setFName("Cleo");
  // Each refusal leaves the customer new and the name as typed, so the next round can save again
  // without filling in the form.
  const struct {
    std::optional<std::string> message;
    std::string shown;
  } creates[] = {{"the field fName is required", "Please fill in all required fields"},
                 {std::nullopt, "Something wrong. Please try later."},
                 {"Phone already used", "Phone already used"}};
  for (const auto& c : creates) {
    bed.cloud().refuseCustomerSaves(c.message);
    save();
    ASSERT_FALSE(bed.dialogs->infos.empty());
    EXPECT_EQ(bed.dialogs->infos.back(), c.shown);
    EXPECT_FALSE(form().existed());
    EXPECT_EQ(working().fName, "Cleo");
  }
  // An update refused without a message.
  page->selectCustomer(0);
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_TRUE(form().existed());
  bed.cloud().refuseCustomerSaves(std::nullopt);
  form().setFName("Annie");
  save();
  EXPECT_EQ(bed.dialogs->infos.back(), "Sorry, something wrong");
  EXPECT_TRUE(form().existed());
  EXPECT_EQ(working().fName, "Annie");
  // A refusal must not show the success alert as well, neither for the creates nor for the update.
  EXPECT_TRUE(bed.dialogs->successes.empty());
}

TEST_F(CustomerPage, SaveAppliesWhatTheFormShowsEvenWhenTypedJustBefore) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  form().edit("fName", "Dee");
  form().edit("lName", "Lane");  // within half a second of the first name
  block().onAddAddress();
  bed.advance(100ms);
  block().edit(0, "city", "Portsmouth");
  block().edit(0, "postalCode", "03801");
  // Only 100 ms have passed, and the save goes out at 400 ms, before the half second of the name
  // edits and the full second of the address list. The values sent can therefore only come from
  // Save applying the waiting edits itself.
  form().onSave();
  bed.advance(300ms);
  ASSERT_TRUE(testing::waitUntil([&] { return bed.requests("POST", "/api/v1/customers").size() == 1; }));
  const Json sent = bed.lastSaved();
  EXPECT_EQ(sent["fName"], "Dee");
  EXPECT_EQ(sent["lName"], "Lane");
  ASSERT_EQ(sent["addresses"].size(), 1u);
  EXPECT_EQ(sent["addresses"][0]["city"], "Portsmouth");
  EXPECT_EQ(sent["addresses"][0]["postalCode"], "03801");
  // The customer had no addresses when this one was added, so its index is 0.
  EXPECT_EQ(sent["addresses"][0]["index"], 0);
}

TEST_F(CustomerPage, AnotherCustomerDropsTheEditsMeantForTheFirst) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  page->selectCustomer(0);
  waitRequests("/api/v1/customers/find", 1);
  const int generation = form().generation();
  // This edit is still waiting when the other customer is picked below.
  form().edit("fName", "Typed for Ann");
  page->selectCustomer(1);
  waitRequests("/api/v1/customers/find", 2);
  EXPECT_GT(form().generation(), generation);
  // The clock goes past the half second, so a timer left over from Ann would have written her text
  // into Bo's record by now.
  bed.advance(600ms);
  EXPECT_EQ(working().id, "c-2");
  EXPECT_EQ(working().fName, "Bo");

  // A load that answers after the selection went is dropped.
  page->selectCustomer(0);
  form().newCustomer();
  // The wait covers the dropped load's reply as well, so the checks below would notice if it
  // overwrote the new customer.
  waitRequests("/api/v1/customers/find", 3);
  EXPECT_FALSE(form().existed());
  EXPECT_EQ(working().fName, "");
  // The clock has not moved since opening, so the new customer gets the same id again.
  EXPECT_EQ(working().id, "6da21cdeb4b55b01");

  // New customer without a selection leaves the form as it is.
  form().setFName("Kept");
  // With the clock moved, a freshly made customer would have another id. The unchanged id proves
  // that none was made.
  bed.micros += 1;
  form().newCustomer();
  bed.settle();
  EXPECT_EQ(working().fName, "Kept");
  EXPECT_EQ(working().id, "6da21cdeb4b55b01");
}

TEST_F(CustomerPage, NewCustomerButtonMakesAFreshIdAndHidesTheStoredBlocks) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  // The shared phone is filled first, so that its clearing by the button can be checked.
  bed.holders().customerPhoneNumber.set(std::string("6035550100"));
  page->selectCustomer(0);
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_TRUE(form().existed());
  // One microsecond later the id changes from 6da21cdeb4b55b01 to 101d3c3ccdef5454.
  bed.micros += 1;
  form().newCustomer();
  EXPECT_FALSE(page->selected());
  EXPECT_FALSE(bed.holders().customerPhoneNumber.value());
  EXPECT_FALSE(form().existed());
  EXPECT_EQ(working().id, "101d3c3ccdef5454");
}

TEST_F(CustomerPage, ALoadThatFindsNobodyChangesNothing) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  // A copy is changed, because the list shares its records by pointer and must keep its own id.
  auto gone = std::make_shared<Customer>(*page->customerList()[0]);
  gone->id = "c-gone";
  form().setFName("Draft");
  page->select(gone);
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_EQ(bed.dialogs->infos.size(), 1u);
  EXPECT_EQ(bed.dialogs->infos[0], "Can not find customer");
  // The draft survives because the form is replaced only when the load finds somebody.
  EXPECT_EQ(working().fName, "Draft");
  EXPECT_FALSE(form().existed());
}

TEST_F(CustomerPage, PhoneRowsTakeTheirDialogsAnswers) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  // The phone keeps digits only, ten at most. The shared phone takes it from three digits on: "12"
  // is stored on the row but clears the shared one, while "123-" passes with 123.
  const struct {
    const char* entered;
    const char* stored;
    std::optional<std::string> holder;
  } cases[] = {{"603-555-0100", "6035550100", "6035550100"},
               {"12", "12", std::nullopt},
               {"123-", "123", "123"},
               {"12345678901", "1234567890", "1234567890"}};
  for (const auto& c : cases) {
    // The answer is queued before the tap, since the scripted dialog replies at once and an empty
    // queue means that nothing was entered.
    bed.dialogs->numbers.push_back(QVariant(QString(c.entered)));
    form().onTapPhoneNumber(0);
    bed.settle();
    EXPECT_EQ(working().phoneNumbers[0]->phone, c.stored) << c.entered;
    EXPECT_EQ(bed.holders().customerPhoneNumber.value(), c.holder) << c.entered;
  }
  const auto& popup = bed.dialogs->entries.back();
  EXPECT_EQ(popup.title, "Enter Phone Number");
  EXPECT_EQ(popup.type, "phone");
  // The popup shows the row as the case before left it, so the last one opens with 123.
  EXPECT_EQ(popup.initial, "123");  // the masked phone it was opened with
  EXPECT_EQ(form().phones()[0].toMap()["phone"], "123-456-7890");

  // The close icon gives back the phone shown: the digits stay.
  bed.dialogs->numbers.push_back(QVariant(QString(testing::ScriptedCustomerPageDialogs::kClose)));
  form().onTapPhoneNumber(0);
  bed.settle();
  EXPECT_EQ(working().phoneNumbers[0]->phone, "1234567890");

  bed.dialogs->numbers.push_back(QVariant(QString("12")));
  form().onTapExtension(0);
  bed.settle();
  EXPECT_EQ(working().phoneNumbers[0]->extension, "12");
  EXPECT_EQ(bed.dialogs->entries.back().type, "text");
  EXPECT_EQ(bed.dialogs->entries.back().title, "Enter Extension");

  // Three rows; removing row 1 moves row 2 up; row 0 stays.
  form().onAddPhoneNumber();
  form().onAddPhoneNumber();
  bed.dialogs->numbers.push_back(QVariant(QString("617-555-0000")));
  form().onTapPhoneNumber(2);
  bed.settle();
  ASSERT_EQ(form().phoneCount(), 3);
  // A row added later gets the customer's id too, like the first one.
  EXPECT_EQ(working().phoneNumbers[1]->customerID, working().id);
  form().onRemovePhoneNumber(1);
  ASSERT_EQ(form().phoneCount(), 2);
  EXPECT_EQ(working().phoneNumbers[1]->phone, "6175550000");
  // The first row cannot be removed, so the form keeps at least one phone row.
  form().onRemovePhoneNumber(0);
  EXPECT_EQ(form().phoneCount(), 2);
}

TEST_F(CustomerPage, TextFieldsStoreWhatIsTypedAfterHalfASecond) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  // The name is typed at 0 ms and the other fields at 300 ms. At 799 ms the name is in and the
  // last name is not, so the fields wait separately and a later edit does not hold back an earlier
  // one.
  form().edit("fName", "Eve");
  bed.advance(300ms);
  form().edit("lName", "Stone");
  form().edit("email", "eve.example.invalid");
  form().edit("note", "Ring twice\nthen wait");
  bed.advance(499ms);
  EXPECT_EQ(working().fName, "Eve");
  EXPECT_EQ(working().lName, "");
  bed.advance(1ms);
  EXPECT_EQ(working().lName, "Stone");
  EXPECT_EQ(working().email, "eve.example.invalid");  // no "@": stored as typed
  // The field is called "note" in the form but is stored as a JSON value in the customer's notes.
  EXPECT_EQ(working().notes, Json("Ring twice\nthen wait"));
  // The cross empties the e-mail, reported like any edit.
  form().edit("email", "");
  bed.advance(500ms);
  EXPECT_EQ(working().email, "");
  form().setEmail("eve.example.invalid");
  save();
  EXPECT_EQ(bed.lastSaved()["email"], "eve.example.invalid");
}

TEST_F(CustomerPage, AddressesAddMoveAndRemoveWithTheirIndexes) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  EXPECT_EQ(block().count(), 0);
  block().onAddAddress();
  ASSERT_EQ(block().count(), 1);
  EXPECT_EQ(block().list()[0]->index, 0);
  EXPECT_EQ(block().list()[0]->id, 0);
  EXPECT_EQ(block().list()[0]->customerID, working().id);
  block().onAddAddress();  // within the second: the customer has none yet
  EXPECT_EQ(block().list()[1]->index, 0);
  block().onRemoveAddress(1);
  // The block hands its list to the customer after a second of quiet; before that the customer
  // does not have the addresses.
  bed.advance(1000ms);
  ASSERT_TRUE(working().addresses);
  EXPECT_EQ(working().addresses->size(), 1u);
  // The customer now holds one address, so the next index is 1.
  block().onAddAddress();
  // Two cards are edited within the same half second, and both streets must arrive.
  block().edit(1, "street", "B St");
  block().edit(0, "street", "A St");
  bed.advance(500ms);
  EXPECT_EQ(block().list()[1]->index, 1);

  // The second card up: it is the default now, the indexes swapped.
  block().onMoveCard(1, "up");
  EXPECT_EQ(*block().list()[0]->street, "B St");
  EXPECT_EQ(block().list()[0]->index, 0);
  EXPECT_EQ(block().list()[1]->index, 1);
  // The end cards' outer arrows do nothing.
  block().onMoveCard(0, "up");
  block().onMoveCard(1, "down");
  EXPECT_EQ(*block().list()[0]->street, "B St");
  // Removing the default: the next is the default, its index kept.
  block().onRemoveAddress(0);
  ASSERT_EQ(block().count(), 1);
  EXPECT_EQ(*block().list()[0]->street, "A St");
  // Removing a card does not renumber the rest, so the only card left has index 1.
  EXPECT_EQ(block().list()[0]->index, 1);
  bed.advance(1000ms);
  EXPECT_EQ(working().addresses->size(), 1u);
  EXPECT_EQ(*(*working().addresses)[0]->street, "A St");
}

// A removal waits for staff's yes; a no or no answer keeps every card.
TEST_F(CustomerPage, RemovingAnAddressAsksFirst) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  block().onAddAddress();
  block().onAddAddress();
  // A refusal and a closed question are separate answers, and neither may count as a yes.
  for (const std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
    bed.dialogs->confirmAnswer = answer;
    block().onRemoveAddress(0);
    EXPECT_EQ(block().count(), 2);
  }
  bed.dialogs->confirmAnswer = true;
  block().onRemoveAddress(0);
  EXPECT_EQ(block().count(), 1);
  // Each of the three attempts asks once, the two turned down as well as the accepted one.
  EXPECT_EQ(bed.dialogs->questions, std::vector<std::string>(3, "Remove this address?"));
}

TEST_F(CustomerPage, RemovingTheOnlyAddressKeepsTheStoredOnes) {
  Json ann = panelCustomer("c-1", "Ann", "6035550100", Json::array({pageAddress("9 Pleasant St", 0)}));
  openWith({ann, panelCustomer("c-2", "Bo", "6175550199")});
  page->selectCustomer(0);
  waitRequests("/api/v1/customers/find", 1);
  ASSERT_EQ(block().count(), 1);
  block().onRemoveAddress(0);
  EXPECT_EQ(block().count(), 0);
  save();
  const Json sent = bed.lastSaved();
  ASSERT_EQ(sent["addresses"].size(), 1u);
  EXPECT_EQ(sent["addresses"][0]["street"], "9 Pleasant St");
}

TEST_F(CustomerPage, EditedAddressesAreGeocodedOnceQuiet) {
  // The place is keyed by the query text with spaces as plus signs. The last plus is the space
  // that follows a street without a city.
  bed.maps().addPlace("25+Market+St+", 43.07, -70.76);
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  block().onAddAddress();
  block().edit(0, "street", "25 Market St");
  bed.advance(500ms);
  // The first half second only stores the text. The count is taken here, so that the lookup after
  // one more second of quiet stands out as one request.
  const std::size_t asked = bed.maps().requestsTo("/maps/api/geocode/json").size();
  bed.advance(1000ms);
  ASSERT_TRUE(testing::waitUntil([&] { return block().list()[0]->latitude.has_value(); }));
  const auto geocoding = bed.maps().requestsTo("/maps/api/geocode/json");
  ASSERT_EQ(geocoding.size(), asked + 1);
  EXPECT_EQ(geocoding.back().queryValue("address"), "25+Market+St+");
  EXPECT_DOUBLE_EQ(*block().list()[0]->latitude, 43.07);
  bed.settle();
  // The position goes into the customer's own list as well, so a save would include it.
  ASSERT_TRUE(working().addresses);
  EXPECT_DOUBLE_EQ(*(*working().addresses)[0]->longitude, -70.76);

  // Nothing found: 0.0 and 0.0 saved; a failure changes nothing.
  block().edit(0, "street", "1 Nowhere Ln");
  // The 500 ms for the text and the 1000 ms before the lookup are covered in one step.
  bed.advance(1500ms);
  ASSERT_TRUE(testing::waitUntil([&] { return block().list()[0]->latitude == 0.0; }));
  save();
  EXPECT_EQ(bed.lastSaved()["addresses"][0]["latitude"], 0.0);
  EXPECT_EQ(bed.lastSaved()["addresses"][0]["longitude"], 0.0);
  bed.maps().failWith(500);
  // The street is one with a known place, so a lookup that worked would give 43.07. The 0.0 that
  // stays shows that the failure left the old position alone.
  block().edit(0, "street", "25 Market St");
  bed.advance(1500ms);
  // Three lookups have been made since the count: the found street, the unknown one and this
  // failing one.
  ASSERT_TRUE(testing::waitUntil([&] { return bed.maps().requestsTo("/maps/api/geocode/json").size() == asked + 3; }));
  bed.settle();
  EXPECT_EQ(block().list()[0]->latitude, 0.0);
}

TEST_F(CustomerPage, TheMapIconOpensTheMapOverTheList) {
  bed.maps().addPlace("25+Market+St+Portsmouth+NH+03801", 43.07, -70.76);
  Json ann = panelCustomer("c-1", "Ann", "6035550100",
                           Json::array({pageAddress("25 Market St", 0), pageAddress("1 Nowhere Ln", 1)}));
  openWith({ann, panelCustomer("c-2", "Bo", "6175550199")});
  page->selectCustomer(0);
  waitRequests("/api/v1/customers/find", 1);
  testing::runTask(block().openMap(0));
  EXPECT_TRUE(page->mapOpen());
  EXPECT_EQ(bed.holders().customerAddressMap.value().lat, 43.07);
  EXPECT_TRUE(page->map()->mapUrl().contains("/maps/dir/?api=1"));
  page->map()->cancelMap();
  EXPECT_FALSE(page->mapOpen());
  // An address that is not found still opens the map, and the position of the first one must not
  // remain in the holder.
  testing::runTask(block().openMap(1));
  EXPECT_TRUE(page->mapOpen());
  EXPECT_FALSE(bed.holders().customerAddressMap.value().hasPosition());
}

TEST_F(CustomerPage, TheScanPopupSelectsTheFirstCustomerOfTheFoundPhone) {
  openWith({panelCustomer("c-1", "Ann", "6035550100"), panelCustomer("c-2", "Bo", "6175550199")});
  bed.dialogs->scanText = "NOPE";
  // The scripted popup hands its text to the popup's own controller, so the real lookup runs. An
  // unknown code leaves the selection empty.
  testing::runTask(form().scanCard());
  ASSERT_EQ(bed.dialogs->infos.size(), 1u);
  EXPECT_EQ(bed.dialogs->infos[0], "Customer not found");
  EXPECT_FALSE(page->selected());
  // This code is a stored customer's id, and the lookup ends with that customer selected in the
  // page.
  bed.dialogs->scanText = "c-2";
  testing::runTask(form().scanCard());
  ASSERT_TRUE(page->selected());
  EXPECT_EQ(page->selected()->id, "c-2");
}

}  // namespace
}  // namespace kelth
