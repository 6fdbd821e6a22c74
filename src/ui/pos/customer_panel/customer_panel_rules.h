#pragma once

// The customer panel's rules as plain functions: the one-line address, the
// tiles' phone, the default address, the phone field's input rules, the
// split of a place suggestion and the customer the order action sends.

#include <memory>
#include <optional>
#include <string>

namespace kelth {

struct Branch;
struct Customer;
struct CustomerAddress;

namespace customer_panel {

// The address whose index is 0 when exactly one has it, else the first; none
// without addresses.
std::shared_ptr<CustomerAddress> defaultAddress(const Customer& customer);
// "organization, street, address2, city, state, zip", each part only when it
// is not blank.
std::string addressLine(const Customer& customer);
// "555-123-4567" from the first phone; "" when it has fewer than six
// characters or there is none.
std::string tilePhone(const Customer& customer);

// The phone field's rules on a user's edit: "-" after the third and sixth
// digit while typing, nothing past twelve characters (the previous text
// stays), then only digits, "-", "," and blanks.
std::string maskPhoneEdit(const std::string& previous, const std::string& edited);
// The extension's rule: digits, "-", "," and blanks only.
std::string filterPhoneCharacters(const std::string& text);
std::string withoutDashes(std::string text);

// What a chosen suggestion writes into the address fields; none: the field
// keeps its text.
struct SuggestionFields {
  std::string street;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::string zip;
};
SuggestionFields splitSuggestion(const std::string& description, const std::optional<std::string>& mainText);

// The texts of the panel's fields that a customer record takes.
struct CustomerFields {
  std::string phone, extension, firstName, lastName, screenNote;
  std::string street, street2, organization, city, state, zip;
  double latitude = 0.0;
  double longitude = 0.0;
};

// A new customer with `id`: one phone number and one address (index 0).
std::shared_ptr<Customer> newCustomer(const std::string& id, const CustomerFields& f,
                                      const std::optional<std::string>& companyId);
// The selected customer with the names and note of the fields; a phone or
// an address appended only when the customer has no such one yet.
std::shared_ptr<Customer> updatedCustomer(const Customer& selected, const CustomerFields& f,
                                          const std::optional<std::string>& companyId);

// The customer a new delivery or pickup order takes: the address in the
// fields first, since the order is made out to its customer's first address
// (the fields show the default one, which need not be first, or a new one,
// which is appended).
std::shared_ptr<Customer> withFieldAddressFirst(const Customer& customer, const CustomerFields& f);

// A version-4 UUID as 32 hexadecimal digits.
std::string newCustomerId();

// "$1,234.50" -> "1234.50": the fee as the order reads it, a plain number.
std::string plainFee(long long cents);

}  // namespace customer_panel
}  // namespace kelth
