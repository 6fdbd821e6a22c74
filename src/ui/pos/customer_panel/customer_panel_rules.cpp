/*
 * Turns customer records into display text, and the panel's field contents into customer records.
 * The functions keep no state: each works from its arguments and returns a new value, so the
 * customer passed in stays as it was. New and updated customers get their phones and addresses
 * from the same two helpers, which keeps the stored form the same on both paths. Phones are stored
 * without dashes and matched that way, while the dashed form is for display and typing. An address
 * with index 0 is the preferred default when it is the sole one.
 */
#include "ui/pos/customer_panel/customer_panel_rules.h"

#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "records/customer/customer.h"

namespace kelth::customer_panel {

namespace {

// True for an absent, empty or all-whitespace value. The unsigned char parameter matters, because
// isspace is undefined for negative values.
bool ruleBlank(const std::optional<std::string>& text) {
  if (!text) return true;
  return std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// Never returns an empty list: text without a separator, even empty text, comes back as one part.
std::vector<std::string> ruleSplitAtCommaBlank(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(", ", start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 2;
  }
}

bool ruleKeptCharacter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == ',' || c == ' '; }

std::shared_ptr<PhoneNumber> rulePhoneOf(const std::string& customerId, const CustomerFields& f,
                                     const std::optional<std::string>& companyId) {
  auto p = std::make_shared<PhoneNumber>();
  p->id = 0;
  p->customerID = customerId;
  p->companyID = companyId;
  // Stored dashless, since updatedCustomer compares against stored numbers after stripping the
  // field's dashes.
  p->phone = withoutDashes(f.phone);
  p->extension = f.extension;
  return p;
}

std::shared_ptr<CustomerAddress> ruleAddressOf(const std::string& customerId, const CustomerFields& f, std::int64_t index) {
  auto a = std::make_shared<CustomerAddress>();
  a->id = 0;
  a->customerID = customerId;
  a->street = f.street;
  a->city = f.city;
  a->state = f.state;
  a->postalCode = f.zip;
  a->latitude = f.latitude;
  a->longitude = f.longitude;
  a->organization = f.organization;
  a->address2 = f.street2;
  a->index = index;
  return a;
}

}  // namespace

// With no index 0, or with several, the choice is ambiguous and the first entry is taken. That
// entry may be null, so callers must check the result.
std::shared_ptr<CustomerAddress> defaultAddress(const Customer& customer) {
  if (!customer.addresses || customer.addresses->empty()) return nullptr;
  std::shared_ptr<CustomerAddress> zero;
  int zeros = 0;
  for (const auto& a : *customer.addresses) {
    if (a && a->index == 0) {
      ++zeros;
      zero = a;
    }
  }
  return zeros == 1 ? zero : customer.addresses->front();
}

std::string addressLine(const Customer& customer) {
  const auto a = defaultAddress(customer);
  if (!a) return {};
  std::string out;
  if (!ruleBlank(a->organization)) out += *a->organization + ", ";
  if (!ruleBlank(a->street)) out += *a->street;
  for (const auto* part : {&a->address2, &a->city, &a->state, &a->postalCode})
    if (!ruleBlank(*part)) out += ", " + **part;
  return out;
}

std::string tilePhone(const Customer& customer) {
  if (customer.phoneNumbers.empty() || !customer.phoneNumbers.front()) return {};
  const std::string phone = customer.phoneNumbers.front()->phone.value_or("");
  // The two fixed groups need six digits; "5551234567" becomes "555-123-4567", anything under six
  // shows nothing.
  if (phone.size() < 6) return {};
  return phone.substr(0, 3) + "-" + phone.substr(3, 3) + "-" + phone.substr(6);
}

std::string withoutDashes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  return text;
}

std::string filterPhoneCharacters(const std::string& text) {
  std::string out;
  for (char c : text)
    if (ruleKeptCharacter(c)) out += c;
  return out;
}

std::string maskPhoneEdit(const std::string& previous, const std::string& edited) {
  std::string text = edited;
  // Typing forward: the separator goes in before the fourth and seventh
  // character of the mask.
  if (edited.size() > previous.size()) {
    std::string masked;
    for (char c : edited) {
      if ((masked.size() == 3 || masked.size() == 7) && c != '-') masked += '-';
      masked += c;
    }
    text = masked;
  }
  // Twelve characters is the full mask; a longer edit is refused whole, not cut.
  if (text.size() > 12) return previous;
  return filterPhoneCharacters(text);
}

// Reads the parts by position, so their count decides what each one means. "12 Main St, Austin,
// TX, USA" has four: city Austin, state TX, no zip. With five or more, the second part joins the
// street and the city moves to the third.
SuggestionFields splitSuggestion(const std::string& description, const std::optional<std::string>& mainText) {
  const std::vector<std::string> parts = ruleSplitAtCommaBlank(description);
  const size_t n = parts.size();
  SuggestionFields out;
  const std::string main = mainText ? *mainText : parts.front();
  out.street = main + " ";
  if (n >= 5) out.street += ", " + parts[1];
  size_t i = n <= 4 ? 1 : 2;
  if (n >= 3) out.city = parts[i++];
  // The index advances only when a two-character state is found; otherwise the zip test below
  // looks at this same part.
  if (n >= 4 && i < n && parts[i].size() == 2) out.state = parts[i++];
  if (n >= 5 && i < n && std::any_of(parts[i].begin(), parts[i].end(), [](unsigned char c) { return std::isdigit(c); }))
    out.zip = parts[i];
  return out;
}

std::shared_ptr<Customer> newCustomer(const std::string& id, const CustomerFields& f,
                                      const std::optional<std::string>& companyId) {
  auto c = std::make_shared<Customer>();
  c->id = id;
  c->fName = f.firstName;
  c->lName = f.lastName;
  c->notes = f.screenNote;
  c->phoneNumbers = {rulePhoneOf(id, f, companyId)};
  c->addresses = std::vector<std::shared_ptr<CustomerAddress>>{ruleAddressOf(id, f, 0)};
  return c;
}

// Works on a copy and only ever adds phones or addresses; existing ones are neither edited nor
// removed.
std::shared_ptr<Customer> updatedCustomer(const Customer& selected, const CustomerFields& f,
                                          const std::optional<std::string>& companyId) {
  Customer::Changes changes;
  changes.fName = f.firstName;
  changes.lName = f.lastName;
  changes.notes.emplace(f.screenNote);
  std::shared_ptr<Customer> c = selected.copyWith(changes);
  const std::string id = selected.id.value_or("");
  const std::string phone = withoutDashes(f.phone);
  const bool knownPhone = std::any_of(selected.phoneNumbers.begin(), selected.phoneNumbers.end(), [&](const auto& p) {
    return p && p->phone.value_or("") == phone;
  });
  if (!knownPhone) {
    c->phoneNumbers = selected.phoneNumbers;
    c->phoneNumbers.push_back(rulePhoneOf(id, f, companyId));
  }
  // The fallback makes this a temporary copy, which the const reference keeps alive to the end of
  // the function.
  const auto& addresses = selected.addresses ? *selected.addresses : std::vector<std::shared_ptr<CustomerAddress>>{};
  // Street and second line alone identify an address, so a change of just city, state or zip adds
  // no entry.
  const bool knownAddress = std::any_of(addresses.begin(), addresses.end(), [&](const auto& a) {
    return a && a->street.value_or("") == f.street && a->address2.value_or("") == f.street2;
  });
  if (!knownAddress) {
    std::vector<std::shared_ptr<CustomerAddress>> list = addresses;
    // The index continues from the list's size: with two addresses, the new one gets 2.
    list.push_back(ruleAddressOf(id, f, std::int64_t(addresses.size())));
    c->addresses = std::move(list);
  }
  return c;
}

std::shared_ptr<Customer> withFieldAddressFirst(const Customer& customer, const CustomerFields& f) {
  auto c = std::make_shared<Customer>(customer);
  if (!c->addresses) return c;
  auto& list = *c->addresses;
  const auto shown = std::find_if(list.begin(), list.end(), [&](const auto& a) {
    return a && a->street.value_or("") == f.street && a->address2.value_or("") == f.street2;
  });
  // Moves the match to the front and keeps the others in order: A, B, C with C shown becomes C, A,
  // B. Index values don't change, so defaultAddress still prefers a sole index 0.
  if (shown != list.end()) std::rotate(list.begin(), shown, shown + 1);
  return c;
}

// Id128 gives 32 hex digits without braces or dashes.
std::string newCustomerId() { return QUuid::createUuid().toString(QUuid::Id128).toStdString(); }

std::string plainFee(long long cents) {
  // The sign is kept apart because -5 / 100 is 0 and would lose it; -5 gives "-0.05", 1205 gives
  // "12.05".
  const bool negative = cents < 0;
  const long long a = std::llabs(cents);
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (negative ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

}  // namespace kelth::customer_panel
