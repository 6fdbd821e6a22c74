#pragma once

// The customer page's rules as plain functions: the list's phone text, the
// id and the first record of a new customer, the record a load shows, what
// Save sends and what a refusal says, the phone pattern, the geocoding text
// of an address and the move of an address card.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelth {

struct Customer;
struct CustomerAddress;
struct CustomResponse;
struct PhoneNumber;

namespace customer_page {

using Addresses = std::vector<std::shared_ptr<CustomerAddress>>;

// The first phone as "555-123-4567" (three, "-", three, "-", the rest); a
// text under six characters as it is; "" without a phone.
std::string getPhoneNumber(const Customer& customer);

// The first 16 hexadecimal digits of the version-5 UUID (DNS namespace) of
// the decimal microseconds followed by the company id.
std::string newCustomerId(std::int64_t microsSinceEpoch, const std::string& companyId);
std::shared_ptr<PhoneNumber> newPhoneRow(const std::optional<std::string>& customerId,
                                         const std::optional<std::string>& companyId);
// A customer with `id` and one empty phone row; every other field default.
std::shared_ptr<Customer> newCustomer(const std::string& id, const std::string& companyId);

// Ascending `index`; addresses without one follow in list order.
Addresses sortedAddresses(const Addresses& addresses);
// The found record with the list record's addresses, flags, dates and
// limits, not deleted, at least one phone row and its addresses in order.
std::shared_ptr<Customer> loadedCustomer(const Customer& found, const Customer& listed);

// The working customer without its empty phone rows.
std::shared_ptr<Customer> sentCustomer(const Customer& working);
// The text of a refused save.
std::string saveRefusal(const CustomResponse& reply);

// ###-###-####: a separator only where a digit follows it.
std::string maskPhone(const std::string& digits);
// The digits of a text in their order, at most ten.
std::string phoneDigits(const std::string& text);

// "street city state zip", each part followed by a blank but the zip, only
// the parts present and not empty.
std::string geocodingText(const CustomerAddress& address);

// The list after moving position p one place up (or down), with the two
// indexes rewritten; none at the end it cannot pass.
std::optional<Addresses> movedAddresses(const Addresses& list, std::size_t p, bool up);

// Records compared by value.
bool sameCustomer(const Customer* a, const Customer* b);

}  // namespace customer_page
}  // namespace kelth
