#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "tests/ui/pos/customer_panel/customer_panel_support.h"
#include "tests/ui/support/pos_shell_support.h"
#include "ui/pos/customer_panel/customer_panel_rules.h"
#include "services/cloud/cloud_service.h"
#include "ui/pos/customer_panel/customer_scan_popup.h"

namespace kelth::testing {
namespace {

namespace rules = customer_panel;

// Parses the record with fromJson instead of filling members by hand, so absent JSON keys come out
// the way the parser leaves them. The shared pointer can also be handed to bed.open as the initial
// customer.
std::shared_ptr<Customer> customerOf(const Json& j) { return std::make_shared<Customer>(fromJson<Customer>(j)); }

// The id is derived from the index (index 0 gives id 10), so two addresses with the same index
// also share an id and can be told apart by street only.
Json address(const std::string& street, int index, const std::string& city = "Dover") {
  return Json{{"id", index + 10}, {"street", street}, {"city", city}, {"state", "NH"}, {"postalCode", "03820"},
              {"index", index}};
}

// ---- rules

TEST(CustomerPanelRules, DefaultAddressIsTheOnlyIndexZeroElseTheFirst) {
  // No address has index 0 here, so the choice falls back to the first in the list whatever its
  // index.
  const auto onlyTwo = customerOf(panelCustomer("a", "Ann", "6035550100", Json::array({address("2 Elm", 2)})));
  EXPECT_EQ(rules::defaultAddress(*onlyTwo)->street, "2 Elm");
  // The index 0 address is stored second, so a choice made by list position alone would fail this
  // case.
  const auto oneAndZero =
      customerOf(panelCustomer("a", "Ann", "6035550100", Json::array({address("1 Elm", 1), address("0 Elm", 0)})));
  EXPECT_EQ(rules::defaultAddress(*oneAndZero)->street, "0 Elm");
  // With two addresses at index 0 the index no longer singles one out, and the earlier in the list
  // is taken.
  const auto twoZeros =
      customerOf(panelCustomer("a", "Ann", "6035550100", Json::array({address("A St", 0), address("B St", 0)})));
  EXPECT_EQ(rules::defaultAddress(*twoZeros)->street, "A St");
  // A customer without addresses gives a null pointer, so a caller has to test the result before
  // reading a street from it.
  EXPECT_EQ(rules::defaultAddress(*customerOf(panelCustomer("a", "Ann", "1"))), nullptr);
}

TEST(CustomerPanelRules, TileTextsOfPhoneAndAddress) {
  struct Case {
    const char* phone;
    const char* shown;
  };
  // Ten digits are split 3-3-4. Six digits fill the first two groups and leave the dash before an
  // empty third, while five are too few for the second group and show nothing at all.
  for (const Case& c : {Case{"6035550100", "603-555-0100"}, Case{"60355", ""}, Case{"603555", "603-555-"},
                        Case{"", ""}}) {
    EXPECT_EQ(rules::tilePhone(*customerOf(panelCustomer("a", "Ann", c.phone))), c.shown) << c.phone;
  }
  // The line is built as organization, street, city, state, postal code, joined by a comma and a
  // space. A blank part must drop its separator too, or two commas would stand next to each other.
  Json a = address("18 Quay St", 0, "Portsmouth");
  a["organization"] = "Harbor Co";
  a["address2"] = "  ";  // blank: left out
  EXPECT_EQ(rules::addressLine(*customerOf(panelCustomer("a", "Ann", "1", Json::array({a})))),
            "Harbor Co, 18 Quay St, Portsmouth, NH, 03820");
  EXPECT_EQ(rules::addressLine(*customerOf(panelCustomer("a", "Ann", "1"))), "");
}

TEST(CustomerPanelRules, PhoneMaskOnTypingAndFilters) {
  std::string shown;
  // Feeds the mask its own last output plus one character, as a text field does on each key press.
  // Both arguments matter, because the mask compares the old text with the new one to tell typing
  // from deleting.
  for (char c : std::string("6035550100")) shown = rules::maskPhoneEdit(shown, shown + c);
  EXPECT_EQ(shown, "603-555-0100");
  EXPECT_EQ(rules::maskPhoneEdit(shown, shown + "9"), "603-555-0100");  // past the mask's twelve
  // The new text is longer than the old, so it counts as typing and the dash after the third digit
  // is put in even though the letter itself is lost.
  EXPECT_EQ(rules::maskPhoneEdit("603", "603a"), "603-");                // letters dropped
  EXPECT_EQ(rules::maskPhoneEdit("603-555", "603-55"), "603-55");        // deleting inserts nothing
  // This filter is not the mask: digits, comma, space and dash pass unchanged, nothing is inserted
  // and only the letter goes.
  EXPECT_EQ(rules::filterPhoneCharacters("12a, 3-4"), "12, 3-4");
}

TEST(CustomerPanelRules, SuggestionSplits) {
  // City and state are optional because a suggestion may not name them, and unset differs from
  // empty. The zip is a plain string, where none found is the empty string.
  struct Case {
    const char* description;
    std::optional<std::string> main;
    std::string street;
    std::optional<std::string> city, state;
    std::string zip;
  };
  // With a main text, the street is that text, a space, and whatever stands between it and the
  // city: "25 Market Street" plus " " plus ", Suite 4". The space stays even when nothing follows.
  // Digits in the state's place become the zip and leave the state unset. Without a main text the
  // first part is taken as the street, so "Portsmouth, USA" yields no city.
  const std::vector<Case> cases = {
      {"25 Market St, Portsmouth, NH, USA", "25 Market St", "25 Market St ", "Portsmouth", "NH", ""},
      {"25 Market Street, Suite 4, Portsmouth, 03801, USA", "25 Market Street", "25 Market Street , Suite 4",
       "Portsmouth", std::nullopt, "03801"},
      {"Portsmouth, USA", std::nullopt, "Portsmouth ", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto f = rules::splitSuggestion(c.description, c.main);
    EXPECT_EQ(f.street, c.street) << c.description;
    EXPECT_EQ(f.city, c.city) << c.description;
    EXPECT_EQ(f.state, c.state) << c.description;
    EXPECT_EQ(f.zip, c.zip) << c.description;
  }
}

TEST(CustomerPanelRules, UpdatedCustomerAppendsOnlyWhatIsNew) {
  // One phone and one address are stored, so a list size of 1 below means the fields were
  // recognised as known and 2 means something was appended.
  const auto stored = customerOf(panelCustomer("c-9", "Ann", "6035550100", Json::array({address("1 Elm", 0)})));
  rules::CustomerFields f;
  f.phone = "603-555-0100";  // the mask's form of the stored digits
  f.firstName = "Annie";
  f.street = "1 Elm";
  // Phone and street match what is stored, so neither list grows, but the first name is taken from
  // the fields even for a known customer.
  auto same = rules::updatedCustomer(*stored, f, "c-1001");
  EXPECT_EQ(same->phoneNumbers.size(), 1u);
  EXPECT_EQ(same->addresses->size(), 1u);
  EXPECT_EQ(same->fName, "Annie");

  f.phone = "603-555-0199";
  // The second street line alone makes the address a new one, although the street is still "1
  // Elm".
  f.street2 = "Apt 2";
  auto more = rules::updatedCustomer(*stored, f, "c-1001");
  ASSERT_EQ(more->phoneNumbers.size(), 2u);
  // The new number is stored as bare digits, without the mask's dashes, and carries the company id
  // given as the third argument.
  EXPECT_EQ(more->phoneNumbers[1]->phone, "6035550199");
  EXPECT_EQ(more->phoneNumbers[1]->companyID, "c-1001");
  ASSERT_EQ(more->addresses->size(), 2u);
  // The appended address takes the next index after the stored 0. It must not take 0 itself, or
  // the customer would have two candidates for the default address.
  EXPECT_EQ((*more->addresses)[1]->index, 1);
  EXPECT_EQ(stored->phoneNumbers.size(), 1u);  // the selection itself is untouched
}

// The order goes to the address the fields show: the default one stored
// second, or one typed anew and appended; the saved list keeps its order.
TEST(CustomerPanelRules, TheOrdersCustomerHasTheFieldsAddressFirst) {
  // The default address (index 0) is deliberately second in the list, so list order and default
  // order differ and a mix-up of the two shows.
  const auto stored = customerOf(
      panelCustomer("c-9", "Ann", "6035550100", Json::array({address("40 Harbor Rd", 1), address("12 Elm St", 0)})));
  ASSERT_EQ(rules::defaultAddress(*stored)->street, "12 Elm St");
  rules::CustomerFields f;
  f.phone = "603-555-0100";
  f.firstName = "Ann";
  // Lists the streets in stored order. It dereferences the address list, so it suits only
  // customers that have one.
  const auto streets = [](const Customer& c) {
    std::vector<std::string> out;
    for (const auto& a : *c.addresses) out.push_back(a->street.value_or(""));
    return out;
  };
  // Here order is the list expected from withFieldAddressFirst, and saved the list expected from
  // updatedCustomer.
  struct Case {
    const char* street;
    std::vector<std::string> order, saved;
  };
  // For the typed "7 New Ln", updatedCustomer appends it as the third address, then
  // withFieldAddressFirst moves it to the front and leaves the other two in their stored order.
  const std::vector<Case> cases = {
      {"12 Elm St", {"12 Elm St", "40 Harbor Rd"}, {"40 Harbor Rd", "12 Elm St"}},
      {"40 Harbor Rd", {"40 Harbor Rd", "12 Elm St"}, {"40 Harbor Rd", "12 Elm St"}},
      {"7 New Ln", {"7 New Ln", "40 Harbor Rd", "12 Elm St"}, {"40 Harbor Rd", "12 Elm St", "7 New Ln"}},
  };
  for (const Case& c : cases) {
    // Only the street is set. City, state and zip are not filled in here, yet the stored Dover
    // addresses are still matched and not appended a second time.
    f.street = c.street;
    const auto saved = rules::updatedCustomer(*stored, f, "c-1001");
    const auto ordered = rules::withFieldAddressFirst(*saved, f);
    EXPECT_EQ(streets(*ordered), c.order) << c.street;
    // Checked after the reordering, which shows that withFieldAddressFirst works on a copy.
    // Reordering in place would change the list that is to be saved.
    EXPECT_EQ(streets(*saved), c.saved) << c.street;
    EXPECT_EQ(ordered->id, stored->id);
  }
}

TEST(CustomerPanelRules, NewIdsAndPlainFees) {
  // The id has the form of a UUID without its dashes: 32 lower-case hexadecimal digits, with the
  // version digit at position 12.
  const std::string id = rules::newCustomerId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(id[12], '4');  // version 4
  // The argument is in cents and the text has neither currency sign nor thousands separator,
  // unlike the fee field, which shows "$5,000.00". Cents are padded to two digits, and a minus
  // sign stands before the whole amount.
  EXPECT_EQ(rules::plainFee(100000), "1000.00");
  EXPECT_EQ(rules::plainFee(5), "0.05");
  EXPECT_EQ(rules::plainFee(-125), "-1.25");
}

// ---- the panel

TEST(CustomerPanel, PhoneDigitsSearchTheHolderOnlyFromFour) {
  PanelBed bed;
  bed.cloud.addCustomer(panelCustomer("c-1", "Ann", "6035550100"));
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  // Three characters in the holder are searched as they are.
  bed.holders().customerPhoneNumber.set(std::string("603"));
  // No timer is fired here: a change of the holder is searched at once and with any length. The
  // limit of four digits belongs to typing in the phone field.
  ASSERT_TRUE(waitUntil([&] { return bed.cloudRequestsTo("/api/v1/customers/pos") == 1; }));
  bed.settle();
  // settle comes first so that the traffic of the first search is over before the record is
  // cleared. The zero counts below depend on it.
  bed.cloud.clearRequests();

  panel->editField("phone", "603");
  // Too short a number still queues the timer. When it fires it clears the holder, so the "603"
  // set above does not linger, and sends no search.
  ASSERT_FALSE(bed.timers.pending.empty());
  EXPECT_EQ(bed.timers.pending.back().first, std::chrono::milliseconds(1000));
  bed.fireTimers();
  EXPECT_FALSE(bed.holders().customerPhoneNumber.value());
  EXPECT_EQ(bed.cloudRequestsTo("/api/v1/customers/pos"), 0u);

  panel->editField("phone", "6035");
  EXPECT_EQ(panel->field("phone"), "603-5");
  EXPECT_EQ(bed.cloudRequestsTo("/api/v1/customers/pos"), 0u);  // not before the second is over
  bed.fireTimers();
  // The holder gets the digits without the dash shown in the field, and its change is what starts
  // the search.
  EXPECT_EQ(bed.holders().customerPhoneNumber.value(), "6035");
  ASSERT_TRUE(waitUntil([&] { return panel->resultList().size() == 1; }));
  const QVariantMap tile = panel->results().at(0).toMap();
  EXPECT_EQ(tile["phone"].toString(), "603-555-0100");
  EXPECT_EQ(tile["name"].toString(), "Ann Lane");
}

TEST(CustomerPanel, KeywordOfTwoEmptiesTheListAndThreeSearch) {
  PanelBed bed;
  bed.cloud.addCustomer(panelCustomer("c-1", "Annabel", "6035550100"));
  auto panel = bed.open(CustomerInfoEntree::pickup, true);
  // Three letters reach the search, which gives the list something to lose in the next step.
  panel->editKeyword("ann");
  bed.fireTimers();
  ASSERT_TRUE(waitUntil([&] { return panel->resultList().size() == 1; }));
  panel->editKeyword("an");
  EXPECT_EQ(bed.timers.pending.back().first, std::chrono::milliseconds(300));
  bed.fireTimers();
  // No wait is needed, since the timer itself empties the list without asking the cloud. The count
  // of 1 below is still the request for "ann".
  EXPECT_TRUE(panel->resultList().empty());
  EXPECT_EQ(bed.cloudRequestsTo("/api/v1/customers/pos"), 1u);
}

TEST(CustomerPanel, FailedSearchKeepsTheList) {
  PanelBed bed;
  bed.cloud.addCustomer(panelCustomer("c-1", "Annabel", "6035550100"));
  auto panel = bed.open(CustomerInfoEntree::pickup, true);
  panel->editKeyword("ann");
  bed.fireTimers();
  ASSERT_TRUE(waitUntil([&] { return panel->resultList().size() == 1; }));
  // The failure is set only after a good search has filled the list. searchCustomers is then run
  // directly, so no timer has to be fired.
  bed.cloud.failWith(500, R"({"code":1,"message":"down"})");
  runTask(panel->searchCustomers("anna"));
  EXPECT_EQ(panel->resultList().size(), 1u);
}

TEST(CustomerPanel, SelectionFillsFieldsAndNewCustomerResetsToTheBranch) {
  PanelBed bed;
  // The default address is second in the list, so the fields must follow the index and not the
  // position.
  bed.cloud.addCustomer(
      panelCustomer("c-1", "Ann", "6035550100", Json::array({address("1 Elm", 1), address("0 Elm", 0, "Dover")})));
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  EXPECT_EQ(panel->field("city"), "Portsmouth");  // the stored branch's
  EXPECT_EQ(panel->field("deliveryFee"), "$5.00");
  // Note and due time are entered before a customer is chosen. They belong to the order, so both
  // the selection and the later newCustomer have to leave them alone.
  panel->editField("orderNote", "ring twice");
  panel->onTimeChanged(18, 30);
  const auto due = panel->dueTime();

  panel->editKeyword("ann");
  bed.fireTimers();
  ASSERT_TRUE(waitUntil([&] { return panel->resultList().size() == 1; }));
  panel->selectResult(0);
  EXPECT_EQ(panel->field("street"), "0 Elm");
  EXPECT_EQ(panel->field("city"), "Dover");
  EXPECT_EQ(panel->field("phone"), "6035550100");  // set by the panel: shown as stored
  EXPECT_EQ(panel->field("screenNote"), "gate code 12");

  // Puts a leftover search number in the holder, so the test can see that newCustomer clears it
  // together with the selection.
  bed.holders().customerPhoneNumber.set(std::string("6035"));
  panel->newCustomer();
  EXPECT_FALSE(panel->hasSelection());
  EXPECT_FALSE(bed.holders().customerPhoneNumber.value());
  for (const char* name : {"phone", "firstName", "lastName", "street", "screenNote"}) EXPECT_EQ(panel->field(name), "") << name;
  // City, state, zip and fee do not go blank like the personal fields: they return to the branch's
  // values, replacing the selected customer's Dover.
  EXPECT_EQ(panel->field("city"), "Portsmouth");
  EXPECT_EQ(panel->field("state"), "NH");
  EXPECT_EQ(panel->field("zip"), "03801");
  EXPECT_EQ(panel->field("deliveryFee"), "$5.00");
  EXPECT_EQ(panel->field("orderNote"), "ring twice");
  EXPECT_EQ(panel->dueTime(), due);
}

TEST(CustomerPanel, NewDeliveryOrderCarriesAPlainFeeAndNoTrailingX) {
  PanelBed bed;
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  // Each key is appended to what the field shows at that moment, so the mask's own dashes are part
  // of the next input.
  for (char c : std::string("6035550100")) panel->editField("phone", panel->field("phone") + QChar(c));
  EXPECT_EQ(panel->field("phone"), "603-555-0100");
  panel->editField("firstName", "Bo");
  EXPECT_EQ(panel->field("deliveryFee"), "$5.00");
  // Each added zero shifts the digits left by one place: "$5.00" becomes "$50.00", "$500.00" and
  // then "$5,000.00".
  for (int i = 0; i < 3; ++i) panel->editField("deliveryFee", panel->field("deliveryFee") + "0");
  EXPECT_EQ(panel->field("deliveryFee"), "$5,000.00");
  panel->editField("orderNote", "leave at door");
  runTask(panel->orderOnClicked());

  ASSERT_EQ(bed.opened.size(), 1u);
  const TakingOrderParams& p = bed.opened[0];
  EXPECT_EQ(p.orderType, "delivery");
  // The order gets the fee without sign and separator, while the phone keeps the mask's dashes
  // and, with no extension entered, ends without an "x".
  EXPECT_EQ(p.deliveryFee, "5000.00");
  EXPECT_EQ(p.customerPhone, "603-555-0100");
  EXPECT_EQ(p.note, "leave at door");
  EXPECT_EQ(p.guests, 1);
  ASSERT_TRUE(p.customer);
  // No customer was selected, so the order action made a new one, with an id as long as
  // newCustomerId gives.
  EXPECT_EQ(p.customer->id->size(), 32u);
  EXPECT_EQ(bed.holders().currentCustomer.value(), p.customer);
  // Saving to the cloud may still be under way when the order opens, so the request is awaited
  // before the stored record is read. That record holds the bare digits.
  ASSERT_TRUE(waitUntil([&] { return bed.cloudRequestsTo("/api/v1/customers") == 1; }));
  const auto stored = bed.cloud.customer(*p.customer->id);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["phoneNumbers"][0]["phone"], "6035550100");
}

TEST(CustomerPanel, ExtensionFollowsAnXAndFeeTypingShiftsInCents) {
  PanelBed bed;
  auto panel = bed.open(CustomerInfoEntree::pickup, true);
  EXPECT_EQ(panel->field("deliveryFee"), "$0.00");
  // Each text is the former display with one more digit at its end. All digits are read as cents:
  // "$0.001" gives 0.01, "$0.012" gives 0.12 and "$0.125" gives 1.25.
  panel->editField("deliveryFee", "$0.001");
  panel->editField("deliveryFee", "$0.012");
  panel->editField("deliveryFee", "$0.125");
  EXPECT_EQ(panel->field("deliveryFee"), "$1.25");
  panel->editField("phone", "603");
  panel->editField("extension", "12a");
  runTask(panel->orderOnClicked());
  ASSERT_EQ(bed.opened.size(), 1u);
  // The letter is filtered out of the extension "12a", and the rest is joined to the phone by an
  // "x".
  EXPECT_EQ(bed.opened[0].customerPhone, "603x12");
  EXPECT_EQ(bed.opened[0].orderType, "pickup");
}

TEST(CustomerPanel, EditRoadWritesTheNoteButNoDueTimeWithoutPrepMinutes) {
  PanelBed bed;
  Json order = sampleOrderJson("order-77", "77");
  order["orderType"] = "pickup";
  order["timeDue"] = nullptr;
  bed.bench.bed().server.store().table("orders")["order-77"] = order;
  // The order has to be fetched before the panel opens: with the entree none, the panel takes its
  // type from that order. The requests are cleared afterwards so that only the panel's own are
  // counted.
  testing::waitFor(bed.context().orderServiceProvider()->getOrderById("order-77"));
  bed.bench.bed().server.clearRequests();
  const auto initial = customerOf(panelCustomer("c-3", "Cy", "6035550133"));
  auto panel = bed.open(CustomerInfoEntree::none, false, initial);
  EXPECT_TRUE(panel->hasSelection());
  EXPECT_EQ(panel->entree(), CustomerInfoEntree::pickup);
  panel->editField("orderNote", "no onions");
  panel->onTimeChanged(19, 0);
  runTask(panel->orderOnClicked());
  // Without the new-order flag the action closes the panel with the customer instead of opening an
  // order screen.
  ASSERT_EQ(bed.closed.size(), 1u);
  EXPECT_EQ(bed.closed[0]->id, "c-3");
  // A time was chosen, but the prep minutes were never entered, and without them no due time is
  // sent.
  EXPECT_EQ(bed.bench.bed().server.requestsTo("POST", "/v2/order/due-time").size(), 0u);
  std::size_t notes = 0;
  for (const auto& r : bed.bench.bed().server.requests()) notes += r.path.find("note") != std::string::npos ? 1 : 0;
  EXPECT_GE(notes, 1u);
  EXPECT_TRUE(bed.opened.empty());
}

TEST(CustomerPanel, DeliverySwitchLockedWithoutTheNewOrderFlag) {
  PanelBed bed;
  auto locked = bed.open(CustomerInfoEntree::pickup, false);
  // The call is ignored when the panel was not opened for a new order, so an existing order cannot
  // change its type here.
  locked->setDelivery(true);
  EXPECT_FALSE(locked->delivery());
  auto free = bed.open(CustomerInfoEntree::pickup, true);
  free->setDelivery(true);
  EXPECT_TRUE(free->delivery());
  // The fee follows the switch: the branch's delivery fee when on, zero when off.
  EXPECT_EQ(free->field("deliveryFee"), "$5.00");
  free->setDelivery(false);
  EXPECT_EQ(free->field("deliveryFee"), "$0.00");
}

TEST(CustomerPanel, SuggestionsNeedTheKeyAndAChosenOneSplits) {
  PanelBed bed;
  // The key is cleared before the panel is opened. Without a key the look-up returns before any
  // request to the maps.
  bed.placeKey.clear();
  auto keyless = bed.open(CustomerInfoEntree::delivery, true);
  runTask(keyless->fetchSuggestions("25 Market"));
  EXPECT_TRUE(bed.maps.requestsTo("/maps/api/place/autocomplete/json").empty());

  bed.placeKey = "place-key-0123456789012345678901234567";
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  panel->editField("street", "25 Market");
  bed.fireTimers();
  ASSERT_TRUE(waitUntil([&] { return panel->suggestions().size() == 2; }));
  EXPECT_TRUE(panel->suggestionsShown());
  // A state typed by hand is overwritten by the one in the suggestion. The zip works the same way:
  // the suggestion has none, so the field is emptied and not left at the branch's value.
  panel->editField("state", "ME");
  panel->chooseSuggestion(0);
  EXPECT_EQ(panel->field("street"), "25 Market St ");
  EXPECT_EQ(panel->field("city"), "Portsmouth");
  EXPECT_EQ(panel->field("state"), "NH");
  EXPECT_EQ(panel->field("zip"), "");
  EXPECT_TRUE(panel->suggestions().isEmpty());

  panel->editField("street", "");
  // Counts the requests before the timer fires, since the earlier look-up is already recorded. An
  // empty street must not add another.
  const auto asked = bed.maps.requestsTo("/maps/api/place/autocomplete/json").size();
  bed.fireTimers();
  EXPECT_EQ(bed.maps.requestsTo("/maps/api/place/autocomplete/json").size(), asked);
}

TEST(CustomerPanel, GeocodingKeepsThePositionAndAFailureZeroesIt) {
  PanelBed bed;
  auto panel = bed.open(CustomerInfoEntree::delivery, true);
  panel->editField("street", "25 Market St");
  // The street edit queued a suggestion look-up. It is dropped so that only the geocoding runs
  // against the maps.
  bed.timers.pending.clear();
  runTask(panel->updatePosition());
  EXPECT_DOUBLE_EQ(panel->latitude(), 43.0782);
  const auto request = bed.maps.requestsTo("/maps/api/geocode/json").back();
  // Only the street was typed; city, state and zip are the branch's values the panel starts with.
  EXPECT_EQ(request.queryValue("address"), "25+Market+St+Portsmouth+NH+03801");
  EXPECT_EQ(request.queryValue("key"), "sample-map-key");
  panel->editField("street", "1 Nowhere Rd");
  runTask(panel->updatePosition());
  EXPECT_DOUBLE_EQ(panel->latitude(), 43.0782);  // no result: kept
  // A failed request is treated differently from an empty answer: it sets both coordinates to
  // zero, while the typed street stays.
  bed.maps.failWith(500);
  runTask(panel->updatePosition());
  EXPECT_DOUBLE_EQ(panel->latitude(), 0.0);
  EXPECT_DOUBLE_EQ(panel->longitude(), 0.0);
  EXPECT_EQ(panel->field("street"), "1 Nowhere Rd");
}

TEST(CustomerPanel, MapLinksForDirectionsAndSearchAndCancel) {
  PanelBed bed;
  testing::FakeWebHost web;
  // The controller is built by hand because the web host has to be in its dependencies from the
  // start, so init must be run here too.
  CustomerInfoDeps d = bed.deps();
  d.web = &web;
  CustomerInfoController panel(d, CustomerInfoEntree::delivery, true, nullptr);
  runTask(panel.init());
  panel.editField("street", "25 Market St");
  runTask(panel.onOpenMap());
  ASSERT_TRUE(panel.mapOpen());
  EXPECT_TRUE(panel.mapHasPosition());
  const QString base = bed.maps.baseUrl();
  // The destination is the position geocoded from the typed street. The comma inside each
  // coordinate pair is percent-encoded.
  EXPECT_EQ(panel.mapUrl(), base + "/maps/dir/?api=1&origin=43.0771%2C-70.7574&destination=43.0782%2C-70.757"
                                   "&travelmode=driving");
  ASSERT_EQ(web.pages.size(), 1u);
  EXPECT_EQ(web.options[0].keepTo, QUrl(base));
  EXPECT_FALSE(web.options[0].messages);
  panel.setTravelMode("walking");
  // A new travel mode loads the changed link into the page that is already there; no second page
  // is made.
  EXPECT_TRUE(web.pages[0]->loads.back().toString().endsWith("travelmode=walking"));

  panel.cancelMap();
  EXPECT_FALSE(panel.mapOpen());
  panel.editField("street", "1 Nowhere Rd");
  runTask(panel.onOpenMap());
  // With no geocoding result there is nothing to direct to, so the link becomes a search for a
  // place name. The travel mode is back at driving, not the walking chosen before the cancel.
  EXPECT_FALSE(panel.mapHasPosition());
  EXPECT_EQ(panel.travelMode(), "driving");
  EXPECT_EQ(panel.mapUrl(), base + "/maps/search/?api=1&query=Harbor%20Lantern%20Downtown");
  EXPECT_EQ(web.pages[0]->loads.back(), QUrl(panel.mapUrl()));

  // The panel resets a map left open elsewhere.
  auto again = bed.open(CustomerInfoEntree::delivery, true);
  EXPECT_FALSE(again->mapOpen());
}

// A window that cannot show web pages: the map ends its loading with the
// link as text and says the page is not available.
TEST(CustomerPanel, MapWithoutWebPagesShowsTheLinkAndNoSpinner) {
  PanelBed bed;
  testing::FakeWebHost web;
  web.unavailable = true;
  CustomerInfoDeps d = bed.deps();
  d.web = &web;
  CustomerInfoController panel(d, CustomerInfoEntree::delivery, true, nullptr);
  runTask(panel.init());
  panel.editField("street", "25 Market St");
  runTask(panel.onOpenMap());
  ASSERT_TRUE(panel.mapOpen());
  EXPECT_FALSE(panel.mapLoading());
  EXPECT_TRUE(panel.map()->mapUnavailable());
  // The view gets no address to load while mapUrl still holds the link, which is what can be shown
  // as text.
  EXPECT_EQ(panel.mapView(), QUrl());
  EXPECT_FALSE(panel.mapUrl().isEmpty());
  // Changing the mode must not start the loading state again, because no page would ever report
  // its end.
  panel.setTravelMode("walking");
  EXPECT_FALSE(panel.mapLoading());
}

TEST(CustomerPanel, TimeDueFromTheOrderAndPrepMinutes) {
  PanelBed bed;
  Json order = sampleOrderJson("order-78", "78");
  order["orderType"] = "delivery";
  // The due time lies three days ahead, so the date shown can only come from the order and not
  // from today.
  order["timeDue"] = DateTime::fromQDateTime(bed.now.addDays(3).addSecs(3600)).toIso();
  bed.bench.bed().server.store().table("orders")["order-78"] = order;
  bed.bench.bed().server.store().table("prepMinutes") = 25;
  testing::waitFor(bed.context().orderServiceProvider()->getOrderById("order-78"));
  auto panel = bed.open(CustomerInfoEntree::none, false);
  EXPECT_EQ(panel->entree(), CustomerInfoEntree::delivery);
  EXPECT_EQ(panel->dueDateText(), bed.now.addDays(3).date().toString("MM/dd/yyyy"));
  EXPECT_EQ(panel->prepText(), "25");
  EXPECT_FALSE(panel->prepMinutes());  // only the field sets them

  panel->pickDay(bed.now.date().addDays(1));
  ASSERT_TRUE(panel->dueTime());
  EXPECT_EQ(panel->dueTime()->toQDateTime().toLocalTime(), QDateTime(bed.now.date().addDays(1), QTime(12, 20)));
  // Empty or non-numeric text does not reset the minutes: 30 survives both "" and "ab".
  panel->onPrepMinutesChanged("30");
  panel->onPrepMinutesChanged("");
  EXPECT_EQ(panel->prepMinutes(), 30);
  panel->onPrepMinutesChanged("ab");
  EXPECT_EQ(panel->prepMinutes(), 30);

  // Opened while the order with a due time is still the last one loaded, to show that a new order
  // takes neither its date nor its prep minutes.
  auto fresh = bed.open(CustomerInfoEntree::delivery, true);
  EXPECT_EQ(fresh->dueDateText(), bed.now.date().toString("MM/dd/yyyy"));
  EXPECT_TRUE(fresh->prepText().isEmpty());
  // A new order starts with no due time: the last order's stays with it.
  EXPECT_FALSE(fresh->dueTime());
  for (char c : std::string("6035550100")) fresh->editField("phone", fresh->field("phone") + QChar(c));
  fresh->editField("firstName", "Bo");
  runTask(fresh->orderOnClicked());
  ASSERT_EQ(bed.opened.size(), 1u);
  EXPECT_FALSE(bed.opened[0].dueTime);
}

TEST(CustomerPanel, ScanPopupUnknownEmptyPhoneSearchAndSharedPhone) {
  PanelBed bed;
  // Added before the card holder with the same phone. This order decides which of the two a search
  // by that phone returns first.
  bed.cloud.addCustomer(panelCustomer("c-0", "Dee", "6035550155"));
  Json card = panelCustomer("c-1", "Cardholder", "6035550155");
  card["vipCardID"] = "CARD-9";
  bed.cloud.addCustomer(card);
  Json lone = panelCustomer("c-5", "Lone", "6035550177");
  lone["vipCardID"] = "CARD-5";
  bed.cloud.addCustomer(lone);
  auto panel = bed.open(CustomerInfoEntree::pickup, true);

  // The popup runs its look-up, then closes; the panel reads what it found.
  auto scan = [&](const QString& text) {
    // The answer runs later, while scanCard has the dialog open, so the text is captured by value.
    // The look-up is finished before the popup closes, because the panel reads its outcome right
    // after.
    bed.dialogs.answers.push_back([&, text](const BodyDialog& d) -> std::optional<QVariant> {
      auto* popup = ScriptedBodyDialogs::controllerOf<CustomerScanPopupController>(d);
      runTask(popup->onSelectCustomer(text.toStdString()));
      return QVariant(true);
    });
    runTask(panel->scanCard());
  };
  scan("NOPE");
  ASSERT_EQ(bed.alerts->calls.size(), 1u);
  EXPECT_EQ(bed.alerts->calls[0].kind, "infoAlert");
  EXPECT_FALSE(panel->hasSelection());

  // The card finds c-1, then the panel searches by that customer's phone and selects the first
  // hit, which is c-0.
  scan("CARD-9");
  ASSERT_TRUE(panel->selected());
  EXPECT_EQ(panel->selected()->id, "c-0");  // the first of the customers sharing the phone

  // The stand-in compares the phone search in lower case: "X1" finds nobody.
  Json odd = panelCustomer("c-7", "Odd", "X1");
  odd["vipCardID"] = "CARD-7";
  bed.cloud.addCustomer(odd);
  scan("CARD-7");
  // The card is known but the phone search is empty, so the earlier selection and its fields are
  // cleared. No second alert is raised: the count stays at the one from the unknown card.
  EXPECT_FALSE(panel->hasSelection());
  EXPECT_EQ(panel->field("firstName"), "");
  EXPECT_EQ(bed.alerts->calls.size(), 1u);
  ASSERT_EQ(bed.dialogs.opened.back().body, "Pos/customer_panel/CustomerPageScanPopup.qml");
}

TEST(CustomerPanel, ScanPopupSearchesTheTextUnchangedAndAFailureKeepsItOpen) {
  PanelBed bed;
  CustomerScanPopupController popup([&] {
    return CloudService(bed.context().httpEnvironment(), bed.cloud.baseUrl().toStdString(), bed.cloud.baseUrl().toStdString());
  });
  runTask(popup.onSelectCustomer(" 12-34 "));
  // The blanks around the text reach the cloud, so the popup neither trims nor reformats what was
  // scanned.
  EXPECT_EQ(bed.cloud.requests().back().queryValue("searchTerm"), " 12-34 ");
  EXPECT_EQ(popup.outcome(), CustomerScanPopupController::Outcome::notFound);

  // A second controller is needed because the first already holds the outcome notFound.
  CustomerScanPopupController failing([&] {
    return CloudService(bed.context().httpEnvironment(), bed.cloud.baseUrl().toStdString(), bed.cloud.baseUrl().toStdString());
  });
  bed.cloud.failWith(503, "{}");
  runTask(failing.onSelectCustomer(""));
  // A failed request is not the same as an unknown card: the outcome stays open, so the user can
  // try again. Even an empty text is sent as a search.
  EXPECT_EQ(failing.outcome(), CustomerScanPopupController::Outcome::open);
  EXPECT_EQ(bed.cloud.requests().back().queryValue("searchTerm"), "");
}

}  // namespace
}  // namespace kelth::testing
