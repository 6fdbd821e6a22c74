// The customer page's plain rules: the list's phone text, a new customer's
// id, the phone pattern, the geocoding text, the address order and moves,
// the refusal texts, what a load shows and what Save sends.

#include <gtest/gtest.h>

#include "core/http/custom_response.h"
#include "records/customer/customer.h"
#include "ui/pos/customer_page/customer_page_rules.h"

namespace kelth {
namespace {

namespace rules = customer_page;

// A missing index stays missing, while the street is set even when empty, so tests can dereference
// it. The lists share these records by pointer.
std::shared_ptr<CustomerAddress> addressAt(std::optional<std::int64_t> index, std::string street = "") {
  auto a = std::make_shared<CustomerAddress>();
  a->index = index;
  a->street = street;
  return a;
}

TEST(CustomerPageRules, PhoneOfTheListShowsShortTextsUnchanged) {
  // Under six characters the text stays as it is: "55512". From six on, a dash follows the third
  // and the sixth character even when nothing comes after, so "555123" gives "555-123-". Digits
  // past the tenth stay in the last group.
  const struct {
    std::optional<std::string> phone;
    std::string shown;
  } cases[] = {{"6035550100", "603-555-0100"}, {"55512", "55512"}, {"555123", "555-123-"},
               {"60355501001", "603-555-01001"}, {std::nullopt, ""}};
  for (const auto& c : cases) {
    Customer customer;
    auto p = std::make_shared<PhoneNumber>();
    p->phone = c.phone;
    customer.phoneNumbers = {p};
    EXPECT_EQ(rules::getPhoneNumber(customer), c.shown) << c.phone.value_or("none");
  }
  // No phone rows at all gives the same empty text as a row without a number.
  EXPECT_EQ(rules::getPhoneNumber(Customer{}), "");
}

TEST(CustomerPageRules, NewIdIsTheNameBasedUuidOfMicrosAndCompany) {
  // Python: uuid.uuid5(uuid.NAMESPACE_DNS, "1765000000123456c-1001").hex[:16]
  EXPECT_EQ(rules::newCustomerId(1765000000123456, "c-1001"), "6da21cdeb4b55b01");
  // One microsecond more gives an unrelated id, so two customers made at different moments of one
  // company do not share one.
  EXPECT_EQ(rules::newCustomerId(1765000000123457, "c-1001"), "101d3c3ccdef5454");
  // An empty company is accepted and still gives sixteen lower-case hex digits. The same input
  // gives the same id, which lets the page tests with their fixed clock expect exact ids.
  const std::string id = rules::newCustomerId(42, "");
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(rules::newCustomerId(42, ""), id);
  EXPECT_NE(rules::newCustomerId(42, "c-2"), id);

  const auto c = rules::newCustomer("6da21cdeb4b55b01", "c-1001");
  // A new customer starts with one phone row that carries the ids but no number, so the form has a
  // row to fill. Addresses are absent, not an empty list, and the first name is empty text, not
  // missing.
  ASSERT_EQ(c->phoneNumbers.size(), 1u);
  EXPECT_EQ(c->phoneNumbers[0]->id, 0);
  EXPECT_EQ(c->phoneNumbers[0]->customerID, "6da21cdeb4b55b01");
  EXPECT_EQ(c->phoneNumbers[0]->companyID, "c-1001");
  EXPECT_FALSE(c->phoneNumbers[0]->phone);
  EXPECT_FALSE(c->addresses);
  EXPECT_EQ(c->fName, "");
}

TEST(CustomerPageRules, PhonePatternAndDigits) {
  // Here a dash appears only once a digit follows it: "603555" gives "603-555", where the list's
  // text would end in a dash.
  const struct {
    std::string digits, masked;
  } masks[] = {{"", ""}, {"603", "603"}, {"6035", "603-5"}, {"603555", "603-555"}, {"6035550", "603-555-0"},
               {"6035550100", "603-555-0100"}};
  for (const auto& m : masks) EXPECT_EQ(rules::maskPhone(m.digits), m.masked) << m.digits;
  EXPECT_EQ(rules::phoneDigits("603-555-0100"), "6035550100");
  // Non-digits are dropped and the rest is cut at ten, so the eleventh digit, 9, is lost.
  EXPECT_EQ(rules::phoneDigits("60355501009"), "6035550100");
  EXPECT_EQ(rules::phoneDigits("(603) x"), "603");
  EXPECT_EQ(rules::phoneDigits(""), "");
}

TEST(CustomerPageRules, GeocodingTextTakesThePartsPresent) {
  CustomerAddress streetOnly;
  streetOnly.street = "25 Market St";
  // The space after the street stays even with nothing behind it. The geocoding request carries it
  // too, so a lookup keyed on this text must include it.
  EXPECT_EQ(rules::geocodingText(streetOnly), "25 Market St ");
  CustomerAddress cityZip;
  cityZip.city = "Portsmouth";
  cityZip.state = "";
  cityZip.postalCode = "03801";
  // An empty state is skipped like a missing one and leaves no double space.
  EXPECT_EQ(rules::geocodingText(cityZip), "Portsmouth 03801");
  CustomerAddress all = cityZip;
  all.street = "25 Market St";
  all.state = "NH";
  // The second address line is set to show that it stays out of the text.
  all.address2 = "Apt 2";
  EXPECT_EQ(rules::geocodingText(all), "25 Market St Portsmouth NH 03801");
}

TEST(CustomerPageRules, AddressesInIndexOrderAndTheirMoves) {
  // The records arrive as 2, none, 0, 1. Sorting gives a, b, c, and the one without an index goes
  // last.
  const rules::Addresses loaded = {addressAt(2, "c"), addressAt(std::nullopt, "x"), addressAt(0, "a"), addressAt(1, "b")};
  std::string order;
  for (const auto& a : rules::sortedAddresses(loaded)) order += *a->street;
  EXPECT_EQ(order, "abcx");

  const rules::Addresses list = {addressAt(0, "a"), addressAt(1, "b"), addressAt(2, "c")};
  // Moving position 1 up swaps both places and indexes: b gets 0 and a gets 1. The moved records
  // must be copies, because writing through the shared pointers would also change the list passed
  // in.
  const auto up = rules::movedAddresses(list, 1, true);
  ASSERT_TRUE(up);
  EXPECT_EQ(*(*up)[0]->street, "b");
  EXPECT_EQ((*up)[0]->index, 0);
  EXPECT_EQ(*(*up)[1]->street, "a");
  EXPECT_EQ((*up)[1]->index, 1);
  EXPECT_EQ(list[1]->index, 1);  // the list it came from stays
  const auto down = rules::movedAddresses(list, 1, false);
  ASSERT_TRUE(down);
  EXPECT_EQ(*(*down)[2]->street, "b");
  EXPECT_EQ((*down)[2]->index, 2);
  EXPECT_EQ((*down)[1]->index, 1);
  // The first cannot go up nor the last down; the answer is then empty, not an unchanged list.
  EXPECT_FALSE(rules::movedAddresses(list, 0, true));
  EXPECT_FALSE(rules::movedAddresses(list, 2, false));
  // Without an index the position stands for it.
  const auto fallback = rules::movedAddresses({addressAt(0, "a"), addressAt(std::nullopt, "b")}, 1, true);
  ASSERT_TRUE(fallback);
  EXPECT_EQ((*fallback)[0]->index, 0);
  EXPECT_EQ((*fallback)[1]->index, 1);
}

TEST(CustomerPageRules, RefusalTexts) {
  // A message containing "required" is replaced by one general text, and a missing message gets a
  // fallback. Other messages are shown as received, even an empty one, so empty and missing
  // differ.
  const struct {
    std::optional<std::string> message;
    std::string shown;
  } cases[] = {{"fName is required", "Please fill in all required fields"},
               {"Phone REQUIRED? required.", "Please fill in all required fields"},
               {std::nullopt, "Something wrong. Please try later."},
               {"Sorry, something wrong", "Sorry, something wrong"},
               {"", ""}};
  for (const auto& c : cases) {
    CustomResponse r;
    r.code = 500;
    r.message = c.message;
    EXPECT_EQ(rules::saveRefusal(r), c.shown) << c.message.value_or("none");
  }
}

TEST(CustomerPageRules, LoadTakesTheListRecordsFieldsAndSaveLeavesEmptyPhonesOut) {
  // The two records disagree on purpose, so each check below shows which one a field was taken
  // from: the name from the found record, the membership, limit, login and addresses from the
  // listed one.
  Customer found;
  found.id = "cu-1";
  found.companyID = "c-1001";
  found.fName = "Ann";
  found.isMember = false;
  found.isDeleted = true;
  found.addresses = rules::Addresses{addressAt(0, "found")};
  Customer listed;
  listed.id = "cu-1";
  listed.isMember = true;
  listed.creditLimit = 300.0;
  listed.customerLoginId = "login-1";
  listed.addresses = rules::Addresses{addressAt(1, "b"), addressAt(0, "a")};
  const auto loaded = rules::loadedCustomer(found, listed);
  EXPECT_EQ(loaded->fName, "Ann");
  EXPECT_EQ(loaded->isMember, true);
  EXPECT_EQ(loaded->creditLimit, 300.0);
  EXPECT_EQ(loaded->customerLoginId, "login-1");
  EXPECT_FALSE(loaded->createDate);  // absent in the list record: absent here
  // The found record says deleted, yet the loaded one is set to not deleted.
  EXPECT_EQ(loaded->isDeleted, false);
  ASSERT_TRUE(loaded->addresses);
  ASSERT_EQ(loaded->addresses->size(), 2u);
  EXPECT_EQ(*(*loaded->addresses)[0]->street, "a");
  // Neither record has a phone, so an empty row is added with the found record's company, as the
  // listed one has none.
  ASSERT_EQ(loaded->phoneNumbers.size(), 1u);
  EXPECT_EQ(loaded->phoneNumbers[0]->companyID, "c-1001");
  EXPECT_FALSE(loaded->phoneNumbers[0]->phone);

  Customer working = *loaded;
  auto filled = std::make_shared<PhoneNumber>();
  filled->phone = "6035550100";
  auto blank = std::make_shared<PhoneNumber>();
  blank->phone = "";
  // One row has no phone, one has a number and one has empty text. Only the number is sent, while
  // the working customer keeps its three rows, so the form does not lose the empty ones.
  working.phoneNumbers = {loaded->phoneNumbers[0], filled, blank};
  const auto sent = rules::sentCustomer(working);
  ASSERT_EQ(sent->phoneNumbers.size(), 1u);
  EXPECT_EQ(sent->phoneNumbers[0]->phone, "6035550100");
  EXPECT_EQ(working.phoneNumbers.size(), 3u);
}

}  // namespace
}  // namespace kelth
