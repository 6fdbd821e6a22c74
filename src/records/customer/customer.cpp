/*
 * Builds display text for phone numbers, addresses and customers, and makes changed copies of
 * them. The text methods treat absent members as missing parts and return new strings. The
 * copyWith methods share one pattern: copy the whole record, then hand each member and its change
 * slot to applyChange, so the record they are called on stays as it was.
 */
#include "records/customer/customer.h"

#include <string_view>
#include "core/record_define.h"

namespace kelth {

namespace {

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Only
// blanks at the ends go: " a b " gives "a b", and text made of blanks alone gives an empty view.
// The fixed set of characters keeps the result independent of the locale.
std::string_view trimmed(std::string_view s) {
  const auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Absent and empty text both count as not set, but text of blanks alone counts as set, since
// nothing is trimmed here.
bool isSet(const std::optional<std::string>& s) { return s && !s->empty(); }

}  // namespace

std::string PhoneNumber::getFullPhoneNumber() const {
  // An absent phone starts the result as empty text, so an extension of "12" alone gives "x12".
  std::string out = phone.value_or("");
  if (isSet(extension)) out += "x" + *extension;
  return out;
}

std::shared_ptr<PhoneNumber> PhoneNumber::copyWith(const Changes& changes) const {
  // Starts from a full copy, so a member without a change already has its value.
  auto out = std::make_shared<PhoneNumber>(*this);
  applyChange(out->id, changes.id);
  applyChange(out->customerID, changes.customerID);
  applyChange(out->companyID, changes.companyID);
  applyChange(out->phone, changes.phone);
  applyChange(out->extension, changes.extension);
  return out;
}

std::string CustomerAddress::getFullAddress() const {
  std::string out;
  // The parentheses matter: they append the part first and then put the separator on the same
  // string. For street " A ", address2 "B", city "C", state "D" and postal code "1", the result is
  // "A, B, C, D 1".
  if (isSet(organization)) (out += trimmed(*organization)) += ", ";
  // Callers pass addresses with a street; without one the part is left out.
  if (street) (out += trimmed(*street)) += ", ";
  if (isSet(address2)) (out += trimmed(*address2)) += ", ";
  // City, state and postal code go in as stored, without trimming. An absent one adds empty text,
  // while the separators around it are still written.
  out += city.value_or("");
  out += ", ";
  out += state.value_or("");
  out += " ";
  out += postalCode.value_or("");
  return out;
}

std::shared_ptr<CustomerAddress> CustomerAddress::copyWith(const Changes& changes) const {
  // The coordinates are copied along with the text, so a new street keeps the old latitude and
  // longitude unless their slots are set too.
  auto out = std::make_shared<CustomerAddress>(*this);
  applyChange(out->id, changes.id);
  applyChange(out->customerID, changes.customerID);
  applyChange(out->street, changes.street);
  applyChange(out->city, changes.city);
  applyChange(out->state, changes.state);
  applyChange(out->postalCode, changes.postalCode);
  applyChange(out->latitude, changes.latitude);
  applyChange(out->longitude, changes.longitude);
  applyChange(out->organization, changes.organization);
  applyChange(out->address2, changes.address2);
  applyChange(out->index, changes.index);
  return out;
}

std::string Customer::getFullName() const {
  // A last name alone is not shown: first name "" with last name "B" gives "".
  if (fName.empty()) return "";
  // Kept in a named string because trimmed returns a view into it; the view must stay valid until
  // the return value has been built.
  const std::string full = fName + " " + lName;
  // With an empty last name the joined text is "A ", and trimming brings it back to "A".
  return std::string(trimmed(full));
}

std::string Customer::getDefaultPhoneNumber() const {
  // List order decides, and null entries are skipped before their phone is read. For null, "",
  // "555" and "777" the result is "555". The extension is not added, unlike in getFullPhoneNumber.
  for (const auto& p : phoneNumbers)
    if (p && isSet(p->phone)) return *p->phone;
  return "";
}

std::shared_ptr<Customer> Customer::copyWith(const Changes& changes) const {
  // A member added to Customer is carried over by this copy, but callers can change it only once
  // it also has a slot in Changes and a line below.
  auto out = std::make_shared<Customer>(*this);
  applyChange(out->id, changes.id);
  applyChange(out->companyID, changes.companyID);
  // The two names are plain strings, so a change can make them empty but not absent.
  applyChange(out->fName, changes.fName);
  applyChange(out->lName, changes.lName);
  applyChange(out->birthday, changes.birthday);
  applyChange(out->gender, changes.gender);
  applyChange(out->branchID, changes.branchID);
  applyChange(out->email, changes.email);
  applyChange(out->createDate, changes.createDate);
  applyChange(out->firstVisit, changes.firstVisit);
  applyChange(out->visits, changes.visits);
  applyChange(out->notes, changes.notes);
  applyChange(out->isDeleted, changes.isDeleted);
  applyChange(out->imageId, changes.imageId);
  applyChange(out->lastBranchId, changes.lastBranchId);
  applyChange(out->lastActive, changes.lastActive);
  applyChange(out->vipCardID, changes.vipCardID);
  applyChange(out->customerLoginId, changes.customerLoginId);
  applyChange(out->emailMarketingSubcription, changes.emailMarketingSubcription);
  applyChange(out->smsMarketingSubcription, changes.smsMarketingSubcription);
  applyChange(out->orderChannel, changes.orderChannel);
  applyChange(out->spending, changes.spending);
  applyChange(out->spendingCount, changes.spendingCount);
  applyChange(out->houseAccountAvailableCredit, changes.houseAccountAvailableCredit);
  applyChange(out->houseAccountCurrentBalance, changes.houseAccountCurrentBalance);
  applyChange(out->isHouseAccount, changes.isHouseAccount);
  applyChange(out->usingHouseAccount, changes.usingHouseAccount);
  applyChange(out->houseAccountNumber, changes.houseAccountNumber);
  applyChange(out->houseAccountTotalCreditLimit, changes.houseAccountTotalCreditLimit);
  applyChange(out->houseAccountPaymentDueDate, changes.houseAccountPaymentDueDate);
  applyChange(out->houseAccountReportDate, changes.houseAccountReportDate);
  applyChange(out->houseAccountStatus, changes.houseAccountStatus);
  applyChange(out->houseAccountCreateDate, changes.houseAccountCreateDate);
  applyChange(out->houseAccountLastPurchaseDate, changes.houseAccountLastPurchaseDate);
  applyChange(out->houseAccountTotalConsumptions, changes.houseAccountTotalConsumptions);
  applyChange(out->houseAccountOverduePaymentCount, changes.houseAccountOverduePaymentCount);
  applyChange(out->houseAccountTotalPurchaseCount, changes.houseAccountTotalPurchaseCount);
  applyChange(out->referralCode, changes.referralCode);
  applyChange(out->isMember, changes.isMember);
  applyChange(out->creditLimit, changes.creditLimit);
  applyChange(out->paymentDueDate, changes.paymentDueDate);
  applyChange(out->reportDate, changes.reportDate);
  applyChange(out->groups, changes.groups);
  applyChange(out->branch, changes.branch);
  applyChange(out->lastBranch, changes.lastBranch);
  // Replaces the whole list. To alter one phone without touching the original customer, make a
  // copy of that PhoneNumber with its own copyWith and put it in a new vector passed here.
  applyChange(out->phoneNumbers, changes.phoneNumbers);
  applyChange(out->addresses, changes.addresses);
  applyChange(out->image, changes.image);
  applyChange(out->groupOptions, changes.groupOptions);
  applyChange(out->customerLogin, changes.customerLogin);
  applyChange(out->invoices, changes.invoices);
  applyChange(out->syncMongoStatus, changes.syncMongoStatus);
  // The membership is held by value, so the new customer has a membership object of its own,
  // unlike the shared phones and addresses.
  applyChange(out->customerMembership, changes.customerMembership);
  return out;
}

}  // namespace kelth

namespace kelth {
// No vector forms are needed for phones and addresses, since Customer lists them through shared
// pointers.
KELTH_RECORD_DEFINE(PhoneNumber)
KELTH_RECORD_DEFINE(CustomerAddress)
KELTH_RECORD_DEFINE(CustomerMembership)
KELTH_RECORD_DEFINE(Customer)
}  // namespace kelth
