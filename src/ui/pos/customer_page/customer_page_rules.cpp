/*
 * Builds and reshapes customer records without touching the screen or the network. A record is
 * either made new with one blank phone row or merged from a found and a listed one; before a save
 * the blank rows are taken out again. Address order lives in each address's index, which sorting
 * reads and moving rewrites. The inputs are const and results come back as new values, so a caller
 * has to store what it gets.
 */
#include "ui/pos/customer_page/customer_page_rules.h"

#include <QUuid>

#include <algorithm>
#include <cctype>

#include "core/http/custom_response.h"
#include "records/customer/customer.h"

namespace kelth::customer_page {

namespace {

bool pageFilled(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

std::string getPhoneNumber(const Customer& customer) {
  if (customer.phoneNumbers.empty() || !customer.phoneNumbers.front()) return {};
  const std::string phone = customer.phoneNumbers.front()->phone.value_or("");
  // Below six characters substr(6) would start past the end and throw.
  if (phone.size() < 6) return phone;
  return phone.substr(0, 3) + "-" + phone.substr(3, 3) + "-" + phone.substr(6);
}

std::string newCustomerId(std::int64_t microsSinceEpoch, const std::string& companyId) {
  static const QUuid dns(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
  // The id depends on nothing but this name, so the same microsecond and company give the same id.
  const std::string name = std::to_string(microsSinceEpoch) + companyId;
  QString text = QUuid::createUuidV5(dns, QByteArray::fromStdString(name)).toString(QUuid::WithoutBraces).toLower();
  text.remove(QLatin1Char('-'));
  return text.left(16).toStdString();
}

std::shared_ptr<PhoneNumber> newPhoneRow(const std::optional<std::string>& customerId,
                                         const std::optional<std::string>& companyId) {
  auto row = std::make_shared<PhoneNumber>();
  row->id = 0;
  row->customerID = customerId;
  row->companyID = companyId;
  return row;
}

std::shared_ptr<Customer> newCustomer(const std::string& id, const std::string& companyId) {
  auto c = std::make_shared<Customer>();
  c->id = id;
  c->phoneNumbers = {newPhoneRow(id, companyId)};
  return c;
}

Addresses sortedAddresses(const Addresses& addresses) {
  Addresses out = addresses;
  // Null entries rank with those lacking an index. Indexes 2, none, 0 come out as 0, 2, none, and
  // the stable sort keeps equal ones in list order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    const bool ai = a && a->index.has_value();
    const bool bi = b && b->index.has_value();
    if (ai != bi) return ai;
    return ai && *a->index < *b->index;
  });
  return out;
}

std::shared_ptr<Customer> loadedCustomer(const Customer& found, const Customer& listed) {
  Customer::Changes c;
  c.addresses = listed.addresses;
  c.isMember = listed.isMember;
  c.isHouseAccount = listed.isHouseAccount;
  c.usingHouseAccount = listed.usingHouseAccount;
  c.smsMarketingSubcription = listed.smsMarketingSubcription;
  c.emailMarketingSubcription = listed.emailMarketingSubcription;
  c.reportDate = listed.reportDate;
  c.creditLimit = listed.creditLimit;
  c.paymentDueDate = listed.paymentDueDate;
  c.syncMongoStatus = listed.syncMongoStatus;
  c.customerLoginId = listed.customerLoginId;
  c.createDate = listed.createDate;
  c.isDeleted = std::optional<bool>(false);
  std::shared_ptr<Customer> out = found.copyWith(c);
  // The ids are read from the merged copy, so the added row belongs to the record being returned.
  if (out->phoneNumbers.empty()) out->phoneNumbers.push_back(newPhoneRow(out->id, out->companyID));
  if (out->addresses) out->addresses = sortedAddresses(*out->addresses);
  return out;
}

std::shared_ptr<Customer> sentCustomer(const Customer& working) {
  std::vector<std::shared_ptr<PhoneNumber>> phones;
  for (const auto& p : working.phoneNumbers)
    if (p && pageFilled(p->phone)) phones.push_back(p);
  Customer::Changes c;
  c.phoneNumbers = std::move(phones);
  return working.copyWith(c);
}

std::string saveRefusal(const CustomResponse& reply) {
  // The search is case-sensitive and comes first, so a message containing "required" is replaced
  // by the fixed text while other messages pass through unchanged.
  if (reply.message && reply.message->find("required") != std::string::npos) return "Please fill in all required fields";
  if (!reply.message) return "Something wrong. Please try later.";
  return *reply.message;
}

std::string maskPhone(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The dash is written just before the fourth and seventh digit: "555123" gives "555-123" and
    // "5551234" gives "555-123-4".
    if (i == 3 || i == 6) out += '-';
    out += digits[i];
  }
  return out;
}

std::string phoneDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (out.size() == 10) break;
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can have. "(555) 123-4567" gives "5551234567".
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

std::string geocodingText(const CustomerAddress& a) {
  std::string out;
  if (pageFilled(a.street)) out += *a.street + " ";
  if (pageFilled(a.city)) out += *a.city + " ";
  if (pageFilled(a.state)) out += *a.state + " ";
  if (pageFilled(a.postalCode)) out += *a.postalCode;
  return out;
}

std::optional<Addresses> movedAddresses(const Addresses& list, std::size_t p, bool up) {
  // An empty list fails the first test, and the other two stop the first card from going up and
  // the last from going down.
  if (p >= list.size() || (up && p == 0) || (!up && p + 1 >= list.size())) return std::nullopt;
  const std::size_t other = up ? p - 1 : p + 1;
  if (!list[p] || !list[other]) return std::nullopt;
  // Without an index the card's position stands for it.
  const std::int64_t own = list[p]->index.value_or(std::int64_t(p));
  CustomerAddress::Changes neighbour;
  neighbour.index = std::optional<std::int64_t>(std::int64_t(p));
  CustomerAddress::Changes moved;
  moved.index = std::optional<std::int64_t>(up ? own - 1 : own + 1);
  Addresses out = list;
  // The two cards swap places as well as indexes. With A, B, C at 0, 1, 2, moving position 1 up
  // puts B first with index 0 and A second with index 1.
  out[other] = list[p]->copyWith(moved);
  out[p] = list[other]->copyWith(neighbour);
  return out;
}

bool sameCustomer(const Customer* a, const Customer* b) {
  // Two null records are equal; a null and a real one are not.
  if (!a || !b) return a == b;
  return toJson(*a) == toJson(*b);
}

}  // namespace kelth::customer_page
